// The nominal ledger's checking reports as rows: the audit trail of legs, the activity of
// accounts, the link from a leg to the customer or supplier transaction behind it, the
// chart of accounts, the edited and deleted legs and the unreconciled cash and bank legs.
// Each is one engine call on a Book that reads and writes nothing else; the printing of
// these rows is in windows/nl_audit_print.h.
//
// The audit trail and the activity hand their legs to a sink a page at a time, so a run
// over a million legs holds one page of them:
//
//   struct Printer : nominal::AuditSink { void legs(std::span<const AuditLeg> page) override; };
//   frame::Result<AuditTotals> r = nominal::audit_trail(book, selection, printer);
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

using frame::Book;

// ---- The ledger link.

// What the ledger transaction behind a leg says of it.
struct LedgerLink {
    std::string accno;  // the customer's or supplier's visible code; blank when none
    std::string ref;    // the transaction's reference th_ref; blank when none
    bool paid = false;  // the transaction has nothing outstanding
    std::string type;   // short name of its type (data::tran_short); empty when none
    std::string name;   // the customer's or supplier's name; blank when none
};
// The leg as the link reads it.
struct LinkLeg {
    std::string source;  // th_source, 3 characters
    std::string tcode;   // th_tcode
};
// The link of a leg under a customer and a supplier filter (internal codes, blank for no
// filter). A leg of the sales ledger, point of sale or workshop is linked to its sales
// transaction when no supplier is chosen, a purchase ledger leg to its purchase
// transaction when no customer is chosen; a leg of another source has no link and passes
// only when neither is chosen. Refused (the leg is not listed) when the transaction is
// missing, belongs to another account than the one chosen, or a filter leaves the leg out.
frame::Result<LedgerLink> ledger_link(const Book& b, const LinkLeg& leg, std::string_view sl_acode,
                                      std::string_view pl_acode);

// The internal customer / supplier code of a visible code; 8 blanks when the code is blank
// or belongs to no account (or the ledger has no accounts table).
std::string get_sl_acode(const Book& b, std::string_view accno);
std::string get_pl_acode(const Book& b, std::string_view accno);

// ---- The audit trail.

// One leg as the reports print it.
struct AuditLeg {
    std::string ntran, source, tcode, ncode, dept, desc, rwho, notes;  // desc: th_desc
    Date tdate, pdate;
    Decimal debit, credit;
    bool deleted = false;
    std::string nl_accno;  // the account's visible code; blank when the account is missing
    std::string nl_desc;   // its description; "Not found?" when missing
    LedgerLink link;
};

// What the trail and the activity select by.
struct LegSelection {
    std::string accno1, accno2;  // visible account codes; blank: no bound
    std::string ntran1, ntran2;  // leg numbers; blank: no bound
    Date sdate, edate;           // journal dates; a blank first date: from the earliest
    Date pdate1, pdate2;         // input dates; blank: no bound
    std::string source = "ALL";  // "ALL", or the source codes (3 characters each) run together
    std::string dept;            // department code
    std::string cust, supp;      // visible customer / supplier codes; blank: no filter
    bool include_deleted = false;

    // Both account bounds given and the same.
    bool single_account() const;
};

// The trail: a blank last date selects nothing; the department is compared over 8
// characters unless all_depts (a blank one then selects the legs without a department).
struct AuditSelection : LegSelection {
    bool all_depts = true;
    bool notes = false;  // the legs carry their notes
};

// The chosen customer's and supplier's names for the heading.
struct AuditStart {
    bool cust_found = false, supp_found = false;
    std::string cust_name, supp_name;
};

struct AuditTotals {
    int64_t journals = 0;
    Decimal debit, credit;  // rounded to 2 places at every addition
};

class AuditSink {
public:
    virtual ~AuditSink() = default;
    // Before the first leg.
    virtual void start(const AuditStart&) {}
    // The next legs selected, in date and leg-number order.
    virtual void legs(std::span<const AuditLeg> page) = 0;
};

// The legs of the selection in journal-date and leg-number order, tested in this order
// (the first failure drops a leg): source, leg number, input date, department, the ledger
// link, the account range. Deleted legs only with include_deleted.
frame::Result<AuditTotals> audit_trail(const Book& b, const AuditSelection& sel, AuditSink& sink,
                                       size_t page_legs = 256);

// ---- Account activity.

