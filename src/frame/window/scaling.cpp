// The scale factors and list fonts of the form size options, and the scaling walk over
// a window's pages, containers and controls.
//
// Products are computed exactly (the factor taken as a decimal of nine places) and
// rounded half away from zero, so a half pixel always goes up.
#include "frame/window/scaling.h"

#include <cstdio>
#include <string>
#include <vector>

#include "frame/session.h"
#include "frame/window/themes.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

using forms::Control;
using forms::ControlKind;

namespace {

// Printing to nine places turns the double back into the decimal it was written as: 1.12, which a
// double holds approximately, becomes 1.120000000. Without this a product meant to end on a half
// could fall just below it and round down.
Decimal factor_of(double f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9f", f);
    return Decimal::parse(buf);
}

// round(v * f + add), halves away from zero.
int scaled(int v, const Decimal& f, int add = 0) {
    // The addend goes in before the rounding: 25 at 1.62 gives 40.5 and so 41, and 300 at 1.25
    // with an addend of 1 gives 376.
    return static_cast<int>((Decimal(v) * f + Decimal(add)).round(0).to_int64());
}

// A position or size the renderer lays out (-1) stays so.
int scaled_geometry(int v, const Decimal& f) { return v < 0 ? v : scaled(v, f); }

// Chooses by the measured width of a Courier character at size 9, so the user's options must be
// loaded first; without a measuring function the width counts as 8. Wider characters get a smaller
// size (10 at width 9, 9 at 10, 8 above that), and widths below 8 get 12. A formwin of 1 takes
// Courier 9 whatever the width.
void list_font_normal(Session& s) {
    int w = s.display.font_char_width ? s.display.font_char_width("Courier", 9) : 8;
    if (s.user.formwin == 1 || w == 8) {
        s.display.listfontname = "Courier";
        s.display.listfontsize = 9;
    } else if (w == 9) {
        s.display.listfontname = "Courier New";
        s.display.listfontsize = 10;
    } else if (w == 10) {
        s.display.listfontname = "Courier New";
        s.display.listfontsize = 9;
    } else if (w > 10) {
        s.display.listfontname = "Courier New";
        s.display.listfontsize = 8;
    } else {
        s.display.listfontname = "Courier New";
        s.display.listfontsize = 12;
    }
}

// An anchor that park took off, held until restore puts it back. The control is not owned and must
// outlive the walk.
struct Parked {
    Control* control;
    int anchor;
};

class Walk {
public:
    Walk(Session& s, const Decimal& f) : s_(s), f_(f) {}

    void any(Control& c) {
        if (c.kind() == ControlKind::PageFrame)
            page_frame(static_cast<forms::PageFrame&>(c));
        else if (c.kind() == ControlKind::Container)
            container(c);
        else
            object(c);
    }

    // Takes the anchor off while the window is resized; the position stays.
    void park(Control& c) {
        // Unlike `of`, `find` makes no entry, so a control without a look adds nothing to the
        // store.
        const ControlLook* noted = looks(s_).find(c);
        if (!noted || noted->anchor == 0) return;
        ControlLook& look = looks(s_).of(c);
        parked_.push_back({&c, look.anchor});
        int left = c.left(), top = c.top();
        look.anchor = 0;
        c.move(left, top);
    }

    void restore() {
        // Runs once the window has its new size. Until then the parked anchors stand at 0 in the
        // session's store, and they would stay 0 if this were left out.
        for (const Parked& p : parked_) looks(s_).of(*p.control).anchor = p.anchor;
        parked_.clear();
    }

private:
    void page_frame(forms::PageFrame& pf) {
        park(pf);
        // Read before the pages are touched, so that nothing their new fonts and children do to
        // the frame can enter its own scaled size.
        int w = pf.width(), h = pf.height();
        for (int n = 1; n <= pf.page_count(); ++n) {
            forms::Page& page = pf.page(n);
            int size = scaled(page.font_size() > 0 ? page.font_size() : design_font_size, f_);
            // Sizes above 12 are made even: 9 at 1.62 is 14.58, rounds to 15 and becomes 16, while
            // 9 at 1.25 gives 11 and stays odd.
            if (size > 12 && size % 2 == 1) ++size;
            page.set_font_size(size);
            for (const auto& k : page.children()) any(*k);
        }
        pf.move(scaled_geometry(pf.left(), f_), scaled_geometry(pf.top(), f_), scaled_geometry(w, f_),
                scaled_geometry(h, f_));
    }

