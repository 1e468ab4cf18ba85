// The company details window driven as a user drives it: the code, name, country and
// location checks with their messages, OK's save or creation (with the default layouts
// and records of a new company), the refusals for a code in use and a folder that
// already holds data, and the rights and record-lock rules.
#include "company/windows/company_details.h"

#include <gtest/gtest.h>

#include "support/company_test_fixture.h"
#include "company/create_ledgers.h"
#include "company/default_layouts.h"
#include "company/default_records.h"
#include "data/settings_slots.h"
#include "frame/layout/layout_output.h"
#include "frame/window/themes.h"

namespace acc::company {
namespace {

using forms::Answer;
using testing::CompanyWindowTest;
namespace fs = std::filesystem;

// The background of a box whose entry is still needed or was refused, which the tests compare to
// see the outcome of a check.
constexpr forms::Colour mand = frame::mandatory_colour;

// A test hands run() a script that acts as the user inside the modal window, then checks the
// records, folders and messages left behind. Expectations about the window itself have to sit in
// the script, because the window is closed when run() returns.
class CompanyDetailsTest : public CompanyWindowTest {
protected:
    // Opens the window (modal) and runs the script in it as the user.
    // `then` queues the windows the script opens from it.
    void run(std::vector<Value> params, std::function<void(forms::Form&)> script, std::function<void()> then = {}) {
        // The script is queued before the window opens and runs inside app->open() below, so it
        // may capture the test's local variables by reference.
        ui.on_modal("accounts_company_details", [script](forms::Form& f) {
            script(f);
            // A script that ends with the window open would leave the modal call waiting, so it is
            // cancelled here. After OK has closed it, the click is skipped.
            if (f.is_open()) f.runtime().click(f["cmd_cancel"]);
        });
        // Runs after the details script is queued, so that the windows are queued in the order in
        // which they open.
        if (then) then();
        app->open("accounts_company_details", std::move(params));
    }
    // Moving the focus to the telephone box makes the user leave the edited box, so its checks
    // have run before the next line of the script. False means that the value or the move was
    // refused.
    bool type(forms::Form& f, const char* box, std::string v) {
        return app->set_value_as_user(f[box], Value(std::move(v))) && app->set_focus(f["txt_tel"]);
    }
    // The new company holds every default print layout on the paper, usable, each listed in
    // its layout table under its type, code and description, and every HTML layout.
    void expect_default_layouts(const std::string& company_root, frame::layout::Paper paper) {
        const std::string layouts = company_root + "data/layouts/";
        db::Environment env(db::Folders{app->program.system_path, company_root + "data", ""});
        db::DataSession ds(env);
        db::Cursor& dl = ds.open("ac_dl");
        // The second order is the one searched by layout code in the loop below.
        dl.set_order(2);
        for (const DefaultLayout& d : default_layouts()) {
            SCOPED_TRACE(d.file_name());
            // The path has no extension; layout_file() supplies the file to load. Type SLI with
            // code 00001, for example, gives "sli00001".
            const std::string path = layouts + text::lower(d.type) + d.code;
            EXPECT_TRUE(frame::layout::check_report(path));
            frame::Result<frame::layout::Layout> l = frame::layout::load_layout(frame::layout::layout_file(path));
            // Stops the helper before the layout is read through the result, which holds none
            // after a failure.
            ASSERT_TRUE(l.ok()) << l.reason();
            EXPECT_EQ(l->page.paper, paper);
            ASSERT_TRUE(dl.seek_exact(d.code));
            // The type is spread over three fields that together spell the default's type followed
            // by P.
            EXPECT_EQ(dl.text("dl_type1") + dl.text("dl_type2") + dl.text("dl_type3"), d.type + "P");
            EXPECT_EQ(dl.trimmed("dl_desc"), d.desc);
        }
        // Counted so that an empty source folder fails the test instead of passing with nothing
        // compared.
        int html = 0;
        for (const auto& e : fs::directory_iterator(testing::layout_source()))
            if (e.path().extension() == ".html") {
                ++html;
                EXPECT_TRUE(fs::exists(layouts + e.path().filename().string())) << e.path();
            }
        EXPECT_GT(html, 0);
    }
};

TEST_F(CompanyDetailsTest, FirstUseOpensEmptyAndEnablesOkOnceCodeNameAndCountryAreValid) {
    run({}, [&](forms::Form& f) {
        EXPECT_EQ(f["txt_company"].back_colour(), mand);
        EXPECT_TRUE(f["text1_ir"].visible());
        EXPECT_FALSE(f["cmd_copy"].visible());
        EXPECT_FALSE(f["cmd_ok"].enabled());
        EXPECT_FALSE(f["cmd_delete"].enabled());
        EXPECT_TRUE(f.get<forms::CheckBox>("chk_prog1").checked());  // the process is in GBR
        EXPECT_TRUE(f.get<forms::CheckBox>("chk_prog5").checked());
        EXPECT_EQ(f["cbo_country"].value(), Value("GBR"));

        // The code is put in capitals and loses the point and the space, so "a.b c" becomes "ABC".
        ASSERT_TRUE(type(f, "txt_company", "a.b c"));
        EXPECT_EQ(f["txt_company"].value(), Value("ABC"));
        EXPECT_FALSE(f["text1_ir"].visible());
        EXPECT_FALSE(f["cmd_ok"].enabled());  // no name yet
        ASSERT_TRUE(type(f, "txt_name", "Acme"));
        EXPECT_TRUE(f["cmd_ok"].enabled());
    });
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CompanyDetailsTest, CodeChecksGiveTheirMessages) {
    add_company("USED", "Used Ltd");
    give_data(default_root("THERE") + "data");
    struct Case {
        const char* typed;
        const char* left;
        const char* title;  // "" none
        bool mandatory;
    };
    // Entries are cleaned before they are checked. "./: *" leaves nothing and "used" becomes the
    // code of a registered company, so both hold OK back. "there" meets a folder with data but no
    // record, which brings a message and still allows OK.
    const Case cases[] = {
        {"./: *", "", "Valid input required", true},
        {"used", "USED", "Input invalid", true},
        {"there", "THERE", "Data already there", false},
        {"a/../b", "AB", "", false},  // nothing of a path survives
        {"new_co-1", "NEW_CO-1", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear_messages();
        run({}, [&](forms::Form& f) {
            // The name comes first so that OK depends on the code alone. It also fills the empty
            // code box, which is why the box is cleared before the case is typed.
            ASSERT_TRUE(type(f, "txt_name", "Name"));
            app->set_value_as_user(f["txt_company"], Value(""));
            ASSERT_TRUE(type(f, "txt_company", c.typed));
            EXPECT_EQ(f["txt_company"].value(), Value(c.left));
            EXPECT_EQ(f["txt_company"].back_colour() == mand, c.mandatory);
            EXPECT_EQ(f["cmd_ok"].enabled(), !c.mandatory);
            // The reminder gives way only when the folder already holds data, as there is then
            // nothing to create.
            EXPECT_EQ(f["lbl_reminder"].visible(), std::string(c.title) != "Data already there");
        });
        if (*c.title) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].message.title, c.title);
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}

// OK follows the checks the window keeps, not the colour its boxes show: a code in use,
// recoloured by the colour scheme, still holds OK back.
TEST_F(CompanyDetailsTest, ACodeInUseHoldsOkBackWhateverColourItsBoxIsGiven) {
    add_company("USED", "Used Ltd");
    run({}, [&](forms::Form& f) {
        ASSERT_TRUE(type(f, "txt_name", "Name"));
        ASSERT_TRUE(type(f, "txt_company", "used"));
        EXPECT_FALSE(f["cmd_ok"].enabled());
        frame::setup_form_colors(f);
        EXPECT_NE(f["txt_company"].back_colour(), mand);
        // Changing the name has OK worked out again after the recolouring; a rule that read the
        // box's colour would now enable it.
        ASSERT_TRUE(type(f, "txt_name", "Other Name"));
        EXPECT_FALSE(f["cmd_ok"].enabled());
    });
}

TEST_F(CompanyDetailsTest, NameFillsAnEmptyCode) {
    run({}, [&](forms::Form& f) {
        ASSERT_TRUE(type(f, "txt_name", "Acme Trading"));
        // Capitals without the space give "ACMETRADING", of which the first seven characters are
        // kept.
        EXPECT_EQ(f["txt_company"].value(), Value("ACMETRA"));
        EXPECT_TRUE(f["cmd_ok"].enabled());
    });
}

TEST_F(CompanyDetailsTest, CountryRuleSetsPayrollStateAndCurrency) {
    run({}, [&](forms::Form& f) {
        auto& country = f.get<forms::ComboBox>("cbo_country");
        // Ticking one payroll clears the other. The choice of USA then keeps the international
        // one, and going back to GBR swaps them again without a click on either box.
        ASSERT_TRUE(app->click(f["chk_prog4"]));  // the international payroll
        EXPECT_FALSE(f.get<forms::CheckBox>("chk_prog1").checked());
        ASSERT_TRUE(app->choose_item(country, Value("USA")));
        EXPECT_FALSE(f.get<forms::CheckBox>("chk_prog1").checked());
        EXPECT_TRUE(f.get<forms::CheckBox>("chk_prog4").checked());
        EXPECT_TRUE(f["cbo_state"].visible());
        EXPECT_GT(f.get<forms::ComboBox>("cbo_state").list_index(), 0);
        EXPECT_NE(f["lbl_currency"].caption().find("USD"), std::string::npos);
        ASSERT_TRUE(app->choose_item(country, Value("GBR")));
        EXPECT_TRUE(f.get<forms::CheckBox>("chk_prog1").checked());
        EXPECT_FALSE(f.get<forms::CheckBox>("chk_prog4").checked());
    });
}

TEST_F(CompanyDetailsTest, LocationAndEmailChecks) {
    const std::string elsewhere = root + "/elsewhere";
    fs::create_directories(elsewhere);
    run({}, [&](forms::Form& f) {
        ASSERT_TRUE(type(f, "txt_name", "Acme"));
        ASSERT_TRUE(type(f, "txt_path", root + "/missing"));
        EXPECT_EQ(f["txt_path"].back_colour(), mand);
        EXPECT_FALSE(f["cmd_ok"].enabled());
        ASSERT_TRUE(type(f, "txt_path", elsewhere));
        // An accepted folder gets a closing slash, so file names can be joined straight to it.
        EXPECT_EQ(f["txt_path"].value(), Value(elsewhere + "/"));
        EXPECT_TRUE(f["cmd_ok"].enabled());
        ASSERT_TRUE(type(f, "txt_bkpath", root + "/nobackups"));
        EXPECT_FALSE(f["cmd_ok"].enabled());
        // An empty backup folder is accepted. Clearing it lifts the block on OK, so the check
        // after the e-mail address tests the address alone.
        ASSERT_TRUE(type(f, "txt_bkpath", ""));
        ASSERT_TRUE(type(f, "txt_email_a", "not an address"));
        EXPECT_TRUE(f["cmd_ok"].enabled());  // a doubtful address does not stop OK
    });
    // The titles follow the order of entry: the missing location, the accepted alternative
    // location, the missing backup folder and the doubtful address. Clearing the backup folder
    // adds none.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Invalid input", "Notice", "WARNING: folder does not exist",
                                                  "Check 'Account Queries' email address"}));
}

