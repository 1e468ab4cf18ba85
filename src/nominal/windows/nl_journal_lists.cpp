// The journal list of a source record and the recurring journal list.
#include "nominal/windows/nl_journal_lists.h"

#include "data/tables_nl.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "nominal/nl_records.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

// Shows journal legs and recurring journals in paged lists, prints them, and opens the record
// behind a chosen row. Init or Activate gives pages_ a cursor, an order and a row_of callback that
// turns a record into text or leaves it out; the page buttons go on from there, and show() fills
// the list and sets the buttons. A chosen row leads back to its record by the record number pages_
// has for it, not by its text. Printing ignores the pages and scans the table again through the
// same row_of.
constexpr const char* money_mask = "999,999,999,999.99";
// Serves both the list and the printout, so a change to the columns built in row_of has to be
// matched here.
constexpr int journal_width = 87;
// Printing stops once it has this many rows, even if the source has more legs.
constexpr int max_rows = 1000;

// Esc alone closes a list window as its OK button does.
bool escape_closes(frame::Window& w, int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    w.Release();
    return true;
}

}  // namespace

// These are the nl_th fields that row_of reads, and th_source, which the callback in Init compares
// when a whole source is listed.
const std::vector<std::string_view> nl_journal_list::row_fields = {"th_dlwho", "th_ncode", "th_year", "th_period",
                                                                   "th_tdate", "th_debit", "th_credit", "th_source"};

// ================================================================ journal list

