// A supplier's current items: the ageing rows of each method at a fixed working date,
// the aged balance over every item (overdue, dispute, tax, the currency views), the
// list's flags and pages, and the repair of a wrong stored balance.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "frame/procs/index_pages.h"
#include "purchase/pl_current.h"
#include "purchase/pl_lists.h"
#include "support/pl_records_fixture.h"

namespace acc::purchase {
namespace {

using testing::d;
namespace pl_th = data::pl_th;

// Every expected row, overdue figure and caption below is worked out from this date, so moving it
// shifts the edges: 13 February is 29 days back and 12 February is 30.
const Date today = d(2025, 3, 14);

// The ends run from the newest to the oldest, and `base_curr` matches the `app_currency` that
// SetUp puts in the company context. The currency options keep their defaults, so amounts show in
// base currency unless a test sets `account_currency`.
CurrentView view(int method) {
    CurrentView v;
    v.today = today;
    v.method = method;
    v.period_ends = {d(2025, 2, 28), d(2025, 1, 31), d(2024, 12, 31)};
    v.base_curr = "GBP";
    return v;
}

struct AgeCase {
    Date tdate;
    int row;
};

// Failures do not stop the loop, and because the cases share one line of code the message has to
// carry the method and date to tell them apart.
void expect_rows(int method, std::initializer_list<AgeCase> cases) {
    for (const AgeCase& c : cases)
        EXPECT_EQ(pl_aged_row(view(method), c.tdate), c.row) << "method " << method << " " << c.tdate.dtos();
}

// Each pair straddles an edge: 29 days gives row 0 and 30 gives row 1, 59 and 60 part rows 1 and
// 2, 89 and 90 part rows 2 and 3. A date after today has a negative age and stays in row 0.
TEST(PlAgedRow, ThirtyDayPeriods) {
    expect_rows(1, {{d(2025, 3, 20), 0}, {d(2025, 2, 13), 0}, {d(2025, 2, 12), 1}, {d(2025, 1, 14), 1},
                    {d(2025, 1, 13), 2}, {d(2024, 12, 15), 2}, {d(2024, 12, 14), 3}, {d(2020, 1, 1), 3}});
}

// The month decides here, not the number of days: 28 February is only 14 days old yet falls in row
// 1. The year has to count too, or 14 March 2024 would land in row 0 with the current month.
TEST(PlAgedRow, CalendarMonths) {
    expect_rows(2, {{d(2025, 3, 20), 0},  // after today
                    {d(2025, 3, 1), 0},   {d(2025, 2, 28), 1}, {d(2025, 1, 2), 2},
                    {d(2024, 12, 10), 3},  // three months back
                    {d(2024, 3, 14), 3},   // this month of last year: older
                    {d(2024, 12, 3), 3}}); // 101 days
}

// A date belongs to row 0 only when it is later than the first end. So 1 March is row 0, 28
// February drops to row 1, 1 February is still later than 31 January and stays there, and 31
// January itself drops to row 2.
TEST(PlAgedRow, AccountPeriods) {
    expect_rows(3, {{d(2025, 3, 20), 0}, {d(2025, 3, 1), 0}, {d(2025, 2, 28), 1},  // on the end: second row
                    {d(2025, 2, 1), 1},  {d(2025, 1, 31), 2}, {d(2024, 12, 31), 3}});
}

TEST(PlAgedRow, MethodFromPreferencesAndCaptions) {
    // The ninth character picks the method. A character other than those known, or a string too
    // short to have one, falls back to method 1.
    EXPECT_EQ(pl_ageing_method("NNNNNNNN2"), 2);
    EXPECT_EQ(pl_ageing_method("NNNNNNNN3"), 3);
    EXPECT_EQ(pl_ageing_method("NNNNNNNNX"), 1);
    EXPECT_EQ(pl_ageing_method(""), 1);
    const std::array<Date, 3> ends = view(3).period_ends;
    using Caps = std::array<std::string, 4>;
    // Method 1 has fixed captions, method 2 names months counted back from today, and method 3
    // prints the first two ends. The third end, 31/12/24, appears in no caption: it only bounds
    // the row called Older.
    EXPECT_EQ(pl_aged_captions(1, today, ends, {}), (Caps{"Current", "Over 30 Days", "Over 60 Days", "Over 90 Days"}));
    EXPECT_EQ(pl_aged_captions(2, today, ends, {}), (Caps{"March", "February", "January", "Older"}));
    EXPECT_EQ(pl_aged_captions(3, today, ends, {}), (Caps{"Current", "Prd 28/02/25", "Prd 31/01/25", "Older"}));
}

// Sets up one supplier and lets each test add its own items. The tests read them back through
// `book()`, as pages or as an aged balance.
class PlCurrentTest : public testing::PlRecordsTest {
protected:
    // The base class goes first because the lines after it use `ds`. The two advice tables are
    // created before the loop that opens them, and a table that is already open is left as it is.
    void SetUp() override {
        PlRecordsTest::SetUp();
        for (const char* t : {"pl_ra", "pl_rd"}) create(t);
        for (const char* t : {"pl_ac", "pl_th", "pl_ra", "pl_rd"})
            if (!ds->is_open(t)) ds->open(t);
        // The profile is filled with '0' so that a repair is permitted; the last test changes one
        // position of it to forbid that.
        change([](frame::CompanyContext& c) {
            c.app_currency = "GBP";
            c.user_profile = std::string(100, '0');
        });
        ds->get("pl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value("ACME")}, {"ac_name", Value("Acme")},
                                 {"ac_curr", Value("EUR")}});
    }
    // Tests fill this by position, so the order of the fields matters. Amounts are signed text,
    // negative for credits and payments; `value`, `tax` and `ostdg` are in base currency, and an
    // empty `cvalue` takes over `value`.
    struct Item {
        int type;
        Date tdate;
        std::string value, tax, ostdg;
        Date pdate = {};
        bool disputed = false;
        std::string curr = "GBP", cvalue = {};
        std::string hist = "C";
    };
    // Codes count up from 1 in each test, padded on the left to eight characters, so the first
    // item is "       1" with reference REF1. The code is returned so that a test can find the
    // item again or put it on an advice.
    std::string add(const Item& i) {
        const std::string tcode = text::pad_left(std::to_string(++codes_), 8);
        ds->get("pl_th").append({{"th_tcode", Value(tcode)},
                                 {"th_acode", Value(acode)},
                                 {"th_hist", Value(i.hist)},
                                 {"th_type", Value(Decimal(i.type))},
                                 {"th_tdate", Value(i.tdate)},
                                 {"th_pdate", Value(i.pdate)},
                                 {"th_ref", Value("REF" + text::trim(tcode))},
                                 {"th_desc", Value(std::string("Goods"))},
                                 {"th_value", Value(Decimal::parse(i.value))},
                                 {"th_cvalue", Value(Decimal::parse(i.cvalue.empty() ? i.value : i.cvalue))},
                                 {"th_curr", Value(i.curr)},
                                 {"th_tax", Value(Decimal::parse(i.tax))},
                                 {"th_ostdg", Value(Decimal::parse(i.ostdg))},
                                 {"th_dispute", Value(std::string(i.disputed ? "Y" : "N"))}});
        return tcode;
    }
    // Writes to the record that `go_top` lands on, so the supplier has to come first in the
    // table's current order.
    void set_balance(const std::string& balance, const std::string& balvat) {
        db::Cursor& ac = ds->get("pl_ac");
        ac.go_top();
        ac.replace({{"ac_balance", Value(Decimal::parse(balance))}, {"ac_balvat", Value(Decimal::parse(balvat))}});
    }
    // Returns page `n` alone, but reads every page from 0 up to it, since a page starts where the
    // one before it ended. The reset drops positions kept from an earlier call, which may have
    // used another view.
    std::vector<CurrentRow> page(const CurrentView& v, int n = 0) {
        pages.reset({pl_current_key(acode)});
        std::vector<CurrentRow> rows;
        for (int k = 0; k <= n; ++k) rows = pl_current_page(book(), pages, k, v);
        return rows;
    }
    const std::string acode = "       1";
    // Kept as a member so that a test can ask `has_next` after `page` returns.
    frame::IndexPages pages{current_page_rows};
    int codes_ = 0;
};

TEST_F(PlCurrentTest, AgedBalanceCoversEveryItemInCentsWithOverdueDisputeAndTax) {
    add({1, d(2025, 3, 1), "120.00", "20.00", "120.00", d(2025, 3, 10)});            // current, overdue
    add({1, d(2025, 1, 20), "240.00", "40.00", "60.00", d(2025, 2, 19)});            // part paid, overdue
    add({1, d(2024, 11, 1), "36.00", "6.00", "36.00", d(2024, 12, 1), true});        // disputed, past due
    add({3, d(2025, 2, 1), "-12.00", "-2.00", "-12.00", d(2025, 3, 1)});             // credit past due: not overdue
    add({4, d(2025, 3, 12), "-50.00", "0.00", "-50.00"});                            // payment on account
    add({1, d(2025, 3, 13), "10.00", "0.00", "0.00", {}, false, "GBP", {}, "H"});     // history: not counted
    // Row 0 is 120.00 less the 50.00 payment, row 1 is 60.00 less the 12.00 credit, and row 3 is
    // the disputed 36.00. That item stays in the rows and the total but not in the overdue part,
    // which also leaves out the credit, so 120.00 + 60.00 = 180.00 is overdue.
    const AgedBalance b = pl_aged_balance(book(), acode, view(1));
    // The history item has nothing outstanding and would not change a sum; this count is what
    // shows that it was left out.
    EXPECT_EQ(b.items, 5);
    EXPECT_EQ(b.rows, (std::array<int64_t, 4>{12000 - 5000, 6000 - 1200, 0, 3600}));
    EXPECT_EQ(b.overdue, (std::array<int64_t, 4>{12000, 6000, 0, 0}));
    EXPECT_EQ(b.overdue_total, 18000);
    EXPECT_EQ(b.total, 15400);
    EXPECT_EQ(b.base_total, 15400);
    EXPECT_EQ(b.dispute, 3600);
    // 20 + 40 * 60/240 + 6 - 2 + 0
    EXPECT_EQ(b.tax, 2000 + 1000 + 600 - 200);
}

// The aged balance summed in the database is the one of the items read one by one, at
// every edge of each method's rows: dates on and beside the bounds, blank and future
// dates, credits, disputes, part-paid tax, another currency's items, due dates on the
// working date or blank, account periods without an end or out of order.
TEST_F(PlCurrentTest, AgedBalanceInTheDatabaseIsThatOfTheItemsReadOneByOne) {
    // Each due date is 30 days after the item's date, so the item 30 days back sits on an ageing
    // edge and is due today as well, while the one 29 days back is due tomorrow.
    for (int back : {-3, 0, 29, 30, 59, 60, 89, 90, 91, 100, 101, 400})
        add({1, today.add_days(-back), "100.00", "16.67", "100.00", today.add_days(-back + 30)});
    for (Date t : {d(2025, 3, 1), d(2025, 2, 28), d(2025, 2, 1), d(2025, 1, 31), d(2025, 1, 1), d(2024, 12, 31),
                   d(2024, 12, 1), d(2024, 11, 30)})
        add({1, t, "10.00", "1.67", "10.00", t.add_days(14)});
    add({1, Date(), "7.00", "1.00", "7.00", d(2025, 1, 1)});                          // no date
    add({1, d(2025, 2, 10), "3.00", "0.50", "1.00", today});                          // due today: not overdue
    add({1, d(2025, 2, 11), "3.00", "0.50", "2.00", today.add_days(-1)});             // part paid: 0.33 of tax
    add({1, d(2025, 1, 12), "240.00", "40.00", "240.00", d(2025, 2, 1), true});       // disputed, overdue
    add({1, d(2024, 10, 2), "55.55", "9.26", "55.55", {}, true});                     // disputed, no due date
    add({3, d(2025, 2, 20), "-30.00", "-5.00", "-12.50", d(2025, 3, 1)});             // credit, part used
    add({4, d(2025, 3, 2), "-80.00", "0.00", "-80.00"});                              // payment on account
    // The tax share is 33.33 * 150 / 200 = 24.9975, not a whole number of pence, so both ways of
    // summing must round alike to agree.
    add({1, d(2025, 2, 2), "200.00", "33.33", "150.00", d(2025, 2, 20), false, "EUR", "240.00"});
    // A value of 0.00 gives the tax share no divisor, yet the item still has to be counted.
    add({1, d(2025, 3, 3), "0.00", "0.00", "0.00", d(2025, 3, 3)});                   // nothing to age
    add({1, d(2025, 3, 4), "99.00", "9.00", "0.00", {}, false, "GBP", {}, "H"});      // settled: left out
    const auto with_ends = [](std::array<Date, 3> ends) {
        CurrentView v = view(3);
        v.period_ends = ends;
        return v;
    };
    const std::pair<const char*, CurrentView> views[] = {
        {"30-day periods", view(1)},
        {"calendar months", view(2)},
        {"account periods", view(3)},
        {"a period without its end", with_ends({d(2025, 2, 28), Date(), d(2024, 12, 31)})},
        {"periods out of order", with_ends({d(2025, 1, 31), d(2025, 2, 28), d(2024, 11, 30)})},
        {"the last day of a month", [] {
             // From the 31st, going back a month meets months without such a day, as April and
             // February. The later date also makes the items dated after 14 March past ones.
             CurrentView v = view(2);
             v.today = d(2025, 5, 31);
             return v;
         }()},
    };
    for (const auto& [name, v] : views) {
        SCOPED_TRACE(name);
        // Apart from the count, the two results are compared only with each other; the test above
        // holds fixed figures.
        const AgedBalance sql = pl_aged_balance(book(), acode, v), walked = pl_aged_balance_by_item(book(), acode, v);
        // Twelve items by days back, eight around the month ends and nine of the single ones; the
        // settled item is not among them.
        EXPECT_EQ(sql.items, 29);
        EXPECT_EQ(sql.items, walked.items);
        EXPECT_EQ(sql.rows, walked.rows);
        EXPECT_EQ(sql.overdue, walked.overdue);
        EXPECT_EQ(sql.total, walked.total);
        EXPECT_EQ(sql.base_total, walked.base_total);
        EXPECT_EQ(sql.tax, walked.tax);
        EXPECT_EQ(sql.overdue_total, walked.overdue_total);
        EXPECT_EQ(sql.dispute, walked.dispute);
    }
}

// A database sum over no rows is null, which has to come back as 0 and not as an error.
TEST_F(PlCurrentTest, NoItemsGiveZeroEverywhere) {
    const AgedBalance b = pl_aged_balance(book(), acode, view(2));
    EXPECT_EQ(b.items, 0);
    EXPECT_EQ(b.total, 0);
    EXPECT_EQ(b.tax, 0);
    EXPECT_TRUE(page(view(1)).empty());
}

TEST_F(PlCurrentTest, RowsNewestFirstWithTheirFlags) {
    const std::string disputed_on_advice = add({1, d(2025, 1, 5), "100.00", "0.00", "100.00", {}, true});
    const std::string on_advice = add({1, d(2025, 1, 6), "50.00", "0.00", "50.00"});
    const std::string paid_advice = add({1, d(2025, 1, 7), "20.00", "0.00", "20.00"});
    const std::string euro = add({1, d(2025, 1, 8), "200.00", "0.00", "100.00", {}, false, "EUR", "240.00"});
    db::Cursor& ra = ds->get("pl_ra");
    // An advice with a blank `ra_tcode` is still open and marks its items R. The second one
    // carries a code there, so its item shows no mark.
    ra.append({{"ra_rcode", Value("       1")}, {"ra_acode", Value(acode)}, {"ra_tcode", Value(std::string())}});
    ra.append({{"ra_rcode", Value("       2")}, {"ra_acode", Value(acode)}, {"ra_tcode", Value("      99")}});
    db::Cursor& rd = ds->get("pl_rd");
    for (auto [r, t] : {std::pair{"       1", disputed_on_advice}, {"       1", on_advice}, {"       2", paid_advice}})
        rd.append({{"rd_rcode", Value(r)}, {"rd_tcode", Value(t)}});

    const std::vector<CurrentRow> rows = page(view(1));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].tcode, euro);
    EXPECT_EQ(rows[3].tcode, disputed_on_advice);
    std::string flags;
    for (const CurrentRow& r : rows) flags += r.line.substr(83, 1);
    // From the newest: c for the item in another currency, a blank for the one on the second
    // advice, R for the one on the open advice, and * for the disputed item, which is on that
    // advice too: the dispute wins.
    EXPECT_EQ(flags, "c R*");
    EXPECT_EQ(rows[0].line.size(), 84u);
    EXPECT_EQ(rows[0].line.substr(0, 16), "08/01/25 Inv    ");
    // Two amounts of 16 characters, the value and then the outstanding part, end just before the
    // flag in column 83.
    EXPECT_EQ(rows[0].line.substr(51, 32), "          200.00          100.00");

    // In the supplier's own currency (EUR at 1.2): its own items without a mark, the
    // others converted with the mark; the tax stays in base currency.
    CurrentView own = view(1);
    own.account_currency = true;
    own.account_curr = "EUR";
    own.exchange_rate = Decimal::parse("1.2");
    const std::vector<CurrentRow> shown = page(own);
    EXPECT_EQ(shown[0].line.substr(51, 33), "          240.00          120.00 ");
    EXPECT_EQ(shown[1].line.substr(51, 33), "           24.00           24.00c");
    const AgedBalance b = pl_aged_balance(book(), acode, own);
    // The euro item's 100.00 outstanding becomes 120.00, and the 20.00, 50.00 and 100.00 items are
    // multiplied by 1.2. The base total stays the unconverted 270.00.
    EXPECT_EQ(b.total, 12000 + 2400 + 6000 + 12000);
    EXPECT_EQ(b.base_total, 27000);
}

