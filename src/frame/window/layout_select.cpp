// The layout choice window.
#include "frame/window/layout_select.h"

#include "data/tables_ac_fm.h"
#include "frame/report/report_delivery.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

// A blank or unknown device code falls to "P". Init uses the letter as the fourth character of its
// search key, so it must stay one character long.
std::string layout_class_of_device(const std::string& device_code) {
    const std::string d = text::trim(device_code);
    return d == device::view_html || d == device::email_html || d == device::file_html ? "H" : "P";
}

app_print_layout_select::app_print_layout_select()
    : Window("app_print_layout_select"),
      lbl_heading_(add<forms::Label>("lbl_heading", "Choose the layout to print with:")),
      lst_layouts_(add<forms::ListBox>("lst_layouts")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"ac_dl"});
    set_caption("Select Layout");
    set_modal(true);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    // Double click and OK take the same path through choose, while Cancel empties the result
    // itself.
    lst_layouts_.on_dbl_click = [this] { choose(lst_layouts_.list_index()); };
    cmd_ok_.on_click = [this] { choose(lst_layouts_.list_index()); };
    cmd_cancel_.on_click = [this] {
        app().report.layout.clear();
        Release();
    };
}

bool app_print_layout_select::Load() {
    setup(*this, name(), caption());
    return true;
}

bool app_print_layout_select::Init() {
    setup_display(*this);
    app().position_form(*this);
    Session& s = app();
    // Emptied before anything is listed, so a code left from an earlier choice cannot pass for
    // this one if the window closes without a choice.
    s.report.layout.clear();
    const Value& p = param(1);
    // The type is brought to exactly three characters so that the class letter lands in fourth
    // place: "sli" with an HTML device gives "SLIH", and "SL" with a printer gives "SL P". A
    // parameter that is not text counts as three blanks.
    const std::string type = text::pad_right(text::upper(p.kind() == Value::Kind::Text ? text::trim(p.text()) : ""), 3);
    const std::string key = type.substr(0, 3) + layout_class_of_device(report_device_code(s, s.report.output));
    std::vector<std::string> rows;
    db::Cursor& dl = session().get("ac_dl");
    dl.set_order(data::ac_dl::by_types_desc);
    // One pass over the type's rows, reading only the two fields the list shows (both
    // come blank padded to their widths: the description 40, the code 5).
    dl.scan_range_fields(key, key, {"dl_desc", data::ac_dl::dl_code}, [&](int64_t, const std::vector<Value>& v) {
        // Codes and rows grow in step, so list row n belongs to codes_[n - 1].
        codes_.push_back(v[1].text());
        rows.push_back(v[0].text() + "  " + codes_.back());
        return true;
    });
    lst_layouts_.set_rows(std::move(rows));
    if (lst_layouts_.row_count() > 0) lst_layouts_.set_list_index(1);
    cmd_ok_.set_enabled(!codes_.empty());
    app().set_focus(lst_layouts_);
    return true;
}

void app_print_layout_select::choose(int row) {
    // With no row selected the window stays open and the result stays empty.
    if (row < 1 || row > static_cast<int>(codes_.size())) return;
    app().report.layout = codes_[static_cast<size_t>(row - 1)];
    Release();
}

void register_layout_select_windows(forms::Registry& r) {
    r.register_form_class<app_print_layout_select>("app_print_layout_select");
}

}  // namespace acc::frame
