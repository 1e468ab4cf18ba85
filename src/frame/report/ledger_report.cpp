/*
 * Drives the report engine for one printed report: a run object opens and closes it, and a page
 * object turns each write into an engine call at its current row. Both must be built from the same
 * context, the run first, so that the lines land in the report it opened. Once the row passes the
 * page's limit, check() calls the report's heading callback, which has to end in heading_done() to
 * set the row back and count the page. The remaining functions read code lists and the home
 * country, and build pictures, captions and column letters.
 */
#include "frame/report/ledger_report.h"

#include <map>
#include <mutex>

#include "data/tables_ac_fm.h"
#include "frame/procs/iso_codes.h"
#include "frame/report/report_internal.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace ac_cd = data::ac_cd;

LedgerReportRun::LedgerReportRun(Ctx c, const std::string& title) : c_(c) {
    report_start(c_.app, title);
    open_ = true;
}

LedgerReportRun::~LedgerReportRun() {
    if (open_) report_clear(c_.app);
}

void LedgerReportRun::finish() {
    if (!open_) return;
    // Cleared before the engine is called, so that a throw from report_end does not make the
    // destructor clear the report as well.
    open_ = false;
    report_end(c_);
}

LedgerReportPage::LedgerReportPage(Ctx c, bool wide, int fallback)
    : m_end_line(report_end_line(c, wide, fallback)), s_(c.app) {}

void LedgerReportPage::line_at(const char* kind, int row, int col, const Value& v, const std::string& picture,
                               const std::string& sheet) {
    report_line(s_, kind, row, col, v, picture, sheet);
}

void LedgerReportPage::line(const char* kind, int col, const Value& v, const std::string& picture,
                            const std::string& sheet) {
    report_line(s_, kind, m_line, col, v, picture, sheet);
}

void LedgerReportPage::advance(int rows, std::optional<int> margin) {
    m_line += rows;
    if (margin) check(*margin);
}

void LedgerReportPage::check(int margin) {
    if (m_line > m_end_line - margin && heading) heading();
}

void LedgerReportPage::heading_top(const std::string& company, int title_col, const std::string& title, int date_col,
                                   int time_col, int page_col, const std::string& sheet_company,
                                   const std::string& sheet_title, const std::string& sheet_date,
                                   const std::string& sheet_time, const std::string& sheet_page) {
    // Read once, so that the date and the time printed come from the same moment.
    const DateTime now = s_.now();
    line_at("H", 0, 0, Value(company), "", sheet_company);
    line_at("H", 0, title_col, Value(title), "", sheet_title);
    line_at("H", 0, date_col, Value("Date " + date_text(now.date())), "", sheet_date);
    line_at("H", 0, time_col, Value("Time " + now.time_text().substr(0, 5)), "", sheet_time);
    line_at("H", 0, page_col, Value(page_text()), "", sheet_page);
}

std::string LedgerReportPage::page_text() const {
    return "Page" + text::pad_left(std::to_string(m_page), static_cast<size_t>(page_digits));
}

std::string LedgerReportPage::today_text() const { return "Date " + date_text(s_.now().date()); }

void LedgerReportPage::heading_done(int first_detail_line) {
    m_line = first_detail_line;
    // Raised after the heading has printed its number, so while details are written m_page is
    // already the next page's.
    ++m_page;
}

void LedgerReportPage::end_text(const std::string& name, int width) {
    report_center(s_, m_line, report_end_text(name), width);
}

std::string LedgerReportPage::date_text(Date d) const { return report_format(s_, Value(d), ""); }

std::string LedgerReportPage::company(size_t width) const {
    const std::string& name = s_.company().app_company;
    return text::trim(width ? text::left(name, width) : name);
}

std::string report_end_text(const std::string& name) { return "***  end of " + name + " report  ***"; }

std::string aged_picture(bool wide, bool pence) {
    if (wide) return pence ? "999,999,999,999.99" : "99,999,999,999,999";
    return pence ? "9,999,999.99" : "9999,999,999";
}

