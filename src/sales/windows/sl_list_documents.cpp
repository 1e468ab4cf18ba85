/*
 * Lists sales documents held outside the ledger for a date range, as one window class that serves
 * two lists. The proformas_ flag, fixed at construction, decides the texts, the visible controls,
 * the index letter and the record filter. load_data turns the dates into index prefixes for
 * pages_, and show_page then reads one page of matching sl_th records into the list box. Each row
 * carries a document code and an account code behind its printed text, and the buttons use these
 * to open the document or the customer. Printing and the spreadsheet go over the whole range again
 * instead of using the page on screen. The in_load_ flag is shared by the date pickers and
 * load_data, and keeps an activation from starting another load.
 */
#include "sales/windows/sl_list_documents.h"

#include <algorithm>

#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "sales/sl_doc_output.h"
#include "sales/sl_lists.h"
#include "sales/windows/sl_access.h"
#include "sales/windows/sl_account_details.h"

namespace acc::sales {

namespace sl_th = data::sl_th;

namespace {

// The two headings differ only in the fourth column and have the same length, so one row layout
// fits under both.
constexpr const char* saved_heading =
    "Date     A/c      Customer                 Type          Description/Job                  Value";
constexpr const char* proforma_heading =
    "Date     A/c      Customer                 Ref.          Description/Job                  Value";

struct SavedKind {
    const char* caption;
    int type;  // 0: every kind
};
// The order here is the order of the combo box, whose positions count from 1. chosen_type and
// print both take the entry at position - 1, so the fifth item, proforma invoices, gives type 11.
// Entries can be added or moved only as whole pairs.
constexpr SavedKind saved_kinds[] = {{"All Saved Transactions", 0}, {"Invoices Only", 1},
                                     {"Debit Notes Only", 2},       {"Credit Notes Only", 3},
                                     {"Proforma Invoices Only", 11}, {"Advice Notes Only", 12},
                                     {"Estimates Only", 13}};

// An entry that holds no date becomes a default Date, so the callers need only test for blank and
// not for the kind of value.
Date date_of(const forms::TextBox& t) {
    const Value v = t.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

// The codes a row carries after its printed width.
std::string row_tcode(const std::string& row) { return text::substr(row, 100, 8); }
// Positions count from 0: the document code takes 100 to 107 and the account code 110 to 117.
// These offsets must agree with the rows that sl_document_row builds.
std::string row_acode(const std::string& row) { return text::substr(row, 110, 8); }

}  // namespace

// Both lists create every control, and the ones that belong to the other list are only hidden
// further down. Handlers can therefore refer to any control whichever list is open.
sl_list_documents::sl_list_documents(bool proformas)
    : Window(proformas ? "sl_list_proformas" : "sl_list_saved_invs"),
      proformas_(proformas),
      lbl_from_(add<forms::Label>("lbl_from", "From")),
      txt_from_(add<forms::TextBox>("txt_from", Value(Date()))),
      cmd_from_(add<forms::Button>("cmd_from", "F")),
      lbl_to_(add<forms::Label>("lbl_to", "to")),
      txt_to_(add<forms::TextBox>("txt_to", Value(Date()))),
      cmd_to_(add<forms::Button>("cmd_to", "F")),
      lbl_type_(add<forms::Label>("lbl_type", "Type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      chk_open_(add<forms::CheckBox>("chk_open", "Only display proformas that have not been invoiced or cancelled")),
      cmd_load_(add<forms::Button>("cmd_load", "Load Data")),
      lbl_heading_(add<forms::Label>("lbl_heading", proformas ? proforma_heading : saved_heading)),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      lbl_total_caption_(add<forms::Label>("lbl_total_caption", "Total Proformas:")),
      lbl_count_(add<forms::Label>("lbl_count")),
      lbl_total_(add<forms::Label>("lbl_total")),
      cmd_document_(add<forms::Button>("cmd_document", proformas ? "Proforma Details" : "View/Modify Saved Item")),
      cmd_customer_(add<forms::Button>("cmd_customer", "Customer Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")),
      cmd_ok_(add<forms::Button>("cmd_ok", "  OK  ")) {
    uses_tables({"sl_ac", "sl_th"});
    set_caption(proformas ? "List Proformas for All Accounts"
                          : "List Saved Invoices, Credit Notes, Advice Notes, Proforma's, etc.  for All Accounts");
    txt_from_.set_input_mask("99/99/9999");
    txt_to_.set_input_mask("99/99/9999");
    for (const SavedKind& k : saved_kinds) cbo_type_.add_item(k.caption);
    // Position 1 is the entry with type 0, so a new window starts with every kind. The proforma
    // list hides the box and keeps this choice.
    cbo_type_.set_list_index(1);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_type_, &cbo_type_}) c->set_visible(!proformas);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&chk_open_, &lbl_total_caption_, &lbl_count_, &lbl_total_})
        c->set_visible(proformas);
    list1_.set_visible_width(document_row_width);
    list1_.set_visible_rows(page_rows);
    list1_.set_heading(proformas ? proforma_heading : saved_heading);
    // These buttons need rows to work on. show_page turns on paging and printing, and choose_row
    // the other two.
    for (forms::Button* b : {&cmd_document_, &cmd_customer_, &cmd_print_, &cmd_page_up_, &cmd_page_down_})
        b->set_enabled(false);
    cmd_ok_.set_cancel(true);

