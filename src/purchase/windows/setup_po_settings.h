// `setup_po_settings`, the purchase order settings window: three pages ("Miscellaneous 1",
// "Miscellaneous 2", "Message and Delivery Address") over the order settings of
// purchase/po_settings.h, the order layouts of `ac_dl` and the default output device.
//
// The window holds no lock while it is open (order numbers can be taken meanwhile): OK
// saves through the engine, which locks just the slots it writes and refuses the save
// whole when another session changed one of them since the window read them (told, the
// window stays open). The order number counter is written only when the user changed it.
// Each input is checked as it is left; a wrong one shows the mandatory colour and OK puts
// its fixed value in (a flag "N", the lists their fixed entries, a used order number one
// above the highest on file). A view-only user's OK writes nothing; a user without access
// to the Setup area or to purchase orders is refused the window.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/settings.h"
#include "frame/report/output_selector.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/po_settings.h"

namespace acc::purchase {

// Puts an output chooser on the first device of the user's list whose code begins with
// `stored` (slot 91's default output); the chooser's own choice stays when none does.
// The device's index, 0 when none matched.
int po_output_start(ui::documentoutput& out, const std::string& stored);

// The output chooser of the settings: it shows the device of the stored code and keeps
// the code to save, which changes only when the user picks a device.
class po_settings_output : public ui::documentoutput {
public:
    explicit po_settings_output(std::string name) : documentoutput(std::move(name)) {}
    // Finds the first device of the user's list whose code begins with `stored`.
    void start(const std::string& stored);
    void Click() override;
    const std::string& code() const { return code_; }

private:
    std::string code_;
    int found_ = 0;  // the stored device's index, 0 when none matched
};

class setup_po_settings : public frame::Window {
public:
    setup_po_settings();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    void MouseMove() override;

private:
    // A one-letter Y/N input.
    struct Flag {
        forms::TextBox* box = nullptr;
        bool PoSettings::*field = nullptr;
        data::SettingSlot slot{};
        std::string message;
    };
    // A drop-down of numbered entries kept as a number (`offset` added when shown).
    struct Pick {
        forms::ComboBox* box = nullptr;
        data::SettingSlot slot{};
        int offset = 0;
        int fixed = 1;  // the entry OK takes when none is chosen
    };
    // A layout drop-down over the report-form or the HTML layouts.
    struct LayoutPick {
        forms::ComboBox* box = nullptr;
        bool html = false;
        std::string message;
    };

    // Building (setup_po_settings.cpp).
    void build_misc1(forms::Page& p);
    void build_misc2(forms::Page& p);
    void build_texts(forms::Page& p);
    forms::Label& label(forms::Page& p, const std::string& name, const std::string& text, int top,
                        const std::string& help = {});
    forms::TextBox& number(forms::Page& p, const std::string& name, int top, const std::string& mask);
    void flag(forms::Page& p, const std::string& name, bool PoSettings::*field, data::SettingSlot slot, int top,
              const std::string& message);
    forms::ComboBox& pick(forms::Page& p, const std::string& name, std::initializer_list<const char*> items,
                          data::SettingSlot slot, int offset, int fixed, int top, int width = 240);
    forms::ComboBox& layout(forms::Page& p, const std::string& name, bool html, int top, const std::string& message);

    // Loading, the checks and OK (setup_po_settings_checks.cpp).
    void fill_layouts();
    void load();
    bool warn(bool bad, forms::Control& c, const std::string& text, const std::string& title = "Invalid input",
              forms::Icon icon = forms::Icon::Exclamation);
    void check_next_order();
    void check_decimals(forms::TextBox& box, int most, const std::string& message);
    void check_flag(const Flag& f);
    void check_pick(const Pick& p);
    void check_layout(const LayoutPick& l);
    void check_folder(forms::TextBox& box);
    void show_method();
    void browse(forms::TextBox& box, const std::string& title);
    void ok();
    PoSettings shown() const;

    std::vector<Flag> flags_list_;
    std::vector<Pick> picks_;
    std::vector<LayoutPick> layouts_;
    std::vector<PoLayout> report_layouts_, html_layouts_;

    forms::TextBox *txt_next_order_ = nullptr, *txt_qty_decimals_ = nullptr, *txt_sell_decimals_ = nullptr,
                   *txt_cost_decimals_ = nullptr, *txt_pdf_folder_ = nullptr, *txt_html_folder_ = nullptr;
    forms::ComboBox* cbo_cost_method_ = nullptr;
    forms::Label* lbl_method_name_ = nullptr;
    forms::Button *cmd_pdf_browse_ = nullptr, *cmd_html_browse_ = nullptr;
    forms::EditBox *edt_message_ = nullptr, *edt_delivery_ = nullptr;
    po_settings_output* out_ = nullptr;

    frame::SlotValues loaded_;
    frame::InputFlags flags_{frame::normal_colour};
    bool view_only_ = false;

    forms::PageFrame& pgf_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

// The window under its name.
void register_po_settings_windows(forms::Registry& r);

}  // namespace acc::purchase
