/*
 * Shows what is owed to suppliers, split by age, in a list with totals, and leads from a chosen
 * row to the supplier's details, transactions or a new remittance. Init restores the options from
 * the user's preference string and the book, then each change of option or activation leads to
 * load_data, which asks pl_aged_credit for the figures and turns them into text rows. The list and
 * aged_record_ run in parallel, so a row's position finds its account code. Two flags, loading_
 * and ignore_gotfocus_, keep Activate from reading the ledger again without need. The ageing
 * method goes into the preferences as soon as it is set, the tick boxes when OK is clicked.
 */
#include "purchase/windows/pl_credit_control.h"

#include <algorithm>

#include "access/rights.h"
#include "company/company_record.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/report/ledger_report.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {


namespace {

// Both row masks are 11 characters wide, so switching pence on or off leaves the columns under the
// same headings.
constexpr const char* row_mask_pence = "9999,999.99";
constexpr const char* row_mask_units = "999,999,999";
// An amount too wide for its column, shown whole in the column's own picture.
constexpr const char* wide_mask_pence = "99999999999999999999999999999999,999.99";
constexpr const char* wide_mask_units = "999,999,999,999,999,999,999";
constexpr const char* total_mask_pence = "999,999,999,999,999.99";
constexpr const char* total_mask_units = "999,999,999,999,999";
// Width of a normal row from row_of: 8 for the code, 1 space, 19 for the name, six amounts of 11
// and 1 for the dispute mark, which is 8 + 1 + 19 + 66 + 1 = 95. Change this together with the
// masks, the padding and the heading texts.
constexpr int row_width = 95;

// The month must be 1 to 12, as it indexes the table directly: month 3 reads names[2], "Mar".
std::string month_abbr(Date d) {
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return names[d.month() - 1];
}

}  // namespace

