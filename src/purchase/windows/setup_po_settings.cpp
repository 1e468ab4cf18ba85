// The purchase order settings window: its three pages and their help lines (loading, the
// checks and OK are in setup_po_settings_checks.cpp).
#include "purchase/windows/setup_po_settings.h"

#include "data/settings_slots.h"
#include "platform/forms/registry.h"

namespace acc::purchase {

namespace ac_st = data::ac_st;

namespace {
// Captions run from 10 to 270 and inputs start at 280, which leaves a gap of 10 between the
// columns. `row` is the step from one setting to the next: an input is 22 high, so 28 leaves 6
// free below it.
constexpr int caption_left = 10, caption_width = 260, input_left = 280, row = 28;
const char* const general_help =
    "Purchase Order Settings: the accounts system can not be used while you are in this option. If you're on a "
    "network, other users will not be able to access this company/organization.";
}  // namespace

// Every input is created here, before Load and Init can run. The build functions set the raw
// pointers and append to flags_list_, picks_ and layouts_, and Load later hangs its handlers on
// those entries. An input added without such an entry gets no check and is not read back by the
// loops of load() and shown(). The four reference members must be bound in the initializer list.
setup_po_settings::setup_po_settings()
    : Window("setup_po_settings"),
      pgf_(add<forms::PageFrame>("pgf")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK ")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")) {
    uses_tables({"ac_st", "ac_dl"});
    set_modal(true);
    // Without a close box the buttons are the way out. Cancel releases the window at once and
    // writes nothing, while OK goes through ok(), which keeps the window open when the save is
    // refused.
    set_close_box(false);
    set_width(820);
    set_height(540);
    // The page frame ends at 480 and the buttons take 496 to 524, so both fit the height of 540. A
    // taller page frame has to move the buttons and the window height with it.
    pgf_.move(10, 10, 800, 470);
    forms::Page& misc1 = pgf_.add_page("page_misc1", "Miscellaneous 1");
    forms::Page& misc2 = pgf_.add_page("page_misc2", "Miscellaneous 2");
    forms::Page& texts = pgf_.add_page("page_texts", "Message and Delivery Address");
    // Empty space of the first and third pages empties the help line; the tab strip
    // brings the general text back.
    for (forms::Page* p : {&misc1, &texts}) p->on_mouse_enter = [this] { set_help_line(""); };
    pgf_.on_mouse_enter = [this] { set_help_line(general_help); };
    cmd_help_.move(520, 496, 90, 28);
    cmd_cancel_.move(620, 496, 90, 28);
    cmd_ok_.move(720, 496, 90, 28);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.set_help_text("Save any edits, then exit this form.");
    cmd_cancel_.set_help_text("Exit this form without saving any edits.");
    cmd_help_.set_help_text("Display information describing how to use the options on this form.");
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] { Release(); };
    // The caption is read at the click, not here. Init sets it later and adds the view-only mark,
    // so the help window receives the text the user sees.
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    // build_misc1 alone fills picks_ and build_misc2 alone fills layouts_. The positions used by
    // load() and shown() therefore depend on the order inside each function, not on the order of
    // these three calls.
    build_misc1(misc1);
    build_misc2(misc2);
    build_texts(texts);
}

// Over the window itself the general text comes back, after a control or the empty space of a page
// has replaced it.
void setup_po_settings::MouseMove() { set_help_line(general_help); }

// ---- building blocks

forms::Label& setup_po_settings::label(forms::Page& p, const std::string& name, const std::string& text, int top,
                                       const std::string& help) {
    auto& l = p.add<forms::Label>(name, text);
    // The caption sits 3 below the top of its row so that its text lines up with the input beside
    // it. `help` may be left out, and the help text is then empty until the caller sets one, as
    // most rows of build_misc1 do.
    l.move(caption_left, top + 3, caption_width, 20);
    l.set_help_text(help);
    return l;
}

