// The sales ledger settings window: its seven pages and their help lines (loading, the
// checks and OK are in setup_sl_settings_checks.cpp).
#include "sales/windows/setup_sl_settings.h"

#include "frame/procs/codes.h"
#include "nominal/nl_proc.h"
#include "platform/forms/registry.h"

namespace acc::sales {

using forms::Icon;

namespace {
// Shared hint for the rows that need no more than the two letters. Rows with a condition to
// explain pass their own hint, which starts with "(Y/N" and goes on in words.
const char* const yn_hint = "(Y/N)";
// A caption, its one-letter input and the hint beside it.
struct LetterRow {
    // These are plain pointers to controls made through the page, so a LetterRow deletes nothing
    // and can be copied freely. The builders return one so that the caller can give one of the
    // three controls a different help line after the row is laid out.
    forms::Label* caption;
    forms::TextBox* box;
    forms::Label* hint;
};
}  // namespace

// Builds the whole window in a fixed order: frame and buttons, then the seven empty pages, then
// the contents of each page. No stored setting is read here. The inputs start blank, at zero or
// with a single space, and the lists filled on the way (yes_no_, picks_, counting_, counters_,
// accounts_, list_dates_ and the pointers in c_) are how the controls are found again afterwards.
setup_sl_settings::setup_sl_settings()
    : Window("setup_sl_settings"),
      lbl_warning_(add<forms::Label>("lbl_warning",
                                     "MAKE SURE NO ONE ELSE IS USING THE ACCOUNTS SYSTEM WHILE YOU ARE IN THIS OPTION")),
      pgf_(add<forms::PageFrame>("pgf")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"ac_st", "ac_cd", "nl_ac"});
    // With no close box the window is left through its own buttons, OK to save and Cancel to drop
    // the changes.
    set_close_box(false);
    set_width(900);
    set_height(640);
    lbl_warning_.move(10, 8, 880, 22);
    // The frame ends at 34 + 552 = 586 and the buttons start at 598, so a taller frame needs the
    // buttons and the window height moved too. The page builders lay their rows out to a right
    // edge of about 870 to fit the width of 880.
    pgf_.move(10, 34, 880, 552);
    // captions and names run in step with each other and with the PageNo values used as indexes
    // below, so a new page goes into the same place in all three. An entry left out at the end
    // would still compile and leave a null pointer there. Captions write a double ampersand where
    // messages and help lines write a single one.
    const char* captions[page_count] = {"Counters",      "Accounts && Defaults",          "Miscellaneous", "Invoices 1",
                                        "Invoices 2",    "Lists: 'From' and 'To' Dates", "Batched Input"};
    const char* names[page_count] = {"page_counters", "page_accounts", "page_misc",   "page_invoices1",
                                     "page_invoices2", "page_lists",   "page_batched"};
    // pages_ has to be complete before the builders run, since they are handed its elements by
    // PageNo.
    for (int i = 0; i < page_count; ++i) {
        pages_[i] = &pgf_.add_page(names[i], captions[i]);
        // The bare page empties the help line.
        pages_[i]->on_mouse_enter = [this] { set_help_line(""); };
    }
    pgf_.on_mouse_enter = [this] { set_help_line(""); };
    cmd_ok_.move(600, 598, 90, 28);
    cmd_help_.move(700, 598, 90, 28);
    cmd_cancel_.move(800, 598, 90, 28);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.set_help_text("Save changes then quit this form.");
    cmd_cancel_.set_help_text("Quit this form without saving any changes.");
    // over_button_ is true only while the pointer rests on Help or Cancel. OK is left out of the
    // loop, so code that reads the flag can tell a user on the way to OK from one who is leaving
    // or asking for help.
    for (forms::Button* b : {&cmd_help_, &cmd_cancel_}) {
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    cmd_ok_.on_click = [this] { ok(); };
    // Name and caption are read at the click and not while the window is being built, so a caption
    // set later is the one passed on.
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_cancel_.on_click = [this] { Release(); };
    // The builders append to the shared lists, so the order of these calls is also the order of
    // the entries: the first one in yes_no_ is txt_ecsl_test from the counters page, and the first
    // in picks_ is cbo_ecsl_period.
    build_counters(*pages_[counters]);
    build_accounts(*pages_[accounts]);
    build_misc(*pages_[misc]);
    build_invoices1(*pages_[invoices1]);
    build_invoices2(*pages_[invoices2]);
    build_lists(*pages_[lists]);
    build_batched(*pages_[batched]);
}

// ---- building blocks

forms::Label& setup_sl_settings::label(forms::Page& p, const std::string& name, const std::string& text, int left,
                                       int top, int width, int height) {
    // A label goes on none of the window's lists. A caption or description that must change later
    // has to be kept by the caller, in c_, in a row struct or in a help list.
    auto& l = p.add<forms::Label>(name, text);
    l.move(left, top, width, height);
    return l;
}

// Makes a plain input that is counted for its page but tied to no SlSettings field, unlike
// letter() and combo(). The caller keeps the returned box, mostly in c_, because that is the only
// handle for loading and saving it. The page is passed twice, as the object that holds the control
// and as the PageNo it is counted under, and the two must agree.
forms::TextBox& setup_sl_settings::input(forms::Page& p, PageNo page, const std::string& name, Value initial,
                                         int left, int top, int width, int max_length) {
    auto& b = p.add<forms::TextBox>(name, std::move(initial));
    b.move(left, top, width, 22);
    // Zero means that no limit is set here. The numeric inputs rely on that and are bounded by an
    // input mask instead, for example "9999" for the statement days.
    if (max_length) b.set_max_length(max_length);
    // counting_ holds, page by page, the inputs that bear on the colour of the page's tab. A
    // control added straight through the page does not get in unless the builder pushes it itself.
    counting_[page].push_back(&b);
    return b;
}

// Makes a one-letter input and records in yes_no_ what is needed to handle it in a loop. The field
// is a pointer to a member, so the entry works with any SlSettings object. Settings with a string
// of their own pass pos 0. Letters that share one string pass their place counted from 1, as the
// tax code does with 5 in batch_invoice_carry.
forms::TextBox& setup_sl_settings::letter(forms::Page& p, PageNo page, const std::string& name,
                                          std::string SlSettings::*field, int pos, int left, int top,
                                          const std::string& empty, const std::string& message, Icon icon) {
    // The box starts with one space whatever `empty` says. That text is only stored with the entry
    // here and is not put into the box.
    auto& b = p.add<forms::TextBox>(name, Value(std::string(" ")));
    b.move(left, top, 24, 22);
    b.set_format("!");
    b.set_max_length(1);
    // The entry is filled by position, so this list must follow the order of the members of YesNo.
    // A string member added in the middle could shift the texts without a compile error.
    yes_no_.push_back(YesNo{&b, field, pos, empty, message, icon, page});
    counting_[page].push_back(&b);
    return b;
}

// Makes a list input and records it in picks_ with its Choice field and its message. With `counts`
// false the control stays in picks_ but is left out of counting_, so it is handled like the others
// and has no part in the tab colour.
forms::ComboBox& setup_sl_settings::combo(forms::Page& p, PageNo page, const std::string& name,
                                          Choice SlSettings::*field, std::initializer_list<const char*> items,
                                          int left, int top, int width, const std::string& message, bool counts) {
    auto& c = p.add<forms::ComboBox>(name);
    c.move(left, top, width, 22);
    c.set_editable(true);
    int n = 0;
    // Items are numbered from 1 in the order given: {"Monthly", "Quarterly"} become 1 and 2, and 0
    // belongs to no item. The place in the list is therefore the value of the choice, so new
    // captions go at the end. One put in the middle would change the meaning of the numbers after
    // it.
    for (const char* i : items) c.add_item(i, Value(++n));
    picks_.push_back(Pick{&c, field, message, page, counts});
    if (counts) counting_[page].push_back(&c);
    return c;
}

