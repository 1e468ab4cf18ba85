// Test fixture: a fresh folder with its own database environment and a small table
// of parts with three orders.
#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/database.h"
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

// The SQL an index (or table) of the database was made with; empty when there is none.
inline std::string index_sql(Database& db, const std::string& name) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT sql FROM sqlite_master WHERE name = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string sql = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    return sql;
}

// Declaring `def` is refused with an error naming its table and saying `says`.
inline void expect_layout_refused(const TableDef& def, const std::string& says) {
    SCOPED_TRACE(says);
    try {
        Layouts::instance().declare(def);
        ADD_FAILURE() << "declared";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(def.code), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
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
