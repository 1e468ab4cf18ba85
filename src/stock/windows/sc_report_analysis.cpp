// The stock analyses' windows (sc_report_analysis.h).
#include "stock/windows/sc_report_analysis.h"

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item_prices.h"
#include "stock/windows/sc_analysis_print.h"
#include "stock/windows/sc_report_general_stock.h"
#include "stock/windows/sc_report_stock_details.h"

namespace acc::stock {

namespace {

namespace r = reports;

// Collects the choices for four stock reports and passes them to the report procedures.
// ItemRangeReport holds the item range, dates, codes and item kinds shared by the two sales
// analyses and the movement analysis, which add their own rows from options_top() down; the
// minimum level window has its own filter instead. Each check stores its verdict in a flag and
// then calls check_ok, which enables the report button only while every flag is good. run_section
// then has ask() gather the inputs into one request and runs the report inside running(). The
// small readers at the top turn a missing or wrong kind of value into empty text, a blank date or
// the first entry.
std::string typed(const forms::Control& c) { return c.value().kind() == Value::Kind::Text ? c.value().text() : ""; }
// A value that is not a date becomes a blank Date, which check_dates refuses.
Date date_in(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }
// List positions count from 1. With nothing chosen the position is below 1 and the first entry is
// taken, so a report is never asked for with choice 0.
int choice(const forms::ComboBox& c) { return std::max(c.list_index(), 1); }

// One row describes one code input: its label, its picker window, the kind of code it is checked
// as and the message when that check fails.
struct CodeInput {
    const char* caption;
    const char* picker;
    ItemCode kind;
    const char* message;
    int remembered;  // the autocomplete row
};
// The order of the rows matters: selection() stores the codes by the same index, as sales
// discount, sales analysis, purchase discount and purchase analysis.
constexpr CodeInput code_inputs[] = {
    {"Sales Discount Cd", "find_sales_discount_code", ItemCode::sales_discount, "Sales discount code not found?", 6},
    {"Sales Analysis Cd", "find_sales_analysis", ItemCode::sales_analysis, "Sales analysis code not found?", 4},
    {"Purch Discount Cd", "find_purchase_discount_code", ItemCode::purch_discount, "Purchase discount code not found?", 7},
    {"Purch Analysis Cd", "find_purchase_analysis", ItemCode::purch_analysis, "Purchase analysis code not found?", 5}};

// Returns the box it was given, so a list can be filled inside a constructor's initialiser. There
// the comma operator adds and places the label first, and the last operand, the input, is what the
// member refers to.
forms::ComboBox& list_of(forms::ComboBox& c, std::initializer_list<const char*> entries) {
    for (const char* e : entries) c.add_item(e);
    return c;
}

constexpr int form_w = 600, row_h = 28;

}  // namespace

// ============================================================ the item selection

ItemRangeReport::ItemRangeReport(std::string name, std::string title, int options_rows)
    : ReportOptionsBase(std::move(name)),
      txt_sku1((add<forms::Label>("lbl_sku", "Stock Code: from").move(16, 14, 110, 20), add<forms::TextBox>("txt_sku1"))),
      cmd_find_sku1(add<forms::Button>("cmd_find_sku1", "F")),
      txt_sku2((add<forms::Label>("lbl_sku_to", "to").move(330, 14, 20, 20), add<forms::TextBox>("txt_sku2"))),
      cmd_find_sku2(add<forms::Button>("cmd_find_sku2", "F")),
      txt_desc1((add<forms::Label>("lbl_desc", "Description: from").move(16, 42, 110, 20),
                 add<forms::TextBox>("txt_desc1"))),
      txt_desc2((add<forms::Label>("lbl_desc_to", "to").move(330, 42, 20, 20), add<forms::TextBox>("txt_desc2"))),
      txt_date1((add<forms::Label>("lbl_date", "Dates: from").move(16, 70, 110, 20),
                 add<forms::TextBox>("txt_date1", Value(Date())))),
      txt_date2((add<forms::Label>("lbl_date_to", "to").move(240, 70, 20, 20),
                 add<forms::TextBox>("txt_date2", Value(Date())))),
      cbo_control((add<forms::Label>("lbl_control", "Stock Control").move(16, 222, 120, 20),
                   list_of(add<forms::ComboBox>("cbo_control"), {"All Items", "Controlled Only", "Not Controlled"}))),
      cbo_nsi((add<forms::Label>("lbl_nsi", "Non-stock Items").move(16, 222 + row_h, 120, 20),
               list_of(add<forms::ComboBox>("cbo_nsi"), {"All Items", "Non-stock Only", "Not Non-stock"}))),
      cbo_type((add<forms::Label>("lbl_type", "Item Type").move(16, 222 + 2 * row_h, 120, 20),
                list_of(add<forms::ComboBox>("cbo_type"), {"All", "Goods", "Service"}))),
      cmd_report(add<ui::reportoutput>("cmd_report")),
      cmd_help(add<forms::Button>("cmd_help", "Help")),
      cmd_close(add<forms::Button>("cmd_close", "Close")),
      title_(std::move(title)) {
    // Three option rows, for example, put the report control 3 * 28 + 8 = 92 below options_top().
    // The window ends 90 below that point, room for the control's height of 75.
    const int bottom = options_top() + options_rows * row_h + 8;
    set_width(form_w);
    set_height(bottom + 90);
    txt_sku1.move(130, 12, 170, 24);
    cmd_find_sku1.move(302, 12, 24, 24);
    txt_sku2.move(352, 12, 170, 24);
    cmd_find_sku2.move(524, 12, 24, 24);
    txt_desc1.move(130, 40, 170, 24);
    txt_desc2.move(352, 40, 170, 24);
    for (forms::TextBox* t : {&txt_sku1, &txt_sku2}) {
        t->set_format("!");
        t->set_max_length(20);
    }
    for (forms::TextBox* t : {&txt_desc1, &txt_desc2}) t->set_max_length(20);
    txt_date1.move(130, 68, 100, 24);
    txt_date2.move(264, 68, 100, 24);
    // Four code rows of 30 start at 100, 130, 160 and 190 and end at 220, exactly where the Stock
    // Control list is placed. A fifth row would run into it.
    int y = 100;
    for (size_t i = 0; i < codes.size(); ++i) {
        const CodeInput& in = code_inputs[i];
        const std::string n = std::to_string(i + 1);
        add<forms::Label>("lbl_code" + n, in.caption).move(16, y + 2, 120, 20);
        Code& c = codes[i];
        c.box = &code_box("txt_code" + n);
        c.box->move(140, y, 80, 24);
        c.find = &add<forms::Button>("cmd_find_code" + n, "F");
        c.find->move(222, y, 24, 24);
        quiet_over(*c.find);
        c.desc = &add<forms::Label>("lbl_code_desc" + n);
        c.desc->move(252, y + 2, 330, 20);
        frame::remember_entries(*this, *c.box, in.remembered);
        y += 30;
    }
    cbo_control.move(140, 220, 200, 24);
    cbo_nsi.move(140, 220 + row_h, 200, 24);
    cbo_type.move(140, 220 + 2 * row_h, 200, 24);
    cmd_report.move(8, bottom, 323, 75);
    cmd_help.move(form_w - 120, bottom + 8, 100, 26);
    cmd_close.move(form_w - 120, bottom + 42, 100, 26);

    help_and_close(cmd_help, cmd_close);
    for (forms::Button* b : {&cmd_help, &cmd_close, &cmd_find_sku1, &cmd_find_sku2}) quiet_over(*b);
    section_selector(cmd_report, 0);
    stock_code_picker(*this, cmd_find_sku1, txt_sku1);
    stock_code_picker(*this, cmd_find_sku2, txt_sku2);
    frame::remember_entries(*this, txt_sku1, 1);
    frame::remember_entries(*this, txt_sku2, 1);
    // The flag tells check_dates which box was just left, so that it can mark that one when the
    // dates are in the wrong order.
    txt_date1.on_lost_focus = [this] { check_dates(true); };
    txt_date2.on_lost_focus = [this] { check_dates(false); };
    for (size_t i = 0; i < codes.size(); ++i) {
        Code& c = codes[i];
        c.box->on_lost_focus = [this, i] { check_code(i); };
        // The index is captured rather than the Code itself, so the handler works on the window's
        // own entry and not on a copy.
        c.find->on_click = [this, i] {
            Code& c = codes[i];
            const Value got = app().call(code_inputs[i].picker);
            // A cancelled picker changes nothing: the code already typed and its verdict stay.
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            c.box->set_value(Value(text::trim(got.text())));
            // The code was set by the program, so it is checked here at once and does not wait for
            // the box to lose focus.
            check_code(i);
            // Moves on to the next code box, or to the Stock Control list after the last one. The
            // casts give both branches one common type, which the conditional operator needs.
            app().set_focus(i + 1 < codes.size() ? static_cast<forms::Control&>(*codes[i + 1].box)
                                                 : static_cast<forms::Control&>(cbo_control));
        };
    }
}

bool ItemRangeReport::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  " + title_);
    // The range starts out as the current month so far, counted from the program's working date
    // and not from the computer's clock.
    const Date today = frame::working_date(ctx());
    txt_date1.set_value(Value(frame::start_month(today)));
    txt_date2.set_value(Value(today));
    for (forms::ComboBox* c : {&cbo_control, &cbo_nsi, &cbo_type}) c->set_list_index(1);
    for (Code& c : codes) c.desc->set_caption("");
    cmd_report.Init();
    return true;
}

