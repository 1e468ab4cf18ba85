// The stock settings window: its pages and controls.
#include "stock/windows/setup_sc_settings.h"

#include <algorithm>

#include "frame/window/window_setup.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

// Builds the four pages of stock settings and ties a check to most of the inputs. The constructor
// runs the page builders first, then lay_out() places the controls from nothing but their order
// and kind, and the window takes its height from the tallest page. The field helpers store control
// pointers in members such as CodeField and LayoutList, which the checks and set_country_words()
// use later. Controls to be tested again on OK are gathered in ok_tested_ as they are built. The
// company's own ledger and tax words are not known to the builders; set_country_words() puts them
// in afterwards.
constexpr const char* browse_help = "Browse your hard drive/s to locate a suitable folder.";
// The position is the choice's number, counted from 1 in build_page4(): "Today" is 1 and "1st
// January 2000" is 18. A caption put in the middle would shift the number of those after it.
const char* const date_from_captions[] = {"Today", "Start of this week", "Start of this month", "Start of last month",
                                          "Start of 3 months ago", "Start of this year", "Start of this period",
                                          "Start of last period", "Start of financial year", "One week ago",
                                          "One month ago", "Three months ago", "One year ago", "Two years ago",
                                          "Three years ago", "Five years ago", "Ten years ago", "1st January 2000"};
// Numbered from 1 like the 'From' captions, but the two lists do not run in parallel: 6 is "Start
// of this year" there and "End of financial year" here.
const char* const date_to_captions[] = {"Today", "End of this week", "End of this month", "End of this year",
                                        "End of this period", "End of financial year", "End of last week",
                                        "End of last month", "End of last year", "End of last period",
                                        "End of last financial year"};
// Same order as the keys in build_page4(), which takes both by one index.
const char* const list_names[] = {"Stock Movements", "Quoted Stock Items", "Estimated Stock Items", "Reserved Stock Items"};

}  // namespace

// The order of steps matters. The page frame and pages exist before the builders fill them, and
// the builders finish before lay_out() walks the children and before the date headings are lined
// up, since both use controls the builders make.
setup_sc_settings::setup_sc_settings()
    : Window("setup_sc_settings"),
      pgf_(add<forms::PageFrame>("pgf")),
      page1_(pgf_.add_page("page1", "File Paths and Document Layouts")),
      page2_(pgf_.add_page("page2", "Codes and Accounts")),
      page3_(pgf_.add_page("page3", "Miscellaneous")),
      page4_(pgf_.add_page("page4", "Lists: 'From' and 'To' Dates")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")) {
    uses_tables({"ac_st", "ac_cd", "sc_dc", "nl_ac", "ac_dl"});
    set_modal(true);
    set_close_box(false);
    cmd_ok_.set_help_text("Save any changes then exit this settings option.");
    cmd_cancel_.set_help_text("Exit this settings option without saving any changes.");
    cmd_help_.set_help_text("Click for further help with this settings option.");
    cmd_cancel_.set_cancel(true);
    // A click that reaches the handler while OK is switched off does nothing.
    cmd_ok_.on_click = [this] {
        if (cmd_ok_.enabled()) ok();
    };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    build_page1(page1_);
    build_page2(page2_);
    build_page3(page3_);
    build_page4(page4_);
    int height = 0;
    // The pages share one frame, so the tallest page sets the height for all four.
    for (forms::Page* p : {&page1_, &page2_, &page3_, &page4_}) height = std::max(height, lay_out(*p));
    // The headings of the lists' page stand over their columns.
    lbl_from_heading_->move(cbo_dates_[0]->left(), lbl_from_heading_->top(), 200, 20);
    // lay_out() has put both headings on the page's first row, so only their left edge changes.
    // The date boxes are 240 wide with 8 between them, which puts the columns at 240 and 488.
    lbl_to_heading_->move(cbo_dates_[1]->left(), lbl_to_heading_->top(), 200, 20);
    set_width(900);
    // For a page height of 500 the frame runs from 10 to 550, the buttons from 560 to 588, and the
    // window ends at 600.
    set_height(height + 100);
    pgf_.move(10, 10, 880, height + 40);
    cmd_ok_.move(590, height + 60, 90, 28);
    cmd_help_.move(690, height + 60, 90, 28);
    cmd_cancel_.move(790, height + 60, 90, 28);
}

