// The nominal ledger settings window: its three pages, the load and the help lines (the
// checks and the save are in setup_nl_settings_save.cpp).
#include "nominal/windows/setup_nl_settings.h"
#include "nominal/windows/setup_nl_settings_parts.h"

#include <filesystem>

#include "frame/procs/diary.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::nominal {

using namespace settings_parts;

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;
namespace ac_st = data::ac_st;
using data::SettingSlot;

// The order is fixed by the stored setting: load() uses nl_period_type directly as the 1-based
// list position, so moving a text would give existing companies another type.
const char* const period_types[] = {"Weekly", "Calendar Month", "4/5 Weeks: 445", "Quarterly", "Custom", "No periods"};
// Here the stored number is one less than the list position: 0 is "None" and 2 is "Making Tax
// Digital". load() adds the 1.
const char* const methods[] = {"None", "Old style XML", "Making Tax Digital", "Making Tax Digital with Spreadsheet"};
// The stored value is the list position itself; a value of 0 or less is shown as the third entry,
// "Start of last month to today".
const char* const statement_dates[] = {"This month",
                                       "Last month",
                                       "Start of last month to today",
                                       "Whole of last month and this month",
                                       "Two months ago up to today",
                                       "Three months ago up to today",
                                       "Four months ago up to today"};
// Stored as the list position, 1 to 3. Any other value leaves the list with nothing chosen.
const char* const new_cash[] = {"Do not show reconcile option", "Show reconcile option (not reconciled)",
                                "Show reconcile option (as reconciled)"};

// Every field the window reads and writes, in the order of the save.
const std::vector<SettingSlot>& window_fields() {
    // load() reads this whole list in one call and then takes single values by key, so a field
    // shown in the window has to be listed here to be read. The counters of page 1 are not in it.
    // Being static, the list is built once and the returned reference stays valid.
    static const std::vector<SettingSlot> f = {
        ac_st::nl_default_sales_analysis, ac_st::nl_default_purchase_analysis, ac_st::nl_default_tax_code,
        ac_st::nl_periods_in_year, ac_st::nl_default_sales_payment, ac_st::nl_default_purchase_payment, ac_st::nl_asset_account,
        ac_st::nl_depreciation_account, ac_st::nl_period_type, ac_st::nl_accumulated_account, ac_st::nl_depreciation_basis,
        ac_st::nl_till_float, ac_st::nl_opening_balances, ac_st::nl_allow_edit, ac_st::nl_retained_profit_name, ac_st::nl_allow_delete,
        ac_st::nl_revaluation, ac_st::nl_statement_dates, ac_st::nl_capital_name, ac_st::nl_statement_order, ac_st::nl_suspense,
        ac_st::tax_period_length, ac_st::analysis_linked, ac_st::tax_period_unit, ac_st::nl_cross_reconcile, ac_st::nl_images_folder,
        ac_st::nl_new_cash_reconcile, ac_st::nl_tran_desc_parts, ac_st::tax_gateway_user, ac_st::tax_submission_live,
        ac_st::tax_gateway_password, ac_st::tax_submission_method, ac_st::nl_transfer_retained, ac_st::nl_retained_profit,
        ac_st::nl_dividends, ac_st::nl_corporation_tax, ac_st::tax_last_period_end, ac_st::tax_scheme_sales,
        ac_st::tax_flat_rate_scheme, ac_st::tax_annual_accounting, ac_st::tax_scheme_purchases, ac_st::tax_flat_rate,
        ac_st::advance_payments_reporting, ac_st::advance_payments_tax};
    return f;
}

}  // namespace

