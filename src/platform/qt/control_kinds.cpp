// The table of control kinds: one row per forms::ControlKind, in the enum's order.
#include "platform/qt/control_kinds.h"

#include <array>

#include "platform/forms/control.h"
#include "platform/qt/form_layout.h"

namespace acc::qt {

using forms::ControlKind;

namespace {

// Constant answers for the expands and typing columns, so that those two pointers are set in each
// row and can be called without a null test. In rows whose typing is `never`, typed_text is
// nullptr, so takes_typing has to be asked before typed_text is called.
bool always(const forms::Control&) { return true; }
bool never(const forms::Control&) { return false; }
// A text box without a field width (nor a mask or a date that sets one) takes the room it has.
bool unbounded(const forms::Control& c) { return field_chars(static_cast<const forms::TextBox&>(c)) <= 0; }
// The cast is unchecked: this function may stand only in the ComboBox row, where the control is
// known to be one. The answer depends on the control and not just on its kind, which is why the
// column holds functions and not plain flags.
bool when_editable(const forms::Control& c) { return static_cast<const forms::ComboBox&>(c).editable(); }

// Taken from the last enumerator, so a kind added after PageView has to be named here as well as
// given a row. With more rows than this count the table does not compile; with fewer, the rest are
// filled with zeros and nullptr.
constexpr int kind_count = static_cast<int>(forms::ControlKind::PageView) + 1;

//                             build               sync               size            expands    typing         typed_text          label  field  drawn
constexpr std::array<KindOps, kind_count> table{{
    {ControlKind::Label,       build_label,        sync_label,        nullptr,        never,     never,         nullptr,            false, false, true},
    {ControlKind::TextBox,     build_text_box,     sync_text_box,     size_text_box,  unbounded, always,        typed_in_line,      true,  true,  false},
    {ControlKind::EditBox,     build_edit_box,     sync_edit_box,     nullptr,        always,    always,        typed_in_edit_box,  true,  false, false},
    {ControlKind::CheckBox,    build_check_box,    sync_check_box,    nullptr,        never,     never,         nullptr,            false, true,  false},
    {ControlKind::ComboBox,    build_combo_box,    sync_combo_box,    size_combo_box, never,     when_editable, typed_in_combo_box, true,  true,  false},
    {ControlKind::OptionGroup, build_option_group, sync_option_group, nullptr,        never,     never,         nullptr,            true,  true,  false},
    {ControlKind::ListBox,     build_list_box,     sync_list_box,     size_list_box,  always,    never,         nullptr,            true,  false, false},
    {ControlKind::Grid,        build_grid,         sync_grid,         nullptr,        always,    never,         nullptr,            true,  false, false},
    {ControlKind::Button,      build_button,       sync_button,       nullptr,        never,     never,         nullptr,            false, false, false},
    {ControlKind::PageFrame,   build_page_frame,   sync_page_frame,   nullptr,        always,    never,         nullptr,            false, false, false},
    {ControlKind::Page,        build_container,    sync_nothing,      nullptr,        always,    never,         nullptr,            false, false, true},
    {ControlKind::Image,       build_image,        sync_image,        nullptr,        never,     never,         nullptr,            false, false, true},
    {ControlKind::Shape,       build_shape,        sync_shape,        nullptr,        never,     never,         nullptr,            false, false, true},
    {ControlKind::Timer,       build_timer,        sync_timer,        nullptr,        never,     never,         nullptr,            false, false, false},
    {ControlKind::Container,   build_container,    sync_nothing,      nullptr,        always,    never,         nullptr,            false, false, true},
    {ControlKind::HtmlBox,     build_html_box,     sync_html_box,     nullptr,        never,     never,         nullptr,            false, false, false},
    {ControlKind::PageView,    build_page_view,    sync_page_view,    nullptr,        never,     never,         nullptr,            false, false, false},
}};

// Compares each row's own kind with its position. If the Grid row were left out, Button would move
// up to position 7, Grid's place, and the check would return false there. The zero-filled row then
// left at the end would not match its position either.
constexpr bool in_kind_order() {
    for (int k = 0; k < kind_count; ++k)
        if (table[static_cast<size_t>(k)].kind != static_cast<ControlKind>(k)) return false;
    return true;
}
// Stops the build when a row is missing or misplaced, since kind_ops would otherwise quietly hand
// out another kind's functions, with casts to the wrong control class. It checks the order only,
// not the functions or flags within a row.
static_assert(in_kind_order(), "one row per kind, in the order of forms::ControlKind");

}  // namespace

// Indexes straight by the enum's value, with no search and no range check, so `k` has to be one of
// the declared kinds. The reference points into the constant table and stays valid for the whole
// run.
const KindOps& kind_ops(forms::ControlKind k) { return table[static_cast<size_t>(k)]; }

}  // namespace acc::qt
