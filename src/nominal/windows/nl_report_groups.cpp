// Report-group maintenance.
#include "nominal/windows/nl_report_groups.h"

#include <algorithm>

#include "data/tables_ac_fm.h"
#include "frame/report/report_run.h"
#include "frame/window/input_flags.h"
#include "nominal/nl_proc.h"
#include "nominal/internal/nl_report_group_store.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

using forms::Icon;

}  // namespace

// A kind's place in `kinds` is its stored number less one, so type 1 is `kinds[0]`; reordering the
// names would relabel groups already on file.
setup_nl_report_group::Codes setup_nl_report_group::report_codes() {
    Codes c{"N", {}, "Setup  -  P&L and Balance Sheet Report Group Codes", "Type"};
    for (int t = 1; t <= 5; ++t) c.kinds.push_back(account_type_name(t));
    return c;
}

// The three sections take the numbers 1 to 3 by their place here, and each name is exactly 9
// characters, the width the list rows give a kind.
setup_nl_report_group::Codes setup_nl_report_group::cash_flow_codes() {
    return {"F", {"Operating", "Investing", "Financing"}, "Setup  -  Cash Flow Statement Group Codes", "Section"};
}

setup_nl_report_group::setup_nl_report_group() : setup_nl_report_group("setup_nl_report_group", report_codes()) {}

// `codes_` is declared ahead of the controls in the class and so is built first; `lbl_type_` takes
// its heading from it, and the combo and list heading in the body rely on it too.
setup_nl_report_group::setup_nl_report_group(std::string window_name, Codes codes)
    : Window(std::move(window_name)),
      codes_(std::move(codes)),
      lbl_help1_(add<forms::Label>("lbl_help1", "To create a new report group, left click on the report group you wish to "
                                                "appear either above or below it,  then click on 'Insert Group'.")),
      list1_(add<forms::ListBox>("list1")),
      lbl_help2_(add<forms::Label>("lbl_help2", "Click on report group to edit or delete.")),
      lbl_code_(add<forms::Label>("lbl_code", "Code")),
      txt_code_(add<forms::TextBox>("txt_code", Value(std::string(8, ' ')))),
      lbl_title_(add<forms::Label>("lbl_title", "Name")),
      txt_title_(add<forms::TextBox>("txt_title", Value(std::string(30, ' ')))),
      lbl_type_(add<forms::Label>("lbl_type", codes_.kind_heading)),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      cbo_insert_(add<forms::ComboBox>("cbo_insert")),
      cmd_insert_(add<forms::Button>("cmd_insert", "Insert Group")),
      cmd_save_(add<forms::Button>("cmd_save", "  Save  ")),
      cmd_clear_(add<forms::Button>("cmd_clear", "  Clear  ")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_up_(add<forms::Button>("cmd_up", "Move Up")),
      cmd_down_(add<forms::Button>("cmd_down", "Move Down")),
      cmd_change_code_(add<forms::Button>("cmd_change_code", "Change Code")),
      cmd_print_(add<forms::Button>("cmd_print", "  Print    List ")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")),
      cmd_ok_(add<forms::Button>("cmd_ok", "   OK   ")) {
    uses_tables({"ac_cd"});
    set_key_preview(true);
    // The heading follows the row layout of load_list(): 8 for the code, 2 blanks, 30 for the
    // title, then the kind.
    list1_.set_heading("Code      Report Group Title            " + codes_.kind_heading);
    list1_.set_visible_width(59);
    txt_code_.set_format("!");
    txt_code_.set_max_length(8);
    txt_title_.set_max_length(30);
    // Items are added in kind order, so the combo's list index is the `cd_rate` value itself, and
    // 0 means nothing is chosen.
    for (int t = 1; t <= kinds(); ++t) cbo_type_.add_item(kind_name(t), Value(t));
    cbo_insert_.add_item("Insert before selected group", Value(1));
    cbo_insert_.add_item("Insert after selected group", Value(2));

    list1_.on_click = [this] { select(list1_.list_index()); };
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    // Runs its check only for a new group. It answers true even for a code in use; what holds such
    // a code back is the disabled Save button, which a free code enables again.
    txt_code_.on_valid = [this] {
        if (!inserting) return true;
        auto& c = txt_code_;
        const std::string v = text::trim(c.value().text());
        c.set_back_colour(v.empty() ? std::optional<forms::Colour>(frame::mandatory_colour) : std::nullopt);
        if (v.empty()) return true;
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the type letter and the code padded to 8, so "N" with "SALES" seeks "NSALES"
        // and three blanks. The same code under "F" is a different record.
        if (cd.seek_exact(codes_.letter + text::pad_right(v, 8))) {
            cmd_save_.set_enabled(false);
            app().message_box("Report code already in use, please use another.   ", "Invalid input", Icon::Exclamation);
            return true;
        }
        cmd_save_.set_enabled(true);
        return true;
    };
    // Unlike the code box, this one answers false while no kind is chosen. A read-only combo
    // passes, since index 0 is its normal state when no group is selected.
    cbo_type_.on_valid = [this] {
        auto& t = cbo_type_;
        if (t.read_only()) return true;
        const bool none = t.list_index() == 0;
        t.set_back_colour(none ? std::optional<forms::Colour>(frame::mandatory_colour) : std::nullopt);
        if (none)
            app().message_box("Please click on the down arrow to the right of the input field to select from the "
                              "list.   ",
                              "Input invalid.", Icon::Exclamation);
        return !none;
    };
    // Only a colour cue: save() takes any choice other than item 2 as "before".
    cbo_insert_.on_valid = [this] {
        auto& w = cbo_insert_;
        w.set_back_colour(inserting && w.list_index() == 0 ? std::optional<forms::Colour>(frame::mandatory_colour) : std::nullopt);
        return true;
    };
    cmd_insert_.on_click = [this] { insert_group(); };
    cmd_save_.on_click = [this] { save(); };
    // Reloading is the whole of Clear: it empties the inputs, drops the selection and gives up the
    // record lock.
    cmd_clear_.on_click = [this] { load_list(); };
    cmd_delete_.on_click = [this] { delete_group(); };
    cmd_up_.on_click = [this] { move(-1); };
    cmd_down_.on_click = [this] { move(1); };
    cmd_change_code_.on_click = [this] { change_code(); };
    cmd_print_.on_click = [this] {
        std::vector<std::string> rows;
        // 49 is 8 + 2 + 30 + 9, the code, title and kind; the padding and the position that end
        // each row stay off the printed list.
        for (const std::string& r : list1_.rows()) rows.push_back(text::left(r, 49));
        const auto n = static_cast<int>(rows.size());
        frame::print_list(ctx(), caption(), list1_.heading(), n, 49, rows);
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_ok_.on_click = [this] { ok(); };
}

bool setup_nl_report_group::Load() {
    frame::setup(*this);
    return true;
}

bool setup_nl_report_group::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    std::string title = app().company().app_nl + "  -  " + codes_.caption;
    if (!may_change()) title += "  (VIEW ONLY)";
    set_caption(title);
    frame::use_list_font(app(), {&list1_});
    load_list();
    return true;
}

void setup_nl_report_group::Unload() {
    frame::update_form_data(*this);
}

// Escape works as OK only while the title is read-only, that is, with no group open for edit or
// insertion, so it can't end a started edit.
bool setup_nl_report_group::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0 && txt_title_.read_only()) {
        ok();
        return true;
    }
    return false;
}

