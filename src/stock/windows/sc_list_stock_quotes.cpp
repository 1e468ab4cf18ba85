// The lists of quoted and reserved stock.
#include "stock/windows/sc_list_stock_quotes.h"
#include "stock/windows/sc_placed.h"

#include "data/tables_sc.h"
#include "frame/procs/codes.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "stock/sc_quotes.h"

namespace acc::stock {

namespace {

using company::Area;
using forms::Icon;

// Reads a two-digit number that starts at position at, counted from zero. The length is tested
// first because substr throws when its start lies past the end of the string. With at = 4 the
// setting needs at least 6 characters, and the characters at 4 and 5 are read.
int preset(const std::string& setting, size_t at) {
    const std::string two = setting.size() >= at + 2 ? setting.substr(at, 2) : std::string();
    return static_cast<int>(Decimal::val(text::trim(two)).to_int64());
}
// A box whose value is not of the Date kind gives a default Date, so date() is called only on a
// value that holds one.
Date date_in(const forms::TextBox& box) {
    return box.value().kind() == Value::Kind::Date ? box.value().date() : Date();
}

}  // namespace

// The initialisers compare name again instead of using reserved_, because members are initialised
// in declaration order and reserved_ is declared after the controls; it would be read before it is
// set. For the same reason name must stay intact until then and not be moved into the base. Where
// a label goes with a control, the comma expression adds the label first and binds the reference
// to the control on its right.
sc_list_stock_quotes::sc_list_stock_quotes(std::string name)
    : Window(name),
      txt_from((placed(add<forms::Label>("lbl_from", "From"), 8, 10, 40, 20),
                placed(add<forms::TextBox>("txt_from", Value(Date())), 50, 8, 90, 22))),
      cmd_find_from(placed(add<forms::Button>("cmd_find_from", "F"), 144, 8, 24, 22)),
      txt_to((placed(add<forms::Label>("lbl_to", "to"), 180, 10, 24, 20),
              placed(add<forms::TextBox>("txt_to", Value(Date())), 206, 8, 90, 22))),
      cmd_find_to(placed(add<forms::Button>("cmd_find_to", "F"), 300, 8, 24, 22)),
      lst_rows((placed(add<forms::Label>("lbl_heading", sc_quote_list_heading(name == "sc_list_stock_reserved")), 8, 38,
                       780, 20),
                placed(add<forms::ListBox>("lst_rows"), 8, 58, 780, 330))),
      cmd_page_up(placed(add<forms::Button>("cmd_page_up", "Previous page"), 8, 394, 110, 26)),
      cmd_page_down(placed(add<forms::Button>("cmd_page_down", "Next page"), 124, 394, 110, 26)),
      cmd_details(placed(add<forms::Button>("cmd_details", name == "sc_list_stock_reserved" ? "Reserve Details"
                                                                                            : "Quote Details"),
                         8, 426, 120, 26)),
      cmd_item(placed(add<forms::Button>("cmd_item", "Stock Item Details"), 134, 426, 140, 26)),
      cmd_account(placed(add<forms::Button>("cmd_account", "Account Details"), 280, 426, 130, 26)),
      cmd_load(placed(add<forms::Button>("cmd_load", "Load Data"), 336, 8, 100, 24)),
      cmd_print(placed(add<forms::Button>("cmd_print", "Print List"), 416, 426, 100, 26)),
      cmd_help(placed(add<forms::Button>("cmd_help", "Help"), 596, 426, 90, 26)),
      cmd_close(placed(add<forms::Button>("cmd_close", "Close"), 692, 426, 90, 26)),
      reserved_(name == "sc_list_stock_reserved"),
      pages_(page_rows),
      flags_(frame::normal_colour) {
    uses_tables({"sc_sf", "sc_rq", "sl_ac", "sc_st"});
    set_caption(reserved_ ? "List Reserved Stock" : "List Stock Quotes");
    set_width(796);
    set_height(460);
    // KeyPress needs this to receive the keys while the list has the focus.
    set_key_preview(true);
    lst_rows.set_visible_rows(page_rows);
    cmd_close.set_cancel(true);
    // Leaving the 'to' box shows the message for a reversed range, while leaving the 'from' box
    // only sets the flag and disables Load. The user can thus move 'from' past the old 'to' and
    // correct 'to' next without being interrupted.
    txt_to.on_valid = [this] {
        check_dates(true);
        return true;
    };
    txt_from.on_valid = [this] {
        check_dates(false);
        return true;
    };
    // Both click handlers keep their own copy of this lambda, which holds only the window pointer,
    // so it outlives the constructor. An answer that is not a date, or is a blank one, leaves the
    // box and the focus as they were.
    auto pick = [this](forms::TextBox& box, forms::Control& next) {
        const Value v = app().call("find_date", {box.value()});
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        box.set_value(v);
        check_dates(&box == &txt_to);
        app().set_focus(next);
    };
    cmd_find_from.on_click = [this, pick] { pick(txt_from, txt_to); };
    cmd_find_to.on_click = [this, pick] { pick(txt_to, cmd_load); };
    lst_rows.on_click = [this] { choose_row(); };
    // choose_row comes first because show_page leaves cmd_details disabled until a row is chosen.
    lst_rows.on_dbl_click = [this] {
        choose_row();
        if (lst_rows.list_index() > 0) app().click(cmd_details);
    };
    lst_rows.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_rows); };
    cmd_page_up.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down.on_click = [this] { show_page(pages_.page() + 1); };
    // The record number is the second of three 8-character fields behind the visible columns: item
    // code at 0, record number at 8, account at 16. With no row chosen hidden gives spaces, and
    // the test for a positive number stops the window from opening.
    cmd_details.on_click = [this] {
        const int64_t recno = Decimal::val(text::trim(hidden(8, 8))).to_int64();
        if (recno > 0)
            app().open(reserved_ ? "sc_reserve_details" : "sc_quote_details", {Value(Decimal(recno))});
    };
    // The code is trimmed only for the empty test and is passed on at its full 8 characters.
    cmd_item.on_click = [this] {
        const std::string scode = hidden(0, 8);
        if (text::trim(scode).empty()) return;
        if (app().user.basic) app().open("sc_stock_details_basic", {Value(scode)});
        else app().doform("sc_stock_details", {Value(scode)});
    };
    cmd_account.on_click = [this] {
        if (lst_rows.list_index() > 0 && app().rights().may_open(Area::sales_ledger))
            app().open("sl_account_details", {Value(hidden(16, 8))});
    };
    cmd_load.on_click = [this] { load(); };
    cmd_print.on_click = [this] { print(); };
    cmd_help.on_click = [this] { app().open("app_help", {Value(this->name()), Value(caption())}); };
    cmd_close.on_click = [this] { Release(); };
}

