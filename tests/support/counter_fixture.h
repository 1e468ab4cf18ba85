// The parts counter's test fixture: the sales document window's company with the
// counter's tables, the default counter account (customer c1) and the counter windows.
#pragma once

#include "counter/gw_proc.h"
#include "counter/windows/gw_part_sales_counter.h"
#include "data/tables_gw.h"
#include "stock/sc_proc.h"
#include "support/sl_tran_invoice_fixture.h"

namespace acc::counter::testing {

using acc::testing::change_company;
using forms::Answer;

class CounterTest : public sales::testing::InvoiceWindow {
protected:
    void SetUp() override {
        InvoiceWindow::SetUp();
        register_counter_windows(registry);
        for (const char* t : {"sc_rq", "sc_xr", "ac_im", "gw_pc", "gw_jh"}) {
            create(t);
            ds->open(t);
        }
        set_text(data::ac_st::gw_counter_account, c1);
        // The stock file is not empty: the counter opens on its first part.
        first_part = stock::sc_create_stock_item(book(), "AAA-FIRST", "First part on file").value();
        change_company(*app, [](frame::CompanyContext& c) { c.user_profile[11] = '0'; });
    }
    frame::Book book() { return app->book(*ds, "test"); }
    std::string first_part;
    gw_part_sales_counter* open_counter(const std::string& code = {}, bool wide = false) {
        std::vector<Value> p;
        if (!code.empty()) p.push_back(Value(code));
        forms::Form* f = app->open(wide ? "gw_part_sales_counter_2" : "gw_part_sales_counter_1", p);
        app->process_events();
        return f && app->is_open(f) ? dynamic_cast<gw_part_sales_counter*>(f) : nullptr;
    }
    void status(const std::string& acode, int s) { customer(acode).replace("ac_status", Value(Decimal(s))); }
    // A counter sale saved to finish later, with two lines; its code.
    std::string saved_sale(const std::string& hist = "W", int source = 2) {
        return stored({.hist = hist, .type = 1, .source = source});
    }
};

}  // namespace acc::counter::testing
