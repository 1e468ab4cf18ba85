/*
 * Lists proformas for a date range a page at a time, with totals, printing and a spreadsheet.
 * load_data copies the two boxes into from_ and to_, takes the totals, resets pages_ with the date
 * prefixes and shows the first page; print works from the copied dates. Each row carries its
 * transaction and account codes beyond the visible width, and chosen_code cuts them out for the
 * buttons. in_load_data_ blocks a reload while one is running or the date finder is open.
 */
#include "purchase/windows/pl_list_proformas.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/windows/pl_list_common.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

namespace pl_th = data::pl_th;

pl_list_proformas::pl_list_proformas()
    : Window("pl_list_proformas"),
      lbl_from_(add<forms::Label>("lbl_from", "From")),
      txt_from_(add<forms::TextBox>("txt_from", Value(Date()))),
      cmd_from_(add<forms::Button>("cmd_from", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("txt_to", Value(Date()))),
      cmd_to_(add<forms::Button>("cmd_to", "F")),
      cmd_load_(add<forms::Button>("cmd_load", "Load Data")),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      lbl_count_caption_(add<forms::Label>("lbl_count_caption", "Number of Proformas:")),
      lbl_count_(add<forms::Label>("lbl_count")),
      lbl_total_(add<forms::Label>("lbl_total")),
      lbl_tax_note_(add<forms::Label>("lbl_tax_note")),
      cmd_details_(add<forms::Button>("cmd_details", "Proforma Details")),
      cmd_supplier_(add<forms::Button>("cmd_supplier", "Supplier Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")) {
    uses_tables({"pl_ac", "pl_th"});
    set_caption("List Proformas Received from All Supplier Accounts");
    txt_from_.set_input_mask("99/99/9999");
    txt_to_.set_input_mask("99/99/9999");
    list1_.set_visible_width(proforma_row_width);
    list1_.set_visible_rows(page_rows);
    list1_.set_heading(proforma_list_heading);
    for (forms::Button* b : {&cmd_details_, &cmd_supplier_, &cmd_print_, &cmd_page_up_, &cmd_page_down_})
        b->set_enabled(false);
    cmd_ok_.set_cancel(true);
    // A wrong range is not announced from this field, so both dates can be moved forward without a
    // message before To is retyped. Returning true accepts the entry; check_to marks the mistake
    // instead.
    txt_from_.on_valid = [this] {
        check_to(false);
        return true;
    };
    txt_to_.on_valid = [this] {
        check_to(true);
        return true;
    };
    const auto pick_date = [this](forms::TextBox& field, forms::Control& next, bool from) {
        // The flag keeps an Activate during the find_date call from reloading the list. It has to
        // be cleared before the early return below, or later loads would be ignored.
        in_load_data_ = true;
        const Value v = app().call("find_date");
        in_load_data_ = false;
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        field.set_value(v);
        // The range is checked here after the field is set, with the same rule as typing: picking
        // From stays silent and picking To may show the message.
        check_to(!from);
        app().set_focus(next);
    };
    cmd_from_.on_click = [this, pick_date] { pick_date(txt_from_, txt_to_, true); };
    cmd_to_.on_click = [this, pick_date] { pick_date(txt_to_, cmd_load_, false); };
    cmd_load_.on_click = [this] { load_data(); };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    list1_.on_dbl_click = [this] {
        // The row is chosen first so that the enabled state tested next belongs to the row under
        // the double click.
        choose_row();
        if (cmd_details_.enabled()) cmd_details_.Click();
    };
    cmd_details_.on_click = [this] {
        const std::string tcode = chosen_code(0);
        if (!text::trim(tcode).empty()) pl_invoice_details(app(), "", tcode);
    };
    cmd_supplier_.on_click = [this] {
        // The account code begins 10 characters after the visible part of the row, the transaction
        // code at 0.
        const std::string acode = chosen_code(10);
        if (!text::trim(acode).empty()) pl_account_details(app(), Value(acode));
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool pl_list_proformas::Load() {
    frame::setup(*this);
    return true;
}

bool pl_list_proformas::Init() {
    frame::Session& s = app();
    if (!s.rights().may_open(company::Area::purchase_ledger)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    set_caption(s.company().app_pl + "  -  List Proformas Received from All Supplier Accounts");
    lbl_tax_note_.set_caption("'Value' includes any " + s.company().app_tax);
    // The dates must be set before load_data, which reads its range from these boxes.
    set_list_dates(s, txt_from_, txt_to_, 2);
    load_data();
    return true;
}

void pl_list_proformas::Activate() {
    // Coming back to the window reads the list again from its first page, so changes made in other
    // windows appear.
    if (!in_load_data_) load_data();
}

void pl_list_proformas::Unload() { frame::update_form_data(*this); }

// Marks the To box and blocks Load Data while the range is inverted, and undoes both once it is
// right. The mark is on To whichever date was changed; `tell` decides only whether a message is
// shown.
void pl_list_proformas::check_to(bool tell) {
    const bool wrong = dates_inverted(txt_from_, txt_to_);
    flags_.set(txt_to_, wrong);
    cmd_load_.set_enabled(!wrong);
    if (wrong && tell) tell_inverted_dates(app());
}

void pl_list_proformas::load_data() {
    if (in_load_data_) return;
    in_load_data_ = true;
    frame::Session& s = app();
    // Keeping the loaded dates lets print use the range on show even when the boxes have been
    // edited since.
    from_ = date_of(txt_from_);
    to_ = date_of(txt_to_);
    const ProformaTotals t = pl_proforma_totals(s.book(session(), name()), from_, to_);
    // The pages must be reset before show_page(0), otherwise it would page through the previous
    // range.
    pages_.reset(sales::sl_date_prefixes(from_, to_));
    show_page(0);
    lbl_count_.set_caption(text::trim(frame::report_format(s, Value(Decimal(static_cast<long long>(t.count))), "999,999")));
    lbl_total_.set_caption(frame::list_amount(s, t.value, "999,999,999,999,999.99"));
    cmd_print_.set_enabled(t.count > 0);
    // Any return added after the flag is set must clear it too, or the list could not be loaded
    // again.
    in_load_data_ = false;
}

void pl_list_proformas::show_page(int n) {
    db::Cursor& th = session().get("pl_th");
    th.set_order(pl_th::by_date_type_ref);
    const frame::Book book = app().book(session(), name());
    // A negative page, as from Page Up on page 0, is read as page 0. Returning nullopt leaves out
    // a record that is not a listed proforma, so the date order can hold other transactions.
    std::vector<std::string> rows = pages_.read(th, n < 0 ? 0 : n, [&](db::Cursor& r) -> std::optional<std::string> {
        if (!pl_proforma_listed(r)) return std::nullopt;
        return pl_proforma_row(book, r);
    });
    if (rows.empty()) rows.push_back("No proforma's.");
    list1_.set_rows(std::move(rows));
    // Rows count from 1, so index 0 means none is chosen; the choose_row call below then turns the
    // row buttons off after each page change.
    list1_.set_list_index(0);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
    choose_row();
}

std::string pl_list_proformas::chosen_code(size_t at) const {
    const int n = list1_.list_index();
    if (n < 1 || n > list1_.row_count()) return {};
    // The code is returned with its padding, because the windows it opens look it up by code;
    // callers trim it only to test for blank.
    return text::substr(list1_.row(n), proforma_row_width + at, 8);
}

void pl_list_proformas::choose_row() {
    // The "No proforma's." line can be clicked but carries no code, so it leaves both buttons
    // disabled.
    const bool on = !text::trim(chosen_code(0)).empty();
    cmd_details_.set_enabled(on);
    cmd_supplier_.set_enabled(on);
}

void pl_list_proformas::print() {
    frame::Session& s = app();
    std::vector<std::string> rows;
    // Cutting at the visible width keeps the hidden codes off the paper. All rows of the range are
    // printed, not just the page on show.
    for (const std::string& r : pl_proforma_rows(s.book(session(), name()), from_, to_))
        rows.push_back(text::left(r, proforma_row_width));
    if (rows.empty()) return;
    rows.push_back("");
    // The totals are taken from the labels as load_data last set them.
    rows.push_back("Number of Proformas: " + text::trim(lbl_count_.caption()) + "   Total value (including any " +
                   s.company().app_tax + "): " + text::trim(lbl_total_.caption()));
    const std::string head = proforma_list_heading;
    frame::print_list(ctx(), caption(), head, static_cast<int>(rows.size()), static_cast<int>(head.size()), rows, 2);
    if (s.report.spreadsheet <= 0) return;
    frame::spreadsheet_cell_row(s, "A", Value("Date"));
    const char* titles[] = {"A/c", "Supplier", "Ref", "Description/Job", "Value"};
    const char* columns[] = {"B", "C", "D", "E", "F"};
    for (int i = 0; i < 5; ++i) frame::spreadsheet_cell_row(s, columns[i], Value(titles[i]), i == 4 ? "R" : "");
    db::Cursor& th = session().get("pl_th");
    db::Cursor& ac = session().get("pl_ac");
    th.set_order(pl_th::by_date_type_ref);
    ac.set_order(data::pl_ac::by_code);
    // The sheet reads the records again rather than reusing the printed rows, so dates and values
    // arrive as typed values instead of text. The scan needs two given dates in the right order.
    if (!from_.blank() && !to_.blank() && !(to_ < from_))
        th.scan_range(from_.dtos(), to_.dtos(), [&](db::Cursor& r) {
            if (!pl_proforma_listed(r)) return true;
            // A proforma whose supplier is missing keeps its row, with eight spaces for the
            // account and "Unknown?" for the name.
            const bool found = ac.seek_exact(r.text(pl_th::th_acode));
            frame::spreadsheet_cell_row(s, "A", Value(r.date(pl_th::th_tdate)));
            frame::spreadsheet_cell_row(s, "B", Value(found ? ac.text("ac_accno") : std::string(8, ' ')));
            frame::spreadsheet_cell_row(s, "C", Value(found ? ac.text("ac_name") : std::string("Unknown?")));
            frame::spreadsheet_cell_row(s, "D", Value(r.text(pl_th::th_ref)));
            frame::spreadsheet_cell_row(s, "E", Value(r.text(pl_th::th_desc)));
            frame::spreadsheet_cell_row(s, "F", Value(r.number(pl_th::th_value)));
            return true;
        });
    frame::spreadsheet_close(s);
}

}  // namespace acc::purchase
