// `app_help_fontsize` ("Change Form and Font Sizes"): the signed-in user's form size
// option (1 normal to 5 largest). OK keeps the choice in the user's record (under its
// record lock) and applies it to the session: windows opened from then on are drawn at
// the new size; the ones open keep theirs until they are opened again.
#pragma once

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_help_fontsize : public Window {
public:
    static constexpr const char* locked_message = "Can not save, record locked by another form or user?";

    app_help_fontsize();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void save();

    forms::Label& lbl_hint_;
    forms::OptionGroup& opt_size_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

void register_form_size_windows(forms::Registry& r);

}  // namespace acc::frame
