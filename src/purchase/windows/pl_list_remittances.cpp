/*
 * Lists the unpaid remittance advices in date order, a page at a time, and opens, deletes, prints
 * or passes on the chosen one. Init sets the rights and captions only; Activate calls load_data,
 * so the list is read afresh on each return from another window. load_data takes the totals,
 * resets pages_ to the unpaid key and shows the first page, and show_page ends in choose_row,
 * which sets the row buttons. Handlers take the codes from the text of the chosen row, not from a
 * separate list.
 */
#include "purchase/windows/pl_list_remittances.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_remittance.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

using company::Area;

pl_list_remittances::pl_list_remittances()
    : Window("pl_list_remittances"),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      lbl_total_caption_(add<forms::Label>("lbl_total_caption", "Total Value:")),
      lbl_total_(add<forms::Label>("lbl_total")),
      lbl_count_caption_(add<forms::Label>("lbl_count_caption", "Remittances:")),
      lbl_count_(add<forms::Label>("lbl_count")),
      cmd_view_(add<forms::Button>("cmd_view", "View/Pay Remittance")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete Remittance")),
      cmd_supplier_(add<forms::Button>("cmd_supplier", "Supplier Details")),
      cmd_pay_list_(add<forms::Button>("cmd_pay_list", "Add to Payment List")),
      cmd_create_(add<forms::Button>("cmd_create", "Create Remittance")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")) {
    uses_tables({"pl_ac", "pl_ra", "pl_rd"});
    set_caption("List Unpaid Remittance Advices");
    list1_.set_heading(remittance_list_heading);
    list1_.set_visible_width(remittance_row_width);
    list1_.set_visible_rows(page_rows);
    // These start disabled because no row or page exists until the first load; show_page and
    // load_data then set them.
    for (forms::Button* b : {&cmd_view_, &cmd_delete_, &cmd_supplier_, &cmd_pay_list_, &cmd_print_, &cmd_page_up_,
                             &cmd_page_down_})
        b->set_enabled(false);
    cmd_ok_.set_cancel(true);
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    list1_.on_dbl_click = [this] {
        // Choosing the row first makes the enabled test below apply to the row just
        // double-clicked.
        choose_row();
        if (cmd_view_.enabled()) cmd_view_.Click();
    };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_view_.on_click = [this] {
        const std::string code = row_code(cmd_view_);
        if (!code.empty()) app().doform("pl_remittance_advice", {Value(""), Value(code)});
    };
    cmd_delete_.on_click = [this] { delete_advice(); };
    cmd_supplier_.on_click = [this] {
        const std::string acode = pl_row_supplier(chosen_row());
        // A row without a supplier code, such as the "No remittances." line, switches the button
        // off instead of opening an account.
        if (text::trim(acode).empty()) {
            cmd_supplier_.set_enabled(false);
            return;
        }
        pl_account_details(app(), Value(acode));
    };
    cmd_pay_list_.on_click = [this] {
        const std::string code = row_code(cmd_pay_list_);
        if (!code.empty()) app().open("pl_list_payments_add", {Value("R"), Value(code)});
    };
    cmd_create_.on_click = [this] {
        frame::Session& s = app();
        // A main window narrower than app_form_width gets the first form; at equal width or more
        // the second opens.
        s.open(s.main_window_size().width < s.app_form_width ? "pl_remittance_advice_1" : "pl_remittance_advice_2",
               {Value("N"), Value("")});
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool pl_list_remittances::Load() {
    frame::setup(*this);
    return true;
}

bool pl_list_remittances::Init() {
    frame::Session& s = app();
    if (!s.rights().may_open(Area::purchase_ledger)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    // View-only here means lacking the right to add. It disables Create, while Delete follows its
    // own right in choose_row.
    const bool view_only = !s.rights().may_add(Area::purchase_ledger);
    set_caption(s.company().app_pl + "  -  List Unpaid Remittance Advices" + (view_only ? "  (VIEW ONLY)" : ""));
    cmd_create_.set_enabled(!view_only);
    return true;
}

void pl_list_remittances::Activate() { load_data(); }

void pl_list_remittances::Unload() { frame::update_form_data(*this); }

void pl_list_remittances::load_data() {
    // Stops a second load from starting inside the first, for example through an Activate during
    // the reading.
    if (in_load_) return;
    in_load_ = true;
    frame::Session& s = app();
    const UnpaidTotals t = pl_unpaid_totals(s.book(session(), name()));
    // Unlike a date range, the unpaid advices share a single key prefix, so pages_ gets a list of
    // one. This has to come before show_page(0).
    pages_.reset({pl_unpaid_key()});
    show_page(0);
    lbl_total_.set_caption(frame::money_text(s, t.value, "999,999,999,999,999.99"));
    lbl_count_.set_caption(text::trim(frame::report_format(s, Value(Decimal(static_cast<long long>(t.count))), "999,999,999")));
    cmd_print_.set_enabled(t.count > 0);
    in_load_ = false;
}

void pl_list_remittances::show_page(int n) {
    db::Cursor& ra = session().get("pl_ra");
    ra.set_order(data::pl_ra::by_tran_date);
    const frame::Book book = app().book(session(), name());
    std::vector<std::string> rows =
        pages_.read(ra, n < 0 ? 0 : n, [&](db::Cursor& r) { return pl_unpaid_row(book, r); });
    if (rows.empty()) rows.push_back("No remittances.");
    list1_.set_rows(std::move(rows));
    // Index 0 is no selection, as rows count from 1, so a new page starts with the row buttons
    // off.
    list1_.set_list_index(0);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
    choose_row();
}

std::string pl_list_remittances::chosen_row() const {
    const int n = list1_.list_index();
    // An index outside the rows gives an empty string, which the callers treat as no advice.
    return n >= 1 && n <= list1_.row_count() ? list1_.row(n) : std::string();
}

void pl_list_remittances::choose_row() {
    const bool on = !text::trim(pl_row_rcode(chosen_row())).empty();
    // The payment list button does not depend on the right to add; pl_list_payments_add tests that
    // in its own Init and returns false without it.
    for (forms::Button* b : {&cmd_view_, &cmd_supplier_, &cmd_pay_list_}) b->set_enabled(on);
    cmd_delete_.set_enabled(on && app().rights().may_delete(Area::purchase_ledger));
}

// Gives the advice code of the chosen row with its padding kept for look-ups, or an empty string
// when it is blank. In the blank case it also disables the button that was pressed, so each
// handler needs only an empty test.
std::string pl_list_remittances::row_code(forms::Button& pressed) {
    const std::string code = pl_row_rcode(chosen_row());
    if (text::trim(code).empty()) pressed.set_enabled(false);
    return text::trim(code).empty() ? std::string() : code;
}

void pl_list_remittances::delete_advice() {
    // The code is taken before the question is asked, so a reload while the message is open cannot
    // change which advice is deleted.
    const std::string code = row_code(cmd_delete_);
    // The right is tested again here and not left to the state of the button alone.
    if (code.empty() || !app().rights().may_delete(Area::purchase_ledger)) return;
    if (app().message_box("Do you really want to delete this remittance advice?  ", "Confirm", forms::Icon::Question,
                          forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    frame::Result<bool> r = pl_delete_advice(app().book(session(), name()), code);
    if (!r) app().message_box(r.reason(), "Lookup failed", forms::Icon::Stop);
    // The list is reloaded after a failure as well, since the advice may already be gone and its
    // row out of date.
    load_data();
}

void pl_list_remittances::print() {
    frame::Session& s = app();
    std::vector<std::string> rows;
    // The rows are read anew for the whole unpaid list, not just the page on show, and cut to 85
    // characters for printing.
    for (const std::string& r : pl_unpaid_rows(s.book(session(), name()))) rows.push_back(text::left(r, 85));
    if (rows.empty()) return;
    rows.push_back("");
    rows.push_back("Number of Remittances: " + lbl_count_.caption() + "   Total value: " + lbl_total_.caption());
    const std::string head = remittance_list_heading;
    frame::print_list(ctx(), caption(), head, static_cast<int>(rows.size()), static_cast<int>(head.size()) + 1, rows, 2);
    // The sheet is written only when this setting is positive once the list has been printed.
    if (s.report.spreadsheet <= 0) return;
    const char* titles[] = {"Date", "A/c", "Supplier", "Ref", "Amount", "Payment"};
    const char* columns[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) frame::spreadsheet_cell_row(s, columns[i], Value(titles[i]), i == 4 ? "R" : "");
    db::Cursor& ra = session().get("pl_ra");
    db::Cursor& ac = session().get("pl_ac");
    ra.set_order(data::pl_ra::by_tran_date);
    ac.set_order(data::pl_ac::by_code);
    ra.scan(pl_unpaid_key(), [&](db::Cursor& r) {
        // An advice whose supplier account is not found gets no row in the sheet; returning true
        // carries the scan on to the next advice.
        if (!ac.seek_exact(r.text(data::pl_ra::ra_acode))) return true;
        frame::spreadsheet_cell_row(s, "A", Value(r.date(data::pl_ra::ra_rdate)));
        frame::spreadsheet_cell_row(s, "B", Value(ac.text(data::pl_ac::ac_accno)));
        frame::spreadsheet_cell_row(s, "C", Value(ac.text(data::pl_ac::ac_name)));
        frame::spreadsheet_cell_row(s, "D", Value(r.text(data::pl_ra::ra_rcode)));
        frame::spreadsheet_cell_row(s, "E", Value(r.number(data::pl_ra::ra_value)));
        frame::spreadsheet_cell_row(s, "F", Value(r.text(data::pl_ra::ra_pmcode)));
        return true;
    });
    // Closing comes after the last row, and the earlier returns leave before any cell has been
    // written.
    frame::spreadsheet_close(s);
}

}  // namespace acc::purchase
