// What the other areas may call of the nominal ledger: the posting engine (posting
// groups, nl_post, leg descriptions), account code conversion, account periods and
// financial years, and the balance readers.
//
// Posting, the one way a leg is written:
//
//   nominal::PostingGroup g(c);                 // one transaction, one new group code
//   g.post(debtors, app_sl_code, date, desc, dept, tcode, gross, 0);
//   g.post(sales, app_sl_code, date, desc, dept, tcode, 0, net);
//   g.post(tax, app_sl_code, date, desc, dept, tcode, 0, tax, {.tx1code = "1", .txtype = "1"});
//   header.replace("th_nlpost", g.code());      // the caller's own record, same transaction
//   if (auto r = g.commit(); !r) return refused(r.reason());  // refused unless it balances
//
// nl_post writes one leg and keeps the period totals nl_ap and the cash balances in
// step. It runs only inside an open PostingGroup (on the same company database) and
// files the leg under that group. Its checks (amount range, account, suspense) keep
// their per-leg contract: a refused leg returns 8 blanks and writes nothing; the group
// is then refused as a whole at commit. Warnings raised while a group is open are
// kept and handed to `warning` once the group's transaction has ended (committed or
// rolled back), so nothing is shown to the user while the company database is held.
//
// Nothing here asks the user a question. Lookups open the tables they read only when
// the caller has not, close only what they opened and give the caller's selected
// table back.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "frame/result.h"
#include "nominal/nl_records.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"

namespace acc::db {
class Database;
}

namespace acc::nominal {

using frame::Book;
namespace detail {
struct PendingLeg;
struct KeptTotals;
}

// ============================================================ posting

// The optional arguments of nl_post, in the order of the full call.
struct NlPostMore {
    std::optional<std::string> notes = {};    // mnotes: th_notes
    std::optional<std::string> tx1code = {};  // tax code 0 to 99 as text
    std::optional<std::string> txtype = {};   // tax role "G", "1" to "4"
    std::optional<std::string> curr = {};     // currency of the originating transaction
    Decimal cdebit = {}, ccredit = {};        // the leg in `curr` (read only when curr is given)
    std::optional<Decimal> adebit = {}, acredit = {};  // the leg in the account's own currency (both or neither)
};

// Writes one leg in the open posting group and returns its leg number th_ntran, or 8
// blanks when the leg was refused (an amount out of range, a blank date, no account and
// no suspense account). `cncode` empty: the suspense account. "JN" is
// stored as "JN ". Throws std::logic_error when no PostingGroup is open on the
// company database of `c`. Leaves nl_ac in order 2 and nl_ap in order 1; does not
// give the caller's selected table back.
std::string nl_post(const Book& c, std::string_view cncode, std::string_view csource, Date ddate, std::string_view cdesc,
                    std::string_view cdept, std::string_view ctcode, Decimal ndebit, Decimal ncredit,
                    const NlPostMore& more = {});

// Locks, before a posting's transaction, the records of the cash accounts among
// `ncodes` (internal account codes; others and unknown codes are passed over) in `held`,
// each waited for the bounded time of frame::HeldRecords, in record order. Inside a
// posting scope a cash account that another session holds refuses its group at once,
// so an engine posting cash legs holds their accounts first. The refusal names the
// account another session holds.
frame::Result<bool> hold_cash_accounts(const Book& c, frame::HeldRecords& held, const std::vector<std::string>& ncodes);

// The open scope of posting work on one company database: its transaction, the
// warnings waiting for it to end, and its tables. Groups and batches are scopes.
class PostingScope {
public:
    PostingScope(const PostingScope&) = delete;
    PostingScope& operator=(const PostingScope&) = delete;
    virtual ~PostingScope();