// The activity: a blank department is every department. Its defaults: an open upper code
// is "zzzzzzzz", an open upper leg number the next leg number, open last dates today.
using ActivitySelection = LegSelection;
struct ActivityAccount {
    std::string ncode, accno, desc;
    int type = 0;
    bool cash = false;
};
struct ActivityStart : AuditStart {
    ActivitySelection sel;  // with its defaults
    ActivityAccount first;  // the first account listed (single-account heading); blank when none
};
class ActivitySink {
public:
    virtual ~ActivitySink() = default;
    virtual void start(const ActivityStart&) {}
    // Every account of the range, whether or not a leg of it is selected.
    virtual void account(const ActivityAccount&) = 0;
    // Its selected legs in journal-date order.
    virtual void legs(std::span<const AuditLeg> page) = 0;
    // After its legs: the account's count and sums.
    virtual void account_end(const AuditTotals&) {}
};
// Account by account in visible-code order over the range; per account its legs of the
// date range that pass the source, leg-number, input-date and department tests and the
// ledger link. The result sums every account.
frame::Result<AuditTotals> account_activity(const Book& b, const ActivitySelection& sel, ActivitySink& sink,
                                            size_t page_legs = 256);

// ---- The chart of accounts.

struct AccountLine {
    std::string accno;
    std::string desc;       // as printed: an archived account's trimmed and " (ARCHIVED)", 40 at most
    std::string type_name;  // "Expense" ... "Equity", "Unknown?"
    std::string rcode, ccode, bcode;
    bool cash = false;
};
// Every account, archived ones included, in visible-code order.
frame::Result<std::vector<AccountLine>> accounts_list(const Book& b);

// ---- Edited and deleted legs.

enum class LegMark { edited, deleted };
struct MarkedLeg {
    Date tdate, marked;  // journal date; date of the edit or deletion
    std::string ntran, source, accno, nl_desc;  // accno blank and nl_desc "Not found?" for a missing account
    Decimal debit, credit;
};
struct MarkedLegs {
    std::vector<MarkedLeg> legs;
    AuditTotals totals;
};
// The legs carrying the mark, journal dated from d1 to d2, in date and leg-number order. A
// leg deleted by an edit carries both marks.
frame::Result<MarkedLegs> marked_legs(const Book& b, LegMark mark, Date d1, Date d2);

// ---- The posting group of a ledger transaction.

struct GroupLeg {
    std::string ntran;    // trimmed
    std::string accno;    // the account's visible code; 8 blanks when the account is missing
    std::string nl_desc;  // its description, 33 characters at most; "Not found?" when missing
    bool live = false;    // no deletion date
    Decimal debit, credit;
};
struct GroupLegs {
    bool found = false;      // a leg has the source and code
    std::vector<GroupLeg> legs;
    Decimal debit, credit;   // rounded to 2 places at every addition
};
// Reads the legs of one posting group after another, the accounts looked up once each.
class GroupLegReader {
public:
    explicit GroupLegReader(const Book& b);
    ~GroupLegReader();
    GroupLegReader(const GroupLegReader&) = delete;
    GroupLegReader& operator=(const GroupLegReader&) = delete;
    // Every leg, deleted or live and of whatever source, of the group of the first leg
    // (source, code, date order) whose source and transaction code are these; in group order.
    GroupLegs read(std::string_view source, std::string_view tcode);
    // The same for each of `tcodes` (in their order), in one read of where each first leg
    // lies and one of the groups' legs rather than two reads per transaction.
    std::vector<GroupLegs> read_each(std::string_view source, const std::vector<std::string>& tcodes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---- Unreconciled cash and bank legs.

struct UnreconciledLeg {
    Date tdate;
    std::string desc, ntran;
    Decimal debit, credit;  // debit: money in; credit: money out
};
struct UnreconciledAccount {
    std::string accno, desc;
    std::vector<UnreconciledLeg> legs;
};
struct Unreconciled {
    std::vector<UnreconciledAccount> accounts;  // only accounts with a leg listed
    AuditTotals totals;
};
// The live legs not ticked as reconciled of the cash and bank accounts whose code begins
// with `accno` (blank: all of them), dated from d1 to d2.
frame::Result<Unreconciled> unreconciled(const Book& b, std::string_view accno, Date d1, Date d2);

}  // namespace acc::nominal
