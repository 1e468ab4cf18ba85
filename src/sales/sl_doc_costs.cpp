// Cost lines of the sales document in memory: pairing, costing, the cost checks, the
// quantity available, recosting and the rewrite at save.
#include "sales/sl_doc_costs.h"

#include "sales/internal/sl_doc_post.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "data/tables_so_sp.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/db/fit.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sl_tc = data::sl_tc;
namespace sl_th = data::sl_th;
namespace so_tc = data::so_tc;

namespace {

constexpr const char* check_tail = "  You may want to check to see if this is correct.   ";
constexpr const char* price_tail = "  You may wish to check this is correct.   ";

// The loss check applies to these kinds alone; for a document of another kind below_cost gives no
// warning, however low the price.
bool sold_kind(std::string_view kind) {
    return kind == doc_kind::invoice || kind == doc_kind::proforma || kind == doc_kind::advice_note ||
           kind == doc_kind::estimate || kind == doc_kind::recurring;
}

// The selling-at-a-loss check of a line against its cost row.
std::optional<CostWarning> below_cost(const Book& c, const Document& d, const DocumentSettings& s, const DocLine& l,
                                      const CostLine& r, const char* tail) {
    // A cost of 0 or less can not be undercut in a useful way, so it leaves here; cost_stock_line
    // has a separate warning for it.
    if (!s.warn_below_cost || r.each <= Decimal(0) || !sold_kind(d.tran_type)) return std::nullopt;
    // The cost is in base currency and the line's price in the document's, so the price is divided
    // by the rate first: 15.00 at a rate of 1.5 is 10.00, which warns against a cost of 10.01 but
    // not against 10.00. A rate of 0 or less counts as 1, which also avoids dividing by 0.
    const Decimal rate = d.exchange_rate > Decimal(0) ? d.exchange_rate : Decimal(1);
    if (l.each / rate >= r.each) return std::nullopt;
    return CostWarning{"The unit price this item is being sold at is less than the cost price of " +
                           frame::money_text(c.formats, r.each) + tail,
                       "Selling at a loss", true};
}

void clear_row(CostLine& r) { r = CostLine{}; }

}  // namespace

int find_cost_row(const Document& d, int ident) {
    // Several rows may carry 0, the mark of a cost line that stands alone, so it must not be
    // looked up as a pairing.
    if (ident == 0) return 0;
    for (int r = 1; r <= d.costs_top; ++r)
        if (cost_row(d, r).ident == ident) return r;
    return 0;
}

Decimal document_cost(const Document& d) {
    Decimal sum;
    for (int r = 1; r <= d.costs_top; ++r) {
        const Decimal& v = cost_row(d, r).value;
        // A value left out here still stands in its row, so the listed rows and the total can
        // differ.
        if (v.abs() < cost_sum_bound) sum = (sum + v).round(2);
    }
    return sum;
}

void sum_costs(Document& d) { d.cost = document_cost(d); }

int take_cost_ident(Document& d) {
    // Indexed by identifier, slot 0 unused. Rows are marked as well as lines, since a row can
    // outlast its line and a new line given the same identifier would be paired with the wrong
    // cost.
    std::vector<bool> used(max_cost_ident + 1, false);
    auto mark = [&](int i) {
        if (i > 0 && i <= max_cost_ident) used[static_cast<size_t>(i)] = true;
    };
    for (int n = 1; n <= d.invoice_top; ++n) mark(d.line(n).ident);
    for (int r = 1; r <= d.costs_top; ++r) mark(cost_row(d, r).ident);
    // The counter, past any identifier a row left without its line still holds.
    while (d.ident >= 1 && d.ident <= max_cost_ident) {
        // The counter moves on past taken identifiers too: from 5, with 5 and 6 in use, 7 is
        // returned and the counter is left at 8.
        const int i = d.ident++;
        if (!used[static_cast<size_t>(i)]) return i;
    }
    for (int i = 1; i <= max_cost_ident; ++i)
        if (!used[static_cast<size_t>(i)]) return i;
    // All identifiers are held. The caller must refuse on 0, because a row stored with it would
    // count as a free one.
    return 0;
}

