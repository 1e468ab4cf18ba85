/*
 * Lists outstanding purchase invoices as fixed-width rows and reads or changes the approval of one
 * of them. A row carries its keys behind the visible columns, and the small cutting functions take
 * them out again by position, so row and cutters must change together. Both writers follow the
 * same order: check the right, find the invoice, lock its record, read it again, then replace the
 * fields in a transaction. A dispute mark of "Y" governs the authorisation: it hides the
 * authoriser in the row and stops a save from writing one.
 */
#include "purchase/pl_register.h"

#include "access/rights.h"
#include "data/tables_em.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "sales/sl_document.h"

namespace acc::purchase {

namespace pl_ac = data::pl_ac;
namespace pl_th = data::pl_th;

namespace {

using B = frame::Result<bool>;

// Exactly n characters, cut or padded on the right; the fixed columns of the row depend on it.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }
// Transaction codes are stored right-aligned in 8 characters, so a typed "42" must become "
// 42" before an exact seek can find it.
std::string key(std::string_view code) { return text::pad_left(text::trim(code), 8); }
std::string short_date(const Book& c, Date d) { return cut(frame::report_format(c.formats, Value(d), ""), 8); }

const char* const not_allowed = "You are not authorized to change purchase invoices.  ";
const char* const not_found = "Supplier invoice record not found?     ";

}  // namespace

// Leaves out deleted ("D") and pro forma ("P") headers, and invoices paid in full. A negative
// outstanding amount is still listed, as only zero is tested.
bool pl_register_listed(db::Cursor& th) {
    const std::string hist = th.trimmed(pl_th::th_hist);
    return (hist == "C" || hist == "H") && th.integer(pl_th::th_type) == 1 && !th.number(pl_th::th_ostdg).is_zero();
}

std::string pl_register_row(const Book& c, db::Cursor& th) {
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    const std::string acode = th.text(pl_th::th_acode);
    // An unknown supplier still takes 8 characters, which keeps every later column in its place.
    const std::string accno = ac->seek_exact(acode) ? cut(ac->text(pl_ac::ac_accno), 8) : std::string("?       ");
    const auto ref = [&](std::string_view f) { return cut(sales::get_em_ref(c, th.text(f)), 8); };
    const bool disputed = th.trimmed(pl_th::th_dispute) == "Y";
    // The visible widths add up to 95: 9 + 9 + 15 + 20 + 8 + 9 + 8 + 9 + 8. Five blanks follow, so
    // the hidden part starts at offset 100 with the transaction code.
    return short_date(c, th.date(pl_th::th_tdate)) + " " + accno + " " + cut(th.text(pl_th::th_ref), 15) +
           cut(th.text(pl_th::th_desc), 20) + ref(pl_th::th_who_has) + short_date(c, th.date(pl_th::th_chck_on)) + " " +
           ref(pl_th::th_chck_by) + short_date(c, th.date(pl_th::th_auth_on)) + " " +
           (disputed ? std::string("DISPUTED") : ref(pl_th::th_auth_by)) + "     " + cut(th.text(pl_th::th_tcode), 8) +
           text::pad_left(std::to_string(th.integer(pl_th::th_type)), 2) + cut(acode, 8) +
           cut(th.text(pl_th::th_discode), 8) + text::pad_left(std::to_string(th.recno()), 8);
}

// Offsets count from 0: code 100 to 107, type 108 to 109, supplier 110 to 117, discount code 118
// to 125, record number 126 to 133.
std::string pl_register_tcode(const std::string& row) { return text::substr(row, 100, 8); }
std::string pl_register_acode(const std::string& row) { return text::substr(row, 110, 8); }
std::string pl_register_discode(const std::string& row) { return text::substr(row, 118, 8); }
int64_t pl_register_recno(const std::string& row) { return Decimal::val(text::substr(row, 126, 8)).to_int64(); }

frame::Result<RegisterInvoice> pl_register_invoice(const Book& c, std::string_view tcode) {
    using R = frame::Result<RegisterInvoice>;
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_code);
    // The blank test comes first, so that an empty code is refused without a seek on eight blanks.
    if (text::trim(tcode).empty() || !th->seek_exact(key(tcode))) return R::refused(not_found);
    RegisterInvoice r;
    r.tcode = th->text(pl_th::th_tcode);
    r.acode = th->text(pl_th::th_acode);
    r.ref = th->text(pl_th::th_ref);
    r.desc = th->text(pl_th::th_desc);
    r.curr = th->text(pl_th::th_curr);
    r.value = th->number(pl_th::th_value);
    r.ostdg = th->number(pl_th::th_ostdg);
    r.cvalue = th->number(pl_th::th_cvalue);
    r.disputed = th->trimmed(pl_th::th_dispute) == "Y";
    r.approval = {th->text(pl_th::th_who_has), th->text(pl_th::th_chck_by), th->text(pl_th::th_auth_by),
                  th->date(pl_th::th_who_on),  th->date(pl_th::th_chck_on), th->date(pl_th::th_auth_on)};
    frame::TableVisit ac(c, "pl_ac");
    ac->set_order(pl_ac::by_code);
    // A missing supplier does not refuse the read: supplier_found stays false, and the account
    // code and name stay empty.
    if (ac->seek_exact(r.acode)) {
        r.supplier_found = true;
        r.accno = ac->text(pl_ac::ac_accno);
        r.name = ac->text(pl_ac::ac_name);
    }
    return r;
}

