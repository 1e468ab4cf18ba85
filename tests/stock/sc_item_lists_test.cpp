// The lists of the stock item window's pages, built without a window: one item whose
// history holds every case a list row has to show (job codes, deleted invoices, till and
// retail sales, stopped suppliers, manufacturers, two-way alternatives, the 12-month
// boundary of the cost order, missing order headers, the cost decimals, unknown price
// types), checked row by row; then the caps.
#include <gtest/gtest.h>

#include "frame/report/report_format.h"
#include "purchase/po_records.h"
#include "stock/sc_item_analysis.h"
#include "stock/sc_item_lists.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

std::string fixed_text(const std::string& t, size_t n) { return frame::fixed(t, n); }

class ItemListsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        for (const char* t : {"sc_rq", "sc_sp", "sl_ac", "sl_th", "pl_th", "po_th", "po_td"}) create(t);
        change([](frame::CompanyContext& c) { c.app_date_fixed = d(2025, 3, 15); });
        bolt = add_item("BOLT", {{"st_control", Value("Y")}}, "Bolt");
    }

    // A movement through the engine, then its source and document code as the ledgers write them.
    std::string move_of(int type, const char* qty, Date date, const std::string& acode = "", int source = 0,
                        const std::string& tcode = "", const char* cost = "2", const char* per = "1") {
        StockMove m = move(bolt, qty, cost, date, type);
        m.code = acode;
        m.cost_per = n(per);
        m.sell_price = n("9.5");
        m.skip_mc_update = true;
        const bool in = type == returned_from_customer || type == received_from_supplier || type == opening_balance ||
                        type == returned_from_job || type == adjustment;
        const std::string mref = (in ? sc_put_stock(book(), m) : sc_stock_out(book(), m)).value();
        movement(mref).replace({{"mo_source", Value(Decimal(source))}, {"mo_tcode", Value(tcode)}});
        if (is_sales_type(type)) {
            const Decimal sold = in ? -n(qty) : n(qty);
            sc_stock_sales(book(), bolt, date, sold, sold * n("9.5"), sold * n(cost));
        }
        return mref;
    }
    void customer(const char* acode, const char* accno, const char* name, int status = 0) {
        table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(name)},
                               {"ac_status", Value(Decimal(status))}});
    }
    void supplier(const char* acode, const char* accno, const char* name, int status = 0) {
        table("pl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(name)},
                               {"ac_status", Value(Decimal(status))}});
    }
    static std::vector<std::string> lines(const ItemList& l) {
        std::vector<std::string> v;
        for (const ItemListRow& r : l.rows) v.push_back(r.line);
        return v;
    }
    static std::vector<std::string> refs(const ItemList& l) {
        std::vector<std::string> v;
        for (const ItemListRow& r : l.rows) v.push_back(r.ref);
        return v;
    }
    std::string bolt;
};

