// The creation of a new company's data set, step by step, with the country data it needs.
//
// Everything written into the new data folder's database, from its empty tables to its
// last default setting, is one transaction: any error of the run, thrown or recorded
// through the error handler, ends it and leaves no data set behind (only the `sys_co`
// record, so that OK can create the data set again).
#include "company/create_ledgers.h"

#include <filesystem>

#include "data/tables.h"
#include "frame/procs/code_table.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "frame/startup/company_open.h"
#include "nominal/nl_proc.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;
using namespace defaults;

// ---- Set-up answer.

std::string LedgerSetup::answer() const {
    // Fixed layout of 19 characters: type 1, periods 2, year 4, start date 8, chart 4. Type 1 with
    // 12 periods for 2024 from 1 January and chart 0 gives "112202420240101   0". parse reads the
    // same columns, so both have to change together.
    return std::to_string(period_type).substr(0, 1) + text::pad_left(std::to_string(periods), 2) +
           text::pad_left(std::to_string(year), 4) + start.dtos() + text::pad_left(std::to_string(chart), 4);
}

std::optional<LedgerSetup> LedgerSetup::parse(std::string_view answer) {
    // An empty answer fails here as well, which is how Run::run recognises a cancelled set-up.
    if (answer.size() != 19) return std::nullopt;
    auto number = [&](size_t from, size_t n) -> std::optional<int> {
        std::string part = text::trim(answer.substr(from, n));
        // Digits only, so a sign or a letter refuses the whole answer. With at most four digits
        // per field std::stoi can neither throw nor overflow.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return std::stoi(part);
    };
    // The offsets follow the widths in answer(): 0, 1, 3, then the date at 7 and the chart at 15.
    auto type = number(0, 1), periods = number(1, 2), year = number(3, 4), chart = number(15, 4);
    auto start = Date::from_dtos(answer.substr(7, 8));
    if (!type || !periods || !year || !chart || !start || start->blank()) return std::nullopt;
    // Chart 0 is allowed and selects the built-in chart; a period type outside 1 to 6 or a year
    // without periods is refused.
    if (*type < 1 || *type > 6 || *periods < 1) return std::nullopt;
    return LedgerSetup{*type, *periods, *year, *start, *chart};
}

// ---- Country data.

const Region* find_region(std::string_view iso3166_3) {
    // Upper-cased and trimmed before comparing, so the table's own codes have to be in upper case.
    // The result points into the regions table and Run keeps such a pointer in tax_region_; null
    // means the country is not in the table.
    std::string code = text::upper(text::trim(iso3166_3));
    for (const Region& r : regions())
        if (r.iso3 == code) return &r;
    return nullptr;
}

namespace {
// Every order code other than mdy and ymd falls back to day, month, year.
DateOrder date_order_of(const Region& r) {
    return r.date_order == DateOrderCode::mdy   ? DateOrder::MDY
           : r.date_order == DateOrderCode::ymd ? DateOrder::YMD
                                                : DateOrder::DMY;
}
}  // namespace

// An unknown country gives no value instead of the day-first default, so a caller can tell the two
// apart.
std::optional<DateOrder> region_date_order(std::string_view iso3166_3) {
    const Region* r = find_region(iso3166_3);
    if (!r) return std::nullopt;
    return date_order_of(*r);
}

const SubdivisionList* subdivision_list(std::string_view iso3166_2) {
    // Goes by the two-letter country code, unlike find_region, which takes the three-letter one.
    std::string code = text::upper(text::trim(iso3166_2));
    for (const SubdivisionList& l : subdivision_lists())
        if (l.iso2 == code) return &l;
    return nullptr;
}

const Subdivision* find_subdivision(std::string_view iso3166_2, std::string_view code) {
    const SubdivisionList* list = subdivision_list(iso3166_2);
    // The subdivision code is trimmed but not upper-cased, so its case has to match the table. A
    // blank code gives null even where the country has a list.
    std::string key = text::trim(code);
    if (!list || key.empty()) return nullptr;
    for (const Subdivision& e : list->entries)
        if (e.code == key) return &e;
    return nullptr;
}

// ---- Frame services.

void app_ledger_check(frame::Session& s) {
    // Only declared layouts appear in the loop below, so the three declarations have to come
    // first. Without them the new data set would lack tables.
    data::declare_all_tables();
    frame::declare_frame_tables();
    frame::declare_company_tables();
    db::Environment& env = s.environment();
    for (const db::TableDef* def : db::Layouts::instance().all()) {
        // Tables of the system folder are shared by all companies and are not part of a new data
        // set.
        if (def->folder == db::Folder::System) continue;
        db::Database& db = env.database(def->folder);
        // Tables that are there already are left as they are, so a repeated call adds only what is
        // missing.
        if (!db.has_table(def->code)) db.create_table(*def, env.date_format);
    }
    db::DataSession ds(env);
    // Makes the first 405 settings slots in advance; the ac_st writer adds records when a higher
    // slot is asked for.
    frame::make_setting_slots(ds.open("ac_st"), 405);
}

