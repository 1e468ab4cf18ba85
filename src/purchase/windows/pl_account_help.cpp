// The supplier account window's wording and help lines: the captions that follow the
// company's tax and cheque words, and the sentence each control writes into the help line
// under the pointer, with the keyboard focus, and under its caption.
#include "frame/session.h"
#include "frame/window/link_pointer.h"
#include "platform/sys/text.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_list_common.h"

namespace acc::purchase {

namespace {

// Runs `more` after what the event already did (an event with nothing bound runs it alone).
void then(std::function<void()>& event, std::function<void()> more) {
    // Calling an empty std::function throws std::bad_function_call, so an unbound event takes
    // `more` directly and is not wrapped.
    if (!event) {
        event = std::move(more);
        return;
    }
    // The old handler is moved into the new closure before the assignment replaces `event`, so the
    // closure holds the earlier handler and not itself. Repeated calls nest in order: with h
    // bound, then(e, a) followed by then(e, b) runs h, a, b on one event. A plain assignment to
    // the event afterwards drops the whole chain, help line included.
    event = [before = std::move(event), more = std::move(more)] {
        before();
        more();
    };
}

}  // namespace

// The sentence is chosen from state_ at the moment of the call. The handlers in wire_help call
// this on each event and do not keep a string, so the wording changes as soon as the window moves
// between empty, adding and existing.
std::string pl_account_details::code_help() const {
    switch (state_) {
        case State::adding:
            return "Enter a unique account code for the new supplier, then press the Enter or Tab key on your keyboard.";
        case State::existing:
            return "If you want to change the account code for this supplier, enter the new code then click the 'Chge' "
                   "button.";
        // Leaves the switch for the return below it, which also gives the function a result for a
        // state_ value that has no case.
        case State::empty: break;
    }
    return "Enter an account code then press the Enter or Tab key on your keyboard, or click on the 'Find' button to "
           "search for the supplier.";
}

// Drops the remembered button before writing the general sentence, which is the wording for a
// pointer that is over no particular item.
void pl_account_details::HelpLineEnter() {
    forget_pointer();
    set_help_line("Move the mouse pointer over any item on this form for a short description or explanation of it's "
                  "function.   For more help click on the 'Help' button.");
}

// Call this once, after the window's controls exist, their captions are set and their own focus
// and pointer handlers are bound. It adds to those handlers through then(), so a second call would
// stack the same work again, and a handler assigned later with = would remove the help line.
// Several sentences are built from captions read here, so a caption changed afterwards is not
// followed.
void pl_account_details::wire_help() {
    const frame::CompanyContext& co = app().company();
    const std::string tax = text::trim(co.app_tax), tax_short = text::trim(co.app_tax_short), cheque = co.app_cheque;

    // The company's words in the captions.
    caption_of(txt_taxref_).set_caption(tax_short + " Registration Number");
    // The plural is made by adding an "s" to the company's word: "Cheque" gives "Make Cheques
    // payable to".
    caption_of(txt_payable_).set_caption("Make " + cheque + "s payable to");
    caption_of(txt_taxxmpt_).set_caption("Default " + tax_short + " code");
    // The result of find is dereferenced at once, so the Balances page must already hold a control
    // of this name.
    forms::Control& purchases = *pg_balances_.find("lbl_purchases");
    // With app_notax_pl set there is no tax to exclude from the total, and the default tax code's
    // box, caption, button and description are hidden together below. The casts there are needed
    // because a braced list must have one element type.
    purchases.set_caption(co.app_notax_pl ? "Total Purchases" : "Purchases (excl. " + tax_short + ")");
    if (co.app_notax_pl)
        for (forms::Control* c : {static_cast<forms::Control*>(&txt_taxxmpt_), &caption_of(txt_taxxmpt_),
                                  static_cast<forms::Control*>(&cmd_taxxmpt_), static_cast<forms::Control*>(&lbl_taxxmpt_)})
            c->set_visible(false);

    // An input's sentence under the pointer and on its caption, and with the focus (the
    // same unless told); some inputs empty the help line as the focus leaves them.
    const auto help = [&](forms::Control& input, const std::string& hover, const std::string& focus = {},
                          bool clear_on_leave = false) {
        // Only locals of wire_help are touched while this lambda runs; the handlers it leaves
        // behind outlive the call, so they take `this`, the address of the control and a copy of
        // the focus sentence. `input` must therefore be a control that lives as long as the
        // window's events, never a temporary.
        input.set_help_text(hover);
        // The caption gets the hover sentence as a default. Where a caption needs other wording,
        // the code sets it after its help() call; set before, it would be overwritten here.
        caption_of(input).set_help_text(hover);
        // Not when its handler sent the focus on.
        if (focus.empty())
            then(input.on_got_focus, [this, &input] {
                // then() runs this after the input's own handler, so focus() already tells where
                // the focus ended up. The sentence is read from the control on arrival, so a later
                // set_help_text on the input changes its focus wording as well.
                if (this->focus() == &input) set_help_line(input.help_text());
            });
        else
            then(input.on_got_focus, [this, &input, focus] {
                // `this->` is required: plain `focus` would name the captured sentence, which
                // hides the form's method. This wording is fixed when the handler is made.
                if (this->focus() == &input) set_help_line(focus);
            });
        // Added after whatever the input already does on losing the focus, so its own checks run
        // first.
        if (clear_on_leave) then(input.on_lost_focus, [this] { set_help_line(""); });
    };

    // The account code: its sentence follows what the window shows.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_accno_), forms::Form::find("lbl_accno")})
        then(c->on_mouse_enter, [this] { set_help_line(code_help()); });
    // The code box is not passed to help(), which could only give it one fixed sentence.
    // code_help() is asked again on every arrival.
    then(txt_accno_.on_got_focus, [this] { set_help_line(code_help()); });
    help(txt_name_, "Suppliers full name.");
    // The address boxes share one sentence and are wired by hand: help() would also set a caption
    // for every box, whereas here only the caption of the first is given the text.
    for (forms::TextBox* b : txt_addr_) b->set_help_text("Suppliers postal address.");
    for (forms::TextBox* b : txt_addr_) then(b->on_got_focus, [this] { set_help_line("Suppliers postal address."); });
    caption_of(*txt_addr_[0]).set_help_text("Suppliers postal address.");
    help(txt_pcode_, "Suppliers Post Code");
    help(txt_country_, "Country or state of supplier.  If you're not sure what codes are available click on the 'F' "
                       "button for a list. A valid code is mandatory.");

    // Main Contact Information.
    help(cbo_status_,
         "Account status.  Normally 'Account OK', but if there are any credit concerns select 'Concerned' or 'Stopped'.",
         "Account status.  Normally 'Account OK', but if there are any credit concerns select 'Concerned' or 'Stopped'.  "
         "If you no longer deal with this supplier, select 'Archived'.");
    // Must follow the help() call above, which has just given this caption the shorter hover
    // sentence.
    caption_of(cbo_status_).set_help_text(
        "Account status.  Normally 'Account OK', but if you have any credit concerns select 'Concerned' or 'Stopped'.  "
        "If you no longer deal with this customer, select 'Archived'.");
    // Each sentence is built from the caption beside the box, trimmed and lowered. A caption "Fax"
    // gives "The suppliers fax number." for a first number and "The suppliers fax number, if there
    // is one." for a second.
    for (auto [b, tail] : {std::pair{&txt_tel1_, " number."}, std::pair{&txt_tel2_, " number, if there is one."},
                           std::pair{&txt_fax1_, " number."}, std::pair{&txt_fax2_, " number, if there is one."}})
        help(*b, "The suppliers " + text::lower(text::trim(caption_of(*b).caption())) + tail);
    // Starts with a space because it is joined behind several openings, such as "The suppliers"
    // and "Enter the customers".
    const std::string web = " web site address.  This can be displayed in your default web browser by clicking on the "
                            "'View' button.";
    help(txt_web_, "The suppliers" + web, "Enter the customers" + web);
    caption_of(txt_web_).set_help_text("The customers" + web);
    const std::string email = " main email address.  It might be to their accounts department, or to your main contact "
                              "there.  The 'Send' button will allow you to create and send an email to this address.";
    // The shared ending yields "Their main email address..." under the pointer and "Enter their
    // main email address..." with the focus.
    help(txt_email_, "Their" + email, "Enter their" + email);
    chk_archive_.set_help_text(
        "If this account is no longer required, click this to archive it. It will then no longer appear in lists of "
        "accounts.  It can not be archived if there is a balance on the account.");
    pg_aci_.set_help_text(
        "Enter/view additional contact information.  This can be extra telephone numbers, email, Facebook, Twitter, etc.");

    // Financial.
    help(txt_comref_, "The supliers company/organization registration number with the authorities.");
    help(txt_taxref_, "The supliers company/organization registration number with the tax authorities.");
    // The focus sentence for both the payee box and the payment instructions, while their hover
    // sentences differ. Both inputs empty the help line when the focus leaves.
    const std::string remittances = "Will appear on remittance advices, if paying by " + cheque;
    help(txt_payable_,
         "If " + cheque + "s are not made out to the name of the supplier, make a note of it here.  This will appear on "
                          "Remittance Advices.",
         remittances, true);
    help(edt_payins_,
         "If your supplier has any special requirements when making a payment, such as an insistence on invoice "
         "referenes, etc.",
         remittances, true);
    // The empty braces stand for "no separate focus sentence", so the hover text serves for both;
    // they are written out only to reach the last argument, which empties the line on leaving.
    help(txt_pmcode_,
         "Supplier preferred method of being paid.  This may be by bank transfer, " + text::lower(cheque) +
             ", cash, etc.  Use the 'F' button to look for one if you're not sure what payment methods are available.",
         {}, true);
    help(txt_iban_, "If your supplier is in another country, in order to pay directly into their bank you may need an "
                    "IBAN number.  This is often required in conjuction with a BIC number.");
    help(txt_bic_, "If your supplier is in another country, in order to pay directly into their bank you may need an BIC "
                   "number.  This is often required in conjuction with the IBAN number.");
    // Taken from the caption on the window, so the two bank sentences below use the same term the
    // user sees there.
    const std::string sort_code = caption_of(txt_bsort_).caption();
    help(txt_bsort_, sort_code + " required to identify the suppliers bank in order to make payments directly into their "
                                 "bank account.");
    help(txt_baccnt_, "Suppliers bank account number.  Required in conjuction with " + text::lower(sort_code) +
                          "to make payments directly into their bank account.");
    help(txt_accref_, "Your account code as it appears on the suppliers account system.");
    help(cbo_termst_, "Specify your credit terms with this supplier.");
    help(txt_terms_, "Specify your credit period.  This is measured in days or months.");
    help(txt_credit_, "Specify your credit limit.");
    help(txt_curr_, "The supliers default currency.  All invoices/credits entered will automatically use this currency.   "
                    "Enter the currency code or click on the 'F' button to see a list of available currencies.");
    help(txt_disc_,
         "The supliers purchase discount band.  This will be a discount from retail price.  Up to 5 levels of discount "
         "can be set up, the actual rates depending on the purchase discount code.",
         "This allows the system to calculate stock item costs based on discount on retail price when you are creating "
         "Purchase Orders.  Must be used with Purchase Discount Codes.",
         true);
    const std::string band = "The supliers purhase discount code.  This will be a discount from retail price.  Up to 5 "
                             "levels of discount can be set up, the actual rates depending on the purchase discount code.";
    // Replaces the hover text that help() has just put on the caption; the note beside the box
    // gets the same longer explanation.
    caption_of(txt_disc_).set_help_text(band);
    pg_financial_.find("lbl_disc_note")->set_help_text(band);

    // Balances.
    const std::string tax_caption =
        "If this supplier is exempt from charging " + tax + " or only charges a particular rate, this is their overriding "
                                                            "rate code.";
    help(txt_taxxmpt_,
         "If goods/service from this supplier are exempt from " + tax +
             " or a particular rate applies, enter their overriding rate code here.",
         {}, true);
    caption_of(txt_taxxmpt_).set_help_text(tax_caption);
    // Serves two sentences. The hover text adds the rule about stock items to it. The focus text
    // puts "Enter " in front and lowers only the first letter, giving "Enter the default Purchase
    // Analysis code. ..." with the other capitals kept.
    const std::string analysis = "The default Purchase Analysis code.  This will be used when entering invoices. It can "
                                 "be left empty if you wish.";
    help(txt_panal_,
         analysis + " When entering stock items, an analysis code entered here will override the code in the stock item "
                    "details.",
         "Enter " + text::lower(analysis.substr(0, 1)) + analysis.substr(1), true);
    help(txt_dept_, "Default department code for this supplier.  Can be left empty.", {}, true);
    caption_of(txt_dept_).set_help_text("Default department for this supplier.  Can be left empty.");
    lbl_dept_.set_help_text("Default department for this supplier.  May be blank.");
    help(txt_link_, "If you sell and buy from the same business, you can link this supplier account to it's respective "
                    "customer account.  ");
    help(txt_eper_, "The discount will be automatically applied to an invoice (but can be edited), and is applicable if "
                    "payment is made within a given period. This is specified as a number of days after the invoice "
                    "date, after that period, the discount no longer applies.");
    // Copies the sentence from the box, so it has to come after the help() call that sets it. The
    // same holds for the days note below.
    pg_balances_.find("lbl_eper_note")->set_help_text(txt_eper_.help_text());
    help(txt_edays_, "The period in days, within which you can claim a discount when paying an invoice.");
    pg_balances_.find("lbl_edays_note")->set_help_text(txt_edays_.help_text());
    // The descriptions that open their code's details say so while they would.
    then(lbl_taxxmpt_.on_mouse_enter, [this, tax, tax_caption] {
        // The box and the user's rights are looked at on each entry, so the sentence follows a
        // code typed or cleared since. `tax` and `tax_caption` are captured by copy because they
        // are locals that end with wire_help.
        set_help_line(!boxed(txt_taxxmpt_).empty() && app().rights().may_open(company::Area::general)
                          ? "Single left click to view the " + tax + " code details."
                          : tax_caption);
    });
    then(lbl_panal_.on_mouse_enter, [this] {
        // With no code entered, or without access, the description falls back to the sentence of
        // its input, read from the control at that moment.
        set_help_line(!boxed(txt_panal_).empty() && app().rights().may_open(company::Area::setup)
                          ? "Single left click to view Purchase Analysis details."
                          : txt_panal_.help_text());
    });
    then(lbl_link_.on_mouse_enter, [this] {
        // There is no other branch: with no customer linked, or no access to it, this handler
        // writes nothing and the help line stays as it was.
        if (!sl_link_.empty() && sales_access()) set_help_line("Single left click to view customer details.");
    });
    // The hand over them: the tax code's while a code is entered and the user has Setup
    // access, the analysis code's likewise, the customer's while one is linked that the
    // user may open.
    frame::link_pointer(lbl_taxxmpt_,
                        [this] { return !boxed(txt_taxxmpt_).empty() && app().rights().may_open(company::Area::setup); });
    // The same test as in the help line handler for this description, so the hand and the "Single
    // left click" sentence appear together. Change both or neither.
    frame::link_pointer(lbl_panal_,
                        [this] { return !boxed(txt_panal_).empty() && app().rights().may_open(company::Area::setup); });
    // Again the test used for this label's sentence above, passed as a function so that it can be
    // asked afresh as the link changes.
    frame::link_pointer(lbl_link_, [this] { return !sl_link_.empty() && sales_access(); });

    // The buttons of the pages.
    const std::pair<forms::Button*, std::string> buttons[] = {
        {&cmd_web_, "Opens a web browser and displays the suppliers web site."},
        {&cmd_email_, "Create and send an email to this supplier."},
        {&cmd_aci_go_, "Start an email or go to a web site as appropriate."},
        {&cmd_aci_delete_, "Delete an additional contact information record."},
        {&cmd_aci_edit_, "Edit or view additional contact information."},
        {&cmd_aci_add_, "Add additional contact information."},
        {&cmd_pmcode_, "Displays a list of purchase payment methods and allows you to select one."},
        {&cmd_curr_, "Displays a list of currencies and allows you to select one."},
        {&cmd_currency_view_, "Set the account to show in the ledger currency or in the accounts default currency. See "
                              "Help for further information."},
        {&cmd_taxxmpt_, "Find " + tax + " code."},
        {&cmd_panal_, "Find a Purchase Analysis code."},
        {&cmd_dept_, "Locate a default code department for this supplier.  This is optional."},
        {&cmd_link_, "Locate the customer account to link to this supplier account."},
        {&cmd_cis_, "If this supplier is a sub-contractor subject to CIS deductions, enter their details, including their "
                    "deduction rate in here."},
        {&cmd_cis_returns_, "If this supplier is a sub-contractor subject to CIS deductions, this option will list the CIS "
                            "Returns they have appeared in, along with the figures submitted."},
    };
    // A button added to the table needs no other wiring for its hover text. Inside this loop
    // `text` is the sentence and hides the namespace of that name.
    for (const auto& [b, text] : buttons) b->set_help_text(text);
    lbl_pmcode_.set_help_text("Description of selected purchase payment method.");
    lbl_curr_.set_help_text("Description of selected currency.");

    // The pointer over these forgets which command button it was over.
    const auto forget = [this] { forget_pointer(); };
    // Both labels found by name must exist, as each pointer is used unchecked. The account code
    // box and its caption already have a handler from above, so entering them first writes the
    // code sentence and then forgets the button. Each control stores its own copy of `forget`,
    // which holds only `this`.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_accno_), forms::Form::find("lbl_accno"),
                              static_cast<forms::Control*>(&txt_name_), forms::Form::find("lbl_name"),
                              static_cast<forms::Control*>(&pgf_), static_cast<forms::Control*>(&pgf_contact_),
                              static_cast<forms::Control*>(&pg_financial_)})
        then(c->on_mouse_enter, forget);
}

}  // namespace acc::purchase