TEST_F(ItemListsTest, MovementsAndSalesShowEveryKindOfMovementNewestFirst) {
    customer("      C1", "ACME", "Acme Garage");
    table("sl_th").append({{"th_tcode", Value("      T1")}, {"th_ref", Value("INV 1")}, {"th_hist", Value("D")}});
    table("sl_th").append({{"th_tcode", Value("      T2")}, {"th_ref", Value("CR2")}, {"th_hist", Value("H")}});
    const std::string open = move_of(opening_balance, "100", d(2025, 1, 2));
    const std::string deleted_sale = move_of(sold, "3", d(2025, 1, 10), "      C1", 1, "      T1");
    const std::string till = move_of(sold, "1", d(2025, 1, 11), "", 5, "R0042");
    const std::string credit = move_of(returned_from_customer, "1", d(2025, 1, 12), "      C9", 2, "      T2");
    const std::string job_out = move_of(booked_out_to_job, "2", d(2025, 1, 13), "12");
    const std::string job_back = move_of(returned_from_job, "1", d(2025, 1, 14), "12345678");
    move_of(adjustment, "1.5", d(2025, 1, 15));

    const ItemList moves = sc_list_movements(book(), bolt, {.cells = true});
    EXPECT_EQ(lines(moves), (std::vector<std::string>{
                                "15/01/25        1.50  Adjustment            ",
                                "14/01/25        1.00  Returned from job 1234",
                                "13/01/25       -2.00  Booked to job 12      ",
                                "12/01/25        1.00  Returned from customer",
                                "11/01/25       -1.00  Sold to customer      ",
                                "10/01/25       -3.00  Sold to customer      ",
                                "02/01/25      100.00  Opening Balance       ",
                            }));
    EXPECT_EQ(moves.rows.back().ref, open);
    EXPECT_FALSE(moves.capped);
    ASSERT_EQ(moves.rows[2].cells.size(), 3u);
    EXPECT_EQ(moves.rows[2].cells[1].value.number(), n("-2"));
    EXPECT_EQ(moves.rows[2].cells[2].value.text(), "Booked to job 12");

    const ItemList sales = sc_list_sales(book(), bolt);
    EXPECT_EQ(lines(sales), (std::vector<std::string>{
                                "14/01/25         -1.00          9.50  Return           " + fixed_text("Job 12345678", 40),
                                "13/01/25          2.00          9.50  Bookout          " + fixed_text("Job 12", 40),
                                "12/01/25         -1.00          9.50  Credit   CR2     " + fixed_text("Not found?", 40),
                                "11/01/25          1.00          9.50  Receipt  R0042   " + fixed_text("Retail sale", 40),
                                "10/01/25          3.00          9.50  Inv-DEL  INV1    " + fixed_text("Acme Garage", 40),
                            }));
    EXPECT_EQ(sales.rows[4].ref, std::string(8, ' ') + "      C1" + " 1" + deleted_sale);
    EXPECT_EQ(sales.rows[3].ref.substr(16, 10), " 1" + till);
    EXPECT_EQ(sales.rows[2].ref.substr(16, 10), " 2" + credit);
    (void)job_out, (void)job_back;
}

TEST_F(ItemListsTest, PurchasesInDateAndInCostOrder) {
    supplier("      S1", "BOLTCO", "Bolt Company");
    table("pl_th").append({{"th_tcode", Value("      P1")}, {"th_ref", Value("INV 77")}, {"th_hist", Value("D")}});
    table("pl_th").append({{"th_tcode", Value("      P2")}, {"th_ref", Value("INV78")}, {"th_hist", Value("H")}});
    move_of(received_from_supplier, "5", d(2024, 3, 15), "      S1", 9, "      P2", "1");  // 12 months back: not in cost order
    move_of(received_from_supplier, "4", d(2024, 3, 16), "      S1", 9, "      P1", "3");
    move_of(received_from_supplier, "2", d(2024, 6, 1), "      S7", 4, "     PO9", "5", "2");  // 2.50 each
    move_of(received_from_supplier, "1", d(2024, 9, 1), "      S1", 0, "", "2.5");
    move_of(sold, "1", d(2024, 10, 1));

    const std::string bolt_co = "Bolt Company" + std::string(38, ' ');
    const std::string lost = "Not found?" + std::string(40, ' ');
    EXPECT_EQ(lines(sc_list_purchases(book(), bolt, false)),
              (std::vector<std::string>{
                  "01/09/24          1.00          2.50                 " + bolt_co,
                  "01/06/24          2.00          2.50  P/O: PO9       " + lost,
                  "16/03/24          4.00          3.00  DEL: INV77     " + bolt_co,
                  "15/03/24          5.00          1.00  INV78          " + bolt_co,
              }));
    const ItemList cost = sc_list_purchases(book(), bolt, true);
    EXPECT_EQ(lines(cost), (std::vector<std::string>{
                               "01/09/24          1.00          2.50                 " + bolt_co.substr(0, 45),
                               "01/06/24          2.00          2.50  P/O: PO9       " + lost.substr(0, 45),
                               "16/03/24          4.00          3.00  DEL: INV77     " + bolt_co.substr(0, 45),
                           }));
    EXPECT_EQ(refs(cost), (std::vector<std::string>{std::string(8, ' ') + "      S1", std::string(8, ' ') + "      S7",
                                                    std::string(8, ' ') + "      S1"}));
}

