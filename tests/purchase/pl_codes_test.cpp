// The purchase ledger's look-ups: supplier codes both ways, payment terms, turnover,
// kind names, the dispute carried to an edited transaction, the cheque layout and the
// window names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "purchase/pl_codes.h"
#include "purchase/pl_records.h"
#include "support/pl_records_fixture.h"

namespace acc::purchase {
namespace {

using testing::d;

// Types 1, 0 and 7 give 0 whatever the terms figure, so the 30 in those rows must have no effect.
// Type 3 adds its days after the month's end. Type 4 steps whole months and then takes the last
// day of the month reached, which is why 31 January plus one month stops at 28 or 29 February
// instead of running into March.
TEST(PlTerms, DaysToTheDueDateByTermsType) {
    struct Case {
        int termst, terms;
        Date date;
        int days;
    } cases[] = {
        {1, 30, d(2025, 3, 15), 0},    // cash
        {2, 30, d(2025, 3, 15), 30},   // days from the invoice date
        {3, 10, d(2025, 3, 15), 26},   // 16 days to 31 March, then 10
        {3, 0, d(2025, 3, 31), 0},     // on the month's last day
        {4, 1, d(2025, 3, 15), 46},    // to 30 April
        {4, 1, d(2025, 1, 31), 28},    // to 28 February
        {4, 1, d(2024, 1, 31), 29},    // to 29 February of a leap year
        {4, 12, d(2025, 12, 15), 381}, // across the year: to 31 December 2026
        {4, 0, d(2025, 2, 10), 18},    // the end of this month
        {0, 30, d(2025, 3, 15), 0},    // no terms type
        {7, 30, d(2025, 3, 15), 0},    // an unknown one
        {2, 30, Date(), 0},            // no date
    };
    for (const Case& c : cases)
        EXPECT_EQ(get_pl_terms(c.termst, c.terms, c.date), c.days)
            << "type " << c.termst << ", " << c.terms << " from " << c.date.dtos();
}

// A deduction other than zero selects the "(CIS)" form, and its sign does not matter: -12.5 does
// it as well as 50. The name is always 13 characters, so "Credit Note" gives way to "Credit "
// followed by " (CIS)", 7 + 6. An unknown type keeps a name of its own in both forms.
TEST(PlTranType, LongNamesWithTheDeductionAndUnknownKinds) {
    struct Case {
        int type;
        const char* cis;
        const char* name;
    } cases[] = {
        {1, "0", "Invoice      "},  {3, "0", "Credit Note  "},  {3, "50", "Credit  (CIS)"},
        {1, "-12.5", "Invoice (CIS)"}, {10, "0", "Early Settle "}, {12, "0", "[unknown?]   "},
        {0, "0", "[unknown?]   "}, {12, "5", "[?] (CIS)    "},
    };
    for (const Case& c : cases) EXPECT_EQ(pl_tran_type(c.type, Decimal::parse(c.cis)), c.name) << c.type;
    // Called without a deduction, for the types the table above leaves out as well.
    for (int type = 1; type <= 10; ++type) EXPECT_EQ(pl_tran_type(type).size(), 13u) << type;
}

// The array is read at type - 1, so its order is the order of the type numbers. The names are six
// characters wide, and the numbers just outside either end, 0 and 11, get the unknown name.
TEST(PlTranType, ShortNames) {
    const char* expected[] = {"Inv   ", "Debit ", "CrdNte", "Paymnt", "Bouncd",
                              "Refund", "Adjmnt", "W/Off ", "Contra", "E/Setl"};
    for (int type = 1; type <= 10; ++type) EXPECT_EQ(pl_tran_type_short(type), expected[type - 1]);
    for (int type : {0, 11, -1}) EXPECT_EQ(pl_tran_type_short(type), "[?]   ");
}

// The basic window needs the first flag set and the second clear; any other pair tested gives the
// full one. The layout suffix compares the two widths: 1024 against 1280 gives 1, while an equal
// width already gives 2.
TEST(PlWindowNames, BasicUnlessFullAndTheLayoutByScreenWidth) {
    EXPECT_EQ(pl_account_details_form(false, false), "pl_account_details");
    EXPECT_EQ(pl_account_details_form(true, false), "pl_account_details_basic");
    EXPECT_EQ(pl_account_details_form(true, true), "pl_account_details");
    EXPECT_EQ(pl_invoice_details_form(false, false, 1024, 1280), "pl_tran_invoice_1");
    EXPECT_EQ(pl_invoice_details_form(true, false, 1280, 1280), "pl_tran_invoice_basic_2");
    EXPECT_EQ(pl_invoice_details_form(true, true, 1600, 1280), "pl_tran_invoice_2");
}

// Three suppliers with codes right-aligned in eight characters. ACMEX extends ACME so that a
// prefix search has two candidates, and only ACME has a turnover row, for 2025.
class PlCodesTest : public testing::PlRecordsTest {
protected:
    void SetUp() override {
        PlRecordsTest::SetUp();
        db::Cursor& ac = ds->open("pl_ac");
        for (auto [acode, accno] : {std::pair{"       1", "MISC"}, {"       2", "ACME"}, {"       3", "ACMEX"}})
            ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(accno)}});
        ds->open("pl_to").append(
            {{"to_acode", Value("       2")}, {"to_year", Value("2025")}, {"to_value", Value(Decimal::parse("1250.40"))}});
    }
};