// A payment keeps its payment type in th_ref and the reference typed in th_desc (as the
// payment's save writes them): the supplier's current list and the All Transactions
// list show the typed reference under Reference, the payment type beside it; an invoice
// shows its own reference and description.
TEST_F(PlCurrentTest, APaymentIsListedByTheReferenceTyped) {
    const std::string invoice = add({1, d(2025, 1, 5), "120.00", "20.00", "120.00"});
    const std::string payment = add({4, d(2025, 1, 9), "-120.00", "0.00", "-120.00"});
    db::Cursor& th = ds->get("pl_th");
    // `seek_exact` looks up the key of the current order, so the order by code must be set before
    // an item is sought by its code.
    th.set_order(pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(payment));
    th.replace({{pl_th::th_ref, Value("BT")}, {pl_th::th_desc, Value("BACS200")}, {pl_th::th_ptype, Value("BT")}});
    const std::vector<CurrentRow> rows = page(view(1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line.substr(16, 35), text::pad_right("BACS200", 15) + text::pad_right("BT", 20));
    EXPECT_EQ(rows[1].line.substr(16, 35), text::pad_right("REF1", 15) + text::pad_right("Goods", 20));
    struct Listed {
        std::string tcode, ref_and_desc;
    };
    for (const Listed& l : {Listed{payment, "BACS200  BT          "}, Listed{invoice, "REF1     Goods       "}}) {
        // `pl_transaction_row` takes the item from the cursor's current record, so the cursor is
        // placed on it first.
        ASSERT_TRUE(th.seek_exact(l.tcode));
        const std::string row = pl_transaction_row(book(), th);
        EXPECT_EQ(row.substr(50, 21), l.ref_and_desc) << row;
    }
}

TEST_F(PlCurrentTest, PagesReadOnFromWhereTheLastEnded) {
    // One item a day and one more than a page holds: newest first, the item of 1 January 2024 is
    // left alone on the second page.
    for (int k = 0; k < current_page_rows + 1; ++k) add({1, d(2024, 1, 1).add_days(k), "1.00", "0.00", "1.00"});
    const std::vector<CurrentRow> first = page(view(1));
    EXPECT_EQ(first.size(), static_cast<size_t>(current_page_rows));
    EXPECT_TRUE(pages.has_next());
    const std::vector<CurrentRow> second = page(view(1), 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].tdate, d(2024, 1, 1));
    // The balance does not depend on paging: it counts 100 pence for every item, including the one
    // beyond the first page.
    EXPECT_EQ(pl_aged_balance(book(), acode, view(1)).total, 100 * (current_page_rows + 1));
}

