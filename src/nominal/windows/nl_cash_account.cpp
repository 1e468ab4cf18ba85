// The cash account window: a cash, bank or loan account's details and, for a new
// account, its opening balance.
#include "nominal/windows/nl_cash_account.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "nominal/windows/nl_cash.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "frame/report/report_format.h"
#include "frame/procs/settings.h"

namespace acc::nominal {

namespace {

using forms::Icon;

// A value that is not text counts as empty, so the checks treat it as a missing code and never
// call `text()` on it.
std::string trimmed(const forms::Control& c) {
    return c.value().kind() == Value::Kind::Text ? text::trim(c.value().text()) : std::string();
}

const char* const asset_or_liability =
    "Cash/Bank/Loan accounts must be Asset or Liability.  Bank accounts (whether using an overdraft or not) would "
    "be an Asset, savings and deposit accounts, and petty cash are also Assets.  Credit cards, loans, mortgages, "
    "etc. are Liabilities.  ";

}  // namespace

// Adds the controls, lays them out from top to bottom and connects the events to the checks. The
// code and description boxes start with blanks to their full width, 8 and 40.
nl_cash_account::nl_cash_account()
    : Window("nl_cash_account"),
      lbl_new_(add<forms::Label>("lbl_new", "")),
      lbl_code_(add<forms::Label>("lbl_code", "Account Code")),
      txt_code_(add<forms::TextBox>("txt_code", Value(std::string(8, ' ')))),
      lbl_budget_(add<forms::Label>("lbl_budget", "Budget Group")),
      txt_budget_(add<forms::TextBox>("txt_budget", Value(std::string(8, ' ')))),
      cmd_find_budget_(add<forms::Button>("cmd_find_budget", "Find")),
      lbl_budget_desc_(add<forms::Label>("lbl_budget_desc", "")),
      lbl_report_(add<forms::Label>("lbl_report", "Report Group")),
      txt_report_(add<forms::TextBox>("txt_report", Value(std::string(8, ' ')))),
      cmd_find_report_(add<forms::Button>("cmd_find_report", "Find")),
      lbl_report_desc_(add<forms::Label>("lbl_report_desc", "")),
      lbl_desc_(add<forms::Label>("lbl_desc", "Description")),
      txt_desc_(add<forms::TextBox>("txt_desc", Value(std::string(40, ' ')))),
      lbl_balance_(add<forms::Label>("lbl_balance", "Opening Balance")),
      txt_balance_(add<forms::TextBox>("txt_balance", Value(Decimal().with_scale(2)))),
      lbl_currency_(add<forms::Label>("lbl_currency", "Currency")),
      txt_currency_(add<forms::TextBox>("txt_currency", Value(std::string(8, ' ')))),
      cmd_find_currency_(add<forms::Button>("cmd_find_currency", "Find")),
      lbl_currency_desc_(add<forms::Label>("lbl_currency_desc", "")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      lbl_created_(add<forms::Label>("lbl_created", "Created")),
      lbl_created_on_(add<forms::Label>("lbl_created_on", "")),
      lbl_created_by_(add<forms::Label>("lbl_created_by", "")),
      lbl_updated_(add<forms::Label>("lbl_updated", "Updated")),
      lbl_updated_on_(add<forms::Label>("lbl_updated_on", "")),
      lbl_updated_by_(add<forms::Label>("lbl_updated_by", "")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"nl_ac", "ac_cd", "ac_st"});
    set_width(600);
    set_height(420);
    lbl_new_.move(12, 8, 576, 20);
    // The lambdas share this running position by reference. `row` leaves it alone, so the caller
    // adds the height, while `picker_row` adds its own 28. The code stands at 36, the currency at
    // 176 and the buttons at 376, ending at 404 within the height of 420.
    int y = 36;
    auto row = [&y](forms::Label& l, forms::Control& input, int width) {
        l.move(12, y, 110, 22);
        input.move(126, y, width, 22);
    };
    auto picker_row = [&](forms::Label& l, forms::TextBox& box, forms::Button& find, forms::Label& desc) {
        row(l, box, 80);
        find.move(210, y, 50, 22);
        desc.move(266, y, 322, 22);
        y += 28;
    };
    row(lbl_code_, txt_code_, 80);
    y += 28;
    picker_row(lbl_budget_, txt_budget_, cmd_find_budget_, lbl_budget_desc_);
    picker_row(lbl_report_, txt_report_, cmd_find_report_, lbl_report_desc_);
    row(lbl_desc_, txt_desc_, 330);
    y += 28;
    row(lbl_balance_, txt_balance_, 130);
    y += 28;
    picker_row(lbl_currency_, txt_currency_, cmd_find_currency_, lbl_currency_desc_);
    row(lbl_notes_, edt_notes_, 462);
    // Placed a second time to replace the single-line height given by `row`; the step of 118 that
    // follows is this height of 110 and a gap of 8.
    edt_notes_.move(126, y, 462, 110);
    y += 118;
    lbl_created_.move(12, y, 110, 20);
    lbl_created_on_.move(126, y, 150, 20);
    lbl_created_by_.move(280, y, 150, 20);
    y += 22;
    lbl_updated_.move(12, y, 110, 20);
    lbl_updated_on_.move(126, y, 150, 20);
    lbl_updated_by_.move(280, y, 150, 20);
    y += 32;
    cmd_ok_.move(318, y, 86, 28);
    cmd_cancel_.move(410, y, 86, 28);
    cmd_help_.move(502, y, 86, 28);