// Flows the children of a page into rows, in the order they were added, and returns the height
// used. A label directly before a text box, combo box or check box is taken as a caption and
// starts a row; other controls carry on to the right. So the order of the add calls is the layout:
// a note added straight before an input would be read as that input's caption.
int setup_sc_settings::lay_out(forms::Page& p) {
    using K = forms::ControlKind;
    constexpr int left = 10, input_left = 240, row_height = 28, char_width = 7, page_width = 860;
    const auto& kids = p.children();
    auto is_input = [](const forms::Control& c) { return c.kind() == K::TextBox || c.kind() == K::ComboBox; };
    auto width_of = [&](const forms::Control& c) {
        switch (c.kind()) {
            case K::TextBox: {
                // Width follows the length limit: 2 characters give 34, 8 give 88, and 100 would
                // give 916 but is held to 400. A box without a limit gets 110.
                const int n = static_cast<const forms::TextBox&>(c).max_length();
                return n > 0 ? std::min(n * 9 + 16, 400) : 110;
            }
            case K::ComboBox: return 240;
            case K::Button: return c.caption() == "F" ? 30 : 80;
            case K::CheckBox: return static_cast<int>(c.caption().size()) * char_width + 30;
            // A description filled in later gets the room of a long name.
            default: return c.caption().empty() ? 260 : static_cast<int>(c.caption().size()) * char_width + 12;
        }
    };
    // Starts one row above the page, because the first control adds a row height before it is
    // placed and so lands at 10.
    int y = 10 - row_height, x = left;
    for (size_t i = 0; i < kids.size(); ++i) {
        forms::Control& c = *kids[i];
        const bool caption = c.kind() == K::Label && i + 1 < kids.size() &&
                             (is_input(*kids[i + 1]) || kids[i + 1]->kind() == K::CheckBox);
        // A check box with no label before it gets a row of its own in the input column. Of the
        // three mandatory-input boxes on page 3 the first sits beside the label and the other two
        // below it.
        const bool lone_box = c.kind() == K::CheckBox && (i == 0 || kids[i - 1]->kind() != K::Label);
        if (caption || lone_box || i == 0) {
            y += row_height;
            x = left;
            if (caption) {
                // A caption gets at least 220, which starts the input at 240. A longer one pushes
                // its input to the right: 63 characters need 63 * 7 + 12 = 453, so the input
                // starts at 10 + 453 + 10 = 473.
                const int w = std::max(input_left - left - 10, width_of(c));
                c.move(x, y + 3, w, 20);
                x = std::max(input_left, left + w + 10);
                continue;
            }
            if (lone_box) x = input_left;
        }
        const int w = width_of(c);
        // What does not fit beside the input goes below it.
        if (x + w > page_width) {
            // On a folder row the box ends at 640 and Browse at 728, so the next place is 736. A
            // note of 55 characters is 397 wide and would reach 1133, past 860, so it drops to the
            // next row at 240.
            y += row_height;
            x = input_left;
        }
        c.move(x, y, w, c.kind() == K::Label ? 20 : 22);
        // Labels stand 3 lower than the inputs of their row, as the captions above do, so the text
        // lines up.
        if (c.kind() == K::Label) c.move(x, y + 3, w, 20);
        x += w + 8;
    }
    // y is the top of the last row, so its height and a margin of 10 are added.
    return y + row_height + 10;
}

// Adds a caption, a path box, a Browse button and a note, in the order lay_out() needs: the note
// stands after the button, where the next field's label follows it and keeps it from being taken
// as a caption. The box is returned for the caller to keep and is not entered in ok_tested_ here.
forms::TextBox& setup_sc_settings::folder_field(forms::Page& p, const std::string& name, const std::string& caption,
                                                const std::string& note, const std::string& title,
                                                const std::string& help) {
    p.add<forms::Label>("lbl_" + name, caption);
    forms::TextBox& box = p.add<forms::TextBox>("txt_" + name, Value(std::string()));
    box.set_max_length(100);
    box.set_help_text(help);
    forms::Button& b = p.add<forms::Button>("cmd_" + name + "_browse", " Browse");
    b.set_help_text(browse_help);
    p.add<forms::Label>("lbl_" + name + "_note", note);
    // The check is told whether the mouse is over Browse, since going to that button also means
    // leaving the box. The result is true in either case, so the cursor is not held in the box.
    box.on_valid = [this, &box] {
        check_folder(box, over_button_);
        return true;
    };
    // One flag serves the Browse buttons of the whole window, and check_layout() aside, the choice
    // checks on page 3 are given it too.
    b.on_mouse_enter = [this] { over_button_ = true; };
    b.on_mouse_leave = [this] { over_button_ = false; };
    // The title is captured by value because the parameter is gone by the time the button is
    // clicked; the box is a control that outlives this call.
    b.on_click = [this, &box, title] { browse(box, title); };
    return box;
}

