// The about box and the help topic list, driven as a user drives them, and the small
// frame helpers beside them: the file-type icon table, the network client settings
// report and the tax service's test connection settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/startup/company_open.h"
#include "frame/tools/about.h"
#include "frame/tools/help_topics.h"
#include "frame/tools/network_report.h"
#include "frame/tools/web_start.h"
#include "support/frame_fixture.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

std::vector<std::vector<Value>> help_opened;
class help_window : public forms::Form {
public:
    bool Init() override {
        help_opened.push_back(params());
        Release();
        return true;
    }
};

// ---- About box.

class AboutTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_company_tables();
        register_about_windows(registry);
        app->program.version = "2.5.0";
        app->program.verdate = Date::from_ymd(2024, 3, 1);
        app->program.web_site = "https://www.example.test";
        create("ac_st");
        create("sys_dd");
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        for (int i = 1; i <= 201; ++i) st.append({{"st_str", Value(i == 201 ? "v1.23 structure" : "")}});
        db::Cursor& dd = ds.open("sys_dd");
        dd.append({{"dd_table", Value("sl_th")}, {"dd_desc", Value("Sales transactions")}});
        dd.append({{"dd_table", Value("vvvvvvvv")}, {"dd_desc", Value("3.10  dictionary version")}});
    }
    app_about& open_about() {
        auto* f = dynamic_cast<app_about*>(app->open("app_about"));
        if (!f) throw std::runtime_error("app_about did not open");
        return *f;
    }
    std::string shown(app_about& w, const char* label) { return w.get<forms::Label>(label).caption(); }
};

TEST_F(AboutTest, ShowsTheProgramStructureAndDictionaryVersions) {
    auto& w = open_about();
    EXPECT_EQ(w.caption(), "About this accounts system");
    EXPECT_EQ(shown(w, "txt_version"), "2.5.0   01/03/2024");
    EXPECT_EQ(shown(w, "txt_structure"), "v1.23 ");
    EXPECT_EQ(shown(w, "txt_dictionary"), "3.10  ");
    EXPECT_EQ(shown(w, "lbl_web"), "https://www.example.test");
}

TEST_F(AboutTest, AnIndexThatMissesTheVersionRecordIsRebuiltOnce) {
    // Damage order 1 as a broken index file is damaged: its entries miss the version
    // record while the table still holds it (built as a partial index, then declared whole).
    db::Database& sys = app->environment().database(db::Folder::System);
    for (const char* sql : {"PRAGMA writable_schema=ON",
                            "UPDATE sqlite_schema SET sql = sql || ' WHERE dd_table NOT LIKE ''vvvv%''' WHERE name='sys_dd_1'",
                            "PRAGMA writable_schema=RESET", "REINDEX sys_dd_1", "PRAGMA writable_schema=ON",
                            "UPDATE sqlite_schema SET sql = substr(sql, 1, instr(sql, ' WHERE dd_table') - 1) WHERE name='sys_dd_1'",
                            "PRAGMA writable_schema=RESET"})
        sys.exec(sql);
    auto& w = open_about();
    EXPECT_EQ(shown(w, "txt_dictionary"), "3.10  ");
    app->close(w);

    db::DataSession ds(app->environment());
    db::Cursor& dd = ds.open("sys_dd");
    ASSERT_TRUE(dd.seek("vvvvvvvv"));
    dd.delete_record();
    ds.close("sys_dd");
    EXPECT_EQ(shown(open_about(), "txt_dictionary"), "Not found?");
}

TEST_F(AboutTest, LogoAndAddressOpenTheWebSiteOnlyWithInternetAccess) {
    auto& w = open_about();
    app->click(w.get<forms::Image>("img_logo"));
    app->click(w.get<forms::Label>("lbl_web"));
    EXPECT_TRUE(ui.shell_opened.empty());
    app->program.internet = true;
    app->click(w.get<forms::Label>("lbl_web"));
    EXPECT_EQ(ui.shell_opened, std::vector<std::string>{"https://www.example.test"});
}

