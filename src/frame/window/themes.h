// The user's look of a window: the background picture of its area and the colours of
// the current colour scheme, laid over the window's tree of controls.
//
// The picture walk (`setup_form_images`) lays the area's picture behind the window and
// behind every page and container in it; `setup_display` runs it while background
// pictures are switched on. The colour walk (`setup_form_colors`) gives the window, its
// pages, containers and controls the scheme's colours; windows that recolour themselves
// call it. Both leave out whatever is tagged "dnc" as described at each walk.
//
// What the window runtime has no property for yet (anchors, drawing order, page
// pictures, the extra colour roles of lists and combos, border colours, "always on
// top") the frame keeps in a LookStore of the session, keyed by the window's handle and
// the control's path, so that the renderer can be given them once it reads them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace acc::frame {

class Session;

// Anchor values: the edges a control keeps its distance to when its window is resized.
inline constexpr int anchor_all_edges = 15;

struct ControlLook {
    int anchor = 0;              // 0: none; 15: all four edges
    bool at_back = false;        // drawn behind every sibling
    std::string page_picture;    // a page's own picture
    std::optional<forms::Colour> disabled_fore, disabled_back, disabled_item_fore, disabled_item_back,
        item_fore, item_back, selected_fore, selected_back, border;
};

struct FormLook {
    bool always_on_top = false;
};

class LookStore {
public:
    // Created on first use.
    ControlLook& of(const forms::Control& c);
    FormLook& of(const forms::Form& f);
    // nullptr when nothing was given.
    const ControlLook* find(const forms::Control& c) const;
    const FormLook* find(const forms::Form& f) const;
    // Drops what was kept for a window and its controls (the window closes).
    void forget(const forms::Form& f);

private:
    static std::pair<uint64_t, std::string> key(const forms::Control& c);
    std::map<std::pair<uint64_t, std::string>, ControlLook> controls_;
    std::map<uint64_t, FormLook> forms_;
};

// The session's store (made on first use).
LookStore& looks(Session& s);

// ---- Picture walk.
// The picture for a window name by its first two letters (any case); empty: none.
std::string area_picture(const Session& s, const std::string& form_name);
void setup_form_images(forms::Form& form);
void setup_pageframe_images(forms::PageFrame& pf, const std::string& picture);
void setup_container_images(forms::Container& box, const std::string& picture);

// ---- Colour walk.
void setup_form_colors(forms::Form& form);
void setup_pageframe_colors(forms::PageFrame& pf);
void setup_container_colors(forms::Container& box);
void setup_object_colors(forms::Control& c);

}  // namespace acc::frame