// Adds the controls of one code field and stores them in f. Kind and picker have to be set before
// the call, because they decide the length limit and whether there is a finder button. The
// handlers keep a reference to f, so it must be a member of the window and must not be assigned
// afresh afterwards, which would wipe the control pointers.
void setup_sc_settings::code_field(CodeField& f, forms::Page& p, const std::string& name, const std::string& caption,
                                   const std::string& help, const std::string& finder_help) {
    f.caption = &p.add<forms::Label>("lbl_" + name, caption);
    f.box = &p.add<forms::TextBox>("txt_" + name, Value(std::string()));
    f.box->set_help_text(help);
    // Tax codes take 2 characters; the other kinds take 8 and the "!" format.
    if (f.kind == CodeField::tax) {
        f.box->set_max_length(2);
    } else {
        f.box->set_format("!");
        f.box->set_max_length(8);
    }
    // Without a picker no button is made and finder is not set here. set_country_words() uses the
    // finder of the account and tax fields without a test, so those need a picker.
    if (!f.picker.empty()) {
        f.finder = &p.add<forms::Button>("cmd_find_" + name, "F");
        f.finder->set_help_text(finder_help);
        f.finder->on_click = [this, &f] { pick(f); };
    }
    // Made with an empty caption, for which lay_out() keeps 260, room for the description that is
    // filled in later.
    f.desc = &p.add<forms::Label>("lbl_" + name + "_desc", "");
    // The handler returns true whatever check_code() finds, so a wrong code does not hold the
    // cursor in the box.
    f.box->on_valid = [this, &f] {
        check_code(f);
        return true;
    };
    // Fields are entered in the order they are built, mixed with the other controls the page
    // builders add.
    ok_tested_.push_back(f.box);
}

// Items get the values 1, 2, 3 and so on in the order given, so the order of a caller's list fixes
// the numbers. An empty list makes a combo box with no items, as the layout choices have at this
// stage.
forms::ComboBox& setup_sc_settings::choice(forms::Page& p, const std::string& name, const std::string& caption,
                                           std::initializer_list<const char*> items) {
    p.add<forms::Label>("lbl_" + name, caption);
    forms::ComboBox& c = p.add<forms::ComboBox>("cbo_" + name);
    int n = 0;
    for (const char* i : items) c.add_item(i, Value(Decimal(++n)));
    return c;
}

// Both valuation settings are built here, so they share one numbering, from FIFO as 1 to LAST as
// 5. combo and desc are references to the caller's members and are set before the handlers are
// made.
void setup_sc_settings::method_choice(forms::Page& p, const std::string& name, const std::string& caption,
                                      forms::ComboBox*& combo, forms::Label*& desc, const std::string& help) {
    combo = &choice(p, name, caption, {"FIFO", "LIFO", "AVCO", "LIST", "LAST"});
    desc = &p.add<forms::Label>("lbl_" + name + "_desc", "");
    combo->set_help_text(help);
    // The handlers take copies of the two pointers, so they do not depend on the reference
    // parameters after this call ends.
    forms::ComboBox* c = combo;
    forms::Label* d = desc;
    c->on_valid = [this, c, d] {
        check_method(*c, *d);
        return true;
    };
    // Runs the same check while the choice is being changed, so it does not wait until the box is
    // left.
    c->on_interactive_change = [this, c, d] { check_method(*c, *d); };
}

void setup_sc_settings::build_page1(forms::Page& p) {
    txt_images_ = &folder_field(p, "images", "Default Stock Images Path",
                                "(this is the default path to search when adding images)",
                                "Locate path to folder containing stock images",
                                "Select an alternative location for stock images.  Otherwise they will be stored in the "
                                "default location, which is the 'docs' folder for the selected company/organization.");
    // folder_field() does not enter its box for the test on OK, unlike code_field(), so it is done
    // here.
    ok_tested_.push_back(txt_images_);
    struct L {
        LayoutList* list;
        const char* name;
        const char* caption;
        const char* message;
        const char* title;
        const char* kind;
    };
    // One pass per delivery note layout: print, HTML and PDF. Their combo boxes start without
    // items, and the table holds only what differs between them.
    for (const L& l : {L{&print_layouts_, "print_layout", "Delivery Note Print Layout",
                         "Please click on the down arrow to the right of the input field to select a Delivery Note print "
                         "layout from the list.  ", "Input Required", "print"},
                       L{&html_layouts_, "html_layout", "Delivery Note HTML Format",
                         "Please click on the down arrow to the right of the input field to select a Delivery Note HTML "
                         "layout from the list.  ", "Input required", "HTML"},
                       L{&pdf_layouts_, "pdf_layout", "Delivery Note PDF Layout",
                         "Please click on the down arrow to the right of the input field to select a Delivery Note PDF "
                         "layout from the list.  ", "Input Required", "PDF"}}) {
        l.list->combo = &choice(p, l.name, l.caption, {});
        // Added straight after the print combo box so that it lands on that row; the label of the
        // next layout follows it, so it is not read as a caption.
        if (l.list == &print_layouts_) p.add<forms::Label>("lbl_print_layout_note", "(for stock returned to supplier)");
        ok_tested_.push_back(l.list->combo);
        // The handler outlives the table row l refers to, so the list pointer, the message and the
        // title are copied out first. The title may stay a bare pointer because it points to a
        // string literal.
        LayoutList* list = l.list;
        const std::string message = l.message;
        const char* title = l.title;
        list->combo->on_valid = [this, list, message, title] {
            check_layout(*list, message, title);
            return true;
        };
        // "@sc" is a marker that set_country_words() replaces with the company's app_sc; changing
        // it here means changing the search there.
        list->combo->set_help_text(std::string("Select the ") + l.kind + " layout for Delivery Notes (" +
                                   (list == &print_layouts_ ? "printed from " : "output from ") + "@sc only).");
    }
    txt_pdf_folder_ = &folder_field(p, "pdf_folder", "Delivery Note PDF file path",
                                    "(the default path used when saving PDF files)", "Locate default path to save PDF files",
                                    "Select a default location for saving Delivery Note PDF files.");
    txt_html_folder_ = &folder_field(p, "html_folder", "Delivery Note HTML file path",
                                     "(the default path be used when saving HTML files)",
                                     "Locate default path to save HTML files",
                                     "Select a default location for saving Delivery Note HTML files.");
}

