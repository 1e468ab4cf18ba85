// The sales book fixture with the stock tables: stock items, receipts, and sales documents
// whose cost lines move stock. Every test ends with the sales, the stock and the ledger
// check (strict stock check once a test asks for it).
#pragma once

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "data/tables_sc.h"
#include "nominal/nl_proc.h"
#include "sales/sl_proc.h"
#include "sales/sl_stock.h"
#include "stock/sc_proc.h"
#include "support/sales_fixture.h"
#include "support/stock_check.h"

namespace acc::sales::testing {

using acc::testing::SalesBookTest;
inline Decimal n(const char* t) { return Decimal::parse(t); }
inline Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

class SalesStockTest : public SalesBookTest {
public:
    // One stock line of a document: the item, the quantity (negative on notes), the unit
    // cost and the selling price.
    struct StockLine {
        std::string item;
        std::string qty = "1";
        std::string each = "10";
        std::string price = "25";
    };

protected:
    void SetUp() override {
        SalesBookTest::SetUp();
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc"}) create(t);
        for (int s : {frame::counter::sc_movement, frame::counter::sc_item, frame::counter::sc_document}) set_slot(s, 1);
        set_method(stock::fifo);
    }

    void set_method(int method) { set_slot(data::ac_st::sc_cost_method, method); }

    // A stock-controlled item with a retail price of 25 per 1.
    std::string item(const std::string& sku, const char* control = "Y") {
        const std::string code = stock::sc_create_stock_item(book(), sku, sku + " item").value();
        EXPECT_FALSE(code.empty()) << sku;
        db::Cursor& st = table("sc_st");
        st.set_order(data::sc_st::by_code);
        EXPECT_TRUE(st.seek_exact(code));
        st.replace({{data::sc_st::st_control, Value(control)},
                    {data::sc_st::st_retail, Value(Decimal(25))},
                    {data::sc_st::st_retper, Value(Decimal(1))}});
        return code;
    }
    std::string receive(const std::string& code, const char* qty, const char* price, Date date = d(2025, 3, 1)) {
        stock::StockMove m;
        m.cscode = code;
        m.type = stock::received_from_supplier;
        m.quantity = n(qty);
        m.cost_price = n(price);
        m.sell_price = Decimal(25);
        m.date = date;
        return stock::sc_put_stock(book(), m).value();
    }

    // A document of `type` for the TERMS customer whose lines are stock lines (each a
    // document line and its paired cost line), saved as the document form saves it.
    std::string stock_document(int type, const std::vector<StockLine>& lines, Date date = d(2025, 3, 10),
                               const std::string& hist = {}, int source = 1) {
        Doc doc{.acode = terms, .type = type};
        doc.date = date;
        doc.hist = hist;
        doc.source = source;
        for (const StockLine& l : lines) {
            const Decimal q = n(l.qty.c_str());
            doc.lines.push_back({(q * n(l.price.c_str())).round(2).to_string(2), "GOODS", l.qty, "Sold " + l.item});
            doc.costs.push_back({(q * n(l.each.c_str())).round(2).to_string(2), "GOODS", "Cost " + l.item});
        }
        const std::string code = document(doc);
        db::Cursor& tc = table("sl_tc");
        db::Cursor& td = table("sl_td");
        for (size_t i = 0; i < lines.size(); ++i) {
            const int ident = static_cast<int>(i + 1);
            tc.set_order(data::sl_tc::by_ident);
            EXPECT_TRUE(tc.seek_exact(code + text::pad_left(std::to_string(ident), 3)));
            tc.replace({{data::sl_tc::tc_scode, Value(lines[i].item)},
                        {data::sl_tc::tc_qty, Value(n(lines[i].qty.c_str()))},
                        {data::sl_tc::tc_each, Value(n(lines[i].each.c_str()))},
                        {data::sl_tc::tc_per, Value(Decimal(1))},
                        {data::sl_tc::tc_cmeth, Value("I")}});
            td.set_order(data::sl_td::by_line);
            EXPECT_TRUE(td.seek_exact(code + text::pad_left(std::to_string(ident), 3)));
            td.replace({{data::sl_td::td_ident, Value(Decimal(ident))},
                        {data::sl_td::td_each, Value(n(lines[i].price.c_str()))},
                        {data::sl_td::td_per, Value(Decimal(1))}});
        }
        return code;
    }
    // Moves the stock of a document and posts it, as the document form does.
    std::string post(const std::string& code) {
        auto s = sl_post_stock(book(), code);
        EXPECT_TRUE(s) << s.reason();
        auto p = sl_post_invoice(book(), code, "N");
        EXPECT_TRUE(p) << p.reason();
        return code;
    }