// Colour, description and verdict are reset before the test, so an emptied box is accepted and an
// old description does not stay beside a new code.
void ItemRangeReport::check_code(size_t index) {
    Code& c = codes[index];
    c.box->set_back_colour(frame::normal_colour);
    c.desc->set_caption("");
    c.ok = true;
    const std::string code = text::trim(typed(*c.box));
    if (!code.empty()) {
        const CodeInput& in = code_inputs[index];
        // The code is looked up at its full width of 8: "A1" is padded with six spaces.
        const CodeCheck got = check_item_code(ctx(), in.kind, text::pad_right(code, 8), false);
        if (got.found) {
            c.desc->set_caption(text::rtrim(got.description));
        } else {
            c.ok = false;
            c.box->set_back_colour(frame::mandatory_colour);
            tell(std::string(in.message) + "     ", "Invalid input");
        }
    }
    check_ok();
}

// A blank date only colours its box, the first one if both are blank. Dates in the wrong order
// also bring a message: with 5 March to 1 March, the box just left is the one coloured. Equal
// dates pass, as a range of one day.
void ItemRangeReport::check_dates(bool from_left) {
    // Both boxes are reset, because correcting one date can settle an error that was marked on the
    // other.
    for (forms::TextBox* b : {&txt_date1, &txt_date2}) b->set_back_colour(frame::normal_colour);
    const Date from = date1(), to = date2();
    dates_ok_ = true;
    if (from.blank() || to.blank()) {
        dates_ok_ = false;
        (from.blank() ? txt_date1 : txt_date2).set_back_colour(frame::mandatory_colour);
    } else if (to < from) {
        dates_ok_ = false;
        (from_left ? txt_date1 : txt_date2).set_back_colour(frame::mandatory_colour);
        tell(from_after_to_text, "Invalid input");
    }
    check_ok();
}