// Builds codes and accounts in three steps for a code field: describe it, let code_field() make
// its controls, and link it to the next one at the end. A caption that begins with a space is only
// the tail of the text; set_country_words() later writes it whole with the ledger or tax word in
// front.
void setup_sc_settings::build_page2(forms::Page& p) {
    const std::string code_help = " in stock item details.  When adding or editing a stock item, this can be changed.";
    // The assignment replaces the whole CodeField, so it has to come before code_field() stores
    // the control pointers in it.
    adj_account_ = {.kind = CodeField::account, .required = "[a/c required]", .picker = "find_nominal",
                    .picker_params = {Value("1")}};
    code_field(adj_account_, p, "adj_account", " A/c for Adjustments", "", "");
    stock_account_ = {.kind = CodeField::account, .picker = "find_nominal", .picker_params = {Value("3")}};
    code_field(stock_account_, p, "stock_account", " A/c for Stock (asset)", "", "");
    goods_tax_ = {.kind = CodeField::tax, .type = "T", .picker = "find_sales_tax_code"};
    code_field(goods_tax_, p, "goods_tax", " Code for Goods", "", "");
    services_tax_ = {.kind = CodeField::tax, .type = "T", .picker = "find_sales_tax_code"};
    code_field(services_tax_, p, "services_tax", " Code for Services", "", "");
    p.add<forms::Label>("lbl_unit", "Unit of Measure");
    txt_unit_ = &p.add<forms::TextBox>("txt_unit", Value(std::string()));
    txt_unit_->set_max_length(8);
    txt_unit_->set_help_text("Default for the 'Unit' input field in stock item details.  When adding or editing a stock "
                             "item, the 'Unit' can be changed.");
    p.add<forms::Label>("lbl_unit_note", "(blank or cases, pallets, etc)");
    sales_analysis_ = {.type = "S", .required = "[code required]", .picker = "find_sales_analysis"};
    code_field(sales_analysis_, p, "sales_analysis", "Sales Analysis Code", "Default Sales Analysis Code" + code_help,
               "Select a Sales Analysis Code from a list.");
    sales_discount_ = {.kind = CodeField::discount, .type = "S", .picker = "find_sales_discount_code"};
    code_field(sales_discount_, p, "sales_discount", "Sales Discount Code", "Default Sales Discount Code" + code_help,
               "Select a Sales Discount Code from a list.");
    purchase_analysis_ = {.type = "R", .required = "[code required]", .picker = "find_purchase_analysis"};
    code_field(purchase_analysis_, p, "purchase_analysis", "Purchase Analysis Code",
               "Default Purchase Analysis Code" + code_help, "Select a Purchase Analysis Code from a list.");
    purchase_discount_ = {.kind = CodeField::discount, .type = "P", .picker = "find_purchase_discount_code"};
    code_field(purchase_discount_, p, "purchase_discount", "Purchase Discount Code",
               "Default Purchase Discount Code" + code_help, "Select a Purchase Discount Code from a list.");
    // The order gives the numbers: fixed amount 1, percentage of sale 2, percentage of profit 3.
    cbo_commission_type_ = &choice(p, "commission_type", "Sales Commission Type", {"Fixed Amount", "% of Sale", "% of Profit"});
    cbo_commission_type_->set_help_text("Default Sales Commision Type" + code_help);
    lbl_commission_desc_ = &p.add<forms::Label>("lbl_commission_type_desc", "");
    cbo_commission_type_->on_valid = [this] {
        check_commission_type(false);
        return true;
    };
    ok_tested_.push_back(cbo_commission_type_);
    p.add<forms::Label>("lbl_commission", "Staff Sales Commission");
    txt_commission_ = &p.add<forms::TextBox>("txt_commission", Value(Decimal(0)));
    txt_commission_->set_help_text("Default Sales Commission percentage or amount (determined by the Sales Commission "
                                   "Type)" + code_help);
    struct Days {
        forms::TextBox** box;
        const char* name;
        const char* caption;
        const char* help;
    };
    // The table holds the addresses of the member pointers, so the loop can set them. The loop
    // after it reads those members and therefore has to stay below.
    for (const Days& d : {Days{&txt_reserve_days_, "reserve_days", "Hold Reserved Stock",
                               "Stock items that are reserved, are only held in reserve for a limited period of time "
                               "(always measured in days). After that time, the reservation is autumatically released."},
                          Days{&txt_quote_days_, "quote_days", "Hold Quoted Price",
                               "When a stock item price has been quoted, the price is only valid for a limited period "
                               "of time (always measured in days). After that time, the price quote is deemed to be no "
                               "longer valid."}}) {
        p.add<forms::Label>(std::string("lbl_") + d.name, d.caption);
        *d.box = &p.add<forms::TextBox>(std::string("txt_") + d.name, Value(Decimal(0)));
        (*d.box)->set_help_text(d.help);
        p.add<forms::Label>(std::string("lbl_") + d.name + "_note", "(days, 0 = only held till end of day)");
    }
    // The pointer is captured by value, so each handler keeps its own box after the loop variable
    // has moved on. The three boxes share one number check.
    for (forms::TextBox* b : {txt_commission_, txt_reserve_days_, txt_quote_days_}) {
        ok_tested_.push_back(b);
        b->on_valid = [this, b] {
            check_number(*b);
            return true;
        };
    }
    // The two reason fields use the same code type and the same picker and differ only in their
    // texts and the member they fill.
    opening_reason_ = {.type = "K", .required = "[code required]", .picker = "find_stock_adjust_reason"};
    code_field(opening_reason_, p, "opening_reason", "Opening Balance Reason",
               "Entering an Open Balance for a stock item uses the same option as a stock adjustment (it's bascially "
               "doing the same thing). This allows you to specify the type of adjustment to use for Opening Balances.",
               "Select a Stock Adjustment type from a list to use when posting Opening Balances.");
    stock_take_reason_ = {.type = "K", .required = "[code required]", .picker = "find_stock_adjust_reason"};
    code_field(stock_take_reason_, p, "stock_take_reason", "Stock Take Reason",
               "Entering results of a stock take for a stock item uses the same process as a stock adjustment (it's "
               "bascially doing the same thing). This allows you to specify the type of adjustment to use for stock "
               "take adjustments.",
               "Select a Stock Adjustment type from a list to use when posting results of a stock take.");
    // The last code field of the page has its own box as next, not the check box that follows it.
    stock_take_reason_.next = stock_take_reason_.box;
    // This label makes lay_out() treat it and the check box as caption and input on one row;
    // without it the check box would stand alone in the input column.
    p.add<forms::Label>("lbl_stock_default", "Stock item default");
    chk_update_supplier_ = &p.add<forms::CheckBox>(
        "chk_update_supplier", "If the LIST cost changes in stock item details, update any supplier records");
    chk_update_supplier_->set_help_text(
        "If the LIST cost changes in stock item details, then update any supplier records. it will NOT update the 'cost "
        "per' field in supplier records. So if they are different it will adjust the cost in the supplier record "
        "accordingly.");
    // The links are set once the controls on the page exist, because they copy pointers that are
    // not set until then. The chain leads from adjustments to the unit box, which is no code
    // field, and starts again at sales analysis, running to the commission type.
    adj_account_.next = stock_account_.box;
    stock_account_.next = goods_tax_.box;
    goods_tax_.next = services_tax_.box;
    services_tax_.next = txt_unit_;
    sales_analysis_.next = sales_discount_.box;
    sales_discount_.next = purchase_analysis_.box;
    purchase_analysis_.next = purchase_discount_.box;
    purchase_discount_.next = cbo_commission_type_;
    opening_reason_.next = stock_take_reason_.box;
}

