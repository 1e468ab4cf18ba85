/*
 * Prints one statement after another for the customers whose account codes lie in a typed range.
 * The constructor builds the form and its handlers, and Init puts today's program date in both
 * date boxes. The output selector calls back into run_report, which checks the dates, turns the
 * boxes into a cut-off and a from date, and loops over the customers found. The date check is
 * shared: it colours the form while the user types and stops the run later.
 */
#include "sales/windows/sl_report_statements_basic.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_statement_run.h"
#include "sales/windows/sl_access.h"
#include "sales/windows/sl_print_statement.h"

namespace acc::sales {

// Each label is added inside a comma expression just before its box, so the two are created in
// that order and the box is what the reference binds to.
sl_report_statements_basic::sl_report_statements_basic()
    : Window("sl_report_statements_basic"),
      txt_from_((add<forms::Label>("lbl_from", "From A/c code"), add<forms::TextBox>("txt_from"))),
      txt_to_((add<forms::Label>("lbl_to", "to"), add<forms::TextBox>("txt_to"))),
      chk_all_from_(add<forms::CheckBox>("chk_all_from", "Print ALL transactions from:")),
      txt_date_from_(add<forms::TextBox>("txt_date_from")),
      txt_date_to_((add<forms::Label>("lbl_up_to", "Print up to"), add<forms::TextBox>("txt_date_to"))),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      flags_(frame::normal_colour) {
    uses_tables({"sl_ac", "sl_th", "ac_st", "ac_cd"});
    set_caption("Report  -  Customer Statements (basic)");
    for (forms::TextBox* t : {&txt_from_, &txt_to_}) {
        t->set_format("!");
        t->set_max_length(8);
        t->set_value(Value(std::string()));
    }
    for (forms::TextBox* t : {&txt_date_from_, &txt_date_to_}) t->set_input_mask("99/99/9999");
    chk_all_from_.on_interactive_change = [this] {
        txt_date_from_.set_enabled(chk_all_from_.checked());
        dates_ok();
    };
    txt_date_from_.on_valid = [this] { dates_ok(); return true; };
    txt_date_to_.on_valid = [this] { dates_ok(); return true; };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool sl_report_statements_basic::Load() {
    frame::setup(*this);
    return true;
}

bool sl_report_statements_basic::Init() {
    if (!sl_may_open(app())) return false;
    frame::setup_display(*this);
    // The from date is filled but disabled, to match the unticked box; ticking it later enables
    // the date already there.
    txt_date_from_.set_value(Value(app().program.date));
    txt_date_to_.set_value(Value(app().program.date));
    chk_all_from_.set_value(Value(false));
    txt_date_from_.set_enabled(false);
    cmd_report_.Init();
    return true;
}

void sl_report_statements_basic::Unload() { frame::update_form_data(*this); }

bool sl_report_statements_basic::dates_ok() {
    const Value& f = txt_date_from_.value();
    const Value& t = txt_date_to_.value();
    // The order matters only while the from date is in use and both boxes hold dates. Equal dates
    // pass, which gives a one-day range.
    const bool wrong = chk_all_from_.checked() && f.kind() == Value::Kind::Date && t.kind() == Value::Kind::Date &&
                       t.date() < f.date();
    flags_.set(txt_date_to_, wrong);
    return !wrong;
}

void sl_report_statements_basic::run_report() {
    frame::Session& s = app();
    if (!dates_ok()) {
        s.message_box("No transactions.", "Customer Statements", forms::Icon::Exclamation);
        return;
    }
    const Value& t = txt_date_to_.value();
    const Date cutoff = t.kind() == Value::Kind::Date && !t.date().blank() ? t.date() : s.program.date;
    const Value& f = txt_date_from_.value();
    // Without the tick, or with a blank from date, the range starts the day after the cut-off: a
    // cut-off of 31 March gives 1 April, so no single day falls in it.
    const Date from = chk_all_from_.checked() && f.kind() == Value::Kind::Date && !f.date().blank() ? f.date()
                                                                                                    : cutoff.add_days(1);
    StatementRunFilter filter;
    filter.from = text::trim(text_of(txt_from_.value()));
    filter.to = text::trim(text_of(txt_to_.value()));
    filter.today = s.program.date;
    // The chosen output is kept and put back before each customer, so every statement starts from
    // the same choice whatever the previous one left in the session.
    const int output = s.report.output;
    for (const StatementRunRow& r : sl_statement_run_load(book(), filter)) {
        s.report.output = output;
        sl_print_statement(s, r.acode, "L", from, cutoff);
    }
}

}  // namespace acc::sales
