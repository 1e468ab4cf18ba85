// Building the company context from the company's tables.
//
// The tables are read through an environment of their own, pointed at the company's
// folders, so that reading a company never moves the session's folders: a company
// whose tables cannot be read leaves the session as it was.
#include "frame/company/company_context.h"

#include <algorithm>

#include "data/settings_slots.h"
#include "frame/company/company_key.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "platform/db/session.h"
#include "platform/sys/crypto.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "frame/procs/settings.h"

namespace acc::frame {

namespace {
namespace ac_st = data::ac_st;

int whole(const Decimal& d) { return static_cast<int>(d.to_int64()); }

// The company's settings that opening takes: the new form offset, the tax level names,
// the default document device and the e-mail settings.
void read_settings(Session& s, db::Cursor& st, CompanyContext& c) {
    if (st.go(ac_st::form_offset)) c.app_offset = whole(read_setting(st, ac_st::form_offset));
    std::string shorts = read_setting(st, ac_st::tax_short_names);
    for (int k = 0; k < tax_level_count; ++k) c.app_tax_level[k] = text::trim(text::substr(shorts, 6 * k, 6));

    c.report_document_output_device = text::trim(read_setting(st, ac_st::document_device));
    c.app_company_email_system = whole(read_setting(st, ac_st::email_system));
    // The host, login name and password are kept enciphered under the company's data key.
    std::optional<sys::Bytes> key;
    if (auto k = open_company_data_key(s.program.system_path, read_setting(st, ac_st::company_data_key)))
        key = sys::Bytes(k->begin(), k->end());
    auto secret = [&](data::TextSlot setting) {
        std::string sealed = text::trim(read_setting(st, setting));
        if (sealed.empty() || !key) return std::string();
        return text::trim(sys::open_secret(*key, sealed).value_or(""));
    };
    c.app_company_smtp_host = secret(ac_st::smtp_host);
    c.app_company_smtp_name = secret(ac_st::smtp_name);
    c.app_company_smtp_password = secret(ac_st::smtp_password);
    c.app_company_smtp_port = whole(read_setting(st, ac_st::smtp_port));
    c.app_company_smtp_ssl = whole(read_setting(st, ac_st::smtp_ssl)) != 0 ? 1 : 0;
    c.app_company_smtp_tls = whole(read_setting(st, ac_st::smtp_tls)) != 0 ? 1 : 0;
    c.app_company_smtp_auth = whole(read_setting(st, ac_st::smtp_auth));
    // The nominal ledger's settings that postings and windows take from the context.
    if (st.go(ac_st::nl_tran_desc_parts)) {
        const std::string parts = text::pad_right(read_setting(st, ac_st::nl_tran_desc_parts), 4);
        c.app_nl_tran_inc_accno = parts[0] != 'N';
        c.app_nl_tran_inc_trantype = parts[1] != 'N';
        c.app_nl_tran_inc_ref = parts[2] != 'N';
        c.app_nl_tran_inc_desc = parts[3] != 'N';
    }
    if (st.go(ac_st::nl_allow_edit)) c.app_nl_allow_edit = whole(read_setting(st, ac_st::nl_allow_edit));
    if (st.go(ac_st::nl_allow_delete)) c.app_nl_allow_delete = whole(read_setting(st, ac_st::nl_allow_delete));
    c.app_nl_link = text::left(read_setting(st, ac_st::analysis_linked), 1) == "Y";
    c.app_uk_hmrc_vat_method = whole(read_setting(st, ac_st::tax_submission_method));
    // The sales ledger's.
    {
        const Date today = c.app_date_fixed.blank() ? Date::today() : c.app_date_fixed;
        const int years = whole(read_setting(st, ac_st::keep_years));
        const int y = today.year() - years;
        c.app_keep_date = Date::from_ymd(y, today.month(), std::min(today.day(), Date::days_in_month(y, today.month())));
    }
    c.app_cis = read_setting(st, ac_st::sl_cis_rate);
    c.app_esd_sl_tax = whole(read_setting(st, ac_st::sl_esd_posting));
    set_sl_discount_rounding(c, whole(read_setting(st, ac_st::sl_discount_rounding)));
    c.sl_list_date_from_to = text::pad_right(text::left(read_setting(st, ac_st::sl_list_dates), 40), 40);
    c.app_uk_ecsl_vat_test = whole(read_setting(st, ac_st::sl_ecsl_live)) != 1;
    // The stock settings the engine and the stock code fields take from the context.
    c.app_sc_get_cost_method = whole(read_setting(st, ac_st::sc_cost_method));
    c.app_sc_taxinc = text::left(read_setting(st, ac_st::sc_retail_includes_tax), 1);
    c.app_sc_codesize = whole(read_setting(st, ac_st::sc_code_size));
    c.sc_list_date_from_to = text::left(read_setting(st, ac_st::sc_list_date_ranges), 16);
    c.app_sc_low_stock = whole(read_setting(st, ac_st::sc_low_stock_mode));
    c.app_sc_bar_code = text::trim(read_setting(st, ac_st::sc_bar_code_input)) == "Y";
    c.sc_barcode_default_layout = read_setting(st, ac_st::sc_default_bar_code_layout);
}
}  // namespace

void set_sl_discount_rounding(CompanyContext& c, int choice) {
    switch (choice) {
        case 0:
        case 1: c.app_sl_disc_round = 100, c.app_sl_disc_dec = ".99"; break;
        case 2: c.app_sl_disc_round = 1, c.app_sl_disc_dec = ""; break;
        case 3: c.app_sl_disc_round = 2, c.app_sl_disc_dec = ".9"; break;
        case 4: c.app_sl_disc_round = 4, c.app_sl_disc_dec = ".99"; break;
        case 5: c.app_sl_disc_round = 10, c.app_sl_disc_dec = ".9"; break;
        default: break;
    }
}

std::string company_root(std::string_view base_path, std::string_view code, std::string_view co_path) {
    return text::trim(co_path).empty() ? sys::with_separator(base_path) + "ledgers/" + text::trim(code) + "/"
                                       : sys::with_separator(text::trim(co_path));
}

CompanyFolders company_folders(const std::string& base_path, const std::string& code, const std::string& co_path) {
    const std::string root = company_root(base_path, code, co_path);
    return CompanyFolders{root + "data/", root + "reports/", root + "data/layouts/", root + "docs/"};
}

void set_ledger_names(CompanyContext& c, const std::string& iso3166) {
    bool gbr = text::trim(iso3166) == "GBR";
    c.app_sl = gbr ? "Sales Ledger" : "A/c Receivable";
    c.app_pl = gbr ? "Purchase Ledger" : "A/c Payable";
    c.app_nl = gbr ? "Nominal Ledger" : "General Ledger";
    c.app_sc = gbr ? "Stock Control" : "Inventory";
}

std::string supervisor_profile() {
    // Positions 1-14 access digits, 20-29 the flags (24 "N": not restricted, 26 "1":
    // may create accounts and set their terms).
    return text::pad_right(std::string(14, '0') + std::string(5, ' ') + "YYYYNY1YYY", 100);
}

void set_period_info(CompanyContext& c, Date fixed, Date today) {
    c.app_date_fixed = fixed;
    const Date work = fixed.blank() ? today : fixed;
    auto day = [](const std::string& entry, size_t at) { return Date::from_dtos(entry.substr(at, 8)).value_or(Date()); };
    c.app_year.clear();
    c.app_period.clear();
    c.app_prd_sdate = c.app_prd_edate = c.app_fys = c.app_fye = Date();
    c.app_prd_last = 0;
    for (const std::string& e : c.app_prds) {
        if (e.starts_with("9999") || e.size() < 23) break;
        if (day(e, 0) <= work && work <= day(e, 8)) {
            c.app_year = e.substr(16, 4);
            c.app_period = e.substr(20, 2);
            c.app_prd_sdate = day(e, 0);
            c.app_prd_edate = day(e, 8);
            break;
        }
    }
    if (c.app_year.empty()) return;
    for (const std::string& e : c.app_prds) {
        if (e.starts_with("9999") || e.size() < 23) break;
        if (e.substr(16, 4) != c.app_year) continue;
        if (c.app_fys.blank() || day(e, 0) < c.app_fys) c.app_fys = day(e, 0);
        if (c.app_fye.blank() || day(e, 8) > c.app_fye) c.app_fye = day(e, 8);
        ++c.app_prd_last;
    }
}

bool app_get_period_info(Session& s, bool reload) {
    if (reload && !s.refresh_company()) return false;
    const Date fixed = s.company().app_date_fixed;
    s.program.date_use_todays_date = fixed.blank();
    s.program.date = fixed.blank() ? s.now().date() : fixed;
    return true;
}

CompanyContext no_company(const CompanyContext& from) {
    CompanyContext c;
    c.app_iso3166_3 = from.app_iso3166_3;
    c.app_currency = from.app_currency;
    c.app_sl = from.app_sl;
    c.app_pl = from.app_pl;
    c.app_nl = from.app_nl;
    c.app_sc = from.app_sc;
    c.user_profile = from.user_profile;
    return c;
}

namespace {

// The areas of the additional modules a company does not run are closed to every user,
// the supervisor too, whatever the rights string says; those it runs keep the user's
// digit. `progs` is the company's co_progs: 1 payroll (United Kingdom), 2 Gearwell,
// 3 Tillcraft, 4 payroll (international), 5 sales prospecting and sales orders.
void close_unused_modules(std::string& profile, const std::string& progs) {
    if (profile.size() < 14) profile.resize(14, ' ');
    auto runs = [&](size_t module) { return module < progs.size() && progs[module] == 'Y'; };
    auto close = [&](int position) {  // (a digit that gives nothing is left as it is)
        char& digit = profile[static_cast<size_t>(position - 1)];
        if (digit >= '0' && digit < '3') digit = '3';
    };
    if (!runs(0) && !runs(3)) close(11);  // HR and payroll
    if (!runs(1)) {
        close(12);  // the Gearwell parts side
        close(13);  // and its service side
    }
    if (!runs(2)) close(14);  // Tillcraft
    if (!runs(4)) {
        close(7);  // sales order processing
        close(9);  // sales prospecting
    }
}

}  // namespace

std::shared_ptr<const CompanyContext> read_company_context(Session& s, const std::string& code) {
    std::string key = text::pad_right(text::upper(text::trim(code)), 8);
    if (text::trim(key).empty()) return nullptr;
    auto c = std::make_shared<CompanyContext>();
    CompanyFolders f;
    std::string progs;
    {
        db::Environment& env = s.environment();
        if (!has_table(env, "sys_co")) return nullptr;
        db::DataSession ds(env);
        db::Cursor& co = ds.open("sys_co");
        if (!co.seek_exact(key)) return nullptr;
        f = company_folders(s.program.base_path, key, co.text("co_path"));
        c->app_ledger = key;
        c->app_company = co.text("co_name");
        c->app_iso3166_3 = text::trim(co.text("co_iso3166"));
        c->app_currency = text::trim(co.text("co_cu_code"));
        c->app_istax = co.text("co_istax") == "Y";
        c->app_logo_f = text::trim(co.text("co_logo_f"));
        progs = co.text("co_progs");
    }
    set_ledger_names(*c, c->app_iso3166_3);
    c->app_data_path = f.data;
    c->app_report_path = f.reports;
    c->app_layout_path = f.layouts;
    c->app_document_path = f.docs;
    // Rights belong to one company: a user without a profile record here has none in
    // it, whatever the company left behind allowed.
    c->user_profile.clear();

    // The company's own tables, through the session's connections.
    db::Environment env(db::Folders{s.program.system_path, f.data, f.reports}, s.environment());
    db::DataSession ds(env);
    if (s.user.super) {  // a supervisor needs no profile record
        c->user_profile = supervisor_profile();
    } else if (has_table(env, "sys_up")) {  // the user's rights in this company
        db::Cursor& up = ds.open("sys_up");
        if (up.seek_exact(text::pad_right(text::trim(s.user.who), 6) + key))
            c->user_profile = text::pad_right(up.text("up_profile"), 100);
        ds.close("sys_up");
    }
    if (!c->user_profile.empty()) close_unused_modules(c->user_profile, progs);
    Date fixed_date;
    if (has_table(env, "ac_st")) {
        db::Cursor& st = ds.open("ac_st");
        read_settings(s, st, *c);
        if (st.go(ac_st::working_date)) fixed_date = st.date(ac_st::working_date.field_name());
        if (has_table(env, "ac_cd")) c->app_tax_tables = tax_get_tables(ds, c->app_tax_level);
        ds.close("ac_st");
    }
    c->app_prds = has_table(env, "nl_pd") ? account_periods(Ctx{s, ds, "app_open"}) : std::vector<std::string>{"99990101"};
    set_period_info(*c, fixed_date, s.now().date());
    return c;
}

}  // namespace acc::frame