    // The limit of 8 matches the width to which these codes are padded in the lookup keys.
    for (forms::TextBox* b : {&txt_code_, &txt_budget_, &txt_report_, &txt_currency_}) {
        b->set_format("!");
        b->set_max_length(8);
    }
    txt_desc_.set_max_length(40);
    // These three boxes are the ones with an `on_interactive_change` handler below.
    txt_report_.set_typing_changes(true);
    txt_currency_.set_typing_changes(true);
    txt_code_.set_typing_changes(true);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);

    txt_code_.set_help_text("Enter a unique code for the new account.");
    txt_budget_.set_help_text("If you intend to use budgets, enter the Budget Group this account belongs to.  This "
                              "input field can be left empty if you wish.");
    txt_report_.set_help_text("The Report Group decides under what heading in the Balance Sheet the account will "
                              "appear.  It must be an Asset or Liability group.");
    txt_desc_.set_help_text("Enter a short description for the account.");
    txt_balance_.set_help_text("The balance of the account on the working date, in the account's currency.");
    txt_currency_.set_help_text("The currency the account is kept in.");
    edt_notes_.set_help_text("Enter general notes for the account.  You can type anything you wish in here.");

    // Typing can only switch OK off here. Whether the code is free is looked up when the box is
    // validated, and that check decides whether OK comes on.
    txt_code_.on_interactive_change = [this] {
        if (trimmed(txt_code_).empty()) cmd_ok_.set_enabled(false);
    };
    txt_code_.on_valid = [this] { return check_code(); };
    txt_budget_.on_valid = [this] { return check_budget(); };
    // True marks a check made during typing: captions, flags and OK follow the text, but no
    // message box interrupts a half-typed code.
    txt_report_.on_interactive_change = [this] { check_report(true); };
    txt_report_.on_valid = [this] { return check_report(false); };
    txt_desc_.on_valid = [this] { return check_description(); };
    txt_currency_.on_interactive_change = [this] { check_currency(true); };
    txt_currency_.on_valid = [this] { return check_currency(false); };
    // Lets `check_report` know that the pointer is on the Find button, so leaving the box to pick
    // another group does not raise a message about the group being replaced.
    cmd_find_report_.on_mouse_enter = [this] { over_report_picker_ = true; };
    cmd_find_report_.on_mouse_leave = [this] { over_report_picker_ = false; };

    // A picker's code goes into its input, is checked at once, and the focus moves on.
    auto picked = [this](const char* picker, std::vector<Value> params, forms::TextBox& box,
                         const std::function<void()>& check, forms::Control& next) {
        const Value v = app().call(picker, std::move(params));
        // A picker that returns no text or only blanks changes nothing, and the focus does not
        // move.
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
        box.set_value(Value(text::pad_right(text::trim(v.text()), 8)));
        check();
        app().set_focus(next);
    };
    // `picked` is a local of the constructor, so each handler keeps its own copy; the boxes passed
    // to it are members and live as long as the window.
    cmd_find_budget_.on_click = [this, picked] {
        picked("find_budget_group", {}, txt_budget_, [this] { check_budget(); }, txt_report_);
    };
    cmd_find_report_.on_click = [this, picked] {
        picked("find_nlreport_group", {}, txt_report_, [this] { check_report(false); }, txt_desc_);
    };
    cmd_find_currency_.on_click = [this, picked] {
        picked("find_currency_type", {}, txt_currency_, [this] { check_currency(false); }, txt_balance_);
    };
    cmd_ok_.on_click = [this] { save(); };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

