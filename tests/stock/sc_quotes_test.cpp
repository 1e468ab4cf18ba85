// Quotes and reservations: the activity rule every reader uses, saving and cancelling
// with the item's reserved quantity following, the release of expired reservations (a
// quantity leaves st_qty_res at most once), rights, an item held elsewhere, and two
// programs reserving one item at once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "stock/sc_quotes.h"
#include "support/held_elsewhere.h"
#include "support/quote_records.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_rq = data::sc_rq;

// The fixture's clock: 14 March 2025, 10:30.
const DateTime kNow(d(2025, 3, 14), 10 * 3600 + 30 * 60);

// Runs each held-until case through both forms of the rule, the one on a StockQuote and the one on
// separate fields, for quotes and reservations, cancelled and not. Being cancelled or released
// outweighs any date.
TEST(StockQuoteActive, HeldUntilDecidesForQuotesAndReservations) {
    struct Case {
        const char* what;
        Date udate;
        const char* utime;
        bool quote_active, reservation_active;
    };
    // The minute itself still counts: at 10:30 a record held until 10:30 is active and one held
    // until 10:29 is not. The types differ on a blank date, where the reservation stays active and
    // the quote does not.
    const Case cases[] = {
        {"blank", Date(), "", false, true},
        {"past", d(2025, 3, 13), "23:59", false, false},
        {"today earlier", d(2025, 3, 14), "10:29", false, false},
        {"today this minute", d(2025, 3, 14), "10:30", true, true},
        {"today later", d(2025, 3, 14), "10:31", true, true},
        {"future", d(2025, 3, 15), "00:00", true, true},
    };
    for (const Case& c : cases) {
        for (const bool cancelled : {false, true}) {
            // A fresh quote each time round, because released is set at the end of the round and
            // would otherwise make the following checks inactive.
            StockQuote q;
            q.udate = c.udate;
            q.utime = c.utime;
            q.cwho = cancelled ? "JB" : "";
            q.type = sc_rq::quote;
            EXPECT_EQ(sc_rq_active(q, kNow), c.quote_active && !cancelled) << c.what << " quote " << cancelled;
            q.type = sc_rq::reservation;
            EXPECT_EQ(sc_rq_active(q, kNow), c.reservation_active && !cancelled) << c.what << " reservation " << cancelled;
            // The lists' form of the rule over the fields as stored (blank padded) agrees.
            const std::string cwho = cancelled ? "JB    " : "      ", utime = std::string(c.utime) + "     ";
            for (const int type : {sc_rq::quote, sc_rq::reservation})
                EXPECT_EQ(sc_rq_active(type, cwho, false, c.udate, std::string_view(utime).substr(0, 5), kNow.date(),
                                       sc_rq_time(kNow)),
                          (type == sc_rq::quote ? c.quote_active : c.reservation_active) && !cancelled)
                    << c.what << " as stored, type " << type << " " << cancelled;
            EXPECT_FALSE(sc_rq_active(sc_rq::reservation, cwho, true, c.udate, utime, kNow.date(), sc_rq_time(kNow)))
                << c.what << " released, as stored";
            q.released = true;
            EXPECT_FALSE(sc_rq_active(q, kNow)) << c.what << " released";
        }
    }
}

TEST(StockQuoteActive, TimesAreKeptAsHoursAndMinutes) {
    // Seconds are cut off, not rounded: 09:05:59 gives 09:05, and 23:59:59 stays 23:59 instead of
    // running into the next day. An empty DateTime gives 00:00.
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime(), "00:00"},
        {DateTime(d(2025, 3, 14), 0), "00:00"},
        {DateTime(d(2025, 3, 14), 9 * 3600 + 5 * 60 + 59), "09:05"},
        {DateTime(d(2025, 3, 14), 12 * 3600), "12:00"},
        {DateTime(d(2025, 3, 14), 23 * 3600 + 59 * 60 + 59), "23:59"},
    };
    for (const auto& [t, hhmm] : cases) {
        EXPECT_EQ(sc_rq_time(t), hhmm) << t.seconds();
        EXPECT_EQ(sc_rq_time(t), t.time_text().substr(0, 5)) << t.seconds();
    }
}

