// The office area's registration, the diary entry picker and the private-list window.
#include "office/windows/office_windows.h"

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "office/windows/find_transaction.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace DR = data::ac_dr;

std::string short_date(const frame::Session& s, Date d) {
    return text::pad_right(frame::report_format(s, Value(d), ""), 8);
}

std::string day_name(Date d) {
    static constexpr const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return d.blank() ? std::string() : std::string(names[d.dow() - 1]);
}

Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date{}; }

std::string diary_row(const frame::Session& s, const db::Cursor& dr) {
    return text::left(short_date(s, dr.date(DR::dr_date)), 8) + "  " + text::pad_right(dr.text(DR::dr_brief), 57) +
           dr.text(DR::dr_code);
}

// ---- find_diary

find_diary::find_diary()
    : Window("find_diary"),
      lst_diary_(add<forms::ListBox>("lst_diary")),
      cmd_previous_(add<forms::Button>("cmd_page_up", "Previous page")),
      cmd_next_(add<forms::Button>("cmd_page_down", "Next page")) {
    set_caption("Diary");
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    lst_diary_.set_heading(heading);
    lst_diary_.set_visible_width(67);
    lst_diary_.set_visible_rows(page_rows);
    lst_diary_.on_click = [this] { choose(lst_diary_.list_index()); };
    add<forms::Label>("lbl_hint", "Click on the diary entry to select.");
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    add<forms::Button>("cmd_help", "Help").on_click = [this] { app().open("app_help", {Value(name())}); };
    cmd_previous_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_next_.on_click = [this] { show_page(pages_.page() + 1); };
    uses_tables({"sl_ac", "pl_ac", "ac_dr"});
}

bool find_diary::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool find_diary::Init() {
    frame::setup_display(*this);
    return_value = Value(std::string());
    const std::string ledger = param(1).kind() == Value::Kind::Text && param(1).text() == "S" ? "S" : "P";
    const std::string acode = text::pad_left(text::trim(text_of(param(2))), 8);
    db::Cursor& ac = session().get(ledger == "S" ? "sl_ac" : "pl_ac");
    ac.set_order(ledger == "S" ? data::sl_ac::by_code : data::pl_ac::by_code);
    if (!ac.seek_exact(acode)) {
        missing_ = true;
        frame::warning(ctx(), ledger == "S" ? "Customer details not found?" : "Supplier details not found?");
    } else {
        set_caption("Diary for " + text::trim(ac.text("ac_name")));
    }
    frame::use_list_font(app(), {&lst_diary_});
    // The account's entries of this ledger in order 1 from its high end: newest first.
    // The letter is the whole ledger, so a prospect ("T") never meets a supplier ("P").
    session().get("ac_dr").set_order(DR::by_account_date, true);
    pages_.reset({ledger + acode});
    show_page(0);
    return true;
}

void find_diary::Activate() {
    if (missing_ || app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_diary::Unload() { frame::update_form_data(*this); }

bool find_diary::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::escape) {
        return_value = Value(std::string());
        Release();
        return true;
    }
    if (key == forms::key::page_down) return app().click(cmd_next_), true;
    if (key == forms::key::page_up) return app().click(cmd_previous_), true;
    return false;
}

void find_diary::show_page(int n) {
    codes_.clear();
    if (missing_) {
        lst_diary_.set_rows({});
        cmd_previous_.set_enabled(false);
        cmd_next_.set_enabled(false);
        return;
    }
    const std::string& me = app().user.who;
    const bool developer = app().program.developer;
    std::vector<std::string> rows =
        pages_.read(session().get("ac_dr"), n, [&](db::Cursor& r) -> std::optional<std::string> {
            if (!private_ok(me, r.text(DR::dr_private), developer)) return std::nullopt;
            codes_.push_back(r.text(DR::dr_code));
            return diary_row(app(), r);
        });
    codes_.resize(rows.size());
    lst_diary_.set_rows(rows);
    cmd_previous_.set_enabled(pages_.page() > 0);
    cmd_next_.set_enabled(pages_.has_next());
}

void find_diary::choose(int row) {
    if (row < 1 || row > static_cast<int>(codes_.size())) return;
    const std::string code = codes_[static_cast<size_t>(row - 1)];
    if (text::trim(code).empty()) return;
    return_value = Value(code);
    Release();
}

// ---- app_diary_private

app_diary_private::app_diary_private()
    : Window("app_diary_private"),
      lst_users_((add<forms::Label>("lbl_hint", "Tick the users who may see this entry (none: every user)."),
                  add<forms::ListBox>("lst_users"))),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Private Diary Entry");
    set_modal(true);
    lst_users_.set_multi_select(true);
    lst_users_.set_visible_rows(12);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.on_click = [this] {
        std::string list;
        for (size_t i = 0; i < users_.size(); ++i)
            if (lst_users_.selected(static_cast<int>(i) + 1)) list += text::pad_right(users_[i], 6);
        return_value = Value(list);
        Release();
    };
    cmd_cancel_.on_click = [this] { Release(); };
}

bool app_diary_private::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool app_diary_private::Init() {
    frame::setup_display(*this);
    const std::string list = text_of(param(1));
    return_value = Value(list);  // Cancel hands the list back unchanged
    frame::use_list_font(app(), {&lst_users_});
    db::DataSession users(app().environment());
    std::vector<std::string> rows;
    if (frame::has_table(users, "sys_us")) {
        users.open("sys_us").scan("", [&](db::Cursor& r) {
            if (text::trim(r.text("us_archive")) == "Y") return true;
            users_.push_back(text::trim(r.text("us_who")));
            rows.push_back(text::pad_right(users_.back(), 8) + r.text("us_name"));
            return true;
        });
    }
    lst_users_.set_rows(rows);
    if (!text::trim(list).empty())
        for (size_t i = 0; i < users_.size(); ++i)
            if (private_ok(users_[i], list)) lst_users_.set_selected(static_cast<int>(i) + 1, true);
    return true;
}

void app_diary_private::Unload() { frame::update_form_data(*this); }

void register_office_windows(forms::Registry& r) {
    r.register_form_class<find_transaction>("find_transaction");
    r.register_form_class<find_diary>("find_diary");
    r.register_form_class<app_diary_private>("app_diary_private");
    r.register_form_class<app_diary_details>("app_diary_details");
    r.register_form_class<app_dispute>("app_dispute");
    r.register_form_class<app_vehicle_mileage>("app_vehicle_mileage");
    r.register_form_class<setup_driver>("setup_driver");
    r.register_form_class<find_driver>("find_driver");
    r.register_form_class<app_vehicle_mileage_report>("app_vehicle_mileage_report");
}

}  // namespace acc::office
