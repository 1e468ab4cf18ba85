// Kits: the bill of materials with what the components allow, and the build as one stock
// document: its movements, costs, refusals, and a build refused under another's lock.
#include <gtest/gtest.h>

#include "frame/procs/record_holds.h"
#include "stock/sc_relations.h"
#include "support/held_elsewhere.h"
#include "support/stock_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_mh = data::sc_mh;
namespace sc_xr = data::sc_xr;

// Checks a kit's worked-out figures and the movements, stock and costs that a build leaves. Each
// test starts with a kit of 1.5 X and 2 Y, and 10 of each component in stock at 2.00 and 3.00.
// Builds go through sc_build_kits, which answers with the reference of the document it wrote, and
// kit_moves turns that document's movements into text for comparison. The refusal tests count
// movements and headers afterwards to show that a build is written whole or not at all.
class KitTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        book().state.get<frame::LockPatience>().half_seconds = 1;
        kit = add_item("KIT");
        x = add_item("X");
        y = add_item("Y");
        receive(x, "10", "2.00");
        receive(y, "10", "3.00");
        // X is linked before Y, and the tests rely on that order for the figures and for the
        // movements of a build.
        sc_add_link(book(), kit_component, kit, x, n("1.5")).value();
        sc_add_link(book(), kit_component, kit, y, Decimal(2)).value();
    }
    // Gives one line per movement: code, quantity, cost, cost price/per and account. Reading by
    // movement reference keeps the order in which they were numbered.
    std::vector<std::string> kit_moves(const std::string& href) {
        std::vector<std::string> v;
        db::Cursor& mo = table("sc_mo");
        mo.set_order(sc_mo::by_mref);
        mo.scan("", [&](db::Cursor& r) {
            // The scan runs over the whole table, so movements of other documents, such as the
            // opening receipts, are dropped here.
            if (r.text(sc_mo::mo_href) == href)
                v.push_back(r.trimmed(sc_mo::mo_sku) + " " + r.number(sc_mo::mo_qty).to_string(2) + " " +
                            r.number(sc_mo::mo_cost).to_string(2) + " " + r.number(sc_mo::mo_cstprc).to_string(2) +
                            "/" + r.number(sc_mo::mo_cstper).to_string(2) + " " + text::trim(r.text(sc_mo::mo_acode)));
            return true;
        });
        return v;
    }
    std::string kit, x, y;
};

TEST_F(KitTest, FiguresAndABuildOfThreeKits) {
    KitFigures f = sc_kit_figures(book(), kit);
    ASSERT_EQ(f.components.size(), 2u);
    EXPECT_EQ(f.components[0].sku, "X");
    EXPECT_EQ(f.components[0].unit_cost, Decimal(2));
    // 2 Y at 3.00 make 6.00. With 1.5 X at 2.00, another 3.00, a kit costs 9.00.
    EXPECT_EQ(f.components[1].kit_cost, Decimal(6));
    EXPECT_EQ(f.cost, Decimal(9));
    EXPECT_EQ(f.max_kits, Decimal(5));  // X covers 6, Y 5

    const std::string href = sc_build_kits(book(), kit, Decimal(3), d(2025, 4, 1)).value();
    db::Cursor& mh = record(sc_mh::by_href, href);
    EXPECT_EQ(mh.integer(sc_mh::mh_type), kit_build);
    EXPECT_EQ(mh.text(sc_mh::mh_acode), kit);
    EXPECT_EQ(mh.trimmed(sc_mh::mh_source), "SC");
    EXPECT_EQ(table("sc_mh").count(), 1);
    // Components in link order, then the kit at the components' whole cost for three.
    EXPECT_EQ(kit_moves(href), (std::vector<std::string>{"X -4.50 9.00 9.00/4.50 " + text::trim(kit),
                                                         "Y -6.00 18.00 18.00/6.00 " + text::trim(kit),
                                                         "KIT 3.00 27.00 27.00/3.00 "}));
    EXPECT_EQ(stock(kit), Decimal(3));
    // 4.5 X at 2.00 and 6 Y at 3.00 give 9.00 + 18.00 = 27.00 for the three kits. X began at
    // 20.00, so 11.00 stays with it.
    EXPECT_EQ(total_cost(kit), Decimal(27));
    EXPECT_EQ(total_cost(x), n("11.00"));
    // The figures follow the build.
    f = sc_kit_figures(book(), kit);
    // 5.5 X still cover 3 kits but 4 Y cover 2, so Y sets the limit.
    EXPECT_EQ(f.max_kits, Decimal(2));
}

