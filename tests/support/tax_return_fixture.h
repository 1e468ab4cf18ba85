// Test fixture of the tax return: the purchase posting company (PlPostingTest: suppliers
// PAPER and HAULAGE, payment type CHQ) with the sales ledger beside it (debtors control,
// analysis code GOODS, customers ACME and BETA, payment type CHQ), tax codes written to
// the code table as the company keeps them, and books made by posting: sales and
// purchase documents through sl_post_invoice / pl_post_invoice, payments through the
// money engines, allocations through sl_allocate / pl_allocate. A closed period is
// written as the tax period end writes it: its "V" record, the ac_rf/ac_rx records of
// what each transaction reported and the marks on the ledgers (close()).
//
//   class MyTest : public acc::testing::TaxReturnTest {};
//   TEST_F(MyTest, ...) {
//       const std::string inv = sale(acme, {{1, "100.00", "20.00"}}, d(2025, 1, 10));
//       tax::Accumulators a = current(d(2025, 1, 1), d(2025, 1, 31));
//   }
//
// Every test ends with the ledger, sales, stock, purchase and tax checks.
#pragma once

#include <string>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "purchase/pl_alloc.h"
#include "sales/sl_alloc.h"
#include "sales/sl_payment.h"
#include "sales/sl_proc.h"
#include "support/pl_posting_fixture.h"
#include "support/sales_check.h"
#include "support/stock_check.h"
#include "support/tax_check.h"
#include "tax/tax_return.h"

namespace acc::testing {

class TaxReturnTest : public PlPostingTest {
public:
    static Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }
    static Decimal n(const char* t) { return Decimal::parse(t); }

