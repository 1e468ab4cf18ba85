// Errors of the database run time. Each carries the run-time error number that the
// frame's error handler records and that callers test through last_error_number.
#pragma once

#include <stdexcept>
#include <string>

namespace acc::db {

enum ErrorNumber : int {
    err_table_missing = 1,        // the table does not exist in its folder
    err_table_in_use = 108,       // exclusive use refused: another session has it open
    err_record_in_use = 109,      // record lock held by another session
    err_not_open = 52,            // no table open under that alias
    err_field_unknown = 12,       // no such field in the layout
    err_value_too_wide = 39,      // value does not fit the field
    err_type_mismatch = 9,        // value of the wrong type for the field
    err_eof = 5,                  // record pointer at end or beginning of table
    err_exclusive_needed = 110,   // pack / re-index need exclusive use
    err_storage = 1104,           // the database file failed (disk, corruption, busy)
    err_key_expression = 10,      // a key expression could not be compiled or evaluated
    err_read_only = 111,          // the table's folder is read-only: no writes
};

class DbError : public std::runtime_error {
public:
    DbError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

}  // namespace acc::db