nl_journal_list::nl_journal_list(std::string source)
    : Window("nl_journal_list"),
      lbl_code_(add<forms::Label>("lbl_code", "Asset:")),
      txt_code_(add<forms::TextBox>("txt_code")),
      lbl_desc_(add<forms::Label>("lbl_desc", "Description:")),
      txt_desc_(add<forms::TextBox>("txt_desc")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Previous page")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Next page")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_account_(add<forms::Button>("cmd_account", "Account Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      default_source_(std::move(source)) {
    uses_tables({"nl_th", "nl_ac"});
    set_key_preview(true);
    set_caption("Asset - Depreciation Journals");
    txt_code_.set_read_only(true);
    txt_code_.set_max_length(8);
    txt_desc_.set_read_only(true);
    txt_desc_.set_max_length(40);
    list1_.set_heading(heading);
    list1_.set_visible_width(journal_width);
    list1_.set_visible_rows(page_rows);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
    focus_on_enter(*this, list1_);
    // Gives the internal account number behind the chosen row, or an empty string when no row is
    // chosen, the row has no record, or the number is zero. It goes to the record by number, so it
    // does not matter where paging or printing left the nl_th cursor. The result is right-aligned:
    // 123 comes back with five blanks in front.
    auto row_account = [this]() -> std::string {
        const int n = list1_.list_index();
        db::Cursor& th = session().get("nl_th");
        if (n < 1 || n > list1_.row_count() || pages_.recno(n) == 0 || !th.go(pages_.recno(n))) return {};
        const std::string code = text::trim(th.text("th_ncode"));
        return std::atoll(code.c_str()) == 0 ? std::string() : text::pad_left(code, 8);
    };
    // Looks the account up again, because the button's state dates from the last click in the
    // list; with no account it turns itself off.
    auto open_account = [this, row_account] {
        const std::string ncode = row_account();
        if (ncode.empty()) {
            cmd_account_.set_enabled(false);
            return;
        }
        drill_down(*this, "nl_ac", 2, ncode);
    };
    list1_.on_click = [this, row_account] { cmd_account_.set_enabled(!row_account().empty()); };
    // Sets the button as a single click would, then lets its state decide whether there is an
    // account to open.
    list1_.on_dbl_click = [this, row_account, open_account] {
        cmd_account_.set_enabled(!row_account().empty());
        if (cmd_account_.enabled()) open_account();
    };
    cmd_account_.on_click = open_account;
    cmd_page_up_.on_click = [this] { show(pages_.previous(session().get("nl_th"))); };
    cmd_page_down_.on_click = [this] { show(pages_.next(session().get("nl_th"))); };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool nl_journal_list::Load() {
    frame::setup(*this);
    return true;
}

bool nl_journal_list::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    const std::string& nl = app().company().app_nl;
    auto text_param = [this](size_t n) { return param(n).kind() == Value::Kind::Text ? param(n).text() : std::string(); };
    // Source and code have fixed widths because joined they form the search key: RJ becomes three
    // characters with a blank at the end, tcode_ takes eight, 11 in all. The comparisons below
    // rely on that blank as well. A blank parameter falls back to the source given to the
    // constructor.
    source_ = frame::fixed(text::trim(text_param(2)).empty() ? default_source_ : text_param(2), 3);
    tcode_ = frame::fixed(text_param(3), 8);
    // A source not named here keeps the caption set in the constructor. print() passes the caption
    // on to the printout, so it is more than the window's title.
    if (source_ == "RJ ") set_caption(nl + "  -  Recurring Journal Transactions");
    else if (source_ == "SJ ") set_caption(nl + "  -  Standing Journal Transactions");
    else if (source_ == "ASR") set_caption(nl + "  -  Asset Depreciation Transactions");
    else if (source_ == source::journal) set_caption(nl + "  -  Journals");
    // The journals of the ledger (the menu's list) belong to no one record.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_code_, &txt_code_, &lbl_desc_, &txt_desc_})
        c->set_visible(!whole_source());
    txt_code_.set_value(Value(text::trim(tcode_)));
    txt_desc_.set_value(Value(text_param(1)));
    // This order runs across sources, so the callback must leave out the others itself; in the
    // branch below the key does that.
    if (whole_source())  // newest first over every reference
        show(pages_.first(session().get("nl_th"), data::nl_th::by_date_leg.number, true, "",
                          [this](db::Cursor& r) -> std::optional<std::string> {
                              if (r.text("th_source") != source_) return std::nullopt;
                              return row_of(r, false);
                          }));
    else
        show(pages_.first(session().get("nl_th"), data::nl_th::by_source.number, true, source_ + tcode_,
                          [this](db::Cursor& r) { return row_of(r, false); }));
    app().set_focus(list1_);
    return true;
}

void nl_journal_list::Unload() {
    frame::update_form_data(*this);
}

bool nl_journal_list::KeyPress(int key, int shift_state) { return escape_closes(*this, key, shift_state); }

// The row of a live leg (nothing for a deleted one); with `sheet` also its row of the
// spreadsheet being built.
std::optional<std::string> nl_journal_list::row_of(db::Cursor& r, bool sheet) {
    // A deleted leg gives no row, so it does not count towards the limit in print() either.
    if (!r.trimmed("th_dlwho").empty()) return std::nullopt;
    frame::Session& s = app();
    db::Cursor& ac = session().get("nl_ac");
    // This sets the order of the session's nl_ac cursor and moves it, so the account texts must be
    // read before anything else moves it. A missing account does not drop the leg, which would
    // hide its amounts; the row says so in place of the name.
    ac.set_order(data::nl_ac::by_code);
    const bool found = ac.seek_exact(r.text("th_ncode"));
    const std::string period = r.text("th_year") + "/" + r.text("th_period");
    if (sheet) {
        frame::spreadsheet_cell_row(s, "A", Value(r.date("th_tdate")));
        // The blanks that pad the period in the list are dropped for the spreadsheet: 2024/ 3 goes
        // out as 2024/3.
        std::string compact;
        for (char ch : period)
            if (ch != ' ') compact += ch;
        frame::spreadsheet_cell_row(s, "B", Value(compact));
        frame::spreadsheet_cell_row(s, "C", Value(found ? ac.text("ac_accno") : std::string()));
        frame::spreadsheet_cell_row(s, "D", Value(found ? ac.text("ac_desc") : frame::fixed("Account not found?", 40)));
        frame::spreadsheet_cell_row(s, "E", Value(r.number("th_debit")), "R");
        frame::spreadsheet_cell_row(s, "F", Value(r.number("th_credit")), "R");
    }
    // The name is cut to 20 characters for the list, while the spreadsheet gets it whole. The
    // internal account number ends the row after ten blanks.
    return frame::list_date(s, r.date("th_tdate")) + "  " + frame::fixed(period, 7) + "  " +
           frame::fixed(found ? ac.text("ac_accno") : "", 8) + "  " +
           frame::fixed(found ? text::left(ac.text("ac_desc"), 20) : "Account not found?", 20) +
           frame::list_amount(s, r.number("th_debit"), money_mask) +
           frame::list_amount(s, r.number("th_credit"), money_mask) + std::string(10, ' ') + r.text("th_ncode");
}

// The line shown for an empty result has no record behind it, which the test for record number 0
// in row_account is there to catch. New rows also mean that no row is chosen, so Account Details
// stays off until the next click.
void nl_journal_list::show(const std::vector<std::string>& rows) {
    if (rows.empty()) list1_.set_rows({"No journals."});
    else list1_.set_rows(rows);
    list1_.set_list_index(0);
    cmd_account_.set_enabled(false);
    cmd_page_up_.set_enabled(pages_.has_previous());
    cmd_page_down_.set_enabled(pages_.has_next());
}

// Every leg of the source record, not only the page shown; to a spreadsheet when the
// user chose one.
void nl_journal_list::print() {
    frame::Session& s = app();
    std::vector<std::string> rows;
    // Runs once for the printed rows and, for a spreadsheet, a second time for the cells, which
    // row_of writes as it goes. Clearing rows matters to the limit: with 1000 left over from the
    // first run, the second would stop after one leg.
    auto walk = [&](bool sheet) {
        rows.clear();
        db::Cursor& th = session().get("nl_th");
        th.set_order(data::nl_th::by_source, true);
        // For a whole source the key is the three characters of the source alone, so the legs of
        // all its references are taken.
        th.scan(whole_source() ? source_ : source_ + tcode_, [&](db::Cursor& r) {
            if (auto row = row_of(r, sheet)) rows.push_back(*row);
            return static_cast<int>(rows.size()) < max_rows;
        });
    };
    walk(false);
    if (rows.empty()) rows.push_back("No journals.");
    frame::print_list(ctx(), caption(), heading, static_cast<int>(rows.size()), journal_width, rows, 2);
    if (s.report.spreadsheet <= 0) return;
    s.open("app_busy", {Value("Sending data to spreadsheet ...")});
    frame::spreadsheet_cell_row(s, "A", Value("Asset:"));
    frame::spreadsheet_cell_row(s, "B", Value(text::trim(tcode_)));
    frame::spreadsheet_cell_row(s, "A", Value("Description:"));
    frame::spreadsheet_cell_row(s, "B", txt_desc_.value());
    frame::spreadsheet_cell_row(s, "A", Value(std::string()));
    const char* titles[] = {"Date", "Period", "A/c", "Description", "Debit", "Credit"};
    const char* columns[] = {"A", "B", "C", "D", "E", "F"};
    // Indexes 4 and 5 are Debit and Credit; their titles get the same R that row_of gives the
    // amounts below them.
    for (int i = 0; i < 6; ++i) frame::spreadsheet_cell_row(s, columns[i], Value(titles[i]), i >= 4 ? "R" : "");
    walk(true);
    frame::spreadsheet_close(s);
    s.release_form("app_busy");
}

// ================================================================ recurring list

nl_recurring_list::nl_recurring_list()
    : Window("nl_recurring_list"),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Previous page")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Next page")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_details_(add<forms::Button>("cmd_details", "Details")),
      cmd_new_(add<forms::Button>("cmd_new", "New")),
      cmd_copy_(add<forms::Button>("cmd_copy", "Copy")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"nl_rh"});
    set_key_preview(true);
    list1_.set_heading(heading);
    list1_.set_visible_width(86);
    list1_.set_visible_rows(page_rows);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
    focus_on_enter(*this, list1_);
    // Details needs only a chosen row. Copy also needs the right to add, since it starts a new
    // recurring journal.
    list1_.on_click = [this] {
        const bool row = !chosen_code().empty();
        cmd_details_.set_enabled(row);
        cmd_copy_.set_enabled(row && may_add());
    };
    // The click handler runs first, so that the buttons fit the row before the state of Details is
    // tested.
    list1_.on_dbl_click = [this] {
        list1_.on_click();
        if (cmd_details_.enabled()) app().open("nl_recurring_details", {Value(chosen_code())});
    };
    cmd_details_.on_click = [this] {
        if (!chosen_code().empty()) app().open("nl_recurring_details", {Value(chosen_code())});
    };
    cmd_new_.on_click = [this] {
        if (may_add()) app().open("nl_recurring_details");
    };
    // Tests the right and the row again at the click and does not rely on the button alone. The
    // added C is what sets a copy apart from opening the same code for details.
    cmd_copy_.on_click = [this] {
        if (may_add() && !chosen_code().empty()) app().open("nl_recurring_details", {Value(chosen_code()), Value("C")});
    };
    cmd_page_up_.on_click = [this] { show(pages_.previous(session().get("nl_rh"))); };
    cmd_page_down_.on_click = [this] { show(pages_.next(session().get("nl_rh"))); };
    cmd_print_.on_click = [this] { print(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool nl_recurring_list::Load() {
    frame::setup(*this);
    return true;
}

// Loads no rows; Activate does that at the first focus.
bool nl_recurring_list::Init() {
    frame::setup_display(*this);
    set_left(app().formleft());
    set_top(app().formtop());
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    std::string caption = app().company().app_nl + "  -  " + "Recurring Transactions";
    if (app().rights().view_only(company::Area::nominal_ledger)) caption += "  (VIEW ONLY)";
    set_caption(caption);
    cmd_new_.set_enabled(may_add());
    return true;
}

// Each time the window gets the focus, so that what the recurring journal window
// wrote shows on return.
void nl_recurring_list::Activate() {
    cmd_details_.set_enabled(false);
    cmd_copy_.set_enabled(false);
    db::Cursor& rh = session().get("nl_rh");
    // The first focus sets up the paging with its order and row callback, which again() needs on
    // later ones. Calling first() each time would send the user back to the first page.
    if (!loaded_) {
        loaded_ = true;
        show(pages_.first(rh, 1, false, "", [this](db::Cursor& r) { return row_of(r); }));
    } else {
        show(pages_.again(rh));
    }
    app().set_focus(list1_);
}

void nl_recurring_list::Unload() {
    frame::update_form_data(*this);
}

bool nl_recurring_list::KeyPress(int key, int shift_state) { return escape_closes(*this, key, shift_state); }

bool nl_recurring_list::may_add() const { return app().rights().may_add(company::Area::nominal_ledger); }

std::optional<std::string> nl_recurring_list::row_of(db::Cursor& r) {
    // Records with a period of zero or less appear in neither the list nor the printout, as both
    // get their rows here.
    if (r.number("rh_period") <= Decimal(0)) return std::nullopt;
    frame::Session& s = app();
    return frame::fixed(r.text("rh_desc"), 40) + frame::list_date(s, r.date("rh_sdate")) + "  " +
           frame::list_date(s, r.date("rh_edate")) + "  " + frame::list_date(s, r.date("rh_ndate")) +
           frame::list_amount(s, r.number("rh_value"), money_mask) + r.text("rh_rcode");
}

void nl_recurring_list::show(const std::vector<std::string>& rows) {
    list1_.set_rows(rows);
    list1_.set_list_index(0);
    // Print is off when there is nothing to print, as this list shows no line in place of missing
    // rows.
    cmd_print_.set_enabled(!rows.empty());
    cmd_page_up_.set_enabled(pages_.has_previous());
    cmd_page_down_.set_enabled(pages_.has_next());
}

// Returns the code as stored, with its blanks, and an empty string only when the code is all blank
// or no row with a record is chosen. The order of the tests matters: the row must be in range
// before its record number is asked for, and that must not be 0 before the cursor is moved to it.
std::string nl_recurring_list::chosen_code() const {
    const int n = list1_.list_index();
    db::Cursor& rh = session().get("nl_rh");
    if (n < 1 || n > list1_.row_count() || pages_.recno(n) == 0 || !rh.go(pages_.recno(n))) return {};
    const std::string code = rh.text("rh_rcode");
    return text::trim(code).empty() ? std::string() : code;
}

void nl_recurring_list::print() {
    std::vector<std::string> rows;
    db::Cursor& rh = session().get("nl_rh");
    // The printout runs by start date from the beginning of the table, whatever page is shown, and
    // stops at 500 rows. It leaves the nl_rh cursor somewhere else, which chosen_code allows for
    // by going to its record by number.
    rh.set_order(data::nl_rh::by_start_date);
    rh.scan("", [&](db::Cursor& r) {
        if (auto row = row_of(r)) rows.push_back(*row);
        return rows.size() < 500;
    });
    frame::print_list(ctx(), caption(), heading, static_cast<int>(rows.size()), 86, rows);
}

}  // namespace acc::nominal
