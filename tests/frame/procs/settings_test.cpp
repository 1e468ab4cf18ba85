// The settings reader: each slot read from the field it names, through a cursor or the
// company's table, a slot the table has no record of read as nothing; a slot without
// its field in its type is not taken.
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "data/tables.h"
#include "support/frame_fixture.h"
#include "frame/procs/settings.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

// The field is part of the slot's type: a plain SettingSlot cannot be read, and each
// kind of slot reads as its field's type.
template <class S>
concept Readable = requires(db::Cursor& st, S s) { read_setting(st, s); };
static_assert(!Readable<data::SettingSlot>);
static_assert(!Readable<int>);
static_assert(std::is_same_v<decltype(read_setting(std::declval<db::Cursor&>(), data::ac_st::nl_periods_in_year)), Decimal>);
static_assert(std::is_same_v<decltype(read_setting(std::declval<db::Cursor&>(), data::ac_st::working_date)), Date>);
static_assert(std::is_same_v<decltype(read_setting(std::declval<db::Cursor&>(), data::ac_st::nl_suspense)), std::string>);

class SettingsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_company_tables();
        data::declare_all_tables();
        create("ac_st");
        session_ = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& st = session_->open("ac_st");
        for (int i = 0; i < 210; ++i) st.append_blank();
    }
    void TearDown() override {
        session_.reset();
        FrameTest::TearDown();
    }
    Ctx ctx() { return Ctx{*app, *session_, "test"}; }
    std::unique_ptr<db::DataSession> session_;
};

TEST_F(SettingsTest, EachSlotReadsItsOwnField) {
    db::Cursor& st = session_->get("ac_st");
    // One record holds unrelated settings in its fields (slot 104: a number and a text).
    st.go(data::ac_st::nl_periods_in_year);
    st.replace({{"st_num", Value(Decimal(13))}, {"st_str", Value("4000")}});
    st.go(data::ac_st::working_date);
    st.replace("st_dte", Value(Date::from_ymd(2026, 3, 31)));

    EXPECT_EQ(read_setting(st, data::ac_st::nl_periods_in_year), Decimal(13));
    EXPECT_EQ(text::trim(read_setting(st, data::ac_st::sales_payment_account)), "4000");
    EXPECT_EQ(read_setting(ctx(), data::ac_st::working_date), Date::from_ymd(2026, 3, 31));
    EXPECT_EQ(read_setting(ctx(), data::ac_st::nl_periods_in_year), Decimal(13));
}

TEST_F(SettingsTest, ASlotWithoutItsRecordReadsAsNothing) {
    db::Cursor& st = session_->get("ac_st");
    const data::NumberSlot far_number(900);
    const data::TextSlot far_text(900);
    const data::DateSlot far_date(900);
    EXPECT_EQ(read_setting(st, far_number), Decimal(0));
    EXPECT_EQ(read_setting(st, far_text), "");
    EXPECT_TRUE(read_setting(st, far_date).blank());
}

}  // namespace
}  // namespace acc::frame::testing

