// Opening a company for the signed-in user, leaving it, and the company chooser.
//
// `app_open` sets the company-wide state every window reads (code, name, folders,
// country wording of the ledgers, currency, periods, cascade step), keeps other users'
// exclusive use in mind (`co_allow`), takes the session's shared hold on the data set,
// raises the company's user count, records the company in the session record and
// builds the main menu. `accounts_start` lists the companies of `sys_co` and opens one.
#pragma once

#include <string>
#include <string_view>

#include "data/tables.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// Layouts of sys_co, sys_st, sys_dd, sys_rg and ac_st (those nobody else declared).
using data::declare_company_tables;

// A company's folders, each ending in "/".
struct CompanyFolders {
    std::string data, reports, layouts, docs;
};
// The folder that holds a company's folders, ending in "/": base/ledgers/CODE/, or the
// alternative location when co_path is given.
std::string company_root(std::string_view base_path, std::string_view code, std::string_view co_path);
// Under company_root.
CompanyFolders company_folders(const std::string& base_path, const std::string& code, const std::string& co_path);
// app_sl, app_pl, app_nl, app_sc from the company's ISO 3166 alpha-3 country.
void set_ledger_names(Session& s, const std::string& iso3166);

// The rights string of a supervisor in any company: every area open with view, add and
// delete, every permission flag allowing, nominal access not restricted to cash and bank.
std::string supervisor_profile();

// Opens the company for the signed-in user; true when it is open. A supervisor gets
// `supervisor_profile()`, any other user the rights of their profile record. False,
// with nothing changed, when there is no such company, and with a message when another
// session has exclusive use of it.
bool app_open(Session& s, const std::string& code);
// Leaves the open company: the session record shows no company, the data-set hold is
// given up and app_ledger is emptied. The user count is the exit window's business.
void app_leave_company(Session& s);

// The company chooser: `lst_companies` (one row per company: code, name; the code is
// the hidden key), `cmd_open`, `cmd_close` (closes the application down).
class accounts_start : public Window {
public:
    accounts_start();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

private:
    void open_selected();
    // Lists the companies of sys_co; their codes are the rows' hidden keys.
    void load_list();
    // The company details window, for a new company (empty code) or the selected one.
    void details(const std::string& code);
    bool first_activate_ = true;
};

}  // namespace acc::frame
