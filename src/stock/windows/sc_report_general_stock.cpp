// The general stock report's window (sc_report_general_stock.h).
#include "stock/windows/sc_report_general_stock.h"

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "stock/sc_item.h"
#include "stock/sc_item_prices.h"
#include "stock/windows/sc_report_stock_details.h"
#include "stock/windows/sc_reports_print.h"

namespace acc::stock {

namespace {

namespace r = reports;

// Gives the text of a control, or an empty string when its value is of another kind, so callers
// need not test the kind first.
std::string typed(const forms::Control& c) { return c.value().kind() == Value::Kind::Text ? c.value().text() : ""; }
// A value that is not a date comes back as a blank Date, which stock_filter() treats as no limit.
Date date_in(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }
// Reads a range box as a number, taking blank text as 0. That equals the no-limit value only for a
// lower box whose low is 0; in other boxes an emptied entry becomes a criterion of 0.
Decimal number_in(const forms::Control& c) {
    const Value& v = c.value();
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return v.number();
    const std::string t = text::trim(typed(c));
    return t.empty() ? Decimal(0) : Decimal::parse(t);
}
// List positions start at 1, and having nothing selected counts as the first entry: Stock Code for
// the order, All for the item and commission types.
int choice(const forms::ComboBox& c) { return std::max(c.list_index(), 1); }

constexpr const char* filter_note =
    "Stock items will only appear on the report that match the criteria you specify in this 'Filter' section.  If you "
    "don't provide any filtering information, then all items will appear that match the 'Range' specified top left.";
// The limits quoted here are also in the code: show_gauge changes colour at 116 and check_ok
// refuses 255 or more. Change them together.
constexpr const char* columns_note =
    "Select which data items you want to appear on your report.  The figures in brackets are the width of that item (in "
    "characters) as it will appear on the report.  Most printers can not print more than 115 characters on one line.  "
    "Maximum is 254 characters.";
constexpr const char* lists_note =
    "Be careful when selecting which lists to print.  If you are printing a report of all your stock items, and you "
    "select several lists, you could end up with a VERY long report!";
constexpr const char* sales_orders_note =
    "Please note, 'Sales Orders' refers to Sales Order Processing, which at this time (July 2021) is not yet "
    "implemented in the software.";

// One row for each code box on the filter page, used to build the box, open its picker, look the
// code up and word the message when it is not found.
struct CodeInput {
    const char* caption;
    const char* picker;
    ItemCode kind;
    const char* message;  // blank: the tax code's
    int remembered;       // the autocomplete row
};
// The position matters. Rows 0 to 3 become criteria 4 to 7 in stock_filter(), and row 4 is the tax
// code, which several places pick out by its index. Its caption is blank because Init fills it in
// with the company's own tax name, and its 0 means no entries are remembered.
constexpr CodeInput code_inputs[] = {
    {"Sales Discount Cd", "find_sales_discount_code", ItemCode::sales_discount, "Sales discount code not found?", 6},
    {"Sales Analysis Cd", "find_sales_analysis", ItemCode::sales_analysis, "Sales analysis code not found?", 4},
    {"Purch Discount Cd", "find_purchase_discount_code", ItemCode::purch_discount, "Purchase discount code not found?", 7},
    {"Purch Analysis Cd", "find_purchase_analysis", ItemCode::purch_analysis, "Purchase analysis code not found?", 5},
    {"", "find_sales_tax_code", ItemCode::tax, "", 0}};

// One row for each range on the filter page. The lower box is criterion entry and the upper box
// entry + 1, so Retail Price uses 10 and 11.
struct PairInput {
    const char* caption;
    bool dates;
    const char* low;   // the no-limit values ("" for dates)
    const char* high;
    int entry;         // the first box's criterion
};
// The first three rows hold criteria 10 to 15 and the rest 25 to 38. The gap belongs to the tax
// code (16) and the eight answers (17 to 24), and stock_filter() splits its loop after the third
// row for that reason.
constexpr PairInput pair_inputs[] = {
    {"Retail Price", false, "0", "999999", 10},      {"Weight", false, "0", "999999", 12},
    {"Last Price Update", true, "", "", 14},          {"Quantity in Stock", false, "-999999", "999999", 25},
    {"Last Sale", true, "", "", 27},                  {"Last Purchase", true, "", "", 29},
    {"Quantity Sold YTD", false, "0", "999999", 31},  {"Qty Sold Last Year", false, "0", "999999", 33},
    {"Value of Sales YTD", false, "0", "999999", 35}, {"Value Last Year", false, "0", "999999", 37}};

// Answer i is sent as criterion 17 + i, so Kits is 17 and Archived Items is 24. Reordering the
// captions would attach them to the wrong criteria.
constexpr const char* answer_captions[] = {"Kits",     "Non-stock Items", "Still Available", "Surcharged Items",
                                           "Stock Controlled", "OK to Sell", "Commission",  "Archived Items"};

// Page sizes.
constexpr int page_w = 940, page_h = 420;

}  // namespace

// Creates the controls outside the pages here and leaves the rest to the three page builders. The
// pointers to page controls are set only by those builders, so Init and the checks depend on all
// three having run.
sc_report_general_stock::sc_report_general_stock()
    : ReportOptionsBase("sc_report_general_stock"),
      cbo_order((add<forms::Label>("lbl_order", "List in Order of").move(16, 12, 110, 20),
                 add<forms::ComboBox>("cbo_order"))),
      txt_sku1((add<forms::Label>("lbl_sku", "Stock Code: from").move(16, 40, 110, 20), add<forms::TextBox>("txt_sku1"))),
      cmd_find_sku1(add<forms::Button>("cmd_find_sku1", "F")),
      txt_sku2((add<forms::Label>("lbl_sku_to", "to").move(330, 40, 20, 20), add<forms::TextBox>("txt_sku2"))),
      cmd_find_sku2(add<forms::Button>("cmd_find_sku2", "F")),
      txt_desc1((add<forms::Label>("lbl_desc", "Description: from").move(16, 68, 110, 20),
                 add<forms::TextBox>("txt_desc1"))),
      txt_desc2((add<forms::Label>("lbl_desc_to", "to").move(330, 68, 20, 20), add<forms::TextBox>("txt_desc2"))),
      pgf(add<forms::PageFrame>("pgf")),
      cmd_report(add<ui::reportoutput>("cmd_report")),
      cmd_help(add<forms::Button>("cmd_help", "Help")),
      cmd_close(add<forms::Button>("cmd_close", "Close")),
      lbl_cancelled(add<forms::Label>("lbl_cancelled", cancelled_text)) {
    set_width(page_w + 40);
    set_height(page_h + 190);
    cbo_order.move(130, 10, 150, 24);
    // ask() sends the position in the list, not the value stored with the item. The two agree only
    // while Stock Code stays first and Description second.
    cbo_order.add_item("Stock Code", Value(int64_t{1}));
    cbo_order.add_item("Description", Value(int64_t{2}));
    txt_sku1.move(130, 38, 170, 24);
    cmd_find_sku1.move(302, 38, 24, 24);
    txt_sku2.move(352, 38, 170, 24);
    cmd_find_sku2.move(524, 38, 24, 24);
    txt_desc1.move(130, 66, 170, 24);
    txt_desc2.move(352, 66, 170, 24);
    for (forms::TextBox* t : {&txt_sku1, &txt_sku2, &txt_desc1, &txt_desc2}) {
        t->set_format("!");
        t->set_max_length(20);
    }
    cmd_report.move(560, 6, 323, 75);
    cmd_help.move(890, 10, 58, 26);
    cmd_close.move(890, 44, 58, 26);
    lbl_cancelled.move(560, 83, 370, 20);
    lbl_cancelled.set_fore_colour(forms::rgb(255, 0, 0));
    pgf.move(8, 106, page_w, page_h + 40);
    build_filter_page(pgf.add_page("page_filter", "Filter Stock Items"));
    build_columns_page(pgf.add_page("page_columns", "Select Stock Item Data to Print"));
    build_lists_page(pgf.add_page("page_lists", "Select Any Lists to Print for Each Item"));

    help_and_close(cmd_help, cmd_close);
    for (forms::Button* b : {&cmd_help, &cmd_close}) quiet_over(*b);
    section_selector(cmd_report, 0);
    stock_code_picker(*this, cmd_find_sku1, txt_sku1);
    stock_code_picker(*this, cmd_find_sku2, txt_sku2);
    frame::remember_entries(*this, txt_sku1, 1);
    frame::remember_entries(*this, txt_sku2, 1);
}

// Connects a find button to a stock code box. The picker is given the present text, and a blank or
// non-text result leaves the box unchanged. The handler keeps references to the window and the
// box, so both must live as long as the button can be clicked.
void stock_code_picker(frame::Window& w, forms::Button& b, forms::TextBox& box) {
    b.on_click = [&w, &box] {
        const Value got = w.app().call("find_stock_item", {Value(text::trim(typed(box)))});
        if (got.kind() == Value::Kind::Text && !text::trim(got.text()).empty()) box.set_value(Value(text::trim(got.text())));
    };
}

// Builds the page in three columns and stores pointers to the boxes that stock_filter() reads
// later. The code boxes get their lookup and picker handlers in Init, while the Y/N answers get
// their validation here.
void sc_report_general_stock::build_filter_page(forms::Page& p) {
    const auto label = [&](const std::string& name, const std::string& caption, int x, int y, int w) {
        p.add<forms::Label>(name, caption).move(x, y, w, 20);
    };
    const auto box = [&](const std::string& name, int x, int y, int w, int length) -> forms::TextBox& {
        forms::TextBox& b = p.add<forms::TextBox>(name);
        b.move(x, y, w, 24);
        b.set_format("!");
        b.set_max_length(length);
        return b;
    };
    // The left column: the part-of texts, the bin, the codes.
    label("lbl_part_sku", "Part of Stock Code", 8, 10, 120);
    txt_part_sku = &box("txt_part_sku", 132, 8, 170, 20);
    label("lbl_part_desc", "Part of Description", 8, 38, 120);
    txt_part_desc = &box("txt_part_desc", 132, 36, 170, 20);
    p.add<forms::Label>("lbl_part_note",
                        "This will list items that contain these characters anywhere within the Stock Code or "
                        "Description text.")
        .move(8, 64, 300, 34);
    label("lbl_bin", "Bin Location", 8, 104, 120);
    txt_bin = &box("txt_bin", 132, 102, 100, 10);
    frame::remember_entries(*this, *txt_bin, 14);
    int y = 132;
    for (size_t i = 0; i < codes.size(); ++i) {
        const CodeInput& in = code_inputs[i];
        const std::string n = std::to_string(i + 1);
        forms::Label& caption = p.add<forms::Label>("lbl_code" + n, in.caption);
        caption.move(8, y + 2, 120, 20);
        // The tax caption depends on the company, so its label is kept for Init to fill in.
        if (i == 4) lbl_tax_ = &caption;
        Code& c = codes[i];
        // The maximum length of 8 matches the width to which check_code and stock_filter() pad
        // these codes. The tax code is limited to two digits and is never padded.
        c.box = &box("txt_code" + n, 132, y, 80, i == 4 ? 2 : 8);
        if (i == 4) c.box->set_input_mask("99");
        c.find = &p.add<forms::Button>("cmd_find_code" + n, "F");
        c.find->move(214, y, 24, 24);
        quiet_over(*c.find);
        c.desc = &p.add<forms::Label>("lbl_code_desc" + n);
        c.desc->move(242, y + 2, 200, 20);
        c.picker = in.picker;
        if (in.remembered) frame::remember_entries(*this, *c.box, in.remembered);
        y += 30;
    }
    // The middle column: the two lists and the eight answers.
    label("lbl_type", "Item Type", 460, 10, 110);
    cbo_type = &p.add<forms::ComboBox>("cbo_type");
    cbo_type->move(574, 8, 130, 24);
    // All must stay first: stock_filter() sends the position less one and leaves out the first
    // entry. Goods is sent as 1 and Service as 2. The commission types below follow the same rule.
    for (const char* t : {"All", "Goods", "Service"}) cbo_type->add_item(t);
    label("lbl_ctype", "Commission Type", 460, 38, 110);
    cbo_ctype = &p.add<forms::ComboBox>("cbo_ctype");
    cbo_ctype->move(574, 36, 130, 24);
    for (const char* t : {"All", "Fixed Amount", "% of Sale", "% of Profit"}) cbo_ctype->add_item(t);
    p.add<forms::Label>("lbl_answers", "The following can be Y, N, of left blank if of no interest.").move(460, 66, 250, 34);
    y = 102;
    for (size_t i = 0; i < answers.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        label("lbl_answer" + n, answer_captions[i], 460, y + 2, 110);
        answers[i] = &box("txt_answer" + n, 574, y, 30, 1);
        forms::TextBox& a = *answers[i];
        // Accepts blank or a capital Y or N, and returning false rejects anything else. The
        // reference a is captured by reference, which refers to the text box itself, so the
        // handler stays valid after the loop has moved on.
        a.on_valid = [this, &a] {
            const std::string v = text::trim(typed(a));
            if (v.empty() || v == "Y" || v == "N") return true;
            tell(answer_text, "Invalid input", true);
            return false;
        };
        y += 28;
    }
    // The right column: the ranges, each caption above its two boxes.
    y = 8;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const PairInput& in = pair_inputs[i];
        const std::string n = std::to_string(i + 1);
        label("lbl_pair" + n, in.caption, 720, y, 200);
        const auto pair_box = [&](const std::string& name, int x, const char* v) -> forms::TextBox& {
            // The boxes start at their no-limit values, so an untouched range adds no criterion.
            // The empty strings in the date rows are never parsed, since only the chosen branch is
            // evaluated.
            forms::TextBox& b = p.add<forms::TextBox>(name, in.dates ? Value(Date()) : Value(Decimal::parse(v)));
            b.move(x, y + 18, 90, 22);
            return b;
        };
        pairs[i].from = &pair_box("txt_from" + n, 720, in.low);
        p.add<forms::Label>("lbl_pair_to" + n, "to").move(812, y + 20, 16, 18);
        pairs[i].to = &pair_box("txt_to" + n, 830, in.high);
        y += 40;
    }
    p.add<forms::Label>("lbl_filter_note", filter_note).move(8, 290, 440, 70);
}

