// The stock analyses' rows (sc_stock_analysis.h).
#include "stock/reports/sc_stock_analysis.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>

#include "data/tables_sc.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_item_report.h"
#include "stock/sc_item_prices.h"
#include "stock/sc_relations.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

namespace {

namespace sc_st = data::sc_st;

std::string code8(const std::string& s) { return text::pad_right(text::rtrim(s), 8); }
bool in_list(int v, int lo, int hi) { return v >= lo && v <= hi; }

// How `bound` compares, by character code, with the first n characters of `s` blank-filled
// to n (n the bound's length in characters): below 0, 0 or above 0.
int compare_with_first(const std::string& bound, size_t n, std::string_view s) {
    const std::string_view head = text::left_view(s, n);
    const size_t pad = n - std::min(n, text::length(head));
    const std::string_view b(bound);
    if (const int c = b.substr(0, head.size()).compare(head.substr(0, std::min(head.size(), b.size())))) return c;
    if (b.size() < head.size()) return -1;
    // The bound's rest against the blanks.
    const std::string_view rest = b.substr(head.size());
    for (size_t k = 0; k < rest.size(); ++k) {
        if (k == pad) return 1;
        if (rest[k] != ' ') return static_cast<unsigned char>(rest[k]) < static_cast<unsigned char>(' ') ? -1 : 1;
    }
    return rest.size() < pad ? -1 : 0;
}

// The selection both analyses share.
class Selector {
public:
    explicit Selector(const ItemSelection& s)
        : s_(s), sku1_(lower_bound(s.sku1)), sku2_(upper_bound(s.sku2)), desc1_(text::rtrim(s.desc1)),
          desc2_(text::trim(s.desc2).empty() ? std::string(open_bound) : text::rtrim(s.desc2)),
          desc1_chars_(text::length(desc1_)), desc2_chars_(text::length(desc2_)) {}

    bool takes(const ReportItem& it) const {
        if (!in_range(it.sku, sku1_, sku2_)) return false;
        // Each description bound over its own length, by character code.
        if (!desc1_.empty() && compare_with_first(desc1_, desc1_chars_, it.desc) > 0) return false;
        if (compare_with_first(desc2_, desc2_chars_, it.desc) < 0) return false;
        if (text::trim_view(it.status) == "S" || !it.has_details) return false;
        const auto code_ok = [](const std::string& want, const std::string& has) {
            return text::trim_view(want).empty() || code8(want) == code8(has);
        };
        if (!code_ok(s_.sdcode, it.sdcode) || !code_ok(s_.sacode, it.sacode) || !code_ok(s_.pdcode, it.pdcode) ||
            !code_ok(s_.pacode, it.pacode))
            return false;
        const auto answer_ok = [](int want, const std::string& has) {
            return want == 1 || text::trim(has) == (want == 2 ? "Y" : "N");
        };
        if (!answer_ok(s_.control, it.control) || !answer_ok(s_.nsi, it.nsi)) return false;
        return s_.type == 1 || it.type == s_.type - 1;
    }

