/*
 * Proposes the next tax period from the settings, takes the dates and rate the user enters, and
 * hands them to the printed return, the summary or the closing of the period; a second, modal
 * window edits the adjustments of one period end. The report, summary, adjustments and closing all
 * start with inputs_ok and then read the fields through period_end, start_date and exchange_rate,
 * so the text boxes themselves hold what was entered. closed_ and the combo box show the same list
 * and are filled together. The adjustments window gets only the period end, which becomes part of
 * its record key.
 */
#include "tax/windows/nl_report_sales_tax_period_end.h"

#include "data/settings_slots.h"
#include "frame/procs/code_table.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "tax/internal/tax_rows.h"
#include "tax/tax_period_end.h"
#include "tax/windows/nl_sales_tax.h"

namespace acc::tax {

namespace {

namespace ac_st = data::ac_st;

// A value of another kind gives a blank Date, so callers test blank() instead of the kind.
Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }
// Integer counts as a number too. Other kinds give zero, which inputs_ok refuses as an exchange
// rate but an adjustment box accepts as no adjustment.
Decimal number_of(const Value& v) {
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal();
}

// The period end after `last` by the tax period's length and unit (slots 122, 123:
// days, weeks, months, months to the month's end); a quarter to the month's end when
// they are not set. Without a last period end: the end of the month before `today`.
Date next_period_end(Date last, int length, int unit, Date today) {
    // With today at 15 May this gives 15 April, then 30 April.
    if (last.blank()) return frame::end_month(frame::sub_month(today, 1));
    // Without a positive length the stored unit is dropped as well, so a leftover unit of days
    // cannot turn the fallback into three days.
    if (length <= 0) length = 3, unit = 4;
    switch (unit) {
        case 1: return last.add_days(length);
        case 2: return last.add_days(7 * length);
        case 3: return frame::add_month(last, length);
        // Starting from the first of the month keeps add_month from having to place a day 31 in a
        // shorter month. From 30 April with length 3: 1 April, 1 July, 31 July. Units other than 1
        // to 3, zero included, end up here.
        default: return frame::end_month(frame::add_month(frame::start_month(last), length));
    }
}

// Runs parallel to box_fields: the same index gives the box number and its field, so both lists
// need the same length and order.
constexpr int box_numbers[] = {1, 2, 4, 6, 7, 8, 9};
constexpr std::string_view box_fields[] = {"cd_rate1", "cd_rate2", "cd_rate4", "cd_rate6",
                                           "cd_rate7", "cd_rate8", "cd_rate9"};
// cd_rate1..9 are N(12,4): seven whole digits.
const Decimal widest = Decimal(10'000'000);

}  // namespace

// The control members are references, so they must be bound in this list. Each comma expression
// adds the label first and then yields the control, which puts the label just before its field.
nl_report_sales_tax_period_end::nl_report_sales_tax_period_end(std::string name)
    : Window(std::move(name)),
      text1_((add<forms::Label>("lbl_end", "Period end date"), add<forms::TextBox>("Text1", Value(Date())))),
      txt_start_((add<forms::Label>("lbl_start", "Start date"), add<forms::TextBox>("txt_start", Value(Date())))),
      cbo_closed_((add<forms::Label>("lbl_closed", "Closed period"), add<forms::ComboBox>("cbo_closed"))),
      txt_rate_((add<forms::Label>("lbl_rate", "Exchange rate to GBP"), add<forms::TextBox>("txt_rate", Value(Decimal(1))))),
      chk_lines_(add<forms::CheckBox>("chk_lines", "Include invoice lines")),
      chk_address_(add<forms::CheckBox>("chk_address", "Include addresses")),
      chk_wide_(add<forms::CheckBox>("chk_wide", "Wide report format")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_summary_(add<forms::Button>("cmd_summary", "Summary")),
      cmd_adjust_(add<forms::Button>("cmd_adjust", "Adjustments")),
      cmd_period_end_(add<forms::Button>("cmd_period_end", "Period End")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"ac_st", "ac_cd"});
    cmd_report_.button().set_caption("Print Return");
    cbo_closed_.on_interactive_change = [this] { pick_closed(); };
    text1_.on_valid = [this] {
        if (cbo_closed_.list_index() <= 1 && !period_end().blank()) txt_start_.set_value(Value(start_date()));
        // A blank date is accepted here, so the user can leave the field; inputs_ok refuses it
        // once an action is chosen.
        return true;
    };
    cmd_summary_.on_click = [this] { summary(); };
    cmd_adjust_.on_click = [this] { adjustments(); };
    cmd_period_end_.on_click = [this] { close_period(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool nl_report_sales_tax_period_end::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_sales_tax_period_end::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_nl + "  -  " + co.app_tax + " Period End");
    // Outside GB the rate field is hidden and exchange_rate ignores it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&txt_rate_, &cmd_adjust_}) c->set_visible(gb());
    const bool may_change = app().rights().may_add(company::Area::nominal_ledger);
    cmd_adjust_.set_enabled(may_change);
    cmd_period_end_.set_enabled(may_change);
    // The list has to exist before propose, which selects its first item.
    load_closed();
    propose();
    cmd_report_.Init();
    return true;
}

