// Report-group maintenance.
#include "nominal/windows/nl_report_groups.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "frame/report/report_run.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using forms::Icon;

int64_t position_of(const std::string& row) {
    const std::string p = text::trim(text::substr(row, 59, 8));
    return p.empty() ? 0 : std::atoll(p.c_str());
}

std::string position_text(int64_t p) { return text::pad_left(std::to_string(p), 8); }

}  // namespace

setup_nl_report_group::setup_nl_report_group() : Window("setup_nl_report_group") {
    uses_tables({"ac_cd"});
    set_key_preview(true);
    add<forms::Label>("lbl_help1", "To create a new report group, left click on the report group you wish to appear "
                                   "either above or below it,  then click on 'Insert Group'.");
    auto& list = add<forms::ListBox>("list1");
    list.set_heading("Code      Report Group Title            Type");
    list.set_visible_width(59);
    add<forms::Label>("lbl_help2", "Click on report group to edit or delete.");
    add<forms::Label>("lbl_code", "Code");
    auto& code = add<forms::TextBox>("txt_code", Value(std::string(8, ' ')));
    code.set_format("!");
    code.set_max_length(8);
    add<forms::Label>("lbl_title", "Name");
    auto& title = add<forms::TextBox>("txt_title", Value(std::string(30, ' ')));
    title.set_max_length(30);
    add<forms::Label>("lbl_type", "Type");
    auto& type = add<forms::ComboBox>("cbo_type");
    for (int t = 1; t <= 5; ++t) type.add_item(account_type_name(t), Value(t));
    auto& where = add<forms::ComboBox>("cbo_insert");
    where.add_item("Insert before selected group", Value(1));
    where.add_item("Insert after selected group", Value(2));
    auto& b_insert = add<forms::Button>("cmd_insert", "Insert Group");
    auto& b_save = add<forms::Button>("cmd_save", "  Save  ");
    auto& b_clear = add<forms::Button>("cmd_clear", "  Clear  ");
    auto& b_delete = add<forms::Button>("cmd_delete", "Delete");
    auto& b_up = add<forms::Button>("cmd_up", "Move Up");
    auto& b_down = add<forms::Button>("cmd_down", "Move Down");
    auto& b_change = add<forms::Button>("cmd_change_code", "Change Code");
    auto& b_print = add<forms::Button>("cmd_print", "  Print    List ");
    auto& b_help = add<forms::Button>("cmd_help", "  Help  ");
    auto& b_ok = add<forms::Button>("cmd_ok", "   OK   ");

    list.on_click = [this] { select(get<forms::ListBox>("list1").list_index()); };
    list.on_mouse_enter = [this] { frame::list_mouse_enter(*this, get<forms::ListBox>("list1")); };
    code.on_valid = [this] {
        if (!inserting) return true;
        auto& c = get<forms::TextBox>("txt_code");
        const std::string v = text::trim(c.value().text());
        c.set_back_colour(v.empty() ? std::optional<forms::Colour>(mandatory_colour) : std::nullopt);
        if (v.empty()) return true;
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (cd.seek_exact("N" + text::pad_right(v, 8))) {
            get<forms::Button>("cmd_save").set_enabled(false);
            app().message_box("Report code already in use, please use another.   ", "Invalid input", Icon::Exclamation);
            return true;
        }
        get<forms::Button>("cmd_save").set_enabled(true);
        return true;
    };
    type.on_valid = [this] {
        auto& t = get<forms::ComboBox>("cbo_type");
        if (t.read_only()) return true;
        const bool none = t.list_index() == 0;
        t.set_back_colour(none ? std::optional<forms::Colour>(mandatory_colour) : std::nullopt);
        if (none)
            app().message_box("Please click on the down arrow to the right of the input field to select from the "
                              "list.   ",
                              "Input invalid.", Icon::Exclamation);
        return !none;
    };
    where.on_valid = [this] {
        auto& w = get<forms::ComboBox>("cbo_insert");
        w.set_back_colour(inserting && w.list_index() == 0 ? std::optional<forms::Colour>(mandatory_colour) : std::nullopt);
        return true;
    };
    b_insert.on_click = [this] { insert_group(); };
    b_save.on_click = [this] { save(); };
    b_clear.on_click = [this] { load_list(); };
    b_delete.on_click = [this] { delete_group(); };
    b_up.on_click = [this] { move(-1); };
    b_down.on_click = [this] { move(1); };
    b_change.on_click = [this] { change_code(); };
    b_print.on_click = [this] {
        std::vector<std::string> rows;
        for (const std::string& r : get<forms::ListBox>("list1").rows()) rows.push_back(text::left(r, 49));
        const auto n = static_cast<int>(rows.size());
        frame::print_list(ctx(), caption(), get<forms::ListBox>("list1").heading(), n, 49, rows);
    };
    b_help.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    b_ok.on_click = [this] { ok(); };
}