    // The items in stock code order within the code range, the selection's own, with the
    // data record's fields the selection tests and `fields`.
    void walk(const Book& b, const std::vector<std::string_view>& fields,
              const std::function<bool(const ReportItem&)>& fn) const {
        WalkReads reads;
        // The type always: a walk asked for no field would read every one.
        reads.fields = {sc_st::st_type};
        const auto tested = [&](bool asked, std::string_view field) {
            if (asked) reads.fields.push_back(field);
        };
        const auto named = [](const std::string& code) { return !text::trim_view(code).empty(); };
        tested(named(s_.sdcode), sc_st::st_sdcode);
        tested(named(s_.sacode), sc_st::st_sacode);
        tested(named(s_.pdcode), sc_st::st_pdcode);
        tested(named(s_.pacode), sc_st::st_pacode);
        tested(s_.control != 1, sc_st::st_control);
        tested(s_.nsi != 1, sc_st::st_nsi);
        reads.fields.insert(reads.fields.end(), fields.begin(), fields.end());
        sc_report_walk(
            b, false, text::rtrim(sku1_), sku2_, [&](const ReportItem& it) { return !takes(it) || fn(it); }, nullptr,
            {}, reads);
    }

private:
    const ItemSelection& s_;
    std::string sku1_, sku2_, desc1_, desc2_;
    size_t desc1_chars_, desc2_chars_;
};

// The checks of a selection: its three tests and its four codes.
std::optional<std::string> selection_fault(const Book& b, const ItemSelection& s) {
    if (!in_list(s.control, 1, 3) || !in_list(s.nsi, 1, 3) || !in_list(s.type, 1, 3)) return option_text;
    struct Code {
        const std::string& code;
        ItemCode kind;
        const char* message;
    };
    const Code codes[] = {{s.sdcode, ItemCode::sales_discount, "Sales discount code not found?"},
                          {s.sacode, ItemCode::sales_analysis, "Sales analysis code not found?"},
                          {s.pdcode, ItemCode::purch_discount, "Purchase discount code not found?"},
                          {s.pacode, ItemCode::purch_analysis, "Purchase analysis code not found?"}};
    for (const Code& c : codes)
        if (!text::trim(c.code).empty() && !check_item_code(b, c.kind, code8(c.code), false).found)
            return std::string(c.message) + "     ";
    return std::nullopt;
}

std::optional<std::string> dates_fault(Date d1, Date d2) {
    if (d1.blank() || d2.blank()) return std::string(dates_missing_text);
    if (d2 < d1) return std::string(dates_reversed_text);
    return std::nullopt;
}

bool is_sale(int type) { return type == 1 || type == 2 || type == 8 || type == 9; }
bool is_out(int type) { return type == 1 || type == 8; }
Decimal per_of(const Decimal& per) { return per.is_zero() ? Decimal(1) : per; }
// The sale's amount: a sale adds, a return takes off. A quantity per 1 is its own
// quotient, without the division.
Decimal sale_amount(const ReportMove& m) {
    const Decimal per = per_of(m.per);
    return -(per == Decimal(1) ? m.qty : m.qty / per) * m.price;
}

// Rows of a ranked order, sorted once every item is read.
class Ranking {
public:
    Ranking(int order, SalesSink& sink) : order_(order), sink_(sink) {}
    void add(SalesRow r) {
        if (order_ == 1) sink_.row(r);
        else rows_.push_back(std::move(r));
    }
    void deliver() {
        std::stable_sort(rows_.begin(), rows_.end(), [](const SalesRow& a, const SalesRow& b) { return b.key < a.key; });
        for (const SalesRow& r : rows_) sink_.row(r);
        rows_.clear();
    }

private:
    int order_;
    SalesSink& sink_;
    std::vector<SalesRow> rows_;
};

std::string rank_key(int order, const Decimal& value, const Decimal& cost) {
    switch (order) {
        case 2: return amount_key(value);
        case 3: return amount_key(value - cost);
        case 4: return percentage_key(value, value - cost);
        default: return {};
    }
}

std::optional<std::string> sales_fault(const Book& b, const SalesAsk& a, bool by_periods) {
    if (auto f = dates_fault(a.date1, a.date2)) return f;
    if (!in_list(a.order, 1, 4)) return std::string(option_text);
    if (by_periods ? !in_list(a.period, 1, 4) || !in_list(a.show, 1, 2) : !in_list(a.inc_cost, 0, 3))
        return std::string(option_text);
    return selection_fault(b, a.items);
}

// An item of a sales run as its row reads it, kept while the movements of its batch
// are read.
struct RunItem {
    std::string scode, sku, desc, status;
    Decimal retail, qty_stk;
};

// A kept item's row: value and cost rounded to 2 for the row and added to the totals.
SalesRow sales_row(const RunItem& it, const Decimal& value, const Decimal& cost, SalesTotals& t) {
    SalesRow r;
    r.sku = it.sku;
    r.desc = it.desc;
    r.archived = text::trim(it.status) == "A";
    r.value = value.round(2);
    r.cost = cost.round(2);
    r.profit = (r.value - r.cost).round(2);
    t.value = (t.value + r.value).round(2);
    t.cost = (t.cost + r.cost).round(2);
    ++t.rows;
    return r;
}

// The items of a sales run a batch at a time, the movements of a batch's items read in
// one go. A batch is about a page's items: a first screen reads the movements of little
// more than it shows.
class SalesBatch {
public:
    static constexpr size_t items = 64;

