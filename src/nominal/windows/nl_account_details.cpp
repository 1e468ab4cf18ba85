// The nominal account window: maintenance of one account of the chart; its making, its
// events and its states (the checks, the save and the buttons are in nl_account_details_steps.cpp).
#include "nominal/windows/nl_account_details.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"

#include "frame/procs/codes.h"
#include "frame/procs/soft_locks.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// The order carries meaning: load_step shows a stored type n at list position n + 1, positions
// counting from 1 with 0 for no choice. Expense, stored as 1, is therefore the second entry.
// Moving an entry would change what the types of saved accounts mean, and the loop that fills the
// list repeats the count of six.
const char* const type_entries[] = {"         ", "Expense  ", "Income   ", "Asset    ", "Liability", "Equity   "};
// Here the position itself is what details() hands over and what load_step reads back: 1 is No and
// 4 is Both. A new choice belongs at the end, and the limit of 4 in load_step and the count in the
// filling loop would have to grow with it.
const char* const direct_entries[] = {"No", "Payments Received", "Payments Made", "Both"};

}  // namespace


// Makes the controls, keeps pointers to those the steps need and then ties their events to the
// checks and steps. The pointers are null until the matching add has run, so the wiring stands
// after all of the making. The currency list stays empty here, because Init fills it from the code
// table.
nl_account_details::nl_account_details() : Window("nl_account_details_2") {
    uses_tables({"nl_ac", "nl_ap", "nl_th", "nl_pd", "ac_lf", "ac_cd", "ac_st"});
    // Lets the window's own KeyPress see keys while an input has the focus; Escape and the Alt
    // letters depend on it.
    set_key_preview(true);
    // What the window shows beside an input: read-only boxes.
    auto shown = [](forms::TextBox& b) {
        b.set_read_only(true);
    };
    auto help = [](forms::Control& c, std::string t) -> forms::Control& {
        c.set_help_text(std::move(t));
        return c;
    };
    add<forms::Label>("lbl_code", "Account Code");
    auto& code = add<forms::TextBox>("text1", Value(std::string(8, ' ')));
    txt_code_ = &code;
    code.set_format("!");
    code.set_max_length(8);
    auto& find = add<forms::Button>("cmd_find", "Find");
    auto& chge = add<forms::Button>("cmd_change_code", "Chge");
    cmd_find_ = &find;
    cmd_change_code_ = &chge;
    add<forms::Label>("lbl_type", "Type of Account");
    auto& type = add<forms::ComboBox>("combo1");
    cbo_type_ = &type;
    // The value of an item equals its position, 1 to 6, one more than the account type it stands
    // for.
    for (int i = 0; i < 6; ++i) type.add_item(type_entries[i], Value(i + 1));
    // A group code row: caption, the code in capitals, its Find button and the group's name.
    auto group_row = [this, &shown](GroupInput& g, const char* caption_name, const char* caption, const char* box,
                                    const char* button, const char* name) {
        add<forms::Label>(caption_name, caption);
        g.code = &add<forms::TextBox>(box, Value(std::string(8, ' ')));
        g.code->set_format("!");
        g.code->set_max_length(8);
        g.find = &add<forms::Button>(button, "Find");
        g.name = &add<forms::TextBox>(name);
        shown(*g.name);
    };
    group_row(budget_, "lbl_budget_caption", "Budget Group", "text12", "cmd_find_budget", "lbl_budget");
    group_row(report_, "lbl_report_caption", "Report Group", "text3", "cmd_find_report", "lbl_report");
    group_row(cashflow_, "lbl_cash_caption", "Cash Flw Group", "text4", "cmd_find_cash_group", "lbl_cash");
    // These references are taken only after group_row has filled the three GroupInput records;
    // before that the pointers are null.
    forms::TextBox& budget = *budget_.code;
    forms::TextBox& report = *report_.code;
    forms::TextBox& cashflow = *cashflow_.code;
    add<forms::Label>("lbl_desc", "Description");
    auto& desc = add<forms::TextBox>("text2", Value(std::string(40, ' ')));
    txt_desc_ = &desc;
    desc.set_max_length(40);
    add<forms::Label>("lbl_cashbook", "Cash Book A/c (Y/N)");
    auto& cash = add<forms::TextBox>("text6", Value(std::string(" ")));
    txt_cash_ = &cash;
    cash.set_format("!");
    cash.set_max_length(1);
    add<forms::Label>("lbl_direct", "Allow Direct Payments");
    auto& direct = add<forms::ComboBox>("combo2");
    cbo_direct_ = &direct;
    for (int i = 0; i < 4; ++i) direct.add_item(direct_entries[i], Value(i + 1));
    add<forms::Label>("lbl_currency", "Currency");
    auto& currency = add<forms::ComboBox>("combo3");
    cbo_currency_ = &currency;
    chk_archived_ = &add<forms::CheckBox>("check1", "Account archived");
    add<forms::Label>("lbl_created", "Created On / By");
    txt_created_ = &add<forms::TextBox>("lbl_cdate");
    shown(*txt_created_);
    add<forms::Label>("lbl_updated", "Updated On / By");
    txt_updated_ = &add<forms::TextBox>("lbl_udate");
    shown(*txt_updated_);

    // The enquiry must exist before add_pages is called on it below, and before Init, whose
    // clear_step resets it.
    enquiry_ = std::make_unique<AccountEnquiry>(*this);

    // The enquiry of the account and its notes and documents, on pages.
    auto& pgf = add<forms::PageFrame>("pgf");
    pgf_ = &pgf;
    auto& transactions_page = pgf.add_page("transactions", "Transactions by Period for the Financial Year");
    auto& notes_page = pgf.add_page("notes", "General Notes and Documents");
    auto& notes = notes_page.add<forms::EditBox>("edit1");
    edt_notes_ = &notes;
    enquiry_->add_pages(transactions_page, notes_page);

    auto& b_new = add<forms::Button>("cmd_new", "New");
    auto& b_clear = add<forms::Button>("cmd_clear", "Clear");
    auto& b_save = add<forms::Button>("cmd_save", "Save");
    auto& b_delete = add<forms::Button>("cmd_delete", "Delete");
    auto& b_prev = add<forms::Button>("cmd_prev", "Prev");
    auto& b_next = add<forms::Button>("cmd_next", "Next");
    auto& b_help = add<forms::Button>("cmd_help", "Help");
    auto& b_ok = add<forms::Button>("cmd_ok", "OK");
    cmd_new_ = &b_new;
    cmd_clear_ = &b_clear;
    cmd_save_ = &b_save;
    cmd_delete_ = &b_delete;
    cmd_prev_ = &b_prev;
    cmd_next_ = &b_next;
    cmd_help_ = &b_help;
    cmd_ok_ = &b_ok;

    help(code, "Enter an account code and press the Enter key, click on the Find button to search for an account, "
               "click on the New button to create a new account.");
    help(budget, "If you intend to use budgets, enter the Budget Group this account belongs to. This input field can "
                 "be left empty if you wish.");
    help(report, "The Report Group decides under what heading in the P&L or Balance Sheet Report the account will "
                 "appear.");
    help(cashflow, "Enter the Cash Flow Statement Report Group for this account. This decides under what heading the "
                   "account will appear.  If left blank it will NOT appear in the report.");
    help(desc, "Enter a short description for the account.  Any detailed description can be enter in the 'General "
               "Notes' section on this form.");
    help(cash, "If this account is a Cash account (petty cash, till, bank, credit card, etc.) enter a 'Y', it will "
               "then be listed in the 'Cash/Bank Accounts' option.");
    help(direct, "This allows you to specify whether payments can be made in respect of this account from the 'Money "
                 "received' and/or 'Sundry Payment' options.");
    help(notes, "Enter general notes for the account.  You can type anything you wish in here.");
    help(b_clear, "Clear the details on this form, ready to look at another account. Note, this button does NOT delete "
                  "an account.");
    help(b_delete, "Delete this account.  Note, you will not be able to delete if there are any transactions in any "
                   "year, or if it has any recurring transactions set up.");
    help(b_save, "Save account details.");
    help(chge, "Change the account code.  If details of an account are being displayed, you can type in a new account "
               "code and then click this button to change to the new code.");
    help(*budget_.find, "Find a Budget Group.");

    // The pointer over a button: the input checks then show no message box.
    auto over = [this](forms::Control& c, bool* flag, bool quiet) {
        // A null flag means the button has no flag of its own and only quiets the checks.
        c.on_mouse_enter = [this, flag, quiet] {
            if (flag) *flag = true;
            if (quiet) over_button_ = true;
        };
        c.on_mouse_leave = [this, flag, quiet] {
            if (flag) *flag = false;
            if (quiet) over_button_ = false;
        };
    };
    over(b_help, &over_help_, true);
    over(b_ok, &over_ok_, true);
    over(b_clear, &over_clear_, true);
    // Delete and the report group's Find button share only the common over_button_ flag; nothing
    // records which of the two the pointer is on.
    over(b_delete, nullptr, true);
    over(*report_.find, nullptr, true);
    // New and Chge set their own flag but leave over_button_ alone, so the input checks are not
    // quietened over them.
    over(b_new, &over_new_, false);
    over(chge, &over_change_, false);
    // Entering the code input clears every pointer flag at once, so one left set by a leave event
    // that did not arrive lasts no longer than this.
    code.on_mouse_enter = [this] { over_help_ = over_ok_ = over_clear_ = over_new_ = over_change_ = over_button_ = false; };

    // Only remembers the key; returning false leaves the key unhandled, so the input still
    // receives it.
    code.on_key_press = [this](int key, int) {
        last_key_ = key;
        return false;
    };
    code.on_valid = [this] { return check_code(); };
    type.on_valid = [this] { return check_type(); };
    budget.on_valid = [this] { return check_group(budget_); };
    report.on_valid = [this] { return check_group(report_); };
    cashflow.on_valid = [this] { return check_group(cashflow_); };
    desc.on_valid = [this] { return check_description(); };
    cash.on_valid = [this] { return check_cash(); };
    direct.on_valid = [this] {
        return check_choice(*cbo_direct_,
                            "Please select whether to allow direct payments of not by clicking on the down arrow and "
                            "making a selection from the list.  ",
                            "Invalid selection");
    };
    currency.on_valid = [this] {
        return check_choice(*cbo_currency_,
                            "Please select a valid currency.  Click on the down arrow head to the right of the input "
                            "field to select from a drop down list.  ",
                            "Invalid input");
    };
    // The text follows the present state of the list, since load_step may lock the type for an
    // account that has figures.
    type.on_got_focus = [this] {
        set_help_line(cbo_type_->read_only() ? "Type of account.  This can only be changed if there have never been any "
                                      "transactions on the account."
                                    : "Select the type of account, it must be an Expense, Income, Asset, Liability, "
                                      "or Equity.  This can not be changed once any transactions are entered onto "
                                      "this account.");
    };

    find.on_click = [this] { find_step(); };
    chge.on_click = [this] { change_code(); };
    b_new.on_click = [this] { new_step(); };
    b_clear.on_click = [this] { clear_button(); };
    b_save.on_click = [this] {
        // Takes the edit lock again only when the save succeeded, an existing account is displayed
        // and no stamp is held. The order of the tests matters: on_account comes last because it
        // moves the nl_ac cursor, and it leaves the cursor on the record that is to be locked.
        if (save_step(true) && amend && record_lock.empty() && on_account()) relock();
        loaded_ = snapshot();
    };
    b_delete.on_click = [this] { delete_step(); };
    b_prev.on_click = [this] { move_step(-1); };
    b_next.on_click = [this] { move_step(1); };
    b_help.on_click = [this] { app().open("app_help"); };
    b_ok.on_click = [this] { ok_button(); };
    budget_.find->on_click = [this] { pick_group(budget_, "find_budget_group", {}, *report_.code); };
    report_.find->on_click = [this] {
        // This picker alone is given a parameter, the chosen account type: 2 when Income, the
        // third entry, is selected, and -1 when nothing is.
        pick_group(report_, "find_nlreport_group", {Value(chosen_type() < 0 ? -1 : chosen_type())}, *cashflow_.code);
    };
    cashflow_.find->on_click = [this] { pick_group(cashflow_, "find_nlcash_group", {}, *txt_desc_); };
}