// Lays out one tick box for each catalogue entry, filling downwards 19 to a column. Entry i = 20
// falls in the second column and second row, at x = 8 + 310 = 318 and y = 8 + 19 = 27. The order
// of chk_columns is the catalogue's, which report_fields() depends on.
void sc_report_general_stock::build_columns_page(forms::Page& p) {
    constexpr int rows = 19, col_w = 310, row_h = 19;
    for (size_t i = 0; i < chk_columns.size(); ++i) {
        const r::ColumnEntry& e = r::column_catalogue[i];
        forms::CheckBox& c = p.add<forms::CheckBox>("chk_column" + std::to_string(i + 1), e.box);
        c.move(8 + static_cast<int>(i / rows) * col_w, 8 + static_cast<int>(i % rows) * row_h, col_w - 10, row_h);
        chk_columns[i] = &c;
        // The column number is passed counting from 1, and i is captured by value so each box
        // keeps its own.
        c.on_interactive_change = [this, i] { add_columns(static_cast<int>(i) + 1, r::column_catalogue[i].gauge); };
    }
    lbl_gauge = &p.add<forms::Label>("lbl_gauge");
    lbl_gauge->move(8, 374, 40, 20);
    p.add<forms::Label>("lbl_gauge_caption", "columns wide").move(52, 374, 100, 20);
    p.add<forms::Label>("lbl_columns_note", columns_note).move(170, 366, 760, 36);
    p.add<forms::Label>("lbl_totalled",
                        "* These figures will be totalled at the end of the report, whether the data item is selected "
                        "or not.")
        .move(170, 404, 760, 20);
}