// ---- Help topic list.

class HelpListTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_help_table();
        register_help_list_windows(registry);
        registry.register_form_class<help_window>("app_help");
        help_opened.clear();
        change_company(*app, [&](CompanyContext& c) { c.app_tax_short = "VAT"; });
        create("sys_hp");
        db::DataSession ds(app->environment());
        db::Cursor& hp = ds.open("sys_hp");
        auto topic = [&](const char* sect, const char* name, const char* title) {
            hp.append({{"hp_sect", Value(sect)}, {"hp_name", Value(name)}, {"hp_title", Value(title)}});
        };
        topic("1", "sl_invoice_wt", "Invoices");
        topic("1", "sl_invoice_NT", "Invoices");
        topic("1C", "sl_settings", "Sales Ledger settings");
        topic("1", "sl_customers", "Customers");
        topic("1", "sl_hidden", "");
        topic("C", "backups", "Backups");
        topic("1", "sl_receipts", "Receipts");
    }
    app_help_list& open_list() {
        auto* f = dynamic_cast<app_help_list*>(app->open("app_help_list"));
        if (!f) throw std::runtime_error("app_help_list did not open");
        return *f;
    }
    void choose_module(app_help_list& w, int position) {
        app->choose_item(w.get<forms::ComboBox>("cbo_module"), Value(position));
    }
    static std::vector<std::string> rows(app_help_list& w) { return w.get<forms::ListBox>("List1").rows(); }
};

TEST_F(HelpListTest, ListsTheChosenModulesTopicsSortedWithTaxSuffixes) {
    auto& w = open_list();
    EXPECT_EQ(w.caption(), "Help");
    EXPECT_EQ(w.modules().front(), "Sales Ledger");
    EXPECT_EQ(app_help_list::module_code(10), "A");
    EXPECT_EQ(app_help_list::module_code(12), "C");
    EXPECT_EQ(rows(w), (std::vector<std::string>{"Customers", "Invoices (no VAT)", "Invoices (with VAT)", "Receipts",
                                                 "Sales Ledger settings"}));
    choose_module(w, 12);  // General
    EXPECT_EQ(rows(w), (std::vector<std::string>{"Backups", "Sales Ledger settings"}));
    choose_module(w, 9);  // no topics
    EXPECT_TRUE(rows(w).empty());
}

TEST_F(HelpListTest, CountryLedgerNamesArePutInAfterSorting) {
    change_company(*app, [&](CompanyContext& c) { c.app_sl = "A/c Receivable"; });
    auto& w = open_list();
    EXPECT_EQ(w.modules().front(), "A/c Receivable");
    // "Sales Ledger settings" sorts after "Receipts"; renamed, it keeps that place.
    EXPECT_EQ(rows(w).back(), "A/c Receivable settings");
    app->close(w);
    app->program.developer = true;
    EXPECT_EQ(rows(open_list()).back(), "Sales Ledger settings");
}

TEST_F(HelpListTest, OutsideTheInstalledRunRowsCarryTheTopicName) {
    app->program.start_mode = 1;
    auto& w = open_list();
    EXPECT_EQ(rows(w)[0], text::pad_right("Customers", 60) + " sl_customers");
    EXPECT_EQ(rows(w)[1], text::pad_right("Invoices (no VAT)", 80) + " sl_invoice_NT");
}

TEST_F(HelpListTest, AClickOnATopicOpensTheHelpWindowOnIt) {
    auto& w = open_list();
    app->select_row(w.get<forms::ListBox>("List1"), 2);  // a click on the row
    ASSERT_EQ(help_opened.size(), 1u);
    EXPECT_EQ(help_opened[0], (std::vector<Value>{Value("sl_invoice_NT"), Value("Invoices"), Value(true)}));

    choose_module(w, 9);
    help_opened.clear();
    app->click(w.get<forms::ListBox>("List1"));
    EXPECT_TRUE(help_opened.empty());
}

