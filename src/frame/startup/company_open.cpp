// Company opening and leaving, and the company chooser.
#include "frame/startup/company_open.h"

#include <algorithm>

#include "frame/procs/data_access.h"
#include "frame/startup/exclusive.h"
#include "frame/startup/exit.h"
#include "platform/db/session.h"
#include "platform/forms/menu.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
constexpr int slot_user_count = 234;
constexpr int slot_form_offset = 207;

// Writes the company into the session record (empty: no company).
void set_session_company(Session& s, const std::string& code) {
    if (s.app_sys_ul_recno <= 0 || !has_table(s, "log_ul")) return;
    db::DataSession ds(s.environment());
    db::Cursor& ul = ds.open("log_ul");
    if (s.app_sys_ul_recno > ul.reccount() || !ul.go(s.app_sys_ul_recno)) return;
    if (ul.lock_record_wait([&] {
            s.process_events();
            return true;
        })) {
        ul.replace("ul_company", Value(code));
        ul.unlock_record();
    }
}

std::vector<std::string> load_periods(db::DataSession& ds) {
    std::vector<std::string> prds;
    db::Cursor& pd = ds.open("nl_pd");
    bool has_end = pd.def().field_index("pd_edate") >= 0, has_open = pd.def().field_index("pd_open") >= 0;
    pd.set_order(0);
    for (bool more = pd.go_top(); more && !pd.eof(); more = pd.skip()) {
        std::string e = pd.date("pd_sdate").dtos() + (has_end ? pd.date("pd_edate").dtos() : std::string(8, ' ')) +
                        pd.text("pd_year") + pd.text("pd_period") + (has_open ? pd.text("pd_open") : " ");
        prds.push_back(e);
    }
    prds.push_back("99990101");
    std::sort(prds.begin(), prds.end());
    return prds;
}
}  // namespace

std::string company_root(std::string_view base_path, std::string_view code, std::string_view co_path) {
    return text::trim(co_path).empty() ? sys::with_separator(base_path) + "ledgers/" + text::trim(code) + "/"
                                       : sys::with_separator(text::trim(co_path));
}

CompanyFolders company_folders(const std::string& base_path, const std::string& code, const std::string& co_path) {
    const std::string root = company_root(base_path, code, co_path);
    return CompanyFolders{root + "data/", root + "reports/", root + "data/layouts/", root + "docs/"};
}

void set_ledger_names(Session& s, const std::string& iso3166) {
    bool gbr = text::trim(iso3166) == "GBR";
    s.app_sl = gbr ? "Sales Ledger" : "A/c Receivable";
    s.app_pl = gbr ? "Purchase Ledger" : "A/c Payable";
    s.app_nl = gbr ? "Nominal Ledger" : "General Ledger";
    s.app_sc = gbr ? "Stock Control" : "Inventory";
}

std::string supervisor_profile() {
    // Positions 1-14 access digits, 20-29 the flags (24 "N": not restricted, 26 "1":
    // may create accounts and set their terms).
    return text::pad_right(std::string(14, '0') + std::string(5, ' ') + "YYYYNY1YYY", 100);
}