// Lays the list ticks out seven to a column: i = 8 goes to the second column and second row, at x
// = 248 and y = 32. The position of a tick is also its index in the lists.on flags that ask()
// fills.
void sc_report_general_stock::build_lists_page(forms::Page& p) {
    for (size_t i = 0; i < chk_lists.size(); ++i) {
        forms::CheckBox& c = p.add<forms::CheckBox>("chk_list" + std::to_string(i + 1), list_captions[i]);
        c.move(8 + static_cast<int>(i / 7) * 240, 8 + static_cast<int>(i % 7) * 24, 230, 22);
        chk_lists[i] = &c;
    }
    p.add<forms::Label>("lbl_dated", "Options marked * are subject to the date range.").move(8, 186, 400, 20);
    p.add<forms::Label>("lbl_from", "From").move(8, 214, 40, 20);
    // Both dates are blank until Init sets the default range.
    txt_from = &p.add<forms::TextBox>("txt_from", Value(Date()));
    txt_from->move(52, 212, 100, 24);
    p.add<forms::Label>("lbl_to", "to").move(160, 214, 20, 20);
    txt_to = &p.add<forms::TextBox>("txt_to", Value(Date()));
    txt_to->move(184, 212, 100, 24);
    p.add<forms::Label>("lbl_sales_orders", sales_orders_note).move(8, 250, 600, 36);
    p.add<forms::Label>("lbl_lists_note", lists_note).move(8, 292, 600, 36);
}