forms::TextBox& setup_po_settings::number(forms::Page& p, const std::string& name, int top, const std::string& mask) {
    // The box starts with a Decimal, not text, so its value is a number from the beginning and
    // whole() can read it without parsing.
    auto& b = p.add<forms::TextBox>(name, Value(Decimal(0)));
    // The width follows the mask, 10 for each character plus 16 for the border. "99999999" gives
    // 96 and "99" gives 36, so the order number input ends at 376, clear of the note at 390.
    b.move(input_left, top, static_cast<int>(mask.size()) * 10 + 16, 22);
    b.set_input_mask(mask);
    return b;
}

// Adds a one-letter input and records everything needed to handle it later: `slot` is where load()
// reads the letter, `field` is the member of PoSettings that shown() sets, and `message` is what
// check_flag shows. A further flag therefore needs just one more call, and its place in the list
// does not matter.
void setup_po_settings::flag(forms::Page& p, const std::string& name, bool PoSettings::*field, data::SettingSlot slot,
                             int top, const std::string& message) {
    // A blank stands for "not answered". It is neither "Y" nor "N", so check_flag marks it and
    // shown() turns it into false.
    auto& b = p.add<forms::TextBox>(name, Value(std::string(" ")));
    b.move(input_left, top, 24, 22);
    b.set_format("!");
    b.set_max_length(1);
    flags_list_.push_back(Flag{&b, field, slot, message});
}

// Adds a list of numbered entries. `offset` is the difference between the list position and the
// stored number, and `fixed` is a list position, taken before `offset` is subtracted. shown()
// finds the picks by their position in picks_, so adding, removing or moving a call shifts the
// indexes it uses.
forms::ComboBox& setup_po_settings::pick(forms::Page& p, const std::string& name,
                                         std::initializer_list<const char*> items, data::SettingSlot slot, int offset,
                                         int fixed, int top, int width) {
    auto& c = p.add<forms::ComboBox>(name);
    c.move(input_left, top, width, 22);
    int n = 0;
    // Entries are numbered from 1 in the order given, in step with the list index, where 0 means
    // that nothing is chosen. Reordering the texts changes the meaning of numbers already stored.
    for (const char* i : items) c.add_item(i, Value(++n));
    picks_.push_back(Pick{&c, slot, offset, fixed});
    return c;
}

// Adds an empty list. Its entries come from fill_layouts, which uses `html` to choose between the
// two kinds of layout. load() and shown() address the three lists by their position in layouts_.
forms::ComboBox& setup_po_settings::layout(forms::Page& p, const std::string& name, bool html, int top,
                                           const std::string& message) {
    auto& c = p.add<forms::ComboBox>(name);
    c.move(input_left, top, 360, 22);
    layouts_.push_back(LayoutPick{&c, html, message});
    return c;
}

// ---- Miscellaneous 1

