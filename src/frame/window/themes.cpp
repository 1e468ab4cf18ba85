// Background pictures by area and the colour scheme walks over a window's controls,
// and the store of the frame's window and control properties.
#include "frame/window/themes.h"

#include <memory>

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

using forms::Control;
using forms::ControlKind;

// ---- LookStore

std::pair<uint64_t, std::string> LookStore::key(const Control& c) {
    // Lower-casing makes the lookup independent of case. The path is part of the key, so a control
    // that is renamed or moved to another parent no longer finds its earlier look. Controls that
    // are on no window share handle 0.
    return {c.form() ? c.form()->handle() : 0, text::lower(c.path())};
}

// A reference into the map stays valid while other entries are added, which the walks rely on when
// they hold one; `forget` ends it for that window's controls.
ControlLook& LookStore::of(const Control& c) { return controls_[key(c)]; }

FormLook& LookStore::of(const forms::Form& f) { return forms_[f.handle()]; }

const ControlLook* LookStore::find(const Control& c) const {
    auto it = controls_.find(key(c));
    return it == controls_.end() ? nullptr : &it->second;
}

const FormLook* LookStore::find(const forms::Form& f) const {
    auto it = forms_.find(f.handle());
    return it == forms_.end() ? nullptr : &it->second;
}

void LookStore::forget(const forms::Form& f) {
    forms_.erase(f.handle());
    // Keys sort by handle first and then by path, and an empty path sorts before the others. The
    // range from (handle, "") up to (handle + 1, "") therefore holds exactly this window's
    // controls: for handle 7 it stops where handle 8 begins.
    auto from = controls_.lower_bound({f.handle(), std::string()});
    auto to = controls_.lower_bound({f.handle() + 1, std::string()});
    controls_.erase(from, to);
}

LookStore& looks(Session& s) {
    if (!s.display.looks) s.display.looks = std::make_shared<LookStore>();
    return *s.display.looks;
}

namespace {

constexpr const char* background_name = "xbackground_image";

// The tag must match exactly, in lower case.
bool dnc(const Control& c) { return c.tag() == "dnc"; }

// The looks live in a session, which is reached through the window, so a control must be placed on
// a window before its colours or pictures are set up.
Session& session_of(const Control& c) {
    if (!c.form()) throw std::logic_error(c.path() + " is not on a window");
    return Session::of(*c.form());
}

// Elements count from 1, so element 3 is color[2], and 0 must not be passed. An element beyond the
// end of a short scheme gives colour 0.
forms::Colour scheme(const Session& s, size_t element) {
    return element <= s.display.color.size() ? s.display.color[element - 1] : forms::Colour{0};
}

// A form names its list differently from a control; this pair of overloads lets lay_background
// serve both.
const std::vector<std::unique_ptr<Control>>& owner_children(const forms::Form& f) { return f.controls(); }
const std::vector<std::unique_ptr<Control>>& owner_children(const Control& c) { return c.children(); }

// Lays the background image over the whole of its owner, behind everything else,
// following every later resize. One image per owner: a second run reuses it.
template <class Owner>
void lay_background(Owner& owner, Session& s, const std::string& picture, int width, int height) {
    forms::Image* img = nullptr;
    // A control that has the name but is not an image leaves img null, and a new image is then
    // added.
    for (const auto& k : owner_children(owner))
        if (text::lower(k->name()) == background_name) img = dynamic_cast<forms::Image*>(k.get());
    if (!img) img = &owner.template add<forms::Image>(background_name);
    ControlLook& look = looks(s).of(*img);
    // The image is added after its siblings on a first run, so this flag is what records that it
    // belongs behind them.
    look.at_back = true;
    img->move(0, 0, width, height);
    img->set_stretch(true);
    // The scaling walk parks this anchor like any other and scales the image as a control; the
    // anchor then holds for later resizes by the user.
    look.anchor = anchor_all_edges;
    img->set_picture(picture);
    img->set_visible(true);
}

// A control met by the picture walk; honour_dnc is off inside containers.
void images_of(Control& c, const std::string& picture, bool honour_dnc) {
    // A tagged control is skipped with everything inside it. A container passes false for its
    // direct children, but a page frame among them turns the check on again for what lies on its
    // pages.
    if (honour_dnc && dnc(c)) return;
    if (c.kind() == ControlKind::PageFrame)
        setup_pageframe_images(static_cast<forms::PageFrame&>(c), picture);
    else if (c.kind() == ControlKind::Container)
        setup_container_images(static_cast<forms::Container&>(c), picture);
}

// A control met by the colour walk.
void colors_of(Control& c) {
    // Stops the walk for the whole subtree: a tagged container keeps its own colours and those of
    // its children, at any depth.
    if (dnc(c)) return;
    if (c.kind() == ControlKind::PageFrame)
        setup_pageframe_colors(static_cast<forms::PageFrame&>(c));
    else if (c.kind() == ControlKind::Container)
        setup_container_colors(static_cast<forms::Container&>(c));
    else
        setup_object_colors(c);
}

}  // namespace

// ---- Picture walk

