// A stock item merged into another: the rows of the ledgers above stock that named it
// (sales and purchase documents, orders, estimates, workshop jobs, tills) name the kept
// item afterwards, through the calls each owner registers.
#include <gtest/gtest.h>

#include "purchase/pl_item_repoint.h"
#include "sales/sl_item_repoint.h"
#include "stock/sc_relations.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

TEST_F(StockTest, AMergeRepointsTheOtherLedgersRows) {
    sales::register_item_repoints();
    purchase::register_item_repoints();
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"sl_td", "td_scode"}, {"sl_tc", "tc_scode"}, {"so_td", "td_scode"}, {"so_tc", "tc_scode"},
        {"so_hc", "hc_scode"}, {"so_dd", "dd_scode"}, {"sp_td", "td_scode"}, {"sp_tc", "tc_scode"},
        {"sp_hc", "hc_scode"}, {"gw_jc", "jc_scode"}, {"tf_rd", "rd_stock"}, {"tf_cd", "cd_stock"},
        {"pl_td", "td_scode"}, {"po_td", "td_scode"}};
    const std::string kept = add_item("KEEP"), dropped = add_item("DROP"), other = add_item("OTHER");
    for (const auto& [t, field] : fields) {
        create(t);
        for (const std::string& code : {dropped, other, dropped}) table(t).append({{field, Value(code)}});
    }
    ASSERT_TRUE(sc_join_items(book(), kept, dropped, false, true));
    for (const auto& [t, field] : fields) {
        std::map<std::string, int> by_code;
        table(t).scan_storage({field}, [&](int64_t, const std::vector<Value>& v) {
            ++by_code[text_of(v[0])];
            return true;
        });
        EXPECT_EQ(by_code, (std::map<std::string, int>{{kept, 2}, {other, 1}})) << t;
    }
}

}  // namespace
}  // namespace acc::stock::testing
