// The "Selling" and "Purchasing" pages of the stock item window: their controls, placed,
// with the explanation each shows in the help line. Their checks are bound in
// sc_stock_details_pages_checks.cpp.
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

// Shared by each input that number() makes, quantities as well as money: nine whole digits and two
// decimals.
constexpr const char* money_mask = "999999999.99";
// Rows stand at 8 + n * row_height, so row 0 is at 8, row 1 at 34 and row 2 at 60. Inputs are 22
// high, which leaves a gap of 4; a taller input needs a larger step.
constexpr int row_height = 26;

// Where a column of the page puts its captions and inputs.
struct Column {
    forms::Page& page;
    int x, caption_w;
    // Inputs start 4 after the caption's end: with x = 8 and caption_w = 100 that is 112. A wider
    // caption_w moves the column's inputs, find buttons and notes along with it.
    int input_x() const { return x + caption_w + 4; }
};

// Takes the y of the input that the caption belongs to, sits 2 lower and carries the same help
// text.
forms::Label& caption_at(const Column& c, const std::string& name, const char* text, int y, const std::string& help) {
    auto& l = c.page.add<forms::Label>(name, text);
    l.move(c.x, y + 2, c.caption_w, 20);
    l.set_help_text(help);
    return l;
}
// An input with its caption before it (`label` receives the caption when asked).
forms::TextBox& box(const Column& c, const char* caption, const std::string& name, int y, int w, const std::string& help,
                    forms::Label** label = nullptr) {
    // The caption's name is the input's without its first four characters: "txt_retail" gives
    // "lbl_retail". A name therefore needs a four-character prefix; for one shorter than that,
    // substr throws.
    forms::Label& l = caption_at(c, "lbl_" + name.substr(4), caption, y, help);
    auto& b = c.page.add<forms::TextBox>(name);
    b.move(c.input_x(), y, w, 22);
    b.set_help_text(help);
    if (label) *label = &l;
    return b;
}
forms::TextBox& number(const Column& c, const char* caption, const std::string& name, int y, const std::string& help,
                       forms::Label** label = nullptr) {
    auto& b = box(c, caption, name, y, 100, help, label);
    b.set_input_mask(money_mask);
    // Starts at a decimal zero, so the input holds a number before any item is loaded.
    b.set_value(Value(Decimal(0)));
    return b;
}
// A one-character input. The note starts 30 after the input's left edge, 6 clear of its width of
// 24, and repeats its help text.
forms::TextBox& flag(const Column& c, const char* caption, const std::string& name, int y, const char* note, int note_w,
                     const std::string& help) {
    auto& b = box(c, caption, name, y, 24, help);
    b.set_format("!");
    b.set_max_length(1);
    auto& n = c.page.add<forms::Label>("lbl_" + name.substr(4) + "_note", note);
    n.move(c.input_x() + 30, y + 2, note_w, 20);
    n.set_help_text(help);
    return b;
}
// A code input with its find button "F" and its description after it.
struct CodeRow {
    forms::Label* caption = nullptr;
    forms::TextBox* input = nullptr;
    forms::Button* find = nullptr;
    forms::Label* desc = nullptr;
};
// Unlike box(), this takes the name without a prefix: "sdcode" makes txt_sdcode, lbl_sdcode,
// cmd_sdcode and lbl_sdcode_desc. The row is laid out from the input's width: in the selling
// page's right column the input starts at 584, so input_w = 90 puts the button at 678 and the
// description at 706.
CodeRow code_row(const Column& c, const char* caption, const std::string& name, int y, int input_w, int desc_w,
                 const std::string& help, const std::string& find_help) {
    CodeRow r;
    r.input = &box(c, caption, "txt_" + name, y, input_w, help, &r.caption);
    r.input->set_format("!");
    // Eight is also the width to which wire_details_pages() pads a code before it opens the
    // details window, so the two have to change together.
    r.input->set_max_length(8);
    r.find = &c.page.add<forms::Button>("cmd_" + name, "F");
    r.find->move(c.input_x() + input_w + 4, y, 24, 22);
    r.find->set_help_text(find_help);
    r.desc = &c.page.add<forms::Label>("lbl_" + name + "_desc", "");
    r.desc->move(c.input_x() + input_w + 32, y + 2, desc_w, 20);
    r.desc->set_help_text(help);
    return r;
}