// Gives several controls the same line, so that it shows over the caption and the hint as well as
// the input. A later call on one of them replaces its text, and some rows on the invoice pages
// depend on that to word one control differently.
void setup_sl_settings::help(std::initializer_list<forms::Control*> controls, const std::string& text) {
    for (forms::Control* c : controls) c->set_help_text(text);
}

// ---- Counters

void setup_sl_settings::build_counters(forms::Page& p) {
    struct Def {
        const char* name;
        const char* caption;
        Decimal SlSettings::*field;
        const char* what;
    };
    // One entry describes one counter. The name gives both control names, so "next_invoice"
    // becomes lbl_next_invoice and txt_next_invoice, and the last text is the noun put twice into
    // the help line.
    const Def defs[5] = {{"next_invoice", "Next Invoice number", &SlSettings::next_invoice, "sales invoice"},
                         {"next_credit_note", "Next Credit Note number", &SlSettings::next_credit_note, "credit note"},
                         {"next_proforma", "Next Proforma number", &SlSettings::next_proforma, "proforma invoice"},
                         {"next_advice_note", "Next Advice Note number", &SlSettings::next_advice_note,
                          "sales advice note"},
                         {"next_estimate", "Next Estimate number", &SlSettings::next_estimate, "estimate"}};
    // Runs in step with defs by index. It is a separate list because the warning speaks of an
    // "invoice" where the help line says "sales invoice"; the other four words are the same in
    // both.
    const char* negative[5] = {"invoice", "credit note", "proforma invoice", "sales advice note", "estimate"};
    for (int i = 0; i < 5; ++i) {
        // The entry keeps the field, caption, box and message together, so the five counters can
        // later be handled by one loop. The rows stand 28 apart, at 12, 40, 68, 96 and 124.
        Counter& k = counters_[i];
        const int top = 12 + 28 * i;
        k.field = defs[i].field;
        k.caption = &label(p, std::string("lbl_") + defs[i].name, defs[i].caption, 10, top, 190);
        // The box is added directly and not through input(), so the counters are not in counting_.
        // With the gateway boxes also added directly and the period list passing false,
        // txt_ecsl_test is the one control counted for this page.
        k.box = &p.add<forms::TextBox>(std::string("txt_") + defs[i].name, Value(Decimal(0)));
        k.box->move(205, top, 90, 22);
        // Eight places, which is the maximum that the help line promises. Change the two together.
        k.box->set_input_mask("99999999");
        k.message = std::string("It is very unusual to have a negative ") + negative[i] + " number?  ";
        const std::string what = defs[i].what;
        help({k.caption, k.box}, "This is the next " + what +
                                     " number.  This can be changed to any number you like, there is a maximum of 8 "
                                     "digits.  Although " + what + " numbers do not have to be unique, we would advise it.");
    }
    // The EC Sales List of a GB company registered for tax.
    auto right = [&](forms::Label*& caption, const char* lname, const char* text, forms::TextBox*& box,
                     const char* bname, int top, int width) {
        // The caption and box pointers come in by reference, so the call itself fills the members
        // of c_. The captions are kept as well as the boxes, which lets other code reach the whole
        // sales list block and not just its inputs. The widest box, 260 from 545, ends at 805,
        // just short of the brace at 810.
        caption = &label(p, lname, text, 330, top, 210);
        box = &p.add<forms::TextBox>(bname, Value(std::string()));
        box->move(545, top, width, 22);
    };
    right(c_.lbl_ecsl_user, "lbl_ecsl_user", "EC Sales List Gateway user ID", c_.txt_ecsl_user, "txt_ecsl_user", 12, 260);
    right(c_.lbl_ecsl_password, "lbl_ecsl_password", "EC Sales List Gateway P/word", c_.txt_ecsl_password,
          "txt_ecsl_password", 40, 260);
    // The limit of 64 on both boxes is the figure printed in the note below them, so a change here
    // needs the note changed too.
    c_.txt_ecsl_user->set_max_length(64);
    c_.txt_ecsl_password->set_max_length(64);
    c_.txt_ecsl_password->set_password(true);
    // The brace ties the note to both boxes: it runs from 12 to 62, which is the top of the user
    // ID box to the bottom of the password box (40 + 22).
    c_.lbl_ecsl_brace = &label(p, "lbl_ecsl_brace", "}", 810, 12, 14, 50);
    c_.lbl_ecsl_note = &label(p, "lbl_ecsl_note", "Maximum length 64 characters, and they are case sensitive.", 545,
                              66, 300, 36);
    c_.lbl_ecsl_test = &label(p, "lbl_ecsl_test", "Run in TEST mode?", 330, 108, 210);
    // The only Y/N input on this page. It passes an empty text for `empty`, so the entry in
    // yes_no_ names no letter of its own for a blank setting.
    c_.txt_ecsl_test = &letter(p, counters, "txt_ecsl_test", &SlSettings::ecsl_test, 0, 545, 108, "",
                               "If you intend to test the EC Sales List submission option, set this to 'Y' so the data  "
                               "you send to HMRC will be ignored (although it will be validated as if it's a live "
                               "submission).   Please answer 'Y' or 'N'.  ");
    right(c_.lbl_ecsl_branch, "lbl_ecsl_branch", "EC Sales List Branch Identifier", c_.txt_ecsl_branch,
          "txt_ecsl_branch", 136, 40);
    // The mask takes digits, but the box starts from an empty string and not from Decimal(0) as
    // the counters do. An identifier such as 001 is text, and as a number it would lose its zeros.
    c_.txt_ecsl_branch->set_input_mask("999");
    c_.txt_ecsl_branch->set_max_length(3);
    right(c_.lbl_ecsl_postcode, "lbl_ecsl_postcode", "EC Sales List Post Code", c_.txt_ecsl_postcode,
          "txt_ecsl_postcode", 164, 90);
    c_.txt_ecsl_postcode->set_format("!");
    c_.txt_ecsl_postcode->set_max_length(8);
    c_.lbl_ecsl_period = &label(p, "lbl_ecsl_period", "EC Sales List Report Period", 330, 192, 210);
    // The last argument keeps this list out of counting_, and the empty message means that the
    // entry in picks_ has no text of its own to show.
    c_.cbo_ecsl_period = &combo(p, counters, "cbo_ecsl_period", &SlSettings::ecsl_period, {"Monthly", "Quarterly"}, 545,
                                192, 130, "", false);
    help({c_.txt_ecsl_user}, "Enter the gateway user ID provided to you by HMRC for on-line EC Sales List submissions.  "
                            "This may be the same as the ID you use for your VAT (entered in N/L setup, so they can be "
                            "different if required).");
    help({c_.txt_ecsl_password},
         "Enter the gateway user password provided to you by HMRC for on-line EC Sales List submissions.  This may be "
         "the same as the password you use for your VAT (entered in N/L setup, so they can be different if required).");
    help({c_.txt_ecsl_test}, "If you intend to test the EC Sales List submission option, set this to 'Y' so the data "
                            "you send to HMRC will be ignored (although it will be validated as if it's a live "
                            "submission.");
    help({c_.txt_ecsl_branch}, "Enter the Branch Indentifier (3 digits) provided to you by HMRC for on-line EC Sales "
                              "List submissions.");
    help({c_.txt_ecsl_postcode},
         "Enter the Post Code (maximum 8 characters) you wish to use for on-line EC Sales List submissions.  This will "
         "normally be your registered or trading address, or your cllients address if you're an agent.");
}