void setup_po_settings::build_misc1(forms::Page& p) {
    // Each setting's caption and input show the same help text.
    auto help = [&](forms::Label& l, const std::string& text) {
        l.set_help_text(text);
        // The input is found as the last child added to the page, so help() has to be called
        // straight after the input is created. A label added in between would receive the text in
        // its place.
        p.children().back()->set_help_text(text);
    };
    int top = 12;
    auto& l_next = label(p, "lbl_next_order", "Next purchase order number", top);
    txt_next_order_ = &number(p, "txt_next_order", top, "99999999");
    help(l_next, "This allows you to set the next Purchase Order number. We recommend you only set this once, when you "
                 "first use the software.  Purchase Order numbers have to be unique, so never enter a value lower than "
                 "the value it's already set to.");
    // This note is added after help() has run, because it would otherwise be the last child and
    // take the input's help text.
    auto& note = p.add<forms::Label>("lbl_next_note", "(read 'Help' before changing this value)");
    note.move(input_left + 110, top + 3, 300, 20);
    top += row;
    auto& l_qty = label(p, "lbl_qty_decimals", "Decimal places for 'Quantity'", top);
    txt_qty_decimals_ = &number(p, "txt_qty_decimals", top, "99");
    help(l_qty, "Allows you to set the number of decimal places to be used for the 'Quantity' input column in the "
                "Purchase Order. The default is 0.  The maximum number of decimal places is 2.");
    top += row;
    auto& l_taken = label(p, "lbl_number_taken", "Generate P/O number when", top);
    // This is position 0 in picks_. The stored number equals the list position, and with nothing
    // chosen the second entry, "Purchase Order is printed/saved", is saved.
    pick(p, "cbo_number_taken", {"Create Purchase Order option selected", "Purchase Order is printed/saved"},
         ac_st::po_number_taken, 0, 2, top, 300);
    help(l_taken, "This allows you to determine when the Purchase Order number is generated.  It can be when you start "
                  "creating the Purchase order (but if the order is abandoned, there will be a gap in the number "
                  "sequence) or when the Purchase Order is made live.");
    top += row;
    auto& l_edit = label(p, "lbl_edit", "Allow P/Os to be edited", top);
    flag(p, "txt_edit", &PoSettings::edit_after_creation, ac_st::po_edit_after_creation, top,
         "Allow Purchase Orders ot be edited, you must enter 'Y' or 'N'.  ");
    help(l_edit, "By default, this is set to 'N'.  So that Purchase Orders, once created cannot be edited.  If you set "
                 "this to 'Y' to allow them to be edited, you should be aware that having several versions of the same "
                 "P/O floating around can cause confusion.");
    top += row;
    const std::string method_help =
        "This alows you to specify where the stock item cost comes from, BUT ONLY if all other methods fail. Unless you "
        "choose to override the built in method. Please click the 'Help' button for further information.";
    label(p, "lbl_cost_method", "Method for obtaining item cost", top, method_help);
    // This is position 1, with "LIST" as the fixed entry. The five codes must keep the order of
    // method_names in the checks file, since show_method uses the list position to look up the
    // long name.
    cbo_cost_method_ = &pick(p, "cbo_cost_method", {"FIFO", "LIFO", "AVCO", "LIST", "LAST"}, ac_st::po_cost_method, 0,
                             4, top, 100);
    cbo_cost_method_->set_help_text(method_help);
    // The method name label is added after the list, so the help() lambda would reach the label
    // and not the list. The text is therefore set on each control separately.
    lbl_method_name_ = &p.add<forms::Label>("lbl_method_name", "");
    lbl_method_name_->move(input_left + 110, top + 3, 200, 20);
    lbl_method_name_->set_help_text(method_help);
    top += row;
    auto& l_sell = label(p, "lbl_sell_decimals", "Decimal places for 'SellEach'", top);
    txt_sell_decimals_ = &number(p, "txt_sell_decimals", top, "99");
    help(l_sell, "Allows you to set the number of decimal places to be used for the 'SellEach' input column in the "
                 "Purchase Order.  The default is 4 decimal places.  The maximum is 6.  This does not affect the "
                 "printing of Purchase Orders.");
    top += row;
    auto& l_cost = label(p, "lbl_cost_decimals", "Decimal places for 'CostEach'", top);
    txt_cost_decimals_ = &number(p, "txt_cost_decimals", top, "99");
    help(l_cost, "Allows you to set the number of decimal places to be used for the 'CostEach' input column in the "
                 "Purchase Order.  The default is 4 decimal places.  The maximum is 6.  This does not affect the "
                 "printing of Purchase Orders.");
    top += row;
    auto& l_extra = label(p, "lbl_extra_lines", "Add 'Extra Descriptions' to P/O", top);
    // This is position 2, and the stored value is 0 or 1 while list positions start at 1, hence
    // the offset of 1. A stored 0 shows entry 1, "No", and choosing "Yes" saves 2 - 1 = 1. With
    // nothing chosen, the fixed entry 2 also saves "Yes".
    pick(p, "cbo_extra_lines", {"No", "Yes"}, ac_st::po_extra_lines, 1, 2, top, 100);
    help(l_extra, "Allows you to specify whether you want the extra description lines available in stock item details "
                  "to be added into the P/O.  Blank lines are ignored.");
    top += row;
    auto& l_delete = label(p, "lbl_delete", "Allow P/Os to be deleted", top);
    flag(p, "txt_delete", &PoSettings::delete_on_order, ac_st::po_delete_on_order, top,
         "Allow Purchase Orders ot be deleted, you must enter 'Y' or 'N'.  ");
    help(l_delete, "By default, this is set to 'N'.  So that Purchase Orders once placed 'On Order' cannot be deleted.  "
                   "If you set this to 'Y' to allow them to be deleted, there is a danger that a supplier with a P/O may "
                   "still supply the goods, unaware it has been deleted.");
    top += row;
    auto& l_retail = label(p, "lbl_retail_update", "Retail price to update item price", top);
    // This is position 3. The stored numbers 1 to 3 are the list positions themselves, and the
    // fixed entry is "Never".
    pick(p, "cbo_retail_update", {"Never", "Only if P/O price greater", "Always"}, ac_st::po_retail_update, 0, 1, top);
    help(l_retail, "Allows you to specify whether P/O's are allowed to change a stock item retail price, and under what "
                   "conditions.");
    top += row;
    auto& l_last = label(p, "lbl_last_cost", "Use last cost if lower than list", top);
    flag(p, "txt_last_cost", &PoSettings::last_cost, ac_st::po_last_cost, top,
         "Use the last cost of an item if it's lower than the list cost, you must enter 'Y' or 'N'.  ");
    help(l_last, "The last cost price on a P/O is always recorded.  This option allows you to specify whether to use the "
                 "last cost if it's lower than the list cost on the manufacturers/suppliers record.");
    top += row;
    auto& l_part = label(p, "lbl_part_line", "Add suppliers part code to P/O", top);
    // This is position 4, with the same offset as the extra description lines but the other fixed
    // entry: with nothing chosen, 1 - 1 = 0 is saved, which is "No".
    pick(p, "cbo_part_line", {"No", "Yes"}, ac_st::po_supplier_part_line, 1, 1, top, 100);
    help(l_part, "Allows you to specify whether you want the suppliers part code if different to the SKU to be added "
                 "into the P/O.  Blank supliers part codes are ignored.");
    top += row;
    auto& l_override = label(p, "lbl_override", "Override cost method with above", top);
    flag(p, "txt_override", &PoSettings::cost_override, ac_st::po_cost_override, top,
         "Override the regular cost method with the method selected above, you must enter 'Y' or 'N'.  ");
    help(l_override, "Override the regular cost method with the method selected above. 'Y' will force the software to "
                     "attempt your selected method to obtain a cost first. See 'Help' for further information.");
    top += row + 8;
    auto& decimals = p.add<forms::Label>(
        "lbl_decimals_note",
        "(These three input fields change the number of decimal places available in their respective input fields in "
        "the Purchase Order.   Please click on the 'Help' button to read about the ramifications.)");
    // Thirteen rows and the extra 8 put the note at 12 + 13 * 28 + 8 = 384, so it ends at 424.
    // With a page frame 470 high, little room is left for another row on this page.
    decimals.move(caption_left, top, 770, 40);
    decimals.on_mouse_enter = [this] { set_help_line(""); };
}

