// The stock search window.
#include "stock/windows/sc_stock_search.h"

#include "company/windows/company_details.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

// The order matters: entry i is the caption of chk_fields_[i], and begin() passes the boxes to
// SearchFields by the same positions. A new or moved field has to change in all of these places.
const char* const field_captions[] = {"Stock code", "Item description", "Extra description", "Bin locations", "Notes"};
constexpr const char* count_mask = "99,999,999";
constexpr const char* heading = "Stock Code           Description                                  Found in";

}  // namespace

// Builds the controls and wires their handlers. Pause, Stop and the percentage start hidden, and
// Begin, Details and Print start disabled until there is something for them to work on.
sc_stock_search::sc_stock_search()
    : Window("sc_stock_search"),
      lbl_text_(add<forms::Label>("lbl_text", "Text to search for")),
      txt_text_(add<forms::TextBox>("txt_text", Value(std::string()))),
      lbl_case_(add<forms::Label>("lbl_case", "(Search is not case sensitive.)")),
      lbl_search_in_(add<forms::Label>("lbl_search_in", "Search in:")),
      chk_fields_{&add<forms::CheckBox>("chk_code", field_captions[0]), &add<forms::CheckBox>("chk_desc", field_captions[1]),
                  &add<forms::CheckBox>("chk_extra", field_captions[2]), &add<forms::CheckBox>("chk_bins", field_captions[3]),
                  &add<forms::CheckBox>("chk_notes", field_captions[4])},
      lbl_explain_(add<forms::Label>(
          "lbl_explain",
          "The search will look for the text entered on the left appearing anywhere in the selected data fields.  It you "
          "elect to search \"Extra description\" or \"Bin locations\" or \"Notes\", the search will take longer as this "
          "information is stored in a separate file.")),
      lbl_supplier_(add<forms::Label>("lbl_supplier", "Filter by supplier (optional)")),
      txt_supplier_(add<forms::TextBox>("txt_supplier", Value(std::string()))),
      cmd_find_supplier_(add<forms::Button>("cmd_find_supplier", "F")),
      lbl_supplier_name_(add<forms::Label>("lbl_supplier_name", "")),
      cmd_begin_(add<forms::Button>("cmd_begin", "Begin Search")),
      lbl_searched_caption_(add<forms::Label>("lbl_searched_caption", "Searched:")),
      lbl_searched_(add<forms::Label>("lbl_searched", "0")),
      lbl_found_caption_(add<forms::Label>("lbl_found_caption", "Found:")),
      lbl_found_(add<forms::Label>("lbl_found", "0")),
      lbl_progress_(add<forms::Label>("lbl_progress", "")),
      cmd_pause_(add<forms::Button>("cmd_pause", "Pause Search")),
      cmd_stop_(add<forms::Button>("cmd_stop", "Stop Search")),
      lst_found_(add<forms::ListBox>("lst_found")),
      lbl_alias_note_(add<forms::Label>("lbl_alias_note", "* before item description indicates a supercession.")),
      cmd_details_(add<forms::Button>("cmd_details", "Item Details")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sc_sf", "sc_st", "sc_mc", "pl_ac"});
    txt_text_.set_format("!");
    txt_text_.set_max_length(20);
    // Begin Search follows the text while it is being typed, so the user need not leave the field
    // to enable it.
    txt_text_.set_typing_changes(true);
    txt_text_.on_interactive_change = [this] { check_begin(); };
    for (forms::CheckBox* c : chk_fields_) c->set_value(Value(true));
    txt_supplier_.set_format("!");
    txt_supplier_.set_max_length(8);
    txt_supplier_.on_valid = [this] {
        check_supplier();
        return true;
    };
    cmd_find_supplier_.on_click = [this] { find_supplier(); };
    lbl_supplier_name_.on_click = [this] {
        if (!supplier_acode_.empty() && app().rights().may_open(company::Area::purchase_ledger) && runtime().registry().has("pl_account_details"))
            app().open("pl_account_details", {Value(supplier_acode_)});
    };
    cmd_begin_.set_enabled(false);
    cmd_begin_.on_click = [this] {
        if (cmd_begin_.enabled()) begin();
    };
    cmd_pause_.set_visible(false);
    cmd_stop_.set_visible(false);
    lbl_progress_.set_visible(false);
    // Only flips the shared flag and the caption; the search itself waits in the callback that
    // begin() passes to the engine call.
    cmd_pause_.on_click = [this] {
        app().display.paused = !app().display.paused;
        cmd_pause_.set_caption(app().display.paused ? "Continue Search" : "Pause Search");
    };
    // A false no_cancel is what ends the search: the callback returns it to sc_search_stock.
    // Clearing paused lets a waiting search go on to that return.
    cmd_stop_.on_click = [this] {
        app().display.no_cancel = false;
        app().display.paused = false;
    };
    lst_found_.set_heading(heading);
    lst_found_.set_visible_width(85);
    lst_found_.on_click = [this] { select_row(false); };
    lst_found_.on_dbl_click = [this] { select_row(true); };
    cmd_details_.set_enabled(false);
    cmd_details_.on_click = [this] { item_details(); };
    cmd_print_.set_enabled(false);
    cmd_print_.on_click = [this] { print(); };
    // List rows count from 1 and rows_ from 0, so row 3 is rows_[2]. With no row chosen the result
    // is an empty string, whereas Cancel gives eight spaces, so a caller can tell the two apart.
    cmd_ok_.on_click = [this] {
        const int row = lst_found_.list_index();
        return_value = Value(row >= 1 && row <= static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row - 1)].scode
                                                                             : std::string());
        Release();
    };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string(8, ' '));
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool sc_stock_search::Load() {
    frame::setup(*this);
    // The text parameter "R" opens the window as a picker: modal, without a close box, and with
    // Cancel shown by Init. The count is tested before the parameter is read.
    picker_ = param_count() >= 1 && param(1).kind() == Value::Kind::Text && text::trim(param(1).text()) == "R";
    set_modal(picker_);
    set_close_box(!picker_);
    return true;
}