TEST_F(CompanyDetailsTest, OkOnAFolderThatHoldsDataRegistersWithoutCreating) {
    give_data(default_root("THERE") + "data");
    run({}, [&](forms::Form& f) {
        ASSERT_TRUE(type(f, "txt_company", "THERE"));
        ASSERT_TRUE(type(f, "txt_name", "There Ltd"));
        ASSERT_TRUE(app->click(f["cmd_ok"]));  // no question: ScriptedUi would fail on one
        EXPECT_FALSE(f.is_open());
    });
    auto rec = find_company(*app, "THERE");
    ASSERT_TRUE(rec);
    EXPECT_EQ(text::trim(rec->name), "There Ltd");
    EXPECT_TRUE(fs::exists(default_root("THERE") + "data/extra.txt"));
    // The folder's own database is opened to show that the ledger tables were not added to it; the
    // record is the only thing OK created.
    db::Database d(default_root("THERE") + "data");
    EXPECT_FALSE(d.has_table("sl_ac"));  // no new data set
}

TEST_F(CompanyDetailsTest, OkCreatesTheCompanyWithItsDefaultLayoutsAndRecords) {
    // The layouts must be in the system folder before OK is clicked, because creating the company
    // takes its defaults from there.
    install_system_layouts(*app, testing::layout_source());
    LedgerSetup setup{2, 12, 2025, Date::from_ymd(2025, 1, 1), 0};
    ui.expect_message("create a new set of ledgers?", Answer::Yes);
    run(
        {},
        [&](forms::Form& f) {
            ASSERT_TRUE(app->choose_item(f.get<forms::ComboBox>("cbo_country"), Value("USA")));
            ASSERT_TRUE(type(f, "txt_name", "Acme Inc"));
            // OK asks the question and then opens the ledger setup window, whose answer was queued
            // by the second function. The click returns once the whole creation has run, so the
            // checks can follow at once.
            ASSERT_TRUE(app->click(f["cmd_ok"])) << app->errors.last_message;
        },
        [&] { ui.answer_modal("app_ledger_setup", Value(setup.answer())); });
    // No code was typed: "Acme Inc" filled it in as "ACMEINC".
    ASSERT_TRUE(find_company(*app, "ACMEINC"));
    const std::string data = default_root("ACMEINC") + "data";
    db::Environment env(db::Folders{app->program.system_path, data, ""});
    db::DataSession ds(env);
    db::Cursor& sl = ds.open("sl_ac");
    ASSERT_TRUE(sl.seek_exact("MISC"));
    // The account number is stored right-aligned in eight characters, so the value has seven
    // leading spaces.
    EXPECT_EQ(sl.text("ac_acode"), "       1");
    EXPECT_EQ(sl.trimmed("ac_name"), "Miscellaneous cash sales account");
    db::Cursor& st = ds.open("ac_st");
    // Settings are reached by their place in the table: go() moves to the slot, and its value is
    // then read from the number or the text field.
    st.go(data::ac_st::layout_slip_print);
    EXPECT_EQ(st.number("st_num"), Decimal(1));  // the plain invoice layout 00001
    st.go(data::ac_st::html_layouts_sl);
    EXPECT_EQ(text::left(st.text("st_str"), 5), "00014");
    // Letter paper for a company in the United States.
    expect_default_layouts(default_root("ACMEINC"), frame::layout::Paper::Letter);
}