    void container(Control& c) {
        park(c);
        for (const auto& k : c.children()) any(*k);
        move_scaled(c);
    }

    void object(Control& c) {
        if (c.kind() != ControlKind::Timer) park(c);
        switch (c.kind()) {
        case ControlKind::Shape:
        case ControlKind::Container:
        case ControlKind::Timer:
        case ControlKind::Image:
        case ControlKind::OptionGroup:
            break;
        default:
            // List fonts, Courier and Courier New alike, keep their size here because the form
            // size option picks it directly in listfontsize. The comparison is case-sensitive.
            if (!c.font_name().starts_with("Courier")) {
                int n = scaled(c.font_size() > 0 ? c.font_size() : design_font_size, f_);
                c.set_font_size(n < 13 || n % 2 == 0 ? n : n + 1);
            }
        }
        move_scaled(c);
    }

    void move_scaled(Control& c) {
        c.move(scaled_geometry(c.left(), f_), scaled_geometry(c.top(), f_), scaled_geometry(c.width(), f_),
               scaled_geometry(c.height(), f_));
    }

    Session& s_;
    Decimal f_;
    std::vector<Parked> parked_;  // grows as needed
};

}  // namespace

void setup_font_sizes(Session& s, int form_size) {
    switch (form_size) {
    case 2: s.display.size_inc = 1.12; s.display.listfontname = "Courier New"; s.display.listfontsize = 11; break;
    case 3: s.display.size_inc = 1.25; s.display.listfontname = "Courier New"; s.display.listfontsize = 12; break;
    case 4: s.display.size_inc = 1.37; s.display.listfontname = "Courier New"; s.display.listfontsize = 14; break;
    case 5: s.display.size_inc = 1.62; s.display.listfontname = "Courier New"; s.display.listfontsize = 16; break;
    default:
        s.display.size_inc = 1;
        list_font_normal(s);
    }
}

void setup_reduce_font_sizes(Session& s, int current_form_size) {
    switch (current_form_size) {
    case 2: s.display.size_inc = 0.90909090; break;
    case 3: s.display.size_inc = 0.8; break;
    case 4: s.display.size_inc = 0.740740740; break;
    case 5: s.display.size_inc = 0.625; break;
    default: break;
    }
    // Outside the switch, so the list font is reset even for an option that leaves the factor
    // alone.
    list_font_normal(s);
}

int form_width(const Session& s, int width) { return scaled(width, factor_of(s.display.size_inc), 1); }

// Works from the present sizes, not from stored design sizes, so a second run on the same window
// would scale it again.
void setup_form_size(forms::Form& form) {
    if (form.tag() == "dnc") return;
    Session& s = Session::of(form);
    const Decimal f = factor_of(s.display.size_inc);
    Walk walk(s, f);
    for (const auto& k : form.controls()) walk.any(*k);

    const int max_w = form.max_width(), max_h = form.max_height();
    // The limits are lifted first, or the design maximum could cap the enlarged size set next.
    form.set_max_width(-1);
    form.set_max_height(-1);
    form.set_width(scaled(form.width(), f, 1));
    form.set_height(scaled(form.height(), f, 1));
    // A window without a maximum width gets one 100 above its new width (376 gives 476), while a
    // missing maximum height stays missing.
    form.set_max_width(max_w == -1 ? form.width() + 100 : scaled(max_w, f, 1) + 100);
    form.set_max_height(max_h == -1 ? -1 : scaled(max_h, f, 1));
    walk.restore();
}

}  // namespace acc::frame
