// Calendar months, account-period checks and the shared lookups of the ledgers.
#include "frame/procs/dates.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/session.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// The period entry a date falls under, as the checks read `app_prds`.
enum class PeriodCheck { NotADate, NoPeriod, Closed, Open };

// Looks for the last entry that starts on or before the date. Entries and date are compared as
// yyyymmdd text, which orders like the dates themselves. `entry` is set once a candidate is found,
// so it can be relied on for Open and Closed, but stays null when the date lies before the first
// period.
PeriodCheck classify(const CompanyContext& company, const Value& v, const std::string** entry) {
    if (v.kind() != Value::Kind::Date || v.date().blank()) return PeriodCheck::NotADate;
    const std::string day = v.date().dtos();
    const std::string* candidate = nullptr;
    for (const std::string& e : company.app_prds) {
        // Stopping at the first later start is right only because account_periods sorts the list;
        // the "9999" entry marks its end and is no period.
        if (e.compare(0, 4, "9999") == 0 || day < e.substr(0, 8)) break;
        candidate = &e;
    }
    if (!candidate) return PeriodCheck::NoPeriod;
    *entry = candidate;
    // With one period ending 20240131 and the next starting 20240205, the date 20240203 picks the
    // first as candidate and is rejected here.
    if (day > candidate->substr(8, 8)) return PeriodCheck::NoPeriod;  // a gap, or after the last period
    // The open flag is the 23rd character, after 8 + 8 + 4 + 2 others. An entry too short to hold
    // it counts as closed.
    return candidate->size() >= 23 && (*candidate)[22] == 'Y' ? PeriodCheck::Open : PeriodCheck::Closed;
}

const char* const no_period_text = "Date invalid.  No account periods exist for this date.  ";

}  // namespace

// ---- Calendar months.

Date add_month(Date d, int months) {
    if (d.blank()) return d;
    int y, m, day;
    d.ymd(y, m, day);
    // Months are counted from year 0 with January as 0, so a year change needs no special case:
    // November 2023 plus 3 is 2023 * 12 + 10 + 3 = 24289, which divides back into 2024 and
    // remainder 1, February.
    int index = y * 12 + (m - 1) + months;
    int ty = index / 12, tm = index % 12 + 1;
    // The day is cut to the length of the target month: 31 January 2024 plus one month is 29
    // February.
    return Date::from_ymd(ty, tm, std::min(day, Date::days_in_month(ty, tm)));
}

// Because of that cut this does not always undo add_month: 31 March 2024 less one month is 29
// February, and adding the month again gives 29 March.
Date sub_month(Date d, int months) { return add_month(d, -months); }

Date start_month(Date d) {
    if (d.blank()) return d;
    return Date::from_ymd(d.year(), d.month(), 1);
}

Date end_month(Date d) {
    if (d.blank()) return d;
    return Date::from_ymd(d.year(), d.month(), Date::days_in_month(d.year(), d.month()));
}

// Counts k steps from the original start, not from the previous boundary. From 31 January 2024 the
// monthly boundaries are 29 February and then 31 March; chained steps would stay on the 29th.
Date period_boundary(Date start, PeriodStep step, int k) {
    if (start.blank()) return start;
    switch (step) {
        case PeriodStep::day: return start.add_days(k);
        case PeriodStep::week: return start.add_days(7 * k);
        case PeriodStep::month: return add_month(start, k);
        case PeriodStep::quarter: return add_month(start, 3 * k);
        case PeriodStep::year: return add_month(start, 12 * k);
        case PeriodStep::none: break;
    }
    // Without a step the boundary lies 10000 days on, whatever k is.
    return start.add_days(10000);
}

