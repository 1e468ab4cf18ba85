// The books the ledger reports are run over: SalesStockTest's and PlPostingTest's
// companies (documents posted through posting groups, payments and allocations, the clock
// at 14 March 2025 10:30, the working date that day) with their account periods read
// into the company, and an aged sink that keeps every account it was handed, page by
// page. Each test ends with the ledger, sales (or purchase) and stock checks.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/dates.h"
#include "sales/reports/aged_ledger.h"
#include "support/pl_posting_fixture.h"
#include "support/sl_stock_fixture.h"

namespace acc::testing {

// Keeps what an aged run handed over.
struct AgedCapture : sales::AgedSink {
    sales::AgedStart started;
    std::vector<sales::AgedAccount> rows;  // every account handed over, in order
    std::vector<size_t> pages;             // accounts per page
    void start(const sales::AgedStart& s) override { started = s; }
    void accounts(std::span<const sales::AgedAccount> page) override {
        pages.push_back(page.size());
        rows.insert(rows.end(), page.begin(), page.end());
    }
    const sales::AgedAccount* find(const std::string& accno) const {
        for (const auto& a : rows)
            if (text::trim(a.accno) == accno) return &a;
        return nullptr;
    }
};

// The four columns and total of an account as text: "100.00 200.00 0.00 250.00 = 550.00".
inline std::string aged_text(const sales::AgedAccount& a) {
    std::string out;
    for (const Decimal& v : a.columns) out += v.to_string(2) + " ";
    return out + "= " + a.total.to_string(2);
}

class SalesReportTest : public sales::testing::SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        change([&](frame::CompanyContext& c) { c.app_prds = frame::account_periods(book()); });
    }
    // Marks a transaction's department or dispute as the forms store them.
    void set_field(const std::string& code, const char* field, const Value& v) {
        db::Cursor& th = table("sl_th");
        th.set_order(data::sl_th::by_code);
        ASSERT_TRUE(th.seek_exact(code));
        th.replace(field, v);
    }
    void at_clock(Date today) {
        co->clock = [today] { return DateTime(today, 10 * 3600 + 30 * 60); };
    }
};

class PurchaseReportTest : public PlPostingTest {
protected:
    void at_clock(Date today) {
        co->clock = [today] { return DateTime(today, 10 * 3600 + 30 * 60); };
    }
};

}  // namespace acc::testing
