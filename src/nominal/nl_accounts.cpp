// The account window's changes to the chart: new accounts, their details and their
// visible codes, each in one transaction, the account's record locked before it.
#include "nominal/nl_accounts.h"

#include "frame/procs/code_table.h"
#include "frame/procs/codes.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "frame/procs/record_holds.h"
#include "nominal/internal/nl_rows.h"
#include "nominal/nl_settings_store.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using Saved = frame::Result<AccountSaved>;

// The analysis code type that follows an account of this type: "R" purchase for
// expense and asset accounts, "S" sales for income; none for the others.
const char* analysis_type(int type) { return (type == expense || type == asset) ? "R" : type == income ? "S" : nullptr; }

// Writes `value` into `field` of the account's analysis code, its record tried once;
// the note to tell when it is held elsewhere.
std::string follow_analysis(const Book& c, int type, std::string_view accno, std::string_view field, Value value) {
    // Types without an analysis code end here with an empty note, which the callers hand on as
    // nothing to tell.
    const char* code_type = analysis_type(type);
    if (!code_type) return {};
    const std::string held = *code_type == 'R' ? "Purchase analysis code not updated as the record is locked.  "
                                               : "Sales analysis code not updated as the record is locked.  ";
    {
        // The key is the type letter followed by the code padded to 8 characters, so expense
        // account "4000" is looked up as "R4000" and four blanks. An account with no such analysis
        // code is normal: nothing is written and the note stays empty.
        frame::TableVisit cd(c, "ac_cd");
        cd->set_order(ac_cd::by_type_code);
        if (!cd->seek_exact(code_type + text::pad_right(text::trim(accno), 8))) return {};
    }
    // A refusal comes back as text and not as a failure, so the caller's own change to the account
    // still goes through without the analysis code.
    const auto written = frame::set_code_fields(c, frame::code_key(code_type, text::trim(std::string(accno))),
                                                {{field, std::move(value)}}, {.held = held});
    return written ? std::string() : written.reason();
}

// The cursor must stand on the account that already has the code, since its description goes into
// the message.
std::string code_in_use(const db::Cursor& ac) {
    return "An account with that account code already exists, you must use a unique code. (Existing account: " +
           ac.trimmed(nl_ac::ac_desc) + ")  ";
}

// The fields of a cash account the window edits.
std::vector<db::Assignment> cash_fields(const CashAccountDetails& d) {
    // Shared by creating and updating a cash account. The visible code, type and cash flag are
    // left out: creation sets them itself and an update leaves them as they are.
    return {{nl_ac::ac_bcode, Value(d.bcode)},
            {nl_ac::ac_rcode, Value(d.rcode)},
            {nl_ac::ac_desc, Value(text::rtrim(d.desc))},
            {nl_ac::ac_curr, Value(d.curr)},
            {nl_ac::ac_notes, Value(d.notes)}};
}

}  // namespace

std::string account_held_message(const frame::CompanyContext& co) {
    return co.app_nl + " account record locked by another user or form?";
}