// Adds the quotes table and one item, BOLT, to the stock fixture. The tests save and cancel
// through the public calls, then check the stored record, read with rq(), and the item's quantity,
// read with reserved(), since the two have to move together.
class StockQuoteTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        create("sc_rq");
        bolt = add_item("BOLT");
    }
    // A valid entry at the fixture's clock: held until 17:00 six days ahead, so it is neither
    // refused as back-dated nor due for release. Tests change just the fields they are about. The
    // lower-case rwho is there to be stored as JB.
    QuoteEntry entry(const char* qty = "0", Date until = d(2025, 3, 20)) {
        QuoteEntry e;
        e.scode = bolt;
        e.acode = "    CUS1";
        e.ref = "Smith";
        e.rwho = "jb";
        e.price = n("12.50");
        e.qty = n(qty);
        e.udate = until;
        e.utime = "17:00";
        return e;
    }
    Decimal reserved() { return item(bolt).number(sc_st::st_qty_res); }
    db::Cursor& rq(int64_t recno) { return acc::testing::quote_record(table("sc_rq"), recno); }
    void set_profile(const std::string& profile) {
        change([&](frame::CompanyContext& c) { c.user_profile = profile; });
    }
    std::string bolt;
};

TEST_F(StockQuoteTest, AQuoteIsStoredAsEnteredWithItsStampAndChangesNoStock) {
    QuoteEntry e = entry();
    e.price = n("-3.00");  // stored as typed
    e.prcper = Decimal(0);
    const int64_t r = sc_save_quote(book(), e).value();
    db::Cursor& c = rq(r);
    EXPECT_EQ(c.integer(sc_rq::rq_type), 1);
    EXPECT_EQ(c.text(sc_rq::rq_scode), bolt);
    EXPECT_EQ(c.text(sc_rq::rq_acode), "    CUS1");
    EXPECT_EQ(c.number(sc_rq::rq_price), n("-3.00"));
    EXPECT_EQ(c.number(sc_rq::rq_prcper), Decimal(1));
    EXPECT_EQ(c.date(sc_rq::rq_rdate), d(2025, 3, 14));
    EXPECT_EQ(c.trimmed(sc_rq::rq_rtime), "10:30");
    EXPECT_EQ(c.trimmed(sc_rq::rq_rwho), "JB");
    EXPECT_EQ(c.date(sc_rq::rq_udate), d(2025, 3, 20));
    EXPECT_EQ(c.trimmed(sc_rq::rq_utime), "17:00");
    EXPECT_EQ(reserved(), Decimal(0));

    EXPECT_EQ(sc_cancel_quote(book(), r).reason(), "");
    const StockQuote q = *sc_read_quote(book(), r);
    EXPECT_EQ(q.cwho, "TEST");
    EXPECT_EQ(q.cdate, d(2025, 3, 14));
    EXPECT_EQ(q.ctime, "10:30");
    EXPECT_FALSE(sc_cancel_quote(book(), r).ok()) << "cancelled once";
}

// The figures by hand: 2.5 + 5 = 7.50, less the cancelled 5 = 2.50, and 0 once the first is
// cancelled too. A refused second cancellation must leave the quantity alone, or stock that is
// still reserved would look free.
TEST_F(StockQuoteTest, TheReservedQuantityFollowsSavesAndCancellations) {
    const int64_t first = sc_save_reservation(book(), entry("2.5")).value();
    const int64_t second = sc_save_reservation(book(), entry("5")).value();
    EXPECT_EQ(reserved(), n("7.50"));
    EXPECT_EQ(sc_cancel_quote(book(), second).reason(), "");
    EXPECT_EQ(reserved(), n("2.50"));
    EXPECT_FALSE(sc_cancel_quote(book(), second).ok());
    EXPECT_EQ(reserved(), n("2.50")) << "a second cancellation subtracts nothing";

    // A negative quantity is stored as 0 and reserves nothing.
    const int64_t none = sc_save_reservation(book(), entry("-4")).value();
    EXPECT_EQ(rq(none).number(sc_rq::rq_qty_res), Decimal(0));
    EXPECT_EQ(reserved(), n("2.50"));
    EXPECT_EQ(sc_cancel_quote(book(), first).reason(), "");
    EXPECT_EQ(reserved(), Decimal(0));
}