// Sets the default order, columns, width and dates, and connects the code boxes. It uses the page
// controls through their pointers, so it can run only after the constructor has built the pages.
bool sc_report_general_stock::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const auto& co = app().company();
    set_caption(co.app_sc + "  -  General Stock report");
    lbl_tax_->set_caption(co.app_tax_short + " Code");
    cbo_order.set_list_index(1);
    cbo_type->set_list_index(1);
    cbo_ctype->set_list_index(1);
    for (size_t i = 0; i < chk_columns.size(); ++i) chk_columns[i]->set_value(Value(r::column_catalogue[i].ticked));
    // add_columns only adjusts this running total and never sums the ticks, so 75 stands for the
    // columns ticked by default. A change to the catalogue's default ticks or gauges needs a
    // matching change here.
    report_width = 75;
    show_gauge();
    // The lists start with a range from 1 January 2000 to the working date.
    txt_from->set_value(Value(Date::from_ymd(2000, 1, 1)));
    txt_to->set_value(Value(frame::working_date(ctx())));
    lbl_cancelled.set_visible(false);
    for (size_t i = 0; i < codes.size(); ++i) {
        Code& c = codes[i];
        c.desc->set_caption("");
        // The reference c refers to the element of codes itself, so it may be captured by
        // reference, while the loop counter i has to be copied.
        c.box->on_lost_focus = [this, &c, i] { check_code(c, i); };
        // Where focus goes after a code is picked. The first three lead to the next code box; 99
        // sends the fourth to the item type list and 100 sends the tax code to the first answer.
        // Both markers must stay above the number of codes to be told apart from an index.
        static constexpr size_t next_of[] = {1, 2, 3, 99, 100};
        c.find->on_click = [this, &c, i] {
            const Value got = app().call(c.picker);
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            c.box->set_value(Value(i == 4 ? got.text() : text::trim(got.text())));
            // The check is called directly so that the description and the Report button are up to
            // date before focus moves.
            check_code(c, i);
            const size_t next = next_of[i];
            forms::Control& to = next < codes.size() ? static_cast<forms::Control&>(*codes[next].box)
                                 : next == 99        ? static_cast<forms::Control&>(*cbo_type)
                                                     : static_cast<forms::Control&>(*answers[0]);
            app().set_focus(to);
        };
    }
    cmd_report.Init();
    return true;
}