bool sc_list_stock_quotes::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_list_stock_quotes::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    frame::use_list_font(app(), {&lst_rows, &(*this)["lbl_heading"]});
    set_caption(app().company().app_sc + "  -  " + (reserved_ ? "List Reserved Stock" : "List Stock Quotes"));
    // One setting string serves both variants: the quotes list takes its two numbers from
    // positions 4 and 6, the reserved list from 12 and 14. The boxes must be filled before load,
    // which takes its range from them.
    const std::string presets = app().company().sc_list_date_from_to;
    txt_from.set_value(Value(frame::get_date_from(app(), preset(presets, reserved_ ? 12 : 4))));
    txt_to.set_value(Value(frame::get_date_to(app(), preset(presets, reserved_ ? 14 : 6))));
    load();
    return true;
}

void sc_list_stock_quotes::Activate() { app().set_focus(lst_rows); }

void sc_list_stock_quotes::Unload() { frame::update_form_data(*this); }

// A page key is taken only while its button is enabled; otherwise false is returned, as it is for
// any key pressed with a shift state.
bool sc_list_stock_quotes::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::escape) return Release(), true;
    if (key == forms::key::page_down && cmd_page_down.enabled()) return app().click(cmd_page_down), true;
    if (key == forms::key::page_up && cmd_page_up.enabled()) return app().click(cmd_page_up), true;
    return false;
}

// Only two filled dates can be wrong, so a blank at either end passes and so does a range of one
// day. From 10 March to 9 March fails, which flags the 'to' box and disables Load until a later
// check passes.
bool sc_list_stock_quotes::check_dates(bool tell) {
    const Date from = date_in(txt_from), to = date_in(txt_to);
    const bool wrong = !from.blank() && !to.blank() && to < from;
    flags_.set(txt_to, wrong);
    cmd_load.set_enabled(!wrong);
    if (wrong && tell)
        app().message_box("The 'to' date must be the same or later than the 'From' date.     ", "Invalid input",
                          Icon::Exclamation);
    return !wrong;
}

void sc_list_stock_quotes::load() {
    if (!check_dates(false)) return;
    const frame::Book b = app().book(session(), name());
    // What stays still while the list loads.
    const std::vector<forms::Control*> searching{&lst_rows, &cmd_load, &cmd_find_from, &cmd_find_to};
    for (forms::Control* c : searching) c->set_enabled(false);
    app().open("app_busy", {Value("Loading ...")});
    // Expired reservations must go before the first page is read, or the list would still show
    // them.
    if (reserved_) (void)sc_release_expired_reservations(b);
    // The range is kept apart from the boxes, so that print covers what was loaded even when the
    // dates have been edited since.
    from_ = date_in(txt_from);
    to_ = date_in(txt_to);
    pages_.reset(from_, to_);
    show_page(0);
    for (forms::Control* c : searching) c->set_enabled(true);
    app().release_form("app_busy");
    app().set_focus(lst_rows);
}

