// The sales document window's posting fixture: a company with debtors, sales, stock and
// cost-of-sales accounts, the analysis codes GOODS and SERVICE, tax code 1 at 20%, the
// invoice and delivery note layouts and a PDF device, the customer HAR001 on 30 days and
// 10 widgets received at 4.00; `ready` opens a new document filled with a stock line and a
// service line, its output selector set to a PDF file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "company/default_layouts.h"
#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/layout/layout_output.h"
#include "frame/layout/layout_preview.h"
#include "frame/procs/dates.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_devices.h"
#include "sales/windows/sl_tran_invoice.h"
#include "sales/windows/sl_windows.h"
#include "stock/sc_proc.h"
#include "support/nominal_fixture.h"
#include "support/sales_check.h"
#include "support/stock_check.h"

namespace acc::sales::testing {

namespace TH = data::sl_th;
namespace ST = data::ac_st;
// Builds a sales and stock company, opens the document window on it with lines already filled, and
// checks both ledgers when the test ends. SetUp lays down tables, settings, layouts, the output
// device, the customer and the widget stock, and keeps the generated codes in members that the
// helpers use. ready chains open, fill and device, then queues the file name for the output. fill
// writes straight into the window's document, so its line prices, costs and tax rate have to agree
// with what SetUp stored.
inline Decimal n(const char* t) { return Decimal::parse(t); }
using forms::Answer;

class InvoiceActionsTest : public nominal::testing::NominalTest {
protected:
    void SetUp() override {
        NominalTest::SetUp();
        register_sales_windows(registry);
        app->set_error_hook(
            [](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_to", "sl_ta", "sl_sd", "sl_da", "gw_jh",
                              "sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc", "sc_sp",
                              "em_ed", "ac_wp", "ac_dl", "sys_co", "sys_us", "ac_dt", "pl_ac", "pl_th"}) {
            // Each table is opened as soon as it is created, because the code below fetches
            // cursors with ds->get, which expects an open table.
            create(t);
            ds->open(t);
        }
        // The text and number helpers go to a slot by record number, so the rows have to be there
        // first.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 460;) st.append({});
        stock_ac = add_account("1001", "Stock", nominal::asset);
        cost_of_sales = add_account("5000", "Cost of sales", nominal::expense);
        text(ST::sl_debtors_control, debtors);
        text(ST::nl_default_sales_analysis, sales);
        text(ST::sl_minimum_postings, "N");
        text(ST::sl_edit_flags, "YYYY");
        for (int slot : {frame::counter::sl_transaction.number, frame::counter::sc_movement.number,
                         frame::counter::sc_item.number, frame::counter::sc_document.number})
            set_slot(slot, 1);
        // The other counters start at 1, so a document number from 1042 on cannot be confused with
        // a transaction code in a test.
        number(frame::counter::sl_invoice.number, 1042);
        number(24, 1);  // Payment opens the regular payment window
        number(ST::sc_cost_method.number, stock::fifo);
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods")},
                                 {"cd_ncode1", Value(sales)}, {"cd_ncode3", Value(stock_ac)},
                                 {"cd_ncode4", Value(cost_of_sales)}, {"cd_rate1", Value(Decimal(1))}});
        // SERVICE has no stock or cost of sales account, unlike GOODS; the line fill gives it
        // carries no stock item.
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("SERVICE")}, {"cd_desc", Value("Services")},
                                 {"cd_ncode1", Value(sales)}, {"cd_rate1", Value(Decimal(3))}});
        // The trailing slash matters: file names are appended to this path as they are.
        const std::string layouts = root + "/layouts/";
        std::filesystem::create_directories(layouts);
        app->program.reptemp_path = root + "/temp/";
        std::filesystem::create_directories(app->program.reptemp_path);
        app->program.date = Date::from_ymd(2025, 3, 14);
        const std::vector<std::string> periods = frame::account_periods(book());
        change([&](frame::CompanyContext& c) {
            c.app_prds = periods;
            c.app_layout_path = layouts;
            c.app_company = "Hartley Supplies Ltd";
            c.app_sl_code = "S/L";
            c.app_istax = true;
            c.app_tax_level = {"VAT", "", "", ""};
            auto& rates = c.app_tax_tables.app_tax_rate;
            // Index 1 is the tax code the lines carry. fill works out its tax with a fixed 20, so
            // a change of rate here must be made there too.
            rates[1].rate[0] = Decimal(20), rates[1].ncode[0] = tax, rates[1].desc = "Standard";
        });
        app->apply_folders();
        for (const char* name : {"sli00001.json", "sld00003.json"}) {
            const company::DefaultLayout* l = company::find_default_layout(name);
            ASSERT_TRUE(frame::layout::save_layout(l->layout, layouts + name).ok());
            // The three-character layout type is split over two fields: a type XYZ would be stored
            // as XY and Z.
            ds->get("ac_dl").append({{"dl_code", Value(l->code)}, {"dl_type1", Value(l->type.substr(0, 2))},
                                     {"dl_type2", Value(l->type.substr(2, 1))}, {"dl_type3", Value("P")},
                                     {"dl_desc", Value(l->desc)}});
        }
        ds->get("sys_co").append({{"co_company", Value(text::pad_right("DEMO", 8))},
                                  {"co_name", Value("Hartley Supplies Ltd")}});
        // Stands in for a PDF writer: each non-empty text item becomes one line of a plain text
        // file, page by page, so a test can read the output back and search it.
        frame::layout::plug_layout_devices(*app, {[this](const output::DrawnDocument& doc, const std::string& path) {
                                               std::ofstream f(path);
                                               for (const auto& page : doc.pages)
                                                   for (const auto& item : page.items)
                                                       if (!item.text.empty()) f << item.text << "\n";
                                               return output::OutputResult::success();
                                           }});
        frame::app_get_report_types(*app);
        // The key is eight wide, seven blanks and a 1, and is matched with its padding; tests
        // should pass this member and not a bare 1.
        acode = "       1";
        ds->get("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value("HAR001")},
                                 {"ac_name", Value("Harrow Garden Centre")}, {"ac_status", Value(Decimal(1))},
                                 {"ac_termst", Value(Decimal(2))}, {"ac_terms", Value(Decimal(30))},
                                 {"ac_curr", Value("GBP")}});
        widget = stock::sc_create_stock_item(book(), "WIDGET", "Garden widget").value();
        db::Cursor& st = ds->get("sc_st");
        // The order must be set before the seek, and the seek leaves the cursor on the row that
        // replace changes. If the item is not found, the assertion leaves SetUp before another row
        // is overwritten.
        st.set_order(data::sc_st::by_code);
        ASSERT_TRUE(st.seek_exact(widget));
        st.replace({{"st_control", Value("Y")}, {"st_retail", Value(Decimal(25))}, {"st_retper", Value(Decimal(1))}});
        stock::StockMove m;
        m.cscode = widget;
        m.type = stock::received_from_supplier;
        // Ten at 4.00 put 40.00 into stock. This is the single receipt, so a sale of 3 costs 12.00
        // under FIFO, which is the cost fill puts on its line.
        m.quantity = Decimal(10);
        m.cost_price = Decimal(4);
        m.sell_price = Decimal(25);
        m.date = Date::from_ymd(2025, 3, 1);
        stock::sc_put_stock(book(), m);
    }
    void TearDown() override {
        // The application lets go of what it holds before the checks read the tables; the base
        // teardown follows them, as they need the environment.
        app->release_all();
        acc::testing::expect_sales_consistent(environment(), {});
        acc::testing::expect_stock_consistent(environment(), {});
        NominalTest::TearDown();
    }
    void text(data::TextSlot slot, const std::string& v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace(slot.field_name(), Value(v));
    }
    // Writes the numeric field alone, so any text in the same slot stays. Like text, it moves the
    // shared ac_st cursor of ds.
    void number(int slot, int v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(Decimal(v)));
    }
    // Devices are numbered from 1. An unknown code records a failure but does not stop the test,
    // which carries on with 0.
    int device(const std::string& code) {
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == code) return i;
        ADD_FAILURE() << "no device " << code;
        return 0;
    }

    // Gives null when no form came back, when the form closed itself while opening, or when it is
    // of another class. For a new document, code is the customer's account code, as ready passes
    // it.
    sl_tran_invoice* open(const std::string& mode, const std::string& code) {
        forms::Form* f = app->open("sl_tran_invoice_2", {Value(mode), Value(code)});
        return f && app->is_open(f) ? dynamic_cast<sl_tran_invoice*>(f) : nullptr;
    }
    // Fills the lines the grid would: 3 widgets at 25 (cost 4 each) and 2 hours of service
    // at 40, tax code 1 at 20%; a credit note's quantities (sign -1) come back.
    void fill(sl_tran_invoice& w, int sign = 1) {
        // The focus leaves the grid first: a cell left later checks what it shows.
        app->set_focus(w["Page.Text.Text3"]);
        Document& doc = w.document();
        // Enters a line and adds it to the totals. The widgets make 3 x 25 = 75.00 with 15.00 tax,
        // the service 2 x 40 = 80.00 with 16.00, so the document comes to 155.00 and 31.00 tax.
        // With sign -1 quantities, amounts and tax turn negative while the price stays positive.
        // Totals are added to what is there, so the document must be new: a second call would
        // double them.
        auto line = [&](int k, const char* qty, const char* each, const char* desc, const char* sanal) {
            DocLine& l = doc.line(k);
            l.qty = n(qty) * Decimal(sign), l.each = n(each), l.amount = (l.qty * l.each).round(2);
            l.desc = desc, l.sanal = sanal, l.taxcode = "1 ";
            const Decimal t = (l.amount * Decimal(20) / Decimal(100)).round(2);
            doc.tax_anal[1].cgoods += l.amount, doc.tax_anal[1].goods += l.amount;
            doc.tax_anal[1].ctax[0] += t, doc.tax_anal[1].tax[0] += t;
            doc.value += l.amount, doc.tax += t;
            return &l;
        };
        DocLine* s = line(1, "3", "25", "Garden widget", "GOODS");
        s->scode = widget;
        // The shared ident ties the stock line to its cost line; the increment leaves the next
        // number free for another line.
        s->ident = doc.ident++;
        CostLine& c = doc.costs_array[0];
        // The cost follows the sign of the quantity, 12 or -12, while the unit cost stays 4.
        c.qty = Decimal(3 * sign), c.each = Decimal(4), c.value = Decimal(12 * sign), c.ident = s->ident, c.scode = widget;
        c.sanal = "GOODS", c.desc = "Garden widget", c.cmeth = "I";
        doc.costs_top = 1;
        line(2, "2", "40", "Fitting service", "SERVICE");
        // Comes last, once lines, costs and totals agree, because the document was changed without
        // going through the window's controls.
        w.check_ok();
    }
    // A new document of `mode` filled as fill() does, its output selector `selector` set to a
    // PDF file and the file name the next output asks for answered with `pdf`.
    sl_tran_invoice* ready(const std::string& mode, const std::string& selector, const std::string& pdf) {
        // The sign is left at 1, so a credit note test calls open and fill itself. Null means the
        // window did not open, and the caller must check for it.
        sl_tran_invoice* w = open(mode, acode);
        if (!w) return nullptr;
        fill(*w);
        w->get<ui::documentoutput>("Page.Text." + selector).report_type_current = device(frame::device::file_pdf);
        // The answer has to be waiting before the output asks for a file name.
        ui.answer_file(pdf);
        return w;
    }
    // The cursor belongs to the session s, so it must not be used after s is gone. A code that is
    // not found records a failure and still returns the cursor.
    db::Cursor& header_of(db::DataSession& s, const std::string& code) {
        db::Cursor& th = s.is_open("sl_th") ? s.get("sl_th") : s.open("sl_th");
        th.set_order(TH::by_code);
        EXPECT_TRUE(th.seek_exact(code)) << code;
        return th;
    }
    int64_t count(const char* table) {
        // A session of its own leaves the cursors of ds where they were.
        db::DataSession s(environment());
        return s.open(table).count();
    }

    std::string acode, widget, stock_ac, cost_of_sales;
};

}  // namespace acc::sales::testing
