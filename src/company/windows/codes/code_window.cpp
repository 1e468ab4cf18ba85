// The code maintenance window shared by the code tables of `ac_cd`, its change-code
// window and the look-up of the tables that hold a code.
#include "company/windows/codes/code_window.h"

#include "company/windows/company_details.h"
#include "company/company_record.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/unique_records.h"
#include "frame/report/report_run.h"
#include "frame/window/window_setup.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {
// Init adds this to the caption, and print passes the caption on, so a list printed by a view-only
// user carries it too.
constexpr const char* view_only = "  (VIEW ONLY)";
}

// A value that is neither a number nor text, such as null, gives nothing rather than 0, so a
// caller can tell a missing number from a typed zero.
std::optional<Decimal> typed_number(const Value& v) {
    if (v.kind() == Value::Kind::Number) return v.number();
    if (v.kind() == Value::Kind::Text) return Decimal::try_parse(v.text());
    return std::nullopt;
}

// ---- The window.

CodeWindow::CodeWindow(std::string name, CodeType type)
    : Window(std::move(name)),
      type_(std::move(type)),
      lbl_list_title_(type_.list_title.empty() ? nullptr : &add<forms::Label>("lbl_list_title", type_.list_title)),
      lst_codes_(add<forms::ListBox>("lst_codes")),
      lbl_hint_(add<forms::Label>("lbl_hint", type_.hint)),
      lbl_code_(add<forms::Label>("lbl_code", "Code")),
      txt_code_(add<forms::TextBox>("txt_code")),
      cmd_find_code_(type_.code_finder ? &add<forms::Button>("cmd_find_code", "F") : nullptr),
      lbl_name_(add<forms::Label>("lbl_name", "Name")),
      txt_name_(add_detail<forms::TextBox>("txt_name", "cd_desc", 30)),
      current_type_(type_.type) {
    // The initialisers above read type_ and not the parameter, which has been moved from by then.
    uses_tables({"ac_cd"});
    set_caption(type_.caption);
    set_key_preview(true);
    lst_codes_.set_heading(type_.heading);
    lst_codes_.set_column_widths({10, type_.row_width});
    lst_codes_.on_click = [this] { select_row(lst_codes_, lst_codes_.list_index(), type_.type); };
    lst_codes_.on_mouse_enter = [this] {
        if (lst_codes_.enabled() && runtime().front() == this) runtime().set_focus(lst_codes_);
    };
    txt_code_.set_format("!");
    txt_code_.set_max_length(8);
    txt_code_.on_valid = [this] {
        // A selected code sits read-only in this box and would find its own record in the table,
        // so it must not be tested as a new one.
        if (!txt_code_.read_only()) check_code();
        // The focus may leave the box even with a bad code; the mark and the disabled Save hold
        // the user back instead.
        return true;
    };
    if (cmd_find_code_) {
        cmd_find_code_->set_enabled(false);
        cmd_find_code_->on_click = [this] { find_code(); };
    }
}

// The buttons come after every detail box, the code table's own included.
void CodeWindow::add_buttons() {
    // Load makes the buttons, not the constructor, because a derived constructor adds its own
    // boxes after the base one has finished. Until then the button pointers are null.
    cmd_ok_ = &add<forms::Button>("cmd_ok", "OK");
    cmd_ok_->on_click = [this] {
        ask_and_save();
        Release();
    };
    cmd_new_ = &add<forms::Button>("cmd_new", type_.new_caption);
    cmd_new_->on_click = [this] { start_new(); };
    cmd_delete_ = &add<forms::Button>("cmd_delete", type_.delete_caption);
    cmd_delete_->on_click = [this] { delete_code(); };
    cmd_save_ = &add<forms::Button>("cmd_save", "Save");
    cmd_save_->on_click = [this] {
        if (cmd_save_->enabled()) save_data();
    };
    cmd_clear_ = &add<forms::Button>("cmd_clear", "Clear");
    // Clear drops the edits without a question and gives up the record lock, both through
    // load_data.
    cmd_clear_->on_click = [this] { load_data(); };
    cmd_help_ = &add<forms::Button>("cmd_help", "Help");
    cmd_help_->on_click = [this] { runtime().open("app_help"); };
    if (!type_.change_window.empty()) {
        cmd_change_ = &add<forms::Button>("cmd_change", "Change Code");
        cmd_change_->on_click = [this] { change_code(); };
    }
    cmd_print_ = &add<forms::Button>("cmd_print", "Print   List");
    cmd_print_->on_click = [this] { print(); };
    if (type_.copy_from) {
        cmd_copy_ = &add<forms::Button>("cmd_copy", "Copy From");
        cmd_copy_->on_click = [this] { copy_from(); };
    }
}

