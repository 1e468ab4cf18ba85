// The ledger set-up window of a new company.
#include "company/ledger_setup.h"

#include "company/create_ledgers.h"
#include "frame/procs/dates.h"

namespace acc::company {

namespace {

// Asks for the period type, the number of periods and the first day of the financial year, and
// hands them back as one text in the window's return value. Choosing a type fills in its usual
// number of periods, which the user may then change. Each change runs the same check, which
// colours a wrong input and enables OK only when both inputs are right. An empty return value
// means that no set-up was given.
constexpr forms::Colour mandatory = forms::rgb(255, 200, 200);

// Period types in the order of the set-up answer, with their usual number of periods.
struct PeriodType {
    const char* caption;
    int periods;
};
constexpr PeriodType period_types[] = {
    {"Weekly", 52},      {"Calendar month", 12}, {"4-4-5 weeks", 12},
    {"Quarterly", 4},    {"Custom", 12},         {"One period a year", 1},
};

}  // namespace

app_ledger_setup::app_ledger_setup() : Window("app_ledger_setup") {
    set_caption("New Set of Ledgers");
    set_modal(true);
    add<forms::Label>("lbl_company", "");
    add<forms::Label>("lbl_type", "Account periods");
    auto& type = add<forms::ComboBox>("cbo_type");
    // The item values run from 1 to 6, one more than the index into the table, and that number
    // goes into the answer as the period type.
    for (int i = 0; i < 6; ++i) type.add_item(period_types[i].caption, Value(i + 1));
    add<forms::Label>("lbl_periods", "Periods in the financial year");
    add<forms::TextBox>("txt_periods", Value(int64_t{12}));
    add<forms::Label>("lbl_start", "First day of the financial year");
    add<forms::TextBox>("txt_start", Value(Date{}));
    auto& ok = add<forms::Button>("cmd_ok", "OK");
    ok.set_default(true);
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);

    type.on_interactive_change = [this] {
        int t = static_cast<int>(get<forms::ComboBox>("cbo_type").value().integer());
        // The range test keeps the index inside the table when no type is chosen. Choosing
        // "Quarterly", value 4, reads entry 3 and puts 4 in the box, replacing any number typed
        // before.
        if (t >= 1 && t <= 6) get<forms::TextBox>("txt_periods").set_value(Value(int64_t{period_types[t - 1].periods}));
        check();
    };
    (*this)["txt_periods"].on_valid = [this] { return check(); };
    (*this)["txt_start"].on_valid = [this] { return check(); };
    ok.on_click = [this] {
        if (!check()) return;
        LedgerSetup setup;
        setup.period_type = static_cast<int>(get<forms::ComboBox>("cbo_type").value().integer());
        setup.periods = static_cast<int>(get<forms::TextBox>("txt_periods").value().integer());
        setup.start = get<forms::TextBox>("txt_start").value().date();
        // The financial year is named after the calendar year of its first day, so one that starts
        // in July and ends the next June carries the earlier year.
        setup.year = setup.start.year();
        setup.chart = 0;
        return_value = Value(setup.answer());
        Release();
    };
    cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool app_ledger_setup::Load() {
    frame::setup(*this);
    get<forms::Label>("lbl_company").set_caption(param(1).kind() == Value::Kind::Text ? param(1).text() : "");
    // The list counts from 1, so 2 is the calendar month, which agrees with the 12 periods the
    // constructor put in the box.
    get<forms::ComboBox>("cbo_type").set_list_index(2);  // calendar months
    // The financial year starts by default on the first day of the current month.
    get<forms::TextBox>("txt_start").set_value(Value(frame::start_month(app().app_date)));
    // Set before the user can do anything, so closing the window without OK gives the same empty
    // answer as Cancel.
    return_value = Value(std::string());
    return true;
}

bool app_ledger_setup::Init() {
    frame::setup_display(*this);
    check();
    return true;
}

void app_ledger_setup::Unload() { frame::update_form_data(*this); }

bool app_ledger_setup::check() {
    auto& periods = get<forms::TextBox>("txt_periods");
    auto& start = get<forms::TextBox>("txt_start");
    const Value& p = periods.value();
    // The kind is tested first, so only a number reaches the comparisons. Whole numbers from 1 to
    // 53 pass; 12.5 fails because cutting off its fraction gives 12.
    bool periods_ok = (p.kind() == Value::Kind::Integer || p.kind() == Value::Kind::Number) && p.number() >= Decimal(1) &&
                      p.number() <= Decimal(53) && p.number().trunc() == p.number();
    bool start_ok = start.value().kind() == Value::Kind::Date && !start.value().date().blank();
    // No colour given takes the warning colour off again once the input is right.
    periods.set_back_colour(periods_ok ? std::nullopt : std::optional<forms::Colour>(mandatory));
    start.set_back_colour(start_ok ? std::nullopt : std::optional<forms::Colour>(mandatory));
    get<forms::Button>("cmd_ok").set_enabled(periods_ok && start_ok);
    return periods_ok && start_ok;
}

}  // namespace acc::company
