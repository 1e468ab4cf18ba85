// The deleted and the edited transactions of both ledgers printed: the transaction line,
// the postings block with "LIVE", a missing account, the no-postings line, the balance
// warnings, the postings left out by the flag and the two-argument default; the edited
// transactions window choosing the ledger and the postings tick.
#include <gtest/gtest.h>

#include "data/tables_nl.h"
#include "nominal/windows/nl_report_audit.h"
#include "sales/windows/ledger_marked_print.h"
#include "sales/windows/sl_windows.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// Prints deleted and edited transactions of the sales and purchase ledgers and checks the output
// by row and column. SetUp stamps one sales invoice as deleted and gives it a balanced group of
// three nominal legs tied to it by transaction code. The first test calls the report directly,
// altering those legs between runs to bring out the live mark and each balance warning. The second
// opens the purchase report by name, then drives the edited transactions window through two
// ledgers. Row numbers depend on whether postings are printed, so a layout change shifts most of
// the expectations.
class MarkedPrintTest : public acc::testing::DaybookWindowTest {
protected:
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_sales_windows(registry);
        nominal::register_audit_report_windows(registry);
        // The last argument picks the kind of report: false lists deleted transactions, true
        // edited ones.
        register_marked_output(registry, "pl_deleted_transactions", MarkedLedger::purchase, false);
        register_marked_output(registry, "pl_edited_transactions", MarkedLedger::purchase, true);
        for (const char* t : {"nl_th", "nl_ac", "nl_ap"}) {
            create(t);
            ds->open(t);
        }
        ds->get("nl_ac").append({{"ac_ncode", Value("    4000")}, {"ac_accno", Value("4000")}, {"ac_desc", Value("Sales")}});
        ds->get("nl_ac").append({{"ac_ncode", Value("    1100")}, {"ac_accno", Value("1100")}, {"ac_desc", Value("Debtors")}});
        db::Cursor& th = ds->get("sl_th");
        th.go(sl.c1_jan_deleted);
        // The code must be read before the first call to leg(), which writes it into each leg;
        // that is how the report finds the postings of this invoice.
        deleted_code = th.text("th_tcode");
        // The deletion date, 25 January, differs from the invoice date, 20 January, so the two
        // date columns cannot be confused.
        th.replace("th_dldate", Value(d(2025, 1, 25)));
        // Its group, deleted with it, one leg on an account gone.
        leg("     901", "    1100", "999.00", "0", d(2025, 1, 25));
        leg("     902", "    4000", "0", "832.50", d(2025, 1, 25));
        leg("     903", "    GONE", "0", "166.50", d(2025, 1, 25));
        set_slot(101, 904);
        frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.app_istax = true; });
    }
    // Appends one nominal leg in group G01 for the deleted invoice. A blank deletion date also
    // leaves th_dlwho empty, so the date and the user always go together.
    void leg(const char* ntran, const char* ncode, const char* debit, const char* credit, Date deleted) {
        ds->get("nl_th").append({{"th_ntran", Value(ntran)}, {"th_ncode", Value(ncode)}, {"th_source", Value("S/L")},
                                 {"th_tcode", Value(deleted_code)}, {"th_post", Value("     G01")},
                                 {"th_tdate", Value(d(2025, 1, 20))}, {"th_debit", Value(Decimal::parse(debit))},
                                 {"th_credit", Value(Decimal::parse(credit))}, {"th_dldate", Value(deleted)},
                                 {"th_dlwho", Value(deleted.blank() ? "" : "SUP")}});
    }
    // Joins the printed pages into one list, so an index counts from the top of the first page and
    // headings of later pages are included.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& p : pages())
            for (const auto& l : p) out.push_back(l);
        return out;
    }
    std::string deleted_code;
};

