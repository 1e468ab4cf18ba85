// Test fixture of the office area: the sales ledger fixture's customers, suppliers and
// transactions (sl_th, pl_th) with the diary, dispute and mileage tables, sales and
// purchase orders, the company settings with the diary and dispute counters, a user
// with every right, and the office windows registered. Lock waits are cut to half a
// second. `other()` is a second user session of the same company (another
// workstation), for the records one user holds against another.
#pragma once

#include <memory>
#include <string>

#include "data/tables.h"
#include "support/company_for_test.h"
#include "office/office_proc.h"
#include "office/windows/office_windows.h"
#include "support/sales_fixture.h"
#include "ui/register.h"

namespace acc::office::testing {

using acc::testing::SalesLedgerTest;
using frame::testing::change_company;

class OfficeTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        for (const char* t : {"ac_st", "ac_dr", "ac_dh", "ac_dt", "ac_im", "so_th", "po_th", "em_ed", "sp_pd", "fm_vm",
                              "ac_cd", "sys_us"})
            create(t);
        {
            db::DataSession w(app->environment());
            db::Cursor& st = w.open("ac_st");
            for (int i = 0; i < 400; ++i) st.append_blank();
            for (int slot : {frame::counter::diary, frame::counter::dispute}) {
                st.go(slot);
                st.replace("st_num", Decimal(1));
            }
        }
        change_company(*app, [](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.app_company = "Acme Trading";
        });
        app->book(*ds).state.get<LockPatience>().half_seconds = 1;
        register_office_windows(registry);
        ui::register_ui_windows(registry);
    }
    void TearDown() override {
        other_.reset();
        SalesLedgerTest::TearDown();
    }

    // The user's rights in one area (position of the rights string).
    void rights(int position, char digit) {
        change_company(*app, [&](frame::CompanyContext& c) { c.user_profile[static_cast<size_t>(position - 1)] = digit; });
    }

    // A second session of the same company, signed in as OTHER.
    frame::Session& other() {
        if (!other_) {
            other_ = std::make_unique<frame::Session>(other_ui, other_registry);
            other_->program.system_path = app->program.system_path;
            change_company(*other_, [&](frame::CompanyContext& c) { c = app->company(); });
            other_->apply_folders();
            other_->user.who = "OTHER";
            register_office_windows(other_registry);
            other_->program.clock = app->program.clock;
        }
        return *other_;
    }

    // A diary entry written straight into the table; returns its code.
    std::string entry(const std::string& ledger, const std::string& acode, Date date, const std::string& time,
                      const std::string& brief, const std::string& priv = {}, const std::string& notes = {}) {
        db::DataSession w(app->environment());
        db::Cursor& dr = w.open("ac_dr");
        const std::string code = text::pad_left(std::to_string(900 + dr.reccount()), 8);
        dr.append({{"dr_code", Value(code)}, {"dr_ledger", Value(ledger)}, {"dr_record", Value("C")},
                   {"dr_acode", Value(acode)}, {"dr_date", Value(date)}, {"dr_time", Value(time)},
                   {"dr_type", Value(Decimal(1))}, {"dr_brief", Value(brief)}, {"dr_private", Value(priv)},
                   {"dr_notes", Value(notes)}, {"dr_cwho", Value("ANNE")}, {"dr_cdate", Value(date)}});
        return code;
    }

    // A field of the record of `code` in a table, by its code order.
    std::string field(const char* table, const db::IndexOrder& order, const std::string& code, const char* name) {
        db::DataSession w(app->environment());
        db::Cursor& c = w.open(table);
        c.set_order(order);
        if (!c.seek_exact(text::pad_left(text::trim(code), 8))) return "<missing>";
        return text::rtrim(c.text(name));
    }
    Date date_field(const char* table, const db::IndexOrder& order, const std::string& code, const char* name) {
        db::DataSession w(app->environment());
        db::Cursor& c = w.open(table);
        c.set_order(order);
        return c.seek_exact(text::pad_left(text::trim(code), 8)) ? c.date(name) : Date{};
    }
    int64_t count(const char* table) {
        db::DataSession w(app->environment());
        return w.open(table).count();
    }
    // The code of a transaction record of the standard ledger.
    std::string tcode(const char* table, int64_t recno) {
        db::Cursor& th = ds->get(table);
        th.go(recno);
        return th.text("th_tcode");
    }

    forms::ScriptedUi other_ui;
    forms::Registry other_registry;
    std::unique_ptr<frame::Session> other_;
};

}  // namespace acc::office::testing
