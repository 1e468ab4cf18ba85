// The ledger reports through the real PDF device, read back with pdftotext: the report
// windows' company with its paged devices plugged in and the PDF file chosen, and a
// helper that runs a report into a named file and gives back its first, second and
// whole text (blanks squeezed).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "frame/report/report_devices.h"
#include "platform/qt/qt_output.h"
#include "support/pdf_text.h"
#include "support/report_fixture.h"

namespace acc::testing {

class ReportPdfTest : public ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        app->program.reptemp_path = root + "/temp";
        std::filesystem::create_directories(app->program.reptemp_path);
        frame::plug_output_devices(*app, qt::paged_devices());
        frame::app_get_report_types(*app);
        output_to(frame::device::file_pdf);
        department("NORTH");
    }
    struct Pages {
        std::string first, second, all;
    };
    Pages pdf(const std::string& name, const std::function<void()>& run) {
        const std::string path = root + "/temp/" + name + ".pdf";
        ui.answer_file(path);
        run();
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        return {test::pdf_text(path, 1, 1).value_or(""), test::pdf_text(path, 2, 2).value_or(""),
                test::pdf_text(path).value_or("")};
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

}  // namespace acc::testing
