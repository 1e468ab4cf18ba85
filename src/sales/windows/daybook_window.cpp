/*
 * Drives the options window of a daybook: it gathers dates, transaction types, subtotals, balances
 * and department, and hands them on as plain values. Init fills the inputs from the parameters or
 * from defaults. After that, each check recolours its box, sets its own flag and ends in check_ok,
 * which turns the flags and own_inputs_ok into an enabled or disabled report button. run_section
 * tests the same conditions once more before it calls run_daybook.
 */
#include "sales/windows/daybook_window.h"

#include "data/tables_ac_fm.h"
#include "frame/procs/dates.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/reports/daybook.h"

namespace acc::sales {

namespace {

constexpr int department_kind = 13;  // the remembered entries of department codes

// A box whose value is not a date reads as a blank date, which the range checks take as an open
// end.
Date date_of(const forms::TextBox& b) {
    const Value v = b.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

}  // namespace

// Gives the 1-based choice. The value may be an integer or a decimal, which is truncated, and
// whatever falls outside the options becomes 1: with six options, 2.9 gives 2 while 0 and 7 give
// 1.
int option_choice(const forms::OptionGroup& g) {
    const Value v = g.value();
    int n = 0;
    if (v.kind() == Value::Kind::Integer) n = static_cast<int>(v.integer());
    else if (v.kind() == Value::Kind::Number) n = static_cast<int>(v.number().trunc().to_int64());
    return n >= 1 && n <= static_cast<int>(g.options().size()) ? n : 1;
}

DaybookWindow::DaybookWindow(std::string name, const Texts& t)
    : ReportOptionsBase(std::move(name)),
      texts_(t),
      lbl_from_((add<forms::Label>("lbl_range", "Date Range"), add<forms::Label>("lbl_from", "From"))),
      txt_from_(add<forms::TextBox>("Text1", Value(Date{}))),
      cmd_find_date1_(add<forms::Button>("cmd_find_date1", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("Text2", Value(Date{}))),
      cmd_find_date2_(add<forms::Button>("cmd_find_date2", "F")),
      cmd_untick_([&]() -> forms::Button& {
          // The label and the ten boxes are added while cmd_untick_ is initialised, so they come
          // before the button itself. types_[0] is Check1 and types_[9] is Check10.
          add<forms::Label>("lbl_types", "Transaction Types");
          for (size_t k = 0; k < 10; ++k)
              types_[k] = &add<forms::CheckBox>("Check" + std::to_string(k + 1), t.types[k]);
          return add<forms::Button>("cmd_untick", "    Untick All    ");
      }()),
      opt_subtotals_((add<forms::Label>("lbl_subtotals", "Sub-Totals:"),
                      add<forms::OptionGroup>("Optiongroup1", std::vector<std::string>{"None", "By Day", "By Week",
                                                                                       "By Month", "Quarterly",
                                                                                       "Annually"}))),
      opt_balances_((add<forms::Label>("lbl_balances", "Balances:"),
                     add<forms::OptionGroup>("Optiongroup2", std::vector<std::string>{"All", "Outstanding Only",
                                                                                      "No Balance Outstanding"}))),
      lbl_department_((add<forms::Label>("lbl_filter", "Filter by"), add<forms::Label>("lbl_department", "Department"))),
      txt_department_(code_box("Text3")),
      cmd_find_department_(add<forms::Button>("cmd_find_department", "...")),
      lbl_department_desc_(add<forms::Label>("Label9", "")),
      chk_no_department_(add<forms::CheckBox>("Check12", "Only print transactions with no department code")),
      chk_taxreg_(add<forms::CheckBox>("Check11", "")),
      lbl_creating_(add<forms::Label>("Label6", "Creating report.....")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_caption(t.caption);
    txt_from_.set_input_mask("99/99/9999");
    txt_to_.set_input_mask("99/99/9999");
    lbl_creating_.set_visible(false);
    help_and_close(cmd_help_, cmd_close_);
    for (forms::Button* b : {&cmd_help_, &cmd_close_, &cmd_find_date1_, &cmd_find_date2_, &cmd_find_department_})
        quiet_over(*b);
    txt_from_.set_help_text("The first transaction date of the report.");
    txt_to_.set_help_text("The last transaction date of the report.");
    txt_department_.set_help_text(t.explain);
    chk_no_department_.set_help_text("List only the transactions that carry no department code.");

    // The comma runs the check and then yields true whatever it found: a failure shows in the flag
    // and the colour, not in this result.
    txt_from_.on_valid = [this] { return from_check(), true; };
    txt_to_.on_valid = [this] { return to_check(), true; };
    txt_department_.on_valid = [this] { return department_check(), true; };
    // The condition is a lambda, so department_ok_ is read when it is called and not as it stands
    // here.
    frame::remember_entries(*this, txt_department_, department_kind, {}, [this] { return department_ok_; });
    cmd_find_date1_.on_click = [this] {
        const Value got = app().call("find_date");
        // A result that is no date, or a blank one, leaves the box and its flag as they were.
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        txt_from_.set_value(got);
        from_check();
        app().set_focus(txt_to_);
    };
    cmd_find_date2_.on_click = [this] {
        const Value got = app().call("find_date");
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        txt_to_.set_value(got);
        to_check();
        app().set_focus(cmd_report_.button());
    };
    cmd_find_department_.on_click = [this] {
        if (!pick(txt_department_, "find_department")) return;
        department_check();
        app().set_focus(txt_from_);
    };
    cmd_untick_.on_click = [this] {
        for (forms::CheckBox* b : types_) b->set_value(Value(false));
    };
    chk_no_department_.on_click = [this] { no_department_rule(); };
}

bool DaybookWindow::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    cmd_report_.Init();
    chk_taxreg_.set_caption("Include " + std::string(texts_.accounts) + " " +
                            text::trim(app().company().app_tax_short) + " registration number");
    // Emptied before apply_opening, which may fill it again from a department handed in.
    lbl_department_desc_.set_caption("");
    apply_opening();
    return true;
}

void DaybookWindow::apply_opening() {
    // The dates: those handed in, else the month before the working date.
    const Value d1 = param(1), d2 = param(2);
    if (d1.kind() == Value::Kind::Date) {
        txt_from_.set_value(d1);
        // A start date without an end date leaves the end blank and does not bring in the default
        // month.
        txt_to_.set_value(d2.kind() == Value::Kind::Date ? d2 : Value(Date{}));
    } else {
        // With a working date of 15 March the range becomes 1 February to the last day of
        // February.
        const Date last_month = frame::sub_month(app().program.date, 1);
        txt_from_.set_value(Value(frame::start_month(last_month)));
        txt_to_.set_value(Value(frame::end_month(last_month)));
    }
    for (forms::CheckBox* b : types_) b->set_value(Value(true));
    const Value type = param(3);
    if (type.kind() == Value::Kind::Number || type.kind() == Value::Kind::Integer) {
        const int n = static_cast<int>(type.kind() == Value::Kind::Integer ? type.integer()
                                                                          : type.number().trunc().to_int64());
        // Types 2 to 11 stand for boxes 0 to 9, so 2 ticks Check1 alone and 11 ticks Check10
        // alone; another number leaves all ten ticked.
        if (n >= 2 && n <= 11) {
            for (forms::CheckBox* b : types_) b->set_value(Value(false));
            types_[static_cast<size_t>(n - 2)]->set_value(Value(true));
        }
    }
    opt_subtotals_.set_value(Value(int64_t{1}));
    opt_balances_.set_value(Value(int64_t{1}));
    txt_department_.set_value(Value(std::string(8, ' ')));
    const Value dept = param(4);
    if (dept.kind() == Value::Kind::Text) {
        txt_department_.set_value(Value(text::pad_right(dept.text(), 8)));
        if (!text::trim(dept.text()).empty()) department_check();
    }
    const Value outstanding = param(5);
    // A nonzero number moves the balances choice from 1, set above, to outstanding only.
    if ((outstanding.kind() == Value::Kind::Number && !outstanding.number().is_zero()) ||
        (outstanding.kind() == Value::Kind::Integer && outstanding.integer() != 0))
        opt_balances_.set_value(Value(int64_t{2}));
    // Needed here as well, because without a department handed in no check has run yet to set the
    // button.
    check_ok();
}

Date DaybookWindow::from_date() const { return date_of(txt_from_); }
Date DaybookWindow::to_date() const { return date_of(txt_to_); }

std::string DaybookWindow::department() const { return text::pad_right(text::trim(text(txt_department_)), 8); }

// The box is blank in two cases, every department and no department code; the tick tells them
// apart.
bool DaybookWindow::all_departments() const {
    return text::trim(text(txt_department_)).empty() && !chk_no_department_.checked();
}

// Builds twelve digits by position: subtotals, balances, then a 1 or 0 for each type box. The
// opening defaults give 111111111111; by month, outstanding balances and the first type alone give
// 421000000000. The order of types_ is therefore part of the result.
std::string DaybookWindow::selection() const {
    std::string s;
    s += static_cast<char>('0' + option_choice(opt_subtotals_));
    s += static_cast<char>('0' + option_choice(opt_balances_));
    for (const forms::CheckBox* b : types_) s += b->checked() ? '1' : '0';
    return s;
}

void DaybookWindow::check_ok() { cmd_report_.enable(from_ok_ && to_ok_ && department_ok_ && own_inputs_ok()); }

std::optional<std::string> DaybookWindow::general_code(const char* type, const std::string& code) {
    frame::Borrowed tables(session());
    db::Cursor& cd = tables.open("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the type followed by the code padded to 8, so type D and code AB seek DAB and six
    // blanks; the order has to be set before the seek.
    if (!cd.seek_exact(std::string(type) + text::pad_right(text::trim(code), 8))) return std::nullopt;
    return cd.trimmed("cd_desc");
}

bool DaybookWindow::pick(forms::TextBox& box, const char* picker, std::vector<Value> args) {
    const Value v = app().call(picker, std::move(args));
    const std::string code = text::trim(text_of(v));
    // An empty answer leaves the box alone, and false tells the caller to skip its check.
    if (code.empty()) return false;
    box.set_value(Value(text::pad_right(code, 8)));
    return true;
}

// Both date boxes back to normal, then the one left is marked when the range is upside down.
void DaybookWindow::from_check() {
    // Both flags are reset because the rule is about the pair: a corrected start also clears a
    // fault marked on the end date.
    from_ok_ = to_ok_ = true;
    txt_from_.set_back_colour(frame::normal_colour);
    txt_to_.set_back_colour(frame::normal_colour);
    const Date from = from_date(), to = to_date();
    if (!from.blank() && !to.blank() && from > to) {
        from_ok_ = false;
        txt_from_.set_back_colour(frame::mandatory_colour);
    }
    check_ok();
}

void DaybookWindow::to_check() {
    from_ok_ = to_ok_ = true;
    txt_from_.set_back_colour(frame::normal_colour);
    txt_to_.set_back_colour(frame::normal_colour);
    const Date from = from_date(), to = to_date();
    if (!from.blank() && !to.blank() && to < from) {
        to_ok_ = false;
        txt_to_.set_back_colour(frame::mandatory_colour);
        // The message comes from this check alone; from_check marks its box and stays silent.
        tell(daybook_dates_refused, "Invalid input");
    }
    check_ok();
}

void DaybookWindow::department_check() {
    // Assumed good first, so a blank box passes and only a code missing from the table turns the
    // flag off.
    department_ok_ = true;
    txt_department_.set_back_colour(frame::normal_colour);
    const std::string code = text::trim(text(txt_department_));
    if (code.empty()) {
        lbl_department_desc_.set_caption("");
    } else if (const auto desc = general_code("D", code)) {
        lbl_department_desc_.set_caption(*desc);
    } else {
        department_ok_ = false;
        txt_department_.set_back_colour(frame::mandatory_colour);
        if (texts_.clear_description_on_failure) lbl_department_desc_.set_caption("");
        tell(texts_.department_not_found, "Invalid input");
    }
    check_ok();
}

// Ticked: the box blanked and locked with its picker, its check passed (a blank box
// filters nothing wrong); unticked: editable again.
void DaybookWindow::no_department_rule() {
    const bool on = chk_no_department_.checked();
    if (on) {
        txt_department_.set_value(Value(std::string(8, ' ')));
        lbl_department_desc_.set_caption("");
        // Set by hand, since a wrong code typed earlier would otherwise keep the report disabled
        // after the box is blanked.
        department_ok_ = true;
        txt_department_.set_back_colour(frame::normal_colour);
    }
    txt_department_.set_read_only(on);
    cmd_find_department_.set_enabled(!on);
    check_ok();
}

void DaybookWindow::run_section(int) {
    // The checks that keep Run Report disabled, made again: nothing runs on a wrong input.
    if (!(from_ok_ && to_ok_ && department_ok_ && own_inputs_ok())) return;
    lbl_creating_.set_visible(true);
    // Starts as a success, so a message follows only when run_daybook refuses.
    frame::Result<bool> r = true;
    running(cmd_report_, cmd_close_, [&] { r = run_daybook(); });
    // Hidden ahead of the message box, so the creating notice is gone whether the run was refused
    // or not.
    lbl_creating_.set_visible(false);
    if (!r) app().message_box(r.reason(), "Invalid input", forms::Icon::Exclamation);
}

}  // namespace acc::sales
