// The account pickers of the sales and purchase ledgers.
#include "ui/controls/account_picker.h"

#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::ui {

namespace {
// The field names are shared because both account tables use them, so one page reader serves
// either ledger.
constexpr std::string_view ac_accno = "ac_accno", ac_name = "ac_name", ac_archive = "ac_archive";

// What a page reads of each account: the columns shown and the archived mark.
const std::vector<std::string_view> page_fields = {ac_accno, ac_name, ac_archive};
}  // namespace

// The order starts as the code order, so a page can be read before anything is typed. The handlers
// wired here lead to seek (typing), show_from (the archived box) or choose (click, double click,
// Enter).
AccountPicker::AccountPicker(std::string name, const Accounts& accounts)
    : Window(std::move(name)),
      accounts_(accounts),
      order_(accounts.by_number),
      lbl_code_(add<forms::Label>("lbl_code", "A/c code")),
      txt_code_(add<forms::TextBox>("txt_code")),
      lbl_name_(add<forms::Label>("lbl_name", "Name")),
      txt_name_(add<forms::TextBox>("txt_name")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Type in first part of a/c code or name.")),
      grd_accounts_(add<ui::gridfind>(accounts.grid)),
      chk_archived_(add<forms::CheckBox>("chk_archived", "Include archived accounts")),
      lbl_count_(add<forms::Label>("lbl_count", "")),
      lbl_select_(add<forms::Label>("lbl_select", accounts.select_hint)),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help ")) {
    uses_tables({accounts_.table});
    set_caption(accounts_.caption);
    set_modal(true);
    set_key_preview(true);
    // The lengths 8 and 20 are the same as the runs of blanks the two change handlers below write
    // into the other box.
    for (auto [box, width] : {std::pair{&txt_code_, 8}, std::pair{&txt_name_, 20}}) {
        box->set_format("!");
        box->set_max_length(width);
        box->set_typing_changes(true);
    }
    grd_accounts_.add_column(std::string(ac_accno), "A/c", 10);
    grd_accounts_.add_column(std::string(ac_name), accounts_.heading, 30);
    // Rows count from 1 and shown_ from 0, so row 3 is shown_[2]; a row outside the page gives 0,
    // no record.
    grd_accounts_.record_of_row = [this](int row) {
        return row >= 1 && row <= static_cast<int>(shown_.size()) ? static_cast<int>(shown_[row - 1]) : 0;
    };
    chk_archived_.set_value(Value(false));
    cmd_cancel_.set_cancel(true);

    // Typing in one box blanks the other, so the page on show answers to one text and one order at
    // a time.
    txt_code_.on_interactive_change = [this] {
        txt_name_.set_value(Value(std::string(20, ' ')));
        seek(accounts_.by_number, text::upper(text::trim(text_of(txt_code_.value()))));
    };
    // The name order holds only ten characters in capitals, so the key is cut to match: "Smith &
    // Sons Ltd" is sought as "SMITH & SO". A longer key could not equal any entry.
    txt_name_.on_interactive_change = [this] {
        txt_code_.set_value(Value(std::string(8, ' ')));
        seek(accounts_.by_name, text::left(text::upper(text::trim(text_of(txt_name_.value()))), 10));
    };
    // The loop variable is captured by value because it is gone by the time the mouse enters a
    // control.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_code_), static_cast<forms::Control*>(&txt_name_),
                              static_cast<forms::Control*>(&grd_accounts_)})
        c->on_mouse_enter = [this, c] { app().set_focus(*c); };
    // Ticking or clearing the box reads the page again from the record now on its first row, so
    // the user keeps their place. If that record is archived and no longer listed, the page begins
    // at the next listed one.
    chk_archived_.on_interactive_change = [this] {
        show_from(shown_.empty() ? 0 : shown_.front());
    };
    // A single click on an account chooses it, as the window says; a double click too.
    grd_accounts_.on_click = [this] { choose(); };
    grd_accounts_.on_dbl_click = [this] { choose(); };
    grd_accounts_.on_key_press = [this](int key, int shift) {
        if (key != forms::key::enter || shift != 0) return false;
        choose();
        return true;
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(this->name()), Value(caption())}); };
}

db::Cursor& AccountPicker::table() { return session().get(accounts_.table); }

bool AccountPicker::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// The result is made empty before anything can close the window, so a caller gets a code only
// through choose. The count is of the whole table, whatever the archived box says.
bool AccountPicker::Init() {
    app().position_form(*this, 0, 0);
    frame::setup_display(*this);
    return_value = Value(std::string());
    lbl_count_.set_caption(
        text::ltrim(frame::report_format(app(), Value(static_cast<int64_t>(table().count())), "999,999,999")) +
        accounts_.counted);
    // A first parameter that is not text counts as nothing typed. A start of "ab1" puts "AB1"
    // padded to 8 in the box, while the search uses the unpadded "AB1".
    const std::string start = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    txt_code_.set_value(Value(text::pad_right(text::upper(text::trim(start)), 8)));
    seek(accounts_.by_number, text::upper(text::trim(start)));
    app().set_focus(txt_code_);
    return true;
}

