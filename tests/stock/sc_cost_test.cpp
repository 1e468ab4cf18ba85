// Costing by valuation method: the five steps, their fallback chains and traces.
#include <sqlite3.h>

#include "stock/sc_item_views.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

using CostTest = StockTest;

// The first column of the first row of a query, as text.
std::string one_text(db::Database& data, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(data.handle(), sql.c_str(), -1, &s, nullptr);
    std::string v = s && sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    return v;
}

TEST_F(CostTest, EachMethodCostsFromItsSource) {
    // Layers of 3 at 2.00 (older) and 10 at 3.00 (newer); list cost 2.50; 13 in stock at 36.00.
    const std::string code = add_item("LAYERED", {{sc_st::st_cost, Value(n("2.50"))}});
    receive(code, "3", "2.00", d(2025, 1, 10));
    receive(code, "10", "3.00", d(2025, 2, 10));
    struct Case {
        int method;
        Decimal cost;
        const char* trace;
    };
    const Case cases[] = {
        {fifo, n("12.00"), "I"},
        {lifo, n("15.00"), "J"},
        {avco, n("36") * 5 / 13, "K"},
        {list, n("12.50"), "C"},
        {last, n("15.00"), "A"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method);
        const Costing c = sc_get_stock_cost(book(), code, 5, "", k.method).value();
        EXPECT_EQ(c.cost, k.cost);
        EXPECT_EQ(c.trace, k.trace);
        // A negative quantity is costed as its size; costing changes no layer.
        EXPECT_EQ(sc_get_stock_cost(book(), code, -5, "", k.method).value().cost, k.cost);
    }
    EXPECT_EQ(layers(code), (std::vector<std::string>{"3.00/3.00", "10.00/10.00"}));

    // FIFO with update uses the layers it takes.
    std::string trace;
    EXPECT_EQ(sc_get_cost_fifo(book(), code, 5, true, &trace), n("12.00"));
    EXPECT_EQ(trace, "I");
    EXPECT_EQ(layers(code), (std::vector<std::string>{"0.00/3.00", "8.00/10.00"}));
    // Layers of 8 left, 10 asked for: the 8 at their cost, the other 2 down the chain
    // (the last receipt's 3.00; with no receipt cost, the list cost 2.50).
    Costing short_layers = sc_get_stock_cost(book(), code, 10, "", fifo).value();
    EXPECT_EQ(short_layers.cost, n("30.00"));
    EXPECT_EQ(short_layers.trace, "IA");
    const std::string adjusted = add_item("ADJUSTED", {{sc_st::st_cost, Value(n("2.50"))}});
    receive(adjusted, "4", "2.00", d(2025, 1, 10), adjustment);  // a layer, but no receipt for LAST
    short_layers = sc_get_stock_cost(book(), adjusted, 10, "", fifo).value();
    EXPECT_EQ(short_layers.cost, n("23.00"));
    EXPECT_EQ(short_layers.trace, "IAC");
}

TEST_F(CostTest, FallbackChainsAndTheirTraces) {
    const std::string code = add_item("BARE");  // no movements, no list cost
    struct Case {
        std::optional<int> method;
        std::string control;
        const char* trace;
    };
    const Case cases[] = {
        {fifo, "", "IACZ"}, {lifo, "", "JACZ"}, {avco, "", "KACZ"}, {list, "", "CKAZ"},
        {last, "", "AKCZ"}, {7, "", "WCKAZ"},   {0, "", "WCKAZ"},   {fifo, "N", "CZ"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.trace);
        const Costing c = sc_get_stock_cost(book(), code, 1, k.control, k.method).value();
        EXPECT_TRUE(c.cost.is_zero());
        EXPECT_EQ(c.trace, k.trace);
    }
    // The company's method when none is passed; an item's own flag when the override is empty.
    set_method(lifo);
    EXPECT_EQ(sc_get_stock_cost(book(), code, 1).value().trace, "JACZ");
    item(code).replace({{sc_st::st_control, Value("N")}, {sc_st::st_cost, Value(n("4.00"))}});
    const Costing c = sc_get_stock_cost(book(), code, -5).value();
    EXPECT_EQ(c.cost, n("20.00"));
    EXPECT_EQ(c.trace, "C");
}

TEST_F(CostTest, LastCostIsTheLastReceiptWithACost) {
    set_method(avco);  // receipts without layers
    const std::string code = add_item("LASTC");
    receive(code, "2", "4.00", d(2025, 1, 5));
    receive(code, "2", "0", d(2025, 1, 6));
    receive(code, "1", "9.00", d(2025, 1, 7), adjustment);  // only receipts from suppliers count
    EXPECT_EQ(sc_get_stock_cost(book(), code, 3, "", last).value().cost, n("12.00"));

    // No costed receipt: the first supplier part's last cost.
    const std::string other = add_item("LASTP");
    db::Cursor& mc = table("sc_mc");
    mc.append({{data::sc_mc::mc_scode, Value(other)}, {data::sc_mc::mc_acode, Value("       1")},
               {data::sc_mc::mc_lcost, Value(n("0"))}, {data::sc_mc::mc_costper, Value(n("1"))}});
    mc.append({{data::sc_mc::mc_scode, Value(other)}, {data::sc_mc::mc_acode, Value("       2")},
               {data::sc_mc::mc_lcost, Value(n("12.00"))}, {data::sc_mc::mc_costper, Value(n("10"))}});
    const Costing c = sc_get_stock_cost(book(), other, 5, "", last).value();
    EXPECT_EQ(c.cost, n("6.00"));
    EXPECT_EQ(c.trace, "A");
}

