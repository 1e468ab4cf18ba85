// The rebuild of an item from its movements.
#include <algorithm>

#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace to = data::sc_to;
namespace sd = data::sc_sd;

class RebalanceTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        stock_check.strict = true;
    }
    // A movement written as a ledger's posting writes it, layers left at 0.
    void add_movement(const std::string& code, Date date, int type, const char* qty, const char* cost_price,
                      const char* price = "0", std::string mref = {}) {
        db::Cursor& mo = table("sc_mo");
        if (mref.empty()) mref = new_mref();
        mo.append({{sc_mo::mo_mref, Value(mref)}, {sc_mo::mo_scode, Value(code)}, {sc_mo::mo_date, Value(date)},
                   {sc_mo::mo_type, Value(Decimal(type))}, {sc_mo::mo_qty, Value(n(qty))},
                   {sc_mo::mo_cstprc, Value(n(cost_price))}, {sc_mo::mo_cstper, Value(Decimal(1))},
                   {sc_mo::mo_cost, Value((n(qty).abs() * n(cost_price)).round(2))},
                   {sc_mo::mo_price, Value(n(price))}, {sc_mo::mo_per, Value(Decimal(1))}});
    }
    std::string new_mref() {
        return frame::get_new_code(book(), frame::counter::sc_movement, data::sc_mo::by_mref, sc_mo::mo_mref);
    }
    // A sale as the sales posting writes it: the movement and the monthly quantity.
    void add_sale(const std::string& code, Date date, const char* qty, const char* cost_price, const char* price) {
        add_movement(code, date, n(qty) > 0 ? returned_from_customer : sold, qty, cost_price, price);
        sc_stock_sales(book(), code, date, -n(qty), -n(qty) * n(price), -n(qty) * n(cost_price));
    }
    Decimal yearly(const std::string& code, const char* year, std::string_view field) {
        db::DataSession s(environment());
        db::Cursor& t = s.open("sc_to");
        t.set_order(to::by_item_year);
        return t.seek_exact(code + year) ? t.number(field) : Decimal(-1);
    }
};

TEST_F(RebalanceTest, RebuildsQuantityCostAndLayersByMethod) {
    struct Case {
        int method;
        const char* total;
    };
    const Case cases[] = {{fifo, "27.00"}, {lifo, "23.00"}, {avco, "27.00"}, {list, "27.50"}, {last, "33.00"}};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string code = add_item("REB-" + std::to_string(k++),
                                          {{sc_st::st_cost, Value(n("2.50"))}, {sc_st::st_retail, Value(n("4.00"))}});
        add_movement(code, d(2025, 1, 1), received_from_supplier, "10", "2.00");
        add_movement(code, d(2025, 1, 2), adjustment, "-4", "2.00");
        add_movement(code, d(2025, 1, 3), received_from_supplier, "5", "3.00");
        EXPECT_TRUE(sc_stock_rebalance(book(), code, c.method));
        db::Cursor& st = item(code);
        EXPECT_EQ(st.number(sc_st::st_qty_stk), n("11"));
        EXPECT_EQ(st.number(sc_st::st_tot_val), n("44.00"));
        EXPECT_EQ(st.number(sc_st::st_tot_cst), n(c.total));
        EXPECT_EQ(st.date(sc_st::st_pdate), d(2025, 1, 3));
        EXPECT_EQ(st.number(sc_st::st_pcost), n("3"));
        EXPECT_EQ(layers(code), (std::vector<std::string>{"6.00/10.00", "0.00/0.00", "5.00/1.00"}));
        EXPECT_EQ(yearly(code, "2025", to::to_pqty), n("15"));
        EXPECT_EQ(yearly(code, "2025", to::to_pval), n("35.00"));
    }
}

