#include "sales/windows/details_options.h"

#include "frame/session.h"
#include "frame/window/input_flags.h"

namespace acc::sales {

namespace {
Date date_of(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }
int group_value(const forms::OptionGroup& g) {
    const Value v = g.value();
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? static_cast<int>(v.integer()) : 0;
}
void set_group(forms::OptionGroup& g, int n) { g.set_value(Value(int64_t{n})); }
}  // namespace

DetailsOptions::DetailsOptions(std::string name, const DetailsTexts& t, const std::function<void(DetailsOptions&)>& lead)
    : ReportOptionsBase(std::move(name)),
      txt_date_from_(([&] {
          lead(*this);
          add<forms::Label>("lbl_detail", t.group_caption);
          for (size_t k = 0; k < 5; ++k) {
              const DetailsGroup& g = t.groups[k];
              add<forms::Label>(std::string("lbl_") + (g.name + 4), g.label);
              groups_[k] = &add<forms::OptionGroup>(g.name, g.options);
              initial_[k] = g.initial;
          }
          for (size_t k = 0; k < t.checks.size(); ++k) {
              if (k == t.additional_at) add<forms::Label>("lbl_additional", "Additional Items:");
              checks_.push_back(&add<forms::CheckBox>(t.checks[k].first, t.checks[k].second));
          }
          add<forms::Label>("lbl_summary", t.summary_label);
          opt_summary_ = &add<forms::OptionGroup>(
              "opt_summary", std::vector<std::string>{"Monthly", "Quarterly", "Annually", "None"});
          add<forms::Label>("lbl_dates", t.dates_label);
      }(),
                      add<forms::Label>("lbl_date_from", "Date from"), add<forms::TextBox>("txt_date_from", Value(Date())))),
      txt_date_to_((add<forms::Label>("lbl_date_to", "Date to"), add<forms::TextBox>("txt_date_to", Value(Date())))),
      cmd_select_all_(add<forms::Button>("cmd_select_all", "Select Everything")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    help_and_close(cmd_help_, cmd_close_);
    quiet_over(cmd_help_);
    quiet_over(cmd_close_);
    for (forms::TextBox* b : {&txt_date_from_, &txt_date_to_}) {
        b->set_input_mask("99/99/99");
        b->on_valid = [this] { return dates_check(), true; };
    }
    cmd_select_all_.on_click = [this] {
        for (forms::OptionGroup* g : groups_) set_group(*g, 1);
        set_group(*opt_summary_, 1);
        for (forms::CheckBox* c : checks_) c->set_value(Value(true));
        select_all_more();
    };
}

void DetailsOptions::init_options() {
    for (size_t k = 0; k < 5; ++k) set_group(*groups_[k], initial_[k]);
    set_group(*opt_summary_, 4);
    for (forms::CheckBox* c : checks_) c->set_value(Value(false));
    txt_date_from_.set_value(Value(Date::from_ymd(2000, 1, 1)));
    txt_date_to_.set_value(Value(app().program.date));
    cmd_report_.Init();
}

void DetailsOptions::dates_check() {
    const Date from = date_from(), to = date_to();
    const forms::Colour c = !from.blank() && !to.blank() && from > to ? frame::mandatory_colour : frame::normal_colour;
    txt_date_from_.set_back_colour(c);
    txt_date_to_.set_back_colour(c);
}

int DetailsOptions::group(size_t k) const { return group_value(*groups_[k]); }
int DetailsOptions::summary() const { return group_value(*opt_summary_); }
bool DetailsOptions::ticked(size_t k) const { return checks_[k]->checked(); }
Date DetailsOptions::date_from() const { return date_of(txt_date_from_); }
Date DetailsOptions::date_to() const { return date_of(txt_date_to_); }

}  // namespace acc::sales
