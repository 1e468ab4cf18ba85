// The designer of printed and PDF document layouts, `setup_layout_document1`: opens a
// layout file (param 1, the file's path; none: a new layout), shows its four bands as the
// pages of `pageframe2` (header, detail line, summary, footer), each a drawing area of
// 40 pixels to the centimetre with a grid, places elements dragged from the palette
// `pageframe1`, moves them by drag and drop and in item groups, edits and deletes them
// through their property dialogs and saves the layout.
//
// Elements map to the layout's element kinds: free text to text, data to field, message,
// notes and tax table to their kinds, image to image by its source (logo, picture file,
// attached image, barcode, QR code), line and rectangle to theirs. What an element does
// not show (fonts, columns, anything the dialogs do not offer) is kept from the file, and
// a position or size is written anew only when it was changed in the designer, so a
// layout saved and loaded again saves to the same text.
#pragma once

#include <array>
#include <string>

#include "data/settings_slots.h"
#include "frame/layout/layout.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "ui/layout_designer/layout_elements.h"
#include "ui/layout_designer/layout_host.h"

namespace acc::ui::layout {

class setup_layout_document1 : public frame::Window, public layout_host {
public:
    // The window's name decides the page tabs (kDocumentDesigner has them); another host
    // of the same pages may be opened under another name.
    explicit setup_layout_document1(std::string name = kDocumentDesigner);

    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    forms::PageFrame& pageframe1() const override { return *pageframe1_; }
    forms::PageFrame& pageframe2() const override { return *pageframe2_; }
    forms::PageFrame& pageframe4() const override { return *pageframe4_; }
    const band_page& band(int n) const override { return bands_[static_cast<size_t>(n - 1)]; }
    bool ok_to_move(const std::string& path, int top, int left) override;
    void item_group(int button, int modifier, forms::Control& element) override;

    // The summary band's list, kept as the other bands' are.
    std::vector<std::string> objectsummary;

    // The layout file shown; empty for a new layout not yet saved.
    const std::string& file() const { return file_; }
    // Shows a layout (replacing what the pages hold); the layout as the pages hold it.
    void show_layout(const frame::layout::Layout& l);
    frame::layout::Layout current_layout();
    // Saves to the file (asking for one when there is none); false when not saved.
    bool save();

    // The page of each band (1 header, 2 detail line, 3 summary, 4 footer).
    static constexpr int kBands = 4;

private:
    // A new placed element of a palette kind on page n, its top left at (left, top).
    element* place(int n, const std::string& kind, int left, int top);
    void area_drop(int n, forms::Control& dragged, int x, int y);
    void clear_pages();
    void open_file();
    void preview_layout();
    // The slots of a three-letter layout type ("SLI", ...); none for anything else.
    static const data::ac_st::DocumentLayoutSlots* layout_type_slots(const std::string& arg);
    // The file of the company's print layout of the type; empty when it has chosen none.
    std::string chosen_layout_file(const data::ac_st::DocumentLayoutSlots& slots) const;
    bool may_close();
    void set_selected(element& e, bool on);

    std::string file_;
    std::string type_;  // the layout type the designer was opened with, if any
    frame::layout::Layout loaded_;  // page set-up and band heights of the layout shown
    forms::PageFrame* pageframe1_ = nullptr;
    forms::PageFrame* pageframe2_ = nullptr;
    forms::PageFrame* pageframe4_ = nullptr;
    std::array<band_page, kBands> bands_;
    // The inputs of the layout's own properties and the file's name, made with the window.
    forms::Label* lbl_file_ = nullptr;
    forms::TextBox* txt_title_ = nullptr;
    forms::ComboBox* cbo_paper_ = nullptr;
    forms::ComboBox* cbo_orientation_ = nullptr;
};

// Shows an element's model on the element: its caption and, for an image, its `Comment`.
void show_model(element& e);
// The pixels of a length in cm, and back.
int to_pixels(double cm);
double to_cm(int pixels);

void register_layout_designer_windows(forms::Registry& r);

}  // namespace acc::ui::layout
