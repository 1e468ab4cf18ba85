// The ledger set-up window of a new company.
#include "company/windows/ledger_setup.h"

#include "company/chart_templates.h"
#include "company/create_ledgers.h"
#include "frame/procs/dates.h"
#include "frame/window/input_flags.h"

namespace acc::company {

namespace {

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

app_ledger_setup::app_ledger_setup()
    : Window("app_ledger_setup"),
      lbl_company_(add<forms::Label>("lbl_company", "")),
      lbl_type_(add<forms::Label>("lbl_type", "Account periods")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_periods_(add<forms::Label>("lbl_periods", "Periods in the financial year")),
      txt_periods_(add<forms::TextBox>("txt_periods", Value(int64_t{12}))),
      lbl_start_(add<forms::Label>("lbl_start", "First day of the financial year")),
      txt_start_(add<forms::TextBox>("txt_start", Value(Date{}))),
      lbl_chart_(add<forms::Label>("lbl_chart", "Chart of accounts")),
      cbo_chart_(add<forms::ComboBox>("cbo_chart")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("New Set of Ledgers");
    set_modal(true);
    for (int i = 0; i < 6; ++i) cbo_type_.add_item(period_types[i].caption, Value(i + 1));
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);

    cbo_type_.on_interactive_change = [this] {
        int t = static_cast<int>(cbo_type_.value().integer());
        if (t >= 1 && t <= 6) txt_periods_.set_value(Value(int64_t{period_types[t - 1].periods}));
        check();
    };
    txt_periods_.on_valid = [this] { return check(); };
    txt_start_.on_valid = [this] { return check(); };
    cmd_ok_.on_click = [this] {
        if (!check()) return;
        LedgerSetup setup;
        setup.period_type = static_cast<int>(cbo_type_.value().integer());
        setup.periods = static_cast<int>(txt_periods_.value().integer());
        setup.start = txt_start_.value().date();
        setup.year = setup.start.year();
        const Value chart = cbo_chart_.value();
        setup.chart = chart.kind() == Value::Kind::Integer ? static_cast<int>(chart.integer()) : 0;
        return_value = Value(setup.answer());
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool app_ledger_setup::Load() {
    frame::setup(*this);
    lbl_company_.set_caption(param(1).kind() == Value::Kind::Text ? param(1).text() : "");
    cbo_type_.set_list_index(2);  // calendar months
    // The financial year starts by default on the first day of the current month.
    txt_start_.set_value(Value(frame::start_month(app().program.date)));
    // The built-in chart, or one of the templates of the system folder.
    install_chart_templates(app());
    auto& chart = cbo_chart_;
    chart.add_item("Built-in chart of accounts", Value(int64_t{0}));
    {
        db::DataSession ds(app().environment());
        db::Cursor& ca = ds.open("sys_ca");
        ca.scan("", [&](db::Cursor& r) {
            chart.add_item(r.trimmed("ca_desc"), Value(r.recno()));
            return true;
        });
    }
    chart.set_list_index(1);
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
    auto& periods = txt_periods_;
    auto& start = txt_start_;
    const Value& p = periods.value();
    bool periods_ok = (p.kind() == Value::Kind::Integer || p.kind() == Value::Kind::Number) && p.number() >= Decimal(1) &&
                      p.number() <= Decimal(53) && p.number().trunc() == p.number();
    bool start_ok = start.value().kind() == Value::Kind::Date && !start.value().date().blank();
    periods.set_back_colour(periods_ok ? std::nullopt : std::optional<forms::Colour>(frame::mandatory_colour));
    start.set_back_colour(start_ok ? std::nullopt : std::optional<forms::Colour>(frame::mandatory_colour));
    cmd_ok_.set_enabled(periods_ok && start_ok);
    return periods_ok && start_ok;
}

}  // namespace acc::company