    // A posted invoice of `value` (no tax) for a customer.
    std::string invoice(const std::string& acode, const char* value, Date date = Date::from_ymd(2025, 3, 10)) {
        Doc doc{.acode = acode, .lines = {{value}}};
        doc.date = date;
        const std::string code = document(doc);
        auto r = sl_post_invoice(book(), code, "N");
        EXPECT_TRUE(r) << r.reason();
        return code;
    }
    // A posted credit note of `value` (negative).
    std::string credit(const std::string& acode, const char* value) {
        Doc doc{.acode = acode, .type = 3, .lines = {{value}}};
        doc.date = Date::from_ymd(2025, 3, 9);
        const std::string code = document(doc);
        EXPECT_TRUE(sl_post_invoice(book(), code, "N"));
        return code;
    }
    // A posted payment of `value` (negative): debtors credited, the bank debited.
    std::string payment(const std::string& acode, const char* value, Date date = Date::from_ymd(2025, 3, 5)) {
        db::Cursor& th = table("sl_th");
        const std::string code = frame::get_new_code(book(), frame::counter::sl_transaction, data::sl_th::by_code,
                                                     data::sl_th::th_tcode);
        const Decimal v = n(value);
        std::string group;
        {
            nominal::PostingGroup g(book());
            g.post(bank, "S/L", date, "Payment", "", code, -v, 0);
            g.post(debtors, "S/L", date, "Payment", "", code, 0, -v);
            group = g.code();
            EXPECT_EQ(g.commit().reason(), "");
        }
        th.append({{data::sl_th::th_tcode, Value(code)}, {data::sl_th::th_acode, Value(acode)}, {data::sl_th::th_type, Value(Decimal(4))},
                   {data::sl_th::th_hist, Value("C")}, {data::sl_th::th_tdate, Value(date)}, {data::sl_th::th_ref, Value("BACS")},
                   {data::sl_th::th_desc, Value("Payment")}, {data::sl_th::th_value, Value(v)}, {data::sl_th::th_ostdg, Value(v)},
                   {data::sl_th::th_cvalue, Value(v)}, {data::sl_th::th_nlpost, Value(group)}});
        db::Cursor& ac = table("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(acode));
        ac.replace(data::sl_ac::ac_balance, Value((ac.number(data::sl_ac::ac_balance) + v).round(2)));
        return code;
    }
    // Runs `work` in a child process over the same company, another user's book; returns
    // its pid. The child exits 0 when the work finished without an exception.
    pid_t in_child(const std::function<void(const frame::Book&)>& work) {
        const frame::CompanyContext company = co->company;
        const pid_t pid = fork();
        if (pid != 0) return pid;
        int rc = 1;
        try {
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            work(other.book(data, "child"));
            rc = 0;
        } catch (...) {
        }
        _exit(rc);
    }

    db::Cursor& table(const std::string& code) { return ds->is_open(code) ? ds->get(code) : ds->open(code); }
    db::Cursor& stock_record(const std::string& code) {
        db::Cursor& st = table("sc_st");
        st.set_order(data::sc_st::by_code);
        EXPECT_TRUE(st.seek_exact(code));
        st.refresh();
        return st;
    }
    Decimal in_stock(const std::string& code) { return stock_record(code).number(data::sc_st::st_qty_stk); }
    // The item's movements oldest first as "qty fifo/lifo".
    std::vector<std::string> moves(const std::string& code) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(data::sc_mo::by_item_date);
        mo.scan(code, [&](db::Cursor& r) {
            v.push_back(r.number(data::sc_mo::mo_qty).to_string(2) + " " + r.number(data::sc_mo::mo_qtyfifo).to_string(2) +
                        "/" + r.number(data::sc_mo::mo_qtylifo).to_string(2));
            return true;
        });
        return v;
    }
    int64_t count(const std::string& table_code) {
        db::DataSession s(environment());
        return s.open(table_code).count();
    }

};

}  // namespace acc::sales::testing