namespace {

constexpr int err_program = 1098;  // an error that is not the table layer's

// The slot tables mark "no number" with no_num. It becomes an absent value, so the slot's number
// stays untouched, whereas a 0 in the table is written as 0.
std::optional<Decimal> num(long long v) { return v == no_num ? std::nullopt : std::optional<Decimal>(Decimal(v)); }
// An empty text in the default tables means 0 and does not reach the parser.
Decimal dec(std::string_view text) { return text.empty() ? Decimal(0) : Decimal::parse(text); }

// A date as an 8-character text in the regional order with a two-digit year.
std::string short_date(Date d, const DateFormat& f) {
    // Keeps the last two characters after a leading zero: 7 becomes "07", while 12 passes through
    // "012" to "12".
    auto two = [](int n) { return text::right("0" + std::to_string(n), 2); };
    std::string dd = two(d.day()), mm = two(d.month()), yy = two(d.year() % 100);
    char sep = f.separator;
    switch (f.order) {
    case DateOrder::MDY: return mm + sep + dd + sep + yy;
    case DateOrder::YMD: return yy + sep + mm + sep + dd;
    // 5 March 2024 with "/" as the separator gives "05/03/24" here, "03/05/24" for MDY and
    // "24/03/05" for YMD.
    default: return dd + sep + mm + sep + yy;
    }
}

// The arguments of the tax code writer after the code, description, account and rate;
// a flag is "Y" at its position of `cd_ncode5`.
struct TaxArgs {
    std::optional<Decimal> reverse = {};
    std::optional<std::string> notes = {}, box89 = {}, rev_services = {}, exclude = {}, rev_uk = {}, postponed_vat = {};
};

// One creation run, used once. run() makes its checks, takes the country values and the set-up
// answer, points the session at the new folders and then writes. Later steps read what earlier
// ones stored in the members, so the order of the calls matters.
class Run {
public:
    // The input is kept by reference and has to outlive the run.
    Run(frame::Session& s, const CreateInput& in) : s_(s), in_(in) {}
    CreateResult run();
    const std::string& failure() const { return failure_; }

private:
    // Dereferences ds_, so this, N() and every writer that uses them may be called only while
    // write_tables_and_defaults has its data session open.
    frame::Ctx ctx() { return frame::Ctx{s_, *ds_, "create_ledgers"}; }
    // Goes by the session's three-letter code, while iso2() goes by the program's two-letter one.
    // They come from two separate input values, both stored by load_region.
    bool gbr() const { return s_.company().app_iso3166_3 == "GBR"; }
    // The session works in the company being created: its code, folders and region.
    template <class F>
    void set_company(F change) {
        // Changes a copy and installs it whole, so the session takes the new context in through
        // install_company and fields the caller does not touch keep their values.
        frame::CompanyContext c = s_.company();
        change(c);
        s_.install_company(std::move(c));
    }
    bool iso2(std::string_view code) const { return s_.program.iso3166_2 == code; }
    bool uk_payroll_module() const { return in_.company.has(Module::uk_payroll); }
    bool registered() const { return in_.company.registered_for_tax; }
    bool applies(When w) const;
    // Translates a visible account number such as "2200" into the internal number that codes and
    // settings store. The chart of accounts has to be written before this is called.
    std::string N(std::string_view accno) { return nominal::get_nl_ncode(ctx(), accno); }
    Date today() const { return s_.now().date(); }

    void load_region();
    void register_company();
    void set_install_date();
    void copy_layouts();
    void create_periods();
    void find_tax_names();
    void write_data_set();
    void write_tables_and_defaults();
    void write_chart();
    void write_codes();
    void write_tax_codes();
    void tax(int code, std::string_view desc, std::string_view accno, Decimal rate, const TaxArgs& a = {});
    void write_slots(std::span<const Slot> rows);
    void write_ledger_slots();
    void write_other_slots();

