// Test fixture of the stock reports: the stock item window's company with a customer
// ("ACME", internal code 1) and a supplier ("SUPP", 7), the item BOLT, movements and
// quotes made through the stock owner, reports delivered to the clipboard and read
// back line by line.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/codes.h"
#include "frame/report/report_run.h"
#include "frame/report/report_store.h"
#include "stock/sc_quotes.h"
#include "support/report_device.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {

using nominal::testing::d;

class StockReportTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        bolt = stock_item("BOLT", {{"st_extra", Value("Zinc plated")}, {"st_extra3", Value("Box of 100")},
                                   {"st_bin1", Value("A1")}, {"st_retail", Value(Decimal(2))}});
        table("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("ACME")}, {"ac_name", Value("Acme Ltd")},
                               {"ac_srep", Value("JB")}});
        table("pl_ac").append({{"ac_acode", Value("       7")}, {"ac_accno", Value("SUPP")}, {"ac_name", Value("Bolts Inc")}});
        // Reports go to the clipboard.
        frame::ensure_report_store(*app);
        set_slot(frame::counter::report_run, 1);
        frame::app_get_report_types(*app);
        app->report.output = acc::testing::report_device_number(*app, frame::device::clipboard);
    }
    // A movement through the stock owner.
    void move(bool in, int type, Date date, const char* qty, const char* cost, const char* acode = "",
              const char* price = "0") {
        StockMove m;
        m.cscode = bolt;
        m.type = type;
        m.quantity = Decimal::parse(qty);
        m.date = date;
        m.code = acode;
        m.cost_price = Decimal::parse(cost);
        m.sell_price = Decimal::parse(price);
        m.skip_mc_update = true;
        ASSERT_TRUE((in ? sc_put_stock(book(), m) : sc_stock_out(book(), m)).ok());
        if (type == sold) {
            sc_stock_sales(book(), bolt, date, m.quantity, m.quantity * m.sell_price, m.quantity * m.cost_price);
        }
    }
    // A quote or reservation made on `made` through the stock owner; cancelled when asked.
    void quote(bool reserve, Date made, Date until, const char* ref, const char* acode = "", bool cancel = false) {
        app->program.clock = [made] { return DateTime(made, 9 * 3600); };
        QuoteEntry e{bolt, acode, ref, "JB", "12:00", Decimal(3), Decimal(1), Decimal(1), until};
        const auto r = reserve ? sc_save_reservation(book(), e) : sc_save_quote(book(), e);
        ASSERT_TRUE(r.ok()) << r.reason();
        if (cancel) {
            ASSERT_TRUE(sc_cancel_quote(book(), r.value()).ok());
        }
        app->program.clock = [] { return DateTime(d(2025, 3, 14), 10 * 3600 + 30 * 60); };
    }
    // The last run delivered to the clipboard, trailing blanks off.
    std::vector<std::string> delivered() const { return acc::testing::report_lines(ui.clipboard); }
    // Runs the window's Report; what it delivered.
    std::vector<std::string> run_report(forms::Form& w) {
        ui.clipboard.clear();
        app->click(w.get<ui::reportoutput>("cmd_report").button());
        return delivered();
    }
    static int find(const std::vector<std::string>& lines, const std::string& start, int from = 0) {
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (text::trim(lines[static_cast<size_t>(i)]).rfind(start, 0) == 0) return i;
        return -1;
    }
    static std::string at(const std::string& line, size_t col, size_t n) { return text::trim(text::substr(line, col, n)); }
    std::string bolt;
};

}  // namespace acc::stock::testing
