// Sales analysis codes: what a save stores and refuses, and that a code the documents,
// stock items or settings hold is neither deleted nor renamed.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "sales/sl_analysis.h"
#include "sales/sl_proc.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

// Saves, loads, renames and deletes sales analysis codes in a test company's books, then checks
// both the message returned and the record left in ac_cd. That table holds several kinds of code
// told apart by cd_type, with "S" for analysis codes and "T" for tax codes. The tests start from
// valid(), alter a field or two and read the outcome through stored() and codes(), which open
// their own data sessions instead of reusing the fixture's cursors. GOODS, LABOUR, NOCOST, NOACCT
// and SERVICE are used as codes that already exist.
class SlAnalysis : public acc::testing::SalesBookTest {
protected:
    void SetUp() override {
        SalesBookTest::SetUp();
        // The base SetUp may have opened ac_cd already, so an open cursor is reused.
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        // Tax codes are keyed as two characters, right-aligned. The "05" in valid() must therefore
        // resolve to " 5".
        for (const char* t : {" 1", " 5"})
            cd.append({{"cd_type", Value("T")}, {"cd_code", Value(t)}, {"cd_desc", Value("Tax")}});
    }
    // The stored record of an "S" code, read in a session of its own: field -> text.
    std::map<std::string, std::string> stored(const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& cd = s.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the type letter and then the code padded to eight characters, so PARTS is
        // sought as "SPARTS" plus three spaces. A missing code gives an empty map, which the tests
        // read as "no such record".
        if (!cd.seek_exact("S" + text::pad_right(code, 8))) return {};
        std::map<std::string, std::string> m;
        for (const char* f : {"cd_desc", "cd_ncode1", "cd_ncode2", "cd_ncode3", "cd_ncode4", "cd_ncode5", "cd_text",
                              "cd_cwho", "cd_ewho"})
            m[f] = cd.trimmed(f);
        // The kind is kept in this numeric field. Printing it without decimals lets kind 1 compare
        // as "1".
        m["cd_rate1"] = cd.number("cd_rate1").to_string(0);
        m["cd_code"] = cd.trimmed("cd_code");
        return m;
    }
    // Counts records of every type in the table, not just the "S" ones.
    int64_t codes() {
        db::DataSession s(environment());
        return s.open("ac_cd").count();
    }
    // The three accounts must differ from one another, because a save refuses any two that match.
    static AnalysisCode valid() {
        return AnalysisCode{.code = "PARTS", .desc = "Spare parts", .kind = 1, .tax_code = "05",
                            .sales_account = "4000", .stock_account = "1001", .cogs_account = "5000",
                            .commodity = "84713000", .notes = "For the workshop"};
    }
};

TEST_F(SlAnalysis, ANewCodeIsStoredAsDocumentsReadItAndReadsBackAsShown) {
    AnalysisCode a = valid();
    a.code = "parts";  // typed in lower case
    ASSERT_TRUE(save_sales_analysis(book(), a, true).ok());
    auto m = stored("PARTS");
    // Accounts are typed by number, such as 4000, but stored under the nominal ledger's own code,
    // which the fixture keeps in `sales`. Loading turns it back into the number.
    EXPECT_EQ(m["cd_ncode1"], sales);
    EXPECT_EQ(m["cd_ncode3"], stock);
    EXPECT_EQ(m["cd_ncode4"], cost_of_sales);
    EXPECT_EQ(m["cd_ncode5"], " 5");  // the two-character number the document form reads
    EXPECT_EQ(m["cd_rate1"], "1");
    EXPECT_EQ(m["cd_cwho"], text::trim(book().user));
    auto back = load_sales_analysis(book(), "PARTS");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sales_account, "4000");
    EXPECT_EQ(back->stock_account, "1001");
    EXPECT_EQ(back->cogs_account, "5000");
    EXPECT_EQ(back->tax_code, "5");

    // Saving the same code as new again is refused at save, whatever the window checked.
    auto again = save_sales_analysis(book(), a, true);
    // The code is still "parts" in lower case here, so the duplicate check has to work on the
    // upper-case form that was stored.
    EXPECT_EQ(again.reason(), "Sales analysis code already in use, please use another.  ");

    // An existing code is rewritten with its edit stamp; empty stock and COGS accounts stay empty.
    a.stock_account = a.cogs_account = "";
    a.kind = 2;
    ASSERT_TRUE(save_sales_analysis(book(), a, false).ok());
    m = stored("PARTS");
    // The first save filled both accounts, so these checks also show that a rewrite clears old
    // values instead of skipping empty ones.
    EXPECT_EQ(m["cd_ncode3"], "");
    EXPECT_EQ(m["cd_ncode4"], "");
    EXPECT_EQ(m["cd_rate1"], "2");
    EXPECT_EQ(m["cd_ewho"], text::trim(book().user));
}