// Runs after the tick has changed, so checked() is the new state. With a width of 75 and a column
// of 10, ticking gives 85 and unticking returns it to 75. The number n counts from 1.
void sc_report_general_stock::add_columns(int n, int width) {
    report_width += chk_columns[static_cast<size_t>(n - 1)]->checked() ? width : -width;
    show_gauge();
}

void sc_report_general_stock::show_gauge() {
    lbl_gauge->set_caption(text::pad_left(std::to_string(report_width), 4));
    const int w = report_width;
    // Green up to 115, olive from 116 to 165, orange from 166 to 254 and red from 255, the width
    // at which check_ok also disables Report.
    lbl_gauge->set_fore_colour(w < 116   ? forms::rgb(0, 128, 64)
                               : w < 166 ? forms::rgb(128, 128, 64)
                               : w < 255 ? forms::rgb(255, 128, 0)
                                         : forms::rgb(255, 0, 0));
    check_ok();
}

// Starts by clearing the result of the previous check, so a corrected or emptied box loses its
// warning colour and no longer blocks the report. A blank code is valid and simply adds no
// criterion.
void sc_report_general_stock::check_code(Code& c, size_t index) {
    c.box->set_back_colour(frame::normal_colour);
    c.desc->set_caption("");
    c.ok = true;
    std::string code = text::trim(typed(*c.box));
    if (!code.empty()) {
        const CodeInput& in = code_inputs[index];
        // The tax code is looked up as typed, while the others are padded to the full width of 8.
        const CodeCheck got = check_item_code(ctx(), in.kind, in.kind == ItemCode::tax ? code : text::pad_right(code, 8),
                                              false);
        if (got.found) {
            c.desc->set_caption(text::rtrim(got.description));
        } else {
            c.ok = false;
            c.box->set_back_colour(frame::mandatory_colour);
            // The message for the tax code is put together here because it carries the company's
            // own name for the tax.
            const std::string message = in.kind == ItemCode::tax ? app().company().app_tax + " code not found?" : in.message;
            tell(message + "     ", "Invalid input");
        }
    }
    check_ok();
}