// The system's own topics in an installation whose help table holds none yet.
class SystemHelpTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        register_help_list_windows(registry);
        registry.register_form_class<help_window>("app_help");
        help_opened.clear();
        change_company(*app, [&](CompanyContext& c) {
            c.app_sl = "Sales Ledger";
            c.app_tax_short = "VAT";
        });
    }
};

TEST_F(SystemHelpTest, StartUpGivesEveryModuleItsTopicsOnceAndKeepsTheInstallationsOwn) {
    const int added = install_help_topics(*app);
    EXPECT_EQ(added, static_cast<int>(help_topics().size()));
    auto* w = dynamic_cast<app_help_list*>(app->open("app_help_list"));
    ASSERT_NE(w, nullptr);
    auto& list = w->get<forms::ListBox>("List1");
    for (int module = 1; module <= 12; ++module) {
        app->choose_item(w->get<forms::ComboBox>("cbo_module"), Value(module));
        EXPECT_GT(list.row_count(), 0) << w->modules()[module - 1];
    }
    app->choose_item(w->get<forms::ComboBox>("cbo_module"), Value(1));
    EXPECT_EQ(list.rows().front(), "Customer Accounts");
    app->select_row(list, 1);
    ASSERT_EQ(help_opened.size(), 1u);
    EXPECT_EQ(help_opened[0], (std::vector<Value>{Value("sl_account_details"), Value("Customer Accounts"), Value(true)}));
    app->close(*w);

    // The next start adds nothing and leaves a text the installation changed alone.
    {
        db::DataSession ds(app->environment());
        db::Cursor& hp = ds.open("sys_hp");
        ASSERT_TRUE(hp.seek_exact(text::pad_right("app_exit", 30)));
        hp.replace("hp_notes1", Value("<p>Our own words.</p>"));
    }
    EXPECT_EQ(install_help_topics(*app), 0);
    db::DataSession ds(app->environment());
    db::Cursor& hp = ds.open("sys_hp");
    EXPECT_EQ(hp.count(), added);
    ASSERT_TRUE(hp.seek_exact(text::pad_right("app_exit", 30)));
    EXPECT_EQ(hp.text("hp_notes1"), "<p>Our own words.</p>");
}

// ---- File-type icons.

class HelpersTest : public FrameTest {};

TEST_F(HelpersTest, FileTypeIconsAreReadFromTheIconFolder) {
    app->program.default_path = root + "/program";
    app->program.file_type = {"keep"};
    app_load_file_types(*app);  // missing folder
    EXPECT_EQ(app->program.file_type_count, 0);
    EXPECT_EQ(app->program.file_type, std::vector<std::string>{"keep"});

    std::filesystem::create_directories(root + "/program/graphics/files");
    app_load_file_types(*app);  // empty folder
    EXPECT_EQ(app->program.file_type_count, 0);

    for (const char* f : {"file_PDF.png", "icon_docx.big.ico", "file_nopoint"})
        std::ofstream(root + "/program/graphics/files/" + f) << "x";
    app_load_file_types(*app);
    ASSERT_EQ(app->program.file_type_count, 3);
    std::map<std::string, std::string> type_of;
    for (int i = 0; i < 3; ++i) type_of[app->program.file_image[i]] = app->program.file_type[i];
    EXPECT_EQ(type_of, (std::map<std::string, std::string>{{"graphics\\files\\file_PDF.png", "pdf"},
                                                           {"graphics\\files\\icon_docx.big.ico", "docx"},
                                                           {"graphics\\files\\file_nopoint", ""}}));
}

TEST_F(HelpersTest, ClosingTheStartUpWebWindowShowsTheMenu) {
    int built = 0;
    app->program.menu_trad = [&] { ++built; };
    app->open(std::make_unique<forms::Form>("app_web_noframe"));
    close_startup_web_form(*app);
    EXPECT_EQ(app->forms_open("app_web_noframe"), 0);
    EXPECT_EQ(built, 1);
}

// ---- Network client settings.