// Runs the picker and takes its answer as if it had been typed. The code is padded on the right to
// the input's eight characters, so "AB" becomes "AB" and six spaces, and check_group is then
// called directly on the new value.
void nl_account_details::pick_group(GroupInput& g, const char* window, std::vector<Value> params, forms::Control& next) {
    Value v = app().call(window, std::move(params));
    // A blank answer leaves the old code, its name and the focus as they were.
    if (text::trim(text_of(v)).empty()) return;
    g.code->set_value(Value(text::pad_right(v.text(), 8)));
    check_group(g);
    app().set_focus(next);
}

// ---------------------------------------------------------------- frame

bool nl_account_details::Load() {
    frame::setup(*this);
    // Read once for the life of the window; load_step uses it to lock the account type.
    nl_link_ = nl_link_on(ctx());
    return true;
}

// Finishes the texts that depend on the company, fills the currency list, and then shows either
// the empty form or the account asked for. The currencies must be in place before load_step runs,
// because it selects the account's currency by its position in that list.
bool nl_account_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::Session& s = app();
    const std::string& nl = s.company().app_nl;
    form_caption = nl + "  -  " + "Account Details";
    if (!may_change()) {
        form_caption += "  (VIEW ONLY)";
        cmd_new_->set_enabled(false);
    }
    set_caption(form_caption);
    cmd_new_->set_help_text("Create a New " + nl + " account.");
    cmd_find_->set_help_text("Find a " + nl + " account.");
    cmd_help_->set_help_text("Display the system Help window.  This should answer most queries you may have "
                             "regarding " + nl + " accounts.");
    cmd_next_->set_help_text("Select the Next " + nl + " account, in account code order.");
    cmd_prev_->set_help_text("Select the previous " + nl + " account, in account code order.");

    forms::ComboBox& currency = *cbo_currency_;
    currency.clear_items();
    currency_codes.clear();
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The list and currency_codes must grow together, since details() turns a list position into a
    // vector index: the third currency has position 3 and index 2. A currency without a
    // description is listed under its code. Returning true keeps the scan going.
    cd.scan("C", [&](db::Cursor& r) {
        currency_codes.push_back(r.text("cd_code").substr(0, 3));
        currency.add_item(r.trimmed("cd_desc").empty() ? r.trimmed("cd_code") : r.trimmed("cd_desc"),
                          Value(r.text("cd_code").substr(0, 3)));
        return true;
    });

    // Brings the form to its empty, read-only state first, so that "*NEW*", a failed look-up and a
    // call without a parameter all start from the same place.
    clear_step();
    const Value& p = param(1);
    if (p.kind() == Value::Kind::Text && p.text() == "*NEW*") {
        new_account = true;
    } else if (p.kind() == Value::Kind::Text && !text::trim(p.text()).empty()) {
        db::Cursor& ac = session().get("nl_ac");
        ac.set_order(data::nl_ac::by_code);
        // Internal codes are right-aligned in eight characters, so a parameter of "125" is looked
        // up as five spaces and "125". load_step then takes over the record found here.
        if (ac.seek_exact(text::pad_left(text::trim(p.text()), 8))) {
            load_step();
            app().activate_page(*pgf_, "transactions");
        } else {
            app().message_box(nl_short_name(s) + " account not found?    ", "Look up failed", Icon::Stop);
            // Init still returns true; the flag makes the first Activate release the window.
            exit = true;
        }
    }
    return true;
}