// Editing, New, Copy From and Change Code all hang on the right to add in the type's area; Delete
// has a right of its own.
bool CodeWindow::may_change() const { return app().rights().may_add(type_.rights_area); }
bool CodeWindow::may_delete() const { return app().rights().may_delete(type_.rights_area); }

bool CodeWindow::Load() {
    // The test keeps a second Load from adding the buttons twice.
    if (!cmd_ok_) add_buttons();
    frame::setup(*this);
    // A table this company does not have is passed over, but one that exists and can not be opened
    // stops the window. A code table must therefore name its extra tables before Load.
    for (const std::string& t : extra_tables)
        if (frame::has_table(session(), t) && frame::open_data(ctx(), t) != 0) return false;
    // Opening the extra tables may have made another table the current one.
    session().select("ac_cd");
    return true;
}

bool CodeWindow::Init() {
    frame::setup_display(*this);
    if (app().rights().view_only(type_.rights_area)) set_caption(caption() + view_only);
    // Copy From is set here once; load_data leaves it as it is.
    if (cmd_copy_) cmd_copy_->set_enabled(may_change());
    load_data();
    return true;
}

bool CodeWindow::QueryUnload() {
    // Closing offers to save like OK does, and the close goes ahead whichever answer is given.
    ask_and_save();
    return true;
}

void CodeWindow::Unload() {
    frame::update_form_data(*this);
    for (const std::string& t : extra_tables) frame::close_data(ctx(), t);
}

bool CodeWindow::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    // Esc closes while nothing is open for editing and does nothing while a code is.
    if (!editing()) {
        ask_and_save();
        Release();
    }
    return true;
}

// The name box doubles as the flag for an open code: load_data locks it, select_row opens it for a
// user who may change, and start_new opens it. A view-only selection leaves it locked, so Esc
// still closes the window there. A hook that changed its read-only state would upset Esc, New and
// the save question.
bool CodeWindow::editing() const { return !txt_name_.read_only(); }

// A number or null in a box comes back as an empty text, so a numeric box must not be bound with
// add_detail; its value goes to the record through write_more.
std::string CodeWindow::box_text(const forms::Control& box) {
    const Value& v = box.value();
    return v.kind() == Value::Kind::Text ? v.text() : std::string();
}

// check_code and save_data both take the code from here, so the key tested is the key written. The
// eight blanks load_data puts in the box count as no code.
std::string CodeWindow::code_text() const { return text::upper(text::trim(box_text(txt_code_))); }

// The set and the colour change together; setting the colour alone would leave marked() with the
// old answer.
void CodeWindow::mark(forms::Control& box, bool mandatory) {
    if (mandatory)
        marked_.insert(&box);
    else
        marked_.erase(&box);
    box.set_back_colour(mandatory ? frame::mandatory_colour : frame::normal_colour);
}

bool CodeWindow::marked(const forms::Control& box) const { return marked_.count(&box) > 0; }

std::string CodeWindow::list_row(db::Cursor& c) {
    // A code stored at 8 characters plus the two blanks fills the first column of 10, so the
    // description starts at the second.
    return c.text("cd_code") + "  " + text::pad_right(c.text("cd_desc"), static_cast<size_t>(type_.row_width));
}

