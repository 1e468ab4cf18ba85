// Test fixture of the sales and purchase ledgers' transactions: the frame fixture's
// company with its customer and supplier accounts and transaction headers (sl_ac,
// sl_th, pl_ac, pl_th), three customers and two suppliers, and a small ledger of
// invoices, debit and credit notes and payments from November 2024 to March 2025,
// crossing the year end, with net, tax and cost amounts, due and last-allocation
// dates and some records that never count (deleted, saved, proforma). Every settled or
// part-settled sale has the payments and allocations (sl_ta) that settle it, and each
// customer's balance is its open items. The clock stands on 14 March 2025. Tests add rows
// of their own with sale(), allocate() and purchase().
//
//   class MyTest : public acc::testing::SalesLedgerTest {};
//   TEST_F(MyTest, ...) { ...; db::Cursor& th = ds->get("sl_th"); th.go(rec.inv_c1_dec); }
//
// Signs are the ledgers': invoices positive; debit notes, credit notes and payments
// negative. Status "C" is posted and outstanding, "H" posted and fully allocated.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/tables.h"
#include "data/tables_sl.h"
#include "support/nominal_fixture.h"
#include "support/ledger_check.h"
#include "support/sales_check.h"
#include "support/stock_check.h"
#include "support/frame_fixture.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::testing {

using frame::testing::change_company;

class SalesLedgerTest : public frame::testing::FrameTest {
public:
    static Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

    // Transaction types of both ledgers.
    static constexpr int invoice = 1, debit_note = 2, credit_note = 3, payment = 4;

    // One header row. Amounts as text ("120.00"); an empty ostdg means the whole value
    // for status "C" and 0 for every other status.
    struct Tran {
        std::string acode;
        std::string hist;
        int type = invoice;
        Date tdate;
        std::string ref;
        std::string desc;
        std::string value = "0";
        std::string tax = "0";
        std::string cost = "0";  // sales only
        std::string ostdg = {};
        Date pdate = {};  // payment due (sales only)
        Date ldate = {};  // last allocation
        std::string po_ref = {};  // our order reference (purchases only)
    };

    // Record numbers of the standard ledger's rows, by what they are.
    struct SalesRows {
        int64_t c1_nov_inv, c1_dec_inv, c1_dec_cn, c1_dec_pay, c2_dec_inv_last_day, c1_jan_inv_first_day,
            c2_jan_dn, c3_jan_inv, c2_jan_inv_same_day, c1_jan_deleted, c2_jan_saved, c2_jan_proforma,
            c3_feb_inv_10, c3_feb_inv_15, c1_feb_first_next, c1_mar_inv;
        // The payments that settle them.
        int64_t c1_dec_pay_nov, c1_feb_pay_jan, c3_feb_pay_jan, c3_feb_pay_10, c3_feb_pay_15;
    };
    struct PurchaseRows {
        int64_t s1_dec_inv, s1_dec_pay, s1_jan_inv, s1_jan_cn, s2_jan_inv, s1_jan_deleted, s1_feb_inv;
    };

protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tx", "sl_ta", "pl_ac", "pl_th"}) create(t);
        app->errors.warnings_shown = false;
        app->program.clock = [] { return DateTime(d(2025, 3, 14), 10 * 3600); };
        ds = std::make_unique<db::DataSession>(app->environment());
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tx", "sl_ta", "pl_ac", "pl_th"}) ds->open(t);

