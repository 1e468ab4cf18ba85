// The parts counter's account strip and window buttons: accepting an account with its
// status check and terms, the default cash account, hiding costs, the price display, the
// till, cancelling a sale and closing.
#include "counter/windows/gw_part_sales_counter.h"

#include "frame/report/report_format.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"

namespace acc::counter {

namespace {

using company::Area;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// The pointers go to the window's own buttons and to string literals, so the table owns nothing.
// An empty tip means the button's tool tip is left as it is.
struct ButtonText {
    forms::Button* b;
    const char* tip;
    const char* help;
};

}  // namespace

// Every handler captures this, so the handlers must not outlive the window. The buttons in the
// table share hover help and key handling; their click actions are set one by one further down.
void gw_part_sales_counter::wire_buttons() {
    const ButtonText texts[] = {
        {&cmd_customer_details_, "Display the customer account form.", "Display the customer account details."},
        {&cmd_default_cash_account_, "Go back to the default account",
         "Go back to the default account.  If you are part way through a sale the Parts Counter will revert to the "
         "default account, leaving the sale intact.  So you can complete the sale using the default account."},
        {&cmd_hide_cost_, "Hides or reinstates the costs.",
         "'Hide Cost' will hide the cost of any items in the sales counter. This is useful when you need to show this "
         "screen to your customer."},
        {&cmd_sales_tax_, "Removes or adds VAT/Sales tax to all sales prices.",
         "Removes or adds VAT/Sales tax to all sales prices."},
        {&cmd_cancel_sale_, "",
         "'Cancel Sale' will cancel this sale, and clear any invoice/credit notes details above, and any associated "
         "costs."},
        {&cmd_help_, "Display the help form", "Display the help form."},
        {&cmd_ok_, "Quits the Parts Counter form.",
         "Quit the Parts Counter form.  If you are part way through a sale it will ask if you want to cancel the "
         "sale."},
        {&cmd_find_account_, "", "Locate a customer account."},
    };
    for (const ButtonText& t : texts) {
        if (*t.tip) t.b->set_tool_tip(t.tip);
        // The handler keeps its own copy of the help text. It runs long after this method has
        // returned, when the table and the loop's reference into it are gone.
        const std::string h = t.help;
        t.b->on_mouse_move = [this, h] { help(h); };
        // Ctrl and Alt combinations return false without reaching bar_code. Plain keys and Shift
        // alone do reach it, so a scan still registers while a button has the focus.
        t.b->on_key_press = [this](int key, int shift) {
            return (shift & (forms::mod::ctrl | forms::mod::alt)) == 0 && bar_code(key);
        };
    }
    account_code_.on_mouse_move = [this] {
        help("Enter a new customer account code.  Click on the 'F' if you don't know what the code is.   If you are "
             "part way through a sale, this will remain, so you can post or save it to the newly selected account.");
    };
    account_name_.on_mouse_move = [this] { help("Customer account name."); };
    // A refused code does not hold the user in the field. The refusal shows through the marked
    // field and the disabled page instead.
    account_code_.on_valid = [this] {
        accept_account();
        return true;  // the focus always moves on
    };
    cmd_find_account_.on_click = [this] { find_account_click(); };
    account_name_.on_click = [this] { name_click(); };
    Label3_.on_click = [this] { job_click(); };
    cmd_customer_details_.on_click = [this] {
        // There is no account after a refusal, so this click must test for one before reading the
        // customer.
        if (account_) app().doform("sl_account_details", {Value(account_->customer.acode)});
    };
    cmd_default_cash_account_.on_click = [this] { default_cash_account_click(); };
    cmd_hide_cost_.on_click = [this] { hide_cost_click(); };
    cmd_sales_tax_.on_click = [this] { sales_tax_click(); };
    cmd_open_till_.on_click = [this] { app().call("app_till_open"); };
    cmd_cancel_sale_.on_click = [this] { cancel_sale_click(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] {
        // Only the document's value decides whether the question is asked: at zero the form closes
        // at once. Any answer but Yes leaves the form and the sale as they were.
        if (!sale_.doc.value.is_zero() &&
            app().message_box("Part way through a sale, are you sure you want to abandon this sale and quit the "
                              "form?  ",
                              "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
            return;
        Release();
    };
}

// Dropping account_ is what makes the other handlers treat the window as having no account. The
// sale itself is not touched, so its lines are still there when a valid account follows.
void gw_part_sales_counter::refuse_account(bool) {
    marks_.set(account_code_, true);
    account_name_.set_caption("");
    Page_.set_enabled(false);
    account_.reset();
}

// The window is first put into its no-account state and then built up again, so each early return
// leaves it consistent. The typed, searched and default account codes all come through here and
// meet the same checks.
void gw_part_sales_counter::accept_account() {
    frame::Session& s = app();
    // show_bands only ever sets bold, so the previous account's highlighted band has to be cleared
    // here or two bands would stand out. Entries of pct_ can be null and are tested before use.
    for (size_t i = 0; i < 6; ++i) {
        price_caption_[i]->set_font_bold(false);
        price_[i]->set_font_bold(false);
        if (pct_[i]) pct_[i]->set_font_bold(false);
    }
    cmd_customer_details_.set_enabled(false);
    // These two labels belong to the job. settle_document_buttons shows them again if the new
    // account brings one.
    Label2_.set_visible(false);
    Label3_.set_visible(false);
    set_tag("No account selected");
    // The code is looked up trimmed and in capitals: " ab12 " is read as "AB12", and a field of
    // spaces counts as empty.
    const std::string typed = text::upper(text::trim(text_of(account_code_.value())));
    if (typed.empty()) {
        refuse_account(true);
        s.message_box("You must enter a valid customer account code to continue.  ", "Input required",
                      Icon::Information);
        return;
    }
    std::optional<Account> a = read_account(book(), typed);
    if (!a) {
        refuse_account(true);
        s.message_box("You must enter a valid " + s.company().app_sl + " account code to continue.  ",
                      "Input invalid", Icon::Stop);
        return;
    }
    // account_ok reads the status from account_, so the account must be stored before the check.
    // refuse_account takes it out again if the check fails.
    account_ = a;
    if (!account_ok()) {
        refuse_account(false);
        return;
    }
    marks_.set(account_code_, false);
    account_name_.set_caption(a->shown_name());
    Page_.set_enabled(true);
    cmd_customer_details_.set_enabled(s.rights().may_open(Area::sales_ledger));
    apply_terms(*a);
    set_tag(text::trim(account_name_.caption()));
    customer_changed();
}

// Steps 6 to 13 of an accepted account: the terms it brings to the sale.
void gw_part_sales_counter::apply_terms(const Account& a) {
    frame::Session& s = app();
    const sales::DocumentCustomer& c = a.customer;
    const Date today = s.now().date();
    txt_pdate_->set_value(Value(due_from_today(today, c.termst, c.terms)));
    show_bands(a);
    // A zero settlement percentage clears both fields, so the last customer's offer cannot linger.
    // Otherwise the date is today plus the customer's days: with edays 7, the 10th gives the 17th.
    if (!c.eper.is_zero()) {
        txt_edate_->set_value(Value(today.add_days(c.edays)));
        txt_eper_->set_value(Value(c.eper));
    } else {
        txt_edate_->set_value(Value(Date()));
        txt_eper_->set_value(Value(Decimal(0)));
    }
    // The account's rate replaces the one on the sale, and the old amount is zeroed because it
    // came from the former rate. The rate has to be in place before run_totals is called.
    sale_.doc.disc_rate = c.discp;
    sale_.doc.disc_amount = Decimal(0);
    show_discount();
    // Part way through a sale the new discount applies at once.
    if (sale_.doc.invoice.bound() > 0) run_totals();
    // Only an exact "Y" asks for the reference, and a document of negative value is exempt. A sale
    // still at zero is not, so the message can appear before any part is entered.
    const bool po_required = c.po_req == "Y" && !sale_.doc.value.is_negative();
    marks_.set(*txt_po_ref_, po_required);
    if (po_required)
        s.message_box("This customer account requires a Purchase Order reference to be entered.  ",
                      "Special requirement", Icon::Exclamation);
    sale_.doc.po_required = po_required ? "Y" : "N";
    load_del_addr(book(), sale_.doc, a);
    // The list is emptied first so that no address of the previous account can be chosen. del_addr
    // and del_code run in parallel: entry i of one must belong to entry i of the other.
    cbo_address_->clear_items();
    for (size_t i = 0; i < sale_.doc.del_addr.size(); ++i)
        cbo_address_->add_item(sale_.doc.del_addr[i], Value(sale_.doc.del_code[i]));
    cbo_address_->set_list_index(1);
    // The old job is forgotten before the new account's jobs are looked at, since it belonged to
    // another customer. If the job list returns anything but text, the sale stays without a job.
    sale_.jcode.clear();
    if (live_jobs(book(), c.acode) > 0) {
        const Value v = s.call("gw_work_list_customer_jobs", {Value(c.acode)});
        sale_.jcode = v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
    }
    // This comes last because it reads both the job code and the account settled above.
    settle_document_buttons();
}

// price_desc holds the discount captions at 0 to 4 and the markup captions at 5 to 9. For column 3
// that is entry 2 with discounts and entry 7 with markups. Column 0 keeps its caption in both
// cases.
void gw_part_sales_counter::show_bands(const Account& a) {
    const bool markup = markup_bands(a.band);
    lbl_pct_head_->set_caption(markup ? "MkUp%" : "Disc%");
    for (size_t i = 1; i < 6; ++i) price_caption_[i]->set_caption(settings_.price_desc[markup ? i + 4 : i - 1]);
    // The result indexes three arrays without a check, so bold_band must return 0 to 5. Column 0
    // can be highlighted too, although its caption is not rewritten above.
    const size_t bold = static_cast<size_t>(bold_band(a.band));
    price_caption_[bold]->set_font_bold(true);
    price_[bold]->set_font_bold(true);
    if (pct_[bold]) pct_[bold]->set_font_bold(true);
}

// This only displays the rate and amount held in the document, so both must be set before the
// call.
void gw_part_sales_counter::show_discount() {
    lbl_disc_->set_caption("Disc " + sale_.doc.disc_rate.str(5, 2) + "%");
    lbl_disc_amount_->set_caption(frame::money_text(app(), sale_.doc.disc_amount, "999,999,999,999.99"));
}

// The document buttons, Book Out and Cancel Sale by the sale's value, the job and the
// user's counter right.
void gw_part_sales_counter::settle_document_buttons() {
    const bool may_sell = !app().rights().view_only(Area::gearwell_parts);
    const bool has_value = !sale_.doc.value.is_zero();
    const bool cash = account_ && account_->customer.termst == 1;
    forms::Button* docs[] = {cmd_save_, cmd_post_adv_, cmd_post_inv_, cmd_print_delivery_,
                             cmd_print_advice_, cmd_print_invoice_, cmd_print_receipt_};
    // A sale tied to a job cannot become a sales document: all seven document buttons go off. Book
    // Out takes their place, given a value and the right to sell.
    if (!sale_.jcode.empty()) {
        Label2_.set_visible(true);
        Label3_.set_caption(text::trim(sale_.jcode));
        Label3_.set_visible(true);
        for (forms::Button* b : docs) b->set_enabled(false);
        cmd_cancel_sale_.set_enabled(has_value);
        cmd_book_out_->set_enabled(has_value && may_sell);
        return;
    }
    // From here on a return leaves the remaining buttons in the state they already had; it does
    // not switch them off.
    if (!has_value) return;
    cmd_cancel_sale_.set_enabled(true);
    if (!may_sell) return;
    for (forms::Button* b : {cmd_save_, cmd_post_inv_, cmd_print_invoice_}) b->set_enabled(true);
    // On cash terms (termst 1) these three are switched off, while saving, invoicing and printing
    // an invoice stay open.
    for (forms::Button* b : {cmd_post_adv_, cmd_print_delivery_, cmd_print_advice_}) b->set_enabled(!cash);
    // A receipt needs a till on this workstation; a port of spaces counts as none.
    cmd_print_receipt_->set_enabled(!text::trim(workstation_till().port).empty());
}

// Returns whether the account may be used, asking the user where its status demands it. A warning
// is shown but lets the account through. An action that matches no case falls out of the switch
// and is refused.
bool gw_part_sales_counter::account_ok() {
    if (!account_) return false;
    frame::Session& s = app();
    const sales::StatusCheck r = account_status(account_->customer.status, settings_, s.user.super);
    switch (r.action) {
        case sales::StatusAction::none: return true;
        case sales::StatusAction::warn: s.message_box(r.text, r.title, Icon::Information); return true;
        case sales::StatusAction::refuse: s.message_box(r.text, r.title, Icon::Stop); return false;
        case sales::StatusAction::confirm_archived:
            return s.message_box(r.text, r.title, Icon::Question, Buttons::YesNo) == Answer::Yes;
        case sales::StatusAction::password: {
            const Value v = s.call("app_user_password", {Value(r.text)});
            // The first character of the answer decides. Nothing, or a value that is not text,
            // refuses without a message; "1" is a valid user who is not a supervisor; "2" to "9"
            // pass; anything else, such as "0", is reported as invalid.
            const std::string answer = v.kind() == Value::Kind::Text ? v.text() : std::string();
            if (answer.empty()) return false;
            if (answer[0] == '1') {
                s.message_box("User name and password valid, but user is not 'supervisor' status.  ",
                              "Unable to proceed", Icon::Stop);
                return false;
            }
            if (answer[0] < '2' || answer[0] > '9') {
                s.message_box("User name and/or password invalid.  ", "Not valid", Icon::Stop);
                return false;
            }
            return true;
        }
    }
    return false;
}

void gw_part_sales_counter::buttons_enabled(bool on) {
    for (forms::Button* b : {&cmd_default_cash_account_, &cmd_hide_cost_, &cmd_cancel_sale_, &cmd_ok_,
                             &cmd_find_account_})
        b->set_enabled(on);
    // Switching the buttons back on is not enough for this one: it also needs an accepted account
    // and the right to open the sales ledger.
    cmd_customer_details_.set_enabled(on && account_ && app().rights().may_open(Area::sales_ledger));
    account_code_.set_read_only(!on);
}

// What is already typed is handed to the search. Leaving it without a choice keeps the present
// account, and a chosen code is checked like a typed one.
void gw_part_sales_counter::find_account_click() {
    const Value v = app().call("find_customer", {Value(text::trim(text_of(account_code_.value())))});
    const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
    if (code.empty()) return;
    account_code_.set_value(Value(code));
    accept_account();
}

void gw_part_sales_counter::default_cash_account_click() {
    // The setting gives an internal code, which get_sl_accno turns into the account code the field
    // expects. With no default set, the field is marked and the user picks an account; the mark
    // stays if none is picked.
    const std::string acode = default_account(book());
    if (acode.empty()) {
        marks_.set(account_code_, true);
        const Value v = app().call("find_customer", {Value(text::trim(text_of(account_code_.value())))});
        const std::string code = v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string();
        if (code.empty()) return;
        account_code_.set_value(Value(code));
    } else {
        account_code_.set_value(Value(text::trim(sales::get_sl_accno(book(), acode))));
    }
    accept_account();
}

void gw_part_sales_counter::cancel_sale_click() {
    if (app().message_box("Are you sure you want to cancel this sale?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    // The sale's cost lines are held in memory until it is stored: nothing to remove.
    new_transaction();
}

// The visibility of txt_cost_ is the only record of the state, and all the other controls are set
// from it. Two buttons and the costs page are disabled rather than hidden. The caption names what
// the next click will do.
void gw_part_sales_counter::hide_cost_click() {
    const bool shown = txt_cost_->visible();
    txt_cost_->set_visible(!shown);
    lbl_cost_caption_->set_visible(!shown);
    cmd_item_details_->set_enabled(!shown);
    cmd_purchase_history_->set_enabled(!shown);
    lbl_profit_caption_->set_visible(!shown);
    lbl_profit_->set_visible(!shown);
    page_costs_.set_enabled(!shown);
    cmd_hide_cost_.set_caption(shown ? "Show Cost" : "Hide Cost");
}

void gw_part_sales_counter::sales_tax_click() {
    const frame::CompanyContext& co = app().company();
    const std::string tax_short = co.app_tax_short;
    const bool stock_inc = text::left(co.app_sc_taxinc, 1) == "Y";
    lbl_price_notice_->set_visible(false);
    // Any value but "Y", an empty one included, turns into "Y".
    taxinc_ = taxinc_ == "Y" ? "N" : "Y";
    cmd_sales_tax_.set_caption((taxinc_ == "Y" ? "Exclude " : "Include ") + tax_short);
    // The notice appears only when the display differs from the way stock prices are held. With
    // stock held including tax, switching to "N" shows "Prices EXCLUDE" and the tax name;
    // switching back shows nothing, as the notice was hidden above.
    if (taxinc_ == "Y" && !stock_inc) {
        lbl_price_notice_->set_caption("Prices INCLUDE " + tax_short);
        lbl_price_notice_->set_visible(true);
    }
    if (taxinc_ == "N" && stock_inc) {
        lbl_price_notice_->set_caption("Prices EXCLUDE " + tax_short);
        lbl_price_notice_->set_visible(true);
    }
}

void gw_part_sales_counter::name_click() {
    if (!account_ || !app().rights().may_open(Area::sales_ledger)) return;
    // The details open only while the caption is exactly the customer's name. If shown_name gave
    // the account another caption, the click does nothing.
    if (account_name_.caption() != account_->customer.name) return;
    app().doform("sl_account_details", {Value(account_->customer.acode)});
}

void gw_part_sales_counter::job_click() {
    if (!app().rights().may_open(Area::gearwell_service)) return;
    // Going through a number normalises the code: "00001234" becomes 1234 and is then padded on
    // the left to eight characters. An empty or non-numeric code becomes 0 and opens nothing.
    const int64_t job = Decimal::try_parse(text::trim(sale_.jcode)).value_or(Decimal(0)).to_int64();
    if (job <= 0) return;
    app().doform("gw_work_job_details", {Value("J"), Value(text::pad_left(std::to_string(job), 8))});
}

}  // namespace acc::counter