// A snapshot to compare with loaded_state_; the values are joined in control order, which has to
// be the same both times.
std::string CodeWindow::detail_state() const {
    std::string s;
    // Every input but the code box, as text (what the user may have changed).
    for_each_control([&](forms::Control& c) {
        if (!c.is_input() || c.kind() == forms::ControlKind::ListBox || &c == &txt_code_) return;
        const Value& v = c.value();
        s += v.kind() == Value::Kind::Text ? v.text() : v.is_null() ? std::string() : v.to_display();
        // The separator keeps neighbouring boxes apart: "ab" and "c" would otherwise give the same
        // text as "a" and "bc", and moving a letter between them would go unnoticed.
        s += '\x1e';
    });
    return s;
}

// Back to browsing, with nothing selected. Init, Clear and every successful save, delete or change
// of code end here. It uses the buttons without testing them, so Load must have run first.
void CodeWindow::load_data() {
    db::Cursor& c = cd();
    c.unlock_record();
    selected_ = 0;
    new_record_ = false;
    txt_code_.set_value(Value(std::string(8, ' ')));
    txt_code_.set_read_only(true);
    for (const Detail& d : details_) {
        d.control->set_value(Value(std::string(static_cast<size_t>(d.width), ' ')));
        d.control->set_read_only(true);
    }
    clear_more();
    open_more(false, false);
    for (forms::Button* b : {cmd_delete_, cmd_save_, cmd_clear_}) b->set_enabled(false);
    if (cmd_change_) cmd_change_->set_enabled(false);
    cmd_new_->set_enabled(may_change());
    // A window with two types may have left the other letter here after a selection.
    current_type_ = type_.type;
    fill_lists();
    if (is_open()) runtime().set_focus(front_list());
    // Taken last, when the hooks have emptied their own boxes, so the empty window does not count
    // as edited.
    loaded_state_ = detail_state();
}

void CodeWindow::fill_lists() { fill_list(lst_codes_, type_.type); }

void CodeWindow::fill_list(forms::ListBox& list, const std::string& type) {
    fill_lists_by(type, {&list}, [&](db::Cursor&) { return &list; });
}

void CodeWindow::fill_lists_by(const std::string& type, const std::vector<forms::ListBox*>& lists,
                               const std::function<forms::ListBox*(db::Cursor&)>& which) {
    db::Cursor& c = cd();
    std::map<forms::ListBox*, std::vector<std::string>> rows;
    for (forms::ListBox* list : lists) {
        list->set_enabled(true);
        list_codes_[list].clear();
        // This makes an empty entry for each list. A list without matching rows is then still
        // emptied below, and rows.size() gives the number of lists from the start.
        rows[list];
    }
    size_t full = 0;
    c.set_order(data::ac_cd::by_type_code);
    c.scan(type, [&](db::Cursor& r) {
        forms::ListBox* list = which(r);
        auto it = list ? rows.find(list) : rows.end();
        // A row is skipped when `which` names no list, names one not asked for, or names one that
        // already has 1000 rows. With two lists, the scan goes on past the first one's 1000 until
        // the second is full too or the rows run out.
        if (it == rows.end() || it->second.size() >= 1000) return true;
        it->second.push_back(list_row(r));
        // Pushed in step with the row text, so row n of the list and entry n - 1 here are the same
        // code.
        list_codes_[list].push_back(r.text("cd_code"));
        if (it->second.size() == 1000) ++full;
        return full < rows.size();  // on until every list is full
    });
    for (forms::ListBox* list : lists) {
        const int top = list->top_index();
        list->set_rows(std::move(rows[list]));
        list->set_top_index(top);
        // Rows count from 1, so 0 means that no row is chosen.
        list->set_list_index(0);
    }
}