// The same typed text goes through both look-ups to show where they part: get_pl_acode accepts a
// beginning but not another case or a leading blank, pl_acode_exact the reverse. Not found is
// eight blanks, never an empty string.
TEST_F(PlCodesTest, CodesBothWaysByPrefixAndExactly) {
    struct Case {
        const char* typed;
        const char* prefix;  // get_pl_acode
        const char* exact;   // pl_acode_exact
    } cases[] = {
        {"ACME", "       2", "       2"},
        {"acme", "        ", "       2"},  // exact matching ignores case; the prefix seeks as typed
        {"ACM", "       2", "        "},   // a prefix finds the first code that begins with it
        {"ACMEX", "       3", "       3"},
        {" MISC ", "        ", "       1"},  // the prefix is sought as typed, blanks and all
        {"NOBODY", "        ", "        "},
        {"", "        ", "        "},
        {"TOOLONGCODE", "        ", "        "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_pl_acode(book(), c.typed), c.prefix) << c.typed;
        EXPECT_EQ(pl_acode_exact(book(), c.typed), c.exact) << c.typed;
    }
    // The opposite direction keeps the fixed width too: the account number comes back padded to
    // eight, and an unknown or empty code gives eight blanks.
    EXPECT_EQ(get_pl_accno(book(), "       3"), "ACMEX   ");
    EXPECT_EQ(get_pl_accno(book(), "       9"), "        ");
    EXPECT_EQ(get_pl_accno(book(), ""), "        ");
}

// The look-ups read pl_ac while the caller has it open. By name the second record is ACMEX, which
// neither look-up asks for, so a record pointer left behind by one of them would show.
TEST_F(PlCodesTest, LookUpsLeaveTheCallersTableWhereItWas) {
    db::Cursor& ac = ds->get("pl_ac");
    ac.set_order(data::pl_ac::by_name);
    ac.go_top();
    ac.skip();
    const int64_t rec = ac.recno();
    EXPECT_EQ(get_pl_accno(book(), "       1"), "MISC    ");
    EXPECT_EQ(pl_acode_exact(book(), "ACME"), "       2");
    EXPECT_EQ(ac.recno(), rec);
    // The order is checked apart from the record, since a look-up by code or account number needs
    // another index than the caller's.
    EXPECT_EQ(ac.order(), data::pl_ac::by_name.number);
}

// A year without a row, a supplier without rows and an empty code all read as zero, so a caller
// needs no separate test for a missing figure.
TEST_F(PlCodesTest, TurnoverOfAYear) {
    EXPECT_EQ(get_pl_ytd(book(), "       2", "2025"), Decimal::parse("1250.40"));
    EXPECT_EQ(get_pl_ytd(book(), "       2", "2024"), Decimal(0));
    EXPECT_EQ(get_pl_ytd(book(), "       1", "2025"), Decimal(0));
    EXPECT_EQ(get_pl_ytd(book(), "", "2025"), Decimal(0));
}