// Changing, inserting and renaming all hang on the right to add in the setup area; deleting has a
// right of its own.
bool setup_nl_report_group::may_change() const { return app().rights().may_add(company::Area::setup); }
bool setup_nl_report_group::may_delete() const { return app().rights().may_delete(company::Area::setup); }

// Brings the window back to its resting state: lock released, inputs blank and read-only, nothing
// selected, list read afresh. The other actions end here after a change, so a group must be
// clicked again before the next one.
void setup_nl_report_group::load_list() {
    db::Cursor& cd = session().get("ac_cd");
    cd.unlock_record();
    txt_code_.set_value(Value(std::string(8, ' ')));
    txt_title_.set_value(Value(std::string(30, ' ')));
    cbo_type_.set_list_index(0);
    cbo_insert_.set_list_index(0);
    for (forms::Control* c : inputs()) {
        c->set_read_only(true);
        c->set_back_colour(std::nullopt);
    }
    // Save must go off here, because select() and insert_group() read an enabled Save button as an
    // edit still to be saved.
    for (forms::Button* b : {&cmd_save_, &cmd_insert_, &cmd_clear_, &cmd_delete_, &cmd_up_, &cmd_down_, &cmd_change_code_})
        b->set_enabled(false);
    inserting = false;
    list1_.set_enabled(true);

    struct Row {
        int64_t position;
        std::string code, text;
    };
    std::vector<Row> rows;
    // A group of no known type is a group of expenses.
    mend_report_group_types(ctx(), family());
    cd.set_order(data::ac_cd::by_type_code);
    cd.scan(codes_.letter, [&](db::Cursor& r) {
        int type = static_cast<int>(r.integer("cd_rate"));
        if (type < 1 || type > kinds()) type = 1;
        // The position is kept as text; a blank one reads as 0 and sorts to the top.
        const std::string pos = r.text("cd_ncode1");
        rows.push_back({std::atoll(text::trim(pos).c_str()), r.text("cd_code"),
                        r.text("cd_code") + "  " + text::pad_right(text::left(r.text("cd_desc"), 30), 30) +
                            text::pad_right(kind_name(type), 9) + std::string(10, ' ') + pos});
        return static_cast<int>(rows.size()) < most_groups;
    });
    // The scan delivers code order and the sort is stable, so groups with equal positions stay in
    // code order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.position < b.position; });
    // The scroll position is taken before the rows are replaced and then held within the new list:
    // top row 40 with 12 rows left becomes 12, and an empty list gives 1.
    const int top = list1_.top_index();
    std::vector<std::string> texts;
    groups_.clear();
    for (auto& r : rows) {
        groups_.push_back({r.position, r.code});
        texts.push_back(std::move(r.text));
    }
    list1_.set_rows(std::move(texts));
    list1_.set_top_index(std::max(1, std::min(top, std::max(1, list1_.row_count()))));
    // With no rows there is nothing to click, so Insert has to be offered here. The values below
    // then serve as the neighbours of the first group.
    if (rows.empty() && may_change()) cmd_insert_.set_enabled(true);
    previous = 0;
    selected = 0;
    next = last_position;
    selected_code_.clear();
    selected_row_ = 0;
}

