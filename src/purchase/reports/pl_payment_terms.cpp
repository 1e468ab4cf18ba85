/*
 * Measures, supplier by supplier, how many days th_ldate falls after th_pdate on invoices, spread
 * over twelve columns of equal length. The columns are worked out first, and a request that gives
 * none is refused before a table is opened. One pass over the suppliers then scans each one's
 * invoices, adding to the supplier's row and the grand totals together. Rows reach the sink in
 * pages; the totals come back as the result.
 */
#include "purchase/reports/pl_payment_terms.h"

#include <vector>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::purchase {

// With an end of 15 December 2024 and period 2 (three months), the start is 16 December 2021,
// ends[0] is 15 March 2022 and ends[11] is the end date itself.
std::optional<TermsColumns> terms_columns(const TermsAsk& ask) {
    if (ask.end.blank() || ask.period < 1 || ask.period > 3) return std::nullopt;
    static constexpr int months[] = {1, 3, 12};
    const int p = months[ask.period - 1];
    TermsColumns c;
    c.start = frame::sub_month(ask.end, 12 * p).add_days(1);
    for (int k = 0; k < 12; ++k) c.ends[static_cast<size_t>(k)] = frame::sub_month(ask.end, (11 - k) * p);
    return c;
}

frame::Result<TermsTotals> payment_to_terms(const frame::Book& b, const TermsAsk& ask, TermsSink& sink,
                                            size_t page_rows) {
    const std::optional<TermsColumns> cols = terms_columns(ask);
    if (!cols) return frame::Result<TermsTotals>::refused(terms_period_refused);
    TermsTotals totals;
    totals.columns = *cols;
    // The invoices from the start to the day before the end date.
    const std::string from = cols->start.dtos(), to = ask.end.add_days(-1).dtos();
    std::vector<TermsRow> page;
    frame::TableVisit th(b, "pl_th");
    th->set_order(data::pl_th::by_account_history);
    // The invoices alone, kept to inside the query; their dates read without making values.
    static const std::vector<std::string_view> invoice_fields = {"th_tdate", "th_pdate", "th_discode", "th_ldate"};
    const std::vector<db::FieldTest> invoices = {{"th_type", db::FieldTest::equal, Value(Decimal(1))}};
    frame::TableVisit ac(b, "pl_ac");
    ac->set_order(data::pl_ac::by_number);
    // The suppliers read as stored, their texts copied only for a supplier listed.
    static const std::vector<std::string_view> supplier_fields = {"ac_acode", "ac_accno", "ac_name", "ac_dwho",
                                                                  "ac_archive"};
    std::string acode, low, high;
    ac->scan_range_stored("", "", supplier_fields, {}, [&](const db::Cursor::StoredRow& a) {
        // The numbers are positions in supplier_fields, so the two must change together; the same
        // holds for invoice_fields below.
        if (!text::trim_view(a.text(3)).empty() || text::trim_view(a.text(4)) == "A") return true;
        a.text_into(0, acode);
        TermsRow row;
        int64_t counted = 0;
        low.assign(acode).append("H").append(from);
        high.assign(acode).append("H").append(to);
        if (from <= to)
            th->scan_range_stored(low, high, invoice_fields, invoices,
                                  [&](const db::Cursor::StoredRow& t) {
                if (!text::trim_view(t.text(2)).empty()) return true;
                const Date tdate = t.date(0), pdate = t.date(1), ldate = t.date(3);
                if (!(pdate > tdate) || ldate.blank() || ldate < tdate) return true;
                // An end date belongs to the following column: with ends[0] at 15 March, an
                // invoice of 14 March goes in column 0 and one of 15 March in column 1.
                size_t k = 0;
                while (k < 12 && !(cols->ends[k] > tdate)) ++k;
                if (k == 12) return true;
                // Negative when th_ldate is the earlier, so early and late invoices offset each
                // other in the sum.
                const int days = ldate - pdate;
                row.cells[k].days += days;
                ++row.cells[k].count;
                totals.cells[k].days += days;
                ++totals.cells[k].count;
                ++counted;
                return true;
            });
        if (counted == 0) return true;
        a.text_into(1, row.accno);
        row.name = text::rtrim(text::left_view(a.text(2), 37));
        page.push_back(std::move(row));
        if (page.size() >= page_rows) {
            sink.suppliers(page);
            page.clear();
        }
        return true;
    });
    // The last page is usually short and would otherwise be lost.
    if (!page.empty()) sink.suppliers(page);
    return totals;
}

}  // namespace acc::purchase