TEST_F(PlCurrentTest, AWrongStoredBalanceIsRepairedOnceAndLogged) {
    add({1, d(2025, 3, 1), "120.00", "20.00", "120.00"});
    add({1, d(2025, 2, 1), "60.00", "10.00", "30.00"});
    set_balance("999.00", "1.00");
    // The items give 120.00 + 30.00 = 150.00, and tax of 20.00 + 10.00 * 30 / 60 = 25.00, against
    // the stored 999.00 and 1.00.
    EXPECT_TRUE(pl_balance_differs(book(), acode, pl_aged_balance(book(), acode, view(1))));
    const Result<bool> r = pl_repair_balance(book(), acode);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(*r);
    EXPECT_EQ(supplier_field(acode, "ac_balance"), "150.00");
    EXPECT_EQ(supplier_field(acode, "ac_balvat"), "25.00");
    EXPECT_FALSE(pl_balance_differs(book(), acode, pl_aged_balance(book(), acode, view(1))));
    // The result has two levels: it holds when the call succeeded, and its value tells whether
    // anything was changed. A second call succeeds with false and must add no further line to the
    // log.
    const Result<bool> again = pl_repair_balance(book(), acode);
    ASSERT_TRUE(again);
    EXPECT_FALSE(*again);
    db::DataSession s(environment());
    db::Cursor& w = s.open("warning");
    int logged = 0;
    for (w.go_top(); !w.eof(); w.skip(1)) logged += w.trimmed("w_msg").find("ACME balance repaired") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(PlCurrentTest, AViewOnlyUserRepairsNothing) {
    add({1, d(2025, 3, 1), "120.00", "20.00", "120.00"});
    set_balance("5.00", "0.00");
    // The stored 5.00 differs from the 120.00 outstanding, so there is something to repair. Here
    // the result itself fails, unlike the successful false of a balance that already agrees, and
    // the stored figure stays.
    change([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    EXPECT_FALSE(pl_repair_balance(book(), acode));
    EXPECT_EQ(supplier_field(acode, "ac_balance"), "5.00");
}

}  // namespace
}  // namespace acc::purchase
