// The nominal account window: the checks of its inputs, the save and its buttons.
#include "frame/procs/codes.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/soft_locks.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_account_details.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// ---------------------------------------------------------------- checks

bool nl_account_details::check_code() {
    // Returns false in two cases, both for a new account: the code is empty, or another account
    // already has it. The other paths return true, even when find_step() ends without an account.
    // The over_ flags and last_key_ decide whether the code is looked at now or left to the button
    // that is about to run.
    const std::string typed = typed_code();
    const bool tab_or_enter = last_key_ == forms::key::tab || last_key_ == forms::key::enter;
    if (lost_focus_) return true;
    if (over_help_ && !tab_or_enter) return true;
    db::Cursor& ac = session().get("nl_ac");
    if (insert) {
        // Save goes off before the code is looked at and stays off on each way out of this branch,
        // also when the code proves to be free.
        cmd_save_->set_enabled(false);
        if (over_clear_ || over_ok_) return true;
        if (typed.empty()) {
            last_key_ = 0;
            return false;
        }
        ac.set_order(data::nl_ac::by_number);
        // Codes are sought padded with spaces to eight characters, so "1200" is looked up as
        // "1200" and four spaces.
        if (ac.seek_exact(text::pad_right(typed, 8))) {
            app().message_box("An account with that account code already exists, you must use a unique code. "
                              "(Existing account: " + ac.trimmed("ac_desc") + ")  ",
                              "Invalid input", Icon::Stop);
            return false;
        }
        return true;
    }
    if (amend) {
        if (typed.empty()) {
            cmd_save_->set_enabled(false);
            return true;
        }
        if (over_change_) return true;
        // ac is shared by the methods of this window and may stand elsewhere after a lookup, so it
        // is placed on the account shown before the codes are compared. A typed code that differs
        // from the record is taken as a request for another account and goes to find_step().
        on_account();
        if (typed == ac.trimmed("ac_accno")) return true;
        find_step();
        return true;
    }
    if ((over_new_ || over_ok_) && (typed.empty() || !tab_or_enter)) return true;
    if (!typed.empty()) {
        // The key is forgotten before the search, so that a later check does not take the same Tab
        // or Enter for a new one.
        last_key_ = 0;
        find_step();
    }
    return true;
}

bool nl_account_details::check_type() {
    if (cbo_type_->read_only()) return true;
    set_mandatory(*cbo_type_, false);
    // Positions 0 and 1 of the list are not account types; save_step() refuses them with the same
    // test.
    if (cbo_type_->list_index() < 2) {
        set_mandatory(*cbo_type_, true);
        if (!over_button_)
            app().message_box("Please select an account type from the list.    ", "Invalid selection", Icon::Exclamation);
        set_help_line("You must select a valid account type before you can save the account details.");
    } else if (cbo_type_->list_index() - 1 == equity) {
        // The list position less one is the account type, so position 2 stands for type 1. Equity
        // takes N for the cash question and the input is locked. The branch below opens it again,
        // which matters when the user moves from equity to another type.
        txt_cash_->set_value(Value(std::string("N")));
        set_mandatory(*txt_cash_, false);
        txt_cash_->set_read_only(true);
    } else {
        txt_cash_->set_read_only(!may_change());
    }
    // Comes last so that it sees the flags as this check leaves them; the other checks keep the
    // same order.
    check_save();
    return true;
}

