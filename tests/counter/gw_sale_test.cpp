// The counter sale's rules without a window: the terms of an account, the status check,
// the price band display and the transaction code a new sale takes.
#include <gtest/gtest.h>

#include "support/counter_fixture.h"

namespace acc::counter {
namespace {

using acc::testing::change_company;
using forms::Answer;

using testing::CounterTest;
using acc::nominal::testing::d;

TEST(CounterTerms, DueDatesFollowTheTermsType) {
    // Type 1 is due today and type 2 after the given days. Type 3 adds the days and goes on to the
    // first of the next month: 15 March plus 30 is 14 April, so 1 May. Type 4 counts months and
    // stops at the month's last day: 31 January gives 28 February, or 29 in a leap year. An
    // unknown type, here 9, is due today.
    struct Case {
        Date today;
        int termst, terms;
        Date due;
    } cases[] = {
        {d(2025, 3, 15), 1, 30, d(2025, 3, 15)},  {d(2025, 3, 15), 2, 30, d(2025, 4, 14)},
        {d(2025, 3, 15), 3, 30, d(2025, 5, 1)},   {d(2025, 3, 31), 3, 30, d(2025, 5, 1)},
        {d(2025, 1, 31), 4, 1, d(2025, 2, 28)},   {d(2024, 1, 31), 4, 1, d(2024, 2, 29)},
        {d(2025, 3, 15), 9, 30, d(2025, 3, 15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(due_from_today(c.today, c.termst, c.terms), c.due) << c.termst << " " << c.terms;
}

TEST(CounterTerms, TheBandShownInBoldAndItsCaptions) {
    // A band is D or M and a digit from 1 to 5. Anything else, such as X2 or D9, shows no band in
    // bold, and only M gives the markup captions.
    for (auto [band, bold, markup] : std::initializer_list<std::tuple<const char*, int, bool>>{
             {"", 0, false}, {"D1", 1, false}, {"D5", 5, false}, {"M3", 3, true}, {"X2", 0, false}, {"D9", 0, false}}) {
        EXPECT_EQ(bold_band(band), bold) << band;
        EXPECT_EQ(markup_bands(band), markup) << band;
    }
}

TEST(CounterStatus, ConcernedAndStoppedFollowTheirSettings) {
    CounterSettings s;
    // Setting 1 ignores the status, 2 warns, 3 asks for the supervisor password and 4 refuses. A
    // supervisor gets a warning at 3 but is still refused at 4. An archived account is asked about
    // even at setting 1, and status 5 passes even at 4.
    struct Case {
        int status, setting;
        bool super;
        sales::StatusAction action;
        const char* text;
    } cases[] = {
        {2, 1, false, sales::StatusAction::none, ""},
        {2, 2, false, sales::StatusAction::warn, "Customer account status is set to 'Concerned'.  "},
        {3, 3, true, sales::StatusAction::warn, "Customer account status is set to 'Stopped'.  "},
        {3, 3, false, sales::StatusAction::password,
         "Customer account status is set to 'Stopped'.  Supervisor password required."},
        {2, 4, true, sales::StatusAction::refuse,
         "Customer account status is set to 'Concerned'.  Can not raise an invoice.  "},
        {4, 1, false, sales::StatusAction::confirm_archived, "This customer account is archived, continue?  "},
        {5, 4, false, sales::StatusAction::none, ""},
    };
    for (const Case& c : cases) {
        // Both settings get the case's value, so a case need not say which of the two its status
        // looks at.
        s.doc.account_concerned = s.doc.account_stopped = c.setting;
        const sales::StatusCheck r = account_status(c.status, s, c.super);
        EXPECT_EQ(r.action, c.action) << c.status << " " << c.setting;
        EXPECT_EQ(r.text, c.text) << c.status << " " << c.setting;
    }
}

TEST_F(CounterTest, ANewSaleKeepsItsCodeUntilOneIsStoredUnderIt) {
    Sale s = empty_sale();
    const CounterSettings set = read_counter_settings(book());
    EXPECT_TRUE(needs_new_code(book(), s));
    start_sale(book(), s, set, d(2025, 3, 14), "");
    const std::string first = s.tcode();
    EXPECT_NE(text::trim(first), "0");
    // Clearing keeps the code: nothing is stored under it, so the next sale can use it and no
    // number is lost.
    clear(s);
    start_sale(book(), s, set, d(2025, 3, 14), "");
    EXPECT_EQ(s.tcode(), first);
    // A header under the code, here one of a saved sale, is what makes the next start take a new
    // one.
    ds->get("sl_th").append({{"th_tcode", Value(first)}, {"th_acode", Value(c1)}, {"th_hist", Value("W")}});
    start_sale(book(), s, set, d(2025, 3, 14), "");
    EXPECT_NE(s.tcode(), first);
}

TEST_F(CounterTest, OnlyTheCustomersJobsNotYetInvoicedAreLive) {
    db::Cursor& jh = ds->get("gw_jh");
    // Status 5 is still live and 6 is not. The fourth job is live but belongs to c2, so it must be
    // missing from c1's count of 2.
    for (auto [job, acode, st] : std::initializer_list<std::tuple<const char*, std::string, int>>{
             {"     101", c1, 1}, {"     102", c1, 5}, {"     103", c1, 6}, {"     104", c2, 1}})
        jh.append({{"jh_jcode", Value(job)}, {"jh_acode", Value(acode)}, {"jh_status", Value(Decimal(st))},
                   {"jh_bdate", Value(d(2025, 3, 1))}});
    EXPECT_EQ(live_jobs(book(), c1), 2);
    EXPECT_EQ(live_jobs(book(), c2), 1);
    EXPECT_EQ(live_jobs(book(), c3), 0);
}

TEST(CounterAddresses, ARowKeepsTheSeparatorsOfItsEmptyLines) {
    // A separator stands after each of the first six parts, empty or not: ", " after the name and
    // " , " after the others. Blanks around a part are trimmed. In the last case 40 + 2 + 40 + 3
    // characters leave room for 15 of the third part, and the row is cut at 100.
    struct Case {
        std::array<std::string_view, 7> parts;
        std::string text;
    } cases[] = {
        {{"  Depot ", " 1 Quay St", "", "Harbour  ", "", "", "AB1 2CD"}, "Depot, 1 Quay St ,  , Harbour ,  ,  , AB1 2CD"},
        {{"Depot", "", "", "", "", "", ""}, "Depot,  ,  ,  ,  ,  , "},
        {{"", "", "", "", "", "", ""}, ",  ,  ,  ,  ,  , "},
        {{std::string_view("N123456789012345678901234567890123456789"), "L123456789012345678901234567890123456789",
          "M123456789012345678901234567890123456789", "tail", "", "", ""},
         "N123456789012345678901234567890123456789, L123456789012345678901234567890123456789 , "
         "M12345678901234"},
    };
    // One string serves for the whole run, so text left from a longer row would show if a call did
    // not replace the row completely.
    std::string row = "left over from another row";
    for (const Case& c : cases) {
        address_row(row, c.parts);
        EXPECT_EQ(row, text::pad_right(c.text, address_text_width)) << c.text;
    }
}

TEST_F(CounterTest, TheAddressListIsTheOwnAddressThenAtMost999InNameOrder) {
    customer(c1).replace({{"ac_addr1", Value("1 Mill Lane")}, {"ac_addr3", Value("Leeds")}, {"ac_pcode", Value("LS1 1AA")}});
    db::Cursor& da = ds->get("sl_da");
    // 7 and 1200 have no common factor, so the names 1000 to 2199 each come up once, in an order
    // unlike that of the codes. Sorting by code would therefore be noticed.
    for (int n = 1; n <= 1200; ++n)
        da.append({{"da_acode", Value(c1)}, {"da_dcode", Value(text::pad_left(std::to_string(n), 8))},
                   {"da_name", Value("Site " + std::to_string(1000 + (n * 7) % 1200))},
                   {"da_addr5", Value("Line five")}, {"da_default", Value(n == 3 ? "Y" : "N")}});
    da.append({{"da_acode", Value(c2)}, {"da_dcode", Value("    9999")}, {"da_name", Value("Other depot")}});
    const std::optional<Account> a1 = read_account(book(), "ABB001"), a2 = read_account(book(), "BRI002");
    ASSERT_TRUE(a1 && a2);
    sales::Document doc;
    load_del_addr(book(), doc, *a1);
    // The own address takes the first row, so 999 of the 1200 delivery addresses fit.
    ASSERT_EQ(doc.del_addr.size(), address_rows);
    ASSERT_EQ(doc.del_code.size(), address_rows);
    EXPECT_EQ(doc.del_addr[0], text::pad_right("Abbott Office Supplies, 1 Mill Lane ,  , Leeds ,  ,  , LS1 1AA", 100));
    // The account's own address has no delivery code, and its place in the code list is blank,
    // which keeps both lists in step row by row.
    EXPECT_EQ(doc.del_code[0], std::string(8, ' '));
    // Name 1000 is site n = 0 mod 1200, so n = 1200; the next, 1001, is n = 343 (343 * 7 = 2401).
    EXPECT_EQ(doc.del_addr[1], text::pad_right("Site 1000,  ,  ,  ,  , Line five , ", 100));
    EXPECT_EQ(doc.del_code[1], "    1200");
    EXPECT_EQ(doc.del_code[2], "     343");
    // The own address stays first whatever its name, so the order is checked from the second row
    // on.
    EXPECT_TRUE(std::is_sorted(doc.del_addr.begin() + 1, doc.del_addr.end()));
    // The selection counts from 1, so 1 means row 0 of the list.
    EXPECT_EQ(doc.del_selected, 1);  // the account's own address, whatever is marked default
    // Another account's list leaves none of the first behind.
    load_del_addr(book(), doc, *a2);
    ASSERT_EQ(doc.del_addr.size(), 2u);
    EXPECT_EQ(doc.del_addr[1], text::pad_right("Other depot,  ,  ,  ,  ,  , ", 100));
    EXPECT_EQ(doc.del_code[1], "    9999");
}

}  // namespace
}  // namespace acc::counter
