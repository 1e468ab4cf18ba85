// The stock item window: the "Selling" and "Purchasing" sub-pages of "Details".
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

// A caption and its input; `kept` receives the caption for a builder that keeps it.
forms::TextBox& input(forms::Page& p, const char* caption, const std::string& name, int width, int x, int y, int caption_w,
                      int box_w, forms::Label** kept = nullptr) {
    auto& l = p.add<forms::Label>("lbl_" + name.substr(4), caption);
    l.move(x, y + 2, caption_w, 20);
    if (kept) *kept = &l;
    auto& b = p.add<forms::TextBox>(name);
    b.set_max_length(width);
    b.move(x + caption_w + 2, y, box_w, 22);
    return b;
}
forms::TextBox& amount(forms::Page& p, const char* caption, const std::string& name, int x, int y, int caption_w,
                       forms::Label** kept = nullptr) {
    auto& b = input(p, caption, name, 0, x, y, caption_w, 110, kept);
    b.set_value(Value(Decimal(0)));
    b.set_input_mask("999999999.99");
    return b;
}
forms::TextBox& flag(forms::Page& p, const char* caption, const std::string& name, int x, int y, int caption_w) {
    auto& b = input(p, caption, name, 1, x, y, caption_w, 24);
    b.set_format("!");
    return b;
}
forms::TextBox& code(forms::Page& p, const char* caption, const std::string& name, int width, int x, int y, int caption_w,
                     int box_w) {
    auto& b = input(p, caption, name, width, x, y, caption_w, box_w);
    b.set_format("!");
    return b;
}
forms::Button& finder(forms::Page& p, const std::string& name, int x, int y) {
    auto& b = p.add<forms::Button>(name, "...");
    b.move(x, y - 1, 28, 24);
    return b;
}
forms::Label& desc(forms::Page& p, const std::string& name, int x, int y, int w) {
    auto& l = p.add<forms::Label>(name, "");
    l.move(x, y + 2, w, 20);
    return l;
}

}  // namespace

SellingControls build_selling_page(forms::Page& p) {
    SellingControls s;
    constexpr int cw = 110, x2 = 500;
    s.retail = &amount(p, "Our Price", "txt_retail", 8, 8, cw);
    s.retail_note = &desc(p, "lbl_retail_note", 234, 8, 160);
    s.retper = &amount(p, "Price Per", "txt_retper", 8, 34, cw);
    s.uoi = &amount(p, "Unit of Issue", "txt_uoi", 8, 60, cw);
    s.sell = &flag(p, "OK to Sell", "txt_sell", 8, 86, cw);
    s.taxcode = &input(p, "Tax code", "txt_taxcode", 2, 8, 112, cw, 40, &s.tax_caption);
    s.find_tax = &finder(p, "cmd_find_tax", 164, 112);
    s.tax_desc = &desc(p, "lbl_tax_desc", 196, 112, 260);
    s.sdcode = &code(p, "Sales Discount", "txt_sdcode", 8, 8, 138, cw, 90);
    s.find_sdcode = &finder(p, "cmd_find_sdcode", 214, 138);
    s.sdcode_desc = &desc(p, "lbl_sdcode_desc", 246, 138, 220);
    s.sacode = &code(p, "Sales Analysis", "txt_sacode", 8, 8, 164, cw, 90);
    s.find_sacode = &finder(p, "cmd_find_sacode", 214, 164);
    s.sacode_desc = &desc(p, "lbl_sacode_desc", 246, 164, 220);
    s.surchg = &amount(p, "Surcharge", "txt_surchg", 8, 190, cw);
    s.comm = &amount(p, "Commission", "txt_comm", 8, 216, cw);
    p.add<forms::Label>("lbl_ctype", "Comm Type").move(8, 244, cw, 20);
    s.ctype = &p.add<forms::ComboBox>("cbo_ctype");
    s.ctype->move(120, 242, 130, 22);
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        s.price[i] = &amount(p, "Band", "txt_price" + n, x2, 8 + 26 * i, cw, &s.price_caption[i]);
    }
    s.copy_price = &p.add<forms::Button>("cmd_copy_price", "Copy 'Our Price'");
    s.copy_price->move(x2 + cw + 2, 140, 140, 26);
    return s;
}

PurchasingControls build_purchasing_page(forms::Page& p) {
    PurchasingControls u;
    constexpr int cw = 130, x2 = 480;
    u.qty_min = &amount(p, "Minimum Quantity", "txt_qty_min", 8, 8, cw);
    u.qty_max = &amount(p, "Maximum Quantity", "txt_qty_max", 8, 34, cw);
    u.qty_ord = &amount(p, "Re-order Level", "txt_qty_ord", 8, 60, cw);
    u.nsi = &flag(p, "Non-stock Item", "txt_nsi", 8, 86, cw);
    u.isa = &flag(p, "Item Still Available", "txt_isa", 8, 112, cw);
    u.pdcode = &code(p, "Purchase Discount", "txt_pdcode", 8, x2, 8, cw, 90);
    u.find_pdcode = &finder(p, "cmd_find_pdcode", x2 + cw + 96, 8);
    u.pdcode_desc = &desc(p, "lbl_pdcode_desc", x2 + cw + 128, 8, 200);
    u.pacode = &code(p, "Purchase Analysis", "txt_pacode", 8, x2, 34, cw, 90);
    u.find_pacode = &finder(p, "cmd_find_pacode", x2 + cw + 96, 34);
    u.pacode_desc = &desc(p, "lbl_pacode_desc", x2 + cw + 128, 34, 200);
    u.cost = &amount(p, "Cost Price", "txt_cost", x2, 60, cw);
    u.cstper = &amount(p, "Price Per", "txt_cstper", x2, 86, cw);
    u.cstsup = &p.add<forms::CheckBox>("chk_cstsup", "Update LIST cost in supplier records");
    u.cstsup->move(x2, 114, 320, 22);
    return u;
}

// The checks of the single inputs come with the pages' own rules; until then every input
// runs the window's check when it is left (bound by the frame).
void wire_details_pages(sc_stock_details&) {}

}  // namespace acc::stock
