/*
 * Shows the records of one table as a paged list, from which the user opens a record or prints the
 * whole list. A definition built by the `make_` function in Init supplies the table, order,
 * columns and actions, so paging, heading and row widths can only be set up after it. Rows are
 * plain text of fixed width with the record number behind the visible columns, and the chosen
 * record is found again from that text. show_page is the one place that fills the list and sets
 * the page, print and open buttons to match.
 */
#include "frame/window/ledger_list.h"

#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

constexpr int recno_width = 10;  // the record number kept after the visible row

// Cuts first, then pads, so the result has exactly the given width, which chosen_recno relies on.
// At width 5, "42" aligned right becomes three blanks and "42", while "1234567" is cut to "12345".
std::string fit(const std::string& s, int width, bool right) {
    const std::string t = text::left(s, static_cast<size_t>(width));
    return right ? text::pad_left(t, static_cast<size_t>(width)) : text::pad_right(t, static_cast<size_t>(width));
}

}  // namespace

std::string cell_text(db::Cursor& c, std::string_view field) { return c.trimmed(field); }

std::string cell_date(LedgerList& w, db::Cursor& c, std::string_view field) {
    const Date d = c.date(field);
    return d.blank() ? std::string() : report_format(w.app(), Value(d), "");
}

// Trimmed because row_of aligns the amount to its column's own width.
std::string cell_amount(LedgerList& w, db::Cursor& c, std::string_view field) {
    return text::trim(list_amount(w.app(), c.number(field), "999,999,999.99"));
}

LedgerList::LedgerList(std::string name, const std::vector<std::string>& tables, Make make)
    : Window(std::move(name)),
      make_(std::move(make)),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      lbl_count_(add<forms::Label>("lbl_count")),
      cmd_open_(add<forms::Button>("cmd_open", "Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")) {
    for (const std::string& t : tables) uses_tables({t});
    list1_.set_visible_rows(page_rows);
    // Nothing can be paged, opened or printed until show_page has read the first rows.
    for (forms::Button* b : {&cmd_open_, &cmd_print_, &cmd_page_up_, &cmd_page_down_}) b->set_enabled(false);
    cmd_ok_.set_cancel(true);
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    list1_.on_mouse_enter = [this] { list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { cmd_open_.set_enabled(chosen_recno() > 0); };
    list1_.on_dbl_click = [this] { open_chosen(); };
    cmd_open_.on_click = [this] { open_chosen(); };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool LedgerList::Load() {
    setup(*this);
    return true;
}

bool LedgerList::Init() {
    Session& s = app();
    // Comes first because the right tested next is named in the definition. Without that right
    // Init returns false before anything is read.
    list_def_ = make_(s, *this);
    if (!s.rights().may_open(list_def_.area)) return false;
    setup_display(*this);
    use_list_font(s, {&list1_});
    set_caption(list_def_.ledger.empty() ? list_def_.caption : list_def_.ledger + "  -  " + list_def_.caption);
    // One blank follows each column, so widths 10, 30 and 14 give 11 + 31 + 15 = 57. This is also
    // the offset at which the record number starts in a row.
    width_ = 0;
    for (const LedgerListColumn& c : list_def_.columns) width_ += c.width + 1;
    list1_.set_visible_width(width_);
    list1_.set_heading(heading());
    cmd_open_.set_caption(list_def_.open_caption);
    pages_ = IndexPages(page_rows, list_def_.fields);
    pages_.reset(list_def_.prefixes);
    show_page(0);
    shown_ = true;
    return true;
}

void LedgerList::Activate() {
    // Reads the current page again, so changes made in a window opened from here show on return.
    // Before Init has finished there is no page to read.
    if (shown_) show_page(pages_.page());
}

void LedgerList::Unload() { update_form_data(*this); }

std::string LedgerList::heading() const {
    std::string h;
    for (const LedgerListColumn& c : list_def_.columns) h += fit(c.title, c.width, c.right) + " ";
    return h;
}

std::optional<std::string> LedgerList::row_of(db::Cursor& c) {
    // A record refused by the optional filter yields no row.
    if (list_def_.take && !list_def_.take(*this, c)) return std::nullopt;
    std::string row;
    for (const LedgerListColumn& col : list_def_.columns) row += fit(col.cell(*this, c), col.width, col.right) + " ";
    // Record 123 is added as seven blanks and "123", right after the visible width.
    return row + text::pad_left(std::to_string(c.recno()), recno_width);
}

void LedgerList::show_page(int n) {
    db::Cursor& c = session().get(list_def_.table);
    c.set_order(list_def_.order);
    // Page numbers start at 0, and a negative one is taken as the first page.
    std::vector<std::string> rows = pages_.read(c, n < 0 ? 0 : n, [this](db::Cursor& r) { return row_of(r); });
    // Counted now because the rows are moved into the list further down.
    const size_t count = rows.size();
    const bool first_and_last = pages_.page() == 0 && !pages_.has_next();
    lbl_count_.set_caption(first_and_last ? std::to_string(count) + " " + list_def_.noun + " in total"
                                          : "Page " + std::to_string(pages_.page() + 1) + ": " + std::to_string(count) +
                                                " " + list_def_.noun + ", more on the other pages");
    list1_.set_rows(std::move(rows));
    list1_.set_list_index(count > 0 ? 1 : 0);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
    cmd_print_.set_enabled(count > 0);
    // Set last, since it depends on the row selected just above.
    cmd_open_.set_enabled(chosen_recno() > 0);
}

// Returns 0 when no row is selected or the row is too short to hold a record number. Callers take
// 0 as nothing to open.
int64_t LedgerList::chosen_recno() const {
    const int n = list1_.list_index();
    if (n < 1 || n > list1_.row_count()) return 0;
    const std::string& row = list1_.row(n);
    if (row.size() < static_cast<size_t>(width_ + recno_width)) return 0;
    return Decimal::val(text::trim(row.substr(static_cast<size_t>(width_), recno_width))).to_int64();
}

void LedgerList::open_chosen() {
    const int64_t recno = chosen_recno();
    if (recno <= 0 || !list_def_.open) return;
    db::Cursor& c = session().select(list_def_.table);
    // The record may have gone since the page was read; then nothing is opened.
    if (!c.go(recno)) return;
    list_def_.open(*this, c);
}

std::vector<std::string> LedgerList::all_rows() {
    db::Cursor& c = session().get(list_def_.table);
    c.set_order(list_def_.order);
    // A separate pager with larger pages leaves the window's own page position untouched.
    IndexPages all(500, list_def_.fields);
    all.reset(list_def_.prefixes);
    std::vector<std::string> out;
    for (int n = 0;; ++n) {
        // The cut at the visible width drops the record number, which is not to be printed.
        for (std::string& r : all.read(c, n, [this](db::Cursor& r) { return row_of(r); }))
            out.push_back(text::left(r, static_cast<size_t>(width_)));
        if (!all.has_next()) break;
    }
    return out;
}

void LedgerList::print() {
    std::vector<std::string> rows = all_rows();
    if (rows.empty()) return;
    rows.push_back("");
    // The blank line just added is taken off again: 3 records make 4 rows here, and the line says
    // 3.
    rows.push_back(std::to_string(rows.size() - 1) + " " + list_def_.noun + " in total");
    const std::string head = heading();
    print_list(ctx(), caption(), head, static_cast<int>(rows.size()), width_, rows);
    // Reading the whole list moved the table's cursor, so the page on screen is read afresh.
    show_page(pages_.page());
}

}  // namespace acc::frame