TEST_F(ItemListsTest, PurchaseOrderLinesWithTheirHeadersOrTheirAbsence) {
    set_slot(slot::po_cost_decimals, 2);
    table("po_th").append({{"th_pcode", Value("       1")}, {"th_status", Value(Decimal(2))},
                           {"th_odate", Value(d(2025, 2, 1))}});
    table("po_th").append({{"th_pcode", Value("       3")}, {"th_status", Value(Decimal(7))},
                           {"th_odate", Value(d(2025, 2, 3))}});
    for (const char* p : {"       1", "       2", "       3"})
        table("po_td").append({{"td_pcode", Value(p)}, {"td_scode", Value(bolt)}, {"td_qty_ord", Value(n("10"))},
                               {"td_qty_rec", Value(n("4"))}, {"td_qty_inv", Value(n("2"))},
                               {"td_each", Value(n("1234.5"))}});
    item(bolt).replace("st_qty_pop", Value(n("6")));  // the open order's line
    const ItemList l = sc_list_purch_orders(book(), bolt, purchase::po_status, {.cells = true});
    const std::string qtys = "         10.00          4.00          2.00";
    EXPECT_EQ(lines(l), (std::vector<std::string>{
                            "03/02/25       3  status?       " + qtys + "   1,234.50",
                            "               2  P/O not found?" + qtys + "   1,234.50",
                            "01/02/25       1  On Order      " + qtys + "   1,234.50",
                        }));
    EXPECT_EQ(refs(l), (std::vector<std::string>{"         2", "", "         1"}));
    EXPECT_EQ(l.rows[0].cells.back().format, "D6");
    set_slot(slot::po_cost_decimals, 6);
    EXPECT_EQ(sc_list_purch_orders(book(), bolt, purchase::po_status).rows[0].line.substr(74), "1234.500000");
}

TEST_F(ItemListsTest, QuotesAndLiveReservations) {
    customer("      C1", "ACME", "Acme Garage");
    auto rq = [&](int type, const char* acode, const char* ref, Date date, const char* qty, const char* cwho) {
        table("sc_rq").append({{"rq_scode", Value(bolt)}, {"rq_type", Value(Decimal(type))}, {"rq_acode", Value(acode)},
                               {"rq_ref", Value(ref)}, {"rq_rdate", Value(date)}, {"rq_price", Value(n("12.5"))},
                               {"rq_qty_res", Value(n(qty))}, {"rq_cwho", Value(cwho)}});
        return table("sc_rq").recno();
    };
    const int64_t q1 = rq(1, "      C1", "Phone", d(2025, 1, 1), "0", "");
    const int64_t q2 = rq(1, "      C9", "Walk-in", d(2025, 1, 2), "0", "");
    const int64_t r1 = rq(2, "", "Shelf hold", d(2025, 1, 3), "2", "");
    rq(2, "      C1", "Zero", d(2025, 1, 4), "0", "");
    rq(2, "      C1", "Cancelled", d(2025, 1, 5), "1", "SUP");
    rq(2, "      C1", "Released", d(2025, 1, 6), "3", "");  // released: no longer reserved, not listed
    table("sc_rq").replace("rq_rlsd", Value(true));
    item(bolt).replace(sc_st::st_qty_res, Value(n("2")));  // what the live reservation holds
    const ItemList quotes = sc_list_quotes(book(), bolt);
    EXPECT_EQ(lines(quotes), (std::vector<std::string>{"02/01/25     12.50  Walk-in" + std::string(33, ' '),
                                                       "01/01/25     12.50  Acme Garage" + std::string(29, ' ')}));
    EXPECT_EQ(refs(quotes), (std::vector<std::string>{text::pad_left(std::to_string(q2), 8),
                                                      text::pad_left(std::to_string(q1), 8)}));
    const ItemList reserved = sc_list_reserved(book(), bolt);
    EXPECT_EQ(lines(reserved), (std::vector<std::string>{"03/01/25     12.50      2.00  Shelf hold" + std::string(30, ' ')}));
    EXPECT_EQ(refs(reserved), (std::vector<std::string>{text::pad_left(std::to_string(r1), 8)}));
}

