// The purchase order entry window's Order page: the twelve rows over the order's line
// array with the totals.
#include <algorithm>

#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/windows/po_order_create.h"

namespace acc::purchase {

namespace {

// Input masks by decimals: quantities 0 to 4, costs and prices each 0 to 6 (12 places).
std::string quantity_mask(int decimals) {
    // Every mask is 8 characters wide, point included: 2 decimals give "99999.99" and 4 give
    // "999.9999". A setting outside 0 to 4 is brought to the nearer end, which also keeps the
    // count of nines above zero.
    const int d = std::clamp(decimals, 0, 4);
    return d == 0 ? "99999999" : std::string(7 - d, '9') + "." + std::string(d, '9');
}
std::string each_mask(int decimals) {
    // The width is always 12 characters: 2 decimals give nine nines, the point and two more, and 6
    // decimals give "99999.999999".
    const int d = std::clamp(decimals, 0, 6);
    return d == 0 ? std::string(12, '9') : std::string(11 - d, '9') + "." + std::string(d, '9');
}

}  // namespace

// All controls of the page are created here and their pointers kept in the window's members.
// show_rows, set_help_texts and bind_rows go through those pointers, so this has to run before
// them.
void po_order_create::build_order(forms::Page& p) {
    // The columns in the order the cursor takes them: line number, quantity, F, stock code,
    // description, analysis code, tax code, retail each, cost each, total, A, Ins and Del.
    struct Column {
        const char* heading;
        int width;
    };
    // The values index both the column table and the left edges, so a new column needs its place
    // here and in the table at the same position. c_count stays last because it gives the sizes.
    enum { c_line, c_q, c_f, c_s, c_d, c_p, c_t, c_b, c_e, c_a, c_anal, c_ins, c_del, c_count };
    const Column columns[c_count] = {{"Line", 28},        {"Quantity", 64},  {"", 14},
                                     {"Stock Code/SKU", 100}, {"Description of Item/Service", 164},
                                     {"P/A", 58},         {"", 30},          {"Retail Each", 78},
                                     {"Cost Each", 78},   {"Total Cost", 84}, {"", 14},
                                     {"Line", 30},        {"", 30}};
    std::array<int, c_count + 1> left{};
    left[0] = 4;
    // Each column starts 2 beyond the end of the one before: Line at 4 with width 28 puts Quantity
    // at 34, and its 64 puts F at 100. The extra last entry, 802, is where the scroll arrows are
    // placed from.
    for (int i = 0; i < c_count; ++i) left[i + 1] = left[i] + columns[i].width + 2;
    auto heading = [&](int i, const std::string& name) -> forms::Label& {
        auto& h = p.add<forms::Label>(name, columns[i].heading);
        h.move(left[i], 8, columns[i].width, 20);
        return h;
    };
    lbl_line_heading_ = &heading(c_line, "lbl_heading1");
    // Named as before the side columns came: lbl_heading2 to 8 over q, s, d, p, t, e, a.
    const int entry[] = {c_q, c_s, c_d, c_p, c_t, c_e, c_a};
    // The index gives both the name and the place in headings_: k = 0 is "lbl_heading2" and k = 6
    // is "lbl_heading8". The retail column is not in this list and gets its heading separately, so
    // the help texts do not have to allow for it.
    for (size_t k = 0; k < std::size(entry); ++k)
        headings_[k] = &heading(entry[k], "lbl_heading" + std::to_string(k + 2));
    // Index 4 is the tax code column in the entry list. Its caption in the column table is empty,
    // so the pointer is kept under a name of its own.
    lbl_tax_heading_ = headings_[4];
    lbl_retail_heading_ = &heading(c_b, "lbl_retail_heading");
    lbl_rows_heading_ = &p.add<forms::Label>("lbl_rows_heading", "Line");
    // One heading spans the Ins and Del columns: 30 and 30 plus the gap of 2 make 62.
    lbl_rows_heading_->move(left[c_ins], 8, columns[c_ins].width + columns[c_del].width + 2, 20);
    for (int r = 0; r < visible_rows; ++r) {
        // Rows are 24 apart and their boxes 22 high, which leaves a gap of 2: the first starts at
        // 32 and the twelfth at 296.
        const int top = 32 + 24 * r;
        const std::string n = std::to_string(r + 1);
        Row& row = rows_[static_cast<size_t>(r)];
        row.number = &p.add<forms::Label>("lbl_row" + n, n);
        row.number->set_help_text("Line numbers of the Purchase Order.  Only 12 lines can be displayed at once, but a "
                                  "P/O can be up to 1,000 lines long. To see any additonal lines, left click on the "
                                  "scroll arrows at the bottom.");
        row.number->move(left[c_line], top + 3, columns[c_line].width, 20);
        // The boxes behind F and A first, so that the letters lie over them.
        row.find_shape = &p.add<forms::Shape>("shp_find" + n);
        row.find = &p.add<forms::Label>("lbl_find" + n, "F");
        row.anal_shape = &p.add<forms::Shape>("shp_anal" + n);
        row.anal = &p.add<forms::Label>("lbl_anal" + n, "A");
        for (auto [box, letter, col] : {std::tuple{row.find_shape, row.find, c_f}, {row.anal_shape, row.anal, c_anal}}) {
            box->move(left[col], top, columns[col].width, 22);
            box->set_back_colour(forms::rgb(192, 192, 192));
            box->set_tag("dnc");
            letter->move(left[col] + 3, top + 3, columns[col].width - 4, 18);
            letter->set_transparent(true);
        }
        row.find->set_tool_tip("Find a stock item");
        row.find_shape->set_tool_tip("Find a stock item");
        // boxes, names and cols are read with the same index, so they must stay in step. The
        // pointers to the row's members let one loop create each box and store it in its place.
        forms::TextBox** boxes[] = {&row.q, &row.s, &row.d, &row.p, &row.t, &row.b, &row.e, &row.a};
        const char* names[] = {"q", "s", "d", "p", "t", "b", "e", "a"};
        const int cols[] = {c_q, c_s, c_d, c_p, c_t, c_b, c_e, c_a};
        for (size_t i = 0; i < std::size(boxes); ++i) {
            auto& b = p.add<forms::TextBox>(std::string("txt_") + names[i] + n, Value(std::string()));
            b.move(left[cols[i]], top, columns[cols[i]].width, 22);
            b.set_tag("dnc");
            *boxes[i] = &b;
        }
        // This is the length at which the description is stored in the line, so the box takes no
        // more than the line can keep.
        row.d->set_max_length(45);
        row.a->set_read_only(true);
        row.ins = &p.add<forms::Button>("cmd_ins" + n, "Ins");
        row.ins->move(left[c_ins], top, columns[c_ins].width, 22);
        row.ins->set_tool_tip("Insert a new text line");
        row.del = &p.add<forms::Button>("cmd_del" + n, "Del");
        row.del->move(left[c_del], top, columns[c_del].width, 22);
        row.del->set_tool_tip("Delete this text line");
    }
    // The arrows beside the rows: a page and four lines up at the top, four lines and a
    // page down at the bottom, "S C R O L L" between them.
    const int xs = left[c_count] + 2, bottom = 32 + 24 * visible_rows;
    scroll_up12_ = &p.add<ui::scroll_up>("shp_scroll_up2");
    scroll_up4_ = &p.add<ui::scroll_up>("shp_scroll_up1");
    scroll_down4_ = &p.add<ui::scroll_down>("shp_scroll_down2");
    scroll_down12_ = &p.add<ui::scroll_down>("shp_scroll_down1");
    scroll_up12_->move(xs, 32, 22, 22);
    scroll_up4_->move(xs, 58, 22, 22);
    scroll_down4_->move(xs, bottom - 50, 22, 22);
    scroll_down12_->move(xs, bottom - 24, 22, 22);
    shp_scroll_ = &p.add<forms::Shape>("shp_scroll");
    // The bar fills the space between the two pairs of arrows with a gap of 4 at each end: it runs
    // from 84 to 266, and the lower pair starts at 270.
    shp_scroll_->move(xs, 84, 22, bottom - 138);
    shp_scroll_->set_tag("dnc");
    lbl_scroll_ = &p.add<forms::Label>("lbl_scroll", "S C R O L L");
    lbl_scroll_->move(xs + 5, 96, 14, bottom - 162);
    lbl_scroll_->set_transparent(true);

    const int top = bottom + 10;
    auto total = [&](const char* name, const char* caption, int row) -> forms::Label& {
        auto& c = p.add<forms::Label>(std::string("lbl_") + name + "_caption", caption);
        // The caption starts 100 left of the cost column and ends 4 short of the figure, which
        // stands under the total cost column.
        c.move(left[c_e] - 100, top + 22 * row + 3, 176, 20);
        auto& v = p.add<forms::Label>(std::string("lbl_") + name, "0.00");
        v.move(left[c_a], top + 22 * row + 3, columns[c_a].width, 20);
        if (row == 1) lbl_tax_caption_ = &c;
        // The row number is also the index of the caption and figure pair. set_help_texts gives
        // its texts by that index: goods, tax, total.
        total_labels_[static_cast<size_t>(row)] = {&c, &v};
        return v;
    };
    lbl_goods_ = &total("goods", "Sub Total", 0);
    lbl_tax_ = &total("tax", "Total VAT", 1);
    lbl_total_ = &total("total", "Total Value", 2);
    cmd_tax_analysis_ = &p.add<forms::Button>("cmd_tax_analysis", "TaxAnl");
    cmd_tax_analysis_->move(left[c_q], top, 100, 26);
    // The analysis handed over as the window's parameters: per code in use, the code,
    // its goods and the tax of each level.
    cmd_tax_analysis_->on_click = [this] {
        // The totals are worked out at the click, so the analysis shows the lines as they are
        // then.
        const PoTotals t = totals();
        std::vector<Value> analysis;
        for (int c = 0; c < frame::tax_code_count; ++c) {
            const auto& row = t.tax_anal[static_cast<size_t>(c)];
            // Element 4 holds the goods of the code and elements 0 to 3 the tax of the levels. A
            // code with goods of 0 is left out, so each code sent adds exactly six values: two
            // codes in use make twelve.
            if (row[4].is_zero()) continue;
            analysis.push_back(Value(text::pad_left(std::to_string(c), 2)));
            analysis.push_back(Value(row[4]));
            for (size_t level = 0; level < 4; ++level) analysis.push_back(Value(row[level]));
        }
        app().open("sl_tran_invoice_basic_tax", analysis);
    };
    lbl_currency_ = &p.add<forms::Label>("lbl_currency_flag", "");
    lbl_currency_->move(left[c_q] + 108, top + 4, 80, 20);
    lbl_currency_->set_help_text("Purchase Order in this currency, it is NOT in the usual default ledger currency. The "
                                 "currency used will be specified in the supplier details.");
    lbl_right_click_ = &p.add<forms::Label>("lbl_right_click",
                                            "Right click in 'Stock Code' or Description' to see full item details.");
    // The width stops 10 short of the totals' captions, which start 100 left of the cost column.
    lbl_right_click_->move(left[c_q], top + 32, left[c_e] - 110 - left[c_q], 36);
    lbl_find_hint_ = &p.add<forms::Label>(
        "lbl_find_hint",
        "Left click on 'F' to find a stock item.  Left click on 'A' to display stock item sales analysis details if "
        "necessary to help you decide whether to order the item.  This will include sales data and a graph.");
    lbl_find_hint_->move(left[c_line], top + 72, left[c_count] + 20 - left[c_line], 36);
}

// The boxes are overwritten from the line array, so a handler has to store an entry before it
// calls this, or the entry is lost. That same effect is what clears a refused entry in row 1,000.
void po_order_create::show_rows() {
    const PoSettings& s = order_.settings;
    for (int r = 0; r < visible_rows; ++r) {
        Row& row = rows_[static_cast<size_t>(r)];
        const int i = order_.lines.offset() + r + 1;
        const PoLineRow& l = order_.lines.row(i);
        row.number->set_caption(std::to_string(i));
        // The masks are set at every redraw, so a change in the order's decimal settings shows
        // without building the page again.
        row.q->set_input_mask(quantity_mask(s.quantity_decimals));
        row.e->set_input_mask(each_mask(s.cost_decimals));
        // Numbers of 0 show blank.
        auto number = [](const Decimal& n) { return n.is_zero() ? Value() : Value(n); };
        row.b->set_input_mask(each_mask(s.sell_decimals));
        row.q->set_value(number(l.qty));
        row.s->set_value(Value(text::rtrim(l.code)));
        row.d->set_value(Value(text::rtrim(l.desc)));
        row.p->set_value(Value(text::rtrim(l.panal)));
        // The tax code is trimmed on both sides, unlike the other codes, because a single digit is
        // stored with a blank before it.
        row.t->set_value(Value(text::trim(l.taxcode)));
        row.b->set_value(number(l.sell));
        row.e->set_value(number(l.ceach));
        row.a->set_value(number(l.amount));
        // A bold A marks a line whose analysed member is not 0.
        row.anal->set_font_bold(l.analysed != 0);
    }
    show_totals();
}

// This can be called without show_rows when only the tax has changed, as valid_t does; the row
// boxes are left alone. The figures always carry two decimals, so 5 is shown as 5.00.
void po_order_create::show_totals() {
    const PoTotals t = totals();
    lbl_goods_->set_caption(t.goods.round(2).to_string(2));
    lbl_tax_->set_caption(t.tax.round(2).to_string(2));
    lbl_total_->set_caption(t.total().to_string(2));
}

}  // namespace acc::purchase