// ---------------------------------------------------------------- frame

bool nl_cash_account::Load() {
    frame::setup(*this);
    return true;
}

// A code in the first parameter opens that account; without one the window starts a new account.
// An account that is not found still returns true, with `exit` set so that `Activate` closes the
// window.
bool nl_cash_account::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::Session& s = app();
    set_caption(cash::caption(s, "Cash/Bank/Loan Account details"));
    const Value& p = param(1);
    const std::string code = p.kind() == Value::Kind::Text ? text::trim(p.text()) : std::string();
    new_account = code.empty();
    // Stands until a currency lookup replaces it. A new account starts in the home currency, so
    // its opening balance converts one to one.
    rate = Decimal(1);
    if (!new_account) {
        db::Cursor& ac = session().get("nl_ac");
        ac.set_order(data::nl_ac::by_cash_code);
        // This key is padded on the left, unlike the account code keys: code 12 is sought as "Y",
        // six spaces and "12".
        if (!ac.seek_exact("Y" + text::pad_left(code, 8))) {
            app().message_box("Could not locate a cash book account?    ", "Lookup failed", Icon::Stop);
            exit = true;
            return true;
        }
        show_account();
        app().set_focus(txt_budget_);
        return true;
    }
    lbl_new_.set_caption("ENTER DETAILS FOR NEW CASH, CREDIT CARD, OR BANK ACCOUNT.");
    txt_currency_.set_value(Value(text::pad_right(s.company().app_currency, 8)));
    txt_balance_.set_value(Value(Decimal().with_scale(2)));
    lbl_balance_.set_caption("Opening Balance");
    lbl_created_on_.set_caption("On " + s.now().date().dtoc(s.date_format()));
    lbl_created_by_.set_caption("By " + text::trim(s.user.who));
    // The other inputs stay closed until `check_code` has accepted a code that is not in use.
    details_open(false);
    {
        // Looked up directly and not through `check_currency`, so `rate` keeps the 1 set above.
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        const bool found = cd.seek_exact("C" + text::pad_right(s.company().app_currency, 8));
        lbl_currency_desc_.set_caption(found ? cd.trimmed("cd_desc") : "Not found?");
        flags_.set(txt_currency_, !found);
    }
    cmd_ok_.set_enabled(false);
    app().set_focus(txt_code_);
    return true;
}

// Carries out the close that `Init` asked for when the account could not be found.
void nl_cash_account::Activate() {
    if (exit) Release();
}

void nl_cash_account::Unload() {
    frame::update_form_data(*this);
}

// ---------------------------------------------------------------- showing

