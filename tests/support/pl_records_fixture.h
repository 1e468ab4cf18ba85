// Engine tests of the purchase ledger's records and look-ups: the nominal fixture's
// company with the supplier, turnover, transaction and customer tables, the general
// codes a supplier names (country GBR, currencies GBP and EUR, payment type CHQ, tax
// code 1, analysis code PURCH, department NORTH), the diary, and helpers that write
// suppliers and read them back as stored. No session is built.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/company/company_key.h"
#include "support/nominal_fixture.h"
#include "platform/sys/text.h"

namespace acc::purchase::testing {

using nominal::testing::d;

class PlRecordsTest : public nominal::testing::NominalBookTest {
protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        for (const char* t : {"pl_ac", "pl_to", "pl_th", "sl_ac", "ac_dr", "ac_dt"}) create(t);
        change([](frame::CompanyContext& c) {
            c.app_iso3166_3 = "GBR";
            c.app_year = "2025";
            c.app_tax_short = "VAT";
        });
        db::Cursor& cd = ds->get("ac_cd");
        for (auto [type, code, desc] : std::initializer_list<std::array<const char*, 3>>{
                 {"U", "GBR", "United Kingdom"}, {"U", "FRA", "France"},   {"C", "GBP", "Pounds sterling"},
                 {"Y", "CHQ", "Cheque"},         {"T", " 1", "Standard"}, {"R", "PURCH", "Purchases"},
                 {"D", "NORTH", "North"}})
            cd.append({{"cd_type", Value(type)}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                       {"cd_value", Value(Decimal(1))}});
        set_slot(data::counter::pl_account, 1);
        set_slot(data::counter::diary, 1);
    }

    // Gives the company a data key that opens on this installation.
    void with_data_key() {
        set_slot(data::ac_st::company_data_key, 0,
                 frame::seal_company_data_key(environment().folders().system, frame::make_company_data_key()));
    }

    // A customer the supplier can be linked to; its internal code.
    std::string add_customer(const std::string& accno, const std::string& acode) {
        (ds->is_open("sl_ac") ? ds->get("sl_ac") : ds->open("sl_ac")).append(
            {{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value("Customer " + accno)}});
        return acode;
    }

    // The stored record of a table by its key in `order`, every field as text (memo and
    // numbers as displayed), read in a session of its own.
    std::map<std::string, std::string> stored(const std::string& table, const db::IndexOrder& order,
                                              const std::string& key) {
        db::DataSession s(environment());
        db::Cursor& c = s.open(table);
        c.set_order(order);
        std::map<std::string, std::string> out;
        if (!c.seek_exact(key)) return out;
        for (const db::FieldDef& f : c.def().fields) {
            const Value v = c.get(f.name);
            out[f.name] = v.kind() == Value::Kind::Text ? v.text() : v.to_display();
        }
        return out;
    }
    std::map<std::string, std::string> supplier_row(const std::string& acode) {
        return stored("pl_ac", data::pl_ac::by_code, text::pad_left(text::trim(acode), 8));
    }
    std::string supplier_field(const std::string& acode, const std::string& field) {
        return text::trim(supplier_row(acode)[field]);
    }

    // The diary entries of a supplier: brief | notes, in the order written.
    std::vector<std::string> diary(const std::string& acode) {
        db::DataSession s(environment());
        db::Cursor& dr = s.open("ac_dr");
        dr.set_order(0);
        std::vector<std::string> out;
        for (dr.go_top(); !dr.eof(); dr.skip())
            if (dr.trimmed("dr_ledger") == "P" && text::trim(dr.text("dr_acode")) == text::trim(acode))
                out.push_back(dr.trimmed("dr_brief") + " | " + text::trim(dr.text("dr_notes")));
        return out;
    }
};

}  // namespace acc::purchase::testing
