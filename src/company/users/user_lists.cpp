// Dates of the users' lists.
#include "company/users/user_lists.h"

namespace acc::company {

// Each part is cut to its last two digits and zero-padded, so 5 March 2024 with separator '/'
// gives "05/03/24". An order other than MDY or YMD comes out day first.
std::string short_date(const Date& d, const DateFormat& f) {
    if (d.blank()) return std::string(8, ' ');
    auto two = [](int n) { return std::string(n % 100 < 10 ? "0" : "") + std::to_string(n % 100); };
    std::string y = two(d.year()), m = two(d.month()), dd = two(d.day());
    std::string sep(1, f.separator);
    switch (f.order) {
    case DateOrder::MDY: return m + sep + dd + sep + y;
    case DateOrder::YMD: return y + sep + m + sep + dd;
    default: return dd + sep + m + sep + y;
    }
}

}  // namespace acc::company
