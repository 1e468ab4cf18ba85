// Test fixture of purchase orders through a book and no session (engine calls).
//
// The purchase ledger's test company (PurchaseBookTest: suppliers PAPER and HAULAGE, tax
// codes 1 to 3) with the stock tables and two stock-controlled items, BOLT and NUT (FIFO),
// the supplier part records of PAPER for both (list cost 2.50 and 0.40), the purchase
// order tables, the order number counter at 1 and the order settings a new company
// starts with, the account periods of 2024 and 2025 open. order() writes an order as the entry window's save leaves it, raising the
// quantity on order of an order on order as that save does; every test ends with the
// purchase, ledger and stock checks (the quantity on order included).
//
//   class MyTest : public acc::testing::PurchaseOrderTest {};
//   TEST_F(MyTest, ...) { const std::string po = order({.status = 2, .lines = {{bolt, "10"}}}); }
#pragma once

#include <string>
#include <vector>

#include "data/tables_sc.h"
#include "frame/procs/dates.h"
#include "purchase/po_line_entry.h"
#include "purchase/po_proc.h"
#include "stock/sc_proc.h"
#include "support/purchase_fixture.h"
#include "support/stock_check.h"

namespace acc::testing {

class PurchaseOrderTest : public PurchaseBookTest {
public:
    struct OrderLineIn {
        std::string scode{};       // internal item code; blank for a text line
        std::string qty = "1";
        std::string ceach = "2.50";
        std::string desc = "Goods";
    };
    struct OrderIn {
        std::string acode{};        // empty: PAPER
        int status = 2;
        std::vector<OrderLineIn> lines = {};
        Date date = Date::from_ymd(2025, 3, 10);
    };

protected:
    void SetUp() override {
        PurchaseBookTest::SetUp();
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc", "sc_xr",
                              "po_th", "po_td", "po_qr", "ac_dl"})
            create(t);
        for (auto s : {data::counter::sc_movement, data::counter::sc_item, data::counter::sc_document,
                       data::counter::po_order})
            set_slot(s, 1);
        set_slot(data::ac_st::sc_cost_method, 1);
        for (auto [s, v] : {std::pair{data::ac_st::po_number_taken, 1}, {data::ac_st::po_cost_method, 4},
                            {data::ac_st::po_sell_decimals, 4}, {data::ac_st::po_cost_decimals, 4},
                            {data::ac_st::po_retail_update, 2}, {data::ac_st::po_supplier_part_line, 1}})
            set_slot(s, v);
        set_text(data::ac_st::po_last_cost, "Y");
        // The open account periods a session reads when the company opens: receipts are
        // dated inside them.
        change([&](frame::CompanyContext& c) { c.app_prds = frame::account_periods(book()); });
        bolt = stock::sc_create_stock_item(book(), "BOLT", "Bolt M6").value();
        nut = stock::sc_create_stock_item(book(), "NUT", "Nut M6").value();
        part(bolt, "B-6", "2.50");
        part(nut, "N-6", "0.40");
    }
    void TearDown() override {
        acc::testing::expect_stock_consistent(environment());
        PurchaseBookTest::TearDown();
    }

    // What the line entry and the build know of a GBP order of PAPER: the settings on
    // file with costs at 2 decimals.
    purchase::PoLineParty paper_party() {
        purchase::PoLineParty p;
        p.supplier = paper;
        p.company_curr = "GBP";
        p.settings = purchase::load_po_settings(book());
        p.settings.cost_decimals = 2;
        return p;
    }

    // A supplier part record of PAPER for an item.
    void part(const std::string& scode, const std::string& sku, const std::string& cost) {
        tables("sc_mc").append({{"mc_scode", Value(scode)}, {"mc_acode", Value(paper)}, {"mc_mcode", Value(sku)},
                                {"mc_pcost", Value(Decimal::parse(cost))}});
    }

    // An order as the entry window's save writes it; returns its code.
    std::string order(const OrderIn& o) {
        const std::string code = purchase::po_new_order_code(book());
        Decimal goods;
        int n = 0;
        for (const OrderLineIn& l : o.lines) {
            ++n;
            const Decimal qty = Decimal::parse(l.qty), each = Decimal::parse(l.ceach);
            const Decimal value = (qty * each).round(2);
            goods += value;
            purchase::OrderLine line{.pcode = code, .line = purchase::line_text(n), .lcode = purchase::line_code_text(n),
                                     .curr = "GBP", .qty_ord = qty, .desc = text::pad_right(l.desc, 20) + l.desc,
                                     .taxcode = 1, .ceach = each, .cvalue = value, .each = each, .value = value,
                                     .scode = l.scode};
            tables("po_td").append(line.row());
            if (purchase::counts_on_order(o.status) && !l.scode.empty()) {
                db::Cursor& st = tables("sc_st");
                st.set_order(data::sc_st::by_code);
                EXPECT_TRUE(st.seek_exact(l.scode));
                st.replace(data::sc_st::st_qty_pop, Value((st.number(data::sc_st::st_qty_pop) + qty).round(2)));
            }
        }
        purchase::OrderHeader h{.pcode = code, .status = o.status, .instat = 1, .type = 1, .stock = "Y",
                                .acode = o.acode.empty() ? paper : o.acode, .odate = o.date, .desc = "Order",
                                .value = goods, .cvalue = goods, .curr = "GBP", .dispute = "N",
                                .nlcode = n + 1};
        tables("po_th").append(h.row());
        return code;
    }

    // A field of an order's line, read afresh.
    db::Cursor& line(const std::string& pcode, int lcode) {
        db::Cursor& td = tables("po_td");
        td.set_order(data::po_td::by_order_line_code);
        EXPECT_TRUE(td.seek_exact(pcode + purchase::line_code_text(lcode)));
        td.refresh();
        return td;
    }
    db::Cursor& header(const std::string& pcode) {
        db::Cursor& th = tables("po_th");
        th.set_order(data::po_th::by_code);
        EXPECT_TRUE(th.seek_exact(pcode));
        th.refresh();
        return th;
    }
    Decimal on_order(const std::string& scode) {
        db::Cursor& st = tables("sc_st");
        st.set_order(data::sc_st::by_code);
        EXPECT_TRUE(st.seek_exact(scode));
        st.refresh();
        return st.number(data::sc_st::st_qty_pop);
    }

    std::string bolt, nut;  // internal item codes
};

}  // namespace acc::testing
