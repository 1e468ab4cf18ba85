// The purchase ledger settings window: its seven pages and their help lines (loading, the
// checks and OK are in setup_pl_settings_checks.cpp).
#include "purchase/windows/setup_pl_settings.h"

#include <tuple>

#include "frame/procs/codes.h"
#include "platform/forms/registry.h"

namespace acc::purchase {

using forms::Icon;

namespace {
// Shared by the helper defaults and the plain Y/N rows on the last pages. The Counters page spells
// the same text out in its own rows, so a change here does not reach those.
const char* const yn_hint = "(Y/N)";
}  // namespace

// The frame and the buttons are made first, then the pages, then the page contents, because each
// build function needs its page to exist. Besides placing controls, the build functions append to
// yes_no_, picks_ and layouts_ and fill folders_, accounts_ and list_dates_, so the rest of the
// window can work through those lists instead of naming single controls.
setup_pl_settings::setup_pl_settings()
    : Window("setup_pl_settings"),
      lbl_warning_(add<forms::Label>("lbl_warning",
                                     "WARNING: MAKE SURE NO ONE IS USING THE ACCOUNTS SYSTEM WHILE YOU ARE IN THIS OPTION.")),
      pgf_(add<forms::PageFrame>("pgf")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    uses_tables({"ac_st", "ac_cd", "nl_ac", "ac_dl"});
    // With no close box, the ways out that are wired here are Cancel, which releases the window,
    // and OK, which runs ok().
    set_close_box(false);
    set_width(900);
    set_height(640);
    lbl_warning_.move(10, 8, 880, 22);
    lbl_warning_.set_help_text("It's important no other users are accessing this company/orgization while you are "
                               "accessing this option.");
    // The frame ends at 34 + 552 = 586, which leaves a gap of 12 before the buttons at 598. Page
    // contents have to fit inside these 552 units, less whatever the tabs take.
    pgf_.move(10, 34, 880, 552);
    // Captions and names are parallel arrays read with the same index, and that index must agree
    // with the page constants used below (counters, accounts and so on). When page_count grows,
    // extend both arrays: a missing entry still compiles and leaves a null pointer that add_page
    // would receive.
    const char* captions[page_count] = {"Counters",        "N/L Accounts && Defaults",     "Documents",
                                        "Miscellaneous 1", "Miscellaneous 2",              "Lists: 'From' and 'To' Dates",
                                        "Batched Input"};
    const char* names[page_count] = {"page_counters", "page_accounts", "page_documents", "page_misc1",
                                     "page_misc2",    "page_lists",    "page_batched"};
    for (int i = 0; i < page_count; ++i) {
        // The pointer is kept because the build functions are handed their pages from pages_ once
        // the loop has finished.
        pages_[i] = &pgf_.add_page(names[i], captions[i]);
        // The bare first four pages bring the default help line back; the others leave it.
        if (i < misc2) pages_[i]->on_mouse_enter = [this] { set_help_line(default_help_); };
    }
    pgf_.on_mouse_enter = [this] { set_help_line(default_help_); };
    cmd_help_.move(600, 598, 90, 28);
    cmd_cancel_.move(700, 598, 90, 28);
    cmd_ok_.move(800, 598, 90, 28);
    cmd_cancel_.set_cancel(true);
    cmd_help_.set_help_text("Click for extra help with this option.");
    cmd_cancel_.set_help_text("Exit this form without saving any changes.");
    cmd_ok_.set_help_text("Save any changes and exit.  You may need to exit this company/organization and re-enter it "
                          "for all changes to take effect.");
    // Leaving an input by pressing a button shows no message.
    for (forms::Button* b : {&cmd_help_, &cmd_cancel_, &cmd_ok_}) {
        // The flag follows the mouse pointer and nothing else here, so a button reached with the
        // keyboard leaves it false.
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    cmd_ok_.on_click = [this] { ok(); };
    // The name and caption are read when Help is clicked, not when the window is built, so a
    // caption that is changed after construction is the one passed on.
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    // Cancel goes straight to Release() and never calls ok(), so this path does not start a save.
    cmd_cancel_.on_click = [this] { Release(); };
    // Each build function must run exactly once. The lists they share are only appended to, so a
    // second run would add a second entry for the same setting. The order of the calls is also the
    // order of the entries in yes_no_ and picks_.
    build_counters(*pages_[counters]);
    build_accounts(*pages_[accounts]);
    build_documents(*pages_[documents]);
    build_misc1(*pages_[misc1]);
    build_misc2(*pages_[misc2]);
    build_lists(*pages_[lists]);
    build_batched(*pages_[batched]);
}

// ---- building blocks

forms::Label& setup_pl_settings::label(forms::Page& p, const std::string& name, const std::string& text, int left,
                                       int top, int width, int height) {
    // The page holds the control and the caller gets a reference. Many callers store its address
    // in c_, so they depend on the control staying where it is for as long as the window lives.
    auto& l = p.add<forms::Label>(name, text);
    l.move(left, top, width, height);
    return l;
}

// Makes a plain text box of fixed height that starts with an empty string. Callers that need a
// number replace that value straight away, as the debit note and cheque counters do.
forms::TextBox& setup_pl_settings::input(forms::Page& p, const std::string& name, int left, int top, int width,
                                         int max_length) {
    auto& b = p.add<forms::TextBox>(name, Value(std::string()));
    b.move(left, top, width, 22);
    // A length of 0 means no limit is set, which is why it is tested before the call.
    if (max_length) b.set_max_length(max_length);
    return b;
}

// Makes a one-character box and registers it in yes_no_ with the setting it stands for. The
// pointer to member says which string of PlSettings holds the answer. pos is 0 where the box has
// that string to itself, and counts from 1 where several boxes share one string, as the five boxes
// of batch_invoice_carry do with positions 1 to 5.
forms::TextBox& setup_pl_settings::letter(forms::Page& p, const std::string& name, std::string PlSettings::*field,
                                          int pos, int left, int top, const std::string& message, Icon icon) {
    // The box starts with one space, not an empty string, so its value is already one character
    // long before any settings are loaded.
    auto& b = p.add<forms::TextBox>(name, Value(std::string(" ")));
    b.move(left, top, 24, 22);
    b.set_format("!");
    b.set_max_length(1);
    // The entry keeps the box's address, its field and position, and the message and icon that
    // belong to a bad answer. Some callers pass an empty message, so code that walks this list has
    // to expect one.
    yes_no_.push_back(YesNo{&b, field, pos, message, icon});
    return b;
}

// Makes a drop-down for a setting of type PlChoice and registers it in picks_. Items are numbered
// by their place in the list, so the order of the captions is part of the meaning of the setting:
// reordering them, or inserting one in the middle, changes what an existing number selects. New
// choices belong at the end.
forms::ComboBox& setup_pl_settings::combo(forms::Page& p, const std::string& name, PlChoice PlSettings::*field,
                                          std::initializer_list<const char*> items, int left, int top, int width,
                                          const std::string& message, Icon icon, const std::string& title) {
    auto& c = p.add<forms::ComboBox>(name);
    c.move(left, top, width, 22);
    // An editable box can hold text that matches none of the items, which is why a message and an
    // icon go into its Pick entry.
    c.set_editable(true);
    int n = 0;
    // The counter is raised before it is used, so numbering starts at 1. For the payment question,
    // "Never" is 1, "If cash account" is 2 and the third choice is 3.
    for (const char* i : items) c.add_item(i, Value(++n));
    picks_.push_back(Pick{&c, field, message, title, icon});
    return c;
}

// Builds a path box, a browse button and a warning label side by side, and returns pointers to
// them. The spacing follows from the width: with left 440 and width 250 the button is at 694 and
// the warning at 724, ending at 854 inside the 880 wide frame. The title is kept for choosing the
// folder later.
setup_pl_settings::Folder setup_pl_settings::folder(forms::Page& p, const std::string& name, int left, int top,
                                                    int width, const std::string& title) {
    Folder f;
    // 254 is the longest path the box takes. The images path on the second miscellaneous page uses
    // the same limit.
    f.box = &input(p, "txt_" + name, left, top, width, 254);
    f.find = &p.add<forms::Button>("cmd_" + name, "...");
    f.find->move(left + width + 4, top, 26, 22);
    f.missing = &label(p, "lbl_" + name + "_missing", "Path does not exist!", left + width + 34, top, 130);
    // The warning starts hidden, because nothing has been checked while the window is being built.
    f.missing->set_visible(false);
    f.title = title;
    return f;
}

void setup_pl_settings::help(std::initializer_list<forms::Control*> controls, const std::string& text) {
    // The pointers are used without a null test, so a control held in c_ must be assigned before
    // it is passed here. The build functions therefore create the box first and set its help
    // afterwards.
    for (forms::Control* c : controls) c->set_help_text(text);
}

// ---- Counters & CIS

void setup_pl_settings::build_counters(forms::Page& p) {
    // The position in this array is also the index into c_.txt_shown, so whatever fills those
    // boxes has to supply the values in this order.
    const char* shown[5] = {"Next transaction reference", "Next remittance advice number", "Next supplier number",
                            "Next factor address number", "Next contact name number"};
    const std::string info = "This data is for information only, and can not be edited.";
    for (int i = 0; i < 5; ++i) {
        // Rows are 26 apart, giving tops of 12, 38, 64, 90 and 116. The last box ends at 138,
        // which is where the brace beside them ends too (12 + 126), so the brace height must
        // follow any change in the number of rows.
        const int top = 12 + 26 * i;
        auto& l = label(p, "lbl_shown" + std::to_string(i + 1), shown[i], 10, top, 200);
        auto& b = input(p, "txt_shown" + std::to_string(i + 1), 215, top, 90);
        // These five boxes are read-only, while the two counters below them stay open to input.
        b.set_read_only(true);
        auto& s = label(p, "lbl_system" + std::to_string(i + 1), "system", 310, top, 50);
        help({&l, &b, &s}, info);
        c_.txt_shown[i] = &b;
    }
    auto& brace = label(p, "lbl_brace", "}", 362, 12, 14, 126);
    auto& note = label(p, "lbl_brace_note", "These counters can not be changed.  They are for information only.", 380,
                       50, 200, 40);
    // The brace and its note have no help text of their own, so they put the default line back
    // instead of leaving the text of the last control passed over.
    for (forms::Label* l : {&brace, &note}) l->on_mouse_enter = [this] { set_help_line(default_help_); };
    auto& l_debit = label(p, "lbl_debit_note", "Next debit note number", 10, 150, 200);
    c_.txt_debit_note = &input(p, "txt_debit_note", 215, 150, 90);
    // The number is set before the mask and replaces the empty string that input() put in, so the
    // box holds a Decimal from the start. The cheque counter is set up in the same way.
    c_.txt_debit_note->set_value(Value(Decimal(0)));
    c_.txt_debit_note->set_input_mask("99999999");
    help({&l_debit, c_.txt_debit_note},
         "Enter the next Debit Note number you wish to use.  Make sure you do not duplicate numbers.");
    // The label is kept in c_ as well as the box, so that the caption can be reached after the
    // page is built. No help text is given to this row here.
    c_.lbl_cheque = &label(p, "lbl_cheque", "Next cheque sequence number", 10, 176, 200);
    c_.txt_cheque = &input(p, "txt_cheque", 215, 176, 90);
    c_.txt_cheque->set_value(Value(Decimal(0)));
    c_.txt_cheque->set_input_mask("99999999");

    // The construction-industry scheme (GB companies).
    int top = 214;
    // Adds one row of the scheme block: caption, box and hint. It holds top by reference and moves
    // it down by 26, so rows appear in the order of the calls. The help text goes to the box only;
    // callers that want it on the caption or hint set it themselves.
    auto row = [&](const char* name, const char* caption, const char* hint, int width, int max_length,
                   const std::string& help_text) -> forms::TextBox& {
        auto& l = label(p, std::string("lbl_") + name, caption, 10, top, 200);
        auto& b = input(p, std::string("txt_") + name, 215, top, width, max_length);
        b.set_format("!");
        // The hint starts just after the box and always ends at 860. A box 24 wide gives a hint at
        // 244 that is 616 wide; one 300 wide gives a hint at 520 that is 340 wide.
        auto& h = label(p, std::string("lbl_") + name + "_hint", hint, 220 + width, top, 860 - 220 - width);
        b.set_help_text(help_text);
        // The controls of the scheme are collected in one list so they can be treated as a block.
        // The order caption, box, hint matters, because the code below picks out single entries by
        // index.
        c_.cis.insert(c_.cis.end(), {&l, &b, &h});
        top += 26;
        return b;
    };
    const std::string scheme_help =
        "Entering a 'Y' allows you to operate the Construction Industry Scheme for sub-contractors.";
    // This must stay the first call of row(): the next statement takes entries 0 and 2 of the list
    // to be this row's caption and hint.
    c_.txt_cis = &row("cis", "Operate CIS for Sub-contractors", "(Y/N)", 24, 1, scheme_help);
    help({c_.cis[0], c_.cis[2]}, scheme_help);
    // The row is registered by hand because row() made the box and not letter(). Without this
    // entry the box would be on the page but unknown to the code that walks yes_no_.
    yes_no_.push_back(YesNo{c_.txt_cis, &PlSettings::cis_operated, 0,
                            "Do you want to operate the Construction Industry Scheme for sub-contractors?    You must "
                            "answer 'Y' or 'N'.  ",
                            Icon::Stop});
    c_.txt_tax_office = &row("tax_office", "Tax Office Number", "(3 digits)", 40, 3,
                             "Enter your HMRC Tax Office number (3 digits) provided to you by HMRC for on-line CIS Return "
                             "submissions.");
    // The length of 10 is only an upper limit. Nothing in this function tests for exactly ten
    // digits.
    c_.txt_utr = &row("utr", "Unique Tax Reference (UTR)", "(must be 10 digits. Also known as Corporation Tax Number)",
                      100, 10,
                      "Enter your Unique Tax Reference (must be 10 digits) you wish to use for on-line CIS Return "
                      "submissions.");
    // The limit of 13 is the sum of the pattern in the hint: 3 digits, 2 letters and 8 digits, as
    // in 123PA12345678.
    c_.txt_accounts_office = &row("accounts_office", "Accounts Office reference",
                                  "(3 digits plus 2 letters plus 8 digits, for example: 123PA12345678)", 130, 13,
                                  "Enter your Employer Accounts Office Reference (maximum 13 characters) you wish to use "
                                  "for on-line CIS Return submissions.  This will normally be the same reference you use "
                                  "for payroll.");
    // row() makes text boxes only, so this drop-down row is laid out by hand and has to repeat
    // what row() does: use the current top, join the list and move top down.
    auto& l_status = label(p, "lbl_status", "Your Organization Status", 10, top, 200);
    c_.cbo_status = &combo(p, "cbo_status", &PlSettings::cis_status, {"Sole Trader", "Partnership", "Company", "Trust"},
                           215, top, 150,
                           "You must specify your organizations status, as this is used in CIS Returns and Verification "
                           "requests sent to HMRC.  ",
                           Icon::Exclamation);
    c_.cbo_status->set_help_text("Enter your organizations status.  This is used in CIS Returns and Verification "
                                 "requests sent to HMRC.");
    // This row adds two controls and not three, so from here on the position of a row in the list
    // is no longer a multiple of three. Entries 12 and 13 are these two, and the next row starts
    // at 14.
    c_.cis.insert(c_.cis.end(), {&l_status, c_.cbo_status});
    top += 26;
    c_.txt_cis_user = &row("cis_user", "CIS Return Gateway user ID", "", 300, 64,
                           "Enter the gateway user ID provided to you by HMRC for on-line CIS Return submissions.  This "
                           "may be the same as the ID you use for your VAT (entered in N/L setup, so they can be "
                           "different if required).");
    c_.txt_cis_password = &row("cis_password", "CIS Return Gateway P/word", "(min. of 10 characters, max. 64 characters)",
                               300, 64,
                               "Enter the gateway user password provided to you by HMRC for on-line CIS Return "
                               "submissions.  This may be the same as the password you use for your VAT (entered in N/L "
                               "setup, so they can be different if required).");
    // Both boxes, the user ID as well as the password, are set as password fields. The "!" format
    // that row() gives its boxes is removed again for them.
    for (forms::TextBox* b : {c_.txt_cis_user, c_.txt_cis_password}) {
        b->set_format("");
        b->set_password(true);
    }
    const char* test_message =
        "If you intend to test the CIS %s option, set this to 'Y' so the data  you send to HMRC will be ignored "
        "(although it will be validated as if it's a live submission).   Please answer 'Y' or 'N'.  ";
    // Puts the name of the option where the template has %s; message("Verification Request")
    // begins "If you intend to test the CIS Verification Request option". The template must keep
    // its %s, since without it find() returns npos and replace() throws std::out_of_range.
    auto message = [&](const char* what) {
        std::string m = test_message;
        m.replace(m.find("%s"), 2, what);
        return m;
    };
    c_.txt_return_test = &row("return_test", "Run CIS Return in TEST mode?", "(Y/N)", 24, 1,
                              "If you intend to test the CIS Return submission option, set this to 'Y' so the data you "
                              "send to HMRC will be ignored (although it will be validated as if it's a live submission.");
    // The last entry of the list is the hint of the row just added, so this line has to follow its
    // row() call directly. Counting from the end keeps it right whatever rows come before. The
    // verify row below uses the same step.
    c_.cis[c_.cis.size() - 1]->set_help_text("Entering a 'Y' puts the CIS Return into TEST mode.");
    // The message is built once, here, and stored in the entry as finished text, so the template
    // and the lambda are not needed after this function ends.
    yes_no_.push_back(YesNo{c_.txt_return_test, &PlSettings::cis_return_test, 0, message("Return submission to HMRC"),
                            Icon::Exclamation});
    c_.txt_verify_test = &row("verify_test", "Run CIS Verify in TEST mode?", "(Y/N)", 24, 1,
                              "If you intend to test the CIS Verification Request option, set this to 'Y' so the data you "
                              "send to HMRC will be ignored (although it will be validated as if it's a live submission.");
    c_.cis[c_.cis.size() - 1]->set_help_text("Entering a 'Y' puts the CIS Verification Request into TEST mode.");
    yes_no_.push_back(YesNo{c_.txt_verify_test, &PlSettings::cis_verify_test, 0, message("Verification Request"),
                            Icon::Exclamation});
    // This is the tenth row of the block: 214 + 9 * 26 puts it at 448.
    c_.txt_tax_reference = &row("tax_reference", "Tax Office Reference",
                                "(same as your Employer PAYE reference, max. 10 chars)", 110, 10,
                                "Enter your Tax Office Reference (maximum 10 characters) you wish to use for on-line CIS "
                                "Return submissions.  This will normally be the same as your Employer PAYE Reference.");
}

// ---- Accounts & Defaults

void setup_pl_settings::build_accounts(forms::Page& p) {
    // These names only form the control names, such as txt_creditors. They run in parallel with
    // pl_account_rows(), which supplies the captions, and with accounts_. The index i ties the
    // three together, so a change of order in one has to be made in the others, and
    // pl_account_rows() must have at least nine entries.
    const char* names[9] = {"adjustments", "debit_notes", "write_offs", "accruals", "prepayments",
                            "creditors",   "esd",         "opening",    "cis_acc"};
    const auto& rows = pl_account_rows();
    for (size_t i = 0; i < 9; ++i) {
        AccountRow& r = accounts_[i];
        const int top = 12 + 28 * static_cast<int>(i);
        const std::string n = names[i];
        r.caption = &label(p, "lbl_" + n, rows[i].caption, 10, top, 210);
        r.box = &input(p, "txt_" + n, 225, top, 90, 8);
        r.box->set_format("!");
        r.find = &p.add<forms::Button>("cmd_" + n, "F");
        r.find->move(320, top, 26, 22);
        r.desc = &label(p, "lbl_" + n + "_desc", "", 352, top, 500);
        // The index is captured by value because the handler runs long after the loop variable is
        // gone. The same holds for the validity handler below.
        r.find->on_click = [this, i] { find_account(i); };
        // The handler returns true whatever check_account() finds, so it never refuses the value
        // itself; any outcome is dealt with inside check_account().
        r.box->on_valid = [this, i] {
            check_account(i);
            return true;
        };
    }
    // Builds a row that looks like the nine above but belongs to a different kind of code, so its
    // controls go into c_ through the reference parameters and not into accounts_. The caption
    // label is not kept, and no handlers are attached in this lambda.
    auto code_row = [&](const char* n, const char* caption, int top, forms::TextBox*& box, forms::Button*& find,
                        forms::Label*& desc) {
        label(p, std::string("lbl_") + n, caption, 10, top, 210);
        box = &input(p, std::string("txt_") + n, 225, top, 90, 8);
        box->set_format("!");
        find = &p.add<forms::Button>(std::string("cmd_") + n, "F");
        find->move(320, top, 26, 22);
        desc = &label(p, std::string("lbl_") + n + "_desc", "", 352, top, 500);
    };
    // The multipliers 9 and 10 continue the spacing of the account rows, giving tops of 264 and
    // 292. They have to be raised if an account row is added above.
    code_row("department", "Default Department Code", 12 + 28 * 9, c_.txt_department, c_.cmd_department,
             c_.lbl_department_desc);
    code_row("payment", "Default Payment Type Code", 12 + 28 * 10, c_.txt_payment, c_.cmd_payment, c_.lbl_payment_desc);
}

// ---- Documents

void setup_pl_settings::build_documents(forms::Page& p) {
    // One line of the table describes one layout choice: the setting that stores it, the list it
    // is chosen from, and two words used to build its help text and message.
    struct Def {
        const char* name;
        const char* caption;
        std::string PlSettings::*field;
        PlLayoutList PlLayouts::*list;
        const char* what;
        const char* kind;
    };
    // Print and PDF layouts are chosen from the same list (remittance or debit_note), while HTML
    // layouts have lists of their own. The settings stay separate, so a document can use one
    // layout on paper and another as PDF. The order here gives entries 0 to 5 of layouts_.
    const Def defs[6] = {
        {"rem_print", "Remittance Advice Print Layout", &PlSettings::remittance_print, &PlLayouts::remittance,
         "Remittance Advice", "print"},
        {"dn_print", "Debit Note Print Layout", &PlSettings::debit_note_print, &PlLayouts::debit_note, "Debit Note",
         "print"},
        {"rem_html", "Remittance Advice HTML Layout", &PlSettings::remittance_html, &PlLayouts::remittance_html,
         "Remittance Advice", "HTML"},
        {"dn_html", "Debit Note HTML Layout", &PlSettings::debit_note_html, &PlLayouts::debit_note_html, "Debit Note",
         "HTML"},
        {"rem_pdf", "Remittance Advice PDF Layout", &PlSettings::remittance_pdf, &PlLayouts::remittance,
         "Remittance Advice", "PDF"},
        {"dn_pdf", "Debit Note PDF Layout", &PlSettings::debit_note_pdf, &PlLayouts::debit_note, "Debit Note", "PDF"},
    };
    for (int i = 0; i < 6; ++i) {
        const int top = 10 + 26 * i;
        auto& l = label(p, std::string("lbl_") + defs[i].name, defs[i].caption, 10, top, 220);
        auto& c = p.add<forms::ComboBox>(std::string("cbo_") + defs[i].name);
        // No items are added at this point. The layouts_ entry names the list that belongs to the
        // box, so it can be filled from there.
        c.move(235, top, 300, 22);
        const std::string what = defs[i].what, kind = defs[i].kind;
        // An "s" is added to the document name, so the first row reads "Specify the default print
        // layout to use for Remittance Advices." A new name in the table has to form its plural
        // that way.
        help({&l, &c}, "Specify the default " + kind + " layout to use for " + what +
                           "s.  This can be overridden by right clicking the 'print' button.");
        // The entry holds copies of the member pointers and a finished message, so it does not
        // depend on the local table once this function returns.
        layouts_.push_back(LayoutPick{&c, defs[i].field, defs[i].list,
                                      "Please click on the down arrow to the right of the input field to select a " +
                                          what + " " + kind + " layout from the list.  "});
    }
    label(p, "lbl_message", "Message to appear on Debit Notes (max. 7 lines)", 10, 168, 400);
    c_.edt_message = &p.add<forms::EditBox>("edt_message");
    // The layout rows above end at 10 + 26 * 5 + 22 = 162, just before the caption at 168. A
    // seventh row in the table would run into this part of the page.
    c_.edt_message->move(10, 188, 420, 112);
    c_.edt_message->set_help_text("Enter a message that will appear on all Debit Notes.  This is provided the Debit Note "
                                  "layout being used contains the 'message' data item.");
    auto& l_rem_pdf = label(p, "lbl_rem_pdf_folder", "Remittance Advice save PDF file default location", 440, 168, 420);
    // The places in folders_ are fixed: 0 is the remittance PDF folder, 1 the remittance HTML
    // folder and 2 the cheque folder. The help texts below refer to them by these numbers.
    folders_[0] = folder(p, "rem_pdf_folder", 440, 188, 250, "Select a folder to save Remittance Advice PDF files");
    auto& l_rem_html = label(p, "lbl_rem_html_folder", "Remittance Advice save HTML file default location", 440, 214, 420);
    folders_[1] = folder(p, "rem_html_folder", 440, 234, 250, "Select a folder to save Remittance Advice HTML files");
    help({&l_rem_pdf, folders_[0].box}, "Enter the default path name you want to use to save Remittance Advice PDF "
                                        "files. This input field can be left empty.");
    help({&l_rem_html, folders_[1].box}, "Enter the default path name you want to use to save Remittance Advice HTML "
                                         "files. This input field can be left empty.");
    folders_[0].find->set_help_text("Locate a drive and folder for PDF files to be saved.");
    folders_[1].find->set_help_text("Locate a drive and folder for HTML files to be saved.");
    folders_[0].missing->set_help_text("The specified location for PDF files to be saved does not exist?");
    folders_[1].missing->set_help_text("The specified location for HTML files to be saved does not exist?");
    // Cheques.
    c_.lbl_cheque_print = &label(p, "lbl_chq_print", "Cheque Print Layout", 10, 312, 220);
    auto& chq_print = p.add<forms::ComboBox>("cbo_chq_print");
    chq_print.move(235, 312, 300, 22);
    c_.lbl_cheque_pdf = &label(p, "lbl_chq_pdf", "Cheque PDF Layout", 10, 338, 220);
    auto& chq_pdf = p.add<forms::ComboBox>("cbo_chq_pdf");
    chq_pdf.move(235, 338, 300, 22);
    // The two cheque boxes are reached only through layouts_, as entries 6 and 7, and both choose
    // from the cheque list. Their message is empty, unlike those of the six rows above, so code
    // that shows these messages must allow for that.
    layouts_.push_back(LayoutPick{&chq_print, &PlSettings::cheque_print, &PlLayouts::cheque, ""});
    layouts_.push_back(LayoutPick{&chq_pdf, &PlSettings::cheque_pdf, &PlLayouts::cheque, ""});
    c_.lbl_cheque_folder = &label(p, "lbl_chq_folder", "Cheque save PDF file default location", 10, 366, 420);
    folders_[2] = folder(p, "chq_folder", 10, 386, 380, "Select a folder to save cheque PDF files");
    folders_[2].find->set_help_text("Locate a drive and folder for PDF files to be saved.");
    folders_[2].missing->set_help_text("The specified location for PDF files to be saved does not exist?");
    // The signature image.
    auto& l_sig = label(p, "lbl_signature", "Path & filename of signature for cheques", 10, 416, 300);
    // The signature is a path to a file and not to a folder, so it is built separately from
    // folder(), with its own limit of 100 characters and a warning that speaks of a file.
    c_.txt_signature = &input(p, "txt_signature", 10, 436, 380, 100);
    c_.cmd_signature = &p.add<forms::Button>("cmd_signature", "  Browse");
    c_.cmd_signature->move(394, 436, 70, 22);
    c_.lbl_signature_missing = &label(p, "lbl_signature_missing", "File does not exist!", 468, 436, 130);
    c_.lbl_signature_missing->set_visible(false);
    label(p, "lbl_signature_image", "Signature image:", 610, 380, 200);
    c_.img_signature = &p.add<forms::Image>("img_signature");
    // The image has a fixed box of 250 by 70, placed beside the path and clear of its warning
    // label, which ends at 598.
    c_.img_signature->move(610, 400, 250, 70);
    c_.img_signature->set_stretch(true);
    l_sig.set_help_text("cheque");  // the cheque word is put in when the window opens
}

// ---- Miscellaneous 1

void setup_pl_settings::build_misc1(forms::Page& p) {
    // The lambdas below share this variable by reference. caption() and hint() only read it, so
    // the code that builds a row must move it down after its last control is placed.
    int top = 6;
    auto caption = [&](const std::string& n, const std::string& text) -> forms::Label& {
        return label(p, "lbl_" + n, text, 10, top, 330);
    };
    // A long hint takes two lines.
    auto hint = [&](const std::string& n, const std::string& text) -> forms::Label& {
        // More than 70 characters counts as long. "(Y/N)" gets a height of 20, while the 75
        // characters of the hint about Basic mode get 34. The limit is repeated in yn(), which
        // sets the distance to the next row.
        return label(p, "lbl_" + n + "_hint", text, 375, top, 490, text.size() > 70 ? 34 : 20);
    };
    // Builds a complete Y/N row and returns the box. Most callers ignore the result, because
    // letter() has already registered the box in yes_no_; only the two stock rows keep it.
    auto yn = [&](const std::string& n, const char* text, std::string PlSettings::*field, const std::string& message,
                  const std::string& help_text, const char* hint_text = yn_hint) -> forms::TextBox& {
        auto& l = caption(n, text);
        auto& b = letter(p, "txt_" + n, field, 0, 345, top, message);
        auto& h = hint(n, hint_text);
        help({&l, &b, &h}, help_text);
        // The test must match the one in hint(). If only one of them changed, a hint 34 high could
        // be followed by a row just 24 lower and the two would overlap.
        top += std::string_view(hint_text).size() > 70 ? 35 : 24;
        return b;
    };
    {
        auto& l = caption("code_format", "Supplier account code format");
        c_.txt_code_format = &input(p, "txt_code_format", 345, top, 90, 8);
        c_.txt_code_format->set_format("!");
        auto& h = label(p, "lbl_code_format_hint", "(max 8 characters, eg. AAA999, can leave it blank)", 440, top, 425);
        help({&l, c_.txt_code_format}, "This can be left blank. But you can use this to force users into entering "
                                       "supplier account codes in a standardized format.");
        // The hint gets a help text of its own that explains the pattern letters, while the
        // caption and the box share the general one.
        h.set_help_text("Where 'A' is any letter, and '9' is any number.  Supplier account codes are always upper case.");
        top += 24;
    }
    yn("upper_case", "Supplier name/address upper case only", &PlSettings::names_upper_case,
       "Do you require input of supplier names and addresses to be forced into upper case text?   You must answer 'Y' "
       "or 'N'.   ",
       "If set to 'Y', the name and address of a new supplier will be forced into upper case.");
    // The box is handed back through the pointer reference so that the two format boxes end up in
    // c_. These are free text of up to 15 characters and are not registered in yes_no_ or picks_.
    auto format_row = [&](const char* n, const char* text, forms::TextBox*& box, const std::string& help_text) {
        auto& l = caption(n, text);
        box = &input(p, std::string("txt_") + n, 345, top, 130, 15);
        help({&l, box}, help_text);
        top += 24;
    };
    format_row("qty_format", "Invoice/Credit Note 'Qty' input format", c_.txt_qty_format,
               "When entering an Invoice or Credit Note, different companies/organizations have different requirements "
               "for handling the quantities of items.");
    format_row("each_format", "Invoice/Credit Note 'Each' input format", c_.txt_each_format,
               "When entering an Invoice or Credit Note, different companies/organizations have different requirements "
               "for displaying the price of an item.");
    // The note takes a line to itself and starts at 345, under the boxes. It belongs to both
    // format rows above, so it needs its own step of top.
    label(p, "lbl_format_hint", "(default format for 'Qty' is 999999999.99 and for 'Each' it is 9999999.9999)", 345, top,
          520);
    top += 24;
    // This row and the next are built without yn() because their captions are kept in c_ and they
    // get neither a message nor a help text here. They therefore have to move top down themselves.
    c_.lbl_minimum = &caption("minimum", "Use minimum N/L postings for invoices");
    c_.txt_minimum = &letter(p, "txt_minimum", &PlSettings::minimum_postings, 0, 345, top, "");
    hint("minimum", yn_hint);
    top += 24;
    c_.lbl_tax_codes = &caption("tax_codes", "Allow Sales Tax codes to be input");
    c_.txt_tax_codes = &letter(p, "txt_tax_codes", &PlSettings::tax_codes_allowed, 0, 345, top, "");
    c_.lbl_tax_codes_hint = &hint("tax_codes", yn_hint);
    top += 24;
    // Builds a drop-down row. caption_help decides whether the caption shares the help text of the
    // box; only the allocation date row turns it off.
    auto drop = [&](const char* n, const char* text, PlChoice PlSettings::*field, std::initializer_list<const char*> items,
                    const std::string& message, Icon icon, const std::string& help_text, bool caption_help = true) {
        auto& l = caption(n, text);
        auto& c = combo(p, std::string("cbo_") + n, field, items, 345, top, 300, message, icon);
        c.set_help_text(help_text);
        if (caption_help) l.set_help_text(help_text);
        top += 24;
    };
    drop("description", "Transaction description in Invoices/Credit Notes", &PlSettings::no_description_action,
         {"Use first line of text in body", "Use first Purchase Analysis code", "Use first Purchase Analysis description"},
         "You must select a valid action where a user has not entered a description to identify an Invoice, Credit "
         "Note, or Debit Note.  ",
         Icon::Stop,
         "Specify what action the system should take if nothing is entered into the Invoice description when entering "
         "a supplier invoice.");
    // Following the numbering in combo(), "Tax date" is choice 1 and the quantity field, marked as
    // the default in its caption, is choice 2.
    drop("cursor", "Default cursor position for Invoices/Credit Notes", &PlSettings::first_field,
         {"Tax date", "Quantity on first line (default)"},
         "You must select a valid initial location for the cursor when entering an Invoice, Credit Note, or Debit "
         "Note.  ",
         Icon::Stop,
         "Specify the initial cursor position when entering a supplier invoice.  This is after an account code has "
         "been entered (if necessary).");
    yn("new_after_post", "After posting an invoice create a new one", &PlSettings::new_after_posting,
       "Do you want to clear the invoice/credit note form ready for a new transaction after cicking the 'Post' button. "
       "   You must answer 'Y' or 'N'.  ",
       "If you click the 'Post' button after entering an Invoice or Credit Note, after it's posted the form will clear "
       "ready for a new Invoice or Credit Note to be entered.  The default value is 'N'.",
       "(Y/N, does not apply if running in Basic mode as there is no 'Post' button)");
    drop("allocation_date", "Allocating Transaction: default the date to", &PlSettings::allocation_date,
         {"Today's date", "Transaction date being allocated"}, "You must specify a valid default date option.  ",
         Icon::Exclamation,
         "Indicate which default date to use when allocating a transaction (usually a payment  or Credit Note) to other "
         "transactions.  If using Sales Tax/VAT Cash Accounting Scheme,  you may wish to use the transaction date.",
         false);
    // The two stock boxes are kept in c_ as well as in yes_no_, so that they can be reached by
    // name and not only in a walk through the list.
    c_.txt_stock_select = &yn("stock_select", "Invoice/Credit Note - Allow stock selection", &PlSettings::stock_selection,
                              "Do you want to be able to select stock items in Invoices and Credit notes? You must "
                              "answer 'Y' or 'N'.   ",
                              "Do you want to add actual stock items to an invoice or Credit Note?  Answer Y or N.");
    c_.txt_stock_update = &yn("stock_update", "Invoice/Credit Note - Allow stock update", &PlSettings::stock_update,
                              "Do you want stock levels updated with any items in an invoice or Credit Note? You must "
                              "answer 'Y' or 'N'.   ",
                              "Do you want stock levels updated with any items in an invoice or Credit Note?  Answer Y "
                              "or N.");
    yn("copy_text", "When creating Invoice from P/O, copy text", &PlSettings::copy_order_text,
       "Do you want comments and extra description to be copied when creating an invoice from a P/O.    You must answer "
       "'Y' or 'N'.  ",
       "Entering a 'Y' means when creating a purchase invoice from a Purchase Order, any comments in the body of the "
       "Purchase Order, or any extra stock item description lines will also get copied over to the purchase invoice.",
       "(Y/N, this means comments in the P/O body and any extra stock item description lines)");
    yn("remittance", "Create Remittance after allocating trans.", &PlSettings::remittance_after_allocation,
       "Do you want to set the default to automatically create a Remittance Advice after allocating a transaction?    "
       "You must answer 'Y' or 'N'.  ",
       "Entering a 'Y' sets the default option to automatically create a Remittance Advice after a transaction has been "
       "allocated.  If set to 'Y' it can be disabled prior to posting the allocation/s.",
       "(Y/N, this just sets the default, which can be chaged at time of allocation)");
    yn("batch_confirm", "Confirm before posting a batch", &PlSettings::batch_confirm,
       "When enetering batched transactions, if the 'Post Batch' button is clicked, do you want the software to confirm "
       "you are ready to post the batch?   You must answer 'Y' or 'N'.  ",
       "When entering any batched transactions, setting this input to 'Y' will force the software to ask the user to "
       "confirm they are ready for the transactions to be posted. By default this is set to 'N'.",
       "(if set to 'Y', when entering batched trans. if 'Post Batch' is clicked, it will ask you to confirm)");
    yn("last_cost", "Use last cost in purchase invoice", &PlSettings::last_cost,
       "Do you want the last cost price of a stock item entered into a purchase invoice?   You must answer 'Y' or "
       "'N'.   ",
       "When entering a purchase invoice, if 'Allow stock selection' has been selected, when a vaid stock code/SKU is "
       "entered the last cost price will automatically appear in the 'Each' column.",
       "(if set to 'Y' and the invoice is using stock codes, the last cost will be automatically entered)");
    // The last row starts at 469: fourteen...
    yn("update_pa", "Invoice/Credit Note - Update PA Code", &PlSettings::fill_analysis,
       "If a stock item does not have a Purchase Analysis code, if you wish, it can be updated with the code entered "
       "into an Invoce/Credit Note? You must answer 'Y' or 'N'.   ",
       "'Y' means in an Invoice/Credit Note, when entering a stock item, if the stock item does not have a Purchase "
       "Analysis code, it will be updated with the Purchase Analysis code entered into the Invoice/Credit Note.",
       "(Y/N, allow the Purchase Analysis code in a stock item to be updated. Click 'Help' for details)");
}

// ---- Miscellaneous 2

void setup_pl_settings::build_misc2(forms::Page& p) {
    // Unlike the first miscellaneous page, this one uses fixed positions, so adding a row means
    // moving the ones below it by hand.
    auto& l_qty = label(p, "lbl_order_qty", "Adding items from a P/O into an invoice, for quantity use", 10, 12, 380);
    label(p, "lbl_order_qty_note", "(any items already invoiced will be deducted)", 10, 32, 380);
    auto& qty = combo(p, "cbo_order_qty", &PlSettings::order_quantity, {"Quantity ordered", "Quantity received"}, 395, 12,
                      200, "You must select a valid action when adding an item from a P/O into an invoice. ");
    help({&l_qty, &qty}, "Specify which quantity to use in a Purchase Order when adding an item off the P/O into an "
                         "invoice. Any quantity already invoiced will be deducted first.  This setting can be overridden "
                         "when entering an invoice.");
    auto& l_pay = label(p, "lbl_ask_payment", "Ask for payment details after posting a purchase invoice", 10, 56, 380);
    auto& pay = combo(p, "cbo_ask_payment", &PlSettings::ask_payment,
                      {"Never", "If cash account", "if cash account with default payment method"}, 395, 56, 300,
                      "You must select a valid action for what happens after an invoice has been posted. ");
    help({&l_pay, &pay}, "Specify what action the system should take after posting an invoice.  Note: this only "
                         "applies when posting while exiting the invoice window, it also does not affect batch input of "
                         "invoices.");
    auto& l_img = label(p, "lbl_images", "Alternative location to save scanned images/documents", 10, 84, 380);
    // This trio looks like the result of folder() but is kept in c_, so a loop over folders_ does
    // not reach the images path.
    c_.txt_images = &input(p, "txt_images", 10, 106, 500, 254);
    c_.cmd_images = &p.add<forms::Button>("cmd_images", "...");
    c_.cmd_images->move(514, 106, 26, 22);
    c_.lbl_images_missing = &label(p, "lbl_images_missing", "Path does not exist!", 546, 106, 150);
    c_.lbl_images_missing->set_visible(false);
    help({&l_img, c_.txt_images},
         "Enter an alternative location for scanned images/documents to be saved. If you leave this blank, they will be "
         "saved in the 'documents' folder and can get backed up by Velmorant Accounts.");
    c_.cmd_images->set_help_text("Locate a drive and folder for scanned documents to be saved.  If you leave this blank, "
                                 "they will be saved in the 'documents' folder and can get backed up by Velmorant "
                                 "Accounts.");
    c_.lbl_images_missing->set_help_text("The specified location for scanned documents to be saved does not exist?");
    // Early settlement discount.
    label(p, "lbl_esd_group", "Early Settlement Discount (Prompt Payment Discount)", 10, 146, 400);
    auto& l_auto = label(p, "lbl_esd_auto", "Automatically post discount transactions", 10, 172, 380);
    c_.txt_esd_auto = &letter(p, "txt_esd_auto", &PlSettings::esd_auto, 0, 395, 172,
                              "Do you want Early Settlement transactions to be posted and allocated automatically?   You "
                              "must answer 'Y' or 'N'.   ");
    auto& h_auto = label(p, "lbl_esd_auto_hint", yn_hint, 425, 172, 50);
    help({&l_auto, c_.txt_esd_auto, &h_auto},
         "If an invoice is paid via a Remittance advice or a Payment List, if this input field is set to 'Y', any Early "
         "Settlement Discount (Prompt Payment Discount) will be posted and allocated automatically.");
    // The brace ends at 146 + 150 = 296, level with the bottom of the last drop-down (274 + 22).
    // The controls to its left stop at 760 or before, clear of the brace at 770.
    auto& brace = label(p, "lbl_esd_brace", "}", 770, 146, 14, 150);
    brace.set_help_text("If an invoice is paid via a Remittance advice, if this input field is set to 'Y', any Early "
                        "Settlement Discount (Prompt Payment Discount) will be posted and allocated automatically.");
    c_.lbl_esd_tax = &label(p, "lbl_esd_tax", "Default Sales Tax/VAT code to use when posting discount", 10, 200, 380);
    c_.lbl_esd_tax_note = &label(p, "lbl_esd_tax_note",
                                 "These will be used for manual and automatically created transactions.", 10, 222, 420);
    // The code has at most 2 characters. Its description label beside it starts empty, as nothing
    // has been looked up yet.
    c_.txt_esd_tax = &input(p, "txt_esd_tax", 395, 200, 40, 2);
    c_.txt_esd_tax->set_format("!");
    c_.cmd_esd_tax = &p.add<forms::Button>("cmd_esd_tax", "F");
    c_.cmd_esd_tax->move(439, 200, 26, 22);
    c_.lbl_esd_tax_desc = &label(p, "lbl_esd_tax_desc", "", 475, 200, 285);
    c_.lbl_esd_method = &label(p, "lbl_esd_method", "Discount calculation method for invoices", 10, 246, 380);
    c_.cbo_esd_method = &combo(p, "cbo_esd_method", &PlSettings::esd_method,
                               {"Invoice total including Sales Tax/VAT", "Invoice total excluding Sales Tax/VAT",
                                "Invoice total - but discount reduces Sales Tax/VAT"},
                               395, 246, 360, "You must select a valid calculation method for Early Settlement Discount. ");
    c_.lbl_esd_posting = &label(p, "lbl_esd_posting", "What to post when posting discount taken", 10, 274, 380);
    c_.cbo_esd_posting = &combo(p, "cbo_esd_posting", &PlSettings::esd_posting,
                                {"Post to Early Settlement and Sales Tax/VAT accounts",
                                 "Post to Early Settlement account only"},
                                395, 274, 360, "You must select a valid posting method for Early Settlement Discount. ");
}

// ---- Lists and Batched Input

void setup_pl_settings::build_lists(forms::Page& p) {
    // Captions and help texts are matched by row, and the row number also decides the place in
    // list_dates_, so the order must stay the same in all of them.
    const char* rows[5] = {"All Transactions", "Trans. with Accruals/Prepayments", "Proformas Received",
                           "Emails to Suppliers", "Diary Entries"};
    const char* helps[5] = {"To/From date for all transactions.", "To/From date for transactions with accruals/prepayments.",
                            "To/From date for Proforma Invoices received form supplier.",
                            "To/From date for all emails sent to suppliers.",
                            "To/From date for all supplier related diary entries."};
    label(p, "lbl_list", "List:", 10, 10, 240);
    label(p, "lbl_date_from", "Date 'From'", 260, 10, 250);
    label(p, "lbl_date_to", "Date: 'To'", 520, 10, 250);
    for (int r = 0; r < 5; ++r) {
        const int top = 36 + 30 * r;
        label(p, "lbl_list" + std::to_string(r + 1), rows[r], 10, top, 240).set_help_text(helps[r]);
        // k is 0 for the 'From' column and 1 for the 'To' column; it selects the name, position,
        // captions and help text together.
        for (int k = 0; k < 2; ++k) {
            auto& c = p.add<forms::ComboBox>("cbo_list" + std::to_string(r + 1) + (k ? "_to" : "_from"));
            c.move(k ? 520 : 260, top, 250, 22);
            c.set_editable(true);
            const auto& items = k ? frame::date_to_captions() : frame::date_from_captions();
            // Items are numbered from 1, as in combo(), but these boxes are not added to picks_.
            // They are reached through list_dates_ instead.
            for (size_t i = 0; i < items.size(); ++i) c.add_item(items[i], Value(static_cast<int>(i) + 1));
            c.set_help_text(k ? "Select the 'To' date for this list." : "Select the 'From' date for this list.");
            // The two dates of a row lie next to each other: row 0 uses places 0 and 1, and the
            // 'To' date of "Proformas Received" (row 2) is at 2 * 2 + 1 = 5. Ten places are
            // filled.
            list_dates_[2 * r + k] = &c;
        }
    }
}

void setup_pl_settings::build_batched(forms::Page& p) {
    label(p, "lbl_batch_note", "Input fields to carry over from one transaction to the next when entering a batch.", 10,
          6, 600);
    label(p, "lbl_batch_invoices", "Batched input for purchase invoices:", 10, 30, 500);
    struct Row {
        const char* name;
        const char* caption;
        std::string PlSettings::*field;
        int pos;
        const char* what;
    };
    // The first five rows share the string batch_invoice_carry and the last four share
    // batch_payment_carry. pos gives the character that belongs to the row, so changing a number
    // would attach a box to the answer of another row.
    const Row rows[9] = {
        {"carry_account", "Supplier account code", &PlSettings::batch_invoice_carry, 1, "supplier account code"},
        {"carry_tax_date", "Tax date", &PlSettings::batch_invoice_carry, 2, "tax date"},
        {"carry_department", "Department code", &PlSettings::batch_invoice_carry, 3, "department code"},
        {"carry_analysis", "Purchase analysis code code", &PlSettings::batch_invoice_carry, 4, "purchase analysis code"},
        {"carry_tax_code", "Sales Tax/VAT code", &PlSettings::batch_invoice_carry, 5, "tax code"},
        {"carry_pay_account", "Supplier account code", &PlSettings::batch_payment_carry, 1, "supplier account code"},
        {"carry_pay_date", "Payment date", &PlSettings::batch_payment_carry, 2, "payment date"},
        {"carry_pay_type", "Payment type  code", &PlSettings::batch_payment_carry, 3, "payment type code (payment method)"},
        {"carry_pay_currency", "Payment currency code", &PlSettings::batch_payment_carry, 4, "currency code"},
    };
    const std::string account_message = "Do you require input of the supplier account code to be carried over to the next "
                                        "transaction?   You must answer 'Y' or 'N'.   ";
    for (int i = 0; i < 9; ++i) {
        // Invoice rows run from 54 to 158 and payment rows from 210 to 288. The gap leaves room
        // for the payments heading at 186. The 5 here is the number of invoice rows.
        const int top = i < 5 ? 54 + 26 * i : 210 + 26 * (i - 5);
        const std::string n = rows[i].name;
        auto& l = label(p, "lbl_" + n, rows[i].caption, 30, top, 240);
        // Only the two supplier account rows, those with position 1, get a message; the others
        // register an empty one.
        auto& b = letter(p, "txt_" + n, rows[i].field, rows[i].pos, 280, top, rows[i].pos == 1 ? account_message : "");
        auto& h = label(p, "lbl_" + n + "_hint", yn_hint, 310, top, 60);
        help({&l, &b, &h}, std::string("Should the ") + rows[i].what +
                               " be carried over from the input of one transaction to the next transaction.  Please "
                               "answer Y or N.");
        // Row 4 is the tax code row, whose three controls are kept in c_. The test goes by index,
        // so moving that row in the table means changing this number too.
        if (i == 4) {
            c_.lbl_carry_tax = &l;
            c_.txt_carry_tax = &b;
            c_.lbl_carry_tax_hint = &h;
        }
    }
    label(p, "lbl_batch_payments", "Batched input for payments:", 10, 186, 500);
    // Both tuples must deduce to the same type, here two strings and an int, or the braced list
    // would not compile.
    for (auto [name, text, top] : {std::tuple{"lbl_batch_note1",
                                              "The default department code can be found in the 'N/L Accounts && Trans. "
                                              "Defaults' section (or it may say 'G/L Accounts && Trans. Defaults' "
                                              "depending on your country).",
                                              330},
                                   std::tuple{"lbl_batch_note2",
                                              "The default payment type code (payment method) can be found in the 'N/L "
                                              "Accounts && Trans. Defaults' section (or it may say 'G/L Accounts && Trans. "
                                              "Defaults' depending on your country).",
                                              372}}) {
        auto& note = label(p, name, text, 10, top, 860, 36);
        // Passing over a note clears the help line, where the notes on the Counters page bring the
        // default text back.
        note.on_mouse_enter = [this] { set_help_line(""); };
    }
}

// The registered name is the same string that the constructor passes to Window, so the two should
// be changed together.
void register_pl_settings_windows(forms::Registry& r) { r.register_form_class<setup_pl_settings>("setup_pl_settings"); }

}  // namespace acc::purchase