std::string band_help(int n) {
    return "Sales price, level " + std::to_string(n) + ", used for customer discount band 'D" + std::to_string(n) + "'";
}

}  // namespace

// Creates and places the controls and returns pointers to them. The result has to be in the
// window's `selling` member before wire_details_pages() or a check runs, since these reach the
// controls through it.
SellingControls build_selling_page(forms::Page& p) {
    SellingControls s;
    const Column left{p, 8, 100}, right{p, 470, 110};
    s.retail = &number(left, "Our Price", "txt_retail", 8, "The selling price of the item, per the quantity in 'Price Per'.");
    // An empty label beside the price: 104 is the input's width of 100 plus 4, and y = 10 is level
    // with the caption of row 0.
    s.retail_note = &p.add<forms::Label>("lbl_retail_note", "");
    s.retail_note->move(left.input_x() + 104, 10, 130, 20);
    s.retper = &number(left, "Price Per", "txt_retper", 8 + row_height,
                       "The quantity that 'Our Price' and the price bands are for.");
    s.uoi = &number(left, "Unit of Issue", "txt_uoi", 8 + 2 * row_height,
                    "Tells the system how many of these items are usually sold at once.  For example some spark plugs for "
                    "a motor car may be sold in 4's.");
    s.sell = &flag(left, "OK to Sell", "txt_sell", 8 + 3 * row_height, "(Y/N)", 50,
                   "Set this to 'N' if you do not want any users of the accounts system to sell this item.");
    const std::string tax_help = "The sales tax code of the item.  Click on its description to see the code's details.";
    {
        CodeRow r = code_row(left, " code", "taxcode", 8 + 4 * row_height, 30, 300, tax_help,
                             "Choose the sales tax code from the list of tax codes.");
        // code_row() has just set the input up for an eight-character code. The tax code has at
        // most two digits, so these lines must follow the call and override it.
        r.input->set_format("");
        r.input->set_input_mask("99");
        r.input->set_max_length(2);
        s.tax_caption = r.caption, s.taxcode = r.input, s.find_tax = r.find, s.tax_desc = r.desc;
    }
    s.surchg = &number(left, "Surcharge", "txt_surchg", 8 + 5 * row_height,
                       "Some items may be 'service exchange', where the customer returns the old unit that is being "
                       "replaced.  A surcharge can be entered here, which can then be refunded later.");
    const std::string comm_help =
        "Commission paid to sales staff for selling this item, in addition to their normal commission.";
    s.comm = &number(left, "Commission", "txt_comm", 8 + 6 * row_height, comm_help);
    caption_at(left, "lbl_ctype", "Comm Type", 8 + 7 * row_height, comm_help);
    // The list gets no entries here. check_ctype() judges the choice by its list index, so the
    // order in which entries are added matters.
    s.ctype = &p.add<forms::ComboBox>("cbo_ctype");
    s.ctype->move(left.input_x(), 8 + 7 * row_height, 130, 22);
    s.ctype->set_help_text(comm_help);
    {
        CodeRow r = code_row(right, "Sales Discount", "sdcode", 8, 90, 230,
                             "This is used to specify what levels of sales discount to use for this item.  If left blank, "
                             "the prices on the right hand side are used.",
                             "Choose the sales discount code from the list of sales discount codes.");
        s.sdcode = r.input, s.find_sdcode = r.find, s.sdcode_desc = r.desc;
    }
    {
        // The explanation names the nominal ledger; the pages' checks complete it.
        CodeRow r = code_row(right, "Sales Analysis", "sacode", 8 + row_height, 90, 230,
                             "Sales Analysis code.  This is used in some reports to analyse sales.",
                             "Choose the sales analysis code from the list of sales analysis codes.");
        s.sacode = r.input, s.find_sacode = r.find, s.sacode_desc = r.desc;
    }
    // Band n is kept at index n - 1 and placed in row n + 2, so band 1 is at y = 86 and band 5 at
    // 190, with row 2 left free above them. The captions start empty; price_caption keeps them so
    // that their text can be set.
    for (int n = 1; n <= 5; ++n)
        s.price[n - 1] = &number(right, "", "txt_price" + std::to_string(n), 8 + (n + 2) * row_height, band_help(n),
                                 &s.price_caption[n - 1]);
    s.copy_price = &p.add<forms::Button>("cmd_copy_price", "Copy 'Our Price'");
    s.copy_price->move(right.input_x(), 8 + 8 * row_height + 4, 150, 26);
    s.copy_price->set_help_text(
        "Put the price in the 'Our Price' input field into each of the discount price bands. This button is only "
        "available if no Sales Discount code has been entered.");
    return s;
}

