// The sales document window's pages: the controls of the lines, details, costs and
// images pages, and where the narrow and the wide layout put every control.
#include "platform/sys/text.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

// Creates the controls of the sales document window's pages and sets their positions. The build
// methods add controls to one page and keep pointers to those that are needed later; place() then
// moves them, so it can run only after the pages are built. Several fixed captions have no pointer
// and are reached through find() by name, so those names tie the build methods and place()
// together. place() creates nothing, which lets it run again to switch between the two widths. The
// small helpers at the top add one control to a given parent and return a reference to it.
forms::TextBox& box(forms::Control& parent, const std::string& name, int max_length = 0) {
    auto& b = parent.add<forms::TextBox>(name);
    if (max_length > 0) b.set_max_length(max_length);
    return b;
}
// The box starts with a Date value rather than text, so code that reads it before anything is
// typed still gets a date.
forms::TextBox& date_box(forms::Control& parent, const std::string& name) {
    return parent.add<forms::TextBox>(name, Value(Date()));
}
// The value starts as Decimal zero, so a box nobody has touched counts as 0 in a sum. The mask
// sets the number of digits and decimals.
forms::TextBox& number_box(forms::Control& parent, const std::string& name, const char* mask) {
    auto& b = parent.add<forms::TextBox>(name, Value(Decimal(0)));
    b.set_input_mask(mask);
    return b;
}
// One text serves as both tool tip and help text; without a tip neither is set.
forms::Button& button(forms::Control& parent, const std::string& name, const std::string& caption,
                      const std::string& tip = {}) {
    auto& b = parent.add<forms::Button>(name, caption);
    if (!tip.empty()) {
        b.set_tool_tip(tip);
        b.set_help_text(tip);
    }
    return b;
}
// Labels that receive their text later are made with the empty default caption.
forms::Label& label(forms::Control& parent, const std::string& name, const std::string& caption = {}) {
    return parent.add<forms::Label>(name, caption);
}

}  // namespace

