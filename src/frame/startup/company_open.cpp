// Company opening and leaving, and the company chooser.
#include "frame/startup/company_open.h"

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/startup/exclusive.h"
#include "frame/startup/exit.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/forms/menu.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Writes the company into the session record (empty: no company).
void set_session_company(Session& s, const std::string& code) {
    if (s.user.sys_ul_recno <= 0 || !has_table(s, "log_ul")) return;
    db::DataSession ds(s.environment());
    db::Cursor& ul = ds.open("log_ul");
    if (s.user.sys_ul_recno > ul.reccount() || !ul.go(s.user.sys_ul_recno)) return;
    if (ul.lock_record_wait([&] {
            s.process_events();
            return true;
        })) {
        ul.replace("ul_company", Value(code));
        ul.unlock_record();
    }
}

void tell_not_available(Session& s, const std::string& key) {
    s.message_box("Company/organization " + text::trim(key) +
                      " is closed to other users while a task that needs it alone (such as a re-index) "
                      "runs.  Please try again later.  ",
                  "Company/organization not available", forms::Icon::Exclamation);
}

// Whether another session keeps the company out of reach (its record's co_allow).
bool barred(Session& s, const std::string& key) {
    db::DataSession ds(s.environment());
    db::Cursor& co = ds.open("sys_co");
    if (!co.seek_exact(key)) return false;
    return company_barred(s, co, company_folders(s.program.base_path, key, co.text("co_path")).data);
}

// Raises the company's user count in its settings.
void count_user_in(Session& s) {
    if (!has_table(s, "ac_st")) return;
    db::DataSession ds(s.environment());
    db::Cursor& st = ds.open("ac_st");
    if (st.go(data::ac_st::user_count) && st.lock_record_wait([&] {
            s.process_events();
            return true;
        })) {
        st.replace("st_num", Value(st.number("st_num") + Decimal(1)));
        st.unlock_record();
    }
}
}  // namespace

bool app_open(Session& s, const std::string& code) {
    std::string key = text::pad_right(text::upper(text::trim(code)), 8);
    if (text::trim(key).empty() || !has_table(s, "sys_co")) return false;
    if (barred(s, key)) {
        tell_not_available(s, key);
        return false;
    }
    // Everything is read and held before anything of the open company changes.
    std::shared_ptr<const CompanyContext> next;
    try {
        next = read_company_context(s, key);
    } catch (const db::DbError& e) {
        s.error_handler(e.number(), e.what(), "app_open");
        return false;
    }
    if (!next) return false;
    std::shared_ptr<db::DataSession> hold;
    if (s.program.company_hold && s.company().app_data_path == next->app_data_path) {
        hold = s.program.company_hold;  // the same company again: its hold, back to a shared one
        take_company_hold(s, false);
    } else {
        hold = hold_company_data_set(s, next->app_data_path);
    }
    if (!hold) {  // exclusive use began a moment ago
        tell_not_available(s, key);
        return false;
    }

    if (s.company_open()) app_leave_company(s);
    s.install_company(next);
    // A workstation whose locale names no region shows dates in the company's country's order.
    if (!s.display.regional_from_locale && s.program.region_date_order)
        if (auto order = s.program.region_date_order(text::trim(next->app_iso3166_3)); order && *order != s.display.date_format) {
            s.display.date_format = *order;
            s.apply_regional();
        }
    app_get_period_info(s, false);
    s.apply_folders();
    s.program.company_hold = std::move(hold);
    s.program.company_exclusive = false;
    if (next->app_offset) s.app_offset = *next->app_offset;
    use_company_smtp(s, *next);
    count_user_in(s);
    set_session_company(s, key);
    s.program.menu = true;
    if (s.program.menu_trad) s.program.menu_trad();
    return true;
}

void app_leave_company(Session& s) {
    set_session_company(s, "");
    drop_company_hold(s);
    s.install_company(no_company(s.company()));
    s.program.menu = false;
    // The company's menu goes with it.
    if (s.program.menubar) {
        s.program.menubar->clear();
        if (s.program.menu_changed) s.program.menu_changed();
    }
}

// ---- The company chooser.

accounts_start::accounts_start()
    : Window("accounts_start"),
      lst_companies_(add<forms::ListBox>("lst_companies")),
      cmd_open_(add<forms::Button>("cmd_open", "Open")),
      cmd_new_(add<forms::Button>("cmd_new", "New")),
      cmd_details_(add<forms::Button>("cmd_details", "Details")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_caption("Velmorant Accounts  -  Select a company/organization");
    lst_companies_.set_heading("Code      Name");
    lst_companies_.set_visible_width(50);
    lst_companies_.on_dbl_click = [this] { open_selected(); };
    cmd_open_.set_default(true);
    cmd_open_.on_click = [this] { open_selected(); };
    cmd_new_.on_click = [this] { details(""); };
    cmd_details_.on_click = [this] {
        auto& l = lst_companies_;
        if (l.list_index() >= 1) details(l.hidden_text(l.list_index()));
    };
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { app_close(app()); };
}

bool accounts_start::Load() {
    setup(*this);
    load_list();
    return true;
}

void accounts_start::load_list() {
    auto& list = lst_companies_;
    list.clear();
    if (has_table(app(), "sys_co")) {
        db::Cursor& co = session().open("sys_co");
        co.scan("", [&](db::Cursor& r) {
            list.add_row(text::pad_right(r.text("co_company"), 10) + text::pad_right(r.text("co_name"), 40) +
                         r.text("co_company"));
            return true;
        });
        session().close("sys_co");
    }
    if (list.row_count() > 0) list.set_list_index(1);
}

void accounts_start::Activate() {
    // On first use there is no company yet: the details window opens to create one.
    if (!first_activate_) return;
    first_activate_ = false;
    if (lst_companies_.row_count() == 0) details("");
}

void accounts_start::details(const std::string& code) {
    std::vector<Value> params;
    if (!code.empty()) params.push_back(Value(code));
    runtime().call("accounts_company_details", params);
    if (is_open()) load_list();
}

bool accounts_start::Init() {
    setup_display(*this);
    // Whatever the company left open goes now.
    std::vector<forms::Form*> others;
    for (forms::Form* f : runtime().stack())
        if (f != this) others.push_back(f);
    for (forms::Form* f : others)
        if (runtime().is_open(f)) runtime().release(*f);
    return true;
}

void accounts_start::Unload() { update_form_data(*this); }

void accounts_start::open_selected() {
    auto& list = lst_companies_;
    if (list.list_index() < 1) return;
    if (app_open(app(), list.hidden_text(list.list_index()))) Release();
}

void use_company_smtp(Session& s, const CompanyContext& c) {
    if (s.user.smtp != 0) return;  // the user's own details stay in force
    s.user.smtp_host = c.app_company_smtp_host;
    s.user.smtp_name = c.app_company_smtp_name;
    s.user.smtp_password = c.app_company_smtp_password;
    s.user.smtp_port = c.app_company_smtp_port;
    s.user.smtp_ssl = c.app_company_smtp_ssl;
    s.user.smtp_tls = c.app_company_smtp_tls;
}

}  // namespace acc::frame
