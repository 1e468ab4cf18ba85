/*
 * Fits the shared batch invoice window to customers. The constructor passes the base class one
 * constant record of captions, settings slots, table names and lookup windows, and the overrides
 * supply what needs code. Account lookups go through the session's shared sl_ac cursor, while
 * creating and posting a batch are handed on to the batch engine, whose refusal comes back
 * unchanged as the result.
 */
#include "sales/windows/sl_tran_batch_invoice.h"

#include "data/tables_sl.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_access.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;

// Used both in the ledger record and by the static heading(), so the column captions agree
// wherever the heading is built.
constexpr const char* codes = "S/A     P/O            ";

const BatchInvoiceLedger sales_invoices{
    .letter = "S",
    .area = company::Area::sales_ledger,
    .account_caption = "Customer A/c",
    .find_account_button = "cmd_find_customer",
    .find_account = "find_customer",
    .analysis_caption = "Sales Analysis",
    .analysis_type = "S",
    .find_analysis = "find_sales_analysis",
    .reference_caption = "Purchase Order",
    .reference_in_opening = false,
    .heading_codes = codes,
    .note = "Single left click on a line to select transaction for editing (if batch not posted). Single right click "
            "on a line or 'Customer A/c' input field to view the customer details.",
    .esd_note = "Can not not handle the Early Settlement Disc.",
    .default_dept = data::ac_st::sl_default_department,
    .confirm = data::ac_st::sl_batch_confirm,
    .carry = data::ac_st::sl_batch_invoice_carry,
    .tables = {"ac_bh", "ac_bt", "ac_cd", "ac_st", "sl_ac", "sl_da", "sl_th", "sl_to", "sl_tx", "sl_td"},
    .account_kind = 2,
    .dept_kind = 19,
    .analysis_kind = 4,
};

}  // namespace

std::string sl_tran_batch_invoice::heading(const std::string& tax_short) {
    return BatchInvoiceWindow::heading(tax_short, codes);
}

sl_tran_batch_invoice::sl_tran_batch_invoice(bool with_tax, bool opening)
    : BatchInvoiceWindow("sl_tran_batch_invoice", sales_invoices, with_tax, opening) {}

// Looks the customer up by account number, padding it to the key's eight characters: "A100" is
// sought as "A100" and four spaces. With no match the default Account goes back before any field
// is read. The cursor is left ordered by number.
BatchInvoiceWindow::Account sl_tran_batch_invoice::account(const std::string& accno) {
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(sl_ac::by_number);
    Account a;
    if (!ac.seek_exact(text::pad_right(accno, 8))) return a;
    a.found = true;
    a.acode = ac.trimmed(sl_ac::ac_acode);
    a.name = ac.trimmed(sl_ac::ac_name);
    // Any early settlement percentage other than zero sets the flag; the rate itself is not passed
    // on.
    a.esd = !ac.number(sl_ac::ac_eper).is_zero();
    a.po_required = ac.trimmed(sl_ac::ac_po_req) == "Y";
    a.taxcode = text::trim(ac.text(sl_ac::ac_taxxmpt));
    a.dept = ac.trimmed(sl_ac::ac_dept);
    return a;
}

void sl_tran_batch_invoice::show_account(const std::string& accno, bool row) { open_customer(*this, accno, row); }

bool sl_tran_batch_invoice::may_open_ledger() { return sl_may_open(app()); }

const std::string& sl_tran_batch_invoice::ledger_name() { return app().company().app_sl; }

const std::string& sl_tran_batch_invoice::posting_code() { return app().company().app_sl_code; }

Batch sl_tran_batch_invoice::new_batch(int type) { return sl_batch_new(ctx(), "S", type); }

frame::Result<BatchPosted> sl_tran_batch_invoice::post(const frame::Book& c, Batch& b) { return sl_batch_post(c, b); }

}  // namespace acc::sales