void nl_account_details::Activate() {
    lost_focus_ = false;
    // Tested on each activation, so the window also closes on return to it if the right to open
    // the ledger is no longer there.
    if (exit || !app().rights().may_open(company::Area::nominal_ledger)) {
        Release();
        return;
    }
    if (new_account) {
        // Cleared before new_step runs, so that coming back to the window, even from something
        // new_step opened, does not start a second new account.
        new_account = false;
        new_step();
    }
    // Documents made or added in the windows opened from here show on return.
    if (amend && pgf_->active_page() == 2) enquiry_->fill_documents();
}

bool nl_account_details::QueryUnload() {
    release_lock();
    // The enabled Save button stands for "complete and ours to change": with a flagged input, or
    // an account held elsewhere, it is off and no question is asked. The snapshot is not
    // consulted, so the question also comes when nothing was altered.
    if (may_change() && cmd_save_->enabled() && (insert || amend)) {
        const char* q = insert ? "Save this new account?    " : "Save any changes to this account?    ";
        if (app().message_box(q, "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes) save_step(false);
    }
    return true;
}

void nl_account_details::Unload() {
    frame::update_form_data(*this);
    // Does nothing when QueryUnload has already given the lock back, since the stamp is then
    // empty.
    release_lock();
}

bool nl_account_details::KeyPress(int key, int shift_state) {
    // Escape works as OK only while the description is read-only, that is, when no details are
    // open for editing. During editing the key is passed on, so a stray Escape cannot leave the
    // account.
    if (key == forms::key::escape && shift_state == 0 && txt_desc_->read_only()) {
        if (cmd_ok_->enabled()) app().click(*cmd_ok_);
        return true;
    }
    if (shift_state == forms::mod::alt) {
        const std::pair<int, forms::Button*> keys[] = {{'N', cmd_new_},    {'C', cmd_clear_}, {'O', cmd_ok_},
                                                       {'D', cmd_delete_}, {'F', cmd_find_},  {'H', cmd_help_},
                                                       {'S', cmd_save_},   {'P', &enquiry_->print_journals_button()}};
        // The letter counts as handled even when its button is disabled, so Alt+S with Save off
        // does nothing and is not passed on to the focused input.
        for (auto [k, button] : keys)
            if (std::toupper(key) == k) {
                if (button->enabled()) app().click(*button);
                return true;
            }
    }
    return false;
}

void nl_account_details::MouseMove() {
    // A move over the window itself means the pointer is on none of the buttons, so all the flags
    // are dropped here too.
    over_help_ = over_ok_ = over_clear_ = over_new_ = over_change_ = over_button_ = false;
    const std::string& nl = app().company().app_nl;
    // The new account is tested first, because its group inputs may be open as well. After that
    // the budget group input serves as the sign of the editable state, as it is switched together
    // with the other details.
    if (insert)
        set_help_line("Enter details of the new " + nl + " account.  Then click on the 'Save' button when done.  Or "
                      "click on 'Clear' to abandon the new account.");
    else if (!budget_.code->read_only())
        set_help_line("View and change any account details.  Click on 'Save' to save any changes, or click on "
                      "'Clear' to abandon any changes.");
    else if (!may_change())
        set_help_line("Enter an account code and press the Enter or Tab key on your keyboard, or click on the Find "
                      "button to search for an account.");
    else
        set_help_line("Enter an account code and press the Enter or Tabkey on your keyboard, or click on the Find "
                      "button to search for an account, click on the New button to create a new account.");
}

// ---------------------------------------------------------------- helpers

bool nl_account_details::on_account() {
    if (ncode_.empty()) return false;
    db::Cursor& ac = session().select("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    const bool found = ac.seek_exact(ncode_);
    ac.set_order(data::nl_ac::by_number);
    return found;
}

std::string nl_account_details::typed_code() const { return text::trim(text_of(txt_code_->value())); }

void nl_account_details::set_mandatory(forms::Control& input, bool on) { flagged_.set(input, on); }

bool nl_account_details::flagged(const forms::Control& input) const { return flagged_(input); }

// The currency is left out on purpose: whether it may be changed depends on the cash setting and
// the figures of the account, and load_step decides that separately.
std::vector<forms::Control*> nl_account_details::detail_inputs() const {
    return {cbo_type_, budget_.code, report_.code, cashflow_.code, txt_desc_, txt_cash_, cbo_direct_, chk_archived_,
            edt_notes_};
}

// Notes and the archived box are absent because they are never a reason to hold back Save; the
// currency is present although detail_inputs leaves it out.
std::vector<forms::Control*> nl_account_details::checked_inputs() const {
    return {cbo_type_, budget_.code, report_.code, cashflow_.code, txt_desc_, txt_cash_, cbo_currency_, cbo_direct_};
}

// Joins the trimmed inputs with a separator character, so that budget "AB" with report "C" differs
// from budget "A" with report "BC". Padding does not count as a change, and lists are compared by
// position. The account code is not part of it, so typing another code does not by itself make the
// details look changed.
std::string nl_account_details::snapshot() const {
    std::string s;
    for (const forms::Control* c : {budget_.code, report_.code, cashflow_.code, txt_desc_, txt_cash_})
        s += text::trim(text_of(c->value())) + '\x1f';
    s += text::trim(text_of(edt_notes_->value())) + '\x1f';
    for (const forms::ComboBox* c : {cbo_type_, cbo_direct_, cbo_currency_}) s += std::to_string(c->list_index()) + '\x1f';
    s += chk_archived_->checked() ? "A" : " ";
    return s;
}

// Asset stands at position 4 and gives 3, its stored type; the blank first entry gives 0, which is
// different from -1 for no choice.
int nl_account_details::chosen_type() const {
    const int i = cbo_type_->list_index();
    return i == 0 ? -1 : i - 1;
}

AccountDetails nl_account_details::details() const {
    AccountDetails d;
    d.accno = typed_code();
    d.type = cbo_type_->list_index() - 1;
    d.bcode = text::trim(text_of(budget_.code->value()));
    d.rcode = text::trim(text_of(report_.code->value()));
    d.ccode = text::trim(text_of(cashflow_.code->value()));
    // Only the right side is trimmed, so leading spaces in a description are kept, unlike in the
    // codes.
    d.desc = text::rtrim(text_of(txt_desc_->value()));
    d.cash = text::trim(text_of(txt_cash_->value()));
    d.direct = cbo_direct_->list_index();
    const int ci = cbo_currency_->list_index();
    // Position 0, no choice, falls back to the company's currency. Position 2 reads index 1; at()
    // throws if the list and the vector ever get out of step.
    d.curr = ci > 0 ? currency_codes.at(static_cast<size_t>(ci - 1)) : app().company().app_currency;
    d.notes = text_of(edt_notes_->value());
    d.archived = chk_archived_->checked();
    return d;
}

// Looks for one posting with a blank th_dlwho; postings where it is filled in do not count. The
// callback returns false at the first such posting, which ends the scan early on accounts with
// many.
bool nl_account_details::has_live_legs(const std::string& ncode) {
    db::Cursor& th = session().get("nl_th");
    th.set_order(data::nl_th::by_account_date);
    bool live = false;
    th.scan(ncode, [&](db::Cursor& r) {
        if (text::trim(r.text("th_dlwho")).empty()) live = true;
        return !live;
    });
    return live;
}

// Needs ncode_ to find the record again, so it must run before clear_step or load_step replaces
// that code. If the record can no longer be found, the stamp is simply forgotten.
void nl_account_details::release_lock() {
    if (record_lock.empty()) return;
    if (on_account()) frame::record_unlock(ctx(), record_lock);
    record_lock.clear();
}

// Save must be switched off after the inputs have been checked, because check_save looks only at
// the flags and the rights and would turn it on again.
void nl_account_details::held_state() {
    read_only_state();
    cmd_delete_->set_enabled(false);
    cmd_save_->set_enabled(false);
}

// An empty stamp means the lock was refused, and the displayed account then becomes read-only.
void nl_account_details::relock() {
    if (!on_account()) return;
    {
        auto r = frame::record_lock(ctx());
        record_lock = r ? *r : std::string();
    }
    if (record_lock.empty()) held_state();
}

// ---------------------------------------------------------------- states

void nl_account_details::editable_state() {
    if (!may_change()) return;
    for (forms::Control* c : detail_inputs()) {
        c->set_read_only(false);
        set_mandatory(*c, false);
    }
    for (GroupInput* g : {&budget_, &report_, &cashflow_}) g->find->set_enabled(true);
    set_mandatory(*cbo_currency_, false);
}

void nl_account_details::read_only_state() {
    for (forms::Control* c : detail_inputs()) c->set_read_only(true);
    cbo_currency_->set_read_only(true);
    for (forms::Button* b : {budget_.find, report_.find, cashflow_.find, cmd_change_code_}) b->set_enabled(false);
}

// One flagged input is enough to hold back Save. The help text of OK follows, as OK saves only
// when Save could.
void nl_account_details::check_save() {
    bool any = false;
    for (const forms::Control* c : checked_inputs()) any = any || flagged(*c);
    cmd_save_->set_enabled(!any && may_change());
    cmd_ok_->set_help_text(!may_change() || any ? "Exit this form." : "Save account details and exit this form.");
}

void nl_account_details::check_groups() {
    check_group(budget_);
    check_group(report_);
    check_group(cashflow_);
}

// Shows the record on which nl_ac stands, so the caller must have found it first. It must also
// have released the lock on the previous account, since ncode_ and record_lock are both
// overwritten here. The order below matters: fill, open the inputs, check, narrow down what may be
// changed, then try the lock, which can close everything again.
void nl_account_details::load_step() {
    db::Cursor& ac = session().select("nl_ac");
    ncode_ = ac.text("ac_ncode");
    amend = true;
    insert = false;
    for (forms::Button* b : {cmd_find_, cmd_prev_, cmd_next_, cmd_clear_, cmd_ok_}) b->set_enabled(true);
    for (forms::Button* b : {cmd_new_, cmd_save_}) b->set_enabled(may_change());

    txt_code_->set_value(Value(ac.text("ac_accno")));
    budget_.code->set_value(Value(ac.text("ac_bcode")));
    report_.code->set_value(Value(ac.text("ac_rcode")));
    cashflow_.code->set_value(Value(ac.text("ac_ccode")));
    txt_desc_->set_value(Value(ac.text("ac_desc")));
    txt_cash_->set_value(Value(ac.text("ac_cash")));
    const int type = static_cast<int>(ac.integer("ac_type"));
    // A stored type outside 0 to 5 is shown as no choice instead of selecting a position that does
    // not exist.
    cbo_type_->set_list_index(type >= 0 && type <= 5 ? type + 1 : 0);
    const int direct = static_cast<int>(ac.integer("ac_direct"));
    cbo_direct_->set_list_index(direct >= 1 && direct <= 4 ? direct : 0);
    cbo_currency_->set_list_index(cbo_currency_->index_of(Value(ac.text("ac_curr"))));
    edt_notes_->set_value(Value(text_of(ac.get("ac_notes"))));
    chk_archived_->set_value(Value(ac.text("ac_status") == "A"));
    set_tag(ac.trimmed("ac_desc"));

    editable_state();
    // Runs after editable_state, which clears the flags; the other way round, a flag raised for a
    // wrong group code would be lost.
    check_groups();

    const bool editor = may_change();
    const bool cash = ac.text("ac_cash") == "Y";
    // A cash account takes no cash flow group, and only a cash account may have its currency
    // chosen. This must follow editable_state, which opens the cash flow input for each account.
    cashflow_.code->set_read_only(cash || !editor);
    cashflow_.find->set_enabled(!cash && editor);
    cbo_currency_->set_read_only(!cash || !editor);

    // An account with figures in the last six years keeps its type and currency.
    Decimal sum;
    const int year = std::atoi(app().company().app_year.c_str());
    // With 2024 as the company's year this covers 2024 down to 2019. Types up to income are
    // totalled by year, the others cumulatively.
    for (int y = year; y > year - 6; --y) {
        const Span span = (type <= income) ? Span::year : Span::cumulative;
        const Totals t = nl_totals(ctx(), ncode_, span, std::to_string(y));
        // Absolute amounts are added so that opposite figures cannot cancel: a debit of 100 and a
        // credit of 100 give 200, and the account counts as used.
        sum = sum + t.debit.abs() + t.credit.abs();
    }
    session().select("nl_ac");
    if (sum != Decimal(0)) {
        // A super user who may change accounts can still alter the type; the currency is closed to
        // everyone, even on a cash account.
        cbo_type_->set_read_only(!(app().user.super && editor));
        cbo_currency_->set_read_only(true);
    } else {
        cbo_type_->set_read_only(!editor);
    }

    // Only an account without live postings in any year may be deleted.
    cmd_delete_->set_enabled(may_delete() && !has_live_legs(ncode_));

    const DateFormat df = app().date_format();
    // The totals and the scan of postings may have moved the cursor, and both the dates and the
    // lock below are taken from the current record.
    on_account();
    txt_created_->set_value(Value(ac.date("ac_cdate").dtoc(df) + "  " + ac.trimmed("ac_cwho")));
    txt_updated_->set_value(Value(ac.date("ac_udate").dtoc(df) + "  " + ac.trimmed("ac_uwho")));

    {
        auto r = frame::record_lock(ctx());
        record_lock = r ? *r : std::string();
    }
    if (record_lock.empty()) {
        // Overrides everything opened above, Delete and Save included. The record is then found
        // again before the holder of the lock is looked up for the caption.
        held_state();
        on_account();
        if (may_change()) set_caption(frame::soft_lock_caption(form_caption, frame::soft_lock_holder(ctx()), true));
    } else {
        // Removes the holder's name that a previously displayed, locked account may have left in
        // the caption.
        set_caption(form_caption);
        cmd_change_code_->set_enabled(may_change());
    }
    // Comes last of the type rules, so with the link on the type is closed to super users as well.
    if (nl_link_) cbo_type_->set_read_only(true);
    set_help_line("View/update account details.");
    on_account();
    enquiry_->fill(ncode_, type, ac.text("ac_accno"), ac.trimmed("ac_desc"), pgf_->active_page() == 2);
    on_account();
    // Taken when all inputs have their final values, so that an account just loaded does not look
    // changed.
    loaded_ = snapshot();
}

// Returns the window to "no account". It forgets ncode_ but leaves record_lock alone, so a held
// lock has to be released beforehand.
void nl_account_details::clear_step() {
    for (forms::Button* b : {cmd_find_, cmd_ok_}) b->set_enabled(true);
    cmd_new_->set_enabled(may_change());
    for (forms::Button* b : {cmd_prev_, cmd_next_, cmd_change_code_, cmd_delete_, cmd_clear_, cmd_save_, budget_.find,
                             report_.find, cashflow_.find})
        b->set_enabled(false);
    txt_code_->set_value(Value(std::string(8, ' ')));
    for (GroupInput* g : {&budget_, &report_, &cashflow_}) g->code->set_value(Value(std::string(8, ' ')));
    txt_desc_->set_value(Value(std::string(40, ' ')));
    txt_cash_->set_value(Value(std::string(" ")));
    for (forms::ComboBox* c : {cbo_type_, cbo_direct_, cbo_currency_}) c->set_list_index(0);
    edt_notes_->set_value(Value(std::string()));
    chk_archived_->set_value(Value(false));
    read_only_state();
    for (forms::TextBox* b : {budget_.name, report_.name, cashflow_.name, txt_created_, txt_updated_})
        b->set_value(Value(std::string()));
    // Emptied inputs must not stay flagged from the last account, as a leftover flag would hold
    // back Save later.
    for (forms::Control* c : checked_inputs()) set_mandatory(*c, false);
    insert = amend = false;
    ncode_.clear();
    enquiry_->reset();
    set_tag("");
    set_help_line("Enter an account code, or click on 'New' button to create a new account, or click on 'OK' to quit");
    loaded_ = snapshot();
    // Init also calls this step, so the focus is moved only if the window is already open.
    if (is_open()) app().set_focus(*txt_code_);
}

}  // namespace acc::nominal
