// Purchase analysis codes: saved and read back, bad input refused with nothing written, and
// a code that a table holds neither deleted nor changed.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "purchase/pl_analysis.h"
#include "support/purchase_fixture.h"

namespace acc::purchase {
namespace {

namespace T = purchase_analysis_text;

// Drives the save, load, change and delete calls for purchase analysis codes against the test
// book, and reads the ac_cd table directly where the stored form has to be seen. SetUp adds a tax
// code to that table, and code() gives an entry the first test saves as it stands, so a test
// alters just the field it is about. The refusal cases rest on one snapshot of ac_cd; the in-use
// cases first plant a code in another table or setting, then ask for its change or deletion.
class PlAnalysisTest : public acc::testing::PurchaseBookTest {
protected:
    void SetUp() override {
        PurchaseBookTest::SetUp();
        // Stored right-aligned in two characters, " 2", while code() enters "2": the save has to
        // find the one from the other.
        tables("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 2")}, {"cd_desc", Value("Reduced")}});
    }
    PurchaseAnalysisCode code(const char* c) {
        PurchaseAnalysisCode a;
        a.code = c;
        a.desc = "Office supplies";
        a.category = 2;
        a.kind = 1;
        a.tax_code = "2";
        a.account = "5200";
        a.commodity = "abc123";
        return a;
    }
};

// Entered as "office" and loaded as "OFFICE"; the commodity goes in as "abc123" and comes back in
// capitals too.
TEST_F(PlAnalysisTest, SavedAndReadBackWithTheTaxCodeAsDocumentsReadIt) {
    ASSERT_TRUE(save_purchase_analysis(book(), code("office"), true).ok());
    auto a = load_purchase_analysis(book(), "OFFICE");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->category, 2);
    EXPECT_EQ(a->kind, 1);
    EXPECT_EQ(a->account, "5200");
    EXPECT_EQ(a->commodity, "ABC123");
    EXPECT_EQ(a->tax_code, "2");
    db::Cursor& cd = tables("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The key is the type letter R and then the code padded to eight characters, "OFFICE" and two
    // spaces.
    ASSERT_TRUE(cd.seek_exact("ROFFICE  "));
    EXPECT_EQ(text::left(cd.text(data::ac_cd::cd_ncode5), 2), " 2");
    EXPECT_EQ(cd.text(data::ac_cd::cd_ncode1), carriage);
    // A code made by the nominal ledger's link, without a type, gets one at its first save.
    a = load_purchase_analysis(book(), "MATS");
    EXPECT_EQ(a->kind, 0);
    // Kind and category are both set, because a save with a category of 0 is refused, as the cases
    // of the next test show.
    a->kind = 3;
    a->category = 1;
    ASSERT_TRUE(save_purchase_analysis(book(), *a, false).ok());
    EXPECT_EQ(load_purchase_analysis(book(), "MATS")->kind, 3);
}

TEST_F(PlAnalysisTest, BadInputIsRefusedAndNothingWritten) {
    struct Case {
        const char* what;
        std::function<void(PurchaseAnalysisCode&)> edit;
        bool is_new;
        std::string reason;
    };
    const std::string nl = book().company().app_nl;
    // Each case spoils one field of an entry that would otherwise be accepted, so the reason can
    // come from that field alone. The last one is a save of an existing code, is_new false, that
    // finds no such code.
    const std::vector<Case> cases = {
        {"duplicate", [](PurchaseAnalysisCode& a) { a.code = "MATS"; }, true, T::in_use},
        {"no code", [](PurchaseAnalysisCode& a) { a.code = " "; }, true, T::no_code},
        {"no category", [](PurchaseAnalysisCode& a) { a.category = 0; }, true, T::pick},
        {"no kind", [](PurchaseAnalysisCode& a) { a.kind = 4; }, true, T::pick},
        {"unknown tax code", [](PurchaseAnalysisCode& a) { a.tax_code = "9"; }, true,
         "Default tax code 9 [code not found?]"},
        {"no account", [](PurchaseAnalysisCode& a) { a.account = ""; }, true, nl + " account [required!]"},
        {"unknown account", [](PurchaseAnalysisCode& a) { a.account = "9876"; }, true,
         nl + " account 9876 [code not found?]"},
        {"gone", [](PurchaseAnalysisCode& a) { a.code = "NOSUCH"; }, false, T::gone},
    };
    // Taken once, outside the loop: a row written by one case fails that case and the later ones
    // as well.
    const std::string before = snapshot({"ac_cd"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PurchaseAnalysisCode a = code("NEWCODE");
        c.edit(a);
        auto r = save_purchase_analysis(book(), a, c.is_new);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), c.reason);
        EXPECT_EQ(snapshot({"ac_cd"}), before);
    }
}

TEST_F(PlAnalysisTest, ACodeATableHoldsIsNeitherDeletedNorChanged) {
    tables("pl_td").append({{"td_tcode", Value("       9")}, {"td_line", Value("  1")}, {"td_sanal", Value("MATS")}});
    ASSERT_TRUE(save_purchase_analysis(book(), code("SUPPLIER"), true).ok());
    // replace writes to the current record, so the cursor is put on the first supplier before it.
    tables("pl_ac").go_top();
    tables("pl_ac").replace("ac_panal", Value("SUPPLIER"));
    ASSERT_TRUE(save_purchase_analysis(book(), code("STOCK"), true).ok());
    set_text(data::ac_st::sc_default_purchase_analysis, "STOCK");
    struct Case {
        const char* code;
        const char* table;
    };
    for (const Case& c : {Case{"MATS", "Purchase document lines"}, Case{"SUPPLIER", "Supplier accounts"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(delete_purchase_analysis(book(), c.code).reason(),
                  std::string("This purchase analysis code is in use (") + c.table + ") and can not be deleted.  ");
        EXPECT_EQ(change_purchase_analysis_code(book(), c.code, "OTHER").reason(),
                  std::string("This purchase analysis code is in use (") + c.table + ") and can not be changed.  ");
        EXPECT_TRUE(load_purchase_analysis(book(), c.code));
    }
    // STOCK is held by a setting, not by a table row, and is found when asked for in lower case.
    EXPECT_TRUE(purchase_analysis_in_use(book(), "stock"));
    EXPECT_FALSE(delete_purchase_analysis(book(), "STOCK").ok());

    // Unused: changed (noted), then deleted.
    ASSERT_TRUE(save_purchase_analysis(book(), code("FREE"), true).ok());
    // Changing to a code that exists gives the same reason as saving a duplicate, and FREE stays
    // as it was for the next change.
    EXPECT_EQ(change_purchase_analysis_code(book(), "FREE", "MATS").reason(), T::in_use);
    ASSERT_TRUE(change_purchase_analysis_code(book(), "FREE", "FREE2").ok());
    EXPECT_FALSE(load_purchase_analysis(book(), "FREE"));
    EXPECT_NE(load_purchase_analysis(book(), "FREE2")->notes.find("Code changed from FREE to FREE2"), std::string::npos);
    ASSERT_TRUE(delete_purchase_analysis(book(), "FREE2").ok());
    EXPECT_FALSE(load_purchase_analysis(book(), "FREE2"));
}

}  // namespace
}  // namespace acc::purchase