// An empty `ncode` means a new account. Otherwise the account is found and locked first, and both
// routes then meet in one write of the details. A refusal returns before the commit; a held
// analysis code only fills the note of a successful result.
frame::Result<AccountSaved> save_account(const Book& c, std::string_view ncode, const AccountDetails& d) {
    frame::Borrowed tables(c.data);
    db::Cursor& ac = tables.open("nl_ac");
    db::Cursor& ap = tables.open("nl_ap");
    tables.open("ac_cd");
    tables.open("ac_st");
    const bool link = nl_link_on(c);
    const bool is_new = ncode.empty();
    const Date today = c.now().date();
    AccountSaved out;
    // Declared before the transaction, so it is destroyed after it and the record's hold outlasts
    // the commit.
    frame::HeldRecords account_lock(c, "nl_ac");
    if (!is_new) {
        ac.set_order(nl_ac::by_code);
        if (!ac.seek_exact(ncode)) return Saved::refused("Could not locate account record?    ");
        if (!account_lock.lock({ac.recno()})) return Saved::refused(account_held_message(c.company()));
    }
    db::Transaction tx(ac.database());
    if (is_new) {
        // The code is tested again as the record is written: another user may have taken it meanwhile.
        ac.set_order(nl_ac::by_number);
        // Two codes are in play: this order searches the visible code, padded to 8 characters,
        // while by_code searches the internal one that the rest of the ledger refers to.
        if (ac.seek_exact(text::pad_right(d.accno, 8))) return Saved::refused(code_in_use(ac));
        out.ncode = frame::get_new_code(c, frame::counter::nl_account, data::nl_ac::by_code, nl_ac::ac_ncode);
        // Only the codes and the creation stamp go in here; the remaining fields come from the
        // replace that both routes share below.
        ac.append({{nl_ac::ac_ncode, Value(out.ncode)},
                   {nl_ac::ac_accno, Value(d.accno)},
                   {nl_ac::ac_cdate, Value(today)},
                   {nl_ac::ac_cwho, Value(c.user)}});
    } else {
        out.ncode = std::string(ncode);
        ac.set_order(nl_ac::by_code);
        if (!ac.seek_exact(ncode)) return Saved::refused("Could not locate account record?    ");
        ac.replace({{nl_ac::ac_udate, Value(today)}, {nl_ac::ac_uwho, Value(c.user)}});
        // This compares the stored flag with the new one, so it has to run before the shared
        // replace overwrites ac_cash. Only a change to "Y" rebuilds the balances; an account that
        // already was a cash account keeps those it has.
        if (ac.text(nl_ac::ac_cash) != d.cash && d.cash == "Y") {
            // The cash balances cover every live leg of the account.
            Decimal bal, cbal;
            ap.set_order(nl_ap::by_account_period);
            ap.scan(ncode, [&](db::Cursor& r) {
                // Debits count up and credits down: periods with debits of 500 and credits of 120
                // in all give a balance of 380, and a net credit gives a negative one.
                bal = bal + r.number(nl_ap::ap_debit) - r.number(nl_ap::ap_credit);
                cbal = cbal + r.number(nl_ap::ap_cdebit) - r.number(nl_ap::ap_ccredit);
                return true;
            });
            ac.replace({{nl_ac::ac_cshbal, Value(bal)}, {nl_ac::ac_ccshbal, Value(cbal)}});
        }
    }
    // The visible code is not among these fields: for an existing account d.accno is ignored here,
    // and change_account_code is the way to alter it.
    ac.replace({{nl_ac::ac_bcode, Value(d.bcode)},
                {nl_ac::ac_rcode, Value(d.rcode)},
                {nl_ac::ac_ccode, Value(d.ccode)},
                {nl_ac::ac_desc, Value(text::rtrim(d.desc))},
                {nl_ac::ac_cash, Value(d.cash)},
                {nl_ac::ac_direct, Value(Decimal(d.direct))},
                {nl_ac::ac_type, Value(Decimal(d.type))},
                {nl_ac::ac_curr, Value(d.curr)},
                {nl_ac::ac_notes, Value(d.notes)},
                {nl_ac::ac_status, Value(std::string(d.archived ? "A" : " "))}});
    if (link) {
        // For an existing account the analysis code is found by the stored visible code, not by
        // the one in `d`.
        if (is_new) add_linked_analysis_code(c, d.type, d.accno, d.desc, out.ncode);
        else out.note = follow_analysis(c, d.type, ac.text(nl_ac::ac_accno), ac_cd::cd_desc, Value(text::trim(d.desc)));
    }
    tx.commit();
    return out;
}

// Changes only the visible code; `ncode` stays the same, so whatever refers to the account by it
// needs no change.
frame::Result<AccountSaved> change_account_code(const Book& c, std::string_view ncode, std::string_view accno) {
    const std::string code = text::trim(accno);
    if (code.empty()) return Saved::refused("You can not have an empty Account Code.  ");
    frame::Borrowed tables(c.data);
    db::Cursor& ac = tables.open("nl_ac");
    tables.open("ac_cd");
    const bool link = nl_link_on(c);
    ac.set_order(nl_ac::by_code);
    if (!ac.seek_exact(ncode)) return Saved::refused("Could not locate account record?    ");
    // Kept because the search for a duplicate below moves the cursor off this account.
    const int64_t account = ac.recno();
    frame::HeldRecords account_lock(c, "nl_ac");
    if (!account_lock.lock({account})) return Saved::refused(account_held_message(c.company()));
    db::Transaction tx(ac.database());
    ac.set_order(nl_ac::by_number);
    // Finding the account itself is no clash, so saving its present code again is accepted.
    if (ac.seek_exact(text::pad_right(code, 8)) && ac.recno() != account)
        return Saved::refused("This account code already used by another account.\r(description: " +
                              ac.trimmed(nl_ac::ac_desc) + ")");
    if (!ac.go(account)) return Saved::refused("Could not locate account record?    ");
    AccountSaved out{std::string(ncode), {}};
    // This must come before the replace below, because the analysis code is found by the old
    // visible code. Going from "4000" to "4010", it looks for "4000" and writes "4010" into it;
    // after the replace it would look for "4010" and miss it.
    if (link)
        out.note = follow_analysis(c, static_cast<int>(ac.integer(nl_ac::ac_type)), ac.text(nl_ac::ac_accno),
                                   ac_cd::cd_code, Value(code));
    ac.replace(nl_ac::ac_accno, Value(code));
    tx.commit();
    return out;
}