TEST_F(CompanyDetailsTest, UkCompanyWithPayrollKeepsEveryDefaultDescriptionWhole) {
    // The default United Kingdom company has the payroll module ticked; its pay items
    // carry the longest descriptions of the defaults.
    LedgerSetup setup{2, 12, 2025, Date::from_ymd(2025, 1, 1), 0};
    ui.expect_message("create a new set of ledgers?", Answer::Yes);
    run(
        {},
        [&](forms::Form& f) {
            ASSERT_TRUE(type(f, "txt_company", "DEMO"));
            ASSERT_TRUE(type(f, "txt_name", "Demo Trading Ltd"));
            ASSERT_TRUE(app->click(f["cmd_ok"])) << app->errors.last_message;
        },
        [&] { ui.answer_modal("app_ledger_setup", Value(setup.answer())); });
    // A description too long for its field would be reported as an error, so the error number is
    // checked before the record is looked for.
    EXPECT_EQ(app->errors.last_number, 0) << app->errors.last_message;
    ASSERT_TRUE(find_company(*app, "DEMO"));
    db::Environment env(db::Folders{app->program.system_path, default_root("DEMO") + "data", ""});
    db::DataSession ds(env);
    db::Cursor& cd = ds.open("ac_cd");
    bool found = false;
    cd.scan("", [&](db::Cursor& r) {
        found = found || r.trimmed("cd_desc") == "Statutory Parental Bereavement Pay";
        // Returning false ends the scan at the first match.
        return !found;
    });
    EXPECT_TRUE(found);
}

