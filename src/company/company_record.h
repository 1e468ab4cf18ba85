// The company/organisation record `sys_co`, the folders of a company's data set, and
// the three writers the creation of a new company uses everywhere: one settings slot
// (`ac_st`), one general code (`ac_cd`) and one nominal account (`nl_ac`).
//
// Every company has one `sys_co` record in the system folder and one data set of its
// own: under BASE/ledgers/CODE/, or under the record's alternative location, the
// folders data/ (the company tables), data/layouts/ (document layouts), docs/ (linked
// documents and images) and reports/ (saved report runs). A data set exists when the
// data folder's database holds the settings table `ac_st`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/company/company_key.h"
#include "frame/company/company_rows.h"
#include "frame/procs/data_access.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {
class Session;
}

namespace acc::company {

// The additional modules of a company, by their position in `co_progs`.
enum Module { uk_payroll = 0, gearwell = 1, tillcraft = 2, payroll = 3, sales_orders = 4 };

// One company as the company window holds it.
struct CompanyRecord {
    std::string code;  // co_company, at most 8 letters or digits
    std::string name;
    std::array<std::string, 6> address;
    std::string tel, mobile, web, tax_number, registration, email_accounts, email_sales;
    std::string path;  // alternative data location, ending in a separator; empty: default
    std::string backup_path;
    std::string iso3166;              // the country, ISO 3166 alpha-3
    std::string state;                // code of the state, province, territory, region or nation
    bool registered_for_tax = false;  // co_istax
    std::string notes;
    std::array<bool, 5> modules{};  // co_progs, by Module

    // Written with the new record only.
    std::string currency, currency_name, currency_subunit;
    bool currency_show = false;
    Date created;
    std::string allow;  // "Y" other users may open the company

    // Kept by the re-index tool and the general settings.
    Date reindex_date;
    std::string reindex_time;
    std::string logo_file;

    bool has(Module m) const { return modules[m]; }
};

// The process's base-currency values that a new record is given.
struct BaseCurrency {
    std::string code, name, subunit;
    bool show = false;
};

// The record the cursor of `sys_co` stands on.
CompanyRecord load_data(const db::Cursor& co);
// The record of a company code (order 1, exact); none when there is no such company.
std::optional<CompanyRecord> find_company(frame::Session& s, std::string_view code);

// Writes the record into `sys_co` in the book's data session: with `insert`, a record
// is appended with the code, "Y" in co_allow, `today` as the creation date and the
// base-currency values; otherwise the record of `r.code` is written (under the lock the
// caller holds, or one taken as `rules` say: refused while another session holds it)
// and its code, currency and creation date stay as they are.
frame::Result<bool> save_data(const frame::Book& c, const CompanyRecord& r, bool insert, const BaseCurrency& currency,
                              Date today, const frame::CompanyRowRules& rules = {});

// ---- Folders.
struct CompanyPaths {
    std::string root, data, layouts, docs, reports;  // each ending in "/"
};
CompanyPaths company_paths(const std::string& base_path, std::string_view code, std::string_view alt_path);
// True when the code can name the company's folder: 1 to 8 letters or digits.
bool valid_company_code(std::string_view code);
// Makes the root (with its parents) and its four folders; folders that exist are kept
// and failures are left for the first write into them to report.
void make_company_folders(const CompanyPaths& p);
// True when the data folder holds a data set (its database has the table `ac_st`); read
// through the session's connection to it, and one opened for the look is closed again.
bool data_set_exists(db::Environment& env, const std::string& data_folder);

// Sets the count of users inside the open company (`ac_st` slot 234) back to 1, the
// slot's record lock waited for; nothing when the company has no settings table.
void reset_user_count(const frame::Book& c);

// ---- The writers of the creation run; each works on the tables open in the caller's
// data session.

// An absent argument: the field is not written.
struct SlotDate {
    bool given = false;
    Date value;  // blank: the field is emptied
};

// One settings slot of `ac_st`: grows the table to `slot` records first (each new
// record numbered in `record`) and takes the slot's record lock, waiting for it in
// 0.5-second steps; the lock stays until the next slot is locked or the table closes.
// `str` is written only when it is not blank, `num` and `mem` whenever given, the
// date when given. Slots above 1,000 are refused (std::out_of_range).
void ac_st(frame::Ctx c, int slot, std::string_view str, std::optional<Decimal> num = std::nullopt, SlotDate date = {},
           std::optional<std::string> mem = std::nullopt);

// One general code: `cd_type`, `cd_code` and `cd_desc`, then each field whose value is
// given. No audit stamps; an existing code is not looked for.
struct CodeFields {
    std::optional<std::string> ncode1 = {}, ncode2 = {}, ncode3 = {}, ncode4 = {};
    std::optional<Decimal> rate = {}, value = {};
    std::optional<std::string> text = {};
    std::optional<Decimal> rate1 = {}, rate2 = {}, rate3 = {}, rate4 = {};
};
void ac_cd(frame::Ctx c, std::string_view type, std::string_view code, std::string_view desc, const CodeFields& f = {});

// One nominal account with the next internal number of the counter in slot 106 (the
// slot's record lock waited for); `ac_curr` is the base currency. Returns the number.
std::string nl_ac(frame::Ctx c, std::string_view accno, std::string_view rcode, std::string_view desc,
                  std::string_view cash, int type, std::string_view ccode, int direct);

// ---- The company data key, stored sealed in slot 207 under the installation key.
using frame::make_company_data_key;
using frame::open_company_data_key;
using frame::seal_company_data_key;

}  // namespace acc::company