// Works in two separate steps: the account is committed first, then the opening balance is posted.
// If the posting cannot be made the account still stands, and the caller learns of it from
// opening_posted, not from a refusal.
frame::Result<CashAccountMade> create_cash_account(const Book& c, const CashAccountDetails& d,
                                                   const std::optional<OpeningBalance>& opening) {
    using Made = frame::Result<CashAccountMade>;
    CashAccountMade out;
    {
        // The block ends the account's transaction and its use of the tables before the posting
        // starts.
        frame::Borrowed tables(c.data);
        db::Cursor& ac = tables.open("nl_ac");
        tables.open("ac_st");
        db::Transaction tx(ac.database());
        // Another user may have taken the code since it was checked.
        ac.set_order(nl_ac::by_number);
        if (ac.seek_exact(text::pad_right(d.accno, 8)))
            return Made::refused("Account code already in use, please use another.    ");
        // The counter's number is checked against the accounts: a number in use is never given twice.
        out.ncode = frame::get_new_code(c, frame::counter::nl_account, data::nl_ac::by_code, nl_ac::ac_ncode);
        ac.append({{nl_ac::ac_ncode, Value(out.ncode)},
                   {nl_ac::ac_accno, Value(d.accno)},
                   {nl_ac::ac_cash, Value("Y")},
                   {nl_ac::ac_type, Value(Decimal(d.type))},
                   {nl_ac::ac_direct, Value(Decimal(4))},
                   {nl_ac::ac_cdate, Value(c.now().date())},
                   {nl_ac::ac_cwho, Value(c.user)}});
        ac.replace(cash_fields(d));
        tx.commit();
    }
    if (!opening || opening->amount.is_zero()) return out;
    // Both legs in one posting group: the group is written whole or not at all.
    std::string counter;
    {
        frame::TableVisit st(c, "ac_st");
        counter = text::left(frame::read_setting(*st, data::ac_st::nl_opening_balances), 8);
    }
    // The sign of the amount alone picks the side, and both figures are then made positive. An
    // opening of -250 in the account's currency, worth -200 at home, credits the new account with
    // 200 (250 in currency) and debits the counter account with the same.
    const bool debit = !opening->amount.is_negative();
    const Decimal h = opening->home.abs(), b = opening->amount.abs();
    frame::HeldRecords held(c);  // the cash accounts, before the posting's transaction
    // When the accounts cannot be held, the new account is returned without its opening balance.
    if (!hold_cash_accounts(c, held, {out.ncode, counter})) return out;
    PostingGroup g(c);
    auto leg = [&](const std::string& account, bool dr) {
        NlPostMore more{.notes = d.notes, .curr = d.curr};
        (dr ? more.cdebit : more.ccredit) = b;
        return g.post(account, "JN", opening->dated, "Opening Balance", "", "", dr ? h : Decimal(0), dr ? Decimal(0) : h,
                      more);
    };
    // The counter leg is tried only if the first one returned something other than blanks.
    if (!text::trim(leg(out.ncode, debit)).empty()) leg(counter, !debit);
    out.opening_posted = g.commit().ok();
    return out;
}

// A fingerprint of the details, taken when they are shown and compared when they are saved. The
// separator keeps neighbouring fields apart, so "AB" and "C" differ from "A" and "BC". The
// balances are not part of it. A field added to cash_fields belongs here too, or another user's
// change to it would go unnoticed.
std::string cash_account_stamp(const db::Cursor& ac) {
    std::string s;
    for (std::string_view f : {nl_ac::ac_bcode, nl_ac::ac_rcode, nl_ac::ac_desc, nl_ac::ac_curr, nl_ac::ac_uwho})
        s += ac.text(f) + '\x1f';
    s += ac.date(nl_ac::ac_udate).dtos() + '\x1f';
    s += text_of(ac.get(nl_ac::ac_notes));
    return s;
}

// `stamp` is what cash_account_stamp gave for the record the user was shown.
frame::Result<bool> update_cash_account(const Book& c, std::string_view ncode, const CashAccountDetails& d,
                                        const std::string& stamp) {
    using Updated = frame::Result<bool>;
    frame::Borrowed tables(c.data);
    db::Cursor& ac = tables.open("nl_ac");
    ac.set_order(nl_ac::by_code);
    if (!ac.seek_exact(ncode)) return Updated::refused("Could not locate a cash book account?    ");
    frame::HeldRecords account_lock(c, "nl_ac");
    if (!account_lock.lock({ac.recno()})) return Updated::refused(account_held_message(c.company()));
    db::Transaction tx(ac.database());
    // The record is read again under its lock, so the comparison sees what is stored now and
    // nobody holding to the same lock can change it before the write.
    ac.refresh();
    if (cash_account_stamp(ac) != stamp)
        return Updated::refused("The details of this account were changed by another user while you had them open.  "
                                "Your changes have not been saved; the account is shown again as it is now.  ");
    // These two fields are part of the stamp, so a caller that goes on editing has to take a new
    // one after a save.
    ac.replace({{nl_ac::ac_udate, Value(c.now().date())}, {nl_ac::ac_uwho, Value(c.user)}});
    ac.replace(cash_fields(d));
    tx.commit();
    return true;
}

}  // namespace acc::nominal
