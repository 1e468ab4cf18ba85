// The stock records checked from their movements, for every test that moves stock:
//
//   acc::testing::expect_stock_consistent(env);                    // after any operation
//   acc::testing::expect_stock_consistent(env, {.strict = true});   // after a rebuild
//
// - a stock-controlled item's quantity in stock is the sum of its live movements; an item
//   that is not stock-controlled holds no quantity, value or cost;
// - an incoming movement's layers lie between 0 and its quantity, every other movement's
//   are 0, and neither layer column of an item sums above its stock in hand;
// - a movement's cost is |quantity| / cost per x cost price, to the penny;
// - an item's stock value and total cost are never negative, and 0 at zero stock;
// - every movement's document header (mo_href) exists;
// - the monthly sold quantities (sc_sd) are the sales movements' (types 1, 2, 8, 9);
// - strict: no goods come in at a negative cost; the stock value is quantity x retail
//   price / its per, and the item's quantity and both layer columns equal an
//   independent recomputation from the movements (FIFO layers the newest receipts making up the stock, LIFO the oldest);
// - each open-layer order of the movements leads with exactly an item's movements that
//   hold a layer in its column, oldest first;
// - where the company keeps purchase orders (po_th and po_td), an item's quantity on
//   purchase order (st_qty_pop) is the sum of ordered - received, where above 0, over
//   the lines of orders of status 2 or 3;
// - where the company keeps quotes and reservations (sc_rq), an item's reserved quantity
//   (st_qty_res) is the sum of rq_qty_res over its reservations (type 2) neither
//   cancelled (rq_cwho) nor released (rq_rlsd).
// The checks read the company data folder in a data session of their own.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/tables_sc.h"
#include "platform/db/session.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::testing {

struct StockCheckOptions {
    bool strict = false;
};

