/*
 * Fits the shared batch payment window to suppliers. The base receives a constant description of
 * captions, messages, settings and tables, and calls the overrides to identify a supplier or a
 * payment type, to check rights, and to create and post the batch. Lookups turn purchase ledger
 * records into the base's own small structures, so the base needs no knowledge of `pl_ac` or the
 * payment type engine. Posting goes through the same `pl_batch_post` call as the invoice batches.
 */
#include "purchase/windows/pl_tran_batch_payment.h"

#include "data/tables_pl_po.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_batch.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

namespace {

namespace pl_ac = data::pl_ac;

// Lives for the whole run, so it outlasts the windows built on it. The entries follow the
// declaration order of the struct's fields, which designated initialisers require. `pl_ac` must
// stay in the table list because `account()` takes its cursor from the session.
const sales::BatchPaymentLedger purchase_payments{
    .letter = "P",
    .area = company::Area::purchase_ledger,
    .title = "Batched Payments Made",
    .account_caption = "Supplier A/c",
    .date_caption = "Payment Date",
    .ref_caption = "Payment Ref",
    .amount_caption = "Amount Paid",
    .heading = pl_tran_batch_payment::heading,
    .note = "Single left click on a line to select transaction for editing (if batch not posted). Single right click "
            "on a line or 'Supplier A/c' input field to view the supplier details.",
    .account_required = "[account code required!]",
    .not_found = "[not found?]",
    .date_invalid = "[date invalid?]",
    .negative_note = "You don't need to enter a negative value when batch inputting payments.  To help speed up the "
                     "process of entering the data, the computer will assume the 'Amount Rcvd' is negative when "
                     "saving/posting.  ",
    .names_in_blue = true,
    .find_account = "find_supplier",
    .find_payment_type = "find_payment_type_purchases",
    .date_title = "Payment Date",
    .confirm = data::ac_st::pl_batch_confirm,
    .carry = data::ac_st::pl_batch_payment_carry,
    .tables = {"ac_bh", "ac_bt", "ac_cd", "ac_st", "pl_ac", "pl_th", "pl_ta", "nl_ac"},
    .keeps_ref = true,
};

}  // namespace

pl_tran_batch_payment::pl_tran_batch_payment() : BatchPaymentWindow("pl_tran_batch_payment", purchase_payments) {}

// Finds the supplier by account number. Blanks are trimmed off before the padding to 8, so " AB12"
// is sought as "AB12" and four spaces; padding alone would keep the leading blank and miss the
// record. An unmatched number returns the `Account` without `found` being set.
sales::BatchPaymentWindow::Account pl_tran_batch_payment::account(const std::string& accno) {
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(pl_ac::by_number);
    Account a;
    if (!ac.seek_exact(text::pad_right(text::trim(accno), 8))) return a;
    a.found = true;
    a.name = ac.trimmed(pl_ac::ac_name);
    a.curr = ac.trimmed(pl_ac::ac_curr);
    a.acode = ac.trimmed(pl_ac::ac_acode);
    // The comparison takes in `stopped` and every status above it. The supplier is still returned
    // as found, so this flag marks the account and does not turn it away.
    a.stopped = ac.integer(pl_ac::ac_status) >= supplier_status::stopped;
    return a;
}

// Passes on three fields of the engine's answer. `found` is copied, not judged here, so an unknown
// code is whatever `pl_payment_type` reports as not found.
sales::BatchPaymentWindow::PaymentTypeShown pl_tran_batch_payment::payment_type(const std::string& code) {
    const PlPaymentType pt = pl_payment_type(ctx(), code);
    PaymentTypeShown shown;
    shown.found = pt.found;
    shown.desc = pt.desc;
    shown.bank = pt.bank;
    return shown;
}

void pl_tran_batch_payment::show_account(const std::string& accno, bool row) { pl_show_supplier(app(), ctx(), accno, row); }

bool pl_tran_batch_payment::may_open_ledger() { return pl_may_open_ledger(app()); }

// Returns a reference into the session's company context, as `posting_code()` does, so the text is
// the company's own setting and not a fixed name.
const std::string& pl_tran_batch_payment::ledger_name() { return app().company().app_pl; }

const std::string& pl_tran_batch_payment::posting_code() { return app().company().app_pl_code; }

// No type is passed, unlike in the invoice window: this window relies on the default of
// `pl_batch_new`, so changing that default would change the batches created here.
sales::Batch pl_tran_batch_payment::new_batch() { return pl_batch_new(ctx()); }

// The window's own batch is handed over, not a copy, so changes made while posting remain visible
// to it.
frame::Result<sales::BatchPosted> pl_tran_batch_payment::post(const frame::Book& c, sales::Batch& b) {
    return pl_batch_post(c, b);
}

}  // namespace acc::purchase