// ---- Accounts & Defaults

void setup_sl_settings::build_accounts(forms::Page& p) {
    // names and filters run in step with the first nine entries of sl_account_rows(), which
    // supplies the captions. The rows are read by index with no check on the size, so that list
    // must hold at least nine, in this order. Reordering one of the three would put a caption over
    // the wrong account.
    const char* names[9] = {"adjustments", "debit_notes", "write_offs", "debtors", "internal",
                            "esd",         "opening",     "discounts",  "cis"};
    const char* filters[9] = {"2", "2", "1", "3", "1", "", "", "", "3"};
    const auto& rows = sl_account_rows();
    for (size_t i = 0; i < 9; ++i) {
        AccountRow& r = accounts_[i];
        const int top = 10 + 27 * static_cast<int>(i);
        const std::string n = names[i];
        // The filter is only stored here. It is blank for the rows esd, opening and discounts and
        // has a value for the other six.
        r.filter = filters[i];
        r.caption = &label(p, "lbl_" + n, rows[i].caption, 10, top, 240);
        r.box = &p.add<forms::TextBox>("txt_" + n, Value(std::string()));
        r.box->move(255, top, 90, 22);
        r.box->set_format("!");
        r.box->set_max_length(8);
        r.find = &p.add<forms::Button>("cmd_" + n, "F");
        r.find->move(350, top, 24, 22);
        r.desc = &label(p, "lbl_" + n + "_desc", "", 380, top, 480);
        // The account boxes are added directly, so they have to be put on the count by hand. With
        // department, payment and the minimum postings letter that makes twelve counted inputs on
        // this page.
        counting_[accounts].push_back(r.box);
        // The handler keeps a copy of the index, because the loop variable and the reference r are
        // gone by the time it runs. It returns true whatever check_account finds, so a wrong code
        // does not hold the user in the box.
        r.box->on_valid = [this, i] {
            check_account(i);
            return true;
        };
        r.find->on_click = [this, i] { find_account(i); };
    }
    // These two rows carry on the spacing of the loop: nine rows of 27 from 10 put the department
    // at 253 and the payment type at 280. A tenth account row means changing the 9 here as well as
    // the loop and the arrays.
    const int dept_top = 10 + 27 * 9, pay_top = dept_top + 27;
    c_.lbl_department = &label(p, "lbl_department", "Default Department Code", 10, dept_top, 240);
    // The department and payment rows look like account rows but are not in accounts_, so a loop
    // over accounts_ passes them by. Their boxes, buttons and descriptions are reached through c_.
    c_.txt_department = &p.add<forms::TextBox>("txt_department", Value(std::string()));
    c_.txt_department->move(255, dept_top, 90, 22);
    c_.cmd_department = &p.add<forms::Button>("cmd_department", "F");
    c_.cmd_department->move(350, dept_top, 24, 22);
    c_.lbl_department_desc = &label(p, "lbl_department_desc", "", 380, dept_top, 480);
    c_.lbl_payment = &label(p, "lbl_payment", "Default Payment Type Code", 10, pay_top, 240);
    c_.txt_payment = &p.add<forms::TextBox>("txt_payment", Value(std::string()));
    c_.txt_payment->move(255, pay_top, 90, 22);
    c_.cmd_payment = &p.add<forms::Button>("cmd_payment", "F");
    c_.cmd_payment->move(350, pay_top, 24, 22);
    c_.lbl_payment_desc = &label(p, "lbl_payment_desc", "", 380, pay_top, 480);
    for (forms::TextBox* b : {c_.txt_department, c_.txt_payment}) {
        b->set_format("!");
        b->set_max_length(8);
        counting_[accounts].push_back(b);
    }
    // The step is 36 and not 27, which leaves a gap between the codes above and the general
    // defaults below.
    const int min_top = pay_top + 36;
    c_.lbl_minimum = &label(p, "lbl_minimum", "Use minimum N/L postings", 10, min_top, 240);
    c_.txt_minimum = &letter(p, accounts, "txt_minimum", &SlSettings::minimum_postings, 0, 255, min_top, "", "",
                             Icon::Question);
    c_.lbl_minimum_hint = &label(p, "lbl_minimum_hint", "(Y/N, for invoices, debit && credit notes)", 285, min_top, 400);
    c_.lbl_first_field = &label(p, "lbl_first_field", "Default cursor position for Invoices", 10, min_top + 32, 240);
    // This list has a message for an invalid choice yet passes false for `counts`, so it can be
    // refused without having a part in the tab colour.
    c_.cbo_first_field = &combo(p, accounts, "cbo_first_field", &SlSettings::first_field,
                                {"Tax date", "Quantity on first line (default)"}, 255, min_top + 32, 260,
                                "You must select a valid initial location for the cursor when entering an Invoice, "
                                "Credit Note, or Debit Note.",
                                false);
    help({c_.lbl_first_field, c_.cbo_first_field},
         "Where the cursor starts when an account has been chosen in an invoice, credit note or debit note.");
}

// ---- Miscellaneous