// Splits the range into consecutive periods that neither overlap nor leave gaps, the last one cut
// at `to`. Blank or reversed dates give an empty list, and so do the steps `year` and `none`.
std::vector<ReportPeriod> analysis_periods(Date from, Date to, PeriodStep step) {
    std::vector<ReportPeriod> out;
    if (from.blank() || to.blank() || from > to) return out;
    if (step != PeriodStep::day && step != PeriodStep::week && step != PeriodStep::month &&
        step != PeriodStep::quarter)
        return out;
    // When the range ends on the last day of a month, monthly and quarterly periods are made to
    // end on month ends as well.
    const bool calendar = to == end_month(to) && (step == PeriodStep::month || step == PeriodStep::quarter);
    Date start = from;
    for (int k = 1; start <= to; ++k) {
        Date end = period_boundary(from, step, k).add_days(-1);
        // For months, the end is that of the month k - 1 steps after `from`: 15 January to 31
        // March 2024 gives 15-31 January, 1-29 February and 1-31 March. For quarters, the end
        // already worked out is moved to the end of its month.
        if (calendar) end = end_month(step == PeriodStep::month ? period_boundary(from, step, k - 1) : end);
        if (end > to) end = to;
        out.push_back({start, end});
        start = end.add_days(1);
    }
    return out;
}

// ---- Account periods.

std::string period_entry(Date first, Date last, std::string_view year, std::string_view period, bool open) {
    // Fixed positions that classify and check_date read back: start at 0, end at 8, year at 16,
    // period at 20, open flag at 22. Period 1 of 2024, open for January, is "20240101202401312024
    // 1Y".
    return first.dtos() + last.dtos() + text::pad_right(text::left(year, 4), 4) +
           text::pad_left(text::trim(period), 2) + (open ? "Y" : "N");
}

std::vector<std::string> account_periods(const Book& c) {
    std::vector<std::string> list;
    {
        TableVisit pd(c, "nl_pd");
        // Both columns are optional: without pd_edate the end date is left blank, and without
        // pd_open the period is written as not open.
        const bool has_end = pd->def().field_index("pd_edate") >= 0, has_open = pd->def().field_index("pd_open") >= 0;
        pd->set_order(data::nl_pd::by_year_period);
        pd->scan("", [&](db::Cursor& r) {
            list.push_back(period_entry(r.date("pd_sdate"), has_end ? r.date("pd_edate") : Date(), r.text("pd_year"),
                                        r.text("pd_period"), has_open && r.trimmed("pd_open") == "Y"));
            return true;
        });
    }
    // The table was read by year and period, while classify needs the order of start dates; the
    // start date leads each entry, so a plain text sort gives it.
    std::sort(list.begin(), list.end());
    // Added after the sort so that the end marker is the last entry even when the table is empty.
    list.push_back("99990101");
    return list;
}

// Works on a copy of the company and installs it whole, so if reading the periods throws, the
// session keeps its present list.
void load_account_periods(Ctx c) {
    CompanyContext next = c.app.company();
    next.app_prds = account_periods(c);
    c.app.install_company(std::move(next));
}

bool check_date(Session& s, const Value& date, std::string_view /*ledger*/) {
    const std::string* entry = nullptr;
    switch (classify(s.company(), date, &entry)) {
    case PeriodCheck::Open: return true;
    // Something that is no date is refused without a message; the other refusals tell the user
    // why.
    case PeriodCheck::NotADate: return false;
    case PeriodCheck::NoPeriod:
        s.message_box(no_period_text, "Invalid input", forms::Icon::Stop);
        return false;
    case PeriodCheck::Closed:
        // Year and period are cut out of the entry at 16 and 20, giving for example "2024/1".
        s.message_box("Date invalid.  Account period " + entry->substr(16, 4) + "/" + text::trim(entry->substr(20, 2)) +
                          " is closed.  ",
                      "Invalid input", forms::Icon::Stop);
        return false;
    }
    return false;
}

// The same test as check_date without messages, and it needs only the company, not a session.
bool check_date_ok(const CompanyContext& company, const Value& date) {
    const std::string* entry = nullptr;
    return classify(company, date, &entry) == PeriodCheck::Open;
}

bool check_date_ok(const Session& s, const Value& date) { return check_date_ok(s.company(), date); }

