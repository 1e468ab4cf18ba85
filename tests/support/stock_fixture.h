// Test fixture of the stock engine: the nominal fixture's company (periods 2024 and 2025,
// the current financial year 2025) with the stock tables, the stock counters at 1, a
// valuation method, and helpers that add items, supplier parts and movements and read
// an item back. It reaches the company through a book and no session; every test ends
// with the stock check (strict once a test asks for it) and the ledger check.
#pragma once

#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/tables_sc.h"
#include "support/nominal_fixture.h"
#include "stock/sc_proc.h"
#include "support/stock_check.h"

namespace acc {
// Decimals in failure messages as their text.
inline void PrintTo(const Decimal& v, std::ostream* os) { *os << v.to_string(); }
}  // namespace acc

namespace acc::stock::testing {

using nominal::testing::d;
namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mo = data::sc_mo;
namespace slot = data::ac_st;

inline Decimal n(const char* text) { return Decimal::parse(text); }

class StockTest : public nominal::testing::NominalBookTest {
protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc",
                              "sc_xr", "pl_ac"})
            create(t);
        for (int s : {frame::counter::sc_movement, frame::counter::sc_item, frame::counter::sc_document})
            set_slot(s, 1);
        set_method(fifo);
        set_slot(slot::po_retail_update, 2);
    }
    void TearDown() override {
        acc::testing::expect_stock_consistent(environment(), stock_check);
        NominalBookTest::TearDown();
    }

    void set_method(int method) { set_slot(slot::sc_cost_method, method); }
    void set_text(int s, const std::string& text) {
        db::Cursor& st = ds->get("ac_st");
        st.go(s);
        st.replace("st_str", Value(text));
    }

    // A new stock-controlled item through the engine; its fields changed as given.
    std::string add_item(const std::string& sku, std::vector<db::Assignment> fields = {},
                         const std::string& desc = "Widget") {
        const std::string code = sc_create_stock_item(book(), sku, desc).value();
        EXPECT_FALSE(code.empty()) << sku;
        if (!fields.empty()) item(code).replace(fields);
        return code;
    }
    // A table open in the fixture's session.
    db::Cursor& table(const std::string& code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    // The record of a key in the fixture's session, read afresh.
    db::Cursor& record(const db::IndexOrder& order, const std::string& key) {
        db::Cursor& c = table(std::string(order.table));
        c.set_order(order);
        EXPECT_TRUE(c.seek_exact(key)) << order.table << " " << key;
        c.refresh();
        return c;
    }
    db::Cursor& item(const std::string& code) { return record(sc_st::by_code, code); }
    db::Cursor& code_record(const std::string& code) { return record(sc_sf::by_code, code); }
    db::Cursor& movement(const std::string& mref) { return record(sc_mo::by_mref, mref); }
    Decimal stock(const std::string& code) { return item(code).number(sc_st::st_qty_stk); }
    Decimal total_cost(const std::string& code) { return item(code).number(sc_st::st_tot_cst); }

    // A movement in (sc_put_stock) or out (sc_stock_out) of `qty` at `price` each, per 1.
    StockMove move(const std::string& code, const char* qty, const char* price, Date date, int type) {
        StockMove m;
        m.cscode = code;
        m.type = type;
        m.quantity = n(qty);
        m.cost_price = n(price);
        m.date = date;
        return m;
    }
    std::string receive(const std::string& code, const char* qty, const char* price, Date date = d(2025, 3, 1),
                        int type = received_from_supplier) {
        return sc_put_stock(book(), move(code, qty, price, date, type));
    }
    std::string issue(const std::string& code, const char* qty, const char* price = "0", Date date = d(2025, 3, 2),
                      int type = adjustment) {
        return sc_stock_out(book(), move(code, qty, price, date, type));
    }

    // The FIFO and LIFO layers of an item's movements, oldest first, as "fifo/lifo".
    std::vector<std::string> layers(const std::string& code) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(sc_mo::by_item_date);
        mo.scan(code, [&](db::Cursor& r) {
            v.push_back(r.number(sc_mo::mo_qtyfifo).to_string(2) + "/" + r.number(sc_mo::mo_qtylifo).to_string(2));
            return true;
        });
        return v;
    }
    std::vector<std::string>& told() { return co->host.told; }

    // Runs `work` in a forked child process with a book of its own over the company's
    // folders; returns the child's id. The child ends with 0 when `work` returned, 1 when
    // it threw.
    pid_t in_child(const std::function<void(const frame::Book&)>& work) {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        int rc = 0;
        try {
            db::Environment env;
            env.folders() = environment().folders();
            db::DataSession data(env);
            frame::BookState state;
            acc::testing::RecordingHost host;
            const frame::Book b{std::make_shared<const frame::CompanyContext>(co->company), data, host, state, "KID",
                                nullptr, frame::NumberFormats{env.date_format, '.', ','}};
            work(b);
        } catch (...) {
            rc = 1;
        }
        _exit(rc);
    }

    acc::testing::StockCheckOptions stock_check;
};

}  // namespace acc::stock::testing
