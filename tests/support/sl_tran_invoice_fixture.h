// The sales document window's test fixture: a sales ledger company with the tables the
// window opens, open periods for 2025, edit rights, and stored documents of customer c1
// as the window writes them.
#pragma once

#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "platform/forms/keys.h"
#include "sales/windows/sl_tran_invoice.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales::testing {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using forms::Answer;


// Builds a company whose settings, periods, rights and customer terms let the sales document
// window open, then seeds documents straight into the tables for the window to read. SetUp runs
// the base fixture first, since the helpers reuse its session, customers and sales tables. Helpers
// share that session's cursors, so a call can move a cursor obtained earlier or change its order.
// Tests usually adjust rights or settings, call stored() for a document, and pass its code to
// open(). The checks header_free() and headers() look through sessions of their own instead.
class InvoiceWindow : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        // An exception caught by the application would otherwise go unnoticed by the test; the
        // hook turns it into a failure naming where it arose.
        app->set_error_hook(
            [](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"sl_da", "sl_sd", "sl_tc", "sc_st", "sc_to", "sc_sf", "sc_sd", "sc_dc", "sc_sp", "sc_mh",
                              "sc_mo", "sc_mc", "ac_wp", "ac_cd", "ac_st", "em_ed", "sys_us", "sl_to", "nl_ac", "nl_th",
                              "nl_ap", "nl_pd"}) {
            create(t);
            // The table has to be open in the session as well as created, because the helpers
            // fetch cursors with ds->get.
            ds->open(t);
        }
        // Settings are addressed by record number, so blank records are added up to 460 before
        // set_text() or set_number() goes to a slot.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 460;) st.append({});
        set_text(data::ac_st::sl_edit_flags, "YYYY");
        app->program.date = d(2025, 3, 14);
        std::vector<std::string> periods;
        // One entry per calendar month, each running from the first to the month's last day, so
        // the working date of 14 March falls in the third.
        for (int m = 1; m <= 12; ++m)
            periods.push_back(frame::period_entry(d(2025, m, 1), frame::end_month(d(2025, m, 1)), "2025",
                                                  text::pad_left(std::to_string(m), 2), true));
        periods.push_back("99990101");
        change_company(*app, [&](frame::CompanyContext& c) {
            c.app_prds = periods;
            c.app_currency = "GBP";
            c.app_sl = "Sales Ledger";
        });
        rights('0');
        terms(c1, 2, 30);
        // New documents take their codes above the fixture's.
        db::Cursor& st = ds->get("ac_st");
        // The padding and set_text() moved this shared cursor, so it is positioned again before
        // the write. Codes made by stored() start at 70001, well away from this number.
        st.go(1);
        st.replace("st_num", Value(Decimal(100)));
    }
    // The sales analysis code GOODS and the tax codes 0 and 1 (20%, one level).
    void goods_and_tax_codes() {
        // The codes are written twice, as ac_cd records here and as the company's tax tables
        // below; the rates must agree, 20 for code 1 in both. SetUp does not call this, so a test
        // that needs the codes does.
        db::Cursor& cd = ds->get("ac_cd");
        cd.append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods")},
                   {"cd_ncode1", Value("    4000")}, {"cd_rate1", Value(Decimal(1))}});
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(" 0")}, {"cd_desc", Value("Zero rated")}});
        cd.append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                   {"cd_rate1", Value(Decimal(20))}});
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_tax = "VAT";
            c.app_tax_level = {"VAT", "", "", ""};
            c.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
            c.app_tax_tables.app_tax_rate[1].desc = "Standard";
            c.app_tax_tables.app_tax_rate[1].flags = "       ";
            c.app_tax_tables.app_tax_rate[0].desc = "Zero rated";
            c.app_tax_tables.app_tax_rate[0].flags = "       ";
        });
    }
    // The Find button's one-second guard, passed at once: each lookup comes later.
    static void later_lookups(sl_tran_invoice& w) {
        // Each reading of the clock is 10 seconds after the one before, so two lookups are never
        // within the guard's second. The counter lives in this window's button, so every newly
        // opened window needs its own call.
        w.get<ui::find_button>("cmd_find_customer").clock = [t = 1e12]() mutable { return t += 10; };
    }
    void rights(char sales, char edit_flag = 'Y') {
        change_company(*app, [&](frame::CompanyContext& c) {
            // The whole profile is rebuilt on each call, so nothing carries over from an earlier
            // one: rights('1') after rights('0', 'N') puts the edit flag back to Y.
            c.user_profile = std::string(100, '0');
            c.user_profile[2] = sales;
            c.user_profile[19] = edit_flag;
        });
    }
    void set_text(data::TextSlot slot, const std::string& v) {
        db::Cursor& st = ds->get("ac_st");
        // The slot is the record number, and it also names the field to write. The cursor stays on
        // that record afterwards.
        st.go(slot);
        st.replace(slot.field_name(), Value(v));
    }
    void set_number(data::NumberSlot slot, int v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(Decimal(v)));
    }
    // Returns the session's own sl_ac cursor, not a copy, so a later call for another customer
    // moves it.
    db::Cursor& customer(const std::string& acode) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(acode));
        return ac;
    }
    void terms(const std::string& acode, int type, int n) {
        customer(acode).replace({{"ac_termst", Value(Decimal(type))}, {"ac_terms", Value(Decimal(n))},
                                 {"ac_status", Value(Decimal(1))}});
    }

    struct Stored {
        std::string hist = "C";
        int type = 1;
        int source = 1;
        Date taxrep = {};
        std::string xref = {};
        std::string ref = "INV0042";
        std::string acode = {};  // empty: c1
    };
    // A stored document of customer c1 with two lines, as the form writes it; its code.
    std::string stored(const Stored& s) {
        // The counter rises before use, so the first code is 70001 padded to eight characters. A
        // settled document takes two numbers: 70001 for itself and 70002 for its payment.
        const std::string code = text::pad_left(std::to_string(70000 + ++stored_), 8);
        // The amounts agree across the tables: two lines of 50 make goods of 100, tax at 20% adds
        // 20, and the header holds 120. They stay positive whatever type is asked for. Only hist C
        // leaves the 120 outstanding.
        ds->get("sl_th").append({{"th_tcode", Value(code)}, {"th_acode", Value(s.acode.empty() ? c1 : s.acode)},
                                 {"th_hist", Value(s.hist)},
                                 {"th_type", Value(Decimal(s.type))}, {"th_source", Value(Decimal(s.source))},
                                 {"th_tdate", Value(d(2025, 3, 10))}, {"th_ref", Value(s.ref)},
                                 {"th_desc", Value("Two widgets")}, {"th_value", Value(Decimal(120))},
                                 {"th_tax", Value(Decimal(20))}, {"th_cvalue", Value(Decimal(120))},
                                 {"th_ctax", Value(Decimal(20))}, {"th_curr", Value("GBP")},
                                 {"th_taxrep", Value(s.taxrep)}, {"th_xref", Value(s.xref)},
                                 {"th_ostdg", Value(Decimal(s.hist == "C" ? 120 : 0))},
                                 {"th_dldate", Value(d(2025, 3, 12))}, {"th_dlwho", Value("ANNE")}});
        db::Cursor& td = ds->get("sl_td");
        int n = 0;
        for (const char* desc : {"Widget", "Fitting"})
            td.append({{"td_tcode", Value(code)}, {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                       {"td_qty", Value(Decimal(1))}, {"td_desc", Value(desc)}, {"td_ceach", Value(Decimal(50))},
                       {"td_value", Value(Decimal(50))}, {"td_cvalue", Value(Decimal(50))},
                       {"td_taxcode", Value(Decimal(1))}});
        ds->get("sl_tx").append({{"tx_tcode", Value(code)}, {"tx_tdate", Value(d(2025, 3, 10))},
                                 {"tx_taxcode", Value(std::string(" 1"))}, {"tx_rate1", Value(Decimal(20))},
                                 {"tx_goods", Value(Decimal(100))}, {"tx_cgoods", Value(Decimal(100))},
                                 {"tx_tax1", Value(Decimal(20))}, {"tx_ctax1", Value(Decimal(20))}});
        const std::string acode = s.acode.empty() ? c1 : s.acode;
        // An open document adds its 120 to the customer's balance. A settled one adds nothing,
        // because the document and its payment cancel out (120 - 120).
        if (s.hist == "C") add_to_balance(acode, Decimal(120));
        if (s.hist == "H") {
            // Settled: the payment that settled it, allocated.
            const std::string pay = text::pad_left(std::to_string(70000 + ++stored_), 8);
            ds->get("sl_th").append({{"th_tcode", Value(pay)}, {"th_acode", Value(acode)}, {"th_hist", Value("H")},
                                     {"th_type", Value(Decimal(4))}, {"th_tdate", Value(d(2025, 3, 11))},
                                     {"th_ref", Value("BACS")}, {"th_desc", Value("Payment")},
                                     {"th_value", Value(Decimal(-120))}, {"th_cvalue", Value(Decimal(-120))},
                                     {"th_curr", Value("GBP")}, {"th_ostdg", Value(Decimal(0))}});
            // The allocation runs from the payment (ta_tcode) to the document (ta_atran) and
            // carries the payment's negative sign.
            ds->get("sl_ta").append({{"ta_tcode", Value(pay)}, {"ta_atran", Value(code)},
                                     {"ta_tdate", Value(d(2025, 3, 11))}, {"ta_date", Value(d(2025, 3, 11))},
                                     {"ta_value", Value(Decimal(-120))}});
            // Appending the payment left the header cursor on it, hence the new search by code.
            ds->get("sl_th").set_order(data::sl_th::by_code);
            ds->get("sl_th").seek_exact(code);  // the document current again, as callers expect
        }
        return code;
    }

    // Gives nullptr when no form was made, when the form is no longer open on return, or when it
    // is of another class, so a test can check for a refused opening.
    sl_tran_invoice* open(const std::string& mode, const std::string& code, bool wide = false) {
        forms::Form* f = app->open(wide ? "sl_tran_invoice_2" : "sl_tran_invoice_1", {Value(mode), Value(code)});
        return f && app->is_open(f) ? dynamic_cast<sl_tran_invoice*>(f) : nullptr;
    }
    static bool on(const forms::Form& f, const char* path) { return f[path].enabled(); }
    // Whether another session can take the header's lock.
    bool header_free(const std::string& code) {
        db::DataSession other(app->environment());
        db::Cursor& th = other.open("sl_th");
        th.set_order(data::sl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code));
        // The lock is only a probe and is released at once, leaving the header as it was found.
        const bool free = th.lock_record();
        th.unlock_record();
        return free;
    }
    // Counts every header, payments included, so one stored document with hist H adds two.
    int headers() {
        db::DataSession s(app->environment());
        return static_cast<int>(s.open("sl_th").count());
    }

    int stored_ = 0;
};

}  // namespace acc::sales::testing
