/*
 * Turns the aged debts that sl_aged_debt works out into a fixed-width list with totals beneath it.
 * Init takes the working date, period ends and stored options, and load_data passes them on as
 * CreditControlOptions and redraws the rows. The list text and aged_record_ are filled together,
 * so a row number finds the customer code that the detail windows are opened with. Activate
 * reloads the list when automatic refresh is ticked, unless loading_ or ignore_gotfocus_ holds it
 * back.
 */
#include "sales/windows/sl_credit_control.h"

#include <algorithm>

#include "company/company_record.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/report/ledger_report.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_access.h"
#include "sales/windows/sl_account_details.h"

namespace acc::sales {


namespace {

// Both row masks are 15 characters long, so the columns stay under their headings whether or not
// pence are shown.
constexpr const char* row_mask_pence = "9999,999,999.99";
constexpr const char* row_mask_units = "999,999,999,999";
// Totals are trimmed before display, so these two masks may differ in length; they only need room
// for larger sums.
constexpr const char* total_mask_pence = "999,999,999,999,999.99";
constexpr const char* total_mask_units = "999,999,999,999,999";
// The length of a row_of line: 8 for the code, 1 space, 19 for the name, six amounts of 15 and 1
// for the dispute mark, 8 + 1 + 19 + 90 + 1 = 119. Change it together with the row masks.
constexpr int row_width = 119;

// Needs a date whose month is 1 to 12, as the month less one indexes the table.
std::string month_abbr(Date d) {
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return names[d.month() - 1];
}

}  // namespace

sl_credit_control::sl_credit_control()
    : Window("sl_credit_control"),
      chk_pence_(add<forms::CheckBox>("chk_pence", "Include Pence")),
      chk_refresh_(add<forms::CheckBox>("chk_refresh", "Automatic Refresh")),
      chk_credit_(add<forms::CheckBox>("chk_credit", "Exclude a/c's in credit")),
      lbl_date_(add<forms::Label>("lbl_date")),
      lbl_department_(add<forms::Label>("lbl_department", "Department")),
      cbo_department_(add<forms::ComboBox>("cbo_department")),
      lbl_aged_type_(add<forms::Label>("lbl_aged_type", "Aged Type")),
      cbo_aged_type_(add<forms::ComboBox>("cbo_aged_type")),
      lbl_heading1_(add<forms::Label>("lbl_heading1")),
      lbl_heading2_(add<forms::Label>("lbl_heading2")),
      list1_(add<forms::ListBox>("list1")),
      lbl_total_caption_(add<forms::Label>("lbl_total_caption", "Total outstanding:")),
      lbl_totals_(six_labels("lbl_total")),
      lbl_dispute_caption_(add<forms::Label>("lbl_dispute_caption", "In dispute/query:")),
      lbl_disputes_(six_labels("lbl_dispute")),
      lbl_customers_caption_(add<forms::Label>("lbl_customers_caption", "Customers:")),
      lbl_customers_(add<forms::Label>("lbl_customers")),
      cmd_details_(add<forms::Button>("cmd_details", "Customer Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print Report")),
      cmd_forecast_(add<forms::Button>("cmd_forecast", "Payment Forecast")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")),
      cmd_ok_(add<forms::Button>("cmd_ok", "   OK  ")) {
    uses_tables({"sl_ac", "sl_th", "ac_cd"});
    set_caption("Credit Control");
    // The order of these names matters: the row number chosen here is used directly as the method
    // number.
    for (const char* n : aged_type_names()) cbo_aged_type_.add_item(n);
    list1_.set_visible_width(row_width);
    // The two heading lines, kept for reading; the list's own heading shows them.
    lbl_heading1_.set_visible(false);
    lbl_heading2_.set_visible(false);
    list1_.set_visible_rows(16);
    cmd_details_.set_enabled(false);
    cmd_ok_.set_cancel(true);
    chk_pence_.on_interactive_change = [this] { option_changed(true); };
    chk_credit_.on_interactive_change = [this] { option_changed(true); };
    // Ticking the box reloads at once; clearing it leaves the list as it is.
    chk_refresh_.on_interactive_change = [this] { option_changed(chk_refresh_.checked()); };
    // The method is set first so that the headings already match when the new figures are read.
    cbo_aged_type_.on_interactive_change = [this] {
        set_method(cbo_aged_type_.list_index());
        option_changed(true);
    };
    cbo_department_.on_interactive_change = [this] {
        if (cbo_department_.list_index() < 1) cbo_department_.set_list_index(1);
        load_data();
    };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    // The row is chosen first because that decides whether the details button is enabled; on a
    // message row it stays disabled and nothing opens.
    list1_.on_dbl_click = [this] {
        choose_row();
        if (cmd_details_.enabled()) cmd_details_.Click();
    };
    list1_.on_right_click = [this] {
        const int n = list1_.list_index();
        if (n < 1 || n > static_cast<int>(aged_record_.size()) || aged_record_[n - 1].empty()) return;
        // Cancels a skip left by an earlier option change, so that coming back from the
        // transactions window can refresh the list.
        ignore_gotfocus_ = false;
        app().open("sl_credit_control_list_trans", {Value(aged_record_[n - 1])});
    };
    cmd_details_.on_click = [this] {
        const int n = list1_.list_index();
        if (n < 1 || n > static_cast<int>(aged_record_.size()) || aged_record_[n - 1].empty()) return;
        sl_account_details::open(app(), Value(aged_record_[n - 1]), Value("P2"));
    };
    // The report takes the options as numbers: credit exclusion, pence, method, department row.
    // With only pence ticked, method 3 and the first department, it gets 0, 1, 3, 1.
    cmd_print_.on_click = [this] {
        app().open("sl_report_aged_debt_summary",
                   {Value(Decimal(chk_credit_.checked() ? 1 : 0)), Value(Decimal(chk_pence_.checked() ? 1 : 0)),
                    Value(Decimal(method())), Value(Decimal(std::max(1, cbo_department_.list_index())))});
    };
    cmd_forecast_.on_click = [this] { app().open("sl_payment_forecast"); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    // Writes the three tick boxes to the preferences before the window goes; the method is already
    // there, as set_method stores it when it is chosen.
    cmd_ok_.on_click = [this] {
        store_options();
        Release();
    };
}

// Label names count from 1, so "lbl_total" gives lbl_total1 to lbl_total6. The array holds
// pointers because it cannot hold references.
std::array<forms::Label*, 6> sl_credit_control::six_labels(const std::string& prefix) {
    std::array<forms::Label*, 6> out{};
    for (size_t k = 0; k < out.size(); ++k) out[k] = &add<forms::Label>(prefix + std::to_string(k + 1));
    return out;
}

bool sl_credit_control::Load() {
    frame::setup(*this);
    return true;
}

bool sl_credit_control::Init() {
    frame::Session& s = app();
    if (!sl_may_open(s)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading1_, &lbl_heading2_});
    const frame::CompanyContext& co = s.company();
    set_caption(co.app_sl + "  -  " + co.app_term_debtors + " Control");
    std::string pence = "Pence";
    if (const auto rec = company::find_company(s, co.app_ledger); rec && !rec->currency_subunit.empty())
        pence = rec->currency_subunit;
    chk_pence_.set_caption("Include " + pence);
    // The date and the period ends must be set before set_method below, which builds headings from
    // them.
    today_ = s.program.date;
    lbl_date_.set_caption("Aged at " + today_.dtoc(s.date_format()));
    period_ends_ = sl_previous_period_ends(co);

    const std::string& prefs = s.user.prefs;
    // Positions count from 1. The fallback applies only when the string is too short to reach the
    // position; a space within it is returned as it stands and so counts as not 'Y'.
    const auto pref = [&](int pos, char fallback) { return pos <= static_cast<int>(prefs.size()) ? prefs[pos - 1] : fallback; };
    chk_pence_.set_value(Value(pref(pref_pence, 'Y') == 'Y'));
    chk_refresh_.set_value(Value(pref(pref_refresh, 'Y') == 'Y'));
    chk_credit_.set_value(Value(pref(pref_credit, 'N') == 'Y'));
    // Read after the tick boxes because set_method may pad this same string with spaces. On an
    // empty string, doing that first would turn pence and refresh off instead of giving their 'Y'
    // fallback.
    const char m = pref(pref_method, '1');
    set_method(m >= '1' && m <= '6' ? m - '0' : 1);

    for (const std::string& d : frame::report_departments(ctx())) cbo_department_.add_item(d);
    cbo_department_.set_list_index(1);
    // With automatic refresh ticked the first load is left to Activate, which avoids reading the
    // ledger twice on opening.
    if (!chk_refresh_.checked()) load_data();
    return true;
}

void sl_credit_control::Activate() {
    // The busy window closing at the end of a reload brings this window back to the
    // front: that is no reason to read again.
    if (loading_) return;
    // The flag works once: it skips a single activation and is then cleared.
    if (ignore_gotfocus_) {
        ignore_gotfocus_ = false;
        return;
    }
    if (chk_refresh_.checked()) load_data();
}

void sl_credit_control::Unload() { frame::update_form_data(*this); }

int sl_credit_control::method() const {
    const int m = cbo_aged_type_.list_index();
    return m >= 1 && m <= aged_methods ? m : 1;
}

// Brings the choice, both headings and the stored preference into line; a number outside the range
// becomes method 1.
void sl_credit_control::set_method(int m) {
    if (m < 1 || m > aged_methods) m = 1;
    cbo_aged_type_.set_list_index(m);
    const auto h = headings(m);
    lbl_heading1_.set_caption(h[0]);
    lbl_heading2_.set_caption(h[1]);
    // The list shows both lines over its columns.
    list1_.set_heading(h[0] + "\n" + h[1]);
    std::string& prefs = app().user.prefs;
    // The string may be shorter than the method's position, so it is padded before being indexed.
    if (prefs.size() < pref_method) prefs.resize(pref_method, ' ');
    prefs[pref_method - 1] = static_cast<char>('0' + m);
}

// Methods 2 and 5 head the columns with months, 3 and 6 with the first two period ends, 4 and 1
// with fixed day counts. The spacing follows row_of: a three-letter month after 12 spaces fills
// the 15 characters of an amount. For a March working date the months read Mar, Feb, Jan.
std::array<std::string, 2> sl_credit_control::headings(int m) const {
    const std::string tail = "          Older            Due            Due";
    switch (m) {
    case 2:
    case 5: {
        const std::string months = "Code     Customer                       " + month_abbr(today_) + "            " +
                                   month_abbr(frame::sub_month(today_, 1)) + "            " +
                                   month_abbr(frame::sub_month(today_, 2)) + tail;
        return {m == 2 ? "A/c                                                                                               Total           Over"
                       : "A/c                     (based on payment due date)                                               Total           Over",
                months};
    }
    case 3:
    case 6: {
        const std::string ends = "Code     Customer                   Current       " + frame::list_date(app(), period_ends_[0]) +
                                 "       " + frame::list_date(app(), period_ends_[1]) + tail;
        return {m == 3 ? "A/c                                                Prd End        Prd End                         Total           Over"
                       : "A/c                   (based on payment due date)  Prd End        Prd End                         Total           Over",
                ends};
    }
    case 4:
        return {"A/c                     (based on payment due date)  Up to          Up to           Over          Total           Over",
                "Code     Customer                   Current        30 days        60 days        60 days            Due            Due"};
    default:
        return {"A/c                                                   Over           Over           Over          Total           Over",
                "Code     Customer                   Current         30 day         60 day         90 day            Due            Due"};
    }
}

// The flag is set even without a reload, so the next activation does not read the ledger just
// because an option was touched.
void sl_credit_control::option_changed(bool reload_now) {
    ignore_gotfocus_ = true;
    if (reload_now) load_data();
}

// Amounts arrive as whole pence, so 12345 becomes 123.45. Row amounts keep their padding to hold
// the columns; totals are trimmed for their labels.
std::string sl_credit_control::amount(int64_t pence, bool total) const {
    const bool with_pence = chk_pence_.checked();
    const Decimal v = Decimal::from_scaled(pence, 2);
    if (total) return text::trim(frame::list_amount(app(), v, with_pence ? total_mask_pence : total_mask_units));
    return frame::list_amount(app(), v, with_pence ? row_mask_pence : row_mask_units, true);
}

// Code and name are cut as well as padded, since a longer one would push the amounts out of their
// columns. An undisputed row ends in a space to keep the same length.
std::string sl_credit_control::row_of(const CreditControlRow& r) const {
    std::string row = text::pad_right(text::left(r.accno, 8), 8) + " " + text::pad_right(text::left(r.name, 19), 19);
    for (int64_t v : r.columns) row += amount(v, false);
    row += amount(r.total, false) + amount(r.overdue, false) + (r.disputed ? "*" : " ");
    return row;
}

void sl_credit_control::load_data() {
    frame::Session& s = app();
    const int top = list1_.top_index();
    list1_.set_rows({"Loading......"});
    // One empty code stands for the loading message, so a click on that row finds no customer to
    // open.
    aged_record_ = {""};
    CreditControlOptions o;
    o.method = method();
    o.today = today_;
    o.period_ends = period_ends_;
    o.exclude_in_credit = chk_credit_.checked();
    // Row 1 keeps the default department option, row 2 asks for items with none, and later rows
    // name one department. Rows count from 1 and items from 0, so row 3 reads items()[2].
    const int dept = cbo_department_.list_index();
    if (dept == 2) o.departments = CreditControlOptions::Departments::none;
    else if (dept > 2) {
        o.departments = CreditControlOptions::Departments::one;
        o.department = cbo_department_.items()[static_cast<size_t>(dept - 1)].text;
    }
    loading_ = true;
    CreditControl cc;
    try {
        // The flag must be cleared on failure too, or Activate would return early from then on and
        // automatic refresh would stop.
        cc = sl_aged_debt(s.book(session(), name()), o);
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
    // The message row needs its own empty code to keep aged_record_ in step with the list.
    if (rows.empty()) {
        rows.push_back("No outstanding debtors.");
        aged_record_.push_back("");
    }
    list1_.set_rows(std::move(rows));
    // The order must match the labels from left to right: four aged columns, the total, the
    // overdue part.
    const std::array<int64_t, 6> totals = {cc.columns[0], cc.columns[1], cc.columns[2], cc.columns[3], cc.total, cc.overdue};
    const std::array<int64_t, 6> disputes = {cc.dispute_columns[0], cc.dispute_columns[1], cc.dispute_columns[2],
                                             cc.dispute_columns[3], cc.dispute_total,      cc.dispute_overdue};
    for (size_t k = 0; k < 6; ++k) {
        lbl_totals_[k]->set_caption(amount(totals[k], true));
        lbl_disputes_[k]->set_caption(amount(disputes[k], true));
    }
    // Counts the customers returned and not the list rows, so the message row is left out.
    lbl_customers_.set_caption(text::trim(frame::report_format(s, Value(Decimal(static_cast<long long>(cc.rows.size()))), "999,999")));
    // Keeps the scroll position where it can: a top row of 20 becomes 5 when only five rows
    // remain, and 0 becomes 1.
    list1_.set_top_index(std::min(std::max(1, top), list1_.row_count()));
    // The old selection may now point at another customer, so it is dropped and the details button
    // waits for a new choice.
    list1_.set_list_index(0);
    cmd_details_.set_enabled(false);
}

void sl_credit_control::choose_row() {
    const int n = list1_.list_index();
    cmd_details_.set_enabled(n >= 1 && n <= static_cast<int>(aged_record_.size()) && !aged_record_[n - 1].empty());
}

// Leaves the method's position untouched apart from padding a short string up to it.
void sl_credit_control::store_options() {
    std::string& prefs = app().user.prefs;
    if (prefs.size() < pref_method) prefs.resize(pref_method, ' ');
    prefs[pref_pence - 1] = chk_pence_.checked() ? 'Y' : 'N';
    prefs[pref_refresh - 1] = chk_refresh_.checked() ? 'Y' : 'N';
    prefs[pref_credit - 1] = chk_credit_.checked() ? 'Y' : 'N';
}

}  // namespace acc::sales
