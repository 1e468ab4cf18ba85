// The integrity check over a book posted through the engines: no problems under either
// year choice, and each planted fault of the ledgers and the nominal ledger giving
// exactly its lines and its count.
#include <gtest/gtest.h>

#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "platform/sys/text.h"
#include "support/integrity_fixture.h"

namespace acc::maintenance {
namespace {

using acc::testing::IntegrityTest;

// The fixture supplies the posted book, the keys such as acme, inv, crn and pin, and plant() and
// plant_new(), whose changes restore_planted() takes back.
class IntegrityCheck : public IntegrityTest {};

TEST_F(IntegrityCheck, PostedBookHasNoProblemsUnderEitherYearChoice) {
    for (bool all : {true, false}) {
        IntegrityOptions o;
        o.sl.all_years = o.pl.all_years = o.nl.all_years = o.sc.all_years = all;
        // Developer mode adds comparisons, such as the outstanding balances, so these too are held
        // to finding nothing.
        o.developer = true;
        const IntegrityReport r = run(o);
        EXPECT_EQ(r.found, 0);
        EXPECT_EQ(problem_lines(r), std::vector<std::string>{});
        ASSERT_GE(r.lines.size(), 4u);
        EXPECT_EQ(r.lines[0].rfind("Data integrity check started: ", 0), 0u);
        EXPECT_EQ(r.lines[r.lines.size() - 3], "No problems found.");
        EXPECT_EQ(r.lines.back(), "");
        const std::string heading = all ? " checks for all years." : " checks for this Financial Year.";
        EXPECT_EQ(r.lines[2], "Sales Ledger" + heading);
    }
}

TEST_F(IntegrityCheck, NothingTickedWritesOnlyTheNotCheckedLines) {
    IntegrityOptions o;
    // Each ledger has four checks, and a ledger counts as not checked when all four are off.
    o.sl.checks = o.pl.checks = o.nl.checks = o.sc.checks = {false, false, false, false};
    const IntegrityReport r = run(o);
    // Drops the two lines before the first ledger and the three closing ones, which leaves one
    // line and a blank for each of the four ledgers.
    const std::vector<std::string> middle(r.lines.begin() + 2, r.lines.end() - 3);
    EXPECT_EQ(middle, (std::vector<std::string>{"Sales Ledger not checked.", "", "Purchase Ledger not checked.", "",
                                                "Nominal Ledger not checked.", "", "Stock Control not checked.", ""}));
    EXPECT_EQ(r.lines[r.lines.size() - 3], "No problems found.");
}

// One planted fault: what it changes, and the problem lines and count it gives.
struct Fault {
    // Goes into the trace, so a failure in the shared loop tells which fault it came from.
    const char* name;
    // A function and not ready values, so that the record numbers are looked up when the fault is
    // planted, after the one before it has been put back.
    std::function<void()> plant;
    std::vector<std::string> lines;
    // Counts problems and not lines. One problem can take several lines, so this can't be had from
    // the size of the list.
    int64_t found;
};

TEST_F(IntegrityCheck, EachPlantedFaultGivesItsLinesAndCount) {
    const std::vector<Fault> faults = {
        {"turnover",
         [this] {
             // The 90.00 is the invoice's 100.00 less the credit note's 10.00, both without VAT.
             plant("sl_to", recno_of("sl_to", data::sl_to::by_account_year, acme + "2025"),
                     {{"to_value", Value(Decimal(95))}});
         },
         {"    A/c ACME YTD=95.00 but transactions=90.00"},
         1},
        {"lines and tax of one invoice",
         [this] {
             // Two faults in one entry: the details come to 99 against 100 and the tax to 19
             // against 20. Each has a heading line and a line of figures, hence four lines and a
             // count of 2.
             plant("sl_td", recno_of("sl_td", data::sl_td::by_line, inv), {{"td_value", Value(Decimal(99))}});
             plant("sl_tx", recno_of("sl_tx", data::sl_tx::by_transaction, inv), {{"tx_tax1", Value(Decimal(19))}});
         },
         {"    Invoice INV  1 of 10/01/2025 A/c ACME details don't balance.",
          "      Transaction value=100.00 Details value=99.00 (excl. VAT)",
          "    Invoice INV  1 of 10/01/2025 A/c ACME VAT  doesn't balance.",
          "      Transaction: value=100.00 tax=20.00 Tax analysis: value=100.00 tax=19.00"},
         2},
        {"costs",
         [this] {
             // The invoice is posted without costs, so a single cost record of 7 stands against
             // 0.00.
             plant_new("sl_tc", {{"tc_tcode", Value(inv)}, {"tc_ident", Value(Decimal(1))}, {"tc_value", Value(Decimal(7))}});
         },
         {"    Invoice INV  1 of 10/01/2025 A/c ACME costs don't balance.",
          "      Transaction costs=0.00 Calculated costs=7.00 (excl. VAT)"},
         1},
        {"allocation",
         [this] {
             // The invoice is 120.00 with VAT, so 50 outstanding means 70 allocated, while the
             // allocation records still come to 60.
             plant("sl_th", recno_of("sl_th", data::sl_th::by_code, inv), {{"th_ostdg", Value(Decimal(50))}});
         },
         {"    Invoice INV  1 dated 10/01/2025 A/c ACME (tran S1)",
          "        Allocated on tran 70.00 but by allocation records its 60.00"},
         1},
        {"posting group of a purchase",
         [this] {
             db::Cursor& th = tables("pl_th");
             th.set_order(data::pl_th::by_code);
             // A fatal assertion in a lambda returns from the lambda only. The test would go on
             // with nothing planted and fail when the lines are compared.
             ASSERT_TRUE(th.seek(pin));
             const std::string group = th.text("th_nlpost");
             // The search lands on the first posting of the group, the debit of 50.00 to 5100. At
             // 1.00 the debits are 1 + 10 = 11 against credits of 60. The one change is found
             // three times, by the invoice, by the period total and by the group, which makes a
             // count of 3 over seven lines.
             plant("nl_th", recno_of("nl_th", data::nl_th::by_group, group), {{"th_debit", Value(Decimal(1))}, {"th_credit", Value(Decimal(0))}});
         },
         {"    Invoice SUP1 dated 03/02/2025 A/c PAPER (tran P1)",
          "        Postings don't balance: Debits=11.00 Credits=60.00",
          "    A/c 5100 for 2025/ 2 debit=50.00 journals=1.00",
          "    Following group does not balance:",
          "        5100    N9       03/02/2025              1.00              0.00",
          "        2200    N10      03/02/2025             10.00              0.00",
          "        2100    N11      03/02/2025              0.00             60.00"},
         3},
        {"duplicate code",
         [this] {
             // The copy is marked D, which keeps it out of the account's figures, so the repeated
             // code is all that is reported.
             plant_new("sl_th", {{"th_tcode", Value(inv)}, {"th_hist", Value("D")}, {"th_tdate", Value(d(2025, 1, 10))}});
         },
         {"    Transaction reference 1 duplicated"},
         1},
        {"period totals",
         [this] {
             // The key is account, year and a period of two characters, so period 1 is written
             // with a leading space.
             plant("nl_ap", recno_of("nl_ap", data::nl_ap::by_account_period, sales + "2025" + " 1"),
                     {{"ap_credit", Value(Decimal(1))}});
         },
         {"    A/c 4000 for 2025/ 1 credit=1.00 journals=100.00"},
         1},
        {"period total of an unknown account",
         [this] {
             // The period is stored as 01 here and the message shows it that way, 2025/01, where
             // the period totals above are printed as 2025/ 1.
             plant_new("nl_ap", {{"ap_ncode", Value("     999")}, {"ap_year", Value("2025")}, {"ap_period", Value("01")},
                                   {"ap_debit", Value(Decimal(5))}});
         },
         {"    Period 2025/01 record has invalid a/c code (ncode=999).", "      Debit=5.00 Credit=0.00"},
         1},
        {"posting of a deleted sale",
         [this] {
             // Only the transaction is marked and its postings stay. Without the credit note the
             // turnover is 100.00 and not 90.00, and each of its three postings, 12 credit against
             // 2 + 10 debit, is a problem too: 1 + 3 = 4.
             plant("sl_th", recno_of("sl_th", data::sl_th::by_code, crn), {{"th_hist", Value("D")}});
         },
         {"    A/c ACME YTD=90.00 but transactions=100.00",
          "    N4 Date: 12/01/2025 Debit: 0.00 Credit: 12.00 Source S/L transaction S2 deleted?",
          "    N5 Date: 12/01/2025 Debit: 2.00 Credit: 0.00 Source S/L transaction S2 deleted?",
          "    N6 Date: 12/01/2025 Debit: 10.00 Credit: 0.00 Source S/L transaction S2 deleted?"},
         4},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        f.plant();
        // The planted faults all lie in 2025, so both year choices have to give the same lines.
        for (bool all : {true, false}) {
            IntegrityOptions o;
            o.sl.all_years = o.pl.all_years = o.nl.all_years = o.sc.all_years = all;
            const IntegrityReport r = run(o);
            EXPECT_EQ(problem_lines(r), f.lines);
            EXPECT_EQ(r.found, f.found);
        }
        // Each fault alone: the planted records go back before the nex
        restore_planted();
    }
}

}  // namespace
}  // namespace acc::maintenance

