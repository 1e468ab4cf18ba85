// The purchase order entry window's side columns and arrows: "F" (the item picker) and
// "A" (the item's usage analysis) of each row, the retail each, the right-click detail
// windows of the codes, and the four scroll arrows with their colours and help lines.
#include "access/rights.h"
#include "frame/procs/drilldown.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "platform/sys/text.h"
#include "purchase/windows/po_order_create.h"

namespace acc::purchase {

using forms::Icon;

namespace {
constexpr const char* wheel_too =
    "  When the mouse pointer is over the body of the Purchase Order you can also use the mouse wheel.";
bool blank(const std::string& s) { return text::trim(s).empty(); }
}  // namespace

void po_order_create::reset_arrows() {
    for (ui::scroll_arrow* a : {scroll_up4_, scroll_down4_, scroll_up12_, scroll_down12_}) a->resetcolor();
}

// Scrolls `times` steps of `lines` each; nothing moves while no supplier is chosen.
void po_order_create::scroll(int lines, int times) {
    if (!supplier_ok_) return;
    for (int k = 0; k < times; ++k) order_.lines.scroll_note(lines);
    show_rows();
}

bool po_order_create::valid_b(int r) {
    if (!may_hold(r, *rows_[r].b)) return false;
    if (!PoLines::holds_line(line_of(r))) return true;
    PoLineRow& line = order_.lines.row(line_of(r));
    line.sell = amount_of(rows_[r].b->value());
    if (line.sell < Decimal(0)) {
        app().message_box("The 'Retail Each' can not be less than zero.  ", "Invalid input", Icon::Exclamation);
        line.sell = Decimal(0);
        rows_[r].b->set_value(Value());
    }
    return true;
}

// A line of a stock item is marked as looked at (its "A" bold while the window is open)
// and the item's usage analysis opens.
void po_order_create::analysis(int r) {
    if (!supplier_ok_ || !PoLines::holds_line(line_of(r))) return;
    PoLineRow& line = order_.lines.row(line_of(r));
    if (blank(line.scode) || line.scode == "NEW") return;
    line.analysed = 1;
    rows_[r].anal->set_font_bold(true);
    app().open("sc_stock_analysis", {Value(line.scode)});
}

void po_order_create::bind_side_columns() {
    const std::string find_help = "Single left click to locate a stock item.";
    const std::string anal_help =
        "Display basic stock item useage analysis. This may help you determine whether to order this item or not, "
        "and/or how many units to order.";
    const std::string retail_help = "Retail price of item, as given in the item details.  In the ledger currency.";
    auto wheel = [this](int steps, const forms::PointerEvent&) { scroll(steps > 0 ? -1 : 1); };
    for (int r = 0; r < visible_rows; ++r) {
        Row& row = rows_[static_cast<size_t>(r)];
        const bool last = r == visible_rows - 1;
        for (forms::Control* c : std::initializer_list<forms::Control*>{row.find, row.find_shape}) {
            c->set_help_text(find_help);
            c->on_click = [this, r] { find_sku(r); };
            if (last) c->on_mouse_enter = [this] { reset_arrows(); };
        }
        for (forms::Control* c : std::initializer_list<forms::Control*>{row.anal, row.anal_shape}) {
            c->set_help_text(anal_help);
            c->on_click = [this, r] { analysis(r); };
        }
        for (forms::Control* c : std::initializer_list<forms::Control*>{row.find, row.anal, row.b}) c->on_mouse_wheel = wheel;
        row.b->set_help_text(retail_help);
        row.b->set_read_only(false);
        row.b->on_valid = [this, r] { return valid_b(r); };
        // A blank row's retail is passed over, as its codes and cost are.
        row.b->on_got_focus = [this, r] {
            if (blank(text_of(rows_[r].s->value())) && blank(text_of(rows_[r].d->value()))) next_row(r, true);
        };

        // Right-click: the details of the line's item, analysis code or tax code.
        const auto line = [this, r]() -> const PoLineRow& { return order_.lines.row(line_of(r)); };
        for (forms::TextBox* b : {row.s, row.d})
            b->on_right_click = [this, line] {
                const std::string scode = line().scode;
                if (app().rights().may_open(company::Area::stock) && !blank(scode) && scode != "NEW")
                    frame::open_stock_item(app(), scode);
            };
        row.p->on_right_click = [this, line] {
            if (!blank(line().panal)) app().open("app_details_purchase_code", {Value(line().panal)});
        };
        row.t->on_right_click = [this, line] {
            if (!blank(line().taxcode)) app().open("app_details_tax_code", {Value(line().taxcode)});
        };
        if (last) {
            row.q->on_mouse_move = [this] { reset_arrows(); };
            row.s->on_mouse_move = [this] { reset_arrows(); };
        }
    }

    // The arrows: four lines or a page up and down.
    const struct {
        ui::scroll_arrow* arrow;
        int lines, times;
        const char* help;
    } arrows[] = {
        {scroll_down12_, 12, 1, "Left click to scroll purchase order details down one page (12 lines)."},
        {scroll_up4_, -1, 4, "Left click to scroll purchase order details up 4 lines."},
        {scroll_up12_, -12, 1, "Left click to scroll purchase order details up one page (12 lines)."},
        {scroll_down4_, 1, 4, "Left click to scroll purchase order details down 4 lines."},
    };
    for (const auto& a : arrows) {
        a.arrow->set_help_text(std::string(a.help) + wheel_too);
        a.arrow->on_click = [this, lines = a.lines, times = a.times] { scroll(lines, times); };
    }
    lbl_scroll_->set_help_text("Click one of the arrows to scroll." + std::string(wheel_too));
    lbl_scroll_->on_mouse_enter = [this] { reset_arrows(); };
    shp_scroll_->set_help_text("Click one of the arrows to scroll.");
    lbl_find_hint_->on_mouse_enter = [this] { reset_arrows(); };
    pgf_.page(1).on_mouse_move = [this] {
        reset_arrows();
        set_help_line("");
    };
    lbl_rows_heading_->set_help_text("Insert or delete lines in the purchase order.");
    lbl_retail_heading_->set_help_text(retail_help);
    const std::string ins_help =
        "Insert blank line into purchase order.  You may leave this line blank, or enter another stock item, or just a "
        "note to your supplier (if you leave the Quantity field  blank).";
    for (Row& row : rows_) {
        row.ins->set_help_text(ins_help);
        row.del->set_help_text("Delete this line in the purchase order.");
    }
}

// Remembered entries of the codes typed here, for a user with autocomplete on for their
// kinds: stock codes (1), suppliers (3), analysis codes (5), currencies (9) and
// departments (13). Only codes that were found are kept.
void po_order_create::remember_inputs() {
    for (int r = 0; r < visible_rows; ++r) {
        const auto line = [this, r]() -> const PoLineRow& { return order_.lines.row(line_of(r)); };
        frame::remember_entries(*this, *rows_[r].s, 1, {}, [line] {
            const std::string& scode = line().scode;
            return !blank(scode) && scode != "NEW";
        });
        frame::remember_entries(*this, *rows_[r].p, 5, {}, [line] { return !blank(line().panal); });
    }
    frame::remember_entries(*this, txt_supplier_, 3, {}, [this] { return supplier_ok_; });
    frame::remember_entries(*this, *txt_currency_, 9, {}, [this] { return currency_ok_; });
    frame::remember_entries(*this, *txt_dept_, 13, {}, [this] { return !details_flags_(*txt_dept_); });
}

}  // namespace acc::purchase
