// The output selectors through which every report and document reaches its device, and
// the device chooser they open.
//
// `reportoutput` stands on report windows: it shows the chosen device by name and
// picture, opens the chooser on a click on its box and holds the "Run Report" button,
// which copies the choice into `report_output` and calls the host's `run_report`.
// `documentoutput` stands on document windows: it shows and changes the chosen device
// (`report_type_current`) only; the host copies it into `report_output` before printing.
//
//   class my_report : public frame::Window, public ui::ReportHost {
//       my_report() : cmd_report_(add<ui::reportoutput>("cmd_report")) {}
//       bool Init() override { ...; cmd_report_.Init(); return true; }
//       void run_report() override { ... report_start ... report_end(ctx()); }
//       ui::reportoutput& cmd_report_;
//   };
//
// The selectors live beside the frame (not in the class library) because the frame's own
// saved-report list places one.
#pragma once

#include <optional>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/control.h"
#include "platform/forms/registry.h"

namespace acc::ui {

// A window with a report output selector.
class ReportHost {
public:
    virtual ~ReportHost() = default;
    // Runs the window's report to the device in report_output.
    virtual void run_report() = 0;
};

inline constexpr const char* output_tool_tip = "Click to select a different output";
inline constexpr const char* invalid_output_text =
    "Please click on the down arrow to the right of the output type to select from the list.  ";
inline constexpr const char* invalid_output_title = "Invalid output type";

class reportoutput : public forms::Container {
public:
    explicit reportoutput(std::string name);

    // With an argument: switches the selector on or off (button, picture, colours);
    // without: its enabled state, changing nothing.
    bool enable(std::optional<bool> on = std::nullopt);
    // Shows the picture of the device chosen in Combo1.
    void load_image();
    // Sets the starting choice; the host calls it from its Init.
    void Init();

    forms::ComboBox& combo() const;
    forms::Button& button() const;
    forms::Shape& box() const;
    forms::Label& name_label() const;
    forms::Image& image() const;

private:
    frame::Session& app() const;
    void choose();
    void run();

    // The window's controls, made with it.
    forms::ComboBox& Combo1_;
    forms::Shape& Shape3_;
    forms::Button& cmd_report_;
    forms::Shape& Shape1_;
    forms::Label& Label2_;
    forms::Image& Image1_;
};

class documentoutput : public forms::Container {
public:
    explicit documentoutput(std::string name);

    int report_type_top = 0;      // number of devices
    int report_type_current = 0;  // index of the chosen device

    bool enable(std::optional<bool> on = std::nullopt);
    // Sets the starting choice: the company's default document device, else report_output.
    void Init();
    void Click() override;
    void MouseEnter() override;
    void MouseLeave() override;

    forms::Shape& box() const;
    forms::Label& name_label() const;

private:
    frame::Session& app() const;

    // The window's controls, made with it.
    forms::Shape& Shape1_;
    forms::Label& Label1_;
};

}  // namespace acc::ui

namespace acc::frame {

// The device chooser `app_print_select_report`: opened modally with the number of
// devices and the current index; hands back the index chosen, 0 when cancelled.
class app_print_select_report : public Window {
public:
    app_print_select_report();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void choose(int n);

    // The window's controls, made with it.
    forms::ListBox& List1_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

// Registers `app_print_select_report`.
void register_output_windows(forms::Registry& r);

}  // namespace acc::frame