// Works from the stored verdicts and does not read the inputs again, so a check must set its flag
// before calling this. The stock code and description ranges have no verdict and cannot hold the
// report back.
void ItemRangeReport::check_ok() {
    bool ok = dates_ok_;
    for (const Code& c : codes) ok = ok && c.ok;
    cmd_report.enable(ok);
}

Date ItemRangeReport::date1() const { return date_in(txt_date1); }
Date ItemRangeReport::date2() const { return date_in(txt_date2); }

r::ItemSelection ItemRangeReport::selection() const {
    r::ItemSelection s;
    s.sku1 = text::trim(typed(txt_sku1));
    s.sku2 = text::trim(typed(txt_sku2));
    // Only trailing spaces are dropped from the descriptions; a leading space is kept as part of
    // the range, unlike in the stock codes.
    s.desc1 = text::rtrim(typed(txt_desc1));
    s.desc2 = text::rtrim(typed(txt_desc2));
    // Pointers to the four targets in the order of code_inputs, so the loop can pair box and field
    // by index.
    std::string* code[] = {&s.sdcode, &s.sacode, &s.pdcode, &s.pacode};
    for (size_t i = 0; i < codes.size(); ++i) *code[i] = text::trim(typed(*codes[i].box));
    s.control = choice(cbo_control);
    s.nsi = choice(cbo_nsi);
    s.type = choice(cbo_type);
    return s;
}

