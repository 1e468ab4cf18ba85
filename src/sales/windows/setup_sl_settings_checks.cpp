// The sales ledger settings window: opening, loading, the checks of its inputs and OK.
#include <filesystem>
#include <optional>

#include "access/rights.h"
#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"
#include "sales/windows/setup_sl_settings.h"

namespace acc::sales {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

namespace {
constexpr forms::Colour red = forms::rgb(255, 0, 0);
// Table fields and inputs can carry padding blanks, so codes are compared and tested for emptiness
// in this trimmed form.
std::string trimmed(const forms::Control& c) { return text::trim(text_of(c.value())); }
}  // namespace

// The country code is trimmed before the comparison, so a padded field still matches. Init uses
// this to show or hide the deduction controls.
bool setup_sl_settings::gb() const { return text::trim(app().company().app_iso3166_3) == "GBR"; }
bool setup_sl_settings::gb_taxed() const { return gb() && app().company().app_istax; }

// Attaches the handlers to controls that must already exist: yes_no_, picks_, list_dates_,
// counters_ and the pointers in c_ are used here without a null test. Every on_valid handler
// returns true whatever it finds; a bad input is recorded in flags_ and shown by the tab's colour.
bool setup_sl_settings::Load() {
    frame::setup(*this);
    set_modal(true);
    // The handler keeps the entry's index and looks the entry up when it runs, so it does not
    // depend on where the vector stores it. The order of yes_no_ must stay fixed from here on.
    for (size_t i = 0; i < yes_no_.size(); ++i)
        yes_no_[i].box->on_valid = [this, i] {
            check_yes_no(yes_no_[i]);
            return true;
        };
    // Works by index for the same reason as the Y/N inputs.
    for (size_t i = 0; i < picks_.size(); ++i)
        picks_[i].box->on_valid = [this, i] {
            check_pick(picks_[i]);
            return true;
        };
    for (forms::ComboBox* c : list_dates_)
        c->on_valid = [this, c] {
            // List positions count from 1, and 0 means that no item is chosen. A missing date
            // preset only colours the tab; there is no message.
            flags_.set(*c, c->list_index() == 0);
            tab(lists);
            return true;
        };
    // counters_ is an array inside the window, so a reference to its element stays valid as long
    // as the window does.
    for (Counter& k : counters_)
        k.box->on_valid = [this, &k] {
            // A negative counter brings up a message but sets no flag, so the tab keeps its
            // colour. Zero passes.
            if (amount_of(k.box->value()) < Decimal(0) && !over_button_)
                app().message_box(k.message, "Check input", Icon::Information);
            return true;
        };
    // Turns a check that returns nothing into a handler that returns true, so each check has to
    // report its result through flags_ and tab().
    auto on = [](forms::Control* c, std::function<void()> check) {
        c->on_valid = [check] {
            check();
            return true;
        };
    };
    on(c_.txt_department, [this] { check_code(*c_.txt_department, *c_.lbl_department_desc, "D", true); });
    on(c_.txt_payment, [this] { check_code(*c_.txt_payment, *c_.lbl_payment_desc, "P", false); });
    on(c_.txt_esd_tax, [this] { check_tax_code(); });
    on(c_.txt_cis_rate, [this] { check_cis_rate(); });
    on(c_.txt_qty_format, [this] { check_format(*c_.txt_qty_format, 2); });
    on(c_.txt_each_format, [this] { check_format(*c_.txt_each_format, 4); });
    on(c_.txt_code_format, [this] { check_code_format(); });
    on(c_.txt_folder, [this] { check_folder(); });
    on(c_.txt_statement_days, [this] {
        // Zero is accepted here, while -1 is flagged. The tab is coloured afterwards because warn
        // only sets the flag.
        warn(amount_of(c_.txt_statement_days->value()) < Decimal(0), *c_.txt_statement_days,
             "Can not enter a negative value, must be zero or higher.");
        tab(misc);
    });
    on(c_.txt_months, [this] {
        // The lowest accepted value is 1, so 0 is flagged here, unlike in the statement days.
        warn(amount_of(c_.txt_months->value()) < Decimal(1), *c_.txt_months,
             "Can not enter this value, must be one or higher.");
        tab(misc);
    });
    c_.cmd_department->on_click = [this] {
        find_code(*c_.txt_department, *c_.lbl_department_desc, "D", true, "find_department", *c_.txt_payment);
    };
    c_.cmd_payment->on_click = [this] {
        find_code(*c_.txt_payment, *c_.lbl_payment_desc, "P", false, "find_payment_type_sales", cmd_ok_);
    };
    c_.cmd_esd_tax->on_click = [this] {
        const std::string got = text_of(app().call("find_sales_tax_code"));
        // A picker left without a choice returns early, so the code already in the input stays.
        if (text::trim(got).empty()) return;
        c_.txt_esd_tax->set_value(Value(text::trim(got)));
        check_tax_code();
    };
    c_.cmd_folder->on_click = [this] {
        c_.txt_folder->set_value(Value(app().ui().get_folder("", "Select a folder to store scanned documents")));
        check_folder();
    };
    // The deduction account's input is passed over while it is hidden.
    accounts_[8].box->on_got_focus = [this] {
        if (!accounts_[8].box->visible()) runtime().set_focus(*c_.txt_minimum);
    };
    return true;
}

// The order matters: view_only_ is set before load(), which uses it for the gateway login;
// visibility is set before opening_checks(), because tab() passes over hidden controls; and the
// values are loaded before they are checked.
bool setup_sl_settings::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::CompanyContext& co = app().company();
    view_only_ = app().rights().view_only(company::Area::setup);
    set_caption(co.app_sl + "  -  " + "Ledger Settings" + (view_only_ ? "  (VIEW ONLY)" : ""));
    const std::string nl = co.app_nl, nl_short = nominal::nl_short_name(app()), sl = co.app_sl,
                      tax_short = co.app_tax_short;
    pages_[accounts]->set_caption(nl_short + " Accounts && Defaults");
    if (gb_taxed()) pages_[counters]->set_caption("Counters && ECSL");
    c_.lbl_minimum->set_caption("Use minimum " + nl_short + " postings");
    help({c_.lbl_minimum, c_.txt_minimum, c_.lbl_minimum_hint},
         "Make the minimum number of postings necessary when posting invoices, debit notes or credit notes to the " + nl);
    cmd_help_.set_help_text("Display help text on using this " + sl + " setup form.");
    // The texts are in the order of accounts_, and the loop below pairs them by index. A row added
    // or moved there needs the same change here; index 8 is the deduction account, which other
    // methods address by that number.
    const std::string account_help[9] = {
        "Default " + nl + " account for posting adjustments to a customers account.",
        nl + " account for posting a debit notes received to a customers account.",
        nl + " account for posting a bad debt write off to a customers account.",
        nl + " account for posting outstanding balances to a customers account. This is done automatically when "
             "creating sales invoices or credit notes.",
        nl + " account for posting internal transactions.  For example, sales from one department to another within "
             "the same organization.",
        nl + " account for posting early settlement amounts given to a customers account.",
        "Default " + nl + " account for posting opening balances to a customers account.",
        "Default " + nl + " account for whole invoice discounts.",
        "Default " + nl + " account for Construction Industry Scheme(CIS) deductions."};
    for (size_t i = 0; i < 9; ++i) {
        help({accounts_[i].caption, accounts_[i].box, accounts_[i].desc}, account_help[i]);
        accounts_[i].find->set_help_text("Click to display a list of " + nl + " accounts, from which you can select one.");
    }
    help({c_.lbl_department, c_.txt_department}, "Default department used in posting to the " + nl);
    c_.lbl_department_desc->set_help_text("Default department description used in posting to the " + nl);
    c_.cmd_department->set_help_text("Click to display a list of departments, from which you can select one.");
    help({c_.lbl_payment, c_.txt_payment},
         "Default  payment type code, used for all payment related " + sl + " transactions.  May be left empty.");
    c_.lbl_payment_desc->set_help_text("Default payment type code description.");
    c_.cmd_payment->set_help_text("Click to display a list of payment type codes, from which you can select one.");
    // Each slot of zero_help_ must have been filled when the pages were built, since the pointers
    // are used without a test. The same holds for tax_help_ below.
    for (forms::Control* z : zero_help_)
        z->set_help_text("'Y' means invoices can be posted to the customers account even though they have a total "
                         "balance of zero.  Some postings may still be made into the " + nl);
    help({tax_help_[0], tax_help_[1]},
         "Enter the default " + tax_short + " code for Early Settlement Discount transactions. It can be left empty.");
    c_.cmd_esd_tax->set_help_text("Select the default " + tax_short +
                                  " code for Early Settlement Discount transactions. It can be left empty.");
    help({tax_help_[2], c_.cbo_esd_method},
         "Select the method of calculating Early Settlement Discount in an invoice. If the discount includes " +
             tax_short + " the posting method would normally also include " + tax_short + ".");
    help({tax_help_[3], c_.cbo_esd_posting},
         "Select the method of posting an Early Settlement Discount amount. If the discount calculation includes " +
             tax_short + " the posting method would normally also include " + tax_short + ".");
    // These two texts contain the company's own words, so they are completed here once the company
    // context is at hand. check_yes_no reads y.message when it runs, so the change takes effect
    // for later checks.
    for (YesNo& y : yes_no_) {
        if (y.box == c_.txt_minimum)
            y.message = "Do you require the minimum number of " + nl_short +
                        " postings when posting invoices, debit or credit notes?  You must select 'Y' or 'N'";
        // Several switches share the text of batch_invoice_carry, one character each; the fifth is
        // the one for the tax code.
        if (y.field == &SlSettings::batch_invoice_carry && y.pos == 5)
            y.box->set_help_text("Should the " + co.app_tax +
                                 " code be carried over from the input of one transaction to the next transaction.  "
                                 "Please answer Y or N.");
    }