// Creates and places only, like build_selling_page(); the result has to be in the window's
// `purchasing` member before any check runs.
PurchasingControls build_purchasing_page(forms::Page& p) {
    PurchasingControls b;
    const Column left{p, 8, 130}, right{p, 490, 120};
    b.qty_min = &number(left, "Minimum Quantity", "txt_qty_min", 8,
                        "Minimum quantity below which the quantity in stock should not fall.");
    b.qty_max = &number(left, "Maximum Quantity", "txt_qty_max", 8 + row_height,
                        "Maximum quantity allowed.  If this item appears on a Purchase Order, it will order stock to take "
                        "it up to this level.");
    b.qty_ord = &number(left, "Re-order Level", "txt_qty_ord", 8 + 2 * row_height,
                        "Quantity below which the item will be placed on order when creating automatic Purchase Orders.");
    // This note and the next run from 142 + 30 = 172 to 472, which keeps them left of the second
    // column at 490.
    b.nsi = &flag(left, "Non-stock Item", "txt_nsi", 8 + 3 * row_height, "(Y/N, a 'Y' means only purchased to order)", 300,
                  "'Y' means this item is not kept in stock, and only purchased to order.");
    b.isa = &flag(left, "Item Still Available", "txt_isa", 8 + 4 * row_height,
                  "(Y/N, a 'N' means it will not be reordered)", 300,
                  "'Y' means this item is fine to order, 'N' means it will not be automatically re-ordered.");
    {
        CodeRow r = code_row(right, "Purchase Discount", "pdcode", 8, 90, 220,
                             "The Purchase Discount Code is used in conjunction with the Discount Band specfied in supplier "
                             "details to determine the cost of the item.",
                             "Choose the purchase discount code from the list of purchase discount codes.");
        b.pdcode = r.input, b.find_pdcode = r.find, b.pdcode_desc = r.desc;
    }
    {
        CodeRow r = code_row(right, "Purchase Analysis", "pacode", 8 + row_height, 90, 220,
                             "Purchase Analysis code.  This is used in some reports to analyse purchases.",
                             "Choose the purchase analysis code from the list of purchase analysis codes.");
        b.pacode = r.input, b.find_pacode = r.find, b.pacode_desc = r.desc;
    }
    const std::string cost_help = "The list cost of the item, per the quantity in 'Price Per'.";
    // Row 2 stays free between the codes and the cost, which lands at y = 86. Its 'Price Per' is a
    // separate input from the selling page's: txt_cstper here, txt_retper there.
    b.cost = &number(right, "Cost Price", "txt_cost", 8 + 3 * row_height, cost_help);
    b.cstper = &number(right, "Price Per", "txt_cstper", 8 + 4 * row_height, "The quantity that the 'Cost Price' is for.");
    auto& note = p.add<forms::Label>("lbl_cost_note",
                                     "(this cost price is used if stock not controlled, or if controlled, as a last resort "
                                     "or the cost method is set to 'LIST')");
    // Spans both columns, from 8 to 948, at y = 164; the last inputs above it end at 134.
    note.move(8, 8 + 6 * row_height, 940, 20);
    note.set_help_text(cost_help);
    b.cstsup = &p.add<forms::CheckBox>("chk_cstsup", "Update LIST cost in supplier records");
    b.cstsup->move(8, 8 + 7 * row_height + 4, 320, 22);
    b.cstsup->set_help_text(
        "Update the LIST cost in supplier records when cost is updated here in stock item details. It will NOT update the "
        "'Price Per' in the supplier record, but if necessary will adjust the cost to take this into account.");
    return b;
}

}  // namespace acc::stock
