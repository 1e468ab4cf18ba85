// The property dialogs of the layout elements, one per kind: free text, data field,
// message (also notes and tax table), the five images (attached image, picture file,
// barcode, QR code, logo), line and rectangle. Each is modal and opened for the element
// its host is editing (layout_host::editing): param 1 the handle of the host window. It shows
// the element's properties, OK writes them back, Cancel leaves them, and Delete hands
// back "*DELETE*" for the element to remove itself. Sizes and lengths are in cm.
#pragma once

#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "ui/layout_designer/layout_elements.h"

namespace acc::ui::layout {

class layout_field_dialog : public frame::Window {
public:
    layout_field_dialog(std::string name, std::string caption, bool with_font);
    bool Load() override;
    bool Init() override;
    void Unload() override { frame::update_form_data(*this); }

    // The element shown; nullptr when the dialog was opened without one.
    element* target() const { return target_; }

protected:
    // A labelled input on the next row.
    template <class T, class... Args>
    T& row(const std::string& label, const std::string& name, int width, Args&&... args) {
        add<forms::Label>("lbl_" + name.substr(4), label).move(12, next_ + 3, 130, 20);
        T& c = add<T>(name, std::forward<Args>(args)...);
        c.move(150, next_, width, 24);
        next_ += 32;
        return c;
    }
    // Places the size rows and the buttons below the rows made so far.
    void end_rows();
    // Fills the class's own inputs from the element, and writes them back on OK.
    virtual void show(element& e) = 0;
    virtual void apply(element& e) = 0;

private:
    void ok();
    element* target_ = nullptr;
    bool with_font_;
    int next_ = 12;
    std::string shown_width_, shown_height_;

    // The rows end_rows makes: the font rows (only with a font) and the size rows.
    forms::TextBox* txt_font_size_ = nullptr;
    forms::CheckBox* chk_bold_ = nullptr;
    forms::CheckBox* chk_italic_ = nullptr;
    forms::ComboBox* cbo_align_ = nullptr;
    forms::TextBox* txt_width_ = nullptr;
    forms::TextBox* txt_height_ = nullptr;
};

void register_layout_field_dialogs(forms::Registry& r);

}  // namespace acc::ui::layout
