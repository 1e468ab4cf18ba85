// The parts counter's four pages: their controls, and where both layouts put them.
#include "counter/windows/gw_part_sales_counter.h"

namespace acc::counter {

namespace {

// Where a control stands: its parent's coordinates.
struct Box {
    forms::Control* c;
    int x, y, w, h;
};
// The boxes are moved through their pointers without a test, so each control listed must exist
// already. Controls that may be null, such as the first discount label, are moved outside this
// helper.
void place_all(std::initializer_list<Box> boxes) {
    for (const Box& b : boxes) b.c->move(b.x, b.y, b.w, b.h);
}

}  // namespace

// The page creates the controls and the members keep their addresses, for the handlers and for
// place() to use. No position is given here, so place() must run after all four build methods.
void gw_part_sales_counter::build_parts_page() {
    forms::Page& p = page_parts_;
    lbl_pct_head_ = &p.add<forms::Label>("lbl_pct_head", "Disc%");
    lbl_inc_head_ = &p.add<forms::Label>("lbl_inc_head", "Inc. VAT");
    lbl_ex_head_ = &p.add<forms::Label>("lbl_ex_head", "Ex. VAT");
    // The first price row is the retail price; the other five captions start blank. Names end in 0
    // to 5 here, while the grid and the tax table count theirs from 1.
    const char* captions[] = {"Retail", "", "", "", "", ""};
    for (size_t i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        price_caption_[i] = &p.add<forms::Label>("lbl_price_caption" + n, captions[i]);
        price_[i] = &p.add<forms::Label>("lbl_price" + n, "");
        // The retail row has no discount label, so pct_[0] is null and code that walks pct_ must
        // test for it, as place() does.
        pct_[i] = i == 0 ? nullptr : &p.add<forms::Label>("lbl_pct" + n, "");
    }
    lbl_price_notice_ = &p.add<forms::Label>("lbl_price_notice", "");
    lbl_price_notice_->set_font_bold(true);
    lbl_price_notice_->set_visible(false);
    lbl_this_sale_ = &p.add<forms::Label>("lbl_this_sale", "THIS SALE");
    lbl_this_sale_->set_font_bold(true);
    // Hidden until show_totals finds a sale value other than zero, and hidden again when the value
    // returns to zero.
    lbl_this_sale_->set_visible(false);
    lbl_tax_code_ = &p.add<forms::Label>("lbl_tax_code", "VAT Code");
    lbl_cost_caption_ = &p.add<forms::Label>("lbl_cost_caption", "Cost (each)");
    txt_cost_ = &p.add<forms::TextBox>("txt_cost");
    txt_cost_->set_read_only(true);
    cmd_sell_ = &p.add<forms::Button>("cmd_sell", "Sell Part");
    cmd_item_details_ = &p.add<forms::Button>("cmd_item_details", "Item Details");
    cmd_purchase_history_ = &p.add<forms::Button>("cmd_purchase_history", "Purchase History");
    cmd_find_code_ = &p.add<forms::Button>("cmd_find_code", "Find by Code");
}

// Builds the controls that wire_grid, refresh_row and show_totals work on, so it has to run before
// any of them.
void gw_part_sales_counter::build_text_page() {
    forms::Page& p = page_text_;
    const char* heads[] = {"Line", "Quantity", "Stock Code or Description of Item/Service", "S/A", "VAT", "Retail",
                           "Amount"};
    // The loop runs to the size of headings_, so that array may have no more entries than the
    // seven texts above. place() keeps the same order for its x positions and widths.
    for (size_t k = 0; k < headings_.size(); ++k)
        headings_[k] = &p.add<forms::Label>("head" + std::to_string(k + 1), heads[k]);
    headings_[3]->set_tool_tip("Sales analysis code");
    for (size_t r = 0; r < rows_.size(); ++r) {
        GridRow& g = rows_[r];
        const std::string n = std::to_string(r + 1);
        g.l = &p.add<forms::Label>("l" + n, n);
        // The quantity, price and amount start as the number 0, not as text, which is also the
        // kind of value refresh_row writes to them.
        g.q = &p.add<forms::TextBox>("q" + n, Value(Decimal(0)));
        g.d = &p.add<forms::TextBox>("d" + n);
        g.s = &p.add<forms::TextBox>("s" + n);
        g.t = &p.add<forms::TextBox>("t" + n);
        g.e = &p.add<forms::TextBox>("e" + n, Value(Decimal(0)));
        g.a = &p.add<forms::TextBox>("a" + n, Value(Decimal(0)));
        g.ins = &p.add<forms::Button>("cmd_ins" + n, "Ins");
        g.del = &p.add<forms::Button>("cmd_del" + n, "Del");
        g.q->set_format("Z");
        g.e->set_format("Z");
        g.a->set_format("Z");
        // The amount is worked out by valid_e and written by it and by refresh_row. The box can
        // still get the focus, which its handler passes to the next quantity.
        g.a->set_read_only(true);
        // The same 65 characters that the description's check cuts to; change both together.
        g.d->set_max_length(65);
        g.s->set_format("!");
        // Matches the width of 8 that valid_s pads the stored code to.
        g.s->set_max_length(8);
        // Matches the two blanks that valid_t stores for an empty tax code.
        g.t->set_max_length(2);
        g.ins->set_tool_tip("Insert a new text line");
        g.del->set_tool_tip("Delete this text line");
    }
    scroll_up_ = &p.add<forms::Button>("Scroll_up1", "^");
    scroll_down_ = &p.add<forms::Button>("Scroll_down1", "v");
    lbl_scroll_ = &p.add<forms::Label>("lbl_scroll", "S C R O L L");
    lbl_help_ = &p.add<forms::Label>("lbl_help", "");
    // F12 works in the description column, where the key handler calls invoice_text.
    lbl_hint_ = &p.add<forms::Label>("lbl_hint", "(F12 to select text)");
    lbl_disc_ = &p.add<forms::Label>("lbl_disc", "Disc  0.00%");
    lbl_disc_amount_ = &p.add<forms::Label>("lbl_disc_amount", "0.00");
    lbl_esd_flag_ = &p.add<forms::Label>("lbl_esd_flag", "* E/S");
    // show_totals turns this on when the document's eval is not zero.
    lbl_esd_flag_->set_visible(false);
    lbl_subtotal_caption_ = &p.add<forms::Label>("lbl_subtotal_caption", "Sub Total");
    lbl_subtotal_ = &p.add<forms::Label>("lbl_subtotal", "0.00");
    lbl_tax_caption_ = &p.add<forms::Label>("lbl_tax_caption", "Total VAT");
    lbl_tax_total_ = &p.add<forms::Label>("lbl_tax_total", "0.00");
    lbl_total_caption_ = &p.add<forms::Label>("lbl_total_caption", "Total Value");
    lbl_total_ = &p.add<forms::Label>("lbl_total", "0.00");
    cmd_save_ = &p.add<forms::Button>("cmd_save", "Save Inv.");
    cmd_post_adv_ = &p.add<forms::Button>("cmd_post_adv", "Post Adv.");
    cmd_post_inv_ = &p.add<forms::Button>("cmd_post_inv", "Post Inv.");
    cmd_print_delivery_ = &p.add<forms::Button>("cmd_print_delivery", "Print Delivery");
    cmd_print_advice_ = &p.add<forms::Button>("cmd_print_advice", "Print Advice");
    cmd_print_invoice_ = &p.add<forms::Button>("cmd_print_invoice", "Print Invoice");
    cmd_print_receipt_ = &p.add<forms::Button>("cmd_print_receipt", "Print Receipt");
    cmd_book_out_ = &p.add<forms::Button>("cmd_book_out", "Book Out");
    cmd_disc_ = &p.add<forms::Button>("cmd_disc", "Disc");
    cmd_alt_address_ = &p.add<forms::Button>("cmd_alt_address", "Alt. Address");
}

// Makes the header fields, their finder buttons and the tax table. run_totals reads two of these
// fields, the tag of txt_srep_ and the value of txt_eper_, so the page must exist before the first
// totals are run.
void gw_part_sales_counter::build_details_page() {
    forms::Page& p = page_details_;
    const std::pair<const char*, const char*> captions[] = {
        {"lbl_tax_date", "Tax Date"},       {"lbl_ddate", "Delivery Date"},   {"lbl_desc", "Description"},
        {"lbl_po_ref", "P/O Ref."},         {"lbl_dept", "Department"},       {"lbl_srep", "Sales Person"},
        {"lbl_eper", "E/S Discount"},       {"lbl_edate", "E/S Payment Due"}, {"lbl_pdate", "Payment Due"},
        {"lbl_address", "Delivery Address"}, {"lbl_notes", "Notes"}};
    // These labels are not kept in members. place() finds them again by name, so a name changed
    // here must be changed there too.
    for (const auto& [n, c] : captions) p.add<forms::Label>(n, c);
    txt_tax_date_ = &p.add<forms::TextBox>("txt_tax_date");
    txt_ddate_ = &p.add<forms::TextBox>("txt_ddate");
    txt_desc_ = &p.add<forms::TextBox>("txt_desc");
    txt_po_ref_ = &p.add<forms::TextBox>("txt_po_ref");
    txt_dept_ = &p.add<forms::TextBox>("txt_dept");
    txt_srep_ = &p.add<forms::TextBox>("txt_srep");
    txt_eper_ = &p.add<forms::TextBox>("txt_eper");
    txt_edate_ = &p.add<forms::TextBox>("txt_edate");
    txt_pdate_ = &p.add<forms::TextBox>("txt_pdate");
    cbo_address_ = &p.add<forms::ComboBox>("cbo_address");
    edt_notes_ = &p.add<forms::EditBox>("edt_notes");
    lbl_created_ = &p.add<forms::Label>("lbl_created", "");
    lbl_created_by_ = &p.add<forms::Label>("lbl_created_by", "");
    lbl_profit_caption_ = &p.add<forms::Label>("lbl_profit_caption", "Total Profit");
    lbl_profit_ = &p.add<forms::Label>("lbl_profit", "0.00");
    lbl_eval_ = &p.add<forms::Label>("lbl_eval", "0.00");
    lbl_details_help_ = &p.add<forms::Label>("lbl_details_help", "");
    lbl_tax_heading_ = &p.add<forms::Label>("lbl_tax_heading", "  Tax Details");
    lbl_tax_totals_ = &p.add<forms::Label>("lbl_tax_totals", "Totals:");
    lbl_goods_total_ = &p.add<forms::Label>("lbl_goods_total", "");
    for (size_t i = 0; i < tax_rows_.size(); ++i) {
        TaxRow& t = tax_rows_[i];
        const std::string n = std::to_string(i + 1);
        t.code = &p.add<forms::Label>("lbl_tax_code" + n, "");
        t.rate = &p.add<forms::Label>("lbl_tax_rate" + n, "");
        t.desc = &p.add<forms::Label>("lbl_tax_desc" + n, "");
        t.goods = &p.add<forms::Label>("lbl_tax_goods" + n, "");
        // Four tax boxes to a row, named by row and then column, both from 1: the third box of the
        // second row is "txt_tax2_3".
        for (size_t j = 0; j < 4; ++j)
            t.tax[j] = &p.add<forms::TextBox>("txt_tax" + n + "_" + std::to_string(j + 1), Value(Decimal(0)));
        // Made in the row loop, but this total belongs to a column: place() puts tax_total_[i]
        // under the boxes tax[i]. That works as long as there are as many rows as tax columns.
        tax_total_[i] = &p.add<forms::Label>("lbl_tax_total" + n, "");
    }
    // The order matters, because place() pairs the finders with their fields by index. The buttons
    // are appended to finders_, so building the page twice would leave more of them than place()
    // has fields for.
    for (const char* n : {"cmd_find_tax_date", "cmd_find_delivery_date", "cmd_find_payment_due_date",
                          "cmd_find_es_payment_due_date", "cmd_find_dept", "cmd_find_sales_rep"})
        finders_.push_back(&p.add<forms::Button>(n, "F"));
    txt_po_ref_->set_format("!");
    txt_po_ref_->set_max_length(15);
    txt_desc_->set_max_length(20);
    txt_dept_->set_format("!");
    txt_dept_->set_max_length(8);
    txt_srep_->set_format("!");
    txt_srep_->set_max_length(8);
}

// The cost total's caption is rewritten by valid_q and delete_click in the grid, so this page must
// be built before either can run.
void gw_part_sales_counter::build_costs_page() {
    forms::Page& p = page_costs_;
    lbl_cost_total_ = &p.add<forms::Label>("lbl_cost_total", "");
    lbl_cost_line_ = &p.add<forms::Label>("lbl_cost_line", "");
    lst_costs_ = &p.add<forms::ListBox>("lst_costs");
}

// Serves both layouts with one set of sums: the wide one adds 250 to the window, 1250 instead of
// 1000. What stands at the right is measured from W, and the stretching fields add extra to their
// width. Every control is moved on each call, so it can be called again to change the layout.
void gw_part_sales_counter::place(bool wide) {
    const int extra = wide ? 250 : 0;
    const int W = 1000 + extra;
    set_width(W);
    set_height(626);
    // The window buttons and the account strip.
    place_all({{&cmd_customer_details_, 8, 6, 128, 28},
               {&cmd_default_cash_account_, 140, 6, 158, 28},
               {&cmd_hide_cost_, 302, 6, 92, 28},
               {&cmd_sales_tax_, 398, 6, 112, 28},
               {&cmd_open_till_, 514, 6, 92, 28},
               {&cmd_cancel_sale_, 610, 6, 104, 28},
               {&cmd_help_, 718, 6, 72, 28},
               {&cmd_ok_, 794, 6, 72, 28},
               {&lbl_account_, 8, 42, 116, 22},
               {&account_code_, 126, 42, 100, 22},
               {&cmd_find_account_, 228, 41, 26, 24},
               {&account_name_, 262, 42, 440 + extra, 22},
               {&Label2_, 710 + extra, 42, 40, 22},
               {&Label3_, 752 + extra, 42, 100, 22},
               {&Page_, 4, 70, W - 8, 550}});

    // Stock Items: the price matrix.
    place_all({{lbl_inc_head_, 120, 8, 110, 20}, {lbl_ex_head_, 234, 8, 110, 20}, {lbl_pct_head_, 348, 8, 70, 20}});
    // Six rows 24 apart, from y 32 to 152. The last one ends at 172, which leaves room for the
    // notice at 184.
    for (size_t i = 0; i < 6; ++i) {
        const int y = 32 + static_cast<int>(i) * 24;
        price_caption_[i]->move(8, y, 108, 20);
        price_[i]->move(120, y, 110, 20);
        if (pct_[i]) pct_[i]->move(348, y, 70, 20);
    }
    place_all({{lbl_price_notice_, 8, 184, 336, 20},
               {lbl_this_sale_, 430, 8, 110, 20},
               {lbl_tax_code_, 430, 32, 110, 20},
               {lbl_cost_caption_, 430, 56, 110, 20},
               {txt_cost_, 544, 56, 110, 22},
               {cmd_sell_, 8, 214, 110, 28},
               {cmd_item_details_, 122, 214, 120, 28},
               {cmd_purchase_history_, 246, 214, 150, 28},
               {cmd_find_code_, 400, 214, 120, 28}});

    // Invoice Text: the grid.
    const int dw = 300 + extra;
    // Each column starts 4 after the end of the one before, and the description takes all the
    // extra width. In the narrow layout dw is 300 and the columns start at 40, 134, 438, 522, 562,
    // 666 and 790; in the wide one those from the analysis code on stand 250 further right.
    const int xq = 40, xd = xq + 94, xs = xd + dw + 4, xt = xs + 84, xe = xt + 40, xa = xe + 104, xb = xa + 124;
    // Positions and widths go by the order of headings_, and the widths must equal those given to
    // the boxes in the row loop, or the headings drift from their columns.
    const int hx[] = {4, xq, xd, xs, xt, xe, xa};
    const int hw[] = {34, 90, dw, 80, 36, 100, 120};
    for (size_t k = 0; k < headings_.size(); ++k) headings_[k]->move(hx[k], 4, hw[k], 18);
    for (size_t r = 0; r < rows_.size(); ++r) {
        GridRow& g = rows_[r];
        // Rows are 23 apart and 21 high, so row 12 runs from 277 to 298, just above the hint at
        // 300.
        const int y = 24 + static_cast<int>(r) * 23;
        place_all({{g.l, 4, y, 34, 21}, {g.q, xq, y, 90, 21}, {g.d, xd, y, dw, 21}, {g.s, xs, y, 80, 21},
                   {g.t, xt, y, 36, 21}, {g.e, xe, y, 100, 21}, {g.a, xa, y, 120, 21}, {g.ins, xb, y, 40, 21},
                   {g.del, xb + 42, y, 40, 21}});
    }
    // The lower arrow stands at 24 + 253 - 3 = 274 and is 24 high, so it ends at 298, level with
    // the bottom of row 12.
    place_all({{scroll_up_, xb + 88, 24, 24, 24}, {scroll_down_, xb + 88, 24 + 11 * 23 - 3, 24, 24},
               {lbl_scroll_, xb, 4, 110, 18}});

    // Invoice Text: below the grid, the totals and the document buttons.
    const int yb = 330;
    // The totals are measured from the right edge and the discount from the left. In the narrow
    // layout the total captions start at 680, clear of the button rows, which end at 622.
    place_all({{lbl_hint_, 140, yb - 30, 200, 20},
               {lbl_disc_, 8, yb, 120, 20},
               {lbl_disc_amount_, 132, yb, 150, 20},
               {lbl_esd_flag_, 290, yb, 60, 20},
               {lbl_subtotal_caption_, W - 320, yb, 130, 20},
               {lbl_subtotal_, W - 186, yb, 160, 20},
               {lbl_tax_caption_, W - 320, yb + 24, 130, 20},
               {lbl_tax_total_, W - 186, yb + 24, 160, 20},
               {lbl_total_caption_, W - 320, yb + 48, 130, 20},
               {lbl_total_, W - 186, yb + 48, 160, 20},
               {lbl_help_, 8, 486, W - 30, 36}});
    forms::Button* row1[] = {cmd_save_, cmd_post_adv_, cmd_post_inv_, cmd_print_delivery_, cmd_print_advice_};
    forms::Button* row2[] = {cmd_print_invoice_, cmd_print_receipt_, cmd_book_out_, cmd_disc_, cmd_alt_address_};
    // Both button rows have five entries and share one step: 118 wide and 6 apart, so the last
    // starts at 504.
    for (int i = 0; i < 5; ++i) {
        row1[i]->move(8 + i * 124, yb + 80, 118, 28);
        row2[i]->move(8 + i * 124, yb + 112, 118, 28);
    }

    // Invoice Details.
    struct Row {
        const char* label;
        forms::Control* input;
        int x, y, w;
    } rows[] = {{"lbl_tax_date", txt_tax_date_, 8, 8, 110},    {"lbl_ddate", txt_ddate_, 8, 36, 110},
                {"lbl_desc", txt_desc_, 8, 64, 330},            {"lbl_po_ref", txt_po_ref_, 8, 92, 110},
                {"lbl_dept", txt_dept_, 8, 120, 110},           {"lbl_srep", txt_srep_, 8, 148, 110},
                {"lbl_pdate", txt_pdate_, 500, 8, 110},         {"lbl_eper", txt_eper_, 500, 36, 80},
                {"lbl_edate", txt_edate_, 500, 64, 110},        {"lbl_address", cbo_address_, 8, 184, 440 + extra}};
    // The label is 130 wide and the field starts 134 to its right: the payment due label at 500
    // puts its field at 634.
    for (const Row& r : rows) {
        page_details_.find(r.label)->move(r.x, r.y, 130, 22);
        r.input->move(r.x + 134, r.y, r.w, 22);
    }
    // The finders beside their fields.
    forms::Control* beside[] = {txt_tax_date_, txt_ddate_, txt_pdate_, txt_edate_, txt_dept_, txt_srep_};
    // Has to follow the loop above, as each finder takes its place from where its field now
    // stands: a field at 142 that is 110 wide puts its button at 256. The fields are listed in the
    // order in which the finders were made.
    for (size_t i = 0; i < finders_.size(); ++i)
        finders_[i]->move(beside[i]->left() + beside[i]->width() + 4, beside[i]->top(), 24, 22);
    place_all({{page_details_.find("lbl_notes"), 8, 216, 130, 22},
               {edt_notes_, 142, 216, 440 + extra, 80},
               {lbl_created_, 8, 306, 330, 20},
               {lbl_created_by_, 342, 306, 240, 20},
               {lbl_profit_caption_, 500, 92, 130, 20},
               {lbl_profit_, 634, 92, 150, 20},
               {lbl_eval_, 634, 120, 150, 20},
               {lbl_details_help_, 8, 486, W - 30, 36}});

    // Invoice Details: the tax tables.
    lbl_tax_heading_->move(8, 330, 200, 20);
    for (size_t i = 0; i < tax_rows_.size(); ++i) {
        TaxRow& t = tax_rows_[i];
        const int y = 352 + static_cast<int>(i) * 24;
        place_all({{t.code, 8, y, 40, 21}, {t.rate, 52, y, 70, 21}, {t.desc, 126, y, 200, 21}, {t.goods, 330, y, 110, 21}});
        for (size_t j = 0; j < 4; ++j) t.tax[j]->move(444 + static_cast<int>(j) * 104, y, 100, 21);
        // The index counts rows for the table but columns for this total, so x steps by 104 while
        // y stays at 448, directly below four rows of 24.
        tax_total_[i]->move(444 + static_cast<int>(i) * 104, 352 + 4 * 24, 100, 20);
    }
    place_all({{lbl_tax_totals_, 126, 352 + 4 * 24, 200, 20}, {lbl_goods_total_, 330, 352 + 4 * 24, 110, 20}});

    // Invoice Costs.
    place_all({{lst_costs_, 8, 8, W - 30, 420}, {lbl_cost_total_, 8, 436, 300, 20}, {lbl_cost_line_, 320, 436, 500, 20}});
}

}  // namespace acc::counter