    // What the company's country and tax registration show.
    const bool uk = gb(), uk_taxed = gb_taxed();
    // Hiding does not empty a control: load() still fills it and shown() still reads it, so the
    // settings behind hidden controls go back with the rest.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             accounts_[8].caption, accounts_[8].box, accounts_[8].find, accounts_[8].desc, c_.lbl_cis_rate,
             c_.txt_cis_rate, c_.lbl_cis_rate_hint, c_.lbl_print_cis, c_.txt_print_cis, c_.lbl_print_cis_hint,
             c_.lbl_cis_list, list_dates_[16], list_dates_[17]})
        c->set_visible(uk);
    // The gateway and the reverse charge text need both the country and the tax registration, so a
    // GB company without the registration sees the deduction controls but not these.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             c_.lbl_ecsl_user, c_.txt_ecsl_user, c_.lbl_ecsl_password, c_.txt_ecsl_password, c_.lbl_ecsl_brace,
             c_.lbl_ecsl_note, c_.lbl_ecsl_test, c_.txt_ecsl_test, c_.lbl_ecsl_branch, c_.txt_ecsl_branch,
             c_.lbl_ecsl_postcode, c_.txt_ecsl_postcode, c_.lbl_ecsl_period, c_.cbo_ecsl_period, c_.lbl_reverse,
             c_.edt_reverse})
        c->set_visible(uk_taxed);
    // Cleared before the checks, because check_tax_code writes to this line: with a discount tax
    // code stored, its description appears here as the window opens.
    set_help_line("");
    load();
    opening_checks();
    return true;
}