std::string aged_compact_picture(bool pence) { return pence ? "9999,999.99" : "999,999,999"; }

std::string amount_caption(const std::string& caption, int width) {
    return text::pad_left(caption, static_cast<size_t>(width));
}

std::string sheet_letter(int n) {
    std::string out;
    // Letters are made from the last to the first, with no zero digit: 0 gives "A", 25 "Z", 26
    // "AA". For 26, n becomes 27, which yields "A" and leaves 1, which yields the second "A".
    for (++n; n > 0; n = (n - 1) / 26) out.insert(out.begin(), static_cast<char>('A' + (n - 1) % 26));
    return out;
}

std::vector<std::string> report_departments(Ctx c) {
    // department_choice relies on these two entries standing first: its index 3 is the first code
    // read below.
    std::vector<std::string> out = {"All", "None"};
    TableVisit cd(c, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    cd->scan("D", [&](db::Cursor& r) {
        out.push_back(r.trimmed(ac_cd::cd_code));
        return true;
    });
    return out;
}

std::string department_choice(const std::vector<std::string>& list, int index) {
    // "None" is a caption only; the report gets 8 blanks for it. Entry 1 needs no case of its own,
    // as it falls through to the last return with the indexes outside the list.
    if (index == 2 && list.size() >= 2) return std::string(8, ' ');
    if (index >= 3 && index <= static_cast<int>(list.size())) return list[static_cast<size_t>(index - 1)];
    return all_departments;
}

bool HomeCountry::is(std::string_view code) const {
    const std::string c = text::trim(code);
    // The empty test matters because iso2 may be empty: without it a blank country code would
    // count as the home country.
    return !c.empty() && (c == iso3 || c == iso2);
}

HomeCountry home_country(const Book& c) {
    static std::mutex m;
    static std::map<std::string, std::string> iso2_of;  // read once per process
    HomeCountry h;
    h.iso3 = text::trim(c.company().app_iso3166_3);
    // The lock covers both the first filling of the shared map and the lookup in it.
    std::lock_guard<std::mutex> lock(m);
    if (iso2_of.empty())
        for (const IsoCountryName& n : iso_3166_countries()) iso2_of.emplace(n.alpha3, n.alpha2);
    const auto it = iso2_of.find(h.iso3);
    if (it != iso2_of.end()) h.iso2 = it->second;
    return h;
}

void each_code_row(const Book& c, std::string_view type, const std::function<bool(const CodeRow&)>& fn, size_t width) {
    TableVisit cd(c, "ac_cd");
    cd->set_order(ac_cd::by_type_code);
    // Only the fields a row shows, each code handed over as it is read.
    CodeRow row;
    std::string desc;
    cd->scan_range_stored(type, type, {ac_cd::cd_type, ac_cd::cd_code, ac_cd::cd_desc, ac_cd::cd_extra1}, {},
                          [&](const db::Cursor::StoredRow& r) {
                              // Only rows whose trimmed type equals `type` are passed on; others
                              // are skipped without ending the scan. The caller must therefore
                              // give the type without blanks at its ends. Positions 0 to 3 follow
                              // the field list above.
                              if (text::trim(r.text(0)) != type) return true;
                              r.text_into(2, desc);
                              row.code = text::rtrim(r.text(1));
                              row.desc = text::trim(width ? text::left(desc, width) : desc);
                              row.extra1 = text::rtrim(r.text(3));
                              // The same row object is filled again for each code, so fn must copy
                              // what it wants to keep, as code_rows does.
                              return fn(row);
                          });
}

std::vector<CodeRow> code_rows(const Book& c, std::string_view type, size_t width) {
    std::vector<CodeRow> out;
    each_code_row(c, type, [&](const CodeRow& r) {
        out.push_back(r);
        return true;
    }, width);
    return out;
}

}  // namespace acc::frame
