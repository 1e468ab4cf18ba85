// The office area's registration, the diary entry picker and the private-list window.
#include "office/windows/office_windows.h"

#include "office/windows/app_record_lists.h"

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "office/windows/find_transaction.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace ac_dr = data::ac_dr;

// Provides the date and row formatting the office windows share, the paging base of the pickers,
// the diary picker, the window that ticks who may see an entry, and the registration of the area's
// windows. A picker's Init finds the account, puts the cursor in its order and resets pages_
// before it calls show_page. That reads a page through the picker's row_of and keeps the codes
// beside the rows, so that choose can turn a clicked row into return_value and release the window.
std::string short_date(const frame::Session& s, Date d) {
    return text::pad_right(frame::report_format(s, Value(d), ""), 8);
}

std::string day_name(Date d) {
    static constexpr const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The blank test must come first, as the day number is used as an index: days count from 1 for
    // Sunday, so 2 takes names[1], Monday.
    return d.blank() ? std::string() : std::string(names[d.dow() - 1]);
}

Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date{}; }

std::string diary_row(const frame::Session& s, const db::Cursor& dr) {
    // The date, the gap and the brief fill 8 + 2 + 57 = 67 characters, the width find_diary shows,
    // so the code after them stays out of view.
    return text::left(short_date(s, dr.date(ac_dr::dr_date)), 8) + "  " + text::pad_right(dr.text(ac_dr::dr_brief), 57) +
           dr.text(ac_dr::dr_code);
}

// ---- The paged pickers.

PagedPicker::PagedPicker(std::string name, std::string list_name, const std::string& heading, int visible_width,
                         const std::string& hint, const std::string& help_caption)
    : Window(std::move(name)),
      list_(add<forms::ListBox>(std::move(list_name))),
      previous_(add<forms::Button>("cmd_page_up", "Previous page")),
      next_(add<forms::Button>("cmd_page_down", "Next page")) {
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    list_.set_heading(heading);
    list_.set_visible_width(visible_width);
    list_.set_visible_rows(page_rows);
    list_.on_click = [this] { choose(list_.list_index()); };
    add<forms::Label>("lbl_hint", hint);
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    // The this-> is needed: a plain name here would mean the constructor's parameter, which has
    // already been moved from.
    add<forms::Button>("cmd_help", help_caption).on_click = [this] { app().open("app_help", {Value(this->name())}); };
    previous_.on_click = [this] { show_page(pages_.page() - 1); };
    next_.on_click = [this] { show_page(pages_.page() + 1); };
}

bool PagedPicker::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

void PagedPicker::Activate() {
    // find_account only sets missing_, and Init still succeeds, so this is where a picker without
    // an account is released.
    if (missing_ || app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void PagedPicker::Unload() { frame::update_form_data(*this); }

bool PagedPicker::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::escape) {
        return_value = Value(std::string());
        Release();
        return true;
    }
    // The comma runs the click first and then returns true, so the key takes the same path as the
    // button.
    if (key == forms::key::page_down) return app().click(next_), true;
    if (key == forms::key::page_up) return app().click(previous_), true;
    return false;
}

bool PagedPicker::find_account(const std::string& ledger, const std::string& acode, const std::string& prefix) {
    frame::use_list_font(app(), {&list_});
    const bool sales = ledger == "S";
    db::Cursor& ac = session().get(sales ? "sl_ac" : "pl_ac");
    ac.set_order(sales ? data::sl_ac::by_code : data::pl_ac::by_code);
    // The code must arrive already padded as the key holds it; both pickers pad it to eight
    // characters on the left.
    if (!ac.seek_exact(acode)) {
        missing_ = true;
        frame::warning(ctx(), sales ? "Customer details not found?" : "Supplier details not found?");
        return false;
    }
    set_caption(prefix + text::trim(ac.text("ac_name")));
    return true;
}

void PagedPicker::show_page(int n) {
    codes_.clear();
    if (missing_) {
        list_.set_rows({});
        previous_.set_enabled(false);
        next_.set_enabled(false);
        return;
    }
    // The callback stores a code only for a record that row_of accepts, which keeps codes_ in step
    // with the rows. A record passed over adds to neither.
    std::vector<std::string> rows =
        pages_.read(session().get(table_), n, [&](db::Cursor& r) -> std::optional<std::string> {
            std::optional<Row> row = row_of(r);
            if (!row) return std::nullopt;
            codes_.push_back(row->code);
            return row->text;
        });
    // For example, 15 rows shown may come with 16 codes, and the last code is dropped.
    codes_.resize(rows.size());  // the look-ahead at the next page's first row is not shown
    list_.set_rows(rows);
    previous_.set_enabled(pages_.page() > 0);
    next_.set_enabled(pages_.has_next());
}