// ---- Miscellaneous 2

void setup_po_settings::build_misc2(forms::Page& p) {
    const std::string browse_help = "Browse your hard drive/s to locate a suitable folder.";
    int top = 12;
    // Builds one folder setting: caption, input, Browse button and the note below. `top` is
    // captured by reference and moved on by each call, so the calls must stay in display order.
    // The two pointers are passed by reference so that the members themselves are set, and Load
    // uses both without a null test.
    auto path = [&](const char* name, const char* caption, const char* note, const std::string& help,
                    forms::TextBox*& box, forms::Button*& browse_button) {
        label(p, std::string("lbl_") + name, caption, top);
        box = &p.add<forms::TextBox>(std::string("txt_") + name, Value(std::string()));
        box->move(input_left, top, 400, 22);
        box->set_max_length(100);
        box->set_help_text(help);
        browse_button = &p.add<forms::Button>(std::string("cmd_") + name, " Browse");
        browse_button->move(input_left + 408, top, 90, 24);
        browse_button->set_help_text(browse_help);
        auto& n = p.add<forms::Label>(std::string("lbl_") + name + "_note", note);
        n.move(input_left, top + 25, 400, 20);
        // A folder block is 28 + 24 = 52 high, because the note takes a line of its own under the
        // input. The second block thus starts at 64.
        top += row + 24;
    };
    path("pdf_folder", "Purchase Order PDF file path", "(the default path used when saving PDF files)",
         "Select a default location for saving Purchase Order PDF files.", txt_pdf_folder_, cmd_pdf_browse_);
    path("html_folder", "Purchase Order HTML file path", "(the default path be used when saving HTML files)",
         "Select a default location for saving Purchase Order HTML files.", txt_html_folder_, cmd_html_browse_);
    top += 8;
    struct L {
        const char* name;
        const char* caption;
        bool html;
        const char* kind;
        const char* help;
    };
    // The order of these rows fixes the positions in layouts_: 0 is print, 1 is HTML and 2 is PDF.
    // load() and shown() rely on these numbers. Print and PDF both draw on the report layouts, and
    // `kind` is used just for the wording of the message.
    const L rows[] = {
        {"print_layout", "Purchase order print layout", false, "print",
         "Select the default Purchase Order layout to be used when printing.  Note: although PDF's share the same layout "
         "editor and list of available layouts, you can specify a differemt default for PDF's below."},
        {"html_layout", "Purchase order HTML layout", true, "HTML",
         "Select the default Purchase Order layout to be used when creating HTML.  This is mainly used for emailing a "
         "Purchase Order.  Although it is possible to print out HTML formatted Purchase Orders if required."},
        {"pdf_layout", "Purchase order PDF layout", false, "PDF",
         "Select the default Purchase Order layout to be used when creating a PDF.  Note: although PDF's share the same "
         "layout editor and list of available layouts, you can specify a differemt default for printing above."},
    };
    for (const L& r : rows) {
        label(p, std::string("lbl_") + r.name, r.caption, top, r.help);
        layout(p, std::string("cbo_") + r.name, r.html, top,
               std::string("Please click on the down arrow to the right of the input field to select a Purchase Order ") +
                   r.kind + " layout from the list.  ")
            .set_help_text(r.help);
        top += row;
    }
    top += 8;
    p.add<forms::Label>("lbl_output", "Default P/O 'print' output").move(caption_left, top + 6, caption_width, 20);
    out_ = &p.add<po_settings_output>("documentoutput1");
    out_->move(input_left, top, 230, 28);
    // The chooser's box fills the whole control, and the name label is inset by 4 at the sides and
    // 3 at top and bottom: 4 + 222 + 4 = 230 and 3 + 22 + 3 = 28. A change of size has to be made
    // in all three moves.
    out_->box().move(0, 0, 230, 28);
    out_->name_label().move(4, 3, 222, 22);
    p.add<forms::Label>("lbl_output_note", "(click to select the print output)").move(input_left + 240, top + 6, 260, 20);
}