std::string area_picture(const Session& s, const std::string& form_name) {
    // Names are compared by two lower-case letters, so "SL_Entry" gives "sl". The setting for "se"
    // is the one named st. An unlisted prefix gives an empty text, on which setup_form_images
    // leaves the window untouched.
    std::string p = text::lower(text::left(form_name, 2));
    const CompanyContext& c = s.company();
    if (p == "sl") return c.app_picture_sl;
    if (p == "pl") return c.app_picture_pl;
    if (p == "nl") return c.app_picture_nl;
    if (p == "sc") return c.app_picture_sc;
    if (p == "so") return c.app_picture_so;
    if (p == "sp") return c.app_picture_sp;
    if (p == "po") return c.app_picture_po;
    if (p == "se") return c.app_picture_st;
    if (p == "gw") return c.app_picture_gw;
    if (p == "tf") return c.app_picture_tf;
    if (p == "em") return c.app_picture_em;
    if (p == "ap") return c.app_picture_ap;
    return {};
}

void setup_form_images(forms::Form& form) {
    if (form.tag() == "dnc") return;
    Session& s = Session::of(form);
    std::string picture = area_picture(s, form.name());
    if (picture.empty()) return;
    lay_background(form, s, picture, form.width(), form.height());
    // Pointers are copied out first, so that a control added during the walk cannot upset the
    // loop. The background image just laid is among them and passes through images_of unchanged,
    // being neither a page frame nor a container.
    std::vector<Control*> kids;
    for (const auto& k : form.controls()) kids.push_back(k.get());
    for (Control* k : kids) images_of(*k, picture, true);
}

void setup_pageframe_images(forms::PageFrame& pf, const std::string& picture) {
    Session& s = session_of(pf);
    for (int n = 1; n <= pf.page_count(); ++n) {
        forms::Page& page = pf.page(n);
        // A page gets its picture as an entry in the look store, not as an image control of its
        // own.
        looks(s).of(page).page_picture = picture;
        for (const auto& k : page.children()) images_of(*k, picture, true);
    }
}

// Replaces the picture of an image laid earlier, so it can be run again with another picture. The
// box must be on a window, or session_of throws.
void setup_container_images(forms::Container& box, const std::string& picture) {
    Session& s = session_of(box);
    lay_background(box, s, picture, box.width(), box.height());
    std::vector<Control*> kids;
    for (const auto& k : box.children()) kids.push_back(k.get());
    for (Control* k : kids) images_of(*k, picture, false);
}

// ---- Colour walk

void setup_form_colors(forms::Form& form) {
    Session& s = Session::of(form);
    form.set_back_colour(scheme(s, 1));
    for (const auto& k : form.controls()) colors_of(*k);
}

void setup_pageframe_colors(forms::PageFrame& pf) {
    forms::Colour c3 = scheme(session_of(pf), 3);
    for (int n = 1; n <= pf.page_count(); ++n) {
        forms::Page& page = pf.page(n);
        page.set_fore_colour(c3);
        page.set_back_colour(c3);
        for (const auto& k : page.children()) colors_of(*k);
    }
}

void setup_container_colors(forms::Container& box) {
    Session& s = session_of(box);
    forms::Colour c3 = scheme(s, 3);
    box.set_fore_colour(c3);
    box.set_back_colour(c3);
    // The border is kept in the look store, beside the colours set on the control itself.
    looks(s).of(box).border = c3;
    for (const auto& k : box.children()) colors_of(*k);
}

// Sets colours the control has properties for directly and puts the other roles in the look store.
// The "dnc" tag is tested in colors_of, so a direct call colours a tagged control too.
void setup_object_colors(Control& c) {
    Session& s = session_of(c);
    const forms::Colour c3 = scheme(s, 3);
    auto disabled = [&](ControlLook& l) {
        l.disabled_fore = c3;
        l.disabled_back = c3;
    };
    switch (c.kind()) {
    case ControlKind::Label:
        c.set_fore_colour(c3);
        break;
    case ControlKind::TextBox:
    case ControlKind::Button:
    case ControlKind::EditBox:
    case ControlKind::CheckBox:
        c.set_fore_colour(c3);
        c.set_back_colour(c3);
        disabled(looks(s).of(c));
        break;
    case ControlKind::ComboBox: {
        c.set_fore_colour(c3);
        c.set_back_colour(c3);
        ControlLook& l = looks(s).of(c);
        disabled(l);
        l.disabled_item_fore = c3;
        l.disabled_item_back = c3;
        break;
    }
    // A list box gets its colours entirely through the look store; nothing is set on the control
    // itself.
    case ControlKind::ListBox: {
        ControlLook& l = looks(s).of(c);
        l.item_fore = c3;
        l.item_back = c3;
        disabled(l);
        l.disabled_item_fore = c3;
        l.disabled_item_back = c3;
        l.selected_fore = c3;
        l.selected_back = c3;
        break;
    }
    case ControlKind::Shape:
        c.set_back_colour(c3);
        looks(s).of(c).border = c3;
        break;
    case ControlKind::OptionGroup:  // the group and its buttons
    case ControlKind::Grid:         // the grid and its columns
        c.set_fore_colour(c3);
        c.set_back_colour(c3);
        break;
    // Other kinds, images among them, keep their colours, so the walk leaves a background picture
    // alone.
    default:
        break;
    }
}

}  // namespace acc::frame