void setup_sl_settings::build_misc(forms::Page& p) {
    const int in = 385;
    // The return type is spelled out because a lambda with a deduced type would drop the reference
    // and try to return a copy of the label. The callers take the address of the result, so it
    // must be the control on the page.
    auto caption = [&](const char* name, const char* text, int top, int height = 20) -> forms::Label& {
        return label(p, name, text, 10, top, 370, height);
    };
    auto* l_format = &caption("lbl_code_format", "Customer account code format", 10);
    // Eight characters is the size given in the help line and the same limit as on the account
    // code boxes of the accounts page.
    c_.txt_code_format = &input(p, misc, "txt_code_format", Value(std::string()), in, 10, 80, 8);
    c_.txt_code_format->set_format("!");
    auto* h_format = &label(p, "lbl_code_format_hint",
                            "(\"A\" .and. \"9\", must have letters before numbers, eg AAA999, can leave blank)", 470, 10,
                            395, 36);
    help({l_format, c_.txt_code_format, h_format},
         "Allows you to set the format for new customer account codes.  Many users will typically have three letters "
         "followed by three numbers (AAA999). The maximum size is 8 characters.");

    auto* l_upper = &caption("lbl_upper_case", "Customer name/address upper case only", 52);
    // A blank setting is paired with 'N' here, while the three editing rows further down are
    // paired with 'Y'. The letter follows the setting, so take care when copying a row.
    auto& upper = letter(p, misc, "txt_upper_case", &SlSettings::names_upper_case, 0, in, 52, "N",
                         "Do you require input of customer names and addresses to be forced into upper case text?   You "
                         "must answer 'Y' or 'N'.");
    auto* h_upper = &label(p, "lbl_upper_case_hint", yn_hint, in + 30, 52, 60);
    help({l_upper, &upper, h_upper}, "'Y' will automatically change any new customer addesses enter to upper case.  A "
                                     "'N' will accept the address as entered.");

    auto* l_days = &caption("lbl_statement_days", "Statements: days prior to current date", 80);
    // The initial Decimal(0) makes this a numeric input, where the folder and format boxes start
    // from an empty string. The mask bounds it at four digits, so no length is passed.
    c_.txt_statement_days = &input(p, misc, "txt_statement_days", Value(Decimal(0)), in, 80, 60);
    c_.txt_statement_days->set_input_mask("9999");
    auto* h_days = &label(p, "lbl_statement_days_hint", "(for printing of ALL transactions)", in + 65, 80, 300);
    help({l_days, c_.txt_statement_days, h_days},
         "Statements will only show outstanding transactions.  To show old transactions you must specify the cut off "
         "age (in days) here.");

    auto* l_folder = &caption("lbl_folder", "Path for storage of scanned documents", 108);
    // The box ends at 385 + 265 = 650 and the button starts at 655. The path is cut off at 100
    // characters.
    c_.txt_folder = &input(p, misc, "txt_folder", Value(std::string()), in, 108, 265, 100);
    c_.cmd_folder = &p.add<forms::Button>("cmd_folder", "Find path for scanned documents");
    c_.cmd_folder->move(655, 107, 215, 24);
    help({l_folder, c_.txt_folder, c_.cmd_folder},
         "By default, documents are stored in the folder 'docs' in the ledgers folder. Here, you can select an "
         "alternative location.");

    auto* l_months = &caption("lbl_months",
                              "Maximum age of proforma, estimate, saved, or recurring transactions show in account "
                              "details.",
                              138, 36);
    // Three digits at most. The caption beside it is two lines high, 138 to 174, which is why the
    // next row starts at 180 and not at the usual step of 28.
    c_.txt_months = &input(p, misc, "txt_months", Value(Decimal(0)), in, 138, 50);
    c_.txt_months->set_input_mask("999");
    auto* h_months = &label(p, "lbl_months_hint", "months", in + 55, 138, 80);
    help({l_months, c_.txt_months, h_months},
         "State the default maximum age in months for a proforma, estimate, saved, advice note or recurring transaction "
         "to be displayed in customer account details.");

    auto* l_receipt = &caption("lbl_receipt_layout", "Built in print/PDF layout to use for receipts", 180);
    auto& receipt = combo(p, misc, "cbo_receipt_layout", &SlSettings::receipt_layout,
                          {"Basic", "Include company details", "Include company details and logo"}, in, 180, 260, "");
    help({l_receipt, &receipt}, "Select a built in layout to use for print/PDF receipts. HTML layouts can be user defined "
                                "and the default is selected another option.");
    auto* l_alloc = &caption("lbl_allocation_date", "Transaction allocation: default the date to", 208);
    // Today's date is choice 1 and the date of the transaction is choice 2. The receipt layout
    // above passes an empty message, while this list has one for a choice that is not valid.
    auto& alloc = combo(p, misc, "cbo_allocation_date", &SlSettings::allocation_date,
                        {"Today's date", "Transaction being allocated"}, in, 208, 220,
                        "You must select a valid default date option.");
    help({l_alloc, &alloc}, "Indicate which default date to use when allocating a transaction (usually a payment  or "
                            "Credit Note) to other transactions.  If using Sales Tax/VAT Cash Accounting Scheme,  you may "
                            "wish to use the transaction date.");

    struct Edit {
        const char* name;
        const char* caption;
        std::string SlSettings::*field;
        const char* message;
        const char* help;
    };
    // One entry makes a complete row: the name gives the names of the caption, box and hint, and
    // the member pointer says which setting the letter belongs to. A fourth entry also needs the
    // array size, the loop limit and the positions below changed.
    const Edit edits[3] = {
        {"edit_proformas", "Allow proforma invoices to be edited", &SlSettings::edit_proformas,
         "Do you want to allow proforma invoices to be edited after they have been saved and/or printed? You must answer "
         "'Y' or 'N'.",
         "'Y' means proforma invoices can be edited (if the user has sufficient access rights). Otherwise, editing is "
         "prohibited."},
        {"edit_advice_notes", "Allow advice notes to be edited", &SlSettings::edit_advice_notes,
         "Do you want to allow advice notes to be edited after they have been posted and/or printed? You must answer 'Y' "
         "or 'N'.",
         "'Y' means advice notes can be edited (if the user has sufficient access rights, and it has not been invoiced). "
         "Otherwise, editing is prohibited."},
        {"edit_estimates", "Allow estimates to be edited", &SlSettings::edit_estimates,
         "Do you want to allow estimates to be edited after they have been saved and/or printed? You must answer 'Y' or "
         "'N'.",
         "'Y' means estimates can be edited (if the user has sufficient access rights). Otherwise, editing is "
         "prohibited."}};
    for (int i = 0; i < 3; ++i) {
        // The rows fall at 236, 264 and 292, and the last ends at 314, just above the discount
        // heading fixed at 324.
        const int top = 236 + 28 * i;
        const std::string n = edits[i].name;
        // The temporary string lives until the end of this statement, so the pointer from c_str()
        // is good for the whole call. It must not be stored and used afterwards.
        auto* l = &caption(("lbl_" + n).c_str(), edits[i].caption, top);
        auto& b = letter(p, misc, "txt_" + n, edits[i].field, 0, in, top, "Y", edits[i].message);
        auto* h = &label(p, "lbl_" + n + "_hint", yn_hint, in + 30, top, 60);
        help({l, &b, h}, edits[i].help);
    }

    label(p, "lbl_esd_heading", "Early Settlement Discount (Prompt Payment Discount)", 10, 324, 860);
    label(p, "lbl_esd_note",
          "A message can automatically appear in an invoice that is subject to Early Settlement Discount. This is set up "
          "in the \"Invoices 2\" section.",
          10, 346, 860, 36);
    auto* l_tax = &caption("lbl_esd_tax", "Sales Tax/VAT code when entering a discount transaction", 388);
    c_.txt_esd_tax = &input(p, misc, "txt_esd_tax", Value(std::string()), in, 388, 30, 2);
    c_.txt_esd_tax->set_format("!");
    c_.cmd_esd_tax = &p.add<forms::Button>("cmd_esd_tax", "F");
    c_.cmd_esd_tax->move(in + 35, 388, 24, 22);
    // Starts empty and is kept in c_, so that the description of the code can be written beside it
    // later.
    c_.lbl_esd_tax_desc = &label(p, "lbl_esd_tax_desc", "", in + 65, 388, 410);
    auto* l_method = &caption("lbl_esd_method", "Method to use to calculate discount on an invoice", 416);
    // Kept in c_ as well as in picks_: the entry in picks_ serves the common handling of lists,
    // and the pointer lets other code reach this list by itself. Choices 1 and 2 differ in whether
    // tax is in the base, and 3 is the one where the discount reduces the tax.
    c_.cbo_esd_method = &combo(p, misc, "cbo_esd_method", &SlSettings::esd_method,
                               {"Invoice total including Sales Tax/VAT", "Invoice total excluding Sales Tax/VAT",
                                "Invoice total - but discount reduces Sales Tax/VAT"},
                               in, 416, 340, "");
    auto* l_posting = &caption("lbl_esd_posting", "What to post when posting a discount transaction", 444);
    c_.cbo_esd_posting = &combo(p, misc, "cbo_esd_posting", &SlSettings::esd_posting,
                                {"Post to Early Settlement and Sales Tax/VAT accounts",
                                 "Post to Early Settlement account only"},
                                in, 444, 340, "");
    // Help lines that name the company's tax are set when the window opens (Init).
    tax_help_ = {l_tax, c_.txt_esd_tax, l_method, l_posting};
}

// ---- Invoices 1

