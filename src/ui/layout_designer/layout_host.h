// What a window that hosts document layout elements provides them: the palette, the
// layout pages with their drawing areas, guides and read-out, the grid and unit, the move
// check and the item group, the band lists and the last drop. The elements find it as
// their window (`host_of`); the designer window implements it.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace acc::ui::layout {

class element;  // layout_elements.h

// The name of the designer of printed and PDF documents: its layout pages show their
// page tabs, 28 pixels high, along the top of the page frame.
inline constexpr const char* kDocumentDesigner = "setup_layout_document1";
inline constexpr int kDesignerTabs = 28;

// One member of the item group: the element, two columns of the host's own, and the
// element's left and top when a group drag began.
struct item_group_row {
    forms::Control* element = nullptr;
    std::string page;  // the host's: the page the element lies on
    std::string name;  // the host's: the element's name
    int left = 0;
    int top = 0;
};

// The parts of one layout page its elements use, held by the host as it makes them: the
// page, its drawing area, the pointer guides and the position read-out.
struct band_page {
    forms::Page* page = nullptr;
    forms::Control* area = nullptr;
    forms::Control* vertical = nullptr;
    forms::Control* horizontal = nullptr;
    forms::Control* value_vertical = nullptr;
    forms::Control* value_horizontal = nullptr;
};

class layout_host {
public:
    virtual ~layout_host() = default;

    // The palette, the layout pages (at the window's left edge) and the page frame whose
    // first page takes the focus after each press on an element.
    virtual forms::PageFrame& pageframe1() const = 0;
    virtual forms::PageFrame& pageframe2() const = 0;
    virtual forms::PageFrame& pageframe4() const = 0;
    // The parts of layout page n (1-based) of pageframe2.
    virtual const band_page& band(int n) const = 0;

    // Whether the dragged element (its path from the window) may take that position.
    virtual bool ok_to_move(const std::string& path, int top, int left) = 0;
    // Selection of the item group and lining up: (1, 1) adds or takes out the element,
    // (1, 2) lines up the group's left positions, (2, 2) their right positions, (2, 1)
    // the Shift and right release on a selected element.
    virtual void item_group(int button, int modifier, forms::Control& element) = 0;

    bool metric = true;  // read-out in centimetres (40 pixels), else inches (100 pixels)
    int gridscale = 10;  // pixels; dropped elements snap to multiples of it
    int item_group_top = 0;
    std::vector<item_group_row> item_group_objects;
    // One entry per placed element of the band, at the element's index (1-based); an
    // entry that begins with "*" stands for a deleted element.
    std::vector<std::string> objectheader, objectfooter, objectline;
    std::string lastobject;
    // The element whose property dialog is open: the dialog, opened with the host
    // window's handle, edits it.
    element* editing = nullptr;
};

}  // namespace acc::ui::layout
