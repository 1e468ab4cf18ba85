// The construction-industry scheme's subcontractor statement and return heading: the
// statement's rows for a sole trader and for a company (no name line), the month's three
// totals lined up after their labels, its output by the text report engine, a refusal
// without the return line, and the return listing's heading with the page it numbers.
#include <gtest/gtest.h>

#include <map>

#include "data/tables_pl_po.h"
#include "frame/report/report_delivery.h"
#include "purchase/pl_cis_statement.h"
#include "purchase/windows/pl_cis_statement_print.h"
#include "support/pl_doc_fixture.h"

namespace acc::purchase {
namespace {

namespace dev = frame::device;

// The set-up stores one line of return 12 and gives the supplier the names and tax numbers that a
// statement prints. The layout test builds the page directly and looks cells up by row and column;
// the output test runs the whole report to the clipboard and then checks the return heading, first
// as cells and then through the running report's page state.
class PlCisStatementTest : public testing::PlDocOutputTest {
protected:
    void SetUp() override {
        PlDocOutputTest::SetUp();
        create("pl_cd");
        // The deduction is 20 percent of the invoice total, 12,345.60 x 0.2 = 2,469.12, with no
        // materials to take off first.
        ds->open("pl_cd").append({{"cd_return", Value(Decimal(12))},
                                  {"cd_accno", Value("BRO001")},
                                  {"cd_acode", Value(supplier)},
                                  {"cd_pdate", Value(d(2025, 3, 5))},
                                  {"cd_val", Value(Decimal::parse("12345.60"))},
                                  {"cd_mat", Value(Decimal(0))},
                                  {"cd_cis", Value(Decimal::parse("2469.12"))}});
        // This company setting is printed as the "Tax Ref" on the statement.
        set_str(82, "123PA00012345");
        db::Cursor& ac = ds->get("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(supplier));
        // The second address line is emptied so that the statement has a gap to close, and
        // business type 1 makes the supplier a sole trader whose name is printed.
        ac.replace({{"ac_addr2", Value("")},
                    {"ac_btype", Value(Decimal(1))},
                    {"ac_cisfn1", Value("John")},
                    {"ac_cisfn2", Value("Paul")},
                    {"ac_cissur", Value("Brook")},
                    {"ac_utr", Value("1234567890")},
                    {"ac_cisvrn", Value("V123456789")}});
    }
    // The supplier is read again on each call, so a change to its record shows in the next
    // statement. The first pl_cd record will do because the set-up adds just one. The cells are
    // keyed by row and column, which lets a test ask for an exact position.
    std::map<std::pair<int, int>, std::string> statement() {
        const frame::Book b = book();
        frame::DocRecord ac, cd;
        db::Cursor& a = ds->get("pl_ac");
        a.set_order(data::pl_ac::by_code);
        a.seek_exact(supplier);
        ac = frame::doc_record(a);
        db::Cursor& c = ds->get("pl_cd");
        c.go_top();
        cd = frame::doc_record(c);
        std::map<std::pair<int, int>, std::string> cells;
        for (const frame::TextCell& x : cis_statement_page(b, ac, cd, d(2025, 4, 2)).cells) cells[{x.row, x.col}] = x.text;
        return cells;
    }
};

TEST_F(PlCisStatementTest, StatementRowsForASoleTraderAndForACompany) {
    auto c = statement();
    // The lookup counts first because indexing a map would insert an empty cell, and the loop at
    // the end of the test walks through all of them. It captures the map by reference and so also
    // sees the second statement.
    auto at = [&](int r, int col) { return c.count({r, col}) ? c[{r, col}] : std::string("<none>"); };
    EXPECT_EQ(at(0, 0), "CIS Subcontractor Statement");
    EXPECT_EQ(at(0, 82), "Date 02/04/25");
    EXPECT_EQ(at(4, 0), "Hartley Supplies Ltd");
    EXPECT_EQ(at(4, 42), "Tel:   0113 496 0000");
    EXPECT_EQ(at(5, 0), "4 Mill Lane");
    EXPECT_EQ(at(5, 42), "Email: accounts@hartley.test");
    EXPECT_EQ(at(7, 42), "VAT reg: GB123456789");
    EXPECT_EQ(at(8, 42), "Tax Ref: 123PA00012345");
    EXPECT_EQ(at(15, 0), "Brookfield <Pottery> & Sons");
    EXPECT_EQ(at(16, 0), "Kiln Yard");
    EXPECT_EQ(at(17, 0), "ST1 2AB");  // the empty second line leaves no gap
    EXPECT_EQ(at(20, 0), "Name: John Paul Brook");
    EXPECT_EQ(at(21, 0), "Unique Tax Reference: 1234567890");
    EXPECT_EQ(at(22, 0), "CIS Verification Number: V123456789");
    // The tax month comes from the return line, while the date in the top corner is the print date
    // passed in.
    EXPECT_EQ(at(25, 0), "For the tax month ending: 05/03/25");
    // Each of the three totals ends at character 39, whatever the length of its label, so the
    // pence stand under each other.
    EXPECT_EQ(at(27, 0), "Toal value of invoices:       12,345.60");
    EXPECT_EQ(at(28, 0), "Toal value of materials:           0.00");
    EXPECT_EQ(at(29, 0), "Toal value of deductions:      2,469.12");
    EXPECT_EQ(at(31, 25), "***  end of subcontractor CIS statement  ***");

    db::Cursor& ac = ds->get("pl_ac");
    ac.replace("ac_btype", Value(Decimal(4)));
    c = statement();
    // Without the name line the tax reference moves up from row 21 to row 20.
    EXPECT_EQ(at(20, 0), "Unique Tax Reference: 1234567890");
    for (const auto& [pos, t] : c) EXPECT_NE(t.rfind("Name:", 0), 0u) << t;
}

TEST_F(PlCisStatementTest, StatementGoesToTheChosenOutputAndTheReturnHeadingNumbersItsPage) {
    ASSERT_TRUE(choose(dev::clipboard));
    EXPECT_TRUE(pl_cis_subcontractor_statement(*app, supplier, 12));
    EXPECT_NE(ui.clipboard.find("CIS Subcontractor Statement"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("12,345.60"), std::string::npos) << ui.clipboard;
    ui.clipboard.clear();
    ui.clear_messages();
    // Return 13 has no line for this supplier, so the report must fail with a message and print
    // nothing. The clipboard was cleared above so that the earlier statement cannot be mistaken
    // for output.
    EXPECT_FALSE(pl_cis_subcontractor_statement(*app, supplier, 13));
    EXPECT_EQ(ui.last_message()->message.text, "The subcontractor's return line could not be found?  ");
    EXPECT_TRUE(ui.clipboard.empty());

    std::map<std::pair<int, int>, std::string> cells;
    for (const frame::TextCell& x : cis_return_header_cells(book(), 3, d(2025, 4, 2))) cells[{x.row, x.col}] = x.text;
    auto at = [&](int r, int c) { return cells[std::make_pair(r, c)]; };
    EXPECT_EQ(at(0, 0), "Hartley Supplies Ltd");
    EXPECT_EQ(at(0, 57), "Purchase Ledger  -  CIS RETURN");
    EXPECT_EQ(at(0, 135), "Page   3");
    EXPECT_EQ(at(4, 88), "Verified");
    EXPECT_EQ(at(4, 129), "  CIS Deducted");

    frame::report_start(*app, "CIS return");
    frame::ReportPageState p;
    p.m_page = 2;
    pl_CIS_return_header(*app, p);
    EXPECT_EQ(p.m_line, 5);
    EXPECT_EQ(p.m_page, 3);
    // The test started a report just to have one running for the heading, so it switches the flag
    // off itself.
    app->report.running = false;
}

}  // namespace
}  // namespace acc::purchase