    // Warnings raised inside this scope, in the order raised.
    const std::vector<std::string>& warnings() const { return warnings_; }

protected:
    explicit PostingScope(const Book& c);
    // Commits this scope's transaction level and hands its warnings on.
    void end_commit();
    // Rolls it back (nothing of it stays) and hands its warnings on.
    void end_rollback();
    bool ended() const { return ended_; }
    const Book& book() const { return c_; }

private:
    friend class PostingGroup;
    friend class PostingBatch;
    friend struct Scopes;
    void finish();

    Book c_;
    db::Database& db_;
    PostingScope* outer_ = nullptr;
    // The posting counters of the outermost scope; a nested scope keeps where they stood
    // when it began, to hand its numbers back when it is undone.
    std::unique_ptr<frame::CounterLease> lease_;
    frame::CounterLease::Mark lease_mark_;
    std::vector<std::string> warnings_;
    std::vector<std::string> opened_;  // tables this scope opened in the caller's data session
    bool ended_ = false;
    // A group inside it failed while writing into its level: it can only be undone whole.
    bool broken_ = false;
    // Groups opened directly inside keep their legs until they commit (a batch's choice).
    bool legs_at_commit_ = false;
    // A large load (a batch's choice): once the legs its groups wrote reach this many
    // (0: never) and as many as the leg table held before, the leg table's orders are
    // built once, when the batch commits.
    int64_t orders_after_ = 0;
    int64_t legs_written_ = 0;
    bool orders_decided_ = false;
    // Counts legs about to be written into this scope's level.
    void large_load(db::Cursor& legs, size_t more);
    // What its groups' legs add to the cash balances and period totals, written before
    // the scope commits (a batch of Legs::at_commit).
    std::unique_ptr<detail::KeptTotals> kept_;
};

// One posting group: a new group code from get_nl_group (or an existing group being
// completed), the legs posted with post() or nl_post while it is open, all written in
// one transaction of the company database. commit() writes the group when every leg
// was accepted and the legs sum to zero in home currency; otherwise it is refused (a
// frame::Result naming the group and why) and nothing of the group stays. Without commit() the destructor rolls
// the group back. A group opened inside a PostingBatch (or another group) fails on its
// own: it is a savepoint of the outer scope, opened when something is written in it;
// inside a batch whose groups keep their legs until commit (PostingBatch::Legs) a group
// that nobody else writes in needs none.
class PostingGroup : public PostingScope {
public:
    explicit PostingGroup(const Book& c);
    // Completes an existing group (single-entry repair): the legs posted now join the
    // group's code, and commit() checks that all the group's live legs then balance.
    struct Existing { std::string code; };
    PostingGroup(const Book& c, Existing existing);
    ~PostingGroup() override;

    const std::string& code() const { return code_; }

    // nl_post in this group.
    std::string post(std::string_view cncode, std::string_view csource, Date ddate, std::string_view cdesc,
                     std::string_view cdept, std::string_view ctcode, Decimal ndebit, Decimal ncredit,
                     const NlPostMore& more = {});

    // Writes the group; refused (and rolled back) when a leg was refused, the legs do not
    // sum to zero or a cash account of a kept leg is held elsewhere. A fault while writing
    // still throws.
    [[nodiscard]] frame::Result<bool> commit();

    // Legs written so far, their home-currency sums, and whether a leg was refused.
    int legs() const { return legs_; }
    Decimal debit() const { return debit_; }
    Decimal credit() const { return credit_; }
    bool refused() const { return !refusal_.empty(); }

    // The innermost open group of the book's environment on a company database; nullptr
    // when none.
    static PostingGroup* open_on(const Book& b, db::Database& db);

private:
    friend std::string nl_post(const Book&, std::string_view, std::string_view, Date, std::string_view, std::string_view,
                               std::string_view, Decimal, Decimal, const NlPostMore&);
    void note_leg(const Decimal& debit, const Decimal& credit);
    void note_refusal(const std::string& text);
    void note_warning(const std::string& text) { warnings_.push_back(text); }
    // Sum of debit minus credit over the group's live legs in nl_th.
    Decimal stored_balance();
    // A group directly inside a batch of Legs::at_commit keeps its checked legs until
    // commit and writes them only when the group is accepted.
    bool defers() const { return defers_; }
    // Writes the kept legs into the outer scope's level.
    frame::Result<bool> write_pending();

