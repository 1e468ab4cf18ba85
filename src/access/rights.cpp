// The rights of a rights string, and the strings a profile starts with.
#include "access/rights.h"

#include "platform/sys/text.h"

namespace acc::company {

// The padding lets at() read any position up to 100 without a length check.
Rights::Rights(std::string_view profile, bool supervisor)
    : profile_(text::pad_right(std::string(profile), 100)), super_(supervisor) {}

// Positions count from 1; a position of 0 would wrap to a huge index.
char Rights::at(int position) const { return profile_[static_cast<size_t>(position - 1)]; }

// An access digit that is not "0" to "3" gives nothing.
bool Rights::may_open(Area a) const {
    // A blank sorts below '0', so the lower bound is what refuses it.
    char c = at(static_cast<int>(a));
    return super_ || (c >= '0' && c < '3');
}
bool Rights::may_add(Area a) const {
    char c = at(static_cast<int>(a));
    return super_ || (c >= '0' && c < '2');
}
bool Rights::may_delete(Area a) const { return super_ || at(static_cast<int>(a)) == '0'; }
// False for a supervisor, since this is a restriction and not a right.
bool Rights::view_only(Area a) const { return !super_ && at(static_cast<int>(a)) == '2'; }

bool Rights::allows(Permission p) const {
    if (super_) return true;
    char c = at(static_cast<int>(p));
    // A blank therefore allows credit notes, while it refuses the other permissions.
    if (p == Permission::credit_notes) return c != 'N';  // only "N" forbids
    return c == 'Y';
}

bool Rights::nominal_cash_only() const { return !super_ && at(24) == 'Y'; }

AccountCreation Rights::account_creation() const {
    if (super_) return AccountCreation::create_and_set_terms;
    char c = at(26);
    if (c == '1') return AccountCreation::create_and_set_terms;
    if (c == '2') return AccountCreation::create_only;
    // '3', a blank and any other character end here.
    return AccountCreation::none;
}

std::string default_profile() {
    // Areas 1, 2, 10 and 11 start closed and the rest allow viewing and adding. The tail begins at
    // position 20, which puts its '1' at position 26.
    return text::pad_right(std::string("33111111133111") + std::string(5, ' ') + "YYYYNN1YNN", 100);
}

}  // namespace acc::company