// The table is made current before the lock, as rec_lock() is given only the context and no
// cursor. An absent code answers false without a message.
bool setup_nl_report_group::lock_group(const std::string& code, const char* message) {
    db::Cursor& cd = session().select("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    if (!cd.seek_exact(codes_.letter + text::pad_right(code, 8))) return false;
    return frame::rec_lock(ctx(), message ? std::optional<std::string>(message) : std::nullopt);
}

// Makes a row the current group: saves a pending edit, notes the neighbouring positions for
// insert_group() and move(), locks the record, and only then fills the inputs.
void setup_nl_report_group::select(int row) {
    const int count = static_cast<int>(groups_.size());
    if (row < 1 || row > count || text::trim(group(row).code).empty()) return;
    const std::string code = group(row).code;
    if (cmd_save_.enabled() && may_change()) {
        save();
        // save() reloads the list and a changed code or position may have shifted the rows, so the
        // clicked group is found again by its code; row 0 means it is gone.
        for (row = static_cast<int>(groups_.size()); row > 0 && group(row).code != code; --row) {
        }
        if (row == 0) return;
    }
    const int rows = static_cast<int>(groups_.size());
    // The ends of the list borrow the ends of the range: 0 above the first row, `last_position`
    // below the last.
    previous = row > 1 ? group(row - 1).position : 0;
    selected = group(row).position;
    next = row < rows ? group(row + 1).position : last_position;
    if (previous == 0 && selected == 0) selected = last_position;
    selected_row_ = row;
    selected_code_ = code;
    cmd_up_.set_enabled(row > 1);
    cmd_down_.set_enabled(row < rows);
    // Without the lock the inputs are not filled or opened, and the move buttons just enabled are
    // switched off again.
    if (!lock_group(code, "Could not lock this report code record.")) {
        cmd_up_.set_enabled(false);
        cmd_down_.set_enabled(false);
        return;
    }
    db::Cursor& cd = session().get("ac_cd");
    txt_code_.set_value(Value(cd.text("cd_code")));
    txt_title_.set_value(Value(text::pad_right(text::left(cd.text("cd_desc"), 30), 30)));
    const int type = static_cast<int>(cd.integer("cd_rate"));
    // A kind out of range shows as no choice, which makes the combo's check ask for one.
    cbo_type_.set_list_index(type >= 1 && type <= kinds() ? type : 0);
    // The code box stays read-only: an existing code is changed through change_code() alone.
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_title_), static_cast<forms::Control*>(&cbo_type_)})
        c->set_read_only(!may_change());
    cmd_clear_.set_enabled(true);
    for (forms::Button* b : {&cmd_save_, &cmd_insert_, &cmd_change_code_}) b->set_enabled(may_change());
    cmd_delete_.set_enabled(may_delete());
}