    SalesBatch() { items_.reserve(items); }
    void add(const ReportItem& it) {
        if (n_ == items_.size()) items_.emplace_back();
        RunItem& to = items_[n_++];
        to.scode = it.scode;
        to.sku = it.sku;
        to.desc = it.desc;
        to.status = it.status;
        to.retail = it.retail;
        to.qty_stk = it.qty_stk;
    }
    bool full() const { return n_ == items; }

    // Each item of the batch in the order added with its movements dated from `from` to
    // `to` (oldest first) to fn, as long as fn returns true; the batch is emptied. False
    // when fn stopped.
    bool each(ReportMoves& moves, Date from, Date to,
              const std::function<bool(const RunItem&, std::span<const ReportMove>)>& fn) {
        codes_.resize(n_);
        for (size_t k = 0; k < n_; ++k) codes_[k] = items_[k].scode;
        // The movements come item after item: each item's are one run of them.
        moved_.clear();
        first_.assign(n_, 0);
        count_.assign(n_, 0);
        moves.read_each(codes_, from, to, [&](size_t k, const ReportMove& m) {
            if (count_[k]++ == 0) first_[k] = moved_.size();
            moved_.push_back(m);
            return true;
        });
        const size_t n = n_;
        n_ = 0;
        for (size_t k = 0; k < n; ++k)
            if (!fn(items_[k], std::span<const ReportMove>(moved_).subspan(first_[k], count_[k]))) return false;
        return true;
    }

private:
    std::vector<RunItem> items_;  // the first n_ of them; the others keep their room
    size_t n_ = 0;
    std::vector<std::string> codes_;
    std::vector<ReportMove> moved_;
    std::vector<size_t> first_, count_;  // per item: where its movements begin in moved_, how many
};

// The frame of both sales runs: each selected item with its movements dated from the
// first date asked to `to` to `item`, which gives its row when the item is kept; the rows
// in the order asked, unless the sink stopped the run.
using SalesItem = std::function<std::optional<SalesRow>(const RunItem&, std::span<const ReportMove>, SalesTotals&)>;
Result<SalesTotals> sales_run(const Book& b, const SalesAsk& ask, Date to, SalesSink& sink, const SalesItem& item) {
    ReportTables tables(b, {"sc_mo"});
    ReportMoves moves(b);
    SalesTotals t;
    Ranking ranking(ask.order, sink);
    SalesBatch batch;
    // The batch's items while the sink goes on: false when it stopped the run.
    const auto run_batch = [&] {
        return batch.each(moves, ask.date1, to, [&](const RunItem& it, std::span<const ReportMove> moved) {
            if (!sink.keep_going()) {
                t.stopped = true;
                return false;
            }
            if (std::optional<SalesRow> r = item(it, moved, t)) ranking.add(std::move(*r));
            return true;
        });
    };
    Selector(ask.items).walk(b, {data::sc_st::st_retail, data::sc_st::st_qty_stk}, [&](const ReportItem& it) {
        batch.add(it);
        return !batch.full() || run_batch();
    });
    if (!t.stopped) run_batch();
    t.profit = (t.value - t.cost).round(2);
    if (!t.stopped) ranking.deliver();
    return t;
}

frame::PeriodStep step_of(int period) {
    switch (period) {
        case 1: return frame::PeriodStep::week;
        case 3: return frame::PeriodStep::quarter;
        case 4: return frame::PeriodStep::year;
        default: return frame::PeriodStep::month;
    }
}

}  // namespace

std::string shown_desc(const std::string& desc, bool archived, size_t width) {
    if (!archived) return text::left(desc, width);
    return text::left(desc, width - 11) + " [ARCHIVED]";
}

std::string amount_key(const Decimal& amount) {
    if (amount > Decimal(0)) return text::pad_left(amount.to_string(2), 20);
    return "\x1f" + text::pad_left((Decimal::parse("999999999999999") + amount).to_string(2), 19);
}