// The pages are made through `pgf_`, so it has to be declared before them in the class: members
// are initialised in the order of their declaration, whatever the order written here.
setup_nl_settings::setup_nl_settings()
    : Window("setup_nl_settings"),
      lbl_warning_(add<forms::Label>("lbl_warning",
                                     "WARNING:  MAKE SURE NO ONE IS USING THE ACCOUNTS SYSTEM WHILE IN THIS OPTION!")),
      pgf_(add<forms::PageFrame>("pgf")),
      page1_(pgf_.add_page("page1", "Counters and Sales Tax/VAT")),
      page2_(pgf_.add_page("page2", "Default Accounts")),
      page3_(pgf_.add_page("page3", "Miscellaneous")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"ac_st", "nl_ac"});
    // Without a close box the user leaves by OK or Cancel, so it is clear whether the entries are
    // to be saved.
    set_close_box(false);
    set_width(900);
    set_height(600);
    lbl_warning_.move(10, 8, 880, 22);
    lbl_warning_.set_help_text(
        "It is VERY important that no one uses the currently selected company/organization while you are using this "
        "option.");
    pgf_.move(10, 36, 880, 510);
    cmd_ok_.move(600, 556, 90, 28);
    cmd_help_.move(700, 556, 90, 28);
    cmd_cancel_.move(800, 556, 90, 28);
    cmd_ok_.set_help_text("Save any changes and then exit this form.");
    cmd_help_.set_help_text("Display further help information for this set up option.");
    cmd_cancel_.set_help_text("Exit this form without saving any changes.");
    cmd_cancel_.set_cancel(true);
    // The flag is true while the pointer is over Help or Cancel, the two buttons that do not save.
    // OK is left out on purpose of the loop, because pressing it goes through ok() and its entries
    // count.
    for (forms::Button* b : {&cmd_help_, &cmd_cancel_}) {
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    cmd_ok_.on_click = [this] { ok(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    // Cancel releases the window directly and does not pass through ok().
    cmd_cancel_.on_click = [this] { Release(); };
    // The pages come before wire_checks(): building them fills the control pointers in `c_`,
    // `counters_`, `accounts_` and `includes_`, through which the rest of the window reaches its
    // controls.
    build_page1(page1_);
    build_page2(page2_);
    build_page3(page3_);
    wire_checks();
}

// ---- building the pages

namespace {
// A caption and its input on a placed page; the caption is handed back in `caption`.
template <class T>
T& row(forms::Page& p, forms::Label*& caption, const char* label, const std::string& text, const char* name, int top,
       int input_left, int width, Value initial = Value(std::string())) {
    // `caption` is a reference to the caller's pointer, so the new label lands directly in the
    // member passed in.
    caption = &p.add<forms::Label>(label, text);
    // The label starts at 10 and ends 5 short of the input: with the input at 240 it is 225 wide
    // and ends at 235.
    caption->move(10, top, input_left - 15, 20);
    T* c;
    // The choice has to be made while compiling, since a text box pointer can't be assigned to a
    // `c` of another type. Only text boxes take `initial`; for other controls it is ignored.
    if constexpr (std::is_same_v<T, forms::TextBox>) c = &p.add<forms::TextBox>(name, std::move(initial));
    else c = &p.add<T>(name);
    c->move(input_left, top, width, 22);
    return *c;
}
forms::ComboBox& combo(forms::Page& p, forms::Label*& caption, const char* label, const std::string& text,
                       const char* name, int top, int left, int width, std::initializer_list<const char*> items) {
    auto& c = row<forms::ComboBox>(p, caption, label, text, name, top, left, width);
    int n = 0;
    // Each item's value is its 1-based position, so value and list position agree, and load() can
    // choose an item by number.
    for (const char* i : items) c.add_item(i, Value(++n));
    return c;
}
forms::TextBox& letter(forms::Page& p, forms::Label*& caption, const char* label, const std::string& text,
                       const char* name, int top, int left) {
    // The box starts with one space and not empty; load() keeps to the same width by padding the
    // stored letter to one character.
    auto& b = row<forms::TextBox>(p, caption, label, text, name, top, left, 24, Value(std::string(1, ' ')));
    b.set_format("!");
    b.set_max_length(1);
    return b;
}
// A note beside the inputs.
forms::Label& note(forms::Page& p, const char* name, const char* text, int left, int top, int width, int height) {
    auto& l = p.add<forms::Label>(name, text);
    l.move(left, top, width, height);
    return l;
}
}  // namespace

void setup_nl_settings::build_page1(forms::Page& p) {
    // The order of these rows is shared with the counter slots in load(), which fills the boxes by
    // index. A counter added or moved here has to be added or moved there as well, or a number
    // appears beside the wrong caption.
    const char* counters[][3] = {{"lbl_next_journal", "Next journal number", "txt_next_journal"},
                                 {"lbl_next_group", "Next transaction number", "txt_next_group"},
                                 {"lbl_next_recurring", "Next recurring journal no.", "txt_next_recurring"},
                                 {"lbl_next_asset", "Next fixed asset reference", "txt_next_asset"},
                                 {"lbl_next_account", "Next account number", "txt_next_account"}};
    for (int i = 0; i < 5; ++i) {
        Counter& k = counters_[i];
        // The rows are 26 apart, so the five boxes stand at 10, 36, 62, 88 and 114, and the note
        // at 142 clears the last one.
        k.box = &row<forms::TextBox>(p, k.caption, counters[i][0], counters[i][1], counters[i][2], 10 + 26 * i, 200, 90);
        k.box->set_read_only(true);
        k.box->set_help_text("This is for information only, and can not be edited.");
        // The label's name is made from the box's name, for example "txt_next_journal_system",
        // which keeps the names on the page distinct.
        k.system = &p.add<forms::Label>(std::string(counters[i][2]) + "_system", "system");
        k.system->move(295, 10 + 26 * i, 50, 20);
    }
    note(p, "lbl_counters_note", "The counters above are displayed for information only, they can not be edited.", 10,
         142, 420, 36);
    c_.txt_tax_length = &row<forms::TextBox>(p, c_.lbl_tax_length, "lbl_tax_length", "Sales Tax/VAT Period",
                                             "txt_tax_length", 190, 200, 50, Value(Decimal(0)));
    // This list continues the length box on the same row and has no caption of its own, so it is
    // made directly and not by combo(), which would add one. The values are again the positions 1
    // to 4.
    auto& unit = p.add<forms::ComboBox>("cbo_tax_unit");
    c_.cbo_tax_unit = &unit;
    unit.move(255, 190, 130, 22);
    for (int i = 0; i < 4; ++i) unit.add_item(tax_units[i], Value(i + 1));
    // Starting with an empty Date makes the box hold a date value from the beginning and not a
    // text; load() puts a date there too.
    c_.txt_last_end = &row<forms::TextBox>(p, c_.lbl_last_end, "lbl_last_end", "Last VAT period end date",
                                           "txt_last_end", 216, 200, 100, Value(Date()));
    c_.cmd_find_last_end = &p.add<forms::Button>("cmd_find_last_end", "F");
    c_.cmd_find_last_end->move(305, 215, 24, 22);
    // Both scheme lists use the same two texts, so a stored number means the same for sales and
    // purchases.
    c_.cbo_scheme_sales = &combo(p, c_.lbl_scheme_sales, "lbl_scheme_sales", "Sales scheme", "cbo_scheme_sales", 242,
                                 200, 160, {tax_scheme[0], tax_scheme[1]});
    c_.cbo_scheme_purchases = &combo(p, c_.lbl_scheme_purchases, "lbl_scheme_purchases", "Purchase scheme",
                                     "cbo_scheme_purchases", 268, 200, 160, {tax_scheme[0], tax_scheme[1]});
    // "No" is position 1 and "Yes" position 2, while the setting holds 0 and 1; load() adds 1 when
    // it chooses the item.
    c_.cbo_advance = &combo(p, c_.lbl_advance, "lbl_advance", "Report advance payments", "cbo_advance", 304, 200, 70,
                            {"No", "Yes"});
    // The caption stands in the middle of the row, to the right of the first list. combo() puts
    // its caption at the left edge, so label and list are made one by one here.
    auto& calc = p.add<forms::ComboBox>("cbo_advance_tax");
    c_.cbo_advance_tax = &calc;
    c_.lbl_advance_tax = &note(p, "lbl_advance_tax", "Calculate VAT", 280, 304, 100, 20);
    calc.move(385, 304, 70, 22);
    calc.add_item("No", Value(1));
    calc.add_item("Yes", Value(2));

    // The United Kingdom's submission settings.
    c_.lbl_uk_heading = &note(p, "lbl_uk_heading",
                              "Items below are only required if you intend to submit your VAT100 returns directly from "
                              "Velmorant Accounts.",
                              470, 10, 400, 36);
    auto& method = row<forms::ComboBox>(p, c_.lbl_method, "lbl_method", "HMRC Submission Method", "cbo_method", 52, 640, 230);
    c_.cbo_method = &method;
    // row() has just put this caption at the left edge, 625 wide (640 less 15). Without the move
    // it would lie across the left column.
    c_.lbl_method->move(470, 52, 165, 20);
    for (int i = 0; i < 4; ++i) method.add_item(methods[i], Value(i + 1));
    // Makes a row of the right-hand column: caption at 470, input at 640. The written return type
    // matters: a plain `auto` return would drop the reference and hand back a copy instead of the
    // control on the page.
    auto place_right = [&](forms::Label*& caption, const char* label, const char* text, const char* name, int top,
                           int width) -> forms::TextBox& {
        caption = &note(p, label, text, 470, top, 165, 20);
        auto& b = p.add<forms::TextBox>(name, Value(std::string()));
        b.move(640, top, width, 22);
        return b;
    };
    c_.txt_gateway_user = &place_right(c_.lbl_gateway_user, "lbl_gateway_user", "HMRC VAT Gateway user ID",
                                       "txt_gateway_user", 78, 230);
    c_.txt_gateway_user->set_max_length(64);
    auto& pw = place_right(c_.lbl_gateway_password, "lbl_gateway_password", "HMRC VAT Gateway P/word",
                           "txt_gateway_password", 104, 230);
    c_.txt_gateway_password = &pw;
    // The same 64 is told to the user in the note below, so the two have to change together.
    pw.set_max_length(64);
    pw.set_password(true);
    c_.lbl_password_note = &note(p, "lbl_password_note",
                                 "(password should be a minimum of 10 characters, the maximum allowed is 64)", 470, 127,
                                 400, 29);  // two lines
    // The first two entries are addresses of the pointers in `c_`, which lets one loop fill three
    // pairs of members. The boxes follow each other at steps of 26: 156, 182 and 208.
    for (auto [caption, box, label, text, name, top] :
         std::initializer_list<std::tuple<forms::Label**, forms::TextBox**, const char*, const char*, const char*, int>>{
             {&c_.lbl_test, &c_.txt_test, "lbl_test", "Run in TEST mode?", "txt_test", 156},
             {&c_.lbl_annual, &c_.txt_annual, "lbl_annual", "Annual Accounting Scheme?", "txt_annual", 182},
             {&c_.lbl_flat, &c_.txt_flat, "lbl_flat", "VAT Flat Rate Scheme?", "txt_flat", 208}}) {
        // Unlike the boxes made by letter(), these start with an empty text; load() pads the
        // annual and flat rate letters to one character itself.
        auto& b = place_right(*caption, label, text, name, top, 24);
        *box = &b;
        b.set_format("!");
        b.set_max_length(1);
    }
    c_.txt_flat_rate = &place_right(c_.lbl_flat_rate, "lbl_flat_rate", "Percentage charged", "txt_flat_rate", 234, 60);
    // place_right() starts each box with an empty text, so the rate is given a number here and the
    // box holds a Decimal before load() runs.
    c_.txt_flat_rate->set_value(Value(Decimal(0)));
    c_.lbl_flat_pct = &note(p, "lbl_flat_pct", "%", 705, 234, 20, 20);
    c_.cmd_reauthorise = &p.add<forms::Button>("cmd_reauthorise", "   Re-authorise MTD VAT Access");
    c_.cmd_reauthorise->move(470, 266, 280, 28);
}

void setup_nl_settings::build_page2(forms::Page& p) {
    // The position of a row is used elsewhere: Init() renames the caption at index 2 and
    // set_help_texts() keeps its texts in the same order. A row inserted here has to be followed
    // in both. The third value goes into the row's `type`; 0 means none is named, and only the
    // last four rows name one.
    static const struct {
        const char* caption;
        SettingSlot slot;
        int type;
    } rows[16] = {{"Sales Analysis codes", ac_st::nl_default_sales_analysis, 0},
                  {"Purchase Analysis codes", ac_st::nl_default_purchase_analysis, 0},
                  {"VAT codes", ac_st::nl_default_tax_code, 0},
                  {"Payment types for Sales", ac_st::nl_default_sales_payment, 0},
                  {"Payment types for Purchases", ac_st::nl_default_purchase_payment, 0},
                  {"Asset Types: Asset A/c", ac_st::nl_asset_account, 0},
                  {"Asset Types: Depn. Debits", ac_st::nl_depreciation_account, 0},
                  {"Asset Types: Depn. Credits", ac_st::nl_accumulated_account, 0},
                  {"Till Cash Float Account", ac_st::nl_till_float, 0},
                  {"Opening Balances", ac_st::nl_opening_balances, 0},
                  {"Currency Revalue Loss/Gain", ac_st::nl_revaluation, 0},
                  {"Suspense Account", ac_st::nl_suspense, 0},
                  {"Transfer to Retained Profit", ac_st::nl_transfer_retained, income},
                  {"Retained Profit", ac_st::nl_retained_profit, equity},
                  {"Dividends Liability", ac_st::nl_dividends, liability},
                  {"Corporation Tax Liability", ac_st::nl_corporation_tax, liability}};
    for (int i = 0; i < 16; ++i) {
        // Control names count from 1 and indexes from 0: the box "txt_acc1" belongs to
        // `accounts_[0]`, "txt_acc16" to `accounts_[15]`.
        const std::string n = std::to_string(i + 1);
        const int top = 10 + 28 * i;
        AccountRow& r = accounts_[i];
        r.slot = rows[i].slot;
        r.type = rows[i].type;
        r.caption = &p.add<forms::Label>("lbl_acc" + n, rows[i].caption);
        r.caption->move(10, top, 210, 20);
        // Eight spaces, the full length of an account number in this box, the same width the find
        // button pads to.
        r.box = &p.add<forms::TextBox>("txt_acc" + n, Value(std::string(8, ' ')));
        r.box->move(225, top, 90, 22);
        r.box->set_format("!");
        r.box->set_max_length(8);
        r.find = &p.add<forms::Button>("cmd_acc" + n, "F");
        r.find->move(320, top, 24, 22);
        r.desc = &p.add<forms::Label>("lbl_accdesc" + n);
        r.desc->move(350, top, 520, 20);
        // `i` is captured by value because the handler runs long after the loop has ended. It
        // returns true whatever check_account() finds, so the answer to the event itself does not
        // depend on the account being accepted.
        r.box->on_valid = [this, i] {
            check_account(i);
            return true;
        };
        r.find->on_click = [this, i] {
            Value v = app().call("find_nominal");
            // An empty answer means that no account was picked: the box, its description and the
            // focus stay as they were.
            if (text::trim(text_of(v)).empty()) return;
            // The number is trimmed and then filled up to eight characters, so "1200" goes in with
            // four spaces after it.
            accounts_[i].box->set_value(Value(text::pad_right(text::trim(v.text()), 8)));
            // Called here directly, so a picked account goes through the same check as a typed
            // one.
            check_account(i);
            // Moves on to the next row to speed up filling the page. The test keeps the last row,
            // index 15, from reaching past the end of `accounts_`.
            if (i < 15) runtime().set_focus(*accounts_[i + 1].box);
        };
    }
}

void setup_nl_settings::build_page3(forms::Page& p) {
    // combo() takes a braced list and not an array, so the texts are named one by one. A type
    // added to `period_types` has to be added here too, and to the range test in load().
    c_.cbo_period_type = &combo(p, c_.lbl_period_type, "lbl_period_type", "Account period type", "cbo_period_type", 10,
                                240, 170,
                                {period_types[0], period_types[1], period_types[2], period_types[3], period_types[4],
                                 period_types[5]});
    c_.txt_nperiods = &row<forms::TextBox>(p, c_.lbl_nperiods, "lbl_nperiods", "Number of periods in year",
                                           "txt_nperiods", 36, 240, 50, Value(Decimal(0)));
    c_.lbl_nperiods_note = &note(p, "lbl_nperiods_note", "(maximum is 99)", 295, 36, 120, 20);
    c_.cbo_depreciation = &combo(p, c_.lbl_depreciation, "lbl_depreciation", "Depreciation calculated by",
                                 "cbo_depreciation", 62, 240, 170, {"Account Period", "Date"});
    c_.txt_profit_name = &row<forms::TextBox>(p, c_.lbl_profit_name, "lbl_profit_name", "Name of Retained Profit A/c.",
                                              "txt_profit_name", 88, 240, 320);
    // The limit matches the 40 characters to which load() cuts the stored name; the capital
    // account's name below follows the same rule.
    c_.txt_profit_name->set_max_length(40);
    c_.txt_capital_name = &row<forms::TextBox>(p, c_.lbl_capital_name, "lbl_capital_name", "Name of Capital Account",
                                               "txt_capital_name", 114, 240, 320);
    c_.txt_capital_name->set_max_length(40);
    // As with the other "No"/"Yes" lists, position 1 stands for a stored 0 and position 2 for a
    // stored 1.
    c_.cbo_allow_edit = &combo(p, c_.lbl_allow_edit, "lbl_allow_edit", "Allow journals to be edited", "cbo_allow_edit",
                               140, 240, 80, {"No", "Yes"});
    c_.cbo_allow_delete = &combo(p, c_.lbl_allow_delete, "lbl_allow_delete", "Allow journals to be deleted",
                                 "cbo_allow_delete", 166, 240, 80, {"No", "Yes"});
    c_.lbl_journals_note = &note(p, "lbl_journals_note",
                                 "(these both refer to journals that have not been posted manually, but automatically "
                                 "by a customer invoice, write off, etc.)",
                                 330, 140, 540, 48);
    // load() keeps the letter first shown here in `link_was_` as well, apart from the box, so the
    // opening state survives the user's typing.
    c_.txt_link = &letter(p, c_.lbl_link, "lbl_link", "Link sales/purchase analysis", "txt_link", 196, 240);
    c_.lbl_link_note = &note(p, "lbl_link_note", "(IMPORTANT: see 'Help' for details of this setting)", 270, 196, 400, 20);
    // The seven texts are again named singly; the position chosen is the stored number, so new
    // entries belong at the end.
    c_.cbo_statement_dates = &combo(p, c_.lbl_statement_dates, "lbl_statement_dates", "Cash/bank statement dates",
                                    "cbo_statement_dates", 222, 240, 270,
                                    {statement_dates[0], statement_dates[1], statement_dates[2], statement_dates[3],
                                     statement_dates[4], statement_dates[5], statement_dates[6]});
    c_.txt_cross = &letter(p, c_.lbl_cross, "lbl_cross", "Allow cross reconciliation", "txt_cross", 248, 240);
    c_.lbl_cross_note = &note(p, "lbl_cross_note", "(IMPORTANT: see 'Help' for details of this setting)", 270, 248, 400, 20);
    c_.cbo_order = &combo(p, c_.lbl_order, "lbl_order", "List cash/bank transactions", "cbo_order", 274, 240, 190,
                          {"in Ascending order", "in Descending order"});
    note(p, "lbl_include", "When transactions are created from customer or supplier transactions, include:", 10, 304,
         600, 20);
    // The order is that of the letters in the setting nl_tran_desc_parts: the first box belongs to
    // the first character and so on. A stored "YNYN" ticks the account reference and the
    // transaction reference.
    const char* boxes[][2] = {{"chk_inc_accno", "Account Reference"},
                              {"chk_inc_type", "Transaction Type"},
                              {"chk_inc_ref", "Transaction Reference"},
                              {"chk_inc_desc", "Transaction Description"}};
    for (int i = 0; i < 4; ++i) {
        includes_[i] = &p.add<forms::CheckBox>(boxes[i][0], boxes[i][1]);
        // Steps of 215 with a width of 205 put the boxes at 10, 225, 440 and 655, with a gap of 10
        // between them.
        includes_[i]->move(10 + 215 * i, 326, 205, 22);
    }
    c_.cbo_new_cash = &combo(p, c_.lbl_new_cash, "lbl_new_cash", "New Cash/Bank Transactions", "cbo_new_cash", 358,
                             240, 300, {new_cash[0], new_cash[1], new_cash[2]});
    c_.txt_path = &row<forms::TextBox>(p, c_.lbl_path, "lbl_path", "Path for scanned documents", "txt_path", 388, 240,
                                       360);
    c_.txt_path->set_max_length(100);
    c_.cmd_path = &p.add<forms::Button>("cmd_path", "Find path for scanned documents");
    c_.cmd_path->move(605, 387, 265, 24);
    c_.lbl_path_note = &note(p, "lbl_path_note", "(for journals only, not assets)", 240, 414, 240, 20);
    // Made with the page but hidden by load(), so the window does not open with this warning
    // showing.
    c_.lbl_path_missing = &note(p, "lbl_path_missing", "Path does not exist!", 490, 414, 200, 20);
}

// ---- opening

bool setup_nl_settings::uk() const { return app().company().app_istax && text::trim(app().company().app_iso3166_3) == "GBR"; }
// Entry 0 is left out of the test: with the entries 1 to 3 all empty the company has a single tax
// level. load() shows the advance payment fields only then.
bool setup_nl_settings::single_tax_level() const {
    const auto& l = app().company().app_tax_level;
    return l[1].empty() && l[2].empty() && l[3].empty();
}
// A hidden control does not count as flagged, whatever its flag says. So the United Kingdom fields
// and the advance payment fields can't hold anything up in a company where the user can't see
// them.
bool setup_nl_settings::flagged(const forms::Control& c) const {
    return c.visible() && flags_(c);
}

bool setup_nl_settings::Load() {
    frame::setup(*this);
    set_modal(true);
    return true;
}

bool setup_nl_settings::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const frame::CompanyContext& co = app().company();
    // Read before the caption is put together, which adds "(VIEW ONLY)" by it.
    view_only_ = app().rights().view_only(company::Area::setup);
    set_caption(co.app_nl + "  -  " + "Settings" + (view_only_ ? "  (VIEW ONLY)" : ""));
    const std::string tax_short = co.app_tax_short, tax = co.app_tax;
    (*c_.lbl_scheme_sales).set_caption(nl_sales_source(app()) + " " + tax_short + " accounting scheme");
    (*c_.lbl_scheme_purchases).set_caption(nl_purchase_source(app()) + " " + tax_short + " accounting scheme");
    (*c_.lbl_last_end).set_caption("Last " + tax_short + " period end date");
    // Index 2 is the "VAT codes" row of build_page2(); its fixed caption gives way to the
    // company's own name for the tax. If the rows are moved, this index has to follow.
    accounts_[2].caption->set_caption(tax + " codes");
    (*c_.lbl_advance_tax).set_caption("Calculate " + tax_short);
    set_help_texts();
    set_help_line("");
    // Comes last because load() runs checks that may show a message, and by then the captions and
    // help texts are in place.
    load();
    return true;
}

void setup_nl_settings::Unload() {
    frame::update_form_data(*this);
}

void setup_nl_settings::load() {
    // Raised while the controls are being filled, so that the filling can be told from the user's
    // own entries. It is lowered for the two checks that are to act as usual during the opening,
    // and for good at the end; a return added in between would leave it raised.
    opening_ = true;
    // One read fetches the values of all listed fields, and the rest of the method takes them from
    // `loaded_` and not from the table.
    loaded_ = read_slot_values(ctx(), window_fields());
    // The written return type keeps this a reference into `loaded_`; a plain `auto` return would
    // copy the value at each use.
    auto v = [this](SettingSlot s) -> const Value& { return loaded_[key_of(s)]; };
    auto set = [](forms::Control* c, Value value) { c->set_value(std::move(value)); };
    // A position outside the list chooses nothing (0) instead of reaching past the items: a stored
    // 9 in a list of seven shows an empty list.
    auto pick = [](forms::ComboBox* combo, int position) {
        forms::ComboBox& c = *combo;
        c.set_list_index(position >= 1 && position <= static_cast<int>(c.items().size()) ? position : 0);
    };
    // Counters (shown only).
    {
        db::Cursor& s = session().get("ac_st");
        // In the order of the rows built by build_page1(), as the two are matched by index. Where
        // a counter's record is not found the box stays empty, so that it can't be taken for a
        // counter standing at 0.
        const SettingSlot counters[] = {data::counter::nl_posting, data::counter::nl_group, data::counter::nl_recurring,
                                        data::counter::nl_asset, data::counter::nl_account};
        for (int i = 0; i < 5; ++i)
            set(counters_[i].box, Value(s.go(counters[i]) ? s.number("st_num").str(8) : std::string()));
    }
    // The stored value is not shown directly: its first 8 characters go through get_nl_accno(),
    // and the box gets that result trimmed.
    for (AccountRow& r : accounts_)
        r.box->set_value(Value(text::trim(get_nl_accno(ctx(), text::left(text_of(v(r.slot)), 8)))));
    set(c_.txt_nperiods, Value(Decimal(int_of(v(ac_st::nl_periods_in_year)))));
    const int type = int_of(v(ac_st::nl_period_type));
    // A number outside 1 to 6, such as the 0 of a setting not filled in, is shown as 6, "No
    // periods".
    pick(c_.cbo_period_type, type >= 1 && type <= 6 ? type : 6);
    // No substitute is used here: a value other than 1 or 2 leaves the list with nothing chosen.
    pick(c_.cbo_depreciation, int_of(v(ac_st::nl_depreciation_basis)));
    set(c_.txt_profit_name, Value(text::left(text_of(v(ac_st::nl_retained_profit_name)), 40)));
    // The setting counts from 0 and the list from 1, so 0 chooses "No" and 1 chooses "Yes". The
    // delete setting below works the same way.
    pick(c_.cbo_allow_edit, int_of(v(ac_st::nl_allow_edit)) + 1);
    pick(c_.cbo_allow_delete, int_of(v(ac_st::nl_allow_delete)) + 1);
    const int dates = int_of(v(ac_st::nl_statement_dates));
    // With nothing stored the third entry is shown: 0 becomes 3, while a stored 5 stays 5.
    pick(c_.cbo_statement_dates, dates > 0 ? dates : 3);
    set(c_.txt_capital_name, Value(text::left(text_of(v(ac_st::nl_capital_name)), 40)));
    pick(c_.cbo_order, int_of(v(ac_st::nl_statement_order)));
    set(c_.txt_tax_length, Value(Decimal(int_of(v(ac_st::tax_period_length)))));
    // Kept before the padding, so `link_was_` holds the flag just as flag_of() gives it.
    link_was_ = flag_of(v(ac_st::analysis_linked));
    set(c_.txt_link, Value(text::pad_right(link_was_, 1)));
    pick(c_.cbo_tax_unit, int_of(v(ac_st::tax_period_unit)));
    set(c_.txt_cross, Value(text::pad_right(flag_of(v(ac_st::nl_cross_reconcile)), 1)));
    set(c_.txt_path, Value(text::trim(text_of(v(ac_st::nl_images_folder)))));
    (*c_.lbl_path_missing).set_visible(false);
    pick(c_.cbo_new_cash, int_of(v(ac_st::nl_new_cash_reconcile)));
    // Padding to 4 makes the four index reads below valid for a short or empty setting. A stored
    // "Y" becomes "Y" and three spaces and ticks only the first box.
    const std::string parts = text::pad_right(text_of(v(ac_st::nl_tran_desc_parts)), 4);
    for (int i = 0; i < 4; ++i) set(includes_[i], Value(parts[i] == 'Y'));

    // The right-hand column of page 1 is shown or hidden as a whole. A control added to that
    // column has to be added to this list, or it would stay visible for companies outside the
    // United Kingdom.
    for (forms::Control* n : std::initializer_list<forms::Control*>{c_.lbl_uk_heading, c_.lbl_method, c_.cbo_method, c_.lbl_gateway_user, c_.txt_gateway_user,
                          c_.lbl_gateway_password, c_.txt_gateway_password, c_.lbl_password_note, c_.lbl_test, c_.txt_test,
                          c_.lbl_annual, c_.txt_annual, c_.lbl_flat, c_.txt_flat, c_.lbl_flat_rate, c_.txt_flat_rate,
                          c_.lbl_flat_pct})
        n->set_visible(uk());
    (*c_.cmd_reauthorise).set_visible(false);
    // The gateway user and password are opened and put into their boxes only for these companies.
    // The test letter is the reverse of the stored live flag: 1 shows "N" and any other number
    // shows "Y", so test mode is what appears until live submission has been stored.
    if (uk()) {
        set(c_.txt_gateway_user, Value(open_setting(ctx(), text_of(v(ac_st::tax_gateway_user)))));
        set(c_.txt_gateway_password, Value(open_setting(ctx(), text_of(v(ac_st::tax_gateway_password)))));
        set(c_.txt_test, Value(int_of(v(ac_st::tax_submission_live)) == 1 ? "N" : "Y"));
        // Stored 0 to 3 becomes position 1 to 4. It is set before check_method() runs, so the
        // check meets the stored method in the list.
        pick(c_.cbo_method, int_of(v(ac_st::tax_submission_method)) + 1);
        opening_ = false;  // its message is shown while the window opens
        check_method();
        // Raised again because more controls are filled below, and those are not the user's
        // entries either.
        opening_ = true;
    }
    // Done outside the uk() test, so both boxes hold their stored letters even where they are
    // hidden.
    for (const auto& [name, slot] : std::initializer_list<std::pair<forms::Control*, SettingSlot>>{
             {c_.txt_annual, ac_st::tax_annual_accounting}, {c_.txt_flat, ac_st::tax_flat_rate_scheme}})
        set(name, Value(text::pad_right(flag_of(v(slot)), 1)));
    set(c_.txt_last_end, Value(date_of(v(ac_st::tax_last_period_end))));
    // A stored 0, meaning that no scheme was set, is shown as the first one; the other numbers are
    // used as positions.
    const int sales = int_of(v(ac_st::tax_scheme_sales)), purchases = int_of(v(ac_st::tax_scheme_purchases));
    pick(c_.cbo_scheme_sales, sales == 0 ? 1 : sales);
    pick(c_.cbo_scheme_purchases, purchases == 0 ? 1 : purchases);
    set(c_.txt_flat_rate, Value(amount_of(v(ac_st::tax_flat_rate), AmountText::whole).round(2)));
    // These four also go together, by the tax levels and not by the country. Their visibility is
    // settled before initial_validation(), since flagged() looks at it.
    for (forms::Control* n : std::initializer_list<forms::Control*>{c_.lbl_advance, c_.cbo_advance, c_.lbl_advance_tax, c_.cbo_advance_tax})
        n->set_visible(single_tax_level());
    // With several tax levels the hidden lists are not filled from the settings, and the check is
    // not run.
    if (single_tax_level()) {
        pick(c_.cbo_advance, int_of(v(ac_st::advance_payments_reporting)) + 1);
        pick(c_.cbo_advance_tax, int_of(v(ac_st::advance_payments_tax)) + 1);
        // As with check_method(), the flag is lowered so that the check acts as it would on a
        // user's choice, then raised for the validation below.
        opening_ = false;
        check_advance();
        opening_ = true;
    }
    // Runs once the controls have their values and visibility, and still with `opening_` raised.
    initial_validation();
    opening_ = false;
}

// ---- help lines

void setup_nl_settings::set_help_texts() {
    const frame::CompanyContext& co = app().company();
    // The texts use the company's own names for its ledgers, its tax and the profit and loss
    // report, so they read like the captions set in Init().
    const std::string nl = co.app_nl, sl = co.app_sl, pl = co.app_pl, tax = co.app_tax, tax_short = co.app_tax_short,
                      pandl = co.app_term_p_and_l;
    // Gives one text to a group, so that a caption, its input and a note beside it explain the
    // same thing.
    auto help = [](std::initializer_list<forms::Control*> controls, const std::string& text) {
        for (forms::Control* c : controls) c->set_help_text(text);
    };
    // Page 1.
    for (const Counter& k : counters_) help({k.caption, k.system}, "This is for information only, and can not be edited.");
    help({c_.txt_tax_length}, "Enter the number of days, weeks or months in your " + tax + " period.");
    help({c_.lbl_tax_length}, "Select the duration of your " + tax + " period.");
    help({c_.cbo_tax_unit}, "Specify what the number you entered to the left means. If you select 'Months (end)' it will "
                           "always calculate your " + tax + " period as ending on the last day of a month.");
    // The part shared by the date box and its find button; the two texts differ only in their
    // opening words.
    const std::string last_end = tax + " period end (filed).  This will be used to to calculate the date of your next " +
                                 tax_short + " return.  DO NOT CHANGE THIS DATE IF YOU HAVE ALREADY RUN A " + tax_short +
                                 " PERIOD END.";
    help({c_.lbl_last_end, c_.txt_last_end}, "Select the date of your last " + last_end);
    help({c_.cmd_find_last_end}, "Click to select select the date of your last " + last_end);
    help({c_.lbl_scheme_sales, c_.cbo_scheme_sales},
         "Select the " + tax + " accounting scheme to be used for " + sl + " transactions.");
    help({c_.lbl_scheme_purchases, c_.cbo_scheme_purchases},
         "Select the " + tax + " accounting scheme to be used for " + pl + " transactions.");
    // The texts of the United Kingdom fields are set for all companies; whether the fields are
    // seen is decided in load().
    help({c_.lbl_method, c_.cbo_method},
         "Select the method of " + tax + " submission to HMRC. 'Making Tax Digital' is recommended, as it's the new "
         "system as from April 2019.  'Making Tax Digital with Spreadsheet' allows you to use a spreadsheet/s to "
         "process final VAT figures.");
    help({c_.txt_gateway_user}, "Enter the gateway user ID provided to you by HMRC for on-line XML VAT submissions.  "
                               "This may be the same as the ID you use for your payroll.  Not required for MTD VAT "
                               "submissions.");
    help({c_.txt_gateway_password}, "Enter the gateway user password provided to you by HMRC for on-line XML VAT "
                                   "submissions.  This may be the same as the password you use for your payroll.  Not "
                                   "required for MTD VAT submissions.");
    help({c_.txt_test}, "If you intend to test the VAT submission option, set this to 'Y' so the data you send to HMRC "
                       "will be ignored (although it will be validated as if it's a live submission.");
    help({c_.lbl_annual, c_.txt_annual},
         "If you are using the VAT Annual Accounting Scheme, set this to 'Y'. This will enable you to enter a balancing "
         "payment into your VAT100 submission (if submitting from Velmorant).");
    help({c_.lbl_flat, c_.txt_flat},
         "If you are using the VAT Flat Rate Scheme, set this to 'Y'. This will enable your VAT100 to be calculated "
         "accordingly.  Note: the VAT code will determine if an item is not subject to the Flat Rate.");
    help({c_.lbl_flat_rate, c_.txt_flat_rate, c_.lbl_flat_pct},
         "If you are using the VAT Flat Rate Scheme, set this to the percentage to be charged on your sales for working "
         "out your VAT liability.");
    help({c_.cmd_reauthorise}, "If anything goes wrong with the HMRC authorisation, this option can force Velmorant "
                              "Accounts to get re-authorisation when it next makes an MTD VAT submission, or download "
                              "of VAT data.");
    // Set in the same way without looking at the tax levels, as load() hides these lists where
    // there are several.
    help({c_.lbl_advance, c_.cbo_advance}, "If set to 'Yes', payments in advance (unallocated balances) received in " + sl +
                                             " will be reported and processed in the VAT period end.");
    help({c_.lbl_advance_tax, c_.cbo_advance_tax},
         "If reporting advance payments at the Sales Tax/VAT period end, this option allows you to state whether the "
         "Sales Tax/VAT should be automatically calclated using the default Sales Tax/VAT code in the customer or "
         "supplier account.");
    // Page 2: the text of each row, its find button's text.
    const std::string rows[16][2] = {
        {"The default " + nl + " account used when creating new Sales Analysis codes in " + sl,
         "Click to find a default " + nl + " account used when creating new Sales Analysis codes in " + sl},
        {"The default " + nl + " account used when creating new Purchase Analysis codes in " + pl,
         "Click to find a default " + nl + " account used when creating new Purchase Analysis codes in " + pl},
        {"The default " + nl + " account used when creating new " + tax + " codes.",
         "Click to find a default " + nl + " account used when creating new " + tax + " codes."},
        {" account used when creating new Payment Type codes for sales (ie. payments received).", ""},
        {" account used when creating new Payment Type codes for purchases (ie. payments made).", ""},
        {" asset account used when creating new fixed assets.", ""},
        {" depreciation debit account to be used when creating new fixed assets. This is an expense a/c that is "
         "charged with the depreciation so it appears in your P&L report.",
         ""},
        {" depreciation credit account to be used when creating new fixed assets. This is an asset a/c that is used "
         "to hold all the depreciation charges of an asset to offset the original asset value.",
         ""},
        {" account to contain the float in a till.  Used when any new tills are created.", ""},
        {"The " + nl + " account used for any opening balances posted into " + sl + " and " + pl,
         "Click to find an " + nl + " account to be used for any opening balances posted into " + sl + " and " + pl},
        {"The value of the balance held in any cash/bank accounts in a foreign currency will vary depending on the "
         "exchange rate.  There is an option to revalue these accounts, to maintain a current balance in the ledger "
         "currency.",
         "="},
        {"If the accounts system is posting a transaction into the " + nl +
             " and can't find the required account, it may complete the transaction by making one or more postings "
             "into this suspense a/c. You would be informed it has done this.",
         "="},
        {"Required when posting the annual profit figure to Retained Profit.  The 'Transfer to Retained Profit' "
         "account will be an 'Income' account, with no report groups.",
         "="},
        {"Required when posting the annual profit figure to the Retained Profit account.  The Retained Profit will be "
         "an 'Equity' account type.",
         "="},
        {"Required when posting a dividend that has been declared and/or paid.  The 'Dividends Liability' will be an "
         "'Liability' account type.",
         "="},
        {"Required when posting the Corporation Tax due on profit, and when it's paid.  The 'Corporation Tax "
         "Liability' will be an 'Liability' account type.",
         "="}};
    // The texts are matched by index to the rows of build_page2(), so the order of both tables has
    // to stay the same.
    for (int i = 0; i < 16; ++i) {
        std::string text = rows[i][0], find = rows[i][1];
        if (find.empty()) {  // rows 4 to 9: "The default " or "Click to find a default " before the account's words
            // Built before `text`, because the next line overwrites the words both are made from.
            // Row 4 gives "The default", the ledger's name and "account used when creating new
            // Payment Type codes for sales" for the box, and the same with "Click to find a
            // default" for the button.
            find = "Click to find a default " + nl + text;
            text = "The default " + nl + text;
        } else if (find == "=") {
            // With "=" the button simply repeats the row's text. Rows with a find text of their
            // own pass through both tests unchanged.
            find = text;
        }
        help({accounts_[i].caption, accounts_[i].box, accounts_[i].desc}, text);
        accounts_[i].find->set_help_text(find);
    }
    // Page 3.
    help({c_.lbl_period_type, c_.cbo_period_type}, "Enter the type of your account period, this may be weeks, months, etc.");
    // The note "(maximum is 99)" is in the group too, so pointing at it explains the number and
    // not only its limit.
    help({c_.lbl_nperiods, c_.txt_nperiods, c_.lbl_nperiods_note},
         "Enter the number of account periods (as specified in the input field above) in your financial year.");
    help({c_.lbl_depreciation, c_.cbo_depreciation},
         "Select the method you require to calculate asset depreciation (used in the 'Apply Regular Postings' "
         "option).");
    help({c_.lbl_profit_name, c_.txt_profit_name},
         "In the " + pandl + " report, a 'Retained Profit' account is automatically applied. This is not a real "
         "account, but created purely for the benefit of the " + pandl +
             " report.  You may change the name of this account if you wish.");
    help({c_.lbl_capital_name, c_.txt_capital_name},
         "In the Balance Sheet report, a 'Capital Account' is automatically applied. This is not a real account, but "
         "created purely for the benefit of the B/S report.  You may change the name of this account if you wish.");
    // The note beside both journal lists is given the text for editing; the list for deleting has
    // its own text next.
    help({c_.lbl_allow_edit, c_.cbo_allow_edit, c_.lbl_journals_note},
         "Generally, it is not a good idea to edit " + nl + " transactions posted from another ledger.  As it means "
         "they will no longer balance with the original transaction.  This setting allows you to enable or disable "
         "this ability.");
    help({c_.lbl_allow_delete, c_.cbo_allow_delete},
         "Generally, it is not a good idea to delete " + nl + " transactions posted from another ledger.  As it means "
         "the original transaction will no longer be represented in the " + nl +
             ".  This setting allows you to enable or disable this ability.");
    help({c_.lbl_link, c_.txt_link, c_.lbl_link_note},
         "This effectively replaces the use of Sales and Purchase Analysis codes with " + nl +
             " accounts. Please click on the 'Help' button for further information.");
    help({c_.lbl_statement_dates, c_.cbo_statement_dates},
         "Select the default starting date for cash/bank statements (the 'Reconcilliation' option).");
    help({c_.lbl_cross, c_.txt_cross, c_.lbl_cross_note},
         "If set to 'Y', it means when a journal is reconciled in one cash/bank account, if part of the transaction "
         "appears in another cash/bank account, that will be reconciled also.");
    help({c_.lbl_order, c_.cbo_order}, "When displaying a cash/bank statement (the 'Reconciliation' option), this allows "
                                     "you to specify the default date order of the transactions.");
    help({c_.lbl_new_cash, c_.cbo_new_cash},
         "When entering a cash/bank transaction, this allows you to specify whether the transaction is automatically "
         "reconciled.  The ability to reconcile at the time of entry is not available in the 'Enter Journals' "
         "option.");
    help({c_.lbl_path, c_.txt_path, c_.lbl_path_note},
         "Select an alternative location for scanned documents.  The default location is the 'docs' folder. The "
         "advatnage of using the default folder is that it can be backed up from Velmorant Accounts, where as an "
         "alternative location will not be.");
    help({c_.cmd_path}, "Locate a drive and folder for scanned documents to be saved.  If you leave this blank, they will "
                       "be saved in the 'documents' folder along the company/organization data.");
    help({c_.lbl_path_missing}, "The specified location for scanned documents to be saved does not exist?");
}

}  // namespace acc::nominal