    // Both date handlers return true even for a wrong range, so the entry stands and is only
    // flagged. A change to the From date is checked without a message, a change to the To date
    // with one.
    txt_from_.on_valid = [this] {
        check_to(false);
        return true;
    };
    txt_to_.on_valid = [this] {
        check_to(true);
        return true;
    };
    // in_load_ is held while find_date runs, so that an Activate in the meantime does not load the
    // list with the old date. A result that is no date, or a blank one, leaves the field and the
    // focus alone. The value is set from code, so the range check is called here directly.
    const auto pick_date = [this](forms::TextBox& field, forms::Control& next, bool is_from) {
        in_load_ = true;
        const Value v = app().call("find_date", {field.value()});
        in_load_ = false;
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        field.set_value(v);
        check_to(!is_from);
        app().set_focus(next);
    };
    // pick_date is a local of the constructor, so the handlers capture it by copy. A reference to
    // it would dangle once the constructor returns.
    cmd_from_.on_click = [this, pick_date] { pick_date(txt_from_, txt_to_, true); };
    cmd_to_.on_click = [this, pick_date] {
        // The type box is hidden in the proforma list, so the focus goes on to the load button
        // there. The cast gives both branches of the choice a common type.
        pick_date(txt_to_, proformas_ ? static_cast<forms::Control&>(cmd_load_) : cbo_type_, false);
    };
    chk_open_.on_interactive_change = [this] {
        load_data();
        std::string& prefs = app().user.prefs;
        // pref_open_only counts from 1, so the option lives at index 32. A shorter string is first
        // filled up with 'N' to 33 characters. One of 10 characters gains 23, and the write below
        // then stays inside it.
        if (prefs.size() < pref_open_only) prefs.resize(pref_open_only, 'N');
        prefs[pref_open_only - 1] = chk_open_.checked() ? 'Y' : 'N';
    };
    cmd_load_.on_click = [this] {
        // load_data returns at once while in_load_ is set, so the flag is cleared first to let an
        // explicit request through.
        in_load_ = false;
        load_data();
    };
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { choose_row(); };
    list1_.on_dbl_click = [this] {
        // The row is chosen first, so the button's enabled state belongs to the row just clicked
        // and not to an earlier one.
        choose_row();
        if (cmd_document_.enabled()) cmd_document_.Click();
    };
    cmd_document_.on_click = [this] {
        const std::string tcode = row_tcode(chosen_row());
        if (!text::trim(tcode).empty()) app().doform("sl_tran_invoice", {Value(""), Value(tcode)});
    };
    cmd_customer_.on_click = [this] {
        const std::string acode = row_acode(chosen_row());
        if (!text::trim(acode).empty()) sl_account_details::open(app(), Value(acode));
    };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
}

bool sl_list_documents::Load() {
    frame::setup(*this);
    return true;
}