void setup_sl_settings::build_invoices1(forms::Page& p) {
    // Captions run from 10 to 340, inputs start at 345 and hints end at 865. The helpers below
    // work out their widths from these figures.
    const int in = 345, cw = 330;
    int top = 8;
    // A row: caption, input, hint; `lines` the height of the caption or hint in lines.
    auto next = [&](int lines) {
        // Returns the place of the current row and moves `top` on to the next, by 25 for one line
        // and 38 for two. The order of the calls is thus the order on the page: the first rows
        // land at 8, 33 and 58, and the two-line advice note row at 283 sends the next one to 321.
        // The last row starts at 472, so there is little room left below it in the frame.
        const int t = top;
        top += lines > 1 ? 38 : 25;
        return t;
    };
    auto format_row = [&](const char* name, const char* caption, const char* hint, forms::TextBox*& box,
                          const char* help_text) {
        const int t = next(1);
        auto* l = &label(p, std::string("lbl_") + name, caption, 10, t, cw);
        // The format is itself text of up to 15 characters, so the box starts from an empty string
        // although it describes a number. The box pointer is a reference to a member of c_, which
        // this line fills.
        box = &input(p, invoices1, std::string("txt_") + name, Value(std::string()), in, t, 130, 15);
        auto* h = &label(p, std::string("lbl_") + name + "_hint", hint, in + 135, t, 385);
        help({l, box, h}, help_text);
    };
    format_row("qty_format", "Invoice/Credit Note 'Qty' input format", "(default is 999999999.99)", c_.txt_qty_format,
               "Allows you to specify the number format for entering data into the 'Qty' field in sales invoices, credit "
               "notes, advice notes, and proforma invoices.");
    format_row("each_format", "Invoice/Credit Note 'Each' input format", "(default is 9999999.9999)",
               c_.txt_each_format,
               "Allows you to specify the number format for entering data into the 'Each' field in sales invoices, "
               "credit notes, advice notes, and proforma invoices.");
    auto pick_row = [&](const char* name, const char* caption, Choice SlSettings::*field,
                        std::initializer_list<const char*> items, int width, const char* message, const char* hint,
                        const std::string& help_text) -> forms::ComboBox& {
        const int t = next(1);
        auto* l = &label(p, std::string("lbl_") + name, caption, 10, t, cw);
        auto& c = combo(p, invoices1, std::string("cbo_") + name, field, items, in, t, width, message);
        std::vector<forms::Control*> hl = {l, &c};
        // A null hint makes no label at all; it has to be tested first, as a string cannot be made
        // from a null pointer. The width takes what is left up to 865: a list 90 wide puts its
        // hint at 440 with a width of 425.
        if (hint) hl.push_back(&label(p, std::string("lbl_") + name + "_hint", hint, in + width + 5, t, 520 - width - 5));
        // A loop and not a call to help(), because the number of controls depends on the hint and
        // a vector cannot be passed as an initializer list.
        for (forms::Control* x : hl) x->set_help_text(help_text);
        return c;
    };
    auto yn_row = [&](const char* name, const char* caption, std::string SlSettings::*field, const char* empty,
                      const char* message, const char* hint, const std::string& help_text, int lines = 1) {
        const int t = next(lines);
        auto* l = &label(p, std::string("lbl_") + name, caption, 10, t, cw, lines > 1 ? 36 : 20);
        // Some rows have no message and pass a null pointer, as the zero cost and cost method
        // warnings do. It is turned into an empty text here, because letter() takes a string and
        // building one from null is undefined.
        auto& b = letter(p, invoices1, std::string("txt_") + name, field, 0, in, t, empty, message ? message : "");
        auto* h = &label(p, std::string("lbl_") + name + "_hint", hint, in + 30, t, 490, lines > 1 ? 36 : 20);
        help({l, &b, h}, help_text);
        // Most calls ignore the result. It is for the rows whose box or hint needs a help line of
        // its own.
        return LetterRow{l, &b, h};
    };
    // The order fixes the values of the cost methods, from FIFO as 1 to LAST as 5.
    pick_row("markup_method", "Sales discount mark up on cost valuation", &SlSettings::markup_cost_method,
             {"FIFO", "LIFO", "AVCO", "LIST", "LAST"}, 90,
             "You must select a valid default sales discount mark up on cost valuation.  ", "(markup on cost)",
             "Indicate which cost method should be used to arrive at a cost for the goods. This is only used when a "
             "customers sales discount is based on a mark up on cost.");
    yn_row("wide_form", "Allow extra wide invoice input form", &SlSettings::wide_form, "N",
           "Do you require a width invoice/credit note form to allow extra width for the descriptions?  You must answer "
           "'Y' or 'N'.   ",
           "(shows wider description input fields)",
           "'Y' will increase the width of the invoice/credit note form.  Normally it would show the first 37 "
           "characters in the description input fields, the extra width allows it to show the full 50 characters.");
    pick_row("rounding", "Rounding discount % on invoices", &SlSettings::discount_rounding,
             {"No rounding", "Round to 1%", "Round to .5%", "Round to .25%", "Round to .1%"}, 150,
             "You must select a valid discount rounding option.  ", nullptr,
             "This allows you to instruct the system to round off discount calculations, if required.  Usually, "
             "discount is not rounded off.");
    // The row is kept because its box gets a longer help line than its caption and hint.
    const LetterRow exit = yn_row("close_after", "Exit invoice/credit note form after posting", &SlSettings::close_after_posting,
                        "Y",
                        "Do you require the invoice/credit note form to close after it has been printed & posted?  You "
                        "must answer 'Y' or 'N'.    ",
                        yn_hint,
                        "'Y' means the Invoice/Credit Note form will automatically close after it has been printed & "
                        "posted.");
    // Replaces the line that yn_row has just set, so it has to come after the call. The caption
    // and the hint keep the shorter text.
    exit.box->set_help_text("'Y' means the Invoice/Credit Note form will automatically close after it has been printed & "
                        "posted. If a payment is required, it will close anyway, regardless of this setting.");
    yn_row("duplicates", "Check for duplicate lines when invoicing", &SlSettings::duplicate_check, "Y",
           "Do you require the system to check for any duplicate lines when entering invoice/credit notes, estimates, or "
           "similar documents? You must answer 'Y' or 'N'.    ",
           yn_hint,
           "'Y' means when entering an invoice, estimate, or similar document, the system will warn you if there are any "
           "duplicate lines.");
    const char* actions_concerned[] = {"Do nothing", "Warn user", "Require supervior password",
                                       "Prevent invoice being raised"};
    pick_row("concerned", "Create invoice, action if status 'concerned'", &SlSettings::concerned_action,
             {actions_concerned[0], actions_concerned[1], actions_concerned[2], actions_concerned[3]}, 230,
             "You must select a valid action where a customer a/c is set to 'Concerned'.  ", nullptr,
             "State what action the software should take when a user tries to raise an invoice for a customer whoes "
             "account status is set to 'concerned'.");
    // The four actions stand in the same order as in the 'concerned' row, so one number means the
    // same in both settings: 2 warns, 3 asks for a password and 4 prevents the invoice. Keep the
    // two lists in step.
    pick_row("stopped", "Create invoice, action if status 'stopped'", &SlSettings::stopped_action,
             {"Do nothing", "Warn user", "Require supervisor password", "Prevent invoice being raised"}, 230,
             "You must select a valid action where a customer a/c is set to 'Stopped'.  ", nullptr,
             "State what action the software should take when a user tries to raise an invoice for a customer whoes "
             "account status is set to 'stopped'.");
    // Nine sources, numbered 1 to 9 in this order, from the first line of the text in the body to
    // the department description.
    pick_row("no_description", "Action if no description entered in Inv/Crd", &SlSettings::no_description_action,
             {"Use first line of text in body", "Use first Sales Analysis code", "Use first Sales Analysis description",
              "Use user code", "Use user name", "Use P/O reference", "Use sales representative code",
              "Use department code", "Use department description"},
             270,
             "You must select a valid action where a user has not entered a description to identify an invoice. credit "
             "note, advice note, etc.  ",
             nullptr,
             "State what action the software should take if a user does not enter any description to identify an "
             "invoice, credit note, advice note, debit note, or estimate.");
    yn_row("today", "Invoices && credit notes use 'Todays' date", &SlSettings::today_date, "Y",
           "Do you want to allow invoices, credit notes, estimates, etc. to automatically use 'Todays' date? You must "
           "answer 'Y' or 'N'.   ",
           yn_hint,
           "'Y' means when entering an invoice, estimate, or similar document, the system will automatically use the "
           "current date.  A 'N' will leave the date field empty, and so a date will always have to be manually "
           "entered.");
    {
        // Written out instead of using yn_row, since the caption holds its own "(Y/N)" and the row
        // has no hint. The braces keep t and l local, so the next block can use the same names.
        const int t = next(2);
        auto* l = &label(p, "lbl_advice_lines",
                         "When creating an invoice from advice notes, add lines between each advice note in the "
                         "invoice body? (Y/N)",
                         10, t, cw, 36);
        c_.txt_advice_lines = &letter(p, invoices1, "txt_advice_lines", &SlSettings::advice_lines, 0, in, t, "Y",
                                      "Do you want exra lines adding into the invoice body between each advice note? "
                                      "You must answer 'Y' or 'N'.   ");
        help({l, c_.txt_advice_lines},
             "Allows you to specify whether any extra lines are automatically added into the body of an invoice when "
             "it's being created from Advice Note/s. The default text is 'Y'. This causes the lines from each advice "
             "note to be grouped together and dated.");
    }
    {
        const int t = next(2);
        auto* l = &label(p, "lbl_advice_text", "Text to add into the invoice line to reference an advice note:", 10, t,
                         cw, 36);
        // Added directly and not through input(), so this text is not in counting_. The help line
        // ties it to the row above: the text is for use when that one is set to 'Y'.
        c_.txt_advice_text = &p.add<forms::TextBox>("txt_advice_text", Value(std::string()));
        c_.txt_advice_text->move(in, t, 220, 22);
        c_.txt_advice_text->set_max_length(25);
        help({l, c_.txt_advice_text},
             "Allows you to specify the text automatically added into the body of an invoice when it's being created "
             "from Advice Note/s. The default text is 'Advice Note reference'.  The above input field must be set to "
             "'Y'.");
    }
    // Kept as a named text because the caption and the list both build their help lines from it,
    // and a change of wording then reaches both.
    const std::string after = "State what action the software should take when an invoice (and ONLY an invoice) is "
                              "posted. If 'Print & Post' button clicked, this event occurs before the invoice is "
                              "printed.";
    auto& after_combo = pick_row("after_invoice", "Action after posting an invoice", &SlSettings::after_invoice,
                                 {"Do not allocate", "allocate if account in credit", "always allocate"}, 230, "",
                                 nullptr, after + " Only applies to credit accounts.");
    after_combo.set_help_text(after + "  Only applies to credit accounts.");
    // The hint is too long for one line, so the row is laid out with two. It is also kept, because
    // the hint gets its own help line straight afterwards.
    const LetterRow costs = yn_row("costs_editable", "Allow costs to always be edited", &SlSettings::costs_editable, "Y",
                                    "Do you want to allow costs to be edited regardless of the transaction type and "
                                    "whether they're stock items? You must answer 'Y' or 'N'.    ",
                                    "(Y/N, this affects costs for invoices, credit and debit notes, see 'Help' for "
                                    "information)",
                                    "'Y' means costs can always be edited (if the user has sufficient access rights). "
                                    "Otherwise, editing is prohibited for stock items.",
                                    2);
    costs.hint->set_help_text("'Y' means costs can be edited (if the user has sufficient access rights). Otherwise, editing is "
                       "prohibited for stock items.");
    yn_row("below_cost", "Invoices: warn user if selling below cost", &SlSettings::below_cost_warning, "Y",
           "Do you want to warn the user if an item they are selling is below cost?  You must answer 'Y' or 'N'.    ",
           "(Y/N, does not apply to Gearwell or Tillcraft)",
           "'Y' means in a sales invoice, when entering a stock item, if the price is below cost it will warn the user. "
           "It will allow the user to continue. This setting is not used in Gearwell or Tillcraft.");
    // No message is given for this letter or for the cost method row below, while the below cost
    // row above has one. All three are paired with 'Y' for a blank setting.
    yn_row("zero_cost", "Invoices: warn user if cost at or below zero", &SlSettings::zero_cost_warning, "Y", nullptr,
           "(Y/N, does not apply to Gearwell or Tillcraft)",
           "'Y' means in a sales invoice, when entering a stock item, if the cost is zero or below it will warn the "
           "user. It will allow the user to continue. This setting is not used in Gearwell or Tillcraft.");
    yn_row("cost_method", "Invoices: warn user over cost method", &SlSettings::no_cost_warning, "Y", nullptr,
           "(Y/N, warn user if the specified cost method could not be used, does not apply to G/W or T/F)",
           "'Y' means in a sales invoice, when entering a stock item, if a cost could not be found using the selected "
           "cost method, it will warn the user. It will allow the user to continue. This setting is not used in "
           "Gearwell or Tillcraft.",
           2);
}

