// The deleted and the edited purchase transactions over a supplier adjustment posted
// through its posting group and edited twice: the deleted report lists each replaced
// version once with legs that balance; the edited report every version with a stamp,
// the current one included.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/tables_pl_po.h"
#include "platform/db/database.h"
#include "purchase/pl_adjust.h"
#include "purchase/pl_records.h"
#include "sales/reports/ledger_marked.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

struct Capture : sales::MarkedTranSink {
    std::vector<sales::MarkedTran> rows;
    void transactions(std::span<const sales::MarkedTran> page) override { rows.insert(rows.end(), page.begin(), page.end()); }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& t : rows) out.push_back(t.tcode);
        return out;
    }
};

class PlMarkedTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        set_text(data::ac_st::pl_adjustment_account, add_account("8200", "Adjustments", nominal::expense));
    }
    sales::AdjustEntry entry(const char* amount) {
        sales::AdjustEntry e;
        e.type = kind::adjustment;
        e.acode = paper;
        e.date = Date::from_ymd(2025, 3, 14);
        e.ncode = pl_adjust_account(book(), kind::adjustment);
        e.desc = "Correction";
        e.amount = n(amount);
        return e;
    }
    Capture run(bool edited) {
        Capture got;
        auto r = sales::ledger_marked(book(), {.ledger = sales::MarkedLedger::purchase, .edited = edited,
                                               .from = Date::from_ymd(2025, 3, 1), .to = Date::from_ymd(2025, 3, 31)},
                                      got);
        EXPECT_TRUE(r) << r.reason();
        return got;
    }
};

TEST_F(PlMarkedTest, EditedTwice) {
    const auto v1 = pl_adjust_save(book(), entry("50.00"));
    ASSERT_TRUE(v1) << v1.reason();
    const auto v2 = pl_adjust_save(book(), entry("70.00"), v1->tcode);
    ASSERT_TRUE(v2) << v2.reason();
    const auto v3 = pl_adjust_save(book(), entry("90.00"), v2->tcode);
    ASSERT_TRUE(v3) << v3.reason();

    Capture deleted = run(false);
    ASSERT_EQ(deleted.codes(), (std::vector<std::string>{v1->tcode, v2->tcode}));
    for (const auto& t : deleted.rows) {
        SCOPED_TRACE(t.tcode);
        EXPECT_TRUE(t.legs.found);
        EXPECT_EQ(t.legs.debit, t.legs.credit);
        EXPECT_NE(t.balance, sales::LegBalance::unbalanced);
        EXPECT_FALSE(t.marked.blank());
        EXPECT_EQ(text::trim(t.accno), "PAPER");
    }
    Capture edited = run(true);
    EXPECT_EQ(edited.codes(), (std::vector<std::string>{v2->tcode, v3->tcode})) << "live or deleted";
}

// A company file written before the transactions kept their order by status and date
// gains it at the next program start, and the deleted list reads the replaced versions
// through it in the order of type and reference, whatever order they were made in.
TEST_F(PlMarkedTest, AnOlderFileGainsTheStatusOrderAtTheNextStart) {
    std::string code;
    std::vector<std::string> versions;
    for (const char* amount : {"50.00", "60.00", "70.00", "80.00"}) {
        const auto v = pl_adjust_save(book(), entry(amount), code);
        ASSERT_TRUE(v) << v.reason();
        code = v->tcode;
        versions.push_back(code);
    }
    {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        // Of the three replaced versions: by UPPER(th_ref) the third, the first, the second.
        const std::vector<const char*> refs = {"ref-b", "REF-C", "ref-a"};
        for (size_t k = 0; k < refs.size(); ++k) {
            ASSERT_TRUE(th.seek_exact(versions[k]));
            th.replace("th_ref", Value(refs[k]));
        }
    }
    db::Database& data = environment().database(db::Folder::Data);
    db::TableDef older = *db::Layouts::instance().find("pl_th");
    ASSERT_EQ(older.indexes.size(), 7u);
    older.indexes.resize(6);
    older.index_keys.resize(6);
    older.keys.resize(6);
    older.version = 7;
    data.exec("DROP INDEX pl_th_7");
    data.store_layout(older, environment().date_format);
    {
        // The next program to open the company brings the table up to date.
        db::Environment env;
        env.folders() = environment().folders();
        db::DataSession s(env);
        db::Cursor& th = s.open("pl_th");
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(th.database().handle(), "SELECT count(*) FROM sqlite_master WHERE name = 'pl_th_7'", -1, &q,
                           nullptr);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(q, 0), 1) << "the order's index was not built";
        sqlite3_finalize(q);
        th.set_order(data::pl_th::by_history_date);
        std::vector<std::string> deleted;
        th.scan("D", [&](db::Cursor& r) {
            deleted.push_back(r.text(data::pl_th::th_tcode));
            return true;
        });
        EXPECT_EQ(deleted, (std::vector<std::string>{versions[0], versions[1], versions[2]}));
    }
    EXPECT_EQ(run(false).codes(), (std::vector<std::string>{versions[2], versions[0], versions[1]}));
}

}  // namespace
}  // namespace acc::purchase