TEST_F(StockQuoteTest, RefusedEntriesWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(QuoteEntry&)> edit;
        std::string reason;
    };
    // All four are refused at the clock's 14 March, 10:30. The last is held until the same day and
    // fails on its time of 09:00, so date and time are judged together.
    const Case cases[] = {
        {"no item", [](QuoteEntry& e) { e.scode = ""; }, quote_text::no_item},
        {"unknown item", [](QuoteEntry& e) { e.scode = "     999"; }, quote_text::item_missing},
        {"held until yesterday", [](QuoteEntry& e) { e.udate = d(2025, 3, 13); }, quote_text::back_dated},
        {"held until earlier today", [](QuoteEntry& e) { e.udate = d(2025, 3, 14); e.utime = "09:00"; },
         quote_text::back_dated},
    };
    for (const Case& c : cases) {
        QuoteEntry e = entry("3");
        c.edit(e);
        EXPECT_EQ(sc_save_reservation(book(), e).reason(), c.reason) << c.what;
    }
    // The checks have to come before any write: a refusal may leave neither a record nor a changed
    // quantity behind.
    EXPECT_EQ(table("sc_rq").reccount(), 0);
    EXPECT_EQ(reserved(), Decimal(0));
    // A quote may be held until a time already past (the window only warns).
    QuoteEntry e = entry();
    e.udate = d(2025, 3, 1);
    EXPECT_TRUE(sc_save_quote(book(), e).ok());
}

TEST_F(StockQuoteTest, RightsDecideWhoSavesAndWhoCancels) {
    const int64_t r = sc_save_reservation(book(), entry("1")).value();
    // The sixth character of the profile holds the stock right; the other places stay 0.
    set_profile("00000100000000");  // stock "1": may save, not cancel
    EXPECT_TRUE(sc_save_quote(book(), entry()).ok());
    EXPECT_EQ(sc_cancel_quote(book(), r).reason(), std::string(quote_text::no_cancel));
    set_profile("00000200000000");  // stock "2": view only
    EXPECT_EQ(sc_save_reservation(book(), entry("1")).reason(), std::string(quote_text::view_only));
    EXPECT_EQ(table("sc_rq").reccount(), 2);
    EXPECT_EQ(reserved(), Decimal(1));
}

TEST_F(StockQuoteTest, ReleaseTakesAnExpiredReservationOutOnceAndACancellationAfterItSubtractsNothing) {
    const std::string nut = add_item("NUT");
    // BOLT gets 4 due at 11:00 today, 1 held until 20 March and 4 without a date, 9 in all. NUT's
    // 2 fall due together with the first, to show that a release for one item leaves another
    // alone.
    QuoteEntry e = entry("4", d(2025, 3, 14));
    e.utime = "11:00";
    const int64_t expiring = sc_save_reservation(book(), e).value();
    const int64_t later = sc_save_reservation(book(), entry("1")).value();
    e.utime = "";
    e.udate = Date();
    const int64_t open_ended = sc_save_reservation(book(), e).value();
    QuoteEntry other = entry("2", d(2025, 3, 14));
    other.scode = nut;
    other.utime = "11:00";
    sc_save_reservation(book(), other).value();
    EXPECT_EQ(reserved(), Decimal(9));

    // Before the time nothing is due; afterwards only the expired ones of the item asked for.
    EXPECT_EQ(sc_release_expired_reservations(book(), bolt).value(), 0);
    // 11:01, because a reservation held until 11:00 is still active during that minute. The
    // release then takes 4 from 9 and leaves 5.
    co->clock = [] { return DateTime(d(2025, 3, 14), 11 * 3600 + 60); };
    EXPECT_EQ(sc_release_expired_reservations(book(), bolt).value(), 1);
    EXPECT_EQ(reserved(), Decimal(5));
    EXPECT_TRUE(rq(expiring).logical(sc_rq::rq_rlsd));
    EXPECT_FALSE(rq(later).logical(sc_rq::rq_rlsd));
    EXPECT_FALSE(rq(open_ended).logical(sc_rq::rq_rlsd)) << "no held-until date: kept until cancelled";
    EXPECT_EQ(item(nut).number(sc_st::st_qty_res), Decimal(2));
    EXPECT_EQ(sc_release_expired_reservations(book(), bolt).value(), 0) << "released once";

    // Cancelling a released record is accepted, but its 4 left the item at the release, so the
    // quantity stays at 5.
    EXPECT_EQ(sc_cancel_quote(book(), expiring).reason(), "");
    EXPECT_EQ(reserved(), Decimal(5)) << "a released quantity is not subtracted again";
    EXPECT_EQ(sc_release_expired_reservations(book()).value(), 1);  // every item: NUT's
    EXPECT_EQ(item(nut).number(sc_st::st_qty_res), Decimal(0));
}

