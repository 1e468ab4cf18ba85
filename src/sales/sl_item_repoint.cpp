// The sales side's rows of a merged stock item: each table the company keeps, in one pass,
// inside the merge's transaction.
#include "sales/sl_item_repoint.h"

#include <string_view>
#include <utility>

#include "frame/procs/data_access.h"
#include "stock/sc_relations.h"

namespace acc::sales {

namespace {

// The tables and their item fields.
constexpr std::pair<std::string_view, std::string_view> item_fields[] = {
    {"sl_td", "td_scode"}, {"sl_tc", "tc_scode"}, {"so_td", "td_scode"}, {"so_tc", "tc_scode"},
    {"so_hc", "hc_scode"}, {"so_dd", "dd_scode"}, {"sp_td", "td_scode"}, {"sp_tc", "tc_scode"},
    {"sp_hc", "hc_scode"}, {"gw_jc", "jc_scode"}, {"tf_rd", "rd_stock"}, {"tf_cd", "cd_stock"},
};

void repoint(const frame::Book& c, const stock::ItemRepoint& r) {
    frame::Borrowed t(c);
    for (const auto& [table, field] : item_fields)
        if (frame::has_table(c.data, table)) stock::repoint_item_rows(t.open(table), field, r);
}

}  // namespace

void register_item_repoints() { stock::register_item_repoint("sales", repoint); }

}  // namespace acc::sales
