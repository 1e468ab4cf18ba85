// The merge of one item into another: the figures, bins and fields, the log, the yearly
// and monthly rows, the rows that named the dropped item, the parts, prices and links left
// single, the refusals, and a merge killed part-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/procs/record_holds.h"
#include "stock/sc_item.h"
#include "stock/sc_relations.h"
#include "support/held_elsewhere.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_mc = data::sc_mc;
namespace sc_xr = data::sc_xr;
namespace sc_sp = data::sc_sp;
namespace sc_to = data::sc_to;

// Besides the set-up, the fixture offers naming() to count the rows that still mention an item,
// and part() and parts_of() to write supplier parts and read them back as short strings.
class MergeTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        create("sc_sp");
        create("sc_rq");
        // Cuts the patience for a held record to one half second, which keeps the refusal of an
        // item held elsewhere quick.
        book().state.get<frame::LockPatience>().half_seconds = 1;
    }
    // Rows of a table whose `field` is `code`.
    int64_t naming(const std::string& t, std::string_view field, const std::string& code) {
        // Goes through the stored rows and compares the one field read, so it needs no index and
        // works for link fields such as xr_xcode as well. The code must be given at its full
        // width, as the comparison is exact.
        int64_t k = 0;
        table(t).scan_storage({field}, [&](int64_t, const std::vector<Value>& v) {
            k += text_of(v[0]) == code;
            return true;
        });
        return k;
    }
    void part(const std::string& item, const char* acode, const char* mcode, const char* pref, Date ldate,
              const char* lcost) {
        // Written straight to the table, past the stock calls, so that a test can choose the
        // preferred flag, the date and the last cost of each row freely.
        table("sc_mc").append({{sc_mc::mc_scode, Value(item)}, {sc_mc::mc_acode, Value(acode)},
                               {sc_mc::mc_mcode, Value(mcode)}, {sc_mc::mc_pref, Value(pref)},
                               {sc_mc::mc_ldate, Value(ldate)}, {sc_mc::mc_lcost, Value(n(lcost))},
                               {sc_mc::mc_costper, Value(Decimal(1))}});
    }
    std::vector<std::string> parts_of(const std::string& item) {
        std::vector<std::string> v;
        db::Cursor& mc = table("sc_mc");
        // The order by item and supplier makes the list independent of the order in which rows
        // were written or moved. A row reads like "1/P1 Y 6.00": supplier, part code, preferred
        // flag, last cost.
        mc.set_order(sc_mc::by_item_supplier);
        mc.scan(item, [&](db::Cursor& r) {
            v.push_back(text::trim(r.text(sc_mc::mc_acode)) + "/" + r.trimmed(sc_mc::mc_mcode) + " " +
                        r.trimmed(sc_mc::mc_pref) + " " + r.number(sc_mc::mc_lcost).to_string(2));
            return true;
        });
        return v;
    }
};