TEST_F(StockQuoteTest, ReleasingEveryItemTakesExactlyTheReservationsDueAtNow) {
    struct Case {
        const char* what;
        int type;
        Date until;
        const char* at;
        bool cancel, due;
    };
    const Case cases[] = {
        {"held until an earlier day", 2, d(2025, 3, 12), "17:00", false, true},
        {"held until earlier today", 2, d(2025, 3, 14), "11:00", false, true},
        {"held until this minute", 2, d(2025, 3, 14), "12:00", false, false},
        {"held until later today", 2, d(2025, 3, 14), "15:00", false, false},
        {"held until a later day", 2, d(2025, 3, 20), "09:00", false, false},
        {"without a held-until date", 2, Date(), "", false, false},
        {"cancelled before it expired", 2, d(2025, 3, 14), "11:00", true, false},
        {"a quote that expired", 1, d(2025, 3, 14), "11:00", false, false},
    };
    std::vector<int64_t> records;
    Decimal held;
    for (const Case& c : cases) {
        // The clock goes back to 10 March for each save, since at 12:00 on 14 March the
        // reservations held until the 12th or until 11:00 would be refused as back-dated.
        co->clock = [] { return DateTime(d(2025, 3, 10), 9 * 3600); };
        QuoteEntry e = entry("2", c.until);
        e.utime = c.at;
        const int64_t r = (c.type == 2 ? sc_save_reservation(book(), e) : sc_save_quote(book(), e)).value();
        if (c.cancel) {
            ASSERT_TRUE(sc_cancel_quote(book(), r).ok()) << c.what;
        }
        // Adds up what should be left: six reservations of 2 stand before the release and two of
        // them are due, so 12 less 4 is 8. The cancelled one has already given its 2 back and the
        // quote took none.
        if (c.type == 2 && !c.cancel && !c.due) held += Decimal(2);
        records.push_back(r);
    }
    co->clock = [] { return DateTime(d(2025, 3, 14), 12 * 3600); };
    EXPECT_EQ(sc_release_expired_reservations(book()).value(), 2);
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(rq(records[i]).logical(sc_rq::rq_rlsd), cases[i].due) << cases[i].what;
    EXPECT_EQ(reserved(), held);
    EXPECT_EQ(sc_release_expired_reservations(book()).value(), 0) << "each released once";
    co->clock = [] { return DateTime(d(2025, 3, 14), 12 * 3600 + 60); };
    EXPECT_EQ(sc_release_expired_reservations(book()).value(), 1) << "this minute's, a minute later";
}

TEST_F(StockQuoteTest, AnItemHeldElsewhereRefusesTheReservationWholeAfterTheBoundedWait) {
    co->state.get<frame::LockPatience>().half_seconds = 1;
    const int64_t r = sc_save_reservation(book(), entry("2")).value();
    {
        // The block bounds the hold: other is destroyed at its end, before the checks below read
        // the tables.
        auto other = acc::testing::held_elsewhere(environment().folders(), sc_st::by_code, bolt);
        EXPECT_EQ(sc_save_reservation(book(), entry("3")).reason(), std::string(quote_text::item_locked));
        // A cancellation needs the item too, to take the 2 out of st_qty_res. With the item held
        // it is refused whole, and the checks below find the record not cancelled.
        EXPECT_EQ(sc_cancel_quote(book(), r).reason(), std::string(quote_text::item_locked));
        EXPECT_EQ(sc_release_expired_reservations(book(), bolt).value(), 0);
    }
    EXPECT_EQ(table("sc_rq").reccount(), 1);
    EXPECT_TRUE(rq(r).trimmed(sc_rq::rq_cwho).empty());
    EXPECT_EQ(reserved(), Decimal(2));
}

