// The diary entry window: a new entry of one owner or a stored one under its record
// lock, the entries of the same owner through Prev and Next, New, Delete, images, the
// e-mail an entry records, the owner's window and the entry's report.
#include <fstream>

#include "data/tables_ac_fm.h"
#include "frame/procs/attachments.h"
#include "frame/procs/diary.h"
#include "frame/session.h"
#include "frame/window/form_data.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "office/windows/office_windows.h"
#include "platform/sys/text.h"

namespace acc::office {

namespace ac_dr = data::ac_dr;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

namespace {

// Notes count as HTML only when the very first characters are the tag, in either case. "<p>Called"
// is HTML, while a leading blank or "<p class=..." makes them plain text that goes to the edit
// box.
bool is_html(const std::string& notes) {
    return text::upper(text::left(notes, 6)) == "<HTML>" || text::upper(text::left(notes, 3)) == "<P>";
}

}  // namespace

// The page frame gets its text page with edt_notes_ and its HTML page with htm_notes_.
// lbl_html_note_ asks for page 2, so it has to be built after both. The body then ties each
// control to the method that does its work.
app_diary_details::app_diary_details()
    : Window("app_diary_details"),
      lbl_code_(add<forms::Label>("lbl_code", "A/c code")),
      lbl_code_value_(add<forms::Label>("lbl_code_value")),
      lbl_name_(add<forms::Label>("lbl_name", "Customer")),
      lbl_name_value_(add<forms::Label>("lbl_name_value")),
      lbl_type_(add<forms::Label>("lbl_type", "Type")),
      cbo_type_(add<forms::ComboBox>("cbo_type")),
      lbl_date_(add<forms::Label>("lbl_date", "Date")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date{}))),
      lbl_weekday_(add<forms::Label>("lbl_weekday")),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_time_(add<forms::Label>("lbl_time", "Time")),
      lbl_time_hint_(add<forms::Label>("lbl_time_hint", "(24 hour)")),
      txt_time_(add<forms::TextBox>("txt_time")),
      lbl_brief_(add<forms::Label>("lbl_brief", "Brief/Title")),
      txt_brief_(add<forms::TextBox>("txt_brief")),
      lbl_details_(add<forms::Label>("lbl_details", "Full Details:")),
      pgf_notes_(add<forms::PageFrame>("pgf_notes")),
      edt_notes_(pgf_notes_.add_page("page_text").add<forms::EditBox>("edt_notes")),
      htm_notes_(pgf_notes_.add_page("page_html").add<forms::HtmlBox>("htm_notes")),
      lbl_html_note_(pgf_notes_.page(2).add<forms::Label>("lbl_html_note", "Details are in HTML and can not be edited.")),
      cmd_private_(add<forms::Button>("cmd_private", "Private")),
      lbl_private_(add<forms::Label>("lbl_private")),
      lbl_created_(add<forms::Label>("lbl_created", "Created")),
      lbl_created_on_(add<forms::Label>("lbl_created_on")),
      lbl_by_(add<forms::Label>("lbl_by", "By")),
      lbl_created_by_(add<forms::Label>("lbl_created_by")),
      lbl_updated_(add<forms::Label>("lbl_updated", "Updated")),
      lbl_updated_on_(add<forms::Label>("lbl_updated_on")),
      lbl_on_(add<forms::Label>("lbl_on", "On")),
      lbl_updated_by_(add<forms::Label>("lbl_updated_by")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete  Diary Entry")),
      cmd_new_(add<forms::Button>("cmd_new", "New Diary Entry")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_images_(add<forms::Button>("cmd_images", "Images")),
      cmd_email_(add<forms::Button>("cmd_email", "View Email")),
      output_(add<ui::reportoutput>("cmd_report")) {
    uses_tables({"sp_pd", "sl_ac", "pl_ac", "ac_dr", "ac_st", "em_ed"});
    set_caption("Diary Entry Details");
    // Without tabs the user can not switch pages; show_notes picks the page that suits the stored
    // text.
    pgf_notes_.set_tabs(false);
    txt_time_.set_input_mask("99:99");
    txt_time_.set_max_length(5);
    txt_brief_.set_max_length(57);
    cmd_cancel_.set_cancel(true);
    // While the user is still choosing, the type is only marked; the message waits for on_valid,
    // when the field is left.
    cbo_type_.on_interactive_change = [this] { check_type(false); };
    cbo_type_.on_valid = [this] {
        check_type(true);
        return true;
    };
    // The missing date is not reported while the pointer is over Cancel, Help or the date finder,
    // so that a user leaving the field for one of these buttons is not stopped by a message.
    txt_date_.on_valid = [this] {
        check_date(!over_button_);
        return true;
    };
    for (forms::Button* b : {&cmd_cancel_, &cmd_help_, &cmd_find_date_}) {
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    cmd_find_date_.on_click = [this] {
        const Value got = app().call("find_date", {txt_date_.value()});
        // A finder closed without a choice gives no date or a blank one, and the date in the box
        // then stays as it was.
        if (got.kind() != Value::Kind::Date || got.date().blank()) return;
        txt_date_.set_value(got);
        check_date(true);
        app().set_focus(txt_time_);
    };
    // A text answer replaces the list, and an empty text makes the entry public again. Any other
    // kind of answer leaves the list alone. The change is held in private_list_ and reaches the
    // record through values() when the entry is saved.
    cmd_private_.on_click = [this] {
        const Value got = app().call("app_diary_private", {Value(private_list_)});
        if (got.kind() == Value::Kind::Text) private_list_ = text::rtrim(got.text());
        lbl_private_.set_caption(private_list_.empty() ? "" : "PRIVATE");
        lbl_private_.set_visible(!private_list_.empty());
    };
    cmd_ok_.on_click = [this] {
        // A refused save keeps the window open with the user's input. For an entry that can not be
        // edited save_data has nothing to do and returns true, so OK just closes.
        if (save_data()) Release();
    };
    cmd_cancel_.on_click = [this] {
        // Images taken for an entry that was never saved are stored under the temporary key, and
        // no record will ever refer to them, so they go with it.
        if (is_new_ && !temp_image_.empty()) frame::images_delete(ctx(), "D", temp_image_);
        temp_image_.clear();
        is_new_ = false;
        Release();
    };
    cmd_new_.on_click = [this] {
        // The entry on screen is saved first, and a refusal leaves it there. The link fields are
        // then cleared so that the next entry belongs to the owner alone and not to the dispute or
        // record the first one was opened from.
        if (!save_data()) return;
        link_code_.clear();
        link_type_.clear();
        dispute_ = false;
        start_new(1, "");
        app().set_focus(txt_date_);
    };
    cmd_prev_.on_click = [this] { step(true); };
    cmd_next_.on_click = [this] { step(false); };
    cmd_delete_.on_click = [this] { delete_entry(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
    cmd_images_.on_click = [this] { images(); };
    cmd_email_.on_click = [this] {
        db::Cursor& dr = session().get("ac_dr");
        // The ac_dr cursor is shared with other code, so it is put back on this entry's record
        // before a field is read. A new entry has recno_ 0 and opens nothing.
        if (recno_ && dr.go(recno_)) app().open("app_email", {Value(dr.text(ac_dr::dr_ecode))});
    };
    lbl_code_value_.on_click = [this] { open_link(false); };
    lbl_name_value_.on_click = [this] { open_link(true); };
}

bool app_diary_details::Load() {
    frame::setup(*this);
    return true;
}

// Parameter 1 is the ledger code and parameter 2 is "N" for a new entry. Parameter 3 is then the
// owner's account code, otherwise the code of the stored diary entry. Parameter 4 is optional text
// that links and titles a new entry. A failure sets exit_ and still returns true; Activate closes
// the window.
bool app_diary_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    output_.Init();
    // Items are added in order from 1, so the list index is the same number as the stored type. No
    // more than eight are taken, which is the range check_type and load_data accept.
    for (size_t i = 0; i < app().program.diary_type.size() && i < 8; ++i)
        cbo_type_.add_item(app().program.diary_type[i], Value(static_cast<int>(i) + 1));
    ledger_code_ = text::rtrim(text_of(param(1)));
    const std::string mode = text_of(param(2));
    const std::string code = text_of(param(3));
    const bool with_data = param(4).kind() == Value::Kind::Text;
    const std::string data = with_data ? param(4).text() : std::string();
    ledger_ = diary_ledger(ctx(), ledger_code_);
    const bool fresh = text::trim(mode) == "N";
    if (!ledger_) {
        app().message_box(fresh ? "Origin of this diary entry is unknown?" : "Source of this diary entry is unknown?",
                          "Issue", Icon::Stop);
        exit_ = true;
        return true;
    }
    // This sets digit_ and view_only_, which open_owner, start_new and load_data all read, so it
    // has to come before them.
    show_header();
    if (fresh) {
        if (!open_owner(code)) return true;
        int kind = 1;
        std::string brief;
        if (with_data) {
            // The text holds eight characters of link code, one of link type and up to 57 of
            // title. From dispute 42 it is six blanks, "42", "D" and the title, which gives
            // link_code_ "      42" and link_type_ "D".
            link_code_ = text::left(data, 8);
            link_type_ = text::substr(data, 8, 1);
            brief = text::rtrim(text::substr(data, 9, 57));
            dispute_ = link_type_ == "D";
            // A dispute link selects type 7, and a link type from "1" to "8" selects the type of
            // that number, so "3" gives 3. With anything else the entry starts as type 1.
            if (dispute_) kind = 7;
            else if (!link_type_.empty() && link_type_[0] >= '1' && link_type_[0] <= '8') kind = link_type_[0] - '0';
        }
        // Two-character ledger codes show the code of the linked record here. One-character codes
        // had the owner's own reference filled in by open_owner.
        if (ledger_->code.size() == 2) lbl_code_value_.set_caption(text::trim(link_code_));
        start_new(kind, brief);
        // The report is made from a stored record, and a new entry has none yet.
        output_.set_visible(false);
        return true;
    }
    db::Cursor& dr = session().get("ac_dr");
    dr.set_order(ac_dr::by_code);
    // Codes are stored right-aligned in eight characters, so "42" is sought as six blanks and
    // "42".
    if (!dr.seek_exact(text::pad_left(text::trim(code), 8))) {
        app().message_box("Diary record could not be found?", "Lookup failed", Icon::Stop);
        exit_ = true;
        return true;
    }
    // The code order served just the lookup; Prev and Next walk the entries by account and date.
    dr.set_order(ac_dr::by_account_date);
    recno_ = dr.recno();
    load_data();
    dr.go(recno_);
    if (!open_owner(dr.text(ac_dr::dr_acode))) return true;
    if (ledger_->code.size() == 2) lbl_code_value_.set_caption(text::trim(dr.text(ac_dr::dr_dcode)));
    return true;
}

void app_diary_details::Activate() {
    // Init has already told the user why the entry can not be shown; the window is closed here,
    // once it is active.
    if (exit_) Release();
}

bool app_diary_details::QueryUnload() { return true; }

void app_diary_details::Unload() {
    frame::update_form_data(*this);
    // The lock that load_data or save_data took is held for as long as the window shows the entry,
    // and let go here however the window is closed.
    if (session().is_open("ac_dr")) session().get("ac_dr").unlock_record();
}

void app_diary_details::show_header() {
    const DiaryLedger& l = *ledger_;
    // The digit is compared as a character, and a lower one allows more: "0" may delete, "0" and
    // "1" may change, "2" may look and follow links, and from "3" on the links are closed too.
    digit_ = area_digit(ctx(), l.digit);
    std::string caption = l.prefix + "Diary Entry Details";
    view_only_ = digit_ > '1';
    if (view_only_) caption += "  (VIEW ONLY)";
    set_caption(caption);
    cmd_new_.set_enabled(!view_only_);
    cmd_delete_.set_enabled(digit_ == '0');
    const bool code_line = !l.code_caption.empty();
    lbl_code_.set_caption(l.code_caption);
    lbl_code_.set_visible(code_line);
    lbl_code_value_.set_visible(code_line);
    lbl_name_.set_caption(l.name_caption);
}

// Finds the owner in the ledger's own table and fills the heading. On failure it reports, sets
// exit_ and returns false, and the caller must then do nothing more with the entry.
bool app_diary_details::open_owner(const std::string& acode) {
    db::Cursor& owner = session().get(ledger_->table);
    owner.set_order(ledger_->order);
    if (!owner.seek_exact(text::pad_left(text::trim(acode), 8))) {
        app().message_box(ledger_->lookup_message, "Lookup failed", Icon::Stop);
        exit_ = true;
        return false;
    }
    // The key is taken as the table stores it, with its padding, because step compares it
    // unchanged with dr_acode and a new entry is created with it.
    acode_ = owner.text(ledger_->key);
    owner_name_ = diary_owner_name(*ledger_, owner);
    lbl_name_value_.set_caption(owner_name_);
    set_tag(owner_name_);  // the window's subject in the list of open windows
    if (ledger_->code.size() == 1 && !ledger_->code_caption.empty())
        lbl_code_value_.set_caption(text::trim(owner.text(ledger_->table == "em_ed" ? "ed_ref" : "ac_accno")));
    // Over a link value the pointer shows a hand while the owner's area may be opened.
    const bool may = digit_ < '3';
    lbl_code_value_.set_font_underline(may);
    lbl_name_value_.set_font_underline(may);
    return true;
}

// Turns the window to an unsaved entry. The caller has set the link fields beforehand, and nothing
// is written until save_data.
void app_diary_details::start_new(int kind, const std::string& brief) {
    const DateTime now = app().now();
    is_new_ = true;
    // Record number 0 stands for no stored record; the e-mail, report and save code all test it.
    recno_ = 0;
    temp_image_.clear();
    private_list_.clear();
    editable_ = !view_only_;
    set_readonly(!editable_);
    cbo_type_.set_list_index(kind);
    txt_date_.set_value(Value(now.date()));
    txt_time_.set_value(Value(now.time_text().substr(0, 5)));
    txt_brief_.set_value(Value(brief));
    show_notes("");
    lbl_private_.set_caption("");
    lbl_private_.set_visible(false);
    lbl_created_on_.set_caption(short_date(app(), now.date()));
    lbl_created_by_.set_caption(app().user.who);
    lbl_updated_on_.set_caption("");
    lbl_updated_by_.set_caption("");
    cmd_find_date_.set_enabled(editable_);
    cmd_delete_.set_enabled(false);
    // Prev and Next start from a stored record's place in the index, which a new entry does not
    // have.
    cmd_prev_.set_enabled(false);
    cmd_next_.set_enabled(false);
    cmd_email_.set_enabled(false);
    // Images may be taken before the first save; images() keeps them under a temporary key until
    // then.
    cmd_images_.set_enabled(true);
    // The callers pass a type from 1 to 8, so its mark can simply be cleared. The date's mark is
    // worked out again by check_date.
    type_marked_ = date_marked_ = false;
    check_date(false);
    check_ok();
}

void app_diary_details::set_readonly(bool on) {
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cbo_type_, &txt_date_, &txt_time_, &txt_brief_, &edt_notes_})
        c->set_read_only(on);
    cmd_find_date_.set_enabled(!on);
}

void app_diary_details::show_notes(const std::string& notes) {
    html_ = is_html(notes);
    if (html_) {
        const std::string file = app().program.reptemp_path + "/" + text::trim(app().user.who) + ".html";
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the browser control opens it. There is one file for each user,
        // overwritten each time: user "ABC" gets ABC.html.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << notes;
        htm_notes_.navigate(file);
        // The edit box is emptied so that it does not keep an earlier entry's text; values() does
        // not read it while html_ is set.
        edt_notes_.set_value(Value(std::string()));
        pgf_notes_.set_active_page(2);
    } else {
        edt_notes_.set_value(Value(notes));
        pgf_notes_.set_active_page(1);
    }
}

// Shows the record recno_ points to and takes its lock. Init and step set recno_ first. The entry
// can be changed only if the lock was won, the user may see it and the area is not view only.
void app_diary_details::load_data() {
    db::Cursor& dr = session().get("ac_dr");
    dr.go(recno_);
    is_new_ = false;
    const bool visible = private_ok(app().user.who, dr.text(ac_dr::dr_private), app().program.developer);
    const bool locked = dr.lock_record();
    cmd_email_.set_enabled(visible && !text::trim(dr.text(ac_dr::dr_ecode)).empty());
    editable_ = locked && visible && !view_only_;
    set_readonly(!editable_);
    const std::string list = text::rtrim(dr.text(ac_dr::dr_private));
    private_list_ = list;
    if (visible) {
        const int kind = static_cast<int>(dr.integer(ac_dr::dr_type));
        // A stored type outside 1 to 8 selects nothing, and check_type then marks the field as
        // missing.
        cbo_type_.set_list_index(kind >= 1 && kind <= 8 ? kind : 0);
        txt_date_.set_value(Value(dr.date(ac_dr::dr_date)));
        txt_time_.set_value(Value(dr.text(ac_dr::dr_time)));
        txt_brief_.set_value(Value(text::rtrim(dr.text(ac_dr::dr_brief))));
        show_notes(dr.text(ac_dr::dr_notes));
        lbl_created_on_.set_caption(short_date(app(), dr.date(ac_dr::dr_cdate)));
        lbl_created_by_.set_caption(text::trim(dr.text(ac_dr::dr_cwho)));
        lbl_updated_on_.set_caption(dr.date(ac_dr::dr_udate).blank() ? "" : short_date(app(), dr.date(ac_dr::dr_udate)));
        lbl_updated_by_.set_caption(text::trim(dr.text(ac_dr::dr_uwho)));
        check_type(false);
        check_date(false);
    } else {
        // An entry private to others is shown empty, dates and names of its history included. The
        // marks are cleared as well, so that the blank type and date do not disable OK. As
        // editable_ is false, the blanks are not saved.
        cbo_type_.set_list_index(0);
        txt_date_.set_value(Value(Date{}));
        txt_time_.set_value(Value(std::string()));
        txt_brief_.set_value(Value(std::string()));
        show_notes("");
        for (forms::Label* l : {&lbl_created_on_, &lbl_created_by_, &lbl_updated_on_, &lbl_updated_by_, &lbl_weekday_})
            l->set_caption("");
        type_marked_ = date_marked_ = false;
    }
    // A lock held elsewhere is named before privacy. A user who is on the private list still sees
    // PRIVATE, as a reminder that the entry is restricted.
    const std::string marker = !locked ? "Record Locked" : (!list.empty() || !visible) ? "PRIVATE" : "";
    lbl_private_.set_caption(marker);
    lbl_private_.set_visible(!marker.empty());
    cmd_delete_.set_enabled(locked && visible && digit_ == '0');
    cmd_images_.set_enabled(visible);
    cmd_ok_.set_enabled(true);
    cmd_cancel_.set_enabled(true);
    check_ok();
}

DiaryValues app_diary_details::values() const {
    DiaryValues v;
    v.type = cbo_type_.list_index();
    v.date = date_of(txt_date_.value());
    v.time = text::left(text_of(txt_time_.value()), 5);
    v.brief = text::rtrim(text_of(txt_brief_.value()));
    // For HTML the notes stay at their default, because the edit box was emptied and its text is
    // not the entry's.
    if (!html_) v.notes = text_of(edt_notes_.value());
    v.private_list = private_list_;
    return v;
}

// Returns true when the caller may carry on, which includes the case of nothing to save, and false
// when the input was refused and the reason shown. OK, New, Prev and Next all depend on this.
bool app_diary_details::save_data() {
    if (!editable_) return true;
    if (is_new_) {
        frame::Result<std::string> code =
            diary_create(ctx(), {ledger_code_, acode_, link_type_, link_code_}, values());
        if (!code) {
            app().message_box(code.reason(), "Input required", Icon::Exclamation);
            return false;
        }
        // The images move from the temporary key to the entry's real code. That needs the code
        // diary_create returned, and has to be done before temp_image_ is cleared.
        if (!temp_image_.empty()) frame::images_rename(ctx(), "D", temp_image_, *code);
        temp_image_.clear();
        is_new_ = false;
        dispute_ = false;
        db::Cursor& dr = session().get("ac_dr");
        // The new record is found by its code to learn its number and lock it. The order then goes
        // back to account and date, the one step walks in.
        dr.set_order(ac_dr::by_code);
        if (dr.seek_exact(*code)) recno_ = dr.recno();
        dr.set_order(ac_dr::by_account_date);
        if (recno_) dr.lock_record();
    } else if (recno_) {
        frame::Result<bool> r = diary_update(ctx(), recno_, values());
        if (!r) {
            app().message_box(r.reason(), "Input required", Icon::Exclamation);
            return false;
        }
    }
    cmd_ok_.set_enabled(true);
    cmd_cancel_.set_enabled(true);
    cmd_delete_.set_enabled(digit_ == '0' && recno_ != 0);
    return true;
}

void app_diary_details::step(bool back) {
    db::Cursor& dr = session().get("ac_dr");
    const int64_t was = recno_;
    // Changes are stored before the window moves on, and a refused save keeps it on this entry.
    if (cmd_ok_.enabled() && !save_data()) return;
    dr.set_order(ac_dr::by_account_date);
    dr.go(was);
    // Entries carry just the first letter of the ledger code, so "TL", "TM" and "TO" are all
    // compared as "T".
    const std::string letter = text::left(ledger_code_, 1);
    bool found = false;
    while (dr.skip(back ? -1 : 1) && !dr.eof() && !dr.bof()) {
        // Entries this user may not see are passed over. The first visible one decides: if its
        // ledger or account differs, the owner's entries have ended in this direction, since the
        // index keeps them together.
        if (!private_ok(app().user.who, dr.text(ac_dr::dr_private))) continue;
        found = dr.text(ac_dr::dr_ledger) == letter && dr.text(ac_dr::dr_acode) == acode_;
        break;
    }
    if (!found) {
        // The cursor returns to the entry on screen, which stays as it is, and the button for this
        // direction is switched off.
        dr.go(was);
        (back ? cmd_prev_ : cmd_next_).set_enabled(false);
        return;
    }
    // load_data works from recno_, so this comes first. Afterwards the opposite button is enabled,
    // because the entry just left lies that way.
    recno_ = dr.recno();
    load_data();
    (back ? cmd_next_ : cmd_prev_).set_enabled(true);
}

void app_diary_details::delete_entry() {
    if (app().message_box("Are you sure you want to delete this diary entry?", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    db::Cursor& dr = session().get("ac_dr");
    dr.go(recno_);
    frame::Result<bool> r = diary_delete(ctx(), dr.text(ac_dr::dr_code));
    if (!r) {
        app().message_box(r.reason(), "Can not delete", Icon::Stop);
        return;
    }
    // With no record and nothing editable, save_data and images find nothing to act on while the
    // window closes.
    recno_ = 0;
    editable_ = false;
    Release();
}

// Works out the type's mark and with it the OK button. The message appears only when asked for and
// when the user could correct the field; a read-only field keeps its colour.
void app_diary_details::check_type(bool tell) {
    type_marked_ = cbo_type_.list_index() < 1 || cbo_type_.list_index() > 8;
    if (!cbo_type_.read_only()) cbo_type_.set_back_colour(type_marked_ ? frame::mandatory_colour : frame::normal_colour);
    if (type_marked_ && tell && editable_)
        app().message_box("Please click on the down arrow to the right of the input field to select from the list.",
                          "Invalid diary type", Icon::Exclamation);
    check_ok();
}

void app_diary_details::check_date(bool tell) {
    const Date d = date_of(txt_date_.value());
    date_marked_ = d.blank();
    if (!txt_date_.read_only()) txt_date_.set_back_colour(date_marked_ ? frame::mandatory_colour : frame::normal_colour);
    // The weekday label doubles as the place that says the date is missing.
    lbl_weekday_.set_caption(date_marked_ ? "Required!" : day_name(d));
    if (date_marked_ && tell && editable_)
        app().message_box("Can not leave the contact date blank.", "Input required", Icon::Exclamation);
    check_ok();
}

void app_diary_details::check_ok() { cmd_ok_.set_enabled(!type_marked_ && !date_marked_); }

// For the "S", "P" and "E" ledgers both values open the owner. For the others the name opens the
// prospect, while the code opens the linked lead, estimate or order of "TL", "TM" and "TO".
void app_diary_details::open_link(bool name_value) {
    if (!ledger_ || digit_ >= '3') return;
    const std::string& c = ledger_->code;
    // The caption was trimmed for display, so the code is padded back to eight characters before
    // it is passed on.
    const std::string linked = text::pad_left(text::trim(lbl_code_value_.caption()), 8);
    if (c == "S") app().doform("sl_account_details", {Value(acode_)});
    else if (c == "P") app().doform("pl_account_details", {Value(acode_)});
    else if (c == "E") app().open("em_employee_details", {Value(acode_)});
    else if (name_value) app().open("sp_prospect_details", {Value(acode_)});
    else if (c == "TL") app().open("sp_lead_details", {Value(linked)});
    else if (c == "TM") app().open("sp_estimate_details", {Value(linked)});
    else if (c == "TO") app().open("so_order_details", {Value(linked)});
}

void app_diary_details::images() {
    const std::string shown_date = text::trim(frame::report_format(app(), txt_date_.value(), ""));
    const Value brief = txt_brief_.value();
    if (is_new_) {
        // The key is made once and kept, so images added in several visits to the image window
        // stay together. Saving renames them and Cancel deletes them.
        if (temp_image_.empty()) temp_image_ = "99" + frame::unique_name_only_6();
        app().open("app_images_aquire", {Value("D"), Value(temp_image_), Value(shown_date), brief});
        return;
    }
    db::Cursor& dr = session().get("ac_dr");
    // The record is read again here and its privacy checked once more, so images of an entry
    // hidden from the user are not opened.
    if (!recno_ || !dr.go(recno_) || !private_ok(app().user.who, dr.text(ac_dr::dr_private), app().program.developer))
        return;
    app().open(view_only_ ? "app_images" : "app_images_aquire", {Value("D"), Value(dr.text(ac_dr::dr_code)), Value(shown_date), brief});
}

void app_diary_details::run_report() {
    db::Cursor& dr = session().get("ac_dr");
    if (!recno_ || !dr.go(recno_)) return;
    // The report is given the entry's code and not the values on screen, so input that has not
    // been saved is not passed to it.
    frame::app_diary_details_report(ctx(), dr.text(ac_dr::dr_code), owner_name_);
}

}  // namespace acc::office
