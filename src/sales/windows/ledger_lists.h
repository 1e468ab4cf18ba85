// The list windows of a ledger's own records that both ledgers keep alike, on the shared
// record list (frame/window/ledger_list.h): the accounts by name, the open invoices
// oldest first with their age, the transactions in dispute, the disputes themselves,
// and the sales ledger's documents outside the ledger (advice notes, estimates,
// recurring invoices); and the two leads that open a built window through its picker,
// the account search (the account picker, then the account window) and the transaction
// locator (the account picker, the account's transaction picker, then the
// transaction's window). A row opens the record's window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/window/ledger_list.h"
#include "platform/forms/registry.h"

namespace acc::sales {

// What differs between the ledgers.
struct LedgerSide {
    char letter = 'S';                     // "S" sales, "P" purchases (dispute ledger)
    std::string accounts, headers;         // sl_ac / pl_ac, sl_th / pl_th
    db::IndexOrder accounts_by_name, accounts_by_code, accounts_by_number, headers_by_code, headers_by_date;
    std::optional<db::IndexOrder> headers_by_history;  // status + date, where the ledger keeps it
    company::Area area = company::Area::sales_ledger;
    std::string account_title;             // "Customer", "Supplier"
    std::string picker;                    // find_customer / find_supplier
    // The ledger's name in captions.
    std::function<std::string(frame::Session&)> ledger_name;
    // Opens the account window on an internal code.
    std::function<void(frame::Session&, const std::string& acode)> open_account;
};
LedgerSide sales_side();

// The name and visible code of an account (internal code), "" when not on file.
std::string account_name(frame::Window& w, const LedgerSide& side, const std::string& acode);
std::string account_number(frame::Window& w, const LedgerSide& side, const std::string& acode);

// The record lists of one side.
frame::LedgerListDefinition accounts_list(frame::Session& s, const LedgerSide& side, std::string caption, std::string noun);
// The transactions whose status is one of `statuses` and that `also` takes (empty: all):
// through the status order where the ledger keeps one, else the date order with the
// status tested; the columns of a transaction row, a row opening the transaction.
frame::LedgerListDefinition transaction_list(frame::Session& s, const LedgerSide& side, std::vector<std::string> statuses,
                                       std::function<bool(db::Cursor&)> also);
frame::LedgerListDefinition aged_invoices_list(frame::Session& s, const LedgerSide& side);
frame::LedgerListDefinition disputed_transactions_list(frame::Session& s, const LedgerSide& side);
frame::LedgerListDefinition cis_invoices_list(frame::Session& s, const LedgerSide& side);
frame::LedgerListDefinition disputes_list(frame::Session& s, const LedgerSide& side);

// Registers a record list under `name` reading `tables`, made by `make` when it opens.
void add_record_list(forms::Registry& r, const std::string& name, std::vector<std::string> tables,
                     frame::LedgerList::Make make);
// Registers the account search and the transaction locator of a side.
void add_ledger_leads(forms::Registry& r, const std::string& search, const std::string& locate, const LedgerSide& side);

// The sales ledger's record lists and leads, and the disputes list of either ledger.
void register_sl_record_lists(forms::Registry& r);

}  // namespace acc::sales
