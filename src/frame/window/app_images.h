// The images of one record: `app_images` shows them, `app_images_aquire` also loads image
// files and attaches them, changes their descriptions and removes them. Both are opened
// beside their caller with the owner's kind letter ("S" sales document, "P" purchase
// transaction, "N" posting group, "A" asset, "D" diary entry, "I" stock item), its code,
// a reference and a description; they hand back nothing.
//
//   s.open("app_images_aquire", {Value("S"), Value(tcode), Value("Invoice 1001"), Value("Oak table")});
//
// A listed image opens with the desktop's program for it. The acquiring window checks the
// owner area's add rights itself and shows the images view-only without them, whoever
// opened it. Every change is one call of frame/procs/attachments.h: a loaded file is copied
// into the kind's image folder under the standard name, a removed image's file goes only
// once its record's deletion committed. Scanning is not offered: the program has no
// scanner service.
#pragma once

#include <string>
#include <vector>

#include "access/rights.h"
#include "frame/procs/attachments.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// The rights area of an owner kind.
company::Area image_owner_area(const std::string& kind);

class app_images : public Window {
public:
    explicit app_images(bool acquire);
    bool Load() override;
    bool Init() override;

private:
    void fill_list(int select_numb = 0);
    void select(int row);
    const OwnerImage* selected() const;
    void open_selected();
    void load_file();
    void save_description();
    void remove_selected();
    void enable();

    bool acquire_;
    bool may_change_ = false;
    std::string kind_, code_;
    std::vector<OwnerImage> images_;  // the rows of the list

    // The window's controls, made with it in this order.
    forms::Label& lbl_owner_;
    forms::Label& lbl_heading_;
    forms::ListBox& lst_images_;
    forms::Label& lbl_desc_;
    forms::TextBox& txt_desc_;
    forms::Button& cmd_open_;
    forms::Button* cmd_load_ = nullptr;      // only in the acquiring window
    forms::Button* cmd_describe_ = nullptr;  // the same
    forms::Button* cmd_remove_ = nullptr;    // the same
    forms::Button& cmd_close_;
};

void register_image_windows(forms::Registry& r);

}  // namespace acc::frame