void sc_list_stock_quotes::show_page(int n) {
    if (n < 0) n = 0;
    const frame::Book b = app().book(session(), name());
    // The page buttons are set after this call because they follow the state of pages_, not the
    // number asked for.
    std::vector<std::string> rows = sc_quote_list_page(b, pages_, n, reserved_);
    lst_rows.set_rows(std::move(rows));
    cmd_page_up.set_enabled(pages_.page() > 0);
    cmd_page_down.set_enabled(pages_.has_next());
    cmd_print.set_enabled(lst_rows.row_count() > 0);
    // These stay disabled until choose_row runs for a row of the new page.
    for (forms::Button* bt : {&cmd_details, &cmd_item, &cmd_account}) bt->set_enabled(false);
}

void sc_list_stock_quotes::choose_row() {
    const bool on = lst_rows.list_index() > 0;
    cmd_details.set_enabled(on);
    cmd_item.set_enabled(on);
    cmd_account.set_enabled(on && app().rights().may_open(Area::sales_ledger));
}

// list_index counts from 1 and 0 means no row, so index 3 reads rows()[2]. The hidden fields start
// right after the visible width: hidden(16, 8) needs a row of at least that width plus 24
// characters. No row, or a row too short, gives spaces of the full width, never an empty string.
std::string sc_list_stock_quotes::hidden(size_t at, size_t width) const {
    const int i = lst_rows.list_index();
    if (i <= 0 || i > lst_rows.row_count()) return std::string(width, ' ');
    const std::string& row = lst_rows.rows()[static_cast<size_t>(i - 1)];
    const size_t start = static_cast<size_t>(sc_quote_list_width(reserved_)) + at;
    return row.size() >= start + width ? row.substr(start, width) : std::string(width, ' ');
}

void sc_list_stock_quotes::print() {
    frame::Session& s = app();
    const frame::Book b = s.book(session(), name());
    // Reads the whole loaded range afresh, not just the page on screen.
    const std::vector<QuoteListRow> all = sc_quote_list(b, reserved_, from_, to_);
    if (all.empty()) return;
    const int width = sc_quote_list_width(reserved_);
    std::vector<std::string> lines;
    lines.reserve(all.size());
    // Cutting at the visible width keeps the hidden codes off the printout.
    for (const QuoteListRow& r : all) lines.push_back(text::left(r.line(b, reserved_), static_cast<size_t>(width)));
    frame::print_list(ctx(), caption(), sc_quote_list_heading(reserved_), static_cast<int>(lines.size()), width, lines, 2);
    if (s.report.spreadsheet <= 0) return;
    frame::spreadsheet_cell_row(s, "A", Value("From:"));
    frame::spreadsheet_cell_row(s, "B", Value(from_));
    frame::spreadsheet_cell_row(s, "C", Value("to:"));
    frame::spreadsheet_cell_row(s, "D", Value(to_));
    frame::spreadsheet_cell_row(s, "A", Value(""));
    const char* titles[] = {"Date", "Stock Code", "Description", "A/c", "Status", reserved_ ? "Quantity" : "Price"};
    const char* columns[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) frame::spreadsheet_cell_row(s, columns[i], Value(titles[i]), i == 5 ? "R" : "");
    // The cells take the separate fields of each row, not slices of the printed line.
    for (const QuoteListRow& r : sc_quote_list(b, reserved_, from_, to_)) {
        frame::spreadsheet_cell_row(s, "A", Value(r.rdate));
        frame::spreadsheet_cell_row(s, "B", Value(r.sku));
        frame::spreadsheet_cell_row(s, "C", Value(r.desc));
        frame::spreadsheet_cell_row(s, "D", Value(r.accno));
        frame::spreadsheet_cell_row(s, "E", Value(r.status));
        frame::spreadsheet_cell_row(s, "F", Value(r.figure));
    }
    frame::spreadsheet_close(s);
}

void register_quote_list_windows(forms::Registry& r) {
    // The lambda keeps only the pointer n, which stays valid because it points to a string
    // literal. The same name then selects the variant in the constructor.
    for (const char* n : {"sc_list_stock_quotes", "sc_list_stock_reserved"})
        r.add(n, [n] { return std::make_unique<sc_list_stock_quotes>(n); });
}

}  // namespace acc::stock