// Adds the controls of the lines page. headings_ and rows_ are appended to and not cleared here,
// so a second call would leave duplicates in both, and place() would move the first set and leave
// the second where it was.
void sl_tran_invoice::build_text_page() {
    forms::Page& p = page_text_;
    // Column headings, left to right: line number, quantity, description, analysis code,
    // tax code, price each, amount.
    static const struct {
        const char *name, *caption;
    } heads[] = {{"Label46", "Line"},  {"Label38", "Quantity"}, {"Label39", "Stock Code or Description of Item/Service"},
                 {"Label40", "S/A"},   {"Label41", "VAT"},      {"Label42", "Each"},
                 {"Label2", "Amount"}};
    // The order counts: place() pairs headings_[0] to headings_[6] with its own tables of seven
    // positions and widths. A heading added here needs an entry in both tables there.
    for (const auto& h : heads) headings_.push_back(&label(p, h.name, h.caption));
    // Index 3 is the "S/A" heading of the table above; a change in the table's order has to be
    // followed here.
    headings_[3]->set_tool_tip("Sales analysis code");
    lbl_line_head_ = &label(p, "Label3", "Line");
    lbl_move_head_ = &label(p, "Label27", "Move");
    // The find-stock shapes are numbered from the bottom row up.
    static const int shapes[] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 2, 1};
    // r counts from 1 because it goes into the control names, while the shape table and rows_
    // count from 0. Row 1 takes Shape15 and row 12 takes Shape1. The table has twelve entries, so
    // grid_rows can not go above 12 without more of them.
    for (int r = 1; r <= grid_rows; ++r) {
        const std::string n = std::to_string(r);
        GridRow g;
        g.number = &label(p, "l" + n, n);
        g.q = &number_box(p, "q" + n, "999999999.99");
        // The shape and the "F" label of a row are two controls that place() puts on the same
        // rectangle; a move of one has to be made for the other too.
        g.find_shape = &p.add<forms::Shape>("Shape" + std::to_string(shapes[r - 1]));
        g.find = &label(p, "FindStock" + n, "F");
        g.d = &box(p, "d" + n, 65);
        g.d->set_typing_changes(true);
        g.s = &box(p, "s" + n, 8);
        g.s->set_format("!");
        g.t = &box(p, "t" + n, 2);
        // Prices carry four decimals, while quantities and amounts carry two.
        g.e = &number_box(p, "e" + n, "99999999999.9999");
        g.a = &number_box(p, "a" + n, "999,999,999,999.99");
        // The amount can not be typed over; it is there for show, to be set by code.
        g.a->set_read_only(true);
        g.ins = &button(p, "cmd_ins" + n, "Ins", "Insert a new text line");
        g.del = &button(p, "cmd_del" + n, "Del", "Delete this text line");
        // The move buttons show their arrows, or these captions where no picture is drawn.
        g.up = &button(p, "cmd_up" + n, "Up");
        g.up->set_picture("up");
        g.down = &button(p, "cmd_down" + n, "Dn");
        g.down->set_picture("down");
        // Tab runs along the rows: quantity, description, analysis, tax, price, amount.
        int k = 0;
        // Row r gets the ten numbers from r * 10, of which six are used: row 3 has 30 to 35, row
        // 12 has 120 to 125. A row has room for four more cells before it runs into the next one.
        for (forms::Control* c : std::initializer_list<forms::Control*>{g.q, g.d, g.s, g.t, g.e, g.a})
            c->set_tab_index(r * 10 + k++);
        // k goes on from 6 instead of starting again, so the buttons of row 1 get 1016 to 1019 and
        // those of row 12 get 1126 to 1129. That puts them behind the last grid cell, and Tab does
        // not stop at them between two lines.
        for (forms::Control* c : std::initializer_list<forms::Control*>{g.ins, g.del, g.up, g.down})
            c->set_tab_index(1000 + r * 10 + k++);
        // The row is stored once its pointers are set. rows_[0] is the line numbered 1 on the
        // screen.
        rows_.push_back(g);
    }
    scroll_up_ = &p.add<ui::scroll_up>("Scroll_up1");
    scroll_down_ = &p.add<ui::scroll_down>("Scroll_down1");
    lbl_scroll_ = &label(p, "Label13", "S C R O L L");
    cmd_font_up_ = &button(p, "cmd_font_size_increase", "+", "Increase the font size of the Stock Code or Description column");
    cmd_font_up_->set_picture("plus");
    cmd_font_down_ = &button(p, "cmd_font_size_decrease", "-", "Reduce the font size of the Stock Code or Description column");
    cmd_font_down_->set_picture("minus");
    lbl_tax_date_ = &label(p, "lbl_tax_date", "Tax Date");
    txt_tax_date_ = &date_box(p, "text1");
    cmd_tax_date_ = &button(p, "cmd_tax_date", "F", "Select the tax date from a calendar.");
    lbl_desc_ = &label(p, "Label23", "Description");
    txt_desc_ = &box(p, "Text3", 20);
    // Below the 10 of the first quantity box, so the description of the document comes before the
    // grid in the tab order.
    txt_desc_->set_tab_index(5);
    cmd_save_ = &button(p, "cmd_save", "Save");
    cmd_print_ = &button(p, "cmd_print", "Print Only");
    cmd_print_post_ = &button(p, "cmd_print_post", "Print && Post");
    cmd_delivery_ = &button(p, "cmd_delivery", "Delivery");
    cmd_payment_ = &button(p, "cmd_payment", " Payment");
    cmd_copy_ = &button(p, "cmd_copy", "Copy");
    cmd_convert_ = &button(p, "cmd_convert", "Convert");
    cmd_images_ = &button(p, "cmd_images", "Images");
    cmd_docs_ = &button(p, "cmd_docs", "Docs");
    cmd_discount_ = &button(p, "cmd_discount", "Total Discount");
    lbl_sort_open_ = &label(p, "Label14", "(sort by");
    cmd_sort_stock_ = &button(p, "cmd_sort_stock", "Stock", "Sort lines into stock code/SKU order (see Help first)");
    cmd_sort_desc_ = &button(p, "cmd_sort_description", "Desc.",
                             "Sort lines into stock item description order (see Help first)");
    lbl_sort_close_ = &label(p, "Label15", ")");
    cmd_tax_calculator_ = &button(p, "cmd_tax_calculator", "Tax Calculator");
    cmd_alt_address_ = &button(p, "cmd_alt_address", "Alt. Address");
    // The numbers in the names follow the order of creation: 1 is for print and post, 2 for print
    // alone, 3 for delivery. place() sets them side by side in that order.
    out_print_post_ = &p.add<ui::documentoutput>("documentoutput1");
    out_print_ = &p.add<ui::documentoutput>("documentoutput2");
    out_delivery_ = &p.add<ui::documentoutput>("documentoutput3");
    lbl_currency_flag_ = &label(p, "lbl_currency_flag", "");
    lbl_subtotal_caption_ = &label(p, "Label44", "Sub Total");
    lbl_subtotal_ = &label(p, "Label45", "0.00");
    lbl_tax_total_caption_ = &label(p, "Label20", "Total VAT");
    lbl_tax_total_ = &label(p, "Label21", "0.00");
    lbl_total_caption_ = &label(p, "Label18", "Total Value");
    lbl_total_ = &label(p, "Label19", "0.00");
    lbl_disc_ = &label(p, "Label16", "Disc 99.99%");
    lbl_disc_amount_ = &label(p, "Label26", "0.00");
    lbl_weight_caption_ = &label(p, "Label24", "Total weight:");
    lbl_weight_ = &label(p, "Label25", "");
    lbl_esd_flag_ = &label(p, "Label1", "* E/S");
    lbl_esd_flag_->set_tool_tip("Early settlement discount applies");
    // Hidden until code finds that the discount applies and shows it.
    lbl_esd_flag_->set_visible(false);
    // The stock codes that follow the typing of a description, over the page.
    stock_list_ = &add<ui::gridfind>("stock_list");
    stock_list_->add_column("sf_sku", "Stock Code/SKU", 20).read_only = true;
    stock_list_->add_column("sf_desc", "Description", 45).read_only = true;
    stock_list_->set_help_text("Click to select");
    // The list starts both hidden and disabled; code that opens it has to undo both.
    stock_list_->set_visible(false);
    stock_list_->set_enabled(false);
    // Higher than the 1129 of the last row button, so the list comes at the end of the tab order.
    stock_list_->set_tab_index(9999);
    for (forms::Label* l : {lbl_subtotal_, lbl_tax_total_, lbl_total_, lbl_disc_amount_}) l->set_font_bold(true);
}