std::string percentage_key(const Decimal& value, const Decimal& profit) {
    // A value of 0 has a percentage of 0.
    const Decimal ratio = value.is_zero() ? Decimal(0) : Decimal::divide(profit, value, 8);
    if (ratio > Decimal(0)) return text::pad_left(ratio.to_string(5), 16) + amount_key(profit);
    return "\x1f" + text::pad_left((Decimal(999) + ratio).to_string(5), 15) +
           text::pad_left((Decimal::parse("10000000000000000") + profit).to_string(2), 20);
}

// ---- The sales analyses.

SalesPeriods sales_periods(Date date1, Date date2, int period) {
    SalesPeriods p;
    if (date1.blank() || date2.blank() || date2 < date1) return p;
    const frame::PeriodStep step = step_of(period);
    for (Date start = date1; start < date2 && p.table.size() < 12;) {
        const Date next = frame::period_boundary(date1, step, static_cast<int>(p.table.size()) + 1);
        p.table.push_back({start, next.add_days(-1)});
        start = next;
    }
    if (p.table.empty()) p.table.push_back({date1, date2});
    // The last date opening a period of its own belongs to the last one.
    if (p.table.size() < 12 && p.table.back().end < date2) p.table.back().end = date2;
    p.last = std::min(date2, p.table.back().end);
    return p;
}

int sc_sales_analysis2_get_aref(const SalesPeriods& p, Date d) {
    for (size_t k = 0; k < p.table.size(); ++k)
        if (!(d < p.table[k].start) && !(p.table[k].end < d)) return static_cast<int>(k) + 1;
    return 13;
}

Result<SalesTotals> sales_analysis1(const Book& b, const SalesAsk& ask, SalesSink& sink) {
    if (const auto f = sales_fault(b, ask, false)) return Result<SalesTotals>::refused(*f);
    const SalesItem item = [&](const RunItem& it, std::span<const ReportMove> moved,
                               SalesTotals& t) -> std::optional<SalesRow> {
        Decimal value, cost, sold;
        for (const ReportMove& m : moved) {
            if (!is_sale(m.type)) continue;
            value = (value + sale_amount(m)).round(4);
            cost = (is_out(m.type) ? cost + m.cost : cost - m.cost).round(4);
            sold = (sold - m.qty).round(2);
        }
        if (ask.nosale != 0 && sold.is_zero()) return std::nullopt;
        SalesRow r = sales_row(it, value, cost, t);
        r.key = rank_key(ask.order, value, cost);  // from the figures to 4 places
        r.retail = it.retail;
        r.in_stock = it.qty_stk;
        r.sold = sold;
        return r;
    };
    return sales_run(b, ask, ask.date2, sink, item);
}

Result<SalesTotals> sales_analysis2(const Book& b, const SalesAsk& ask, SalesSink& sink) {
    if (const auto f = sales_fault(b, ask, true)) return Result<SalesTotals>::refused(*f);
    const SalesPeriods periods = sales_periods(ask.date1, ask.date2, ask.period);
    const SalesItem item = [&](const RunItem& it, std::span<const ReportMove> moves,
                               SalesTotals& t) -> std::optional<SalesRow> {
        Decimal value, cost, moved;
        std::array<Decimal, 12> amounts{};
        for (const ReportMove& m : moves) {
            if (!is_sale(m.type)) continue;
            const int aref = sc_sales_analysis2_get_aref(periods, m.date);
            if (aref > 12) continue;
            const Decimal amount = sale_amount(m);
            value = (value + amount).round(4);
            cost = (is_out(m.type) ? cost + m.cost : cost - m.cost).round(4);
            moved += m.qty;
            Decimal& a = amounts[static_cast<size_t>(aref - 1)];
            a = ask.show == 2 ? (a + amount + (is_out(m.type) ? -m.cost : m.cost)).round(4) : (a + amount).round(4);
        }
        if (ask.nosale != 0 && moved.is_zero()) return std::nullopt;
        SalesRow r = sales_row(it, value, cost, t);
        r.key = rank_key(ask.order, r.value, r.cost);  // from the rounded figures
        for (size_t k = 0; k < periods.table.size(); ++k) {
            r.periods[k] = amounts[k].round(2);
            t.periods[k] = (t.periods[k] + r.periods[k]).round(2);
        }
        r.last = ask.show == 2 ? r.profit : r.value;
        t.last = (t.last + r.last).round(2);
        return r;
    };
    return sales_run(b, ask, periods.last, sink, item);
}