    std::string code_;
    bool existing_ = false;
    bool defers_ = false;
    std::vector<detail::PendingLeg> pending_;
    int legs_ = 0;
    Decimal debit_, credit_;
    std::string refusal_;
};

// Many posting groups in one transaction (imports, recurring runs, rebuilds): each group
// opened inside still commits or fails on its own; commit() writes all that committed.
class PostingBatch : public PostingScope {
public:
    // How the groups opened directly inside write their legs: at once (a group is then a
    // savepoint of the batch, and its caller may read and change its legs while it is
    // open), or kept until the group commits and written only when it is accepted (work
    // that only posts, as imports and recurring runs do: a good group needs no savepoint,
    // a refused one leaves nothing).
    enum class Legs { at_once, at_commit };
    // A batch of Legs::at_commit whose groups write at least `large_after` legs, and at
    // least as many as the leg table held before, is a large load: the leg table's
    // orders are then built once, when the batch commits, instead of taking every leg
    // into each of them (db::Database::defer_orders), from the leg that makes it one.
    // Reads in those orders meanwhile still see every leg. (Below some thousands of
    // legs, building the orders again costs more than it saves.)
    static constexpr int64_t large_load_legs = 5'000;
    explicit PostingBatch(const Book& c, Legs legs = Legs::at_once, int64_t large_after = large_load_legs);
    ~PostingBatch() override;
    void commit();
};

// A new posting-group code (counter slot 107, checked against nl_th order 4).
using frame::get_nl_group;

// The description of a leg made from a customer or supplier transaction: the parts
// the settings app_nl_tran_inc_* allow, and " (batch n)" for batch entries, cut so the
// whole stays 40 characters. Absent description or batch: std::nullopt.
std::string get_nl_tran_desc(const frame::CompanyContext& co, std::string_view caccno, std::string_view ctrantype,
                             std::string_view cref, std::optional<std::string> cdesc = std::nullopt,
                             std::optional<std::string> cbatchno = std::nullopt);
std::string get_nl_tran_desc(const frame::Session& s, std::string_view caccno, std::string_view ctrantype,
                             std::string_view cref, std::optional<std::string> cdesc = std::nullopt,
                             std::optional<std::string> cbatchno = std::nullopt);

// ============================================================ codes

// Visible account code ac_accno of an internal number; 8 blanks when empty or unknown.
// With `lpointtorec` the caller has nl_ac open and it is left on the account found in
// order 2 (the table is neither opened nor closed).
std::string get_nl_accno(const Book& c, std::string_view cacode, bool lpointtorec = false);
// Internal number ac_ncode of a visible code (matched whole: "12" never finds "1200");
// 8 blanks when empty or unknown. With `lpointtorec`, nl_ac is left in order 1.
std::string get_nl_ncode(const Book& c, std::string_view caccno, bool lpointtorec = false);

// ============================================================ periods

// Year (4) and period (2, right-aligned) of the period holding the date; "" when none.
std::string get_nl_period(const Book& c, Date ddate);
// The period holding the date and the three periods before it in order 1, latest first
// (blank dates where there are none); none when no period holds the date.
struct PeriodSpan {
    Date start, end;
};
using PeriodSpans = std::array<PeriodSpan, 4>;
std::optional<PeriodSpans> nl_period_spans(const Book& c, Date ddate);
// Financial year of the date, reckoned in steps of twelve months from app_fys, at most
// app_year + 2 and never below 1900, as 4-digit text.
std::string get_nl_year(const frame::CompanyContext& co, Date ddate);
std::string get_nl_year(const frame::Session& s, Date ddate);

// Appends the periods of financial year `nyear` to nl_pd from `dstartdate`, laid out by
// the period type, and returns the end of the last one (the start date when none is
// made: type 5). Type 6 makes one period of twelve months whatever `nperiods` says.
// Refused, writing nothing, when the year already has periods or a new period would
// overlap an existing one; std::invalid_argument for a type outside 1-6.
frame::Result<Date> nl_create_periods(const Book& c, int ntype, int nperiods, int nyear, Date dstartdate);

// ============================================================ balances

// Debit and credit totals of an account.
struct Totals {
    Decimal debit, credit;
};
enum class Span {
    year,                 // the year asked for, periods up to the one asked for
    cumulative,           // every year, up to the year and period asked for
    cumulative_currency,  // as cumulative, in the account's own currency (cash accounts)
};
// Totals from nl_ap. Without `cyear` the current year and period; with `cyear` alone
// the current period when it is the current year, else the whole year ("99").
Totals nl_totals(const Book& c, std::string_view cncode, Span span, std::optional<std::string> cyear = std::nullopt,
                 std::optional<std::string> cperiod = std::nullopt);

// The same as 28 characters: debit, then credit, each right-aligned in 14 with two
// decimals (a total too wide for 14 characters shows asterisks; read nl_totals then).
std::string get_nl_balance(const Book& c, std::string_view cncode, std::optional<std::string> cyear = std::nullopt,
                           std::optional<std::string> cperiod = std::nullopt);
std::string get_nl_balance2(const Book& c, std::string_view cncode, std::optional<std::string> cyear = std::nullopt,
                            std::optional<std::string> cperiod = std::nullopt);
std::string get_nl_balance2_curr(const Book& c, std::string_view cncode, std::optional<std::string> cyear = std::nullopt,
                                 std::optional<std::string> cperiod = std::nullopt);

// ============================================================ deletion and edit rules

// The source codes the company's own ledgers post under: "SL " and "PL " where the
// ledgers are called the Sales and Purchase Ledger, "AR " and "AP " elsewhere.
std::string nl_sales_source(const frame::CompanyContext& co);
std::string nl_purchase_source(const frame::CompanyContext& co);
std::string nl_sales_source(const frame::Session& s);
std::string nl_purchase_source(const frame::Session& s);

// Deletes the whole posting group of the leg numbered `cntran` (any leg of it; a leg
// without a group is deleted alone) in one transaction: every live leg is stamped
// deleted (th_dldate, th_dltime, th_dlwho, "Deleted" in th_log) and taken out of its
// period totals and its cash account's balances. True when deleted; false, with nothing
// changed, when no leg has that number or that leg is deleted already. Either the whole
// group is deleted or, on an error, nothing of it (the error is thrown). The legs and
// their cash accounts are held before the transaction (hold_group_legs); refused, with
// nothing changed, when another session holds one, the refusal naming it. Leaves nl_ac,
// nl_th and nl_ap of the caller's data session in orders 2, 4 and 1.
frame::Result<bool> nl_delete_transaction(const Book& c, std::string_view cntran);
// nl_delete_transaction for the first leg of the group in order 4; false when the
// group has no leg.
frame::Result<bool> nl_delete_batch(const Book& c, std::string_view cpost);

// The clear-down of deleted postings: every leg whose deletion stamp is set and whose
// date is on or before `cutoff` (a blank date: none) removed for good, oldest first in
// order 6. The period totals and balances are not touched: the deletion took the legs'
// amounts out of them. Each leg is held before the removal (a bounded wait); one held
// by another user refuses the whole call with nothing removed. Joins the caller's
// transaction (a savepoint of it) or opens its own.
struct RemovedLegs {
    int64_t count = 0;
    Decimal debit, credit;  // rounded to 2 places at every step
};
frame::Result<RemovedLegs> nl_remove_deleted_legs(const Book& c, Date cutoff);
// Holds the legs of posting group `cpost` and their cash accounts in `held`, for a
// deletion of the group inside a transaction the caller opens after (bounded wait
// before its first write, one attempt after it). The refusal names the leg or account
// another session holds; nothing to hold when the group has no leg.
frame::Result<bool> hold_group_legs(const Book& c, frame::HeldRecords& held, std::string_view cpost);

// The undelete of a sales or purchase transaction: every deleted leg of source
// `csource` (the company's app_sl_code or app_pl_code) and transaction `ctcode`
// (order 3) lives again under its own number and group: its deletion stamps emptied,
// "Undeleted" in its log, the count and amounts added back to the totals of the year
// and period it is filed under (a row made when missing; a leg of no year counts
// nowhere), a cash account's balances raised, an archived account in use again. A leg
// whose account is gone goes to the suspense account (ac_st slot 121), its log saying so,
// with a notice to show once the caller's transaction has ended; with no suspense
// account the whole restore is refused (restore_refused_text ends the reason). Each
// group's live legs must balance afterwards. The legs and the cash and archived accounts
// are held first (hold_deleted_postings; a bounded wait before the caller's transaction
// has written, one attempt after); an account another session keeps refuses it with
// "<app_nl> account <code> locked?". Joins the caller's transaction (a savepoint of it)
// or opens its own; refused, nothing of it stays.
struct RestoredLegs {
    int64_t count = 0;
    std::vector<std::string> notices;  // one per leg moved to the suspense account
};
frame::Result<RestoredLegs> restore_deleted_postings(const Book& c, std::string_view csource, std::string_view ctcode);
frame::Result<bool> hold_deleted_postings(const Book& c, frame::HeldRecords& held, std::string_view csource,
                                          std::string_view ctcode);
// Whether any leg, live or deleted, has that source and transaction code. Reads only.
bool has_postings(const Book& c, std::string_view csource, std::string_view ctcode);
// The refusal of an undelete when no leg of the transaction is left (cleared down).
std::string no_postings_text(const frame::CompanyContext& co);
inline constexpr const char* restore_refused_text = "Transaction can not be undeleted.  ";

// Marks a live leg reconciled by `who` (blanks: not reconciled), in one transaction;
// with `cross_cash_legs` the group's other live legs on cash accounts too. The leg's
// lock is waited for; each other leg is tried once, and one that another user holds
// stays as it is and is named in `held` ("N" + its number). Refused when the leg is
// not there or was deleted.
struct Reconciled {
    std::string group;              // the leg's posting group
    std::vector<std::string> held;  // the other legs left as they were
};
frame::Result<Reconciled> set_reconciled(const Book& c, std::string_view ntran, std::string_view who,
                                         bool cross_cash_legs);
// Writes a leg's notes in one transaction, its lock waited for; refused when the leg is
// not there.
frame::Result<bool> set_leg_notes(const Book& c, std::string_view ntran, const std::string& notes);
// Deletes an account that has no live legs, with its period totals, in one transaction
// (the deleted legs stay). The account's record is locked first, waited for a few
// seconds; refused when it stays held elsewhere, when the account has live legs, or
// when it is not there.
frame::Result<bool> delete_account(const Book& c, std::string_view ncode);

// Whether the user may edit / delete a posting dated `ctdate` with source `csource`
// and tax-report date `ctaxrep`; without them, the current leg of nl_th. Only a date
// in an open period, a nominal-ledger right below "2" (edit) / "1" (delete), a leg not
// yet in a tax return, and, for legs of the ledgers, stock, payroll, point of sale and
// workshop, the company's permission (slots 111 / 112) allow it. Shows nothing.
bool nl_allow_tran_edit(const Book& c);
bool nl_allow_tran_edit(const Book& c, Date ctdate, std::string_view csource, Date ctaxrep);
bool nl_allow_tran_delete(const Book& c);
bool nl_allow_tran_delete(const Book& c, Date ctdate, std::string_view csource, Date ctaxrep);

// ============================================================ recurring journals

// Posts every occurrence, due up to `denddate` (blank or none: the end of the current
// period), of the recurring journal that is the current record of nl_rh; the caller
// has nl_rh and nl_rd open. Each occurrence is one posting group with source "RJ " and
// the journal code; the run commits all of them and the journal's progress in one
// transaction. An occurrence whose date is in no open period is passed over for good
// and reported through `warning`; a group the engine refuses stops the run there (the
// refusal is reported; the occurrence stays due). A journal whose interval is below 1
// posts its due occurrence once and is then finished. Refused, with nothing posted, when
// the journal or a cash account of its lines is held by another user (told to the user
// too). nl_rh stays on the journal.
frame::Result<bool> nl_recurring_journal(const Book& c, std::optional<Date> denddate = std::nullopt);

// ============================================================ balance rebuild

// Rebuilds the period of every live leg from the account periods, the period totals
// nl_ap and the cash balances of every account from the live legs, in one transaction,
// with a diary entry and the busy window. The legs are read once, in storage order.
void nl_recalculate_balances(const Book& c);

// ============================================================ tax-return transaction tests

// Whether the current sl_th transaction counts in a sales-tax return made up to
// `ddate` under tax scheme `ntaxscheme` (0 or 1 standard, 2 cash accounting); sets
// `m_ostdg` to the outstanding amount the return must use (0 when it does not count).
// The caller has sl_th positioned and sl_ta open; nothing is written.
bool nl_sl_tran_OK(const Book& c, int ntaxscheme, Date ddate, Decimal& m_ostdg);
// The correction that undoes the allocations of the current sl_th transaction made
// after `ddate`: th_ostdg plus it is what was unallocated at the end of that day.
Decimal nl_sl_tran_bal(const Book& c, Date ddate);
// The same for the current pl_th transaction with pl_ta.
bool nl_pl_tran_OK(const Book& c, int ntaxscheme, Date ddate, Decimal& m_ostdg);
Decimal nl_pl_tran_bal(const Book& c, Date ddate);
// The same tests on a transaction's fields as the caller read them, for a walk that reads
// the header table in one pass rather than landing on each record.
struct TaxTran {
    std::string tcode, hist;  // th_hist trimmed
    int type = 0;
    Decimal value, tax, ostdg, tpeval, tpetax;
    Date taxrep;
};
bool nl_sl_tran_OK(const Book& c, int ntaxscheme, Date ddate, const TaxTran& t, Decimal& m_ostdg);
Decimal nl_sl_tran_bal(const Book& c, const std::string& tcode, Date ddate);
bool nl_pl_tran_OK(const Book& c, int ntaxscheme, Date ddate, const TaxTran& t, Decimal& m_ostdg);
Decimal nl_pl_tran_bal(const Book& c, const std::string& tcode, Date ddate);
// The tests of a batch of transactions as the caller read them, the allocations of those
// that ask for them read in one go: for each, the outstanding amount the return must use
// when it counts (m_ostdg above), none when it does not.
std::vector<std::optional<Decimal>> nl_sl_trans_OK(const Book& c, int ntaxscheme, Date ddate,
                                                   const std::vector<TaxTran>& trans);
std::vector<std::optional<Decimal>> nl_pl_trans_OK(const Book& c, int ntaxscheme, Date ddate,
                                                   const std::vector<TaxTran>& trans);

// ---- Names.

// Whether sales and purchase analysis codes follow the nominal accounts (analysis_linked,
// first character "Y"). Reads ac_st of the caller's data session.
bool nl_link_on(const frame::Book& c);

// The short name of the nominal ledger: "N/L" where it is called the Nominal Ledger,
// "G/L" elsewhere.
std::string nl_short_name(const frame::CompanyContext& co);
std::string nl_short_name(const frame::Session& s);

// The type names of accounts and groups, 9 characters each: 1 "Expense  " to
// 5 "Equity   "; any other type "Unknown? ".
std::string account_type_name(int type);

}  // namespace acc::nominal
