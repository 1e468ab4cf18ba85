// The turnover rebuild, the credit check and the terms text.
#include <gtest/gtest.h>

#include "sales/sl_delete.h"
#include "sales/sl_turnover.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {
namespace {

namespace TH = data::sl_th;
namespace AC = data::sl_ac;
namespace TO = data::sl_to;

class SlTurnoverTest : public SalesStockTest {
protected:
    std::string posted(const char* value, Date date, const std::string& acode = {}) {
        Doc doc{.acode = acode.empty() ? terms : acode, .lines = {{value}}};
        doc.date = date;
        const std::string code = document(doc);
        EXPECT_TRUE(sl_post_invoice(book(), code, "N"));
        return code;
    }
    void customer_fields(const std::string& acode, std::vector<db::Assignment> v) {
        db::Cursor& ac = table("sl_ac");
        ac.set_order(AC::by_code);
        ASSERT_TRUE(ac.seek_exact(acode));
        ac.replace(v);
    }
};

// The rebuild gives back what posting and deletion kept, year by year, and makes the
// records a customer lacks.
TEST_F(SlTurnoverTest, RebuildReproducesThePostedTurnover) {
    posted("100.00", d(2025, 3, 10));
    posted("40.00", d(2024, 6, 1));
    posted("7.00", d(2026, 6, 1));   // in no period: its legs and turnover go to 2025
    const std::string gone = posted("500.00", d(2025, 2, 1));
    ASSERT_TRUE(sl_delete_transaction(book(), gone));
    const std::string t25 = turnover(terms, "2025"), t24 = turnover(terms, "2024");
    EXPECT_EQ(t25, "107.00");
    EXPECT_EQ(t24, "40.00");
    // A saved document and one older than the six years count in none.
    document({.acode = terms, .lines = {{"900.00"}}, .hist = "W"});
    // An unposted-by-legs document dated in 2022 (no periods: the year by its date).
    document({.acode = terms, .lines = {{"30.00"}}, .date = d(2022, 5, 5)});
    customer_fields(terms, {{AC::ac_balance, Value(balance(terms) + n("30"))}});
    sales_check.control_account = false;  // the 2022 document carries no legs
    db::Cursor& to = table("sl_to");
    for (to.go_top(); !to.eof(); to.skip()) to.replace(TO::to_value, Value(n("999")));

    create("ac_dr");
    auto r = sl_recalculate_ytd(book());
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(*r, 3);
    // The run is noted in the company's diary.
    db::Cursor& dr = table("ac_dr");
    ASSERT_EQ(dr.count(), 1);
    dr.go_top();
    EXPECT_EQ(dr.trimmed("dr_brief"), "Database fix routine - Sales Ledger");
    EXPECT_EQ(turnover(terms, "2025"), t25);
    EXPECT_EQ(turnover(terms, "2024"), t24);
    EXPECT_EQ(turnover(terms, "2022"), "30.00");
    EXPECT_EQ(turnover(terms, "2020"), "0.00");
    EXPECT_EQ(turnover(terms, "2019"), "none");
    for (const char* y : {"2025", "2024", "2023", "2022", "2021", "2020"})
        EXPECT_EQ(turnover(cash, y), "0.00") << y;
}

TEST_F(SlTurnoverTest, CreditCheck) {
    const std::string crlf = "\r\n";
    // 30 days, limit 1,000, balance 900, a sale of 250.
    customer_fields(terms, {{AC::ac_credit, Value(n("1000"))}});
    posted("900.00", d(2025, 3, 10));
    CreditCheck k = sl_check_credit(book(), terms, n("250"));
    EXPECT_EQ(k.text, "Order would take account balance 150 over credit limit." + crlf +
                          "Credit rating 1 (lower the number the better)" + crlf);
    EXPECT_EQ(k.rating, 1);
    // The same with the customer as the current record.
    table("sl_ac").set_order(AC::by_code);
    ASSERT_TRUE(table("sl_ac").seek_exact(terms));
    EXPECT_EQ(sl_check_credit(book(), "", n("250")).text, k.text);

    // A cash customer with a balance of 50.
    posted("50.00", d(2025, 3, 10), cash);
    k = sl_check_credit(book(), cash);
    EXPECT_EQ(k.text, "No credit terms, cash with order." + crlf +
                          "Has an account balance of 50 even though it's not a credit account?" + crlf +
                          "Credit rating 2 (lower the number the better)" + crlf);

    // Stopped, with two invoices beyond 30 days on the working date (14 March 2025).
    const std::string s = customer("STOP", 3, 2);
    customer_fields(s, {{AC::ac_credit, Value(n("5000"))}, {AC::ac_terms, Value(n("30"))}});
    posted("10.00", d(2025, 1, 10), s);
    posted("20.00", d(2025, 2, 1), s);
    posted("30.00", d(2025, 3, 1), s);
    k = sl_check_credit(book(), s);
    EXPECT_EQ(k.text, "Account status set to Stopped" + crlf + "Unpaid invoices (2) beyond terms." + crlf +
                          "Credit rating 102 (lower the number the better)" + crlf);
    // One month from the end of the month is a credit customer: 10 January is due 28
    // February, 1 February due 31 March.
    customer_fields(s, {{AC::ac_termst, Value(n("4"))}, {AC::ac_terms, Value(n("1"))},
                        {AC::ac_status, Value(n("1"))}});
    EXPECT_EQ(sl_check_credit(book(), s).text,
              "Unpaid invoice beyond terms." + crlf + "Credit rating 1 (lower the number the better)" + crlf);
    EXPECT_EQ(sl_check_credit(book(), "99999").text,
              "Account record not found?" + crlf + "Credit rating 1000 (lower the number the better)" + crlf);
}

TEST(SlAccountTerms, Texts) {
    struct Case {
        int terms, type;
        const char* text;
    };
    for (const Case& k : {Case{1, 2, "1 day from invoice date"}, {0, 3, "0 days from end of month"}, {30, 1, "CASH"},
                          {30, 2, "30 days from invoice date"}, {1, 4, "1 month from end of month"},
                          {2, 4, "2 months from end of month"}, {5, 9, ""}})
        EXPECT_EQ(sl_account_terms(k.terms, k.type), k.text) << k.terms << "/" << k.type;
}

}  // namespace
}  // namespace acc::sales::testing
