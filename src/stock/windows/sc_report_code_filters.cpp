// The stock code range and the four code filters of the stock value report windows
// (sc_report_code_filters.h).
#include "stock/windows/sc_report_code_filters.h"

#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "platform/sys/text.h"
#include "stock/sc_item_prices.h"

namespace acc::stock {

namespace {

// Builds the stock code range, description range and four code filters that the report windows
// share, and keeps the report selector enabled only while they pass. A window lays them out with
// the add_ methods; the handlers set there run check_order() or check_code(), store the result in
// skus_ok_, descs_ok_ or a code's ok, and call check_ok() to combine them. That needs
// add_run_buttons() to have created cmd_report before a check runs. The description range is
// optional, while reset_filters() relies on the other inputs and the notice being there.
struct CodeInput {
    const char* caption;
    const char* picker;
    ItemCode kind;
    const char* message;
    int remembered;  // the autocomplete row
};
// Row i serves codes[i], and item_codes() hands the codes on in the same order, so moving a row
// changes which filter its box feeds.
constexpr CodeInput code_inputs[] = {
    {"Sales Discount Cd", "find_sales_discount_code", ItemCode::sales_discount, "Sales discount code not found?", 6},
    {"Sales Analysis Cd", "find_sales_analysis", ItemCode::sales_analysis, "Sales analysis code not found?", 4},
    {"Purch Discount Cd", "find_purchase_discount_code", ItemCode::purch_discount, "Purchase discount code not found?", 7},
    {"Purch Analysis Cd", "find_purchase_analysis", ItemCode::purch_analysis, "Purchase analysis code not found?", 5}};

}  // namespace

// A value of another kind reads as empty text, which the callers treat as nothing entered.
std::string typed_text(const forms::Control& c) { return c.value().kind() == Value::Kind::Text ? c.value().text() : ""; }
// A value that is not a date gives a default Date, which check_order() tests with blank().
Date typed_date(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }

std::string StockCodeFilterWindow::code(size_t i) const { return text::trim(typed_text(*codes[i].box)); }
std::string StockCodeFilterWindow::sku1() const { return text::trim(typed_text(*txt_sku1)); }
std::string StockCodeFilterWindow::sku2() const { return text::trim(typed_text(*txt_sku2)); }
// Windows without a description range have null boxes here and report an empty description.
std::string StockCodeFilterWindow::desc1() const { return txt_desc1 ? text::trim(typed_text(*txt_desc1)) : ""; }
std::string StockCodeFilterWindow::desc2() const { return txt_desc2 ? text::trim(typed_text(*txt_desc2)) : ""; }
reports::ItemCodes StockCodeFilterWindow::item_codes() const { return {code(0), code(1), code(2), code(3)}; }

void StockCodeFilterWindow::add_desc_range(int y) {
    add<forms::Label>("lbl_desc", "Description: from").move(16, y + 2, 110, 20);
    txt_desc1 = &add<forms::TextBox>("txt_desc1");
    add<forms::Label>("lbl_desc_to", "to").move(330, y + 2, 20, 20);
    txt_desc2 = &add<forms::TextBox>("txt_desc2");
    txt_desc1->move(130, y, 170, 24);
    txt_desc2->move(352, y, 170, 24);
    for (forms::TextBox* t : {txt_desc1, txt_desc2}) {
        t->set_format("!");
        t->set_max_length(20);
    }
    // Captured by copy in both handlers, because this local is gone when they run; the argument
    // says whether the To box was the one left.
    const auto check = [this](bool to_left) {
        descs_ok_ = check_order(*txt_desc1, *txt_desc2, to_left, desc_order_text);
        check_ok();
    };
    txt_desc1->on_lost_focus = [check] { check(false); };
    txt_desc2->on_lost_focus = [check] { check(true); };
}

void StockCodeFilterWindow::add_run_buttons(int y, int x) {
    cmd_report = &add<ui::reportoutput>("cmd_report");
    cmd_help = &add<forms::Button>("cmd_help", "Help");
    cmd_close = &add<forms::Button>("cmd_close", "Close");
    lbl_processing = &add<forms::Label>("lbl_processing", "Processing......");
    cmd_report->move(8, y, 323, 75);
    lbl_processing->move(340, y, 100, 20);
    cmd_help->move(x, y + 10, 100, 26);
    cmd_close->move(x, y + 44, 100, 26);
    help_and_close(*cmd_help, *cmd_close);
    quiet_over(*cmd_help);
    quiet_over(*cmd_close);
    section_selector(*cmd_report, 0);
}

void StockCodeFilterWindow::run_with_notice(const std::function<void()>& report) {
    lbl_processing->set_visible(true);
    running(*cmd_report, *cmd_close, report);
    lbl_processing->set_visible(false);
}

void StockCodeFilterWindow::add_sku_range(int y) {
    add<forms::Label>("lbl_sku", "Stock Code: from").move(16, y + 2, 110, 20);
    txt_sku1 = &add<forms::TextBox>("txt_sku1");
    cmd_find_sku1 = &add<forms::Button>("cmd_find_sku1", "F");
    add<forms::Label>("lbl_sku_to", "to").move(330, y + 2, 20, 20);
    txt_sku2 = &add<forms::TextBox>("txt_sku2");
    cmd_find_sku2 = &add<forms::Button>("cmd_find_sku2", "F");
    txt_sku1->move(130, y, 170, 24);
    cmd_find_sku1->move(302, y, 24, 24);
    txt_sku2->move(352, y, 170, 24);
    cmd_find_sku2->move(524, y, 24, 24);
    for (forms::TextBox* t : {txt_sku1, txt_sku2}) {
        t->set_format("!");
        t->set_max_length(20);
        frame::remember_entries(*this, *t, 1);
    }
    // The inner capture of box binds to the text box itself, not to the parameter, so it stays
    // valid after this helper returns.
    const auto picker = [this](forms::Button& b, forms::TextBox& box) {
        quiet_over(b);
        b.on_click = [this, &box] {
            const Value got = app().call("find_stock_item", {Value(text::trim(typed_text(box)))});
            // A pick that returns no text leaves the box and the last check result as they were.
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            box.set_value(Value(text::trim(got.text())));
            // Picking into the To box counts as leaving it, so a wrong order brings up the
            // message; picking into the From box only colours it.
            skus_ok_ = check_order(*txt_sku1, *txt_sku2, &box == txt_sku2, sku_order_text);
            check_ok();
        };
    };
    picker(*cmd_find_sku1, *txt_sku1);
    picker(*cmd_find_sku2, *txt_sku2);
    txt_sku1->on_lost_focus = [this] {
        skus_ok_ = check_order(*txt_sku1, *txt_sku2, false, sku_order_text);
        check_ok();
    };
    txt_sku2->on_lost_focus = [this] {
        skus_ok_ = check_order(*txt_sku1, *txt_sku2, true, sku_order_text);
        check_ok();
    };
}

// The rows are 30 apart: starting from 74 they sit at 74, 104, 134 and 164. The control given as
// after is kept for the click handlers, and null leaves the focus alone after the last pick.
void StockCodeFilterWindow::add_codes(int y, forms::Control* after) {
    after_codes_ = after;
    for (size_t i = 0; i < codes.size(); ++i) {
        const CodeInput& in = code_inputs[i];
        const std::string n = std::to_string(i + 1);
        add<forms::Label>("lbl_code" + n, in.caption).move(16, y + 2, 110, 20);
        Code& c = codes[i];
        c.box = &add<forms::TextBox>("txt_code" + n);
        c.box->move(130, y, 90, 24);
        c.box->set_format("!");
        c.box->set_max_length(8);
        c.find = &add<forms::Button>("cmd_find_code" + n, "F");
        c.find->move(222, y, 24, 24);
        quiet_over(*c.find);
        c.desc = &add<forms::Label>("lbl_code_desc" + n);
        c.desc->move(252, y + 2, 290, 20);
        frame::remember_entries(*this, *c.box, in.remembered);
        // The index is captured by value, since the loop variable no longer exists when the
        // handler runs.
        c.box->on_lost_focus = [this, i] { check_code(i); };
        c.find->on_click = [this, i] {
            const Value got = app().call(code_inputs[i].picker);
            if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
            codes[i].box->set_value(Value(text::trim(got.text())));
            check_code(i);
            // The focus moves on whether or not the picked code passed its check.
            forms::Control* next = i + 1 < codes.size() ? codes[i + 1].box : after_codes_;
            if (next) app().set_focus(*next);
        };
        y += 30;
    }
}

// Sets the check flags back to passed directly and does not call check_ok(), so the selector's
// enabled state is left to the caller.
void StockCodeFilterWindow::reset_filters() {
    for (forms::TextBox* t : {txt_sku1, txt_sku2}) {
        t->set_value(Value(std::string()));
        t->set_back_colour(frame::normal_colour);
    }
    for (forms::TextBox* t : {txt_desc1, txt_desc2})
        if (t) {
            t->set_value(Value(std::string()));
            t->set_back_colour(frame::normal_colour);
        }
    skus_ok_ = descs_ok_ = true;
    lbl_processing->set_visible(false);
    for (Code& c : codes) {
        c.box->set_value(Value(std::string()));
        c.box->set_back_colour(frame::normal_colour);
        c.desc->set_caption("");
        c.ok = true;
    }
}

// Both boxes lose their mark first, so a mark moves between From and To with the box last left,
// and correcting either box clears both.
bool StockCodeFilterWindow::check_order(forms::TextBox& from, forms::TextBox& to, bool to_left,
                                        const std::string& message) {
    from.set_back_colour(frame::normal_colour);
    to.set_back_colour(frame::normal_colour);
    bool ok = true;
    // One date is enough to compare as dates; the other box then reads as blank if it holds text,
    // and a blank end leaves the range open.
    if (from.value().kind() == Value::Kind::Date || to.value().kind() == Value::Kind::Date) {
        const Date lo = typed_date(from), hi = typed_date(to);
        ok = lo.blank() || hi.blank() || !(lo > hi);
    } else {
        const std::string lo = text::trim(typed_text(from)), hi = text::trim(typed_text(to));
        // Equal ends pass, and so does an empty end. The comparison is by character, not by
        // number: from B10 to B2 is in order because 1 sorts before 2. The width of 20 is the
        // boxes' maximum length.
        ok = lo.empty() || hi.empty() || !(text::pad_right(hi, 20) < text::pad_right(lo, 20));
    }
    if (ok) return true;
    (to_left ? to : from).set_back_colour(frame::mandatory_colour);
    // Leaving From in the wrong order is marked without a message, so the user can go on to To;
    // the false result disables the report either way.
    if (to_left) tell(message, "Invalid input");
    return false;
}

// An empty code passes as no filter. The description is cleared before the lookup, so a code that
// is not found never keeps the previous one's text.
void StockCodeFilterWindow::check_code(size_t i) {
    Code& c = codes[i];
    c.box->set_back_colour(frame::normal_colour);
    c.desc->set_caption("");
    c.ok = true;
    const std::string typed = code(i);
    if (!typed.empty()) {
        const CodeInput& in = code_inputs[i];
        // The code is padded to 8, the box's maximum length, so a two-character code gets six
        // characters of padding.
        const CodeCheck got = check_item_code(ctx(), in.kind, text::pad_right(typed, 8), false);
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

// Uses the stored results of the last checks and does not repeat them. inputs_ok() is skipped when
// a range has already failed, so an override must not count on being called each time.
void StockCodeFilterWindow::check_ok() {
    bool ok = skus_ok_ && descs_ok_ && inputs_ok();
    for (const Code& c : codes) ok = ok && c.ok;
    cmd_report->enable(ok);
}

}  // namespace acc::stock