// Clearing a person is valid input, hence the difference between an empty string and no value: a
// caller may store the first but must reject the second.
std::optional<std::string> pl_employee_id(const Book& c, std::string_view ref) {
    const std::string typed = text::trim(ref);
    if (typed.empty()) return std::string();
    frame::TableVisit ed(c, "em_ed");
    ed->set_order(data::em_ed::by_ref);
    // The seek is made in upper case and padded to 8, so "abc" and "ABC" find the same employee.
    if (!ed->seek_exact(text::pad_right(text::upper(typed), 8))) return std::nullopt;
    return ed->text("ed_id");
}

frame::Result<bool> pl_register_save(const Book& c, std::string_view tcode, const Approval& a) {
    if (!c.rights().may_add(company::Area::purchase_ledger)) return B::refused(not_allowed);
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_code);
    if (text::trim(tcode).empty() || !th->seek_exact(key(tcode))) return B::refused(not_found);
    frame::HeldRecords held(c, "pl_th");
    if (!held.lock({th->recno()}, false))
        return B::refused("Supplier invoice record must be in use by another form or user.");
    // Another user may have changed the invoice between the seek and the lock; the dispute test
    // below must see the record as it is now.
    th->refresh();
    std::vector<db::Assignment> fields = {{pl_th::th_who_has, Value(cut(a.who_has, 8))},
                                          {pl_th::th_who_on, Value(a.who_on)},
                                          {pl_th::th_chck_by, Value(cut(a.chck_by, 8))},
                                          {pl_th::th_chck_on, Value(a.chck_on)}};
    // For a disputed invoice the two authorisation fields are left out of the write altogether, so
    // what the caller passed for them is silently ignored.
    if (th->trimmed(pl_th::th_dispute) != "Y") {
        fields.push_back({pl_th::th_auth_by, Value(cut(a.auth_by, 8))});
        fields.push_back({pl_th::th_auth_on, Value(a.auth_on)});
    }
    db::Transaction txn(th->database());
    th->replace(fields);
    txn.commit();
    return true;
}

frame::Result<bool> pl_register_dispute(const Book& c, std::string_view tcode) {
    if (!c.rights().may_add(company::Area::purchase_ledger)) return B::refused(not_allowed);
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_code);
    if (text::trim(tcode).empty() || !th->seek_exact(key(tcode))) return B::refused("Transaction not found?     ");
    frame::HeldRecords held(c, "pl_th");
    // Unlike the save, this asks for the lock with true, which waits for another holder instead of
    // giving up at once.
    if (!held.lock({th->recno()}, true))
        return B::refused("Supplier invoice record must be in use by another form or user.");
    th->refresh();
    db::Transaction txn(th->database());
    // Mark and authorisation change in one replace, so the invoice is not left disputed and
    // authorised at once by this call.
    th->replace({{pl_th::th_dispute, Value("Y")}, {pl_th::th_auth_by, Value(std::string(8, ' '))},
                 {pl_th::th_auth_on, Value(Date())}});
    txn.commit();
    return true;
}

}  // namespace acc::purchase
