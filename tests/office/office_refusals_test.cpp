// The office calls that refuse write nothing: the diary, the disputes with their links,
// the items' dispute marks and the counters are as they were.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/tables_ac_fm.h"
#include "support/ledger_check.h"
#include "support/office_fixture.h"

namespace acc::office::testing {
namespace {

using acc::testing::table_rows;

class OfficeRefusalsTest : public OfficeTest {
protected:
    std::vector<std::string> rows() {
        return table_rows(app->environment(), {"ac_dr", "ac_dh", "ac_dt", "sl_th", "ac_st"});
    }
    frame::Book book() { return app->book(*ds); }
    // Holds the record `recno` of `table` in a data session of its own, as another
    // workstation would.
    void hold(const char* table, int64_t recno) {
        db::Cursor& t = holders_.emplace_back(std::make_unique<db::DataSession>(app->environment()))->open(table);
        ASSERT_TRUE(t.go(recno) && t.lock_record()) << table << " " << recno;
    }
    int64_t recno_of(const char* table, const db::IndexOrder& order, const std::string& code) {
        db::DataSession r(app->environment());
        db::Cursor& t = r.open(table);
        t.set_order(order);
        return t.seek_exact(code) ? t.recno() : 0;
    }

    void TearDown() override {
        holders_.clear();
        OfficeTest::TearDown();
    }

    std::vector<std::unique_ptr<db::DataSession>> holders_;
};

TEST_F(OfficeRefusalsTest, RefusedCallsLeaveTheDiaryAndDisputesAsTheyWere) {
    const std::string open_item = tcode("sl_th", sl.c2_dec_inv_last_day), other_item = tcode("sl_th", sl.c1_mar_inv);
    const auto opened = dispute_create(book(), {"S", "T", open_item});
    ASSERT_TRUE(opened && opened->linked);
    const auto resolved = dispute_create(book(), {"S", "T", tcode("sl_th", sl.c3_jan_inv)});
    ASSERT_TRUE(resolved && dispute_save(book(), resolved->dcode, {.resolve = true, .rwho = "ANN"}));
    const auto note = diary_create(book(), {"S", c2, "D", opened->dcode}, {.type = 1, .date = d(2025, 3, 14), .brief = "Rang"});
    ASSERT_TRUE(note);
    const int64_t link = dispute_links(book(), opened->dcode).front().recno;
    hold("ac_dr", recno_of("ac_dr", data::ac_dr::by_code, *note));
    hold("sl_th", sl.c2_dec_inv_last_day);
    hold("sl_th", sl.c1_mar_inv);
    const auto before = rows();

    const DiaryValues entry{.type = 1, .date = d(2025, 3, 14), .brief = "Called"};
    EXPECT_FALSE(diary_create(book(), {"S", c1, "", ""}, {.date = d(2025, 3, 14)}));  // no kind
    EXPECT_FALSE(diary_create(book(), {"S", c1, "", ""}, {.type = 1}));                 // no date
    EXPECT_FALSE(diary_create(book(), {"S", "99999999", "", ""}, entry));               // no such customer
    EXPECT_FALSE(diary_update(book(), recno_of("ac_dr", data::ac_dr::by_code, *note), entry));  // not held here
    EXPECT_FALSE(diary_delete(book(), *note));                                          // held elsewhere
    EXPECT_FALSE(dispute_create(book(), {"S", "T", "99999999"}));                       // no such item
    EXPECT_FALSE(dispute_link(book(), resolved->dcode, {"S", "T", other_item}));        // resolved
    EXPECT_FALSE(*dispute_link(book(), opened->dcode, {"S", "T", other_item}));         // item held elsewhere
    EXPECT_FALSE(dispute_link_diary(book(), "99999999", *note));                        // no such dispute
    EXPECT_FALSE(dispute_unlink(book(), link));                                         // item held elsewhere
    EXPECT_FALSE(dispute_save(book(), opened->dcode, {.resolve = true, .rwho = "ANN"}));
    EXPECT_FALSE(dispute_cancel_new(book(), opened->dcode));
    EXPECT_EQ(rows(), before);
}

}  // namespace
}  // namespace acc::office::testing
