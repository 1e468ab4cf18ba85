// Test fixture of the tax return's windows: the tax fixture's company (TaxReturnTest) in
// a user's session over a scripted UI, the reports delivered to the clipboard, ac_st and
// ac_cd open in the caller's data session as the printed return needs them.
//
//   class MyTest : public acc::testing::TaxSessionTest {};
//   ASSERT_TRUE(print(from, to));   // the printed return; pages() its pages
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "frame/session.h"
#include "platform/forms/scripted_ui.h"
#include "support/tax_return_fixture.h"
#include "tax/windows/nl_sales_tax.h"

namespace acc::testing {

class TaxSessionTest : public TaxReturnTest {
protected:
    void SetUp() override {
        TaxReturnTest::SetUp();
        change([](frame::CompanyContext& c) {
            c.app_company = "Acme Trading";
            c.app_tax = "VAT";
        });
        app = session_over_books(ui, registry);
        frame::ensure_report_store(*app);
        set_slot(frame::counter::report_run, 1);
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
        data = std::make_unique<db::DataSession>(app->environment());
        for (const char* t : {"ac_st", "ac_cd"}) data->open(t);  // the caller's open copies
    }
    void TearDown() override {
        data.reset();
        app.reset();
        TaxReturnTest::TearDown();
    }
    // The company context of the session, after a change to the fixture's.
    void refresh() { app->set_company_for_test(co->company); }

    bool print(Date from, Date to, int lines = 0, int addresses = 0, int wide = 0, const char* rate = "1") {
        refresh();
        return tax::nl_sales_tax(frame::Ctx{*app, *data, "test"}, from, to, lines, addresses, wide, n(rate));
    }
    // The pages delivered, each its lines with trailing blanks removed: a page begins at
    // its header's first row, the company's name at column 0.
    std::vector<std::vector<std::string>> pages() const {
        std::vector<std::vector<std::string>> out;
        size_t from = 0;
        while (from < ui.clipboard.size()) {
            size_t to = ui.clipboard.find('\n', from);
            if (to == std::string::npos) to = ui.clipboard.size();
            std::string line = ui.clipboard.substr(from, to - from);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("Acme Trading ", 0) == 0 || out.empty()) out.emplace_back();
            out.back().push_back(text::rtrim(line));
            from = to + 1;
        }
        return out;
    }
    static std::string at(const std::vector<std::string>& page, size_t row) { return row < page.size() ? page[row] : ""; }

    forms::ScriptedUi ui;
    forms::Registry registry;
    std::unique_ptr<frame::Session> app;
    std::unique_ptr<db::DataSession> data;
};

}  // namespace acc::testing