// Report needs a total width below 255 and all five codes passed. Each code's flag is the result
// of its last check, so check_code and show_gauge both call this after a change.
void sc_report_general_stock::check_ok() {
    bool ok = report_width < 255;
    for (const Code& c : codes) ok = ok && c.ok;
    cmd_report.enable(ok);
}

// Collects only the entries that limit the report, each with its criterion number, so an untouched
// page gives an empty filter. They are added in ascending order of number, from 1 to 38.
r::StockFilter sc_report_general_stock::stock_filter() const {
    r::StockFilter f;
    const auto add = [&f](int entry, const Value& v) {
        r::Criterion& c = f.emplace_back();
        c.entry = entry;
        c.value = v;
    };
    // Blank text adds nothing. The part-of texts are trimmed at both ends so they can match
    // anywhere, while the bin and the codes keep leading spaces and are padded to full width: bin
    // A1 is sent as A1 and eight spaces.
    const auto text_entry = [&](int entry, const forms::TextBox& b, bool trim, size_t fill) {
        const std::string t = typed(b);
        if (text::trim(t).empty()) return;
        add(entry, Value(trim ? text::trim(t) : text::pad_right(text::rtrim(t), fill)));
    };
    text_entry(1, *txt_part_sku, true, 0);
    text_entry(2, *txt_part_desc, true, 0);
    text_entry(3, *txt_bin, false, 10);
    for (int i = 0; i < 4; ++i) text_entry(4 + i, *codes[static_cast<size_t>(i)].box, false, 8);
    // Position 1 is All and adds no criterion. Taking one off the rest makes Fixed Amount 1, % of
    // Sale 2 and % of Profit 3 in the second list.
    if (choice(*cbo_type) > 1) add(8, Value(Decimal(choice(*cbo_type) - 1)));
    if (choice(*cbo_ctype) > 1) add(9, Value(Decimal(choice(*cbo_ctype) - 1)));
    // The pairs in catalogue order, the tax code and the answers between them.
    const auto pair = [&](size_t i) {
        const PairInput& in = pair_inputs[i];
        const Pair& p = pairs[i];
        if (in.dates) {
            // The two ends are tested separately, so a range may be open at either side.
            if (!date_in(*p.from).blank()) add(in.entry, Value(date_in(*p.from)));
            if (!date_in(*p.to).blank()) add(in.entry + 1, Value(date_in(*p.to)));
            return;
        }
        // An end still at its no-limit value is left out. For Weight, 5 to 999999 adds only
        // criterion 12 with the value 5.
        if (number_in(*p.from) != Decimal::parse(in.low)) add(in.entry, Value(number_in(*p.from)));
        if (number_in(*p.to) != Decimal::parse(in.high)) add(in.entry + 1, Value(number_in(*p.to)));
    };
    for (size_t i = 0; i < 3; ++i) pair(i);
    const std::string tax = text::trim(typed(*codes[4].box));
    // The tax code is sent as a number, unlike the other codes, which are sent as padded text.
    if (!tax.empty()) add(16, Value(Decimal::parse(tax)));
    for (size_t i = 0; i < answers.size(); ++i) {
        const std::string a = text::trim(typed(*answers[i]));
        if (!a.empty()) add(17 + static_cast<int>(i), Value(a));
    }
    for (size_t i = 3; i < pairs.size(); ++i) pair(i);
    return f;
}