TEST_F(ItemListsTest, SupplierPartsWithStoppedSuppliersAndManufacturers) {
    create("ac_cd");
    table("ac_cd").append({{"cd_type", Value("M")}, {"cd_code", Value("ACME")}, {"cd_desc", Value("Acme Tools")}});
    supplier("      S1", "BOLTCO", "Bolt Company");
    supplier("      S2", "NUTS", "Nuts and Bolts Wholesale Distributors", 3);
    auto part = [&](const char* acode, const char* mcode, const char* manf, const char* pref) {
        table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value(acode)}, {"mc_mcode", Value(mcode)},
                               {"mc_manf", Value(manf)}, {"mc_pref", Value(pref)}});
        return table("sc_mc").recno();
    };
    const int64_t p1 = part("      S1", "B-100", "", "Y");
    part("      S2", "N-7", "ACME", "");
    part("      S9", "X-1", "NOPE", "");
    const ItemList l = sc_list_suppliers(book(), bolt);
    EXPECT_EQ(lines(l), (std::vector<std::string>{
                            "BOLTCO   *Bolt Company                            B-100               ",
                            "NUTS      [A/c STOPPED] Nuts and Bolts Wholesale DN-7                 ",  // cut to 40
                            "          Not found?                              X-1                 ",
                        }));
    EXPECT_EQ(l.rows[0].ref, text::pad_left(std::to_string(p1), 8) + "      S1");
    // A manufacturer's name follows a short supplier text.
    supplier("      S3", "SHORT", "Short");
    part("      S3", "S-1", "ACME", "");
    EXPECT_EQ(sc_list_suppliers(book(), bolt).rows[2].line.substr(10, 40), fixed_text("Short {AcmeTools}", 40));
}

TEST_F(ItemListsTest, RelatedItemsAlternativesBothWaysAndSupersessions) {
    const std::string nut = add_item("NUT", {}, "Nut");
    const std::string washer = add_item("WASHER", {}, "Washer");
    auto link = [&](const char* type, const std::string& from, const std::string& to, const char* qty = "1") {
        table("sc_xr").append(
            {{"xr_type", Value(type)}, {"xr_scode", Value(from)}, {"xr_xcode", Value(to)}, {"xr_qty_req", Value(n(qty))}});
        return table("sc_xr").recno();
    };
    const int64_t a1 = link("A", bolt, nut, "4");
    link("A", bolt, "   99999");  // an item that has gone
    link("A", bolt, bolt);
    link("E", bolt, washer);
    link("E", washer, bolt);
    link("E", nut, bolt);
    link("E", bolt, bolt);

    const ItemList assoc = sc_list_associated(book(), bolt);
    EXPECT_EQ(lines(assoc), (std::vector<std::string>{fixed_text("NUT", 20) + fixed_text("Nut", 45) + "        4.00"}));
    EXPECT_EQ(assoc.rows[0].ref, nut + text::pad_left(std::to_string(a1), 8));
    const ItemList alts = sc_list_alternatives(book(), bolt);
    EXPECT_EQ(refs(alts), (std::vector<std::string>{washer, washer, nut}));  // owned, then pointing here
    EXPECT_EQ(alts.rows[0].line, fixed_text("WASHER", 20) + fixed_text("Washer", 45));

    const std::string alias = sc_create_stock_item(book(), "OLD-BOLT", "Old bolt").value();
    code_record(alias).replace({{"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    const std::string other = sc_create_stock_item(book(), "ARCH", "Archived").value();
    code_record(other).replace({{"sf_status", Value("A")}, {"sf_xcode", Value(bolt)}});
    const ItemList sup = sc_list_supercessions(book(), bolt);
    ASSERT_EQ(sup.rows.size(), 1u);
    EXPECT_EQ(sup.rows[0].line, fixed_text("OLD-BOLT", 20) + fixed_text("Old bolt", 45) + alias);
    EXPECT_EQ(sup.rows[0].line.substr(item_list::supercession_code_at - 1, 8), alias);
}

TEST_F(ItemListsTest, SpecialPricesByTypeAndStoppedCustomer) {
    customer("      C1", "ACME", "Acme Garage");
    customer("      C2", "ZED", "Zed Motor Factors of the North West", 4);
    auto price = [&](const char* acode, const char* accno, int type) {
        table("sc_sp").append({{"sp_scode", Value(bolt)}, {"sp_acode", Value(acode)}, {"sp_accno", Value(accno)},
                               {"sp_type", Value(Decimal(type))}, {"sp_value", Value(n("7.25"))},
                               {"sp_rdate", Value(d(2025, 6, 30))}});
        return table("sc_sp").recno();
    };
    const int64_t p1 = price("      C1", "ACME", 2);
    price("      C9", "GONE", 1);
    price("      C2", "ZED", 5);
    const ItemList l = sc_list_special(book(), bolt, {.cells = true});
    EXPECT_EQ(lines(l), (std::vector<std::string>{
                            "ACME      Acme Garage                             7.25% discount  30/06/25",
                            "ZED       [A/c STPD] Zed Motor Factors o          7.25Unknown?    30/06/25",  // cut to 30
                        }));
    EXPECT_EQ(l.rows[0].ref, "      C1" + text::pad_left(std::to_string(p1), 8));
    EXPECT_EQ(l.rows[1].cells[3].value.text(), "Unknown?  ");
}

TEST_F(ItemListsTest, AListStopsAtItsCapKeepingTheNewestAndSaysSo) {
    for (int i = 1; i <= 4; ++i) move_of(adjustment, "1", d(2025, 1, i));
    const ItemList l = sc_list_movements(book(), bolt, {.cap = 3});
    EXPECT_TRUE(l.capped);
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.rows[0].line.substr(0, 8), "04/01/25");
    EXPECT_FALSE(sc_list_movements(book(), bolt, {.cap = 4}).capped);
    // The cap counts only rows that qualify: the sales list skips the adjustments.
    move_of(sold, "1", d(2025, 1, 1));
    EXPECT_EQ(sc_list_sales(book(), bolt, {.cap = 1}).rows.size(), 1u);
    EXPECT_FALSE(sc_list_sales(book(), bolt, {.cap = 1}).capped);
}

}  // namespace
}  // namespace acc::stock::testing