// Row 1 is entry 0. Row 0, a row past the end or a list never filled gives an empty text, which
// select_row takes as nothing to select.
std::string CodeWindow::list_code(const forms::ListBox& list, int row) const {
    auto it = list_codes_.find(&list);
    if (it == list_codes_.end() || row < 1 || row > static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<size_t>(row - 1)];
}

void CodeWindow::select_row(forms::ListBox& list, int row, const std::string& type) {
    if (row < 1 || row > list.row_count()) return;
    // Copied before the save below, which refills the lists and could put another code on this
    // row.
    const std::string code = list_code(list, row);
    if (text::trim(code).empty()) return;
    if (editing() && may_change() && cmd_save_->enabled() && detail_state() != loaded_state_) {
        // No discards the edits and goes on to the clicked code; a save that is refused stays with
        // the open one.
        if (app().message_box(type_.ok_question, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) ==
            forms::Answer::Yes) {
            if (!save_data()) return;
        }
    }
    db::Cursor& c = cd();
    session().select("ac_cd");
    c.set_order(data::ac_cd::by_type_code);
    // A code deleted by another session since the list was filled is no longer found, and the
    // click does nothing.
    if (!c.seek_exact(code_key(type, code))) return;
    // Only a user who may change the code takes its lock.
    if (may_change()) {
        // A failed lock leaves before any box is overwritten.
        if (!frame::rec_lock(ctx(), type_.lock_message)) return;
    } else {
        c.unlock_record();
    }
    selected_ = c.recno();
    current_type_ = type;
    new_record_ = false;
    txt_code_.set_read_only(true);
    mark(txt_code_, false);
    txt_code_.set_value(Value(c.text("cd_code")));
    for (const Detail& d : details_) {
        d.control->set_read_only(!may_change());
        // With a width, the text is padded to it: "Sales" in the name box of 30 becomes 5 letters
        // and 25 blanks. Width 0 shows the field as it is.
        d.control->set_value(Value(d.width > 0 ? text::pad_right(c.text(d.field), static_cast<size_t>(d.width))
                                               : c.text(d.field)));
    }
    show_record(c);
    open_more(may_change(), false);
    // The hooks are handed the shared cursor and may move it, so the selected record is made
    // current again after each of them.
    c.go(selected_);
    cmd_save_->set_enabled(may_change());
    cmd_new_->set_enabled(may_change());
    cmd_clear_->set_enabled(true);
    if (cmd_change_) cmd_change_->set_enabled(may_change() && change_guard(c));
    c.go(selected_);
    cmd_delete_->set_enabled(may_delete() && delete_guard(c));
    c.go(selected_);
    if (may_change()) runtime().set_focus(txt_name_);
    // It runs after the buttons are set, so a code table can overrule them here.
    after_select(c);
    c.go(selected_);
    // Values the hooks put in the boxes belong to the loaded state and do not count as the user's
    // edits.
    loaded_state_ = detail_state();
}

void CodeWindow::start_new() {
    // New saves the open code without asking. If that save is refused, the user stays with the
    // code and nothing is cleared.
    if (cmd_save_->enabled() && editing()) {
        if (!save_data()) return;
    }
    cd().unlock_record();
    selected_ = 0;
    // Save and New stay off until check_code accepts a code.
    for (forms::Button* b : {cmd_new_, cmd_delete_, cmd_save_}) b->set_enabled(false);
    if (cmd_change_) cmd_change_->set_enabled(false);
    cmd_clear_->set_enabled(true);
    // Filling the lists, as load_data does, enables it again.
    front_list().set_enabled(false);
    mark(txt_code_, false);
    txt_code_.set_value(Value(std::string()));
    txt_code_.set_read_only(false);
    for (const Detail& d : details_) {
        d.control->set_value(Value(std::string()));
        d.control->set_read_only(false);
    }
    clear_more();
    open_more(true, true);
    new_record_ = true;
    runtime().set_focus(first_new_box ? *first_new_box : txt_code_);
}