void nl_cash_account::show_account() {
    // Expects the `nl_ac` cursor to stand on the account already; both callers seek it just
    // before. Fills the inputs, takes the stamp and runs the checks, so it also serves to reload
    // the account after another user's change.
    db::Cursor& ac = session().get("nl_ac");
    const frame::Session& s = app();
    // Kept because saving finds the record again by this code and not by the account code on
    // screen.
    ncode_ = ac.text("ac_ncode");
    txt_code_.set_value(Value(ac.text("ac_accno")));
    txt_code_.set_read_only(true);
    txt_budget_.set_value(Value(ac.text("ac_bcode")));
    txt_report_.set_value(Value(ac.text("ac_rcode")));
    txt_desc_.set_value(Value(ac.text("ac_desc")));
    txt_currency_.set_value(Value(text::pad_right(ac.text("ac_curr"), 8)));
    lbl_balance_.set_caption("Current Balance");
    txt_balance_.set_value(Value(ac.number("ac_cshbal")));
    txt_balance_.set_read_only(true);
    // Notes that hold no text value are shown as an empty box.
    edt_notes_.set_value(Value(ac.get("ac_notes").kind() == Value::Kind::Text ? ac.text("ac_notes") : std::string()));
    const DateFormat df = s.date_format();
    auto on = [&](const char* field) {
        const Date d = ac.date(field);
        return d.blank() ? std::string() : "On " + d.dtoc(df);
    };
    auto by = [&](const char* field) { return ac.trimmed(field).empty() ? std::string() : "By " + ac.trimmed(field); };
    lbl_created_on_.set_caption(on("ac_cdate"));
    lbl_created_by_.set_caption(by("ac_cwho"));
    lbl_updated_on_.set_caption(on("ac_udate"));
    lbl_updated_by_.set_caption(by("ac_uwho"));
    // Identifies the version of the record now on screen. It must be taken again at each reload,
    // or the next save would be compared with the old version and refused again.
    loaded_ = cash_account_stamp(ac);

    check_budget();
    // Passed as typing so that opening an account whose report group has the wrong type flags the
    // box without a message.
    check_report(true);
    flags_.set(txt_currency_, false);
    const std::string curr = trimmed(txt_currency_);
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    if (cd.seek_exact("C" + text::pad_right(curr, 8))) {
        lbl_currency_desc_.set_caption(cd.trimmed("cd_desc"));
        // When no rate is returned, 1 is used; a rate of 0 is a returned value and stays 0.
        rate = frame::get_exchange_rate(ctx(), curr).value_or(Decimal(1));
        // A known currency is locked for an existing account. Only one missing from the codes is
        // left open, flagged, so that it can be replaced.
        txt_currency_.set_read_only(true);
        cmd_find_currency_.set_enabled(false);
    } else {
        lbl_currency_desc_.set_caption("Not found?");
        flags_.set(txt_currency_, true);
        txt_currency_.set_read_only(false);
        cmd_find_currency_.set_enabled(true);
    }
    check_ok();
}

// ---------------------------------------------------------------- checks



void nl_cash_account::details_open(bool open) {
    // The casts give the list a single element type, since the controls belong to different
    // classes.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_budget_), static_cast<forms::Control*>(&txt_report_),
                              static_cast<forms::Control*>(&txt_desc_), static_cast<forms::Control*>(&txt_balance_),
                              static_cast<forms::Control*>(&txt_currency_), static_cast<forms::Control*>(&edt_notes_)})
        c->set_read_only(!open);
    for (forms::Button* b : {&cmd_find_budget_, &cmd_find_report_, &cmd_find_currency_}) b->set_enabled(open);
}

// Applies to new accounts only. An empty or used code flags the box and closes the other inputs,
// and a free one opens them. It returns true in every case, so a bad code is held back by the flag
// and the disabled OK, not by keeping the focus.
bool nl_cash_account::check_code() {
    if (!new_account) return true;
    const std::string code = trimmed(txt_code_);
    bool taken = false;
    if (!code.empty()) {
        db::Cursor& ac = session().get("nl_ac");
        ac.set_order(data::nl_ac::by_number);
        // Account codes are padded on the right to 8 for this index: "1200" is sought with four
        // spaces after it.
        taken = ac.seek_exact(text::pad_right(code, 8));
    }
    flags_.set(txt_code_, code.empty() || taken);
    details_open(!code.empty() && !taken);
    if (taken)
        app().message_box("Account code already in use, please use another.    ", "Invalid input", Icon::Exclamation);
    check_ok();
    return true;
}

// The budget group is optional: an empty code clears the flag and the description, while a code
// that is not found sets the flag and so blocks OK.
bool nl_cash_account::check_budget() {
    const std::string code = trimmed(txt_budget_);
    flags_.set(txt_budget_, false);
    if (code.empty()) {
        lbl_budget_desc_.set_caption("");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        const bool found = cd.seek_exact("B" + text::pad_right(code, 8));
        lbl_budget_desc_.set_caption(found ? cd.trimmed("cd_desc") : "Code not found?");
        flags_.set(txt_budget_, !found);
    }
    check_ok();
    return true;
}

