// What the renderer does with each kind of control, as one table (control_kinds.cpp):
// the widget a kind is drawn with, how its state reaches that widget, how it stands in a
// laid-out window and what typing into it means. A new kind of control is one row of the
// table and its parts in the files of their concern (form_view.h).
#pragma once

#include <QString>

#include "platform/forms/control.h"

class QWidget;

namespace acc::qt {

class FormView;
struct Binding;

struct KindOps {
    forms::ControlKind kind;
    // Makes the control's widget in `host` (b.outer, b.inner) and connects its signals
    // to the runtime's user actions; false when the kind has no widget (a timer).
    bool (*build)(FormView& v, forms::Control& c, Binding& b, QWidget* host);
    // Puts the control's own state (its text, value, items, rows, look) into its widget.
    void (*sync)(FormView& v, forms::Control& c, Binding& b);
    // Sizes the widget of a laid-out window from what it holds; nullptr: its own size.
    void (*size)(forms::Control& c, QWidget* w);
    // Whether it takes the rest of its row in a laid-out window.
    bool (*expands)(const forms::Control& c);
    // Whether the user types text into it (which counts when the focus leaves it).
    bool (*takes_typing)(const forms::Control& c);
    // The text typed into its widget, for a kind that may take typing.
    QString (*typed_text)(const Binding& b);
    bool takes_label;      // an input that a label just before it names
    bool in_field_column;  // stands in the field column of a laid-out window
    bool drawn;            // a left press and release is its click; the wheel stops at it
};

// The row of a kind of control.
const KindOps& kind_ops(forms::ControlKind k);

// ---- The parts, by concern

// kind_widgets.cpp
bool build_label(FormView&, forms::Control&, Binding&, QWidget*);
bool build_text_box(FormView&, forms::Control&, Binding&, QWidget*);
bool build_edit_box(FormView&, forms::Control&, Binding&, QWidget*);
bool build_check_box(FormView&, forms::Control&, Binding&, QWidget*);
bool build_combo_box(FormView&, forms::Control&, Binding&, QWidget*);
bool build_option_group(FormView&, forms::Control&, Binding&, QWidget*);
bool build_list_box(FormView&, forms::Control&, Binding&, QWidget*);
bool build_grid(FormView&, forms::Control&, Binding&, QWidget*);
bool build_button(FormView&, forms::Control&, Binding&, QWidget*);
bool build_page_frame(FormView&, forms::Control&, Binding&, QWidget*);
bool build_container(FormView&, forms::Control&, Binding&, QWidget*);  // a page outside a page frame too
bool build_image(FormView&, forms::Control&, Binding&, QWidget*);
bool build_shape(FormView&, forms::Control&, Binding&, QWidget*);
bool build_timer(FormView&, forms::Control&, Binding&, QWidget*);
bool build_html_box(FormView&, forms::Control&, Binding&, QWidget*);
bool build_page_view(FormView&, forms::Control&, Binding&, QWidget*);

// kind_sync.cpp
void sync_label(FormView&, forms::Control&, Binding&);
void sync_text_box(FormView&, forms::Control&, Binding&);
void sync_edit_box(FormView&, forms::Control&, Binding&);
void sync_check_box(FormView&, forms::Control&, Binding&);
void sync_combo_box(FormView&, forms::Control&, Binding&);
void sync_option_group(FormView&, forms::Control&, Binding&);
void sync_list_box(FormView&, forms::Control&, Binding&);
void sync_grid(FormView&, forms::Control&, Binding&);
void sync_button(FormView&, forms::Control&, Binding&);
void sync_page_frame(FormView&, forms::Control&, Binding&);
void sync_nothing(FormView&, forms::Control&, Binding&);  // pages and containers: their controls are their own
void sync_image(FormView&, forms::Control&, Binding&);
void sync_shape(FormView&, forms::Control&, Binding&);
void sync_timer(FormView&, forms::Control&, Binding&);
void sync_html_box(FormView&, forms::Control&, Binding&);
void sync_page_view(FormView&, forms::Control&, Binding&);

// view_layout.cpp
void size_text_box(forms::Control&, QWidget*);
void size_combo_box(forms::Control&, QWidget*);
void size_list_box(forms::Control&, QWidget*);

// view_input.cpp
QString typed_in_line(const Binding&);
QString typed_in_edit_box(const Binding&);
QString typed_in_combo_box(const Binding&);

}  // namespace acc::qt