void setup_sl_settings::Unload() { frame::update_form_data(*this); }

// ---- loading

void setup_sl_settings::load() {
    // The whole set is kept in loaded_. shown() starts from a copy of it, so a setting that has no
    // input in this window is passed on as it was read.
    loaded_ = sl_settings_load(ctx());
    const SlSettings& s = loaded_;
    for (Counter& k : counters_) k.box->set_value(Value(Decimal((s.*k.field).to_int64())));
    // accounts_ and sl_account_rows() run in the same order, and the index is the only link
    // between an input and its setting.
    for (size_t i = 0; i < 9; ++i) accounts_[i].box->set_value(Value(s.*sl_account_rows()[i].field));
    c_.txt_department->set_value(Value(text::rtrim(s.default_department)));
    c_.txt_payment->set_value(Value(text::rtrim(s.payment_type)));
    for (YesNo& y : yes_no_) {
        const std::string& t = s.*y.field;
        // pos counts from 1 and the text from 0: with "YNYYN" and pos 5, the character at index 4
        // is taken, "N". With pos 0 the first letter is shown. Padding turns a missing character
        // into a blank, which the checks treat as empty.
        y.box->set_value(Value(text::pad_right(y.pos ? text::substr(t, y.pos - 1, 1) : text::left(t, 1), 1)));
    }
    for (Pick& p : picks_) {
        const int item = (s.*p.field).item;
        // A stored position outside the list becomes 0, no item: in a list of three, 3 is selected
        // but 4 leaves the box empty.
        p.box->set_list_index(item >= 1 && item <= static_cast<int>(p.box->items().size()) ? item : 0);
    }
    for (size_t k = 0; k < list_dates_.size(); ++k) {
        const int item = s.list_dates[k].item;
        // Same range test as for the drop-downs above, since a stored position may not fit the
        // list.
        list_dates_[k]->set_list_index(item >= 1 && item <= static_cast<int>(list_dates_[k]->items().size()) ? item : 0);
    }
    c_.txt_statement_days->set_value(Value(Decimal(s.statement_age.to_int64())));
    c_.txt_months->set_value(Value(Decimal(s.account_months.to_int64())));
    c_.txt_cis_rate->set_value(Value(s.cis_rate.round(2)));
    c_.txt_code_format->set_value(Value(s.account_code_format));
    c_.txt_folder->set_value(Value(s.images_folder));
    c_.txt_qty_format->set_value(Value(s.quantity_format));
    c_.txt_each_format->set_value(Value(s.price_format));
    c_.txt_advice_text->set_value(Value(s.advice_line_text));
    c_.txt_esd_tax->set_value(Value(s.esd_tax_code));
    c_.edt_esd_text->set_value(Value(s.esd_invoice_text));
    c_.edt_reverse->set_value(Value(s.reverse_charge_text));
    // The gateway login: never shown, a stored one only as a mask; nothing at all for a
    // view-only user.
    const bool stored_user = !text::trim(s.ecsl_user_sealed).empty(),
               stored_password = !text::trim(s.ecsl_password_sealed).empty();
    // The mask is the same for every stored login, so its length tells nothing about the real one.
    // shown() recognises an untouched box by this exact text.
    c_.txt_ecsl_user->set_value(Value(std::string(stored_user && !view_only_ ? login_mask : "")));
    c_.txt_ecsl_password->set_value(Value(std::string(stored_password && !view_only_ ? login_mask : "")));
    c_.txt_ecsl_user->set_password(true);
    for (forms::TextBox* b : {c_.txt_ecsl_user, c_.txt_ecsl_password}) b->set_read_only(view_only_);
    c_.txt_ecsl_branch->set_value(Value(s.ecsl_branch));
    c_.txt_ecsl_postcode->set_value(Value(s.ecsl_postcode));
    // Comes after the general filling because it overrides stored values: a company without tax
    // gets the second item in both lists and no tax code, all locked. check_posting_method tests
    // app_notax too, so choosing another item cannot unlock the code.
    if (app().company().app_notax) {
        c_.cbo_esd_method->set_list_index(2);
        c_.cbo_esd_posting->set_list_index(2);
        c_.txt_esd_tax->set_value(Value(std::string()));
        for (forms::Control* c : std::initializer_list<forms::Control*>{c_.cbo_esd_method, c_.cbo_esd_posting, c_.txt_esd_tax})
            c->set_read_only(true);
        c_.cmd_esd_tax->set_enabled(false);
    }
}