// Creates the controls and wires their handlers. Nothing is read from the ledger here, as the
// date, period ends and saved options are set in Init.
pl_credit_control::pl_credit_control()
    : Window("pl_credit_control"),
      chk_pence_(add<forms::CheckBox>("chk_pence", "Include Pence")),
      chk_refresh_(add<forms::CheckBox>("chk_refresh", "Automatic Refresh")),
      chk_credit_(add<forms::CheckBox>("chk_credit", "Exclude a/c's in credit")),
      chk_older_(add<forms::CheckBox>("chk_older", "Exclude balances older than")),
      txt_days_(add<forms::TextBox>("txt_days")),
      lbl_days_(add<forms::Label>("lbl_days", "days")),
      lbl_date_(add<forms::Label>("lbl_date")),
      lbl_department_(add<forms::Label>("lbl_department", "Dept.")),
      cbo_department_(add<forms::ComboBox>("cbo_department")),
      lbl_aged_type_(add<forms::Label>("lbl_aged_type", "Aged")),
      cbo_aged_type_(add<forms::ComboBox>("cbo_aged_type")),
      list1_(add<forms::ListBox>("list1")),
      lbl_total_caption_(add<forms::Label>("lbl_total_caption", "Total outstanding:")),
      lbl_totals_(six_labels("lbl_total")),
      lbl_dispute_caption_(add<forms::Label>("lbl_dispute_caption", "In dispute/query:")),
      lbl_disputes_(six_labels("lbl_dispute")),
      lbl_suppliers_caption_(add<forms::Label>("lbl_suppliers_caption", "Suppliers:")),
      lbl_suppliers_(add<forms::Label>("lbl_suppliers")),
      cmd_details_(add<forms::Button>("cmd_details", "Supplier Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print Report")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")),
      cmd_remittance_(add<forms::Button>("cmd_remittance", "Create Remittance")),
      cmd_remittances_(add<forms::Button>("cmd_remittances", "List All Remittances")),
      cmd_ok_(add<forms::Button>("cmd_ok", "   OK  ")) {
    uses_tables({"pl_ac", "pl_th", "ac_cd", "ac_st"});
    set_caption("Credit Control");
    // The order matters: an item's 1-based position is the method number given to pl_aged_credit,
    // used by headings and stored as a digit in the preferences. Moving an item would change the
    // meaning of digits already saved.
    for (const char* n : {"30 day", "Calendar Month", "Account Periods"}) cbo_aged_type_.add_item(n);
    txt_days_.set_input_mask("99999");
    list1_.set_visible_width(row_width);
    list1_.set_visible_rows(16);
    cmd_details_.set_enabled(false);
    cmd_remittance_.set_enabled(false);
    cmd_ok_.set_cancel(true);
    chk_pence_.on_interactive_change = [this] { option_changed(true); };
    chk_credit_.on_interactive_change = [this] { option_changed(true); };
    chk_refresh_.on_interactive_change = [this] {
        if (chk_refresh_.checked()) option_changed(true);  // unticking reloads nothing
    };
    chk_older_.on_interactive_change = [this] {
        txt_days_.set_read_only(!chk_older_.checked());
        option_changed(true);
    };
    // The box is read-only while chk_older_ is unticked, and then leaving it changes nothing.
    // Otherwise check_days comes first, so the reload sees the corrected number.
    txt_days_.on_lost_focus = [this] {
        if (txt_days_.read_only()) return;
        check_days();
        option_changed(true);
    };
    cbo_aged_type_.on_interactive_change = [this] {
        if (cbo_aged_type_.list_index() < 1) return;
        set_method(cbo_aged_type_.list_index());
        load_data();
    };
    cbo_department_.on_interactive_change = [this] {
        if (cbo_department_.list_index() < 1) cbo_department_.set_list_index(1);
        load_data();
    };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    // choose_row runs first so that the button's state matches the row under the click. On a
    // placeholder row the button is disabled and the double click does nothing.
    list1_.on_dbl_click = [this] {
        choose_row();
        if (cmd_details_.enabled()) cmd_details_.Click();
    };
    list1_.on_right_click = [this] {
        const std::string acode = chosen();
        if (acode.empty()) return;
        app().open("pl_credit_control_list_trans", {Value(acode)});
    };
    cmd_details_.on_click = [this] {
        const std::string acode = chosen();
        if (!acode.empty()) pl_account_details(app(), Value(acode), Value("P2"));
    };
    // The report gets the options as numbers, 1 or 0 for a tick box, and the department as its
    // list position, with 1 when none is selected. The days are sent even if chk_older_ is
    // unticked; its own flag goes just before them.
    cmd_print_.on_click = [this] {
        const auto flag = [](bool b) { return Value(Decimal(b ? 1 : 0)); };
        app().open("pl_report_aged_credit_summary",
                   {flag(chk_credit_.checked()), flag(chk_pence_.checked()), Value(Decimal(method())),
                    Value(Decimal(std::max(1, cbo_department_.list_index()))), flag(chk_older_.checked()),
                    Value(Decimal::val(text_of(txt_days_.value())))});
    };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_remittance_.on_click = [this] {
        const std::string acode = chosen();
        if (acode.empty() || !app().rights().may_add(company::Area::purchase_ledger)) return;
        frame::Session& s = app();
        s.open(s.main_window_size().width < s.app_form_width ? "pl_remittance_advice_1" : "pl_remittance_advice_2",
               {Value("N"), Value(acode)});
    };
    cmd_remittances_.on_click = [this] { app().open("pl_list_remittances"); };
    cmd_ok_.on_click = [this] {
        store_options();
        Release();
    };
}

// Names run from 1 while the array runs from 0, so "lbl_total" gives lbl_total1 in out[0] up to
// lbl_total6 in out[5].
std::array<forms::Label*, 6> pl_credit_control::six_labels(const std::string& prefix) {
    std::array<forms::Label*, 6> out{};
    for (size_t k = 0; k < out.size(); ++k) out[k] = &add<forms::Label>(prefix + std::to_string(k + 1));
    return out;
}

bool pl_credit_control::Load() {
    frame::setup(*this);
    return true;
}

bool pl_credit_control::Init() {
    frame::Session& s = app();
    if (!s.rights().may_open(company::Area::purchase_ledger)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    const frame::CompanyContext& co = s.company();
    set_caption(co.app_pl + "  -  " + co.app_term_creditors + " Control");
    // "Pence" stays when the company record is not found or names no currency subunit.
    std::string pence = "Pence";
    if (const auto rec = company::find_company(s, co.app_ledger); rec && !rec->currency_subunit.empty())
        pence = rec->currency_subunit;
    chk_pence_.set_caption("Include " + pence);
    // today_ and period_ends_ must be set before set_method below, because the headings it builds
    // are made from them.
    today_ = s.program.date;
    lbl_date_.set_caption("Aged at " + today_.dtoc(s.date_format()));
    period_ends_ = sales::sl_previous_period_ends(co);
    for (auto* l : lbl_totals_) l->set_caption("");
    for (auto* l : lbl_disputes_) l->set_caption("");
    lbl_suppliers_.set_caption("");

    const std::string& prefs = s.user.prefs;
    // Positions count from 1, so position 3 reads prefs[2]. The fallback serves only a string too
    // short to hold the position; a stored character other than 'Y' leaves a tick box clear.
    const auto pref = [&](int pos, char fallback) { return pos <= static_cast<int>(prefs.size()) ? prefs[pos - 1] : fallback; };
    chk_pence_.set_value(Value(pref(pref_pence, 'Y') == 'Y'));
    chk_refresh_.set_value(Value(pref(pref_refresh, 'Y') == 'Y'));
    chk_credit_.set_value(Value(pref(pref_credit, 'N') == 'Y'));
    chk_older_.set_value(Value(pref(pref_older, 'N') == 'Y'));
    txt_days_.set_read_only(!chk_older_.checked());
    // '2' gives method 2; any character outside '1' to '3', such as a padding blank, gives method
    // 1.
    const char m = pref(pref_method, '1');
    set_method(m >= '1' && m <= '3' ? m - '0' : 1);
    txt_days_.set_value(Value(std::to_string(pl_credit_exclude_days(s.book(session(), name())))));

    for (const std::string& d : frame::report_departments(ctx())) cbo_department_.add_item(d);
    cbo_department_.set_list_index(1);
    // With automatic refresh ticked the first read is left to Activate, which saves reading the
    // ledger twice on opening.
    if (!chk_refresh_.checked()) load_data();
    return true;
}

void pl_credit_control::Activate() {
    // The busy window closing at the end of a reload brings this window back to the
    // front: that is no reason to read again.
    if (loading_) return;
    // The flag works once: it is cleared here, so the activation after this one refreshes as
    // usual.
    if (ignore_gotfocus_) {
        ignore_gotfocus_ = false;
        return;
    }
    if (chk_refresh_.checked()) load_data();
}

void pl_credit_control::Unload() { frame::update_form_data(*this); }

// Falls back to method 1 when nothing valid is selected, so callers can rely on a number from 1 to
// pl_aged_methods.
int pl_credit_control::method() const {
    const int m = cbo_aged_type_.list_index();
    return m >= 1 && m <= pl_aged_methods ? m : 1;
}

// Keeps the combo box, the list heading and the stored preference in step, so change the method
// through here. The preference string is padded with blanks if it is too short, and method 2 is
// stored as the character '2'.
void pl_credit_control::set_method(int m) {
    if (m < 1 || m > pl_aged_methods) m = 1;
    cbo_aged_type_.set_list_index(m);
    heading_ = headings(m);
    list1_.set_heading(heading_[0] + "\n" + heading_[1]);
    std::string& prefs = app().user.prefs;
    if (prefs.size() < pref_method) prefs.resize(pref_method, ' ');
    prefs[pref_method - 1] = static_cast<char>('0' + m);
}

// Gives the two heading lines, spaced to sit over the columns made by row_of. For method 2 with
// today in March the age columns read Mar, Feb, Jan and Older; method 3 shows two previous period
// ends between Current and Older.
std::array<std::string, 2> pl_credit_control::headings(int m) const {
    const std::string tail = "      Older        Due        Due";
    switch (m) {
    case 2:
        return {"A/c                                                                           Total       Over",
                "Code     Supplier                   " + month_abbr(today_) + "        " +
                    month_abbr(frame::sub_month(today_, 1)) + "        " + month_abbr(frame::sub_month(today_, 2)) + tail};
    case 3:
        return {"A/c                                        Prd End    Prd End    Prd End      Total       Over",
                "Code     Supplier               Current   " + frame::list_date(app(), period_ends_[0]) + "   " +
                    frame::list_date(app(), period_ends_[1]) + tail};
    default:
        return {"A/c                                           Over       Over       Over      Total       Over",
                "Code     Supplier               Current     30 day     60 day     90 day        Due        Due"};
    }
}

// Sets the flag before loading, so the next activation that is not part of a reload does not read
// the same figures again.
void pl_credit_control::option_changed(bool reload_now) {
    ignore_gotfocus_ = true;
    if (reload_now) load_data();
}

// A negative entry such as -5 is replaced by 0 and the box flagged; any other entry clears the
// flag.
void pl_credit_control::check_days() {
    const bool negative = Decimal::val(text_of(txt_days_.value())) < 0;
    if (negative) txt_days_.set_value(Value("0"));
    flags_.set(txt_days_, negative);
}

// Takes an amount in hundredths, so 123456 is 1234.56. Totals are trimmed for their labels, while
// row amounts keep the column width. With pence shown, 1234567890 is 12345678.90, whose eight
// whole digits exceed the seven in the row mask, so the wide mask is used after a leading space.
std::string pl_credit_control::amount(int64_t pence, bool total) const {
    const bool with_pence = chk_pence_.checked();
    const Decimal v = Decimal::from_scaled(pence, 2);
    if (total) return text::trim(frame::list_amount(app(), v, with_pence ? total_mask_pence : total_mask_units));
    const std::string shown = frame::list_amount(app(), v, with_pence ? row_mask_pence : row_mask_units, true);
    // Too wide for its column: shown whole, the row pushed along, never cut.
    if (shown.find('*') == std::string::npos) return shown;
    return " " + frame::money_text(app(), with_pence ? v : v.round(0), with_pence ? wide_mask_pence : wide_mask_units);
}

// Code and name are cut and then padded to fixed widths, so the amounts start at the same place
// whatever their length. The last character is "*" for a disputed account.
std::string pl_credit_control::row_of(const CreditControlRow& r) const {
    std::string row = text::pad_right(text::left(r.accno, 8), 8) + " " + text::pad_right(text::left(r.name, 19), 19);
    for (int64_t v : r.columns) row += amount(v, false);
    row += amount(r.total, false) + amount(r.overdue, false) + (r.disputed ? "*" : " ");
    return row;
}

void pl_credit_control::load_data() {
    frame::Session& s = app();
    // Remembered before the rows are replaced, so the list can return to about the same place
    // after the reload.
    const int top = list1_.top_index();
    list1_.set_rows({"Loading......"});
    // The "Loading......" row is paired with an empty code, so chosen() finds no account there,
    // even if the read below throws and leaves that row standing.
    aged_record_ = {""};
    CreditControlOptions o;
    o.method = method();
    o.today = today_;
    o.period_ends = period_ends_;
    o.exclude_in_credit = chk_credit_.checked();
    if (chk_older_.checked()) o.exclude_older = std::max(0, static_cast<int>(Decimal::val(text_of(txt_days_.value())).to_int64()));
    // Position 1, or no selection, keeps the default department option; 2 asks for none, and
    // higher positions name one department. Position 3 is items()[2], as the combo box counts from
    // 1.
    const int dept = cbo_department_.list_index();
    if (dept == 2) o.departments = CreditControlOptions::Departments::none;
    else if (dept > 2) {
        o.departments = CreditControlOptions::Departments::one;
        o.department = cbo_department_.items()[static_cast<size_t>(dept - 1)].text;
    }
    loading_ = true;
    CreditControl cc;
    // loading_ must be cleared on failure too, or Activate would go on returning early and
    // automatic refresh would stop. The exception still goes on to the caller.
    try {
        cc = pl_aged_credit(s.book(session(), name()), o);
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    std::vector<std::string> rows;
    aged_record_.clear();
    for (const CreditControlRow& r : cc.rows) {
        rows.push_back(row_of(r));
        aged_record_.push_back(r.acode);
    }
    // The message row also gets an empty code, which keeps both lists the same length and its
    // buttons disabled.
    if (rows.empty()) {
        rows.push_back("No outstanding creditors.");
        aged_record_.push_back("");
    }
    list1_.set_rows(std::move(rows));
    // The labels run in the order of the row amounts: four age columns, total, overdue.
    const std::array<int64_t, 6> totals = {cc.columns[0], cc.columns[1], cc.columns[2], cc.columns[3], cc.total, cc.overdue};
    const std::array<int64_t, 6> disputes = {cc.dispute_columns[0], cc.dispute_columns[1], cc.dispute_columns[2],
                                             cc.dispute_columns[3], cc.dispute_total,      cc.dispute_overdue};
    for (size_t k = 0; k < 6; ++k) {
        lbl_totals_[k]->set_caption(amount(totals[k], true));
        lbl_disputes_[k]->set_caption(amount(disputes[k], true));
    }
    // Counts cc.rows rather than the displayed rows, so the message row of an empty list is not
    // counted as a supplier.
    lbl_suppliers_.set_caption(text::trim(frame::report_format(s, Value(Decimal(static_cast<long long>(cc.rows.size()))), "999,999")));
    // Keeps the old top row within the new list: 40 becomes 25 if 25 rows remain, and 0 becomes 1.
    list1_.set_top_index(std::min(std::max(1, top), list1_.row_count()));
    // The old selection may now point to another supplier, so it is dropped, and choose_row then
    // disables the buttons that need one.
    list1_.set_list_index(0);
    choose_row();
}

// Returns the account code of the selected row, or an empty string for no selection or a
// placeholder row. List positions count from 1, so row 1 is aged_record_[0].
std::string pl_credit_control::chosen() const {
    const int n = list1_.list_index();
    return n >= 1 && n <= static_cast<int>(aged_record_.size()) ? aged_record_[n - 1] : std::string();
}

// Must run after any change of selection or rows. A remittance also needs the right to add to the
// purchase ledger, which its click handler checks again.
void pl_credit_control::choose_row() {
    const bool row = !chosen().empty();
    cmd_details_.set_enabled(row);
    cmd_remittance_.set_enabled(row && app().rights().may_add(company::Area::purchase_ledger));
}

void pl_credit_control::store_options() {
    frame::Session& s = app();
    std::string& prefs = s.user.prefs;
    // Sizing by pref_older relies on it being the highest of the four positions written below.
    if (prefs.size() < pref_older) prefs.resize(pref_older, ' ');
    prefs[pref_pence - 1] = chk_pence_.checked() ? 'Y' : 'N';
    prefs[pref_refresh - 1] = chk_refresh_.checked() ? 'Y' : 'N';
    prefs[pref_credit - 1] = chk_credit_.checked() ? 'Y' : 'N';
    prefs[pref_older - 1] = chk_older_.checked() ? 'Y' : 'N';
    // The days are kept with the book, not in the user's preferences. They are saved only while
    // the box can be edited, so unticking the option leaves the stored number as it was.
    if (!txt_days_.read_only())
        pl_credit_exclude_days_save(s.book(session(), name()),
                                    static_cast<int>(Decimal::val(text_of(txt_days_.value())).to_int64()));
}

}  // namespace acc::purchase