bool app_open(Session& s, const std::string& code) {
    std::string key = text::pad_right(text::upper(text::trim(code)), 8);
    if (text::trim(key).empty() || !has_table(s, "sys_co")) return false;
    db::DataSession ds(s.environment());
    db::Cursor& co = ds.open("sys_co");
    if (!co.seek_exact(key)) return false;
    CompanyFolders f = company_folders(s.app_base_path, key, co.text("co_path"));
    if (company_barred(s, co, f.data)) {
        s.message_box("Company/organization " + text::trim(key) +
                          " is closed to other users while a task that needs it alone (such as a re-index) "
                          "runs.  Please try again later.  ",
                      "Company/organization not available", forms::Icon::Exclamation);
        return false;
    }
    if (!s.app_ledger.empty()) app_leave_company(s);

    s.app_ledger = key;
    s.app_company = co.text("co_name");
    s.app_data_path = f.data;
    s.app_report_path = f.reports;
    s.app_layout_path = f.layouts;
    s.app_document_path = f.docs;
    s.apply_folders();
    if (!take_company_hold(s, false)) {  // exclusive use began a moment ago
        drop_company_hold(s);
        s.app_ledger.clear();
        s.message_box("Company/organization " + text::trim(key) +
                          " is closed to other users while a task that needs it alone (such as a re-index) "
                          "runs.  Please try again later.  ",
                      "Company/organization not available", forms::Icon::Exclamation);
        return false;
    }
    s.app_iso3166_3 = text::trim(co.text("co_iso3166"));
    set_ledger_names(s, s.app_iso3166_3);
    s.app_currency = text::trim(co.text("co_cu_code"));
    ds.close("sys_co");

    if (has_table(s, "ac_st")) {
        db::Cursor& st = ds.open("ac_st");
        if (st.go(slot_form_offset)) s.app_offset = static_cast<int>(st.number("st_num").to_int64());
        if (st.go(slot_user_count) && st.lock_record_wait([&] {
                s.process_events();
                return true;
            })) {
            st.replace("st_num", Value(st.number("st_num") + Decimal(1)));
            st.unlock_record();
        }
        ds.close("ac_st");
    }
    if (s.user_super) {  // a supervisor needs no profile record
        s.user_profile = supervisor_profile();
    } else if (has_table(s, "sys_up")) {  // the user's rights in this company
        db::Cursor& up = ds.open("sys_up");
        if (up.seek_exact(text::pad_right(text::trim(s.user_who), 6) + key))
            s.user_profile = text::pad_right(up.text("up_profile"), 100);
        ds.close("sys_up");
    }
    s.app_prds = has_table(s, "nl_pd") ? load_periods(ds) : std::vector<std::string>{"99990101"};
    set_session_company(s, key);
    s.app_menu = true;
    if (s.app_menu_trad) s.app_menu_trad();
    return true;
}

void app_leave_company(Session& s) {
    set_session_company(s, "");
    drop_company_hold(s);
    s.app_ledger.clear();
    s.app_menu = false;
    // The company's menu goes with it.
    if (s.app_menubar) {
        s.app_menubar->clear();
        if (s.app_menu_changed) s.app_menu_changed();
    }
}

// ---- The company chooser.

accounts_start::accounts_start() : Window("accounts_start") {
    set_caption("Velmorant Accounts  -  Select a company/organization");
    auto& list = add<forms::ListBox>("lst_companies");
    list.set_heading("Code      Name");
    list.set_visible_width(50);
    list.on_dbl_click = [this] { open_selected(); };
    auto& open = add<forms::Button>("cmd_open", "Open");
    open.set_default(true);
    open.on_click = [this] { open_selected(); };
    auto& add_new = add<forms::Button>("cmd_new", "New");
    add_new.on_click = [this] { details(""); };
    auto& show = add<forms::Button>("cmd_details", "Details");
    show.on_click = [this] {
        auto& l = get<forms::ListBox>("lst_companies");
        if (l.list_index() >= 1) details(l.hidden_text(l.list_index()));
    };
    auto& close = add<forms::Button>("cmd_close", "Close");
    close.set_cancel(true);
    close.on_click = [this] { app_close(app()); };
}

bool accounts_start::Load() {
    setup(*this);
    load_list();
    return true;
}

void accounts_start::load_list() {
    auto& list = get<forms::ListBox>("lst_companies");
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
    if (get<forms::ListBox>("lst_companies").row_count() == 0) details("");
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
    auto& list = get<forms::ListBox>("lst_companies");
    if (list.list_index() < 1) return;
    if (app_open(app(), list.hidden_text(list.list_index()))) Release();
}

}  // namespace acc::frame
