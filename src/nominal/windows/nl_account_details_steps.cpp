// The nominal account window: the checks of its inputs, the save and its buttons.
#include "frame/procs/codes.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/soft_locks.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_account_details.h"
#include "nominal/windows/nl_account_details_parts.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

using namespace account_details_parts;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// ---------------------------------------------------------------- checks

bool nl_account_details::check_code() {
    auto& code = get<forms::TextBox>("text1");
    const std::string typed = typed_code();
    const bool tab_or_enter = last_key_ == forms::key::tab || last_key_ == forms::key::enter;
    if (over_help_ && !tab_or_enter) return true;
    db::Cursor& ac = session().get("nl_ac");
    if (insert) {
        get<forms::Button>("cmd_save").set_enabled(false);
        if (over_clear_ || over_ok_) return true;
        if (typed.empty()) {
            last_key_ = 0;
            return false;
        }
        ac.set_order(data::nl_ac::by_number);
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
            get<forms::Button>("cmd_save").set_enabled(false);
            return true;
        }
        if (over_change_) return true;
        on_account();
        if (typed == ac.trimmed("ac_accno")) return true;
        find_step();
        return true;
    }
    if ((over_new_ || over_ok_) && (typed.empty() || !tab_or_enter)) return true;
    if (!typed.empty()) {
        last_key_ = 0;
        find_step();
    }
    (void)code;
    return true;
}

bool nl_account_details::check_type() {
    auto& type = get<forms::ComboBox>("combo1");
    if (type.read_only()) return true;
    set_mandatory("combo1", false);
    if (type.list_index() < 2) {
        set_mandatory("combo1", true);
        if (!over_button_)
            app().message_box("Please select an account type from the list.    ", "Invalid selection", Icon::Exclamation);
        set_help_line("You must select a valid account type before you can save the account details.");
    } else if (type.list_index() - 1 == equity) {
        get<forms::TextBox>("text6").set_value(Value(std::string("N")));
        set_mandatory("text6", false);
        (*this)["text6"].set_read_only(true);
    } else {
        (*this)["text6"].set_read_only(!may_change());
    }
    check_save();
    return true;
}

bool nl_account_details::check_group(const char* input, const char* label, const char* code_type, bool report) {
    auto& box = get<forms::TextBox>(input);
    if (report && box.read_only()) return true;
    set_mandatory(input, false);
    const std::string code = trim(box.value());
    std::string desc;
    if (code.empty()) {
        if (report) {
            desc = "(required for P&L or B/S report)";
            if (!box.read_only())
                set_help_line("You must enter a valid Report Group code if you want this account to appear in your "
                              "Balance Sheet or P&L report.");
        }
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (cd.seek_exact(std::string(code_type) + text::pad_right(code, 8))) {
            desc = cd.trimmed("cd_desc");
        } else {
            desc = "Code not found?";
            if (!box.read_only()) set_mandatory(input, true);
        }
    }
    show(label, desc);
    if (!box.read_only()) check_save();
    return true;
}

bool nl_account_details::check_description() {
    if ((*this)["text2"].read_only()) return true;
    set_mandatory("text2", false);
    if (trim((*this)["text2"].value()).empty()) {
        set_mandatory("text2", true);
        if (!over_button_)
            app().message_box("You must enter a description for this account.    ", "Input required", Icon::Exclamation);
        set_help_line("You will not be able to save account details without you enter a description.");
    }
    check_save();
    return true;
}

bool nl_account_details::check_cash() {
    if ((*this)["text6"].read_only()) return true;
    set_mandatory("text6", false);
    const std::string v = trim((*this)["text6"].value());
    if (v != "Y" && v != "N") {
        set_mandatory("text6", true);
        if (!over_button_)
            app().message_box("If this nominal account is for petty cash, bank, credit card, or a loan, you must "
                              "answer 'Y' for 'Yes'.  Otherwise answer 'N'.    ",
                              "Invalid input", Icon::Information);
        set_help_line("You will not be able to save account details without you say whether this is a Cash Book "
                      "account.");
    } else if (v == "Y") {
        get<forms::TextBox>("text4").set_value(Value(std::string(8, ' ')));
        set_mandatory("text4", false);
        (*this)["text4"].set_read_only(true);
        (*this)["cmd_find_cash_group"].set_enabled(false);
        show("lbl_cash", "");
        (*this)["combo3"].set_read_only(false);
    } else {
        (*this)["text4"].set_read_only(false);
        (*this)["cmd_find_cash_group"].set_enabled(true);
        (*this)["combo3"].set_read_only(true);
    }
    check_save();
    return true;
}