// ---- The movement analysis.

Result<int64_t> movement_analysis(const Book& b, const MovementAsk& ask, MovementSink& sink) {
    if (const auto f = dates_fault(ask.date1, ask.date2)) return Result<int64_t>::refused(*f);
    if (const auto f = selection_fault(b, ask.items)) return Result<int64_t>::refused(*f);
    ReportTables tables(b, {"sc_mo"});
    ReportMoves moves(b);
    int64_t listed = 0;
    Selector(ask.items).walk(b, {}, [&](const ReportItem& it) {
        if (!sink.keep_going()) return false;
        MovementRow r;
        moves.read(it.scode, Date(), ask.date2, [&](const ReportMove& m) {
            if (m.date < ask.date1) {
                r.opening = (r.opening + m.qty).round(2);
                return true;
            }
            if (in_list(m.type, 1, 9)) {
                Decimal& sum = r.types[static_cast<size_t>(m.type - 1)];
                sum = (sum + m.qty).round(2);
            }
            r.activity = (r.activity + m.qty.abs()).round(2);
            return true;
        }, true);
        if (r.activity.is_zero() && (ask.nomove != 0 || r.opening.is_zero())) return true;
        r.closing = r.opening;
        for (const Decimal& q : r.types) r.closing = (r.closing + q).round(2);
        r.sku = it.sku;
        r.desc = it.desc;
        r.archived = text::trim(it.status) == "A";
        ++listed;
        sink.row(r);
        return true;
    });
    return listed;
}

// ---- Items below their minimum level.

Result<int64_t> below_min_level(const Book& b, const BelowMinAsk& ask, BelowMinSink& sink) {
    if (!in_list(ask.order, 1, 3)) return Result<int64_t>::refused(option_text);
    const bool by_manf = !text::trim(ask.manf).empty(), by_supplier = !text::trim(ask.acode).empty();
    if (by_manf && !sc_manufacturer_desc(b, code8(ask.manf)))
        return Result<int64_t>::refused(manufacturer_not_found_text);
    if (by_supplier && text::trim(purchase::get_pl_accno(b, code8(ask.acode))).empty())
        return Result<int64_t>::refused(supplier_not_found_text);
    const std::string manf = code8(ask.manf), acode = code8(ask.acode);
    ReportTables tables(b, {"sc_sf", "sc_st", "sc_mc"});
    int64_t listed = 0;
    const auto print = [&](const ReportItem& it) {
        ++listed;
        sink.row({it.sku, it.desc, it.qty_pop, it.qty_min, it.qty_stk});
    };
    if (ask.order == 3) {
        for (const ReportPartRef& p : sc_report_parts_by_manufacturer(b, ask.manf)) {
            if (by_supplier && p.acode != acode) continue;
            const std::optional<ReportItem> it = sc_report_item(b, p.scode);
            if (!it || text::trim(it->status) == "S" || !it->has_details) continue;
            if (it->qty_stk < it->qty_min) print(*it);
        }
        return listed;
    }
    WalkReads reads;
    reads.fields = {sc_st::st_qty_stk, sc_st::st_qty_min, sc_st::st_qty_pop};
    sc_report_walk(b, ask.order == 2, "", "", [&](const ReportItem& it) {
        const std::string status = text::trim(it.status);
        if (status == "S" || status == "A" || !it.has_details || !(it.qty_stk < it.qty_min)) return true;
        if (by_manf || by_supplier) {
            const std::vector<ReportPart> parts = sc_report_parts(b, it.scode);
            const bool any = std::any_of(parts.begin(), parts.end(), [&](const ReportPart& p) {
                return (!by_manf || code8(p.manf) == manf) && (!by_supplier || code8(p.acode) == acode);
            });
            if (!any) return true;
        }
        print(it);
        return true;
    }, nullptr, {}, reads);
    return listed;
}

}  // namespace acc::stock::reports
