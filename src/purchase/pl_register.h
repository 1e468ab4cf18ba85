// The purchase invoice register: every outstanding invoice (kind 1, posted, something
// outstanding) in date order with its approval (sent for checking to, checked by,
// authorised by, each an employee id and a date) and its dispute mark, a page at a time
// (frame::IndexPages over pl_th order 3); one invoice's approval read and written, and
// the mark that puts it into dispute (taking an authorisation away). People are stored
// as `ed_id` and shown as their references (sales::get_em_ref).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

inline constexpr int register_row_width = 95;
inline constexpr const char* register_heading =
    "Date     A/c      Reference      Description         Where   Checked          Authorized";

// Whether the register lists the record the cursor (pl_th) stands on.
bool pl_register_listed(db::Cursor& th);
// Its row: 95 visible characters, 5 blanks, th_tcode (8), th_type (2), th_acode (8),
// th_discode (8) and the record number (8).
std::string pl_register_row(const Book& c, db::Cursor& th);
std::string pl_register_tcode(const std::string& row);
std::string pl_register_acode(const std::string& row);
std::string pl_register_discode(const std::string& row);
int64_t pl_register_recno(const std::string& row);

// The six approval fields; people as employee ids, blank when none.
struct Approval {
    std::string who_has, chck_by, auth_by;
    Date who_on, chck_on, auth_on;
};
struct RegisterInvoice {
    std::string tcode, acode, accno, name, ref, desc, curr;
    Decimal value, ostdg, cvalue;
    bool disputed = false;
    bool supplier_found = false;
    Approval approval;
};
frame::Result<RegisterInvoice> pl_register_invoice(const Book& c, std::string_view tcode);

// The employee id of a typed reference ("" for an empty one); nothing when unknown.
std::optional<std::string> pl_employee_id(const Book& c, std::string_view ref);

// Writes the approval under one attempt at the invoice's lock; while the invoice is in
// dispute its authorisation is kept as it is. Refused to a view-only user.
frame::Result<bool> pl_register_save(const Book& c, std::string_view tcode, const Approval& a);
// Marks the invoice in dispute and takes its authorisation away, under its lock (waited
// for). Refused to a view-only user.
frame::Result<bool> pl_register_dispute(const Book& c, std::string_view tcode);

}  // namespace acc::purchase
