// Test fixture: a fresh folder with its own database environment and a small table
// of parts with three orders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/session.h"
#include "support/temp_folder.h"

namespace acc::db::testing {

using acc::testing::make_temp_dir;

// "tp_pa": part code, name, date received, price, quantity, notes.
inline const TableDef& parts_layout() {
    static const TableDef& def = Layouts::instance().declare(TableDef{
        .code = "tp_pa",
        .description = "Test parts",
        .field_notation = "pa_code C(8); pa_name C(20); pa_date D; pa_price N(10,2); pa_qty N(6); pa_notes M",
        .index_keys = {"pa_code", "UPPER(pa_name)+pa_code", "DTOS(pa_date)+pa_code"},
    });
    return def;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_temp_dir("db");
        env = std::make_unique<Environment>(Folders{dir, dir, dir});
        env->database(Folder::Data).create_table(parts_layout());
        ds = std::make_unique<DataSession>(*env);
    }
    void TearDown() override {
        ds.reset();
        env.reset();
        std::filesystem::remove_all(dir);
    }
    // Appends parts "P001".."Pnnn" (name "Part n", date 2026-01-n%28+1, price n.25).
    void add_parts(Cursor& c, int n) {
        for (int i = 1; i <= n; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "P%03d", i);
            c.append({{"pa_code", code},
                      {"pa_name", "Part " + std::to_string(i)},
                      {"pa_date", Date::from_ymd(2026, 1, i % 28 + 1)},
                      {"pa_price", Decimal::parse(std::to_string(i) + ".25")}});
        }
    }

    std::string dir;
    std::unique_ptr<Environment> env;
    std::unique_ptr<DataSession> ds;
};

}  // namespace acc::db::testing
