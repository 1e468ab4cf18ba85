// The books the ledger reports are run over: SalesStockTest's and PlPostingTest's
// companies (documents posted through posting groups, payments and allocations, the clock
// at 14 March 2025 10:30, the working date that day) with their account periods read
// into the company, and an aged sink that keeps every account it was handed, page by
// page. Each test ends with the ledger, sales (or purchase) and stock checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "frame/report/report_delivery.h"
#include "frame/report/output_selector.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_run.h"
#include "frame/report/report_store.h"
#include "frame/session.h"
#include "sales/reports/aged_ledger.h"
#include "support/pl_posting_fixture.h"
#include "support/sl_stock_fixture.h"

namespace acc::testing {

// Keeps what an aged run handed over.
struct AgedCapture : sales::AgedSink {
    sales::AgedStart started;
    std::vector<sales::AgedAccount> rows;  // every account handed over, in order
    std::vector<size_t> pages;             // accounts per page
    size_t rows_left = 0;                  // the room it tells (0: not known)
    void start(const sales::AgedStart& s) override { started = s; }
    size_t room() const override { return rows_left; }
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

class ReportWindowTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        for (const char* t : {"ac_st", "ac_cd", "pl_ta", "nl_pd"}) {
            create(t);
            ds->open(t);
        }
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 520;) st.append({});
        // The suppliers' balances: what their open items leave outstanding.
        for (const std::string& acode : {s1, s2}) {
            Decimal owed;
            ds->get("pl_th").scan("", [&](db::Cursor& r) {
                if (r.text("th_acode") == acode && text::trim(r.text("th_hist")) == "C") owed += r.number("th_ostdg");
                return true;
            });
            db::Cursor& ac = ds->get("pl_ac");
            ac.set_order(data::pl_ac::by_code);
            if (ac.seek_exact(acode)) ac.replace("ac_balance", Value(owed.round(2)));
        }
        frame::ensure_report_store(*app);
        set_slot(frame::counter::report_run, 1);
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_company = "Acme Trading";
            c.user_profile = std::string(100, '0');
        });
        frame::app_get_report_types(*app);
        output_to(frame::device::clipboard);
        frame::report_engine(*app).delivery.xlsx_file = [this](const output::Sheet& s, const frame::SheetFormats&,
                                                               const std::string&) {
            sheet = s;
            return true;
        };
    }
    void set_slot(int slot, int n) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(Decimal(n)));
    }
    void department(const std::string& code) {
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value(code)}, {"cd_desc", Value(code)}});
    }
    void output_to(const char* code) {
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == code) app->report.output = i;
    }
    frame::Ctx ctx() { return {*app, *ds, "test"}; }

    // The pages of the last run kept, each line without trailing blanks.
    std::vector<std::vector<std::string>> pages() {
        std::vector<std::vector<std::string>> out;
        db::DataSession s(app->environment());
        const int64_t last = s.open("ac_rh").reccount();
        const std::optional<frame::ReportRun> run = frame::read_stored_report(ctx(), last);
        if (!run) return out;
        for (const auto& page : run->pages) {
            out.emplace_back();
            for (const auto& l : page) out.back().push_back(text::rtrim(l.text));
        }
        return out;
    }
    int64_t runs_kept() {
        db::DataSession s(app->environment());
        return s.open("ac_rh").reccount();
    }
    // The text in columns [col, col + n) of a line, trimmed.
    static std::string at(const std::string& line, size_t col, size_t n) { return text::trim(text::substr(line, col, n)); }

    output::Sheet sheet;
};

// The daybook windows as a user drives them: their boxes and ticks, the ten type boxes as
// "1"/"0", whether Run Report is enabled, a click on it, the last message shown.
class DaybookWindowTest : public ReportWindowTest {
protected:
    static forms::TextBox& box(forms::Form& w, const char* n) { return w.get<forms::TextBox>(n); }
    static forms::CheckBox& tick(forms::Form& w, const char* n) { return w.get<forms::CheckBox>(n); }
    static std::string ticked(forms::Form& w) {
        std::string s;
        for (int k = 1; k <= 10; ++k) s += tick(w, ("Check" + std::to_string(k)).c_str()).checked() ? '1' : '0';
        return s;
    }
    static bool can_run(forms::Form& w) { return w.get<ui::reportoutput>("cmd_report").enable(); }
    void run(forms::Form& w) { app->click(w.get<ui::reportoutput>("cmd_report").button()); }
    std::string last_message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }
    // Types into a box and leaves it (its check runs).
    void set_box(forms::Form& w, const char* name, const std::string& v) {
        forms::TextBox& b = box(w, name);
        b.set_value(Value(v));
        ASSERT_TRUE(!b.on_valid || b.on_valid());
    }
    // Every line of the pages, each ended by a line break.
    static std::string all(const std::vector<std::vector<std::string>>& p) {
        std::string s;
        for (const auto& page : p)
            for (const auto& l : page) s += l + "\n";
        return s;
    }
};

}  // namespace acc::testing
