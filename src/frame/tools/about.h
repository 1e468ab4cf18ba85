// The about box `app_about` ("About this accounts system"): the program's version and
// date, the open company's data structure version (company settings slot 201), the
// installation's data dictionary version, a link to the product's web site and to the
// list of software used in making the product.
//
// The dictionary's version record is the `sys_dd` record whose table code is
// "vvvvvvvv"; its version is the first 6 characters of its description. When the
// dictionary index misses it, the index is rebuilt once and the record sought again.
#pragma once

#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_about : public Window {
public:
    static constexpr const char* not_found = "Not found?";
    static constexpr const char* version_key = "vvvvvvvv";

    app_about();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void fill();
    void open_web_site();
    std::string data_structure_version();
    std::string dictionary_version();

    // The window's controls, made with it.
    forms::Image& img_logo_;
    forms::Label& lbl_notice_;
    forms::Label& lbl_distribution_;
    forms::Label& lbl_web_;
    forms::Label& lbl_version_;
    forms::Label& txt_version_;
    forms::Label& lbl_structure_;
    forms::Label& txt_structure_;
    forms::Label& lbl_dictionary_;
    forms::Label& txt_dictionary_;
    forms::Button& cmd_about_software_;
    forms::Label& lbl_software_;
    forms::Button& cmd_ok_;
};

// Registers `app_about`.
void register_about_windows(forms::Registry& r);

}  // namespace acc::frame