// ---- Invoices 2

void setup_sl_settings::build_invoices2(forms::Page& p) {
    // The captions are wider here than on the first invoices page, 10 to 390, and the tops are
    // written out by hand. A row put in the middle means moving those below it.
    const int in = 395, cw = 380;
    auto yn_row = [&](const char* name, const char* caption, std::string SlSettings::*field, const char* message,
                      const char* hint, int top, int height = 20) {
        // Differs from the helper of the same name on the first invoices page: it takes the top
        // from the caller, always pairs a blank setting with 'Y' and sets no help line. The caller
        // uses the returned row for that.
        auto* l = &label(p, std::string("lbl_") + name, caption, 10, top, cw, height);
        auto& b = letter(p, invoices2, std::string("txt_") + name, field, 0, in, top, "Y", message);
        auto* h = &label(p, std::string("lbl_") + name + "_hint", hint, in + 30, top, 440);
        return LetterRow{l, &b, h};
    };
    const LetterRow edit = yn_row("edit_invoices", "Allow invoices && credit notes to be edited", &SlSettings::edit_invoices,
                        "Do you want to allow invoices and credit notes to be edited after they have been posted and/or "
                        "printed? You must answer 'Y' or 'N'.    ",
                        yn_hint, 8);
    help({edit.caption, edit.box, edit.hint},
         "'Y' means an invoice or credit note can be edited (if the user has sufficient access rights). Otherwise, "
         "editing is prohibited (in some countries editing invoices/credit notes is illegal).");
    // The caption takes two lines, 33 to 69, so the next row starts at 72. This row gets no help
    // line in this function.
    const LetterRow zero = yn_row("zero_total", "Allow invoices to be posted to customer account with a zero total balance",
           &SlSettings::zero_total_posting,
           "Do you want to allow invoices to be posted to the customers account even if the total balance is zero?  You "
           "must answer 'Y' or 'N'.    ",
           yn_hint, 33, 36);
    c_.lbl_cis_rate = &label(p, "lbl_cis_rate", "Construction Industry Scheme deduction", 10, 72, cw);
    // The mask allows two digits before the point and two after it, so 99.99 is the highest rate
    // that fits. The caption and hint are kept in c_ too, which lets the whole row be reached.
    c_.txt_cis_rate = &input(p, invoices2, "txt_cis_rate", Value(Decimal(0)), in, 72, 60);
    c_.txt_cis_rate->set_input_mask("99.99");
    c_.lbl_cis_rate_hint = &label(p, "lbl_cis_rate_hint", "%  (usually 20% or 30%)", in + 65, 72, 300);
    help({c_.lbl_cis_rate, c_.txt_cis_rate, c_.lbl_cis_rate_hint},
         "If you use the CIS scheme, please enter your deduction rate here. Click the 'Help' button for information on "
         "how to operate the scheme.");
    auto* l_email = &label(p, "lbl_email_subject", "Emailing invoice/credit, in email subject", 10, 97, cw);
    auto& email = combo(p, invoices2, "cbo_email_subject", &SlSettings::email_subject,
                        {"Use description", "Use P/O reference", "Use sales representative code", "Use department code"},
                        in, 97, 240, "You must select a valid option.  ");
    help({l_email, &email}, "Indicate what information you would like in the 'subject' when emailing a Sales Invoice or "
                            "Credit Note.");
    c_.lbl_print_cis = &label(p, "lbl_print_cis", "Show CIS deduction on sales invoices", 10, 122, cw);
    // Calls letter() directly and stores all three controls in c_, like the deduction rate above
    // and the CIS row on the lists page, so that the parts of the window about the scheme can be
    // found together.
    c_.txt_print_cis = &letter(p, invoices2, "txt_print_cis", &SlSettings::print_cis, 0, in, 122, "Y",
                               "Do you want to show any CIS deduction required on sales invoices?  You must answer 'Y' "
                               "or 'N'.    ");
    c_.lbl_print_cis_hint = &label(p, "lbl_print_cis_hint", "(Y/N, only applies if you're a sub-contractor) ", in + 30,
                                   122, 440);
    help({c_.lbl_print_cis, c_.txt_print_cis, c_.lbl_print_cis_hint},
         "'Y' means your sales invoices that fall under the CIS scheme will show the amount of deduction required.");
    const LetterRow back = yn_row("back_dating", "Allow invs and crd/notes to be back dated", &SlSettings::back_dating,
                        "Do you want to allow invoices and credit notes to be back dated if/when required? You must "
                        "answer 'Y' or 'N'.    ",
                        yn_hint, 147);
    help({back.caption, back.box, back.hint},
         "'Y' means an invoice or credit note can be given a date prior to 'todays' date. Provided the account period "
         "the date falls into isn't closed.");
    // Keeps the caption, box and hint of the zero total row together, so that one help text can be
    // given to all three at once.
    zero_help_ = {zero.caption, zero.box, zero.hint};
    c_.lbl_reverse = &label(p, "lbl_reverse", "Message to appear in invoices when the UK reverse charge is used:", 10,
                            174, 860);
    // Neither this message nor the discount message below goes through input(), so they are not
    // counted for the page, and no length limit is set on them here.
    c_.edt_reverse = &p.add<forms::EditBox>("edt_reverse");
    c_.edt_reverse->move(10, 196, 860, 50);
    c_.edt_reverse->set_help_text("In the UK, if a VAT code set up for Reverse Charge is used in an invoice, when the "
                                  "invoice is output, this message will be added into the body of the invoice. This is a "
                                  "legal requirement.");
    auto* l_pay = &label(p, "lbl_payment_button", "Invoices: payment button option", 10, 252, cw);
    auto& pay = combo(p, invoices2, "cbo_payment_button", &SlSettings::payment_button,
                      {"Regular payment option", "Cash payment (POS) option"}, in, 252, 240, "");
    help({l_pay, &pay}, "Select whether the regular payment option in required when entering payents, or whether you "
                        "prefer the Point of Sale option (which can accept several payment types in one go)");
    auto* l_assist = &label(p, "lbl_description_assist", "When entering desc into invoice/crdt note", 10, 277, cw);
    auto& assist = combo(p, invoices2, "cbo_description_assist", &SlSettings::description_assist,
                         {"Use autocomplete (display previously entered text)",
                          "List possible stock items based on what it typed in", "No assistance offered"},
                         in, 277, 400, "");
    help({l_assist, &assist},
         "The software can offer some assistance when entering text into the 'Description' input fields in Invoices, "
         "Credit Notes, etc.  This allows you to select what, if any assistance is required.");
    label(p, "lbl_esd_text", "Message to appear in invoices when Early Settlement Discount is used:", 10, 304, 860);
    c_.edt_esd_text = &p.add<forms::EditBox>("edt_esd_text");
    c_.edt_esd_text->move(10, 326, 860, 70);
    c_.edt_esd_text->set_help_text("If an invoice carries an Early Settlement Discount, when the invoice is output, this "
                                   "message will be added into the body of the invoice. This is a legal requirement in "
                                   "some countries.");
    auto& fields_caption = label(p, "lbl_esd_fields", "Data fields that can be used in the ESD message:", 10, 402, 860);
    fields_caption.set_help_text("The data fields can be added into the text of the message to provide your customer "
                                 "with details of the Early Settlement Discount.  In some countries, a message "
                                 "containing certain information is required by law.");
    struct Field {
        const char* name;
        const char* text;
        const char* caption;
        const char* help;
    };
    // The second text is the placeholder as it must stand in the message, with a hash mark at both
    // ends. It is what the label shows and also what a click copies, so the two cannot drift
    // apart.
    const Field fields[5] = {
        {"disc_pct", "#disc%#", "Discount %", "Early Settlement Discount (Prompt Payment Discount) as a percentage. "},
        {"disc_amount", "#discamnt#", "Amount of discount", "Early Settlement Discount (Prompt Payment Discount) amount. "},
        {"to_pay", "#topay#", "Discounted amount to pay",
         "Amount customer must pay if taking the Early Settlement Discount (Prompt Payment Discount). "},
        {"days", "#days#", "Days from invoice date",
         "Number of days from the invoice date the customer is allowed claim Early Settlement Discount (Prompt Payment "
         "Discount). "},
        {"date", "#date#", "Date to pay by to claim discount",
         "Date customer must pay by to claim Early Settlement Discount (Prompt Payment Discount). "}};
    const std::string ending = "Click to put the data field onto your Windows clipboard, you can then paste it (Ctrl-V) "
                               "into the message.";
    for (int i = 0; i < 5; ++i) {
        const int left = 10 + 290 * (i % 3), top = 426 + 24 * (i / 3);
        auto& f = label(p, std::string("lbl_field_") + fields[i].name, fields[i].text, left, top, 85);
        auto& c = label(p, std::string("lbl_field_") + fields[i].name + "_caption", fields[i].caption, left + 90, top,
                        195);
        f.set_help_text(fields[i].help + ending);
        c.set_help_text("The data fields can be added into the text of the message to provide your customer with "
                        "details of the Early Settlment Discount.  In some countries, a message containing certain "
                        "information is required by law.");
        // The handler runs long after this function has returned, so it holds its own copy of the
        // text and nothing that refers to `fields` or the loop variable.
        const std::string text = fields[i].text;
        f.on_click = [this, text] { app().ui().set_clipboard_text(text); };
    }
}

