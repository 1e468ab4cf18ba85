// The enquiry side of the nominal account window driven as a user would: the yearly
// balances against the engine's readers, the period list and its year paging, the
// postings of a period a page at a time, and the account's documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/report/report_delivery.h"
#include "frame/report/report_store.h"
#include "support/nl_enquiry_fixture.h"
#include "nominal/windows/nl_account_enquiry.h"

namespace acc::nominal::testing {
namespace {

using forms::Answer;

// The enquiry part belongs to the account window itself, so show() opens that window by internal
// code and the tests read its controls by dotted path, such as "balances.txt_debit1". Postings are
// made first through move(), because the figures are loaded when the account is shown.
class AccountEnquiryTest : public EnquiryTest {
protected:
    forms::Form& show(const std::string& ncode) {
        forms::Form* f = open("nl_account_details_2", {Value(ncode)});
        EXPECT_NE(f, nullptr);
        return *f;
    }
    static std::string value(forms::Form& w, const std::string& box) { return w[box].value().text(); }
    static forms::ListBox& list(forms::Form& w, const char* path) { return w.get<forms::ListBox>(path); }
    // A one-sided pair of legs of the account against the suspense account.
    void move(const std::string& ncode, Date date, const char* debit, const char* credit, const char* desc = "Move",
              const char* source = "JN") {
        // The second leg swaps debit and credit, so the group balances whatever amounts are given,
        // even when one leg carries both. An empty reason from commit() means that it was
        // accepted.
        PostingGroup g(ctx());
        g.post(ncode, source, date, desc, "", "", Decimal::parse(debit), Decimal::parse(credit));
        g.post(suspense, source, date, desc, "", "", Decimal::parse(credit), Decimal::parse(debit));
        EXPECT_EQ(g.commit().reason(), "");
    }
};

TEST_F(AccountEnquiryTest, YearlyBalancesAreTheYearsMovementOrTheCumulativeBalanceByType) {
    // Debit and credit are netted into one figure: 250.00 - 100.00 shows as 150.00 on the credit
    // side, and the debit side stays empty.
    move(sales, d(2024, 6, 1), "100.00", "250.00");
    move(sales, d(2025, 2, 1), "0", "40.00");
    // This one must stay out of the current figure, which would otherwise read 47.00 instead of
    // 40.00.
    move(sales, d(2025, 5, 1), "0", "7.00");  // after the current period
    // An asset account carries its balance over the year end: 500.00 less the 120.00 of January
    // gives 380.00. Sales starts again each year, so its 150.00 isn't carried into the 40.00.
    move(bank, d(2024, 6, 1), "500.00", "0");
    move(bank, d(2025, 1, 10), "0", "120.00");
    move(debtors, d(2024, 6, 1), "30.00", "30.00");

    forms::Form& w = show(sales);
    EXPECT_EQ(value(w, "balances.txt_debit2"), "");
    EXPECT_EQ(value(w, "balances.txt_credit2"), "150.00");  // last year's movement only
    EXPECT_EQ(value(w, "balances.txt_credit1"), "40.00");   // up to the current period
    // Figures with nothing behind them are shown as empty text, not as 0.00.
    for (const char* n : {"balances.txt_debit3", "balances.txt_credit3", "balances.txt_debit6"}) EXPECT_EQ(value(w, n), "") << n;
    app->release(w);

    forms::Form& b = show(bank);
    EXPECT_EQ(value(b, "balances.txt_debit2"), "500.00");  // cumulative to the end of last year
    EXPECT_EQ(value(b, "balances.txt_debit1"), "380.00");
    // The window's figure is also compared with the engine's own cumulative total, so the two
    // can't drift apart unnoticed.
    const Totals t = nl_totals(ctx(), bank, Span::cumulative);
    EXPECT_EQ(value(b, "balances.txt_debit1"), (t.debit - t.credit).to_string());
    app->release(b);

    forms::Form& e = show(debtors);  // equal debits and credits: two empty figures
    EXPECT_EQ(value(e, "balances.txt_debit2"), "");
    EXPECT_EQ(value(e, "balances.txt_credit2"), "");
}

TEST_F(AccountEnquiryTest, PeriodListShowsEachPeriodsTotalsAndPagesFromYearToYear) {
    move(sales, d(2025, 1, 15), "10.00", "1234.50");
    move(sales, d(2025, 3, 2), "0", "5.00");
    forms::Form& w = show(sales);
    auto& periods = list(w, "pgf.transactions.list1");
    ASSERT_EQ(periods.row_count(), 12);
    // The columns are fixed: month name, debit, credit, and from position 44 the key of the
    // period. The checks below read the year from that key.
    EXPECT_EQ(periods.row(1), "Jan            10.00      1,234.50          2025 1");
    EXPECT_EQ(periods.row(2), "Feb             0.00          0.00          2025 2");
    // The total covers the whole year on show: 1,234.50 from January and 5.00 from March.
    EXPECT_EQ(value(w, "pgf.transactions.txt_total_credit"), "1,239.50");
    EXPECT_EQ(value(w, "pgf.transactions.txt_fye"), "31/12/2025");

    ui.expect_message("No further accounting years data to advance to.     ", Answer::Ok);
    app->click(w["pgf.transactions.cmd_next_year"]);
    // The button goes off once there is no later year, and comes on again after a step back. The
    // same holds for the other direction at the earliest year.
    EXPECT_FALSE(w["pgf.transactions.cmd_next_year"].enabled());
    app->click(w["pgf.transactions.cmd_prev_year"]);
    EXPECT_EQ(value(w, "pgf.transactions.txt_fye"), "31/12/2024");
    EXPECT_EQ(periods.row(1).substr(44), "2024 1");
    EXPECT_TRUE(w["pgf.transactions.cmd_next_year"].enabled());
    ui.expect_message("No previous accounting year data available.     ", Answer::Ok);
    app->click(w["pgf.transactions.cmd_prev_year"]);
    EXPECT_FALSE(w["pgf.transactions.cmd_prev_year"].enabled());
    // The refused step leaves the list on 2024 instead of emptying it.
    EXPECT_EQ(periods.row(1).substr(44), "2024 1");
    app->click(w["pgf.transactions.cmd_next_year"]);
    EXPECT_EQ(periods.row(1).substr(44), "2025 1");

    // A period missing in between leaves its row blank.
    db::Cursor& pd = ds->get("nl_pd");
    // The key is the year followed by the month in two characters, so May is "2025 5" with a space
    // inside.
    ASSERT_TRUE(pd.seek_exact("2025 5"));
    pd.delete_record();
    // Going to the other year and back loads the list again after the record was deleted. It must
    // keep twelve rows, so that a row's number still equals its month.
    app->click(w["pgf.transactions.cmd_prev_year"]);
    app->click(w["pgf.transactions.cmd_next_year"]);
    ASSERT_EQ(periods.row_count(), 12);
    EXPECT_EQ(text::trim(periods.row(5)), "");
}

TEST_F(AccountEnquiryTest, APeriodsLivePostingsShowAPageAtATimeAndOpenTheirLeg) {
    for (int i = 1; i <= 27; ++i)
        move(sales, d(2025, 2, 1 + i % 28), "0", "1.00", ("Sale " + std::to_string(i)).c_str());
    move(sales, d(2025, 2, 28), "0", "2.00", "A single entry that has a long description", "JNS");
    // A deleted journal in the same month, which must not be listed or counted.
    ASSERT_TRUE(nl_delete_batch(ctx(), journal(d(2025, 2, 3), bank, sales, "9.00", "Gone")).value());
    forms::Form& w = show(sales);
    auto& periods = list(w, "pgf.transactions.list1");
    auto& postings = list(w, "pgf.transactions.list2");
    app->select_row(periods, 2);
    ASSERT_EQ(postings.row_count(), AccountEnquiry::posting_rows);
    // Date and source fill the first 15 characters, the description the next 28, and the amount 14
    // from position 43.
    EXPECT_EQ(postings.row(1).substr(0, 43), "02/02/25  JN   Sale 1                      ");
    EXPECT_EQ(postings.row(1).substr(43, 14), "          1.00");
    int seen = 0;
    bool single = false;
    // The pages are walked until Page Down is off, so each posting is met once: 27 sales and the
    // single entry make 28.
    for (;;) {
        for (int n = 1; n <= postings.row_count(); ++n) {
            ++seen;
            EXPECT_EQ(postings.row(n).find("Gone"), std::string::npos);
            if (postings.row(n).find("SINGLE ENTRY") != std::string::npos) {
                // The prefix "SINGLE ENTRY: " takes 14 of the 28 characters of the column, so the
                // description is cut after its first 14, "A single entry".
                EXPECT_EQ(postings.row(n).substr(15, 28), "SINGLE ENTRY: A single entry");
                single = true;
            }
        }
        if (!w["pgf.transactions.cmd_page_down"].enabled()) break;
        app->click(w["pgf.transactions.cmd_page_down"]);
    }
    EXPECT_EQ(seen, 28);
    EXPECT_TRUE(single);
    app->click(w["pgf.transactions.cmd_page_up"]);
    EXPECT_EQ(postings.row_count(), AccountEnquiry::posting_rows);

    // A row opens its leg in the transaction window.
    const std::string ntran = text::pad_right(postings.row(3), 75).substr(67, 8);
    app->select_row(postings, 3);
    forms::Form* tran = app->front();
    ASSERT_NE(tran, nullptr);
    EXPECT_EQ(tran->name(), "nl_tran_details");
    EXPECT_EQ(tran->get<forms::TextBox>("txt_ntran").value().text(), ntran);
    // The transaction window is closed so that the account window is in front again, which the
    // last check of this test relies on.
    app->release(*tran);

    // A period without live legs says so and opens nothing.
    app->select_row(periods, 4);
    ASSERT_EQ(postings.row_count(), 1);
    EXPECT_EQ(postings.row(1), "None");
    app->select_row(postings, 1);
    EXPECT_EQ(app->front(), &w);
}

TEST_F(AccountEnquiryTest, DocumentsListTheAccountsOwnThatTheUserMaySeeNewestFirst) {
    const std::string docs = root + "/docs/";
    std::filesystem::create_directories(docs);
    change_company(*app, [&](CompanyContext& c) { c.app_document_path = docs; });
    db::Cursor& lf = ds->open("ac_lf");
    // Of these four, two may be listed. 102 is private but names TEST among its users, 103 names
    // just OTHER, and 104 carries a transaction code and so isn't one of the account's own. 102 of
    // 5 March then comes before 101 of 1 March.
    struct Doc {
        const char* code;
        int day;
        const char* tcode;
        const char* priv;
        const char* brief;
    } list_docs[] = {{"     101", 1, "", "", "Lease agreement"},
                     {"     102", 5, "", "OTHER TEST  ", "Bank letter"},
                     {"     103", 7, "", "OTHER ", "Someone else's"},
                     {"     104", 9, "      77", "", "Of a transaction"}};
    for (const Doc& k : list_docs) {
        lf.append({{"lf_lcode", Value(k.code)},      {"lf_ledger", Value("N")},
                   {"lf_acode", Value(bank)},        {"lf_tcode", Value(k.tcode)},
                   {"lf_cdate", Value(d(2025, 3, k.day))}, {"lf_cwho", Value("TEST")},
                   {"lf_brief", Value(k.brief)},      {"lf_private", Value(k.priv)},
                   {"lf_file", Value("pdf")}});
        // The stored file is named after the trimmed document code, with lf_file as its extension.
        std::ofstream(docs + text::trim(k.code) + ".pdf") << "x";
    }
    forms::Form& w = show(bank);
    auto& page = w.get<forms::PageFrame>("pgf");
    app->activate_page(page, "notes");
    auto& documents = list(w, "pgf.notes.list1");
    ASSERT_EQ(documents.row_count(), 2);
    // Date and user fill the first 18 characters, and the brief text follows in a column of 50.
    EXPECT_EQ(documents.visible_text(1), "05/03/25  TEST    " + text::pad_right("Bank letter", 50));
    EXPECT_EQ(documents.row(2).substr(18, 15), "Lease agreement");
    // The document buttons need a selected row, so Delete is still off here.
    EXPECT_FALSE(w["pgf.notes.cmd_delete"].enabled());
    app->select_row(documents, 1);
    EXPECT_TRUE(w["pgf.notes.cmd_edit"].enabled());
    app->click(w["pgf.notes.cmd_edit"]);
    // The size is asserted first because the next line reads the first element.
    ASSERT_EQ(ui.shell_opened.size(), 1u);
    EXPECT_EQ(ui.shell_opened[0], docs + "102.pdf");

    ui.expect_message("Do you really want to delete this document?  ", Answer::Yes);
    app->click(w["pgf.notes.cmd_delete"]);
    // Deleting removes the record and its file, and must leave the neighbour's file alone.
    EXPECT_FALSE(std::filesystem::exists(docs + "102.pdf"));
    EXPECT_TRUE(std::filesystem::exists(docs + "101.pdf"));
    ASSERT_EQ(documents.row_count(), 1);
    lf.set_order(1);
    EXPECT_FALSE(lf.seek_exact("     102"));

    // The list's hand-offs open their windows by name with the account.
    app->click(w["pgf.notes.cmd_new"]);
    EXPECT_TRUE(opened("app_document_create"));
    // The windows don't all take the same code: new documents and the graph get the internal code,
    // while the audit trail gets the visible one, padded to eight characters.
    EXPECT_EQ(app->front()->param(2).text(), bank);
    app->release(*app->front());
    app->click(w["cmd_print_journals"]);
    EXPECT_EQ(app->front()->name(), "nl_report_audit_trail");
    EXPECT_EQ(app->front()->param(1).text(), "1200    ");
    app->release(*app->front());
    app->click(w["cmd_graph"]);
    EXPECT_EQ(app->front()->name(), "nl_graph_account_balance");
    EXPECT_EQ(app->front()->param(1).text(), bank);
}

// A document another session holds is not deleted: after a short wait the window says
// so, and the record and its stored file both stay.
TEST_F(AccountEnquiryTest, ADocumentHeldElsewhereIsNotDeletedNorItsFile) {
    const std::string docs = root + "/docs/";
    std::filesystem::create_directories(docs);
    change_company(*app, [&](CompanyContext& c) { c.app_document_path = docs; });
    ds->open("ac_lf").append({{"lf_lcode", Value("     201")}, {"lf_ledger", Value("N")}, {"lf_acode", Value(bank)},
                              {"lf_cdate", Value(d(2025, 3, 1))}, {"lf_cwho", Value("TEST")},
                              {"lf_brief", Value("Statement")}, {"lf_file", Value("pdf")}});
    std::ofstream(docs + "201.pdf") << "x";
    forms::Form& w = show(bank);
    app->activate_page(w.get<forms::PageFrame>("pgf"), "notes");
    auto& documents = list(w, "pgf.notes.list1");
    ASSERT_EQ(documents.row_count(), 1);
    // A lock counts as someone else's when it is held by another data session, so the document is
    // locked from a second one.
    db::DataSession other(app->environment());
    db::Cursor& held = other.open("ac_lf");
    ASSERT_TRUE(held.seek_exact("     201"));
    ASSERT_TRUE(held.lock_record());
    app->select_row(documents, 1);
    ui.expect_message("Do you really want to delete this document?  ", Answer::Yes);
    // The lock is tried after the user has said Yes, so the refusal is the second message.
    ui.expect_message("The document record is locked by another user or form?  ", Answer::Ok);
    app->click(w["pgf.notes.cmd_delete"]);
    EXPECT_TRUE(ui.all_used());
    // The file may go only once the record can be deleted. In the other order a refusal would
    // leave a listed document without its file.
    EXPECT_TRUE(std::filesystem::exists(docs + "201.pdf"));
    EXPECT_EQ(documents.row_count(), 1);
    // With the lock released the same steps succeed, which shows that the refusal came from the
    // lock alone.
    held.unlock_record();
    ui.expect_message("Do you really want to delete this document?  ", Answer::Yes);
    app->select_row(documents, 1);
    app->click(w["pgf.notes.cmd_delete"]);
    EXPECT_FALSE(std::filesystem::exists(docs + "201.pdf"));
    EXPECT_EQ(documents.row_count(), 0);
}

TEST_F(AccountEnquiryTest, ClearEmptiesTheEnquiryAndTurnsItsButtonsOff) {
    move(sales, d(2025, 1, 15), "0", "5.00");
    forms::Form& w = show(sales);
    EXPECT_TRUE(w["cmd_graph"].enabled());
    // The question comes although nothing was typed in this test, so an answer has to be queued.
    // No leaves the account as it is.
    ui.expect_message("Save any changes made to this account?    ", Answer::No);
    app->click(w["cmd_clear"]);
    EXPECT_EQ(list(w, "pgf.transactions.list1").row_count(), 0);
    EXPECT_EQ(value(w, "balances.txt_credit1"), "");
    // With no account on show these buttons have nothing to work on, so they go off along with the
    // figures.
    for (const char* b : {"cmd_graph", "cmd_print_journals", "pgf.transactions.cmd_prev_year", "pgf.notes.cmd_print"})
        EXPECT_FALSE(w[b].enabled()) << b;
}

}  // namespace
}  // namespace acc::nominal::testing
