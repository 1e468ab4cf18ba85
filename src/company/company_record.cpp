// The company record `sys_co` (loading and saving), the company's folders, the slot,
// code and account writers of the creation run, and the company data key.
#include "company/company_record.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "data/settings_slots.h"
#include "frame/company/company_rows.h"
#include "frame/procs/code_table.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "frame/startup/company_open.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

namespace {
// The refusal message in ac_st spells this limit out as 1000, so the two have to change together.
constexpr int max_slots = data::ac_st::most_slots;
constexpr data::SettingSlot slot_account_counter = data::counter::nl_account;

// Blocks until the lock on the cursor's current record is had. The callback keeps the program
// handling its events meanwhile and answers true each time, so the callback itself never gives the
// wait up.
bool wait_for_lock(frame::Ctx c, db::Cursor& cur) {
    return cur.lock_record_wait([&] {
        c.app.process_events();
        return true;
    });
}
}  // namespace

// ---- The record.

CompanyRecord load_data(const db::Cursor& co) {
    CompanyRecord r;
    r.code = co.trimmed("co_company");
    r.name = co.trimmed("co_name");
    for (size_t i = 0; i < r.address.size(); ++i) r.address[i] = co.trimmed("co_addr" + std::to_string(i + 1));
    r.tel = co.trimmed("co_tel");
    // The mobile number lives in the field co_fax, here and in save_data.
    r.mobile = co.trimmed("co_fax");
    r.web = co.trimmed("co_web");
    r.tax_number = co.trimmed("co_tax");
    r.registration = co.trimmed("co_reg");
    r.email_accounts = co.trimmed("co_email_a");
    r.email_sales = co.trimmed("co_email_s");
    r.path = co.trimmed("co_path");
    r.backup_path = co.trimmed("co_bkpath");
    r.iso3166 = co.trimmed("co_iso3166");
    r.state = co.trimmed("co_state");
    // Only an exact "Y" counts as registered; a blank field reads as not registered.
    r.registered_for_tax = co.text("co_istax") == "Y";
    r.notes = co.text("co_notes");
    std::string progs = co.text("co_progs");
    // The position in co_progs selects the module and any character but a blank switches it on. "Y
    // Y" gives uk_payroll (0) and payroll (3); a text shorter than five characters leaves the
    // remaining modules off.
    for (size_t i = 0; i < r.modules.size(); ++i) r.modules[i] = i < progs.size() && progs[i] != ' ';
    r.currency = co.trimmed("co_cu_code");
    r.currency_name = co.trimmed("co_cu_name");
    r.currency_subunit = co.trimmed("co_cu_subc");
    r.currency_show = co.text("co_cu_show") == "Y";
    r.created = co.date("co_cdate");
    r.allow = co.trimmed("co_allow");
    r.reindex_date = co.date("co_idate");
    r.reindex_time = co.trimmed("co_itime");
    r.logo_file = co.trimmed("co_logo_f");
    return r;
}

// Uses a data session of its own, so the caller's open tables and record positions are not
// disturbed, and returns the fields as a copy that outlives the cursor.
std::optional<CompanyRecord> find_company(frame::Session& s, std::string_view code) {
    const db::TableDef* def = db::Layouts::instance().find("sys_co");
    // On a system where no company was ever registered the table may not exist yet; that answers
    // "no such company" instead of raising an error.
    if (!def || !s.environment().database(db::Folder::System).has_table("sys_co")) return std::nullopt;
    db::DataSession ds(s.environment());
    db::Cursor& co = ds.open("sys_co");
    // The blank test comes before the seek, so an empty code never reaches the index. " acme " is
    // looked up as "ACME".
    if (text::trim(code).empty() || !co.seek_exact(text::upper(text::trim(code)))) return std::nullopt;
    return load_data(co);
}