// What is wrong with the stock records, one line per fault; empty when consistent.
inline std::vector<std::string> stock_problems(db::Environment& env, const StockCheckOptions& opt = {}) {
    std::vector<std::string> out;
    db::Database& dbase = env.database(db::Folder::Data);
    if (!dbase.has_table("sc_st") || !dbase.has_table("sc_mo")) return out;
    db::DataSession ds(env);
    db::Cursor& st = ds.open("sc_st");
    db::Cursor& mo = ds.open("sc_mo");
    db::Cursor* mh = dbase.has_table("sc_mh") ? &ds.open("sc_mh") : nullptr;
    db::Cursor* sd = dbase.has_table("sc_sd") ? &ds.open("sc_sd") : nullptr;
    auto per1 = [](const Decimal& p) { return p.is_zero() ? Decimal(1) : p; };
    auto show = [](const Decimal& d) { return d.to_string(); };

    struct Move {
        Decimal qty, fifo, lifo, cstprc, cstper;
        int64_t recno = 0;
    };
    std::map<std::string, std::vector<Move>> moves;  // by item, oldest first
    std::map<std::tuple<std::string, int, int>, Decimal> sold;
    std::set<std::string> refs;  // a movement reference given twice: two postings shared a number
    mo.set_order(data::sc_mo::by_item_date);
    mo.scan("", [&](db::Cursor& r) {
        const std::string item = r.text("mo_scode"), ref = r.trimmed("mo_mref");
        if (!ref.empty() && !refs.insert(ref).second) out.push_back("movement " + ref + ": reference given twice");
        Move m{r.number("mo_qty"), r.number("mo_qtyfifo"), r.number("mo_qtylifo"), r.number("mo_cstprc"),
               per1(r.number("mo_cstper")), r.recno()};
        if (m.qty > 0) {
            if (m.fifo < 0 || m.fifo > m.qty || m.lifo < 0 || m.lifo > m.qty)
                out.push_back("movement " + ref + ": layers " + show(m.fifo) + "/" + show(m.lifo) + " outside 0.." +
                              show(m.qty));
        } else if (!m.fifo.is_zero() || !m.lifo.is_zero()) {
            out.push_back("movement " + ref + ": layers on an outgoing movement");
        }
        if (opt.strict && m.qty > 0 && (m.cstprc < 0 || r.number("mo_cost") < 0))
            out.push_back("movement " + ref + ": received at a negative cost (cost price " + show(m.cstprc) +
                          ", cost " + show(r.number("mo_cost")) + ")");
        const Decimal cost = (m.qty.abs() * m.cstprc / m.cstper).round(2);
        if (cost != r.number("mo_cost"))
            out.push_back("movement " + ref + ": cost " + show(r.number("mo_cost")) + ", expected " + show(cost));
        const std::string href = r.text("mo_href");
        if (!text::trim(href).empty()) {
            if (!mh) {
                out.push_back("movement " + ref + ": header " + href + " without a header table");
            } else {
                mh->set_order(data::sc_mh::by_href);
                if (!mh->seek_exact(href)) out.push_back("movement " + ref + ": header " + href + " missing");
            }
        }
        const int type = static_cast<int>(r.integer("mo_type"));
        if (type == 1 || type == 2 || type == 8 || type == 9) {
            const Date d = r.date("mo_date");
            Decimal& s = sold[{item, d.year(), d.month()}];
            s = s - m.qty;
        }
        moves[item].push_back(m);
        return true;
    });

    static const char* const months[] = {"sd_jan", "sd_feb", "sd_mar", "sd_apr", "sd_may", "sd_jun",
                                         "sd_jul", "sd_aug", "sd_sep", "sd_oct", "sd_nov", "sd_dec"};
    if (sd) {
        std::set<std::tuple<std::string, int, int>> seen;
        sd->set_order(data::sc_sd::by_item_year);
        sd->scan("", [&](db::Cursor& r) {
            const std::string item = r.text("sd_scode");
            const int year = static_cast<int>(Decimal::val(r.text("sd_year")).to_int64());
            for (int m = 1; m <= 12; ++m) {
                auto key = std::make_tuple(item, year, m);
                seen.insert(key);
                const auto it = sold.find(key);
                const Decimal want = it == sold.end() ? Decimal(0) : it->second;
                if (r.number(months[m - 1]) != want)
                    out.push_back("item " + item + " " + std::to_string(year) + "/" + std::to_string(m) + ": sold " +
                                  show(r.number(months[m - 1])) + ", movements " + show(want));
            }
            return true;
        });
        for (const auto& [key, q] : sold)
            if (!q.is_zero() && !seen.count(key))
                out.push_back("item " + std::get<0>(key) + ": no monthly record of " + std::to_string(std::get<1>(key)));
    } else if (!sold.empty()) {
        out.push_back("sales movements without a monthly table");
    }

    st.set_order(data::sc_st::by_code);
    st.scan("", [&](db::Cursor& r) {
        const std::string item = r.text("st_scode");
        const Decimal stk = r.number("st_qty_stk"), val = r.number("st_tot_val"), cst = r.number("st_tot_cst");
        const std::vector<Move>& ms = moves[item];
        Decimal sum, fifo, lifo;
        for (const Move& m : ms) {
            sum = sum + m.qty;
            fifo = fifo + m.fifo;
            lifo = lifo + m.lifo;
        }
        if (r.trimmed("st_control") == "Y") {
            if (sum != stk) out.push_back("item " + item + ": in stock " + show(stk) + ", movements " + show(sum));
            const Decimal hand = stk < 0 ? Decimal(0) : stk;
            if (fifo > hand || lifo > hand)
                out.push_back("item " + item + ": layers " + show(fifo) + "/" + show(lifo) + " above stock " + show(stk));
        } else if (!stk.is_zero() || !val.is_zero() || !cst.is_zero()) {
            out.push_back("item " + item + ": not stock-controlled but holds quantity, value or cost");
        }
        if (val < 0 || cst < 0) out.push_back("item " + item + ": negative value or cost");
        if (stk.is_zero() && (!val.is_zero() || !cst.is_zero()))
            out.push_back("item " + item + ": value " + show(val) + " / cost " + show(cst) + " at zero stock");
        if (opt.strict && r.trimmed("st_control") == "Y") {
            Decimal want = (stk * r.number("st_retail") / per1(r.number("st_retper"))).round(2);
            if (want < 0) want = 0;
            if (want != val) out.push_back("item " + item + ": value " + show(val) + ", expected " + show(want));
            // Layers recomputed: FIFO from the newest incoming movements, LIFO from the oldest.
            Decimal rest = sum;
            for (size_t i = ms.size(); i-- > 0;) {
                Decimal l = ms[i].qty > 0 && rest > 0 ? (ms[i].qty < rest ? ms[i].qty : rest) : Decimal(0);
                rest = rest - l;
                if (l != ms[i].fifo) out.push_back("item " + item + ": FIFO layer " + show(ms[i].fifo) + ", expected " + show(l));
            }
            rest = sum;
            for (const Move& m : ms) {
                Decimal l = m.qty > 0 && rest > 0 ? (m.qty < rest ? m.qty : rest) : Decimal(0);
                rest = rest - l;
                if (l != m.lifo) out.push_back("item " + item + ": LIFO layer " + show(m.lifo) + ", expected " + show(l));
            }
        }
        // The open-layer orders: the walks of the costing start there.
        for (const auto& [order, fifo_column] : {std::pair{&data::sc_mo::by_open_fifo, true},
                                                 std::pair{&data::sc_mo::by_open_lifo, false}}) {
            std::vector<int64_t> open, want;
            for (const Move& m : ms)
                if ((fifo_column ? m.fifo : m.lifo) > 0) want.push_back(m.recno);
            mo.set_order(*order);
            mo.scan(item + "0", [&](db::Cursor& o) {
                open.push_back(o.recno());
                return true;
            });
            if (open != want)
                out.push_back("item " + item + ": " + std::to_string(open.size()) + " movements open in order " +
                              std::to_string(order->number) + ", " + std::to_string(want.size()) + " hold a layer");
        }
        return true;
    });
    // The quantity on purchase order, where the company keeps purchase orders: the sum of
    // ordered - received (where above 0) over the lines of orders of status 2 or 3.
    if (dbase.has_table("po_th") && dbase.has_table("po_td")) {
        db::Cursor& th = ds.open("po_th");
        db::Cursor& td = ds.open("po_td");
        std::map<std::string, int> status;
        th.set_order(0);
        th.go_top();
        th.scan_rest([&](db::Cursor& r) {
            status[r.text("th_pcode")] = static_cast<int>(r.integer("th_status"));
            return true;
        });
        std::map<std::string, Decimal> on_order;
        td.set_order(0);
        td.go_top();
        td.scan_rest([&](db::Cursor& r) {
            const auto it = status.find(r.text("td_pcode"));
            const Decimal left = r.number("td_qty_ord") - r.number("td_qty_rec");
            if (it != status.end() && (it->second == 2 || it->second == 3) && left > 0)
                on_order[r.text("td_scode")] += left;
            return true;
        });
        st.set_order(0);
        st.go_top();
        st.scan_rest([&](db::Cursor& r) {
            const Decimal want = on_order[r.text("st_scode")].round(2);
            if (r.number("st_qty_pop") != want)
                out.push_back("item " + r.trimmed("st_scode") + ": on purchase order " +
                              show(r.number("st_qty_pop")) + ", its order lines hold " + show(want));
            return true;
        });
    }
    // The reserved quantity, where the company keeps quotes and reservations.
    if (dbase.has_table("sc_rq")) {
        db::Cursor& rq = ds.open("sc_rq");
        std::map<std::string, Decimal> reserved;
        rq.scan_storage({"rq_type", "rq_scode", "rq_qty_res", "rq_cwho", "rq_rlsd"},
                        [&](int64_t, const std::vector<Value>& v) {
                            if (v[0].integer() == 2 && text::trim(v[3].text()).empty() && !v[4].logical())
                                reserved[v[1].text()] += v[2].number();
                            return true;
                        });
        st.set_order(0);
        st.go_top();
        st.scan_rest([&](db::Cursor& r) {
            const Decimal want = reserved[r.text("st_scode")].round(2);
            if (r.number("st_qty_res") != want)
                out.push_back("item " + r.trimmed("st_scode") + ": reserved " + show(r.number("st_qty_res")) +
                              ", its live reservations hold " + show(want));
            return true;
        });
    }
    return out;
}

inline void expect_stock_consistent(db::Environment& env, const StockCheckOptions& opt = {}) {
    for (const std::string& p : stock_problems(env, opt)) ADD_FAILURE() << p;
}

}  // namespace acc::testing