bool setup_nl_report_group::Load() {
    frame::setup(*this);
    return true;
}

bool setup_nl_report_group::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    std::string title = app().company().app_nl + "  -  " + "Setup  -  P&L and Balance Sheet Report Group Codes";
    if (!may_change()) title += "  (VIEW ONLY)";
    set_caption(title);
    auto& list = get<forms::ListBox>("list1");
    list.set_font_name(app().app_listfontname);
    list.set_font_size(app().app_listfontsize);
    load_list();
    return true;
}

void setup_nl_report_group::Unload() {
    frame::update_form_data(*this);
}

bool setup_nl_report_group::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0 && get<forms::TextBox>("txt_title").read_only()) {
        ok();
        return true;
    }
    return false;
}

bool setup_nl_report_group::may_change() const { return app().rights().may_add(company::Area::setup); }
bool setup_nl_report_group::may_delete() const { return app().rights().may_delete(company::Area::setup); }

void setup_nl_report_group::load_list() {
    db::Cursor& cd = session().get("ac_cd");
    cd.unlock_record();
    get<forms::TextBox>("txt_code").set_value(Value(std::string(8, ' ')));
    get<forms::TextBox>("txt_title").set_value(Value(std::string(30, ' ')));
    get<forms::ComboBox>("cbo_type").set_list_index(0);
    get<forms::ComboBox>("cbo_insert").set_list_index(0);
    for (const char* n : {"txt_code", "txt_title", "cbo_type", "cbo_insert"}) {
        (*this)[n].set_read_only(true);
        (*this)[n].set_back_colour(std::nullopt);
    }
    for (const char* n : {"cmd_save", "cmd_insert", "cmd_clear", "cmd_delete", "cmd_up", "cmd_down", "cmd_change_code"})
        (*this)[n].set_enabled(false);
    inserting = false;
    (*this)["list1"].set_enabled(true);

    struct Row {
        int64_t position;
        std::string code, text;
    };
    std::vector<Row> rows;
    std::vector<int64_t> repair;
    cd.set_order(data::ac_cd::by_type_code);
    cd.scan("N", [&](db::Cursor& r) {
        int type = static_cast<int>(r.integer("cd_rate"));
        if (type < 1 || type > 5) {
            repair.push_back(r.recno());
            type = 1;
        }
        const std::string pos = r.text("cd_ncode1");
        rows.push_back({std::atoll(text::trim(pos).c_str()), r.text("cd_code"),
                        r.text("cd_code") + "  " + text::pad_right(text::left(r.text("cd_desc"), 30), 30) +
                            account_type_name(type) + std::string(10, ' ') + pos});
        return static_cast<int>(rows.size()) < most_groups;
    });
    // A group of no known type is a group of expenses.
    for (int64_t n : repair)
        if (cd.go(n) && cd.lock_record()) {
            cd.replace("cd_rate", Value(Decimal(1)));
            cd.unlock_record();
        }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.position < b.position; });
    auto& list = get<forms::ListBox>("list1");
    const int top = list.top_index();
    std::vector<std::string> texts;
    for (auto& r : rows) texts.push_back(std::move(r.text));
    list.set_rows(std::move(texts));
    list.set_top_index(std::max(1, std::min(top, std::max(1, list.row_count()))));
    if (rows.empty() && may_change()) (*this)["cmd_insert"].set_enabled(true);
    previous = 0;
    selected = 0;
    next = last_position;
    selected_code_.clear();
    selected_row_ = 0;
}