Result<std::optional<CostWarning>> cost_stock_line(const Book& c, Document& d, const DocumentSettings& s, int line,
                                                   const CostedItem& item, const stock::Costing& cost) {
    using R = Result<std::optional<CostWarning>>;
    DocLine& l = d.line(line);
    int row = find_cost_row(d, l.ident);
    if (row == 0) {
        // Unpaired (or paired with a row that is gone): a new row.
        if (d.costs_top >= cost_count) return R::refused("There is no room for another cost line on this document.  ");
        // Taken before costs_top is raised, so a refusal leaves no half-made row. An identifier
        // the line still holds from a row that is gone counts as in use, so the line gets a
        // different one.
        const int ident = take_cost_ident(d);
        if (ident == 0) return R::refused("There is no room for another cost line on this document.  ");
        row = ++d.costs_top;
        // Fields not set below, such as the supplier and the sales-order line, start from their
        // defaults; a row that was already paired keeps its own.
        clear_row(cost_row(d, row));
        cost_row(d, row).ident = ident;
        l.ident = ident;
    }
    CostLine& r = cost_row(d, row);
    r.qty = l.qty;
    r.desc = text::left(item.desc, 40);
    r.panal = item.pacode;
    // The cost covers the whole quantity: 3 costing 10.00 gives 3.3333 each, and the value 9.9999
    // is rounded to 10.00. The sign lives in the quantity alone, so with -3 the cost each is still
    // 3.3333 and the value is -10.00.
    r.each = (l.qty.is_zero() ? cost.cost.round(4) : Decimal::divide(cost.cost, l.qty, 4)).abs();
    r.value = (r.qty * r.each).round(2);
    r.per = Decimal(1);
    r.scode = item.scode;
    r.sanal = item.sacode;
    r.sku = item.sku;
    // This is what stored_trace compares with: while `each` still equals it, the trace is stored
    // without an added S.
    r.each_stored = r.each;
    r.cmeth = cost.trace;
    sum_costs(d);

    // The row and the total are already set, so a warning undoes nothing. At most one is returned
    // and the order decides which: a zero cost comes before a loss, a loss before a fallback
    // costing.
    if (s.warn_zero_cost && r.each <= Decimal(0))
        return std::optional<CostWarning>{CostWarning{
            "The unit cost for this item is " + frame::money_text(c.formats, r.each) + check_tail, "Warning, cost?"}};
    if (auto w = below_cost(c, d, s, l, r, check_tail)) return std::optional<CostWarning>{*w};
    if (s.warn_cost_method && r.cmeth.size() > 1)
        return std::optional<CostWarning>{CostWarning{
            "A cost could not be found using the specified cost method, the unit cost found for this item is " +
                frame::money_text(c.formats, r.each) + check_tail,
            "Warning, cost?"}};
    return std::optional<CostWarning>{};
}

Result<std::optional<CostWarning>> cost_stock_line(const Book& c, Document& d, const DocumentSettings& s, int line) {
    const DocLine& l = d.line(line);
    CostedItem item;
    {
        // The inner block ends the borrowing of both tables before the costing below is called.
        frame::Borrowed tables(c);
        db::Cursor& sf = tables.open("sc_sf");
        db::Cursor& st = tables.open("sc_st");
        sf.set_order(sc_sf::by_code);
        if (text::trim(l.scode).empty() || !sf.seek_exact(l.scode))
            return Result<std::optional<CostWarning>>::refused("Stock item not found?  ");
        item.scode = sf.text(sc_sf::sf_scode);
        item.sku = sf.text(sc_sf::sf_sku);
        item.desc = sf.trimmed(sc_sf::sf_desc);
        st.set_order(sc_st::by_code);
        // An item without this record is not refused here; its analysis codes stay empty and the
        // costing decides.
        if (st.seek_exact(l.scode)) {
            item.pacode = st.text(sc_st::st_pacode);
            item.sacode = st.text(sc_st::st_sacode);
        }
    }
    const Result<stock::Costing> cost = stock::sc_get_stock_cost(c, l.scode, l.qty.is_zero() ? Decimal(1) : l.qty);
    if (!cost) return Result<std::optional<CostWarning>>::refused(cost.reason());
    return cost_stock_line(c, d, s, line, item, *cost);
}

void cost_quantity_changed(Document& d, int line) {
    const DocLine& l = d.line(line);
    const int row = find_cost_row(d, l.ident);
    if (row == 0) return;
    CostLine& r = cost_row(d, row);
    r.qty = l.qty;
    // With a cost each of 3.3333, a quantity going from 3 to 6 gives 19.9998, kept as 20.00. No
    // costing is run, so the trace stays as well.
    r.value = (r.qty * r.each).round(2);
    sum_costs(d);
}

std::optional<CostWarning> cost_price_check(const Book& c, const Document& d, const DocumentSettings& s, int line) {
    const DocLine& l = d.line(line);
    const int row = find_cost_row(d, l.ident);
    if (row == 0) return std::nullopt;
    return below_cost(c, d, s, l, cost_row(d, row), price_tail);
}