// Adds the header fields, notes and stamps of the details page. The label names given here are
// looked up again in place(), so a renamed label has to be renamed there as well.
void sl_tran_invoice::build_details_page() {
    forms::Page& p = page_details_;
    // Adds the caption for a box and passes the box through, so that one statement makes both. The
    // box is an argument and so is made before this body runs: the order of creation is box first,
    // then label.
    auto field = [&](const std::string& caption, const std::string& lname, forms::TextBox& b) -> forms::TextBox& {
        label(p, lname, caption);
        return b;
    };
    txt_ddate_ = &field("Delivery Date", "lbl_ddate", date_box(p, "text2"));
    cmd_find_ddate_ = &button(p, "cmd_find_ddate", "F", "Find delivery date");
    txt_pdate_ = &field("Payment Due", "lbl_pdate", date_box(p, "text7"));
    cmd_find_pdate_ = &button(p, "cmd_find_pdate", "F", "Find payment due date");
    txt_po_ref_ = &field("P/O Ref.", "lbl_po_ref", box(p, "text4", 20));
    txt_po_ref_->set_format("!");
    // field() returns the box, so its label has to be fetched by name to get a tool tip. The
    // result is used without a test; the name must match the one given to field().
    p.find("lbl_po_ref")->set_tool_tip("Customers purchase order reference");
    txt_ocode_ = &field("SOP: Order/Job", "lbl_ocode", box(p, "text3", 8));
    cmd_find_sales_order_ = &button(p, "cmd_find_sales_order", "F", "Find a sales order for this customer");
    // Starts empty and shows the description that belongs to the code beside it. The department,
    // sales rep. and currency labels below work in the same way.
    lbl_order_desc_ = &label(p, "lbl_order_desc");
    txt_dept_ = &field("Department", "lbl_dept", box(p, "text5", 8));
    txt_dept_->set_format("!");
    cmd_find_dept_ = &button(p, "cmd_find_dept", "F", "Find a department code");
    lbl_dept_name_ = &label(p, "lbl_dept_name");
    txt_srep_ = &field("Our sales rep.", "lbl_srep", box(p, "text8", 8));
    txt_srep_->set_format("!");
    cmd_find_srep_ = &button(p, "cmd_find_srep", "F", "Find our sales representative code");
    lbl_srep_name_ = &label(p, "lbl_srep_name");
    txt_eper_ = &field("E/S Discount", "lbl_eper", number_box(p, "text6", "999.99"));
    p.find("lbl_eper")->set_tool_tip("Early Settlement Discount");
    // No pointer is kept for the percent sign; place() finds it by name and sets it behind the
    // discount box.
    label(p, "lbl_eper_pct", "%");
    txt_edate_ = &field("E/S Payment Due", "lbl_edate", date_box(p, "text9"));
    p.find("lbl_edate")->set_tool_tip("Date by which customer must pay for Early Settlement Discount to apply");
    cmd_find_edate_ = &button(p, "cmd_find_edate", "F", "Find early settlement payment date");
    txt_curr_ = &field("Currency", "lbl_curr", box(p, "text10", 8));
    txt_curr_->set_format("!");
    cmd_find_curr_ = &button(p, "cmd_find_curr", "F", "Find a currency code");
    lbl_curr_name_ = &label(p, "lbl_curr_name");
    // This caption is kept in a member, unlike those made through field(), so label and box are
    // added separately.
    lbl_rate_ = &label(p, "lbl_rate", "Ex. Rate");
    // Seven decimals, against two for the other number boxes of this page.
    txt_rate_ = &number_box(p, "text12", "999999.9999999");
    label(p, "lbl_address", "Delivery Address");
    cbo_address_ = &p.add<forms::ComboBox>("combo1");
    cmd_new_address_ = &button(p, "cmd_new_address", "New");
    txt_comm_ = &field("Rep. Sales Com.", "lbl_comm", number_box(p, "text11", "999999.99"));
    chk_comm_ = &p.add<forms::CheckBox>("check1", "Edit");
    cmd_comm_calc_ = &button(p, "cmd_comm_calc", "C", "Calculate sales commission due");
    cmd_comm_history_ = &button(p, "cmd_comm_history", "H", "Display sales commission payment history");
    label(p, "lbl_notes", "  Notes:  (do not get printed out)  ");
    edt_notes_ = &p.add<forms::EditBox>("edit1");
    label(p, "lbl_extra", "Transaction Extra Description (can appear in HTML documents)");
    edt_extra_ = &p.add<forms::EditBox>("edit2");
    // Makes a pair of labels, the fixed text under the name with "_caption" added and an empty one
    // for the value, and returns the value label. "lbl_cis" thus gives "lbl_cis_caption" and
    // "lbl_cis". place() builds the same two names to move the pair.
    auto caption = [&](const std::string& text, const std::string& name) -> forms::Label* {
        label(p, name + "_caption", text);
        return &label(p, name, "");
    };
    lbl_esd_amount_ = caption("E/S Amount", "lbl_esd_amount");
    lbl_outstanding_ = caption("Outstanding", "lbl_outstanding");
    lbl_cis_ = caption("CIS Deduction", "lbl_cis");
    // caption() hands back the value label alone, so the text label is fetched by the name it was
    // just given. The cast holds because caption() made it as a Label, and this line has to stay
    // below that call.
    lbl_cis_caption_ = static_cast<forms::Label*>(p.find("lbl_cis_caption"));
    lbl_profit_ = caption("Total Profit", "Label33");
    lbl_taxrep_ = caption("VAT Prd End", "lbl_taxrep");
    lbl_idate_ = caption("First Printed On", "lbl_idate");
    lbl_disputed_ = caption("Disputed?", "Label37");
    for (const char* n : {"lbl_esd_amount", "lbl_esd_amount_caption"})
        p.find(n)->set_tool_tip("Amount of Early Settlement Discount");
    // The caption is named in the same way as the stamps above but is made by hand, because
    // place() sets this pair at the foot of the page and not in their column.
    label(p, "lbl_posted_caption", "Transaction created on:");
    lbl_posted_ = &label(p, "lbl_posted");
    cmd_tax_returns_ = &button(p, "cmd_tax_returns", " Details", "Display list of sales tax/VAT returns");
    cmd_event_log_ = &button(p, "cmd_event_log", "Event Log");
    cmd_dispute_ = &button(p, "cmd_dispute", " Details", "Display details of the query/dispute");
    build_tax_tables();
}