// ---- Lists and Batched Input

void setup_sl_settings::build_lists(forms::Page& p) {
    // The position in this list is the number of the list throughout: row r gives the control
    // names their r + 1 and picks the places in list_dates_. Moving a caption would attach it to
    // the dates of another list.
    const char* rows[10] = {"All Transactions",          "Saved Transactions",       "Advice Notes",
                            "Profroma Invoices",         "Estimates",                "Recurring Invoices",
                            "Sales Commission by Staff", "Emails to All Custoomers", "CIS Invoices",
                            "Diary Entries"};
    label(p, "lbl_list", "List:", 10, 10, 200);
    label(p, "lbl_date_from", "Date 'From'", 220, 10, 250);
    label(p, "lbl_date_to", "Date: 'To'", 480, 10, 250);
    for (int r = 0; r < 10; ++r) {
        const int top = 36 + 30 * r;
        auto& name = label(p, "lbl_list" + std::to_string(r + 1), rows[r], 10, top, 200);
        // Index 8 is the "CIS Invoices" row. The caption is kept by position, so this number has
        // to follow if the rows above it change.
        if (r == 8) c_.lbl_cis_list = &name;
        for (int k = 0; k < 2; ++k) {
            // k is 0 for the 'From' box and 1 for the 'To' box. Row 8 therefore makes
            // cbo_list9_from and cbo_list9_to.
            auto& c = p.add<forms::ComboBox>("cbo_list" + std::to_string(r + 1) + (k ? "_to" : "_from"));
            c.move(k ? 480 : 220, top, 250, 22);
            c.set_editable(true);
            // The two sides have separate caption lists, each numbered from 1, so a number has to
            // be read with the list of its own side.
            const auto& items = k ? frame::date_to_captions() : frame::date_from_captions();
            for (size_t i = 0; i < items.size(); ++i) c.add_item(items[i], Value(static_cast<int>(i) + 1));
            c.set_help_text(k ? "Select the 'To' date for this list." : "Select the 'From' date for this list.");
            // The dates lie in pairs, 'From' at the even index and 'To' right after it: row 8
            // fills 16 and 17, and the ten rows fill 0 to 19. They are not made by combo(), so
            // they are not in picks_ and this array is the way to reach them.
            list_dates_[2 * r + k] = &c;
            counting_[lists].push_back(&c);
        }
    }
}