TEST_F(CompanyDetailsTest, EveryCountryOfTheRegionDataCreatesWithoutAnError) {
    install_system_layouts(*app, testing::layout_source());
    const LedgerSetup setup{2, 12, 2025, Date::from_ymd(2025, 1, 1), 0};
    for (const defaults::Region& region : defaults::regions()) {
        SCOPED_TRACE(std::string(region.name));
        // The letter C and the three-letter country code make a separate company for each region,
        // such as CGBR, so the data sets do not collide within the one test folder.
        const std::string code = "C" + std::string(region.iso3);
        ui.expect_message("create a new set of ledgers?", Answer::Yes);
        run(
            {},
            [&](forms::Form& f) {
                ASSERT_TRUE(app->choose_item(f.get<forms::ComboBox>("cbo_country"), Value(std::string(region.iso3))));
                // Typed before the name, which would otherwise fill the empty code box with its
                // own first letters.
                ASSERT_TRUE(type(f, "txt_company", code));
                ASSERT_TRUE(type(f, "txt_name", "Trading in " + std::string(region.name)));
                ASSERT_TRUE(app->click(f["cmd_ok"]));
            },
            [&] { ui.answer_modal("app_ledger_setup", Value(setup.answer())); });
        EXPECT_EQ(error_log_count(), 0) << app->errors.last_message;
        EXPECT_EQ(titles(), std::vector<std::string>{});
        // Messages add up over the loop; clearing them lets the next region be judged by its own.
        ui.clear_messages();
        EXPECT_TRUE(data_set_exists(app->environment(), default_root(code) + "data/"));
        db::Environment env(db::Folders{app->program.system_path, default_root(code) + "data", ""});
        db::DataSession ds(env);
        db::Cursor& dh = ds.open("sp_dh");
        ASSERT_TRUE(dh.seek_exact("DNELIST"));
        EXPECT_EQ(dh.trimmed("dh_desc"), "Email addresses that should not be in an email shot");
        // Canada, the United States and Mexico get Letter paper, and the other regions get A4.
        const bool north_america = region.iso2 == "CA" || region.iso2 == "US" || region.iso2 == "MX";
        expect_default_layouts(default_root(code), north_america ? frame::layout::Paper::Letter : frame::layout::Paper::A4);
    }
}