    // One tax line of a document: its code, goods and the tax of levels 1 and 2.
    struct Line {
        int code = 1;
        std::string goods = "0", tax1 = "0", tax2 = "0";
    };
    // A tax code as the code table keeps it: rates of levels 1 and 2, the reverse-charge
    // rate and the seven flags (columns 12 to 18 of app_tax_rate, "Y" or blank).
    struct Code {
        int code;
        std::string rate1 = "20", rate2 = "0", reverse = "0";
        std::string flags = "       ";
    };
    // What one transaction reported at a closed period end, line by line.
    struct ReportedLine {
        int code = 1;
        std::string goods = "0", tax1 = "0", tax2 = "0";
    };

protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_to", "sl_ta", "gw_jh", "ac_rf", "ac_rx", "sc_sf",
                              "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc"})
            create(t);
        set_text(data::ac_st::sl_debtors_control, debtors);
        set_text(data::ac_st::nl_default_sales_analysis, sales);
        set_text(data::ac_st::sl_minimum_postings, "N");
        set_slot(frame::counter::sl_transaction, 1);
        tables("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods sold")},
                                {"cd_ncode1", Value(sales)}, {"cd_rate1", Value(Decimal(1))}});
        tables("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                                {"cd_ncode1", Value(bank)}});
        acme = customer("ACME", "Acme Engineering");
        beta = customer("BETA", "Beta Office Supplies");
        tax_codes({{1}, {2, "5"}, {3, "10", "5"}});
        change([&](frame::CompanyContext& c) {
            c.app_tax = "VAT";
            c.app_istax = c.app_istax_pl = true;
            c.app_tax_level = {"VAT", "", "", ""};
        });
        load_tax_codes();
    }
    void TearDown() override {
        acc::testing::expect_sales_consistent(environment());
        acc::testing::expect_stock_consistent(environment());
        acc::testing::expect_tax_consistent(environment());
        PlPostingTest::TearDown();
    }

    // ---- The company.

    // Writes the tax codes to the code table (replacing codes of the same number).
    void tax_codes(const std::vector<Code>& codes) {
        db::Cursor& cd = tables("ac_cd");
        for (const Code& c : codes) {
            cd.set_order(data::ac_cd::by_type_code);
            const std::string key = "T" + text::pad_left(std::to_string(c.code), 2);
            if (cd.seek_exact(key)) cd.delete_record();
            cd.append({{"cd_type", Value("T")}, {"cd_code", Value(text::pad_left(std::to_string(c.code), 2))},
                       {"cd_desc", Value("Code " + std::to_string(c.code))}, {"cd_rate1", Value(n(c.rate1.c_str()))},
                       {"cd_rate2", Value(n(c.rate2.c_str()))}, {"cd_ncode1", Value(tax)},
                       {"cd_ncode2", Value(c.rate2 == "0" ? std::string() : tax)},
                       {"cd_value", Value(n(c.reverse.c_str()))}, {"cd_ncode5", Value(c.flags)}});
        }
        load_tax_codes();
    }
    // The tax level names (app_tax1..4); the code table read again under them.
    void levels(const std::array<std::string, 4>& names) {
        change([&](frame::CompanyContext& c) { c.app_tax_level = names; });
        load_tax_codes();
    }
    void load_tax_codes() {
        change([&](frame::CompanyContext& c) { c.app_tax_tables = frame::tax_get_tables(*ds, c.app_tax_level); });
    }
    void setting(data::NumberSlot slot, int value) {
        db::Cursor& st = tables("ac_st");
        st.go(slot.number);
        st.replace(slot.field_name(), Value(Decimal(value)));
    }
    void schemes(int sales_scheme, int purchase_scheme, bool advances = false) {
        setting(data::ac_st::tax_scheme_sales, sales_scheme);
        setting(data::ac_st::tax_scheme_purchases, purchase_scheme);
        setting(data::ac_st::advance_payments_reporting, advances ? 1 : 0);
    }

    std::string customer(const std::string& accno, const std::string& name) {
        db::Cursor& ac = tables("sl_ac");
        const std::string acode = text::pad_left(std::to_string(++customers_), 8);
        ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(name)},
                   {"ac_addr1", Value("1 High Street")}, {"ac_pcode", Value("AB1 2CD")},
                   {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))}, {"ac_terms", Value(Decimal(30))},
                   {"ac_curr", Value("GBP")}, {"ac_archive", Value("A")}, {"ac_taxref", Value("GB123456789")}});
        return acode;
    }

    // ---- The books, posted.

    // A sales document (type 1 invoice, 2 debit note, 3 credit note: amounts negative),
    // one line per tax line, posted; returns its th_tcode.
    // With `post` false the document is only saved (status "W").
    std::string sale(const std::string& acode, const std::vector<Line>& lines, Date date, int type = 1,
                     const std::string& ref = "INV", bool post = true) {
        db::Cursor& th = tables("sl_th");
        const std::string code = frame::get_new_code(book(), frame::counter::sl_transaction, data::sl_th::by_code, "th_tcode");
        Decimal goods, taxes;
        int k = 0;
        for (const Line& l : lines) {
            const Decimal g = n(l.goods.c_str()), t = (n(l.tax1.c_str()) + n(l.tax2.c_str())).round(2);
            goods += g;
            taxes += t;
            tables("sl_td").append({{"td_tcode", Value(code)}, {"td_line", Value(text::pad_left(std::to_string(++k), 3))},
                                    {"td_qty", Value(Decimal(type == 1 ? 1 : -1))}, {"td_desc", Value("Line " + std::to_string(k))},
                                    {"td_sanal", Value("GOODS")}, {"td_value", Value(g)}, {"td_cvalue", Value(g)}});
            tables("sl_tx").append({{"tx_tcode", Value(code)}, {"tx_tdate", Value(date)},
                                    {"tx_taxcode", Value(text::pad_left(std::to_string(l.code), 2))},
                                    {"tx_goods", Value(g)}, {"tx_cgoods", Value(g)},
                                    {"tx_tax1", Value(n(l.tax1.c_str()))}, {"tx_tax2", Value(n(l.tax2.c_str()))}});
        }
        const Decimal value = (goods + taxes).round(2);
        th.append({{"th_tcode", Value(code)}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(type))},
                   {"th_hist", Value(!post ? "W" : value.is_zero() ? "H" : "C")}, {"th_source", Value(Decimal(1))},
                   {"th_ref", Value(ref + code.substr(5))}, {"th_desc", Value("Sale")}, {"th_tdate", Value(date)},
                   {"th_value", Value(value)}, {"th_tax", Value(taxes)}, {"th_ostdg", Value(value)},
                   {"th_curr", Value("GBP")}, {"th_cvalue", Value(value)}});
        if (!post) return code;
        auto r = sales::sl_post_invoice(book(), code, "N");
        EXPECT_TRUE(r) << r.reason();
        return code;
    }
    // A purchase document, posted (PlPostingTest::posted): goods to purchases, tax to the
    // tax account.
    std::string purchase(const std::string& acode, const std::vector<Line>& lines, Date date, int type = 1) {
        Doc doc{.acode = acode, .type = type, .date = date};
        doc.ref = "SUP" + std::to_string(++purchases_);
        for (const Line& l : lines) {
            doc.lines.push_back({l.goods, "MATS", type == 1 ? "1" : "-1", "Line", text::pad_left(std::to_string(l.code), 2)});
            doc.taxes.push_back({.code = l.code, .goods = l.goods, .tax1 = l.tax1, .tax2 = l.tax2});
        }
        return posted(doc);
    }
    // A customer's payment of `amount` (positive), with the tax within it paid in advance.
    std::string receipt(const std::string& acode, const char* amount, Date date, const char* advttr = "0") {
        sales::MoneyEntry e;
        e.acode = acode;
        e.date = date;
        e.ptype = "CHQ";
        e.curr = "GBP";
        e.ref = "R" + std::to_string(++receipts_);
        e.amount = n(amount);
        e.advttr = n(advttr);
        auto r = sales::sl_money_save(book(), e);
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }
    // A payment to a supplier, with the tax paid in advance.
    std::string paid(const std::string& acode, const char* amount, Date date, const char* advttr = "0") {
        purchase::PlMoneyEntry e = entry(acode, amount, date);
        e.advttr = n(advttr);
        auto r = purchase::pl_money_save(book(), e);
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }
    void sl_allocate(const std::string& from, const std::string& to, const char* amount, Date on) {
        auto r = sales::sl_allocate(book(), from, to, n(amount), on);
        EXPECT_TRUE(r) << r.reason();
    }
    void pl_allocate(const std::string& from, const std::string& to, const char* amount, Date on) {
        auto r = purchase::pl_allocate(book(), from, to, n(amount), on);
        EXPECT_TRUE(r) << r.reason();
    }

    // ---- Closed periods, as the tax period end leaves them.

    // The period end's "V" record with the schemes and switches it was made under.
    void period_end(Date end, int sales_scheme, int purchase_scheme, bool advances = false,
                    const char* flat_rate = "0", const char* post_vat_adjust = "0") {
        tables("ac_cd").append({{"cd_type", Value("V")}, {"cd_code", Value(end.dtos())},
                                {"cd_desc", Value(end.dtoc(DateFormat{}))}, {"cd_date2", Value(end)},
                                {"cd_rate1", Value(Decimal(sales_scheme))}, {"cd_rate2", Value(Decimal(purchase_scheme))},
                                {"cd_rate3", Value(n(flat_rate))}, {"cd_rate8", Value(n(post_vat_adjust))},
                                {"cd_rate", Value(Decimal(advances ? 1 : 0))}, {"cd_value", Value(Decimal(1))}});
        setting_date(data::ac_st::tax_last_period_end, end);
    }
    // What transaction `tcode` of ledger "S" or "P" reported at the period end `end`: its
    // ac_rf record and ac_rx lines, and the marks on its header and tax lines.
    void reported(const char* ledger, const std::string& tcode, Date end, const std::vector<ReportedLine>& lines) {
        const std::string p = std::string(ledger) == "S" ? "sl" : "pl";
        db::Cursor& th = tables((p + "_th").c_str());
        th.set_order(p == "sl" ? data::sl_th::by_code : data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(tcode)) << tcode;
        Decimal value, amnt;
        db::Cursor& tx = tables((p + "_tx").c_str());
        tx.set_order(p == "sl" ? data::sl_tx::by_transaction : data::pl_tx::by_tran_code);
        for (const ReportedLine& l : lines) {
            const Decimal g = n(l.goods.c_str()), t1 = n(l.tax1.c_str()), t2 = n(l.tax2.c_str());
            const std::string code = text::pad_left(std::to_string(l.code), 2);
            tables("ac_rx").append({{"rx_type", Value(ledger)}, {"rx_pdate", Value(end)}, {"rx_tcode", Value(tcode)},
                                    {"rx_taxcode", Value(code)}, {"rx_goods", Value(g)}, {"rx_tax1", Value(t1)},
                                    {"rx_tax2", Value(t2)}});
            value = (value + g + t1 + t2).round(2);
            amnt = (amnt + t1 + t2).round(2);
            ASSERT_TRUE(tx.seek_exact(tcode + code)) << tcode << code;
            tx.replace({{"tx_tpegds", Value((tx.number("tx_tpegds") + g).round(2))},
                        {"tx_tpetx1", Value((tx.number("tx_tpetx1") + t1).round(2))},
                        {"tx_tpetx2", Value((tx.number("tx_tpetx2") + t2).round(2))}});
        }
        const int type = static_cast<int>(th.number("th_type").to_int64());
        tables("ac_rf").append({{"rf_type", Value(ledger)}, {"rf_trntype", Value(Decimal(type))}, {"rf_tcode", Value(tcode)},
                                {"rf_acode", Value(th.text("th_acode"))}, {"rf_tdate", Value(th.date("th_tdate"))},
                                {"rf_pdate", Value(end)}, {"rf_value", Value(value)}, {"rf_mat", Value(Decimal(type))},
                                {"rf_amnt", Value(amnt)}});
        th.replace({{"th_taxrep", Value(end)}, {"th_tpeval", Value((th.number("th_tpeval") + value).round(2))},
                    {"th_tpetax", Value((th.number("th_tpetax") + amnt).round(2))}});
    }
    // An advance record: payment `tcode` unallocated by `unallocated` (positive) at `end`,
    // `tax` of it paid in advance.
    void advance_record(const char* ledger, const std::string& tcode, Date end, const char* unallocated, const char* tax) {
        const std::string p = std::string(ledger) == "S" ? "sl" : "pl";
        db::Cursor& th = tables((p + "_th").c_str());
        th.set_order(p == "sl" ? data::sl_th::by_code : data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(tcode)) << tcode;
        tables("ac_rf").append({{"rf_type", Value(ledger)}, {"rf_trntype", Value(Decimal(4))}, {"rf_tcode", Value(tcode)},
                                {"rf_acode", Value(th.text("th_acode"))}, {"rf_tdate", Value(th.date("th_tdate"))},
                                {"rf_pdate", Value(end)}, {"rf_value", Value(n(unallocated))},
                                {"rf_mat", Value(Decimal(0))}, {"rf_amnt", Value(n(tax))}});
    }
    Decimal sales_ostdg(const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(data::sl_th::by_code);
        return th.seek_exact(code) ? th.number("th_ostdg") : Decimal(0);
    }
    void setting_date(data::DateSlot slot, Date v) {
        db::Cursor& st = tables("ac_st");
        st.go(slot.number);
        st.replace(slot.field_name(), Value(v));
    }

    // ---- The run.

    tax::ReturnRun run_of(Date from, Date to) {
        tax::ReturnRun run{.m_date1 = from, .m_date2 = to};
        auto ok = tax::read_period_settings(book(), run);
        EXPECT_TRUE(ok) << ok.reason();
        return run;
    }
    // The accumulators of both ledger passes, computing only.
    tax::Accumulators passes(Date from, Date to) {
        const tax::ReturnRun run = run_of(from, to);
        tax::Accumulators acc;
        tax::NullWriter quiet;
        tax::sales_pass(book(), run, acc, quiet);
        tax::purchase_pass(book(), run, acc, quiet);
        return acc;
    }

    std::string acme, beta;  // customers' internal codes

private:
    int customers_ = 0, purchases_ = 0, receipts_ = 0;
};

}  // namespace acc::testing