bool sl_list_documents::Init() {
    frame::Session& s = app();
    // Access is checked before any other setup, and a refusal ends Init with false.
    if (!sl_may_open(s)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    set_caption(s.company().app_sl + "  -  " + caption());
    if (!proformas_ && s.rights().view_only(company::Area::sales_ledger)) cmd_document_.set_caption("View Saved Item");
    const std::string presets = s.company().sl_list_date_from_to;
    // The presets are two-digit fields in one string, the From figure followed by the To figure.
    // With "0102030405060708" the saved list starts at 4 and takes 3 and 4, while the proforma
    // list starts at 12 and takes 7 and 8.
    const size_t at = proformas_ ? 12 : 4;
    const auto preset = [&](size_t pos) { return static_cast<int>(Decimal::val(text::substr(presets, pos, 2)).to_int64()); };
    txt_from_.set_value(Value(frame::get_date_from(s, preset(at))));
    txt_to_.set_value(Value(frame::get_date_to(s, preset(at + 2))));
    // Reads the same position that the tick box handler writes. Anything but "Y" leaves the box
    // unticked.
    if (proformas_) chk_open_.set_value(Value(text::substr(s.user.prefs, pref_open_only - 1, 1) == "Y"));
    return true;
}

void sl_list_documents::Activate() {
    // Loads on each activation, not just the first, unless a load or a picker is under way. In the
    // proforma list a reversed range has disabled the load button, and that stops the load here
    // too.
    if (!in_load_ && cmd_load_.enabled()) load_data();
}

void sl_list_documents::Unload() { frame::update_form_data(*this); }

Date sl_list_documents::from() const { return date_of(txt_from_); }
Date sl_list_documents::to() const { return date_of(txt_to_); }

int sl_list_documents::chosen_type() const {
    const int n = cbo_type_.list_index();
    // Positions count from 1. Without a valid choice the result is 0, which stands for every kind.
    return n >= 1 && n <= static_cast<int>(std::size(saved_kinds)) ? saved_kinds[n - 1].type : 0;
}

void sl_list_documents::check_to(bool tell) {
    // A range with a blank end is not reported as wrong, and neither is one where both dates are
    // the same. Only a To date earlier than the From date is.
    const bool wrong = !from().blank() && !to().blank() && to() < from();
    flags_.set(txt_to_, wrong);
    // The proforma list will not load a range that ends before it begins.
    if (proformas_) cmd_load_.set_enabled(!wrong);
    if (wrong && tell)
        app().message_box(proformas_ ? "The 'to' date cannot be before the 'From' date.  "
                                     : "The 'to' date can not be before the 'From' date.  ",
                          "Invalid input", forms::Icon::Exclamation);
}

void sl_list_documents::load_data() {
    if (in_load_) return;
    in_load_ = true;
    frame::Session& s = app();
    // The letter goes in front of the dates because the by_history_date order starts with it.
    // print must use the same letters, or paper and screen would show different documents.
    pages_.reset(sl_date_prefixes(from(), to(), proformas_ ? "P" : "W"));
    show_page(0);
    if (proformas_) {
        // Count and total need a separate pass over the full range, since the page just shown
        // holds at most page_rows of the documents.
        const DocumentList all = sl_proformas(s.book(session(), name()), from(), to(), chk_open_.checked());
        lbl_count_.set_caption(
            text::trim(frame::report_format(s, Value(Decimal(static_cast<long long>(all.rows.size()))), "999,999,999")));
        lbl_total_.set_caption(frame::list_amount(s, all.total, "999,999,999,999,999.99"));
    }
    in_load_ = false;
}

void sl_list_documents::show_page(int n) {
    if (n < 0) n = 0;
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_history_date);
    const frame::Book book = app().book(session(), name());
    const int type = chosen_type();
    const bool open_only = chk_open_.checked();
    // Pages count from 0. A record that fails the filter gives nullopt instead of a row.
    std::vector<std::string> rows = pages_.read(th, n, [&](db::Cursor& r) -> std::optional<std::string> {
        if (proformas_ ? !sl_proforma_listed(open_only, r) : !sl_saved_listed(type, r)) return std::nullopt;
        return sl_document_row(book, r, proformas_);
    });
    // Counted before the placeholder line is added, so an empty list keeps Print disabled.
    shown_rows_ = static_cast<int>(rows.size());
    if (rows.empty()) rows.push_back(proformas_ ? "No proforma's." : "No saved invoices or credit notes.");
    list1_.set_rows(std::move(rows));
    // Position 0 means no row is chosen, which is why the document and customer buttons go off
    // below until the user picks one.
    list1_.set_list_index(0);
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
    cmd_print_.set_enabled(shown_rows_ > 0);
    cmd_document_.set_enabled(false);
    cmd_customer_.set_enabled(false);
}

// Returns an empty string when nothing is chosen. Callers then find blank codes and do nothing, so
// they need no check of their own.
std::string sl_list_documents::chosen_row() const {
    const int n = list1_.list_index();
    return n >= 1 && n <= list1_.row_count() ? list1_.row(n) : std::string();
}

