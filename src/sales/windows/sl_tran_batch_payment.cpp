/*
 * Fits the shared batch payment window to customers' payments. A constant record gives the base
 * class its texts, settings slots and lookup windows, and the overrides find customers and payment
 * types, check access, and create and post the batch. The two lookups report a miss through
 * `found` instead of raising a message. Posting returns the batch engine's result as it stands.
 */
#include "sales/windows/sl_tran_batch_payment.h"

#include "data/tables_sl.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/sl_payment.h"
#include "sales/windows/sl_access.h"

namespace acc::sales {

namespace {

const BatchPaymentLedger sales_payments{
    .letter = "S",
    .area = company::Area::sales_ledger,
    .title = "Batched Payments Received",
    .account_caption = "Customer A/c",
    .date_caption = "Date Received",
    .ref_caption = "Payment Ref.",
    .amount_caption = "Amount Rcvd.",
    .heading = sl_tran_batch_payment::heading,
    .note = "Single left click on a line to select transaction for editing (if batch not posted). Single right click "
            "on a line or 'Customer A/c' input field to view the customer details.",
    .account_required = "Account code required!",
    .not_found = "Not found?",
    .date_invalid = "Date invalid?",
    .negative_note = "You don't need to enter a negative value when batch inputting payments.\rTo help speed up the "
                     "process of entering the data, the computer will assume\rthe 'Amount Rcvd' is negative when "
                     "saving/posting.",
    .names_in_blue = false,
    .find_account = "find_customer",
    .find_payment_type = "find_payment_type_sales",
    .date_title = "Date Payment Received",
    .confirm = data::ac_st::sl_batch_confirm,
    .carry = data::ac_st::sl_batch_payment_carry,
    .tables = {"ac_bh", "ac_bt", "ac_cd", "ac_st", "sl_ac", "sl_th", "sl_ta", "nl_ac"},
    .account_kind = 2,
    .payment_type_kind = 11,
    .currency_kind = 17,
};

}  // namespace

sl_tran_batch_payment::sl_tran_batch_payment() : BatchPaymentWindow("sl_tran_batch_payment", sales_payments) {}

// Finds the customer by account number and copies out what a payment line needs, the currency
// included. The order is set at each call because the session's sl_ac cursor is shared and may
// have been left on another index.
BatchPaymentWindow::Account sl_tran_batch_payment::account(const std::string& accno) {
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(data::sl_ac::by_number);
    // Typed spaces are trimmed before padding to eight characters, so " A100" and "A100" find the
    // same customer. A blank entry becomes eight spaces.
    if (!ac.seek_exact(text::pad_right(text::trim(accno), 8))) return {};
    Account a;
    a.found = true;
    a.name = ac.trimmed(data::sl_ac::ac_name);
    a.curr = ac.trimmed(data::sl_ac::ac_curr);
    a.acode = ac.trimmed(data::sl_ac::ac_acode);
    return a;
}

// Narrows the sales payment type to the three values the window takes. An unknown code passes
// through with `found` false, so test that before using the description or bank.
BatchPaymentWindow::PaymentTypeShown sl_tran_batch_payment::payment_type(const std::string& code) {
    const PaymentType pt = sl_payment_type(ctx(), code);
    PaymentTypeShown shown;
    shown.found = pt.found;
    shown.desc = pt.desc;
    shown.bank = pt.bank;
    return shown;
}

void sl_tran_batch_payment::show_account(const std::string& accno, bool row) { open_customer(*this, accno, row); }

bool sl_tran_batch_payment::may_open_ledger() { return sl_may_open(app()); }

const std::string& sl_tran_batch_payment::ledger_name() { return app().company().app_sl; }

const std::string& sl_tran_batch_payment::posting_code() { return app().company().app_sl_code; }

Batch sl_tran_batch_payment::new_batch() { return sl_batch_new(ctx(), "S", batch_kind::payments); }

frame::Result<BatchPosted> sl_tran_batch_payment::post(const frame::Book& c, Batch& b) { return sl_batch_post(c, b); }

}  // namespace acc::sales