void PagedPicker::choose(int row) {
    // List rows count from 1, so row 1 is codes_[0]. A click outside the rows, or on a row with a
    // blank code, leaves the picker open.
    if (row < 1 || row > static_cast<int>(codes_.size())) return;
    const std::string code = codes_[static_cast<size_t>(row - 1)];
    if (text::trim(code).empty()) return;
    return_value = Value(code);
    Release();
}

// ---- find_diary

find_diary::find_diary()
    : PagedPicker("find_diary", "lst_diary", heading, 67, "Click on the diary entry to select.", "Help") {
    set_caption("Diary");
    uses_tables({"sl_ac", "pl_ac", "ac_dr"});
    // A page reads what its rows show of each entry and who may see it.
    pages_ = frame::IndexPages(page_rows, {ac_dr::dr_date, ac_dr::dr_brief, ac_dr::dr_code, ac_dr::dr_private});
}

bool find_diary::Init() {
    frame::setup_display(*this);
    return_value = Value(std::string());
    const std::string ledger = param(1).kind() == Value::Kind::Text && param(1).text() == "S" ? "S" : "P";
    const std::string acode = text::pad_left(text::trim(text_of(param(2))), 8);
    find_account(ledger, acode, "Diary for ");
    // The account's entries of this ledger in order 1 from its high end: newest first.
    table_ = "ac_dr";
    session().get(table_).set_order(ac_dr::by_account_date, true);
    // The ledger letter leads the key, so customer 123 is read under S, five blanks and 123, apart
    // from a supplier with the same code.
    pages_.reset({ledger + acode});
    show_page(0);
    return true;
}

std::optional<PagedPicker::Row> find_diary::row_of(db::Cursor& r) {
    // Entries the user may not see are passed over before they reach the list. This method and
    // diary_row use just the four columns named in the constructor; a further column has to be
    // added there too.
    if (!private_ok(app().user.who, r.text(ac_dr::dr_private), app().program.developer)) return std::nullopt;
    return Row{diary_row(app(), r), r.text(ac_dr::dr_code)};
}

// ---- app_diary_private

app_diary_private::app_diary_private()
    : Window("app_diary_private"),
      lst_users_((add<forms::Label>("lbl_hint", "Tick the users who may see this entry (none: every user)."),
                  add<forms::ListBox>("lst_users"))),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Private Diary Entry");
    set_modal(true);
    lst_users_.set_multi_select(true);
    lst_users_.set_visible_rows(12);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.on_click = [this] {
        std::string list;
        // Each ID takes exactly six characters so that the list can be cut up again: AB and CDE
        // ticked give AB with four blanks, then CDE with three. users_[i] stands on list row i +
        // 1.
        for (size_t i = 0; i < users_.size(); ++i)
            if (lst_users_.selected(static_cast<int>(i) + 1)) list += text::pad_right(users_[i], 6);
        return_value = Value(list);
        Release();
    };
    cmd_cancel_.on_click = [this] { Release(); };
}

bool app_diary_private::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool app_diary_private::Init() {
    frame::setup_display(*this);
    const std::string list = text_of(param(1));
    return_value = Value(list);  // Cancel hands the list back unchanged
    frame::use_list_font(app(), {&lst_users_});
    // This session ends with Init, so the IDs and names are copied out of it during the scan.
    db::DataSession users(app().environment());
    std::vector<std::string> rows;
    if (frame::has_table(users, "sys_us")) {
        users.open("sys_us").scan("", [&](db::Cursor& r) {
            // An archived user is left out of users_ and rows alike, which keeps their positions
            // equal.
            if (text::trim(r.text("us_archive")) == "Y") return true;
            users_.push_back(text::trim(r.text("us_who")));
            rows.push_back(text::pad_right(users_.back(), 8) + r.text("us_name"));
            return true;
        });
    }
    lst_users_.set_rows(rows);
    // A blank list stands for every user and is shown without ticks, so private_ok is asked only
    // when the list names someone. The rows must be set before they can be ticked.
    if (!text::trim(list).empty())
        for (size_t i = 0; i < users_.size(); ++i)
            if (private_ok(users_[i], list)) lst_users_.set_selected(static_cast<int>(i) + 1, true);
    return true;
}

void app_diary_private::Unload() { frame::update_form_data(*this); }

void register_office_windows(forms::Registry& r) {
    // The text is the name a window is opened by, as in the report window's call to find_driver,
    // so a renamed entry needs its callers changed as well.
    r.register_form_class<find_transaction>("find_transaction");
    r.register_form_class<find_diary>("find_diary");
    r.register_form_class<app_diary_private>("app_diary_private");
    r.register_form_class<app_diary_details>("app_diary_details");
    r.register_form_class<app_dispute>("app_dispute");
    r.register_form_class<app_vehicle_mileage>("app_vehicle_mileage");
    r.register_form_class<setup_driver>("setup_driver");
    r.register_form_class<find_driver>("find_driver");
    r.register_form_class<app_vehicle_mileage_report>("app_vehicle_mileage_report");
    register_app_record_lists(r);
}

}  // namespace acc::office