bool CodeWindow::check_code() {
    mark(txt_code_, false);
    const std::string code = code_text();
    if (code.empty()) {
        mark(txt_code_, true);
        cmd_save_->set_enabled(false);
        return false;
    }
    db::Cursor& c = cd();
    c.set_order(data::ac_cd::by_type_code);
    // The key includes the type letter, so the same code under another type is no clash.
    if (c.seek_exact(code_key(current_type_, code))) {
        mark(txt_code_, true);
        cmd_save_->set_enabled(false);
        app().message_box(type_.in_use_message, "Invalid input", type_.in_use_icon);
        return false;
    }
    // With New on again, a click on it saves this new code and starts the next one.
    cmd_new_->set_enabled(may_change());
    cmd_save_->set_enabled(may_change());
    return true;
}

bool CodeWindow::save_data() {
    const std::string code = code_text();
    if (code.empty()) {
        app().message_box(type_.empty_message, type_.empty_title, type_.empty_icon);
        return false;
    }
    if (!new_record_ && selected_ == 0) return false;
    CodeSave s;
    s.type = current_type_;
    s.code = code;
    // Record number 0 asks for a new record; any other number is the one to overwrite.
    s.recno = new_record_ ? 0 : selected_;
    for (const Detail& d : details_) s.values.push_back({d.field, Value(box_text(*d.control))});
    // The code table's values go after the text details, into the same save.
    write_more(s.values, new_record_);
    s.diary = diary_note(new_record_);
    const frame::Result<int64_t> saved = save_code(ctx(), s, type_.in_use_message);
    if (!saved) {
        // The message handed to save_code comes back as the reason when the code is taken, so
        // comparing the texts tells this case from the others. Here the code box is marked as
        // well; in both cases the typed details stay for correction.
        if (saved.reason() == type_.in_use_message) {
            mark(txt_code_, true);
            cmd_save_->set_enabled(false);
            app().message_box(type_.in_use_message, "Invalid input", type_.in_use_icon);
            return false;
        }
        app().message_box(saved.reason(), "Invalid input", forms::Icon::Stop);
        return false;
    }
    new_record_ = false;
    load_data();
    // The window has been reset by now, so the hook finds no selected code and empty boxes.
    after_write();
    return true;
}