// ---- Message and Delivery Address

void setup_po_settings::build_texts(forms::Page& p) {
    p.add<forms::Label>("lbl_message", "Message to appear on printed P/O (max. 7 lines)").move(caption_left, 12, 380, 20);
    // The message and the address have no entry in the check lists and get no handler in Load.
    // Both are optional, and their text goes to the save as it was typed.
    edt_message_ = &p.add<forms::EditBox>("edt_message");
    edt_message_->move(caption_left, 36, 380, 150);
    edt_message_->set_help_text("You can enter a message in here that will appear on every Purchase Order that is "
                                "output.  Provided the layout in use is able to print the message (the standard "
                                "layouts provided are).");
    p.add<forms::Label>("lbl_delivery", "Default delivery address (max. 7 lines)").move(400, 12, 380, 20);
    // The address box starts at 400, 10 to the right of the message box, which ends at 390. Both
    // use the same top and height, so the pair stays level.
    edt_delivery_ = &p.add<forms::EditBox>("edt_delivery");
    edt_delivery_->move(400, 36, 380, 150);
    edt_delivery_->set_help_text("Allows you to setup a standard Delivery Address that will appear on every Purchase "
                                 "Order output. Provided the layout being used is setup to print/display the delivery "
                                 "address.");
    p.add<forms::Label>("lbl_texts_note",
                        "Both the message and delivery address are optional and may be left blank if not required.")
        .move(caption_left, 200, 770, 20);
}

void register_po_settings_windows(forms::Registry& r) { r.register_form_class<setup_po_settings>("setup_po_settings"); }

}  // namespace acc::purchase