        c1 = add_customer("ABB001", "Abbott Office Supplies");
        c2 = add_customer("BRI002", "Brightwater Engineering Services Limited");
        c3 = add_customer("CAR003", "Carter & Sons");
        s1 = add_supplier("FEN001", "Fenwick Paper Mills");
        s2 = add_supplier("GRE002", "Greystone Logistics");
        write_standard_ledger();
    }
    void TearDown() override {
        app->release_all();
        ds.reset();
        acc::testing::expect_sales_consistent(app->environment(), sales_check);
        acc::testing::expect_ledger_consistent(app->environment());
        acc::testing::expect_stock_consistent(app->environment());
        FrameTest::TearDown();
    }

    // A customer or supplier with the next internal code (a right-aligned number);
    // returns the internal code.
    std::string add_customer(const std::string& accno, const std::string& name) {
        return add_account("sl_ac", accno, name);
    }
    std::string add_supplier(const std::string& accno, const std::string& name) {
        return add_account("pl_ac", accno, name);
    }

    // A sales or purchase header; returns its record number. A sales document (invoice,
    // debit or credit note, types 1 to 3 and 11 to 13) gets one line of its net and one
    // tax row of its tax (code 1 at 20%);
    // a sale of status "C" adds what it leaves outstanding to its customer's balance.
    int64_t sale(const Tran& t) {
        const int64_t rec = write("sl_th", t);
        db::Cursor& th = ds->get("sl_th");
        const std::string tcode = th.text("th_tcode");
        if (t.hist == "C") add_to_balance(t.acode, th.number("th_ostdg"));
        if ((t.type >= invoice && t.type <= credit_note) || (t.type >= 11 && t.type <= 13)) {
            const Decimal tax = Decimal::parse(t.tax), net = (Decimal::parse(t.value) - tax).round(2);
            ds->get("sl_td").append({{"td_tcode", Value(tcode)}, {"td_line", Value(std::string("  1"))},
                                     {"td_qty", Value(Decimal(1))}, {"td_desc", Value(t.desc)},
                                     {"td_value", Value(net)}, {"td_cvalue", Value(net)}});
            ds->get("sl_tx").append({{"tx_tcode", Value(tcode)}, {"tx_tdate", Value(t.tdate)},
                                     {"tx_taxcode", Value(std::string(" 1"))}, {"tx_rate1", Value(Decimal(20))},
                                     {"tx_goods", Value(net)}, {"tx_cgoods", Value(net)}, {"tx_tax1", Value(tax)},
                                     {"tx_ctax1", Value(tax)}});
        }
        th.go(rec);
        return rec;
    }
    // Sale `from` (a payment or credit) settles `amount` (its own sign: "-96.00") of sale
    // `to`, dated `on`: the allocation row only; the headers are written settled already.
    void allocate(int64_t from, int64_t to, const std::string& amount, Date on) {
        db::Cursor& th = ds->get("sl_th");
        th.go(from);
        const std::string from_code = th.text("th_tcode");
        const Date from_date = th.date("th_tdate");
        th.go(to);
        ds->get("sl_ta").append({{"ta_tcode", Value(from_code)}, {"ta_atran", Value(th.text("th_tcode"))},
                                 {"ta_tdate", Value(from_date)}, {"ta_date", Value(on)}, {"ta_cdate", Value(on)},
                                 {"ta_value", Value(Decimal::parse(amount))}});
    }
    int64_t purchase(const Tran& t) { return write("pl_th", t); }

    std::unique_ptr<db::DataSession> ds;
    std::string c1, c2, c3, s1, s2;  // internal codes
    SalesRows sl{};
    PurchaseRows pl{};
    acc::testing::SalesCheckOptions sales_check;

    // Moves a customer's balance by `amount` (a test's own change of its open items).
    void add_to_balance(const std::string& acode, const Decimal& amount) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        if (ac.seek_exact(acode)) ac.replace("ac_balance", Value((ac.number("ac_balance") + amount).round(2)));
    }

    std::string add_account(const char* table, const std::string& accno, const std::string& name) {
        const std::string acode = text::pad_left(std::to_string(++accounts_), 8);
        ds->get(table).append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(name)}});
        return acode;
    }

    int64_t write(const char* table, const Tran& t) {
        const bool sales = std::string(table) == "sl_th";
        const std::string tcode = text::pad_left(std::to_string(++(sales ? sales_codes_ : purchase_codes_)), 8);
        const Decimal value = Decimal::parse(t.value);
        const Decimal ostdg = !t.ostdg.empty() ? Decimal::parse(t.ostdg) : t.hist == "C" ? value : Decimal(0);
        std::vector<db::Assignment> v = {{"th_tcode", Value(tcode)},
                                         {"th_acode", Value(t.acode)},
                                         {"th_hist", Value(t.hist)},
                                         {"th_type", Value(Decimal(t.type))},
                                         {"th_tdate", Value(t.tdate)},
                                         {"th_ref", Value(t.ref)},
                                         {"th_desc", Value(t.desc)},
                                         {"th_value", Value(value)},
                                         {"th_tax", Value(Decimal::parse(t.tax))},
                                         {"th_ostdg", Value(ostdg)},
                                         {"th_ldate", Value(t.ldate)}};
        if (sales) {
            v.emplace_back("th_cost", Value(Decimal::parse(t.cost)));
            v.emplace_back("th_pdate", Value(t.pdate));
        } else {
            v.emplace_back("th_po_ref", Value(t.po_ref));
        }
        db::Cursor& th = ds->get(table);
        th.append(v);
        return th.recno();
    }

    void write_standard_ledger() {
        // Sales, month by month.
        sl.c1_nov_inv = sale({c1, "H", invoice, d(2024, 11, 30), "INV0990", "Paper and toner", "60.00", "10.00",
                              "20.00", "", d(2024, 12, 30), d(2024, 12, 15)});
        sl.c1_dec_inv = sale({c1, "H", invoice, d(2024, 12, 5), "INV1001", "Desks", "120.00", "20.00", "60.00", "",
                              d(2025, 1, 4), d(2024, 12, 20)});
        sl.c1_dec_cn = sale({c1, "H", credit_note, d(2024, 12, 18), "CRN0001", "Desk returned", "-24.00", "-4.00",
                             "-12.00", "", {}, d(2024, 12, 20)});
        sl.c1_dec_pay = sale({c1, "H", payment, d(2024, 12, 20), "BACS", "Payment", "-96.00", "0.00", "0", "", {},
                              d(2024, 12, 20)});
        sl.c2_dec_inv_last_day = sale({c2, "C", invoice, d(2024, 12, 31), "INV1002", "Pump overhaul", "240.00",
                                       "40.00", "100.00", "", d(2025, 1, 30)});
        sl.c1_jan_inv_first_day = sale({c1, "C", invoice, d(2025, 1, 1), "INV1003", "Chairs", "600.00", "100.00",
                                        "250.00", "300.00", d(2025, 1, 31), d(2025, 2, 10)});
        sl.c2_jan_dn = sale({c2, "C", debit_note, d(2025, 1, 15), "DBN0001", "Carriage charged", "-12.00", "-2.00"});
        sl.c3_jan_inv = sale({c3, "H", invoice, d(2025, 1, 15), "INV1004", "Shelving", "360.00", "60.00", "0", "",
                              d(2025, 2, 14), d(2025, 2, 14)});
        sl.c2_jan_inv_same_day = sale({c2, "C", invoice, d(2025, 1, 15), "INV0999", "Valve set", "48.00", "8.00",
                                       "30.00", "", d(2025, 2, 14)});
        sl.c1_jan_deleted = sale({c1, "D", invoice, d(2025, 1, 20), "INV1005", "Cancelled", "999.00", "166.50"});
        sl.c2_jan_saved = sale({c2, "W", invoice, d(2025, 1, 21), "", "Not yet posted", "500.00", "83.33"});
        sl.c2_jan_proforma = sale({c2, "P", invoice, d(2025, 1, 22), "PRO0001", "Proforma", "700.00", "116.67"});
        sl.c3_feb_inv_10 = sale({c3, "H", invoice, d(2025, 2, 1), "INV1006", "Racking", "1200.00", "200.00",
                                 "700.00", "", d(2025, 3, 3), d(2025, 2, 11)});
        sl.c3_feb_inv_15 = sale({c3, "H", invoice, d(2025, 2, 10), "INV1007", "Racking fixings", "1234567.89",
                                 "205761.32", "1000000.00", "", d(2025, 3, 12), d(2025, 2, 25)});
        sl.c1_feb_first_next = sale({c1, "C", invoice, d(2025, 2, 1), "INV1008", "Lamps", "36.00", "6.00", "12.00",
                                     "", d(2025, 3, 3)});
        sl.c1_mar_inv = sale({c1, "C", invoice, d(2025, 3, 3), "INV1009", "Filing cabinets", "480.00", "80.00",
                              "200.00", "", d(2025, 4, 2)});

        // What settled them, each on its invoice's last allocation date.
        sl.c1_dec_pay_nov = sale({c1, "H", payment, d(2024, 12, 15), "BACS", "Payment", "-60.00", "0.00", "0", "", {},
                                  d(2024, 12, 15)});
        sl.c1_feb_pay_jan = sale({c1, "H", payment, d(2025, 2, 10), "BACS", "Payment", "-300.00", "0.00", "0", "",
                                  {}, d(2025, 2, 10)});
        sl.c3_feb_pay_jan = sale({c3, "H", payment, d(2025, 2, 14), "CHQ", "Payment", "-360.00", "0.00", "0", "", {},
                                  d(2025, 2, 14)});
        sl.c3_feb_pay_10 = sale({c3, "H", payment, d(2025, 2, 11), "BACS", "Payment", "-1200.00", "0.00", "0", "", {},
                                 d(2025, 2, 11)});
        sl.c3_feb_pay_15 = sale({c3, "H", payment, d(2025, 2, 25), "BACS", "Payment", "-1234567.89", "0.00", "0", "",
                                 {}, d(2025, 2, 25)});
        allocate(sl.c1_dec_pay_nov, sl.c1_nov_inv, "-60.00", d(2024, 12, 15));
        allocate(sl.c1_dec_cn, sl.c1_dec_inv, "-24.00", d(2024, 12, 20));
        allocate(sl.c1_dec_pay, sl.c1_dec_inv, "-96.00", d(2024, 12, 20));
        allocate(sl.c1_feb_pay_jan, sl.c1_jan_inv_first_day, "-300.00", d(2025, 2, 10));
        allocate(sl.c3_feb_pay_jan, sl.c3_jan_inv, "-360.00", d(2025, 2, 14));
        allocate(sl.c3_feb_pay_10, sl.c3_feb_inv_10, "-1200.00", d(2025, 2, 11));
        allocate(sl.c3_feb_pay_15, sl.c3_feb_inv_15, "-1234567.89", d(2025, 2, 25));

        // Purchases.
        pl.s1_dec_inv = purchase({s1, "H", invoice, d(2024, 12, 10), "  FP-2024-00991", "Copier paper", "480.00",
                                  "80.00", "0", "", {}, d(2024, 12, 28), "PO1001"});
        pl.s1_dec_pay = purchase({s1, "H", payment, d(2024, 12, 28), "CHQ 1001", "Payment", "-480.00", "0.00", "0",
                                  "", {}, d(2024, 12, 28)});
        pl.s1_jan_inv = purchase({s1, "C", invoice, d(2025, 1, 9), "FP-1002", "Card stock", "240.00", "40.00", "0",
                                  "", {}, {}, "PO1002"});
        pl.s1_jan_cn = purchase({s1, "C", credit_note, d(2025, 1, 9), "FP-C-7", "Damaged reams", "-48.00", "-8.00"});
        pl.s2_jan_inv = purchase({s2, "C", invoice, d(2025, 1, 12), "GL77", "Haulage", "1200.00", "200.00", "0", "",
                                  {}, {}, "PO1003"});
        pl.s1_jan_deleted = purchase({s1, "D", invoice, d(2025, 1, 20), "FP-1003", "Entered twice", "240.00", "40.00"});
        pl.s1_feb_inv = purchase({s1, "C", invoice, d(2025, 2, 3), "FP-1004", "Envelopes", "72.00", "12.00"});
    }

    int accounts_ = 0, sales_codes_ = 0, purchase_codes_ = 0;
};


