// The picker of an account's orders: a supplier's purchase orders and a customer's sales
// orders as text, newest first, a page at a time; the order clicked handed back; an
// unknown account told through the warnings, the picker gone.
#include <gtest/gtest.h>

#include "data/tables_so_sp.h"
#include "purchase/po_records.h"
#include "purchase/windows/find_order.h"
#include "purchase/windows/pl_windows.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::SalesLedgerTest;

// Fenwick's purchase orders 10 (on order), 11 (older), 12 (a preview copy), 13 (a status
// of no text) and 14 (the same day as 10); one of Greystone; sales orders of Customer 1.
class FindOrder : public SalesLedgerTest {
protected:
    // The tables are created and opened before order() and the loop below append to them, and the
    // windows are registered before a test calls the picker by name.
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_purchase_windows(registry);
        for (const char* t : {"po_th", "so_th"}) {
            create(t);
            ds->open(t);
        }
        // Orders 10 and 14 share 1 March on purpose: 10 is appended first, yet the picker must
        // list 14 above it. Statuses 0 and 8 both come out as "Unknown?", and Greystone's order 15
        // must stay out of Fenwick's list.
        order(s1, "10", on_order, d(2025, 3, 1), "Copier paper", "120.50");
        order(s1, "11", not_yet_on_order, d(2025, 2, 1), "Envelopes", "8.00");
        order(s1, "12", 0, d(2025, 3, 2), "Preview", "1.00");
        order(s1, "13", 8, d(2025, 1, 9), "Odd", "2.00");
        order(s1, "14", completed, d(2025, 3, 1), "Card", "1234.00");
        order(s2, "15", on_order, d(2025, 1, 5), "Haulage", "99.00");
        // The list's type is deduced from the first entry, so std::tuple is spelled there and the
        // braced entries after it convert to it. Order 503 is the newest but belongs to c2; if the
        // account were ignored it would head the list expected for c1.
        for (auto [acode, code, odate, desc, value] :
             {std::tuple{c1, "501", d(2025, 2, 3), "Job: gate", "50.00"}, {c1, "502", d(2025, 3, 3), "Fence", "75.25"},
              {c2, "503", d(2025, 3, 4), "Other", "1.00"}})
            ds->get("so_th").append({{"th_ocode", Value(order_code(code))}, {"th_acode", Value(acode)},
                                     {"th_odate", Value(odate)}, {"th_status", Value(Decimal(1))},
                                     {"th_desc", Value(desc)}, {"th_value", Value(Decimal::parse(value))}});
    }
    void order(const std::string& acode, const std::string& code, int status, Date odate, const char* desc,
               const char* value) {
        // The amount goes into th_value while th_cvalue is a constant 1, so a picker that read the
        // wrong field would show 1.00 where 120.50 is expected for order 10.
        ds->get("po_th").append({{"th_pcode", Value(order_code(code))}, {"th_acode", Value(acode)},
                                 {"th_status", Value(Decimal(status))}, {"th_odate", Value(odate)},
                                 {"th_desc", Value(desc)}, {"th_value", Value(Decimal::parse(value))},
                                 {"th_cvalue", Value(Decimal(1))}});
    }
    // The caption and rows shown when the picker opens on this account; `then` acts on it.
    std::vector<std::string> rows(const char* ledger, const std::string& acode,
                                  const std::function<void(forms::Form&)>& then = {}) {
        std::vector<std::string> shown;
        // The handler has to be in place before the call below, because the picker is modal and
        // the call returns after it has closed. The captured locals are still alive while it runs.
        ui.on_modal("find_order", [&](forms::Form& f) {
            shown.push_back(f.caption());
            auto& list = f.get<forms::ListBox>("list1");
            for (int i = 1; i <= list.row_count(); ++i) shown.push_back(list.row(i));
            // A script passed as `then` must close the picker itself, by a row or by Cancel;
            // without a script Cancel is clicked here.
            if (then) then(f);
            else app->click(f["cmd_cancel"]);
        });
        result = app->call("find_order", {Value(ledger), Value(acode)});
        return shown;
    }
    // What the picker handed back in the latest rows() call: the chosen order's code, or an empty
    // string after Cancel.
    Value result;
};

