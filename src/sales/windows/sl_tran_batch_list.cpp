/*
 * Fits the shared batch list window to the sales ledger: a constant record carries its texts and
 * layout, and the overrides format a row, choose the window for a kind of batch and delete through
 * the batch engine.
 */
#include "sales/windows/sl_tran_batch_list.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "sales/sl_batch.h"
#include "sales/windows/sl_access.h"

namespace acc::sales {

namespace {

const BatchListLedger sales_batches{
    .area = company::Area::sales_ledger,
    .ledger = "S",
    .heading = sl_tran_batch_list::heading,
    .row_width = sl_tran_batch_list::row_width,
    .filter_message = "Please click on the down arrow to the right of the\r'Batches to list' to select from the list.",
    .filter_title = "Invalid selection",
    .delete_question = "Do you really want to delete this batch?\r\rNote, if it's been posted, this deletes the batch "
                       "itself but NOT the transactions.  ",
};

}  // namespace

sl_tran_batch_list::sl_tran_batch_list() : BatchListWindow("sl_tran_batch_list", sales_batches) {}

bool sl_tran_batch_list::may_open_ledger() { return sl_may_open(app()); }

const std::string& sl_tran_batch_list::ledger_name() { return app().company().app_sl; }

// The batch value is shown with two decimals and the transaction count without: 12 transactions
// show as 12. The count becomes a Decimal only so that the same formatter can align it. Changing
// either mask shifts the columns against `heading` and `row_width`.
std::string sl_tran_batch_list::row_text(const BatchListRow& r, bool all) {
    const frame::Session& s = app();
    return row_start(s, r, all) + frame::list_amount(s, r.value, "999,999,999,999,999.99") +
           frame::list_amount(s, Decimal(r.trans), "99,999");
}

std::string sl_tran_batch_list::window_of(char kind) {
    const frame::CompanyContext& co = app().company();
    if (kind == 'P') return "sl_tran_batch_payment";
    if (kind == 'I') return co.app_istax ? "sl_tran_batch_invoice_wt" : "sl_tran_batch_invoice_nt";
    // Opening balances: the standard window under the standard scheme (or without tax),
    // the window with tax under cash accounting; the scheme is read at each press.
    const int scheme = static_cast<int>(frame::read_setting(ctx(), data::ac_st::tax_scheme_sales).to_int64());
    // Scheme 2 picks the window with tax only while app_notax is off; a company without tax gets
    // the other whatever the setting holds.
    return scheme == 2 && !co.app_notax ? "sl_tran_batch_obals_wt" : "sl_tran_batch_obals_nt";
}

frame::Result<bool> sl_tran_batch_list::delete_batch(const std::string& code) { return sl_batch_delete(ctx(), code); }

}  // namespace acc::sales