void setup_nl_report_group::insert_group() {
    // The pending edit is saved first; the new group still goes beside the selected one.
    if (cmd_save_.enabled()) {
        // save() ends in load_list(), which resets these three to 0, 0 and `last_position`;
        // without the copies the new group would lose its place beside the selected one.
        const int64_t p = previous, s = selected, n = next;
        if (!save()) return;
        previous = p, selected = s, next = n;
    }
    // Save stays off until the code box's check finds the code free, and the list is disabled so
    // that the selection, and with it the insert position, can't change meanwhile.
    for (forms::Button* b : {&cmd_insert_, &cmd_save_, &cmd_delete_, &cmd_up_, &cmd_down_}) b->set_enabled(false);
    cmd_clear_.set_enabled(true);
    list1_.set_enabled(false);
    txt_code_.set_value(Value(std::string(8, ' ')));
    txt_title_.set_value(Value(std::string(30, ' ')));
    cbo_type_.set_list_index(0);
    cbo_insert_.set_list_index(1);
    for (forms::Control* c : inputs()) c->set_read_only(false);
    inserting = true;
    app().set_focus(txt_code_);
}

// Writes the inputs as a new group or over the selected one, then reloads. On false nothing is
// reloaded, so the typed values remain on screen.
bool setup_nl_report_group::save() {
    const std::string code = text::trim(txt_code_.value().text());
    if (code.empty()) {
        app().message_box("Can not save, you need to enter a report group code.  ", "Invalid input", Icon::Stop);
        return false;
    }
    const ReportGroup g{code, text::rtrim(text_of(txt_title_.value())), cbo_type_.list_index()};
    if (inserting) {
        const bool before = cbo_insert_.list_index() != 2;
        // With neighbours at 2000 and 5000 and the selected group at 3000, "before" gives 2500 and
        // "after" 4000. Between 10 and 11 the halves round down to 10, a tie that the list settles
        // by code.
        const int64_t position = before ? (selected - previous) / 2 + previous : (next - selected) / 2 + selected;
        add_report_group(ctx(), g, position, family());
        inserting = false;
    } else {
        // The record is named by the code it was selected under, while `g` carries the code now in
        // the box; that difference is how a rename reaches the store.
        const frame::Result<bool> saved = update_report_group(ctx(), selected_code_, g, family());
        if (!saved) {
            app().message_box(saved.reason(), "Record locked", Icon::Exclamation);
            return false;
        }
    }
    session().get("ac_cd").unlock_record();
    load_list();
    return true;
}

// Swaps two positions: with rows at 1000 and 2000, moving the second up gives it 1000 and its
// neighbour 2000. No other group is touched.
void setup_nl_report_group::move(int direction) {
    const int other = selected_row_ + direction;
    if (selected_code_.empty() || other < 1 || other > static_cast<int>(groups_.size())) return;
    const std::string other_code = group(other).code;
    // Read from the list and not from `selected`, which select() may have set to `last_position`.
    const int64_t here = group(selected_row_).position;
    set_report_positions(ctx(), {{selected_code_, direction < 0 ? previous : next}, {other_code, here}}, family());
    load_list();
}

void setup_nl_report_group::delete_group() {
    if (selected_code_.empty()) return;
    if (app().message_box("Do you really want to delete this report group code?  ", "Confirm", Icon::Question,
                          forms::Buttons::YesNo) != forms::Answer::Yes)
        return;
    delete_report_group(ctx(), selected_code_, family());
    load_list();
}

// Anything but non-blank text from the dialog counts as cancelled. The new code goes through
// save(), so the title and type shown are written along with it.
void setup_nl_report_group::change_code() {
    if (selected_code_.empty()) return;
    const Value v = app().call("setup_nl_report_group_code", {Value(selected_code_)});
    if (v.kind() != Value::Kind::Text || text::trim(v.text()).empty()) return;
    txt_code_.set_value(Value(text::pad_right(text::trim(v.text()), 8)));
    save();
}

void setup_nl_report_group::ok() {
    if (may_change()) {
        // An editable title means a group is open; if it can't be saved the window stays open. The
        // save also refreshes `groups_`, so the count below must come after it.
        if (!txt_title_.read_only() && !save()) return;
        const int n = static_cast<int>(groups_.size());
        // Splits the range into n + 1 gaps: 3 groups give a step of 25,000,000. The added one also
        // keeps an empty list from dividing by zero.
        const int64_t step = (2 * last_position + (n + 1)) / (2 * (n + 1));  // rounded half up
        std::vector<std::string> codes;
        for (const Group& g : groups_) codes.push_back(g.code);
        // The renumbering sits in the loop's initialiser and so runs once; the passes only show
        // one message for each group it could not update. The window closes all the same.
        for (size_t i = 0, held = renumber_report_groups(ctx(), codes, step, family()).size(); i < held; ++i)
            app().message_box("Could not update a report group record, it's locked by another form or user.  Report "
                              "groups might not print in the correct order.",
                              "Record locked", Icon::Exclamation);
    }
    Release();
}

}  // namespace acc::nominal