namespace acc::frame::testing {
namespace {

// The writer: the field its slot names, under the slot's lock; a slot without a record
// is made only when asked; a slot another session holds is left as it was.
TEST_F(SettingsTest, TheWriterTakesTheSlotsLockAndMakesMissingSlotsOnlyWhenAsked) {
    db::Cursor& st = session_->get("ac_st");
    const data::NumberSlot far(250);
    EXPECT_FALSE(write_setting(st, far, Value(Decimal(7))));
    EXPECT_EQ(st.reccount(), 210);
    EXPECT_TRUE(write_setting(st, far, Value(Decimal(7)), {}, true));
    EXPECT_EQ(st.reccount(), 250);
    EXPECT_EQ(read_setting(st, far), Decimal(7));
    EXPECT_EQ(st.locked_record(), 0);  // the lock it took is given back

    db::DataSession other(app->environment());
    db::Cursor& held = other.open("ac_st");
    ASSERT_TRUE(held.go(data::ac_st::nl_periods_in_year) && held.lock_record());
    int waits = 0;
    EXPECT_FALSE(write_setting(st, data::ac_st::nl_periods_in_year, Value(Decimal(13))));
    EXPECT_FALSE(write_setting(st, data::ac_st::nl_periods_in_year, Value(Decimal(13)), [&] { return ++waits < 3; }));
    EXPECT_GT(waits, 0);
    EXPECT_EQ(read_setting(st, data::ac_st::nl_periods_in_year), Decimal(0));
    held.unlock_record();

    // A slot the caller holds already is written and stays held.
    ASSERT_TRUE(st.go(data::ac_st::nl_periods_in_year) && st.lock_record());
    EXPECT_TRUE(write_setting(st, data::ac_st::nl_periods_in_year, Value(Decimal(13))));
    EXPECT_EQ(st.locked_record(), int64_t(data::ac_st::nl_periods_in_year));
    st.unlock_record();
    EXPECT_EQ(read_setting(st, data::ac_st::nl_periods_in_year), Decimal(13));
}

// The fields of many slots read together: runs of slots from any record on read in one
// pass, lone slots each on its own, a deleted or missing slot reading as nothing; the
// writer compares them again under their locks and writes only what it was given.
TEST_F(SettingsTest, SlotValuesAreReadTogetherAndWrittenOnlyWhenUnchangedMeanwhile) {
    db::Cursor& st = session_->get("ac_st");
    for (int n : {51, 52, 54, 60, 200}) {
        st.go(n);
        st.replace({{"st_str", Value("s" + std::to_string(n))}, {"st_num", Value(Decimal(n))}});
    }
    st.go(53);
    st.delete_record();
    const std::vector<data::SettingSlot> fields = {
        {51, data::SlotField::st_str}, {52, data::SlotField::st_num}, {53, data::SlotField::st_str},
        {54, data::SlotField::st_str}, {54, data::SlotField::st_num}, {60, data::SlotField::st_num},
        {200, data::SlotField::st_str}, {900, data::SlotField::st_num}};
    const SlotValues loaded = read_slot_values(ctx(), fields);
    auto text_at = [&](int n) { return text::trim(loaded.at({n, data::SlotField::st_str}).text()); };
    EXPECT_EQ(text_at(51), "s51");
    EXPECT_EQ(text_at(54), "s54");
    EXPECT_EQ(text_at(200), "s200");
    EXPECT_EQ(loaded.at({52, data::SlotField::st_num}), Value(Decimal(52)));
    EXPECT_EQ(loaded.at({60, data::SlotField::st_num}), Value(Decimal(60)));
    EXPECT_TRUE(loaded.at({53, data::SlotField::st_str}).is_null());
    EXPECT_TRUE(loaded.at({900, data::SlotField::st_num}).is_null());

    SlotValues wanted = {{{52, data::SlotField::st_num}, Value(Decimal(5))}, {{200, data::SlotField::st_str}, Value("x")}};
    EXPECT_TRUE(write_slot_values(ctx(), loaded, wanted));
    EXPECT_EQ(read_setting(st, data::NumberSlot(52)), Decimal(5));
    EXPECT_EQ(text::trim(read_setting(st, data::TextSlot(52))), "s52");  // its other field kept
    EXPECT_EQ(text::trim(read_setting(st, data::TextSlot(200))), "x");
    // Another session's change to a field since it was loaded refuses the whole save.
    st.go(60);
    st.replace("st_num", Value(Decimal(61)));
    wanted = {{{51, data::SlotField::st_str}, Value("y")}, {{60, data::SlotField::st_num}, Value(Decimal(7))}};
    EXPECT_FALSE(write_slot_values(ctx(), loaded, wanted));
    EXPECT_EQ(text::trim(read_setting(st, data::TextSlot(51))), "s51");
    EXPECT_EQ(read_setting(st, data::NumberSlot(60)), Decimal(61));
}

// Fields named in any order, one of them twice, read as the same fields named in order
// and kept in key order; the set adds, finds and drops fields as a map does, whatever
// order they come in and whatever place it is told to look first.
TEST_F(SettingsTest, FieldsInAnyOrderAreKeptInKeyOrder) {
    using data::SlotField;
    db::Cursor& st = session_->get("ac_st");
    for (int n : {51, 52, 120}) {
        st.go(n);
        st.replace({{"st_str", Value("s" + std::to_string(n))}, {"st_num", Value(Decimal(n))}});
    }
    const std::vector<data::SettingSlot> in_order = {
        {51, SlotField::st_str}, {51, SlotField::st_num}, {52, SlotField::st_num}, {120, SlotField::st_str}};
    const std::vector<data::SettingSlot> shuffled = {
        {120, SlotField::st_str}, {52, SlotField::st_num}, {51, SlotField::st_num}, {51, SlotField::st_str}, {52, SlotField::st_num}};
    const SlotValues loaded = read_slot_values(ctx(), shuffled);
    EXPECT_EQ(loaded, read_slot_values(ctx(), in_order));
    std::vector<SlotKey> keys;
    for (const auto& [k, v] : loaded) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<SlotKey>{{51, SlotField::st_str}, {51, SlotField::st_num}, {52, SlotField::st_num},
                                          {120, SlotField::st_str}}));
    EXPECT_EQ(loaded.at({51, SlotField::st_num}), Value(Decimal(51)));
    EXPECT_EQ(text::trim(loaded.at({120, SlotField::st_str}).text()), "s120");
    EXPECT_THROW(loaded.at({53, SlotField::st_num}), std::out_of_range);