void nl_report_sales_tax_period_end::Unload() { frame::update_form_data(*this); }

// Trimmed so that padding around the stored country code does not defeat the comparison.
bool nl_report_sales_tax_period_end::gb() const { return text::trim(app().company().app_iso3166_3) == "GBR"; }

Date nl_report_sales_tax_period_end::period_end() const { return date_of(text1_.value()); }
Date nl_report_sales_tax_period_end::start_date() const {
    const Date d = date_of(txt_start_.value());
    return d;
}
Decimal nl_report_sales_tax_period_end::exchange_rate() const {
    // Outside GB the rate is 1 whatever the field holds, so the rate check in inputs_ok passes
    // there.
    return gb() ? number_of(txt_rate_.value()) : Decimal(1);
}

// The next period: from the day after the last period end to the end the settings give.
void nl_report_sales_tax_period_end::propose() {
    db::Cursor& st = session().get("ac_st");
    const Date last = frame::read_setting(st, ac_st::tax_last_period_end);
    const int length = whole(frame::read_setting(st, ac_st::tax_period_length));
    const int unit = whole(frame::read_setting(st, ac_st::tax_period_unit));
    const Date end = next_period_end(last, length, unit, app().program.date);
    text1_.set_value(Value(end));
    // A last period end of 31 March starts the next period on 1 April. Without one, the start is
    // the first day of the month that the proposed end closes.
    txt_start_.set_value(Value(last.blank() ? frame::start_month(end) : last.add_days(1)));
    // List positions count from 1, and item 1 is the entry for the period still to close.
    cbo_closed_.set_list_index(1);
}

void nl_report_sales_tax_period_end::load_closed() {
    closed_.clear();
    cbo_closed_.clear_items();
    cbo_closed_.add_item("(the period to close)", Value(Date()));
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    cd.scan(PeriodEndRecord::type, [&](db::Cursor& c) {
        // The records are read in type and code order, so those of this type lie together and the
        // first one of another type ends the scan.
        if (c.text(ac_cd::cd_type) != PeriodEndRecord::type) return false;
        // Codes that do not parse as a date are skipped. Each date goes in at the front, which
        // turns the ascending codes round: 20240331 then 20240630 gives June before March.
        if (auto d = Date::from_dtos(text::trim(c.text(ac_cd::cd_code))); d && !d->blank()) closed_.insert(closed_.begin(), *d);
        return true;
    });
    // Added in the order of closed_, because pick_closed finds the date by its position.
    for (Date d : closed_) cbo_closed_.add_item(frame::report_format(app(), Value(d), ""), Value(d));
}

// A closed period: both dates its end, shown again from its records.
void nl_report_sales_tax_period_end::pick_closed() {
    const int n = cbo_closed_.list_index();
    // No selection, position 0, is treated like item 1 and returns to the proposed dates.
    if (n <= 1) {
        propose();
        return;
    }
    // Two positions are taken off, one for counting from 1 and one for the leading entry: item 2
    // is closed_[0], the newest period.
    const Date d = closed_[static_cast<size_t>(n - 2)];
    text1_.set_value(Value(d));
    txt_start_.set_value(Value(d));
}