TEST_F(KitTest, RefusedBuildsWriteNothing) {
    const std::string loose = add_item("LOOSE", {{sc_st::st_control, Value("N")}});
    const std::string empty = add_item("EMPTY");
    // Gives the uncontrolled kit a component in stock, so the missing stock control is what
    // refuses it.
    sc_add_link(book(), kit_component, loose, x, Decimal(1)).value();
    struct Case {
        std::string kit;
        const char* kits;
        std::string reason;
    };
    // 6 is one more than the 5 kits that Y allows.
    const std::vector<Case> cases = {
        {kit, "-1", kit_text::negative},
        {kit, "6", kit_text::not_enough},
        {loose, "1", kit_text::not_controlled},
        {empty, "1", kit_text::no_components},
    };
    const int64_t moves = count("sc_mo");
    for (const Case& c : cases) {
        const Result<std::string> built = sc_build_kits(book(), c.kit, n(c.kits), d(2025, 4, 1));
        ASSERT_FALSE(built) << c.reason;
        EXPECT_EQ(built.reason(), c.reason);
    }
    // A kit holding itself (written past the link call) is refused too.
    table("sc_xr").append({{sc_xr::xr_type, Value("K")}, {sc_xr::xr_scode, Value(kit)}, {sc_xr::xr_xcode, Value(kit)},
                           {sc_xr::xr_qty_req, Value(Decimal(1))}});
    // Puts the kit itself in stock, so that the refusal is for the kit holding itself and not for
    // a shortage. This receipt is the one extra movement counted below.
    receive(kit, "5", "1.00");
    EXPECT_EQ(sc_build_kits(book(), kit, Decimal(1), d(2025, 4, 1)).reason(), link_text::kit_itself);
    EXPECT_EQ(count("sc_mo"), moves + 1);
    EXPECT_EQ(count("sc_mh"), 0);
    // Nothing to build writes nothing either.
    EXPECT_EQ(sc_build_kits(book(), kit, Decimal(0), d(2025, 4, 1)).value(), "");
    change([](frame::CompanyContext& co) { co.user_profile[5] = '2'; });
    EXPECT_FALSE(sc_build_kits(book(), kit, Decimal(1), d(2025, 4, 1)));
    EXPECT_EQ(count("sc_mh"), 0);
}

// The lock is on Y, the second component. X's unchanged stock shows that its part of the build
// isn't kept when a later component can't be had.
TEST_F(KitTest, AComponentHeldElsewhereRefusesTheWholeBuild) {
    auto holder = acc::testing::held_elsewhere(environment().folders(), sc_st::by_code, y);
    const Result<std::string> built = sc_build_kits(book(), kit, Decimal(2), d(2025, 4, 1));
    ASSERT_FALSE(built);
    EXPECT_EQ(stock(x), Decimal(10));
    EXPECT_EQ(stock(kit), Decimal(0));
    EXPECT_EQ(count("sc_mh"), 0);
    // The holder must let go before the same build is tried again; 2 kits then take 4 Y and leave
    // 6.
    holder.reset();
    EXPECT_TRUE(sc_build_kits(book(), kit, Decimal(2), d(2025, 4, 1)));
    EXPECT_EQ(stock(y), Decimal(6));
}

}  // namespace
}  // namespace acc::stock::testing