TEST_F(SlAnalysis, ASaveThatBreaksARuleIsRefusedWithItsMessageAndWritesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*edit)(AnalysisCode&);
        std::string message;
    };
    const std::string nl = book().company().app_nl;
    // Each edit spoils one thing in an otherwise valid record, so the whole message can be
    // compared. Near misses matter: account "4" must not match 4000 by its beginning, and tax code
    // "105" must not be cut down to the stored " 5".
    const Case cases[] = {
        {"no code", [](AnalysisCode& a) { a.code = "  "; }, "Can not save, you need to enter  a sales analysis code.  "},
        {"no kind", [](AnalysisCode& a) { a.kind = 0; }, "You must enter a valid sales type for this Sales Analysis code.  "},
        {"kind 4", [](AnalysisCode& a) { a.kind = 4; }, "You must enter a valid sales type for this Sales Analysis code.  "},
        {"no sales account", [](AnalysisCode& a) { a.sales_account = ""; }, nl + " Sales account [required!]"},
        {"unknown sales account", [](AnalysisCode& a) { a.sales_account = "4"; }, nl + " Sales account 4 [code not found?]"},
        {"unknown stock account", [](AnalysisCode& a) { a.stock_account = "1999"; },
         nl + " Stock account 1999 [code not found?]"},
        {"stock is sales", [](AnalysisCode& a) { a.stock_account = "4000"; },
         nl + " Sales account cannot be the same as the Stock account.  "},
        {"COGS is sales", [](AnalysisCode& a) { a.cogs_account = "4000"; },
         nl + " Sales account cannot be the same as the COGS account.  "},
        {"COGS is stock", [](AnalysisCode& a) { a.cogs_account = "1001"; },
         nl + " Stock account cannot be the same as the COGS account.  "},
        {"unknown tax code", [](AnalysisCode& a) { a.tax_code = "7"; }, "Default tax code 7 [code not found?]"},
        {"tax code 100", [](AnalysisCode& a) { a.tax_code = "105"; }, "Default tax code 105 [code not found?]"},
        {"no digits: tax code 0", [](AnalysisCode& a) { a.tax_code = "X"; }, "Default tax code X [code not found?]"},
    };
    const int64_t before = codes();
    for (const Case& c : cases) {
        for (bool is_new : {true, false}) {
            AnalysisCode a = valid();
            // Set before the edit runs, so that the "no code" case can still blank it.
            if (!is_new) a.code = "GOODS";
            c.edit(a);
            auto r = save_sales_analysis(book(), a, is_new);
            EXPECT_EQ(r.reason(), c.message) << c.name << (is_new ? " (new)" : " (existing)");
        }
    }
    EXPECT_EQ(codes(), before);
    // The count can't reveal an existing record overwritten in place, so GOODS is checked for its
    // own account and description; a leaked save would have left "Spare parts".
    EXPECT_EQ(stored("GOODS")["cd_ncode1"], sales);
    EXPECT_EQ(stored("GOODS")["cd_desc"], "Goods sold");

    // "5" and "05" name the same tax code; a blank one is none.
    for (const char* typed : {"5", " 05", ""}) {
        AnalysisCode a = valid();
        a.code = "GOODS";
        a.tax_code = typed;
        ASSERT_TRUE(save_sales_analysis(book(), a, false).ok()) << typed;
        // The blank entry comes last, after GOODS has held " 5", so it also shows that a blank
        // clears the stored tax code.
        EXPECT_EQ(stored("GOODS")["cd_ncode5"], *typed ? " 5" : "") << typed;
    }
}