// Builds the miscellaneous page. Controls are made from top to bottom as they appear, while some
// handlers are attached later in groups, so a control's check may stand well below the line that
// creates it.
void setup_sc_settings::build_page3(forms::Page& p) {
    p.add<forms::Label>("lbl_next_note", "Next Delivery Note No.");
    txt_next_note_ = &p.add<forms::TextBox>("txt_next_note", Value(Decimal(0)));
    txt_next_note_->set_help_text("Next Delivery Note number.  You can enter any number you wish, up to a maximum of "
                                  "99999999 (8 digits).");
    txt_next_note_->on_valid = [this] {
        check_number(*txt_next_note_);
        return true;
    };
    ok_tested_.push_back(txt_next_note_);
    p.add<forms::Label>("lbl_weight", "Stock Item Weight in");
    txt_weight_ = &p.add<forms::TextBox>("txt_weight", Value(std::string()));
    p.add<forms::Label>("lbl_weight_note", "(lbs, kg, grams, etc.)");
    txt_weight_->set_help_text("Specifies how your stock items will be weighed.  For example, 'Grams', 'kg' etc.  Note: "
                               "the weight of ALL stock items will need to use this same type of measurement.");
    p.add<forms::Label>("lbl_solvent", "Solvent Content in");
    txt_solvent_ = &p.add<forms::TextBox>("txt_solvent", Value(std::string()));
    p.add<forms::Label>("lbl_solvent_note", "(pints, litres, kg, etc.)");
    txt_solvent_->set_help_text("Specifies how any solvent in your stock items will be measured.  For example, 'pints', "
                                "'ml' etc.  Note: ALL stock items will need to use this same type of measurement for "
                                "their solvent content.");
    for (forms::TextBox* b : {txt_weight_, txt_solvent_}) b->set_max_length(8);
    method_choice(p, "method", "Valuation Method", cbo_method_, lbl_method_desc_,
                  "Specifies the valuation method when a stock item cost is required. Note: Purchase Order Processing "
                  "has its own cost valuation setting.");
    p.add<forms::Label>("lbl_code_size", "SKU Code Size");
    // Starts at 20, the most its help text allows. The handler below checks it on leaving; it
    // joins ok_tested_ with the group at the end.
    txt_code_size_ = &p.add<forms::TextBox>("txt_code_size", Value(Decimal(20)));
    p.add<forms::Label>("lbl_code_size_note", "(allows a prefix)");
    txt_code_size_->set_help_text("Up to 20 characters can be used for an SKU/Stock Code.  However, you can reduce this, "
                                  "and the unused characters can then be used as a manufacturer code.");
    txt_code_size_->on_valid = [this] {
        check_code_size();
        return true;
    };
    lbl_taxinc_ = &p.add<forms::Label>("lbl_taxinc", "Retail prices incl. ");
    txt_taxinc_ = &p.add<forms::TextBox>("txt_taxinc", Value(std::string()));
    p.add<forms::Label>("lbl_taxinc_note", "(Y/N)");
    surcharge_analysis_ = {.type = "S", .required = "[required]", .picker = "find_sales_analysis"};
    code_field(surcharge_analysis_, p, "surcharge_analysis", "Surchge Sales Anl Cde",
               "If a stock item is set to have a surcharge (an extra charge added to a Sales Invoice) this allows you "
               "to specify the Sales Analysis Code that should be used for the surcharge.",
               "Select a Sales Analysis Code from a list.");
    surcharge_tax_ = {.kind = CodeField::tax, .type = "T", .required = "0", .picker = "find_sales_tax_code"};
    code_field(surcharge_tax_, p, "surcharge_tax", " Code for Surcharge", "", "");
    // The last code field of this page leads to the OK button instead of another box.
    surcharge_tax_.next = &cmd_ok_;
    surcharge_analysis_.next = surcharge_tax_.box;
    cbo_short_stock_ = &choice(p, "short_stock", "When not enough stock", {"Ignore", "Warn User", "Prevent Sale"});
    cbo_short_stock_->set_help_text("Specify what the software should do in the event a user tries to enter a Sales "
                                    "Invoice and there is not enough stock.");
    cbo_low_stock_ = &choice(p, "low_stock", "When stock is low",
                             {"Don't warn user", "Warn if below re-order level", "warn if below minimum level",
                              "warn if below either"});
    cbo_low_stock_->set_help_text("Specify what the software should do if it detects the stock level is low.");
    cbo_adjust_auth_ = &choice(p, "adjust_auth", "Stock adjustments",
                               {"Authorization not required", "Request authorization", "Demand authorization"});
    cbo_adjust_auth_->set_help_text("Specify whether authorization is required to enter any stock adjustments.");
    struct Choice {
        forms::ComboBox* combo;
        const char* message;
    };
    // Three choices with the same check and different messages. Combo pointer and message are
    // copied before the capture, since the table row does not last beyond the loop. These are
    // entered in ok_tested_ here, unlike the other combo boxes of the page.
    for (const Choice& c :
         {Choice{cbo_short_stock_, "Please click on the down arrow to the right of the input field to select what action "
                                   "should be taken when there is not enough stock for a sale.   "},
          Choice{cbo_low_stock_, "Please click on the down arrow to the right of the input field to select what action "
                                 "should be taken when the stock level drops below re-order or minimum quantity.   "},
          Choice{cbo_adjust_auth_, "Please click on the down arrow to the right of the input field to select whether "
                                   "authorization is required when making stock adjustments.   "}}) {
        forms::ComboBox* combo = c.combo;
        const std::string message = c.message;
        combo->on_valid = [this, combo, message] {
            check_choice(*combo, message, "Invalid selection", over_button_);
            return true;
        };
        ok_tested_.push_back(combo);
    }
    p.add<forms::Label>("lbl_convert", "Enabled option to convert all supercessions to live stock items");
    txt_convert_ = &p.add<forms::TextBox>("txt_convert", Value(std::string()));
    p.add<forms::Label>("lbl_convert_note", "(Y/N)");
    txt_convert_->set_help_text("This enables the option in 'List Supercessions' that can turn supercessions into actual "
                                "stock items.  Once the 'List Supercessions' option is run, if this is set to 'enabled' "
                                "it will automatically reset to 'disabled'.");
    forms::Label& mand = p.add<forms::Label>("lbl_mandatory", "Stock Item Details Mandatory Input");
    mand.set_help_text("This allows you to state which input fields must be completed when a stock item is being added "
                       "or edited.");
    // The places in the array are fixed by this order: description 0, commodity code 1, price 2.
    chk_mandatory_ = {&p.add<forms::CheckBox>("chk_mand_desc", "Description"),
                      &p.add<forms::CheckBox>("chk_mand_commodity", "Commodity Code"),
                      &p.add<forms::CheckBox>("chk_mand_price", "Our Price")};
    method_choice(p, "take_method", "Stock Take Valuation", cbo_take_method_, lbl_take_method_desc_,
                  "Specifies the valuation method to use when a stock item cost is required when using the Stock Take "
                  "Adustments option.");
    p.add<forms::Label>("lbl_bar_code", "Allow bar code in input");
    txt_bar_code_ = &p.add<forms::TextBox>("txt_bar_code", Value(std::string()));
    p.add<forms::Label>("lbl_bar_code_note", "(allow bar code in Stock Code/SKU input field, Y/N)");
    txt_bar_code_->set_help_text("Allow a bar code to be scanned in when the cursor is in a Stock Code/SKU input field.  "
                                 "The bar code will go into the input field, and then get overwritten by the Stock "
                                 "Code/SKU, if valid.  This applies to all modules.");
    // Made without items, as the layouts on page 1 are; a fixed list would not do because the
    // layouts are records kept in the bar code label set-ups.
    cbo_bar_layout_ = &choice(p, "bar_layout", "Default bar code layout", {});
    p.add<forms::Label>("lbl_bar_layout_note", "(used when printing/displaying)");
    cbo_bar_layout_->set_help_text("Specify the default barcode layout to use when displaying and printing barcodes. The "
                                   "barcode type is taken from the layout.");
    cbo_bar_layout_->on_valid = [this] {
        check_choice(*cbo_bar_layout_,
                     "Please click on the down arrow to the right of the input field to select the default barcode "
                     "type. This is used when displaying and printing barcodes.   ",
                     "Invalid selection", over_button_);
        return true;
    };
    cbo_superseded_ = &choice(p, "superseded", "When item superceded", {"Merge stock item data", "Do not merge stock item data"});
    p.add<forms::Label>("lbl_superseded_note", "(this sets the default)");
    cbo_superseded_->set_help_text("Specify the default action to take when superceding a stock item.  Merging includes "
                                   "all stock movements, supplier records, customer prices, and other data.");
    // Uses the common choice check, but its last argument is fixed at true where the other choices
    // pass the state of the mouse.
    cbo_superseded_->on_valid = [this] {
        check_choice(*cbo_superseded_, "", "", true);
        return true;
    };
    for (forms::TextBox* b : {txt_taxinc_, txt_convert_, txt_bar_code_}) {
        b->set_format("!");
        b->set_max_length(2);
    }
    // The message is put together when the check runs, because it contains the company's short tax
    // name. The two questions below it are fixed text.
    txt_taxinc_->on_valid = [this] {
        check_yes_no(*txt_taxinc_, taxinc_message());
        return true;
    };
    txt_convert_->on_valid = [this] {
        check_yes_no(*txt_convert_, "Enable the option in 'List Supercessions' that allows all the listed supercessions "
                                    "to be converted to live stock items?   You must answer 'Y' or 'N'.");
        return true;
    };
    txt_bar_code_->on_valid = [this] {
        check_yes_no(*txt_bar_code_, "Allow a bar code to be scanned in when the cursor is in a Stock Code/SKU input "
                                     "field?   You must answer 'Y' or 'N'.");
        return true;
    };
    // These controls are entered together at the end, so the order in ok_tested_ is not the order
    // on the screen: the next note number, the surcharge codes and the three action choices come
    // before them. method_choice() does not enter its combo box, which is why both valuation
    // choices are named here.
    for (forms::Control* c : std::initializer_list<forms::Control*>{cbo_method_, txt_code_size_, txt_taxinc_, cbo_take_method_,
                                                                     cbo_bar_layout_, cbo_superseded_, txt_convert_, txt_bar_code_})
        ok_tested_.push_back(c);
}