TEST_F(MergeTest, FiguresAddUpAndEveryRowOfTheDroppedItemMoves) {
    const std::string kept = add_item("KEEP"), dropped = add_item("DROP"), other = add_item("OTHER");
    receive(kept, "10", "5.00");
    receive(dropped, "5", "6.00");
    // The 2025 rows of the two items have to be added together, while this 2024 row has no
    // counterpart and has to move as it is.
    receive(dropped, "2", "6.00", d(2024, 6, 1));  // a year only the dropped item has
    issue(dropped, "1");
    // Set directly after the movements, so the sums below are plain: 2 + 1 = 3 and 100 + 40 = 140.
    item(kept).replace({{sc_st::st_qty_sop, Value(Decimal(2))}, {sc_st::st_tot_val, Value(Decimal(100))}});
    item(dropped).replace({{sc_st::st_qty_sop, Value(Decimal(1))}, {sc_st::st_tot_val, Value(Decimal(40))}});
    // An alias, links on both sides and one to each other, prices, quotes.
    ASSERT_TRUE(sc_supersede_item(book(), dropped, "DROP2", "Dropped"));
    // After the merge the first link has the kept item as its owner and the second has it as its
    // target. The third would tie the kept item to itself and must vanish, hence one row on each
    // side in the counts below.
    sc_add_link(book(), kit_component, dropped, other, Decimal(1)).value();
    sc_add_link(book(), kit_component, other, dropped, Decimal(1)).value();
    sc_add_link(book(), associated_item, kept, dropped, Decimal(1)).value();
    // Both items have a price for C1 and the dropped one alone has C2: three rows go in and two
    // must remain, since a customer may not be priced twice for one item.
    for (const auto& [item_code, customer] : {std::pair{kept, "C1"}, {dropped, "C1"}, {dropped, "C2"}})
        table("sc_sp").append({{sc_sp::sp_scode, Value(item_code)}, {sc_sp::sp_acode, Value(customer)},
                               {sc_sp::sp_accno, Value(customer)}});
    table("sc_rq").append({{data::sc_rq::rq_scode, Value(dropped)}, {data::sc_rq::rq_rdate, Value(d(2025, 3, 1))}});
    table("sc_md").append({{data::sc_md::md_scode, Value(dropped)}, {data::sc_md::md_action, Value("E")}});
    // Taken before the merge, because the records of the dropped item can no longer be read
    // afterwards.
    const Decimal stock_before = stock(kept) + stock(dropped), cost_before = total_cost(kept) + total_cost(dropped);

    ASSERT_TRUE(sc_join_items(book(), kept, dropped, true, true));
    EXPECT_EQ(stock(kept), Decimal(16));
    EXPECT_EQ(stock(kept), stock_before);
    EXPECT_EQ(total_cost(kept), cost_before);
    EXPECT_EQ(item(kept).number(sc_st::st_qty_sop), Decimal(3));
    EXPECT_EQ(item(kept).number(sc_st::st_tot_val), Decimal(140));
    EXPECT_FALSE(sc_item_code_record(book(), dropped));
    // Each pair is a place where an item code can stand, as the row's own key or as a pointer to
    // another item. Leaving one out of a merge would strand rows under a code that no longer
    // exists.
    for (const auto& [t, field] : std::vector<std::pair<std::string, std::string_view>>{
             {"sc_sf", sc_sf::sf_scode}, {"sc_sf", sc_sf::sf_xcode}, {"sc_st", sc_st::st_scode},
             {"sc_mo", sc_mo::mo_scode}, {"sc_to", sc_to::to_scode}, {"sc_sd", data::sc_sd::sd_scode},
             {"sc_mc", sc_mc::mc_scode}, {"sc_xr", sc_xr::xr_scode}, {"sc_xr", sc_xr::xr_xcode},
             {"sc_sp", sc_sp::sp_scode}, {"sc_rq", data::sc_rq::rq_scode}, {"sc_md", data::sc_md::md_scode}})
        EXPECT_EQ(naming(t, field, dropped), 0) << t << "." << field;
    // One yearly row per year, holding the sums.
    EXPECT_EQ(naming("sc_to", sc_to::to_scode, kept), 2);
    // Receipts of 10 and 5 make 15; the issue of 1 does not lower the purchased quantity.
    EXPECT_EQ(record(sc_to::by_item_year, kept + "2025").number(sc_to::to_pqty), Decimal(15));
    EXPECT_EQ(record(sc_to::by_item_year, kept + "2024").number(sc_to::to_pqty), Decimal(2));
    // The alias leads to the kept item; no link of the kept item to itself; one price
    // per customer, the kept item's first.
    ASSERT_TRUE(sc_locate_item(book(), "DROP"));
    // The SKU DROP became an alias when the item was superseded by DROP2, so this follows a
    // pointer that the merge had to re-aim at the kept item.
    EXPECT_EQ(table("sc_sf").text(sc_sf::sf_scode), kept);
    EXPECT_EQ(naming("sc_xr", sc_xr::xr_scode, kept), 1);
    EXPECT_EQ(naming("sc_xr", sc_xr::xr_xcode, kept), 1);
    EXPECT_EQ(naming("sc_sp", sc_sp::sp_scode, kept), 2);
    // The log is read from the top: the merge line, the heading for the copied entries, the
    // closing line of dashes, then the superseding line. The texts say DROP2, the SKU the dropped
    // item carried when it was merged.
    const std::string log = item(kept).text(sc_st::st_log);
    const size_t merged = log.find("Stock item DROP2 merged with this stock item");
    const size_t following = log.find("Following entries up to the line are for DROP2");
    const size_t superseded = log.find("Item DROP2 superceded to this item");
    ASSERT_NE(merged, std::string::npos) << log;
    ASSERT_NE(following, std::string::npos) << log;
    EXPECT_LT(merged, following);
    EXPECT_LT(following, log.find("----------------"));
    EXPECT_LT(log.find("----------------"), superseded);
}

