// The one writer of the company list `sys_co` (the system folder's record of each
// company: its details, base currency, whether users may enter it, its re-index stamp).
// The company area passes values here; no other source writes the table.
//
// A call works on the caller's data session: a record the caller's cursor holds locked
// (a details window holding the company it shows) is written under that lock, which
// the caller keeps; otherwise the call takes the record's lock as `CompanyRowRules`
// says and gives it back. Each call is one unit of work: it joins the caller's
// transaction or opens its own, and a refused call writes nothing.
//
//   frame::Result<int64_t> r = frame::set_company_row(book, "DEMO", {{"co_cu_code", Value("EUR")}});
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"

namespace acc::frame {

// How a call takes a company's record that the caller does not hold.
struct CompanyRowRules {
    // Waits for the lock (the book's host breathing meanwhile); otherwise one attempt.
    bool wait = false;
    // The refusal while another session holds the record.
    std::string held = "The record of this company/organization is locked by another user.  ";
    // The refusal when no record has the code.
    std::string gone = "Could not locate the record for this company/organizaton.";
};

// Appends the record of company `code` (co_allow "Y", created `created`) with `values`.
// The record number written.
Result<int64_t> add_company_row(const Book& c, std::string_view code, Date created, std::vector<db::Assignment> values);

// Writes `values` into the record of company `code`. The record number written.
Result<int64_t> set_company_row(const Book& c, std::string_view code, std::vector<db::Assignment> values,
                                const CompanyRowRules& rules = {});

// Deletes the record of company `code`.
Result<bool> delete_company_row(const Book& c, std::string_view code, const CompanyRowRules& rules = {});

}  // namespace acc::frame