    SlotValues v = {{{60, SlotField::st_num}, Value(1)}, {{55, SlotField::st_str}, Value("a")}, {{60, SlotField::st_num}, Value(2)}};
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v.at({60, SlotField::st_num}), Value(1));  // the first of equal keys stands
    EXPECT_TRUE((v[{58, SlotField::st_dte}].is_null()));  // added, as null
    v.emplace_hint(v.end(), {56, SlotField::st_str}, Value("b"));    // a hint that is wrong
    v.emplace_hint(v.begin(), {70, SlotField::st_num}, Value(3));   // and another
    v.emplace_hint(v.end(), {71, SlotField::st_num}, Value(4));     // and one that is right
    EXPECT_FALSE(v.emplace({55, SlotField::st_str}, Value("c")).second);
    EXPECT_EQ(v.erase({58, SlotField::st_dte}), 1u);
    EXPECT_EQ(v.erase({58, SlotField::st_dte}), 0u);
    keys.clear();
    for (const auto& [k, x] : v) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<SlotKey>{{55, SlotField::st_str}, {56, SlotField::st_str}, {60, SlotField::st_num},
                                          {70, SlotField::st_num}, {71, SlotField::st_num}}));
    EXPECT_EQ(v.at({55, SlotField::st_str}), Value("a"));
    EXPECT_EQ(v.rbegin()->first, SlotKey(71, SlotField::st_num));
}

// A save does not read again what it loaded while nothing has changed the table since,
// but a field another connection changed and committed meanwhile still refuses it, and
// so does one written through this connection.
TEST_F(SettingsTest, AChangeByAnotherConnectionSinceTheLoadRefusesTheSave) {
    const std::vector<data::SettingSlot> fields = {{51, data::SlotField::st_str}, {52, data::SlotField::st_num}};
    const SlotValues wanted = {{{51, data::SlotField::st_str}, Value("mine")}};
    SlotValues loaded = read_slot_values(ctx(), fields);
    EXPECT_TRUE(write_slot_values(ctx(), loaded, wanted));
    EXPECT_EQ(text::trim(read_setting(session_->get("ac_st"), data::TextSlot(51))), "mine");

    loaded = read_slot_values(ctx(), fields);
    {
        db::Environment other(app->environment().folders());
        db::DataSession s(other);
        db::Cursor& st = s.open("ac_st");
        st.go(51);
        st.replace("st_str", Value("theirs"));
    }
    EXPECT_FALSE(write_slot_values(ctx(), loaded, {{{51, data::SlotField::st_str}, Value("again")}}));
    EXPECT_EQ(text::trim(read_setting(session_->get("ac_st"), data::TextSlot(51))), "theirs");

    loaded = read_slot_values(ctx(), fields);
    db::Cursor& st = session_->get("ac_st");
    st.go(52);
    st.replace("st_num", Value(Decimal(9)));
    EXPECT_FALSE(write_slot_values(ctx(), loaded, {{{52, data::SlotField::st_num}, Value(Decimal(3))}}));
    EXPECT_EQ(read_setting(st, data::NumberSlot(52)), Decimal(9));
}