// Insert and update share one list of fields. co_allow, the re-index date and time and the logo
// file are read by load_data but are not in that list, so changing them in the record and saving
// has no effect on an existing company.
frame::Result<bool> save_data(const frame::Book& c, const CompanyRecord& r, bool insert, const BaseCurrency& currency,
                              Date today, const frame::CompanyRowRules& rules) {
    std::string progs;
    // A module that is off still writes a blank, because load_data goes by position: payroll alone
    // becomes "   Y ".
    for (bool m : r.modules) progs += m ? 'Y' : ' ';
    std::vector<db::Assignment> values = {
        {"co_name", Value(r.name)},
        {"co_tel", Value(r.tel)},
        {"co_fax", Value(r.mobile)},
        {"co_web", Value(r.web)},
        {"co_tax", Value(r.tax_number)},
        {"co_reg", Value(r.registration)},
        {"co_email_a", Value(r.email_accounts)},
        {"co_email_s", Value(r.email_sales)},
        {"co_path", Value(r.path)},
        {"co_bkpath", Value(r.backup_path)},
        {"co_iso3166", Value(r.iso3166)},
        {"co_state", Value(r.state)},
        {"co_istax", Value(r.registered_for_tax ? "Y" : "N")},
        {"co_notes", Value(r.notes)},
        {"co_progs", Value(progs)},
    };
    // Needs one name for each line of r.address, since the loop below indexes it by that array's
    // size.
    static const char* const address_fields[] = {"co_addr1", "co_addr2", "co_addr3",
                                                 "co_addr4", "co_addr5", "co_addr6"};
    for (size_t i = 0; i < r.address.size(); ++i) values.emplace_back(address_fields[i], Value(r.address[i]));
    if (insert) {
        values.emplace_back("co_cu_code", Value(currency.code));
        values.emplace_back("co_cu_name", Value(currency.name));
        values.emplace_back("co_cu_subc", Value(currency.subunit));
        values.emplace_back("co_cu_show", Value(currency.show ? "Y" : "N"));
        frame::add_company_row(c, r.code, today, std::move(values));
        return true;
    }
    // A refusal, such as a lock held by another session, is passed on with its reason; nothing is
    // shown to the user here.
    const frame::Result<int64_t> written = frame::set_company_row(c, r.code, std::move(values), rules);
    if (!written) return frame::Result<bool>::refused(written.reason());
    return true;
}

// ---- Folders.

CompanyPaths company_paths(const std::string& base_path, std::string_view code, std::string_view alt_path) {
    // The subfolders are joined by plain concatenation, which relies on the root ending in a
    // separator: a root of "X/ledgers/ACME/" gives "X/ledgers/ACME/data/".
    const std::string root = frame::company_root(base_path, code, alt_path);
    return CompanyPaths{root, root + "data/", root + "data/layouts/", root + "docs/", root + "reports/"};
}

// The characters are tested as unsigned char because std::isalnum is undefined for negative
// values, which a plain char can hold for non-ASCII letters.
bool valid_company_code(std::string_view code) {
    if (code.empty() || code.size() > 8) return false;
    // Letters, digits and "& - _" (what the details window lets through): the code names
    // the company's folder, so nothing else may reach it.
    for (unsigned char ch : code)
        if (!std::isalnum(ch) && ch != '&' && ch != '-' && ch != '_') return false;
    return true;
}

void make_company_folders(const CompanyPaths& p) {
    std::error_code ec;
    fs::create_directories(p.root, ec);  // the base folder's "ledgers" too, on first use
    // create_directory makes a single level only, so the root has to exist already and data has to
    // come before layouts, which lies inside it.
    for (const std::string* dir : {&p.data, &p.layouts, &p.docs, &p.reports}) fs::create_directory(*dir, ec);
}

bool data_set_exists(db::Environment& env, const std::string& data_folder) {
    std::error_code ec;
    fs::path file = fs::path(data_folder) / db::database_file_name;
    // Tested first, so no connection is opened for a folder that has no database file.
    if (!fs::is_regular_file(file, ec)) return false;
    // Through the session's connection: a second one of our own beside it is never made.
    const bool was_open = env.is_open(data_folder);
    // Whether the folder was open has to be noted before this call, which opens it on demand;
    // otherwise the release below could close a connection that others are using.
    const bool exists = env.database_at(data_folder).has_table("ac_st");
    if (!was_open) env.release(data_folder);
    return exists;
}

// ---- Writers.