// The slot number becomes five digits after "PLC", so 7 gives PLC00007. The file looked for ends
// in .json but the path returned does not. Only "pdf", in any case, uses the second slot; other
// types, the empty one included, fall back to the print layout.
TEST_F(PlCodesTest, ChequeLayoutPathBySlotAndOnlyWhenTheFileExists) {
    const std::string folder = dir.path() + "/layouts/";
    std::filesystem::create_directories(folder);
    change([&](frame::CompanyContext& c) { c.app_layout_path = folder; });
    set_slot(data::ac_st::pl_cheque_layout_print, 7);
    set_slot(data::ac_st::pl_cheque_layout_pdf, 12);
    std::ofstream(folder + "PLC00007.json") << "{}";
    std::ofstream(folder + "PLC00012.json") << "{}";
    struct Case {
        const char* type;
        std::string path;
    } cases[] = {
        {"print", folder + "PLC00007"}, {"PRINT", folder + "PLC00007"}, {"pdf", folder + "PLC00012"},
        {"Pdf", folder + "PLC00012"},   {"email", folder + "PLC00007"}, {"", folder + "PLC00007"},
    };
    for (const Case& c : cases) EXPECT_EQ(pl_get_cheque_layout_file(book(), c.type), c.path) << c.type;
    // Slot 12 stays set, so the empty answer comes from the missing file alone.
    std::filesystem::remove(folder + "PLC00012.json");
    EXPECT_EQ(pl_get_cheque_layout_file(book(), "pdf"), "");
    set_slot(data::ac_st::pl_cheque_layout_print, 0);  // no such layout as PLC00000
    EXPECT_EQ(pl_get_cheque_layout_file(book(), "print"), "");
}

// Transaction 40 is in dispute and has a purchase item; 41 is not, and has only a sales item.
TEST_F(PlCodesTest, DisputeCarriedToTheEditedTransaction) {
    db::Cursor& th = ds->open("pl_th");
    th.append({{"th_tcode", Value("      40")}, {"th_acode", Value("       2")}, {"th_dispute", Value("Y")},
               {"th_discode", Value("       5")}});
    th.append({{"th_tcode", Value("      41")}, {"th_acode", Value("       2")}, {"th_dispute", Value("N")}});
    db::Cursor& dt = ds->open("ac_dt");
    dt.append({{"dt_dcode", Value("       5")}, {"dt_ledger", Value("P")}, {"dt_type", Value("T")},
               {"dt_tcode", Value("      40")}, {"dt_cdate", Value(d(2025, 3, 2))}, {"dt_cwho", Value("ANNE")}});
    // A sales item of the same code is not the purchase transaction's.
    dt.append({{"dt_dcode", Value("       6")}, {"dt_ledger", Value("S")}, {"dt_type", Value("T")},
               {"dt_tcode", Value("      41")}});

    auto r = pl_dispute_handler(book(), "      40", "      50");
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_TRUE(*r);
    // These are successful calls whose value is false: nothing to carry is not a refusal.
    EXPECT_FALSE(*pl_dispute_handler(book(), "      41", "      51"));  // not in dispute
    EXPECT_FALSE(*pl_dispute_handler(book(), "      99", "      52"));  // no such transaction

    // The key is the ledger, the item type and the transaction code padded to eight. The copy
    // keeps the dispute code, the date and the user of the old item; only the transaction it
    // points to changes.
    const auto copy = stored("ac_dt", data::ac_dt::by_transaction, "PT      50");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(text::trim(copy.at("dt_dcode")), "5");
    EXPECT_EQ(text::trim(copy.at("dt_cwho")), "ANNE");
    EXPECT_EQ(copy.at("dt_cdate"), stored("ac_dt", data::ac_dt::by_transaction, "PT      40").at("dt_cdate"));
    EXPECT_FALSE(stored("ac_dt", data::ac_dt::by_transaction, "PT      40").empty());  // the old item stays
    EXPECT_TRUE(stored("ac_dt", data::ac_dt::by_transaction, "PT      51").empty());
}

}  // namespace
}  // namespace acc::purchase
