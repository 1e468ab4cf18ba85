// The stock adjustment reasons' maintenance window and picker.
#include "stock/windows/setup_sc_adjustment.h"

#include "company/windows/codes/code_tables.h"
#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "stock/sc_codes.h"

namespace acc::stock {

namespace {

// Describes the reason codes to the general code window: their type letter "K", the texts and the
// names of related windows. The heading is spaced to match list_row: an 8 character code, two
// spaces and 30 characters of reason put the account 40 characters in.
company::CodeType reason_type() {
    company::CodeType t;
    t.type = "K";
    t.window = "setup_sc_adjustment";
    t.caption = "Setup  -  Stock Adjustment Reason Codes";
    t.hint = "Click on the adjustment reason code to select.";
    t.heading = "Code      Reason                        Account";
    t.lock_message = "Could not lock this stock adjustment reason record.";
    t.in_use_message = reason_in_use_message;
    t.empty_message = reason_empty_message;
    t.empty_icon = forms::Icon::Stop;
    t.delete_question = "Delete this stock adjustment reason code?  ";
    t.ok_question = "Save stock adjustment code?  ";
    t.new_caption = "New Code";
    t.delete_caption = "Delete Code";
    t.noun = "stock adjustment reason";
    t.change_window = "setup_sc_adjustment_code";
    t.copy_from = false;
    t.row_width = 30;
    return t;
}

}  // namespace

// Adds to the general code window the one thing special to a reason, its nominal account, with a
// find button, a name and a note.
setup_sc_adjustment::setup_sc_adjustment()
    : CodeWindow("setup_sc_adjustment", reason_type()),
      lbl_account_(add<forms::Label>("lbl_account", " A/c")),
      txt_account_(add<forms::TextBox>("txt_account")),
      cmd_find_account_(add<forms::Button>("cmd_find_account", "F")),
      lbl_account_name_(add<forms::Label>("lbl_account_name", "")),
      lbl_account_note_(add<forms::Label>("lbl_account_note", "(usually an expense account)")) {
    lst_codes_.set_column_widths({});
    lbl_name_.set_caption("Reason");
    txt_account_.set_format("!");
    txt_account_.set_max_length(8);
    // The box is read-only while no record is open for change, and leaving it then must not run
    // the check.
    txt_account_.on_valid = [this] {
        if (!txt_account_.read_only()) check_account();
        return true;
    };
    // Passes the focus on from a box that can't be typed in. The pointer is tested because this
    // handler is set before Load has run.
    txt_account_.on_got_focus = [this] {
        if (txt_account_.read_only() && cmd_save_) runtime().set_focus(*cmd_save_);
    };
    cmd_find_account_.on_click = [this] { find_account(); };
    // nl_ac is what check_account searches, and the default account for a new reason is a setting
    // of ac_st.
    extra_tables = {"ac_st", "nl_ac"};
}

// The base Load comes first because the button pointers are used below without a test. The
// handlers are then set to this class's own, which go through the reason functions and their
// in-use rules.
bool setup_sc_adjustment::Load() {
    if (!CodeWindow::Load()) return false;
    cmd_delete_->on_click = [this] { delete_selected(); };
    cmd_change_->on_click = [this] { change_selected(); };
    return true;
}

bool setup_sc_adjustment::Init() {
    lbl_account_.set_caption(nominal::nl_short_name(app()) + " A/c");
    return CodeWindow::Init();
}

std::string setup_sc_adjustment::typed_account() const { return text::upper(text::trim(box_text(txt_account_))); }

// Turns the internal account code stored in the record into the number the user knows. A blank
// code gives an empty text without a lookup.
std::string setup_sc_adjustment::visible(const std::string& ncode) const {
    if (text::trim(ncode).empty()) return {};
    return text::trim(nominal::get_nl_accno(ctx(), ncode));
}

std::string setup_sc_adjustment::list_row(db::Cursor& cd) {
    return cd.text("cd_code") + "  " + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) +
           text::pad_right(visible(text::left(cd.text("cd_ncode1"), 8)), 8);
}

// The box is filled with 8 spaces, which typed_account trims to nothing, so a cleared box counts
// as having no account.
void setup_sc_adjustment::clear_more() {
    txt_account_.set_value(Value(std::string(8, ' ')));
    lbl_account_name_.set_caption("");
    mark(txt_account_, false);
}

// Fills only the number. The account's name follows from after_select, which runs check_account.
void setup_sc_adjustment::show_record(db::Cursor& cd) {
    txt_account_.set_value(Value(text::pad_right(visible(text::left(cd.text("cd_ncode1"), 8)), 8)));
    mark(txt_account_, false);
}

// Called with is_new false it only opens or closes the account controls, leaving the shown account
// alone.
void setup_sc_adjustment::open_more(bool open, bool is_new) {
    txt_account_.set_read_only(!open);
    cmd_find_account_.set_enabled(open);
    if (!is_new) return;
    // A new reason is offered the company's adjustments account.
    const std::string def = text::left(frame::read_setting(ctx(), data::ac_st::sc_adjustment_account), 8);
    txt_account_.set_value(Value(visible(def)));
    // The default goes through the same check as typed input, so its name is shown and a setting
    // that names no account on file is flagged at once.
    check_account();
}