// A required group leaves at once when its box is read only. Another group goes on, so that its
// description is still shown, but a read-only box is neither flagged nor followed by check_save().
bool nl_account_details::check_group(GroupInput& g) {
    forms::TextBox& box = *g.code;
    if (g.required && box.read_only()) return true;
    set_mandatory(box, false);
    const std::string code = text::trim(text_of(box.value()));
    std::string desc;
    if (code.empty()) {
        // An empty code is not flagged, even for a required group; the text beside the box tells
        // what the code is needed for.
        if (g.required) {
            desc = "(required for P&L or B/S report)";
            if (!box.read_only())
                set_help_line("You must enter a valid Report Group code if you want this account to appear in your "
                              "Balance Sheet or P&L report.");
        }
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the code type followed directly by the code padded to eight, so a code that
        // exists under another type counts as not found.
        if (cd.seek_exact(std::string(g.code_type) + text::pad_right(code, 8))) {
            desc = cd.trimmed("cd_desc");
        } else {
            desc = "Code not found?";
            if (!box.read_only()) set_mandatory(box, true);
        }
    }
    g.name->set_value(Value(desc));
    if (!box.read_only()) check_save();
    return true;
}

bool nl_account_details::check_description() {
    if (txt_desc_->read_only()) return true;
    set_mandatory(*txt_desc_, false);
    if (text::trim(text_of(txt_desc_->value())).empty()) {
        set_mandatory(*txt_desc_, true);
        // over_button_ holds back the message box alone; the flag and the help line are set either
        // way.
        if (!over_button_)
            app().message_box("You must enter a description for this account.    ", "Input required", Icon::Exclamation);
        set_help_line("You will not be able to save account details without you enter a description.");
    }
    check_save();
    return true;
}

bool nl_account_details::check_cash() {
    if (txt_cash_->read_only()) return true;
    set_mandatory(*txt_cash_, false);
    const std::string v = text::trim(text_of(txt_cash_->value()));
    // Compared with the capitals Y and N after trimming. For another value neither branch below
    // runs, so the cash flow group and the currency stay open or locked as they were.
    if (v != "Y" && v != "N") {
        set_mandatory(*txt_cash_, true);
        if (!over_button_)
            app().message_box("If this nominal account is for petty cash, bank, credit card, or a loan, you must "
                              "answer 'Y' for 'Yes'.  Otherwise answer 'N'.    ",
                              "Invalid input", Icon::Information);
        set_help_line("You will not be able to save account details without you say whether this is a Cash Book "
                      "account.");
    } else if (v == "Y") {
        // With Y the account has no cash flow group but may choose its currency; with N it is the
        // other way round. The group is blanked and its flag cleared as it is locked, because the
        // user could no longer correct a bad code there.
        cashflow_.code->set_value(Value(std::string(8, ' ')));
        set_mandatory(*cashflow_.code, false);
        cashflow_.code->set_read_only(true);
        cashflow_.find->set_enabled(false);
        cashflow_.name->set_value(Value(std::string()));
        cbo_currency_->set_read_only(false);
    } else {
        cashflow_.code->set_read_only(false);
        cashflow_.find->set_enabled(true);
        cbo_currency_->set_read_only(true);
    }
    check_save();
    return true;
}

// For combo boxes where position 0 means that nothing is chosen. set_mandatory() gets the result
// of the test itself, so a valid choice also removes an earlier flag.
bool nl_account_details::check_choice(forms::ComboBox& combo, const char* message, const char* title) {
    if (combo.read_only()) return true;
    const bool none = combo.list_index() == 0;
    set_mandatory(combo, none);
    if (none && !over_button_) app().message_box(message, title, Icon::Exclamation);
    check_save();
    return true;
}

// ---------------------------------------------------------------- saving

