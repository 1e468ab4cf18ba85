// Internal: index orders as SQL expression indexes over one registered key function.
//
// Order k of a table is the index "<code>_<k>" on the expression
//
//   table_key('<key source>', '<fields it reads, in field notation>', '<date format>', f1, f2, ...)
//
// The function compiles the key once per statement (it is cached with its constant
// arguments) and evaluates it on the row's fields, giving the same bytes as
// CompiledKey::key, as text: SQLite compares text of the default collation byte for byte
// as it does blobs, and sorts it on a shorter path, which building an order over a large
// table spends most of its time in (every key a statement binds is text too, bind_key).
// Everything the key depends on is in the expression itself, so it is
// deterministic and the index needs no stored key column; the date format is given only
// to keys that use DTOC, the stock code size only to keys that name app_sc_codesize. PostgreSQL has the same form: an expression index over an
// immutable function.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/layout.h"

namespace acc::db::detail {

// State of the key function on one connection.
struct KeyFunctionState {
    // While set (re-index), a key that fails sorts as an empty key and the first failure
    // is kept in `failure`; otherwise the statement that made the key fails.
    bool lenient = false;
    std::string failure;
};

void register_key_function(sqlite3* db, KeyFunctionState* state);

// The fields a key expression names, by field index of the layout.
std::vector<bool> key_fields(const std::string& source, const TableDef& def);

// The SQL expression of order k (1-based) of the table, for keys built with `fmt` and
// the stock code size `code_size`.
std::string key_expression(const TableDef& def, int k, const DateFormat& fmt, int code_size = 20);

// Text that begins the error of a key that could not be made.
inline constexpr const char* key_error_prefix = "key expression";

}  // namespace acc::db::detail
