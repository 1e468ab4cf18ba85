// Dates of the users' lists, and how the session and login-history windows open.
#include "company/windows/users/user_lists.h"

namespace acc::company {

void open_user_list_window(frame::Window& w, forms::ListBox& list) {
    if (!w.app().company_open()) {
        w.set_modal(true);
        w.set_close_box(false);
    } else {
        w.app().formpos(w);
    }
    list.set_font_name(w.app().display.listfontname);
    list.set_font_size(w.app().display.listfontsize);
}

std::string short_date(const Date& d, const DateFormat& f) {
    // Eight blanks match the width of a written date, so the columns after it stay in line.
    if (d.blank()) return std::string(8, ' ');
    // Keeps the last two digits with a leading zero: 2005 gives "05", month 7 gives "07". The
    // century is lost, so the result is for showing, not for reading back.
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