bool nl_account_details::offer_save() {
    // True tells the caller that it may leave the account: there was nothing to save, the user
    // said no, or the save went through. False comes from save_step() alone and means stay. The
    // lock is released on each way out, after a Yes by save_step(false).
    if (!(insert || amend) || !may_change()) {
        release_lock();
        return true;
    }
    // A new account counts as changed once a code is typed. An existing one is compared with the
    // snapshot in loaded_, so a value that was altered and then put back raises no question.
    const bool changed = insert ? !typed_code().empty() : snapshot() != loaded_;
    if (!changed || !cmd_save_->enabled()) {
        release_lock();
        return true;
    }
    const char* q = insert ? "Save this new account?    " : "Save any changes made to this account?    ";
    if (app().message_box(q, "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes) {
        release_lock();
        return true;
    }
    return save_step(false);
}

bool nl_account_details::save_step(bool from_save) {
    const frame::Session& s = app();
    // Callers that are about to leave the account pass false, and the lock is given up first, even
    // if the save is then refused. With true the window stays on the account and the lock is kept.
    if (!from_save) release_lock();
    if (!cmd_save_->enabled() || !may_change()) return false;
    if (cbo_type_->list_index() < 2) {
        app().message_box("Please select an account type from the list  ", "Can not save account details", Icon::Stop);
        return false;
    }
    const std::string code = typed_code();
    if (!(amend || (insert && !code.empty()))) return false;

    // Inputs still flagged are saved with their defaults.
    const std::string& home_currency = s.company().app_currency;
    const int home = cbo_currency_->index_of(Value(home_currency.substr(0, std::min<size_t>(3, home_currency.size()))));
    // The order matters from here: defaults go in first, check_groups() then brings the
    // descriptions in line with the blanked codes, and the flags are cleared last, before
    // details() is called.
    for (GroupInput* g : {&budget_, &report_, &cashflow_})
        if (flagged(*g->code)) g->code->set_value(Value(std::string(8, ' ')));
    // The text is cut to 40 characters. With a date of ten characters, 35 are used before the
    // user, so "ANN" and the closing bracket end at 39, while a longer name may lose its end.
    if (flagged(*txt_desc_))
        txt_desc_->set_value(Value(text::left("New account (created " + s.program.date.dtoc(s.date_format()) + " by " +
                                                  text::trim(s.user.who) + ")",
                                              40)));
    if (flagged(*txt_cash_)) txt_cash_->set_value(Value(std::string("N")));
    if (flagged(*cbo_currency_)) cbo_currency_->set_list_index(home);
    if (flagged(*cbo_direct_)) cbo_direct_->set_list_index(1);
    // Set for the length of check_groups() to keep message boxes back, then returned to its former
    // value, as the checks run by the user read the same flag.
    const bool quiet = over_button_;
    over_button_ = true;
    check_groups();
    over_button_ = quiet;
    for (forms::Control* c : checked_inputs()) set_mandatory(*c, false);

    // An empty key asks for a new account; the key it was given comes back in saved->ncode.
    const frame::Result<AccountSaved> saved = save_account(ctx(), insert ? std::string() : ncode_, details());
    if (!saved) {
        app().message_box(saved.reason(), "Can not save account details", Icon::Stop);
        return false;
    }
    // A note comes with a save that succeeded, so it is shown and the method carries on.
    if (!saved->note.empty()) app().message_box(saved->note, "Record lock", Icon::Stop);
    // From here the window treats the new account as an existing one, so a second Save updates it
    // by ncode_ instead of adding another.
    if (insert) {
        ncode_ = saved->ncode;
        insert = false;
        amend = true;
        for (forms::Button* b : {cmd_find_, cmd_prev_, cmd_next_, cmd_change_code_, cmd_new_}) b->set_enabled(true);
        cmd_delete_->set_enabled(may_delete());
        set_tag(text::trim(text_of(txt_desc_->value())));
        // The new account is held like any account the window shows.
        if (from_save) relock();
    }
    set_help_line("Nominal account details saved.");
    // Taken after a successful save, so offer_save() finds no changes until the user makes some.
    loaded_ = snapshot();
    return true;
}

// ---------------------------------------------------------------- buttons

void nl_account_details::new_step() {
    // Must run before the inputs are cleared and insert is set, since it reads the old inputs and
    // the old mode to decide what to ask.
    if ((insert || amend) && !offer_save()) return;
    clear_step();
    editable_state();
    for (forms::Button* b : {cmd_find_, cmd_new_, cmd_save_, cmd_change_code_}) b->set_enabled(false);
    for (forms::Button* b : {budget_.find, report_.find, cashflow_.find, cmd_clear_}) b->set_enabled(true);
    cbo_type_->set_read_only(false);
    insert = true;
    amend = false;
    set_help_line("Enter the new nominal account code.  It must be unique.");
    set_tag("New");
    txt_created_->set_value(Value(app().program.date.dtoc(app().date_format()) + "  " + text::trim(app().user.who)));
    txt_cash_->set_value(Value(std::string("N")));
    // Locked to match the N just put in the cash input, the same state that check_cash() gives for
    // N.
    cbo_currency_->set_read_only(true);
    cbo_direct_->set_list_index(1);
    cbo_currency_->set_list_index(cbo_currency_->index_of(Value(app().company().app_currency)));
    txt_code_->set_read_only(false);
    loaded_ = snapshot();
    app().set_focus(*txt_code_);
}

void nl_account_details::find_step() {
    std::string code;
    db::Cursor& ac = session().get("nl_ac");
    // On success ac is left on the record found, which is what load_step() goes by, as it is given
    // no code. An empty code fails without a seek.
    auto lookup = [&](const std::string& typed) {
        ac.set_order(data::nl_ac::by_number);
        return !typed.empty() && ac.seek_exact(text::pad_right(typed, 8));
    };
    auto picked = [&] { return text::trim(text_of(app().call("find_nominal"))); };
    const std::string typed = typed_code();
    if (amend) {
        on_account();
        // Read before offer_save(), since a save may move ac. It stays untrimmed so that the input
        // can be given back the code as stored.
        const std::string shown = ac.text("ac_accno");
        if (!offer_save()) return;
        // With account 1000 shown, typing nothing new opens the list to pick from. Typing 2000
        // loads that account if it exists. Typing an unknown 9999 opens the list too, and if
        // nothing is picked there, 1000 goes back into the input.
        if (typed == text::trim(shown)) {
            code = picked();
        } else if (lookup(typed)) {
            code = typed;
        } else {
            code = picked();
            if (code.empty()) {
                txt_code_->set_value(Value(shown));
                cmd_change_code_->set_enabled(false);
            }
        }
    } else {
        code = lookup(typed) ? typed : picked();
    }
    if (!code.empty()) {
        // The list returns just a code, so the record still has to be found before it can be
        // loaded.
        if (lookup(code)) {
            load_step();
            app().set_focus(*budget_.code);
        } else {
            app().message_box("Could not locate account record?    ", "Lookup failed", Icon::Stop);
            clear_step();
        }
        return;
    }
    // Nothing was chosen and the window stays where it was. offer_save() has released the lock by
    // now, so an account open for editing is locked again.
    if (amend && !txt_desc_->read_only()) relock();
    app().set_focus(*txt_code_);
}

void nl_account_details::move_step(int direction) {
    if (!offer_save()) return;
    if (!on_account()) return;
    db::Cursor& ac = session().get("nl_ac");
    ac.skip(direction);
    // Past either end, or still on the same account, nothing is loaded. The lock that offer_save()
    // released is taken again and ac goes back to the account shown.
    if (ac.eof() || ac.bof() || ac.text("ac_ncode") == ncode_) {
        if (!txt_desc_->read_only()) relock();
        on_account();
        return;
    }
    load_step();
}

void nl_account_details::change_code() {
    const std::string typed = typed_code();
    if (typed.empty()) {
        app().message_box("You can not have an empty Account Code.  ", "Invalid input", Icon::Stop);
        return;
    }
    if (!on_account()) return;
    db::Cursor& ac = session().get("nl_ac");
    const std::string old_code = ac.text("ac_accno");
    if (typed == text::trim(old_code)) return;
    if (ac.seek_exact(text::pad_right(typed, 8))) {
        const std::string other = ac.trimmed("ac_desc");
        app().message_box("This account code already used by another account.\r(description: " + other + ")",
                          "Invalid input", Icon::Stop);
        txt_code_->set_value(Value(old_code));
        on_account();
        return;
    }
    if (app().message_box("Change account code from " + text::trim(old_code) + " to " + typed + "?     ", "Confirm",
                          Icon::Question, Buttons::YesNo) != Answer::Yes) {
        txt_code_->set_value(Value(old_code));
        return;
    }
    // The account is named by ncode_, which stays the same when its visible code changes. The
    // search above moved ac, so on_account() follows straight after.
    const frame::Result<AccountSaved> changed = change_account_code(ctx(), ncode_, typed);
    on_account();
    if (!changed) {
        app().message_box(changed.reason(), "Invalid input", Icon::Stop);
        txt_code_->set_value(Value(old_code));
        return;
    }
    if (!changed->note.empty()) app().message_box(changed->note, "Record lock", Icon::Stop);
    // Without a fresh snapshot the new code would look like an unsaved change to offer_save().
    loaded_ = snapshot();
}

void nl_account_details::delete_step() {
    if (!on_account()) return;
    db::DataSession& ds = session();
    int lines = 0;
    {
        frame::Borrowed tables(ds);
        db::Cursor& rd = tables.open("nl_rd");
        rd.set_order(data::nl_rd::by_account_journal);
        // Returning true keeps the scan going, so lines ends as the full count that the message
        // quotes. One line is enough to stop the delete.
        rd.scan(ncode_, [&](db::Cursor&) {
            ++lines;
            return true;
        });
    }
    if (lines > 0) {
        app().message_box("Can not delete this account as it has " + std::to_string(lines) +
                              " recurring transaction/s set up for it.  ",
                          "Can not proceed", Icon::Information);
        return;
    }
    if (app().message_box("Are you sure you want to delete this account?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    const frame::Result<bool> deleted = nominal::delete_account(ctx(), ncode_);
    if (!deleted) {
        app().message_box(deleted.reason(), "Can not proceed", Icon::Information);
        // With live legs another try would fail as well, so Delete goes off; after other refusals
        // it stays as it was.
        if (has_live_legs(ncode_)) cmd_delete_->set_enabled(false);
        return;
    }
    // The account no longer exists, so the lock kept for it is dropped here without a call to
    // release_lock().
    record_lock.clear();
    clear_step();
}

void nl_account_details::clear_button() {
    release_lock();
    if (cmd_save_->enabled()) {
        const bool new_one = insert && !typed_code().empty();
        // Unlike offer_save(), this does not compare with loaded_: an existing account raises the
        // question whenever Save is enabled. The inputs are cleared whatever the answer or the
        // result of the save.
        if (new_one || amend) {
            const char* q = new_one ? "Save this new account?    " : "Save any changes made to this account?    ";
            if (app().message_box(q, "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes) save_step(false);
        }
    }
    clear_step();
}

void nl_account_details::ok_button() {
    release_lock();
    // With nothing that could be saved, the window closes without a question. Each path that calls
    // Release() returns straight after it and touches no member again; keep that order when adding
    // steps.
    if (!may_change() || !(insert || amend) || (amend && txt_desc_->read_only())) {
        Release();
        return;
    }
    // Brings the state of Save up to date before it is read, as an input may have changed since
    // the last check.
    check_save();
    const bool can_save = cmd_save_->enabled();
    if (insert) {
        if (can_save) {
            if (app().message_box("Save this new account?    ", "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
                save_step(false);
            Release();
            return;
        }
        if (app().message_box("This is a new account, but there are insufficient (or incorrect) details entered to "
                              "save it, do you want to quit without saving?    ",
                              "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
            Release();
        return;
    }
    if (can_save) {
        // Changes to an existing account are saved without a question, while a new account is
        // confirmed first.
        save_step(false);
        Release();
        return;
    }
    if (app().message_box("This account is being edited, but there are insufficient (or incorrect) details entered "
                          "to save it, do you want to quit without saving?    ",
                          "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
        Release();
    else
        relock();
}

}  // namespace acc::nominal