// ---- Posting sales documents, through a book and no session (engine tests).
//
// The nominal test company (support of tests/nominal: bank, debtors 1100, sales 4000,
// tax 2200 and suspense 9999, periods for 2024 and 2025) with the sales ledger's tables
// and settings: internal sales control 2400, discount 4009, construction-industry
// deductions 1610, stock 1001, cost of sales 5000, labour 4200, services 4100 and a
// second tax account 2210; sales analysis codes GOODS (sales 4000, stock 1001, cost of
// sales 5000), LABOUR, SERVICE, NOCOST (stock account but no cost of sales) and
// NOACCT (no sales account); tax codes 1 (20% on 2200), 2 (5% on 2210) and 3 (a level
// 1 and a level 2 both on 2200); customers CASH (terms type 1), TERMS (30 days) and
// INTERNAL (status 5). Documents are written as the document form saves them
// (document()); every test ends with the sales, the stock and the ledger check.
class SalesBookTest : public nominal::testing::NominalBookTest {
public:
    struct Line {
        std::string value;            // td_value ("100.00")
        std::string sanal = "GOODS";  // td_sanal
        std::string qty = "1";
        std::string desc = "Goods";
    };
    struct Cost {
        std::string value;
        std::string sanal = "GOODS";
        std::string desc = "Cost";
    };
    struct Tax {
        int code = 1;
        std::string tax1 = "0", tax2 = "0";
    };
    struct Doc {
        std::string acode;
        int type = 1;
        std::vector<Line> lines = {};
        std::vector<Tax> taxes = {};
        std::vector<Cost> costs = {};
        std::string adisc = "0", disc = "0", cisded = "0", cisrte = "0";
        std::string curr = "GBP";
        std::string ref = "INV1";
        std::string desc = "Document";
        std::string xref = {};
        int source = 1;
        std::string hist = {};  // empty: as saved for posting ("C", or "H" when nothing is due)
        Date date = Date::from_ymd(2025, 3, 10);
    };

protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_to", "sl_ta", "gw_jh"}) create(t);
        // The sales ledger's slots run to 458, as a new company's do.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 458;) st.append({});
        internal_control = add_account("2400", "Internal sales control", nominal::liability);
        discount = add_account("4009", "Discounts allowed", nominal::income);
        cis = add_account("1610", "CIS deductions", nominal::asset);
        stock = add_account("1001", "Stock", nominal::asset);
        cost_of_sales = add_account("5000", "Cost of sales", nominal::expense);
        labour = add_account("4200", "Labour", nominal::income);
        services = add_account("4100", "Services", nominal::income);
        tax2 = add_account("2210", "Sales tax (reduced)", nominal::liability);
        set_text(data::ac_st::sl_debtors_control, debtors);
        set_text(data::ac_st::sl_internal_control, internal_control);
        set_text(data::ac_st::sl_discount_account, discount);
        set_text(data::ac_st::sl_cis_account, cis);
        set_text(data::ac_st::nl_default_sales_analysis, sales);
        minimum_postings(false);
        set_slot(frame::counter::sl_transaction, 1);
        analysis_code("GOODS", sales, stock, cost_of_sales, 1, "Goods sold");
        analysis_code("LABOUR", labour, "", "", 2, "Labour");
        analysis_code("SERVICE", services, "", "", 3, "Services");
        analysis_code("NOCOST", sales, stock, "", 1, "No cost account");
        analysis_code("NOACCT", "", "", "", 1, "No sales account");
        change([&](frame::CompanyContext& c) {
            c.app_sl_code = "S/L";
            c.app_tax_short = "VAT";
            three_tax_codes(c, tax, tax2);
        });
        cash = customer("CASH", 1, 1);
        terms = customer("TERMS", 1, 2);
        internal = customer("INTERNAL", 5, 1);
    }
    void TearDown() override {
        acc::testing::expect_sales_consistent(environment(), sales_check);
        acc::testing::expect_stock_consistent(environment(), stock_check);
        NominalBookTest::TearDown();
    }

    void set_text(data::TextSlot slot, const std::string& text) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(text));
    }
    void minimum_postings(bool on) { set_text(data::ac_st::sl_minimum_postings, on ? "Y" : "N"); }

    void analysis_code(const std::string& code, const std::string& sales_ac, const std::string& stock_ac,
                       const std::string& cos_ac, int kind, const std::string& desc) {
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        cd.append({{"cd_type", Value("S")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)},
                   {"cd_ncode1", Value(sales_ac)}, {"cd_ncode3", Value(stock_ac)}, {"cd_ncode4", Value(cos_ac)},
                   {"cd_rate1", Value(Decimal(kind))}});
    }

    // A customer with the next internal code; returns it.
    std::string customer(const std::string& accno, int status, int termst) {
        db::Cursor& ac = ds->is_open("sl_ac") ? ds->get("sl_ac") : ds->open("sl_ac");
        const std::string acode = text::pad_left(std::to_string(++customers_), 8);
        ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(accno + " Ltd")},
                   {"ac_status", Value(Decimal(status))}, {"ac_termst", Value(Decimal(termst))},
                   {"ac_terms", Value(Decimal(termst == 2 ? 30 : 0))}, {"ac_curr", Value("GBP")},
                   {"ac_archive", Value("A")}});
        return acode;
    }

    // Writes a document as the form saves it for posting; returns its th_tcode.
    std::string document(const Doc& d) {
        db::Cursor& st = ds->get("ac_st");
        (void)st;
        db::Cursor& th = ds->is_open("sl_th") ? ds->get("sl_th") : ds->open("sl_th");
        const std::string code = frame::get_new_code(book(), frame::counter::sl_transaction, data::sl_th::by_code, "th_tcode");
        Decimal lines, tax;
        db::Cursor& td = ds->is_open("sl_td") ? ds->get("sl_td") : ds->open("sl_td");
        int n = 0;
        for (const Line& l : d.lines) {
            lines += Decimal::parse(l.value);
            td.append({{"td_tcode", Value(code)}, {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                       {"td_qty", Value(Decimal::parse(l.qty))}, {"td_desc", Value(l.desc)},
                       {"td_sanal", Value(l.sanal)}, {"td_value", Value(Decimal::parse(l.value))},
                       {"td_cvalue", Value(Decimal::parse(l.value))}});
        }
        if (d.lines.empty()) td.append({{"td_tcode", Value(code)}, {"td_line", Value(std::string("  1"))}});
        db::Cursor& tx = ds->is_open("sl_tx") ? ds->get("sl_tx") : ds->open("sl_tx");
        for (const Tax& t : d.taxes) {
            tax += Decimal::parse(t.tax1) + Decimal::parse(t.tax2);
            tx.append({{"tx_tcode", Value(code)}, {"tx_tdate", Value(d.date)},
                       {"tx_taxcode", Value(text::pad_left(std::to_string(t.code), 2))},
                       {"tx_tax1", Value(Decimal::parse(t.tax1))}, {"tx_tax2", Value(Decimal::parse(t.tax2))}});
        }
        db::Cursor& tc = ds->is_open("sl_tc") ? ds->get("sl_tc") : ds->open("sl_tc");
        int ident = 0;
        Decimal cost;
        for (const Cost& c : d.costs) {
            cost += Decimal::parse(c.value);
            tc.append({{"tc_tcode", Value(code)}, {"tc_ident", Value(Decimal(++ident))}, {"tc_desc", Value(c.desc)},
                       {"tc_value", Value(Decimal::parse(c.value))}, {"tc_sanal", Value(c.sanal)}});
        }
        const Decimal value = (lines - Decimal::parse(d.adisc) + tax).round(2);
        const bool inside = d.acode == internal;
        const Decimal ostdg = inside ? Decimal(0) : (value - Decimal::parse(d.cisded)).round(2);
        const std::string hist = !d.hist.empty() ? d.hist : ostdg.is_zero() ? "H" : "C";
        th.append({{"th_tcode", Value(code)}, {"th_acode", Value(d.acode)}, {"th_type", Value(Decimal(d.type))},
                   {"th_hist", Value(hist)}, {"th_source", Value(Decimal(d.source))}, {"th_ref", Value(d.ref)},
                   {"th_desc", Value(d.desc)}, {"th_xref", Value(d.xref)}, {"th_tdate", Value(d.date)},
                   {"th_value", Value(value)}, {"th_tax", Value(tax)}, {"th_ostdg", Value(ostdg)},
                   {"th_adisc", Value(Decimal::parse(d.adisc))}, {"th_disc", Value(Decimal::parse(d.disc))},
                   {"th_cisded", Value(Decimal::parse(d.cisded))}, {"th_cisrte", Value(Decimal::parse(d.cisrte))},
                   {"th_cost", Value(cost)}, {"th_curr", Value(d.curr)}, {"th_cvalue", Value(value)}});
        return code;
    }

    // Every row of the tables, in record order, as text (table_snapshot).
    std::string snapshot(std::initializer_list<const char*> tables) { return table_snapshot(environment(), tables); }

    // The header of a transaction as a table row.
    db::Cursor& header(db::DataSession& s, const std::string& code) {
        db::Cursor& th = s.is_open("sl_th") ? s.get("sl_th") : s.open("sl_th");
        th.set_order(data::sl_th::by_code);
        EXPECT_TRUE(th.seek_exact(code)) << code;
        return th;
    }
    Decimal balance(const std::string& acode) {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(acode));
        return ac.number("ac_balance");
    }
    // The turnover of a customer in a year; "none" when it has no record.
    std::string turnover(const std::string& acode, const std::string& year) {
        db::DataSession s(environment());
        db::Cursor& to = s.open("sl_to");
        to.set_order(data::sl_to::by_account_year);
        return to.seek_exact(acode + year) ? to.number("to_value").to_string(2) : std::string("none");
    }

    std::string internal_control, discount, cis, stock, cost_of_sales, labour, services, tax2;
    std::string cash, terms, internal;
    acc::testing::SalesCheckOptions sales_check;
    acc::testing::StockCheckOptions stock_check;

private:
    int customers_ = 0;
};

}  // namespace acc::testing
