// Test fixture of sales document output: a session over a company with a customer, an
// invoice of three lines and two tax codes, the default invoice and delivery note layouts
// in its layouts folder with their `ac_dl` rows, HTML templates, the settings slots the
// outputs read, a temp folder (with the run's own scratch database) and the standard
// output devices. The layout devices are the caller's (a recording PDF maker here; the PDF
// tests plug the Qt ones).
//
//   class MyTest : public acc::sales::testing::DocOutputTest {};
//   TEST_F(MyTest, ...) { choose(frame::device::view_text); sl_print_invoice(*app, inv); ... }
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "company/default_layouts.h"
#include "data/tables.h"
#include "data/tables_sl.h"
#include "support/frame_fixture.h"
#include "frame/layout/layout_output.h"
#include "frame/layout/layout_preview.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_engine.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "support/outside_process.h"

namespace acc::sales::testing {

class DocOutputTest : public frame::testing::FrameTest {
public:
    static Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        app->program.reptemp_path = root + "/temp/";
        layouts = root + "/layouts/";
        std::filesystem::create_directories(app->program.reptemp_path);
        std::filesystem::create_directories(layouts);
        frame::testing::change_company(*app, [&](frame::CompanyContext& c) {
            c.app_layout_path = layouts;
            c.app_company = "Hartley Supplies Ltd";
            c.app_currency = "GBP";
            c.app_iso3166_3 = "GBR";
            c.app_istax = true;
            c.app_tax_level = {"VAT", "", "", ""};
        });
        app->apply_folders();
        app->errors.warnings_shown = false;
        app->program.clock = [] { return DateTime(d(2025, 3, 14), 10 * 3600); };
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tx", "sl_da", "ac_st", "ac_dl", "ac_cd", "sys_co",
                              "em_ed", "sc_sf", "sc_st", "ac_wp"})
            create(t);
        ds = std::make_unique<db::DataSession>(app->environment());
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tx", "ac_dl", "ac_wp"}) ds->open(t);
        db::Cursor& st = ds->open("ac_st");
        while (st.reccount() < 460) st.append_blank();
        ds->open("sys_co").append({{"co_company", Value(text::pad_right("DEMO", 8))},
                                   {"co_name", Value("Hartley Supplies Ltd")},
                                   {"co_addr1", Value("4 Mill Lane")},
                                   {"co_addr2", Value("Leeds")},
                                   {"co_tel", Value("0113 496 0000")},
                                   {"co_email_a", Value("accounts@hartley.test")},
                                   {"co_tax", Value("GB123456789")}});
        ds->open("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("FRA")}, {"cd_desc", Value("France")}});
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")}});
        ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value("BACS")}, {"cd_desc", Value("Bank transfer")}});

        // The default invoice and delivery note layouts, as a new company has them.
        for (const char* name : {"sli00001.json", "sld00003.json"}) {
            const company::DefaultLayout* l = company::find_default_layout(name);
            ASSERT_TRUE(frame::layout::save_layout(l->layout, layouts + name).ok());
            add_layout(l->type.substr(0, 2), l->type.substr(2, 1), "P", l->code, l->desc);
        }
        frame::layout::plug_layout_devices(*app, {[this](const output::DrawnDocument& doc, const std::string& path) {
                                                      return write_pdf(doc, path);
                                                  }});
        frame::app_get_report_types(*app);

        acode = add_customer("HAR001", "Harrow Garden Centre");
        inv = add_invoice();
    }
    void TearDown() override {
        app->release_all();
        ds.reset();
        FrameTest::TearDown();
    }

    // The recording PDF maker: the document's texts, one per line, in the file.
    output::OutputResult write_pdf(const output::DrawnDocument& doc, const std::string& path) {
        std::ofstream f(path);
        if (!f) return output::OutputResult::failure("cannot write " + path);
        for (const auto& page : doc.pages)
            for (const auto& item : page.items)
                if (!item.text.empty()) f << item.text << "\n";
        written.push_back(path);
        return output::OutputResult::success();
    }

    void add_layout(const std::string& t1, const std::string& t2, const std::string& t3, const std::string& code,
                    const std::string& desc) {
        ds->get("ac_dl").append({{"dl_code", Value(code)}, {"dl_type1", Value(t1)}, {"dl_type2", Value(t2)},
                                 {"dl_type3", Value(t3)}, {"dl_desc", Value(desc)}});
    }
    // An HTML template: its ac_dl row and its file in the layouts folder.
    void add_template(const std::string& key, const std::string& code, const std::string& html) {
        add_layout(key.substr(0, 2), key.substr(2, 1), "H", code, "Template " + code);
        std::ofstream(layouts + text::lower(key.substr(0, 3)) + code + ".html") << html;
    }
    // A layout file of the type and code whose only text is `marker`, and its ac_dl row.
    void marked_layout(const std::string& type, const std::string& code, const std::string& marker,
                       const std::string& desc) {
        frame::layout::Layout l;
        l.title = marker;
        l.header.height = 2;
        frame::layout::Element e = frame::layout::element_at(frame::layout::ElementKind::Text, 0, 0, 10, 1);
        e.text = marker;
        l.header.elements.push_back(e);
        ASSERT_TRUE(frame::layout::save_layout(l, layouts + type + code + ".json").ok());
        add_layout(type.substr(0, 2), type.substr(2, 1), "P", code, desc);
    }

    void set_num(int slot, int v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(Decimal(v)));
    }
    void set_str(int slot, const std::string& v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_str", Value(v));
    }
    void set_mem(int slot, const std::string& v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_mem", Value(v));
    }

    std::string add_customer(const std::string& accno, const std::string& name) {
        const std::string code = text::pad_left(std::to_string(++customers_), 8);
        ds->get("sl_ac").append({{"ac_acode", Value(code)},
                                 {"ac_accno", Value(accno)},
                                 {"ac_name", Value(name)},
                                 {"ac_addr1", Value("Station Road")},
                                 {"ac_addr2", Value("Harrogate")},
                                 {"ac_pcode", Value("HG1 1AA")},
                                 {"ac_email", Value("buyer@harrow.test")},
                                 {"ac_termst", Value(Decimal(2))},
                                 {"ac_terms", Value(Decimal(30))}});
        return code;
    }

    // A posted invoice of three lines (two tax codes) and its tax analysis; the internal code.
    std::string add_invoice(int type = 1, const std::string& hist = "C", const std::string& ref = "INV1042") {
        const std::string code = text::pad_left(std::to_string(++documents_), 8);
        ds->get("sl_th").append({{"th_tcode", Value(code)},
                                 {"th_acode", Value(acode)},
                                 {"th_hist", Value(hist)},
                                 {"th_type", Value(Decimal(type))},
                                 {"th_ref", Value(ref)},
                                 {"th_desc", Value("Spring order")},
                                 {"th_po_ref", Value("PO-77")},
                                 {"th_tdate", Value(d(2025, 3, 10))},
                                 {"th_pdate", Value(d(2025, 4, 9))},
                                 {"th_curr", Value("GBP")},
                                 {"th_value", Value(Decimal::parse("145.00"))},
                                 {"th_cvalue", Value(Decimal::parse("145.00"))},
                                 {"th_tax", Value(Decimal::parse("22.50"))},
                                 {"th_ctax", Value(Decimal::parse("22.50"))},
                                 {"th_ctax1", Value(Decimal::parse("22.50"))},
                                 {"th_ostdg", Value(Decimal::parse("145.00"))}});
        struct L {
            const char* qty;
            const char* desc;
            const char* each;
            const char* value;
            int tax;
        };
        const L lines[] = {{"4.00", "Terracotta pots", "20.00", "80.00", 1},
                           {"0", "Delivered to the side gate", "0", "0", 0},
                           {"10.00", "Seed trays <large>", "4.25", "42.50", 2}};
        int n = 0;
        for (const L& l : lines)
            ds->get("sl_td").append({{"td_tcode", Value(code)},
                                     {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                                     {"td_qty", Value(Decimal::parse(l.qty))},
                                     {"td_desc", Value(l.desc)},
                                     {"td_ceach", Value(Decimal::parse(l.each))},
                                     {"td_each", Value(Decimal::parse(l.each))},
                                     {"td_retail", Value(Decimal::parse(l.each))},
                                     {"td_cvalue", Value(Decimal::parse(l.value))},
                                     {"td_taxcode", Value(Decimal(l.tax))}});
        ds->get("sl_tx").append({{"tx_tcode", Value(code)}, {"tx_taxcode", Value(" 1")}, {"tx_desc", Value("Standard")},
                                 {"tx_rate1", Value(Decimal(20))}, {"tx_cgoods", Value(Decimal::parse("80.00"))},
                                 {"tx_ctax1", Value(Decimal::parse("16.00"))}});
        ds->get("sl_tx").append({{"tx_tcode", Value(code)}, {"tx_taxcode", Value(" 2")}, {"tx_desc", Value("Reduced")},
                                 {"tx_rate1", Value(Decimal(5))}, {"tx_cgoods", Value(Decimal::parse("42.50"))},
                                 {"tx_ctax1", Value(Decimal::parse("6.50"))}});
        return code;
    }

    // A field of the document's header, as stored.
    Value header(const std::string& tcode, const std::string& field) {
        db::Cursor& th = ds->get("sl_th");
        th.set_order(data::sl_th::by_code);
        EXPECT_TRUE(th.seek_exact(tcode));
        th.refresh();
        return th.get(field);
    }
    void set_header(const std::string& tcode, std::vector<db::Assignment> v) {
        db::Cursor& th = ds->get("sl_th");
        th.set_order(data::sl_th::by_code);
        ASSERT_TRUE(th.seek_exact(tcode));
        th.replace(v);
    }

    // Chooses the output of that device code; false when the list has none.
    bool choose(const std::string& code) {
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == code) {
                app->report.output = i;
                return true;
            }
        return false;
    }

    // How a run of the program ends: its session closed, or its process killed (kill -9)
    // with the session open.
    enum class RunEnd { normal, killed };
    // The answer of `work` in another start of the program over the same folders: a forked
    // process with a session of its own made as this one is (folders, company, user,
    // clock, devices, the output chosen), which then ends as `end` says.
    std::string in_another_run(const std::function<std::string(frame::Session&)>& work, RunEnd end) {
        acc::testing::Worker run([&] {
            auto s = std::make_unique<frame::Session>(ui, registry);
            s->program = app->program;
            s->user = app->user;
            s->display = app->display;
            s->errors.warnings_shown = app->errors.warnings_shown;
            s->install_company(app->company_ptr());
            s->apply_folders();
            s->apply_regional();
            s->report.layout_devices = app->report.layout_devices;
            frame::app_get_report_types(*s);
            s->report.output = app->report.output;
            const std::string answer = work(*s);
            if (end == RunEnd::normal) {
                s->release_all();
                s.reset();
            } else {
                (void)s.release();  // still open when the process is killed
            }
            return answer;
        });
        return run.answer();
    }

    // The preview window's texts, all pages, one per line; empty when none is open.
    std::string preview_texts() { return preview_texts(*app); }
    static std::string preview_texts(frame::Session& s) {
        std::string out;
        for (forms::Form* f : s.stack())
            if (auto* p = dynamic_cast<frame::layout::app_report_preview*>(f))
                for (const auto& page : p->document().pages)
                    for (const auto& item : page.items)
                        if (!item.text.empty()) out += item.text + "\n";
        return out;
    }

    std::unique_ptr<db::DataSession> ds;
    std::string layouts, acode, inv;
    std::vector<std::string> written;

private:
    int customers_ = 0, documents_ = 0;
};

}  // namespace acc::sales::testing
