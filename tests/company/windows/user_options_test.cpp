// The option pages and the e-mail page of the user accounts window, driven as a
// supervisor would, with what the user record then holds and what the next login takes
// from it; the test message goes to an SMTP server the test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include "company/windows/company_details.h"
#include "frame/procs/email.h"
#include "support/smtp_server.h"
#include "support/user_accounts_fixture.h"

namespace acc::company::testing {
namespace {

// Tests open the user accounts window, pick a user, type or choose on one page and mostly save,
// then read the sys_us record back through a separate session. Controls on a page are reached by a
// dotted path made of one of these prefixes and the box name. Expected messages are registered
// before the input that raises them. Where a setting matters after login, the test signs in as the
// user and compares the values in app->user.
constexpr const char* look = "pgf.pg_appearance.";
constexpr const char* gen = "pgf.pg_general.";
constexpr const char* out = "pgf.pg_output.";
constexpr const char* em = "pgf.pg_email.";

// The prefixes end in a dot, so at(look, "txt_fwidth") gives "pgf.pg_appearance.txt_fwidth".
std::string at(const char* page, const char* box) { return std::string(page) + box; }

class UserOptionsTest : public UserAccountsTest {
protected:
    void SetUp() override {
        UserAccountsTest::SetUp();
        // std_type and std_dev run in parallel and std_top is their length, so all three must
        // change together. The output test depends on this order, with PDF File as row 3.
        app->report.std_type = {"Screen", "Printer", "PDF File"};
        app->report.std_dev = {"SCREEN", "PRINTER", "PDF"};
        app->report.std_top = 3;
        app->program.internet = true;
    }
    // A refused input is recognised by its background colour, which has to go again once a good
    // value is typed.
    bool mandatory_marked(Form& f, const std::string& path) { return f[path].back_colour() == frame::mandatory_colour; }
    ComboBox& combo(Form& f, const std::string& path) { return f.get<ComboBox>(path); }
    void choose(Form& f, const std::string& path, int value) {
        EXPECT_TRUE(app->choose_item(combo(f, path), Value(Decimal(value)))) << path;
    }
    // Adds ANN and leaves her picked, ready to edit. Session values that a page shows must be set
    // before this is called.
    Form& ann() {
        Form& f = users();
        add_ann(f);
        pick_user(f, "ANN");
        return f;
    }
};

TEST_F(UserOptionsTest, AppearanceAndGeneralChecksTheirSaveAndTheNextLogin) {
    Form& f = ann();
    show_page(f, "pg_appearance");
    EXPECT_EQ(combo(f, at(look, "cbo_window")).list_index(), 1);
    EXPECT_EQ(f[at(look, "txt_fwidth")].value(), Value(Decimal(1200)));
    // 899 is refused and marked while 900 is accepted, so the limit itself is a valid width.
    ui.expect_message("The smallest width you can specify is 900 pixels", Answer::Ok);
    type(f, at(look, "txt_fwidth"), Value(Decimal(899)));
    EXPECT_TRUE(mandatory_marked(f, at(look, "txt_fwidth")));
    type(f, at(look, "txt_fwidth"), Value(Decimal(900)));
    EXPECT_FALSE(mandatory_marked(f, at(look, "txt_fwidth")));
    ui.expect_message("You must answer 'Y', 'N' or 'S'", Answer::Ok);
    type(f, at(look, "txt_toolbar"), Value("X"));
    EXPECT_FALSE(f[at(look, "cmd_toolbar")].enabled());
    type(f, at(look, "txt_toolbar"), Value("S"));
    ui.expect_message("Image file not found?  ", Answer::Ok);
    // This image, the company NOPE and the trace answer Q are refused but left uncorrected. The
    // save still goes through, storing a blank or the default in their place.
    type(f, at(look, "txt_bkimg"), Value(root + "/none.png"));  // saved blank
    choose(f, at(look, "cbo_bkgrnd"), 3);
    show_page(f, "pg_general");
    ui.expect_message("No such company/organization found?  ", Answer::Ok);
    type(f, at(gen, "txt_company"), Value("NOPE"));  // saved blank
    ui.expect_message("You must answer 'Y' or 'N' to say if you want to trace", Answer::Ok);
    type(f, at(gen, "txt_trace"), Value("Q"));  // saved "N"
    choose(f, at(gen, "cbo_pdf"), 2);
    type(f, at(gen, "edt_notes"), Value("Works Mondays"));
    click(f, "cmd_save");
    {
        // The block ends this session before the window is used for the next edit.
        db::DataSession ds(app->environment());
        db::Cursor& us = user_record(ds, "ANN");
        EXPECT_EQ(us.number("us_fwidth"), Decimal(900));
        EXPECT_EQ(us.trimmed("us_tooluse"), "S");
        EXPECT_EQ(us.trimmed("us_bkimg"), "");
        EXPECT_EQ(us.number("us_bkgrnd"), Decimal(3));
        EXPECT_EQ(us.trimmed("us_company"), "");
        EXPECT_EQ(us.trimmed("us_trace"), "N");
        EXPECT_EQ(us.number("us_pdf_sys"), Decimal(2));
        EXPECT_EQ(us.text("us_notes"), "Works Mondays");
    }
    pick_user(f, "ANN");
    show_page(f, "pg_general");
    type(f, at(gen, "txt_company"), Value("ACME"));
    click(f, "cmd_save");
    ui.answer_next(Answer::No);
    click(f, "cmd_ok");

    ASSERT_TRUE(login("ANN", "SECRET"));
    EXPECT_EQ(app->user.toolbar, "app_toolbar_start");
    // The form width after login is one more than the saved 900.
    EXPECT_EQ(app->app_form_width, 901);
    EXPECT_EQ(app->user.pdf_system, 2);
    EXPECT_EQ(app->user.bkgrnd, 3);
    // The company typed on the general page arrives in start_prog, padded, hence the trim.
    EXPECT_EQ(text::trim(app->user.start_prog), "ACME");
}

TEST_F(UserOptionsTest, OutputDevicesAreReadUpToTheFirstBlankEntryAndSavedInListOrder) {
    {
        db::DataSession ds(app->environment());
        // An entry is 23 characters: a 15-character name and an 8-character device. The third
        // entry here is blank and ends the list, so the Printer entry behind it is not read and
        // two rows are expected.
        ds.open("sys_us").append({{"us_who", Value("BOB")}, {"us_name", Value("Bob")},
                                  {"us_output", Value("PDF File       PDF     Screen         SCREEN  " +
                                                      std::string(23, ' ') + "Printer        PRINTER ")}});
    }
    Form& f = users();
    pick_user(f, "BOB");
    show_page(f, "pg_output");
    auto& sel = f.get<ListBox>(at(out, "lst_sel"));
    ASSERT_EQ(sel.row_count(), 2);
    EXPECT_EQ(sel.row(1), "PDF File");
    auto& std_list = f.get<ListBox>(at(out, "lst_std"));
    app->select_row(std_list, 3);  // taken already: nothing
    EXPECT_EQ(sel.row_count(), 2);
    // Picking a row in the chosen list takes it out. That leaves Screen, and copying all then
    // gives the order of the standard list, not the order BOB had before.
    app->select_row(sel, 1);  // removed, and free in the standard list again
    EXPECT_EQ(sel.rows(), std::vector<std::string>{"Screen"});
    click(f, at(out, "cmd_copy_all"));
    EXPECT_EQ(sel.rows(), (std::vector<std::string>{"Screen", "Printer", "PDF File"}));
    click(f, at(out, "cmd_copy_all"));  // every device taken: nothing changes
    EXPECT_EQ(sel.row_count(), 3);
    click(f, "cmd_save");
    {
        db::DataSession ds(app->environment());
        // Three entries of 23 characters are followed by one blank entry that closes the list, 92
        // characters in all.
        EXPECT_EQ(user_record(ds, "BOB").text("us_output"),
                  "Screen         SCREEN  Printer        PRINTER PDF File       PDF     " + std::string(23, ' '));
    }
    pick_user(f, "BOB");
    click(f, at(out, "cmd_remove_all"));
    EXPECT_EQ(sel.row_count(), 0);
    click(f, "cmd_save");
    db::DataSession ds(app->environment());
    // An empty choice is still stored as the closing blank entry.
    EXPECT_EQ(user_record(ds, "BOB").text("us_output"), std::string(23, ' '));
}

TEST_F(UserOptionsTest, ArchivedUsersAreListedOnlyWhenAskedFor) {
    Form& f = ann();
    type(f, "txt_name", Value("Edited"));
    app->click(f.get<CheckBox>("chk_archived"));
    // Ticking the archive box withdraws the login permission at once, before any save.
    EXPECT_EQ(f[std::string(sec) + "txt_allow"].value(), Value("N"));
    click(f, "cmd_save");
    // With ANN archived, SUPER is the one user left until archived users are asked for.
    EXPECT_EQ(f.get<ListBox>("lst_users").row_count(), 1);
    app->click(f.get<CheckBox>("chk_show_archived"));
    EXPECT_EQ(f.get<ListBox>("lst_users").row_count(), 2);
    pick_user(f, "ANN");
    type(f, "txt_name", Value("Dropped"));
    app->click(f.get<CheckBox>("chk_show_archived"));  // the edit is dropped
    db::DataSession ds(app->environment());
    db::Cursor& us = user_record(ds, "ANN");
    EXPECT_EQ(us.trimmed("us_archive"), "A");
    EXPECT_EQ(us.trimmed("us_allow"), "N");
    // "Edited" was saved along with the archive mark and "Dropped" was not, so this tells the two
    // edits apart.
    EXPECT_EQ(us.trimmed("us_name"), "Edited");
}

TEST_F(UserOptionsTest, EmailSystemsOpenTheirSmtpInputsAndSecretsAreStoredSealed) {
    Form& f = ann();
    show_page(f, "pg_email");
    auto& own = f.get<CheckBox>(at(em, "chk_smtp"));
    auto editable = [&](const char* box) { return !f[at(em, box)].read_only(); };
    choose(f, at(em, "cbo_esys"), 1);
    app->click(own);
    for (const char* b : {"txt_smtphst", "txt_smtpnme", "txt_smtppwd", "txt_smtpprt", "cbo_ssl"})
        EXPECT_TRUE(editable(b)) << b;
    // System 1 leaves these two locked; system 2 opens them as well.
    EXPECT_FALSE(editable("cbo_tls"));
    EXPECT_FALSE(editable("cbo_auth"));
    choose(f, at(em, "cbo_esys"), 2);
    EXPECT_TRUE(editable("cbo_tls"));
    EXPECT_TRUE(editable("cbo_auth"));
    type(f, at(em, "txt_smtphst"), Value("mail.example.com"));
    type(f, at(em, "txt_smtpnme"), Value("ann.login"));
    app->type_as_user(f[at(em, "txt_smtppwd")], Value("pw-42"));
    click(f, "cmd_save");
    {
        db::DataSession ds(app->environment());
        db::Cursor& us = user_record(ds, "ANN");
        EXPECT_EQ(us.number("us_smtp"), Decimal(1));
        for (const char* field : {"us_smtphst", "us_smtpnme", "us_smtppwd"}) {
            std::string stored = us.text(field);
            // Without this check an empty field would pass the search below. Each field is
            // searched for all three plain values, so one stored under another's name is caught
            // too.
            EXPECT_FALSE(text::trim(stored).empty()) << field;
            for (const char* plain : {"mail.example", "ann.login", "pw-42"})
                EXPECT_EQ(stored.find(plain), std::string::npos) << field;
        }
    }
    // The stored password is never shown; an untouched entry keeps it.
    pick_user(f, "ANN");
    EXPECT_EQ(f[at(em, "txt_smtppwd")].value(), Value(std::string()));
    EXPECT_EQ(f[at(em, "txt_smtphst")].value(), Value("mail.example.com"));
    // 2 to 4: the own settings are unticked and locked, the values stay.
    choose(f, at(em, "cbo_esys"), 4);
    EXPECT_FALSE(own.checked());
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(editable("txt_smtphst"));
    EXPECT_FALSE(editable("txt_test"));
    click(f, "cmd_save");
    db::DataSession ds(app->environment());
    db::Cursor& us = user_record(ds, "ANN");
    EXPECT_EQ(us.number("us_smtp"), Decimal(0));
    EXPECT_EQ(us.number("us_esys"), Decimal(4));
    ASSERT_TRUE(login("ANN", "SECRET"));
    // Host and password reach the session although us_smtp is now 0: unticking keeps the stored
    // values. The password has also come through a second save with its box left empty.
    EXPECT_EQ(app->user.smtp_host, "mail.example.com");
    EXPECT_EQ(app->user.smtp_password, "pw-42");
}

TEST_F(UserOptionsTest, TestMessageUsesThePageValuesAndShowsNoHostLoginOrPasswordLength) {
    frame::testing::SmtpServer server;
    app->user.name = "Supervisor";
    app->user.email = "super@example.com";
    // The session gets a system and host that differ from those on the page, so the checks at the
    // end can tell whether they were put back after the test message.
    app->user.email_system = 5;
    app->user.smtp_host = "company.example.com";
    Form& f = ann();
    show_page(f, "pg_email");
    choose(f, at(em, "cbo_esys"), 2);
    app->click(f.get<CheckBox>(at(em, "chk_smtp")));
    type(f, at(em, "txt_smtphst"), Value("127.0.0.1"));
    type(f, at(em, "txt_smtpnme"), Value("ann"));
    app->type_as_user(f[at(em, "txt_smtppwd")], Value("s3cret"));
    type(f, at(em, "txt_smtpprt"), Value(Decimal(server.port())));
    choose(f, at(em, "cbo_auth"), 4);
    click(f, "cmd_save");
    // Picking ANN again empties the password box, so the test message has to log in with the
    // stored password.
    pick_user(f, "ANN");
    // Unticked: the values shown are used all the same, with the stored password.
    app->click(f.get<CheckBox>(at(em, "chk_smtp")));
    EXPECT_EQ(f[at(em, "txt_test")].value(), Value("super@example.com"));
    app->type_as_user(f[at(em, "txt_test")], Value("not an address"));
    EXPECT_FALSE(f[at(em, "cmd_test")].enabled());
    app->type_as_user(f[at(em, "txt_test")], Value("ann@example.com"));
    ASSERT_TRUE(f[at(em, "cmd_test")].enabled());
    ui.expect_message("Test email appears to be successful.  Please check your inbox to confirm.  ", Answer::Ok);
    click(f, at(em, "cmd_test"));
    frame::testing::SmtpServer::Received got = server.received();
    EXPECT_TRUE(got.authenticated);
    EXPECT_EQ(got.user, "ann");
    // The one recipient must be the address typed last, not the supervisor's address the box was
    // filled with; that one belongs in the sender.
    ASSERT_EQ(got.rcpt.size(), 1u);
    EXPECT_NE(got.rcpt[0].find("ann@example.com"), std::string::npos);
    EXPECT_NE(got.from.find("super@example.com"), std::string::npos);
    EXPECT_NE(got.data.find("Email System: Velmorant Accounts (SMTP mail client)"), std::string::npos);
    // The address counts as found only with "<" right after it. Six asterisks would match the
    // length of the six-character password, which a masked line would give away.
    for (const char* hidden : {"127.0.0.1<", "SMTP Host", "SMTP Name", "SMTP Password", "******"})
        EXPECT_EQ(got.data.find(hidden), std::string::npos) << hidden;
    // The session's own values are back.
    EXPECT_EQ(app->user.email_system, 5);
    EXPECT_EQ(app->user.smtp_host, "company.example.com");

    // System 5 cannot be checked; system 1 tries the server.
    choose(f, at(em, "cbo_esys"), 5);
    EXPECT_FALSE(f[at(em, "cmd_check")].enabled());
    // The check of system 1 takes its host and port from the session, so these are pointed at the
    // local server. This must come after the checks that the old values are back.
    app->user.smtp_host = "127.0.0.1";
    app->user.smtp_port = server.port();
    EXPECT_TRUE(frame::check_email_system(*app, 1));
    app->user.email_system = 4;
    // System 4 sends nothing over SMTP; it opens a mailto link through the shell and returns 0.
    // Spaces become %20 and the <br> becomes %0D%0A.
    EXPECT_EQ(frame::email_send(*app, "ann@example.com", "Hello", "", "Line one<br>two"), 0);
    EXPECT_EQ(ui.shell_opened.back(), "mailto:ann@example.com?subject=Hello&body=Line%20one%0D%0Atwo");
}

TEST_F(UserOptionsTest, EmailUserNeedsAnOpenCompany) {
    Form& f = ann();
    show_page(f, "pg_email");
    app->type_as_user(f[at(em, "txt_email")], Value("ann@example.com"));
    ASSERT_TRUE(f[at(em, "cmd_email_user")].enabled());
    // The button is enabled by the address alone; the lack of a company shows only when it is
    // clicked.
    ui.expect_message("Sorry, email is only available when a company/organization has been selected.  ", Answer::Ok);
    click(f, at(em, "cmd_email_user"));
    // Setting app_ledger is enough to count as a company being selected. The second click then
    // opens a bare mailto link with the address that was typed and never saved.
    change_company(*app, [](CompanyContext& c) { c.app_ledger = "ACME"; });
    click(f, at(em, "cmd_email_user"));
    EXPECT_EQ(ui.shell_opened.back(), "mailto:ann@example.com");
}

}  // namespace
}  // namespace acc::company::testing