TEST_F(SlAnalysis, ACodeThatATableHoldsIsNeitherDeletedNorChangedAndItsDocumentsPostAsBefore) {
    const std::string code = document({.acode = terms, .lines = {{.value = "100.00", .sanal = "GOODS"}}});
    // The document isn't posted yet; its line alone is enough to hold the code.
    auto del = delete_sales_analysis(book(), "GOODS");
    EXPECT_EQ(del.reason(), "This sales analysis code is in use (Sales document lines) and can not be deleted.  ");
    auto chg = change_sales_analysis_code(book(), "GOODS", "WARES");
    EXPECT_EQ(chg.reason(), "This sales analysis code is in use (Sales document lines) and can not be changed.  ");
    EXPECT_EQ(stored("GOODS")["cd_code"], "GOODS");
    // A refused change must not leave a copy under the new code either.
    EXPECT_TRUE(stored("WARES").empty());

    auto posted = sl_post_invoice(book(), code, "N");
    ASSERT_TRUE(posted.ok()) << posted.reason();
    db::DataSession s(environment());
    db::Cursor& th = s.open("nl_th");
    bool to_sales = false;
    // Returning true keeps the scan going through the whole table. One credit of exactly 100 to
    // the sales account is enough.
    th.scan_storage({"th_ncode", "th_credit"}, [&](int64_t, const std::vector<Value>& v) {
        if (v[0].text() == sales && Decimal::parse(v[1].to_display()) == Decimal(100)) to_sales = true;
        return true;
    });
    EXPECT_TRUE(to_sales);

    // Cost lines and the stock settings hold codes too.
    const std::string second = document(
        {.acode = terms, .lines = {{.value = "10.00", .sanal = "LABOUR"}}, .costs = {{.value = "4.00", .sanal = "NOCOST"}}});
    // NOCOST appears only on the cost line, so the refusal below must come from the cost lines
    // table.
    ASSERT_TRUE(sl_post_invoice(book(), second, "N").ok());
    EXPECT_EQ(delete_sales_analysis(book(), "NOCOST").reason(),
              "This sales analysis code is in use (Sales document cost lines) and can not be deleted.  ");
    create("sc_sf");
    ds->open("sc_sf").append({{"sf_scode", Value("       1")}, {"sf_sku", Value("WIDGET")}, {"sf_sacode", Value("NOACCT")}});
    EXPECT_EQ(delete_sales_analysis(book(), "NOACCT").reason(),
              "This sales analysis code is in use (Stock codes) and can not be deleted.  ");
    // No document is made with SERVICE here; the default analysis code setting is what holds it.
    set_text(data::ac_st::sc_default_sales_analysis, "SERVICE");
    EXPECT_FALSE(change_sales_analysis_code(book(), "SERVICE", "SVC").ok());
    EXPECT_FALSE(stored("SERVICE").empty());
}

TEST_F(SlAnalysis, AnUnusedCodeChangesWithANoteAndDeletes) {
    ASSERT_TRUE(save_sales_analysis(book(), valid(), true).ok());
    EXPECT_EQ(change_sales_analysis_code(book(), "PARTS", "GOODS").reason(),
              "Sales analysis code already in use, please use another.  ");
    // The new code is typed in lower case and must be stored as SPARES.
    ASSERT_TRUE(change_sales_analysis_code(book(), "PARTS", "spares").ok());
    EXPECT_TRUE(stored("PARTS").empty());
    const std::string notes = stored("SPARES")["cd_text"];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It stops before the date, and shows the note is added after the existing notes.
    EXPECT_EQ(notes.rfind("For the workshop\rCode changed from PARTS to SPARES on ", 0), 0u) << notes;
    EXPECT_NE(notes.find(" by " + book().user), std::string::npos) << notes;
    ASSERT_TRUE(delete_sales_analysis(book(), "SPARES").ok());
    EXPECT_TRUE(stored("SPARES").empty());
    EXPECT_FALSE(delete_sales_analysis(book(), "SPARES").ok());
}

}  // namespace
}  // namespace acc::sales
