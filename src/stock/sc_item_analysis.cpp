// The stock item window's "Analysis" page (sc_item_analysis.h).
#include "stock/sc_item_analysis.h"

#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "stock/internal/sc_internal.h"

namespace acc::stock {

namespace {

using detail::working_date;

namespace sc_to = data::sc_to;
namespace sc_sd = data::sc_sd;

// Builds an item's figures in two passes that share one padded item code. The first looks up one
// sc_to record per financial year and turns it into display text. The second lays out 36 month
// slots with their captions, then fills them from a range scan of sc_sd. The slot table must be
// complete before the scan starts, because the scan's callback uses it to place each quantity.
constexpr const char* figure_picture = "999,999,999.99";
constexpr const char* margin_picture = "999.99";

std::string figure(const frame::Book& b, const Decimal& v, const char* picture = figure_picture) {
    return text::trim(frame::report_format(b.formats, Value(v), picture));
}

}  // namespace

ItemAnalysis sc_item_analysis(const frame::Book& b, const std::string& scode) {
    ItemAnalysis a;
    frame::Borrowed t(b.data);
    // Padding puts the year appended later at a fixed place in the key. Blanks are added only on
    // the right, so any leading blanks of the stored code must already be in scode.
    const std::string code = text::pad_right(scode, 8);
    db::Cursor& to = t.open("sc_to");
    to.set_order(sc_to::by_item_year);
    const int year = static_cast<int>(Decimal::val(b.company().app_year).to_int64());
    for (int k = 0; k < analysis_years; ++k) {
        YearFigures& y = a.years[static_cast<size_t>(k)];
        y.year = std::to_string(year - k);
        // A year whose quantity is zero is treated like a year with no record: the quantity shows
        // as zero and the other figures stay blank.
        if (!to.seek_exact(code + y.year) || to.number(sc_to::to_sqty).is_zero()) {
            y.qty = figure(b, Decimal(0));
            continue;
        }
        const Decimal sval = to.number(sc_to::to_sval), cval = to.number(sc_to::to_cval), profit = sval - cval;
        y.qty = figure(b, to.number(sc_to::to_sqty));
        y.value = figure(b, sval);
        y.profit = figure(b, profit);
        y.loss = cval > sval;
        // A zero cost gives 100 without dividing. With a cost but no sales value the margin stays
        // blank, since the division is impossible. Sales of 200 costing 150 give 50 * 100 / 200 =
        // 25.00.
        if (cval.is_zero()) {
            y.margin = figure(b, Decimal(100), margin_picture);
        } else if (!sval.is_zero()) {
            // A margin too wide for its picture is shown whole.
            const Decimal m = (profit * Decimal(100) / sval).round(2);
            // The negative limit is narrower because the minus sign takes one of the picture's six
            // places. Sales of 10 costing 30 give -200.00, which takes the wide form.
            y.margin = m > Decimal::parse("999.99") || m < Decimal::parse("-99.99")
                           ? frame::money_text(b.formats, m, frame::any_amount_mask)
                           : figure(b, m, margin_picture);
        }
    }

    // The 36 months before the working date's month, oldest first.
    static const char* const quarter_names[] = {"Ja", "", "", "Ap", "", "", "Ju", "", "", "Oc", "", ""};
    // With a working date in March 2024, slot 0 is March 2021 and slot 35 is February 2024.
    const Date start = frame::sub_month(working_date(b), analysis_months);
    int m = start.month(), y = start.year();
    const int first_year = y, this_year = working_date(b).year();
    std::array<std::pair<int, int>, analysis_months> when{};
    for (int e = 0; e < analysis_months; ++e) {
        when[static_cast<size_t>(e)] = {y, m};
        a.captions[static_cast<size_t>(e)][0] = quarter_names[m - 1];
        if (e > 0 && y != when[static_cast<size_t>(e) - 1].first) a.captions[static_cast<size_t>(e)][1] = std::to_string(y);
        if (++m > 12) m = 1, ++y;
    }
    db::Cursor& sd = t.open("sc_sd");
    sd.set_order(sc_sd::by_item_year);
    std::vector<std::string_view> fields = {sc_sd::sd_year};
    fields.insert(fields.end(), std::begin(detail::sd_month_fields), std::end(detail::sd_month_fields));
    // A window can touch four calendar years. With a working date in January the last year's
    // record matches no slot and adds nothing.
    sd.scan_range_fields(code + std::to_string(first_year), code + std::to_string(this_year), fields,
                         [&](int64_t, const std::vector<Value>& v) {
                             const int rec_year = static_cast<int>(Decimal::val(v[0].text()).to_int64());
                             // v[0] is the year and the months follow it, so the slot's month
                             // number, 1 to 12, is itself the index into v.
                             for (int e = 0; e < analysis_months; ++e)
                                 if (when[static_cast<size_t>(e)].first == rec_year)
                                     a.sold[static_cast<size_t>(e)] = v[static_cast<size_t>(when[static_cast<size_t>(e)].second)].number();
                             return true;
                         });
    return a;
}

}  // namespace acc::stock