namespace acc::stock::testing {
namespace {

TEST_F(ItemListsTest, AnalysisGivesSixYearsOfFiguresAndThirtySixMonthsSold) {
    move_of(opening_balance, "100", d(2022, 1, 1));
    move_of(sold, "5", d(2022, 2, 1));   // before the graph's first month
    move_of(sold, "1", d(2022, 3, 5));   // its first month
    move_of(sold, "4", d(2023, 7, 1), "", 0, "", "0");  // no cost of sales
    move_of(sold, "1", d(2024, 5, 1), "", 0, "", "12");  // sold below cost
    move_of(sold, "2", d(2025, 2, 10));
    move_of(sold, "1", d(2025, 3, 1));  // this month: in the year, not in the graph

    const ItemAnalysis a = sc_item_analysis(book(), bolt);
    const struct {
        const char *year, *qty, *value, *profit, *margin;
        bool loss;
    } want[] = {
        {"2025", "3.00", "28.50", "22.50", "78.95", false}, {"2024", "1.00", "9.50", "-2.50", "-26.32", true},
        {"2023", "4.00", "38.00", "38.00", "100.00", false}, {"2022", "6.00", "57.00", "45.00", "78.95", false},
        {"2021", "0.00", "", "", "", false},                {"2020", "0.00", "", "", "", false},
    };
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(want[k].year);
        const YearFigures& y = a.years[k];
        EXPECT_EQ(y.year, want[k].year);
        EXPECT_EQ(y.qty, want[k].qty);
        EXPECT_EQ(y.value, want[k].value);
        EXPECT_EQ(y.profit, want[k].profit);
        EXPECT_EQ(y.margin, want[k].margin);
        EXPECT_EQ(y.loss, want[k].loss);
    }
    // March 2022 to February 2025.
    std::array<Decimal, analysis_months> sold{};
    sold[0] = n("1"), sold[16] = n("4"), sold[26] = n("1"), sold[35] = n("2");
    EXPECT_EQ(a.sold, sold);
    EXPECT_EQ(a.captions[0], (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(a.captions[1], (std::array<std::string, 2>{"Ap", ""}));
    EXPECT_EQ(a.captions[10], (std::array<std::string, 2>{"Ja", "2023"}));
    EXPECT_EQ(a.captions[16], (std::array<std::string, 2>{"Ju", ""}));

    // In January the graph starts in a January, which carries no year.
    change([](frame::CompanyContext& c) { c.app_date_fixed = d(2025, 1, 20); });
    const ItemAnalysis jan = sc_item_analysis(book(), bolt);
    EXPECT_EQ(jan.captions[0], (std::array<std::string, 2>{"Ja", ""}));
    EXPECT_EQ(jan.captions[12], (std::array<std::string, 2>{"Ja", "2023"}));
    EXPECT_EQ(jan.sold[2], n("1"));   // March 2022
    EXPECT_EQ(jan.sold[35], n("0"));  // December 2024
}

}  // namespace
}  // namespace acc::stock::testing