// A cancellation of a record held elsewhere, or of none, refuses and writes nothing; the
// caller's work areas stay where they stood, the one on the item seeing its new quantity.
TEST_F(StockQuoteTest, ACancellationRefusedWritesNothingAndTheCallersTablesStayPut) {
    co->state.get<frame::LockPatience>().half_seconds = 1;
    const int64_t r = sc_save_reservation(book(), entry("2")).value();
    {
        // The key is item code, entry date and entry time run together; the save was stamped by
        // the fixture's clock, hence 20250314 and 10:30. This time the quote record is held and
        // not the item, which gives a different reason.
        auto other = acc::testing::held_elsewhere(environment().folders(), sc_rq::by_item_date, bolt + "2025031410:30");
        EXPECT_EQ(sc_cancel_quote(book(), r).reason(), std::string(quote_text::record_locked));
    }
    EXPECT_EQ(sc_cancel_quote(book(), r + 1).reason(), std::string(quote_text::record_missing));
    EXPECT_EQ(sc_cancel_quote(book(), 0).reason(), std::string(quote_text::record_missing));
    EXPECT_TRUE(rq(r).trimmed(sc_rq::rq_cwho).empty());
    EXPECT_EQ(reserved(), Decimal(2));

    db::Cursor& stc = item(bolt);
    const int64_t on_item = stc.recno();
    db::Cursor& quotes = table("sc_rq");
    // Puts the caller's cursor in a state that a save or cancellation on the same table could
    // disturb: ordered by date, descending, and standing on r, the one record there is.
    quotes.set_order(sc_rq::by_date, true);
    ASSERT_TRUE(quotes.go_top());
    const int64_t second = sc_save_reservation(book(), entry("3")).value();
    EXPECT_EQ(stc.recno(), on_item);
    EXPECT_EQ(stc.number(sc_st::st_qty_res), Decimal(5));
    EXPECT_EQ(sc_cancel_quote(book(), r).reason(), "");
    EXPECT_EQ(stc.recno(), on_item);
    EXPECT_EQ(stc.number(sc_st::st_qty_res), Decimal(3));
    EXPECT_EQ(quotes.order(), sc_rq::by_date.number);
    EXPECT_TRUE(quotes.descending());
    EXPECT_EQ(quotes.recno(), r);
    EXPECT_FALSE(quotes.trimmed(sc_rq::rq_cwho).empty()) << "its record read as it now stands";
    EXPECT_NE(second, r);
}