TEST_F(RebalanceTest, NegativeZeroAndUncontrolledItems) {
    const std::string below = add_item("NEG");
    add_movement(below, d(2025, 1, 1), received_from_supplier, "2", "2.00");
    add_movement(below, d(2025, 1, 2), adjustment, "-5", "2.00");
    for (int method : {fifo, lifo, avco}) {
        EXPECT_TRUE(sc_stock_rebalance(book(), below, method));
        EXPECT_EQ(stock(below), n("-3"));
        EXPECT_TRUE(total_cost(below).is_zero()) << method;  // never negative
        EXPECT_EQ(layers(below), (std::vector<std::string>{"0.00/0.00", "0.00/0.00"}));
    }
    const std::string zero = add_item("ZERO", {{sc_st::st_retail, Value(n("9"))}});
    add_movement(zero, d(2025, 1, 1), received_from_supplier, "2", "2.00");
    add_movement(zero, d(2025, 1, 2), adjustment, "-2", "1.00");
    EXPECT_TRUE(sc_stock_rebalance(book(), zero, avco));
    EXPECT_TRUE(item(zero).number(sc_st::st_tot_val).is_zero());
    EXPECT_TRUE(total_cost(zero).is_zero());

    const std::string loose = add_item("LOOSE", {{sc_st::st_control, Value("N")}});
    add_movement(loose, d(2025, 2, 1), received_from_supplier, "4", "2.00");
    add_sale(loose, d(2025, 2, 5), "-1", "2.00", "5.00");
    EXPECT_TRUE(sc_stock_rebalance(book(), loose, fifo));
    EXPECT_TRUE(stock(loose).is_zero());
    EXPECT_EQ(layers(loose), (std::vector<std::string>{"0.00/0.00", "0.00/0.00"}));
    EXPECT_EQ(yearly(loose, "2025", to::to_sqty), n("1"));
    EXPECT_EQ(record(sd::by_item_year, loose + "2025").number(sd::sd_feb), n("1"));
}

TEST_F(RebalanceTest, YearlyTotalsKeepTheSixYears) {
    const std::string code = add_item("YEARS");
    // A row of an older year stays as it was.
    table("sc_to").append({{to::to_scode, Value(code)}, {to::to_year, Value("2017")}, {to::to_sqty, Value(n("7"))}});
    add_movement(code, d(2018, 6, 1), received_from_supplier, "20", "1.00");  // seven years back
    add_sale(code, d(2018, 7, 1), "-2", "1.00", "3.00");
    add_sale(code, d(2024, 5, 1), "-3", "1.00", "3.00");
    add_sale(code, d(2025, 2, 1), "-1", "1.00", "3.00");
    add_sale(code, d(2025, 3, 1), "1", "1.00", "5.00");  // a return: quantities net to 0, values do not
    add_movement(code, d(2026, 2, 1), adjustment, "-1", "1.00");  // after the current year
    // Figures spoilt by hand, then rebuilt.
    table("sc_sd").append({{sd::sd_scode, Value(code)}, {sd::sd_year, Value("2019")}});
    record(sd::by_item_year, code + "2025").replace(sd::sd_feb, Value(n("99")));
    sc_stock_rebalance(book(), code, fifo);
    EXPECT_EQ(stock(code), n("14"));
    EXPECT_EQ(yearly(code, "2017", to::to_sqty), n("7"));
    EXPECT_EQ(yearly(code, "2018", to::to_sqty), -1);  // in no yearly total
    EXPECT_EQ(yearly(code, "2018", to::to_pqty), -1);
    EXPECT_EQ(yearly(code, "2024", to::to_sqty), n("3"));
    EXPECT_EQ(yearly(code, "2024", to::to_sval), n("9.00"));
    EXPECT_EQ(yearly(code, "2025", to::to_sqty), n("0"));
    EXPECT_EQ(yearly(code, "2025", to::to_sval), n("-2.00"));  // written: a total is not 0
    EXPECT_EQ(yearly(code, "2026", to::to_sqty), -1);
    EXPECT_EQ(record(sd::by_item_year, code + "2018").number(sd::sd_jul), n("2"));
    EXPECT_EQ(record(sd::by_item_year, code + "2025").number(sd::sd_feb), n("1"));
    EXPECT_TRUE(record(sd::by_item_year, code + "2019").number(sd::sd_jan).is_zero());
    EXPECT_EQ(item(code).date(sc_st::st_sdate), d(2025, 2, 1));
}

