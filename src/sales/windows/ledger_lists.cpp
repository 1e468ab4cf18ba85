/*
 * Defines the record lists of a ledger as data: table, index order, row filter, columns and what
 * opening a row does, which the frame's LedgerList window then works from. A LedgerSide describes
 * one ledger, so the same builders serve any ledger that fills one in; sales_side() is the sales
 * ledger's. The transaction lists start from transaction_list() and the account lists from
 * accounts_list(), and callers then adjust the result. register_sl_record_lists() puts the sales
 * lists and the two picker-led windows into the registry.
 */
#include "sales/windows/ledger_lists.h"

#include <memory>

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/drilldown.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_account_details.h"

namespace acc::sales {

using frame::LedgerList;
using frame::LedgerListColumn;
using frame::LedgerListDefinition;

namespace {

// The cell function keeps only a view of the field name, so pass a literal or other text that
// outlives the list.
LedgerListColumn text_column(std::string title, int width, std::string_view field) {
    return {std::move(title), width, false, [field](LedgerList&, db::Cursor& c) { return frame::cell_text(c, field); }};
}
LedgerListColumn date_column(std::string title, std::string_view field) {
    return {std::move(title), 8, false, [field](LedgerList& w, db::Cursor& c) { return frame::cell_date(w, c, field); }};
}
LedgerListColumn amount_column(std::string title, std::string_view field) {
    return {std::move(title), 12, true, [field](LedgerList& w, db::Cursor& c) { return frame::cell_amount(w, c, field); }};
}
// Takes the field holding the internal account code and shows the visible number found for it. The
// side is captured by value because the column outlives this call.
LedgerListColumn account_columns_code(const LedgerSide& side, std::string_view field) {
    return {"A/c", 8, false, [side, field](LedgerList& w, db::Cursor& c) {
                return account_number(w, side, c.text(field));
            }};
}
// Works like the code column but shows the account's name, under the side's own word for an
// account.
LedgerListColumn account_columns_name(const LedgerSide& side, std::string_view field) {
    return {side.account_title, 20, false, [side, field](LedgerList& w, db::Cursor& c) {
                return account_name(w, side, c.text(field));
            }};
}

// The columns of a transaction row: date, account, reference, description, value and
// what is outstanding.
std::vector<LedgerListColumn> transaction_columns(const LedgerSide& side) {
    // Outstanding must stay the last column: the document lists drop it with pop_back, and other
    // lists append theirs after it.
    return {date_column("Date", "th_tdate"), account_columns_code(side, "th_acode"),
            account_columns_name(side, "th_acode"), text_column("Ref", 10, "th_ref"),
            text_column("Description/Job", 20, "th_desc"), amount_column("Value", "th_value"),
            amount_column("Ostdg", "th_ostdg")};
}
// Covers the columns plus what the filters and open actions read: th_tcode, th_hist, th_type,
// th_dispute and th_cisded. A new filter or column on another field needs that field added here.
const std::vector<std::string_view> transaction_fields = {"th_tcode", "th_acode", "th_hist",  "th_type",
                                                           "th_tdate", "th_ref",   "th_desc",  "th_value",
                                                           "th_ostdg", "th_dispute", "th_cisded"};

// The transaction of the cursor in its window (the cursor is the selected table).
void show_header(LedgerList& w, db::Cursor&) {
    // The call gets only the window's context, not the cursor, so it depends on the headers being
    // the selected table. An empty text means there was no problem to report.
    const std::string problem = frame::show_transaction(w.ctx());
    if (!problem.empty()) w.app().message_box(problem + "  ", "Problem", forms::Icon::Exclamation);
}

}  // namespace

// Builds the common part of a transaction list: rows with one of the given statuses that also pass
// the optional extra test. Caption and noun are left for the caller to set.
LedgerListDefinition transaction_list(frame::Session& s, const LedgerSide& side, std::vector<std::string> statuses,
                                std::function<bool(db::Cursor&)> also) {
    // An empty extra test accepts every row, so callers may pass {}.
    const auto also_takes = [also](LedgerList&, db::Cursor& c) { return !also || also(c); };
    LedgerListDefinition list_def;
    list_def.ledger = side.ledger_name(s);
    list_def.area = side.area;
    list_def.table = side.headers;
    list_def.fields = transaction_fields;
    list_def.columns = transaction_columns(side);
    list_def.open = show_header;
    list_def.open_caption = "Transaction";
    if (side.headers_by_history) {
        list_def.order = *side.headers_by_history;
        // With an order that leads with the status, the statuses serve as key prefixes and no row
        // needs its status tested; a filter is set only when there is an extra test.
        list_def.prefixes = statuses;
        if (also) list_def.take = also_takes;
    } else {
        list_def.order = side.headers_by_date;
        // A ledger without such an order is read by date, so each row's status is compared here
        // before the extra test is asked.
        list_def.take = [statuses, also_takes](LedgerList& w, db::Cursor& c) {
            const std::string hist = c.trimmed("th_hist");
            for (const std::string& st : statuses)
                if (hist == st) return also_takes(w, c);
            return false;
        };
    }
    return list_def;
}

// Fills in the sales ledger's tables, index orders, rights area and ways to pick and open an
// account. The order fields must belong to the table they are used with, as the builders set them
// without checking.
LedgerSide sales_side() {
    LedgerSide side;
    side.letter = 'S';
    side.accounts = "sl_ac";
    side.headers = "sl_th";
    side.accounts_by_name = data::sl_ac::by_name;
    side.accounts_by_code = data::sl_ac::by_code;
    side.accounts_by_number = data::sl_ac::by_number;
    side.headers_by_code = data::sl_th::by_code;
    side.headers_by_date = data::sl_th::by_date_type_ref;
    // Having this order makes transaction_list() use status prefixes instead of testing each row.
    side.headers_by_history = data::sl_th::by_history_date;
    side.area = company::Area::sales_ledger;
    side.account_title = "Customer";
    side.picker = "find_customer";
    side.ledger_name = [](frame::Session& s) { return s.company().app_sl; };
    side.open_account = [](frame::Session& s, const std::string& acode) { sl_account_details::open(s, Value(acode)); };
    return side;
}

namespace {

// The visible code and name of an account (internal code), read narrow: a list row
// shows only these of it.
struct AccountShown {
    // These defaults are what a list shows for a code with no account: a blank number and the name
    // Unknown?.
    std::string accno, name = "Unknown?";
};
// Looks the account up by internal code on the session's cursor for the accounts table and leaves
// that cursor in code order, so code using it afterwards must set its own order.
AccountShown account_of(frame::Window& w, const LedgerSide& side, const std::string& acode) {
    db::Cursor& ac = w.session().get(side.accounts);
    ac.set_order(side.accounts_by_code);
    // The narrowing lasts until the function returns; reading a further field of the account here
    // means naming it in this list too.
    db::Cursor::Narrow narrow(ac, {"ac_accno", "ac_name"});
    if (!ac.seek_exact(acode)) return {};
    return {ac.trimmed("ac_accno"), ac.trimmed("ac_name")};
}

}  // namespace

// Each call makes its own lookup, so a row showing both number and name seeks the account twice.
std::string account_name(frame::Window& w, const LedgerSide& side, const std::string& acode) {
    return account_of(w, side, acode).name;
}

std::string account_number(frame::Window& w, const LedgerSide& side, const std::string& acode) {
    return account_of(w, side, acode).accno;
}

// Lists all accounts of the side in name order; a caller can narrow them by setting take on the
// result.
LedgerListDefinition accounts_list(frame::Session& s, const LedgerSide& side, std::string caption, std::string noun) {
    LedgerListDefinition list_def;
    list_def.caption = std::move(caption);
    list_def.ledger = side.ledger_name(s);
    list_def.area = side.area;
    list_def.table = side.accounts;
    list_def.order = side.accounts_by_name;
    list_def.fields = {"ac_acode", "ac_accno", "ac_name", "ac_pcode", "ac_tel1", "ac_balance"};
    list_def.columns = {text_column("A/c", 8, "ac_accno"), text_column("Name", 30, "ac_name"),
                    text_column("Post Code", 9, "ac_pcode"), text_column("Telephone", 16, "ac_tel1"),
                    amount_column("Balance", "ac_balance")};
    list_def.noun = std::move(noun);
    // Accounts are opened by internal code, which is why ac_acode is among the fields although no
    // column shows it.
    list_def.open = [side](LedgerList& w, db::Cursor& c) { side.open_account(w.app(), c.text("ac_acode")); };
    list_def.open_caption = side.account_title + " Details";
    return list_def;
}

LedgerListDefinition aged_invoices_list(frame::Session& s, const LedgerSide& side) {
    // Status C alone still lets through other document types, so the test keeps type 1 with an
    // amount outstanding; a negative amount counts too.
    LedgerListDefinition list_def = transaction_list(s, side, {"C"}, [](db::Cursor& c) {
        return c.integer("th_type") == 1 && !c.number("th_ostdg").is_zero();
    });
    list_def.caption = "Aged Invoices";
    list_def.noun = "outstanding invoices";
    // Days run from the transaction date, not the due date: an invoice dated 1 March shows 30 on
    // 31 March. A later date than today gives a negative figure, and a blank one an empty cell.
    list_def.columns.push_back({"Days", 5, true, [](LedgerList& w, db::Cursor& c) {
                                const Date d = c.date("th_tdate");
                                return d.blank() ? std::string() : std::to_string(w.app().now().date() - d);
                            }});
    return list_def;
}

LedgerListDefinition disputed_transactions_list(frame::Session& s, const LedgerSide& side) {
    // Both posted statuses are read, so a dispute marked on a fully allocated transaction is
    // listed as well.
    LedgerListDefinition list_def =
        transaction_list(s, side, {"C", "H"}, [](db::Cursor& c) { return c.trimmed("th_dispute") == "Y"; });
    list_def.caption = "Disputed Transactions";
    list_def.noun = "disputed transactions";
    return list_def;
}

LedgerListDefinition cis_invoices_list(frame::Session& s, const LedgerSide& side) {
    // Only a zero deduction is ruled out, so negative ones are listed too.
    LedgerListDefinition list_def =
        transaction_list(s, side, {"C", "H"}, [](db::Cursor& c) { return !c.number("th_cisded").is_zero(); });
    list_def.caption = "CIS Invoices";
    list_def.noun = "invoices with a deduction";
    list_def.columns.push_back(amount_column("Deduction", "th_cisded"));
    return list_def;
}

LedgerListDefinition disputes_list(frame::Session& s, const LedgerSide& side) {
    LedgerListDefinition list_def;
    list_def.caption = "Disputes";
    list_def.ledger = side.ledger_name(s);
    list_def.area = side.area;
    list_def.table = "ac_dh";
    list_def.order = data::ac_dh::by_account_date;
    // Disputes of the ledgers share one table, and its order leads with the ledger's letter; the
    // sales side reads only the keys beginning with S.
    list_def.prefixes = {std::string(1, side.letter)};
    list_def.fields = {"dh_dcode", "dh_ledger", "dh_acode", "dh_cdate", "dh_rdate", "dh_brief"};
    list_def.columns = {date_column("Raised", "dh_cdate"), account_columns_code(side, "dh_acode"),
                    account_columns_name(side, "dh_acode"), text_column("Dispute/Query", 40, "dh_brief"),
                    date_column("Resolved", "dh_rdate")};
    list_def.noun = "disputes";
    list_def.open_caption = "Dispute Details";
    list_def.open = [](LedgerList& w, db::Cursor& c) {
        // The dispute's code goes in as the third argument; the first two are passed empty to keep
        // its place.
        w.app().open("app_dispute", {Value(std::string()), Value(std::string()), Value(c.text("dh_dcode"))});
    };
    return list_def;
}

void add_record_list(forms::Registry& r, const std::string& name, std::vector<std::string> tables,
                     LedgerList::Make make) {
    // The factory holds copies of name, tables and make because it runs later, when the window is
    // opened, after this call has returned.
    r.add(name, [name, tables, make] { return std::make_unique<LedgerList>(name, tables, make); });
}

// Registers two windows that begin with the account picker: search opens the picked account,
// locate goes on to pick one of its transactions and shows it.
void add_ledger_leads(forms::Registry& r, const std::string& search, const std::string& locate, const LedgerSide& side) {
    // The internal code of the visible one the picker handed back ("" when none).
    const auto picked = [side](frame::Window& w) -> std::string {
        const Value v = w.app().call(side.picker);
        // Cancelling the picker gives an empty text; that and any value that is not text end the
        // step quietly.
        if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return {};
        db::Cursor& ac = w.session().get(side.accounts);
        ac.set_order(side.accounts_by_number);
        // The picker hands back the visible number, while the windows and transaction keys use the
        // internal code, so it is translated here; a number not found counts as nothing picked.
        return ac.seek_exact(v.text()) ? ac.text("ac_acode") : std::string();
    };
    r.add(search, [search, side, picked] {
        return std::make_unique<frame::OpenThrough>(search, std::vector<std::string>{side.accounts}, [side, picked](frame::Window& w) {
            const std::string acode = picked(w);
            if (!acode.empty()) side.open_account(w.app(), acode);
        });
    });
    r.add(locate, [locate, side, picked] {
        return std::make_unique<frame::OpenThrough>(locate, std::vector<std::string>{side.accounts, side.headers}, [side, picked](frame::Window& w) {
            const std::string acode = picked(w);
            if (acode.empty()) return;
            // The transaction picker is told the ledger's letter and the account, and its answer
            // is used below as the key of the headers' code order.
            const Value t = w.app().call("find_transaction", {Value(std::string(1, side.letter)), Value(acode)});
            if (t.kind() != Value::Kind::Text || text::trim(t.text()).empty()) return;
            // The headers are selected, not just fetched, because show_transaction() gets no
            // cursor and works from the selected table.
            db::Cursor& th = w.session().select(side.headers);
            th.set_order(side.headers_by_code);
            if (!th.seek_exact(t.text())) return;
            const std::string problem = frame::show_transaction(w.ctx());
            if (!problem.empty()) w.app().message_box(problem + "  ", "Problem", forms::Icon::Exclamation);
        });
    });
}

namespace {

// The sales documents outside the ledger of one status.
LedgerListDefinition documents_list(frame::Session& s, const std::string& status, std::string caption, std::string noun) {
    // No extra test is passed, so the status alone decides which documents are listed.
    LedgerListDefinition list_def = transaction_list(s, sales_side(), {status}, {});
    list_def.columns.pop_back();  // nothing is outstanding on them
    list_def.caption = std::move(caption);
    list_def.noun = std::move(noun);
    list_def.open_caption = "Document";
    // Replaces the opening action set by transaction_list(): these documents open in the invoice
    // window by their transaction code.
    list_def.open = [](LedgerList& w, db::Cursor& c) {
        w.app().doform("sl_tran_invoice", {Value(std::string()), Value(c.text("th_tcode"))});
    };
    return list_def;
}

// The customers that have an advice note not yet invoiced (not linked to an invoice), by name.
LedgerListDefinition customers_with_advice_notes(frame::Session& s) {
    LedgerListDefinition list_def = accounts_list(s, sales_side(), "Customers with Live Advice Notes", "customers");
    // Runs for each customer, but the scan stops at the first advice note without a link, so one
    // live note is enough. With two linked notes and then an unlinked one, it reads three and
    // takes the customer; with none at all, live stays false.
    list_def.take = [](LedgerList& w, db::Cursor& ac) {
        db::Cursor& th = w.session().get("sl_th");
        th.set_order(data::sl_th::by_account_history);
        bool live = false;
        // The key is the account followed by the status letter A. The code is taken untrimmed,
        // since a shortened one would put the letter in the wrong place of the key.
        th.scan(ac.text("ac_acode") + "A", [&live](db::Cursor& t) {
            live = t.trimmed("th_xref").empty();
            return !live;
        });
        return live;
    };
    return list_def;
}

}  // namespace

// Each entry stores a function that builds its definition when called, so the ledger name and the
// day counts come from the session then in use, not from start-up.
void register_sl_record_lists(forms::Registry& r) {
    const std::vector<std::string> headers = {"sl_ac", "sl_th"};
    add_record_list(r, "sl_list_customers", {"sl_ac"}, [](frame::Session& s, const forms::Form&) {
        return accounts_list(s, sales_side(), "Customers", "customers");
    });
    add_record_list(r, "sl_list_aged_invoices", headers,
                    [](frame::Session& s, const forms::Form&) { return aged_invoices_list(s, sales_side()); });
    add_record_list(r, "sl_list_disputed_transactions", headers, [](frame::Session& s, const forms::Form&) {
        return disputed_transactions_list(s, sales_side());
    });
    add_record_list(r, "sl_list_advice_notes", headers, [](frame::Session& s, const forms::Form&) {
        return documents_list(s, "A", "Advice Notes", "advice notes");
    });
    add_record_list(r, "sl_list_estimates", headers, [](frame::Session& s, const forms::Form&) {
        return documents_list(s, "E", "Estimates", "estimates");
    });
    add_record_list(r, "sl_list_recurring_trans", headers, [](frame::Session& s, const forms::Form&) {
        return documents_list(s, "R", "Recurring Invoices", "recurring invoices");
    });
    add_record_list(r, "sl_list_advice_notes_customers", headers, [](frame::Session& s, const forms::Form&) {
        return customers_with_advice_notes(s);
    });
    // Both names lead to the same list.
    for (const char* n : {"sl_list_cis_invoices_1", "sl_list_cis_invoices_2"})
        add_record_list(r, n, headers, [](frame::Session& s, const forms::Form&) { return cis_invoices_list(s, sales_side()); });
    add_ledger_leads(r, "sl_account_search", "sl_locate_transaction", sales_side());
}

}  // namespace acc::sales