std::string get_period(const Book& c, Date d) {
    const CompanyContext& co = c.company();
    // A date within the company's current period is answered without reading the table, in the
    // same form of four characters for the year and two for the period, such as "2024 1".
    if (!d.blank() && !co.app_prd_sdate.blank() && d >= co.app_prd_sdate && d <= co.app_prd_edate)
        return text::pad_right(text::left(co.app_year, 4), 4) + text::pad_left(text::trim(co.app_period), 2);
    // Six blanks are the answer for a blank date and for one that no period holds.
    std::string result(6, ' ');
    if (d.blank()) return result;
    // The first period in year and period order that ends on or after the date holds
    // it when it has begun by then; only those four fields are read.
    TableVisit pd(c, "nl_pd");
    pd->set_order(data::nl_pd::by_year_period);
    pd->scan_range_fields("", "", {"pd_sdate", "pd_edate", "pd_year", "pd_period"},
                          [&](int64_t, const std::vector<Value>& v) {
                              // Returning true goes on to the next period, false ends the scan.
                              // For 3 February, a period ending 31 January is passed over; if the
                              // next starts on 5 February, the scan stops there with the result
                              // still blank.
                              if (v[1].date() < d) return true;
                              if (v[0].date() <= d) result = v[2].text() + v[3].text();
                              return false;
                          });
    return result;
}

std::string get_document_type(const Session& s, std::string_view type) {
    struct Name { const char* code; int ledger; const char* text; };  // ledger: 0 none, 1 SL, 2 PL, 3 SC
    static const Name names[] = {
        {"SLI", 1, " Invoice/Credit Note"}, {"SLS", 1, " Statement"}, {"SLD", 1, " Delivery Note"},
        {"SLA", 1, " Advice Note"}, {"SLP", 1, " Proforma Invoice"}, {"SLE", 1, " Estimate"},
        {"SLR", 1, " Receipt for Payment"}, {"SLF", 1, " Refund Advice"}, {"PLR", 2, " Remittance Advice"},
        {"PLD", 2, " Debit Note"}, {"PLI", 2, " Invoice"}, {"SCD", 3, " Delivery Note"},
        {"POO", 0, "Purchase Order Processing - Purchase Order"},
        {"SOD", 0, "Sales Order Processing - Delivery Note"},
        {"SOO", 0, "Sales Order Processing - Order Confirmation"},
        {"SOS", 0, "Sales Order Processing - Order Status"},
        {"SOT", 0, "Sales Order Processing - Order Thank You"},
        {"SOJ", 0, "Sales Order Processing - Job Sheet"},
        {"EMP", 0, "Employee Payslip"}, {"GWJ", 0, "Gearwell Jobcard"}, {"GWB", 0, "Gearwell Bill of Sale"},
    };
    // The first three characters select the text and an "H" in fourth place adds the HTML mark:
    // "SLIH" gives the company's app_sl followed by " Invoice/Credit Note (HTML)". An unknown or
    // shorter code gives an empty text.
    std::string_view head = type.substr(0, std::min<size_t>(3, type.size()));
    for (const Name& n : names) {
        if (head != n.code) continue;
        std::string result = n.ledger == 1 ? s.company().app_sl : n.ledger == 2 ? s.company().app_pl : n.ledger == 3 ? s.company().app_sc : "";
        result += n.text;
        if (type.size() >= 4 && type[3] == 'H') result += " (HTML)";
        return result;
    }
    return {};
}

std::optional<Decimal> get_exchange_rate(const Book& c, std::string_view currency) {
    std::string code = text::trim(currency);
    // No currency code is the base currency: nothing foreign to convert.
    if (code.empty() || code == text::trim(c.company().app_currency)) return Decimal(1);
    TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    // The key is the type "C" followed by the code padded to 8 characters. A longer code is not
    // looked up and, like one not on file, gives no value, which callers must tell apart from the
    // rate 1 of the base currency.
    if (text::length(code) <= 8 && cd->seek_exact("C" + text::pad_right(code, 8))) return cd->number("cd_value");
    return std::nullopt;
}

