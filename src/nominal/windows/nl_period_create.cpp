// The creation of a year of account periods.
#include "nominal/windows/nl_period_create.h"

#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "frame/procs/settings.h"

namespace acc::nominal {

namespace {
// Init picks the text with type_ - 1, so type 3 shows "4/5 Weeks: 445"; the order of the texts has
// to follow the numbering of the period types.
const char* const type_names[] = {"Weekly", "Calendar Month", "4/5 Weeks: 445", "Quarterly", "Custom", "No periods"};
}

// A comma expression adds the label and then yields the text box, so the member reference binds to
// the box. Controls are added in the order in which the class declares its members, not the order
// written here.
nl_period_create::nl_period_create()
    : Window("nl_period_create"),
      txt_type_((add<forms::Label>("lbl_type", "Account period type"), add<forms::TextBox>("txt_type"))),
      txt_count_((add<forms::Label>("lbl_count", "Periods in year"), add<forms::TextBox>("txt_count"))),
      txt_start_((add<forms::Label>("lbl_start", "First day of the year"), add<forms::TextBox>("txt_start", Value(Date())))),
      cmd_find_(add<forms::Button>("cmd_find", "F")),
      txt_year_((add<forms::Label>("lbl_year", "Account year"), add<forms::TextBox>("txt_year"))),
      cmd_create_(add<forms::Button>("cmd_create", "Create Periods")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"nl_pd", "ac_st"});
    set_caption("Create Account Periods for a Year");
    set_close_box(false);
    for (forms::TextBox* b : {&txt_type_, &txt_count_, &txt_year_}) b->set_read_only(true);
    // A blank date passes here and merely clears the year; create() is the place that refuses it.
    txt_start_.on_valid = [this] {
        show_year();
        return true;
    };
    cmd_find_.on_click = [this] {
        Value v = app().call("find_date");
        // A result that is not a date, or is a blank one, leaves the date already entered as it
        // was.
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        txt_start_.set_value(v);
        show_year();
    };
    cmd_create_.set_default(true);
    cmd_create_.on_click = [this] { create(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
}

bool nl_period_create::Load() {
    frame::setup(*this);
    set_modal(true);
    return true;
}

bool nl_period_create::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    db::Cursor& st = session().get("ac_st");
    auto num = [&](data::NumberSlot slot) { return static_cast<int>(frame::read_setting(st, slot).to_int64()); };
    type_ = num(data::ac_st::nl_period_type);
    count_ = num(data::ac_st::nl_periods_in_year);
    // A stored type outside 1 to 6 does not stop the window from opening; it shows "Unknown?" and
    // create() checks the type again.
    txt_type_.set_value(Value(type_ >= 1 && type_ <= 6 ? type_names[type_ - 1] : "Unknown?"));
    // With no_periods the box shows 1 whatever the settings hold, while count_ keeps the stored
    // number.
    txt_count_.set_value(Value(std::to_string(type_ == no_periods ? 1 : count_)));
    db::Cursor& pd = session().get("nl_pd");
    Date last;
    // The whole table is read for the latest end date, so the result does not depend on the order
    // of the rows.
    for (pd.go_top(); !pd.eof(); pd.skip())
        if (pd.date("pd_edate") > last) last = pd.date("pd_edate");
    // With periods up to 31 March 2025 the proposal is 1 April 2025, and show_year() then shows
    // 2025.
    txt_start_.set_value(Value(last.blank() ? Date::from_ymd(app().program.date.year(), 1, 1) : last.add_days(1)));
    show_year();
    return true;
}

void nl_period_create::Unload() {
    frame::update_form_data(*this);
}

void nl_period_create::show_year() {
    const Value& v = txt_start_.value();
    const Date d = v.kind() == Value::Kind::Date ? v.date() : Date();
    txt_year_.set_value(Value(d.blank() ? std::string() : std::to_string(d.year())));
}

void nl_period_create::create() {
    using forms::Icon;
    const Value& v = txt_start_.value();
    const Date start = v.kind() == Value::Kind::Date ? v.date() : Date();
    if (start.blank()) {
        app().message_box("You must enter the first day of the account year.  ", "Input required", Icon::Exclamation);
        return;
    }
    if (type_ < weekly || type_ > no_periods) {
        app().message_box("Must select account period type.  ", "Invalid selection", Icon::Exclamation);
        return;
    }
    if (type_ == custom) {
        app().message_box("Custom account periods are entered one by one with 'New Period'.  ", "Periods not created",
                          Icon::Information);
        return;
    }
    // The count must lie in 1 to 99, but it is not checked for no_periods.
    if (type_ != no_periods && (count_ < 1 || count_ > 99)) {
        app().message_box("Number of periods in a year must be at least one.  ", "Invalid input", Icon::Exclamation);
        return;
    }
    // The year handed over is start.year(), the same one show_year() displays. After a refusal the
    // window stays open, so another date can be tried.
    if (const frame::Result<Date> made = nl_create_periods(ctx(), type_, count_, start.year(), start); !made) {
        app().message_box(made.reason() + "  ", "Periods not created", Icon::Stop);
        return;
    }
    // Set after the periods were made; a refusal or Cancel leaves it false.
    created = true;
    Release();
}

}  // namespace acc::nominal
