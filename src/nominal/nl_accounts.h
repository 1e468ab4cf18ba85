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

#include <optional>
#include <string>
#include <string_view>

#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

// What the account window holds of an account.
struct AccountDetails {
    std::string accno{};              // the visible code (a new account only)
    int type = 0;                     // expense ... equity (nl_records.h)
    std::string bcode{}, rcode{}, ccode{};  // budget, report and cash-flow group codes
    std::string desc{};               // trailing blanks dropped
    std::string cash{};               // "Y" a cash account, "N" not
    int direct = 1;                   // direct payments: 1 no, 2 received, 3 made, 4 both
    std::string curr{};               // the account's currency
    std::string notes{};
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

// A cash, bank, credit-card or loan account as the cash account window edits it.
struct CashAccountDetails {
    std::string accno;  // the visible code (a new account only)
    int type = 0;       // asset or liability, its report group's type (a new account only)
    std::string bcode, rcode, desc, curr, notes;
};

// An opening balance: the amount in the account's currency and in home currency, and
// the date it is posted on (the working date).
struct OpeningBalance {
    Decimal amount, home;
    Date dated;
};

struct CashAccountMade {
    std::string ncode;
    bool opening_posted = false;  // false: there was none, or the engine refused it
};

// Writes a new cash account (direct payments both ways, created today by the user) in
// one transaction, then posts its opening balance, when there is one, as one posting
// group against the company's opening-balances account. The
// account stays when the group is refused. Refused when the code is in use.
frame::Result<CashAccountMade> create_cash_account(const frame::Book& c, const CashAccountDetails& d,
                                                   const std::optional<OpeningBalance>& opening);

// The fields a cash account's save writes, as the current nl_ac record holds them: what
// the window showed, to tell whether another session saved the account meanwhile.
std::string cash_account_stamp(const db::Cursor& ac);

// Writes the details of cash account `ncode` (updated today by the user) when it still
// holds what `stamp` says. Refused, with nothing written, when the account is not there,
// while its record is held elsewhere, or when another session saved it meanwhile.
frame::Result<bool> update_cash_account(const frame::Book& c, std::string_view ncode, const CashAccountDetails& d,
                                        const std::string& stamp);

// The message of a refused change to a held account record.
std::string account_held_message(const frame::CompanyContext& co);

}  // namespace acc::nominal
