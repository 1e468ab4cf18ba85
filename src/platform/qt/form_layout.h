// How the renderer arranges a window's widgets.
//
// Windows that give their controls positions are drawn where they say, in their design
// pixels times a fit factor: the smallest factor (from 1 up) at which every caption fits
// its control at the font in use, kept small enough for the window to fit the room it
// opens in (with a smaller font where the room is too small for the captions). A PlacedLayout keeps those rectangles and, when the window is made larger,
// spreads them over the new room: positions follow the size, lists, grids, edit boxes
// and page frames grow with it, and so does a control across the whole width of the
// design; small controls keep their size.
//
// Windows without positions are laid out in rows (label, input, what follows it): a label
// the window fills in (forms::Label::shows_value) stands beside the input or caption
// before it, never in the caption column; a caption followed by such a value shares its
// row with it. A form too tall for the room is split into columns, at a heading where
// one is near. A text box bounded by its field width, mask or date is as wide as that.
#pragma once

#include <QLabel>
#include <QLayout>
#include <QRect>
#include <QSize>
#include <vector>

#include "platform/forms/control.h"

namespace acc::qt {

// The help line at a window's foot: one line, cut with an ellipsis to the room it has
// (the whole text in its tool tip), so that a long help text never widens the window.
class HelpLine : public QLabel {
public:
    HelpLine();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void set_help(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The fixed-pitch font of lists and their headers.
QFont list_font();
// The font a control's text is drawn in: the application's, with the control's own
// family, size and weight where it sets them.
QFont control_font(const forms::Control& c);
// A font at `scale` times its size.
QFont scaled_font(QFont f, double scale);
// A font at `scale` times its size, but where that makes it smaller, no smaller than the
// application's font (or its own size, if that is smaller still): a window too large for
// its room is drawn smaller, its text stays readable.
QFont shrunk_font(QFont f, double scale);
// The font a control's text is drawn in, in a window whose fonts are at `scale`.
QFont drawn_font(const forms::Control& c, double scale);

// The characters a text box's field holds: its field width, else its input mask's length,
// and at least a date's when it holds a date; 0 when nothing bounds it.
int field_chars(const forms::TextBox& t);

// Characters of a list's heading's longest line (a heading may take two lines).
int heading_width(const forms::ListBox& lb);

// Whether a placed control grows with its window (lists, grids, edit boxes, page frames, frames).
bool grows_with_window(forms::ControlKind k);

// Places widgets at design rectangles times the window's fit factor, spread over more room
// when there is more. `design` is the design size of the host (its control's or window's size).
class PlacedLayout : public QLayout {
public:
    PlacedLayout(QWidget* host, QSize design, double factor);
    ~PlacedLayout() override;

    void add(QWidget* w, QRect design_rect, bool grows);
    // A control moved: its widget takes the new design rectangle.
    void move(QWidget* w, QRect design_rect);
    // The host's design size changed (the window was given another size).
    void set_design(QSize design);
    // What the host's design size and its widgets' design rectangles cover.
    QRect design_bounds() const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    struct Item {
        QLayoutItem* item;
        QRect design;
        bool grows;
    };
    QSize scaled_size() const;
    std::vector<Item> items_;
    QSize design_;
    double factor_;
};

// The factor placed controls are drawn at, and the scale of their font: the smallest
// factor in [1, cap] at which every caption fits (labels may wrap onto the lines their
// height allows); where none does, or the room is smaller than the window (cap below 1),
// the factor the room allows with the largest font scale (down to a half) at which they
// fit; where no font fits in the room, the smallest factor above the room's at which
// they fit (the window scrolls in its room). Hidden controls are not passed in.
struct Fit {
    double factor = 1.0;
    double font_scale = 1.0;
};
Fit fit_placed(const std::vector<const forms::Control*>& placed, double cap);

// The smallest factor in [from, to] at which every placed caption fits in the font at
// `font_scale`; `to` where none does.
double least_fit(const std::vector<const forms::Control*>& placed, double font_scale, double from, double to);

// Whether a placed label's text is wrapped onto several lines at factor f: it does not
// fit one line and its height holds more than one.
bool label_wraps(const forms::Control& label, double f, double font_scale);

// Splits rows of these heights into at most `max_columns` columns no taller than `room`,
// starting a column at a heading (`heading[i]`) when one lies near the even split. Returns
// the index of each column's first row (the first is 0); one entry when all fit.
std::vector<size_t> split_columns(const std::vector<int>& heights, const std::vector<bool>& heading, int room,
                                  int max_columns);

}  // namespace acc::qt