// Fills the description labels beside the codes as well as the flags. While opening_ is set, warn
// shows no message and check_cis_rate asks no question, so opening the window is not interrupted.
void setup_sl_settings::opening_checks() {
    opening_ = true;
    for (size_t i = 0; i < accounts_.size(); ++i) check_account(i);
    check_code(*c_.txt_department, *c_.lbl_department_desc, "D", true);
    check_code(*c_.txt_payment, *c_.lbl_payment_desc, "P", false);
    check_tax_code();
    c_.txt_advice_text->set_read_only(trimmed(*c_.txt_advice_lines) == "N");
    opening_ = false;
    // The checks above colour only the accounts and miscellaneous tabs; this pass settles the
    // colour of all the pages once every flag is set.
    for (int p = 0; p < page_count; ++p) tab(static_cast<PageNo>(p));
}

// ---- checks

bool setup_sl_settings::warn(bool bad, forms::Control& c, const std::string& text, const std::string& title, Icon icon) {
    // Sets or clears the flag in every case and returns true when the input is good. The message
    // is left out for an empty text, during opening and while over_button_ is set, but the flag is
    // still recorded, so shown() and tab() see the bad input. Callers colour the tab themselves.
    flags_.set(c, bad);
    if (bad && !text.empty() && !opening_ && !over_button_) app().message_box(text, title, icon);
    return !bad;
}