void ac_st(frame::Ctx c, int slot, std::string_view str, std::optional<Decimal> num, SlotDate date,
           std::optional<std::string> mem) {
    // Slots count from 1 because the slot number is the record number that go() moves to.
    if (slot < 1 || slot > max_slots)
        throw std::out_of_range("Settings slot " + std::to_string(slot) + " is outside 1 to 1000");
    db::Cursor& st = c.data.select("ac_st");
    const bool numbered = st.def().field_index("record") >= 0;
    // A table of 405 records asked for slot 408 gets records 406, 407 and 408. Records in between
    // are made too, so that slot and record number stay the same.
    for (int64_t n = st.reccount(); n < slot; ++n) {
        if (numbered)
            st.append({{"record", Value(Decimal(n + 1))}});
        else
            st.append_blank();
    }
    if (!st.go(slot)) throw db::DbError(db::err_eof, "Settings slot " + std::to_string(slot) + " is missing in ac_st");
    wait_for_lock(c, st);
    std::vector<db::Assignment> values;
    // A blank text means "leave st_str alone", so passing "" cannot clear a text stored earlier. A
    // given number is written even when it is 0.
    if (!text::trim(str).empty()) values.emplace_back("st_str", Value(str));
    if (num) values.emplace_back("st_num", Value(*num));
    if (date.given) values.emplace_back("st_dte", Value(date.value));
    if (mem) values.emplace_back("st_mem", Value(*mem));
    if (!values.empty()) st.replace(values);
}

void ac_cd(frame::Ctx c, std::string_view type, std::string_view code, std::string_view desc, const CodeFields& f) {
    // An absent option leaves its field out of the list, while an empty string that is given is
    // written as an empty text.
    std::vector<db::Assignment> values = {{"cd_desc", Value(desc)}};
    auto text_field = [&](std::string_view field, const std::optional<std::string>& v) {
        if (v) values.emplace_back(field, Value(*v));
    };
    auto number_field = [&](std::string_view field, const std::optional<Decimal>& v) {
        if (v) values.emplace_back(field, Value(*v));
    };
    text_field("cd_ncode1", f.ncode1);
    text_field("cd_ncode2", f.ncode2);
    text_field("cd_ncode3", f.ncode3);
    text_field("cd_ncode4", f.ncode4);
    number_field("cd_rate", f.rate);
    number_field("cd_value", f.value);
    text_field("cd_text", f.text);
    number_field("cd_rate1", f.rate1);
    number_field("cd_rate2", f.rate2);
    number_field("cd_rate3", f.rate3);
    number_field("cd_rate4", f.rate4);
    frame::add_code(c, type, code, std::move(values));
}

// Reading and raising the counter both happen under the slot's lock, so two sessions cannot draw
// the same internal number. The account is appended only after the counter has moved on.
std::string nl_ac(frame::Ctx c, std::string_view accno, std::string_view rcode, std::string_view desc,
                  std::string_view cash, int type, std::string_view ccode, int direct) {
    db::Cursor& st = c.data.select("ac_st");
    if (!st.go(slot_account_counter)) throw db::DbError(db::err_eof, "Counter slot " + std::to_string(slot_account_counter.number) + " is missing in ac_st");
    wait_for_lock(c, st);
    // A counter of 12 is stored back as 13, and the new account gets 12, right-aligned to eight
    // characters.
    Decimal next = st.number("st_num");
    st.replace("st_num", Value(next + Decimal(1)));
    std::string ncode = text::pad_left(std::to_string(next.to_int64()), 8);
    db::Cursor& ac = c.data.select("nl_ac");
    ac.append({{"ac_ncode", Value(ncode)},
               {"ac_accno", Value(accno)},
               {"ac_rcode", Value(rcode)},
               {"ac_desc", Value(desc)},
               {"ac_cash", Value(cash)},
               {"ac_type", Value(Decimal(type))},
               {"ac_ccode", Value(ccode)},
               {"ac_direct", Value(Decimal(direct))},
               {"ac_curr", Value(c.app.company().app_currency)}});
    return ncode;
}

// Opens the settings in a data session of its own, so the caller needs no ac_st open. The host
// gets time to breathe while another session holds the slot.
void reset_user_count(const frame::Book& c) {
    if (!frame::has_table(c.environment(), "ac_st")) return;
    db::DataSession ds(c.environment());
    db::Cursor& st = ds.open("ac_st");
    frame::write_setting(st, data::ac_st::user_count, Value(Decimal(1)), [&] {
        c.host.breathe();
        return true;
    });
}

}  // namespace acc::company
