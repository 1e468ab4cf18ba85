// Test fixture of purchase order output: the sales document fixture's company with a
// supplier, an order on order of three lines (an item with the supplier's code, a text
// line, a line without code), the plain order layout in the layouts folder with its
// `ac_dl` row, and an e-mail delivery that records each message with its attachment's text
// (a test that sends through a mail server plugs its own).
//
//   class MyTest : public acc::purchase::testing::PoDocOutputTest {};
//   TEST_F(MyTest, ...) { choose(frame::device::view_text); po_print_order(*app, pcode, "L"); ... }
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables_pl_po.h"
#include "frame/company/company_key.h"
#include "purchase/po_records.h"
#include "support/doc_output_fixture.h"

namespace acc::purchase::testing {

namespace po_th = data::po_th;

class PoDocOutputTest : public sales::testing::DocOutputTest {
protected:
    void SetUp() override {
        DocOutputTest::SetUp();
        frame::layout::register_layout_windows(registry);
        for (const char* t : {"pl_ac", "po_th", "po_td", "pl_to"}) {
            create(t);
            ds->open(t);
        }
        const company::DefaultLayout* l = company::find_default_layout("poo00010.json");
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(frame::layout::save_layout(l->layout, layouts + "poo00010.json").ok());
        add_layout("PO", "O", "P", "00010", "Plain purchase order");
        ds->get("pl_ac").append({{"ac_acode", Value(supplier)},
                                 {"ac_accno", Value("BRO001")},
                                 {"ac_name", Value("Brookfield Pottery")},
                                 {"ac_addr1", Value("Kiln Yard")},
                                 {"ac_addr2", Value("Stoke")},
                                 {"ac_pcode", Value("ST1 2AB")},
                                 {"ac_email", Value("orders@brookfield.test")}});
        ds->get("po_th").append({{"th_pcode", Value(pcode)},
                                 {"th_status", Value(Decimal(on_order))},
                                 {"th_acode", Value(supplier)},
                                 {"th_desc", Value("Spring pots")},
                                 {"th_odate", Value(d(2025, 3, 10))},
                                 {"th_ddate", Value(d(2025, 3, 20))},
                                 {"th_curr", Value("GBP")},
                                 {"th_cvalue", Value(Decimal::parse("120.00"))},
                                 {"th_ctax", Value(Decimal::parse("20.00"))},
                                 {"th_cwho", Value("ANNA")},
                                 {"th_dept", Value("GARDEN")}});
        struct L {
            const char* qty;
            const char* desc;
            const char* each;
            const char* value;
            const char* sku;
        };
        const L lines[] = {{"8.00", "Terracotta pots", "10.00", "80.00", "TP-8"},
                           {"0", "Please deliver to the side gate", "0", "0", ""},
                           {"4.00", "Glazed urns", "5.00", "20.00", ""}};
        int n = 0;
        for (const L& x : lines)
            ds->get("po_td").append({{"td_pcode", Value(pcode)},
                                     {"td_line", Value(line_text(++n))},
                                     {"td_qty_ord", Value(Decimal::parse(x.qty))},
                                     {"td_desc", Value(x.desc)},
                                     {"td_ceach", Value(Decimal::parse(x.each))},
                                     {"td_cvalue", Value(Decimal::parse(x.value))},
                                     {"td_supsku", Value(x.sku)}});
        frame::report_engine(*app).delivery.email = [this](const frame::EmailMessage& m) {
            sent.push_back(m);
            std::ifstream f(m.attachment);
            std::stringstream text;
            text << f.rdbuf();
            attached.push_back(text.str());
            return true;
        };
    }
    void set_order(std::vector<db::Assignment> v) {
        db::Cursor& th = ds->get("po_th");
        th.set_order(po_th::by_code);
        ASSERT_TRUE(th.seek_exact(pcode));
        th.replace(v);
    }
    // A data key for the company, so bank details can be sealed.
    void set_slot_key() {
        set_str(data::ac_st::company_data_key.number,
                frame::seal_company_data_key(app->environment().folders().system, frame::make_company_data_key()));
    }
    std::string last_message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }
    frame::layout::app_report_preview* preview() {
        return app->stack().empty() ? nullptr : dynamic_cast<frame::layout::app_report_preview*>(app->stack().front());
    }

    const std::string supplier = text::pad_left("7", 8);
    const std::string pcode = order_code("123");
    std::vector<frame::EmailMessage> sent;
    std::vector<std::string> attached;
};

}  // namespace acc::purchase::testing
