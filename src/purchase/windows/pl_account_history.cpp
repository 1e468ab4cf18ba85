// The supplier window's history page: one page of the supplier's settled transactions,
// or of its deleted ones, newest first, filtered by kind ("Show only:").
#include "data/tables_pl_po.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/windows/pl_account_details.h"

namespace acc::purchase {

namespace {

// The heading is laid out for fixed-width rows and is used for both the list and the printout. It
// is 83 characters long, with "Value" ending at the 83rd; a row's 84th character is a separate
// mark, which is why the width is given as 84.
constexpr const char* history_heading =
    "Date     Type   Ref            Our P/O        Description/Job                 Value";
// Also the entry's position in the combo box, counted from 1: "ALL" is 1, kind t is t + 1,
// "DELETED" is 1 + 10 + 1 = 12. Adding a kind means changing this together with the loop that
// fills the box.
constexpr int deleted_entry = 12;  // "DELETED", after "ALL" and the ten kinds

forms::Button& button(forms::Page& p, const std::string& name, const char* caption, int x, int y, int w = 140) {
    forms::Button& b = p.add<forms::Button>(name, caption);
    b.move(x, y, w, 24);
    return b;
}

// Returns the control so that creating and placing it can form one expression inside an
// initializer.
forms::Control& placed(forms::Control& c, int x, int y, int w, int h) {
    c.move(x, y, w, h);
    return c;
}

}  // namespace

// The reference members must be bound in the initializer list, so the controls are created there.
// The comma expression for show_only creates and places the label, discards it, and yields the
// combo box.
HistoryPage::HistoryPage(forms::Page& history)
    : show_only((placed(history.add<forms::Label>("lbl_show_only", "Show only:"), 6, 6, 80, 20),
                 history.add<forms::ComboBox>("cbo_show_only"))),
      list(history.add<forms::ListBox>("lst_history")),
      page_up(button(history, "cmd_history_up", "Page Up", 6, 312, 90)),
      page_down(button(history, "cmd_history_down", "Page Down", 100, 312, 90)),
      details(button(history, "cmd_history_details", "Details", 772, 32, 160)),
      allocation(button(history, "cmd_history_allocation", "Payment Allocation", 772, 58, 160)),
      postings(button(history, "cmd_history_postings", "View N/L Postings", 772, 84, 160)),
      del(button(history, "cmd_history_delete", "Delete", 772, 110, 160)),
      print(button(history, "cmd_history_print", "Print List", 772, 150, 160)) {
    show_only.move(90, 4, 120, 22);
    show_only.add_item("ALL", Value(int64_t{0}));
    for (int t = 1; t <= 10; ++t) show_only.add_item(text::trim(pl_tran_type_short(t)), Value(int64_t{t}));
    show_only.add_item("DELETED", Value(int64_t{deleted_entry}));
    // Selects "ALL", so the first load is unfiltered.
    show_only.set_list_index(1);
    list.move(6, 32, 760, 274);
    list.set_heading(history_heading);
    list.set_visible_width(84);
    list.set_help_text("List of transactions with no outstanding balance.");
    details.set_help_text("Display full details of selected transaction.");
    allocation.set_help_text("List transactions allocated to selected transaction.");
    del.set_help_text(
        "Delete selected transaction.  Transactions allocated to this transaction will be unallocated and will "
        "reappear in the list of current transactions.");
    print.set_help_text("Print transaction history list.");
}

// The page keys go first, since show_list_rows works from them. The buttons come last, because
// they depend on the row chosen in the list just emptied.
void pl_account_details::clear_history() {
    hist_.pages.reset({});
    show_list_rows(hist_.list, hist_.rows, {}, hist_.pages, hist_.page_up, hist_.page_down, 0);
    history_row_buttons();
}

void pl_account_details::load_history(int page) {
    // Without an existing supplier there is no key to search by; the list is left as it stands,
    // and emptying it is the task of clear_history.
    if (state_ != State::existing || acode_.empty()) return;
    // No selection, which is an index below 1, counts as "ALL".
    const int entry = std::max(1, hist_.show_only.list_index());
    const bool deleted = entry == deleted_entry;
    // Page 0 starts the key chain again from the supplier's first key, which differs for deleted
    // transactions. Later pages continue from the stored keys, so a change of filter has to load
    // page 0, as the combo box handler does.
    if (page == 0) hist_.pages.reset({pl_history_key(acode_, deleted)});
    // The kind passed is the position less one: entry 1 gives 0 for all kinds, entry 4 gives kind
    // 3. Deleted transactions are not split by kind, so they pass 0 with the flag set.
    show_list_rows(hist_.list, hist_.rows,
                   pl_history_page(book(), hist_.pages, page, current_view(), deleted ? 0 : entry - 1, deleted),
                   hist_.pages, hist_.page_up, hist_.page_down, page);
    history_row_buttons();
}

void pl_account_details::history_row_buttons() {
    const CurrentRow* r = chosen_row(hist_.list, hist_.rows);
    for (forms::Button* b : {&hist_.details, &hist_.allocation}) b->set_enabled(r != nullptr);
    row_buttons(r, hist_.postings, hist_.del);
    // The nominal ledger's name as the company calls it.
    hist_.postings.set_caption("View " + nominal::nl_short_name(app()) + " Postings");
    hist_.postings.set_help_text("List postings made automatically by the selected transaction into the " +
                                 app().company().app_nl);
    // Printing takes all listed rows, so it does not depend on a chosen one.
    hist_.print.set_enabled(true);
    hist_.show_only.set_enabled(state_ == State::existing);
}

void pl_account_details::wire_history() {
    pg_history_.on_activate = [this] { load_history(); };
    hist_.show_only.on_interactive_change = [this] { load_history(); };
    hist_.page_down.on_click = [this] { load_history(hist_.pages.page() + 1); };
    // Held at 0, so Page Up on the first page simply reloads it with fresh keys.
    hist_.page_up.on_click = [this] { load_history(std::max(0, hist_.pages.page() - 1)); };
    hist_.list.on_click = [this] { history_row_buttons(); };
    hist_.list.on_dbl_click = [this] {
        history_row_buttons();
        // The buttons were refreshed for the new row just before, so a double click acts only
        // where the Details button itself could be pressed.
        if (hist_.details.enabled()) app().click(hist_.details);
    };
    hist_.details.on_click = [this] { show_row(chosen_row(hist_.list, hist_.rows)); };
    hist_.allocation.on_click = [this] {
        if (const CurrentRow* r = chosen_row(hist_.list, hist_.rows))
            app().open("pl_tran_allocate_list_to", {Value(r->tcode)});
    };
    hist_.postings.on_click = [this] { postings_of_row(chosen_row(hist_.list, hist_.rows)); };
    hist_.del.on_click = [this] { delete_row(chosen_row(hist_.list, hist_.rows)); };
    hist_.print.on_click = [this] { print_history(); };
}

// The listed rows; as a spreadsheet, the same rows with their base-currency values.
void pl_account_details::print_history() {
    // Only the page now in the list is printed, not the supplier's whole history.
    std::vector<std::string> lines;
    for (const CurrentRow& r : hist_.rows) lines.push_back(r.line);
    frame::Session& s = app();
    const std::string accno = text::trim(text_of(txt_accno_.value())), name = text::trim(text_of(txt_name_.value()));
    frame::print_list(ctx(), "Transaction History", "A/c: " + accno + "   Supplier: " + name + "\r\r" + history_heading,
                      static_cast<int>(lines.size()), 84, lines, 2);
    // Tested after print_list has returned; without a spreadsheet the work ends here and nothing
    // needs closing.
    if (s.report.spreadsheet <= 0) return;
    frame::spreadsheet_cell_row(s, "A", Value("A/c Code:"));
    frame::spreadsheet_cell_row(s, "B", Value(accno));
    frame::spreadsheet_cell_row(s, "A", Value("Supplier:"));
    frame::spreadsheet_cell_row(s, "B", Value(name));
    frame::spreadsheet_cell_row(s, "A", Value(std::string()));
    const char* cols[] = {"A", "B", "C", "D", "E", "F", "G"};
    const char* heads[] = {"Date", "Type", "Reference", "Our P/O", "Description/Job", "Value"};
    // Six headings for seven columns: G, the mark after the value, has none.
    for (size_t k = 0; k < 6; ++k) frame::spreadsheet_cell_row(s, cols[k], Value(heads[k]));
    db::Cursor& th = session().select("pl_th");
    th.set_order(data::pl_th::by_code);
    for (const CurrentRow& r : hist_.rows) {
        // A row whose transaction is no longer found by its code is left out, so the spreadsheet
        // can hold fewer rows than the printout.
        if (!th.seek_exact(r.tcode)) continue;
        frame::spreadsheet_cell_row(s, "A", Value(r.tdate));
        frame::spreadsheet_cell_row(s, "B", Value(text::trim(pl_tran_type(r.type))));
        frame::spreadsheet_cell_row(s, "C", Value(th.trimmed(data::pl_th::th_ref)));
        frame::spreadsheet_cell_row(s, "D", Value(th.trimmed(data::pl_th::th_po_ref)));
        frame::spreadsheet_cell_row(s, "E", Value(th.trimmed(data::pl_th::th_desc)));
        frame::spreadsheet_cell_row(s, "F", Value(th.number(data::pl_th::th_value)));
        // Index 83 is the 84th character, the mark behind the value. Lines must be at least 83
        // characters long, because substr throws when the start lies beyond the end.
        frame::spreadsheet_cell_row(s, "G", Value(r.line.substr(83, 1)));
    }
    frame::spreadsheet_close(s);
}

}  // namespace acc::purchase
