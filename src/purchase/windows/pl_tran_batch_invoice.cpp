/*
 * Fits the shared batch invoice window to suppliers. A constant description gives the base its
 * captions, finders, settings and tables, and the overrides answer what the base asks while a
 * batch is edited: who an account is, whether the ledger may be opened, and how a batch is started
 * and posted. Supplier details are read from `pl_ac` through the session's cursor, while new
 * batches and posting go to the calls of `purchase/pl_batch.h`. The same class serves invoices,
 * credit notes and opening balances, told apart by the constructor's two flags and the batch type.
 */
#include "purchase/windows/pl_tran_batch_invoice.h"

#include "data/tables_pl_po.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_batch.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;

// Used by both the ledger description and the static `heading()`, so the two cannot drift apart.
// The spacing is part of the column layout.
constexpr const char* codes = "P/A     Ref            ";

// Lives for the whole run, so the base may hold on to it. The entries must stay in the order in
// which the struct declares its fields. `pl_ac` has to remain among the tables because `account()`
// reads it.
const sales::BatchInvoiceLedger purchase_invoices{
    .letter = "P",
    .area = company::Area::purchase_ledger,
    .account_caption = "Supplier A/c",
    .find_account_button = "cmd_find_supplier",
    .find_account = "find_supplier",
    .analysis_caption = "Purchase Analysis",
    .analysis_type = "R",
    .find_analysis = "find_purchase_analysis",
    .reference_caption = "Supplier Ref",
    .reference_in_opening = true,
    .heading_codes = codes,
    .note = "Single left click on a line to select transaction for editing (if batch not posted). Single right click "
            "on a line or 'Supplier A/c' input field to view the supplier details.",
    .esd_note = "Can not not handle the Early Settlement Disc.",
    .default_dept = data::ac_st::pl_default_department,
    .confirm = data::ac_st::pl_batch_confirm,
    .carry = data::ac_st::pl_batch_invoice_carry,
    .tables = {"ac_bh", "ac_bt", "ac_cd", "ac_st", "pl_ac", "pl_th", "pl_td", "pl_tx", "pl_to", "nl_ac"},
    .account_kind = 3,
    .dept_kind = 19,
    .analysis_kind = 5,
};

}  // namespace

std::string pl_tran_batch_invoice::heading(const std::string& tax_short) {
    return BatchInvoiceWindow::heading(tax_short, codes);
}

pl_tran_batch_invoice::pl_tran_batch_invoice(bool with_tax, bool opening)
    : BatchInvoiceWindow("pl_tran_batch_invoice", purchase_invoices, with_tax, opening) {}

// Looks a supplier up by account number, padded on the right to the key's 8 characters: "AB12" is
// sought as "AB12" and four spaces. If there is no match, the `Account` goes back as constructed
// and `found` is not set. The call leaves `pl_ac` in number order, positioned by the seek.
sales::BatchInvoiceWindow::Account pl_tran_batch_invoice::account(const std::string& accno) {
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(pl_ac::by_number);
    Account a;
    if (!ac.seek_exact(text::pad_right(accno, 8))) return a;
    a.found = true;
    a.acode = ac.trimmed(pl_ac::ac_acode);
    a.name = ac.trimmed(pl_ac::ac_name);
    // Only the presence of a figure counts: an `ac_eper` of 0 gives false, and 2.5 gives true.
    a.esd = !ac.number(pl_ac::ac_eper).is_zero();
    a.taxcode = text::trim(ac.text(pl_ac::ac_taxxmpt));
    a.dept = ac.trimmed(pl_ac::ac_dept);
    // The shared structure has one analysis field for both ledgers; here it carries the supplier's
    // purchase analysis code.
    a.sanal = ac.trimmed(pl_ac::ac_panal);
    return a;
}

void pl_tran_batch_invoice::show_account(const std::string& accno, bool row) { pl_show_supplier(app(), ctx(), accno, row); }

bool pl_tran_batch_invoice::may_open_ledger() { return pl_may_open_ledger(app()); }

const std::string& pl_tran_batch_invoice::ledger_name() { return app().company().app_pl; }

const std::string& pl_tran_batch_invoice::posting_code() { return app().company().app_pl_code; }

sales::Batch pl_tran_batch_invoice::new_batch(int type) { return pl_batch_new(ctx(), type); }

// The batch is passed on by reference, so whatever posting changes in it is seen by the window.
frame::Result<sales::BatchPosted> pl_tran_batch_invoice::post(const frame::Book& c, sales::Batch& b) {
    return pl_batch_post(c, b);
}

}  // namespace acc::purchase
