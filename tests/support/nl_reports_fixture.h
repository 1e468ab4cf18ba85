// A small set of books for the nominal reports: report groups of every kind, an
// expense, a capital and a retained-profit account beside the fixture's chart, two
// departments, and the reports delivered to the clipboard so a test reads their lines.
#pragma once

#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "support/nominal_fixture.h"
#include "support/report_device.h"
#include "platform/sys/text.h"

namespace acc::nominal::testing {

class ReportsTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"nl_bu"}) create(t);
        frame::ensure_report_store(*app);
        set_slot(frame::counter::report_run, 1);
        change([](CompanyContext& c) {
            c.app_company = "  Acme Trading  ";
            c.user_profile = std::string(100, '0');
            c.app_nl = "Nominal Ledger";
        });
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
        purchases = add_account("5000", "Purchases", expense);
        capital = add_account("3000", "Capital", equity);
        retained = add_account("3100", "Retained profit", equity);
        group("N", "SALES", "Sales", 2, 1);
        group("N", "COSTS", "Costs", 1, 2);
        group("N", "ASSETS", "Current assets", 3, 10);
        group("N", "LIABS", "Liabilities", 4, 20);
        group("N", "EQUITY", "Capital and reserves", 5, 30);
        for (const auto& [ncode, code] : std::vector<std::pair<std::string, const char*>>{
                 {sales, "SALES"}, {purchases, "COSTS"}, {bank, "ASSETS"}, {euro_bank, "ASSETS"}, {debtors, "ASSETS"},
                 {tax, "LIABS"}, {suspense, "LIABS"}, {capital, "EQUITY"}, {retained, "EQUITY"}})
            account(ncode).replace("ac_rcode", Value(code));
        for (const char* dept : {"NORTH", "SOUTH"})
            ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value(dept)}, {"cd_desc", Value(dept)}});
    }

    void group(const char* type, const std::string& code, const std::string& desc, int kind, int position) {
        ds->get("ac_cd").append({{"cd_type", Value(type)},
                                 {"cd_code", Value(code)},
                                 {"cd_desc", Value(desc)},
                                 {"cd_ncode1", Value(text::pad_left(std::to_string(position), 8))},
                                 {"cd_rate", Value(Decimal(kind))}});
    }
    db::Cursor& account(const std::string& ncode) {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(2);
        EXPECT_TRUE(ac.seek_exact(ncode));
        return ac;
    }
    // A journal with a department on both legs.
    void dept_journal(Date date, const std::string& dr, const std::string& cr, const char* amount, const char* dept) {
        PostingGroup g(book());
        g.post(dr, "JN", date, "Dept journal", dept, "", Decimal::parse(amount), 0);
        g.post(cr, "JN", date, "Dept journal", dept, "", 0, Decimal::parse(amount));
        EXPECT_EQ(g.commit().reason(), "");
    }

    // The delivered report, line by line, trailing blanks removed; pages split at form feeds.
    std::vector<std::string> lines() const { return acc::testing::report_lines(ui.clipboard); }
    // The first line that begins with `start` (after leading blanks), whole; "" when none.
    std::string line_of(const std::string& start) const {
        for (const std::string& l : lines())
            if (text::trim(l).rfind(start, 0) == 0) return l;
        return {};
    }
    bool has(const std::string& start) const { return !line_of(start).empty(); }
    // The text in columns [col, col + n) of a line, trimmed.
    static std::string at(const std::string& line, size_t col, size_t n) { return text::trim(text::substr(line, col, n)); }

    std::string purchases, capital, retained;
};

}  // namespace acc::nominal::testing
