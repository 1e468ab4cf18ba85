// Test fixture: a user session over fresh system, company data and reports folders,
// with scripted UI services.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/company_for_test.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/forms/scripted_ui.h"
#include "support/temp_folder.h"

namespace acc::frame::testing {

using acc::testing::make_temp_dir;

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = make_temp_dir("frame");
        for (auto* d : {"system", "data", "reports"}) std::filesystem::create_directories(root + "/" + d);
        app = std::make_unique<Session>(ui, registry);
        app->program.system_path = root + "/system";
        change_company(*app, [&](CompanyContext& c) {
            c.app_data_path = root + "/data";
            c.app_report_path = root + "/reports";
        });
        app->apply_folders();
        app->user.who = "TEST";
        change_company(*app, [&](CompanyContext& c) { c.app_ledger = "DEMO"; });
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(root);
    }
    // Makes a table of the layout registry in its folder.
    void create(const std::string& code) {
        const auto& def = db::Layouts::instance().get(code);
        app->environment().database(def.folder).create_table(def, app->environment().date_format);
    }

    std::string root;
    forms::ScriptedUi ui;
    forms::Registry registry;
    std::unique_ptr<Session> app;
};

}  // namespace acc::frame::testing
