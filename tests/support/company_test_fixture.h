// Test fixture of the company windows: a supervisor's session with a base folder, the
// company windows registered, and helpers that register companies and give them data.
#pragma once

#include <filesystem>
#include <fstream>

#include "company/windows/company_details.h"
#include "company/company_record.h"
#include "data/tables.h"
#include "support/frame_fixture.h"
#include "frame/startup/company_open.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company::testing {

namespace fs = std::filesystem;
using frame::CompanyContext;
using frame::testing::change_company;

// The default layouts kept in the repository.
inline std::string layout_source() {
    return (fs::path(ACC_SOURCE_ROOT) / "src/company/layouts").string();
}

class CompanyWindowTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        frame::declare_company_tables();
        register_company_windows(registry);
        app->program.base_path = root + "/base";
        fs::create_directories(app->program.base_path + "/ledgers");
        app->program.system_path = root + "/system/";
        change_company(*app, [&](CompanyContext& c) {
            c.app_ledger.clear();
            c.app_iso3166_3 = "GBR";
        });
        app->program.iso3166_2 = "GB";
        app->user.super = true;
        app->errors.warnings_shown = false;
        app->program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 36000); };
        app->apply_folders();
        auto& sys = app->environment().database(db::Folder::System);
        for (const char* t : {"sys_co", "sys_up"})
            sys.create_table(db::Layouts::instance().get(t), app->environment().date_format);
    }

    // A company record (no data set).
    void add_company(const std::string& code, const std::string& name, const std::string& path = "") {
        db::DataSession ds(app->environment());
        CompanyRecord r;
        r.code = code;
        r.name = name;
        r.iso3166 = "GBR";
        r.path = path;
        save_data(app->book(ds), r, true, BaseCurrency{"GBP", "Pound Sterling", "Pence", true}, Date::from_ymd(2024, 5, 3));
    }
    // A data set in a data folder: the settings table and one file beside it.
    static void give_data(const std::string& data_folder) {
        fs::create_directories(data_folder);
        db::Database d(data_folder);
        d.create_table(db::Layouts::instance().get("ac_st"));
        std::ofstream(data_folder + "/extra.txt") << "extra";
    }
    std::string default_root(const std::string& code) const { return app->program.base_path + "/ledgers/" + code + "/"; }
    int sys_co_count() {
        db::DataSession ds(app->environment());
        return static_cast<int>(ds.open("sys_co").count());
    }
    // Records in the error log.
    int64_t error_log_count() {
        db::Database& sys = app->environment().database(db::Folder::System);
        if (!sys.has_table("log_er")) return 0;
        db::DataSession ds(app->environment());
        return ds.open("log_er").count();
    }
    // Titles of the messages that were not questions.
    std::vector<std::string> titles() const {
        std::vector<std::string> t;
        for (const auto& m : ui.messages())
            if (!m.message.is_question()) t.push_back(m.message.title);
        return t;
    }
};

}  // namespace acc::company::testing
