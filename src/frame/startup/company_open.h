// Opening a company for the signed-in user, leaving it, and the company chooser.
//
// `app_open` reads the company's whole context (company_context.h: code, name, folders,
// country wording of the ledgers, currency, rights, periods, tax tables, settings),
// keeps other users' exclusive use in mind (`co_allow`) and takes the session's shared
// hold on the data set; only when all of that succeeded does it leave the company that
// was open and put the new one in force: folders, context, cascade step, the company's
// user count, the session record and the main menu. `accounts_start` lists the
// companies of `sys_co` and opens one.
#pragma once

#include <string>

#include "data/tables.h"
#include "frame/company/company_context.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// Layouts of sys_co, sys_st, sys_dd, sys_rg and ac_st (those nobody else declared).
using data::declare_company_tables;

// Opens the company for the signed-in user; true when it is open. A supervisor gets
// `supervisor_profile()`, any other user the rights of their profile record. False, with nothing
// changed (the company that was open stays open), when there is no such company, when
// its tables cannot be read (through the error handler), and with a message when
// another session has exclusive use of it.
bool app_open(Session& s, const std::string& code);
// Leaves the open company: the session record shows no company, the data-set hold is
// given up and the context becomes that of no company (no_company). The user count is the exit window's business.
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

    // The window's controls, made with it.
    forms::ListBox& lst_companies_;
    forms::Button& cmd_open_;
    forms::Button& cmd_new_;
    forms::Button& cmd_details_;
    forms::Button& cmd_close_;
};

// While the user sends with the company's SMTP details (`app_smtp` 0), puts the company's
// host, login, password, port and security in force for the session's senders.
void use_company_smtp(Session& s, const CompanyContext& c);

}  // namespace acc::frame
