// The legs of a ledger document, in the columns its kind puts them.
#include "nominal/nl_document_legs.h"

#include <utility>

#include "platform/sys/text.h"

namespace acc::nominal {

// Turns a ledger document's amounts into legs of a posting group and words the refusals. Source,
// date, department and document code are fixed at construction and shared by its legs; the group
// is held by reference, so it must outlive this object. A refused leg ends in an exception here,
// while leg_refused only returns text and add_to only gathers sums, posting nothing.
DocumentLegs::DocumentLegs(PostingGroup& g, bool invoice, std::string source, Date date, std::string dept,
                           std::string tcode, std::string shown)
    : g_(g), invoice_(invoice), source_(std::move(source)), dept_(std::move(dept)), tcode_(std::move(tcode)),
      shown_(std::move(shown)), date_(date) {}

void DocumentLegs::post(const std::string& account, const Decimal& amount, bool debit_side, const std::string& desc,
                        const std::string& what) {
    if (amount.is_zero()) return;
    const bool debit = invoice_ ? debit_side : !debit_side;
    // A note's -50 with debit_side false becomes a debit of 50: side and sign turn together, so
    // the group gets a positive figure.
    const Decimal a = invoice_ ? amount : -amount;
    const std::string n = g_.post(account, source_, date_, desc, dept_, tcode_, debit ? a : Decimal(0), debit ? Decimal(0) : a);
    ++count_;
    if (text::trim(n).empty()) throw Refused("Can not post transaction " + shown_ + ", " + what + ": " + why_leg_refused(g_));
}

std::string why_leg_refused(const PostingGroup& g) {
    const auto& w = g.warnings();
    return w.empty() ? std::string("its posting was refused.") : text::trim(w.back());
}

std::string leg_refused(const PostingGroup& g, std::string_view word, std::string_view what, std::string_view account) {
    const std::string to = text::trim(account).empty() ? std::string(" (none set)") : " " + text::trim(account);
    return "Can not post the " + std::string(word) + ", " + std::string(what) + to + ": " + why_leg_refused(g);
}

void add_to(std::vector<AccountTotal>& totals, const std::string& account, const Decimal& amount,
            const std::function<std::string()>& desc) {
    for (AccountTotal& e : totals)
        if (e.account == account) {
            // Rounded at each addition: 10.004 enters as 10.00, and 5.004 more makes 15.00, where
            // the bare sum 15.008 would give 15.01.
            e.amount = (e.amount + amount).round(2);
            return;
        }
    totals.push_back({account, amount.round(2), desc ? desc() : std::string()});
}

}  // namespace acc::nominal
