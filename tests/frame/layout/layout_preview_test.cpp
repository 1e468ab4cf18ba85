// The print preview of a document layout, driven as a user would: the fixture invoice of
// 40 lines shows its two pages one at a time, stepped with the window's buttons, zoomed,
// printed through the printer dialog and saved as a PDF through recording devices; the
// modal preview of a run that waits; the window opened by name with a layout path.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/layout/layout_output.h"
#include "frame/layout/layout_preview.h"
#include "support/frame_fixture.h"
#include "support/invoice_layout.h"

namespace acc::frame::testing {
namespace {

using layout::app_report_preview;

class LayoutPreviewTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        layout = root + "/SLI00001";
        ASSERT_TRUE(layout::save_layout(test::invoice_layout(), layout::layout_file(layout)).ok());
        layout::plug_layout_devices(*app, {[this](const output::DrawnDocument& doc, const std::string& path) {
                                               pdfs.push_back({path, doc.pages.size()});
                                               return output::OutputResult::success();
                                           },
                                           [this](const output::DrawnDocument& doc, const output::PrintJob& job) {
                                               jobs.push_back({job, doc.pages.size()});
                                               if (!print_error.empty()) return output::OutputResult::failure(print_error);
                                               return output::OutputResult::success();
                                           }});
    }
    app_report_preview& open_invoice(int lines = 40) {
        Result<app_report_preview*> r = layout::preview_report_text(*app, layout, test::invoice_source(lines),
                                                                    "Preview Sales Ledger Invoice or Credit Note");
        if (!r) throw std::runtime_error(r.reason());
        return **r;
    }
    // The texts the page in view shows, top to bottom.
    static std::vector<std::string> texts(const app_report_preview& w) {
        std::vector<std::string> out;
        for (const auto& it : w.get<forms::PageView>("pgv_page").page().items)
            if (it.kind == output::ItemKind::Text) out.push_back(it.text);
        return out;
    }
    static bool shows(const app_report_preview& w, const std::string& text) {
        auto t = texts(w);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Which stepping buttons the user can press: first, previous, next, last.
    static std::string stepping(const app_report_preview& w) {
        std::string s;
        for (const char* b : {"cmd_first", "cmd_prior", "cmd_next", "cmd_last"}) s += w.get<forms::Button>(b).enabled() ? 'y' : 'n';
        return s;
    }

    std::string layout;
    std::vector<std::pair<std::string, size_t>> pdfs;             // file, pages
    std::vector<std::pair<output::PrintJob, size_t>> jobs;        // job, pages
    std::string print_error;
};

TEST_F(LayoutPreviewTest, StepsThroughTheInvoicesPages) {
    app_report_preview& w = open_invoice();
    EXPECT_EQ(w.caption(), "Preview Sales Ledger Invoice or Credit Note");
    EXPECT_EQ(w.get<forms::Label>("lbl_page").caption(), "Page 1 of 2");
    EXPECT_EQ(stepping(w), "nnyy");
    EXPECT_TRUE(shows(w, "INVOICE"));
    EXPECT_TRUE(shows(w, "Item 001"));
    EXPECT_TRUE(shows(w, "Item 031"));
    EXPECT_FALSE(shows(w, "Item 032"));
    EXPECT_FALSE(shows(w, "Invoice Total"));
    const auto& view = w.get<forms::PageView>("pgv_page");
    EXPECT_DOUBLE_EQ(view.sheet_width(), 21.0);
    EXPECT_DOUBLE_EQ(view.sheet_height(), 29.7);

    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_next")));
    EXPECT_EQ(w.get<forms::Label>("lbl_page").caption(), "Page 2 of 2");
    EXPECT_EQ(stepping(w), "yynn");
    EXPECT_TRUE(shows(w, "INVOICE"));  // the header band opens every page
    EXPECT_TRUE(shows(w, "Item 032"));
    EXPECT_TRUE(shows(w, "Item 040"));
    EXPECT_FALSE(shows(w, "Item 031"));
    EXPECT_TRUE(shows(w, "Invoice Total"));
    EXPECT_TRUE(shows(w, "1,200.00"));
    EXPECT_TRUE(shows(w, "Page 2 of 2"));
    // First and Last go to the ends.
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_first")));
    EXPECT_EQ(w.page_shown(), 1);
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_last")));
    EXPECT_EQ(w.page_shown(), 2);
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_prior")));
    EXPECT_EQ(w.page_shown(), 1);

    // One page only: nothing to step.
    app_report_preview& short_one = open_invoice(3);
    EXPECT_EQ(short_one.get<forms::Label>("lbl_page").caption(), "Page 1 of 1");
    EXPECT_EQ(stepping(short_one), "nnnn");
    EXPECT_TRUE(shows(short_one, "Invoice Total"));
}

TEST_F(LayoutPreviewTest, ZoomFromTheList) {
    app_report_preview& w = open_invoice();
    auto& view = w.get<forms::PageView>("pgv_page");
    auto& zoom = w.get<forms::ComboBox>("cbo_zoom");
    EXPECT_EQ(zoom.items()[static_cast<size_t>(zoom.list_index() - 1)].text, "Whole page");
    EXPECT_EQ(view.zoom(), forms::PageView::whole_page);
    ASSERT_TRUE(app->choose_item(zoom, Value(150)));
    EXPECT_EQ(view.zoom(), 150);
    ASSERT_TRUE(app->choose_item(zoom, Value(forms::PageView::page_width)));
    EXPECT_EQ(view.zoom(), forms::PageView::page_width);
    // The zoom stays as the user steps on.
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_next")));
    EXPECT_EQ(view.zoom(), forms::PageView::page_width);
}

TEST_F(LayoutPreviewTest, PrintAndPdfFromTheWindow) {
    app_report_preview& w = open_invoice();
    // Print: the printer the user picks, once, every page.
    ui.answer_printer("Office Laser");
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_print")));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].first.target, output::PrintJob::Target::NamedPrinter);
    EXPECT_EQ(jobs[0].first.printer_name, "Office Laser");
    EXPECT_EQ(jobs[0].first.copies, 1);
    EXPECT_EQ(jobs[0].second, 2u);
    // Cancelled in the dialog: nothing printed, nothing said.
    ui.answer_printer("");
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_print")));
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(ui.messages().empty());
    // The printer fails: the user is told why.
    print_error = "printer not found: Old Laser";
    ui.answer_printer("Old Laser");
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_print")));
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Can not print");
    EXPECT_EQ(ui.last_message()->message.text, "printer not found: Old Laser");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);