void remove_line_cost(Document& d, int line) {
    const int row = find_cost_row(d, d.line(line).ident);
    if (row == 0) return;
    auto first = d.costs_array.begin() + (row - 1);
    // The removed row moves to the end of the rows in use and the rest keep their order: removing
    // 2 from 1 2 3 4 gives 1 3 4 2, then slot 4 is cleared and three rows remain. Lines find their
    // rows by identifier, so no pairing breaks.
    std::rotate(first, first + 1, d.costs_array.begin() + d.costs_top);
    clear_row(cost_row(d, d.costs_top));
    --d.costs_top;
    sum_costs(d);
}

CostAvailability check_cost_quantity(const Book& c, const Document& d, const DocumentSettings& s, int row,
                                     std::string_view scode, const Decimal& qty) {
    CostAvailability a;
    const std::string code = text::trim(scode);
    if (code.empty()) return a;
    frame::TableVisit st(c, "sc_st");
    st->set_order(sc_st::by_code);
    if (!st->seek_exact(scode)) {
        a.item_missing = true;
        return a;
    }
    a.available = st->number(sc_st::st_qty_stk) - st->number(sc_st::st_qty_res);
    if (st->trimmed(sc_st::st_control) == "Y") {
        for (int r = 1; r <= d.costs_top; ++r) {
            const CostLine& l = cost_row(d, r);
            // What the stored rows already took is given back and what they hold now is taken off:
            // 10 in stock with 2 reserved is 8, and a row stored with 3 that now has 5 brings it
            // to 6.
            if (text::trim(l.scode) == code) a.available += l.qty_stored - l.qty;
        }
        if (!d.new_cost && row >= 1 && row <= d.costs_top) a.available += cost_row(d, row).qty;
    }
    a.available = a.available.round(2);
    a.shown = true;
    a.text = frame::money_text(c.formats, a.available, "999,999,999.99");
    // A setting of 2 gives the red figure alone and 3 marks the quantity field as well; at 1 or
    // below neither is given.
    a.short_of_stock = a.available < qty && s.no_stock > 1;
    a.mark_quantity = a.short_of_stock && s.no_stock == 3;
    return a;
}

void recost(const Book& c, Document& d, std::map<std::string, Decimal, std::less<>>* in_stock) {
    // The valuation method read once for every row.
    int method = 0;
    {
        frame::TableVisit st(c, "ac_st");
        method = static_cast<int>(frame::read_setting(*st, data::ac_st::sc_cost_method).to_int64());
    }
    std::optional<stock::StockCosts> costs;  // the stock tables borrowed once, at the first stock row
    for (int r = 1; r <= d.costs_top; ++r) {
        CostLine& l = cost_row(d, r);
        if (text::trim(l.scode).empty()) continue;
        if (!costs) costs.emplace(c);
        const Result<stock::Costing> cost = costs->cost(l.scode, l.qty, {}, method);
        // Rows sharing an item write the same entry, so the last one read stands; a row whose
        // costing failed adds nothing.
        if (cost && in_stock) (*in_stock)[l.scode] = costs->item().number(sc_st::st_qty_stk);
        const Decimal total = cost ? cost->cost : Decimal(0);  // an item without its data record costs 0
        // The value comes from the total, not from the rounded cost each: 3000 costing 1000.00
        // gives 0.3333 each but a value of 1000.00, not 999.90. The initial cost each is left
        // alone, so a recost that changes `each` leads to an S in the stored trace.
        if (total > Decimal(0) && !l.qty.is_zero()) {
            // The cost keeps the quantity's sign (negative on credit notes).
            l.each = Decimal::divide(total, l.qty, 4).abs();
            l.value = l.qty.is_negative() ? -total.round(2) : total.round(2);
        } else {
            l.each = l.value = Decimal(0);
        }
    }
    sum_costs(d);
}

