// The stock item cost analysis's rows (sc_cost_analysis.h).
#include "stock/reports/sc_cost_analysis.h"

#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_item_report.h"
#include "stock/sc_proc.h"

namespace acc::stock::reports {

namespace {

// A bound trimmed and filled with "Z" to `width`.
std::string z_filled(const std::string& bound, size_t width) {
    // A bound already at or beyond the width is returned uncut. "AB" to 20 becomes "AB" and 18 Zs,
    // so "ABC" padded with blanks still sorts below it while "AC" sorts above.
    std::string b = text::trim(bound);
    if (b.size() < width) b.append(width - b.size(), 'Z');
    return b;
}

}  // namespace

// With only the description and the retail price chosen, 118 + 47 + 14 gives 179.
int cost_analysis_width(const CostAsk& a) {
    int w = 118;
    if (a.item_desc) w += 47;
    for (bool b : {a.sdcode_col, a.sacode_col, a.pdcode_col, a.pacode_col, a.pdate, a.pudate})
        if (b) w += 10;
    if (a.retail) w += 14;
    // Five price columns of 14 each.
    if (a.disc_prices) w += 70;
    if (a.tot_val) w += 14;
    return w;
}

int64_t cost_analysis(const Book& b, const CostAsk& ask, CostSink& sink) {
    namespace sc_st = data::sc_st;
    ReportTables tables(b, {"sc_st", "sc_mo", "sc_mc"});
    db::SharedRead reads(b.data.database_of("sc_mo"));  // the run's reads in one read transaction
    const bool sku_bound = !text::trim(ask.sku2).empty();
    const std::string sku2 = sku_bound ? z_filled(ask.sku2, 20) : std::string(open_bound);
    const std::string desc1 = text::upper(text::trim(ask.desc1));
    // A blank desc2 would become 45 Zs, which a description starting with a byte above "Z" still
    // exceeds, so the upper test is made only when a bound was typed.
    const bool desc_bound = !text::trim(ask.desc2).empty();
    const std::string desc2 = z_filled(text::upper(ask.desc2), 45);
    int64_t records = 0, visited = 0, rows = 0;
    sc_report_value_walk(b, text::rtrim(ask.sku1), sku2,
        [&](const ReportItem& it) {
            // Counted before the filters, so progress covers skipped items too, while the result
            // counts only rows handed to the sink.
            sink.progress(++visited, records);
            if (sku_bound && sku2 < text::pad_right(it.sku, 20)) return true;
            const std::string status = text::trim(it.status);
            if (status == "S" || status == "A" || !it.has_details) return true;
            const std::string key = text::upper(text::pad_right(it.desc, 45));
            // Returning true skips this item alone; a later one may still be in the description
            // range.
            if (key < desc1 || (desc_bound && desc2 < key)) return true;
            if (!ask.codes.hold(it)) return true;
            CostRow row;
            // The row lives only for this call, so a sink that needs its figures later must copy
            // them.
            row.item = &it;
            const Decimal one(1);
            row.fifo = sc_get_cost_fifo(b, it.scode, one, false);
            row.lifo = sc_get_cost_lifo(b, it.scode, one, false);
            row.avco = sc_get_cost_avco(b, it.scode, one);
            row.list = sc_get_cost_list(b, it.scode, one);
            row.last = sc_get_cost_last(b, it.scode, one);
            // A retail price of 25 per 10 gives 2.50 each.
            const Decimal per = per_or_one(it.retper);
            row.retail = (it.retail / per).round(2);
            if (ask.disc_prices || ask.tot_val)
                sc_read_items(b, {it.scode},
                              {sc_st::st_price1, sc_st::st_price2, sc_st::st_price3, sc_st::st_price4, sc_st::st_price5,
                               sc_st::st_tot_val},
                              [&](const std::vector<Value>& v) {
                                  // The fields asked for start at v[1]: prices at 1 to 5,
                                  // st_tot_val at 6. Reordering the list above would shift the
                                  // figures. A value that is not a number counts as 0.
                                  const auto n = [&](size_t i) {
                                      return v[i].kind() == Value::Kind::Number || v[i].kind() == Value::Kind::Integer
                                                 ? v[i].number()
                                                 : Decimal(0);
                                  };
                                  for (size_t k = 0; k < 5; ++k) row.prices[k] = (n(k + 1) / per).round(2);
                                  row.tot_val = n(6);
                              });
            ++rows;
            sink.item(row);
            return true;
        },
        &records);
    return rows;
}

}  // namespace acc::stock::reports