TEST_F(HelpersTest, NetworkSettingsReportALineForEachCacheSetting) {
    const std::string mounts = root + "/mounts";
    std::ofstream(mounts) << "/dev/sda1 / ext4 rw,relatime 0 0\n"
                             "//server/accounts /mnt/acc\\040data cifs rw,vers=3.1.1,cache=strict,actimeo=1 0 0\n"
                             "server:/export /mnt/nfs nfs4 rw,acregmax=0,acdirmax=0,lookupcache=positive 0 0\n"
                             "server:/other /mnt/nfs2 nfs rw,noac,lookupcache=sometimes 0 0\n";
    const struct {
        const char* folder;
        const char* mounts;
        std::string report;
    } cases[] = {
        {"/mnt/acc data/DEMO", nullptr,
         "Key acregmax needs setting to to zero\r\n"
         "Key lookupcache not found, needs creating with a value of 0\r\n"
         "Key acdirmax needs setting to to zero\r\n"},
        {"/mnt/nfs/DEMO", nullptr,
         "Key acregmax already set to zero\r\nKey lookupcache already set to zero\r\nKey acdirmax already set to zero\r\n"},
        {"/mnt/nfs2", nullptr,
         "Key acregmax already set to zero\r\nKey lookupcache does not contain a number?\r\n"
         "Key acdirmax already set to zero\r\n"},
        {"/home/anne/accounts", nullptr, "No values in registry key mount options of / (ext4)\r\n"},
        {"/mnt/nfs", "/no/such/mounts", "Could not open registry key /no/such/mounts\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(network_registry_settings(read_network_client_key(c.folder, c.mounts ? c.mounts : mounts)), c.report);
    }
    RegistryKey text_zero{true, "k", {{"ACREGMAX", "0", "C"}}};  // a text, even "0", is not a number
    EXPECT_TRUE(network_registry_settings(text_zero).starts_with("Key acregmax does not contain a number?\r\n"));
}

// ---- Tax service test settings.

TEST_F(HelpersTest, TaxServiceTestSettingsOnlyForTheVatReturnUnderTest) {
    const TaxServiceTestConfig config{"https://test-api.example.test/", "abcdefghij_klmnopqrstuvwxyz0",
                                      "6f1c2e9a-3b4d-4c5e-8f70-123456789abc", "0123456789abcdef0123456789abcdef"};
    save_tax_service_test_config(*app, config);
    std::ifstream f(app->program.system_path + "/" + tax_service_test_file);
    std::stringstream file;
    file << f.rdbuf();
    EXPECT_EQ(file.str().find(config.client_secret), std::string::npos);
    EXPECT_EQ(file.str().find(config.server_token), std::string::npos);

    const HmrcJsonSettings callers{"own-id", "own-secret", "own-token", "own-server", "own-access"};
    for (int service = 1; service <= 5; ++service)
        for (bool test : {false, true}) {
            SCOPED_TRACE(std::to_string(service) + (test ? " test" : " live"));
            app->program.uk_hmrc_data_type = service;
            app->program.rti_test = app->program.uk_hmrc_vat_test = app->program.uk_ecsl_vat_test = app->program.uk_cis_return_test =
                app->program.uk_cis_verify_test = test;
            HmrcJsonSettings m = callers;
            uk_hmrc_json_setup(*app, m);
            if (service == 2 && test) {
                EXPECT_EQ(m.m_hmrc_json_client_id, config.client_id);
                EXPECT_EQ(m.m_hmrc_json_client_secret, config.client_secret);
                EXPECT_EQ(m.m_hmrc_json_server_token, config.server_token);
                EXPECT_EQ(m.m_hmrc_json_url_server, "https://test-api.example.test/organisations/vat/999999999/returns");
                EXPECT_EQ(m.m_hmrc_json_url_access, "https://test-api.example.test/oauth/token");
            } else {
                EXPECT_EQ(m.m_hmrc_json_client_id, "own-id");
                EXPECT_EQ(m.m_hmrc_json_url_access, "own-access");
            }
        }
}

}  // namespace
}  // namespace acc::frame::testing
