/*
 * Checks the period, year and department inputs of the nominal report windows and fills them from
 * the pickers. The checks colour the field through mark() and explain a refusal through tell(),
 * while the pickers return nothing when cancelled. Department lookups share the `ac_cd` table with
 * the report groups, under the letter "D".
 */
#include "nominal/windows/nl_report_options.h"

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/session.h"
#include "nominal/reports/nl_report_keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_pd = data::nl_pd;
namespace ac_cd = data::ac_cd;

bool ReportOptionsWindow::period_exists(const std::string& year, int period) {
    db::Cursor& pd = session().get("nl_pd");
    pd.set_order(nl_pd::by_year_period);
    // The range test comes first, so no key is built or sought for a period outside 1 to 99.
    return period > 0 && period <= 99 && pd.seek_exact(year_key(year) + period_key(period));
}

int ReportOptionsWindow::max_period(const std::string& year) { return last_period(ctx(), year_key(year)); }

void ReportOptionsWindow::check_department(Field& f, forms::Label& name) {
    // Clears the mark of an earlier refusal; only a failed lookup sets it again.
    mark(f, true);
    const std::string code = text::upper(text::trim(text(*f.box)));
    if (code.empty()) {
        name.set_caption(all_departments_text);
        name.set_fore_colour(forms::rgb(0, 0, 0));
        name.set_font_bold(false);
        return;
    }
    frame::TableVisit cd(ctx(), "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    if (!cd->seek_exact("D" + text::pad_right(code, 8))) {
        mark(f, false);
        name.set_caption("");
        tell(department_not_found_text, "Invalid input");
        return;
    }
    name.set_caption(text::trim(cd->text(ac_cd::cd_desc)));
    name.set_fore_colour(forms::rgb(0, 0, 255));
    name.set_font_bold(true);
}

void ReportOptionsWindow::check_year(Field& f, const std::string& year, int period, const char* suffix) {
    const bool found = period_exists(year, period);
    mark(f, found);
    if (!found) tell("Account period " + text::trim(year) + "/" + std::to_string(period) + suffix, "Invalid input");
}

std::optional<std::pair<int, std::string>> ReportOptionsWindow::pick_period() {
    const Value got = app().call("find_period");
    const std::string t = text_of(got);
    if (text::trim(t).empty()) return std::nullopt;
    // The picker's text is two characters of period and four of year: "032025" gives period 3 and
    // "2025".
    return std::pair{period_number(text::substr(t, 0, 2)), text::trim(text::substr(t, 2, 4))};
}

// Stops at the first failure, so one message shows at a time. Period 95 with a span of 4 passes at
// 99; a span of 5 is refused.
bool ReportOptionsWindow::span_ok(int period, int span, forms::TextBox& period_box, forms::TextBox& year_box,
                                  int least_year) {
    if (period + span > 99) {
        tell(too_many_periods_text, "Invalid input", true);
        return false;
    }
    if (period == 0) {
        required(need_period_text, period_box);
        return false;
    }
    if (num(year_box) < least_year) {
        required(need_year_text, year_box);
        return false;
    }
    return true;
}

// True means a code was picked, even if check_department() then refuses it; on a cancel the box
// keeps its value.
bool ReportOptionsWindow::pick_department_into(Field& f, forms::Label& name) {
    const std::optional<std::string> d = pick_department();
    if (!d) return false;
    f.box->set_value(Value(*d));
    check_department(f, name);
    return true;
}

std::optional<std::string> ReportOptionsWindow::pick_department() {
    const std::string t = text::trim(text_of(app().call("find_department")));
    if (t.empty()) return std::nullopt;
    return t;
}

}  // namespace acc::nominal
