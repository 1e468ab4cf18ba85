// The purchase analyses of the miscellaneous reports over posted books: purchases by
// department (the catch-all, a department netting to zero, notes and payments, the
// transactions in order), against the range's net purchases; nothing written.
#include <gtest/gtest.h>

#include "data/tables_ac_fm.h"
#include "purchase/reports/pl_purchases_by_dept.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using acc::sales::testing::d;

class PlMiscReportsTest : public acc::testing::PurchaseReportTest {
protected:
    void SetUp() override {
        PurchaseReportTest::SetUp();
        for (const char* code : {"NORTH", "SOUTH", "WEST"})
            tables("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value(code)},
                                    {"cd_desc", Value(std::string(code) + " office")}});
    }
    std::string in_dept(const std::string& code, const char* dept) {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code));
        th.replace("th_dept", Value(dept));
        return code;
    }
    std::string ledger() { return snapshot({"pl_th", "pl_td", "pl_ac", "nl_th", "ac_cd"}); }
};

struct DeptCapture : DeptSink {
    std::vector<std::string> rows;
    std::vector<std::string> trans;
    void department(const DeptRow& r) override {
        rows.push_back(r.code + "|" + r.name + "|" + r.net.to_string(2) + "|" + r.tax.to_string(2) + "|" +
                       std::to_string(r.invoices));
    }
    void transactions(std::span<const DeptTran> page) override {
        for (const DeptTran& t : page)
            trans.push_back(rows.back().substr(0, rows.back().find('|')) + ":" + t.ref + " " + std::to_string(t.type) +
                            " " + text::trim(t.accno) + " " + t.name + " " + t.net.to_string(2));
    }
};

TEST_F(PlMiscReportsTest, PurchasesByDepartment) {
    in_dept(invoice(paper, "120.00", d(2025, 3, 3)), "NORTH");
    in_dept(invoice(haulage, "-120.00", d(2025, 3, 4)), "NORTH");
    in_dept(invoice(haulage, "60.00", d(2025, 3, 5)), "GONE");
    invoice(paper, "240.00", d(2025, 3, 6));                       // no department
    in_dept(invoice(paper, "600.00", d(2025, 4, 2)), "SOUTH");     // after the range
    in_dept(payment(paper, "50.00", d(2025, 3, 12)), "SOUTH");     // a payment counts nowhere
    const std::string before = ledger();

    DeptAsk ask{d(2025, 3, 1), d(2025, 3, 31), true};
    DeptCapture cap;
    auto r = purchases_by_dept(book(), ask, cap, 1);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(cap.rows, (std::vector<std::string>{"NORTH|NORTH office|0.00|0.00|1",
                                                  "|No department found?|250.00|50.00|2"}));
    EXPECT_EQ(cap.trans, (std::vector<std::string>{"NORTH:SUP-INV1 1 PAPER Fenwick Paper Mills 100.00",
                                                   "NORTH:SUP-INV1 3 HAULAGE Greystone Logistics -100.00",
                                                   ":SUP-INV1 1 HAULAGE Greystone Logistics 50.00",
                                                   ":SUP-INV1 1 PAPER Fenwick Paper Mills 200.00"}));
    EXPECT_EQ(r->net.to_string(2), "250.00");
    EXPECT_EQ(r->tax.to_string(2), "50.00");
    EXPECT_EQ(r->invoices, 3);
    // The total against the range's net purchases.
    Decimal net;
    tables("pl_th").scan("", [&](db::Cursor& th) {
        const Date t = th.date("th_tdate");
        const int type = static_cast<int>(th.number("th_type").to_int64());
        if (t >= d(2025, 3, 1) && t <= d(2025, 3, 31) && type <= 3)
            net += th.number("th_value") - th.number("th_tax");
        return true;
    });
    EXPECT_EQ(r->net, net.round(2));
    // Reversed dates: nothing counted.
    DeptCapture none;
    r = purchases_by_dept(book(), {d(2025, 3, 31), d(2025, 3, 1), false}, none);
    ASSERT_TRUE(r);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(r->invoices, 0);
    EXPECT_EQ(ledger(), before);
}

}  // namespace
}  // namespace acc::purchase
