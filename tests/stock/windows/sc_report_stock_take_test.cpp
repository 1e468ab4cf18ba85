// The stock take sheets as a user prints them: one line per bin in sort-key order, the
// bin range, the extra lines under each bin, the last count date, the manufacturer and
// supplier filters through the supplier parts, the quantity column, and the window's
// checks of its inputs.
#include <gtest/gtest.h>

#include "stock/reports/sc_stock_take.h"
#include "stock/windows/sc_report_stock_take.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

class StockTakeTest : public StockReportTest {
protected:
    void SetUp() override {
        StockReportTest::SetUp();
        nut = stock_item("NUT", {{"st_bin1", Value("B")}, {"st_bin2", Value("B1")}, {"st_extra2", Value("M6 steel")},
                                 {"st_lstake", Value(d(2025, 3, 1))}});
        wash = stock_item("WASH", {{"st_bin2", Value("C")}});
        stock_item("ARCH", {{"st_bin1", Value("A2")}});
        code_record(get_sc_scode(book(), "ARCH")).replace("sf_status", Value("A"));
        move(true, adjustment, d(2025, 2, 1), "7", "1.00");
        code("M", "ACME", "Acme Fasteners");
    }
    sc_report_stock_take& window() { return static_cast<sc_report_stock_take&>(open("sc_report_stock_take")); }
    // The sheet's detail lines: bin | code | text, by the window's Report.
    std::vector<std::string> sheet(sc_report_stock_take& w) {
        std::vector<std::string> rows;
        const std::vector<std::string> p = run_report(w);
        size_t head = 0;
        while (head < p.size() && at(p[head], 10, 10) != "Stock Code") ++head;
        for (size_t i = head + 2; i < p.size(); ++i) {
            if (p[i].empty()) break;
            rows.push_back(at(p[i], 0, 10) + "|" + at(p[i], 10, 20) + "|" + at(p[i], 30, 37) + "|" + at(p[i], 67, 17));
        }
        return rows;
    }
    std::string nut, wash;
};

TEST_F(StockTakeTest, EveryLiveItemOncePerBinBlankBinsFirst) {
    auto& w = window();
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Take");
    EXPECT_TRUE(w.chk_quantity.checked());
    const std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[0], 40, 10), "STOCK TAKE");
    EXPECT_EQ(at(p[0], 82, 8), "Page   1");
    const int head = find(p, "Bin");
    EXPECT_EQ(head, 3) << "no filter line";
    EXPECT_EQ(at(p[3], 67, 14), "InStock");
    EXPECT_EQ(at(p[3], 83, 7), "Counted");
    EXPECT_EQ(sheet(w), (std::vector<std::string>{"|WASH|Widget WASH|", "A1|BOLT|Widget BOLT|7.00", "B|NUT|Widget NUT|",
                                                  "B1|NUT|Widget NUT|", "C|WASH|Widget WASH|"}));
    EXPECT_NE(find(p, "***  end of Stock Take report  ***"), -1);
}

TEST_F(StockTakeTest, RangeExtraLinesDateAndQuantityColumn) {
    auto& w = window();
    app->set_value_as_user(w.txt_bin2, Value("B"));
    app->set_value_as_user(w.chk_extra, Value(true));
    const std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[2], 0, 40), "Bin locations:  to B");
    // B1 is above B over 10 characters; the extra lines, text alone, under their item's bin.
    EXPECT_EQ(sheet(w), (std::vector<std::string>{"|WASH|Widget WASH|", "A1|BOLT|Widget BOLT|7.00", "||Zinc plated|",
                                                  "||Box of 100|", "B|NUT|Widget NUT|", "||M6 steel|"}));
    // Under every bin of the item.
    app->set_value_as_user(w.txt_bin1, Value("B"));
    app->set_value_as_user(w.txt_bin2, Value("B1"));
    EXPECT_EQ(sheet(w), (std::vector<std::string>{"B|NUT|Widget NUT|", "||M6 steel|", "B1|NUT|Widget NUT|", "||M6 steel|"}));
    app->set_value_as_user(w.txt_bin1, Value(""));
    // Counted on the date: out; never counted: in.
    app->set_value_as_user(w.txt_bin2, Value(""));
    app->set_value_as_user(w.chk_extra, Value(false));
    app->set_value_as_user(w.txt_date, Value(d(2025, 3, 1)));
    EXPECT_EQ(sheet(w), (std::vector<std::string>{"|WASH|Widget WASH|", "A1|BOLT|Widget BOLT|7.00", "C|WASH|Widget WASH|"}));
    // Without the quantity: the description whole and Counted at 75.
    app->set_value_as_user(w.chk_quantity, Value(false));
    const std::vector<std::string> q = run_report(w);
    EXPECT_EQ(at(q[3], 75, 7), "Counted");
}