// Works the colour out afresh from all the page's inputs, so correcting one of two bad inputs
// leaves the tab red. A hidden control keeps its flag but does not count: a company outside GB
// gets no red tab for a deduction account it cannot see.
void setup_sl_settings::tab(PageNo page) {
    bool bad = false;
    for (const forms::Control* c : counting_[page]) bad = bad || (c->visible() && flags_(*c));
    pages_[page]->set_fore_colour(bad ? std::optional<forms::Colour>(red) : std::nullopt);
}

void setup_sl_settings::check_yes_no(YesNo& y) {
    std::string v = text::upper(trimmed(*y.box));
    // An empty input takes its replacement letter if it has one, for example "N", and then passes.
    // Where y.empty is "" it stays empty and is flagged below.
    if (v.empty() && !y.empty.empty()) {
        v = y.empty;
        y.box->set_value(Value(v));
    }
    const bool ok = warn(v != "Y" && v != "N", *y.box, y.message, "Invalid input", y.icon);
    // The advice text can be edited only while advice lines are on. An answer that is neither Y
    // nor N leaves the lock as it was.
    if (ok && y.box == c_.txt_advice_lines) c_.txt_advice_text->set_read_only(v == "N");
    tab(y.page);
}

// The flag is set even for a drop-down that does not count for its tab, because shown() passes the
// flag on with the position.
void setup_sl_settings::check_pick(Pick& p) {
    warn(p.box->list_index() == 0, *p.box, p.message, "Input required", Icon::Stop);
    if (p.box == c_.cbo_esd_posting) check_posting_method();
    if (p.counts) tab(p.page);
}

// Ties the discount's tax code to the posting method: item 2 empties and locks the code, item 1
// opens it again unless the company has no tax, and no item changes nothing.
void setup_sl_settings::check_posting_method() {
    const int item = c_.cbo_esd_posting->list_index();
    if (item == 2) {
        c_.txt_esd_tax->set_value(Value(std::string()));
        // Run after the code is emptied so that an earlier "[code not found]" and its flag go
        // away; the user could not correct them in a locked input.
        check_tax_code();
        c_.txt_esd_tax->set_read_only(true);
        c_.cmd_esd_tax->set_enabled(false);
    } else if (item == 1 && !app().company().app_notax) {
        c_.txt_esd_tax->set_read_only(false);
        c_.cmd_esd_tax->set_enabled(true);
    }
}

// Checks one row: an empty code is judged by may_be_empty, any other is looked up in nl_ac. The
// flag, the description and the tab are then set together. Typing, the picker, opening and the
// deduction rate's offer all come through here.
void setup_sl_settings::check_account(size_t i) {
    AccountRow& r = accounts_[i];
    const std::string code = trimmed(*r.box);
    std::string desc;
    bool bad = false;
    // The account to be made is not in nl_ac until the save, so a lookup would report it as not
    // found; its code is accepted without one. Once another code has replaced it, typing the same
    // code again is an ordinary lookup.
    if (i == 8 && !cis_pending_.empty()) {
        if (code == cis_pending_) {
            flags_.set(*r.box, false);
            r.desc->set_caption("CIS deduction control");
            tab(accounts);
            return;
        }
        cis_pending_.clear();  // another account typed over the one to be made
    }
    if (code.empty()) {
        bad = !sl_account_rows()[i].may_be_empty;
        desc = bad ? "Required!" : "";
    } else {
        frame::TableVisit ac(ctx(), "nl_ac");
        ac->set_order(data::nl_ac::by_number);
        // The length is tested first, so a code of more than eight characters is reported as not
        // found without a search.
        if (code.size() <= 8 && ac->seek_exact(code)) {
            desc = text::trim(ac->text(data::nl_ac::ac_desc));
        } else {
            bad = true;
            desc = "[not found?]";
        }
    }
    flags_.set(*r.box, bad);
    r.desc->set_caption(desc);
    tab(accounts);
}