// ============================================================ the stock sales analysis

namespace {

// The position in this list, from 1, is the order number sent to the report, so entries must not
// be moved or inserted without changing the report procedures too. Both sales analyses share it.
constexpr std::initializer_list<const char*> order_entries = {"Stock Code", "Sales Amount", "Profit (by amount)",
                                                              "Profit (by percentage)"};

}  // namespace

// The 3 given to the base is the number of option rows this window places below options_top(). The
// base works out the window's height from it, so a further row needs a higher count.
sc_report_sales_analysis1::sc_report_sales_analysis1()
    : ItemRangeReport("sc_report_sales_analysis1", "Stock Sales Analysis", 3),
      cbo_order((add<forms::Label>("lbl_order", "List in Order of").move(16, options_top() + 2, 120, 20),
                 list_of(add<forms::ComboBox>("cbo_order"), order_entries))),
      cbo_inc_cost((add<forms::Label>("lbl_inc_cost", "Columns").move(16, options_top() + row_h + 2, 120, 20),
                    list_of(add<forms::ComboBox>("cbo_inc_cost"),
                            {"Value only", "Value and Cost", "Value and Profit", "Value, Cost and Profit"}))),
      chk_nosale(add<forms::CheckBox>("chk_nosale", "Only items with sales")) {
    cbo_order.move(140, options_top(), 200, 24);
    cbo_inc_cost.move(140, options_top() + row_h, 200, 24);
    chk_nosale.move(16, options_top() + 2 * row_h, 300, 22);
}

bool sc_report_sales_analysis1::Init() {
    // The base goes first: it sets the caption, dates and shared lists, and this window's own
    // defaults follow.
    ItemRangeReport::Init();
    cbo_order.set_list_index(1);
    cbo_inc_cost.set_list_index(1);
    chk_nosale.set_value(Value(true));
    return true;
}

r::SalesAsk sc_report_sales_analysis1::ask() const {
    r::SalesAsk a;
    a.items = selection();
    a.date1 = date1();
    a.date2 = date2();
    // The flag reads the other way round from the box: nosale is 1 when only items with sales are
    // wanted.
    a.nosale = chk_nosale.checked() ? 1 : 0;
    // Sent counting from 0, "Value only" as 0 up to "Value, Cost and Profit" as 3, while the order
    // below is sent counting from 1.
    a.inc_cost = choice(cbo_inc_cost) - 1;
    a.order = choice(cbo_order);
    return a;
}

void sc_report_sales_analysis1::run_section(int) {
    // ask() is called inside the function handed to running(), so the inputs are read when the
    // report starts. The section number is ignored, as this window has a single report.
    running(cmd_report, cmd_close, [this] { r::sc_sales_analysis1(ctx(), ask()); });
}