// Adds the list of cost lines and the entry fields below it. Names such as Label3, Label13, Text3
// and cmd_save are also used on the lines page for other controls, so a lookup by name has to
// start from page_costs_.
void sl_tran_invoice::build_costs_page() {
    forms::Page& p = page_costs_;
    lst_costs_ = &p.add<forms::ListBox>("list1");
    // The column titles are one string spaced with blanks, so the number of blanks is part of the
    // layout and has to agree with the text of the rows.
    lst_costs_->set_heading(
        "    Quantity  Stock code/Description                          Supplier                          Each       "
        "      Total  P/A       P/O Ref   StkPostRef");
    cmd_new_cost_ = &button(p, "cmd_new", "New Cost Item", "Add a new cost item");
    cmd_save_cost_ = &button(p, "cmd_save", "   Save   ", "Save cost details");
    cmd_delete_cost_ = &button(p, "cmd_delete", "Delete Cost Item", "Delete cost details");
    cmd_clear_cost_ = &button(p, "cmd_clear", "   Clear   ", "Clear cost details without saving");
    label(p, "lbl_total_cost_caption", "Total:");
    lbl_costs_total_ = &label(p, "lbl_total_cost", "");
    // The entry of one cost line.
    label(p, "Label10", "Purch Code").set_tool_tip("Purchase Analysis code");
    txt_cost_panal_ = &box(p, "Text5", 8);
    cmd_find_purch_code_ = &button(p, "cmd_find_purch_code", "F", "Find a purchase analysis code");
    lbl_cost_panal_desc_ = &label(p, "Label13");
    label(p, "Label3", "Quantity");
    txt_cost_qty_ = &number_box(p, "Text1", "999999999.99");
    label(p, "Label20", "Stock Code");
    txt_cost_sku_ = &box(p, "Text7", 20);
    cmd_find_sku_ = &button(p, "cmd_find_sku", "F", "Find stock code/SKU");
    label(p, "Label4", "Description");
    txt_cost_desc_ = &box(p, "Text2", 40);
    label(p, "Label5", "Supplier");
    txt_cost_supp_ = &box(p, "Text3", 8);
    cmd_find_supplier_ = &button(p, "cmd_find_supplier", "F", "Find a supplier account code");
    lbl_cost_supp_name_ = &label(p, "Label7");
    label(p, "Label11", "Cost Each");
    txt_cost_each_ = &number_box(p, "Text4", "999999999999.9999");
    label(p, "Label6", "Our P/O Ref.").set_tool_tip("Our Purchase Order reference, if there is one");
    txt_cost_po_ = &box(p, "Text6", 8);
    label(p, "Label9", "Total cost:");
    lbl_cost_line_ = &label(p, "Label12");
    // This caption and the two for quantity available and currency have members of their own, so
    // code can reach them without a lookup by name.
    lbl_cost_per_caption_ = &label(p, "Label18", "Per:");
    lbl_cost_per_ = &label(p, "Label19");
    lbl_cost_avail_caption_ = &label(p, "Label21", "Quantity available:");
    lbl_cost_avail_ = &label(p, "Label22");
    lbl_cost_curr_caption_ = &label(p, "Label14", "All costs in");
    lbl_cost_curr_ = &label(p, "Label15");
    lbl_cost_note_ = &label(p, "Label17");
    cmd_source_of_cost_ = &button(p, "cmd_source_of_cost", " Source of Cost", "Display how the cost was calculated");
    label(p, "Label16", "Single left click to select a cost item, single right click to view full stock item details.");
    for (forms::TextBox* b : {txt_cost_panal_, txt_cost_sku_, txt_cost_supp_}) b->set_format("!");
}


