// The stock movement list window.
#include "stock/windows/sc_list_stock_movements.h"

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/report/report_run.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace {

using forms::Icon;

// Lists stock movements by type, date range, account and manufacturer, one page at a time, and
// prints the whole selection. The header checks flag bad input and resolve the account number to
// account_code_; filter() then gathers the boxes into the one selection used for loading, printing
// and the spreadsheet. load_data() restarts the pages and show_page() fills the list, after which
// choose_row() decides which detail buttons may be used. Those buttons read their keys back from
// the text of the chosen row, so the row layout and movement_row_key() must agree.
constexpr const char* not_found = "[not found?]";
constexpr const char* wrong_range = "The 'to' date must be the same or later than the 'From' date.  ";
constexpr int all_types = 1;  // the first choice; choice n + 1 is movement type n

// A value that is not a date becomes a blank one, so callers need to test only for blank.
Date date_of(const forms::TextBox& t) {
    const Value v = t.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

// dow() is 1 for Sunday, so one is taken off to index the names. The blank test comes first
// because a blank date has no weekday to look up.
std::string day_name(Date d) {
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return d.blank() ? std::string() : names[d.dow() - 1];
}

// Choices are one ahead of movement types, so choice 3 names type 2. The names are brought to 13
// characters, the width of the "All" entry.
std::string type_choice(int n) { return n == all_types ? "All          " : frame::fixed(movement_type_name(n - 1), 13); }

}  // namespace

sc_list_stock_movements::sc_list_stock_movements()
    : Window("sc_list_stock_movements"),
      lbl_type_(add<forms::Label>("lbl_type", "Movement Type/s")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_from_(add<forms::Label>("lbl_from", "Date Range:  From")),
      txt_from_(add<forms::TextBox>("txt_from", Value(Date()))),
      lbl_from_day_(add<forms::Label>("lbl_from_day", "")),
      cmd_from_(add<forms::Button>("cmd_from", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("txt_to", Value(Date()))),
      lbl_to_day_(add<forms::Label>("lbl_to_day", "")),
      cmd_to_(add<forms::Button>("cmd_to", "F")),
      lbl_account_(add<forms::Label>("lbl_account", "Supplier/Customer")),
      txt_account_(add<forms::TextBox>("txt_account", Value(std::string()))),
      cmd_account_(add<forms::Button>("cmd_account", "F")),
      lbl_account_name_(add<forms::Label>("lbl_account_name", "")),
      lbl_manf_(add<forms::Label>("lbl_manf", "Specific Manufactr.")),
      txt_manf_(add<forms::TextBox>("txt_manf", Value(std::string()))),
      cmd_manf_(add<forms::Button>("cmd_manf", "F")),
      lbl_manf_desc_(add<forms::Label>("lbl_manf_desc", "")),
      cmd_load_(add<forms::Button>("cmd_load", "Load Data")),
      lbl_heading_(add<forms::Label>("lbl_heading", movement_list::heading)),
      lst_movements_(add<forms::ListBox>("lst_movements")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      cmd_widen_(add<forms::Button>("cmd_widen", ">")),
      cmd_details_(add<forms::Button>("cmd_details", "Movement Details")),
      cmd_account_details_(add<forms::Button>("cmd_account_details", "Account Details")),
      cmd_item_(add<forms::Button>("cmd_item", "Stock Item Details")),
      cmd_print_(add<forms::Button>("cmd_print", " Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"sc_mo", "sc_mc", "sl_ac", "pl_ac", "ac_cd"});
    set_width(narrow_width);
    // Laid out in rows: each date box as wide as a date, its weekday beside it before its
    // picker (a weekday after the picker would be read as the caption of the next row).
    for (forms::TextBox* t : {&txt_from_, &txt_to_}) {
        t->set_input_mask("99/99/9999");
        t->set_max_length(10);
    }
    for (forms::TextBox* t : {&txt_account_, &txt_manf_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    // Ten choices: all types, then movement types 1 to 9.
    for (int n = 1; n <= 10; ++n) cbo_type_.add_item(type_choice(n), Value(int64_t{n}));
    lst_movements_.set_visible_width(static_cast<int>(movement_list::row_width));
    lst_movements_.set_visible_rows(page_rows);
    lst_movements_.set_heading(movement_list::heading);
    // These need rows or a chosen row, so they start off; show_page() and choose_row() turn them
    // on.
    for (forms::Button* b : {&cmd_details_, &cmd_account_details_, &cmd_item_, &cmd_print_, &cmd_page_up_, &cmd_page_down_})
        b->set_enabled(false);
    cmd_close_.set_cancel(true);

    // No message here, because the user may be about to change the 'to' date as well. The flag is
    // still set.
    txt_from_.on_valid = [this] {
        check_dates(false);
        return true;
    };
    // The message is held back while the pointer is on one of the buttons counted below, so that
    // going to Close or a date finder does not first bring up a message box. The box is flagged
    // all the same.
    txt_to_.on_valid = [this] {
        check_dates(pointer_on_ == 0);
        return true;
    };
    txt_account_.on_valid = [this] {
        check_account();
        return true;
    };
    txt_manf_.on_valid = [this] {
        check_manufacturer();
        return true;
    };
    cbo_type_.on_interactive_change = [this] { type_changed(); };
    for (forms::Button* b : {&cmd_from_, &cmd_to_, &cmd_account_, &cmd_manf_, &cmd_help_, &cmd_close_}) {
        b->on_mouse_enter = [this] { ++pointer_on_; };
        // Stops at zero, so a leave without a matching enter cannot make the count negative and
        // upset the test for zero in txt_to_.
        b->on_mouse_leave = [this] { pointer_on_ = pointer_on_ > 0 ? pointer_on_ - 1 : 0; };
    }
    cmd_from_.on_click = [this] { pick_date(txt_from_, txt_to_, true); };
    cmd_to_.on_click = [this] { pick_date(txt_to_, cbo_type_, false); };
    cmd_account_.on_click = [this] {
        // The label's caption tells which ledger is in use, as type_changed() sets it. The button
        // is on only for customer and supplier types, so the neutral caption does not get here by
        // a click.
        const Value v = app().call(account_caption() == "Supplier" ? "find_supplier" : "find_customer");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_account_.set_value(Value(text::trim(v.text())));
        check_account();
        app().set_focus(txt_manf_);
    };
    cmd_manf_.on_click = [this] {
        const Value v = app().call("find_stock_manufacturer");
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        txt_manf_.set_value(Value(text::trim(v.text())));
        check_manufacturer();
        app().set_focus(cmd_load_);
    };
    cmd_load_.on_click = [this] { load_data(); };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_widen_.on_click = [this] { widen(); };
    lst_movements_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_movements_); };
    lst_movements_.on_click = [this] { choose_row(); };
    lst_movements_.on_interactive_change = [this] { choose_row(); };
    lst_movements_.on_dbl_click = [this] {
        choose_row();
        if (cmd_details_.enabled()) cmd_details_.Click();
    };
    cmd_details_.on_click = [this] {
        const MovementRowKey k = movement_row_key(chosen_row());
        if (!text::trim(k.mref).empty()) app().open("sc_movement_details", {Value(k.mref)});
    };
    // Types 1 and 2 open a customer account and 3 and 4 a supplier account; other types have no
    // account to open. A blank account code is left out of the parameters instead of being passed
    // as an empty one.
    cmd_account_details_.on_click = [this] {
        const MovementRowKey k = movement_row_key(chosen_row());
        if (k.type < 1 || k.type > 4) return;
        frame::Session& s = app();
        const std::string base = k.type <= 2 ? "sl_account_details" : "pl_account_details";
        std::vector<Value> params;
        if (!text::trim(k.acode).empty()) params.emplace_back(k.acode);
        s.doform(s.user.basic ? base + "_basic" : base, std::move(params));
    };
    cmd_item_.on_click = [this] {
        const MovementRowKey k = movement_row_key(chosen_row());
        if (text::trim(k.scode).empty()) return;
        frame::Session& s = app();
        if (s.user.basic) s.open("sc_stock_details_basic", {Value(k.scode)});
        else s.doform("sc_stock_details", {Value(k.scode)});
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_close_.on_click = [this] { Release(); };
}

bool sc_list_stock_movements::Load() {
    frame::setup(*this);
    return true;
}

// Choosing the type comes before the dates and the load, as type_changed() clears the account that
// filter() would otherwise pick up. It is called directly because its handler is tied to
// interactive changes.
bool sc_list_stock_movements::Init() {
    frame::Session& s = app();
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(s, {&lst_movements_, &lbl_heading_});
    set_caption(s.company().app_sc + "  -  List Stock Movements");
    cbo_type_.set_list_index(all_types);
    type_changed();
    const std::string presets = s.company().sc_list_date_from_to;
    // The setting holds two numbers of two digits, the first for the 'from' date and the second
    // for the 'to' date: "0103" gives 1 and 3.
    const auto preset = [&](size_t pos) { return static_cast<int>(Decimal::val(text::substr(presets, pos, 2)).to_int64()); };
    txt_from_.set_value(Value(frame::get_date_from(s, preset(0))));
    txt_to_.set_value(Value(frame::get_date_to(s, preset(2))));
    check_dates(false);
    txt_manf_.set_value(Value(std::string()));
    lbl_manf_desc_.set_caption("");
    set_widened(false);
    load_data();
    return true;
}

void sc_list_stock_movements::Activate() { app().set_focus(lst_movements_); }

// Follows the actual width, so dragging the window wider than narrow_width also changes the
// button's arrow and the print width.
void sc_list_stock_movements::Resize() { set_widened(width() > narrow_width); }

void sc_list_stock_movements::Unload() { frame::update_form_data(*this); }

// Choice 1 becomes type 0, which stands for all types, and choice 4 becomes type 3. The account
// goes in as the code that check_account() found, not the number typed, while the manufacturer
// goes in as typed without outer blanks.
MovementFilter sc_list_stock_movements::filter() const {
    MovementFilter f;
    f.from = date_of(txt_from_);
    f.to = date_of(txt_to_);
    const int choice = cbo_type_.list_index();
    f.type = choice > all_types ? choice - 1 : 0;
    f.acode = text::trim(text_of(txt_account_.value())).empty() ? std::string() : account_code_;
    f.manufacturer = text::trim(text_of(txt_manf_.value()));
    return f;
}

std::string sc_list_stock_movements::account_caption() const { return lbl_account_.caption(); }

// An account belongs to one ledger, so changing the type drops the number, its name and its
// resolved code. The new caption is more than a label: the finder, check_account() and the
// spreadsheet read it to tell suppliers from customers.
void sc_list_stock_movements::type_changed() {
    const int choice = cbo_type_.list_index();
    flags_.set(cbo_type_, choice < 1);
    txt_account_.set_value(Value(std::string()));
    lbl_account_name_.set_caption("");
    account_code_.clear();
    flags_.set(txt_account_, false);
    // For "All" this is 0, which matches neither group, so the account box is locked.
    const int type = choice - 1;
    const bool customer = type == sold || type == returned_from_customer;
    const bool supplier = type == received_from_supplier || type == sent_back_to_supplier;
    lbl_account_.set_caption(customer ? "Customer" : supplier ? "Supplier" : "Supplier/Customer");
    txt_account_.set_read_only(!customer && !supplier);
    cmd_account_.set_enabled(customer || supplier);
}

// A blank date at either end is not an error, and two equal dates are a valid one-day range. The
// flag goes on the 'to' box whichever date was changed, and it is cleared here once the range is
// right.
void sc_list_stock_movements::check_dates(bool tell) {
    const Date from = date_of(txt_from_), to = date_of(txt_to_);
    lbl_from_day_.set_caption(day_name(from));
    lbl_to_day_.set_caption(day_name(to));
    const bool wrong = !from.blank() && !to.blank() && to < from;
    flags_.set(txt_to_, wrong);
    if (wrong && tell) app().message_box(wrong_range, "Invalid input", Icon::Exclamation);
}

void sc_list_stock_movements::check_account() {
    const std::string code = text::trim(text_of(txt_account_.value()));
    // Cleared before the lookup so that the code of an earlier account is not left behind when the
    // new number is empty or unknown.
    account_code_.clear();
    if (code.empty()) {
        lbl_account_name_.set_caption("");
        flags_.set(txt_account_, false);
        return;
    }
    const bool supplier = account_caption() == "Supplier";
    db::Cursor& ac = session().get(supplier ? "pl_ac" : "sl_ac");
    ac.set_order(supplier ? data::pl_ac::by_number : data::sl_ac::by_number);
    const bool found = ac.seek_exact(code);
    flags_.set(txt_account_, !found);
    lbl_account_name_.set_caption(found ? ac.trimmed("ac_name") : std::string(not_found));
    if (found) account_code_ = ac.text("ac_acode");
}

// An empty box is valid and clears the flag, as the manufacturer is optional.
void sc_list_stock_movements::check_manufacturer() {
    const std::string code = text::trim(text_of(txt_manf_.value()));
    if (code.empty()) {
        lbl_manf_desc_.set_caption("");
        flags_.set(txt_manf_, false);
        return;
    }
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // Manufacturers share ac_cd with other kinds of code, so the key starts with "M", followed by
    // the code padded to 8: "ABC" is sought as "MABC" and five blanks.
    const bool found = cd.seek_exact("M" + text::pad_right(code, 8));
    flags_.set(txt_manf_, !found);
    lbl_manf_desc_.set_caption(found ? cd.trimmed(data::ac_cd::cd_desc) : std::string(not_found));
}

// A cancelled or blank pick changes nothing. Only the 'to' date brings up the message for a wrong
// range, as in the boxes' own handlers.
void sc_list_stock_movements::pick_date(forms::TextBox& field, forms::Control& next, bool is_from) {
    const Value v = app().call("find_date", {field.value()});
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    field.set_value(v);
    check_dates(!is_from);
    app().set_focus(next);
}

// Goes back to the first page but tries to keep the scroll position, which must be read before the
// rows are replaced. It is limited to the new list: a top row of 40 becomes 12 when only 12 rows
// remain, and never falls below 1.
void sc_list_stock_movements::load_data() {
    const int top = lst_movements_.top_index();
    pages_.reset(filter());
    show_page(0);
    lst_movements_.set_top_index(std::min(top, std::max(1, lst_movements_.row_count())));
    app().set_focus(lst_movements_);
}

// The rows are counted before the "none" text is added, so that text is not taken for a movement
// by chosen_row() or by the Print button.
void sc_list_stock_movements::show_page(int n) {
    std::vector<std::string> rows = pages_.read(app().book(session(), name()), n);
    shown_rows_ = static_cast<int>(rows.size());
    if (rows.empty()) rows.push_back(movement_list::none);
    lst_movements_.set_rows(std::move(rows));
    // Index 0 means no chosen row, so the choose_row() call below turns the detail buttons off
    // until the user picks one.
    lst_movements_.set_list_index(0);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
    cmd_print_.set_enabled(shown_rows_ > 0);
    choose_row();
}

// Empty when nothing is chosen or when the list shows only its "none" text, which lies beyond
// shown_rows_.
std::string sc_list_stock_movements::chosen_row() const {
    const int n = lst_movements_.list_index();
    return n >= 1 && n <= shown_rows_ ? lst_movements_.row(n) : std::string();
}

// Must run after every change of rows or selection, as the buttons would otherwise keep the state
// of the former row.
void sc_list_stock_movements::choose_row() {
    const MovementRowKey k = movement_row_key(chosen_row());
    const bool keyed = !text::trim(k.mref).empty();
    cmd_details_.set_enabled(keyed);
    cmd_item_.set_enabled(keyed);
    const std::string& p = app().company().user_profile;
    // Positions count from 1 and the character there must be below '3'; a profile too short for
    // the position gives no access. With "1124", position 3 holds '2' and customer accounts open,
    // while position 4 holds '4' and supplier accounts do not.
    const auto below_3 = [&](size_t pos) { return p.size() >= pos && p[pos - 1] < '3'; };
    cmd_account_details_.set_enabled(keyed && ((k.type >= 1 && k.type <= 2 && below_3(3)) ||
                                               (k.type >= 3 && k.type <= 4 && below_3(4))));
}

void sc_list_stock_movements::widen() {
    set_width(widened_ ? narrow_width : wide_width);
    set_widened(!widened_);
    app().set_focus(lst_movements_);
}

// Also sets how many characters of each row are printed, so the printed list matches the narrow or
// wide view on the screen.
void sc_list_stock_movements::set_widened(bool wide) {
    widened_ = wide;
    cmd_widen_.set_caption(wide ? "<" : ">");
    print_width_ = wide ? movement_list::row_width : movement_list::narrow_width;
}

// Walks the selection again from the start, so the print covers all pages and not just the one
// shown. It uses the boxes as they stand now, even if Load Data has not been pressed since they
// changed.
void sc_list_stock_movements::print() {
    frame::Session& s = app();
    const MovementFilter f = filter();
    const frame::Book book = s.book(session(), name());
    std::vector<std::string> lines;
    sc_movement_walk(book, f, [&](const MovementLine& l) {
        lines.push_back(text::left(movement_list_row(book, l), print_width_));
        return true;
    });
    // With no movements, neither the list nor the spreadsheet is started.
    if (lines.empty()) return;
    frame::print_list(ctx(), caption(), text::left(movement_list::heading, print_width_), static_cast<int>(lines.size()),
                      static_cast<int>(print_width_), lines, 2);
    // Tested after print_list(), and the sheet is written only when the value is above zero.
    if (s.report.spreadsheet <= 0) return;
    s.open("app_busy", {Value("Sending data to spreadsheet ...")});
    write_sheet(f);
    s.release_form("app_busy");
    frame::spreadsheet_close(s);
}

// Writes the selections, the titles and then one row per movement from a walk of its own. It needs
// the walk because the printed lines are cut text, while the cells take dates and numbers as
// values. All nine columns are written, whatever the window's width.
void sc_list_stock_movements::write_sheet(const MovementFilter& f) {
    frame::Session& s = app();
    const auto cell = [&](const char* col, Value v, const char* format = "") {
        frame::spreadsheet_cell_row(s, col, std::move(v), format);
    };
    bool any = false;
    if (f.type != 0) {
        cell("A", Value("Movement types:"));
        // Adding one turns the type back into its choice, so type 3 is looked up as choice 4.
        cell("C", Value(text::trim(type_choice(f.type + 1))));
        any = true;
    }
    const std::string account = text::trim(text_of(txt_account_.value()));
    if (!account.empty()) {
        cell("A", Value(account_caption() + ":"));
        cell("C", Value(account));
        cell("D", Value(lbl_account_name_.caption()));
        any = true;
    }
    if (!f.manufacturer.empty()) {
        cell("A", Value("Manufacturer:"));
        cell("C", Value(f.manufacturer));
        cell("D", Value(lbl_manf_desc_.caption()));
        any = true;
    }
    // An empty cell sets the selections apart from the titles, and is left out when there were
    // none.
    if (any) cell("A", Value(std::string()));
    const char* titles[] = {"Date", "Stock Code", "Description", "A/c", "Type", "Quantity", "Value Each", "Total Value",
                            "ValType"};
    const char* columns[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    // Indexes 5 to 7 are Quantity, Value Each and Total Value, the numeric columns, whose titles
    // get the "R" format.
    for (int i = 0; i < 9; ++i) cell(columns[i], Value(titles[i]), i >= 5 && i <= 7 ? "R" : "");
    sc_movement_walk(s.book(session(), name()), f, [&](const MovementLine& l) {
        cell("A", Value(l.date));
        cell("B", Value(l.sku));
        cell("C", Value(l.desc));
        cell("D", Value(text::trim(l.account)));
        cell("E", Value(text::trim(l.type_text)));
        cell("F", Value(l.qty));
        cell("G", Value(l.each), "D4");
        cell("H", Value(l.total));
        cell("I", Value(l.sale ? "Sale" : "Cost"));
        return true;
    });
}

void register_movement_list_window(forms::Registry& r) {
    r.register_form_class<sc_list_stock_movements>("sc_list_stock_movements");
}

}  // namespace acc::stock