// ============================================================ the analysis by periods

sc_report_sales_analysis2::sc_report_sales_analysis2()
    : ItemRangeReport("sc_report_sales_analysis2", "Stock Sales Analysis by Periods", 4),
      cbo_order((add<forms::Label>("lbl_order", "List in Order of").move(16, options_top() + 2, 120, 20),
                 list_of(add<forms::ComboBox>("cbo_order"), order_entries))),
      cbo_period((add<forms::Label>("lbl_period", "Periods").move(16, options_top() + row_h + 2, 120, 20),
                  list_of(add<forms::ComboBox>("cbo_period"), {"Weekly", "Monthly", "Quarterly", "Annual"}))),
      cbo_show((add<forms::Label>("lbl_show", "Show").move(16, options_top() + 2 * row_h + 2, 120, 20),
                list_of(add<forms::ComboBox>("cbo_show"), {"Sales Values", "Profit"}))),
      chk_nosale(add<forms::CheckBox>("chk_nosale", "Only items with sales")) {
    cbo_order.move(140, options_top(), 200, 24);
    cbo_period.move(140, options_top() + row_h, 200, 24);
    cbo_show.move(140, options_top() + 2 * row_h, 200, 24);
    // The fourth and last option row, in line with the count of 4 given to the base.
    chk_nosale.move(16, options_top() + 3 * row_h, 300, 22);
}

bool sc_report_sales_analysis2::Init() {
    ItemRangeReport::Init();
    cbo_order.set_list_index(1);
    // Starts on Monthly, the second entry, where the other lists start on their first.
    cbo_period.set_list_index(2);
    cbo_show.set_list_index(1);
    chk_nosale.set_value(Value(true));
    return true;
}

r::SalesAsk sc_report_sales_analysis2::ask() const {
    r::SalesAsk a;
    a.items = selection();
    a.date1 = date1();
    a.date2 = date2();
    a.nosale = chk_nosale.checked() ? 1 : 0;
    a.order = choice(cbo_order);
    // Period and show are sent as list positions from 1, so Quarterly is 3 and Profit is 2.
    // inc_cost is not set here, since this window has no columns list.
    a.period = choice(cbo_period);
    a.show = choice(cbo_show);
    return a;
}

void sc_report_sales_analysis2::run_section(int) {
    running(cmd_report, cmd_close, [this] { r::sc_sales_analysis2(ctx(), ask()); });
}

// ============================================================ the movement analysis

sc_report_movement_analysis::sc_report_movement_analysis()
    : ItemRangeReport("sc_report_movement_analysis", "Stock Movement Analysis", 2),
      chk_nomove(add<forms::CheckBox>("chk_nomove", "Only items with movements in the period")),
      chk_wide(add<forms::CheckBox>("chk_wide", "Wide layout, a column for each kind of movement")) {
    chk_nomove.move(16, options_top(), 400, 22);
    chk_wide.move(16, options_top() + row_h, 400, 22);
}

bool sc_report_movement_analysis::Init() {
    ItemRangeReport::Init();
    // Off at the start, so items without movements are listed too; the sales analyses start with
    // their matching box ticked.
    chk_nomove.set_value(Value(false));
    chk_wide.set_value(Value(false));
    return true;
}

r::MovementAsk sc_report_movement_analysis::ask() const {
    r::MovementAsk a;
    a.items = selection();
    a.date1 = date1();
    a.date2 = date2();
    // As with nosale, 1 means that items without movements are left out.
    a.nomove = chk_nomove.checked() ? 1 : 0;
    // A switch and not a measure: 1 asks for the wide layout with a column for each kind of
    // movement, 0 for the normal one.
    a.width = chk_wide.checked() ? 1 : 0;
    return a;
}