void CodeWindow::delete_code() {
    if (selected_ == 0) return;
    if (app().message_box(type_.delete_question, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    // The namespace has to be named, since the member of the same name would be found first.
    const frame::Result<bool> done = company::delete_code(ctx(), selected_, code_uses(), type_.noun);
    if (!done) {
        app().message_box(done.reason(), "Delete not possible", forms::Icon::Exclamation);
        return;
    }
    load_data();
    after_write();
}

void CodeWindow::change_code() {
    if (selected_ == 0) return;
    db::Cursor& c = cd();
    if (!c.go(selected_)) return;
    const std::string old_code = c.text("cd_code");
    // A code the company's records hold keeps its code: those records would lose it.
    if (auto table = code_used_in(ctx(), code_uses(), old_code)) {
        app().message_box("This " + type_.noun + " code is in use (" + *table + ") and can not be changed.  ",
                          "Change not possible", forms::Icon::Exclamation);
        return;
    }
    // The window hands back the new code padded to 8 characters, or an empty text on Cancel, in
    // which case the selection stays as it was.
    const Value got = runtime().call(type_.change_window, {Value(old_code), Value(current_type_)});
    const std::string new_code =
        got.kind() == Value::Kind::Text ? text::upper(text::trim(got.text())) : std::string();
    if (new_code.empty()) return;
    const frame::Result<bool> done =
        company::change_code(ctx(), selected_, current_type_, new_code, code_uses(), type_.noun, type_.in_use_message);
    if (!done) {
        if (done.reason() == type_.in_use_message)
            app().message_box(done.reason(), "Invalid input", type_.in_use_icon);
        else
            app().message_box(done.reason(), "Change not possible", forms::Icon::Exclamation);
        return;
    }
    load_data();
    after_write();
}

void CodeWindow::print() {
    const auto& list = lst_codes_;
    std::vector<std::string> lines(list.rows().begin(), list.rows().end());
    // This prints the rows as shown in the main list, so no more than the 1000 it holds.
    frame::print_list(ctx(), caption(), list.heading(), static_cast<int>(lines.size()), 89, lines);
}

void CodeWindow::copy_from() {
    const Value picked = runtime().call("find_company");
    const std::string chosen = picked.kind() == Value::Kind::Text ? picked.text() : std::string();
    if (text::trim(chosen).empty()) return;
    // The chosen company comes as one text: characters 1 to 8 are the code, 9 to 48 the name and
    // the rest the path. A text of just 8 characters gives an empty name and path.
    const std::string code = text::trim(text::left(chosen, 8));
    const std::string name = chosen.size() > 8 ? text::trim(chosen.substr(8, 40)) : std::string();
    const std::string path = chosen.size() > 48 ? text::trim(chosen.substr(48)) : std::string();
    const CompanyPaths paths = company_paths(app().program.base_path, code, path);
    copy_codes_from(ctx(), type_.type, paths.data, paths.reports, name);
    load_data();
}

void CodeWindow::ask_and_save() {
    // Nothing is asked when there is nothing Save could write: no right to change, Save off, no
    // code open, or a code marked as wrong.
    if (!may_change() || !cmd_save_->enabled() || !editing() || marked(txt_code_)) return;
    if (app().message_box(type_.ok_question, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) ==
        forms::Answer::Yes)
        save_data();
}

// ---- The change-code window.

CodeChangeWindow::CodeChangeWindow(std::string name, std::string type, std::string in_use_message)
    : Window(std::move(name)),
      type_(std::move(type)),
      in_use_(std::move(in_use_message)),
      lbl_old_(add<forms::Label>("lbl_old", "Code")),
      txt_old_(add<forms::TextBox>("txt_old")),
      lbl_new_(add<forms::Label>("lbl_new", "New code")),
      txt_new_(add<forms::TextBox>("txt_new")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"ac_cd"});
    set_caption("Change Code");
    set_modal(true);
    txt_old_.set_read_only(true);
    txt_new_.set_format("!");
    txt_new_.set_max_length(8);
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] { this->ok(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool CodeChangeWindow::Load() {
    frame::setup(*this);
    return true;
}

bool CodeChangeWindow::Init() {
    frame::setup_display(*this);
    // Set before the user can do anything, so closing the window by any way but OK hands back an
    // empty text.
    return_value = Value(std::string());
    if (param_count() >= 1 && param(1).kind() == Value::Kind::Text) txt_old_.set_value(param(1));
    // The letter passed by the caller replaces the constructor's, so the test in ok() looks among
    // the codes of the selected type.
    if (param_count() >= 2 && param(2).kind() == Value::Kind::Text && !param(2).text().empty()) type_ = param(2).text();
    runtime().set_focus(txt_new_);
    return true;
}

void CodeChangeWindow::ok() {
    const Value& v = txt_new_.value();
    const std::string code = v.kind() == Value::Kind::Text ? text::upper(text::trim(v.text())) : std::string();
    // OK with an empty box counts as Cancel.
    if (code.empty()) {
        return_value = Value(std::string());
        Release();
        return;
    }
    db::Cursor& c = session().get("ac_cd");
    c.set_order(data::ac_cd::by_type_code);
    // A code of more than 8 characters gets the same refusal as a used one. Typing the old code
    // again is refused too, as its record is still in the table. The window stays open for another
    // try.
    if (code.size() > 8 || c.seek_exact(code_key(type_, code))) {
        app().message_box(in_use_, "Invalid input", forms::Icon::Stop);
        return;
    }
    // Padded to the stored width: "ab" is handed back as "AB" and six blanks, which change_code
    // trims again.
    return_value = Value(text::pad_right(code, 8));
    Release();
}

void CodeChangeWindow::Unload() { frame::update_form_data(*this); }

}  // namespace acc::company