// Design pixels of both layouts: the wide one gives the descriptions (and the lists) the
// extra room.
void sl_tran_invoice::place(bool wide) {
    // The window is 1000 wide, or 1250 in the wide layout. What should stay at the right edge is
    // measured from W, and what should grow or shift takes extra.
    const int extra = wide ? 250 : 0;
    const int W = 1000 + extra;
    set_width(W);
    set_height(626);

    forms::Button* tools[] = {&cmd_new_, &cmd_cancel_, &cmd_ok_, &cmd_delete_,
                              &cmd_next_, &cmd_prev_, &cmd_edit_, &cmd_help_};
    // Eight buttons of 64 with gaps of 4. The last one starts at 8 + 7 * 68 = 484 and ends at 548,
    // short of Label9_ at 570. The count is written out, so a ninth button needs a change here
    // too.
    for (int i = 0; i < 8; ++i) tools[i]->move(8 + i * 68, 6, 64, 28);
    Label9_.move(570, 8, 230, 24);
    Text10_.move(810 + extra, 8, 100, 24);
    Label1_.move(8, 42, 64, 22);
    Text1_.move(74, 42, 100, 22);
    cmd_find_customer_.move(178, 41, 60, 24);
    Label2_.move(246, 42, 72, 22);
    Label4_.move(320, 42, 480 + extra, 22);
    Label5_.move(8, 68, 480, 20);
    // Ends at 870, or 1120 when wide, which leaves 10 before help_size_ at W - 120.
    Label3_.move(500 + extra, 68, 370, 20);
    // Has to come before the move of stock_list_ below, which reads the left and top set here.
    Page_.move(4, 92, W - 8, 526);
    help_size_.move(W - 120, 68, 110, 20);
    List1_.move(0, 0, 220, 110);

    // Lines page.
    const int dw = 330 + extra;  // description width
    // Each position is built on the one before, so a wider column pushes those to its right along.
    // With dw at 330 the chain gives 132 for the description, 464 for the analysis code and 776
    // for the row buttons; with dw at 580 the last two become 714 and 1026.
    const int xq = 36, xf = xq + 80, xd = xf + 16, xs = xd + dw + 2, xt = xs + 72, xe = xt + 32, xa = xe + 94,
              xb = xa + 114;
    const int hx[] = {4, xq, xd, xs, xt, xe, xa};
    const int hw[] = {30, 78, dw, 70, 30, 92, 112};
    for (int k = 0; k < 7; ++k) headings_[static_cast<size_t>(k)]->move(hx[k], 4, hw[k], 18);
    // Replaces the width the loop has just set, to make room for the two font buttons. In the
    // narrow layout the heading ends at 410, the buttons fill 414 to 460 and the column ends at
    // 462.
    headings_[2]->move(xd, 4, dw - 52, 18);
    cmd_font_down_->move(xd + dw - 48, 1, 22, 22);
    cmd_font_up_->move(xd + dw - 24, 1, 22, 22);
    // 74 wide, to cover the two row buttons below it: 36 + 2 + 36.
    lbl_line_head_->move(xb, 4, 74, 18);
    lbl_move_head_->move(xb + 76, 4, 74, 18);
    for (int r = 0; r < grid_rows; ++r) {
        GridRow& g = rows_[static_cast<size_t>(r)];
        // Rows are 22 high in steps of 24. The first starts at 24, under the headings, and the
        // twelfth at 288, so it ends at 310, just above the fields that start at yb.
        const int y = 24 + r * 24;
        g.number->move(4, y, 30, 22);
        g.q->move(xq, y, 78, 22);
        g.find->move(xf, y, 14, 22);
        g.find_shape->move(xf, y, 14, 22);
        g.d->move(xd, y, dw, 22);
        g.s->move(xs, y, 70, 22);
        g.t->move(xt, y, 30, 22);
        g.e->move(xe, y, 92, 22);
        g.a->move(xa, y, 112, 22);
        g.ins->move(xb, y, 36, 22);
        g.del->move(xb + 38, y, 36, 22);
        g.up->move(xb + 76, y, 36, 22);
        g.down->move(xb + 114, y, 36, 22);
    }
    scroll_up_->move(xb + 156, 24, 24, 24);
    // 11 is the index of the twelfth row, which lines the button up with the bottom of the grid.
    // It does not follow grid_rows by itself.
    scroll_down_->move(xb + 156, 24 + 11 * 24, 24, 24);
    // Fills the gap between the two scroll buttons: it runs from 60 to 276, where they end at 48
    // and start at 288.
    lbl_scroll_->move(xb + 160, 60, 16, 216);
    // Page_.left() and Page_.top() turn page coordinates into the window coordinates this list
    // needs. It starts at the description column and is 160 wider than it.
    stock_list_->move(Page_.left() + xd, Page_.top() + 76, dw + 160, 300);

    // Top of everything below the grid on this page. The rows of fields, totals and buttons are
    // offsets from it, so they move together.
    const int yb = 316;
    lbl_tax_date_->move(4, yb, 76, 22);
    txt_tax_date_->move(82, yb, 100, 22);
    cmd_tax_date_->move(184, yb, 24, 22);
    lbl_desc_->move(218, yb, 84, 22);
    txt_desc_->move(304, yb, 200, 22);  // (as wide as its 20 characters and a margin)
    lbl_disc_->move(4, yb + 28, 110, 20);
    lbl_disc_amount_->move(116, yb + 28, 110, 20);
    lbl_weight_caption_->move(236, yb + 28, 90, 20);
    lbl_weight_->move(328, yb + 28, 146, 20);
    lbl_esd_flag_->move(480, yb + 28, 50, 20);
    lbl_currency_flag_->move(540, yb + 28, 80, 20);
    // The totals hang from the right edge: 700 in the narrow layout, 950 in the wide one. The
    // values end at W - 26 in both.
    const int xc = W - 300;
    lbl_subtotal_caption_->move(xc, yb, 120, 20);
    lbl_subtotal_->move(xc + 124, yb, 150, 20);
    lbl_tax_total_caption_->move(xc, yb + 24, 120, 20);
    lbl_tax_total_->move(xc + 124, yb + 24, 150, 20);
    lbl_total_caption_->move(xc, yb + 48, 120, 20);
    lbl_total_->move(xc + 124, yb + 48, 150, 20);
    forms::Button* row1[] = {cmd_save_, cmd_print_, cmd_print_post_, cmd_delivery_, cmd_payment_, cmd_copy_, cmd_convert_};
    forms::Button* row2[] = {cmd_images_,     cmd_docs_,           cmd_discount_,   cmd_sort_stock_,
                             cmd_sort_desc_, cmd_tax_calculator_, cmd_alt_address_};
    // Both arrays hold seven buttons and share one loop, so they have to stay the same length.
    for (int i = 0; i < 7; ++i) {
        row1[i]->move(4 + i * 120, yb + 78, 114, 28);
        // This also moves the two sort buttons, at i = 3 and 4, to 364 and 484 at full width. The
        // moves below replace that, so they have to come after the loop. The sort group then fills
        // the same stretch, 364 to 598.
        row2[i]->move(4 + i * 120, yb + 110, 114, 28);
    }
    // The sort buttons share two places between their captions "(sort by" and ")".
    lbl_sort_open_->move(364, yb + 114, 58, 20);
    cmd_sort_stock_->move(424, yb + 110, 80, 28);
    cmd_sort_desc_->move(506, yb + 110, 80, 28);
    lbl_sort_close_->move(588, yb + 114, 10, 20);
    int xo = 4;
    for (ui::documentoutput* o : {out_print_post_, out_print_, out_delivery_}) {
        o->move(xo, yb + 142, 230, 28);
        // The inner box and name label are placed relative to the output control, hence the small
        // numbers, and are sized to fit its 230 by 28.
        o->box().move(0, 0, 230, 28);
        o->name_label().move(4, 3, 222, 22);
        xo += 240;
    }

    // Details page: the header fields on the left, notes and the stamps on the right.
    auto row_at = [&](const char* lname, forms::Control& input, int y, int w, forms::Control* finder = nullptr,
                      forms::Control* name = nullptr) {
        // Caption, input, finder button and name follow each other on one line. With w at 100 the
        // input ends at 236, the finder takes 238 to 262 and the name starts at 266.
        page_details_.find(lname)->move(4, y, 130, 22);
        input.move(136, y, w, 22);
        // Finder and name are optional; a field without them passes nothing and leaves the space
        // empty.
        if (finder) finder->move(136 + w + 2, y, 24, 22);
        if (name) name->move(136 + w + 30, y, 200, 22);
    };
    // The header fields go down in steps of 26, from 6 to 266, and the commission line follows at
    // 294. A new field in between means moving those under it and the tax section at 322.
    row_at("lbl_ddate", *txt_ddate_, 6, 100, cmd_find_ddate_);
    row_at("lbl_pdate", *txt_pdate_, 32, 100, cmd_find_pdate_);
    row_at("lbl_po_ref", *txt_po_ref_, 58, 200);
    row_at("lbl_ocode", *txt_ocode_, 84, 100, cmd_find_sales_order_, lbl_order_desc_);
    row_at("lbl_dept", *txt_dept_, 110, 100, cmd_find_dept_, lbl_dept_name_);
    row_at("lbl_srep", *txt_srep_, 136, 100, cmd_find_srep_, lbl_srep_name_);
    row_at("lbl_eper", *txt_eper_, 162, 100);
    row_at("lbl_edate", *txt_edate_, 188, 100, cmd_find_edate_);
    row_at("lbl_curr", *txt_curr_, 214, 100, cmd_find_curr_, lbl_curr_name_);
    lbl_rate_->move(4, 240, 130, 22);
    txt_rate_->move(136, 240, 120, 22);
    page_details_.find("lbl_address")->move(4, 266, 130, 22);
    // The extra width is split in two on this page: half goes to the address list, the other half
    // to the notes. The list ends at 466 or 591, 4 before its New button.
    cbo_address_->move(136, 266, 330 + extra / 2, 24);
    cmd_new_address_->move(470 + extra / 2, 266, 50, 24);
    row_at("lbl_comm", *txt_comm_, 294, 120);
    chk_comm_->move(262, 294, 60, 22);
    cmd_comm_calc_->move(324, 294, 26, 22);
    cmd_comm_history_->move(352, 294, 26, 22);
    // The right column starts at 540 and is 444 wide, or at 665 and 569 wide in the wide layout.
    const int xn = 540 + extra / 2, wn = W - xn - 16;
    // (The captions over the notes are as wide as the notes.)
    page_details_.find("lbl_notes")->move(xn, 6, wn, 20);
    edt_notes_->move(xn, 26, wn, 70);
    page_details_.find("lbl_extra")->move(xn, 100, wn, 20);
    edt_extra_->move(xn, 120, wn, 70);
    // The order is that on the screen, from 200 down in steps of 24. Two buttons below are set
    // beside certain entries, so a change of order has to be carried over to them.
    const char* stamps[] = {"lbl_esd_amount", "lbl_outstanding", "lbl_cis", "Label33", "lbl_taxrep", "lbl_idate", "Label37"};
    for (int i = 0; i < 7; ++i) {
        const std::string n = stamps[i];
        page_details_.find(n + "_caption")->move(xn, 200 + i * 24, 120, 20);
        page_details_.find(n)->move(xn + 124, 200 + i * 24, 150, 20);
    }
    // 296 is 200 + 4 * 24, the line of lbl_taxrep.
    cmd_tax_returns_->move(xn + 280, 296, 70, 22);
    // 344 is 200 + 6 * 24, the line of Label37.
    cmd_dispute_->move(xn + 280, 344, 70, 22);
    cmd_event_log_->move(xn, 374, 100, 24);
    // Behind the discount box, which row_at() set at 162 and which ends at 236. The two have to be
    // moved together.
    page_details_.find("lbl_eper_pct")->move(240, 162, 20, 22);
    // The tax section below the header fields.
    lbl_tax_heading_->move(4, 322, 200, 18);
    // The shape is drawn round the frame and reaches 2 beyond it at the sides and 4 at top and
    // bottom.
    tax_shape_->move(2, 340, 532, 136);
    tax_frame_->move(4, 344, 528, 128);
    {
        const int ys[] = {22, 42, 62, 82};
        for (int r = 0; r < 4; ++r) {
            const TaxCells& a = tax1_[static_cast<size_t>(r)];
            a.code->move(0, ys[r], 30, 20);
            a.rate->move(32, ys[r], 60, 20);
            a.desc->move(94, ys[r], 200, 20);
            a.goods->move(296, ys[r], 110, 20);
            // The first table has one tax column and uses tax[0]; the second, below, fills the
            // four of them.
            a.tax[0]->move(408, ys[r], 110, 20);
            const TaxCells& b = tax2_[static_cast<size_t>(r)];
            b.code->move(0, ys[r], 30, 20);
            b.goods->move(32, ys[r], 100, 20);
            // Four columns of 94 in steps of 96: they start at 134, 230, 326 and 422.
            for (int k = 0; k < 4; ++k) b.tax[static_cast<size_t>(k)]->move(134 + k * 96, ys[r], 94, 20);
        }
        tax_frame_->page(1).find("Label1")->move(0, 2, 520, 18);
        tax_frame_->page(2).find("Label1")->move(0, 2, 520, 18);
        tax_frame_->page(1).find("Label4")->move(200, 104, 90, 18);
        // The totals repeat the left edges and widths of their columns, 296 and 408 here and 134 +
        // k * 96 in the second table. A column that is moved needs its total moved too.
        tax1_goods_total_->move(296, 104, 110, 18);
        tax1_tax_total_->move(408, 104, 110, 18);
        tax2_goods_total_->move(32, 104, 100, 18);
        for (int k = 0; k < 4; ++k) tax2_totals_[static_cast<size_t>(k)]->move(134 + k * 96, 104, 94, 18);
    }
    page_details_.find("lbl_posted_caption")->move(4, 480, 150, 20);
    lbl_posted_->move(156, 480, W - 180, 40);

    // Costs page.
    {
        forms::Page& p = page_costs_;
        lst_costs_->move(4, 4, W - 24, 226);
        // Moves a caption that is found by name on this page, at the common height of 22.
        auto at = [&](const char* name, int x, int y, int w) { p.find(name)->move(x, y, w, 22); };
        // y is the first entry line, 4 below the list; r is the step between lines; x2 is where
        // the right-hand column starts.
        const int y = 238, r = 27, x2 = 460;
        at("Label10", 4, y, 90);
        txt_cost_panal_->move(96, y, 90, 22);
        cmd_find_purch_code_->move(188, y, 24, 22);
        lbl_cost_panal_desc_->move(216, y, 230, 22);
        at("Label3", x2, y, 90);
        txt_cost_qty_->move(x2 + 92, y, 110, 22);
        lbl_cost_per_caption_->move(x2 + 210, y, 40, 22);
        lbl_cost_per_->move(x2 + 252, y, 110, 22);
        at("Label20", 4, y + r, 90);
        txt_cost_sku_->move(96, y + r, 170, 22);
        cmd_find_sku_->move(268, y + r, 24, 22);
        at("Label21", x2, y + r, 150);
        lbl_cost_avail_->move(x2 + 152, y + r, 110, 22);
        at("Label4", 4, y + 2 * r, 90);
        txt_cost_desc_->move(96, y + 2 * r, 350, 22);
        at("Label14", x2, y + 2 * r, 100);
        lbl_cost_curr_->move(x2 + 102, y + 2 * r, 60, 22);
        at("Label5", 4, y + 3 * r, 90);
        txt_cost_supp_->move(96, y + 3 * r, 90, 22);
        cmd_find_supplier_->move(188, y + 3 * r, 24, 22);
        lbl_cost_supp_name_->move(216, y + 3 * r, 230, 22);
        at("Label11", 4, y + 4 * r, 90);
        txt_cost_each_->move(96, y + 4 * r, 150, 22);
        at("Label9", x2, y + 4 * r, 90);
        lbl_cost_line_->move(x2 + 92, y + 4 * r, 150, 22);
        at("Label6", 4, y + 5 * r, 90);
        txt_cost_po_->move(96, y + 5 * r, 90, 22);
        // 26 high and raised by 2, so that it is centred on the line of 22 beside it.
        cmd_source_of_cost_->move(x2, y + 5 * r - 2, 150, 26);
        lbl_cost_note_->move(4, y + 6 * r, W - 24, 22);
        // Hides the outer yb inside this block. It works out as 238 + 7 * 27 + 4 = 431, below the
        // note on the sixth step.
        const int yb = y + 7 * r + 4;
        cmd_new_cost_->move(4, yb, 140, 28);
        cmd_save_cost_->move(150, yb, 100, 28);
        cmd_delete_cost_->move(256, yb, 150, 28);
        cmd_clear_cost_->move(412, yb, 100, 28);
        p.find("lbl_total_cost_caption")->move(W - 260, yb + 4, 60, 20);
        // Ends at W - 26, the same right edge as the totals of the lines page.
        lbl_costs_total_->move(W - 196, yb + 4, 170, 20);
        at("Label16", 4, yb + 34, W - 24);
    }

    // Takes the finished width, not the wide flag, so the images page follows the same W.
    place_images_page(W);
}

}  // namespace acc::sales
