// The small stock lists' rows (sc_misc_reports.h).
#include "stock/reports/sc_misc_reports.h"

#include <algorithm>
#include <unordered_map>

#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_details.h"
#include "sales/sl_report_customers.h"
#include "stock/sc_proc.h"

namespace acc::stock::reports {

std::vector<frame::CodeRow> manufacturers(const Book& b) { return frame::code_rows(b, "M"); }

int discount_detail(const Value& v) {
    if (v.kind() != Value::Kind::Number && v.kind() != Value::Kind::Integer) return 1;
    const int64_t n = v.number().to_int64();
    return n >= 1 && n <= 3 && v.number() == Decimal(n) ? static_cast<int>(n) : 1;
}

DiscountListing discount_codes(const Book& b, bool purchase) {
    return {read_band_names(b, purchase), sc_report_discount_codes(b, purchase ? "P" : "S")};
}

std::string special_price_kind(int type) {
    switch (type) {
        case 1: return "Price";
        case 2: return "Disc %";
        case 3: return "Markup %";
        default: return "Unknown?";
    }
}

int64_t special_prices(const Book& b, SpecialPriceSink& sink, size_t page_rows) {
    db::SharedRead one_read(b.data.database_of("sc_st"));  // the run's reads in one read transaction
    MiscReads reads(b);
    StockCosts costs(b);
    std::unordered_map<std::string, Decimal> unit_costs;
    int64_t given = 0;
    std::vector<SpecialPriceRow> page;
    sales::sl_report_customers(b, [&](const sales::ReportCustomer& cu) {
        bool started = false;
        reads.customer_prices(cu.acode, [&](const ReportSpecialPrice& p) {
            if (!started) {
                sink.customer({cu.accno, cu.name});
                started = true;
            }
            SpecialPriceRow r;
            r.value = p.value;
            r.type = p.type;
            r.kind = special_price_kind(p.type);
            r.udate = p.udate;
            r.rdate = p.rdate;
            r.uwho = p.uwho;
            if (!p.item_found) {
                r.found = false;
                r.desc = item_not_found;
            } else {
                r.sku = p.sku;
                r.desc = p.desc;
                r.archived = text::trim(p.status) == "A";
                r.sdcode = p.sdcode;
                r.retail = p.retail;
                if (p.has_details) {
                    // The method of the item's sales discount code, else the list cost.
                    const int method = p.sales_method && *p.sales_method >= 1 && *p.sales_method <= 5
                                           ? *p.sales_method
                                           : 4;
                    // One unit's cost changes nothing, so an item is costed once a method.
                    const std::string key = p.scode + char('0' + method);
                    auto c = unit_costs.find(key);
                    if (c == unit_costs.end())
                        c = unit_costs
                                .emplace(key, costs.cost_held(p.scode, Decimal(1), p.costing, p.control, method).cost)
                                .first;
                    r.cost = c->second;
                }
            }
            page.push_back(std::move(r));
            if (page.size() < page_rows) return true;
            sink.prices(page);
            given += static_cast<int64_t>(page.size());
            page.clear();
            return sink.more();
        });
        if (!page.empty()) {
            sink.prices(page);
            given += static_cast<int64_t>(page.size());
            page.clear();
        }
        return sink.more();
    });
    return given;
}

std::optional<StaffMember> staff_member(const Book& b, std::string_view ref) {
    const sales::SalesRepCheck rep = sales::check_sales_rep(b, ref, true);
    if (!rep.ok || rep.id.empty()) return std::nullopt;
    return StaffMember{rep.id, rep.caption, rep.left};
}

int64_t adjustments_analysis(const Book& b, std::string_view reason, Date from, Date to, AdjustmentSink& sink,
                             size_t page_rows) {
    db::SharedRead one_read(b.data.database_of("sc_st"));  // the run's reads in one read transaction
    const std::string only = text::trim(reason);
    MiscReads reads(b);
    int64_t given = 0;
    // The rows that fill the caller's page: a page is handed over as soon as it is full,
    // so that a first screen reads the movements it shows and no more.
    const size_t per_page = std::max<size_t>(page_rows, 1);
    const auto room = [&] { return per_page - static_cast<size_t>(given) % per_page; };
    // The reasons one at a time as they are read: a first screen reads those it shows.
    frame::each_code_row(b, "K", [&](const frame::CodeRow& r) {
        if (!only.empty() && r.code != only) return true;
        sink.reason(r);
        // The reads' pages are the sink's: the first fills what is left of its page.
        reads.reason_movements(r.code, from, to, [&](std::span<const ReportAdjustment> page) {
            sink.movements(page);
            given += static_cast<int64_t>(page.size());
            return sink.more();
        }, room(), per_page);
        if (!sink.more()) return false;
        sink.reason_end();
        return true;
    });
    return given;
}

}  // namespace acc::stock::reports
