// The period table checks.
#include "nominal/nl_period_check.h"

#include "nominal/internal/nl_rows.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

// Blank text, or text with anything but digits inside, counts as 0, so std::stoi is never given
// something it cannot parse: " 3" gives 3, "1A" gives 0.
int whole(const std::string& s) {
    const std::string t = text::trim(s);
    return t.empty() || t.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(t);
}

// One record's line of the report: year, period, start, end and description.
std::string report_line(const PeriodRecord& r, const DateFormat& f) {
    // The widths and gaps match the heading in period_check_report; change both together.
    return text::pad_left(std::to_string(r.year), 4) + "  " + text::pad_left(std::to_string(r.period), 2) + "     " +
           short_date(r.start, f) + "  " + short_date(r.end, f) + "  " + text::pad_right(r.desc, 6);
}

}  // namespace

// Drops the century from a ten-character date: "31/12/2025" loses characters 7 and 8 and becomes
// "31/12/25", while a year-first "2025/12/31" loses its first two. A text of another length is
// returned as it is.
std::string short_date(Date d, const DateFormat& f) {
    const std::string full = d.dtoc(f);
    if (full.size() != 10) return full;
    return f.order == DateOrder::YMD ? full.substr(2) : full.substr(0, 6) + full.substr(8);
}

std::vector<PeriodRecord> read_periods(const Book& c, const db::IndexOrder& order) {
    std::vector<PeriodRecord> out;
    frame::TableVisit pd(c, "nl_pd");
    pd->set_order(order);
    pd->scan("", [&](db::Cursor& r) {
        out.push_back({whole(r.text(nl_pd::pd_year)), whole(r.text(nl_pd::pd_period)), r.date(nl_pd::pd_sdate), r.date(nl_pd::pd_edate),
                       r.text(nl_pd::pd_desc)});
        return true;
    });
    return out;
}

const char* period_problem_text(int number) {
    // The position in this list is the problem number less one, so the order must stay in step
    // with the numbers find_period_problems assigns.
    static const char* const texts[] = {"Jumps one or more account periods",
                                        "Duplicate account periods",
                                        "Jumps forward two or more financial years",
                                        "Jumps forward two or more days, creating a gap",
                                        "Dates overlap",
                                        "A new financial year must start with period 1"};
    return number >= 1 && number <= 6 ? texts[number - 1] : "";
}

// Compares each record with its direct predecessor only, so the rows must arrive sorted by year
// and period; fewer than two rows give no faults.
std::vector<PeriodProblem> find_period_problems(const std::vector<PeriodRecord>& rows) {
    std::vector<PeriodProblem> out;
    for (size_t i = 1; i < rows.size(); ++i) {
        const PeriodRecord &prev = rows[i - 1], &cur = rows[i];
        int numbering = 0;
        // Within a year, 3 followed by 5 is fault 1 and 3 followed by 3 is fault 2. From 2024 to
        // 2026 is fault 3, whatever the period; from 2024 to period 2 of 2025 is fault 6.
        if (cur.year == prev.year) {
            if (cur.period > prev.period + 1) numbering = 1;
            else if (cur.period == prev.period) numbering = 2;
        } else if (cur.year > prev.year + 1) {
            numbering = 3;
        } else if (cur.period != 1) {
            numbering = 6;
        }
        if (numbering) out.push_back({numbering, cur, prev});
        // A start date or an end date left blank counts as no date fault.
        if (cur.start.blank() || prev.end.blank()) continue;
        // An end on 31 January and a start on 1 February give 1, the only step without a fault. A
        // start on 3 February gives 3, a gap; one on 31 January gives 0, an overlap.
        const int step = cur.start - prev.end;
        if (step > 1) out.push_back({4, cur, prev});
        else if (step < 1) out.push_back({5, cur, prev});
    }
    return out;
}

std::string period_check_report(const std::vector<PeriodProblem>& problems, const DateFormat& f) {
    if (problems.empty()) return {};
    std::string out = "Issue with account periods:\r\n\r\nYear  Period Start     End       Desc.   Problem\r\n\r\n";
    // Each fault takes two lines, the later record above the earlier, with the problem text
    // closing the second; walking backwards keeps the whole report running from late to early.
    for (auto it = problems.rbegin(); it != problems.rend(); ++it)
        out += report_line(it->later, f) + "\r\n" + report_line(it->earlier, f) + "  " +
               period_problem_text(it->number) + "\r\n\r\n";
    return out;
}

std::vector<PeriodProblem> check_period_table(const Book& c) {
    return find_period_problems(read_periods(c, nl_pd::by_year_period));
}

// Looks at dates alone, in start-date order, so wrong numbering does not show up here. Each text
// names the later period of the pair.
std::vector<std::string> period_sequence_faults(const Book& c) {
    std::vector<std::string> out;
    const std::vector<PeriodRecord> rows = read_periods(c, nl_pd::by_start_date);
    for (size_t i = 1; i < rows.size(); ++i) {
        const PeriodRecord& r = rows[i];
        const Date prev_end = rows[i - 1].end;
        if (r.start.blank() || prev_end.blank()) continue;
        const std::string name = "Account period " + std::to_string(r.period) + "/" + text::pad_left(std::to_string(r.year), 4);
        // Both dates belong to their periods, so a start on the very day the previous period ends
        // is already an overlap.
        if (r.start <= prev_end) out.push_back(name + " overlaps previous account period.  ");
        else if (r.start - prev_end > 1) out.push_back(name + " creates a gap between account periods.  ");
    }
    return out;
}

}  // namespace acc::nominal