bool setup_nl_report_group::lock_group(const std::string& code, const char* message) {
    db::Cursor& cd = session().select("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    if (!cd.seek_exact("N" + text::pad_right(code, 8))) return false;
    return frame::rec_lock(ctx(), message ? std::optional<std::string>(message) : std::nullopt);
}

void setup_nl_report_group::select(int row) {
    auto& list = get<forms::ListBox>("list1");
    if (row < 1 || row > list.row_count() || text::trim(text::left(list.row(row), 8)).empty()) return;
    const std::string code = text::left(list.row(row), 8);
    if (get<forms::Button>("cmd_save").enabled() && may_change()) {
        save();
        for (row = list.row_count(); row > 0 && text::left(list.row(row), 8) != code; --row) {
        }
        if (row == 0) return;
    }
    previous = row > 1 ? position_of(list.row(row - 1)) : 0;
    selected = position_of(list.row(row));
    next = row < list.row_count() ? position_of(list.row(row + 1)) : last_position;
    if (previous == 0 && selected == 0) selected = last_position;
    selected_row_ = row;
    selected_code_ = code;
    (*this)["cmd_up"].set_enabled(row > 1);
    (*this)["cmd_down"].set_enabled(row < list.row_count());
    if (!lock_group(code, "Could not lock this report code record.")) {
        (*this)["cmd_up"].set_enabled(false);
        (*this)["cmd_down"].set_enabled(false);
        return;
    }
    db::Cursor& cd = session().get("ac_cd");
    get<forms::TextBox>("txt_code").set_value(Value(cd.text("cd_code")));
    get<forms::TextBox>("txt_title").set_value(Value(text::pad_right(text::left(cd.text("cd_desc"), 30), 30)));
    const int type = static_cast<int>(cd.integer("cd_rate"));
    get<forms::ComboBox>("cbo_type").set_list_index(type >= 1 && type <= 5 ? type : 0);
    for (const char* n : {"txt_title", "cbo_type"}) (*this)[n].set_read_only(!may_change());
    (*this)["cmd_clear"].set_enabled(true);
    for (const char* n : {"cmd_save", "cmd_insert", "cmd_change_code"}) (*this)[n].set_enabled(may_change());
    (*this)["cmd_delete"].set_enabled(may_delete());
}

void setup_nl_report_group::insert_group() {
    // The pending edit is saved first; the new group still goes beside the selected one.
    if (get<forms::Button>("cmd_save").enabled()) {
        const int64_t p = previous, s = selected, n = next;
        if (!save()) return;
        previous = p, selected = s, next = n;
    }
    for (const char* n : {"cmd_insert", "cmd_save", "cmd_delete", "cmd_up", "cmd_down"}) (*this)[n].set_enabled(false);
    (*this)["cmd_clear"].set_enabled(true);
    (*this)["list1"].set_enabled(false);
    get<forms::TextBox>("txt_code").set_value(Value(std::string(8, ' ')));
    get<forms::TextBox>("txt_title").set_value(Value(std::string(30, ' ')));
    get<forms::ComboBox>("cbo_type").set_list_index(0);
    get<forms::ComboBox>("cbo_insert").set_list_index(1);
    for (const char* n : {"txt_code", "txt_title", "cbo_type", "cbo_insert"}) (*this)[n].set_read_only(false);
    inserting = true;
    app().set_focus((*this)["txt_code"]);
}

bool setup_nl_report_group::save() {
    const std::string code = text::trim(get<forms::TextBox>("txt_code").value().text());
    if (code.empty()) {
        app().message_box("Can not save, you need to enter a report group code.  ", "Invalid input", Icon::Stop);
        return false;
    }
    db::Cursor& cd = session().select("ac_cd");
    const DateTime now = app().now();
    if (inserting) {
        const bool before = get<forms::ComboBox>("cbo_insert").list_index() != 2;
        const int64_t position = before ? (selected - previous) / 2 + previous : (next - selected) / 2 + selected;
        cd.append({{"cd_type", Value("N")},
                   {"cd_code", Value(code)},
                   {"cd_ncode1", Value(position_text(position))},
                   {"cd_cdate", Value(now.date())},
                   {"cd_ctime", Value(now.time_text())},
                   {"cd_cwho", Value(app().user_who)}});
        inserting = false;
    } else {
        if (!lock_group(selected_code_, nullptr)) return false;
        cd.replace({{"cd_edate", Value(now.date())}, {"cd_etime", Value(now.time_text())}, {"cd_ewho", Value(app().user_who)}});
    }
    const int type = get<forms::ComboBox>("cbo_type").list_index();
    cd.replace({{"cd_code", Value(code)},
                {"cd_desc", Value(text::rtrim(get<forms::TextBox>("txt_title").value().text()))},
                {"cd_rate", Value(Decimal(type))}});
    cd.unlock_record();
    load_list();
    return true;
}

void setup_nl_report_group::set_position(int64_t position) {
    db::Cursor& cd = session().get("ac_cd");
    cd.replace("cd_ncode1", Value(position_text(position)));
    cd.unlock_record();
}

void setup_nl_report_group::move(int direction) {
    auto& list = get<forms::ListBox>("list1");
    const int other = selected_row_ + direction;
    if (selected_code_.empty() || other < 1 || other > list.row_count()) return;
    const std::string other_code = text::left(list.row(other), 8);
    const int64_t here = position_of(list.row(selected_row_)), there = position_of(list.row(other));
    if (lock_group(selected_code_, nullptr)) set_position(direction < 0 ? previous : next);
    if (lock_group(other_code, nullptr)) set_position(here);
    (void)there;
    load_list();
}

void setup_nl_report_group::delete_group() {
    if (selected_code_.empty()) return;
    if (app().message_box("Do you really want to delete this report group code?  ", "Confirm", Icon::Question,
                          forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    if (lock_group(selected_code_, nullptr)) {
        db::Cursor& cd = session().get("ac_cd");
        cd.delete_record();
        cd.unlock_record();
    }
    load_list();
}

void setup_nl_report_group::change_code() {
    if (selected_code_.empty()) return;
    const Value v = app().call("setup_nl_report_group_code", {Value(selected_code_)});
    if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
    get<forms::TextBox>("txt_code").set_value(Value(text::pad_right(text::trim(v.text()), 8)));
    save();
}

void setup_nl_report_group::ok() {
    if (may_change()) {
        if (!get<forms::TextBox>("txt_title").read_only() && !save()) return;
        auto& list = get<forms::ListBox>("list1");
        const int n = list.row_count();
        const int64_t step = (2 * last_position + (n + 1)) / (2 * (n + 1));  // rounded half up
        int64_t multiple = 0;
        for (const std::string& row : std::vector<std::string>(list.rows())) {
            db::Cursor& cd = session().select("ac_cd");
            cd.set_order(data::ac_cd::by_type_code);
            if (!cd.seek_exact("N" + text::left(row, 8))) continue;
            ++multiple;
            if (!frame::rec_lock(ctx(), "Could not update a report group record, it's locked by another form or user.  "
                                        "Report groups might not print in the correct order."))
                continue;
            set_position(multiple * step);
        }
    }
    Release();
}

}  // namespace acc::nominal
