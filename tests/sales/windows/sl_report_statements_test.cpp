// The statement run as a user drives it: the filters and the load with overdue and
// disputed sums, refused codes, the list's buttons, the single statement, print all on the
// printer (a PDF per customer here) with diary notes, and the e-mail run through the
// e-mail shot to an SMTP server on 127.0.0.1 with one message and one diary note per
// selected customer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "company/windows/codes/code_window.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/report/output_selector.h"
#include "frame/report/report_email.h"
#include "platform/output/mail.h"
#include "sales/sl_statement_run.h"
#include "sales/windows/app_email_shot.h"
#include "sales/windows/sl_report_statements.h"
#include "sales/windows/sl_windows.h"
#include "support/book_fixture.h"
#include "support/doc_output_fixture.h"
#include "support/smtp_server.h"

namespace acc::sales::testing {
namespace {

namespace fs = std::filesystem;
namespace th = data::sl_th;
using forms::Answer;

// Runs the statement window through the calls a user's actions go through (click,
// set_value_as_user, select_row) and checks the traces left behind: loaded rows, files, diary rows
// and received mail. SetUp seeds four customers whose balances, flags and due dates are chosen so
// that each filter gives a different list, and the tests rely on those figures. A load has to come
// before any selection, and the answer to a question is queued before the click that raises it.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
Decimal n(const char* v) { return Decimal::parse(v); }
// Reads the whole file into a string. A file that can't be opened gives an empty string, so a
// has() check on the result fails instead of throwing.
std::string file_text(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Adds customers, contacts and a printing device to the document fixture. HAR001 comes from the
// base with 145.00 owing; AB1, AB2 and AB3 are made here.
class SlReportStatementsTest : public DocOutputTest {
protected:
    // The base SetUp goes first because the registry, data session and layout folder used below
    // come from it. Tables are created and opened before rows are appended to them.
    void SetUp() override {
        DocOutputTest::SetUp();
        register_sales_windows(registry);
        frame::layout::register_layout_windows(registry);
        company::register_code_windows(registry);
        for (const char* t : {"sl_ct", "ac_dr"}) create(t);
        ds->open("sl_ct");
        ds->open("ac_dr");
        const company::DefaultLayout* l = company::find_default_layout("sls00002.json");
        ASSERT_TRUE(frame::layout::save_layout(l->layout, layouts + "sls00002.json").ok());
        add_layout("SL", "S", "P", "00002", l->desc);
        // Sixty preferences, all 'N', so the 'Y' later found at index 48 can only come from
        // ticking the diary box.
        app->user.prefs = std::string(60, 'N');
        // Today for the tests: due dates of 4 and 19 February are past and 9 April is not. The
        // diary's balances also start from this month, March.
        app->program.date = d(2025, 3, 14);
        // Printing writes a file per print job: what the printer would have printed.
        frame::layout::plug_layout_devices(
            *app, {[this](const output::DrawnDocument& doc, const std::string& path) { return write_pdf(doc, path); },
                   [this](const output::DrawnDocument& doc, const output::PrintJob&) {
                       // The file number is the count in written plus one, so names stay distinct
                       // as long as that list grows by one per job.
                       return write_pdf(doc, root + "/printed" + std::to_string(written.size() + 1) + ".pdf");
                   }});
        // The fixture's customer HAR001 owes its invoice, due 9 April (not overdue).
        account(acode, {{"ac_balance", Value(n("145.00"))}, {"ac_stmnt", Value("Y")}});
        ab1 = add_customer("AB1", "Abbey Nurseries");
        // AB1 alone has TRADE in the fifth business field, which the business filter case needs.
        // Its blank e-mail makes the e-mail run look among the contacts.
        account(ab1, {{"ac_balance", Value(n("-20.00"))}, {"ac_stmnt", Value("Y")}, {"ac_bus5", Value("TRADE")},
                      {"ac_email", Value("")}});
        ab2 = add_customer("AB2", "Abbot Fencing");  // nothing owed
        account(ab2, {{"ac_stmnt", Value("Y")}});
        ab3 = add_customer("AB3", "Abel Paving");
        // The 'N' keeps AB3 out of a plain load even though it owes 90.00; it appears once the
        // statements flag is lifted.
        account(ab3, {{"ac_balance", Value(n("90.00"))}, {"ac_stmnt", Value("N")}, {"ac_email", Value("ap@abel.test")}});
        // AB1 is in credit with a payment; AB3 owes two overdue invoices, one disputed.
        tran(ab1, 4, "PAY9", d(2025, 3, 1), Date(), "-20.00");
        // 60.00 here and 30.00 on the next document add up to AB3's balance of 90.00, so the row's
        // sums can be checked against each other.
        tran(ab3, 1, "A31", d(2025, 1, 5), d(2025, 2, 4), "60.00");
        tran(ab3, 1, "A32", d(2025, 1, 20), d(2025, 2, 19), "30.00", "Y");
        // AB1 has no address of its own: its delivery contact has one.
        ds->get("sl_ct").append({{"ct_acode", Value(ab1)}, {"ct_dcode", Value("")}, {"ct_email", Value("")}});
        ds->get("sl_ct").append({{"ct_acode", Value(ab1)}, {"ct_dcode", Value("D1")}, {"ct_email", Value("buy@abbey.test")}});
    }
    // Overwrites the given fields of one customer and leaves the others. The order is set before
    // the seek, as seek_exact searches by the current order. A failed ASSERT leaves this helper
    // but not its caller.
    void account(const std::string& code, std::vector<db::Assignment> v) {
        db::Cursor& ac = ds->get("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(code));
        ac.replace(v);
    }
    // Adds a document for any customer. add_invoice has no customer argument and works from the
    // fixture's acode, so acode is swapped for the call and put back at once; otherwise later
    // fixture calls would work on the wrong customer. The amount goes into the outstanding field
    // too, so the document counts as wholly unpaid.
    void tran(const std::string& code, int type, const char* ref, Date tdate, Date pdate, const char* value,
              const char* dispute = "") {
        const std::string keep = acode;
        acode = code;
        const std::string t = add_invoice(type, "C", ref);
        acode = keep;
        set_header(t, {{th::th_tdate, Value(tdate)}, {th::th_pdate, Value(pdate)}, {th::th_value, Value(n(value))},
                       {th::th_cvalue, Value(n(value))}, {th::th_ostdg, Value(n(value))}, {th::th_dispute, Value(dispute)}});
    }
    // The cast proves that the name is registered to this window class, and gives access to
    // customers().
    sl_report_statements& open_run() {
        auto* w = dynamic_cast<sl_report_statements*>(app->open("sl_report_statements"));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Takes the codes from the window's loaded rows, not from the list box text, and keeps their
    // order, so comparisons check the sequence too.
    std::vector<std::string> codes(const sl_report_statements& w) {
        std::vector<std::string> out;
        for (const StatementRunRow& r : w.customers()) out.push_back(r.accno);
        return out;
    }
    // Counts the whole diary table. SetUp creates it afresh, so the number is the total of notes
    // written so far in the running test.
    int diary_notes() { return static_cast<int>(ds->get("ac_dr").reccount()); }
    std::string ab1, ab2, ab3;
};

// Starts from a plain load, then works through the filter table, the columns of one row, a refused
// code and closing. The steps share one window, so inputs left by one step still hold in the next.
TEST_F(SlReportStatementsTest, FiltersLoadTheCustomersDueAStatementWithTheirOverdueAndDisputedSums) {
    sl_report_statements& w = open_run();
    EXPECT_EQ(w.caption(), "Report  -  Customer Statements");
    EXPECT_EQ(w.get<forms::Label>("lbl_count").caption(), "n/a");
    app->click(w.get<forms::Button>("cmd_load"));
    // Every customer with a balance (in credit too) and statements wanted.
    EXPECT_EQ(codes(w), (std::vector<std::string>{"AB1", "HAR001"}));
    EXPECT_EQ(w.get<forms::Label>("lbl_count").caption(), "2");

    // One filter setting with the codes it should load. lift ticks the box that ignores the
    // customers' own statements flag.
    struct Case {
        const char *from, *to, *business;
        bool lift, overdue_only;
        std::vector<std::string> want;
    };
    // Each row sets all five inputs, so nothing leaks from the row before. In the first, AB1
    // remains because AB2 owes nothing, AB3 is flagged 'N' and HAR001 lies beyond AB. AB2 is in
    // none of the lists, having no balance.
    const Case cases[] = {
        {"", "AB", "", false, false, {"AB1"}},          // a to code of AB: the codes beginning AB
        {"AB", "", "", true, false, {"AB1", "AB3", "HAR001"}},  // the statements flag lifted
        {"AB2", "", "", true, false, {"AB3", "HAR001"}},  // from the first code not below AB2
        {"", "", "", true, true, {"AB3"}},               // overdue only
        {"", "", "TRADE", true, false, {"AB1"}},         // the fifth business type
    };
    // The code has to exist before TRADE is typed: the label shows its description, and a load
    // with an unknown code is refused.
    ds->get("ac_cd").append({{"cd_type", Value("I")}, {"cd_code", Value("TRADE")}, {"cd_desc", Value("Trade")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + " " + c.business);
        app->set_value_as_user(w.get<forms::TextBox>("txt_from"), Value(std::string(c.from)));
        app->set_value_as_user(w.get<forms::TextBox>("txt_to"), Value(std::string(c.to)));
        app->set_value_as_user(w.get<forms::TextBox>("txt_business"), Value(std::string(c.business)));
        app->set_value_as_user(w.get<forms::CheckBox>("chk_statements"), Value(c.lift));
        app->set_value_as_user(w.get<forms::CheckBox>("chk_overdue"), Value(c.overdue_only));
        app->click(w.get<forms::Button>("cmd_load"));
        EXPECT_EQ(codes(w), c.want);
        if (!std::string(c.business).empty()) {
            EXPECT_EQ(w.get<forms::Label>("lbl_business").caption(), "Trade");
        }
    }
    // AB3's overdue 90.00 of which 30.00 disputed, in its row.
    app->set_value_as_user(w.get<forms::TextBox>("txt_business"), Value(std::string()));
    // The statements box is still ticked from the last case. Without that AB3, flagged 'N', would
    // be missing and the list empty.
    app->set_value_as_user(w.get<forms::CheckBox>("chk_overdue"), Value(true));
    app->click(w.get<forms::Button>("cmd_load"));
    const std::string row = w.get<forms::ListBox>("lst_customers").row(1);
    // The row is fixed-width text: the last column starts at 81 and is 14 wide, which makes 95.
    EXPECT_EQ(row.size(), 95u);
    EXPECT_EQ(text::trim(row.substr(44, 14)), "90.00");
    // Both of AB3's invoices are past due, 60.00 + 30.00 = 90.00; the disputed column below has
    // A32's 30.00 alone.
    EXPECT_EQ(text::trim(row.substr(67, 14)), "90.00");
    EXPECT_EQ(text::trim(row.substr(81, 14)), "30.00");

    // An unknown business type is refused at the load; the list stays.
    app->set_value_as_user(w.get<forms::TextBox>("txt_business"), Value("NOPE"));
    // Typing the unknown code changes just the label. The message comes at the load, which leaves
    // AB3 from the previous load in place.
    EXPECT_EQ(w.get<forms::Label>("lbl_business").caption(), "[business type code not found?]");
    app->click(w.get<forms::Button>("cmd_load"));
    EXPECT_EQ(ui.last_message()->message.text, "Business type code not found?  ");
    EXPECT_EQ(codes(w), (std::vector<std::string>{"AB3"}));
    // Close keeps the e-mail form.
    app->activate_page(w.get<forms::PageFrame>("pgf"), "page_list");
    app->set_value_as_user(w.get<forms::OptionGroup>("opt_email_form"), Value(3));
    app->click(w.get<forms::Button>("cmd_close"));
    db::Cursor& st = ds->get("ac_st");
    // The setting is taken by row number and refreshed before reading, so the check sees what
    // closing the window stored.
    st.go(454);
    st.refresh();
    EXPECT_EQ(st.number("st_num"), Decimal(3));
}

// Separates the two ways of printing: print all goes by the selected rows, the single statement by
// the highlighted one. Rows are numbered from 1: AB1, AB3, HAR001.
TEST_F(SlReportStatementsTest, PrintAllPrintsTheSelectedCustomersAndNotesThemInTheDiary) {
    sl_report_statements& w = open_run();
    app->set_value_as_user(w.get<forms::CheckBox>("chk_statements"), Value(true));
    app->click(w.get<forms::Button>("cmd_load"));
    ASSERT_EQ(codes(w), (std::vector<std::string>{"AB1", "AB3", "HAR001"}));
    app->activate_page(w.get<forms::PageFrame>("pgf"), "page_list");
    auto& list = w.get<forms::ListBox>("lst_customers");
    auto& print_all = w.get<forms::Button>("cmd_print_all");
    EXPECT_FALSE(print_all.enabled());
    // select_row toggles: a second call on the same row takes the selection off again.
    app->select_row(list, 1);
    app->select_row(list, 3);
    EXPECT_TRUE(print_all.enabled());
    app->set_value_as_user(w.get<forms::CheckBox>("chk_diary"), Value(true));
    EXPECT_EQ(app->user.prefs[48], 'Y');
    // The highlighted row is not printed unless selected: AB3 stands highlighted here.
    list.set_list_index(2);
    // Queued before the click, because the question is raised and answered while the click is
    // running.
    ui.expect_message("Ready to print statements?  ", Answer::Yes);
    app->click(print_all);
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(diary_notes(), 2);
    EXPECT_TRUE(has(list.row(1), "Printed"));
    EXPECT_FALSE(has(list.row(2), "Printed"));
    // Nothing is left selected after the batch, so the button is disabled again.
    EXPECT_FALSE(print_all.enabled());
    db::Cursor& dr = ds->get("ac_dr");
    dr.go_top();
    // The note read here is HAR001's, as its 145.00 shows; AB1 stands at -20.00. The whole amount
    // falls in March, and the note's lines are parted by carriage returns.
    EXPECT_EQ(dr.trimmed("dr_brief"), "Statement Printed");
    EXPECT_TRUE(has(text_of(dr.get("dr_notes")), "Account balances:\rMarch: 145.00\rFebruary: 0.00\rJanuary: 0.00\rOlder: 0.00\rTotal Outstanding  145.00\rVAT Outstanding  0.00"))
        << text_of(dr.get("dr_notes"));
    for (const std::string& f : written) EXPECT_TRUE(has(file_text(f), "STATEMENT")) << f;

    // The single statement to the output below, with the output's name in the diary.
    list.set_list_index(3);
    // Selected and then deselected, which leaves row 3 highlighted but not selected, so the single
    // statement has to go by the highlight.
    app->select_row(list, 3);
    app->select_row(list, 3);
    ASSERT_TRUE(choose(frame::device::view_text));
    // Gives the window's output control the same output as the report before Print is clicked.
    w.get<ui::documentoutput>("out_print").report_type_current = app->report.output;
    app->click(w.get<forms::Button>("cmd_print"));
    EXPECT_TRUE(has(preview_texts(), "INV1042"));
    // The two notes from the batch and one for this single statement.
    EXPECT_EQ(diary_notes(), 3);
}

// Covers a run from selection to delivery, then a second one in another form. Closing the shot
// between them matters, since a run is refused while it is open.
TEST_F(SlReportStatementsTest, TheEmailRunSendsOneMessagePerSelectedCustomerAndNotesEach) {
    frame::testing::SmtpServer smtp;
    frame::testing::send_through(*app, smtp);
    app->user.email_system = 2;
    // A real SMTP mail service replaces the fixture's, so the messages travel over a connection to
    // the local server.
    app->program.mail_service = std::make_shared<output::SmtpMailService>();
    sl_report_statements& w = open_run();
    app->set_value_as_user(w.get<forms::CheckBox>("chk_statements"), Value(true));
    app->click(w.get<forms::Button>("cmd_load"));
    app->activate_page(w.get<forms::PageFrame>("pgf"), "page_list");
    app->set_value_as_user(w.get<forms::CheckBox>("chk_diary"), Value(true));
    auto& list = w.get<forms::ListBox>("lst_customers");
    app->click(w.get<forms::Button>("cmd_select_all"));
    // AB1's statement goes to its contact; all three as PDF attachments.
    ui.expect_message("Ready to output statements for all selected customers", Answer::Yes);
    app->click(w.get<forms::Button>("cmd_email"));
    // The run opens the shot in front of the statement window without blocking it, so the test can
    // still click on w below.
    auto* shot = dynamic_cast<app_email_shot*>(app->stack().front());
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(email_shot(*app).email_data.size(), 3u);
    EXPECT_EQ(email_shot(*app).email_data[0].address, "buy@abbey.test");
    // A contact number other than zero shows that the address came from a contact record.
    EXPECT_NE(email_shot(*app).email_data[0].contact, 0);
    EXPECT_TRUE(fs::exists(email_shot(*app).email_data[2].file));
    // A second run while the shot is open is refused.
    ui.expect_message("Ready to output statements", Answer::Yes);
    app->click(w.get<forms::Button>("cmd_email"));
    EXPECT_TRUE(has(ui.last_message()->message.text, "already running"));
    app->set_value_as_user(shot->get<forms::TextBox>("txt_subject"), Value("Your statement"));
    app->click(shot->get<forms::Button>("cmd_send"));
    const frame::testing::SmtpServer::Received got = smtp.received();
    // Recipients arrive in list order: AB1 through its contact, then AB3 and HAR001 at their own
    // addresses.
    EXPECT_EQ(got.rcpt, (std::vector<std::string>{"<buy@abbey.test>", "<ap@abel.test>", "<buyer@harrow.test>"}));
    EXPECT_TRUE(has(got.data, "filename=\"Statement AB3.pdf\"")) << got.data.substr(0, 2000);
    EXPECT_TRUE(has(got.data, "Subject: Your statement"));
    for (const auto& r : email_shot(*app).email_data) EXPECT_EQ(r.status, 1);
    EXPECT_EQ(diary_notes(), 3);
    // The attachments existed on disk before sending, so finding no PDF here means that sending
    // removed them.
    for (const auto& e : fs::directory_iterator(app->program.reptemp_path))
        EXPECT_NE(e.path().extension(), ".pdf") << "sent files are removed";
    app->click(shot->get<forms::Button>("cmd_close"));
    // Closing the shot clears the status, and with it the refusal seen above, so the next run can
    // start.
    EXPECT_FALSE(email_shot(*app).email_data_status.has_value());

    // The HTML body form: the statement in the message, no file.
    app->set_value_as_user(w.get<forms::OptionGroup>("opt_email_form"), Value(3));
    // The template has to be there before the run. The names between ampersands are filled in,
    // giving HAR001 and INV1042 in the checks below.
    add_template("SLSH", "00020", "<p>Statement &CustomerAccount&</p><table><tr><td>&TranHdrNumber&</td></tr></table>");
    // Select all still holds from the first run, so these two calls take AB1 and AB3 off.
    app->select_row(list, 1);
    app->select_row(list, 2);  // only HAR001 stays selected
    ui.expect_message("Ready to output statements", Answer::Yes);
    app->click(w.get<forms::Button>("cmd_email"));
    // One entry, not four: the new run starts its own list instead of adding to the old one.
    ASSERT_EQ(email_shot(*app).email_data.size(), 1u);
    EXPECT_TRUE(email_shot(*app).email_data[0].file.empty());
    EXPECT_TRUE(has(email_shot(*app).email_data[0].html, "Statement HAR001")) << email_shot(*app).email_data[0].html;
    EXPECT_TRUE(has(email_shot(*app).email_data[0].html, "INV1042"));
}

}  // namespace
}  // namespace acc::sales::testing