int ac_cd_delete_code(Ctx c, std::string_view type) {
    // Nothing is borrowed through `keep`, so it gives back only the selected work area; the order
    // set on ac_cd and its record position are not restored.
    Borrowed keep(c.data);
    db::Cursor& cd = c.data.get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // Record numbers are gathered first, so that no scan is running over the table while records
    // are deleted from it.
    std::vector<int64_t> records;
    cd.scan(type, [&](db::Cursor& r) {
        records.push_back(r.recno());
        return true;
    });
    int deleted = 0;
    for (int64_t recno : records) {
        // One attempt each: a code another user holds stays, and the count says so.
        if (!cd.go(recno) || !cd.lock_record()) continue;
        // The type is checked again under the lock, since another user may have changed the record
        // after the scan. It is a prefix test, as in the scan.
        if (cd.text("cd_type").compare(0, type.size(), type) == 0) {
            cd.delete_record();
            ++deleted;
        }
        cd.unlock_record();
    }
    cd.go_top();
    return deleted;
}

// Moves the filled items forward in their order and blanks the rest, without changing the size:
// "a", "", "b" becomes "a", "b", "" and the answer is 2. Items of blanks alone count as empty.
int arrayclosegaps(std::vector<std::string>& items) {
    size_t n = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (!text::trim(items[i]).empty()) items[n++] = items[i];
    for (size_t i = n; i < items.size(); ++i) items[i].clear();
    return static_cast<int>(n);
}

void GetFullAddress(Ctx c, std::vector<std::string>& address, std::string_view prefix,
                    std::optional<std::string> name) {
    // The pointer is taken once, at the start, and used for all address fields, so the later visit
    // to ac_cd cannot change which record they come from.
    db::Cursor* cur = c.data.selected();
    if (!cur) throw db::DbError(db::err_not_open, "No table is selected");
    const std::string p = prefix.empty() ? std::string("ac") : std::string(prefix);
    const bool with_name = name.has_value();
    // Room for five address lines, postcode and country, plus the name when given; a longer list
    // is not shortened.
    address.resize(std::max<size_t>(address.size(), with_name ? 8 : 7));
    size_t i = 0;
    if (with_name) address[i++] = text::trim(*name);
    for (int line = 1; line <= 5; ++line) address[i++] = text::trim(cur->text(p + "_addr" + std::to_string(line)));
    address[i++] = text::trim(cur->text(p == "pd" ? std::string("pd_zcode") : p + "_pcode"));
    std::string country = text::trim(text::left(cur->text(p + "_country"), 3));
    std::string country_line;
    // The country is written only when it differs from the company's own. A code not found under
    // type "U" leaves its line blank, and arrayclosegaps then closes it up with the other blank
    // lines.
    if (!country.empty() && country != text::trim(text::left(c.app.company().app_iso3166_3, 3))) {
        TableVisit cd(c, "ac_cd");
        cd->set_order(data::ac_cd::by_type_code);
        if (cd->seek_exact("U" + text::pad_right(country, 8))) country_line = text::trim(cd->text("cd_desc"));
    }
    address[i] = country_line;
    arrayclosegaps(address);
}

namespace {
// The lookup behind both functions below, which differ only in the order searched. A blank code is
// answered with an empty text before the table is opened, and so is a code that is not found.
std::string country_by(Ctx c, std::string_view code, int order) {
    std::string key = text::trim(code);
    if (key.empty()) return {};
    TableVisit is(c, "sys_is");
    is->set_order(order);
    return is->seek_exact(key) ? text::trim(is->text("is_country")) : std::string();
}
}  // namespace

std::string get_country_iso2(Ctx c, std::string_view code) { return country_by(c, code, 1); }
std::string get_country_iso3(Ctx c, std::string_view code) { return country_by(c, code, 2); }

bool check_post_code(std::string_view, std::string_view) { return true; }

}  // namespace acc::frame