// The save skips reading again only the values the loads found: a loaded value that is
// not what was read (a stale copy) is read again and refuses the save, while one equal to
// it in other decimals is what was read.
TEST_F(SettingsTest, ASaveTrustsOnlyTheValuesTheLoadsFound) {
    using data::SlotField;
    const std::vector<data::SettingSlot> fields = {{51, SlotField::st_str}, {52, SlotField::st_num}};
    const SlotValues loaded = read_slot_values(ctx(), fields);
    db::Cursor& st = session_->get("ac_st");
    const std::string was = read_setting(st, data::TextSlot(51));

    SlotValues stale = loaded;
    stale[{51, SlotField::st_str}] = Value("not what it holds");
    EXPECT_FALSE(write_slot_values(ctx(), stale, {{{51, SlotField::st_str}, Value("x")}}));
    EXPECT_EQ(read_setting(st, data::TextSlot(51)), was);

    SlotValues same = loaded;
    const Decimal n = loaded.at({52, SlotField::st_num}).number();
    same[{52, SlotField::st_num}] = Value(Decimal::from_scaled(n.with_scale(n.scale() + 3).mantissa(), n.scale() + 3));
    EXPECT_TRUE(write_slot_values(ctx(), same, {{{52, SlotField::st_num}, Value(Decimal(4))}}));
    EXPECT_EQ(read_setting(st, data::NumberSlot(52)), Decimal(4));
}

// A loaded text that differs from what was read only in its trailing blanks, in one
// character among many blanks, or in a number's last place is not what was read: each
// such stale copy is read again and refuses the save; the copy as read passes.
TEST_F(SettingsTest, ALoadedValueDifferingAnywhereFromWhatWasReadIsReadAgain) {
    using data::SlotField;
    db::Cursor& st = session_->get("ac_st");
    const std::string stored = "head" + std::string(200, ' ') + "tail";
    st.go(51);
    st.replace({{"st_str", Value(stored)}, {"st_num", Value(Decimal::from_scaled(123456, 4))}});
    const std::vector<data::SettingSlot> fields = {{51, SlotField::st_str}, {51, SlotField::st_num}};
    const SlotValues loaded = read_slot_values(ctx(), fields);
    const std::string as_read = loaded.at({51, SlotField::st_str}).text();
    ASSERT_EQ(text::trim(as_read), text::trim(stored));

    std::string inner = as_read;
    inner[100] = 'x';
    const struct {
        const char* what;
        SlotKey key;
        Value stale;
    } cases[] = {
        {"a blank fewer", {51, SlotField::st_str}, Value(as_read.substr(0, as_read.size() - 1))},
        {"a blank more", {51, SlotField::st_str}, Value(as_read + " ")},
        {"no trailing blanks", {51, SlotField::st_str}, Value(text::rtrim(as_read))},
        {"one character among blanks", {51, SlotField::st_str}, Value(inner)},
        {"the last place of a number", {51, SlotField::st_num}, Value(Decimal::from_scaled(123457, 4))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlotValues stale = loaded;
        stale[c.key] = c.stale;
        const Value other = c.key.second == SlotField::st_str ? Value("x") : Value(Decimal(1));
        EXPECT_FALSE(write_slot_values(ctx(), stale, {{c.key, other}}));
        EXPECT_EQ(read_setting(st, data::TextSlot(51)), as_read);
        EXPECT_EQ(read_setting(st, data::NumberSlot(51)), Decimal::from_scaled(123456, 4));
    }
    EXPECT_TRUE(write_slot_values(ctx(), loaded, {{{51, SlotField::st_str}, Value("x")}}));
    EXPECT_EQ(text::trim(read_setting(st, data::TextSlot(51))), "x");
}

}  // namespace
}  // namespace acc::frame::testing
