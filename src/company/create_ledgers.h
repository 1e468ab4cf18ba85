// Creating a new company's data set: the run the company details window starts with OK.
//
//   company::CreateInput in;
//   in.company = record_from_the_window;         // code, name, country, state, modules, ...
//   in.iso3166_2 = "GB";
//   in.ledger_setup = [&](const std::string& name) { return s.call("app_ledger_setup", {name}).text(); };
//   switch (company::create_ledgers(s, in)) { ... }
//
// In order: the country's region values, the set-up answer (periods and chart), the
// folders, the `sys_co` record, every company table with its index orders, the
// installation date, the default document layouts, the account periods up to the
// current year + 2, the chart of accounts, the default codes and tax codes, and the
// default settings of every ledger and module with the company's data key. Creation
// neither opens the company nor re-indexes it; the process keeps the new company's
// country, region, folders and year as the run left them.
//
// Also here: the making of a company's tables. Periods and account look-ups come from
// the nominal ledger (nominal/nl_proc.h).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "company/company_record.h"
#include "company/data/defaults.h"
#include "frame/procs/data_access.h"

namespace acc::frame {
class Session;
}

namespace acc::company {

// The answer of the set-up window `app_ledger_setup`: 19 characters, or empty when the
// user cancelled. Positions 1 period type, 2-3 periods in the year (right-aligned), 4-7
// the first account year, 8-15 its start date as YYYYMMDD, 16-19 the record number of
// the chosen chart-of-accounts template in `sys_ca` (0: the built-in chart).
struct LedgerSetup {
    int period_type = 2;  // 1 weekly, 2 calendar month, 3 4-4-5 weeks, 4 quarterly, 5 custom, 6 one a year
    int periods = 12;
    int year = 0;
    Date start;
    int chart = 0;

    std::string answer() const;
    // None for an answer that is not of that form.
    static std::optional<LedgerSetup> parse(std::string_view answer);
};

struct CreateInput {
    // The company as entered in the window: code, name, address, country (alpha-3),
    // state code, tax registration, modules, alternative location, notes.
    CompanyRecord company;
    std::string iso3166_2;  // the chosen country's alpha-2 code
    // True for a new company; false for an existing record whose data folder holds no
    // data set: the run then writes over that record (code, currency, creation date kept).
    bool insert = true;
    // The set-up window, opened modally with the company name; returns its answer.
    std::function<std::string(const std::string& company_name)> ledger_setup;
    // The desktop mail client Outlook is installed on this workstation (e-mail method).
    bool outlook = false;
    // Applies the chart-of-accounts template of that `sys_ca` record; when not set, a
    // chosen template cannot be applied and the built-in chart is written instead.
    std::function<void(frame::Ctx, int record)> apply_chart_template;
    // The default document layouts and records of the new company, run after the
    // settings with `ac_st` and `nl_ac` open; nothing when not set.
    std::function<void(frame::Ctx)> layouts_and_records;
};

enum class CreateResult {
    created,
    cancelled,     // the set-up window gave no answer: nothing was made
    invalid_code,  // the code is not 1 to 8 letters or digits
    code_in_use,   // a new company's code is another company's
    data_exists,   // the company's data folder already holds a data set: nothing was made
    failed,        // an error stopped the run: it is in the error log, the data set rolled back
};

// `failure` receives the error that stopped a failed run.
CreateResult create_ledgers(frame::Session& s, const CreateInput& in, std::string* failure = nullptr);

// ---- Country data.
// The region values of a country (alpha-3); none when the system has none for it.
const defaults::Region* find_region(std::string_view iso3166_3);
// The order a country writes its dates in; none when the system has no region for it.
std::optional<DateOrder> region_date_order(std::string_view iso3166_3);
// The subdivision list of a country (alpha-2); none for countries without one.
const defaults::SubdivisionList* subdivision_list(std::string_view iso3166_2);
// An entry of a country's list by its code; none when not in the list.
const defaults::Subdivision* find_subdivision(std::string_view iso3166_2, std::string_view code);

// ---- What creation needs of the frame.
// Makes every missing company table of the layouts, with its index orders, in the data
// and reports folders the session points at, and `ac_st` with its first 405 slots.
void app_ledger_check(frame::Session& s);

}  // namespace acc::company
