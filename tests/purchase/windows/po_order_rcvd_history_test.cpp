// The receipt and invoice history of an order line: its labels, the receipts and the
// invoice lines as text, a receipt opening its movement, what a user without purchase
// ledger access sees, and the refusals for an unknown order or line.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "purchase/po_records.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/po_order_rcvd_history.h"
#include "support/recorded_openings.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;

// Fenwick's order 10, line 1 of BOLT: 10 ordered, 12 received in two receipts (one of
// another item, without a movement), 4 invoiced on January's invoice and on a line whose
// invoice is gone.
class PoRcvdHistory : public SalesLedgerTest {
protected:
    // The base SetUp runs first because the lines after it use the registry, app and ds. The two
    // stock windows are passed to record_openings together with the opened list, so a test can
    // check which window was asked for and with what key.
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        acc::testing::record_openings(registry, opened, {"sc_movement_details", "sc_stock_details"});
        for (const char* t : {"po_th", "po_td", "po_qr", "pl_td", "sc_sf"}) {
            create(t);
            ds->open(t);
        }
        // A profile of 100 zeros is the starting point for each test; the test without ledger
        // access replaces it with one whose fourth character is 3.
        change_company(*app, [](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        ds->get("sc_sf").append({{"sf_scode", Value(bolt)}, {"sf_sku", Value("BOLT")}, {"sf_desc", Value("Bolt M6")}});
        ds->get("po_th").append({{"th_pcode", Value(order_code("10"))}, {"th_acode", Value(s1)},
                                 {"th_status", Value(Decimal(part_received))}, {"th_ddate", Value(d(2025, 1, 20))}});
        // td_desc holds "BOLT" while the stock record's sf_desc holds "Bolt M6", so the lbl_desc
        // check fails if the window takes the description from the order line. The quantities
        // agree with the rows added below: 8 + 4 received, 3 + 1 invoiced.
        ds->get("po_td").append({{"td_pcode", Value(order_code("10"))}, {"td_line", Value(line_text(1))},
                                 {"td_lcode", Value(line_code_text(1))}, {"td_scode", Value(bolt)},
                                 {"td_desc", Value("BOLT")}, {"td_qty_ord", Value(Decimal(10))},
                                 {"td_qty_rec", Value(Decimal(12))}, {"td_qty_inv", Value(Decimal(4))}});
        struct R {
            Date date;
            const char *each, *qty, *del_no, *mref, *scode;
        };
        // The first receipt carries the line's own item, 101, and movement 301. The second has
        // item 102 and an empty movement reference, and its row is the one expected with an
        // asterisk after the quantity.
        for (const R& r : {R{d(2025, 1, 12), "2.5", "8", "DN-1", "     301", "     101"},
                           R{d(2025, 1, 15), "2.75", "4", "DN-2", "", "     102"}})
            ds->get("po_qr").append({{"qr_pcode", Value(order_code("10"))}, {"qr_lcode", Value(line_code_text(1))},
                                     {"qr_date", Value(r.date)}, {"qr_each", Value(Decimal::parse(r.each))},
                                     {"qr_qty_rec", Value(Decimal::parse(r.qty))}, {"qr_del_no", Value(r.del_no)},
                                     {"qr_mref", Value(r.mref)}, {"qr_scode", Value(r.scode)}});
        // Moves pl_th to the January invoice, so that the text call below reads that invoice's
        // code. The second code, 9999, is the one expected to show as an invoice not found.
        ds->get("pl_th").go(pl.s1_jan_inv);
        for (auto [tcode, qty] : {std::pair{ds->get("pl_th").text("th_tcode"), "3"}, {std::string("    9999"), "1"}})
            ds->get("pl_td").append({{"td_tcode", Value(tcode)}, {"td_line", Value("  1")},
                                     {"td_pcode", Value(order_code("10"))}, {"td_pline", Value(line_code_text(1))},
                                     {"td_each", Value(Decimal::parse("2.6"))}, {"td_qty", Value(Decimal::parse(qty))}});
    }
    // The key is the order code followed directly by the line code, with no separator.
    forms::Form* open(const std::string& key) { return app->doform("po_order_rcvd_history", {Value(key)}); }
    // A list's rows as they show (the codes they carry after them left out).
    static std::vector<std::string> rows(forms::Form& w, const char* list) {
        // Rows count from 1. Trailing padding is trimmed, so expected strings end at their last
        // visible character.
        std::vector<std::string> out;
        auto& l = w.get<forms::ListBox>(list);
        for (int i = 1; i <= l.row_count(); ++i)
            out.push_back(text::rtrim(text::left(l.row(i), po_order_rcvd_history::row_width)));
        return out;
    }
    std::string caption(forms::Form& w, const char* name) { return w.get<forms::Label>(name).caption(); }
    const std::string bolt = text::pad_left("101", 8);
    // Gathers each recorded opening as window name, a bar and the key, as in
    // "sc_movement_details|301". Nothing here empties it between selections.
    std::vector<std::string> opened;
};

TEST_F(PoRcvdHistory, TheLinesReceiptsAndInvoicesAsText) {
    forms::Form* w = open(order_code("10") + line_code_text(1));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(caption(*w, "lbl_pcode"), "10");
    EXPECT_EQ(caption(*w, "lbl_ddate"), "20/01/25");
    EXPECT_EQ(caption(*w, "lbl_accno"), "FEN001");
    EXPECT_EQ(caption(*w, "lbl_name"), "Fenwick Paper Mills");
    EXPECT_EQ(caption(*w, "lbl_sku"), "BOLT");
    EXPECT_EQ(caption(*w, "lbl_desc"), "Bolt M6");
    EXPECT_EQ(caption(*w, "lbl_qty_ord"), "10.00");
    EXPECT_EQ(caption(*w, "lbl_qty_rec"), "12.00");
    EXPECT_EQ(caption(*w, "lbl_qty_inv"), "4.00");
    EXPECT_EQ(rows(*w, "page_received_list"),
              (std::vector<std::string>{"12/01/25      2.500000          8.00  DN-1", "15/01/25      2.750000          4.00* DN-2"}));
    // This check has to come before page 2 is activated, as that is what fills the list.
    EXPECT_TRUE(rows(*w, "page_invoices_list").empty()) << "read when its page is shown";
    app->activate_page(w->get<forms::PageFrame>("pgf"), 2);
    EXPECT_EQ(rows(*w, "page_invoices_list"),
              (std::vector<std::string>{"09/01/25  FP-1002                 2.6000          3.00",
                                        "Invoiced, but invoice not found?"}));
    // A receipt with a movement opens it; one without opens nothing.
    auto& received = w->get<forms::ListBox>("page_received_list");
    app->activate_page(w->get<forms::PageFrame>("pgf"), 1);
    // The receipt without a movement is selected first, while the list of openings is still empty;
    // after the other row it would no longer be.
    app->select_row(received, 2);
    EXPECT_TRUE(opened.empty());
    app->select_row(received, 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"sc_movement_details|301"}));
}