TEST_F(MergeTest, BinsAlwaysFieldsOnlyWhenAsked) {
    struct Case {
        std::array<const char*, 3> kept_bins, dropped_bins, merged;
        bool lmerge;
        const char* kept_uoi;
        const char* uoi;
    };
    // Filled bins of the kept item stay where they are and the dropped item's bins take the gaps
    // in order: with Y in the middle, P goes first and Q last, and R finds no room. For st_uoi a 1
    // gives way to the other item's 12, but a 6 is kept.
    const Case cases[] = {
        {{"X", "", ""}, {"P", "Q", "R"}, {"X", "P", "Q"}, true, "1", "12"},
        {{"", "Y", ""}, {"P", "Q", "R"}, {"P", "Y", "Q"}, false, "1", "1"},
        {{"", "", ""}, {"", "Q", ""}, {"Q", "", ""}, true, "6", "6"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(k);
        // The two declarators are evaluated one after the other, so both names use the same number
        // (K0 and D0) and k is already 1 when the bar code is built further down.
        const std::string kept = add_item("K" + std::to_string(k)), dropped = add_item("D" + std::to_string(k++));
        // The price of 0 and the empty bar code are gaps for the merge to fill; the notes are
        // filled on both items, to show that they are joined.
        item(kept).replace({{sc_st::st_bin1, Value(c.kept_bins[0])}, {sc_st::st_bin2, Value(c.kept_bins[1])},
                            {sc_st::st_bin3, Value(c.kept_bins[2])}, {sc_st::st_uoi, Value(n(c.kept_uoi))},
                            {sc_st::st_retail, Value(Decimal(0))}, {sc_st::st_notes, Value("Keep notes")},
                            {sc_st::st_barcode, Value("")}});
        item(dropped).replace({{sc_st::st_bin1, Value(c.dropped_bins[0])}, {sc_st::st_bin2, Value(c.dropped_bins[1])},
                               {sc_st::st_bin3, Value(c.dropped_bins[2])}, {sc_st::st_uoi, Value(Decimal(12))},
                               {sc_st::st_retail, Value(n("9.99"))}, {sc_st::st_retper, Value(Decimal(10))},
                               {sc_st::st_notes, Value("Drop notes")}, {sc_st::st_barcode, Value("5012345" + std::to_string(k))},
                               {sc_st::st_extra, Value("Extra")}});
        ASSERT_TRUE(sc_join_items(book(), kept, dropped, c.lmerge, true));
        db::Cursor& st = item(kept);
        EXPECT_EQ(st.trimmed(sc_st::st_bin1), c.merged[0]);
        EXPECT_EQ(st.trimmed(sc_st::st_bin2), c.merged[1]);
        EXPECT_EQ(st.trimmed(sc_st::st_bin3), c.merged[2]);
        EXPECT_EQ(st.number(sc_st::st_uoi), n(c.uoi));
        EXPECT_EQ(st.number(sc_st::st_retail), c.lmerge ? n("9.99") : Decimal(0));
        // The price and its per belong together: 9.99 per 10 must not turn into 9.99 per 1.
        // Without the field merge the kept item has its per of 1 from creation.
        EXPECT_EQ(st.number(sc_st::st_retper), c.lmerge ? Decimal(10) : Decimal(1));
        EXPECT_EQ(st.trimmed(sc_st::st_extra), c.lmerge ? "Extra" : "");
        EXPECT_EQ(st.trimmed(sc_st::st_barcode).empty(), !c.lmerge);
        // Notes are the one field here where both texts survive, the kept item's first, with a
        // line break between them.
        EXPECT_EQ(st.text(sc_st::st_notes), c.lmerge ? "Keep notes\r\nDrop notes" : "Keep notes");
        EXPECT_NE(st.text(sc_st::st_log).find("superceded to this item"), std::string::npos);
        // The dropped item's log (its creation line) follows only with the fields.
        EXPECT_EQ(st.text(sc_st::st_log).find("Following entries up to the line are for D") != std::string::npos, c.lmerge);
    }
}

TEST_F(MergeTest, PartsStaySingleWithTheLaterLastCostAndOnePreferred) {
    const std::string kept = add_item("KEEP"), dropped = add_item("DROP");
    // Both items buy P1 from supplier 1, so one row must remain, with the cost of 6.00 dated
    // February rather than the 5.00 of January. Supplier 2 is marked preferred too but loses the
    // mark, as the kept item already has a preferred row. The row of supplier 3, with an empty
    // date, moves unchanged.
    part(kept, "       1", "P1", "Y", d(2025, 1, 1), "5.00");
    part(dropped, "       1", "P1", "Y", d(2025, 2, 1), "6.00");
    part(dropped, "       2", "P2", "Y", d(2025, 2, 1), "7.00");
    part(dropped, "       3", "P3", "N", Date{}, "0");
    ASSERT_TRUE(sc_join_items(book(), kept, dropped, false, false));
    EXPECT_EQ(parts_of(kept), (std::vector<std::string>{"1/P1 Y 6.00", "2/P2 N 7.00", "3/P3 N 0.00"}));
    EXPECT_TRUE(parts_of(dropped).empty());
}

TEST_F(MergeTest, RefusedMergesChangeNothing) {
    const std::string kept = add_item("KEEP"), dropped = add_item("DROP"), bare = add_item("BARE");
    receive(dropped, "3", "1.00");
    // The code record of BARE stays, so the merge finds the item and must notice by itself that
    // the data is absent. The code record is removed at the end of the test.
    record(sc_st::by_code, bare).delete_record();  // an item without its data record
    struct Case {
        std::string kept, dropped;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {kept, kept, merge_text::itself},
        {bare, dropped, merge_text::kept_no_data},
        {kept, "     999", merge_text::dropped_missing},
    };
    for (const Case& c : cases) EXPECT_EQ(sc_join_items(book(), c.kept, c.dropped, true, true).reason(), c.reason);
    {
        // A window holding the dropped item's soft lock, then another's on the kept one.
        db::Cursor& st = item(dropped);
        // A soft lock here is a stamp in xx_rlock plus a hold mark on the record, not a record
        // lock.
        st.replace(sc_st::xx_rlock, Value("01/03/2025 10:00:00 by ANNE  "));
        ASSERT_TRUE(st.hold_mark());
        EXPECT_EQ(sc_join_items(book(), kept, dropped, true, true).reason(), merge_text::dropped_in_use);
        // The roles are swapped, so the marked item is now the one to keep. The stamp passed
        // differs from the one stored in date and name, and so does not count as the caller's own.
        EXPECT_EQ(sc_join_items(book(), dropped, kept, true, true, "02/03/2025 10:00:00 by TEST  ").reason(),
                  merge_text::kept_in_use);
        // The caller's own stamp on the kept item is no obstacle.
        st.release_mark();
        // The stamp is emptied and the mark given up, otherwise the next refusal could come from
        // the soft lock instead of the record lock it is meant to show.
        st.replace(sc_st::xx_rlock, Value(""));
    }
    {
        // The holder lives until the end of the block and keeps the record for that long.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_st::by_code, dropped);
        EXPECT_EQ(sc_join_items(book(), kept, dropped, true, true).reason(), merge_text::dropped_in_use);
    }
    change([](frame::CompanyContext& co) { co.user_profile[5] = '2'; });
    EXPECT_FALSE(sc_join_items(book(), kept, dropped, true, true));
    // Looked at after all the refusals together: the receipt of 3, its single movement and the
    // code record are still with the dropped item.
    EXPECT_EQ(stock(dropped), Decimal(3));
    EXPECT_EQ(naming("sc_mo", sc_mo::mo_scode, dropped), 1);
    EXPECT_TRUE(sc_item_code_record(book(), dropped));
    code_record(bare).delete_record();
}

TEST_F(MergeTest, TheCallersSoftLockStaysAndAMergeKilledPartWayLeavesBothItems) {
    const std::string kept = add_item("KEEP"), dropped = add_item("DROP");
    receive(kept, "4", "1.00");
    receive(dropped, "3", "2.00");
    // A child merging whose last step (a ledger's re-point) waits to be killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = in_child([&](const frame::Book& b) {
        // Registered inside the child, so the stalling step exists in that process alone and the
        // merge the parent makes later runs through.
        register_item_repoint("test-stall", [&](const Book&, const ItemRepoint&) {
            (void)!write(ready[1], "x", 1);
            pause();
        });
        (void)sc_join_items(b, kept, dropped, true, true);
    });
    char c = 0;
    // Blocks until the child has reached the stalling step, that is, until the rest of its merge
    // has been carried out but not completed.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    // SIGKILL cannot be caught, so the child gets no chance to undo anything; what the parent then
    // reads is what the storage itself guarantees.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(stock(kept), Decimal(4));
    EXPECT_EQ(stock(dropped), Decimal(3));
    EXPECT_EQ(naming("sc_mo", sc_mo::mo_scode, dropped), 1);
    EXPECT_TRUE(sc_item_code_record(book(), dropped));

    // The window that asks for the merge keeps its soft lock on the kept item.
    const std::string stamp = "01/03/2025 10:00:00 by TEST  ";
    {
        db::Cursor& st = item(kept);
        st.replace(sc_st::xx_rlock, Value(stamp));
        ASSERT_TRUE(st.hold_mark());
    }
    // The stamp passed equals the one stored in the record, which tells the merge that the soft
    // lock is its caller's.
    ASSERT_TRUE(sc_join_items(book(), kept, dropped, true, true, stamp));
    EXPECT_EQ(stock(kept), Decimal(7));
    // Read back at the full width of the field, one blank more than the 29 characters of the
    // stamp.
    EXPECT_EQ(item(kept).text(sc_st::xx_rlock), stamp + " ");
    item(kept).release_mark();
}

}  // namespace
}  // namespace acc::stock::testing