// Shared by department ("D") and payment type ("P"), which live in one table under a type letter.
// It colours the accounts tab, so it suits only inputs on that page.
void setup_sl_settings::check_code(forms::TextBox& box, forms::Label& desc, const char* type, bool required) {
    const std::string code = trimmed(box);
    bool bad = false;
    std::string shown;
    if (code.empty()) {
        bad = required;
        shown = required ? "Required!" : "";
    } else {
        frame::TableVisit cd(ctx(), "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // The key is the type letter followed by the code padded to eight characters: department
        // "SALES" is sought as "D", "SALES" and three more places, nine in all.
        if (code.size() <= 8 && cd->seek_exact(type + text::pad_right(code, 8))) {
            shown = text::trim(cd->text(data::ac_cd::cd_desc));
        } else {
            bad = true;
            shown = "[not found?]";
        }
    }
    flags_.set(box, bad);
    desc.set_caption(shown);
    tab(accounts);
}

// The flag and description are cleared first, so an empty code passes. A code that is not found is
// flagged, and shown() then passes on an empty code in its place.
void setup_sl_settings::check_tax_code() {
    const std::string code = trimmed(*c_.txt_esd_tax);
    const std::string tax_short = app().company().app_tax_short;
    flags_.set(*c_.txt_esd_tax, false);
    c_.lbl_esd_tax_desc->set_caption("");
    if (!code.empty()) {
        const int64_t n = Decimal::val(code).to_int64();
        frame::TableVisit cd(ctx(), "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        // Tax codes are stored by number in two places: 12 is sought as "T" and "12" padded to
        // eight. A shorter number is first padded on the left to two. Values such as -1 or 100 do
        // not fit and skip the search.
        if (n >= 0 && n < 100 && cd->seek_exact("T" + text::pad_right(text::pad_left(std::to_string(n), 2), 8))) {
            const std::string desc = text::trim(cd->text(data::ac_cd::cd_desc));
            c_.lbl_esd_tax_desc->set_caption(desc);
            set_help_line(tax_short + " description: " + desc);
        } else {
            flags_.set(*c_.txt_esd_tax, true);
            c_.lbl_esd_tax_desc->set_caption("[code not found]");
            set_help_line(tax_short + " code " + code + " does not exist?");
        }
    }
    tab(misc);
}

// A negative rate is corrected on the spot; a positive rate without a deduction account leads to
// the offer to make one. The account is only noted here, and nothing is written before OK.
void setup_sl_settings::check_cis_rate() {
    forms::TextBox& box = *c_.txt_cis_rate;
    const Decimal rate = amount_of(box.value());
    flags_.set(box, false);
    if (rate < Decimal(0)) {
        warn(true, box, "The deduction rate can not be less than 0%.  The input will be changed to 0%   ");
        box.set_value(Value(Decimal(0)));
        // warn has just set the flag, but the bad value is gone: -5 has become 0, so the input
        // must not stay marked.
        flags_.set(box, false);
    } else if (rate > Decimal(0) && trimmed(*accounts_[8].box).empty() && !view_only_ && !opening_) {
        if (app().message_box("Automatically create a " + app().company().app_nl + " account for CIS deductions?  ",
                              "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes) {
            // Made by OK, in the same transaction as the settings.
            cis_pending_ = sl_cis_account_code(ctx());
            // cis_pending_ is set before this and the check comes after. check_account compares
            // the two, and with the old text still in the box it would drop the pending code.
            accounts_[8].box->set_value(Value(cis_pending_));
            check_account(8);
        }
    }
    tab(invoices2);
}

// decimals is the most places allowed after the point: 2 for quantities, 4 for prices. For
// quantities "999.99" has 6 - 3 - 1 = 2 places and passes, while "9.999" has 3 and is flagged. An
// empty format passes.
void setup_sl_settings::check_format(forms::TextBox& box, int decimals) {
    const std::string f = trimmed(box);
    box.set_value(Value(f));
    flags_.set(box, false);
    if (f.find_first_not_of("9.") != std::string::npos) {
        warn(true, box,
             "The number format you have just entered contains one or more invalid characters.  You can only enter the "
             "digits '9' and a full stop (as decimal point).\r\n\r\nThe software will convert the format to that used "
             "in your country if necessary.",
             "Invalid input", Icon::Stop);
    } else if (const size_t point = f.find('.'); point != std::string::npos &&
                                                 static_cast<int>(f.size() - point - 1) > decimals) {
        // The text is chosen by whether decimals is 2, so a limit other than 2 or 4 would need a
        // message of its own.
        warn(true, box,
             decimals == 2 ? "At this time, there is a maximum of 2 decimal places allowed.  "
                           : "The price each can have a maximum of 4 decimal places only.  ",
             "Invalid input", Icon::Stop);
    }
    tab(invoices1);
}

void setup_sl_settings::check_code_format() {
    // Only trailing blanks are dropped: "AA999" passes, but a leading blank or a lower case "a" is
    // flagged.
    const std::string f = text::rtrim(text_of(c_.txt_code_format->value()));
    warn(f.find_first_not_of("A9") != std::string::npos, *c_.txt_code_format,
         "Invalid characters entered.  You can only use the characters 'A' or '9', or leave blank.");
    tab(misc);
}

void setup_sl_settings::check_folder() {
    const std::string path = trimmed(*c_.txt_folder);
    std::error_code ec;
    // The form with an error code is used so that a path that cannot be examined counts as no
    // folder instead of throwing. An empty path is allowed. There is no message, only the colour.
    flags_.set(*c_.txt_folder, !path.empty() && !std::filesystem::is_directory(path, ec));
    tab(misc);
}

// Rows with a filter open the picker limited to that account type. Setting the value from code is
// followed by an explicit check_account, so the description and flag match the new code.
void setup_sl_settings::find_account(size_t i) {
    AccountRow& r = accounts_[i];
    const Value got = r.filter.empty() ? runtime().call("find_nominal") : runtime().call("find_nominal", {Value(r.filter)});
    const std::string code = text::trim(text_of(got));
    if (code.empty()) {
            runtime().set_focus(*r.box);
            return;
        }
    r.box->set_value(Value(code));
    check_account(i);
    // Focus goes to the next row: 6 leads to 7, and 7 to the deduction account (8) if it is
    // visible, else to the minimum postings input, where 8 leads as well.
    if (i + 1 < 8) runtime().set_focus(*accounts_[i + 1].box);
    else if (i == 7 && accounts_[8].box->visible()) runtime().set_focus(*accounts_[8].box);
    else runtime().set_focus(*c_.txt_minimum);
}

// The same course as find_account for department and payment type: no choice returns to the input
// unchanged, while a choice is filled in, checked, and focus goes to next.
void setup_sl_settings::find_code(forms::TextBox& box, forms::Label& desc, const char* type, bool required,
                                  const char* picker, forms::Control& next) {
    const std::string got = text::trim(text_of(app().call(picker)));
    if (got.empty()) {
        runtime().set_focus(box);
        return;
    }
    box.set_value(Value(got));
    check_code(box, desc, type, required);
    runtime().set_focus(next);
}

// ---- OK

SlSettings setup_sl_settings::shown() const {
    // Builds the settings from the inputs on a fresh copy, leaving loaded_ alone, so a second OK
    // after a refusal starts again from what was read and gathers no leftovers.
    SlSettings s = loaded_;
    for (size_t i = 0; i < 9; ++i) s.*sl_account_rows()[i].field = trimmed(*accounts_[i].box);
    s.default_department = text::rtrim(text_of(c_.txt_department->value()));
    s.payment_type = text::rtrim(text_of(c_.txt_payment->value()));
    for (const YesNo& y : yes_no_) {
        const std::string v = text::left(trimmed(*y.box), 1);
        std::string& field = s.*y.field;
        // With pos 0 the letter replaces the whole text. Otherwise only its own character changes,
        // since other switches share the text.
        if (!y.pos) {
            field = v;
            continue;
        }
        // A stored text may be shorter than the position: "YN" with pos 5 is first extended with
        // blanks to five characters, then index 4 is set. Without this the write would fall
        // outside the string.
        if (static_cast<int>(field.size()) < y.pos) field.resize(y.pos, ' ');
        field[y.pos - 1] = v.empty() ? ' ' : v[0];
    }
    // A flagged switch is listed by field and position, because one letter in a shared text has no
    // room for a flag of its own.
    for (const YesNo& y : yes_no_)
        if (flags_(*y.box)) s.marked_flags.emplace_back(y.field, y.pos);
    for (const Pick& p : picks_) s.*p.field = Choice{p.box->list_index(), flags_(*p.box)};
    for (size_t k = 0; k < list_dates_.size(); ++k)
        s.list_dates[k] = Choice{list_dates_[k]->list_index(), flags_(*list_dates_[k])};
    for (const Counter& k : counters_) s.*k.field = amount_of(k.box->value());
    s.statement_age = amount_of(c_.txt_statement_days->value());
    s.account_months = amount_of(c_.txt_months->value());
    s.cis_rate = amount_of(c_.txt_cis_rate->value());
    s.account_code_format = text::rtrim(text_of(c_.txt_code_format->value()));
    // A folder that failed its check is passed on as empty, not as typed; the tax code below is
    // treated the same way.
    s.images_folder = flags_(*c_.txt_folder) ? std::string() : trimmed(*c_.txt_folder);
    s.quantity_format = trimmed(*c_.txt_qty_format);
    s.price_format = trimmed(*c_.txt_each_format);
    s.advice_line_text = text_of(c_.txt_advice_text->value());
    s.esd_tax_code = flags_(*c_.txt_esd_tax) ? std::string() : trimmed(*c_.txt_esd_tax);
    s.esd_invoice_text = text::trim(text_of(c_.edt_esd_text->value()));
    s.reverse_charge_text = text_of(c_.edt_reverse->value());
    // A box that still holds the mask keeps the stored login; what was typed after the
    // mask, rather than over it, is the new login without the mask.
    const auto typed = [](const std::string& shown) -> std::optional<std::string> {
        const std::string_view mask = login_mask;
        // Only an untouched mask gives no value. An emptied box differs from it: it yields an
        // empty text, which counts as typed.
        if (shown == mask) return std::nullopt;
        // Both sizes are in bytes, so the cut falls exactly behind the mask although a bullet
        // takes several bytes.
        return text::trim(shown.starts_with(mask) ? shown.substr(mask.size()) : shown);
    };
    if (auto u = typed(text_of(c_.txt_ecsl_user->value()))) s.ecsl_user_typed = *u;
    if (auto p = typed(text_of(c_.txt_ecsl_password->value()))) s.ecsl_password_typed = *p;
    s.ecsl_branch = trimmed(*c_.txt_ecsl_branch);
    s.ecsl_postcode = trimmed(*c_.txt_ecsl_postcode);
    // The box is compared once more, so no account is asked for when the pending code is no longer
    // the one shown.
    s.create_cis_account = !cis_pending_.empty() && trimmed(*accounts_[8].box) == cis_pending_;
    return s;
}

// Takes the inputs through shown(), then the account test, then the save; each failure returns
// with the window open and the inputs as they are.
void setup_sl_settings::ok() {
    // Leaves before shown() is called. The login boxes of a view-only user are empty, and shown()
    // would take that as typed text.
    if (view_only_) {
        Release();
        return;
    }
    const std::string title = app().company().app_sl + " Settings";
    const SlSettings s = shown();
    // fault->row is an index into accounts_, the same order as sl_account_rows().
    if (auto fault = sl_settings_fault(ctx(), s)) {
        flags_.set(*accounts_[fault->row].box, true);
        tab(accounts);
        // Pages are numbered from 0 in PageNo but from 1 in the page frame, so accounts (1) is
        // page 2. The page is brought up before the message, so the user sees the red input, and
        // focus follows once the message is closed.
        pgf_.set_active_page(accounts + 1);
        app().message_box(fault->message, title, Icon::Stop);
        runtime().set_focus(*accounts_[fault->row].box);
        return;
    }
    auto saved = sl_settings_save(ctx(), s);
    if (!saved) {
        app().message_box(saved.reason(), title, Icon::Stop);
        return;
    }
    app().refresh_company();
    Release();
}

}  // namespace acc::sales
