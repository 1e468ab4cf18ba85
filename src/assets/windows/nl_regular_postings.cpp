// The regular postings window `nl_regular_postings` (menu bar "Apply Regular Postings"):
// up to a date (the end of the current period to start with) it posts every recurring
// journal's due occurrences and charges every fixed asset's depreciation, then says
// what it did. It stands here, beside the depreciation run it calls, because the
// nominal ledger does not reach into the asset register.
//
// Each journal and each asset is posted on its own (one transaction each); a journal
// or an asset held by another user or window is passed over and named, never waited
// for.
#include "assets/windows/asset_windows.h"

#include "access/rights.h"
#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::assets {

nl_regular_postings::nl_regular_postings()
    : Window("nl_regular_postings"),
      txt_date_((add<forms::Label>("lbl_date", "Post regular journals and depreciation up to"),
                 add<forms::TextBox>("txt_date", Value(Date())))),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_result_(add<forms::Label>("lbl_result", "")),
      cmd_apply_(add<forms::Button>("cmd_apply", "Apply")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    txt_date_.set_max_length(10);
    cmd_find_date_.on_click = [this] {
        const Value v = app().call("find_date", {txt_date_.value()});
        if (v.kind() == Value::Kind::Date && !v.date().blank()) txt_date_.set_value(v);
    };
    cmd_apply_.on_click = [this] { apply(); };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

bool nl_regular_postings::Load() {
    frame::setup(*this);
    for (const char* t : {"ac_st", "nl_rh", "nl_rd", "nl_ar"})
        if (frame::has_table(session(), t) && frame::open_data(ctx(), t) != 0) return false;
    return true;
}

bool nl_regular_postings::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_nl + "  -  Apply Regular Postings");
    const company::Rights r = app().rights();
    if (!r.may_add(company::Area::nominal_ledger) || r.nominal_cash_only()) {
        app().message_box("Sorry, you are not allowed to apply the regular postings.  ", "Access denied",
                          forms::Icon::Stop);
        return false;
    }
    txt_date_.set_value(Value(app().company().app_prd_edate));
    return true;
}

void nl_regular_postings::Unload() {
    frame::update_form_data(*this);
    for (const char* t : {"nl_ar", "nl_rd", "nl_rh", "ac_st"}) frame::close_data(ctx(), t);
}

void nl_regular_postings::apply() {
    const Value& v = txt_date_.value();
    const Date end = v.kind() == Value::Kind::Date ? v.date() : Date();
    if (end.blank()) {
        app().message_box("Please enter the date to post up to.  ", "Input required", forms::Icon::Exclamation);
        return;
    }
    int journals = 0;
    if (session().is_open("nl_rh")) {
        db::Cursor& rh = session().get("nl_rh");
        rh.set_order(data::nl_rh::by_code);
        std::vector<int64_t> all;
        rh.scan("", [&](db::Cursor& r) {
            all.push_back(r.recno());
            return true;
        });
        for (int64_t n : all) {
            if (!rh.go(n)) continue;
            session().select("nl_rh");
            if (nominal::nl_recurring_journal(ctx(), end)) ++journals;
        }
    }
    DepreciationRun run;
    if (session().is_open("nl_ar")) run = nl_depreciation_run(ctx(), end);
    lbl_result_.set_caption(std::to_string(journals) + " recurring journal(s) run, " + std::to_string(run.charged) +
                            " asset(s) charged" +
                            (run.refused.empty() ? std::string(".")
                                                 : ", " + std::to_string(run.refused.size()) + " asset(s) passed over."));
}

}  // namespace acc::assets
