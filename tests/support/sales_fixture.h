// Test fixture of the sales and purchase ledgers' transactions: the frame fixture's
// company with its customer and supplier accounts and transaction headers (sl_ac,
// sl_th, pl_ac, pl_th), three customers and two suppliers, and a small ledger of
// invoices, debit and credit notes and payments from November 2024 to March 2025,
// crossing the year end, with net, tax and cost amounts, due and last-allocation
// dates and some records that never count (deleted, saved, proforma). The clock
// stands on 14 March 2025. Tests add rows of their own with sale() and purchase().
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
#include "frame/frame_fixture.h"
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
    };
    struct PurchaseRows {
        int64_t s1_dec_inv, s1_dec_pay, s1_jan_inv, s1_jan_cn, s2_jan_inv, s1_jan_deleted, s1_feb_inv;
    };

protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        for (const char* t : {"sl_ac", "sl_th", "pl_ac", "pl_th"}) create(t);
        app->display_warning = false;
        app->app_clock = [] { return DateTime(d(2025, 3, 14), 10 * 3600); };
        ds = std::make_unique<db::DataSession>(app->environment());
        for (const char* t : {"sl_ac", "sl_th", "pl_ac", "pl_th"}) ds->open(t);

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

    // A sales or purchase header; returns its record number.
    int64_t sale(const Tran& t) { return write("sl_th", t); }
    int64_t purchase(const Tran& t) { return write("pl_th", t); }

    std::unique_ptr<db::DataSession> ds;
    std::string c1, c2, c3, s1, s2;  // internal codes
    SalesRows sl{};
    PurchaseRows pl{};

private:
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

}  // namespace acc::testing