TEST_F(FindOrder, TheAccountsOrdersNewestFirst) {
    const std::vector<std::string> purchases = {
        "Purchase Orders for Fenwick Paper Mills",
        "02/03/25  Unknown?      12      Preview                       1.00      12",
        "01/03/25  Completed     14      Card                      1,234.00      14",
        "01/03/25  On Order      10      Copier paper                120.50      10",
        "01/02/25  Not On Order  11      Envelopes                     8.00      11",
        "09/01/25  Unknown?      13      Odd                           2.00      13",
    };
    // The first element compared is the caption, so a wrong account name fails here as well as a
    // wrong row or order.
    EXPECT_EQ(rows("P", s1), purchases);
    EXPECT_EQ(result, Value(std::string()));
    // A customer's sales orders, each status told apart by its number.
    ds->get("so_th").set_order(data::so_th::by_account_date);
    // In account and date order the top record is c1's order 501 of 3 February, ahead of 502 of 3
    // March. Giving it status 12 leaves 502 on status 1, so the two rows must show different
    // numbers.
    ds->get("so_th").go_top();
    ds->get("so_th").replace("th_status", Value(Decimal(12)));
    const std::vector<std::string> sales = {
        "Sales Orders for Abbott Office Supplies",
        "03/03/25  Status 1      502     Fence                        75.25     502",
        "03/02/25  Status 12     501     Job: gate                    50.00     501",
    };
    EXPECT_EQ(rows("S", c1), sales);
}

TEST_F(FindOrder, AClickedRowIsHandedBackAndAnUnknownAccountIsTold) {
    rows("P", s1, [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("list1");
        // Index 0 means that no row is selected. The click must then leave the picker open, or the
        // select_row below would have nothing to act on.
        list.set_list_index(0);
        app->click(list);
        EXPECT_TRUE(app->is_open(&f)) << "nothing clicked";
        // Newest first, the rows are 12, 14, 10, 11 and 13, so row 3 is order 10.
        app->select_row(list, 3);
    });
    EXPECT_EQ(result, Value(order_code("10")));
    app->errors.warnings_shown = true;
    for (auto [ledger, told] : {std::pair{"P", "Supplier details not found?"}, {"S", "Customer details not found?"}}) {
        ui.expect_message(told, forms::Answer::Ok);
        // The code is padded to eight characters like a stored account code, so the lookup fails
        // because no such account exists and not because of its width.
        EXPECT_EQ(app->call("find_order", {Value(ledger), Value("     999")}), Value(std::string()));
    }
}

TEST_F(FindOrder, AnAccountWithManyOrdersIsReadPageByPage) {
    // Orders 100 to 119 fall on 1 to 20 February, one a day; with order 15 of 5 January, Greystone
    // has 21.
    for (int i = 0; i < 20; ++i) order(s2, std::to_string(100 + i), on_order, d(2025, 2, 1 + i), "More", "1.00");
    rows("P", s2, [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("list1");
        EXPECT_EQ(list.row_count(), find_order::page_rows);
        EXPECT_TRUE(list.row(1).ends_with("     119"));
        app->click(f["cmd_page_down"]);
        // The second page takes what the first left over, which holds while page_rows is at least
        // 11 and below 21. Order 119 opens page one as the newest, and order 15 closes page two as
        // the oldest.
        EXPECT_EQ(list.row_count(), 21 - find_order::page_rows);
        EXPECT_TRUE(list.row(list.row_count()).ends_with("      15"));
        EXPECT_FALSE(f["cmd_page_down"].enabled());
        app->click(f["cmd_cancel"]);
    });
}

}  // namespace
}  // namespace acc::purchase
