// The stock item window's Qts/Rsrvd page: showing it releases the item's expired
// reservations (the Reserved figure shown again), and a click on a quote or a reservation opens it.
#include <gtest/gtest.h>

#include "stock/sc_quotes.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using nominal::testing::d;

class QuotesPageTest : public StockItemWindowTest {};

TEST_F(QuotesPageTest, ThePageReleasesExpiredReservationsAndOpensWhatIsClicked) {
    const std::string bolt = stock_item("BOLT"), nut = stock_item("NUT");
    QuoteEntry e{bolt, "", "Counter", "JB", "12:00", Decimal(3), Decimal(1), Decimal(4), d(2025, 3, 20)};
    sc_save_quote(book(), e).value();
    const int64_t kept = sc_save_reservation(book(), e).value();
    sc_save_reservation(book(), e).value();  // expires on the 20th
    e.scode = nut;
    sc_save_reservation(book(), e).value();
    EXPECT_EQ(item(bolt).number(data::sc_st::st_qty_res), Decimal(8));
    app->program.clock = [] { return DateTime(d(2025, 3, 21), 9 * 3600); };
    ASSERT_TRUE(sc_cancel_quote(book(), kept).ok());  // cancelled: nothing left to release

    sc_stock_details& w = window(bolt);
    EXPECT_EQ(w.lbl_qty[1]->caption(), "4.00");  // "Reserved", before the release
    ASSERT_TRUE(app->activate_page(w.pgf, w.pg_quotes.name()));
    EXPECT_EQ(item(bolt).number(data::sc_st::st_qty_res), Decimal(0));
    EXPECT_EQ(w.lbl_qty[1]->caption(), "0.00") << "the Reserved figure follows the release";
    EXPECT_EQ(item(nut).number(data::sc_st::st_qty_res), Decimal(4)) << "only the item shown";
    EXPECT_EQ(w.lists.quotes.reserved.list->row_count(), 0);

    forms::ListBox& quotes = *w.lists.quotes.quotes.list;
    ASSERT_EQ(quotes.row_count(), 1);
    quotes.set_list_index(1);
    app->click(quotes);
    forms::Form* q = app->find_form("sc_quote_details");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(text_of((*q)["txt_ref"].value()), "Counter");
}

}  // namespace
}  // namespace acc::stock::testing