// Returns the ticked columns in catalogue order, not in the order they were ticked. The second
// member is the column's number counting from 1, the same numbering add_columns uses. The width
// here is the entry's own width, whereas the counter on the page adds up its gauge.
std::vector<r::ReportField> sc_report_general_stock::report_fields() const {
    std::vector<r::ReportField> out;
    for (size_t i = 0; i < chk_columns.size(); ++i) {
        if (!chk_columns[i]->checked()) continue;
        const r::ColumnEntry& e = r::column_catalogue[i];
        out.push_back({e.heading, static_cast<int>(i) + 1, e.width, e.picture});
    }
    return out;
}

// Gathers the order, ranges, filter and lists into one request. The columns and the total width
// are not part of it; run_section passes them separately.
r::GeneralAsk sc_report_general_stock::ask() const {
    r::GeneralAsk a;
    a.order = choice(cbo_order);
    a.sku1 = text::trim(typed(txt_sku1));
    a.sku2 = text::trim(typed(txt_sku2));
    a.desc1 = text::trim(typed(txt_desc1));
    a.desc2 = text::trim(typed(txt_desc2));
    a.filter = stock_filter();
    for (size_t n = 0; n < chk_lists.size(); ++n) a.lists.on[n] = chk_lists[n]->checked();
    a.lists.from = date_in(*txt_from);
    a.lists.to = date_in(*txt_to);
    return a;
}

// Any cancelled message from an earlier run is hidden first. The lambda writes to the local
// finished, which is read straight after running returns, so the report has to be complete by
// then. A false result shows the message again, and check_ok then sets the Report button from the
// current width and codes.
void sc_report_general_stock::run_section(int) {
    lbl_cancelled.set_visible(false);
    bool finished = true;
    running(cmd_report, cmd_close, [&] { finished = r::sc_general_stock(ctx(), ask(), report_fields(), report_width); });
    if (!finished) lbl_cancelled.set_visible(true);
    check_ok();
}

}  // namespace acc::stock
