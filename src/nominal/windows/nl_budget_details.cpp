/*
 * Maintains budget groups and the yearly budget of each group by department. Entering or picking a
 * group code fills in its description, type and list of budgets, then shows the amount for the
 * year and department on screen. Both save buttons hand the inputs to the engine; a refusal is
 * shown and leaves the inputs alone, while a success reloads the group from the tables. The window
 * keeps no data besides its controls, so codes are read from them again at each use.
 */
#include "nominal/windows/nl_budget_details.h"

#include "data/tables_ac_fm.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "nominal/nl_proc.h"
#include "nominal/reports/nl_reports.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace ac_cd = data::ac_cd;

// In each comma expression the label is added first and its reference dropped, and the member
// binds to the input that follows. Members are initialised in the order the class declares them,
// which is therefore the order the controls are added in.
nl_budget_details::nl_budget_details()
    : Window("nl_budget_details"),
      txt_group_((add<forms::Label>("lbl_group", "Budget group"), add<forms::TextBox>("txt_group"))),
      cmd_find_group_(add<forms::Button>("cmd_find_group", "F")),
      txt_desc_((add<forms::Label>("lbl_desc", "Description"), add<forms::TextBox>("txt_desc"))),
      cbo_sign_((add<forms::Label>("lbl_sign", "Type"), add<forms::ComboBox>("cbo_sign"))),
      cmd_save_group_(add<forms::Button>("cmd_save_group", "Save Group")),
      txt_year_((add<forms::Label>("lbl_year", "Financial Year"), add<forms::TextBox>("txt_year"))),
      txt_dept_((add<forms::Label>("lbl_dept", "Department"), add<forms::TextBox>("txt_dept"))),
      cmd_find_dept_(add<forms::Button>("cmd_find_dept", "F")),
      lbl_dept_name_(add<forms::Label>("lbl_dept_name", "(leave blank for no department)")),
      txt_budget_((add<forms::Label>("lbl_budget", "Budget for the year"), add<forms::TextBox>("txt_budget"))),
      cmd_save_(add<forms::Button>("cmd_save", "Save Budget")),
      lst_budgets_(add<forms::ListBox>("lst_budgets")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"ac_cd"});
    for (forms::TextBox* b : {&txt_group_, &txt_dept_}) {
        b->set_format("!");
        b->set_max_length(8);
    }
    txt_desc_.set_max_length(30);
    txt_year_.set_input_mask("9999");
    txt_year_.set_max_length(4);
    // The position in this list is the value itself: `list_index` is what gets saved and `cd_rate`
    // is what selects the item again. Reordering or inserting items would change the meaning of
    // stored types.
    for (int t = 1; t <= 5; ++t) cbo_sign_.add_item(text::trim(account_type_name(t)));
    txt_group_.on_valid = [this] {
        show_group();
        return true;
    };
    for (forms::TextBox* b : {&txt_year_, &txt_dept_})
        b->on_valid = [this] {
            show_budget();
            return true;
        };
    // An empty result means nothing was picked and leaves the window as it was.
    cmd_find_group_.on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_budget_group")));
        if (got.empty()) return;
        txt_group_.set_value(Value(got));
        show_group();
    };
    cmd_find_dept_.on_click = [this] {
        const std::string got = text::trim(text_of(app().call("find_department")));
        if (got.empty()) return;
        txt_dept_.set_value(Value(got));
        show_budget();
    };
    // Returns true when the engine refused, after showing its reason, so a caller can stop with a
    // plain `return`. The handlers capture it by copy because it is a local of the constructor.
    auto refused = [this](const frame::Result<bool>& r) {
        if (r) return false;
        app().message_box(r.reason(), "Invalid input", forms::Icon::Exclamation);
        return true;
    };
    cmd_save_group_.on_click = [this, refused] {
        if (refused(set_budget_group(ctx(), group(), text_of(txt_desc_.value()), cbo_sign_.list_index()))) return;
        show_group();
    };
    cmd_save_.on_click = [this, refused] {
        // Text that does not parse as a number stops here and nothing is saved; a typed 0 does
        // parse and goes on to the engine.
        const std::optional<Decimal> amount = Decimal::try_parse(text::trim(text_of(txt_budget_.value(), NonText::shown)));
        if (!amount) {
            app().message_box("Please enter the budget as an amount.  ", "Invalid input", forms::Icon::Exclamation);
            return;
        }
        if (refused(set_budget(ctx(), text_of(txt_year_.value(), NonText::shown), group(),
                               text_of(txt_dept_.value()), *amount)))
            return;
        // Reloads the whole group, not only the amount, because the list of budgets has to show
        // the new figure too; `show_group` ends by calling `show_budget`.
        show_group();
    };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool nl_budget_details::Load() {
    frame::setup(*this);
    return true;
}

bool nl_budget_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  Budgets");
    txt_year_.set_value(Value(year_key(app().company().app_year)));
    return true;
}

void nl_budget_details::Unload() { frame::update_form_data(*this); }

std::string nl_budget_details::group() const { return text::upper(text::trim(text_of(txt_group_.value()))); }

// An empty code clears the list and leaves the other inputs as they stand. A code not found keeps
// the description and type, so a new group can be typed in and saved.
void nl_budget_details::show_group() {
    lst_budgets_.clear();
    const std::string code = group();
    if (code.empty()) return;
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // The key is the type letter and the code padded to 8: "TRAVEL" is sought as "BTRAVEL" and two
    // spaces.
    if (cd.seek_exact("B" + text::pad_right(code, 8))) {
        txt_desc_.set_value(Value(text::trim(cd.text(ac_cd::cd_desc))));
        cbo_sign_.set_list_index(static_cast<int>(cd.number(ac_cd::cd_rate).to_int64()));
    }
    for (const BudgetRow& r : budget_rows(ctx(), code))
        lst_budgets_.add_row(r.year + "  " + text::pad_right(r.dept, 8) + "  " +
                             frame::list_amount(app(), r.budget, frame::money_mask));
    show_budget();
}

// Year and department are brought to a normal form before they are compared with the rows. With no
// matching row the amount keeps its starting zero and shows as 0.00; a blank department matches
// only rows with a blank one.
void nl_budget_details::show_budget() {
    const std::string dept = text::upper(text::trim(text_of(txt_dept_.value())));
    lbl_dept_name_.set_caption(dept.empty() ? "(leave blank for no department)" : dept);
    const std::string year = year_key(text_of(txt_year_.value(), NonText::shown));
    Decimal budget;
    for (const BudgetRow& r : budget_rows(ctx(), group()))
        if (r.year == year && r.dept == dept) budget = r.budget;
    txt_budget_.set_value(Value(budget.to_string(2)));
}

}  // namespace acc::nominal