// The three headings come first and have no input directly after them, so lay_out() sets them side
// by side on the first row. In the rows below, the list's name is the caption and the 'To' box,
// which follows a combo box, stays on the same row.
void setup_sc_settings::build_page4(forms::Page& p) {
    p.add<forms::Label>("lbl_list_heading", "List:");
    lbl_from_heading_ = &p.add<forms::Label>("lbl_from_heading", "Date 'From'");
    lbl_to_heading_ = &p.add<forms::Label>("lbl_to_heading", "Date: 'To'");
    static const char* const keys[] = {"movements", "quoted", "estimated", "reserved"};
    for (size_t i = 0; i < 4; ++i) {
        p.add<forms::Label>(std::string("lbl_") + keys[i], list_names[i]);
        for (int to = 0; to < 2; ++to) {
            forms::ComboBox& c = p.add<forms::ComboBox>(std::string("cbo_") + keys[i] + (to ? "_to" : "_from"));
            // The count starts again for each box, so 'From' and 'To' choices are both numbered
            // from 1.
            int n = 0;
            if (to)
                for (const char* t : date_to_captions) c.add_item(t, Value(Decimal(++n)));
            else
                for (const char* t : date_from_captions) c.add_item(t, Value(Decimal(++n)));
            c.set_help_text(to ? "Select the 'To' date for this list." : "Select the 'From' date for this list.");
            // Only marks the box, without a message, when no item is chosen; the cursor can still
            // move on. c refers to the control itself, so capturing it by reference holds after
            // the loop.
            c.on_valid = [this, &c] {
                mark(c, c.list_index() < 1);
                return true;
            };
            // The boxes lie in pairs, 'From' at the even place and 'To' at the odd one: the 'To'
            // box of the reserved list is 3 * 2 + 1 = 7. The constructor takes 0 and 1 to line up
            // the headings.
            cbo_dates_[i * 2 + static_cast<size_t>(to)] = &c;
        }
    }
}

