// The remembered entries of inputs: kept per source key without regard to case, counted
// once more when typed again, listed in the order of their text; empty and over-long
// entries refused; a data set without the table lists and keeps nothing.
#include <gtest/gtest.h>

#include "data/tables.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/remembered.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window.h"
#include "platform/sys/text.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

namespace ac_au = data::ac_au;

class RememberedTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        ds = std::make_unique<db::DataSession>(app->environment());
    }
    void TearDown() override {
        ds.reset();
        FrameTest::TearDown();
    }
    Book book() { return app->book(*ds); }
    // (entry, count) of every record, in stored order.
    std::vector<std::pair<std::string, int64_t>> stored() {
        std::vector<std::pair<std::string, int64_t>> out;
        db::Cursor& au = ds->is_open("ac_au") ? ds->get("ac_au") : ds->open("ac_au");
        au.set_order(0);
        for (au.go_top(); !au.eof(); au.skip(1))
            out.emplace_back(text::rtrim(au.text(ac_au::au_source)) + "|" + text::rtrim(au.text(ac_au::au_data)),
                             au.integer(ac_au::au_count));
        return out;
    }
    std::unique_ptr<db::DataSession> ds;
};

TEST_F(RememberedTest, EntriesAreKeptPerSourceAndCountedAgainWithoutRegardToCase) {
    create("ac_au");
    for (const char* typed : {"NORTH", "north  ", "EAST", "NORTH"}) EXPECT_TRUE(remember_entry(book(), "K19     1", typed));
    EXPECT_TRUE(remember_entry(book(), "K19     2", "WEST"));
    EXPECT_TRUE(remember_entry(book(), "K04     1", "GOODS"));
    EXPECT_EQ(stored(), (std::vector<std::pair<std::string, int64_t>>{
                            {"K19     1|NORTH", 3}, {"K19     1|EAST", 1}, {"K19     2|WEST", 1}, {"K04     1|GOODS", 1}}));
    // Each source lists its own, in the order of their text; a longer key is another source.
    EXPECT_EQ(remembered_entries(book(), "K19     1"), (std::vector<std::string>{"EAST", "NORTH"}));
    EXPECT_EQ(remembered_entries(book(), "k19     2"), (std::vector<std::string>{"WEST"}));
    EXPECT_TRUE(remembered_entries(book(), "K19").empty());
    EXPECT_EQ(remembered_entries(book(), "K19     1", 1), (std::vector<std::string>{"EAST"}));

    // Entries that share their first 70 characters stay apart.
    const std::string base(70, 'A');
    EXPECT_TRUE(remember_entry(book(), "K15", base + "1"));
    EXPECT_TRUE(remember_entry(book(), "K15", base + "2"));
    EXPECT_TRUE(remember_entry(book(), "K15", base + "2"));
    EXPECT_EQ(remembered_entries(book(), "K15").size(), 2u);
}

TEST_F(RememberedTest, WhatCannotBeKeptIsRefusedAndWritesNothing) {
    EXPECT_TRUE(remembered_entries(book(), "K19").empty());  // no table yet
    EXPECT_FALSE(remember_entry(book(), "K19", "NORTH"));
    create("ac_au");
    struct Case {
        std::string source, entry;
    };
    for (const Case& c : {Case{"K19", ""}, Case{"K19", "   "}, Case{"", "NORTH"}, Case{std::string(21, 'K'), "NORTH"},
                          Case{"K19", std::string(101, 'x')}})
        EXPECT_FALSE(remember_entry(book(), c.source, c.entry)) << c.source << "|" << c.entry;
    EXPECT_TRUE(stored().empty());
}

// A box the user cannot type into offers nothing, and one made read-only while the user
// is in it keeps nothing when left; a kind the user's settings do not name offers and
// keeps nothing.
TEST_F(RememberedTest, AReadOnlyBoxOffersAndKeepsNothing) {
    struct entries_window : Window {
        entries_window()
            : Window("entries_window"),
              box(add<forms::TextBox>("txt_code")),
              other(add<forms::TextBox>("txt_other")),
              unnamed(add<forms::TextBox>("txt_unnamed")) {
            frame::remember_entries(*this, box, 5);
            frame::remember_entries(*this, unnamed, 99);
        }
        forms::TextBox& box;
        forms::TextBox& other;
        forms::TextBox& unnamed;
    };
    create("ac_au");
    registry.add("entries_window", [] { return std::make_unique<entries_window>(); });
    app->user.autocomp(5, 1) = Value(1);
    ASSERT_TRUE(remember_entry(book(), remembered_source(*app, 5), "SALES"));
    auto* w = dynamic_cast<entries_window*>(app->open("entries_window"));
    ASSERT_NE(w, nullptr);
    app->set_focus(w->box);
    EXPECT_EQ(w->box.suggested("s"), std::vector<std::string>{"SALES"});
    app->set_value_as_user(w->box, Value("STOCK"));
    w->box.set_read_only(true);
    app->set_focus(w->other);
    app->set_focus(w->box);
    EXPECT_TRUE(w->box.suggestions().empty());
    EXPECT_EQ(remembered_entries(book(), remembered_source(*app, 5)), std::vector<std::string>{"SALES"});

    ASSERT_TRUE(remember_entry(book(), remembered_source(*app, 99), "SALES"));
    app->set_focus(w->unnamed);
    EXPECT_TRUE(w->unnamed.suggestions().empty());
    app->set_value_as_user(w->unnamed, Value("STOCK"));
    app->set_focus(w->other);
    EXPECT_EQ(remembered_entries(book(), remembered_source(*app, 99)), std::vector<std::string>{"SALES"});
    app->release(*w);
}

}  // namespace

}  // namespace acc::frame::testing