namespace {

// The trace a row is stored with: "S" added once its cost each was changed from its initial one.
std::string stored_trace(const CostLine& l) {
    // Looking at the last letter makes this repeatable: F becomes FS and FS stays FS.
    // cost_save_rows relies on it, as each row passes through here twice.
    if (l.each != l.each_stored && (l.cmeth.empty() || l.cmeth.back() != 'S')) return l.cmeth + "S";
    return l.cmeth;
}

// The cost row as stored under the document `tcode`.
std::vector<db::Assignment> cost_fields(const std::string& tcode, const CostLine& l) {
    // Both the append and the width check of cost_misfit use this list, so a field added here is
    // checked too. A per of 0 is written as 1.
    return {{sl_tc::tc_tcode, Value(tcode)},
            {sl_tc::tc_qty, Value(l.qty)},
            {sl_tc::tc_desc, Value(text::left(l.desc, 40))},
            {sl_tc::tc_supp, Value(l.supp)},
            {sl_tc::tc_each, Value(l.each)},
            {sl_tc::tc_value, Value(l.value)},
            {sl_tc::tc_per, Value(l.per.is_zero() ? Decimal(1) : l.per)},
            {sl_tc::tc_panal, Value(l.panal)},
            {sl_tc::tc_po_ref, Value(l.po_ref)},
            {sl_tc::tc_ident, Value(Decimal(l.ident))},
            {sl_tc::tc_scode, Value(l.scode)},
            {sl_tc::tc_mref, Value(l.mref)},
            {sl_tc::tc_sanal, Value(l.sanal)},
            {sl_tc::tc_icode, Value(l.so_line)},
            {sl_tc::tc_cmeth, Value(text::left(stored_trace(l), 20))}};
}

// The rows in identity order, as the table's order gives them (equal identities as
// written), each row's key made once.
std::vector<CostRow> in_ident_order(std::vector<CostRow> rows) {
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(rows.size());
    // Padding to three characters makes text order equal number order up to 999: 9 comes before
    // 12, which plain text would reverse.
    for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(text::pad_left(std::to_string(rows[i].ident), 3), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CostRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
    return sorted;
}

}  // namespace

std::optional<std::string> cost_misfit(const Book& c, const Document& d) {
    if (d.costs_top <= 0) return std::nullopt;
    frame::Borrowed tables(c);
    const db::TableDef& def = tables.open("sl_tc").def();
    // The document code is passed empty, so it is not part of this check.
    for (int r = 1; r <= d.costs_top; ++r)
        if (const auto misfit = db::misfit(def, cost_fields(std::string(), cost_row(d, r))))
            return "Cost line " + std::to_string(r) + ": " + *misfit;
    return std::nullopt;
}

void cost_save(const Book& c, Document& d, bool posting) { cost_save_rows(c, d, posting); }

std::vector<CostRow> cost_save_rows(const Book& c, Document& d, bool posting) {
    frame::Borrowed tables(c);
    return cost_save_rows(c, tables, d, posting);
}

std::vector<CostRow> cost_save_rows(const Book& c, frame::Borrowed& tables, Document& d, bool posting) {
    // Taken from the book, not through `tables`, because the record the caller left it on says
    // which header the rows belong to.
    db::Cursor& th = c.data.get("sl_th");
    db::Cursor& tc = tables.open("sl_tc");
    // The old rows are deleted before the new ones are written, so a failure between the two must
    // be able to roll back.
    if (tc.database().transaction_depth() == 0)
        throw std::logic_error("cost_save: the cost lines are written only inside the save's transaction");
    if (th.eof() || text::trim(th.text(sl_th::th_tcode)) != text::trim(d.tcode))
        throw std::logic_error("cost_save: sl_th does not stand on the document " + d.tcode);
    const std::string tcode = th.text(sl_th::th_tcode);

    // 1. The stored rows go.
    tc.set_order(sl_tc::by_ident);
    // Record numbers are collected first and deleted afterwards, so the deletions do not disturb
    // the order being scanned.
    std::vector<int64_t> old;
    tc.scan(tcode, [&](db::Cursor& r) {
        old.push_back(r.recno());
        return old.size() < static_cast<size_t>(cost_count);
    });
    for (int64_t recno : old)
        if (tc.go(recno)) tc.delete_record();

    // 2, 3. The rows of the array, in order.
    db::Cursor* so =
        posting && d.costs_top > 0 && frame::has_table(c.data, "so_tc") ? tables.try_open("so_tc") : nullptr;
    // Without posting, without rows or without the table `so` is null, and the cost lines are
    // stored with no sales order touched.
    if (so) so->set_order(so_tc::by_line);
    std::vector<CostRow> rows;
    rows.reserve(static_cast<size_t>(std::max(d.costs_top, 0)));
    for (int r = 1; r <= d.costs_top; ++r) {
        CostLine& l = cost_row(d, r);
        l.cmeth = stored_trace(l);
        tc.append(cost_fields(tcode, l));
        rows.push_back(CostRow::read(tc));
        if (so && !text::trim(l.so_line).empty() && so->seek_exact(l.so_line) && so->lock_record()) {
            // This adds to what is there: 3 already invoiced and a row of 2 give 5. Running it
            // twice with `posting` for one document would count the row twice.
            so->replace(so_tc::tc_qty_inv, Value((so->number(so_tc::tc_qty_inv) + l.qty).round(2)));
            so->unlock_record();
        }
    }

    // 4. The document cost.
    sum_costs(d);
    if (th.number(sl_th::th_cost) != d.cost) th.replace(sl_th::th_cost, Value(d.cost));
    return in_ident_order(std::move(rows));
}

}  // namespace acc::sales
