// Bar code labels: the procedure `sc_barcode_print` that lays the label entries out for a
// set-up and shows, prints or previews as PDF the set-up's label layout, and the dialog of
// the same name in which the user chooses the set-up and the output for a list of items
// (opened with the items' internal codes, each followed, when wanted, by its number of
// labels; one label otherwise).
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_barcode.h"

namespace acc::stock {

// `output` "V" view, "P" print (printer dialog), "D" preview as PDF; any other letter
// lays the labels out and outputs nothing. False when no set-up has the code (nothing is
// shown). `char_height`: the label font's character height in pixels.
bool sc_barcode_print(frame::Ctx c, const std::string& setup, const std::vector<LabelEntry>& entries,
                      const std::string& output, int char_height = 16);

class sc_barcode_print_dialog : public frame::Window {
public:
    sc_barcode_print_dialog();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void ok();
    // The set-ups listed anew, the one chosen kept where it is still there.
    void load_setups();
    std::vector<std::string> label_items() const;
    std::vector<std::string> setups_;  // the set-up codes in list order
    forms::Label& lbl_setup_;
    forms::ComboBox& cbo_setup_;
    forms::Label& lbl_output_;
    forms::ComboBox& cbo_output_;
    forms::Label& lbl_count_;
    forms::Button& cmd_setups_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

void register_barcode_windows(forms::Registry& r);

}  // namespace acc::stock
