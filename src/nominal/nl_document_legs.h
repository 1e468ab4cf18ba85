// The legs of one ledger document (an invoice, debit note or credit note of the sales or
// the purchase ledger) as its posting writes them into the document's posting group.
//
//   nominal::DocumentLegs legs(g, invoice, source, date, dept, tcode, "P42");
//   legs.post(creditors, owed, false, desc, "creditors control");   // throws Refused
//
// Each leg goes in the column an invoice puts it in (`debit_side`); a note, whose amounts
// are negative, puts the negated amount in the other column. A leg of 0 is not posted. A
// leg nl_post refuses (no account and no suspense account, an amount too big) ends the
// posting: Refused names the document, what the leg was for and nl_post's last warning.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "nominal/nl_proc.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

class DocumentLegs {
public:
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // `shown`: the document as messages name it ("S42", "P7").
    DocumentLegs(PostingGroup& g, bool invoice, std::string source, Date date, std::string dept, std::string tcode,
                 std::string shown);

    void post(const std::string& account, const Decimal& amount, bool debit_side, const std::string& desc,
              const std::string& what);
    // Legs posted so far.
    int count() const { return count_; }

private:
    PostingGroup& g_;
    bool invoice_;
    std::string source_, dept_, tcode_, shown_;
    Date date_;
    int count_ = 0;
};

// Why the group refused the leg just posted, for the end of a message: nl_post's last
// warning, else "its posting was refused.".
std::string why_leg_refused(const PostingGroup& g);

// The refusal of a leg of one transaction (a payment, an adjustment) that the group
// refused: "Can not post the <word>, <what> <account>: <why>", the account " (none set)"
// when blank.
std::string leg_refused(const PostingGroup& g, std::string_view word, std::string_view what, std::string_view account);

// One account's running total of a document's legs (its tax legs, the one-leg-per-account
// mode): the amounts added to the account's entry, or to a new one at the end, so that
// accounts are posted in the order first met. `desc` is asked only for a new entry.
struct AccountTotal {
    std::string account;
    Decimal amount;
    std::string desc;
};
void add_to(std::vector<AccountTotal>& totals, const std::string& account, const Decimal& amount,
            const std::function<std::string()>& desc = {});

}  // namespace acc::nominal