bool setup_sc_settings::Load() {
    frame::setup(*this);
    return true;
}

void setup_sc_settings::Unload() { frame::update_form_data(*this); }

// Reads the tax name at the time of the call. With a short name of "VAT" the question ends
// "include VAT?".
std::string setup_sc_settings::taxinc_message() const {
    return "Do your retail prices (including any discounts or markup from cost) include " +
           app().company().app_tax_short + "?   You must answer 'Y' or 'N'.";
}

std::string setup_sc_settings::nl_short() const { return nominal::nl_short_name(app()); }

// The captions that carry the company's ledger and tax names.
void setup_sc_settings::set_country_words() {
    // Needs the controls the page builders make and runs after the constructor, so lay_out() has
    // measured the shorter captions by then. A caption of up to 29 characters still fits the 220
    // it keeps at least: 29 * 7 + 12 = 215.
    const auto& co = app().company();
    const std::string nl = co.app_nl, tax = co.app_tax_short;
    // Captions take the short ledger name from nl_short(), while the help texts below use the
    // longer-lived setting app_nl.
    adj_account_.caption->set_caption(nl_short() + " A/c for Adjustments");
    stock_account_.caption->set_caption(nl_short() + " A/c for Stock (asset)");
    goods_tax_.caption->set_caption(tax + " Code for Goods");
    services_tax_.caption->set_caption(tax + " Code for Services");
    lbl_taxinc_->set_caption("Retail prices incl. " + tax);
    surcharge_tax_.caption->set_caption(tax + " Code for Surcharge");
    const std::string account_finder = "Select a " + nl + " account from a list.";
    adj_account_.finder->set_help_text(account_finder);
    stock_account_.finder->set_help_text(account_finder);
    adj_account_.box->set_help_text("Default  " + nl + " account used for adjustments. If used, stock adjustments do not "
                                    "always post to the " + nl + ". It depends on how your stock adjustments are setup.");
    stock_account_.box->set_help_text("Default  " + nl + " account used to hold the value of stock purchased.");
    for (CodeField* f : {&goods_tax_, &services_tax_}) f->finder->set_help_text("Select a " + tax + " code form a list.");
    surcharge_tax_.finder->set_help_text("Select a " + tax + " Code from a list.");
    goods_tax_.box->set_help_text("Default " + tax + " code used when adding new stock items. Where the stock 'Item "
                                  "Type' is set to 'Goods'.");
    services_tax_.box->set_help_text("Default " + tax + " code used when adding new stock items. Where the stock 'Item "
                                     "Type' is set to 'Service'.");
    txt_taxinc_->set_help_text("If your sales are mainly B2C (ie. you are selling mail order or retail) then it may be "
                               "better for your stock item prices to include any " + tax +
                               ".  But if your sales are mainly to trade, then set this to 'N'.");
    surcharge_tax_.box->set_help_text("If a stock item is set to have a surcharge (an extra charge added to a Sales "
                                      "Invoice) this allows you to specify the " + tax +
                                      " Code that should be used for the surcharge.");
    for (LayoutList* l : {&print_layouts_, &html_layouts_, &pdf_layouts_}) {
        // Only the marker is replaced, so a second call finds nothing left and keeps the word from
        // the first; the captions above are written whole on each call. The test for npos is
        // needed because replace() throws for a position past the end.
        std::string h = l->combo->help_text();
        const size_t at = h.find("@sc");
        if (at != std::string::npos) l->combo->set_help_text(h.replace(at, 3, co.app_sc));
    }
}

// The registered name is the same as the one the constructor gives to Window.
void register_stock_settings_windows(forms::Registry& r) { r.register_form_class<setup_sc_settings>("setup_sc_settings"); }

}  // namespace acc::stock