TEST_F(CompanyDetailsTest, AnErrorDuringCreationStopsItAndTellsTheUser) {
    // A layout too narrow for one default record, as a table declared by mistake would be.
    const db::TableDef wide = db::Layouts::instance().get("sp_dh");
    db::TableDef narrow = wide;
    // The description shrinks to 20 characters, while the default record DNELIST has one of 51, so
    // writing that record must fail.
    narrow.field_notation = "dh_lcode C(8); dh_list C(8); dh_desc C(20)";
    db::Layouts::instance().declare(narrow);
    const LedgerSetup setup{2, 12, 2025, Date::from_ymd(2025, 1, 1), 0};
    ui.expect_message("create a new set of ledgers?", Answer::Yes);
    ui.expect_message("could not be created", Answer::Ok);
    run(
        {},
        [&](forms::Form& f) {
            ASSERT_TRUE(type(f, "txt_company", "DEMO"));
            ASSERT_TRUE(type(f, "txt_name", "Demo Trading Ltd"));
            ASSERT_TRUE(app->click(f["cmd_ok"]));
        },
        [&] { ui.answer_modal("app_ledger_setup", Value(setup.answer())); });
    // The layouts belong to the whole process. They are restored before the first assertion, since
    // a failed ASSERT leaves the test at once and later tests would inherit the narrow table.
    db::Layouts::instance().declare(wide);
    ASSERT_FALSE(ui.messages().empty());
    const auto& told = ui.messages().back().message;
    EXPECT_EQ(told.title, "Ledgers not created");
    // The message names the table and the field, so the user can report what stopped the creation.
    EXPECT_NE(told.text.find("sp_dh.dh_desc"), std::string::npos) << told.text;
    EXPECT_EQ(error_log_count(), 1);
    // A creation that fails must not leave something that later passes for a usable data set.
    EXPECT_FALSE(data_set_exists(app->environment(), default_root("DEMO") + "data/"));
}

TEST_F(CompanyDetailsTest, InstallGuideOpensWhenThereAndIsReportedWhenNot) {
    const std::string guide = app->program.system_path + "install.pdf";
    run({}, [&](forms::Form& f) {
        // The first click comes before the file exists and brings the message. The second finds
        // it, which shows that the file is looked for at each click.
        ASSERT_TRUE(app->click(f["cmd_install_guide"]));
        fs::create_directories(app->program.system_path);
        std::ofstream(guide) << "%PDF";
        ASSERT_TRUE(app->click(f["cmd_install_guide"]));
    });
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"File " + guide + " not found?  "});
    EXPECT_EQ(ui.shell_opened, std::vector<std::string>{guide});
}

TEST_F(CompanyDetailsTest, OkAnsweredNoSavesNothing) {
    ui.expect_message("create a new set of ledgers?", Answer::No);
    run({}, [&](forms::Form& f) {
        ASSERT_TRUE(type(f, "txt_name", "Acme"));
        ASSERT_TRUE(app->click(f["cmd_ok"]));
        // No closes the window just as a finished creation does, so the record count and the
        // folder are what tell the two apart.
        EXPECT_FALSE(f.is_open());
    });
    EXPECT_EQ(sys_co_count(), 0);
    EXPECT_FALSE(fs::exists(default_root("ACME")));
}