bool sc_stock_search::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Search for Stock Item/s");
    cmd_cancel_.set_visible(picker_);
    // Preset to the Cancel answer, so that only OK can hand back a code.
    return_value = Value(std::string(8, ' '));
    return true;
}

bool sc_stock_search::QueryUnload() {
    // Closing while a search runs stops it; the window then closes as Cancel does.
    app().display.no_cancel = false;
    app().display.paused = false;
    return_value = Value(std::string(8, ' '));
    return true;
}

void sc_stock_search::Unload() { frame::update_form_data(*this); }

std::string sc_stock_search::typed() const { return text::trim(text_of(txt_text_.value())); }

// Begin needs some text and a supplier that is either left blank, meaning no filter, or found on
// file.
void sc_stock_search::check_begin() {
    cmd_begin_.set_enabled(!typed().empty() && supplier_acode_ != "?");
}

// Leaves supplier_acode_ in one of three states: empty for no filter, the account's internal code
// when found, or a "?" that blocks the search. It ends in check_begin so that the button follows
// at once.
void sc_stock_search::check_supplier() {
    const std::string code = text::upper(text::trim(text_of(txt_supplier_.value())));
    txt_supplier_.set_back_colour(frame::normal_colour);
    supplier_acode_.clear();
    lbl_supplier_name_.set_caption("");
    if (!code.empty()) {
        db::Cursor& ac = session().get("pl_ac");
        ac.set_order(data::pl_ac::by_number);
        // The key is filled up with spaces to eight characters, so "ABC" is sought as "ABC" and
        // five spaces.
        if (ac.seek_exact(text::pad_right(code, 8))) {
            supplier_acode_ = ac.text(data::pl_ac::ac_acode);
            lbl_supplier_name_.set_caption(text::trim(ac.text("ac_name")));
        } else {
            supplier_acode_ = "?";  // not on file: no search until corrected
            lbl_supplier_name_.set_caption("[not found?]");
            txt_supplier_.set_back_colour(frame::mandatory_colour);
        }
    }
    check_begin();
}

void sc_stock_search::find_supplier() {
    if (!runtime().registry().has("find_supplier")) return;
    const Value got = app().call("find_supplier");
    // An answer that is not text counts as no choice, and the supplier already entered is then
    // kept.
    const std::string code = got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
    if (code.empty()) return;
    txt_supplier_.set_value(Value(code));
    // Checked before the focus moves, so that Begin Search is already enabled or disabled for the
    // new supplier.
    check_supplier();
    app().set_focus(cmd_begin_);
}

void sc_stock_search::show_counts(const SearchProgress& p) {
    lbl_searched_.set_caption(text::trim(frame::list_amount(app(), Decimal(p.searched), count_mask)));
    lbl_found_.set_caption(text::trim(frame::list_amount(app(), Decimal(p.found), count_mask)));
    // Multiplying first keeps the whole-number division useful: 50 of 200 gives 5000 / 200 = 25%,
    // while 50 / 200 alone would give 0. A total of zero skips the line, which avoids dividing by
    // zero and leaves the last percentage as it was.
    if (p.total > 0) lbl_progress_.set_caption(std::to_string(p.searched * 100 / p.total) + "%");
}