TEST_F(PoRcvdHistory, WithoutPurchaseLedgerAccessNoInvoicesAreShown) {
    // Set before the window is opened, and still 100 characters long: 4 + 96.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile = "0003" + std::string(96, '0'); });
    forms::Form* w = open(order_code("10") + line_code_text(1));
    ASSERT_NE(w, nullptr);
    // Without showing the page, an empty list would prove nothing, since it is empty until then
    // for a user with access too.
    app->activate_page(w->get<forms::PageFrame>("pgf"), 2);
    EXPECT_TRUE(rows(*w, "page_invoices_list").empty());
    EXPECT_FALSE(w->get<forms::Label>("page_invoices_hint").visible());
}

TEST_F(PoRcvdHistory, AnUnknownOrderOrLineIsToldAndNoWindowOpens) {
    struct Case {
        std::string key, message;
    };
    for (const Case& c : {Case{order_code("77") + line_code_text(1), "Purchase Order ref. 77 not found?     "},
                          Case{order_code("10") + line_code_text(5), "Item not found within Purchase Order?     "}}) {
        // Opening comes first, because the checks below read the last message it left.
        EXPECT_EQ(open(c.key), nullptr);
        EXPECT_EQ(ui.last_message()->message.text, c.message);
        EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
    }
}

}  // namespace
}  // namespace acc::purchase
