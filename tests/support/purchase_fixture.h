// Test fixture of the purchase ledger through a book and no session (engine calls).
//
// The nominal test company (support of tests/nominal: bank, sales tax 2200, periods for
// 2024 and 2025) with the purchase ledger's tables and settings: creditors control 2100
// (slot 54), early settlement discount taken 4010 (slot 56), construction-industry
// deductions 2300, purchases 5100, carriage 5200 and a reduced tax account 2210;
// purchase analysis codes MATS (5100), CARR (5200) and NOACCT (no account); tax codes
// 1 (20% on 2200), 2 (5% on 2210) and 3 (a level 1 and a level 2 both on 2200);
// suppliers PAPER (30 days' credit) and HAULAGE (no credit). Documents are written as
// the purchase document window saves them for posting (document()); every test ends
// with the purchase and the ledger check.
//
//   class MyTest : public acc::testing::PurchaseBookTest {};
//   TEST_F(MyTest, ...) { const std::string code = document({.acode = paper, .lines = {{"100.00"}}, ...}); }
#pragma once

#include <string>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables.h"
#include "data/tables_pl_po.h"
#include "frame/procs/codes.h"
#include "support/nominal_fixture.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "support/purchase_check.h"

namespace acc::testing {

class PurchaseBookTest : public nominal::testing::NominalBookTest {
public:
    struct Line {
        std::string value;           // td_value ("100.00")
        std::string panal = "MATS";  // td_sanal: the purchase analysis code
        std::string qty = "1";
        std::string desc = "Goods";
        std::string taxcode = " 1";
    };
    struct Tax {
        int code = 1;
        std::string goods = "0";  // tx_goods
        std::string tax1 = "0", tax2 = "0";
    };
    struct Doc {
        std::string acode;
        int type = 1;  // 1 invoice, 2 debit note, 3 credit note
        std::vector<Line> lines = {};
        std::vector<Tax> taxes = {};
        std::string adisc = "0", cisded = "0";
        std::string curr = "GBP";
        std::string ref = "SUP-INV1";
        std::string desc = "Document";
        std::string hist = {};  // empty: as saved for posting ("C", or "H" when nothing is owed)
        Date date = Date::from_ymd(2025, 3, 10);
    };

protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to", "pl_ap"}) create(t);
        creditors = add_account("2100", "Creditors control", nominal::liability);
        discount_taken = add_account("4010", "Discounts received", nominal::income);
        cis = add_account("2300", "CIS deductions", nominal::liability);
        purchases = add_account("5100", "Purchases", nominal::expense);
        carriage = add_account("5200", "Carriage", nominal::expense);
        tax2 = add_account("2210", "Sales tax (reduced)", nominal::liability);
        // The counters first: set_slot writes a slot's text too, and the supplier counter
        // shares slot 56 with the early settlement account.
        for (auto slot : {data::counter::pl_transaction, data::counter::pl_remittance, data::counter::pl_account})
            set_slot(slot, 1);
        set_text(data::ac_st::pl_creditors_control, creditors);
        set_text(data::ac_st::pl_esd_account, discount_taken);
        analysis_code("MATS", purchases, "Materials");
        analysis_code("CARR", carriage, "Carriage");
        analysis_code("NOACCT", "", "No purchase account");
        change([&](frame::CompanyContext& c) {
            c.app_tax_short = "VAT";
            three_tax_codes(c, tax, tax2);
        });
        paper = supplier("PAPER", "Fenwick Paper Mills", 2, 30);
        haulage = supplier("HAULAGE", "Greystone Logistics", 1, 0);
    }
    void TearDown() override {
        if (check_purchases) acc::testing::expect_purchase_consistent(environment(), purchase_check);
        NominalBookTest::TearDown();
    }