// Runs the whole search inside one call to sc_search_stock. The window stays responsive only
// because the callback processes events, so the buttons and flags are set up before that call and
// put back after it.
void sc_stock_search::begin() {
    frame::Session& s = app();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_begin_, &cmd_details_, &cmd_cancel_, &cmd_ok_})
        c->set_enabled(false);
    for (forms::CheckBox* c : chk_fields_) c->set_enabled(false);
    show_counts({});
    const bool by_supplier = !supplier_acode_.empty();
    // The percentage is shown only for a search without a supplier filter.
    lbl_progress_.set_visible(!by_supplier);
    lbl_progress_.set_caption("0%");
    cmd_pause_.set_caption("Pause Search");
    cmd_pause_.set_visible(true);
    cmd_stop_.set_visible(true);
    // Must be true before the search starts: closing the window may have left it false, and the
    // callback would then end the search on its first call.
    s.display.no_cancel = true;
    s.display.paused = false;
    // Cleared together with the list, because a list row is matched to its record by position
    // alone.
    rows_.clear();
    lst_found_.clear();
    SearchFields f{chk_fields_[0]->checked(), chk_fields_[1]->checked(), chk_fields_[2]->checked(),
                   chk_fields_[3]->checked(), chk_fields_[4]->checked()};
    // Events are also processed inside the pause loop; without that, a click on Continue or Stop
    // would never arrive and the wait would not end. The loop tests no_cancel too, so stopping
    // works while paused.
    SearchResult r = sc_search_stock(ctx(), typed(), f, supplier_acode_, [&](const SearchProgress& p) {
        // The user's clicks get their turn after every record, and wait here while paused.
        s.ui().process_events();
        while (s.display.paused && s.display.no_cancel) s.ui().process_events();
        show_counts(p);
        // True carries on with the next record, false ends the search.
        return s.display.no_cancel;
    });
    rows_ = std::move(r.rows);
    searched_ = r.searched;
    std::vector<std::string> shown;
    // The texts go to the list in the order of rows_, which keeps list row n equal to rows_[n -
    // 1].
    for (const SearchRow& row : rows_) shown.push_back(row.text);
    lst_found_.set_rows(std::move(shown));
    // The total of 0 leaves the percentage alone. A stopped search has one row that is not counted
    // as a match, so 12 rows then show as 11 found.
    show_counts({r.searched, 0, static_cast<int64_t>(rows_.size()) - (r.stopped ? 1 : 0)});
    s.display.no_cancel = true;
    s.display.paused = false;
    cmd_pause_.set_visible(false);
    cmd_stop_.set_visible(false);
    lbl_progress_.set_visible(false);
    // Details is left out on purpose of position: it stays disabled until select_row finds a row
    // with an item code.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_begin_, &cmd_cancel_, &cmd_ok_}) c->set_enabled(true);
    for (forms::CheckBox* c : chk_fields_) c->set_enabled(true);
    cmd_print_.set_enabled(!rows_.empty());
}

// A single click only updates the Details button, a double click also opens the item. Both need a
// row within range that carries an item code, and the right to open the stock area.
void sc_stock_search::select_row(bool open) {
    const int row = lst_found_.list_index();
    const bool keyed = row >= 1 && row <= static_cast<int>(rows_.size()) && !rows_[static_cast<size_t>(row - 1)].scode.empty();
    const bool may = app().rights().may_open(company::Area::stock);
    cmd_details_.set_enabled(keyed && may);
    if (open && keyed && may) item_details();
}

// Tests the row again, as the Details button calls this directly without passing through
// select_row.
void sc_stock_search::item_details() {
    const int row = lst_found_.list_index();
    if (row < 1 || row > static_cast<int>(rows_.size()) || rows_[static_cast<size_t>(row - 1)].scode.empty()) return;
    const std::string window = "sc_stock_details";
    if (runtime().registry().has(window)) app().open(window, {Value(rows_[static_cast<size_t>(row - 1)].scode)});
}

// Joins the captions of the ticked boxes; with the first and last ticked the result is "Stock
// code, Notes".
std::string sc_stock_search::searched_in() const {
    std::string out;
    for (size_t i = 0; i < chk_fields_.size(); ++i)
        if (chk_fields_[i]->checked()) out += (out.empty() ? "" : ", ") + std::string(field_captions[i]);
    return out;
}

// Prints the rows as listed, between three lines on the search and two closing lines, so 10 rows
// make 15 lines. The counts come from the labels, which keep the final figures of the last search.
void sc_stock_search::print() {
    std::vector<std::string> lines = {"Text searched for: " + typed(), "Searched in: " + searched_in(), ""};
    for (const SearchRow& r : rows_) lines.push_back(r.text);
    lines.push_back("");
    lines.push_back("Searched: " + lbl_searched_.caption() + "     Found: " + lbl_found_.caption());
    frame::print_list(ctx(), caption() + "\r", heading, static_cast<int>(lines.size()), 85, lines);
}

void register_stock_search_windows(forms::Registry& r) { r.register_form_class<sc_stock_search>("sc_stock_search"); }

}  // namespace acc::stock
