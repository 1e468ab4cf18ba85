// The picker of a supplier's purchase orders: its rows as text by status set, oldest
// first, a page at a time; the order clicked handed back; the supplier asked for when
// none is given; an unknown supplier told.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "purchase/po_records.h"
#include "purchase/windows/find_purchase_order.h"
#include "purchase/windows/find_supplier.h"
#include "purchase/windows/pl_windows.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::SalesLedgerTest;

// Fenwick's orders 10 (on order), 11 (not yet on order, older), 12 (a preview copy)
// and 13 (completed); an order of Greystone.
class FindPurchaseOrder : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        create("po_th");
        ds->open("po_th");
        // Orders 10 and 13 share 1 March, and the list must keep 10 before 13. Order 12 has status
        // 0, which the picker leaves out unless that status is asked for.
        order(s1, "10", on_order, d(2025, 3, 1), "Copier paper", "120.50");
        order(s1, "11", not_yet_on_order, d(2025, 2, 1), "Envelopes", "8.00");
        order(s1, "12", 0, d(2025, 3, 2), "Preview", "1.00");
        order(s1, "13", completed, d(2025, 3, 1), "Card", "1234.00");
        order(s2, "14", on_order, d(2025, 1, 5), "Haulage", "99.00");
    }
    void order(const std::string& acode, const std::string& code, int status, Date odate, const char* desc,
               const char* cvalue) {
        // The due date is set 14 days after the order date, so an order of 1 March shows 15/03/25
        // in the second column. The amount goes into th_cvalue and th_value is left unset, so the
        // amount shown has to come from th_cvalue.
        ds->get("po_th").append({{"th_pcode", Value(order_code(code))}, {"th_acode", Value(acode)},
                                 {"th_status", Value(Decimal(status))}, {"th_odate", Value(odate)},
                                 {"th_ddate", Value(odate.add_days(14))}, {"th_desc", Value(desc)},
                                 {"th_cvalue", Value(Decimal::parse(cvalue))}});
    }
    // The rows shown when the picker opens with these parameters; `then` acts on it.
    std::vector<std::string> rows(std::vector<Value> params, const std::function<void(forms::Form&)>& then = {}) {
        std::vector<std::string> shown;
        // Registered before the call, which runs the picker to its end. The rows are copied first,
        // so a script that pages or closes the picker does not change what rows() returns.
        ui.on_modal("find_purchase_order", [&](forms::Form& f) {
            auto& list = f.get<forms::ListBox>("list1");
            for (int i = 1; i <= list.row_count(); ++i) shown.push_back(list.row(i));
            if (then) then(f);
            else app->click(f["cmd_cancel"]);
        });
        // The parameters go through as given, which lets a test leave out the statuses, or the
        // supplier too.
        result = app->call("find_purchase_order", params);
        return shown;
    }
    // The order code handed back by the latest rows() call, or an empty string when the picker was
    // cancelled.
    Value result;
};

TEST_F(FindPurchaseOrder, TheSuppliersOrdersOfTheStatusSetOldestFirst) {
    const std::string r10 = "01/03/25  15/03/25  10      Copier paper                120.50  On Order               "
                            "      10";
    const std::string r11 = "01/02/25  15/02/25  11      Envelopes                     8.00  Not On Order           "
                            "      11";
    const std::string r12 = "02/03/25  16/03/25  12      Preview                       1.00  Unknown?               "
                            "      12";
    const std::string r13 = "01/03/25  15/03/25  13      Card                      1,234.00  Completed              "
                            "      13";
    struct Case {
        const char* statuses;
        std::vector<std::string> shown;
    };
    // An empty set stands for the usual orders, without the status 0 copy. Otherwise the string is
    // a set of status digits: "23" finds order 10, "0" finds the preview copy 12, and "5" matches
    // none of Fenwick's orders, so the picker opens empty.
    const Case cases[] = {
        {"", {r11, r10, r13}},
        {"23", {r10}},
        {"0", {r12}},
        {"5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statuses);
        EXPECT_EQ(rows({Value(s1), Value(c.statuses)}), c.shown);
        EXPECT_EQ(result, Value(std::string()));
    }
}

TEST_F(FindPurchaseOrder, AClickedRowIsHandedBackAndEmptyListSpaceIsNot) {
    rows({Value(s1)}, [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("list1");
        // With index 0 no row is selected, so a click on the list must neither close the picker
        // nor hand a code back.
        list.set_list_index(0);
        app->click(list);
        EXPECT_TRUE(app->is_open(&f)) << "nothing clicked";
        // Without a status set the list is the same as for an empty one: 11, 10, 13. Row 2 is
        // therefore order 10.
        app->select_row(list, 2);
    });
    EXPECT_EQ(result, Value(order_code("10")));
}

TEST_F(FindPurchaseOrder, WithoutASupplierItAsksAndAnUnknownOneIsTold) {
    // Asked, and cancelled: the picker closes at once.
    ui.on_modal("find_supplier", [&](forms::Form& f) { app->click(dynamic_cast<find_supplier&>(f).cancel_button()); });
    EXPECT_EQ(text_of(app->call("find_purchase_order", {Value(""), Value("2")})), "");
    // Cancelling the supplier picker must not be reported as a failed lookup. There may be no
    // message at all, so the pointer is tested before its text is read.
    EXPECT_TRUE(ui.last_message() == nullptr || ui.last_message()->message.text != "Supplier record could not be found?");
    // Asked, and Greystone chosen.
    ui.on_modal("find_supplier", [&](forms::Form& f) {
        // The cast to a reference throws if another kind of window was opened under this name,
        // which fails the test.
        auto& w = dynamic_cast<find_supplier&>(f);
        // Typing GRE stands the grid on Greystone, and the click on the grid then chooses it and
        // closes the supplier picker.
        app->type_as_user(w.code_box(), Value("GRE"));
        app->click(w.grid());
    });
    // The supplier is not passed at all here, where the first case passed an empty one; both must
    // lead to the question. The single row is Greystone's order 14.
    EXPECT_EQ(rows({}).size(), 1u);
    // An unknown supplier.
    EXPECT_EQ(text_of(app->call("find_purchase_order", {Value("NOBODY")})), "");
    EXPECT_EQ(ui.last_message()->message.text, "Supplier record could not be found?");
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
}

TEST_F(FindPurchaseOrder, ASupplierWithManyOrdersIsReadPageByPage) {
    // Twenty orders, one a day from 1 to 20 February, join order 14 of 5 January to make 21.
    for (int i = 0; i < 20; ++i) order(s2, std::to_string(100 + i), on_order, d(2025, 2, 1 + i), "More", "1.00");
    rows({Value(s2)}, [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("list1");
        EXPECT_EQ(list.row_count(), find_purchase_order::page_rows);
        // Oldest first, order 14 opens page one and order 119 of 20 February ends page two. The
        // second page holds the remaining 21 - page_rows rows, and page down is disabled there
        // because nothing follows.
        EXPECT_TRUE(list.row(1).ends_with("      14"));
        app->click(f["cmd_page_down"]);
        EXPECT_EQ(list.row_count(), 21 - find_purchase_order::page_rows);
        EXPECT_TRUE(list.row(list.row_count()).ends_with("     119"));
        EXPECT_FALSE(f["cmd_page_down"].enabled());
        app->click(f["cmd_cancel"]);
    });
}

}  // namespace
}  // namespace acc::purchase
