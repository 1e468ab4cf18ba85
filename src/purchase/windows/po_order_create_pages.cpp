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
    const int d = std::clamp(decimals, 0, 4);
    return d == 0 ? "99999999" : std::string(7 - d, '9') + "." + std::string(d, '9');
}
std::string each_mask(int decimals) {
    const int d = std::clamp(decimals, 0, 6);
    return d == 0 ? std::string(12, '9') : std::string(11 - d, '9') + "." + std::string(d, '9');
}

}  // namespace

void po_order_create::build_order(forms::Page& p) {
    struct Column {
        const char* heading;
        int width;
    };
    const Column columns[] = {{"Line", 30}, {"Quantity", 80}, {"Stock Code/SKU", 120}, {"Description of Item/Service", 200},
                              {"P/A", 70},  {"", 34},         {"Cost Each", 90},       {"Total Cost", 90}};
    int x = 6;
    std::array<int, 8> left{};
    for (size_t i = 0; i < std::size(columns); ++i) {
        left[i] = x;
        auto& h = p.add<forms::Label>("lbl_heading" + std::to_string(i + 1), columns[i].heading);
        h.move(x, 8, columns[i].width, 20);
        if (i == 5) lbl_tax_heading_ = &h;
        if (i >= 1) headings_[i - 1] = &h;
        if (i == 0) lbl_line_heading_ = &h;
        x += columns[i].width + 4;
    }
    for (int r = 0; r < visible_rows; ++r) {
        const int top = 32 + 26 * r;
        const std::string n = std::to_string(r + 1);
        Row& row = rows_[static_cast<size_t>(r)];
        row.number = &p.add<forms::Label>("lbl_row" + n, n);
        row.number->set_help_text("Line numbers of the Purchase Order.  Only 12 lines can be displayed at once, but a "
                                  "P/O can be up to 1,000 lines long. To see any additonal lines, left click on the "
                                  "scroll arrows at the bottom.");
        row.number->move(left[0], top + 3, columns[0].width, 20);
        forms::TextBox** boxes[] = {&row.q, &row.s, &row.d, &row.p, &row.t, &row.e, &row.a};
        const char* names[] = {"q", "s", "d", "p", "t", "e", "a"};
        for (size_t i = 0; i < std::size(boxes); ++i) {
            auto& b = p.add<forms::TextBox>(std::string("txt_") + names[i] + n, Value(std::string()));
            b.move(left[i + 1], top, columns[i + 1].width, 22);
            *boxes[i] = &b;
        }
        row.a->set_read_only(true);
        row.ins = &p.add<forms::Button>("cmd_ins" + n, "Ins");
        row.ins->move(x, top, 34, 22);
        row.del = &p.add<forms::Button>("cmd_del" + n, "Del");
        row.del->move(x + 36, top, 34, 22);
    }
    const int top = 32 + 26 * visible_rows + 12;
    auto total = [&](const char* name, const char* caption, int row) -> forms::Label& {
        auto& c = p.add<forms::Label>(std::string("lbl_") + name + "_caption", caption);
        c.move(left[6] - 120, top + 24 * row + 3, 210, 20);
        auto& v = p.add<forms::Label>(std::string("lbl_") + name, "0.00");
        v.move(left[7], top + 24 * row + 3, columns[7].width, 20);
        if (row == 1) lbl_tax_caption_ = &c;
        total_labels_[static_cast<size_t>(row)] = {&c, &v};
        return v;
    };
    lbl_goods_ = &total("goods", "Sub Total", 0);
    lbl_tax_ = &total("tax", "Total VAT", 1);
    lbl_total_ = &total("total", "Total Value", 2);
    cmd_tax_analysis_ = &p.add<forms::Button>("cmd_tax_analysis", "TaxAnl");
    cmd_tax_analysis_->move(left[1], top + 30, 100, 26);
    // The analysis handed over as the window's parameters: per code in use, the code,
    // its goods and the tax of each level.
    cmd_tax_analysis_->on_click = [this] {
        const PoTotals t = totals();
        std::vector<Value> analysis;
        for (int c = 0; c < frame::tax_code_count; ++c) {
            const auto& row = t.tax_anal[static_cast<size_t>(c)];
            if (row[4].is_zero()) continue;
            analysis.push_back(Value(text::pad_left(std::to_string(c), 2)));
            analysis.push_back(Value(row[4]));
            for (size_t level = 0; level < 4; ++level) analysis.push_back(Value(row[level]));
        }
        app().open("sl_tran_invoice_basic_tax", analysis);
    };
    lbl_currency_ = &p.add<forms::Label>("lbl_currency_flag", "");
    lbl_currency_->move(left[1], top + 3, 200, 20);
}

void po_order_create::show_rows() {
    const PoSettings& s = order_.settings;
    for (int r = 0; r < visible_rows; ++r) {
        Row& row = rows_[static_cast<size_t>(r)];
        const int i = order_.lines.offset() + r + 1;
        const PoLineRow& l = order_.lines.row(i);
        row.number->set_caption(std::to_string(i));
        row.q->set_input_mask(quantity_mask(s.quantity_decimals));
        row.e->set_input_mask(each_mask(s.cost_decimals));
        // Numbers of 0 show blank.
        auto number = [](const Decimal& n) { return n.is_zero() ? Value() : Value(n); };
        row.q->set_value(number(l.qty));
        row.s->set_value(Value(text::rtrim(l.code)));
        row.d->set_value(Value(text::rtrim(l.desc)));
        row.p->set_value(Value(text::rtrim(l.panal)));
        row.t->set_value(Value(text::trim(l.taxcode)));
        row.e->set_value(number(l.ceach));
        row.a->set_value(number(l.amount));
    }
    show_totals();
}

void po_order_create::show_totals() {
    const frame::CompanyContext& co = app().company();
    const PoTotals t = totals();
    lbl_goods_->set_caption(t.goods.round(2).to_string(2));
    lbl_tax_->set_caption(t.tax.round(2).to_string(2));
    lbl_total_->set_caption(t.total().to_string(2));
    lbl_currency_->set_caption(order_.curr.empty() || order_.curr == co.app_currency
                                   ? std::string()
                                   : "Currency: " + text::trim(order_.curr));
}

}  // namespace acc::purchase