TEST_F(MarkedPrintTest, TheDeletedSalesTransactionWithItsPostings) {
    ASSERT_TRUE(sl_deleted_transactions(ctx(), d(2025, 1, 1), d(2025, 1, 31)));
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const std::vector<std::string>& l = p[0];
    EXPECT_EQ(at(l[0], 33, 30), "DELETED S/L TRANSACTIONS");
    EXPECT_EQ(l[2], "For the period: 01/01/25 to 31/01/25");
    EXPECT_EQ(at(l[4], 9, 7), "DelDate");
    EXPECT_EQ(at(l[4], 78, 14), "VAT");
    EXPECT_EQ(at(l[5], 0, 8), "20/01/25");
    EXPECT_EQ(at(l[5], 9, 8), "25/01/25");
    EXPECT_EQ(at(l[5], 18, 3), "Inv");
    EXPECT_EQ(at(l[5], 23, 8), "INV1005");
    EXPECT_EQ(at(l[5], 31, 8), "ABB001");
    EXPECT_EQ(at(l[5], 60, 17), "832.50") << "the net value";
    EXPECT_EQ(at(l[5], 78, 14), "166.50");
    EXPECT_EQ(l[6], "");
    EXPECT_EQ(at(l[7], 4, 5), "Tran.");
    EXPECT_EQ(at(l[7], 12, 8), "N/L A/c");
    EXPECT_EQ(at(l[8], 0, 4), "") << "a deleted leg";
    EXPECT_EQ(at(l[8], 4, 8), "901");
    EXPECT_EQ(at(l[8], 12, 8), "1100");
    EXPECT_EQ(at(l[8], 20, 33), "Debtors");
    EXPECT_EQ(at(l[8], 60, 14), "999.00");
    EXPECT_EQ(at(l[8], 75, 14), "") << "a zero is blank";
    EXPECT_EQ(at(l[9], 4, 8), "902");
    // The account GONE is not in nl_ac, so its number column stays blank and the text takes the
    // place of the description; the leg itself is still printed.
    EXPECT_EQ(at(l[10], 12, 8), "");
    EXPECT_EQ(at(l[10], 20, 33), "Not found?");
    // This row is where a balance warning would stand; it is empty because the legs agree with
    // each other and with the invoice.
    EXPECT_EQ(at(l[11], 0, 90), "");
    EXPECT_EQ(text::trim(l[14]), "***  end of Deleted S/L Transactions report  ***");

    // Legs still in force are marked.
    ds->get("nl_th").scan("", [](db::Cursor& r) { return r.replace({{"th_dldate", Value(Date())}, {"th_dlwho", Value("")}}), true; });
    ASSERT_TRUE(sl_deleted_transactions(ctx(), d(2025, 1, 1), d(2025, 1, 31)));
    for (int row : {8, 9, 10}) EXPECT_EQ(at(pages()[0][static_cast<size_t>(row)], 0, 4), "LIVE");

    // Out of balance: only the first warning; balanced but off the value: the second.
    ds->get("nl_th").go(3);
    ds->get("nl_th").replace("th_credit", Value(Decimal::parse("100.00")));
    ASSERT_TRUE(sl_deleted_transactions(ctx(), d(2025, 1, 1), d(2025, 1, 31)));
    EXPECT_EQ(at(pages()[0][11], 4, 60), "Nominal Ledger postings do not balance?");
    // Debits become 999 - 100 = 899 and credits 832.50 + 66.50 = 899, so the group balances but
    // misses the invoice's 999.00. The record is not sought again: this relies on the cursor still
    // standing on record 3 after the report has run.
    ds->get("nl_th").replace({{"th_credit", Value(Decimal::parse("66.50"))}, {"th_debit", Value(Decimal::parse("-100"))}});
    ASSERT_TRUE(sl_deleted_transactions(ctx(), d(2025, 1, 1), d(2025, 1, 31)));
    EXPECT_EQ(at(pages()[0][11], 4, 60), "Nominal Ledger postings do not balance with transaction?");
    // Puts the amounts back so the group balances again; the legs stay live.
    ds->get("nl_th").replace({{"th_credit", Value(Decimal::parse("166.50"))}, {"th_debit", Value(Decimal(0))}});

    // Without the postings: the line alone.
    ASSERT_TRUE(sl_deleted_transactions(ctx(), d(2025, 1, 1), d(2025, 1, 31), false));
    // Nine rows are the headings, the one transaction and the closing lines; with postings the end
    // line alone was at index 14.
    EXPECT_EQ(pages()[0].size(), 9u) << ::testing::PrintToString(pages()[0]);
}

