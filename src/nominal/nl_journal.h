// Journals typed in by hand and the money moved through the cash and bank accounts: a
// journal as the entry windows hold it, read back from a posted group, and posted as
// one group through the posting engine, also as the edit of a group posted earlier.
//
// Editing a journal replaces its group in one transaction: the old group is deleted
// through nl_delete_batch, its legs and the new legs carry the edit stamp (th_ewho,
// th_edate, th_etime), and nl_te links the two (te_lpost the new group, te_opost the
// group it replaced), so the chain of versions of a journal can be walked both ways.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nominal/nl_proc.h"

namespace acc::nominal {

// One leg of a journal. Amounts are in home currency; `curr` and the account-currency
// pair are set only by the cash windows that move foreign money.
struct JournalLeg {
    std::string ncode;  // ac_ncode
    std::string desc;
    std::string dept;
    Decimal debit, credit;
    std::string tax_code;  // "" or the code 0 to 99
    std::string txtype;    // "" no tax role, "G" goods, "1" to "4" tax of that level
    std::optional<std::string> curr = {};
    Decimal cdebit = {}, ccredit = {};
    std::optional<Decimal> adebit = {}, acredit = {};
    bool reconciled = false;  // mark the leg reconciled (th_rwho)
    std::string reconciled_by;  // who marked it, kept through an edit; empty: the user posting
};

struct Journal {
    Date date;
    std::string reference;  // th_tcode of every leg
    std::string notes;      // th_notes of every leg
    std::vector<JournalLeg> legs;
};

// The live legs of a posted group, in the order written, with their currency amounts
// and reconciliation marks; none when the group has no live leg. Leaves nothing
// selected or open that was not.
std::optional<Journal> read_journal(const Book& c, std::string_view group);

// The same journal with every leg's debit and credit exchanged.
Journal reversed(Journal j);

// The line rule of an edit: a line typed again with the account and amounts of the
// leg it stands on (`was`) keeps that leg's currency amounts and reconciliation mark.
void keep_unchanged_line(JournalLeg& line, const JournalLeg& was);

// Whether the user may edit the group: every live leg passes nl_allow_tran_edit (open
// period, rights, no tax-report date, the company's permission for ledger postings).
// Refused, with the reason, when not.
frame::Result<bool> may_edit_journal(const Book& c, std::string_view group);

// Posts the journal as one group with source "JN " and returns its code. With
// `replaces`, in the same transaction the live legs of that group are deleted and
// stamped as edited, the new legs are stamped too, and nl_te links the groups.
// Refused, with nothing written, when the engine refuses a leg, the legs do not balance,
// a cash account or a leg to replace is held elsewhere, or the group to replace is no
// longer live.
frame::Result<std::string> post_journal(const Book& c, const Journal& j, std::string_view replaces = {});

// One version of a journal in its edit chain: the group, when and by whom it was
// posted, the edit stamp its legs carry (for a version that an edit replaced: that
// edit), whether it is live, and its debit total.
struct JournalVersion {
    std::string group;
    Date posted_on;
    std::string posted_at, posted_by;
    Date edited_on;
    std::string edited_at, edited_by;
    bool live = false;
    Decimal debit;
};
// Every group linked with `group` through journal edits, oldest first (the group
// itself included, also when it was never edited).
std::vector<JournalVersion> journal_history(const Book& c, std::string_view group);

// Slot "New Cash/Bank Transactions": 1 no reconcile option, 2 offered unticked, 3
// offered ticked.
int new_cash_reconcile_option(const Book& c);

}  // namespace acc::nominal
