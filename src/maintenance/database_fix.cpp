// The repair routines of the database fix window, each handed to the owner of the tables
// it writes.
#include <functional>
#include <map>
#include <unordered_map>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/ledger_repair.h"
#include "maintenance/maintenance.h"
#include "nominal/nl_proc.h"
#include "purchase/pl_repair.h"
#include "purchase/pl_turnover.h"
#include "sales/sl_repair.h"
#include "sales/sl_turnover.h"
#include "sales/so_repair.h"
#include "stock/sc_repair.h"
#include "platform/sys/text.h"
#include "tax/tax_period_list.h"

namespace acc::maintenance {

namespace {

using Fix = std::function<frame::Result<int64_t>(const Book&)>;
using Values = std::vector<Value>;

// What the purchase orders and the purchases tell of the items and the cost lines.
struct OrderFigures {
    // Holds on_order by stock code, and bought by stock code with the year name appended. Both
    // keys use the stock code exactly as read, untrimmed.
    stock::OrderedStock stock;
    // Keyed by the purchase line's td_icode.
    std::unordered_map<std::string, sales::BoughtFor> lines;
};

constexpr const char* preview_order = "99999999";

// Works in three passes: order statuses into a map, then order lines judged by those statuses,
// then stock movements sorted into years. It writes nothing, and each call reads the tables
// afresh, so callers get the figures as they stand at that moment.
OrderFigures order_figures(const Book& c) {
    const frame::CompanyContext& co = c.company();
    // The five earlier financial years, the earliest first, then the current one.
    struct Year {
        Date from, to;
        std::string name;
    };
    std::vector<Year> years;
    for (int k = 5; k >= 1; --k) {
        // A past year is named after the calendar year it ends in: with a year end in March 2024,
        // k = 1 gives the year ending March 2023, named "2023".
        const Date to = frame::sub_month(co.app_fye, 12 * k);
        years.push_back({frame::sub_month(co.app_fys, 12 * k), to, text::pad_left(std::to_string(to.year()), 4)});
    }
    // The current year takes its name from the company record, not from its end date.
    years.push_back({co.app_fys, co.app_fye, co.app_year});
    OrderFigures f;
    frame::Borrowed t(c);
    std::unordered_map<std::string, int> status;
    t.open("po_th").scan_storage({"th_pcode", "th_status"}, [&](int64_t, const Values& v) {
        status[v[0].text()] = static_cast<int>(v[1].number().to_int64());
        return true;
    });
    db::Cursor& td = t.open("po_td");
    // The order matters because f.lines is overwritten, not summed; another order could leave a
    // different line's figures standing.
    td.set_order(data::po_td::by_order_line);
    // By order and line: of several lines for one cost line the last sets its figures.
    td.scan_range_fields("", "", {"td_pcode", "td_scode", "td_qty_ord", "td_qty_rec", "td_icode"}, [&](int64_t, const Values& v) {
        if (v[0].text() == preview_order) return true;
        auto st = status.find(v[0].text());
        // A line whose order has no header gets status 0, which fails both status tests below, so
        // it adds to neither figure.
        const int s = st == status.end() ? 0 : st->second;
        const Decimal ord = v[2].number(), rec = v[3].number();
        // Ordered 10 and received 4 leaves 6 open. Ordered 10 and received 12 gives -2, which is
        // kept out of on_order but still reaches the cost line's figures.
        const Decimal open = (ord - rec).round(2);
        if ((s == 2 || s == 3) && open > 0 && !text::trim(v[1].text()).empty()) {
            Decimal& at = f.stock.on_order[v[1].text()];
            at = (at + open).round(2);
        }
        // Status 5 gives the cost line zero quantities and sets the flag; statuses 2 to 4 carry
        // the open and received quantities.
        if (s >= 2 && s <= 5 && !text::trim(v[4].text()).empty())
            f.lines[v[4].text()] = s == 5 ? sales::BoughtFor{Decimal(0), Decimal(0), true} : sales::BoughtFor{open, rec, false};
        return true;
    });
    t.open("sc_mo").scan_storage({"mo_scode", "mo_date", "mo_type", "mo_qty", "mo_cost"}, [&](int64_t, const Values& v) {
        const int64_t type = v[2].number().to_int64();
        if (type != 3 && type != 4) return true;
        const Date d = v[1].date();
        for (const Year& y : years)
            if (!d.blank() && d >= y.from && d <= y.to) {
                // The first number of the pair sums quantities, the second sums costs. Stock code
                // and year name are joined without a separator, so whoever reads this map must
                // build its key the same way.
                auto& at = f.stock.bought[v[0].text() + y.name];
                at.first = (at.first + v[3].number()).round(2);
                at.second = (at.second + v[4].number()).round(2);
                // A movement counts in one year at most, even if the year ranges should overlap.
                break;
            }
        return true;
    });
    return f;
}

// The steps get functions rather than ready figures, so order_figures runs when a step asks for it
// and not while the list is being built. The stock step and the cost line step each make their own
// call and take just their half of the result.
frame::Result<int64_t> fix_purchase_order_stock(const Book& c) {
    std::vector<frame::RepairStep> steps = purchase::po_preview_steps();
    for (frame::RepairStep& s : stock::sc_ordered_stock_steps([](const Book& b) { return order_figures(b).stock; }))
        steps.push_back(std::move(s));
    steps.push_back(sales::so_cost_lines_bought_step([](const Book& b) { return order_figures(b).lines; }));
    return frame::run_repair(c, {"Correcting P/O data...", "Database fix routine - Corrected P/O data", {}}, steps);
}

// The general stock repair: the stock tables' steps, the print-preview order removed and
// the cost lines' reserved quantities, with the quantities on orders the order owners
// tell.
frame::Result<int64_t> fix_general_stock(const Book& c) {
    // Gathers the purchase side and the sales side into one structure; the yearly bought figures
    // that order_figures also works out are not used here.
    auto figures = [](const Book& b) {
        stock::GeneralStockFigures f;
        f.on_purchase_orders = order_figures(b).stock.on_order;
        sales::CostLineFigures lines = sales::so_cost_line_figures(b);
        f.on_sales_orders = std::move(lines.to_deliver);
        f.cost_lines = std::move(lines.counts_reservation);
        return f;
    };
    std::vector<frame::RepairStep> steps = stock::sc_general_steps(figures);
    for (frame::RepairStep& s : purchase::po_preview_steps()) steps.push_back(std::move(s));
    // Reads the cost line figures again for itself, as the lambda above moves its own copy into
    // the stock figures.
    steps.push_back(sales::so_cost_lines_reserved_step(
        [](const Book& b) { return stock::sc_reserved_for_lines(b, sales::so_cost_line_figures(b).counts_reservation); }));
    return frame::run_repair(c, {c.company().app_sc + " correcting data...", "Database fix routine - Corrected general stock data", {}},
                             steps);
}

// The table is built on the first call and kept for the run. std::less<> lets a string_view be
// looked up without making a string. Names are matched exactly, in lower case.
const std::map<std::string, Fix, std::less<>>& fixes() {
    static const std::map<std::string, Fix, std::less<>> m = {
        {"sllpd", sales::sl_fix_payment_dates},
        {"pllpd", purchase::pl_fix_payment_dates},
        {"slbal", sales::sl_fix_balances},
        {"plbal", purchase::pl_fix_balances},
        {"slytd", sales::sl_recalculate_ytd},
        {"plytd", purchase::pl_recalculate_ytd},
        {"nlytd",
         [](const Book& b) -> frame::Result<int64_t> {
             // The nominal recalculation gives no count to pass on, so success is reported as 0.
             nominal::nl_recalculate_balances(b);
             return int64_t{0};
         }},
        {"sltax", sales::sl_fix_tax},
        {"pltax", purchase::pl_fix_tax},
        {"slzbh", sales::sl_fix_zero_balances},
        {"plzbh", purchase::pl_fix_zero_balances},
        {"slcst", sales::sl_fix_costs},
        {"slacc", sales::sl_fix_account_codes},
        {"placc", purchase::pl_fix_account_codes},
        {"nltax",
         [](const Book& b) -> frame::Result<int64_t> {
             auto r = tax::fix_tax_period_list(b);
             // The tax routine's result is of another type, so a refusal is rebuilt here with its
             // reason kept.
             if (!r) return frame::Result<int64_t>::refused(r.reason());
             return r->added + r->removed;
         }},
        {"sop", sales::so_fix_orders},
        {"pop", fix_purchase_order_stock},
        {"scytd", fix_general_stock},
    };
    return m;
}

}  // namespace

bool fix_known(std::string_view routine) { return fixes().count(routine) > 0; }

// Every refusal leaves here beginning with repair_failed, whichever owner refused, so callers can
// show the reason as it is.
frame::Result<int64_t> run_fix(const Book& book, std::string_view routine) {
    auto it = fixes().find(routine);
    if (it == fixes().end()) return frame::Result<int64_t>::refused(std::string(frame::repair_failed) + "unknown routine");
    auto r = it->second(book);
    // rfind from position 0 tests whether the reason already starts with the prefix; without the
    // test it would appear twice.
    if (!r && r.reason().rfind(frame::repair_failed, 0) != 0)
        return frame::Result<int64_t>::refused(std::string(frame::repair_failed) + r.reason());
    return r;
}

// Maps an upper-case word to the routine names in fixes(); one word may stand for several, as SCTO
// does for "scytd" and "pop". A name listed here must exist in fixes(), or run_fix refuses it as
// unknown.
const std::vector<MacroWord>& fix_macro_words() {
    static const std::vector<MacroWord> words = {
        {"SLLPD", {"sllpd"}}, {"SLBAL", {"slbal"}}, {"SLYTD", {"slytd"}}, {"PLBAL", {"plbal"}},
        {"PLYTD", {"plytd"}}, {"NLYTD", {"nlytd"}}, {"SCTO", {"scytd", "pop"}},
    };
    return words;
}

}  // namespace acc::maintenance