void setup_sc_adjustment::after_select(db::Cursor&) { check_account(); }

// An empty account is accepted. Anything else must be found in nl_ac, and while that table is not
// open each typed account counts as not found.
void setup_sc_adjustment::check_account() {
    mark(txt_account_, false);
    lbl_account_name_.set_caption("");
    const std::string code = typed_account();
    if (!code.empty()) {
        std::optional<std::string> found;
        if (session().is_open("nl_ac")) {
            db::Cursor& ac = session().get("nl_ac");
            ac.set_order(data::nl_ac::by_number);
            // Account numbers are padded on the right for the search, so "4000" is sought as
            // "4000" and four spaces.
            if (ac.seek_exact(text::pad_right(code, 8))) found = text::trim(ac.text("ac_desc"));
        }
        lbl_account_name_.set_caption(found ? *found : account_not_found);
        mark(txt_account_, !found);
    }
    check_ok();
}

// Does nothing outside an edit, leaving the Save button as it is. A code box open for typing means
// a new reason, which needs a code that is filled in and unmarked; a stored reason has its code
// already, so only the right to change and the account count.
void setup_sc_adjustment::check_ok() {
    if (!editing()) return;
    const bool is_new = !txt_code_.read_only();
    const bool code_ok = !is_new || (!code_text().empty() && !marked(txt_code_));
    cmd_save_->set_enabled(may_change() && code_ok && !marked(txt_account_));
}

// Adds the Save rule to the base check, whose answer is returned unchanged.
bool setup_sc_adjustment::check_code() {
    const bool ok = CodeWindow::check_code();
    check_ok();
    return ok;
}

// A picker closed without a choice gives no text, and the account then stays as it was.
void setup_sc_adjustment::find_account() {
    const Value got = runtime().call("find_nominal", {Value("1")});
    const std::string code = got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
    if (code.empty()) return;
    txt_account_.set_value(Value(code));
    check_account();
    runtime().set_focus(*cmd_save_);
}

bool setup_sc_adjustment::save_data() {
    ReasonCode r{code_text(), text::trim(box_text(txt_name_)), typed_account()};
    auto done = save_adjust_reason(ctx(), r, new_record_);
    if (!done) {
        // The failed save is traced to its box by comparing the message text, so
        // save_adjust_reason has to return these same constants for the box to be marked.
        if (done.reason() == reason_in_use_message) mark(txt_code_, true);
        if (done.reason() == account_not_found) mark(txt_account_, true);
        check_ok();
        app().message_box(done.reason(), r.code.empty() ? "Input required" : "Invalid input",
                          r.code.empty() ? forms::Icon::Stop : forms::Icon::Exclamation);
        return false;
    }
    // Cleared only after a successful save, so that a second try after a refusal is still saved as
    // a new record.
    new_record_ = false;
    load_data();
    return true;
}

// A selection of 0 means that no code is chosen. The list is loaded again only after a successful
// delete.
void setup_sc_adjustment::delete_selected() {
    if (selected_ == 0) return;
    if (app().message_box(code_type().delete_question, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    auto r = delete_adjust_reason(ctx(), code_text());
    if (!r) {
        app().message_box(r.reason(), "Delete not possible", forms::Icon::Exclamation);
        return;
    }
    load_data();
}

void setup_sc_adjustment::change_selected() {
    if (selected_ == 0) return;
    const std::string old_code = code_text();
    // Tested before the user is asked for a new code, so that nobody types one for a reason that
    // can't be changed. The message names the place of use.
    if (auto where = adjust_reason_in_use(ctx(), old_code)) {
        app().message_box("This stock adjustment reason code is in use (" + *where + ") and can not be changed.  ",
                          "Change not possible", forms::Icon::Exclamation);
        return;
    }
    const Value got = runtime().call(code_type().change_window, {Value(text::pad_right(old_code, 8)), Value("K")});
    const std::string new_code = got.kind() == Value::Kind::Text ? text::trim(got.text()) : std::string();
    // A blank answer leaves the code as it is.
    if (new_code.empty()) return;
    auto r = change_adjust_reason_code(ctx(), old_code, new_code);
    if (!r) {
        app().message_box(r.reason(), "Change not possible", forms::Icon::Exclamation);
        return;
    }
    load_data();
}

// The first name is the one the picker below is given as its maintenance window, and the second
// has to equal change_window in reason_type, since change_selected calls the window by that text.
void register_adjustment_reason_windows(forms::Registry& r) {
    r.register_form_class<setup_sc_adjustment>("setup_sc_adjustment");
    r.add("setup_sc_adjustment_code", [] {
        return std::make_unique<company::CodeChangeWindow>("setup_sc_adjustment_code", "K", reason_in_use_message);
    });
    r.add("find_stock_adjust_reason", [] {
        return std::make_unique<company::CodePicker>(company::PickerType{
            "find_stock_adjust_reason", "K", "Stock Adjustment Reasons", "Code      Reason",
            "Click on the adjustment reason code to select.", "setup_sc_adjustment", {}, false});
    });
}

}  // namespace acc::stock