// The rebuild's last cost and the last-cost method's costing take the same receipt: the
// latest by date, then by movement number, among receipts from suppliers with a cost.
TEST_F(RebalanceTest, LastCostIsTheLatestReceiptByDateThenMovementNumber) {
    set_method(last);
    const std::string code = add_item("LASTD");
    add_movement(code, d(2025, 1, 1), received_from_supplier, "1", "2.00");
    add_movement(code, d(2025, 1, 9), received_from_supplier, "1", "0");
    add_movement(code, d(2025, 1, 9), received_from_supplier, "1", "4.00");
    add_movement(code, d(2025, 1, 9), returned_from_customer, "1", "7.00");
    sc_stock_rebalance(book(), code, last);
    EXPECT_EQ(item(code).number(sc_st::st_pcost), n("4"));
    EXPECT_EQ(item(code).date(sc_st::st_pdate), d(2025, 1, 9));
    EXPECT_EQ(total_cost(code), n("16.00"));
    EXPECT_EQ(sc_get_stock_cost(book(), code, 1, "", last).value().cost, n("4.00"));

    // Of one date, the higher movement number counts, whatever order the rows were written in.
    const std::string tie = add_item("LASTT");
    const std::string first = new_mref(), second = new_mref();
    add_movement(tie, d(2025, 2, 3), received_from_supplier, "1", "5.00", "0", second);
    add_movement(tie, d(2025, 2, 3), received_from_supplier, "1", "3.00", "0", first);
    sc_stock_rebalance(book(), tie, last);
    EXPECT_EQ(item(tie).number(sc_st::st_pcost), n("5"));
    EXPECT_EQ(sc_get_stock_cost(book(), tie, 1, "", last).value().cost, n("5.00"));

    // A receipt keeps the item's last purchase cost by the same rule.
    const std::string put = add_item("LASTR");
    receive(put, "1", "2.00", d(2025, 3, 1));
    receive(put, "1", "4.00", d(2025, 3, 1));
    receive(put, "1", "0", d(2025, 3, 1));
    EXPECT_EQ(item(put).number(sc_st::st_pcost), n("4"));
    sc_stock_rebalance(book(), put, last);
    EXPECT_EQ(item(put).number(sc_st::st_pcost), n("4"));
    EXPECT_EQ(total_cost(put), n("12.00"));
}

TEST_F(RebalanceTest, ItemHeldElsewhereIsLeftAsItWas) {
    const std::string code = add_item("HELD");
    add_movement(code, d(2025, 1, 1), received_from_supplier, "3", "1.00");
    db::DataSession other(environment());
    db::Cursor& st = other.open("sc_st");
    st.set_order(sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(code));
    ASSERT_TRUE(st.lock_record());
    EXPECT_EQ(sc_stock_rebalance(book(), code, fifo).reason(),
              "Unable to update the stock record itself because it's locked by another form or user?");
    ASSERT_EQ(told().size(), 1u);
    EXPECT_EQ(told()[0],
              "Re-balance not completely successful: Unable to update the stock record itself because it's locked by "
              "another form or user?  ");
    EXPECT_TRUE(stock(code).is_zero());
    EXPECT_EQ(layers(code), (std::vector<std::string>{"0.00/0.00"}));
    st.unlock_record();
    EXPECT_TRUE(sc_stock_rebalance(book(), code, fifo));
    EXPECT_EQ(stock(code), n("3"));
}

