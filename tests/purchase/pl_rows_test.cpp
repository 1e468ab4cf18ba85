// The purchase ledger's rows: each carries every field of its table (a field left out
// would be lost wherever a row is copied whole), and a stored header comes back with
// its values in the right members.
#include <gtest/gtest.h>

#include <set>

#include "purchase/pl_rows.h"
#include "support/pl_records_fixture.h"

namespace acc::purchase {
namespace {

using testing::d;

// Compares the field names of each row type with the layout registered for its table, then sends
// one header through storage twice. The appended record is read into a Header, and that Header is
// written out again under another code and read once more. The base fixture has to be set up
// first, because the three further tables are created on top of it.
class PlRowsTest : public testing::PlRecordsTest {
protected:
    void SetUp() override {
        PlRecordsTest::SetUp();
        for (const char* t : {"pl_td", "pl_tx", "pl_ta"}) create(t);
    }
    // A set alone would hide a field assigned twice, so the insert itself is checked and a repeat
    // fails with the field's name.
    static std::set<std::string> names(const std::vector<db::Assignment>& row) {
        std::set<std::string> out;
        for (const auto& [field, value] : row) EXPECT_TRUE(out.insert(std::string(field)).second) << field;
        return out;
    }
    std::set<std::string> layout(const std::string& table) {
        std::set<std::string> out;
        for (const db::FieldDef& f : db::Layouts::instance().get(table).fields) out.insert(f.name);
        return out;
    }
};

TEST_F(PlRowsTest, EveryRowCarriesEveryFieldOfItsTableOnce) {
    EXPECT_EQ(names(Header{}.row()), layout("pl_th"));
    EXPECT_EQ(names(Line{}.row()), layout("pl_td"));
    EXPECT_EQ(names(TaxRow{}.row()), layout("pl_tx"));
    EXPECT_EQ(names(Allocation{}.row()), layout("pl_ta"));
    EXPECT_EQ(names(Turnover{}.row()), layout("pl_to"));
}

TEST_F(PlRowsTest, AStoredHeaderReadsBackIntoItsMembersAndWritesTheSameRecord) {
    db::Cursor& th = ds->open("pl_th");
    // Codes are right-aligned to eight characters, so the seeks below must pass the same padded
    // text.
    th.append({{pl_th::th_tcode, Value("      12")}, {pl_th::th_acode, Value("       3")},
               {pl_th::th_type, Value(Decimal(3))}, {pl_th::th_hist, Value("C")},
               {pl_th::th_tdate, Value(d(2025, 3, 10))}, {pl_th::th_ref, Value("CN-77")},
               {pl_th::th_value, Value(Decimal::parse("-120.00"))}, {pl_th::th_tax, Value(Decimal::parse("-20.00"))},
               {pl_th::th_tax2, Value(Decimal::parse("-20.00"))}, {pl_th::th_cisded, Value(Decimal::parse("4.50"))},
               {pl_th::th_pdate, Value(d(2025, 4, 9))}, {pl_th::th_edcode, Value("       8")},
               {pl_th::th_log, Value("line one\r\nline two")}, {pl_th::th_dltime, Value("10:11:12")}});
    th.set_order(pl_th::by_code);
    ASSERT_TRUE(th.seek_exact("      12"));
    const Header h = Header::read(th);
    EXPECT_EQ(h.tcode, "      12");
    EXPECT_EQ(h.type, 3);
    EXPECT_EQ(h.tdate, d(2025, 3, 10));
    EXPECT_EQ(text::trim(h.ref), "CN-77");
    EXPECT_EQ(h.value, Decimal::parse("-120"));
    EXPECT_EQ(h.tax2, Decimal::parse("-20"));
    // The append gave no value for this member, so zero shows that neither th_tax nor th_tax2 was
    // read into it.
    EXPECT_EQ(h.tax1, Decimal(0));
    EXPECT_EQ(h.cisded, Decimal::parse("4.5"));
    EXPECT_EQ(h.pdate, d(2025, 4, 9));
    EXPECT_EQ(h.edcode, "       8");
    EXPECT_EQ(h.log, "line one\r\nline two");
    EXPECT_EQ(h.dltime, "10:11:12");

    Header copy = h;
    copy.tcode = "      13";
    th.append(copy.row());
    ASSERT_TRUE(th.seek_exact("      13"));
    Header back = Header::read(th);
    // The code is the one member meant to differ. Putting 12 back lets a single comparison cover
    // the rest of the struct, including members the append left unset.
    back.tcode = h.tcode;
    EXPECT_EQ(back, h);
}

}  // namespace
}  // namespace acc::purchase