TEST_F(CompanyDetailsTest, ExistingCompanyForANonSupervisorIsReadOnlyAndNotSaved) {
    add_company("ACME", "Acme Ltd");
    app->user.super = false;
    run({Value("ACME")}, [&](forms::Form& f) {
        EXPECT_TRUE(f["txt_company"].read_only());
        EXPECT_TRUE(f["txt_name"].read_only());
        EXPECT_FALSE(f["cmd_delete"].enabled());
        EXPECT_FALSE(f["cmd_copy"].enabled());
        EXPECT_EQ(f["lbl_cdate"].caption(), "3  May  2024");
        // OK can still be clicked by this user. It closes the window with a message instead of
        // saving.
        ASSERT_TRUE(app->click(f["cmd_ok"]));
        EXPECT_FALSE(f.is_open());
    });
    EXPECT_EQ(titles(), std::vector<std::string>{"Company/organization details not saved"});
}

TEST_F(CompanyDetailsTest, OpeningFailuresCloseTheWindow) {
    add_company("ACME", "Acme Ltd");
    // Another workstation holds the record.
    db::Environment other_env(db::Folders{app->program.system_path, "", ""});
    db::DataSession other(other_env);
    db::Cursor& co = other.open("sys_co");
    ASSERT_TRUE(co.seek_exact("ACME"));
    ASSERT_TRUE(co.lock_record());
    for (const char* code : {"NOSUCH", "ACME"}) {
        // Both failures occur while the window is opening, so the script already finds it closed.
        // The unknown code fails the look-up, and the locked record fails the update.
        ui.on_modal("accounts_company_details", [](forms::Form& f) { EXPECT_FALSE(f.is_open()); });
        app->open("accounts_company_details", {Value(code)});
    }
    EXPECT_EQ(titles(), (std::vector<std::string>{"Look up failed", "Update not possible"}));
}

}  // namespace
}  // namespace acc::company

namespace acc::company {
namespace {

// The open company's HMRC gateway logins are offered for clearing when its tax
// registration changes; kept when the user says No or nothing of the kind changed.
TEST_F(CompanyDetailsTest, AChangedTaxRegistrationOfTheOpenCompanyOffersToClearItsGatewayLogins) {
    add_company("ACME", "Acme Ltd");
    const std::string data = default_root("ACME") + "data";
    give_data(data);
    // The offer concerns the company that is open in the session, so ACME is made the current
    // ledger and its data folder applied before the details are edited.
    frame::testing::change_company(*app, [&](frame::CompanyContext& c) {
        c.app_ledger = "ACME";
        c.app_data_path = data;
    });
    app->apply_folders();
    auto put_logins = [&] {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        while (st.reccount() < 160) st.append({});
        // Two separate slots are filled, so the last checks can show that a Yes clears more than
        // one login.
        for (auto slot : {data::ac_st::sl_ecsl_password, data::ac_st::tax_gateway_user}) {
            st.go(slot);
            st.replace("st_str", Value("sealed login"));
        }
    };
    // Opens a new session for each reading, so it sees what the window has stored and not a row
    // kept from before.
    auto stored = [&](data::SettingSlot slot) {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(slot);
        return text::trim(st.text("st_str"));
    };
    put_logins();
    run({Value("ACME")}, [&](forms::Form& f) {  // the name only: nothing asked
        ASSERT_TRUE(type(f, "txt_name", "Acme Trading Ltd"));
        ASSERT_TRUE(app->click(f["cmd_ok"]));
    });
    EXPECT_EQ(stored(data::ac_st::sl_ecsl_password), "sealed login");
    const char* question = "The country or the tax registration of this company/organization has changed.";
    run({Value("ACME")}, [&](forms::Form& f) {
        app->set_value_as_user(f["chk_istax"], Value(true));
        // No keeps the logins but does not undo the tick. The tax setting is still saved, which is
        // why unticking it in the next run counts as a change and brings the question again.
        ui.expect_message(question, Answer::No);
        ASSERT_TRUE(app->click(f["cmd_ok"]));
    });
    EXPECT_EQ(stored(data::ac_st::tax_gateway_user), "sealed login");
    run({Value("ACME")}, [&](forms::Form& f) {
        app->set_value_as_user(f["chk_istax"], Value(false));
        ui.expect_message(question, Answer::Yes);
        ASSERT_TRUE(app->click(f["cmd_ok"]));
    });
    EXPECT_EQ(stored(data::ac_st::sl_ecsl_password), "");
    EXPECT_EQ(stored(data::ac_st::tax_gateway_user), "");
}

}  // namespace
}  // namespace acc::company