bool nl_account_details::check_choice(const char* combo, const char* message, const char* title) {
    if ((*this)[combo].read_only()) return true;
    const bool none = get<forms::ComboBox>(combo).list_index() == 0;
    set_mandatory(combo, none);
    if (none && !over_button_) app().message_box(message, title, Icon::Exclamation);
    check_save();
    return true;
}

// ---------------------------------------------------------------- saving

bool nl_account_details::offer_save() {
    if (!(insert || amend) || !may_change()) {
        release_lock();
        return true;
    }
    const bool changed = insert ? !typed_code().empty() : snapshot() != loaded_;
    if (!changed || !get<forms::Button>("cmd_save").enabled()) {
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
    if (!from_save) release_lock();
    if (!get<forms::Button>("cmd_save").enabled() || !may_change()) return false;
    auto& type = get<forms::ComboBox>("combo1");
    if (type.list_index() < 2) {
        app().message_box("Please select an account type from the list  ", "Can not save account details", Icon::Stop);
        return false;
    }
    const std::string code = typed_code();
    if (!(amend || (insert && !code.empty()))) return false;

    auto& currency = get<forms::ComboBox>("combo3");
    const int home = currency.index_of(Value(s.company().app_currency.substr(0, std::min<size_t>(3, s.company().app_currency.size()))));
    for (const char* g : {"text12", "text3", "text4"})
        if (flagged(g)) get<forms::TextBox>(g).set_value(Value(std::string(8, ' ')));
    if (flagged("text2"))
        get<forms::TextBox>("text2").set_value(Value(text::left("New account (created " + s.app_date.dtoc(s.date_format()) +
                                                                " by " + text::trim(s.user_who) + ")", 40)));
    if (flagged("text6")) get<forms::TextBox>("text6").set_value(Value(std::string("N")));
    if (flagged("combo3")) currency.set_list_index(home);
    if (flagged("combo2")) get<forms::ComboBox>("combo2").set_list_index(1);
    const bool quiet = over_button_;
    over_button_ = true;
    check_group("text12", "lbl_budget", "B", false);
    check_group("text3", "lbl_report", "N", true);
    check_group("text4", "lbl_cash", "F", false);
    over_button_ = quiet;
    for (const char* n : checked_inputs) set_mandatory(n, false);

    const int ntype = type.list_index() - 1;
    const std::string cash = trim((*this)["text6"].value());
    const Date today = s.app_date;
    db::Cursor& ac = session().get("nl_ac");
    {
        db::Transaction tx(ac.database());
        if (insert) {
            // The code is tested again as the record is written: another user may have taken it meanwhile.
            ac.set_order(data::nl_ac::by_number);
            if (ac.seek_exact(text::pad_right(code, 8))) {
                app().message_box("An account with that account code already exists, you must use a unique code. "
                                  "(Existing account: " + ac.trimmed("ac_desc") + ")  ",
                                  "Invalid input", Icon::Stop);
                return false;
            }
            session().select("ac_st");
            ncode_ = frame::get_new_code(ctx(), frame::counter::nl_account, "nl_ac", 2, "ac_ncode");
            ac.append({{"ac_ncode", Value(ncode_)},
                       {"ac_accno", Value(code)},
                       {"ac_cdate", Value(today)},
                       {"ac_cwho", Value(s.user_who)}});
        } else {
            on_account();
            session().select("nl_ac");
            frame::rec_lock(ctx(), s.company().app_nl + " account record locked by another user or form?", true);
            ac.replace({{"ac_udate", Value(today)}, {"ac_uwho", Value(s.user_who)}});
            if (ac.text("ac_cash") != cash && cash == "Y") {
                // The cash balances cover every live leg of the account.
                Decimal bal, cbal;
                db::Cursor& ap = session().get("nl_ap");
                ap.set_order(data::nl_ap::by_account_period);
                ap.scan(ncode_, [&](db::Cursor& r) {
                    bal = bal + r.number("ap_debit") - r.number("ap_credit");
                    cbal = cbal + r.number("ap_cdebit") - r.number("ap_ccredit");
                    return true;
                });
                ac.replace({{"ac_cshbal", Value(bal)}, {"ac_ccshbal", Value(cbal)}});
            }
        }
        const int ci = currency.list_index();
        ac.replace({{"ac_bcode", Value(trim((*this)["text12"].value()))},
                    {"ac_rcode", Value(trim((*this)["text3"].value()))},
                    {"ac_ccode", Value(trim((*this)["text4"].value()))},
                    {"ac_desc", Value(text::rtrim((*this)["text2"].value().text()))},
                    {"ac_cash", Value(cash)},
                    {"ac_direct", Value(Decimal(get<forms::ComboBox>("combo2").list_index()))},
                    {"ac_type", Value(Decimal(ntype))},
                    {"ac_curr", Value(ci > 0 ? currency_codes.at(ci - 1) : s.company().app_currency)},
                    {"ac_notes", Value((*this)["edit1"].value().kind() == Value::Kind::Text ? (*this)["edit1"].value().text()
                                                                                          : std::string())},
                    {"ac_status", Value(std::string(get<forms::CheckBox>("check1").checked() ? "A" : " "))}});
        ac.unlock_record();
        tx.commit();
    }
    if (nl_link_)
        link_analysis_code(insert, code, "cd_desc", Value(text::trim((*this)["text2"].value().text())));
    if (insert) {
        insert = false;
        amend = true;
        for (const char* n : {"cmd_find", "cmd_prev", "cmd_next", "cmd_change_code", "cmd_new"})
            (*this)[n].set_enabled(true);
        get<forms::Button>("cmd_delete").set_enabled(may_delete());
        set_tag(text::trim((*this)["text2"].value().text()));
        // The new account is held like any account the window shows.
        if (from_save) relock();
    }
    set_help_line("Nominal account details saved.");
    loaded_ = snapshot();
    return true;
}

// With the nominal link on: the analysis code of the account's visible code follows
// it. `create`: a new account gets one unless its code exists; otherwise the existing
// code of `accno` gets `value` in `field`, under its record lock taken in one try.
void nl_account_details::link_analysis_code(bool create, const std::string& accno, const char* field, Value value) {
    const int t = chosen_type();
    const char* code_type = (t == expense || t == asset) ? "R" : t == income ? "S" : nullptr;
    if (!code_type) return;
    db::Cursor& cd = session().select("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    const bool found = cd.seek_exact(code_type + text::pad_right(text::trim(accno), 8));
    if (create) {
        if (found) return;
        const std::string desc = text::trim((*this)["text2"].value().text());
        std::vector<db::Assignment> v = {{"cd_type", Value(code_type)}, {"cd_code", Value(text::trim(accno))},
                                         {"cd_desc", Value(text::left(desc, 30))}, {"cd_ncode1", Value(ncode_)}};
        if (*code_type == 'R') v.push_back({"cd_rate", Value(Decimal(t == expense ? 2 : 3))});
        cd.append(v);
        return;
    }
    if (!found) return;
    if (!cd.lock_record()) {
        app().message_box(*code_type == 'R' ? "Purchase analysis code not updated as the record is locked.  "
                                            : "Sales analysis code not updated as the record is locked.  ",
                          "Record lock", Icon::Stop);
        return;
    }
    cd.replace(field, std::move(value));
    cd.unlock_record();
}

// ---------------------------------------------------------------- buttons

void nl_account_details::new_step() {
    if ((insert || amend) && !offer_save()) return;
    clear_step();
    editable_state();
    for (const char* n : {"cmd_find", "cmd_new", "cmd_save", "cmd_change_code"}) (*this)[n].set_enabled(false);
    for (const char* n : {"cmd_find_budget", "cmd_find_report", "cmd_find_cash_group", "cmd_clear"})
        (*this)[n].set_enabled(true);
    (*this)["combo1"].set_read_only(false);
    insert = true;
    amend = false;
    set_help_line("Enter the new nominal account code.  It must be unique.");
    set_tag("New");
    show("lbl_cdate", app().app_date.dtoc(app().date_format()) + "  " + text::trim(app().user_who));
    get<forms::TextBox>("text6").set_value(Value(std::string("N")));
    (*this)["combo3"].set_read_only(true);
    get<forms::ComboBox>("combo2").set_list_index(1);
    auto& currency = get<forms::ComboBox>("combo3");
    currency.set_list_index(currency.index_of(Value(app().company().app_currency)));
    (*this)["text1"].set_read_only(false);
    loaded_ = snapshot();
    app().set_focus((*this)["text1"]);
}

void nl_account_details::find_step() {
    std::string code;
    db::Cursor& ac = session().get("nl_ac");
    auto lookup = [&](const std::string& typed) {
        ac.set_order(data::nl_ac::by_number);
        return !typed.empty() && ac.seek_exact(text::pad_right(typed, 8));
    };
    const std::string typed = typed_code();
    if (amend) {
        on_account();
        const std::string shown = ac.text("ac_accno");
        if (!offer_save()) return;
        if (typed == text::trim(shown)) {
            code = trim(app().call("find_nominal"));
        } else if (lookup(typed)) {
            code = typed;
        } else {
            code = trim(app().call("find_nominal"));
            if (code.empty()) {
                get<forms::TextBox>("text1").set_value(Value(shown));
                get<forms::Button>("cmd_change_code").set_enabled(false);
            }
        }
    } else {
        code = lookup(typed) ? typed : trim(app().call("find_nominal"));
    }
    if (!code.empty()) {
        if (lookup(code)) {
            load_step();
            app().set_focus((*this)["text12"]);
        } else {
            app().message_box("Could not locate account record?    ", "Lookup failed", Icon::Stop);
            clear_step();
        }
        return;
    }
    if (amend && !get<forms::TextBox>("text2").read_only()) relock();
    app().set_focus((*this)["text1"]);
}

void nl_account_details::move_step(int direction) {
    if (!offer_save()) return;
    if (!on_account()) return;
    db::Cursor& ac = session().get("nl_ac");
    ac.skip(direction);
    if (ac.eof() || ac.bof() || ac.text("ac_ncode") == ncode_) {
        if (!get<forms::TextBox>("text2").read_only()) relock();
        on_account();
        return;
    }
    load_step();
}

void nl_account_details::change_code() {
    const std::string typed = typed_code();
    auto& box = get<forms::TextBox>("text1");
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
        box.set_value(Value(old_code));
        on_account();
        return;
    }
    if (app().message_box("Change account code from " + text::trim(old_code) + " to " + typed + "?     ", "Confirm",
                          Icon::Question, Buttons::YesNo) != Answer::Yes) {
        box.set_value(Value(old_code));
        return;
    }
    if (nl_link_) link_analysis_code(false, old_code, "cd_code", Value(typed));
    on_account();
    session().select("nl_ac");
    frame::rec_lock(ctx(), app().company().app_nl + " account record locked by another user or form?", true);
    ac.replace("ac_accno", Value(typed));
    ac.unlock_record();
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
        if (has_live_legs(ncode_)) get<forms::Button>("cmd_delete").set_enabled(false);
        return;
    }
    record_lock.clear();
    clear_step();
}

void nl_account_details::clear_button() {
    release_lock();
    if (get<forms::Button>("cmd_save").enabled()) {
        const bool new_one = insert && !typed_code().empty();
        if (new_one || amend) {
            const char* q = new_one ? "Save this new account?    " : "Save any changes made to this account?    ";
            if (app().message_box(q, "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes) save_step(false);
        }
    }
    clear_step();
}

void nl_account_details::ok_button() {
    release_lock();
    if (!may_change() || !(insert || amend) || (amend && get<forms::TextBox>("text2").read_only())) {
        Release();
        return;
    }
    check_save();
    const bool can_save = get<forms::Button>("cmd_save").enabled();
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