TEST_F(StockTakeTest, BinsCodesAndDescriptionsBeyondPlainAscii) {
    // Bins and codes padded by characters; a bin of "Ä1" after every ASCII bin; under one
    // bin and code the item line before its extra lines, whatever the bytes the codes take.
    const std::string ase = stock_item("ÅSE", {{"st_bin1", Value("Ä1")}, {"st_extra", Value("First")},
                                              {"st_extra4", Value("Fourth")}});
    stock_item("AÅ", {{"st_bin1", Value("Ä1")}, {"st_extra2", Value("Second")}});
    // A bin of two-byte characters: the codes differ past the bytes the sort looks at first.
    stock_item("LONGCODE-ABCDEFGH-1", {{"st_bin1", Value("ÄÄÄÄÄ")}});
    stock_item("LONGCODE-ABCDEFGH-0", {{"st_bin1", Value("ÄÄÄÄÄ")}});
    const std::string long_desc = "Änderungssatz für Ventile und Dichtungen groß";  // 45 characters
    code_record(ase).replace("sf_desc", Value(long_desc));
    reports::TakeAsk ask;
    ask.bin1 = "Ä";
    ask.bin2 = "ÄÄÄÄÄ";  // the open bound "zzzzzzzzzz" is below every bin that starts beyond ASCII
    ask.extra = true;
    std::vector<std::string> got;
    for (const reports::TakeEntry& e : reports::stock_take(book(), ask))
        got.push_back(text::rtrim(e.bin) + "|" + text::rtrim(e.sku) + "|" + text::rtrim(e.text));
    EXPECT_EQ(got, (std::vector<std::string>{"Ä1|AÅ|Widget AÅ", "Ä1|AÅ|Second", "Ä1|ÅSE|" + text::left(long_desc, 37),
                                             "Ä1|ÅSE|First", "Ä1|ÅSE|Fourth",
                                             "ÄÄÄÄÄ|LONGCODE-ABCDEFGH-0|Widget LONGCODE-ABCDEFGH-0",
                                             "ÄÄÄÄÄ|LONGCODE-ABCDEFGH-1|Widget LONGCODE-ABCDEFGH-1"}));
    EXPECT_EQ(text::length(text::left(long_desc, 37)), 37u);
    // Without the quantity the description is whole.
    ask.quantity = false;
    EXPECT_EQ(reports::stock_take(book(), ask)[2].text.substr(0, long_desc.size()), long_desc);
}

TEST_F(StockTakeTest, ManufacturerAndSupplierThroughTheSupplierParts) {
    for (const char* part : {"N-1", "N-2"})
        table("sc_mc").append({{"mc_scode", Value(nut)}, {"mc_acode", Value("       7")}, {"mc_mcode", Value(part)},
                               {"mc_manf", Value("ACME")}});
    table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("      99")}, {"mc_mcode", Value("B-9")},
                           {"mc_manf", Value("ACME")}});
    auto& w = window();
    app->set_value_as_user(w.txt_supplier, Value("SUPP"));
    app->set_focus(w.txt_bin1);
    EXPECT_EQ(w.lbl_supplier.caption(), "Bolts Inc");
    const std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[2], 0, 60), "Supplier A/c: SUPP        Name: Bolts Inc");
    EXPECT_EQ(sheet(w), (std::vector<std::string>{"B|NUT|Widget NUT|", "B1|NUT|Widget NUT|"}));  // two parts, once
    app->set_value_as_user(w.txt_supplier, Value(""));
    app->set_value_as_user(w.txt_manf, Value("ACME"));
    app->set_focus(w.txt_bin1);
    EXPECT_EQ(w.lbl_manf.caption(), "Acme Fasteners");
    EXPECT_EQ(sheet(w), (std::vector<std::string>{"A1|BOLT|Widget BOLT|7.00", "B|NUT|Widget NUT|", "B1|NUT|Widget NUT|"}));
}

TEST_F(StockTakeTest, TheChecksHoldReportBack) {
    auto& w = window();
    app->set_value_as_user(w.txt_manf, Value("NOSUCH"));
    app->set_focus(w.txt_supplier);
    EXPECT_EQ(ui.message_texts().back(), manufacturer_missing_text);
    EXPECT_FALSE(w.cmd_report.button().enabled());
    app->set_value_as_user(w.txt_manf, Value(""));
    app->set_value_as_user(w.txt_supplier, Value("NOBODY"));
    app->set_focus(w.txt_bin1);
    EXPECT_EQ(ui.message_texts().back(), supplier_missing_text);
    EXPECT_FALSE(w.cmd_report.button().enabled());
    app->set_value_as_user(w.txt_supplier, Value(""));
    app->set_focus(w.txt_bin1);
    EXPECT_TRUE(w.cmd_report.button().enabled());
    app->set_value_as_user(w.txt_bin1, Value("C"));
    app->set_value_as_user(w.txt_bin2, Value("B"));
    app->set_focus(w.txt_date);
    EXPECT_EQ(ui.message_texts().back(), bin_to_text);
    EXPECT_EQ(w.txt_bin2.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    EXPECT_FALSE(w.cmd_report.button().enabled());
    app->set_value_as_user(w.txt_bin2, Value("D"));
    app->set_focus(w.txt_date);
    EXPECT_TRUE(w.cmd_report.button().enabled());
    // A cancelled picker changes nothing; a pick fills in, checks and moves on.
    ui.answer_modal("find_stock_manufacturer", Value(std::string()));
    app->click(w.cmd_find_manf);
    EXPECT_EQ(text::trim(w.txt_manf.value().text()), "");
    ui.answer_modal("find_stock_manufacturer", Value("ACME"));
    app->click(w.cmd_find_manf);
    EXPECT_EQ(w.lbl_manf.caption(), "Acme Fasteners");
    EXPECT_EQ(w.focus(), &w.txt_supplier);
}

}  // namespace
}  // namespace acc::stock::testing
