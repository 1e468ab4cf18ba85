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

namespace {

// A special price's row as its list shows it, written over `r` (whose room is kept);
// `cost` is that of one unit of its item.
void fill_special_price_row(SpecialPriceRow& r, const ReportSpecialPrice& p, const Decimal& cost) {
    const ReportPricedItem& it = *p.item;
    r.value = p.value;
    r.type = p.type;
    r.kind = special_price_kind(p.type);
    r.udate = p.udate;
    r.rdate = p.rdate;
    r.uwho = p.uwho;
    r.found = it.found;
    if (it.found) {
        r.sku = it.sku;
        r.desc = it.desc;
        r.sdcode = it.sdcode;
    } else {
        r.sku.clear();
        r.desc = item_not_found;
        r.sdcode.clear();
    }
    r.archived = it.found && text::trim(it.status) == "A";
    r.retail = it.found ? it.retail : Decimal();
    r.cost = it.found ? cost : Decimal();
}

}  // namespace

int64_t special_prices(const Book& b, SpecialPriceSink& sink, size_t page_rows) {
    db::SharedRead one_read(b.data.database_of("sc_st"));  // the run's reads in one read transaction
    MiscReads reads(b);
    StockCosts costs(b);
    // One unit's cost changes nothing, so an item is costed once: by the method of its
    // sales discount code, else the list cost (an item keeps its code for the run).
    std::unordered_map<const ReportPricedItem*, Decimal> unit_costs;
    const auto unit_cost = [&](const ReportSpecialPrice& p) {
        const ReportPricedItem& it = *p.item;
        if (!it.found || !it.has_details) return Decimal();
        auto c = unit_costs.find(&it);
        if (c == unit_costs.end()) {
            const int method = it.sales_method && *it.sales_method >= 1 && *it.sales_method <= 5 ? *it.sales_method : 4;
            c = unit_costs.emplace(&it, costs.cost_held(p.scode, Decimal(1), it.costing, it.costing.control, method).cost)
                    .first;
        }
        return c->second;
    };
    int64_t given = 0;
    // The page's rows: the first `used` of `page`, whose room the next page takes over.
    // A page is handed over as soon as it fills the caller's page, so that a first screen
    // reads the items it shows and no more.
    std::vector<SpecialPriceRow> page;
    size_t used = 0;
    const size_t per_page = std::max<size_t>(page_rows, 1);
    const auto room = [&] { return per_page - static_cast<size_t>(given) % per_page; };
    const auto hand_over = [&] {
        sink.prices(std::span<const SpecialPriceRow>(page.data(), used));
        given += static_cast<int64_t>(used);
        used = 0;
    };
    sales::sl_report_customers(b, [&](const sales::ReportCustomer& cu) {
        bool started = false;
        reads.customer_prices(cu.acode, [&](const ReportSpecialPrice& p) {
            if (!started) {
                sink.customer({cu.accno, cu.name});
                started = true;
            }
            if (used == page.size()) page.emplace_back();
            fill_special_price_row(page[used++], p, unit_cost(p));
            if (used < room()) return true;
            hand_over();
            return sink.more();
        }, room(), per_page);
        if (used > 0) hand_over();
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