bool nl_report_sales_tax_period_end::inputs_ok() {
    std::string why;
    // The first failing check supplies the message. A start date equal to the end passes, which
    // pick_closed relies on when it sets both to the same day.
    if (period_end().blank()) why = "Enter the period end date.  ";
    else if (start_date().blank() || start_date() > period_end()) why = "The start date is after the period end date.  ";
    else if (exchange_rate() <= Decimal(0)) why = "The exchange rate must be above 0.  ";
    if (why.empty()) return true;
    app().message_box(why, invalid_input_title, forms::Icon::Exclamation);
    return false;
}

void nl_report_sales_tax_period_end::run_report() {
    if (!inputs_ok()) return;
    nl_sales_tax(ctx(), start_date(), period_end(), chk_lines_.checked() ? 1 : 0, chk_address_.checked() ? 1 : 0,
                 chk_wide_.checked() ? 1 : 0, exchange_rate());
}

void nl_report_sales_tax_period_end::summary() {
    if (!inputs_ok()) return;
    app().open("nl_report_sales_tax_summary", {Value(start_date()), Value(period_end()), Value(exchange_rate())});
}

void nl_report_sales_tax_period_end::adjustments() {
    if (!inputs_ok()) return;
    // The adjustments window reads this single value as param(1) in its Init.
    app().call("nl_report_sales_tax_adjustments", {Value(period_end())});
}

void nl_report_sales_tax_period_end::close_period() {
    if (!inputs_ok()) return;
    frame::Session& s = app();
    const frame::Book book = ctx();
    const PrintedReturn& printed = last_printed_return(book);
    // Checked before the question, so the user is not asked to confirm a period that would be
    // refused. The same printed return goes to this check and to the closing.
    if (auto ok = check_period_end(book, period_end(), exchange_rate(), printed); !ok) {
        s.message_box(ok.reason(), invalid_input_title, forms::Icon::Exclamation);
        return;
    }
    const std::string date = frame::report_format(s, Value(period_end()), "");
    const std::string title = s.company().app_tax + " Period End";
    if (s.message_box("Close the " + s.company().app_tax + " period ending " + date +
                          "?  Every amount of its return will be marked as reported.  ",
                      title, forms::Icon::Question, forms::Buttons::YesNo, 2) != forms::Answer::Yes)
        return;
    // The callback shows the text it is given and returns true only for Retry; any other answer
    // tells period_end not to try again.
    auto done = tax::period_end(book, period_end(), exchange_rate(), printed, [&](const std::string& held) {
        return s.message_box(held, title, forms::Icon::Exclamation, forms::Buttons::RetryCancel) == forms::Answer::Retry;
    });
    // On failure the list and dates stay as they were, so the user can start again from the same
    // entries.
    if (!done) {
        s.message_box(done.reason(), title, forms::Icon::Exclamation);
        return;
    }
    s.message_box("The " + s.company().app_tax + " period ending " + date + " has been closed.  ", title,
                  forms::Icon::Information);
    // Rebuilds the list before propose selects item 1 in it, as in Init; propose then reads the
    // settings again instead of reckoning from the date just closed.
    load_closed();
    propose();
}

// ---- The adjustments of a period end.

