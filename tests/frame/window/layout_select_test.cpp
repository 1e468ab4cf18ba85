// The layout choice: the layouts of the type asked for, of the class the output device
// needs, by description; the chosen code left for the next document output, Cancel
// leaving none.
#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "data/tables.h"
#include "frame/window/layout_select.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

class LayoutSelectTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        register_layout_select_windows(registry);
        create("ac_dl");
        db::DataSession ds(app->environment());
        db::Cursor& dl = ds.open("ac_dl");
        for (const auto& [code, type, desc] : std::vector<std::array<std::string, 3>>{
                 {"00001", "SLIP", "Invoice plain"}, {"00002", "SLIP", "Invoice A4 logo"},
                 {"00003", "SLIH", "Invoice e-mail body"}, {"00004", "SLRP", "Receipt"}})
            dl.append({{"dl_code", Value(code)}, {"dl_type1", Value(type.substr(0, 2))},
                       {"dl_type2", Value(type.substr(2, 1))}, {"dl_type3", Value(type.substr(3, 1))},
                       {"dl_desc", Value(desc)}});
        app->report.types = {"Printer", "E-mail (HTML)"};
        app->report.device = {device::print, device::email_html};
    }
    // Opens the choice for a type and output, lets the user act, and gives back the rows.
    std::vector<std::string> choose(const char* type, int output, const std::function<void(forms::Form&)>& user) {
        app->report.output = output;
        app->report.layout = "stale";
        std::vector<std::string> rows;
        ui.on_modal("app_print_layout_select", [&](forms::Form& f) {
            for (const auto& r : f.get<forms::ListBox>("lst_layouts").rows()) rows.push_back(text::trim(r.substr(0, 40)));
            user(f);
        });
        app->call("app_print_layout_select", {Value(type)});
        return rows;
    }
};

TEST_F(LayoutSelectTest, ListsTheTypesLayoutsOfTheDevicesClassAndLeavesTheChosenCode) {
    const auto rows = choose("SLI", 1, [&](forms::Form& f) {
        app->select_row(f.get<forms::ListBox>("lst_layouts"), 2);
        app->click(f["cmd_ok"]);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"Invoice A4 logo", "Invoice plain"}));
    EXPECT_EQ(app->report.layout, "00001");
    EXPECT_EQ(choose("SLI", 2, [&](forms::Form& f) { app->dbl_click(f.get<forms::ListBox>("lst_layouts")); }),
              (std::vector<std::string>{"Invoice e-mail body"}));
    EXPECT_EQ(app->report.layout, "00003");
    EXPECT_EQ(choose("SLR", 1, [&](forms::Form& f) { app->click(f["cmd_cancel"]); }),
              (std::vector<std::string>{"Receipt"}));
    EXPECT_EQ(app->report.layout, "");
}

}  // namespace
}  // namespace acc::frame::testing