    // PDF: the file the user picks; cancelled: none.
    ui.answer_file(root + "/invoice.pdf");
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_pdf")));
    ui.answer_file("");
    ASSERT_TRUE(app->click(w.get<forms::Button>("cmd_pdf")));
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0].first, root + "/invoice.pdf");
    EXPECT_EQ(pdfs[0].second, 2u);
}

TEST_F(LayoutPreviewTest, WaitingPreviewIsModalAndRefusals) {
    // Waiting: the call returns once the user has closed the window.
    bool seen = false;
    ui.on_modal("app_report_preview", [&](forms::Form& f) {
        seen = f.get<forms::Label>("lbl_page").caption() == "Page 1 of 2";
        app->click(f.get<forms::Button>("cmd_close"));
    });
    Result<app_report_preview*> r =
        layout::preview_report_text(*app, layout, test::invoice_source(40), "Preview Statement", true);
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(*r, nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(app->forms_open("app_report_preview"), 0);

    // A layout that cannot be read: refused, no window.
    EXPECT_FALSE(layout::preview_report_text(*app, root + "/SLI00099", test::invoice_source(1), "x").ok());
    EXPECT_EQ(app->forms_open("app_report_preview"), 0);
}

TEST_F(LayoutPreviewTest, OpenedByNameShowsTheLayoutWithoutRecords) {
    layout::register_layout_windows(registry);
    forms::Form* f = app->open("app_report_preview", {Value(layout), Value("Invoice layout")});
    ASSERT_NE(f, nullptr);
    auto& w = static_cast<app_report_preview&>(*f);
    EXPECT_EQ(w.caption(), "Invoice layout");
    EXPECT_EQ(w.get<forms::Label>("lbl_page").caption(), "Page 1 of 1");
    EXPECT_TRUE(shows(w, "Invoice No."));
    EXPECT_TRUE(shows(w, "Page 1 of 1"));
    // A layout path that reads as no layout: the user is told, no window.
    EXPECT_EQ(app->open("app_report_preview", {Value(root + "/SLI00099"), Value("x")}), nullptr);
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Can not preview");
}

}  // namespace
}  // namespace acc::frame::testing
