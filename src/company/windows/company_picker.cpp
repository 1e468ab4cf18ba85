// The company picker: lists `sys_co` in code order, leaves out the caller's own company
// when one is named, and hands back the chosen company's code, name and data location.
#include "company/windows/company_picker.h"

#include "data/tables_company.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

find_company::find_company()
    : Window("find_company"),
      lst_companies_(add<forms::ListBox>("lst_companies")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Click on the company or organization to select.")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"sys_co"});
    set_caption(caption_all);
    set_close_box(false);
    lst_companies_.set_heading("Code      Company/Organization name");
    lst_companies_.set_column_widths({10, 40});
    lst_companies_.on_click = [this] { choose(lst_companies_.list_index()); };
    cmd_help_.on_click = [this] { runtime().open("app_help", {Value(name())}); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool find_company::Load() {
    frame::setup(*this, name(), caption_all);
    return true;
}

bool find_company::Init() {
    frame::setup_display(*this);
    return_value = Value(std::string());
    std::string leave_out;
    if (param_count() >= 1 && !param(1).is_null()) {
        set_caption(caption_copy);
        leave_out = text::trim(param(1).kind() == Value::Kind::Text ? param(1).text() : std::string());
    }
    auto& list = lst_companies_;
    list.set_font_name(app().display.listfontname);
    list.set_font_size(app().display.listfontsize);
    std::vector<std::string> rows;
    db::Cursor& co = session().get("sys_co");
    co.set_order(data::sys_co::by_company);
    co.scan("", [&](db::Cursor& r) {
        const std::string code = r.trimmed("co_company");
        if (text::trim(code).empty()) return true;
        if (!leave_out.empty() && text::upper(text::trim(code)) == text::upper(leave_out)) return true;
        rows.push_back(r.text("co_company") + "  " + r.text("co_name"));
        results_.push_back(r.text("co_company") + r.text("co_name") + r.text("co_path"));
        return true;
    });
    rows.resize(rows.size() + 100);  // the empty rows below the last company
    list.set_rows(std::move(rows));
    runtime().set_focus(list);
    return true;
}

void find_company::Activate() {
    // One picker at a time: a newer one goes at once with nothing chosen.
    if (runtime().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_company::choose(int row) {
    if (row < 1 || row > static_cast<int>(results_.size())) return;  // an empty row
    return_value = Value(results_[row - 1]);
    Release();
}

void find_company::Unload() {
    frame::update_form_data(*this);
}

}  // namespace acc::company
