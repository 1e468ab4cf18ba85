// The supplier window's current transactions page: one page of the supplier's current
// items, newest first, the aged balance of every item on the Balances page, the
// transaction windows started from the page, and the repair of a stored balance that
// the items contradict.
#include "data/tables_pl_po.h"
#include "frame/procs/dates.h"
#include "frame/procs/drilldown.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_openers.h"
#include "sales/sl_credit_control.h"

namespace acc::purchase {

namespace {

using company::Area;
using forms::Icon;
namespace pl_th = data::pl_th;

// The titles are aligned with the row layout that `print_current` cuts up again: Ref starts at
// offset 16 and Description at 31, Value ends at 67 and Ostdg at 83. The 84th character of a row
// has no title.
constexpr const char* current_heading =
    "Date     Type   Ref            Description/Job                Value           Ostdg";

// Adds a button to the page and places it. The default width of 140 suits the two columns at x 772
// and 918: the first ends at 912, which leaves a gap of 6.
forms::Button& button(forms::Page& p, const std::string& name, const char* caption, int x, int y, int w = 140) {
    forms::Button& b = p.add<forms::Button>(name, caption);
    b.move(x, y, w, 24);
    return b;
}

}  // namespace

// Creates and places the controls of two pages: the aged list goes on the Balances page, the rest
// on the current page. Nothing reacts to a click until `wire_current` has attached the handlers.
CurrentPage::CurrentPage(forms::Page& current, forms::Page& balances)
    : list(current.add<forms::ListBox>("lst_current")),
      page_up(button(current, "cmd_current_up", "Page Up", 6, 312, 90)),
      page_down(button(current, "cmd_current_down", "Page Down", 100, 312, 90)),
      invoice_full(button(current, "cmd_invoice_full", "Invoice Full", 772, 4)),
      credit_full(button(current, "cmd_credit_full", "Credit Full", 918, 4)),
      invoice_rct(button(current, "cmd_invoice_rct", "Invoice Rct", 772, 30)),
      credit_rct(button(current, "cmd_credit_rct", "Credit Rcpt", 918, 30)),
      payment(button(current, "cmd_payment", "Payment Made", 772, 56)),
      bounced(button(current, "cmd_bounced", "Payment Bounced", 918, 56)),
      settlement(button(current, "cmd_settlement", "Early Settlement", 772, 82)),
      refund(button(current, "cmd_refund", "Cash Refund", 918, 82)),
      write_off(button(current, "cmd_write_off", "Write Off", 772, 108)),
      debit_note(button(current, "cmd_debit_note", "Create Debit Note", 918, 108)),
      adjustment(button(current, "cmd_adjustment", "Adjustment", 772, 134)),
      contra(button(current, "cmd_contra", "Create Contra", 918, 134)),
      remittance(button(current, "cmd_remittance", "Create Remittance", 772, 160)),
      details(button(current, "cmd_current_details", "Details", 772, 200)),
      allocation(button(current, "cmd_current_allocation", "Allocation", 918, 200)),
      dispute(button(current, "cmd_current_dispute", "Dispute", 772, 226)),
      postings(button(current, "cmd_current_postings", "Postings", 918, 226)),
      del(button(current, "cmd_current_delete", "Delete", 772, 252)),
      print(button(current, "cmd_current_print", "Print List", 918, 252)),
      aged(balances.add<forms::ListBox>("lst_aged")) {
    list.move(6, 4, 760, 302);
    list.set_heading(current_heading);
    // A row is longer than this: the transaction code stands behind the 84 visible characters.
    list.set_visible_width(84);
    current.set_help_text("List of current transactions. ie. those with an outstanding balance.");
    list.set_help_text(
        "List of current transactions.  That is, transactions that have an outstanding balance.  Double click on a "
        "transaction to view the details, right click to add to the payment list.");
    aged.move(6, 212, 500, 122);
    aged.set_visible_rows(7);
    const std::pair<forms::Button*, const char*> helps[] = {
        {&invoice_full, "Enter full details of an invoice received from the supplier. This option allows you to enter the invoice line for line."},
        {&credit_full, "Enter details of a credit note received from the supplier. This option allows you to enter the credit note line for line."},
        {&debit_note, "Create a debit note that can be printed out and sent to the supplier."},
        {&invoice_rct, "Enter details of an invoice received from the supplier. This option is for quick input, and allows the payment to be entered at the same time.  Ideal for cash/credit card purchases."},
        {&credit_rct, "Enter details of a credit note received from the supplier. This option is for quick input, and allows the refund to be entered at the same time.  Ideal for cash/credit card refunds received."},
        {&payment, "Enter details of a payment you have made to the supplier. The payment can then be allocated against one or more invoices."},
        {&bounced, "Enter details of any payments made to the supplier which have been dishonoured by your bank.  A 'Bounced' payment will sit on the suppliers account until paid again."},
        {&refund, "Enter details of any refunds (cash or otherwise) received from the supplier."},
        {&adjustment, "Enter an adjustment.  This will create an 'adjustment' transaction that can be allocated to any other transaction."},
        {&write_off, "Enter details of any amounts owed to the supplier that are being written off."},
        {&settlement, "Enter details of any Early Settlement Discount you are taking from the supplier.  This can be allcoated to an invoice in the same way as a payment."},
        {&contra, "If you purchase from and sell to, the same company they will have both suplier and customer accounts.  This allows you to offset a balance in one against the other (contra)."},
        {&remittance, "Create a remittance advice.  This allows you to select transactions for payment, and print out a remittance to send to the supplier."},
        {&details, "Display details of the selected transaction."},
        {&allocation, "List all transactions the selected transaction has been allocated to. It will also allow further allocation."},
        {&dispute, "Place the selected transaction into dispute.  You can enter some basic details about the dispute."},
        {&del, "Delete the selected transaction."},
        {&print, "Print list of current transactions."},
    };
    for (const auto& [b, text] : helps) b->set_help_text(text);
}

// Collects the date, ageing method, period ends and currency settings in one value, so that the
// listed rows and the aged balance are worked out on the same terms. The account's currency comes
// from the text box on the window, so an edit there counts at the next load.
CurrentView pl_account_details::current_view() const {
    const frame::CompanyContext& co = app().company();
    CurrentView v;
    v.today = app().program.date;
    v.method = pl_ageing_method(app().user.prefs);
    v.period_ends = sales::sl_previous_period_ends(co);
    v.account_currency = show_default_currency_;
    v.account_curr = text::trim(text_of(txt_curr_.value()));
    v.base_curr = co.app_currency;
    v.exchange_rate = exchange_rate_;
    return v;
}

// Replaces the rows of a transaction list while keeping the user's place. `rows` and the list box
// must stay in step, since `chosen_row` finds a row by the list's index. The caller's page read is
// an argument of this call and so has finished before the body runs; `pages` therefore already
// describes the new page when the two buttons are set.
void show_list_rows(forms::ListBox& list, std::vector<CurrentRow>& rows, std::vector<CurrentRow> fresh,
                    const frame::IndexPages& pages, forms::Button& up, forms::Button& down, int page) {
    const int top = list.top_index();
    const CurrentRow* chosen = chosen_row(list, rows);
    // The code is copied because `chosen` points into `rows`, whose contents are replaced on the
    // next line.
    const std::string was = chosen ? chosen->tcode : std::string();
    rows = std::move(fresh);
    std::vector<std::string> lines;
    for (const CurrentRow& r : rows) lines.push_back(r.line + r.tcode);
    list.set_rows(std::move(lines));
    // The scroll position is put back for page 0 alone, the page a reload shows; other pages start
    // afresh. If the list has shrunk, say from 20 rows to 9 with row 12 at the top, the old
    // position no longer exists and is dropped.
    if (page == 0 && top <= list.row_count()) list.set_top_index(top);
    // The row chosen before a reload stays chosen while it is listed.
    for (size_t k = 0; !was.empty() && k < rows.size(); ++k)
        if (rows[k].tcode == was) list.set_list_index(static_cast<int>(k) + 1);
    up.set_enabled(pages.page() > 0);
    down.set_enabled(pages.has_next());
}

// Empties the list and the aged balance when there is no supplier to show. Clearing `totals_due`
// matters as well: otherwise a later `show_totals` or `settle_totals` could still act on the sum
// that was pending.
void pl_account_details::clear_current() {
    cur_.pages.reset({});
    show_list_rows(cur_.list, cur_.rows, {}, cur_.pages, cur_.page_up, cur_.page_down, 0);
    cur_.totals = AgedBalance{};
    cur_.totals_due = false;
    cur_.aged.clear();
    current_row_buttons();
}

// Reads one page of the supplier's current items and marks the aged balance as out of date.
// Without an existing supplier it returns and leaves the list as it is.
void pl_account_details::load_current(int page) {
    if (state_ != State::existing || acode_.empty()) return;
    const frame::Book b = book();
    const CurrentView v = current_view();
    // Page 0 starts the walk again from the supplier's key. Later pages build on that start, so
    // page 0 has to be loaded before them.
    if (page == 0) cur_.pages.reset({pl_current_key(acode_)});
    show_list_rows(cur_.list, cur_.rows, pl_current_page(b, cur_.pages, page, v), cur_.pages, cur_.page_up,
                   cur_.page_down, page);
    // The aged balance runs over every item, so it is worked out when first wanted: the
    // Balances page shown, Print List, the supplier left. The Archive box beside the list
    // wants it now when the balance could untick it or make it read-only.
    cur_.totals_due = true;
    // The sum is put off in one case only, when the box is unticked and already read-only, for
    // then the balance could change nothing about it. The flag has to be set before this line,
    // because `show_totals` does nothing without it.
    if (chk_archive_.checked() || !chk_archive_.read_only()) show_totals();
    current_row_buttons();
}

// Works out the aged balance if one is pending and otherwise returns at once, so callers may ask
// for it freely. The flag is cleared first; one load therefore leads to at most one calculation,
// whether here or in `settle_totals`.
void pl_account_details::show_totals() {
    if (!cur_.totals_due || state_ != State::existing || acode_.empty()) return;
    cur_.totals_due = false;
    const frame::Book b = book();
    const CurrentView v = current_view();
    cur_.totals = pl_aged_balance(b, acode_, v);
    const AgedBalance& t = cur_.totals;
    // Amounts arrive as whole cents: 123456 becomes 1234.56, is shown as 1,234.56 and is then
    // padded on the left to 16 characters.
    const auto amount = [&](int64_t cents) {
        return text::pad_left(
            frame::report_format(b.formats, Value(Decimal::from_scaled(cents, 2)), "999,999,999.99"), 16);
    };
    const std::array<std::string, 4> captions = pl_aged_captions(v.method, v.today, v.period_ends, b.date_format());
    // Rows are a caption of 20 characters and one or two amounts of 16. This title row uses the
    // same widths so that the words stand over their figures.
    std::vector<std::string> aged = {std::string(20, ' ') + text::pad_left("Balances", 16) + text::pad_left("OverDue", 16)};
    for (size_t k = 0; k < 4; ++k)
        aged.push_back(text::pad_right(captions[k], 20) + amount(t.rows[k]) + amount(t.overdue[k]));
    aged.push_back(text::pad_right("Total Outstanding", 20) + amount(t.total) + amount(t.overdue_total));
    // A ledger without tax has no tax-outstanding row.
    if (!app().company().app_notax_pl)
        aged.push_back(text::pad_right(text::trim(app().company().app_tax_short) + " in Outstanding", 20) + amount(t.tax));
    aged.push_back(text::pad_right("Amount in Dispute", 20) + amount(t.dispute));
    cur_.aged.set_rows(std::move(aged));

    // The items have just been added up, so the stored balance is compared with them here without
    // another pass.
    repair_balance(t.base_total, t.tax);
    // A supplier with a balance, in credit or in debit, can not be archived: the tick is removed
    // and the box locked. A zero total leaves the box as it was and does not unlock it.
    if (t.total != 0) {
        chk_archive_.set_value(Value(false));
        chk_archive_.set_read_only(true);
    }
}

// A stored balance the items contradict is repaired once, by a user who may change the
// supplier and holds it.
void pl_account_details::repair_balance(int64_t base_total, int64_t tax) {
    // Leaves before reading anything if the user lacks the right to change the supplier or has it
    // read-only.
    if (!may_change() || read_only_) return;
    const frame::Book b = book();
    // Only the two sums that the stored balance holds are filled in for the comparison; the aged
    // rows keep their defaults.
    AgedBalance items;
    items.base_total = base_total;
    items.tax = tax;
    if (!pl_balance_differs(b, acode_, items)) return;
    const Result<bool> r = pl_repair_balance(b, acode_);
    // The result is tested for failure before its value is read. The window's loaded figures
    // change only after a repair that answers true, so a failed one leaves them alone.
    if (r && *r) {
        loaded_.balance = Decimal::from_scaled(base_total, 2);
        loaded_.balvat = Decimal::from_scaled(tax, 2);
    }
}

// Leaving a supplier whose aged balance nobody wanted: its stored balance is still
// checked against its items when the user may repair it. Nothing is shown any more, so
// only what the stored balance holds is summed, not the aged rows.
void pl_account_details::settle_totals() {
    // A flag still set means that `show_totals` has not run since the last load; if it has run,
    // the check was made there and there is nothing left to settle.
    if (!cur_.totals_due || !may_change() || read_only_ || state_ != State::existing || acode_.empty()) return;
    cur_.totals_due = false;
    const auto [base_total, tax] = pl_items_balance(book(), acode_);
    repair_balance(base_total, tax);
}

// Sets the buttons that depend on the supplier and not on a selected row; `current_row_buttons`
// looks after the others.
void pl_account_details::set_current_buttons() {
    const bool on = state_ == State::existing && may_change();
    for (forms::Button* b : cur_.account_buttons()) b->set_enabled(on);
    // Print List changes nothing in the ledger, so it needs no right to change and no existing
    // supplier.
    cur_.print.set_enabled(true);
}

// Turns the list's index, which counts from 1, into a row: index 3 is `rows[2]`. Nothing chosen,
// an index past the end and a row with a blank code all give null. The pointer is good only until
// `rows` is next replaced, so a caller that reloads the list must copy what it needs first.
const CurrentRow* chosen_row(const forms::ListBox& list, const std::vector<CurrentRow>& rows) {
    const int n = list.list_index();
    if (n < 1 || n > static_cast<int>(rows.size()) || text::trim(rows[n - 1].tcode).empty()) return nullptr;
    return &rows[n - 1];
}

const CurrentRow* pl_account_details::current_row() const { return chosen_row(cur_.list, cur_.rows); }

// The row buttons every transaction list shares.
void pl_account_details::row_buttons(const CurrentRow* r, forms::Button& postings, forms::Button& del) {
    // Postings belong to the nominal ledger, so that ledger's right is asked for and not the
    // purchase ledger's.
    postings.set_enabled(r && app().rights().may_open(Area::nominal_ledger));
    // Four things must hold: a row is chosen, the user may delete in this ledger, the row is
    // marked deletable and its date passes the period check. The row comes first because the later
    // tests read it.
    del.set_enabled(r && app().rights().may_delete(Area::purchase_ledger) && r->deletable &&
                    frame::check_date_ok(app().company(), Value(r->tdate)));
}

void pl_account_details::current_row_buttons() {
    const CurrentRow* r = current_row();
    for (forms::Button* b : {&cur_.details, &cur_.allocation, &cur_.dispute}) b->set_enabled(r != nullptr);
    row_buttons(r, cur_.postings, cur_.del);
}

// `show_transaction` receives the context and no code, so pl_th is selected and placed on the row
// beforehand. No row, or a transaction that has gone meanwhile, ends quietly; any text that comes
// back is shown as the reason for a failure.
void pl_account_details::show_row(const CurrentRow* r) {
    db::Cursor& th = session().select("pl_th");
    th.set_order(pl_th::by_code);
    if (!r || !th.seek_exact(r->tcode)) return;
    const std::string problem = frame::show_transaction(ctx());
    if (!problem.empty()) app().message_box(problem, "Lookup failed", Icon::Stop);
}

void pl_account_details::postings_of_row(const CurrentRow* r) {
    if (r) app().open("nl_tran_postings", {Value("P" + r->tcode)});
}

void pl_account_details::delete_row(const CurrentRow* r) {
    if (!r) return;
    // The period is checked again at the click, although `row_buttons` tests it too, because the
    // button's state dates from the last selection.
    if (!frame::check_date_ok(app().company(), Value(r->tdate))) {
        app().message_box("Can not delete.  The account period for this transaction is closed.  ", "Can not process",
                          Icon::Stop);
        return;
    }
    app().open("pl_tran_delete", {Value(r->tcode)});
}

// Puts pl_th on the row's transaction; tells the user when it is gone.
bool pl_account_details::find_current(const CurrentRow& row, const char* not_found, const char* title) {
    db::Cursor& th = session().select("pl_th");
    th.set_order(pl_th::by_code);
    if (th.seek_exact(row.tcode)) return true;
    app().message_box(not_found, title, Icon::Stop);
    return false;
}

// A transaction window for the supplier, with the selected transaction when there is one.
void pl_account_details::open_with_row(const char* name) {
    std::vector<Value> params = {Value("N"), Value(acode_)};
    if (const CurrentRow* r = current_row()) params.push_back(Value(r->tcode));
    app().open(name, std::move(params));
}

// Connects the controls to their actions. The handlers look up the selected row when they run, not
// when they are wired, so they act on the list as it stands at the click.
void pl_account_details::wire_current() {
    // The list is read again when the page is activated, so changes made meanwhile show up on
    // return.
    pg_current_.on_activate = [this] {
        if (state_ == State::existing && !acode_.empty()) load_current();
    };
    cur_.page_down.on_click = [this] { load_current(cur_.pages.page() + 1); };
    cur_.page_up.on_click = [this] { load_current(std::max(0, cur_.pages.page() - 1)); };
    cur_.list.on_click = [this] { current_row_buttons(); };
    cur_.list.on_dbl_click = [this] {
        // The buttons are refreshed first, so that the test below sees the row just clicked. The
        // click then goes through the Details button, and a double click on no row does nothing.
        current_row_buttons();
        if (cur_.details.enabled()) app().click(cur_.details);
    };
    cur_.list.on_right_click = [this] {
        const CurrentRow* r = current_row();
        if (!r || !find_current(*r, "Transaction not found?  ", "Lookup failed")) return;
        // The sign of the value decides: a transaction of 120.00 goes to the payment list, one of
        // -50.00 gets the message below. The value is read from the record that `find_current` has
        // just found.
        if (session().get("pl_th").number(pl_th::th_value) > Decimal(0)) {
            app().open("pl_list_payments_add", {Value("I"), Value(r->tcode)});
            return;
        }
        app().message_box(
            "This type of transaction cannot be added to the payment list. If you need to take the balance into "
            "account when making a payment, then create a Remittance Advice. This will allow you to add transactions "
            "of any type. Remittance Advices can be paid individually or added to the payment list.  ",
            "Wrong transaction type", Icon::Exclamation);
    };
    cur_.invoice_full.on_click = [this] { pl_invoice_details(app(), "NI", acode_); };
    cur_.credit_full.on_click = [this] { pl_invoice_details(app(), "NC", acode_); };
    cur_.debit_note.on_click = [this] { pl_invoice_details(app(), "ND", acode_); };
    cur_.invoice_rct.on_click = [this] { app().open("pl_tran_invoice_quick", {Value("I"), Value(acode_)}); };
    cur_.credit_rct.on_click = [this] { app().open("pl_tran_invoice_quick", {Value("C"), Value(acode_)}); };
    cur_.payment.on_click = [this] {
        // Payment does not use `open_with_row`, because this window takes the selected code as its
        // fourth parameter, with an empty third one before it.
        if (const CurrentRow* r = current_row())
            app().open("pl_tran_payment", {Value("N"), Value(acode_), Value(std::string()), Value(r->tcode)});
        else
            app().open("pl_tran_payment", {Value("N"), Value(acode_)});
    };
    cur_.bounced.on_click = [this] { open_with_row("pl_tran_bounced"); };
    cur_.refund.on_click = [this] { open_with_row("pl_tran_refund"); };
    cur_.adjustment.on_click = [this] { open_with_row("pl_tran_adjustment"); };
    cur_.write_off.on_click = [this] { open_with_row("pl_tran_write_off"); };
    cur_.settlement.on_click = [this] {
        const frame::CompanyContext& co = app().company();
        // A setting of 2, or a ledger without tax, opens the `_nt` window; any other setting in a
        // ledger with tax opens `_wt`. The no-tax ledger wins whatever the setting says.
        open_with_row(co.app_esd_pl_tax == 2 || co.app_notax_pl ? "pl_tran_early_settlement_nt"
                                                                : "pl_tran_early_settlement_wt");
    };
    // Contra also passes `sl_link_`, and unlike its neighbours it ignores the selected row.
    cur_.contra.on_click = [this] { app().open("pl_tran_contra", {Value("N"), Value(acode_), Value(sl_link_)}); };
    cur_.remittance.on_click = [this] { open_new_advice(); };
    cur_.details.on_click = [this] { show_row(current_row()); };
    cur_.allocation.on_click = [this] {
        const CurrentRow* r = current_row();
        if (!r || !find_current(*r, "Could not find that transaction?  ", "Lookup failed")) return;
        db::Cursor& th = session().get("pl_th");
        frame::Session& s = app();
        // An outstanding amount that differs from the value means something has been allocated
        // already: with 100.00 of value and 40.00 outstanding the list of allocations opens. At
        // 100.00 and 100.00 a user who may change the supplier goes straight to an allocation
        // window. A user who may not gets the list in both cases.
        if (th.number(pl_th::th_ostdg) != th.number(pl_th::th_value) || !may_change())
            app().open("pl_tran_allocate_list_to", {Value(r->tcode)});
        else
            app().open(s.main_window_size().width < s.app_form_width ? "pl_tran_allocate_1" : "pl_tran_allocate_2",
                       {Value(r->tcode)});
    };
    cur_.dispute.on_click = [this] {
        const CurrentRow* r = current_row();
        if (!r || !find_current(*r, "Transaction details could not be found?  ", "Lookup failure")) return;
        db::Cursor& th = session().get("pl_th");
        // Three cases: a transaction in dispute opens its dispute by the stored code, for any
        // user; one not in dispute can be put there after a question by a user who may change the
        // supplier; anyone else is only told that there is no dispute.
        if (th.trimmed(pl_th::th_dispute) == "Y") {
            app().open("app_dispute", {Value(std::string()), Value(std::string()), Value(th.text(pl_th::th_discode))});
        } else if (may_change()) {
            if (ask("Put this transaction into dispute?  "))
                app().open("app_dispute", {Value("P"), Value("T"), Value(r->tcode)});
        } else {
            app().message_box("This transaction is not in dispute.  ", "Information", Icon::Information);
        }
    };
    cur_.postings.on_click = [this] { postings_of_row(current_row()); };
    cur_.del.on_click = [this] { delete_row(current_row()); };
    cur_.print.on_click = [this] { print_current(); };
}

// The listed rows and the total; as a spreadsheet, every current item.
void pl_account_details::print_current() {
    // The total may still be pending from the last load, so it is worked out before it is printed.
    show_totals();
    std::vector<std::string> lines;
    // The line goes without the transaction code that the list box carries behind it, which keeps
    // the print at 84 characters.
    for (const CurrentRow& r : cur_.rows) lines.push_back(r.line);
    const frame::Book b = book();
    const std::string total = text::trim(
        frame::report_format(b.formats, Value(Decimal::from_scaled(cur_.totals.total, 2)), "999,999,999.99"));
    lines.push_back("");
    lines.push_back("Total Outstanding: " + total);
    frame::Session& s = app();
    frame::print_list(ctx(), "Current Transactions",
                      "A/c: " + text::trim(text_of(txt_accno_.value())) + "   Supplier: " + text::trim(text_of(txt_name_.value())) + "\r\r" +
                          current_heading,
                      static_cast<int>(lines.size()), 84, lines, 2);
    // An ordinary print ends here; the rest writes cells for a spreadsheet.
    if (s.report.spreadsheet <= 0) return;
    const CurrentView v = current_view();
    // When amounts are shown in the account's currency, its code is added to the two amount
    // headings.
    const bool own = v.account_currency;
    const std::string curr = text::trim(v.account_curr);
    frame::spreadsheet_cell_row(s, "A", Value("A/c Code:"));
    frame::spreadsheet_cell_row(s, "B", Value(text::trim(text_of(txt_accno_.value()))));
    frame::spreadsheet_cell_row(s, "A", Value("Supplier:"));
    frame::spreadsheet_cell_row(s, "B", Value(text::trim(text_of(txt_name_.value()))));
    frame::spreadsheet_cell_row(s, "A", Value(std::string()));
    const char* cols[] = {"A", "B", "C", "D", "E", "F", "G"};
    const std::string heads[] = {"Date", "Type", "Reference", "Description/Job", own ? "Value (" + curr + ")" : "Value",
                                 own ? "Ostdg (" + curr + ")" : "Ostdg"};
    // Six headings for seven columns: G takes the single character at the end of a line and has no
    // heading.
    for (size_t k = 0; k < 6; ++k) frame::spreadsheet_cell_row(s, cols[k], Value(heads[k]));
    // Turns a shown amount back into a number. The thousands commas go first, so " 1,234.50" is
    // read as 1234.50 and not as text.
    const auto number_of = [](std::string shown) {
        std::erase(shown, ',');
        return Value(Decimal::val(text::trim(shown)));
    };
    // Every page of the list, not only the one shown.
    frame::IndexPages all(current_page_rows);
    all.reset({pl_current_key(acode_)});
    // A page is read before `has_next` is asked, since the answer belongs to the page last read. A
    // supplier with no items gives one empty page and the loop ends.
    for (int n = 0;; ++n) {
        for (const CurrentRow& r : pl_current_page(b, all, n, v)) {
            // Date and type come from the row's own fields, so the cell holds a real date and not
            // its printed form.
            frame::spreadsheet_cell_row(s, "A", Value(r.tdate));
            frame::spreadsheet_cell_row(s, "B", Value(text::trim(pl_tran_type(r.type))));
            // The remaining cells are cut from the laid-out line: 16 to 30 reference, 31 to 50
            // description, 51 to 66 value, 67 to 82 outstanding, 83 the last character. These
            // offsets must move together with the row layout and the heading. `substr` throws when
            // its start lies beyond the end, so lines must keep their full width.
            frame::spreadsheet_cell_row(s, "C", Value(text::trim(r.line.substr(16, 15))));
            frame::spreadsheet_cell_row(s, "D", Value(text::trim(r.line.substr(31, 20))));
            frame::spreadsheet_cell_row(s, "E", number_of(r.line.substr(51, 16)));
            frame::spreadsheet_cell_row(s, "F", number_of(r.line.substr(67, 16)));
            frame::spreadsheet_cell_row(s, "G", Value(r.line.substr(83, 1)));
        }
        if (!all.has_next()) break;
    }
    // Closes the spreadsheet after the last page; the early return for an ordinary print does not
    // come this way.
    frame::spreadsheet_close(s);
}

}  // namespace acc::purchase
