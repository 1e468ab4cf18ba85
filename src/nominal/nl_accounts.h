// The accounts of the chart as the account window changes them: a new account, the
// details of one, its visible code. Each change is one transaction of the company
// database; the account's record is locked before it begins, waited for a few seconds,
// and the change is refused, with nothing written, while another session holds it.
//
// With the nominal link on (nl_link_on) the sales and purchase analysis codes follow
// the accounts: a new expense or asset account gets a purchase analysis code ("R") of
// its visible code, an income account a sales one ("S"); a changed description or code
// is carried to that code, whose record is tried once (held elsewhere, the code is left
// and the caller is told in `note`).
#pragma once

#include <string>
#include <string_view>

#include "frame/procs/data_access.h"
#include "frame/result.h"

namespace acc::nominal {

// What the account window holds of an account.
struct AccountDetails {
    std::string accno;                // the visible code (a new account only)
    int type = 0;                     // expense ... equity (nl_records.h)
    std::string bcode, rcode, ccode;  // budget, report and cash-flow group codes
    std::string desc;                 // trailing blanks dropped
    std::string cash;                 // "Y" a cash account, "N" not
    int direct = 1;                   // direct payments: 1 no, 2 received, 3 made, 4 both
    std::string curr;                 // the account's currency
    std::string notes;
    bool archived = false;
};

struct AccountSaved {
    std::string ncode;  // the account's internal code
    std::string note;   // what was left undone, to tell the user ("" none)
};

// Writes a new account (`ncode` empty: its internal code from the account counter,
// created today by the book's user) or the details of account `ncode` (updated today by
// the user). An account that becomes a cash account has its cash balances set from its
// period totals of every year. Refused when a new account's code is in use, when the
// account is not there, or while its record is held elsewhere.
frame::Result<AccountSaved> save_account(const frame::Book& c, std::string_view ncode, const AccountDetails& d);

// Gives account `ncode` the visible code `accno` (its postings keep the internal code).
// Refused when the code is empty or used by another account, when the account is not
// there, or while its record is held elsewhere.
frame::Result<AccountSaved> change_account_code(const frame::Book& c, std::string_view ncode, std::string_view accno);

// The message of a refused change to a held account record.
std::string account_held_message(const frame::CompanyContext& co);

}  // namespace acc::nominal