void setup_sl_settings::build_batched(forms::Page& p) {
    label(p, "lbl_batch_invoices", "Batched input for invoices and credit notes:", 10, 10, 500);
    struct Row {
        const char* name;
        const char* caption;
        std::string SlSettings::*field;
        int pos;
        std::string help;
    };
    // Starts with a space because it is joined straight on to "Should the tax date" and the like.
    const std::string carry = " be carried over from the input of one transaction to the next transaction.  Please "
                              "answer Y or N.";
    // The first five rows are for invoices and the other four for payments. Each group shares one
    // string setting, and pos says which letter of it the row stands for, so the positions must
    // stay unique within a group. The layout below relies on the split at five.
    const std::vector<Row> rows = {
        {"carry_account", "Customer account code", &SlSettings::batch_invoice_carry, 1,
         "Should the customer account code" + carry},
        {"carry_tax_date", "Tax date", &SlSettings::batch_invoice_carry, 2, "Should the tax date" + carry},
        {"carry_department", "Department code", &SlSettings::batch_invoice_carry, 3, "Should the department code" + carry},
        {"carry_analysis", "Sales analysis code code", &SlSettings::batch_invoice_carry, 4,
         "Should the sales analysis code" + carry},
        {"carry_tax_code", "Sales Tax/VAT code", &SlSettings::batch_invoice_carry, 5, "TAX"},
        {"carry_pay_account", "Customer account code", &SlSettings::batch_payment_carry, 1,
         "Should the customer account code" + carry},
        {"carry_pay_date", "Payment date", &SlSettings::batch_payment_carry, 2, "Should the payment date" + carry},
        {"carry_pay_type", "Payment type  code", &SlSettings::batch_payment_carry, 3,
         "Should the payment type code (payment method)" + carry},
        {"carry_pay_currency", "Payment currency code", &SlSettings::batch_payment_carry, 4,
         "Should the currency code" + carry},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        // The invoice rows run from 34 to 138 in steps of 26. The payment rows start again at 190
        // to clear their heading at 166: i = 5 gives 190 and i = 8 gives 268. A sixth invoice row
        // would need the 5 and the 190 changed and the heading moved.
        const int top = i < 5 ? 34 + 26 * static_cast<int>(i) : 190 + 26 * static_cast<int>(i - 5);
        const std::string n = rows[i].name;
        auto& l = label(p, "lbl_" + n, rows[i].caption, 30, top, 240);
        // letter() also puts the box on the count of this page, which is why the list is emptied
        // at the end of the function, after the last letter is made. The entries in yes_no_ stay,
        // so these letters are still handled with the others.
        auto& b = letter(p, batched, "txt_" + n, rows[i].field, rows[i].pos, 280, top, "", "");
        auto& h = label(p, "lbl_" + n + "_hint", yn_hint, 310, top, 60);
        // "TAX" is a marker and not a text to show. It stands in for a line that names the
        // company's tax, so that row is passed over here.
        if (rows[i].help != "TAX") help({&l, &b, &h}, rows[i].help);
    }
    label(p, "lbl_batch_payments", "Batched input for payments:", 10, 166, 500);
    auto& l_confirm = label(p, "lbl_batch_confirm", "Confirm before posting a batch", 10, 302, 260);
    // This letter has a setting to itself and so uses pos 0, unlike the rows above that share a
    // string. It also names Icon::Stop instead of leaving the icon to the default.
    auto& confirm = letter(p, batched, "txt_batch_confirm", &SlSettings::batch_confirm, 0, 280, 302, "",
                           "When enetering batched transactions, if the 'Post Batch' button is clicked, do you want the "
                           "software to confirm you are ready to post the batch?   You must answer 'Y' or 'N'.  ",
                           Icon::Stop);
    auto& h_confirm = label(p, "lbl_batch_confirm_hint", yn_hint, 310, 302, 60);
    auto& n_confirm = label(p, "lbl_batch_confirm_note",
          "(if set to 'Y', when entering batched trans. if 'Post Batch' is clicked, it will ask you to confirm)", 375,
          302, 495, 36);
    help({&l_confirm, &confirm, &h_confirm, &n_confirm},
         "When entering any batched transactions, setting this input to 'Y' will force the software to ask the user to "
         "confirm they are ready for the transactions to be posted. By default this is set to 'N'.");
    label(p, "lbl_batch_note1",
          "The default department code can be found in the 'N/L Accounts && Trans. Defaults' section (or it may say "
          "'G/L Accounts && Trans. Defaults' depending on your country).",
          10, 350, 860, 36);
    label(p, "lbl_batch_note2",
          "The default payment type code (payment method) can be found in the 'N/L Accounts && Trans. Defaults' section "
          "(or it may say 'G/L Accounts && Trans. Defaults' depending on your country).",
          10, 392, 860, 36);
    // The batch windows' counting is not part of this page's tab colour.
    counting_[batched].clear();
}

// The name must be the same as the one the constructor passes to Window, since that is the name
// that the window gives as its own when it opens the help.
void register_sl_settings_windows(forms::Registry& r) { r.register_form_class<setup_sl_settings>("setup_sl_settings"); }

}  // namespace acc::sales