    // The text of a settings slot, its number left as it is.
    void set_text(data::TextSlot slot, const std::string& text) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(text));
    }

    void analysis_code(const std::string& code, const std::string& purchase_ac, const std::string& desc) {
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        cd.append({{"cd_type", Value("R")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                   {"cd_ncode1", Value(purchase_ac)}});
    }

    // A supplier with the next internal code from its counter; returns that code.
    std::string supplier(const std::string& accno, const std::string& name, int termst, int terms) {
        db::Cursor& ac = tables("pl_ac");  // open for the counter's check of the codes in use
        const std::string acode = frame::get_new_code(book(), data::counter::pl_account, data::pl_ac::by_code, "ac_acode");
        ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(name)},
                                {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(termst))},
                                {"ac_terms", Value(Decimal(terms))}, {"ac_curr", Value("GBP")}});
        return acode;
    }

    // Writes a document as the purchase document window saves it for posting: its lines,
    // its tax rows and its header (th_value from them); returns its th_tcode.
    std::string document(const Doc& d) {
        db::Cursor& th = tables("pl_th");
        const std::string code =
            frame::get_new_code(book(), data::counter::pl_transaction, data::pl_th::by_code, "th_tcode");
        Decimal lines, tax;
        int n = 0;
        for (const Line& l : d.lines) {
            lines += Decimal::parse(l.value);
            tables("pl_td").append({{"td_tcode", Value(code)}, {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                                    {"td_qty", Value(Decimal::parse(l.qty))}, {"td_desc", Value(l.desc)},
                                    {"td_sanal", Value(l.panal)}, {"td_taxcode", Value(l.taxcode)},
                                    {"td_value", Value(Decimal::parse(l.value))},
                                    {"td_cvalue", Value(Decimal::parse(l.value))}});
        }
        if (d.lines.empty()) tables("pl_td").append({{"td_tcode", Value(code)}, {"td_line", Value("  1")}});
        for (const Tax& t : d.taxes) {
            tax += Decimal::parse(t.tax1) + Decimal::parse(t.tax2);
            tables("pl_tx").append({{"tx_tcode", Value(code)}, {"tx_tdate", Value(d.date)},
                                    {"tx_taxcode", Value(text::pad_left(std::to_string(t.code), 2))},
                                    {"tx_goods", Value(Decimal::parse(t.goods))},
                                    {"tx_cgoods", Value(Decimal::parse(t.goods))},
                                    {"tx_tax1", Value(Decimal::parse(t.tax1))},
                                    {"tx_tax2", Value(Decimal::parse(t.tax2))}});
        }
        const Decimal value = (lines - Decimal::parse(d.adisc) + tax).round(2);
        const Decimal ostdg = (value - Decimal::parse(d.cisded)).round(2);
        const std::string hist = !d.hist.empty() ? d.hist : ostdg.is_zero() ? "H" : "C";
        th.append({{"th_tcode", Value(code)}, {"th_acode", Value(d.acode)},
                                {"th_type", Value(Decimal(d.type))}, {"th_hist", Value(hist)},
                                {"th_ref", Value(d.ref)}, {"th_desc", Value(d.desc)}, {"th_tdate", Value(d.date)},
                                {"th_value", Value(value)}, {"th_tax", Value(tax)},
                                {"th_ostdg", Value(hist == "C" || hist == "H" ? ostdg : Decimal(0))},
                                {"th_adisc", Value(Decimal::parse(d.adisc))},
                                {"th_cisded", Value(Decimal::parse(d.cisded))}, {"th_curr", Value(d.curr)},
                                {"th_cvalue", Value(value)}, {"th_ctax", Value(tax)}});
        return code;
    }

    // Every row of the tables, in record order, as text: equal before and after a step
    // that must write nothing.
    std::string snapshot(std::initializer_list<const char*> tables) {
        return table_text(environment(), {tables.begin(), tables.end()});
    }

    // The fixture's data session's cursor on a table, opened on first use.
    db::Cursor& tables(const char* table) { return ds->is_open(table) ? ds->get(table) : ds->open(table); }

    std::string creditors, discount_taken, cis, purchases, carriage, tax2;
    std::string paper, haulage;  // internal codes
    bool check_purchases = true;  // off only in a test that plants a fault on purpose
    acc::testing::PurchaseCheckOptions purchase_check;
};

}  // namespace acc::testing
