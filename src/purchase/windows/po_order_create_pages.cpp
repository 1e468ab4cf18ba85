// The purchase order entry window's pages: the twelve rows of the Order page over the
// order's line array with the totals, and the Details page's fields.
#include <algorithm>

#include "access/rights.h"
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
    const Column columns[] = {{"", 30},    {"Quantity", 80}, {"Stock Code", 130}, {"Description", 180},
                              {"Anl", 70}, {"", 34},         {"Cost Each", 100},  {"Amount", 100}};
    int x = 6;
    std::array<int, 8> left{};
    for (size_t i = 0; i < std::size(columns); ++i) {
        left[i] = x;
        auto& h = p.add<forms::Label>("lbl_heading" + std::to_string(i + 1), columns[i].heading);
        h.move(x, 8, columns[i].width, 20);
        if (i == 5) lbl_tax_heading_ = &h;
        x += columns[i].width + 4;
    }
    for (int r = 0; r < visible_rows; ++r) {
        const int top = 32 + 26 * r;
        const std::string n = std::to_string(r + 1);
        Row& row = rows_[static_cast<size_t>(r)];
        row.number = &p.add<forms::Label>("lbl_row" + n, n);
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
        return v;
    };
    lbl_goods_ = &total("goods", "Sub Total", 0);
    lbl_tax_ = &total("tax", "Total VAT", 1);
    lbl_total_ = &total("total", "Total Value", 2);
    lbl_currency_ = &p.add<forms::Label>("lbl_currency", "");
    lbl_currency_->move(left[1], top + 3, 200, 20);
}

void po_order_create::build_details(forms::Page& p) {
    int top = 12;
    auto field = [&](const char* name, const char* caption, int width, int max_length) -> forms::TextBox& {
        p.add<forms::Label>(std::string("lbl_") + name, caption).move(10, top + 3, 170, 20);
        auto& b = p.add<forms::TextBox>(std::string("txt_") + name, Value(std::string()));
        b.move(186, top, width, 22);
        if (max_length) b.set_max_length(max_length);
        top += 28;
        return b;
    };
    txt_desc_ = &field("desc", "Description", 200, 20);
    txt_odate_ = &field("odate", "Order date", 110, 0);
    txt_ddate_ = &field("ddate", "Delivery date", 110, 0);
    txt_dept_ = &field("dept", "Department", 100, 8);
    txt_auth_ = &field("auth", "Authorised by", 100, 8);
    txt_currency_ = &field("currency", "Currency", 60, 3);
    top += 8;
    txt_cust_name_ = &field("cust_name", "Customer name", 340, 40);
    txt_cust_tel_ = &field("cust_tel", "Telephone", 200, 20);
    txt_cust_ref_ = &field("cust_ref", "Customer's order ref.", 160, 15);
    cmd_customer_account_ = &p.add<forms::Button>("cmd_customer_account", "Customer Account");
    cmd_customer_account_->move(186, top, 160, 26);
    // The customer's account, when the user may still open the sales ledger.
    cmd_customer_account_->on_click = [this] {
        if (app().rights().may_open(company::Area::sales_ledger) && !text::trim(order_.ccode).empty())
            app().doform("sl_account_details", {Value(order_.ccode)});
    };
    p.add<forms::Label>("lbl_daddr", "Delivery address").move(560, 12, 200, 20);
    edt_daddr_ = &p.add<forms::EditBox>("edt_daddr");
    edt_daddr_->move(560, 36, 260, 150);
    p.add<forms::Label>("lbl_notes", "Notes").move(560, 196, 200, 20);
    edt_notes_ = &p.add<forms::EditBox>("edt_notes");
    edt_notes_->move(560, 220, 260, 150);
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
    const PoTotals t = po_totals(order_.lines, co.app_tax_tables, !co.app_notax, order_.esd_calc, Decimal(0));
    lbl_goods_->set_caption(t.goods.round(2).to_string(2));
    lbl_tax_->set_caption(t.tax.round(2).to_string(2));
    lbl_total_->set_caption(t.total().to_string(2));
    lbl_currency_->set_caption(order_.curr.empty() || order_.curr == co.app_currency
                                   ? std::string()
                                   : "Currency: " + text::trim(order_.curr));
}

void po_order_create::show_details() {
    if (!txt_desc_) return;
    txt_desc_->set_value(Value(text::rtrim(order_.desc)));
    txt_odate_->set_value(order_.odate.blank() ? Value(std::string()) : Value(order_.odate));
    txt_ddate_->set_value(order_.ddate.blank() ? Value(std::string()) : Value(order_.ddate));
    txt_dept_->set_value(Value(text::rtrim(order_.dept)));
    txt_auth_->set_value(Value(text::rtrim(order_.auth_by)));
    txt_currency_->set_value(Value(text::trim(order_.curr)));
    txt_cust_name_->set_value(Value(text::rtrim(order_.cust_name)));
    txt_cust_tel_->set_value(Value(text::rtrim(order_.cust_tel)));
    txt_cust_ref_->set_value(Value(text::rtrim(order_.cust_ref)));
    for (forms::TextBox* b : {txt_cust_name_, txt_cust_tel_}) b->set_read_only(!order_.customer_editable);
    txt_cust_ref_->set_read_only(!order_.customer_editable && !order_.reference_editable);
    cmd_customer_account_->set_enabled(order_.customer_account);
    edt_daddr_->set_value(Value(order_.daddr));
    edt_notes_->set_value(Value(order_.notes));
    show_totals();
}

}  // namespace acc::purchase