TEST_F(RebalanceTest, FifoOutsThenLifoAndARebuildStayConsistent) {
    const std::string code = add_item("SWITCH", {{sc_st::st_retail, Value(n("5.00"))}});
    StockMove in = move(code, "10", "2.00", d(2025, 1, 1), received_from_supplier);
    in.sell_price = n("5.00");
    sc_put_stock(book(), in);
    in = move(code, "6", "3.00", d(2025, 1, 5), received_from_supplier);
    in.sell_price = n("5.00");
    sc_put_stock(book(), in);
    issue(code, "4", "2.00", d(2025, 1, 6));
    acc::testing::expect_stock_consistent(environment());
    set_method(lifo);
    const Costing got = sc_get_stock(book(), code, 3).value();
    EXPECT_EQ(got.cost, n("8.00"));  // the LIFO layers left by the FIFO issue: 2 at 3.00, 1 at 2.00
    add_movement(code, d(2025, 1, 7), kit_build, "-3", "3.00");
    EXPECT_TRUE(sc_stock_rebalance(book(), code));
    EXPECT_EQ(stock(code), n("9"));
    EXPECT_EQ(total_cost(code), n("18.00"));  // the oldest 9 at 2.00
}

// The layers of an item's receipts as a plain model keeps them: FIFO taken from the oldest
// by date (then as entered), LIFO from the newest; the rebuild gives FIFO layers to the
// newest receipts making up the stock and LIFO layers to the oldest.
struct LayerModel {
    struct Receipt {
        Date date;
        int seq;
        Decimal qty, price, fifo, lifo;
        bool live = true;
    };
    std::vector<Receipt> in;  // in the order of the item's movements
    int seq = 0;
    void receive(Date date, int q, const Decimal& price) {
        in.push_back({date, seq++, Decimal(q), price, Decimal(q), Decimal(q)});
        std::stable_sort(in.begin(), in.end(), [](const Receipt& a, const Receipt& b) {
            return a.date != b.date ? a.date < b.date : a.seq < b.seq;
        });
    }
    // The cost of `q` from one column; with `take`, the layers go down.
    Decimal walk(int q, bool fifo, bool take) {
        Decimal left(q), cost;
        for (size_t i = 0; i < in.size() && left > 0; ++i) {
            Receipt& r = in[fifo ? i : in.size() - 1 - i];
            Decimal& layer = fifo ? r.fifo : r.lifo;
            if (!r.live || layer <= 0) continue;
            const Decimal used = layer < left ? layer : left;
            cost = cost + used * r.price;
            left = left - used;
            if (take) layer = layer - used;
        }
        return cost;
    }
    void issue(int q) {
        walk(q, true, true);
        walk(q, false, true);
    }
    void rebuild(const Decimal& stock) {
        for (bool fifo : {true, false}) {
            Decimal rest = stock;
            for (size_t i = 0; i < in.size(); ++i) {
                Receipt& r = in[fifo ? in.size() - 1 - i : i];
                const Decimal l = r.live && rest > 0 ? (r.qty < rest ? r.qty : rest) : Decimal(0);
                (fifo ? r.fifo : r.lifo) = l;
                rest = rest - l;
            }
        }
    }
    Decimal held(bool fifo) const {
        Decimal sum;
        for (const Receipt& r : in)
            if (r.live) sum = sum + (fifo ? r.fifo : r.lifo);
        return sum;
    }
    std::vector<std::string> layers() const {
        std::vector<std::string> v;
        for (const Receipt& r : in)
            if (r.live) v.push_back(r.fifo.to_string(2) + "/" + r.lifo.to_string(2));
        return v;
    }
};