namespace acc::maintenance {
namespace {

class IntegrityAdvisory : public acc::testing::IntegrityTest {};

// A posting marked edited gives the advisory only with the box ticked, and never counts;
// developer mode compares the outstanding balances as well.
TEST_F(IntegrityAdvisory, EditedPostingsAndOutstandingBalances) {
    db::Cursor& th = tables("sl_th");
    th.set_order(data::sl_th::by_code);
    ASSERT_TRUE(th.seek(inv));
    const std::string group = th.text("th_nlpost");
    // The group is found by its first posting. That posting's own number is read before the edit
    // mark is planted, because the advisory quotes both it and the group.
    const int64_t leg = recno_of("nl_th", data::nl_th::by_group, group);
    tables("nl_th").go(leg);
    const std::string ntran = text::trim(tables("nl_th").text("th_ntran"));
    plant("nl_th", leg, {{"th_ewho", Value("EDITOR")}, {"th_edate", Value(d(2025, 1, 11))}});
    // A real problem is planted beside the edited posting, so that a count of 1 shows the advisory
    // was left out of it.
    plant("sl_ac", recno_of("sl_ac", data::sl_ac::by_code, acme), {{"ac_balance", Value(Decimal(1))}});

    IntegrityOptions o;
    // With the default options neither planted record is reported, since one needs advise and the
    // other developer mode.
    EXPECT_EQ(problem_lines(run(o)), std::vector<std::string>{});
    o.advise = true;
    o.developer = true;
    const IntegrityReport r = run(o);
    EXPECT_EQ(problem_lines(r), (std::vector<std::string>{
                                    "    A/c ACME OstdgBal=1.00 but transactions=48.00",
                                    "    Invoice INV  1 dated 10/01/2025 A/c ACME (tran S1) Value=120.00",
                                    "        Postings edited on 11/01/2025 by EDITOR: Transaction=" + ntran +
                                        " Posting=" + text::trim(group),
                                    "        This is an advisory only. It is not a problem."}));
    EXPECT_EQ(r.found, 1);
    EXPECT_EQ(report_text(r).substr(0, 30), "Data integrity check started: ");
    // The report text parts its lines with CR LF, while the notes for the diary must hold no line
    // feed at all.
    EXPECT_NE(report_text(r).find("\r\nWARNING: Found 1 problems.\r\n"), std::string::npos);
    EXPECT_EQ(diary_notes(r).find('\n'), std::string::npos);
}

}  // namespace
}  // namespace acc::maintenance