// Accepts only a group whose type is asset or liability. `group_type_` is cleared first and `bad`
// starts true, so each way out other than the accepted one leaves no type and a flagged box.
bool nl_cash_account::check_report(bool typing) {
    const std::string code = trimmed(txt_report_);
    group_type_ = 0;
    bool bad = true;
    if (code.empty()) {
        lbl_report_desc_.set_caption("Code required!");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (!cd.seek_exact("N" + text::pad_right(code, 8))) {
            lbl_report_desc_.set_caption("Code not found?");
        } else {
            lbl_report_desc_.set_caption(cd.trimmed("cd_desc"));
            // For a report group the rate field holds the account type; any fraction is dropped
            // before the comparison.
            const int type = static_cast<int>(cd.number("cd_rate").trunc().to_int64());
            if (type == asset || type == liability) {
                group_type_ = type;
                bad = false;
            } else if (!typing && !over_report_picker_) {
                app().message_box(asset_or_liability, "Invalid input", Icon::Information);
            }
        }
    }
    flags_.set(txt_report_, bad);
    check_ok();
    return true;
}

bool nl_cash_account::check_description() {
    flags_.set(txt_desc_, trimmed(txt_desc_).empty());
    check_ok();
    return true;
}

// The rate goes back to 1 first, so a code that is empty or not found never keeps the rate of the
// currency chosen before. A code that is found but has a rate of 0 is flagged, and the message
// appears only once typing is over.
bool nl_cash_account::check_currency(bool typing) {
    rate = Decimal(1);
    const std::string code = trimmed(txt_currency_);
    bool bad = true;
    if (code.empty()) {
        lbl_currency_desc_.set_caption("Code required!");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (!cd.seek_exact("C" + text::pad_right(code, 8))) {
            lbl_currency_desc_.set_caption("Code not found?");
        } else {
            lbl_currency_desc_.set_caption(cd.trimmed("cd_desc"));
            rate = frame::get_exchange_rate(ctx(), code).value_or(Decimal(1));
            // An opening balance is converted by the rate: a currency without one is refused.
            bad = rate.is_zero();
            if (bad && !typing)
                app().message_box("The exchange rate of currency " + code +
                                      " is 0.  Please set its rate before using it for a cash account.  ",
                                  "Invalid input", Icon::Exclamation);
        }
    }
    flags_.set(txt_currency_, bad);
    check_ok();
    return true;
}

// Works from the flags the checks have left, so each check sets its flag before calling this. A
// code must be present and none of the five inputs flagged; a new account also needs a group type,
// a description and opened inputs.
void nl_cash_account::check_ok() {
    bool ok = !trimmed(txt_code_).empty();
    for (const forms::Control* c : {static_cast<const forms::Control*>(&txt_code_),
                                    static_cast<const forms::Control*>(&txt_budget_),
                                    static_cast<const forms::Control*>(&txt_report_),
                                    static_cast<const forms::Control*>(&txt_desc_),
                                    static_cast<const forms::Control*>(&txt_currency_)})
        ok = ok && !flags_(*c);
    // A read-only description shows that `details_open` has not yet opened the inputs, which means
    // no code has been accepted.
    if (new_account) ok = ok && group_type_ != 0 && !trimmed(txt_desc_).empty() && !txt_desc_.read_only();
    cmd_ok_.set_enabled(ok);
    // OK kept disabled: the help line says what it waits for.
    if (!ok && new_account && !txt_desc_.read_only()) {
        // The group is asked for before the description, so the line names one thing at a time.
        if (group_type_ == 0 || flags_(txt_report_))
            set_help_line("OK is not available until an Asset or Liability report group is entered.");
        else if (trimmed(txt_desc_).empty())
            set_help_line("OK is not available until a description is entered.");
    } else if (ok && help_line().starts_with("OK is not available")) {
        // Clears only a line written above, recognised by its opening words; both texts must keep
        // that beginning, or the line would stay after OK comes on.
        set_help_line("");
    }
}

