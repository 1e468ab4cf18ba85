// The one writer of the company's code table `ac_cd` (analysis codes, departments, tax
// codes, currencies, payment types, report groups ... each type by its `cd_type`
// letter). Every area that keeps codes of its own types passes values here; no other
// source writes the table.
//
// Each call is one unit of work: it opens its own transaction, which becomes a part of
// the caller's when the caller is in one (a run writing many codes wraps them in one
// db::Transaction), and a refused call writes nothing. A code row is found by its record
// number or by its type and code in order `by_type_code` (the code padded to 8 as the
// caller gives it: a tax code " 5" keeps its leading blank).
//
//   frame::CodeRules r{.stamp = frame::CodeStamp::edited, .held = "Could not lock this report code record."};
//   frame::Result<int64_t> done = frame::set_code_fields(book, frame::code_key("N", code), values, r);
//   if (!done) tell(done.reason());
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"

namespace acc::frame {

// Where a code row is: its record (recno not 0), else its type and code.
struct CodeAt {
    int64_t recno = 0;
    std::string type, code;
};
inline CodeAt code_record(int64_t recno) { return CodeAt{recno, {}, {}}; }
inline CodeAt code_key(std::string_view type, std::string_view code) {
    return CodeAt{0, std::string(type), std::string(code)};
}

// The stamp a write adds: none, the creation stamp (cd_cdate, cd_ctime, cd_cwho) or the
// edit stamp (cd_edate, cd_etime, cd_ewho), dated now and signed by the book's user.
enum class CodeStamp { none, created, edited };

// How a change of an existing row is made.
struct CodeRules {
    CodeStamp stamp = CodeStamp::none;
    // Set: the row's record lock is tried once and the change refused with this text
    // while another session holds it; the lock is given back afterwards. Unset: the
    // transaction alone keeps the write whole.
    std::optional<std::string> held = std::nullopt;
    // The refusal when the row is not there.
    std::string gone = "This code no longer exists.  ";
};

// Appends the code `code` of type `type` with `values` and the stamp. With `in_use`
// set the key is tested again as the row is appended, so of two sessions adding the
// same code one gets it and the other is refused with `in_use`; unset, the row is
// appended as it is (a run that made sure of its keys). The record number written.
Result<int64_t> add_code(const Book& c, std::string_view type, std::string_view code, std::vector<db::Assignment> values,
                         CodeStamp stamp = CodeStamp::none, const std::optional<std::string>& in_use = std::nullopt);

// Writes `values` and the stamp into the row at `at`; refused when it is not there or
// (rules.held) held elsewhere. The record number written.
Result<int64_t> set_code_fields(const Book& c, const CodeAt& at, std::vector<db::Assignment> values,
                                const CodeRules& rules = {});

// The code `code` of type `type` with `values`: the existing row changed as
// set_code_fields changes it, or a new row appended (with the creation stamp when
// rules.stamp asks for one). The record number written.
Result<int64_t> put_code(const Book& c, std::string_view type, std::string_view code, std::vector<db::Assignment> values,
                         const CodeRules& rules = {});

// Deletes the row at `at`; refused when it is not there or (rules.held) held elsewhere.
Result<bool> delete_code(const Book& c, const CodeAt& at, const CodeRules& rules = {});

// Gives the row at `at` the code `to` (upper case, trimmed) within its type, with a
// line of its notes saying so ("Code changed from <old> to <new> on <date> at <hh:mm>
// by <user>"). Refused with `in_use` when `to` is empty, longer than 8 or the type has
// it already (at.type, or for a row given by its record and no type the row's own), and
// when the row is not there.
Result<bool> recode(const Book& c, const CodeAt& at, std::string_view to, const std::string& in_use,
                    const CodeRules& rules = {});

}  // namespace acc::frame