TEST_F(CostTest, AMissingDataRecordIsRefusedAndRecorded) {
    const std::string code = add_item("NODATA");
    item(code).delete_record();
    const Result<Costing> c = sc_get_stock_cost(book(), code, 1);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.reason(), "Stock item data record not found?\r\nSuggest you reindex as soon as possible.");
    EXPECT_TRUE(told().empty());  // the caller tells the user
    ASSERT_EQ(co->host.errors.size(), 1u);
    EXPECT_NE(co->host.errors[0].find("sc_st record for item NODATA not found?"), std::string::npos);
    const Costing kept = costing_or_missing(c);
    EXPECT_TRUE(kept.cost.is_zero());
    EXPECT_EQ(kept.trace, "XZ");
}

TEST_F(CostTest, TraceLettersAreCaseSensitive) {
    EXPECT_EQ(sc_cost_method_desc("A"), "LAST - Last cost any supplier");
    EXPECT_EQ(sc_cost_method_desc("a"), "Part supplier record has no discount code");
    EXPECT_EQ(sc_cost_method_desc("W"), "Cost method not valid?  Using LIST");
    EXPECT_EQ(sc_cost_method_desc("Z"), "Failed to find a cost, cost set to zero");
    for (const char* other : {"9", "b", "", "AB"}) EXPECT_EQ(sc_cost_method_desc(other), "Cost method/cost status unknown?");
}

TEST_F(CostTest, AnOlderDataSetGainsTheOpenLayerOrders) {
    // Layers of 3 at 2.00 and 4 at 5.00, the first used up; then the movements' table is
    // taken back to its layout without the open-layer orders, as a data set made before.
    const std::string code = add_item("OLDER");
    receive(code, "3", "2.00", d(2025, 1, 10));
    receive(code, "4", "5.00", d(2025, 2, 10));
    issue(code, "3");
    db::Database& data = environment().database(db::Folder::Data);
    db::TableDef older = *db::Layouts::instance().find("sc_mo");
    ASSERT_EQ(older.indexes.size(), 7u);
    older.indexes.resize(5);
    older.version = 2;
    data.exec("DROP INDEX sc_mo_6");
    data.exec("DROP INDEX sc_mo_7");
    data.store_layout(older, environment().date_format);
    {
        // The next program to open it brings the table up to date.
        db::Environment env;
        env.folders() = environment().folders();
        db::DataSession s(env);
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(sc_mo::by_open_fifo);
        std::vector<Decimal> open;
        mo.scan(code + "0", [&](db::Cursor& r) {
            open.push_back(r.number(sc_mo::mo_qtyfifo));
            return true;
        });
        EXPECT_EQ(open, std::vector<Decimal>{Decimal(4)});
    }
    EXPECT_EQ(sc_get_stock_cost(book(), code, 2, "", fifo).value().cost, n("10.00"));
    EXPECT_EQ(sc_get_stock_cost(book(), code, 2, "", lifo).value().cost, n("7.00"));  // 1 at 5.00, 1 at 2.00
}

TEST_F(CostTest, OpenLayerOrdersBuiltAgainHoldingOnlyTheOpenLayersGiveTheSameCostsAndAges) {
    // Layers of 3 at 2.00, 4 at 5.00 and 2 at 7.00, then 4 out: FIFO keeps 3 and 2 of the
    // newer two, LIFO 3 and 2 of the older two.
    const std::string code = add_item("REBUILT");
    receive(code, "3", "2.00", d(2025, 1, 10));
    receive(code, "4", "5.00", d(2025, 2, 10));
    receive(code, "2", "7.00", d(2025, 3, 10));
    issue(code, "4");
    db::Database& data = environment().database(db::Folder::Data);
    // The orders as a data set made before kept them: every movement, those without a
    // layer keyed after the open ones.
    db::TableDef older = *db::Layouts::instance().find("sc_mo");
    older.version = 3;
    for (db::IndexDef& ix : older.indexes) ix.holds.reset();
    for (const char* name : {"sc_mo_6", "sc_mo_7"}) {
        std::string sql = one_text(data, std::string("SELECT sql FROM sqlite_master WHERE name = '") + name + "'");
        ASSERT_NE(sql.find(" WHERE "), std::string::npos);
        sql.resize(sql.find(" WHERE "));
        data.exec(std::string("DROP INDEX ") + name);
        data.exec(sql);
    }
    data.store_layout(older, environment().date_format);
    auto readings = [&] {
        std::vector<std::string> v;
        for (int method : {fifo, lifo})
            for (int q = 1; q <= 6; ++q) v.push_back(sc_get_stock_cost(book(), code, q, "", method).value().cost.to_string());
        for (const auto& row : sc_stock_age_rows(book(), code).list.rows) v.push_back(row.line);
        return v;
    };
    const std::vector<std::string> before = readings();
    ASSERT_EQ(before.size(), 14u);
    {
        // The next program to open it builds the orders anew.
        db::Environment env;
        env.folders() = environment().folders();
        db::DataSession s(env);
        s.open("sc_mo");
    }
    for (const char* name : {"sc_mo_6", "sc_mo_7"})
        EXPECT_NE(one_text(data, std::string("SELECT sql FROM sqlite_master WHERE name = '") + name + "'").find(" WHERE "),
                  std::string::npos);
    EXPECT_EQ(one_text(data, "SELECT version FROM _layouts WHERE code = 'sc_mo'"), "4");
    EXPECT_EQ(readings(), before);
}

}  // namespace
}  // namespace acc::stock::testing
