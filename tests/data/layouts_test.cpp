// Checks of the declared table layouts: every key expression compiles, the re-index
// groups name exactly the declared tables in rebuild order, counters point at real
// code fields, and a few keys built from sample records sort as the ledgers expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/tables.h"
#include "platform/db/keyexpr.h"

namespace acc::data {
namespace {

const char* const kGroups[] = {"SP", "SL", "PL", "NL", "SC", "HR", "CLF", "GW", "TF"};

class LayoutsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { declare_all_tables(); }
    const db::Layouts& L = db::Layouts::instance();
};

TEST_F(LayoutsTest, DeclaringTwiceChangesNothing) {
    size_t before = L.all().size();
    const db::TableDef* sl_ac = L.find("sl_ac");
    ASSERT_NO_THROW(declare_all_tables());
    EXPECT_EQ(L.all().size(), before);
    EXPECT_EQ(L.find("sl_ac"), sl_ac);
}

TEST_F(LayoutsTest, SpotChecksOfOrders) {
    struct Case { const char* table; size_t orders; size_t n; const char* key; };
    const Case cases[] = {
        {"sl_ac", 3, 3, "UPPER(LEFT(ac_name,10))"},
        {"so_th", 6, 5, "IIF(th_status<6,\"A\",\"Z\")+DTOS(th_rdate)+STR(99999999-VAL(th_ocode),8)"},
        {"sl_th", 6, 3, "DTOS(th_tdate)+STR(th_type,2)+th_ref+th_tcode"},
        {"pl_th", 7, 1, "th_acode+th_hist+DTOS(th_tdate)+UPPER(th_ref)"},
        {"nl_th", 8, 7, "th_taxed+DTOS(th_taxrep)+DTOS(th_tdate)+th_post"},
        {"sc_sf", 7, 5, "RIGHT(sf_sku,app_sc_codesize)"},
        {"sp_hc", 1, 1, "hc_ecode+hc_icode+DTOC(hc_udate)+hc_utime+STR(99999999-hc_qty_req,12,2)"},
        {"gw_dt", 5, 1, "dt_acode+dt_type+UPPER(dt_make+dt_model)+dt_reg_ns"},
        {"ac_rh", 1, 1, "rh_name+DTOS(rh_date)+rh_time"},
        {"em_py", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const db::TableDef& t = L.get(c.table);
        ASSERT_EQ(t.index_keys.size(), c.orders);
        EXPECT_EQ(t.keys.size(), c.orders);
        if (c.key) {
            EXPECT_EQ(t.index_keys[c.n - 1], c.key);
        }
    }
    EXPECT_TRUE(L.get("sc_sf").keys[4]->uses_stock_code_size());
    EXPECT_TRUE(L.get("so_hc").keys[0]->uses_date_format());
    EXPECT_EQ(L.get("ac_rh").folder, db::Folder::Reports);
    EXPECT_EQ(L.get("ac_rd").folder, db::Folder::Reports);
    EXPECT_EQ(L.get("ac_dr").folder, db::Folder::Data);
    EXPECT_EQ(L.get("sc_sf").field("sf_sku").width, 20);
}

TEST_F(LayoutsTest, GroupsListEveryDeclaredTableOnceInRebuildOrder) {
    std::map<std::string, std::string> group_of;
    for (const char* g : kGroups) {
        const auto& codes = group_tables(g);
        EXPECT_FALSE(codes.empty()) << g;
        for (const auto& c : codes) {
            EXPECT_NE(L.find(c), nullptr) << c << " in group " << g << " is not declared";
            EXPECT_TRUE(group_of.emplace(c, g).second) << c << " is in two groups";
        }
    }
    for (const db::TableDef* t : L.all())
        EXPECT_TRUE(group_of.count(t->code)) << t->code << " belongs to no group";

    EXPECT_EQ(group_tables("SP").front(), "so_th");
    EXPECT_EQ(group_tables("SP").back(), "sp_di");
    // Purchase orders follow the purchase ledger; fleet tables close the common files.
    const auto& pl = group_tables("PL");
    auto first_po = std::find_if(pl.begin(), pl.end(), [](const std::string& c) { return c.starts_with("po_"); });
    ASSERT_NE(first_po, pl.end());
    EXPECT_EQ(*(first_po - 1), "pl_pl");
    EXPECT_TRUE(std::all_of(first_po, pl.end(), [](const std::string& c) { return c.starts_with("po_"); }));
    const auto& clf = group_tables("CLF");
    EXPECT_EQ(clf.front(), "ac_ac");
    EXPECT_EQ((std::vector<std::string>(clf.end() - 2, clf.end())), (std::vector<std::string>{"fm_vm", "fm_cv"}));
    // Paired counters need the header table rebuilt before its lines.
    auto before = [](const std::vector<std::string>& v, const char* a, const char* b) {
        return std::find(v.begin(), v.end(), a) < std::find(v.begin(), v.end(), b);
    };
    EXPECT_TRUE(before(group_tables("SP"), "so_td", "so_tc"));
    EXPECT_TRUE(before(group_tables("SP"), "sp_ph", "sp_dh"));
    EXPECT_TRUE(before(group_tables("SL"), "sl_th", "sl_td"));
    EXPECT_TRUE(before(group_tables("SC"), "sc_sf", "sc_st"));
    EXPECT_TRUE(before(clf, "ac_em", "ac_es"));
    EXPECT_TRUE(before(clf, "ac_rh", "ac_rd"));

    EXPECT_TRUE(group_tables("XX").empty());
    EXPECT_TRUE(group_tables("sl").empty());
    EXPECT_TRUE(group_tables("").empty());
}

TEST_F(LayoutsTest, CountersReadCodeFieldsOfTheirTable) {
    std::set<int> slots;
    for (const db::TableDef* t : L.all()) {
        for (const auto& c : t->counters) {
            SCOPED_TRACE(t->code + " slot " + std::to_string(c.slot));
            EXPECT_GT(c.slot, 0);
            slots.insert(c.slot);
            ASSERT_GE(t->field_index(c.field), 0);
            EXPECT_EQ(t->field(c.field).type, db::FieldType::Text);
            ASSERT_GE(c.order, 0);
            ASSERT_LE(static_cast<size_t>(c.order), t->index_keys.size());
            if (c.order == 0) {
                EXPECT_FALSE(c.note.empty()) << "a counter read in stored sequence needs its rule in words";
            } else {
                // The order whose last record is taken must sort by the code first.
                EXPECT_TRUE(t->index_keys[c.order - 1].starts_with(c.field));
            }
        }
    }
    // Both e-mail history tables and both saved-report tables write one shared slot.
    EXPECT_EQ(L.get("ac_em").counters.at(0).slot, L.get("ac_es").counters.at(0).slot);
    EXPECT_EQ(L.get("ac_rh").counters.at(0).slot, L.get("ac_rd").counters.at(0).slot);
    EXPECT_EQ(L.get("nl_th").counters.size(), 2u);
    EXPECT_TRUE(L.get("sl_th").counters.empty());
    EXPECT_TRUE(L.get("po_th").counters.empty());
    EXPECT_EQ(slots.size(), 45u);  // 47 counters, slots 202 and 217 written twice
}

// Builds a record of `table` with the given fields set (texts padded to their width).
std::vector<Value> record(const db::TableDef& t, const std::map<std::string, Value>& values) {
    std::vector<Value> r;
    for (const auto& f : t.fields) r.push_back(f.blank_value());
    for (const auto& [name, v] : values) {
        const auto& f = t.field(name);
        Value x = v;
        if (f.type == db::FieldType::Text && v.kind() == Value::Kind::Text) {
            std::string s = v.text();
            s.resize(static_cast<size_t>(f.width), ' ');
            x = Value(s);
        }
        r[static_cast<size_t>(t.field_index(name))] = x;
    }
    return r;
}

std::string key_of(const char* table, int order, const std::map<std::string, Value>& values, int code_size = 20) {
    const db::TableDef& t = db::Layouts::instance().get(table);
    auto r = record(t, values);
    db::KeyContext ctx;
    ctx.record = &r;
    ctx.stock_code_size = code_size;
    return t.keys.at(static_cast<size_t>(order - 1))->evaluate(ctx).text();
}

TEST_F(LayoutsTest, SampleKeysSortAsTheLedgersExpect) {
    // A two-digit type sorts after a one-digit one on the same date.
    Date d = Date::from_ymd(2024, 3, 1);
    EXPECT_LT(key_of("sl_th", 3, {{"th_tdate", d}, {"th_type", Value(Decimal::parse("2"))}}),
              key_of("sl_th", 3, {{"th_tdate", d}, {"th_type", Value(Decimal::parse("13"))}}));
    // The part code is the last code-size characters of the twenty-character stock code.
    EXPECT_EQ(key_of("sc_sf", 5, {{"sf_sku", "ABCFILTER9"}}, 17), "FILTER9          ");
    // Unit cost with a cost-per of 0 counts the cost-per as 1.
    EXPECT_EQ(key_of("sc_mc", 5, {{"mc_mcode", "P1"}, {"mc_lcost", Value(Decimal::parse("12.6"))},
                                  {"mc_costper", Value(Decimal::parse("0"))}}),
              std::string("P1") + std::string(18, ' ') + "          13");
    // Open orders (status below 6) come first; within them the higher order code first.
    std::string open_hi = key_of("so_th", 5, {{"th_status", Value(Decimal::parse("5"))}, {"th_ocode", "      20"}});
    std::string open_lo = key_of("so_th", 5, {{"th_status", Value(Decimal::parse("5"))}, {"th_ocode", "       3"}});
    std::string closed = key_of("so_th", 5, {{"th_status", Value(Decimal::parse("6"))}, {"th_ocode", "       1"}});
    EXPECT_LT(open_hi, open_lo);
    EXPECT_LT(open_lo, closed);
    // Make and model compare in capitals; a vehicle without a test date sorts first.
    EXPECT_EQ(key_of("gw_dt", 1, {{"dt_make", "Ford"}, {"dt_model", "Ka"}}),
              key_of("gw_dt", 1, {{"dt_make", "FORD"}, {"dt_model", "KA"}}));
    EXPECT_LT(key_of("gw_dt", 4, {{"dt_make", "ZZ"}}), key_of("gw_dt", 4, {{"dt_test", d}, {"dt_make", "AA"}}));
}

}  // namespace
}  // namespace acc::data