nl_report_sales_tax_adjustments::nl_report_sales_tax_adjustments()
    : Window("nl_report_sales_tax_adjustments"),
      txt_reason_((add<forms::Label>("lbl_reason", "Reason for the adjustments"), add<forms::EditBox>("txt_reason"))),
      txt_further_((add<forms::Label>("lbl_further", "Further text"), add<forms::EditBox>("txt_further"))),
      txt_post_vat_((add<forms::Label>("lbl_post_vat", "Postponed VAT adjustment"),
                     add<forms::TextBox>("txt_post_vat", Value(Decimal()))) ),
      txt_statement_((add<forms::Label>("lbl_statement", "Postponed VAT statement"), add<forms::EditBox>("txt_statement"))),
      cmd_save_(add<forms::Button>("cmd_save", "Save")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_modal(true);
    uses_tables({"ac_st", "ac_cd"});
    for (int b : box_numbers) {
        add<forms::Label>("lbl_box" + std::to_string(b), "Box " + std::to_string(b) + " adjustment");
        forms::TextBox& box = add<forms::TextBox>("txt_box" + std::to_string(b), Value(Decimal()));
        box.set_format("99,999,999.99");
        boxes_.push_back(&box);
    }
    // Added only for the loop below, so that it gets the same check as the boxes.
    boxes_.push_back(&txt_post_vat_);  // held to the same width
    for (forms::TextBox* box : boxes_) {
        // The box pointer is captured by value, so each handler keeps its own box after the loop
        // has moved on.
        box->on_valid = [this, box] {
            // The absolute value covers negative adjustments: 9,999,999.99 and -9,999,999.99 pass,
            // 10,000,000 does not.
            if (number_of(box->value()).abs() < widest) return true;
            app().message_box("The adjustment is too large for its field.  ", invalid_input_title, forms::Icon::Exclamation);
            return false;
        };
    }
    // Init and save use the positions in boxes_ as indexes into box_fields. With the postponed VAT
    // field left in, they would read an eighth name from a list of seven.
    boxes_.pop_back();
    cmd_save_.on_click = [this] { save(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
}

bool nl_report_sales_tax_adjustments::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_sales_tax_adjustments::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    // Kept for the life of the window, so the record loaded here and the one written by save have
    // the same key.
    end_ = date_of(param(1));
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_tax + " adjustments for the period ending " + frame::report_format(app(), Value(end_), ""));
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // Without a record for this period end the boxes keep the zeros given by the constructor.
    if (cd.seek_exact(std::string(BoxAdjustment::type) + period_key(end_))) {
        for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->set_value(Value(cd.number(box_fields[i])));
        txt_reason_.set_value(Value(cd.text(ac_cd::cd_text)));
        txt_further_.set_value(Value(cd.text(ac_cd::cd_data)));
    }
    // These two settings are read by slot alone, not by period end, so they do not depend on which
    // period the window was opened for.
    db::Cursor& st = session().get("ac_st");
    txt_post_vat_.set_value(Value(frame::read_setting(st, ac_st::postponed_vat_adjustment)));
    txt_statement_.set_value(Value(frame::read_setting(st, ac_st::postponed_vat_statement)));
    const bool may_change = app().rights().may_add(company::Area::nominal_ledger);
    cmd_save_.set_enabled(may_change);
    return true;
}

void nl_report_sales_tax_adjustments::Unload() { frame::update_form_data(*this); }

void nl_report_sales_tax_adjustments::save() {
    frame::Session& s = app();
    // Tested again here so that saving does not depend on the button's state alone.
    if (!s.rights().may_add(company::Area::nominal_ledger)) return;
    // All fields are validated before anything is written, and the first one refused stops the
    // save. The postponed VAT field needs its own call because it is not in boxes_.
    for (forms::TextBox* box : boxes_)
        if (!box->Valid()) return;
    if (!txt_post_vat_.Valid()) return;
    const frame::Book book = ctx();
    std::vector<db::Assignment> values;
    // Amounts are rounded to two decimals, although the fields can hold four: 12.346 is stored as
    // 12.35.
    for (size_t i = 0; i < boxes_.size(); ++i) values.push_back({box_fields[i], Value(number_of(boxes_[i]->value()).round(2))});
    // A value that is not text is stored as empty text, because text() is called only after the
    // kind has been checked.
    values.push_back({ac_cd::cd_text, Value(txt_reason_.value().kind() == Value::Kind::Text ? txt_reason_.value().text() : "")});
    values.push_back({ac_cd::cd_data, Value(txt_further_.value().kind() == Value::Kind::Text ? txt_further_.value().text() : "")});
    // A refusal here returns before the settings are touched and leaves the window open with its
    // entries.
    if (auto r = frame::put_code(book, BoxAdjustment::type, period_key(end_), values); !r) {
        s.message_box(r.reason(), invalid_input_title, forms::Icon::Exclamation);
        return;
    }
    const frame::SlotValues loaded = frame::read_slot_values(book, {ac_st::postponed_vat_adjustment, ac_st::postponed_vat_statement});
    const frame::SlotValues wanted = {
        {frame::key_of(ac_st::postponed_vat_adjustment), Value(number_of(txt_post_vat_.value()).round(2))},
        {frame::key_of(ac_st::postponed_vat_statement),
         Value(txt_statement_.value().kind() == Value::Kind::Text ? txt_statement_.value().text() : "")}};
    if (auto r = frame::write_slot_values(book, loaded, wanted); !r) {
        s.message_box(r.reason(), invalid_input_title, forms::Icon::Exclamation);
        return;
    }
    // Reached only when both writes succeeded, so an open window after Save means something was
    // refused.
    Release();
}

}  // namespace acc::tax
