/*
 * Turns loosely typed years, periods and departments into the fixed-width text keys of the nominal
 * tables, and does the lookups that depend on them. report_span settles which periods a report
 * covers, report_groups gives its groups in print order, and postings reads an account's legs.
 * Keys are compared as text, so one built without these helpers could miss its record or sort out
 * of place.
 */
#include "nominal/reports/nl_report_keys.h"

#include <algorithm>
#include <cstdlib>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_pd = data::nl_pd;
namespace nl_th = data::nl_th;
namespace ac_cd = data::ac_cd;

std::string year_key(std::string_view year) { return text::pad_left(text::trim(year), 4); }

std::string period_key(int period) { return text::pad_left(std::to_string(period), 2); }

// Going through the number drops leading zeros; text that is not a number becomes " 0".
std::string period_key(std::string_view period) { return period_key(period_number(period)); }

int period_number(std::string_view key) {
    const std::string t = text::trim(key);
    // Signs and decimal points are refused too, and at most 4 digits reach atoi, so it cannot
    // overflow.
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 4) return 0;
    return std::atoi(t.c_str());
}

std::string period_shown(std::string_view key) { return text::trim(key); }

std::string missing_period_text(std::string_view period, std::string_view year) {
    return "Could not locate account period " + text::trim(period) + "/" + std::string(year) + "?  ";
}

frame::Result<ReportSpan> report_span(const Book& c, std::string_view year, std::string_view period, int span) {
    ReportSpan r;
    r.year = year_key(year);
    r.p1 = period_key(period);
    r.span = std::max(span, 1);
    frame::TableVisit pd(c, "nl_pd");
    pd->set_order(nl_pd::by_year_period);
    // The number test comes first, so a blank or malformed period is refused without looking up "
    // 0".
    if (period_number(period) < 1 || !pd->seek_exact(r.year + r.p1))
        return frame::Result<ReportSpan>::refused(missing_period_text(period, text::trim(year)));
    // Read now, because the next seek moves the same cursor off the first period.
    r.sdate1 = pd->date(nl_pd::pd_sdate);
    r.edate1 = pd->date(nl_pd::pd_edate);
    // The first period counts in the span: period 10 with a span of 3 ends at 12. Past 99 the key
    // would outgrow its 2 characters, so no lookup is tried.
    const int end = period_number(r.p1) + r.span - 1;
    if (end <= 99 && pd->seek_exact(r.year + period_key(end))) {
        r.p2 = period_key(end);
    } else {
        // The year ends before the span: its last period ends the report.
        r.p2 = period_key(last_period(c, r.year));
        // Puts the cursor on the last period before its dates are read. The year has at least one,
        // since p1 was found.
        pd->seek_exact(r.year + r.p2);
    }
    r.sdate2 = pd->date(nl_pd::pd_sdate);
    r.edate2 = pd->date(nl_pd::pd_edate);
    return r;
}

int last_period(const Book& c, std::string_view year) {
    frame::TableVisit pd(c, "nl_pd");
    pd->set_order(nl_pd::by_year_period);
    int last = 0;
    pd->scan(year_key(year), [&](db::Cursor& r) {
        // Takes the highest number met, so the result does not rest on the scan order.
        last = std::max(last, period_number(r.text(nl_pd::pd_period)));
        return true;
    });
    return last;
}

bool department_exists(const Book& c, std::string_view dept) {
    const std::string code = text::upper(text::trim(dept));
    if (code.empty()) return true;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    // The key is the code type followed by the padded code: "SALES" is looked up as "DSALES" and
    // three blanks.
    return cd->seek_exact("D" + text::pad_right(code, 8));
}

std::string dept_key(std::string_view dept) { return text::pad_right(text::left(text::upper(text::trim(dept)), 8), 8); }

std::vector<ReportGroup> report_groups(const Book& c, char type) {
    std::vector<ReportGroup> v;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    cd->scan(std::string(1, type), [&](db::Cursor& r) {
        v.push_back({text::pad_right(text::left(r.text(ac_cd::cd_code), 8), 8), text::trim(r.text(ac_cd::cd_desc)),
                     text::pad_left(text::trim(r.text(ac_cd::cd_ncode1)), 8),
                     static_cast<int>(r.number(ac_cd::cd_rate).to_int64())});
        return true;
    });
    // Positions are right-aligned to 8 characters, so comparing text puts 5 before 10. Groups
    // sharing a position go by code.
    std::stable_sort(v.begin(), v.end(), [](const ReportGroup& a, const ReportGroup& b) {
        return a.position != b.position ? a.position < b.position : a.code < b.code;
    });
    return v;
}

std::vector<PostingLine> postings(const Book& c, std::string_view ncode, std::string_view year, std::string_view p1,
                                  std::string_view p2, std::string_view dept) {
    std::vector<PostingLine> v;
    // A blank department means every leg here, so dept_key, which would select the legs without
    // one, is left out of the key.
    const bool one_dept = !text::trim(dept).empty();
    const std::string key =
        (one_dept ? dept_key(dept) : std::string()) + text::pad_right(text::left(ncode, 8), 8) + year_key(year);
    frame::TableVisit th(c, "nl_th");
    // The order has to match the key just built: the department leads both or neither.
    th->set_order(one_dept ? nl_th::by_dept_account_period : nl_th::by_account_period);
    th->scan_range(key + period_key(p1), key + period_key(p2), [&](db::Cursor& r) {
        // Legs with th_dlwho filled in are not live and are passed over.
        if (!text::trim(r.text(nl_th::th_dlwho)).empty()) return true;
        v.push_back({r.text(nl_th::th_period), r.date(nl_th::th_tdate), text::trim(r.text(nl_th::th_ntran)),
                     text::trim(r.text(nl_th::th_desc)), text::trim(r.text(nl_th::th_dept)),
                     r.number(nl_th::th_debit), r.number(nl_th::th_credit)});
        return true;
    });
    return v;
}

}  // namespace acc::nominal
