// The key function the index orders are built on gives, for every stored row, the bytes
// the compiled key gives for that row's field values, whichever way it makes them: over
// many expressions (the plain joins of texts, dates and choices the function makes
// straight from the stored values, and every other kind) and rows with blanks, texts
// stored short, long and in UTF-8, negative and wide numbers, real, blank and impossible
// dates.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/key_index.h"
#include "platform/db/keyexpr.h"
#include "platform/db/layout.h"
#include "platform/db/sqlite_util.h"

namespace acc::db {
namespace {

const char* const kFields =
    "kf_code C(8); kf_ref C(12); kf_name C(30); kf_date D; kf_date2 D; kf_qty N(12,2); kf_n N(3); "
    "kf_ok L; kf_stamp T";

const char* const kKeys[] = {
    // Joins of texts, DTOS of dates and choices of a constant by a number.
    "kf_code",
    "kf_code+kf_ref",
    "kf_code+DTOS(kf_date)",
    "DTOS(kf_date)+kf_code",
    "kf_code+IIF(kf_qty>0,'0','1')+DTOS(kf_date)",
    "IIF(kf_qty<=-5,'ab','c')+kf_name",
    "kf_name+IIF(kf_n>=3,\"Y\",'NO')+kf_code",
    "IIF(kf_n#0,'x','y')+IIF(kf_qty<>0,'p','q')+IIF(kf_n=2,'t','f')+IIF(kf_qty!=12,'m','n')+IIF(kf_n<2,'l','g')",
    "IIF(kf_qty<1,'a','b')+DTOS(kf_date2)+DTOS(kf_date)",
    " kf_code + DTOS( kf_date ) ",
    "KF_CODE+dtos(KF_DATE)",
    // Anything else, through the compiled key.
    "IIF(kf_qty>0.5,'0','1')+kf_code",
    "IIF(kf_qty==0,'0','1')+kf_code",
    "STR(kf_qty,12,2)+kf_code",
    "STR(99999999-VAL(kf_code),8)",
    "UPPER(LEFT(kf_name,20))",
    "RIGHT(kf_ref,app_sc_codesize)",
    "PADL(ALLTRIM(kf_code),10,'0')+DTOC(kf_date)",
    "SUBSTR(kf_name,3,4)+TRIM(kf_ref)",
    "kf_qty",
    "-kf_qty",
    "kf_n*2-1",
    "kf_date",
    "kf_date+30",
    "kf_ok",
    "kf_stamp",
    "IIF(kf_ok .AND. kf_n>1,kf_code,kf_ref)",
};

// Stored rows, as the columns hold them: texts as written (short, long, UTF-8 or
// absent), numbers in units of their last decimal, dates as yyyymmdd, date-times as
// yyyymmddhhmmss.
const char* const kRows[] = {
    "'', '', '', 0, 0, 0, 0, 0, 0",
    "'        ', '            ', '                              ', 0, 0, 0, 0, 0, 0",
    "'ABCDEFGH', 'REF-0000001X', 'Café Société Générale', 20240229, 19991231, 1234, 3, 1, 20240229123456",
    "'12', 'r', 'ü', 20230230, 99991231, -500, -2, 0, 20230230101010",
    "'ABCDEFGHIJK', 'ÀÉÎÕÜàéîõüçñ', '日本語のテキスト', 10101, -20240101, 99999999999999, 999, 1, 19000101000000",
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
    "'      42', '  x  ', 'lower case name', 20250101, 20000229, 1200, 2, 1, 20250101000001",
    "'CAFÉ', 'é', 'ñ', 19000229, 21000229, -499, 1, 0, 0",
    "'-1', 'Z', 'a', 20241301, 20240100, -501, -999, 1, 0",
    "'99999999', 'ref', 'x', 100000000, 99991232, -99999999999999, 5, 1, 0",
    "'ÀÉÎÕÜàéî', 'ab\tc', 'tab\there', 20240131, 20240431, 50, 0, 0, 0",
};

TEST(KeyFunction, GivesTheCompiledKeysBytesForEveryRowAndExpression) {
    TableDef def{.code = "zz_kf", .field_notation = kFields};
    def.fields = parse_fields(def.field_notation);
    for (const char* k : kKeys) {
        def.index_keys.emplace_back(k);
        def.keys.push_back(compile_key(k, def.fields));
    }

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    detail::KeyFunctionState state;
    detail::register_key_function(db, &state);
    std::string create = "CREATE TABLE zz_kf (";
    for (size_t i = 0; i < def.fields.size(); ++i)
        create += (i ? ", " : "") + def.fields[i].name + " " + detail::column_type(def.fields[i]);
    ASSERT_EQ(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* r : kRows)
        ASSERT_EQ(sqlite3_exec(db, ("INSERT INTO zz_kf VALUES (" + std::string(r) + ")").c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << r;

    for (const DateFormat fmt : {DateFormat{}, DateFormat{DateOrder::YMD, '-'}}) {
        for (const int code_size : {20, 6}) {
            for (size_t k = 1; k <= def.keys.size(); ++k) {
                const std::string sql = "SELECT " + detail::key_expression(def, static_cast<int>(k), fmt, code_size) +
                                        ", * FROM zz_kf ORDER BY rowid";
                sqlite3_stmt* s = nullptr;
                ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
                // Each row four times: a statement run again finds its key from before, and
                // is given it again within a later run once it was gone for a while.
                for (int pass = 0; pass < 4; ++pass) {
                    int row = 0;
                    for (; sqlite3_step(s) == SQLITE_ROW; ++row) {
                        std::vector<Value> rec;
                        for (size_t i = 0; i < def.fields.size(); ++i)
                            rec.push_back(detail::value_of(sqlite3_column_value(s, static_cast<int>(i) + 1), def.fields[i]));
                        const std::string want = def.keys[k - 1]->key(KeyContext{&rec, fmt, code_size});
                        const auto p = static_cast<const char*>(sqlite3_column_blob(s, 0));
                        const std::string got(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
                        EXPECT_EQ(got, want) << kKeys[k - 1] << " on row " << kRows[row];
                    }
                    EXPECT_EQ(row, static_cast<int>(std::size(kRows)));
                    sqlite3_reset(s);
                }
                sqlite3_finalize(s);
            }
        }
    }
    EXPECT_EQ(state.failure, "");
    sqlite3_close(db);
}

// A statement whose key texts change from row to row makes each row's own key.
TEST(KeyFunction, KeyTextsGivenByTheRowsMakeEachRowsKey) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    detail::KeyFunctionState state;
    detail::register_key_function(db, &state);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "WITH t(k, n, f, v) AS (VALUES ('kf_code', 'kf_code C(8);', '', 'AB'), "
                                 "('DTOS(kf_date)', 'kf_date D;', '', 20240131), ('kf_code', 'kf_code C(4);', '', 'AB'), "
                                 "('kf_code+\"!\"', 'kf_code C(4);', '', 'AB'), ('kf_date', 'kf_date D;', '', 20240131), "
                                 "('kf_code', 'kf_code C(8);', '', 'CD')) SELECT table_key(k, n, f, v) FROM t",
                                 -1, &s, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    auto keys = [](sqlite3_stmt* s) {
        std::vector<std::string> got;
        while (sqlite3_step(s) == SQLITE_ROW)
            got.emplace_back(static_cast<const char*>(sqlite3_column_blob(s, 0)), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        sqlite3_finalize(s);
        return got;
    };
    EXPECT_EQ(keys(s), (std::vector<std::string>{"AB      ", "20240131", "AB  ", "AB  !", "20240131", "CD      "}));
    // The key text the same on every row, the fields it reads not.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "WITH t(n, v) AS (VALUES ('kf_code C(8);', 'AB'), ('kf_code C(4);', 'AB'), "
                                 "('kf_code C(2);', 'ABC')) SELECT table_key('kf_code', n, '', v) FROM t",
                                 -1, &s, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_EQ(keys(s), (std::vector<std::string>{"AB      ", "AB  ", "ABC"}));
    sqlite3_close(db);
    EXPECT_EQ(state.failure, "");
}

}  // namespace
}  // namespace acc::db