TEST_F(MarkedPrintTest, PurchaseByNameAndTheEditedWindow) {
    // By name with two dates: the postings listed (none here).
    app->open("pl_deleted_transactions", {Value(d(2025, 1, 1)), Value(d(2025, 1, 31))});
    auto l = lines();
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(at(l[0], 33, 30), "DELETED P/L TRANSACTIONS");
    EXPECT_EQ(at(l[5], 23, 8), "FP-1003");
    EXPECT_EQ(at(l[5], 31, 8), "FEN001");
    EXPECT_EQ(at(l[6], 4, 60), "No Nominal Ledger postings for this record.");

    // The edited transactions window: the sales ledger without postings, then the purchase one.
    db::Cursor& th = ds->get("sl_th");
    th.go(sl.c1_jan_deleted);
    // This invoice is deleted as well as edited. The date column must show the edit date, 22
    // January, and not the deletion date of 25 January.
    th.replace({{"th_edwho", Value("SUP")}, {"th_eddate", Value(d(2025, 1, 22))}});
    db::Cursor& pth = ds->get("pl_th");
    pth.go(pl.s1_jan_inv);
    // The purchase invoice is not deleted, so it shows that an edit stamp is enough for a
    // transaction to be listed.
    pth.replace({{"th_edwho", Value("SUP")}, {"th_eddate", Value(d(2025, 1, 23))}});
    forms::Form* f = app->open("setup_edited_transactions");
    ASSERT_TRUE(f);
    auto& ledger = f->get<forms::OptionGroup>("opt_ledger");
    auto& postings = f->get<forms::CheckBox>("chk_postings");
    // The window opens on the nominal choice, where the tick has no use; choosing 2 (sales) or 3
    // (purchase) makes it available. The ledger therefore has to be set before the tick is
    // changed.
    EXPECT_FALSE(postings.enabled()) << "the nominal report lists legs";
    app->set_value_as_user(f->get<forms::TextBox>("txt_date1"), Value(d(2025, 1, 1)));
    app->set_value_as_user(f->get<forms::TextBox>("txt_date2"), Value(d(2025, 1, 31)));
    app->set_value_as_user(ledger, Value(int64_t{2}));
    EXPECT_TRUE(postings.enabled());
    EXPECT_TRUE(postings.checked());
    app->set_value_as_user(postings, Value(false));
    run(*f);
    l = lines();
    EXPECT_EQ(at(l[0], 33, 30), "EDITED S/L TRANSACTIONS");
    EXPECT_EQ(at(l[4], 9, 7), "EdtDate");
    EXPECT_EQ(at(l[5], 9, 8), "22/01/25");
    EXPECT_EQ(at(l[6], 0, 90), "") << "no postings";
    EXPECT_EQ(text::trim(l[8]), "***  end of Edited S/L Transactions report  ***");

    // The same open window is used for a second run, so the tick cleared for the sales run has to
    // be set again to get the postings block.
    app->set_value_as_user(ledger, Value(int64_t{3}));
    app->set_value_as_user(postings, Value(true));
    run(*f);
    l = lines();
    EXPECT_EQ(at(l[0], 33, 30), "EDITED P/L TRANSACTIONS");
    EXPECT_EQ(at(l[5], 23, 8), "FP-1002") << "a live version with its stamp";
    EXPECT_EQ(at(l[6], 4, 60), "No Nominal Ledger postings for this record.");
    // Neither run may have raised a message to the user, which would otherwise pass unnoticed
    // beside correct pages.
    EXPECT_TRUE(ui.message_texts().empty()) << ::testing::PrintToString(ui.message_texts());
}

}  // namespace
}  // namespace acc::sales