TEST_F(RebalanceTest, LongHistoriesTakeTheModelsLayersThroughDeletesReturnsAndRebuilds) {
    // 400 movements of one item: receipts of 1 to 7 dated anywhere in the first half of 2025
    // (so that later ones are often older layers), issues that leave some stock, taken out
    // by a stock-out or at cost under FIFO and LIFO in turn. On the way a receipt holding
    // a layer and an issue are deleted (the walks skip the deleted receipt; the rebuild
    // then reopens layers the issue took), and a return dated before every layer becomes
    // the oldest.
    stock_check.strict = false;  // the layers end as the walks leave them, not as a rebuild would
    const std::string code = add_item("HISTORY");
    LayerModel model;
    std::vector<std::string> receipts;  // their movements, as entered
    uint32_t seed = 12345;
    auto next = [&](int below) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % below; };
    int stock = 0;
    // Both columns costed through all the layers they hold, and through a part of them.
    auto check_costs = [&](int part) {
        for (int method : {fifo, lifo}) {
            const int all = static_cast<int>(model.held(method == fifo).to_int64());
            for (int q : {all, std::min(part, all)}) {
                if (q <= 0) continue;
                const Costing c = sc_get_stock_cost(book(), code, q, "", method).value();
                ASSERT_EQ(c.cost, model.walk(q, method == fifo, false)) << "method " << method << ", " << q << " of " << all;
            }
        }
    };
    bool deleted = false;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        if (stock < 6 || next(5) < 2) {
            const int q = 1 + next(7);
            const Date date = d(2025, 1, 1).add_days(next(180));
            const Decimal price = Decimal::from_scaled(100 + next(400), 2);
            StockMove m = move(code, std::to_string(q).c_str(), "0", date, received_from_supplier);
            m.cost_price = price;
            receipts.push_back(sc_put_stock(book(), m).value());
            model.receive(date, q, price);
            stock += q;
            continue;
        }
        const int q = 1 + next(stock - 2);
        check_costs(q);
        std::string mref;
        if (i % 2) {
            mref = issue(code, std::to_string(q).c_str(), "0", d(2025, 7, 1)).value();
        } else {
            const Costing got = sc_get_stock(book(), code, q, "", i % 4 ? fifo : lifo).value();
            ASSERT_EQ(got.cost, model.walk(q, i % 4 != 0, false));
            table("sc_mo");  // the code counter looks in it
            mref = new_mref();
            add_movement(code, d(2025, 7, 1), kit_build, std::to_string(-q).c_str(), "0", "0", mref);
            movement(mref).replace({{sc_mo::mo_cost, Value(got.cost)},
                                    {sc_mo::mo_cstprc, Value(got.cost)},
                                    {sc_mo::mo_cstper, Value(Decimal(q))}});
        }
        model.issue(q);
        stock -= q;
        size_t r = model.in.size();  // the newest receipt that still holds a FIFO layer
        while (r-- > 0 && model.in[r].fifo.is_zero()) {
        }
        if (!deleted && i >= 200 && r < model.in.size() && stock - model.in[r].qty.to_int64() >= 1) {
            deleted = true;
            movement(receipts[model.in[r].seq]).delete_record();
            model.in[r].live = false;
            stock -= static_cast<int>(model.in[r].qty.to_int64());
            check_costs(1);
            movement(mref).delete_record();
            stock += q;
            EXPECT_TRUE(sc_stock_rebalance(book(), code));
            model.rebuild(Decimal(stock));
            check_costs(2);
        }
        if (i == 300) {
            receipts.push_back(receive(code, "3", "9.00", d(2024, 12, 1), returned_from_customer).value());
            sc_stock_sales(book(), code, d(2024, 12, 1), n("-3"), n("-27.00"), n("-27.00"));
            model.receive(d(2024, 12, 1), 3, n("9.00"));
            stock += 3;
            check_costs(4);
        }
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(this->stock(code), Decimal(stock));
    std::vector<std::string> got;
    for (const std::string& l : layers(code))
        if (l != "0.00/0.00") got.push_back(l);
    std::vector<std::string> want;
    for (const std::string& l : model.layers())
        if (l != "0.00/0.00") want.push_back(l);
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace acc::stock::testing