    frame::Session& s_;
    const CreateInput& in_;
    // Null outside write_tables_and_defaults; it has to be closed before the transaction around it
    // commits or rolls back.
    std::unique_ptr<db::DataSession> ds_;
    LedgerSetup setup_;
    CompanyPaths paths_;
    // Region values of the company's country (the process's own when it has none).
    std::string currency_name_, currency_pence_, country_, cheque_;
    bool currency_show_ = false;
    // The tax code of the standard rate written for the company ("1"); empty: none.
    std::string standard_rate_;
    // Tax names and rates of the region record found for the tax codes.
    std::string tax_name_, tax_short_;
    // Null for a country that is not in the region table. The fallback to the former country in
    // load_region does not apply here.
    const Region* tax_region_ = nullptr;
    std::string failure_;  // the error that ended a failed run
};

// uk_payroll_gbr and not_uk_payroll_gbr are exact opposites, so one of the two holds for each
// company: one with the payroll module outside GBR falls under the second.
bool Run::applies(When w) const {
    switch (w) {
    case When::gbr: return gbr();
    case When::not_gbr: return !gbr();
    case When::uk_payroll_gbr: return uk_payroll_module() && gbr();
    case When::not_uk_payroll_gbr: return !(uk_payroll_module() && gbr());
    case When::uk_payroll: return uk_payroll_module();
    default: return true;
    }
}

CreateResult Run::run() {
    // The same normal form that find_company uses; the folder name, the session's ledger code and
    // the record all come from it.
    const std::string code = text::upper(text::trim(in_.company.code));
    if (!valid_company_code(code)) return CreateResult::invalid_code;
    // Only a new company is refused for a code that exists. With insert off a known company may
    // come through, which is how a data set is created for a record that has none.
    if (in_.insert && find_company(s_, code)) return CreateResult::code_in_use;
    paths_ = company_paths(s_.program.base_path, code, in_.company.path);
    // Tested before anything is written, so a data set that exists is never filled a second time.
    if (data_set_exists(s_.environment(), paths_.data)) return CreateResult::data_exists;

    // The country and its region values.
    load_region();

    // The periods and the chart, from the set-up window.
    std::string answer = in_.ledger_setup ? in_.ledger_setup(in_.company.name) : std::string();
    // Without a ledger_setup callback the answer is empty, so the run ends as cancelled.
    auto setup = LedgerSetup::parse(answer);
    if (!setup) return CreateResult::cancelled;
    setup_ = *setup;

    // The busy window, the company code and its folders.
    const bool busy = s_.registry().has("app_busy");
    // The busy window is optional: where it is not registered the run goes on without it, and the
    // release below depends on the same flag.
    if (busy) s_.open("app_busy", {Value("Creating ledgers....")});
    // The folders have to be there before the database and the layout files are written into them.
    make_company_folders(paths_);
    set_company([&](frame::CompanyContext& c) {
        // The session holds the code padded to eight characters; register_company trims it again
        // for the record.
        c.app_ledger = text::pad_right(code, 8);
        c.app_data_path = paths_.data;
        c.app_layout_path = paths_.layouts;
        c.app_report_path = paths_.reports;
    });
    // Has to follow the new paths and precede write_data_set, which asks the environment for the
    // Data folder and has to get the new company's.
    s_.apply_folders();

    // Any error of the run ends it: it goes to the error log without the error dialog,
    // the data set is rolled back and the caller tells the user once.
    const bool error_active = s_.errors.active;
    s_.errors.active = true;
    // Cleared so that the tests of last_number below and in write_data_set see errors of this run
    // only, not one left from earlier work.
    s_.errors.last_number = 0;
    try {
        // The company record, then the data set.
        register_company();
        // The company record was written before this transaction begins and lies in the system
        // folder, so it survives when the data set is rolled back.
        write_data_set();
    } catch (const std::exception& e) {
        // Errors of the table layer keep their own number in the log; any other exception is
        // logged as 1098.
        const auto* db_error = dynamic_cast<const db::DbError*>(&e);
        s_.error_handler(db_error ? db_error->number() : err_program, e.what(), "create_ledgers");
    }
    // Restored after success and failure alike, since the catch above lets both ways arrive here.
    s_.errors.active = error_active;
    if (busy) s_.release_form("app_busy");
    // The recorded number decides, not whether something was thrown, because an error can be
    // recorded through the handler without an exception.
    if (s_.errors.last_number == 0) return CreateResult::created;
    // Gives up the connection to the folder whose data set was rolled back.
    s_.environment().release(paths_.data);
    failure_ = s_.errors.last_message;
    return CreateResult::failed;
}

void Run::load_region() {
    // The process's region values, kept when the company's country has none.
    const Region* prior = find_region(s_.company().app_iso3166_3);
    s_.program.iso3166_2 = text::upper(text::trim(in_.iso3166_2));
    // Overwrites the code by which the former region was found, so that lookup has to come before
    // this line.
    set_company([&](frame::CompanyContext& c) { c.app_iso3166_3 = text::upper(text::trim(in_.company.iso3166)); });
    const Region* r = find_region(s_.company().app_iso3166_3);
    if (!r) {
        // The run's own data session does not exist yet, so the warning gets a short-lived one for
        // its context.
        db::DataSession ds(s_.environment());
        frame::warning(frame::Ctx{s_, ds, "create_ledgers"},
                       "Unable to locate information on the selected country (ISO3166 " + s_.company().app_iso3166_3 + ").");
        // An unknown country borrows the currency, country name and cheque word of the country the
        // session worked with before.
        r = prior;
    }
    if (!r) {
        // With no region at all, the word "Cheque" makes write_chart take the payment types meant
        // for that word. The currency names stay empty and the session's currency is unchanged.
        cheque_ = "Cheque";
        return;
    }
    set_company([&](frame::CompanyContext& c) { c.app_currency = std::string(r->cu_code); });
    currency_name_ = r->cu_name;
    currency_pence_ = r->cu_pence;
    currency_show_ = r->cu_show;
    country_ = r->country;
    cheque_ = r->cheque;
    // The regions are compared by code because r equals prior in two cases: the borrowed region,
    // whose code differs and which returns here, and a company in the same country as before,
    // which goes on.
    if (r == prior && r->iso3 != s_.company().app_iso3166_3) return;  // the date order stays as it is
    s_.display.date_format = date_order_of(*r);
    // The display order has to be set first, since this call applies the regional settings from
    // it.
    s_.apply_regional();
}

void Run::register_company() {
    frame::declare_company_tables();
    db::Environment& env = s_.environment();
    db::Database& sys = env.database(db::Folder::System);
    const db::TableDef& def = db::Layouts::instance().get("sys_co");
    // The first company of an installation finds no sys_co table yet.
    if (!sys.has_table("sys_co")) sys.create_table(def, env.date_format);
    CompanyRecord rec = in_.company;
    // Code and country are taken from the session, where they are already in upper case, not from
    // the input as it was typed.
    rec.code = text::trim(s_.company().app_ledger);
    rec.iso3166 = s_.company().app_iso3166_3;
    db::DataSession ds(env);
    db::Cursor& co = ds.open("sys_co");
    // A record that is expected but missing is added instead of failing. With insert set the seek
    // is skipped, as run() has found the code to be free.
    bool insert = in_.insert || !co.seek_exact(s_.company().app_ledger);
    // An existing record is written once its lock is had.
    save_data(s_.book(ds, "create_ledgers"), rec, insert,
              BaseCurrency{s_.company().app_currency, currency_name_, currency_pence_, currency_show_}, today(),
              {.wait = true});
}

void Run::write_data_set() {
    db::Database& data = s_.environment().database(db::Folder::Data);
    // Has to begin before the first table is made. If it goes out of scope without a commit,
    // everything written to the data folder's database is undone.
    db::Transaction t(data);
    try {
        write_tables_and_defaults();
    } catch (...) {
        ds_.reset();  // its tables closed before the transaction rolls back
        // Passed on so that run() logs the error and reports the failure.
        throw;
    }
    // An error recorded on the way (a table that would not open, say) rolls it back too.
    if (s_.errors.last_number == 0) t.commit();
}

void Run::write_tables_and_defaults() {
    // The tables have to exist before the data session below opens them.
    app_ledger_check(s_);
    ds_ = std::make_unique<db::DataSession>(s_.environment());
    // Comes before the settings because slots marked Dte::install take their date from the value
    // stored here.
    set_install_date();
    copy_layouts();
    create_periods();
    find_tax_names();
    // Held open for the whole run: the writers select these tables by name in the data session and
    // do not open them themselves.
    for (const char* code : {"ac_cd", "ac_st", "nl_ac"}) ds_->open(code);
    // The chart of accounts: a chosen template, else the built-in chart.
    if (setup_.chart > 0 && in_.apply_chart_template)
        in_.apply_chart_template(ctx(), setup_.chart);
    else
        write_chart();
    // The default codes.
    write_codes();
    ds_->close("ac_cd");
    // The settings of every ledger and module.
    write_ledger_slots();
    write_other_slots();
    // The default layouts and records.
    if (in_.layouts_and_records) in_.layouts_and_records(ctx());
    ds_->close("ac_st");
    ds_->close("nl_ac");
    // Closes the remaining tables before write_data_set commits.
    ds_.reset();
}

// The installation date: slot 5 of the system settings, never later than today.
void Run::set_install_date() {
    db::Environment& env = s_.environment();
    if (!env.database(db::Folder::System).has_table("sys_st")) {
        // Without a system settings table the date lasts for this process only, and one that is
        // already set is kept.
        if (s_.program.install_date.blank()) s_.program.install_date = today();
        return;
    }
    db::DataSession ds(env);
    db::Cursor& st = ds.open("sys_st");
    Date d = frame::read_setting(st, data::sys_st::install_date);
    // A date in the future is replaced by today and written back; a valid earlier one is only
    // read.
    if (d.blank() || d > today()) {
        d = today();
        frame::write_setting(st, data::sys_st::install_date, Value(d), [&] {
            s_.process_events();
            return true;
        }, true);
    }
    s_.program.install_date = d;
}

// The system's default document layouts: its layout table and its layout files.
void Run::copy_layouts() {
    db::Environment& env = s_.environment();
    const db::TableDef* from = db::Layouts::instance().find("sys_dl");
    if (from && env.database(db::Folder::System).has_table("sys_dl")) {
        db::Cursor& src = ds_->open("sys_dl");
        db::Cursor& dst = ds_->open("ac_dl");
        // Reads in record order, so the layouts are appended in the sequence in which the system
        // table holds them.
        src.set_order(db::record_order);
        std::vector<std::string> shared;  // the fields both layouts have
        for (const db::FieldDef& f : from->fields)
            if (dst.def().field_index(f.name) >= 0) shared.push_back(f.name);
        // go_top answers false for an empty table, so the loop then does not run at all.
        for (bool more = src.go_top(); more && !src.eof(); more = src.skip()) {
            std::vector<db::Assignment> values;
            for (const std::string& name : shared) values.emplace_back(name, src.get(name));
            dst.append(values);
        }
        ds_->close("sys_dl");
        ds_->close("ac_dl");
    }
    std::error_code ec;
    fs::path layouts = fs::path(s_.program.system_path) / "layouts";
    // A system without a layouts folder is accepted; the run goes on with whatever the table gave.
    if (!fs::is_directory(layouts, ec)) return;
    for (const auto& entry : fs::directory_iterator(layouts, ec)) {
        // Each file has an error code of its own, so one that cannot be copied does not stop the
        // others or end the run. Subfolders are skipped and files of the same name replaced.
        std::error_code fe;
        if (entry.is_regular_file(fe))
            fs::copy_file(entry.path(), fs::path(paths_.layouts) / entry.path().filename(),
                          fs::copy_options::overwrite_existing, fe);
    }
}

// Account periods from the first year up to the current year + 2.
void Run::create_periods() {
    set_company([&](frame::CompanyContext& c) { c.app_year = text::pad_left(std::to_string(setup_.year), 4); });
    // A refused year ends the run like any of its errors.
    auto year_of = [&](int y, Date start) {
        // The call returns the last day of the year it made, which gives the next year its start.
        const frame::Result<Date> end = nominal::nl_create_periods(ctx(), setup_.period_type, setup_.periods, y, start);
        if (!end) throw std::runtime_error(end.reason());
        return *end;
    };
    // The first year is made even if it lies beyond the limit of the loop. A set-up for 2024 run
    // during 2025 makes 2024, 2025, 2026 and 2027, each starting the day after the one before
    // ended.
    Date end = year_of(setup_.year, setup_.start);
    for (int y = setup_.year + 1; y <= today().year() + 2; ++y) end = year_of(y, end.add_days(1));
}

// The tax names and rates of the country.
void Run::find_tax_names() {
    // Looked up by the company's own country, so a region borrowed in load_region lends it no tax
    // names or rates.
    tax_region_ = find_region(s_.company().app_iso3166_3);
    tax_name_ = tax_region_ ? text::trim(tax_region_->tx_name) : std::string();
    tax_short_ = tax_region_ ? text::trim(tax_region_->tx_code) : std::string();
    // A country without a sales tax of its own still gets a named tax account.
    if (tax_name_.empty()) tax_name_ = "Sales Tax";
    if (tax_short_.empty()) tax_short_ = "Tax";
}

// The built-in chart and its codes.
void Run::write_chart() {
    const std::string sl_code = gbr() ? "SL" : "AR", pl_code = gbr() ? "PL" : "AP";
    for (const Account& a : chart()) {
        if (!applies(a.when)) continue;
        // Three descriptions in the chart are markers replaced by words of the country: without a
        // tax name the control account reads "Sales Tax Control", and the sales opening account
        // reads "SL Opening Balances" in GBR and "AR Opening Balances" elsewhere.
        std::string desc = a.desc == desc_tax_control  ? tax_name_ + " Control"
                           : a.desc == desc_sl_opening ? sl_code + " Opening Balances"
                           : a.desc == desc_pl_opening ? pl_code + " Opening Balances"
                                                       : std::string(a.desc);
        nl_ac(ctx(), a.accno, a.rcode, desc, a.cash ? "Y" : "N", a.type, a.ccode, a.direct);
    }
    for (const AssetType& a : asset_types())
        ac_cd(ctx(), "A", a.code, a.desc,
              {.ncode1 = N(a.asset), .ncode2 = N(a.dep_expense), .ncode3 = N(a.acc_dep), .rate = 25, .value = 1});
    for (const AnalysisCode& a : analysis_codes()) {
        if (!applies(a.when)) continue;
        // The type is a single character in the table, made into a one-character text here.
        ac_cd(ctx(), std::string(1, a.type), a.code, a.desc,
              {.ncode1 = N(a.account),
               .ncode2 = "",
               .ncode3 = "",
               .ncode4 = "",
               .rate = a.group,
               .value = 0,
               .text = "",
               .rate1 = a.kind});
    }
    const bool cheque = cheque_ == "Cheque";
    for (const PaymentType& p : payment_types()) {
        // Rows for cheque_word and other_word exclude each other, so a country gets one set or the
        // other; rows of any other kind are written for both.
        if ((p.when == PaymentWhen::cheque_word && !cheque) || (p.when == PaymentWhen::other_word && cheque)) continue;
        // For other_word the description is the country's own word, for example "Check".
        std::string desc = p.when == PaymentWhen::other_word ? cheque_ : std::string(p.desc);
        ac_cd(ctx(), "P", p.code, desc, {.ncode1 = N(p.account)});
        // A payment type marked for purchases is stored twice under the same code and account, as
        // type P and as type Y.
        if (p.purchases) ac_cd(ctx(), "Y", p.code, desc, {.ncode1 = N(p.account)});
    }
    for (const Group& g : groups())
        ac_cd(ctx(), std::string(1, g.type), g.code, g.desc,
              {.ncode1 = text::pad_left(std::to_string(g.position), 8), .rate = g.rate});
}

// The tax code writer.
void Run::tax(int code, std::string_view desc, std::string_view accno, Decimal rate, const TaxArgs& a) {
    std::vector<db::Assignment> values = {{"cd_desc", Value(desc)},
                                          {"cd_ncode1", Value(N(accno))},
                                          {"cd_rate1", Value(rate)}};
    if (a.reverse) values.push_back({"cd_value", Value(*a.reverse)});
    if (a.notes) values.push_back({"cd_text", Value(*a.notes)});
    // Stays absent when no flag is given, so cd_ncode5 is then not written at all.
    std::optional<std::string> flags;
    if (a.exclude) flags = *a.exclude;
    auto put = [&](size_t pos, const std::optional<std::string>& flag) {
        // Pads to the column before the flag and adds it: a flag at 2 alone gives " Y", and one at
        // 4 after it gives " Y Y". Everything from the flag's column on is cut, so the calls below
        // have to go in rising order.
        if (flag) flags = text::pad_right(text::left(flags.value_or(""), pos - 1), pos - 1) + *flag;
    };
    put(2, a.box89);
    put(4, a.rev_services);
    put(5, a.rev_uk);
    put(7, a.postponed_vat);
    if (flags) values.push_back({"cd_ncode5", Value(text::left(*flags, 8))});
    frame::add_code(ctx(), "T", text::pad_left(std::to_string(code), 2), std::move(values));
}

void Run::write_tax_codes() {
    // Null when no state is chosen or its code is not listed. A US or Canadian company then falls
    // through to the last branch and gets the rates of its region record.
    const Subdivision* state = find_subdivision(s_.program.iso3166_2, in_.company.state);
    std::string short_names, long_names;
    if (iso2("US") && state) {
        tax(0, "Zero rated", "2200", 0, {.reverse = 0});
        tax(1, "Standard rate", "2200", dec(state->rate),
            {.reverse = 0, .notes = "State sales tax for " + std::string(state->name)});
        standard_rate_ = "1";
        short_names = "Tax", long_names = "Sales Tax";
    } else if (iso2("CA") && state) {
        std::string tax_short(state->short_tax), tax_long(state->long_tax);
        tax(0, "Zero rated " + tax_short, "2200", 0, {.reverse = 0});
        tax(1, "Standard rate " + tax_short, "2200", dec(state->rate),
            {.reverse = 0, .notes = tax_long + " for " + std::string(state->name)});
        standard_rate_ = "1";
        short_names = tax_short, long_names = tax_long;
    } else if (iso2("GB")) {
        // Northern Ireland has a table of tax codes of its own; every other GB company takes the
        // general one.
        const bool nir = text::trim(in_.company.state) == "NIR";
        for (const TaxCode& t : nir ? nir_tax_codes() : gb_tax_codes()) {
            TaxArgs a;
            if (!t.reverse.empty()) a.reverse = dec(t.reverse);
            if (!t.notes.empty()) a.notes = std::string(t.notes);
            const std::optional<std::string> yes = "Y";
            // The flag number in the table is the position that tax() gives the flag in cd_ncode5;
            // any other number sets none.
            switch (t.flag) {
            case 1: a.exclude = yes; break;
            case 2: a.box89 = yes; break;
            case 4: a.rev_services = yes; break;
            case 5: a.rev_uk = yes; break;
            case 7: a.postponed_vat = yes; break;
            default: break;
            }
            tax(t.code, t.desc, "2200", dec(t.rate), a);
            // Set only when the table really holds a code 1; write_other_slots uses it for the
            // defaults of stock items.
            if (t.code == 1) standard_rate_ = "1";
        }
        short_names = tax_short_, long_names = tax_name_;
    } else if (s_.company().app_iso3166_3 == "IND") {
        // One tax account serves all four parts of an Indian tax code, each with a rate of its
        // own.
        const std::string account = N("2200");
        for (const IndiaTaxCode& t : india_tax_codes())
            frame::add_code(ctx(), "T", t.code,
                            {{"cd_desc", Value(t.desc)},
                             {"cd_ncode1", Value(account)},
                             {"cd_ncode2", Value(account)},
                             {"cd_ncode3", Value(account)},
                             {"cd_ncode4", Value(account)},
                             {"cd_rate1", Value(dec(t.rate[0]))},
                             {"cd_rate2", Value(dec(t.rate[1]))},
                             {"cd_rate3", Value(dec(t.rate[2]))},
                             {"cd_rate4", Value(dec(t.rate[3]))}});
        // Short names stand in columns of six characters, so "CGST" starts at the seventh.
        ac_st(ctx(), data::ac_st::tax_short_names, "IGST  CGST  SGST  VAT");
        // Long names take 30 characters each, two to a slot.
        ac_st(ctx(), data::ac_st::tax_long_names_12, text::pad_right("Integrated Tax", 30) + text::pad_right("Central Tax", 30));
        ac_st(ctx(), data::ac_st::tax_long_names_34, text::pad_right("State Tax", 30) + text::pad_right("Value Added Tax", 30));
        ac_st(ctx(), data::ac_st::tax_bases, " 111");
        // Leaves before the common ending, which would replace the four names with a single one.
        // standard_rate_ stays empty here, so the default tax codes for stock are not set from it.
        return;
    } else {
        const std::string account = N("2200");
        // Writes one code with a single rate in cd_rate1. Despite its name it serves the region's
        // other rates as well as the zero rate.
        auto zero = [&](std::string_view code, std::string_view desc, Decimal rate) {
            ac_cd(ctx(), "T", code, desc,
                  {.ncode1 = account,
                   .ncode2 = "",
                   .ncode3 = "",
                   .ncode4 = "",
                   .rate = 0,
                   .value = 0,
                   .text = "",
                   .rate1 = rate});
        };
        zero(" 0", "Zero rated", 0);
        int next = 1;
        // For an unknown country the zero rate is the only tax code written.
        if (tax_region_)
            for (const TaxRate& r : tax_region_->rates)
                if (!r.desc.empty()) {
                    // The region's first rate is its standard rate.
                    if (next == 1 && dec(r.rate) > 0) standard_rate_ = "1";
                    // The number goes up only for rates that have a description, so an unused
                    // entry leaves no gap: descriptions "A", "" and "B" become codes " 1" and "
                    // 2".
                    zero(text::pad_left(std::to_string(next++), 2), r.desc, dec(r.rate));
                }
        short_names = tax_short_, long_names = tax_name_;
    }
    // Cut to the width of the first column, as these countries have a single tax name.
    ac_st(ctx(), data::ac_st::tax_short_names, text::left(short_names, 6));
    ac_st(ctx(), data::ac_st::tax_long_names_12, text::left(long_names, 30));
}

// The default codes: years, tax codes and names, the test label layout and the codes of
// every module.
void Run::write_codes() {
    // Last year, this year and next year as calendar years, whatever the accounting year is. A run
    // in 2024 makes the codes 20231231, 20241231 and 20251231.
    for (int y = today().year() - 1; y <= today().year() + 1; ++y)
        frame::add_code(ctx(), "L", std::to_string(y) + "1231",
                        {{"cd_date1", Value(Date::from_ymd(y, 1, 1))}, {"cd_date2", Value(Date::from_ymd(y, 12, 31))}});
    write_tax_codes();
    // Read once, so that the date and the time stamped below belong to the same moment.
    DateTime now = s_.now();
    frame::add_code(ctx(), "b", "TEST1",
                    {{"cd_desc", Value("Test 1")},
                    {"cd_rate", Value(Decimal(3))},
                    {"cd_rate1", Value(Decimal(3))},
                    {"cd_rate2", Value(Decimal(60))},
                    {"cd_rate3", Value(Decimal(35))},
                    {"cd_rate4", Value(Decimal(1))},
                    {"cd_rate5", Value(Decimal(1))},
                    {"cd_rate6", Value(Decimal(9))},
                    {"cd_rate7", Value(Decimal(5))},
                    {"cd_rate8", Value(Decimal(5))},
                    {"cd_rate9", Value(Decimal(7))},
                    {"cd_amount", Value(Decimal(2))},
                    {"cd_cdate", Value(now.date())},
                    {"cd_ctime", Value(now.time_text())},
                    {"cd_cwho", Value("VELMOR")}});
    ac_cd(ctx(), "D", "ANY", "Any department");
    // The base currency is listed with the rate 0 and the value 1, along with today's date as text
    // in the regional order.
    ac_cd(ctx(), "C", s_.company().app_currency, currency_name_,
          {.ncode1 = short_date(today(), s_.date_format()), .rate = 0, .value = 1});
    // The country is written either way; only India's also gets "Y" in cd_ncode1.
    if (s_.company().app_iso3166_3 == "IND")
        ac_cd(ctx(), "U", s_.company().app_iso3166_3, country_, {.ncode1 = "Y"});
    else
        ac_cd(ctx(), "U", s_.company().app_iso3166_3, country_);
    for (const SimpleCode& k : stock_reasons()) ac_cd(ctx(), std::string(1, k.type), k.code, k.desc);
    ac_cd(ctx(), "X", "PAYPALBK", "", {.ncode1 = N("1210")});
    // All these records share the code PAYPALTT and differ only in their text, so the code alone
    // does not identify one of them.
    for (std::string_view kind : paypal_types)
        ac_cd(
            ctx(), "X", "PAYPALTT", "",
            {.ncode1 = "", .ncode2 = "", .ncode3 = "", .ncode4 = "", .rate = 0, .value = 0, .text = std::string(kind)});
    std::string hours;
    // Seven columns of eight characters, 56 in all: five days of 8.0 hours and two of 0.0. The
    // blanks in front are part of the column width.
    for (int i = 0; i < 7; ++i) hours += i < 5 ? "     8.0" : "     0.0";
    ac_cd(ctx(), "W", "MAIN", "Main Workshop",
          {.ncode1 = "", .ncode2 = "", .ncode3 = "", .ncode4 = "", .rate = 0, .value = 0, .text = hours});
    ac_cd(ctx(), "J", "MISC", "Miscellaneous",
          {.ncode1 = "MAIN",
           .ncode2 = "",
           .ncode3 = "MISC",
           .ncode4 = "",
           .rate = 0,
           .value = 0,
           .text = gbr() ? "1" : "0"});
    ac_cd(ctx(), "O", "MISC", "Miscellaneous");
}

// Turns rows of a default table into settings. Rows that name an account go through N(), so the
// chart has to exist, and the session has to hold the company's country and currency already.
void Run::write_slots(std::span<const Slot> rows) {
    for (const Slot& r : rows) {
        std::string str;
        switch (r.txt) {
        case Txt::text: str = r.text; break;
        case Txt::account: str = N(r.text); break;
        case Txt::iso3: str = s_.company().app_iso3166_3; break;
        case Txt::currency: str = s_.company().app_currency; break;
        case Txt::version: str = s_.program.version; break;
        case Txt::none: break;
        }
        // Starts as "not given", so Dte::none leaves the date field alone, while Dte::blank writes
        // an empty date.
        SlotDate date;
        switch (r.dte) {
        case Dte::blank: date = {true, Date()}; break;
        case Dte::today: date = {true, today()}; break;
        case Dte::install: date = {true, s_.program.install_date}; break;
        case Dte::yesterday: date = {true, today().add_days(-1)}; break;
        case Dte::none: break;
        }
        // A null memo pointer means that the field is not written; an empty text would be written
        // as empty.
        ac_st(ctx(), r.slot, str, num(r.num), date, r.mem ? std::optional<std::string>(r.mem) : std::nullopt);
    }
}

// The ledger settings: sales, purchase and nominal ledger slots 1 to 109.
void Run::write_ledger_slots() {
    // True for a tax type of 0 in the region record; a country without a region record counts as
    // false.
    const bool vat_country = tax_region_ && tax_region_->tx_type == 0;
    write_slots(sales_slots());
    if (gbr())
        ac_st(ctx(), data::ac_st::sl_esd_invoice_text, "", std::nullopt, {},
              "A discount of #disc%#% of the full price applies if payment is made within #days# days of the "
              "invoice date. No credit note will be issued. Following payment you must ensure you have only "
              "recovered the VAT actually paid.");
    // An unregistered company gets the number 2, and the blank text leaves the slot's text
    // unwritten.
    ac_st(ctx(), data::ac_st::sl_esd_tax_code, registered() ? " 1" : "", Decimal(registered() ? 1 : 2));
    ac_st(ctx(), data::ac_st::sl_esd_posting, "Y", Decimal(registered() ? 1 : 2));

    write_slots(purchase_slots());
    ac_st(ctx(), data::ac_st::pl_tax_codes_allowed, vat_country ? "Y" : "N", Decimal(4));
    ac_st(ctx(), data::ac_st::pl_new_supplier_tax_code, vat_country ? "" : " 0", Decimal(1));
    // The purchase side needs both registration and a country of this tax type, whereas the sales
    // settings above go by registration alone.
    const bool reclaim = registered() && vat_country;
    ac_st(ctx(), data::ac_st::pl_esd_tax_code, reclaim ? " 1" : "", Decimal(reclaim ? 1 : 2));
    ac_st(ctx(), data::ac_st::pl_esd_posting, "Y", Decimal(reclaim ? 1 : 2));

    write_slots(nominal_slots_101());
    // The period values from the set-up answer, the same ones create_periods used.
    ac_st(ctx(), data::ac_st::nl_periods_in_year, "", Decimal(setup_.periods));
    ac_st(ctx(), data::ac_st::nl_period_type, "", Decimal(setup_.period_type));
}

// The other settings: nominal ledger slots 110 to 144, stock control, general and module
// slots, and the company's data key.
void Run::write_other_slots() {
    write_slots(nominal_slots_110());
    ac_st(ctx(), data::ac_st::analysis_linked, "N", Decimal(iso2("IE") ? 2 : 3));
    std::string payroll;
    // The internal numbers are joined without separators in the order of payroll_accounts, so a
    // change of that order changes the meaning of the stored text.
    for (std::string_view accno : payroll_accounts) payroll += N(accno);
    ac_st(ctx(), data::ac_st::payroll_accounts, "", std::nullopt, {}, payroll);
    ac_st(ctx(), data::ac_st::nl_setting_144, "Y", Decimal(14));

    // The same captions go into two slots; only the number beside the second depends on the
    // country.
    ac_st(ctx(), data::ac_st::sc_band_captions_1, "", Decimal(1), {true, Date()}, std::string(band_captions));
    if (gbr()) ac_st(ctx(), data::ac_st::tax_submission_method, "", Decimal(2));
    ac_st(ctx(), data::ac_st::sc_band_captions_2, "", Decimal(gbr() ? 1 : 0), {true, Date()}, std::string(band_captions));
    write_slots(stock_slots());
    // A company registered for tax gives its new stock items the standard rate: the
    // default codes of goods and services (161) and of the items the stock engine makes
    // (152); unregistered, they stay blank and an item takes 0.
    if (registered() && !standard_rate_.empty()) {
        // The standard rate "1" becomes " 1" and is stored as " 1 1", two columns of two
        // characters for goods and services. The slot below takes it as the plain number 1.
        const std::string code = text::pad_left(standard_rate_, 2);
        ac_st(ctx(), data::ac_st::sc_default_tax_codes, code + code);
        ac_st(ctx(), data::ac_st::sc_engine_item_tax_code, "", Decimal(std::stoi(standard_rate_)));
    }
    ac_st(ctx(), data::ac_st::sc_adjustment_account, N("5000"), Decimal(gbr() ? 1 : 0));
    ac_st(ctx(), data::ac_st::sc_surcharge_analysis, "MISC", Decimal(gbr() ? 1 : 0));

    write_slots(general_slots_201());
    // The key is made here and sealed before it reaches the table, so the settings never hold it
    // in the open. Sealing uses the installation's system folder.
    ac_st(ctx(), data::ac_st::company_data_key, seal_company_data_key(s_.program.system_path, make_company_data_key()), Decimal(20), {},
          "graphics/backform7.jpg");
    write_slots(general_slots_208());
    ac_st(ctx(), data::ac_st::document_device, "PRINT", Decimal(in_.outlook ? 3 : 2));
    ac_st(ctx(), data::counter::document_link, "", Decimal(1000));  // layouts added later from 1000
    ac_st(ctx(), data::ac_st::keep_years, "", Decimal(10));
    // Twelve positions: four set, the gearwell module at 5, four blanks, then three set. A module
    // that is off has to leave a blank, or the last three would move out of positions 10 to 12.
    ac_st(ctx(), data::ac_st::module_flags, std::string("XXXX") + (in_.company.has(Module::gearwell) ? "X" : " ") + "    XXX", Decimal(365));
    ac_st(ctx(), data::ac_st::smtp_auth, "", Decimal(1));
    // Needs a registered company and the two-letter code GB; otherwise the slot is not touched
    // here.
    if (registered() && iso2("GB")) ac_st(ctx(), data::ac_st::advance_payments_reporting, "", Decimal(1));

    write_slots(module_slots());
    std::string hours;
    // Five columns of 15 characters, 75 in all, each starting with " 8.00".
    for (int i = 0; i < 5; ++i) hours += text::pad_right(" 8.00", 15);
    ac_st(ctx(), data::ac_st::em_working_hours, hours, Decimal(1), {true, today()},
          "<p>Dear [title] [lastname],</p><p>Here is your P60 for the tax year just ended.&nbsp; If you have any "
          "queries at all, please reply to this email.</p><p>Kind regards</p><p>The management<br></p>");
    // Both slots below take the same number, which depends on the payroll module and not on the
    // country.
    const int payroll_kind = uk_payroll_module() ? 122 : 127;
    ac_st(ctx(), data::ac_st::em_payroll_410, "", Decimal(payroll_kind));
    ac_st(ctx(), data::ac_st::em_payroll_411, "", Decimal(payroll_kind));
    std::string captions;
    // Each caption is padded to 30 characters, so the second starts at offset 30 and the third at
    // 60.
    for (std::string_view c : payroll_captions) captions += text::pad_right(c, 30);
    ac_st(ctx(), data::ac_st::em_tax_authority, "Tax Authority", Decimal(10), {true, Date()}, captions);
}

}  // namespace

CreateResult create_ledgers(frame::Session& s, const CreateInput& in, std::string* failure) {
    // Declared before the run because find_company answers "none" while sys_co has no layout, and
    // a code in use would then pass as free.
    data::declare_all_tables();
    frame::declare_company_tables();
    Run run(s, in);
    CreateResult result = run.run();
    // Empty unless the result is failed; a caller that does not need the text may pass null.
    if (failure) *failure = run.failure();
    return result;
}

}  // namespace acc::company