void AccountPicker::Activate() {
    // One picker at a time: a second one goes at once with nothing chosen.
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void AccountPicker::Unload() { frame::update_form_data(*this); }

// Turns the page on Page Down and Page Up without Shift or another modifier. It sets no order
// itself: the skips follow the order seek or show_from last put on the cursor, so shown_ and that
// order must stay in step.
bool AccountPicker::KeyPress(int key, int shift_state) {
    if (shift_state != 0 || shown_.empty()) return false;
    db::Cursor& ac = table();
    db::Cursor::Narrow narrow(ac, page_fields);
    // A page with fewer than page_rows rows has already reached the end of the accounts, so only a
    // full page can have another after it.
    if (key == forms::key::page_down && static_cast<int>(shown_.size()) == page_rows && ac.go(shown_.back())) {
        // The page after the last row shown, when there is one.
        while (ac.skip(1) && !listed(ac.text(ac_archive))) {
        }
        // At the end of the table the present page stays as it is, and the key still counts as
        // handled.
        if (!ac.eof()) show_from(ac.recno());
        return true;
    }
    if (key == forms::key::page_up && ac.go(shown_.front())) {
        // Steps back over up to page_rows listed accounts, remembering the earliest. If the page
        // begins at the 5th listed account, only 4 are found, so the new page begins at the 1st
        // and overlaps the old one. With none before it, the same page is shown again.
        int64_t first = shown_.front();
        for (int n = 0; n < page_rows && ac.skip(-1) && !ac.bof();)
            if (listed(ac.text(ac_archive))) first = ac.recno(), ++n;
        show_from(first);
        return true;
    }
    return false;
}

bool AccountPicker::listed(const std::string& archive) const {
    return chk_archived_.checked() || text::trim(archive).empty();
}

// The order is remembered in order_ so that later page turns and the archived box go on in the
// order last typed into.
void AccountPicker::seek(const db::IndexOrder& order, const std::string& key) {
    // The page a keystroke shows is read in one pass from the key on, only the columns
    // shown and the archived mark: no record is landed on.
    order_ = order;
    db::Cursor& ac = table();
    ac.set_order(order_);
    shown_.clear();
    std::vector<std::vector<Value>> rows;
    // The callback returns true to read on: archived accounts are passed over without counting,
    // and the reading stops once 12 rows are held. The indexes into v follow page_fields: 0 code,
    // 1 name, 2 archived mark.
    ac.scan_range_fields(key, "", page_fields, [&](int64_t recno, const std::vector<Value>& v) {
        if (!listed(v[2].text())) return true;
        shown_.push_back(recno);
        rows.push_back({v[0], Value(text::rtrim(v[1].text()))});
        return static_cast<int>(rows.size()) < page_rows;
    });
    show(std::move(rows));
}

// Rows and shown_ are filled together, one record for each row, because record_of_row and the page
// keys find a row's record by its position.
void AccountPicker::show_from(int64_t first) {
    db::Cursor& ac = table();
    db::Cursor::Narrow narrow(ac, page_fields);
    ac.set_order(order_);
    shown_.clear();
    std::vector<std::vector<Value>> rows;
    // A cursor already on the first record (the seek or the page key just landed on it)
    // reads on from there.
    if (first != 0 && ((!ac.eof() && ac.recno() == first) || ac.go(first))) {
        for (; !ac.eof() && static_cast<int>(rows.size()) < page_rows; ac.skip(1)) {
            if (!listed(ac.text(ac_archive))) continue;
            shown_.push_back(ac.recno());
            rows.push_back({Value(ac.text(ac_accno)), Value(ac.trimmed(ac_name))});
        }
    }
    show(std::move(rows));
}

// shown_ must be filled before this is called, as it decides the current row: row 1, or 0 when the
// page is empty, which choose then hands back as an empty text.
void AccountPicker::show(std::vector<std::vector<Value>> rows) {
    grd_accounts_.set_rows(std::move(rows));
    grd_accounts_.set_active_cell(shown_.empty() ? 0 : 1, 1);
    grd_accounts_.mark_current_row();
}

void AccountPicker::choose() {
    // The code is read from the grid's first column and padded to the full 8 characters, so "AB1"
    // goes back with five blanks after it.
    const int row = grd_accounts_.active_row();
    return_value = Value(row >= 1 && row <= static_cast<int>(shown_.size())
                             ? text::pad_right(text_of(grd_accounts_.cell(row, 1)), 8)
                             : std::string());
    Release();
}

}  // namespace acc::ui
