// The nominal ledger settings window: the checks of its pages and the save.
#include <filesystem>
#include "data/tables_nl.h"
#include "frame/procs/diary.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "nominal/windows/setup_nl_settings.h"
#include "nominal/windows/setup_nl_settings_parts.h"

namespace acc::nominal {

using namespace settings_parts;
using forms::Icon;
namespace ac_st = data::ac_st;
using data::SettingSlot;

// ---- checks

bool setup_nl_settings::warn(bool bad, forms::Control& c, const std::string& text, const std::string& title) {
    // The flag is set before any message and whatever the two mute switches say, so page colours
    // and the fallbacks in ok() work even when the user was told nothing. The result is true for a
    // valid entry, the opposite of the bad argument.
    flags_.set(c, bad);
    if (bad && !text.empty() && !opening_ && !over_button_) app().message_box(text, title, Icon::Exclamation);
    return !bad;
}

// Gives the inputs their validation handlers. Each handler flags its own control first and then
// recolours the page caption, because the page checks read the flags and would otherwise show the
// state before this entry.
void setup_nl_settings::wire_checks() {
    // The handler returns true whatever the check found: a wrong entry is marked, not refused, and
    // ok() later puts a fallback in its place. The check is captured by value because it must
    // outlive this function.
    auto on = [](forms::Control* c, std::function<void()> check) {
        c->on_valid = [check] {
            check();
            return true;
        };
    };
    // List positions count from 1, so 0 means that nothing is chosen.
    auto choice = [](forms::ComboBox* c) { return c->list_index() == 0; };
    on(c_.txt_tax_length, [this] {
        auto& unit = (*c_.cbo_tax_unit);
        // The message text is built even when the length is valid, so the test on list_index() is
        // needed: with no unit chosen, the lookup would use index -1.
        warn(amount_of((*c_.txt_tax_length).value(), AmountText::whole) < Decimal(1), (*c_.txt_tax_length),
             "The period between the last " + app().company().app_tax + " end of the next one must be 1 or more " +
                 (unit.list_index() ? unit.items()[unit.list_index() - 1].text : std::string()));
        check_page1();
    });
    on(c_.cbo_tax_unit, [this, choice] {
        warn(choice(c_.cbo_tax_unit), (*c_.cbo_tax_unit), "Must select a valid period type.  ");
        check_page1();
    });
    // The loop pointer is captured by value, so each handler keeps its own combo after the loop
    // ends.
    for (forms::ComboBox* n : {c_.cbo_scheme_sales, c_.cbo_scheme_purchases})
        on(n, [this, choice, n] {
            warn(choice(n), *n, "Must select a valid " + app().company().app_tax + " accounting scheme.  ",
                 "Invalid selection");
            check_page1();
        });
    on(c_.cbo_method, [this] { check_method(); });
    on(c_.txt_test, [this] {
        auto& c = (*c_.txt_test);
        // A hidden box passes whatever it holds, since the user could not correct it. The same
        // holds for the other checks here that test visible().
        warn(c.visible() && !yn(c), c,
             "If you intend to test the VAT submission option, set this to 'Y' so the data  you send to HMRC will be "
             "ignored (although it will be validated as if it's a live submission).   Please answer 'Y' or 'N'.  ");
        check_page1();
    });
    on(c_.txt_annual, [this] {
        auto& c = (*c_.txt_annual);
        warn(c.visible() && !yn(c), c,
             "If you are using the VAT Annual Accounting Scheme, set this to 'Y'.  This will enable you to enter a "
             "balancing payment into your VAT100 submission (if submitting from Velmorant).   Please answer 'Y' or "
             "'N'.  ");
        check_page1();
    });
    on(c_.txt_flat, [this] { check_flat(); });
    on(c_.txt_flat_rate, [this] {
        auto& c = (*c_.txt_flat_rate);
        // The rate matters only while the flat rate scheme is "Y" and the box can be edited. With
        // the scheme at "N" a rate of 0 passes; with "Y" it is flagged.
        warn(c.visible() && !c.read_only() && flag_of((*c_.txt_flat).value()) == "Y" &&
                 amount_of(c.value(), AmountText::whole) <= Decimal(0),
             c, "The flat rate must be greater than zero.  ");
        check_page1();
    });
    on(c_.cbo_advance, [this] { check_advance(); });
    on(c_.cbo_advance_tax, [this, choice] {
        auto& c = (*c_.cbo_advance_tax);
        warn(c.visible() && c.enabled() && !c.read_only() && choice(c_.cbo_advance_tax), c, "Must select 'Yes' or 'No'.   ");
        check_page1();
    });
    on(c_.txt_gateway_password, [this] {
        // Advice only: no flag is set, so a short password is still saved. The length is counted
        // after trimming, so 9 characters bring the message and 10 do not.
        if (text::trim(text_of((*c_.txt_gateway_password).value())).size() < 10)
            app().message_box("HMRC recommend a minimum password length of 10 characters.  ", "Security issue",
                              Icon::Information);
    });
    (*c_.cmd_find_last_end).on_click = [this] {
        Value d = app().call("find_date");
        // Leaving the date search without a date keeps the period end already in the box.
        if (d.kind() != Value::Kind::Date || d.date().blank()) return;
        (*c_.txt_last_end).set_value(d);
        runtime().set_focus((*c_.txt_tax_length));
    };
    (*c_.cmd_reauthorise).on_click = [this] {
        if (!tokens || !tokens->available()) {
            app().message_box("Making Tax Digital submissions are not available in this installation, so there is no "
                              "authorisation to renew.  ",
                              "Re-authorise MTD VAT Access", Icon::Information);
            return;
        }
        // This takes effect at once and does not wait for OK, so Cancel does not bring the
        // authorisation back.
        tokens->forget(app().company().app_ledger);
        app().message_box("The next Making Tax Digital submission will ask HMRC for a new authorisation.  ",
                          "Re-authorise MTD VAT Access", Icon::Information);
    };

    // Page 3.
    auto three = [this, choice, on](forms::ComboBox* name, const std::string& text) {
        // The same shape as the page 1 choices, but colouring page 3. The combo pointer and the
        // text are copied into the handler because both parameters are gone when it runs.
        on(name, [this, choice, name, text] {
            warn(choice(name), *name, text);
            check_page3();
        });
    };
    three(c_.cbo_period_type,
          "Must select account period type.  Click on the down arrow head to the right of the input field to select.  ");
    three(c_.cbo_depreciation, "Must select a valid scheme for calculating asset depreciation.  ");
    three(c_.cbo_allow_edit, "Must select 'No' or 'Yes'.  Click on the down arrow head to the right of the input field "
                            "to select.  ");
    three(c_.cbo_allow_delete, "Must select 'No' or 'Yes'.  Click on the down arrow head to the right of the input "
                              "field to select.  ");
    three(c_.cbo_statement_dates, "Must select a valid option for the default dates used for the cash/bank statement.  ");
    // With an empty text warn() still flags the combo and the page turns red, but no message
    // appears. The same goes for the next combo.
    three(c_.cbo_order, "");
    three(c_.cbo_new_cash, "");
    on(c_.txt_nperiods, [this] {
        auto& c = (*c_.txt_nperiods);
        const Decimal n = amount_of(c.value(), AmountText::whole);
        // Accepts 1 to 99. Only the else branch can clear the flag: 0 is flagged here, 100 is
        // flagged there, and 12 reaches the else branch and resets it.
        if (n < Decimal(1)) warn(true, c, "Number of periods in your financial year must be at least one.  ");
        else warn(n > Decimal(99), c, "Number of periods in your financial year can not exceed 99.  ");
        check_page3();
    });
    on(c_.txt_link, [this] {
        auto& c = (*c_.txt_link);
        warn(!yn(c), c,
             "Do you want the Sales and Purchase Analysis Codes linking to the " + app().company().app_nl +
                 " account codes?  Please answer 'Y' or 'N'.  ");
        check_page3();
    });
    on(c_.txt_cross, [this] {
        auto& c = (*c_.txt_cross);
        warn(!yn(c), c,
             "When a cash/bank transaction is reconciled, do you want any corresponding  cash/bank transaction/s to be "
             "reconciled also?  Please answer 'Y' or 'N'.  ");
        check_page3();
    });
    on(c_.txt_path, [this] { check_path(); });
    (*c_.cmd_path).on_click = [this] {
        const std::string folder = app().ui().get_folder("", "Select an alternative location to store scanned documents");
        // An empty result means no folder was picked, so the present path stays.
        if (folder.empty()) return;
        (*c_.txt_path).set_value(Value(folder));
        // Run directly so that the flag and the "missing" label match the new folder without
        // waiting for the box to be validated.
        check_path();
    };
}

// Besides checking the choice, this decides which HMRC inputs can be used. With nothing chosen,
// they keep the state they had.
void setup_nl_settings::check_method() {
    auto& m = (*c_.cbo_method);
    if (warn(m.list_index() == 0, m, "Must select a valid " + app().company().app_tax + " submission method.  ",
             "Invalid selection")) {
        // The stored method is the list position less one. Position 2 gives method 1: the gateway
        // boxes and the test box open and the re-authorise button is hidden. Position 3 gives
        // method 2: the gateway boxes lock and the button appears. Method 0 locks the test box as
        // well.
        const int method = m.list_index() - 1;
        (*c_.txt_gateway_user).set_read_only(method != 1);
        (*c_.txt_gateway_password).set_read_only(method != 1);
        (*c_.txt_test).set_read_only(method == 0);
        (*c_.cmd_reauthorise).set_visible(method >= 2);
    }
    check_page1();
}

// Answers for the rate box too: it is editable, with its labels in their normal colour, only when
// the scheme is a valid "Y". Any other answer greys and locks it, and the rate check then lets it
// pass.
void setup_nl_settings::check_flat() {
    auto& c = (*c_.txt_flat);
    const bool ok = warn(c.visible() && !yn(c), c,
                         "If you are using the VAT Flat Rate Scheme, set this to 'Y'.  This will enable your VAT100 to "
                         "be automatically calculated. Please answer 'Y' or 'N'.  ");
    const bool on = ok && flag_of(c.value()) == "Y";
    const std::optional<forms::Colour> grey = on ? std::nullopt : std::optional<forms::Colour>(forms::rgb(128, 128, 128));
    for (forms::Control* n : std::initializer_list<forms::Control*>{c_.lbl_flat_rate, c_.lbl_flat_pct, c_.txt_flat_rate}) n->set_fore_colour(grey);
    (*c_.txt_flat_rate).set_read_only(!on);
    check_page1();
}

void setup_nl_settings::check_advance() {
    auto& c = (*c_.cbo_advance);
    const bool ok = warn(c.visible() && c.list_index() == 0, c,
                         "Must select 'Yes' or 'No'. This option is very important, see Help for information.  ");
    // Position 2 is Yes and position 1 is No. Only Yes opens the tax question below it; a locked
    // combo is skipped by its own check.
    const bool yes = ok && c.list_index() == 2;
    (*c_.lbl_advance_tax).set_fore_colour(yes ? std::nullopt : std::optional<forms::Colour>(forms::rgb(128, 128, 128)));
    (*c_.cbo_advance_tax).set_read_only(!yes);
    check_page1();
}

// Looks up the code typed in one row and uses the caption beside it both for the account's name
// and for the reason it was rejected. No message box is shown, so all sixteen rows can be checked
// in a loop when the window opens.
void setup_nl_settings::check_account(int i) {
    AccountRow& r = accounts_[i];
    flags_.set(*r.box, false);
    const std::string code = text::trim(text_of(r.box->value()));
    std::string desc;
    bool bad = false;
    // An empty box is valid and means no default account; its description is cleared.
    if (!code.empty()) {
        frame::TableVisit ac(ctx(), "nl_ac");
        ac->set_order(data::nl_ac::by_number);
        // The length is tested first, so a code of more than 8 characters is never passed to the
        // seek.
        if (code.size() > 8 || !ac->seek_exact(code)) {
            bad = true;
            desc = "[code not found?]";
        } else if (r.type && ac->number("ac_type") != Decimal(r.type)) {
            bad = true;
            static const char* const need[] = {"", "", "Income", "", "Liability", "Equity"};
            desc = std::string("[Wrong account type, it needs to be an '") + need[r.type] + "' account.]";
        } else {
            desc = text::trim(ac->text("ac_desc"));
        }
    }
    if (bad) flags_.set(*r.box, true);
    r.desc->set_caption(desc);
    check_page2();
}

void setup_nl_settings::check_path() {
    auto& c = (*c_.txt_path);
    const std::string path = text::trim(text_of(c.value()));
    // The error_code overload makes is_directory return false instead of throwing, so a drive or
    // share that cannot be reached counts as missing. A file at that path does too. An empty path
    // is accepted as no folder.
    std::error_code ec;
    const bool missing = !path.empty() && !std::filesystem::is_directory(path, ec);
    // The flag makes ok() save an empty folder instead; the label is what tells the user, as no
    // message is shown.
    flags_.set(c, missing);
    (*c_.lbl_path_missing).set_visible(missing);
}

void setup_nl_settings::check_page1() {
    bool bad = false;
    // A control whose check can raise a flag must also be in this list, or the page caption will
    // not turn red for it. The caption loses the red only when none of them is flagged.
    for (forms::Control* n : std::initializer_list<forms::Control*>{c_.cbo_method, c_.cbo_scheme_sales, c_.cbo_scheme_purchases, c_.cbo_advance, c_.cbo_advance_tax,
                          c_.txt_test, c_.txt_annual, c_.txt_tax_length, c_.cbo_tax_unit, c_.txt_flat, c_.txt_flat_rate})
        bad = bad || flagged(*n);
    page1_.set_fore_colour(bad ? std::optional<forms::Colour>(red) : std::nullopt);
}

void setup_nl_settings::check_page2() {
    bool bad = false;
    // A row whose box has not been made yet is passed over.
    for (const AccountRow& r : accounts_) bad = bad || (r.box && flags_(*r.box));
    page2_.set_fore_colour(bad ? std::optional<forms::Colour>(red) : std::nullopt);
}

void setup_nl_settings::check_page3() {
    bool bad = false;
    for (forms::Control* n : std::initializer_list<forms::Control*>{c_.cbo_period_type, c_.txt_nperiods, c_.cbo_depreciation, c_.cbo_allow_edit, c_.cbo_allow_delete,
                          c_.txt_link, c_.cbo_statement_dates, c_.txt_cross, c_.cbo_order, c_.cbo_new_cash})
        bad = bad || flags_(*n);
    page3_.set_fore_colour(bad ? std::optional<forms::Colour>(red) : std::nullopt);
}

// Runs the checks on what was loaded, so wrong stored values are flagged and coloured from the
// start. over_button_ is borrowed to hold back the messages, which would otherwise appear one
// after another, and must be reset at the end or later checks would stay silent.
void setup_nl_settings::initial_validation() {
    over_button_ = true;
    // The order matters for the flat rate: txt_flat comes before txt_flat_rate because its check
    // sets whether the rate box is read-only, which the rate check then tests.
    for (forms::Control* n : std::initializer_list<forms::Control*>{c_.cbo_scheme_sales, c_.cbo_scheme_purchases, c_.txt_tax_length, c_.txt_flat, c_.txt_flat_rate,
                          c_.cbo_tax_unit, c_.cbo_period_type, c_.txt_nperiods, c_.cbo_depreciation, c_.cbo_allow_edit,
                          c_.cbo_allow_delete, c_.txt_link, c_.cbo_statement_dates, c_.txt_cross, c_.cbo_order})
        n->Valid();
    for (int i = 0; i < 16; ++i) check_account(i);
    over_button_ = false;
}

// ---- saving

void setup_nl_settings::ok() {
    // A view-only window closes here, before any fallback or write.
    if (view_only_) {
        Release();
        return;
    }
    frame::Session& s = app();
    // Touches flagged controls only. For a combo the value is a list position, for other controls
    // it is the content itself: 4 for the tax unit selects "Months (end)". The flag is cleared so
    // that the control counts as valid from here on.
    auto fallback = [this](forms::Control* name, Value v) {
        forms::Control& c = *name;
        if (!flagged(c)) return;
        if (auto* combo = dynamic_cast<forms::ComboBox*>(&c)) combo->set_list_index(int_of(v));
        else c.set_value(std::move(v));
        flags_.set(c, false);
    };
    // A scheme set to "Y" without a usable rate is switched off as a whole: "Y" with rate 0 is
    // saved as "N" and 0. The rate has no entry among the fallbacks below, so it is dealt with
    // here.
    if (flagged((*c_.txt_flat_rate))) {
        (*c_.txt_flat).set_value(Value("N"));
        (*c_.txt_flat_rate).set_value(Value(Decimal(0)));
        flags_.set(*c_.txt_flat_rate, false);
    }
    for (auto [name, v] : std::initializer_list<std::pair<forms::ComboBox*, int>>{
             {c_.cbo_method, 3}, {c_.cbo_scheme_sales, 1}, {c_.cbo_scheme_purchases, 1}, {c_.cbo_advance, 1},
             {c_.cbo_advance_tax, 1}, {c_.cbo_tax_unit, 4}, {c_.cbo_period_type, 2}, {c_.cbo_depreciation, 1},
             {c_.cbo_allow_edit, 2}, {c_.cbo_allow_delete, 2}, {c_.cbo_statement_dates, 4}, {c_.cbo_order, 1},
             {c_.cbo_new_cash, 1}})
        fallback(name, Value(v));
    // Together with the unit's fallback of position 4, this gives a tax period of 3 "Months
    // (end)".
    fallback(c_.txt_tax_length, Value(Decimal(3)));
    fallback(c_.txt_nperiods, Value(Decimal(12)));
    for (forms::TextBox* n : {c_.txt_annual, c_.txt_flat, c_.txt_link, c_.txt_cross}) fallback(n, Value("N"));
    // An unclear answer falls back to test, not to live, so a slip here cannot lead to real
    // submissions.
    fallback(c_.txt_test, Value("Y"));
    fallback(c_.txt_path, Value(std::string()));
    // A code that was not found or has the wrong type is saved as no default account.
    for (AccountRow& r : accounts_)
        if (flags_(*r.box)) r.box->set_value(Value(std::string()));

    auto text_in = [](const forms::Control* n) { return text::trim(text_of(n->value())); };
    auto position = [](const forms::ComboBox* n) { return n->list_index(); };
    SlotValues wanted;
    // Only gathers values in memory. A slot that is never put here is not part of the save, which
    // is how the conditional settings below are left alone.
    auto put = [&](SettingSlot slot, Value v) { wanted[key_of(slot)] = std::move(v); };
    auto number = [](int n) { return Value(Decimal(n)); };
    // The slot receives what get_nl_ncode returns for the code, not the text in the box.
    for (AccountRow& r : accounts_) put(r.slot, Value(get_nl_ncode(ctx(), text::trim(text_of(r.box->value())))));
    put(ac_st::nl_periods_in_year, Value(amount_of((*c_.txt_nperiods).value(), AmountText::whole)));
    put(ac_st::nl_period_type, number(position(c_.cbo_period_type)));
    put(ac_st::nl_depreciation_basis, number(position(c_.cbo_depreciation)));
    // Yes/No combos are stored as position less one, so position 1 becomes 0 and position 2
    // becomes 1. The option lists around them store the position itself; whatever loads the slots
    // must apply the same shift.
    put(ac_st::nl_allow_edit, number(position(c_.cbo_allow_edit) - 1));
    put(ac_st::nl_retained_profit_name, Value(text_of((*c_.txt_profit_name).value())));
    put(ac_st::nl_allow_delete, number(position(c_.cbo_allow_delete) - 1));
    put(ac_st::nl_statement_dates, number(position(c_.cbo_statement_dates)));
    put(ac_st::nl_capital_name, Value(text_of((*c_.txt_capital_name).value())));
    put(ac_st::nl_statement_order, number(position(c_.cbo_order)));
    put(ac_st::tax_period_length, Value(amount_of((*c_.txt_tax_length).value(), AmountText::whole)));
    const std::string link = text_in(c_.txt_link);
    put(ac_st::analysis_linked, Value(link));
    put(ac_st::tax_period_unit, number(position(c_.cbo_tax_unit)));
    put(ac_st::nl_cross_reconcile, Value(text_in(c_.txt_cross)));
    put(ac_st::nl_images_folder, Value(text_in(c_.txt_path)));
    put(ac_st::nl_new_cash_reconcile, number(position(c_.cbo_new_cash)));
    std::string parts;
    // One letter for each checkbox, in the order of includes_: first and third ticked gives
    // "YNYN". Reordering the boxes would change the meaning of strings already stored.
    for (const forms::CheckBox* n : includes_) parts += n->checked() ? "Y" : "N";
    put(ac_st::nl_tran_desc_parts, Value(parts));
    if (uk()) {
        auto user = seal_setting(ctx(), text_in(c_.txt_gateway_user));
        auto password = seal_setting(ctx(), text_in(c_.txt_gateway_password));
        // Both parts of the login are put or neither, so a new user name is never stored beside an
        // old password.
        if (user && password) {
            put(ac_st::tax_gateway_user, Value(*user));
            put(ac_st::tax_gateway_password, Value(*password));
        } else {
            s.message_box("The HMRC gateway login was not saved: this company's data key does not open on this "
                          "installation.  The other settings are saved.  ",
                          s.company().app_nl + " Settings", Icon::Exclamation);
        }
        // Only an exact "N" makes submissions live (1); anything else stores 0. The session flag
        // set after the write uses the same test, and the two must agree.
        put(ac_st::tax_submission_live, number(text_in(c_.txt_test) == "N" ? 1 : 0));
        put(ac_st::tax_submission_method, number(position(c_.cbo_method) - 1));
    }
    put(ac_st::tax_last_period_end, Value(date_of((*c_.txt_last_end).value())));
    put(ac_st::tax_scheme_sales, number(position(c_.cbo_scheme_sales)));
    put(ac_st::tax_flat_rate_scheme, Value(text_in(c_.txt_flat)));
    put(ac_st::tax_annual_accounting, Value(text_in(c_.txt_annual)));
    put(ac_st::tax_scheme_purchases, number(position(c_.cbo_scheme_purchases)));
    // Rounded to two decimals here, so the diary comparison further down can use the wanted value
    // as it is.
    put(ac_st::tax_flat_rate, Value(amount_of((*c_.txt_flat_rate).value(), AmountText::whole).round(2)));
    if (single_tax_level()) {
        put(ac_st::advance_payments_reporting, number(position(c_.cbo_advance) - 1));
        put(ac_st::advance_payments_tax, number(position(c_.cbo_advance_tax) - 1));
    }

    // The diary lines of the tax set-up, from what the window read against what it writes.
    const std::string tax_short = s.company().app_tax_short;
    auto was = [&](SettingSlot slot) { return loaded_[key_of(slot)]; };
    diary_text.clear();
    auto line = [this](const std::string& l) { diary_text += l + "\r\n"; };
    const int len0 = int_of(was(ac_st::tax_period_length)), len1 = int_of(wanted[key_of(ac_st::tax_period_length)]);
    if (len0 != len1)
        line("Sales Tax/VAT Period: changed from " + std::to_string(len0) + " to " + std::to_string(len1));
    const int unit0 = int_of(was(ac_st::tax_period_unit)), unit1 = position(c_.cbo_tax_unit);
    if (unit0 != unit1) line("Sales Tax/VAT Period: changed from " + unit_name(unit0) + " to " + unit_name(unit1));
    const Date end0 = date_of(was(ac_st::tax_last_period_end)), end1 = date_of(wanted[key_of(ac_st::tax_last_period_end)]);
    if (end0 != end1)
        line(tax_short + " period end date: changed from " + end0.dtoc(s.date_format()) + " to " +
             end1.dtoc(s.date_format()));
    auto scheme_line = [&](SettingSlot slot, const std::string& source) {
        // An old value of 0 counts as 1, since both mean Standard; going from 0 to 1 therefore
        // adds no diary line, while 0 to 2 reports Standard to Cash Accounting.
        const int a = std::max(int_of(was(slot)), 1), b = int_of(wanted[key_of(slot)]);
        if (a != b)
            line(source + " " + tax_short + " accounting scheme: changed from " + scheme_name(a) + " to " + scheme_name(b));
    };
    auto flag_line = [&](SettingSlot slot, const std::string& what) {
        const std::string a = text::trim(text_of(was(slot))), b = text::trim(text_of(wanted[key_of(slot)]));
        if (a != b) line(tax_short + " " + what + ": changed from " + a + " to " + b);
    };
    scheme_line(ac_st::tax_scheme_sales, nl_sales_source(s));
    flag_line(ac_st::tax_flat_rate_scheme, "Flat Rate Scheme");
    flag_line(ac_st::tax_annual_accounting, "Annual Accounting Scheme");
    scheme_line(ac_st::tax_scheme_purchases, nl_purchase_source(s));
    // The old rate is rounded like the new one, so a difference beyond the second decimal is not
    // reported as a change.
    const Decimal rate0 = amount_of(was(ac_st::tax_flat_rate), AmountText::whole).round(2), rate1 = amount_of(wanted[key_of(ac_st::tax_flat_rate)], AmountText::whole);
    if (rate0 != rate1)
        line(tax_short + " Flat Rate Scheme: rate changed from " + rate0.to_string(2) + "% to " + rate1.to_string(2) +
             "%");

    // True only when the link goes from something else to "Y"; saving again with "Y" already set
    // does not run the code update.
    const bool switch_on = link == "Y" && link_was_ != "Y";
    // loaded_ goes along so that a slot changed by another session since the window opened can be
    // detected. The analysis codes are created inside the callback, as part of the write, and not
    // as a separate step after it.
    auto written = write_slot_values(ctx(), loaded_, wanted, [&] {
        if (switch_on) {
            s.open("app_busy", {Value("Linking codes to " + s.company().app_nl)});
            update_analysis_codes(ctx());
            s.release_form("app_busy");
        }
    });
    // The diary text was composed before the write, so it is emptied again: no change took place.
    // Returning without Release() keeps the window open.
    if (!written) {
        diary_text.clear();
        s.message_box(written.reason(), s.company().app_nl + " Settings", Icon::Stop);
        return;
    }
    s.refresh_company();
    if (uk()) s.program.uk_hmrc_vat_test = text_in(c_.txt_test) != "N";
    // Reached only after a successful write, and only when a tax setting really changed, so
    // refused saves and edits to other pages leave no diary entry.
    if (!diary_text.empty())
        frame::diary_event(ctx(), "A", "T", "", tax_short + " scheme/period set up has been changed.", diary_text);
    Release();
}

}  // namespace acc::nominal