// ---------------------------------------------------------------- saving

void nl_cash_account::save() {
    // For a user without the right to change accounts, OK just closes the window and nothing is
    // written.
    if (!cash::may_add(app())) {
        Release();
        return;
    }
    if (!cmd_ok_.enabled()) return;
    // The savers return true when the window should close, which is not always a successful save:
    // `save_existing` also returns true when the account no longer exists.
    if (new_account ? save_new() : save_existing()) Release();
}

// Collects the inputs for both savers. The currency box is 8 wide but only the first 3 characters
// are passed on, and the description loses its trailing blanks only.
CashAccountDetails nl_cash_account::details() {
    CashAccountDetails d;
    d.accno = trimmed(txt_code_);
    d.type = group_type_;
    d.bcode = trimmed(txt_budget_);
    d.rcode = trimmed(txt_report_);
    d.desc = text::rtrim(text_of(txt_desc_.value()));
    d.curr = text::left(trimmed(txt_currency_), 3);
    d.notes = text_of(edt_notes_.value());
    return d;
}

// Creates the account together with its opening balance, if there is one. A refusal keeps the
// window open with everything typed still in place.
bool nl_cash_account::save_new() {
    const frame::Session& s = app();
    const Value typed = txt_balance_.value();
    // The box may hold text or a number, depending on what was last put into it, so both are read.
    const Decimal balance = typed.kind() == Value::Kind::Text ? Decimal::val(typed.text()) : typed.number();
    std::optional<OpeningBalance> opening;
    // A zero balance leaves `opening` empty, so no opening posting is asked for. Otherwise it
    // carries both amounts and the working date: 150.00 at a rate of 1.5 is passed as 150.00 and
    // 100.00.
    if (!balance.is_zero()) {
        const std::optional<Decimal> home = cash::to_home(balance, rate);
        if (!home) return false;  // no rate: refused when chosen
        opening = OpeningBalance{balance, *home, s.program.date};
    }
    const frame::Result<CashAccountMade> made = create_cash_account(ctx(), details(), opening);
    if (!made) {
        // The flag on the code switches OK off until the code is checked again.
        flags_.set(txt_code_, true);
        check_ok();
        app().message_box(made.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    ncode_ = made->ncode;
    // The account exists by now even though its balance was not posted, so the user is warned and
    // the window still closes; a second OK would try to create the same code again.
    if (opening && !made->opening_posted)
        frame::warning(ctx(), "Failed to post " + frame::money_text(s, balance, cash::picture) + " to account " +
                                  text::trim(text_of(txt_desc_.value())) + "  Opening balance not posted.");
    return true;
}

// Looks for the account before updating, so that one already gone is reported as such and the
// window closes.
bool nl_cash_account::save_existing() {
    db::Cursor& ac = session().select("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    if (!ac.seek_exact(ncode_)) {
        app().message_box("Could not locate a cash book account?    ", "Lookup failed", Icon::Stop);
        return true;
    }
    // The stamp goes along so that the engine can compare the record with the version shown here.
    const frame::Result<bool> saved = update_cash_account(ctx(), ncode_, details(), loaded_);
    if (saved) return true;
    // After a refusal the record is sought again to tell the causes apart: gone, changed since it
    // was shown, or otherwise reported as locked. The order is set again first, so the seek does
    // not depend on where the update left the cursor.
    ac.set_order(data::nl_ac::by_code);
    if (!ac.seek_exact(ncode_)) {
        app().message_box(saved.reason(), "Lookup failed", Icon::Stop);
        return true;
    }
    if (cash_account_stamp(ac) != loaded_) {
        // Another user saved the account while this window showed it: their details are kept.
        app().message_box(saved.reason(), "Record changed", Icon::Exclamation);
        // Replaces what was typed with the saved details and takes their stamp, so the user can
        // enter the changes again and save. The seek above has put the cursor where this needs it.
        show_account();
    } else {
        // The inputs and the stamp stay as they are, so OK can simply be tried again.
        app().message_box(saved.reason(), "Record locked", Icon::Exclamation);
    }
    return false;
}

}  // namespace acc::nominal
