/*
 * Fits the shared batch list to the purchase ledger. The base is given a constant description with
 * the heading, row width and messages, and calls back for the text of each row, the window that
 * opens a batch, and deletion. `row_text` has to match the heading and width declared in the
 * header, because the list is laid out in fixed columns. Which window opens depends on the batch's
 * kind, the company's no-tax flag and the tax scheme setting.
 */
#include "purchase/windows/pl_tran_batch_list.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "purchase/pl_batch.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

namespace {

// The heading and width come from the class's public constants, which `row_text` must also agree
// with.
const sales::BatchListLedger purchase_batches{
    .area = company::Area::purchase_ledger,
    .ledger = "P",
    .heading = pl_tran_batch_list::heading,
    .row_width = pl_tran_batch_list::row_width,
    .filter_message = "Please click on the down arrow to the right\rof the input field to select from the list.",
    .filter_title = "Input invalid",
    .delete_question = "Do you really want to delete this batch?\r\rNote, if posted, this will delete the batch only "
                       "and NOT the transactions.  ",
};

}  // namespace

pl_tran_batch_list::pl_tran_batch_list() : BatchListWindow("pl_tran_batch_list", purchase_batches) {}

bool pl_tran_batch_list::may_open_ledger() { return pl_may_open_ledger(app()); }

const std::string& pl_tran_batch_list::ledger_name() { return app().company().app_pl; }

// Appends the purchase ledger's columns to the shared start of the row: 18 characters for the
// value, 6 for the count, two spaces, 8 for the date, two spaces and 6 for the user. That is 42 of
// the 82 in `row_width`, leaving 40 for `row_start`. A batch without a posting date gets 8 spaces,
// so the user column stays in line.
std::string pl_tran_batch_list::row_text(const sales::BatchListRow& r, bool all) {
    const frame::Session& s = app();
    return row_start(s, r, all) + frame::list_amount(s, r.value, "999,999,999,999.99") +
           frame::list_amount(s, Decimal(r.trans), "99,999") + "  " +
           (r.pdate.blank() ? std::string(8, ' ') : frame::list_date(s, r.pdate)) + "  " + frame::fixed(r.pwho, 6);
}

// Names the window for a batch kind. Any kind other than 'P' and 'I' ends in the opening balance
// windows.
std::string pl_tran_batch_list::window_of(char kind) {
    const frame::CompanyContext& co = app().company();
    if (kind == 'P') return "pl_tran_batch_payment";
    if (kind == 'I') return co.app_notax_pl ? "pl_tran_batch_invoice_nt" : "pl_tran_batch_invoice";
    // Opening balances: the standard window under the standard scheme (or without tax),
    // the windows with tax under cash accounting; the scheme is read at each press.
    const int scheme = static_cast<int>(frame::read_setting(ctx(), data::ac_st::tax_scheme_purchases).to_int64());
    // Both conditions are needed: scheme 2 gives the window with tax, but scheme 2 in a ledger
    // without tax still gives `_nt`, as does any other scheme.
    return scheme == 2 && !co.app_notax_pl ? "pl_tran_batch_obals_wt" : "pl_tran_batch_obals_nt";
}

frame::Result<bool> pl_tran_batch_list::delete_batch(const std::string& code) { return pl_batch_delete(ctx(), code); }

}  // namespace acc::purchase