void sl_list_documents::choose_row() {
    const std::string row = chosen_row();
    // The placeholder line has no codes behind it, so choosing it leaves both buttons disabled.
    cmd_document_.set_enabled(!text::trim(row_tcode(row)).empty());
    cmd_customer_.set_enabled(!text::trim(row_acode(row)).empty());
}

void sl_list_documents::print() {
    frame::Session& s = app();
    const frame::Book book = s.book(session(), name());
    // Reads the range again from the current inputs, so the printout covers all pages of the list.
    const DocumentList all = proformas_ ? sl_proformas(book, from(), to(), chk_open_.checked())
                                        : sl_saved_documents(book, from(), to(), chosen_type());
    std::vector<std::string> lines;
    // Cuts each row at the printed width, which drops the codes behind it.
    for (const std::string& r : all.rows) lines.push_back(text::left(r, document_row_width));
    if (lines.empty()) return;
    if (proformas_) {
        lines.push_back("");
        // The number comes from all.rows, because lines already holds the blank line added above.
        lines.push_back("Number of Proformas: " + std::to_string(all.rows.size()) +
                        "   Total Value: " + frame::money_text(s, all.total, "999,999,999,999,999.99"));
    }
    frame::print_list(ctx(), caption(), proformas_ ? proforma_heading : saved_heading, static_cast<int>(lines.size()),
                      document_row_width, lines, 2);
    if (s.report.spreadsheet <= 0) return;
    if (proformas_ && chk_open_.checked()) {
        frame::spreadsheet_cell_row(s, "A", Value("Only includes proformas that have not been invoiced or cancelled."));
        frame::spreadsheet_cell_row(s, "A", Value(std::string()));
    } else if (!proformas_) {
        frame::spreadsheet_cell_row(s, "A", Value("Transaction type:"));
        // With no choice in the box the position is raised to 1, which keeps the index at 0 or
        // above and names the first entry, in step with the type 0 that chosen_type returns.
        frame::spreadsheet_cell_row(s, "C", Value(saved_kinds[std::max(1, cbo_type_.list_index()) - 1].caption));
        frame::spreadsheet_cell_row(s, "A", Value(std::string()));
    }
    const char* titles[] = {"Date", "A/c", "Customer", proformas_ ? "Ref" : "Type", "Description/Job", "Value"};
    const char* columns[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) frame::spreadsheet_cell_row(s, columns[i], Value(titles[i]), i == 5 ? "R" : "");
    db::Cursor& th = session().get("sl_th");
    db::Cursor& ac = session().get("sl_ac");
    th.set_order(sl_th::by_history_date);
    ac.set_order(data::sl_ac::by_code);
    const std::string hist = proformas_ ? "P" : "W";
    // A blank or reversed range skips the scan, so the sheet would hold only its headings.
    // Otherwise the keys are the letter followed by the date text, and both end dates are given as
    // bounds.
    if (!from().blank() && !to().blank() && !(to() < from()))
        th.scan_range(hist + from().dtos(), hist + to().dtos(), [&](db::Cursor& r) {
            // Returns true for a record that is left out as well as for one written, so that the
            // scan goes on to the next.
            if (proformas_ ? !sl_proforma_listed(chk_open_.checked(), r) : !sl_saved_listed(chosen_type(), r)) return true;
            // The customer is looked up through its own cursor, which leaves the scan's position
            // in sl_th alone. If the account is not found, the row is still written, with eight
            // blanks and "Unknown?".
            const bool found = ac.seek_exact(r.text(sl_th::th_acode));
            frame::spreadsheet_cell_row(s, "A", Value(r.date(sl_th::th_tdate)));
            frame::spreadsheet_cell_row(s, "B", Value(found ? ac.text("ac_accno") : std::string(8, ' ')));
            frame::spreadsheet_cell_row(s, "C", Value(found ? ac.text("ac_name") : std::string("Unknown?")));
            frame::spreadsheet_cell_row(s, "D", Value(proformas_ ? r.text(sl_th::th_ref)
                                                                 : sl_tran_type(sl_tran_names(), static_cast<int>(r.integer(sl_th::th_type)))));
            frame::spreadsheet_cell_row(s, "E", Value(r.text(sl_th::th_desc)));
            frame::spreadsheet_cell_row(s, "F", Value(r.number(sl_th::th_value)));
            return true;
        });
    frame::spreadsheet_close(s);
}

}  // namespace acc::sales