void sc_report_movement_analysis::run_section(int) {
    running(cmd_report, cmd_close, [this] { r::sc_movement_analysis(ctx(), ask()); });
}

// ============================================================ items below their minimum

sc_report_below_min_level::sc_report_below_min_level()
    : PartFilterReport("sc_report_below_min_level", 92),
      list_order((add<forms::Label>("lbl_order_group", "Order").move(8, 8, 100, 20),
                  add<forms::Label>("lbl_order", "List in Order").move(16, 34, 110, 20),
                  list_of(add<forms::ComboBox>("list_order"), {"Stock Code", "Description", "Manufacturer"}))),
      cmd_report(add<ui::reportoutput>("cmd_report")),
      cmd_help(add<forms::Button>("cmd_help", "Help")),
      cmd_close(add<forms::Button>("cmd_close", "Close")),
      lbl_processing(add<forms::Label>("lbl_processing", "Processing......")) {
    set_width(560);
    set_height(260);
    list_order.move(150, 32, 160, 24);
    cmd_report.move(8, 160, 323, 75);
    cmd_help.move(420, 170, 100, 26);
    cmd_close.move(420, 204, 100, 26);
    lbl_processing.move(340, 136, 150, 20);

    help_and_close(cmd_help, cmd_close);
    for (forms::Button* b : {&cmd_help, &cmd_close}) quiet_over(*b);
    section_selector(cmd_report, 0);
    filter_pickers(cmd_report.button());
    list_order.on_lost_focus = [this] { check_order(); };
    frame::remember_entries(*this, txt_supplier, 3);
}

// Sets a valid order and clears the filter before the window is used, so the user can run the
// report without touching an input.
bool sc_report_below_min_level::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Stock Items Below Minimum Level");
    list_order.set_list_index(1);
    clear_filter();
    lbl_processing.set_visible(false);
    cmd_report.Init();
    return true;
}

void sc_report_below_min_level::check_order() {
    // A position below 1 means that no entry is chosen. The check tells the user so, although
    // ask() would fall back on the first entry.
    order_ok_ = list_order.list_index() >= 1;
    list_order.set_back_colour(order_ok_ ? frame::normal_colour : frame::mandatory_colour);
    if (!order_ok_) tell(order_missing_text, "Invalid selection");
    check_ok();
}

// The order verdict set above is joined with those on the manufacturer and the supplier; one
// refusal is enough to disable the report.
void sc_report_below_min_level::check_ok() { cmd_report.enable(order_ok_ && manf_ok_ && supplier_ok_); }

r::BelowMinAsk sc_report_below_min_level::ask() const {
    // The values are given in the order of the request's members: list order, manufacturer,
    // supplier. The supplier goes as the account code held in acode_ and not as the text in the
    // box.
    return {std::max(list_order.list_index(), 1), text::trim(typed(txt_manf)), acode_};
}

void sc_report_below_min_level::run_section(int) {
    lbl_processing.set_visible(true);
    // Hides the label again when run_section ends, even if the report leaves by an exception. It
    // must therefore be declared before running() is called.
    struct Hide {
        forms::Label& l;
        ~Hide() { l.set_visible(false); }
    } hide{lbl_processing};
    running(cmd_report, cmd_close, [this] { r::sc_below_min_level(ctx(), ask()); });
}

// ============================================================ registration

void register_stock_analysis_windows(forms::Registry& r) {
    // Here r is the registry parameter, not the alias for the reports namespace that the methods
    // above use under the same name.
    r.add("sc_report_sales_analysis1", [] { return std::make_unique<sc_report_sales_analysis1>(); });
    r.add("sc_report_sales_analysis2", [] { return std::make_unique<sc_report_sales_analysis2>(); });
    r.add("sc_report_movement_analysis", [] { return std::make_unique<sc_report_movement_analysis>(); });
    r.add("sc_report_below_min_level", [] { return std::make_unique<sc_report_below_min_level>(); });
}

}  // namespace acc::stock