// A cancellation just after its save, or a save after another write of the item, works
// from what this connection wrote only while nothing can have changed it since: a write of
// another session of this connection or of another connection in between is seen.
TEST_F(StockQuoteTest, WritesInBetweenAreSeenByTheNextSaveOrCancellation) {
    db::DataSession beside(environment());  // another session of the same connection
    // A second set of books over the same folder has its own environment and so its own
    // connection. Taking the company from co makes both reserve in the same company's tables.
    acc::testing::TestBooks other(dir.path(), "OTHER");
    other.company = co->company;
    db::DataSession elsewhere(other.env);
    struct Case {
        const char* what;
        std::function<void(int64_t)> between;
        std::string reason;  // of the cancellation
        Decimal change;      // of st_qty_res over the save and the cancellation
    };
    const std::vector<Case> cases = {
        {"nothing", [](int64_t) {}, "", Decimal(0)},
        {"another session reserves", [&](int64_t) { ASSERT_TRUE(sc_save_reservation(co->book(beside), entry("3")).ok()); },
         "", Decimal(3)},
        {"another connection reserves",
         [&](int64_t) { ASSERT_TRUE(sc_save_reservation(other.book(elsewhere), entry("3")).ok()); }, "", Decimal(3)},
        {"another connection cancels it",
         [&](int64_t r) { ASSERT_EQ(sc_cancel_quote(other.book(elsewhere), r).reason(), ""); },
         quote_text::already_cancelled, Decimal(0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Taken anew for each case, as the 3 reserved in between stay on the item: the four cases
        // start from 0, 0, 3 and 6.
        const Decimal before = reserved();
        const int64_t r = sc_save_reservation(book(), entry("2")).value();
        k.between(r);
        // The 2 just saved go out again while the 3 written in between must survive: 0 + 2 + 3 - 2
        // = 3. In the last case the other connection has already taken the 2 out, so the refusal
        // must subtract nothing more.
        EXPECT_EQ(sc_cancel_quote(book(), r).reason(), k.reason);
        EXPECT_EQ(reserved(), before + k.change);
        EXPECT_FALSE(rq(r).trimmed(sc_rq::rq_cwho).empty());
    }
    // Two saves of one item with another connection's reservation between them.
    const Decimal before = reserved();
    ASSERT_TRUE(sc_save_reservation(book(), entry("1")).ok());
    ASSERT_TRUE(sc_save_reservation(other.book(elsewhere), entry("4")).ok());
    // Has to add its 1 to what the other connection left. Working from the quantity this
    // connection wrote last would lose the 4 and end 2 above before instead of 6.
    ASSERT_TRUE(sc_save_reservation(book(), entry("1")).ok());
    EXPECT_EQ(reserved(), before + Decimal(6));
}

TEST_F(StockQuoteTest, AnItemWithoutADataRecordKeepsTheReservationAlone) {
    // A code record without a stock record: the item is found, so the entry is not refused, but
    // there is no st_qty_res to change. The 3 is kept in the reservation itself and the
    // cancellation has no item quantity to reduce.
    table("sc_sf").append({{sc_sf::sf_scode, Value("      77")}, {sc_sf::sf_sku, Value("LOOSE")}});
    QuoteEntry e = entry("3");
    e.scode = "      77";
    const int64_t r = sc_save_reservation(book(), e).value();
    EXPECT_EQ(rq(r).number(sc_rq::rq_qty_res), Decimal(3));
    EXPECT_TRUE(sc_cancel_quote(book(), r).ok());
}

// ---- Two programs reserving one item at once.

// A reserver started afresh (this test program run again): the company folder, the item
// and the count come in the environment; the process ends when its reservations are in.
class ReserverProgram : public ::testing::Environment {
public:
    // GoogleTest calls this before the first test. Without both variables it returns at once and
    // the run goes on as usual; with them the process makes its reservations and ends here, so no
    // test runs in it.
    void SetUp() override {
        const char* root = std::getenv("ACC_TEST_RESERVER_ROOT");
        const char* plan = std::getenv("ACC_TEST_RESERVER_PLAN");
        if (!root || !plan) return;
        int rc = 1;
        try {
            data::declare_all_tables();
            data::declare_company_tables();
            data::declare_frame_tables();
            const std::string p = plan;
            const std::string user = p.substr(0, p.find('|'));
            const std::string scode = text::pad_left(p.substr(p.find('|') + 1), 8);
            acc::testing::TestBooks books(root, user);
            db::DataSession data(books.env);
            // From here on the books are open. A refused save sets 2 and the loop goes on; an
            // exception puts the code back to 1. The parent accepts 0 alone.
            rc = 0;
            for (int i = 0; i < 25; ++i) {
                QuoteEntry e;
                e.scode = scode;
                e.rwho = user;
                e.qty = Decimal::parse("1.5");
                e.udate = Date::from_ymd(2025, 3, 20);
                e.utime = "12:00";
                if (!sc_save_reservation(books.book(data), e).ok()) rc = 2;
            }
        } catch (const std::exception& e) {
            fprintf(stderr, "reserver: %s\n", e.what());
            rc = 1;
        }
        // Ends the process without returning to GoogleTest. The books and the session were local
        // to the try block and are already destroyed, which matters because _exit runs no
        // destructors for them.
        _exit(rc);
    }
};
// Registered while the program's globals are initialised, before the tests start, as GoogleTest
// requires; it also takes ownership of the object. The variable exists for the sake of that call.
const auto* const reserver_program = ::testing::AddGlobalTestEnvironment(new ReserverProgram);

// A screen of either list shows its rows as the whole list (Print List, the sheet) does,
// item and customer included: a code of several records shows the last one made, a
// deleted one is not found, a blank code finds nothing (not even a record of a blank
// code), and the pages, walked down, meet every row of the list once.
TEST_F(StockQuoteTest, TheScreensOfAListShowItsRowsAsTheWholeListDoes) {
    create("sl_ac");
    const std::string nut = add_item("NUT"), gone = add_item("GONE"), old = add_item("OLD");
    table("sc_sf").append({{"sf_scode", Value(nut)}, {"sf_sku", Value("NUT2")}, {"sf_desc", Value("Nut again")}});
    code_record(gone).delete_record();
    code_record(old).replace("sf_status", Value("A"));
    table("sc_sf").append({{"sf_scode", Value("")}, {"sf_sku", Value("BLANK")}});
    db::Cursor& ac = table("sl_ac");
    ac.append({{"ac_acode", Value("    CUS1")}, {"ac_accno", Value("FIRST")}});
    ac.append({{"ac_acode", Value("    CUS1")}, {"ac_accno", Value("SECOND")}});
    ac.append({{"ac_acode", Value("    CUS2")}, {"ac_accno", Value("DROPPED")}});
    // Deletes the record just appended, on which the cursor still stands: rows go on naming the
    // code CUS2, but its customer is no longer found.
    ac.delete_record();
    ac.append({{"ac_acode", Value("    CUS3")}, {"ac_accno", Value("")}});
    ac.append({{"ac_acode", Value("")}, {"ac_accno", Value("NOBODY")}});
    const std::string items[] = {bolt, nut, gone, old, ""};
    const char* customers[] = {"    CUS1", "    CUS2", "    CUS3", "", "    CUS9"};
    // Types alternate, so each list gets 23 of the 46 rows. The item changes with each row and the
    // customer with every fifth, which pairs each item with each customer within 25 rows. Nine
    // rows share a day and two times between them, so many tie and their order among themselves is
    // compared as well.
    for (int i = 0; i < 46; ++i)  // quotes and reservations in turn, in runs of one minute, none holding stock
        table("sc_rq").append({{"rq_type", Value(Decimal(i % 2 + 1))}, {"rq_scode", Value(items[i % 5])},
                               {"rq_acode", Value(customers[i / 5 % 5])}, {"rq_rdate", Value(d(2025, 3, 1 + i / 9))},
                               {"rq_rtime", Value(i % 3 ? "09:01" : "09:00")}, {"rq_udate", Value(d(2025, 3, 20))},
                               {"rq_utime", Value("12:00")}, {"rq_price", Value(Decimal(i))},
                               {"rq_cwho", Value(i % 7 ? "" : "JB")}});
    for (bool reserved : {false, true}) {
        SCOPED_TRACE(reserved);
        std::vector<std::string> whole;
        for (const QuoteListRow& r : sc_quote_list(book(), reserved, d(2025, 3, 1), d(2025, 3, 31)))
            whole.push_back(r.line(book(), reserved));
        ASSERT_EQ(whole.size(), 23u);
        QuoteListPages pages(4);
        pages.reset(d(2025, 3, 1), d(2025, 3, 31));
        std::vector<std::string> shown;
        for (int n = 0;; ++n) {
            const std::vector<std::string> page = sc_quote_list_page(book(), pages, n, reserved);
            shown.insert(shown.end(), page.begin(), page.end());
            // Asked after the page has been read, so the last page's rows are in shown before the
            // loop ends.
            if (!pages.has_next()) break;
        }
        EXPECT_EQ(shown, whole);
        std::map<std::string, int> seen;  // what the rows show of their items and customers
        // The item stands at column 9 in both lists; the customer begins at 57 for quotes and at
        // 64 for reservations, seven columns further right.
        for (const std::string& l : shown) ++seen[text::trim(l.substr(9, 20)) + "/" + text::trim(l.substr(reserved ? 64 : 57, 8))];
        for (const char* none : {"BLANK", "NOBODY", "FIRST", "DROPPED"})
            for (const auto& [what, count] : seen) EXPECT_EQ(what.find(none), std::string::npos) << what;
        EXPECT_GT(seen.count("NUT2/SECOND") + seen.count("Not found?/SECOND"), 0u);
    }
}

TEST_F(StockQuoteTest, TwoUsersReservingOneItemAtOnceEndWithBothQuantities) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    // Names this very test, so that the child has a test to run and GoogleTest reaches the
    // environment's SetUp, where the process ends before the test itself would start.
    const std::string filter = std::string("--gtest_filter=") + t->test_suite_name() + "." + t->name();
    std::vector<pid_t> pids;
    for (const char* user : {"ANN", "BOB"}) {
        const std::string plan = std::string(user) + "|" + text::trim(bolt), root = dir.path();
        const pid_t pid = fork();
        // Standard output alone is silenced; an exception's message on stderr still shows. The
        // variables are set after the fork, so the parent and its later tests do not see them.
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            setenv("ACC_TEST_RESERVER_ROOT", root.c_str(), 1);
            setenv("ACC_TEST_RESERVER_PLAN", plan.c_str(), 1);
            execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        pids.push_back(pid);
    }
    // Both children are started before either is waited for, so their saves can overlap. The
    // totals below need both to have ended.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(table("sc_rq").reccount(), 50);
    // Two users with 25 reservations of 1.5 each: 37.5 + 37.5. An update lost between them would
    // leave less than 75 even with all 50 records stored.
    EXPECT_EQ(reserved(), Decimal(75));
}

}  // namespace
}  // namespace acc::stock::testing
