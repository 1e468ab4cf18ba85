// The nominal company of NominalTest with a small sales and purchase ledger beside it
// (customers, suppliers and their transactions, written straight into their tables), the
// legs posted through posting groups, and the text of the last report run, taken from
// the clipboard device.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "nominal/reports/nl_audit.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {

class AuditTest : public NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        for (const char* t : {"sl_th", "sl_ac", "pl_th", "pl_ac", "ac_rh", "ac_rd"}) {
            const auto& def = db::Layouts::instance().get(t);
            environment().database(def.folder).create_table(def, environment().date_format);
        }
        frame::ensure_report_store(*app);
        set_slot(frame::counter::report_run, 1);
        change([](CompanyContext& c) { c.app_company = "Acme Trading"; });
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) app->report.output = i;
        sl = nl_sales_source(app->company());
        pl = nl_purchase_source(app->company());
    }

    // A customer ("sl_ac") or supplier ("pl_ac"); returns its internal code.
    std::string holder(const char* table, const std::string& accno, const std::string& name) {
        const std::string acode = "A" + accno;
        ds->open_as(table, std::string("w_") + table).append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)},
                                                              {"ac_name", Value(name)}});
        ds->close(std::string("w_") + table);
        return acode;
    }
    // A ledger transaction ("sl_th" or "pl_th").
    void tran(const char* table, const std::string& tcode, const std::string& acode, int type, const std::string& ref,
              const char* ostdg) {
        ds->open_as(table, "w_th").append({{"th_tcode", Value(tcode)}, {"th_acode", Value(acode)},
                                           {"th_type", Value(Decimal(type))}, {"th_ref", Value(ref)},
                                           {"th_ostdg", Value(Decimal::parse(ostdg))}});
        ds->close("w_th");
    }
    struct Leg {
        std::string ncode;
        const char* debit;
        const char* credit;
        std::string dept = {};
        std::string desc = "Posting";
    };
    // One posting group; returns its code.
    std::string group(const std::string& source, Date date, const std::string& tcode, const std::vector<Leg>& legs,
                      const std::string& notes = {}) {
        PostingGroup g(book());
        for (const Leg& l : legs)
            g.post(l.ncode, source, date, l.desc, l.dept, tcode, Decimal::parse(l.debit), Decimal::parse(l.credit),
                   notes.empty() ? NlPostMore{} : NlPostMore{.notes = notes});
        EXPECT_EQ(g.commit().reason(), "");
        return g.code();
    }
    std::string pair(const std::string& source, Date date, const std::string& tcode, const char* amount,
                     const std::string& desc = "Posting") {
        return group(source, date, tcode, {{bank, amount, "0", "", desc}, {sales, "0", amount, "", desc}});
    }

    // The lines of the last report delivered, blanks at the end of each removed.
    std::vector<std::string> report() const {
        std::vector<std::string> v;
        std::istringstream in(ui.clipboard);
        for (std::string l; std::getline(in, l);) {
            while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\f')) l.pop_back();
            if (!l.empty() && l.front() == '\f') l.erase(0, 1);
            v.push_back(l);
        }
        return v;
    }
    // The first line of the report that holds `part`; empty when none.
    std::string line_with(const std::string& part) const {
        for (const std::string& l : report())
            if (l.find(part) != std::string::npos) return l;
        return {};
    }
    int lines_with(const std::string& part) const {
        int n = 0;
        for (const std::string& l : report()) n += l.find(part) != std::string::npos;
        return n;
    }

    std::string sl, pl;
};

// Collects what the audit trail hands over.
struct Collected : AuditSink {
    AuditStart st;
    std::vector<AuditLeg> legs_seen;
    int pages = 0;
    void start(const AuditStart& s) override { st = s; }
    void legs(std::span<const AuditLeg> page) override {
        ++pages;
        legs_seen.insert(legs_seen.end(), page.begin(), page.end());
    }
    std::vector<std::string> numbers() const {
        std::vector<std::string> v;
        for (const AuditLeg& l : legs_seen) v.push_back(text::trim(l.ntran));
        return v;
    }
};

}  // namespace acc::nominal::testing
