// The company details window's checks: the code, name, state, e-mail and location
// boxes with their mandatory colours and messages, the country rule, and when OK and
// Copy From are offered.
#include <filesystem>

#include "company/windows/company_details.h"
#include "company/create_ledgers.h"
#include "company/default_records.h"
#include "data/tables_company.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

// ---- Checks.

bool accounts_company_details::mandatory(const forms::Control& c) const { return c.visible() && flags_(c); }

// The flag set here is more than a colour: mandatory() reads it back, and check_ok() keeps OK off
// while a visible box it tests is flagged.
void accounts_company_details::set_colour(forms::Control& box, bool m) { flags_.set(box, m); }

// Shows the marker while the box is blank. A filled code box keeps the flag it has, because
// valid_text1() may have set it for a code already in use; clearing it here would let check_ok()
// offer OK for a duplicate.
void accounts_company_details::refresh_marker(forms::TextBox& box, forms::Label& marker) {
    const bool empty = text::trim(box.value().text()).empty();
    if (empty || &box != &txt_company_) set_colour(box, empty);
    marker.set_visible(empty);
}

// Returns true whatever the code is. A wrong code is held back by its flag, which check_ok()
// reads, not by the return value. Nothing is tested while over_button_ is set or the code is
// read-only.
bool accounts_company_details::valid_code_box() {
    auto& box = txt_company_;
    if (over_button_ || box.read_only()) return true;
    if (text::trim(box.value().text()).empty()) {
        set_colour(txt_company_, true);
        text1_ir_.set_visible(true);
    } else {
        valid_text1();
    }
    check_ok();
    return true;
}

// Cleans the code, then tests it. The flag is cleared first and set again on the two failing
// paths, blank and duplicate, so a corrected code loses its old flag. Callers run check_ok()
// afterwards, as this method does not touch the buttons.
void accounts_company_details::valid_text1() {
    frame::Session& s = app();
    auto& box = txt_company_;
    lbl_reminder_.set_visible(true);
    set_colour(txt_company_, false);
    const std::string code = clean_company_code(box.value().text());
    // The cleaned text goes back into the box, so that the code tested here is the one saved
    // later: "ac/me" becomes "ACME".
    box.set_value(Value(code));
    if (code.empty()) {
        set_colour(txt_company_, true);
        text1_ir_.set_visible(true);
        s.message_box("You must enter a code to identify the company/organization.\r\n\r\nThe code can be letters "
                      "and/or numbers, up to 8 characters.  As the code is used to name a folder that will contain the "
                      "data, ONLY use letters or numbers, as many symbols can not be used as part of the name of a "
                      "folder.  ",
                      "Valid input required", forms::Icon::Exclamation);
        return;
    }
    text1_ir_.set_visible(false);
    db::Cursor& co = session().get("sys_co");
    co.set_order(data::sys_co::by_company);
    // The key is padded to the full 8 characters for the exact seek, so "ACME" is looked up as
    // "ACME" and four spaces.
    if (co.seek_exact(text::pad_right(code, 8))) {
        set_colour(txt_company_, true);
        s.message_box("The company/organization must be unique.  The code entered is already used by another "
                      "company/organization.  ",
                      "Input invalid", forms::Icon::Exclamation);
        return;
    }
    // Looks in the default location only, as the alternative path is passed empty. Finding data is
    // no error: the box stays unflagged, OK stays possible, and the reminder is hidden because no
    // ledgers will be created there.
    if (data_set_exists(s.environment(), company_paths(s.program.base_path, code, "").data)) {
        lbl_reminder_.set_visible(false);
        s.message_box("A folder containing data already exists for this company/organization.  You can continue, and "
                      "the company/organization will be registered in the accounts system, but it will NOT create a "
                      "new set of ledgers, instead it will use the data that already exists.  ",
                      "Data already there", forms::Icon::Information);
    }
}

bool accounts_company_details::valid_name_box() {
    auto& box = txt_name_;
    if (over_button_ || box.read_only()) return true;
    const std::string name = box.value().text();
    refresh_marker(txt_name_, text2_ir_);
    auto& code = txt_company_;
    // A blank code is proposed from the name, but only where the code may still be edited. "Smith
    // & Co" gives "SMITH & " from its first 8 characters, which valid_text1() cleans to "SMITH&"
    // and then tests like a typed code.
    if (!text::trim(name).empty() && !code.read_only() && text::trim(code.value().text()).empty()) {
        code.set_value(Value(text::upper(text::left(name, 8))));
        valid_text1();
    }
    check_ok();
    return true;
}

// Row 0 means no country is chosen, so row n of the list belongs to element n - 1 of the country
// vectors: row 3 reads iso3166_2_[2]. The vectors must stay in step with the list.
std::string accounts_company_details::chosen_iso2() const {
    int i = cbo_country_.list_index();
    return i > 0 ? iso3166_2_[i - 1] : std::string();
}
std::string accounts_company_details::chosen_iso3() const {
    int i = cbo_country_.list_index();
    return i > 0 ? iso3166_3_[i - 1] : std::string();
}

// Applies what follows from the chosen country: states, tax tick, payroll modules and, for a new
// company, the currency. It starts from a clean state, with the state controls hidden and the
// first module off, so nothing is left over from the country chosen before.
void accounts_company_details::country_rule() {
    for (forms::Control* c : state_controls()) c->set_visible(false);
    (*chk_prog_[0]).set_value(Value(false));
    set_colour(cbo_country_, false);
    auto& box = cbo_country_;
    if (box.list_index() == 0) {
        set_colour(cbo_country_, true);
        app().message_box("Please click on the down arrow to the right of the input field to select from the list. If "
                          "your country does not appear in the list please click the 'Add new country to the list' "
                          "button on the right.",
                          "Invalid input", forms::Icon::Exclamation);
    } else {
        const std::string iso2 = chosen_iso2();
        // The two payrolls exclude each other here: GB ticks the first and clears the fourth.
        // Another country has the first cleared above and keeps the fourth as it was.
        if (iso2 == "GB") {
            (*chk_prog_[0]).set_value(Value(true));
            (*chk_prog_[3]).set_value(Value(false));
        }
        get_local_data(iso2);
        // Only a new company takes its currency from the country; an existing one keeps the
        // currency shown when its country is changed.
        if (insert_) {
            currency_code_ = cu_code_[box.list_index() - 1];
            currency_name_ = cu_name_[box.list_index() - 1];
            lbl_currency_.set_caption(currency_code_ + " (" + currency_name_ + ")");
        }
    }
    check_ok();
}

// Sets the tax tick from whether the region names a tax, replacing a tick made by hand, and
// refills the state list. A country without a subdivision list returns early with the state
// controls still hidden, as country_rule() left them.
void accounts_company_details::get_local_data(const std::string& iso2) {
    const defaults::Region* r = find_region(chosen_iso3());
    chk_istax_.set_value(Value(r && !text::trim(r->tx_name).empty()));
    state_code_.clear(), state_name_.clear();
    auto& state = cbo_state_;
    state.clear_items();
    const defaults::SubdivisionList* list = subdivision_list(iso2);
    if (!list) return;
    for (const defaults::Subdivision& e : list->entries) {
        // At most 100 states are taken. The code, the name and the list row are added together, so
        // row n always matches element n - 1.
        if (state_code_.size() >= 100) break;
        state_code_.emplace_back(e.code);
        state_name_.emplace_back(e.name);
        state.add_item(std::string(e.name), Value(std::string(e.code)));
    }
    lbl_state_.set_caption(std::string(list->caption));
    lbl_state_prompt_.set_caption(std::string(list->prompt));
    for (forms::Control* c : state_controls()) c->set_visible(true);
    // The first state is preselected, so a country with states starts with a valid choice and an
    // unflagged box.
    state.set_list_index(state.items().empty() ? 0 : 1);
    set_colour(cbo_state_, false);
}

// A state is required only while its list is visible and can be edited. Row 0 then flags the box
// and shows the prompt; a hidden or read-only list is left unflagged and so cannot hold OK back.
bool accounts_company_details::valid_state_box() {
    auto& state = cbo_state_;
    set_colour(cbo_state_, false);
    if (!state.visible()) {
        lbl_state_prompt_.set_visible(false);
    } else if (!state.read_only()) {
        const bool none = state.list_index() == 0;
        lbl_state_prompt_.set_visible(none);
        set_colour(cbo_state_, none);
    }
    check_ok();
    return true;
}

// This is a warning only: check_ok() does not test the e-mail boxes, so a doubtful address can
// still be saved. A blank address is accepted.
bool accounts_company_details::valid_email_box(forms::TextBox& box, const char* title) {
    set_colour(box, false);
    const std::string t = text::trim(box.value().text());
    if (!t.empty() && !over_button_ && !valid_email(t)) {
        set_colour(box, true);
        app().message_box("Please note, this does not look like a valid email address?  ", title,
                          forms::Icon::Question);
    }
    return true;
}

bool accounts_company_details::valid_location_box(bool data_location) {
    forms::TextBox& box = data_location ? txt_path_ : txt_bkpath_;
    set_colour(box, false);
    // The separator is added before the tests because "data/" is appended directly to this text
    // below.
    std::string t = sys::with_separator(text::trim(box.value().text()));
    box.set_value(Value(t));
    if (!t.empty()) {
        std::error_code ec;
        // The error_code form does not throw: a drive or folder that cannot be reached simply
        // counts as not there.
        const bool exists = fs::is_directory(t, ec);
        if (!exists) set_colour(box, true);
        // The flag is set either way; show_messages_ governs only the messages and the check_ok()
        // call at the end.
        if (show_messages_) {
            if (data_location && exists && !data_set_exists(app().environment(), t + "data/"))
                app().message_box("No company/organization data detected in this location. A new set of ledgers will "
                                  "be created.  ",
                                  "Notice", forms::Icon::Question);
            else if (data_location && !exists)
                app().message_box("The location entered does not exist?  ", "Invalid input", forms::Icon::Question);
            else if (!exists)
                app().message_box("The selected folder does not exist?  The 'Quick backup' option for this "
                                  "company/organization will fail.   A valid folder is required in which to save "
                                  "backups.  ",
                                  "WARNING: folder does not exist", forms::Icon::Stop);
        }
    }
    if (show_messages_) check_ok();
    return true;
}

void accounts_company_details::browse(bool data_location) {
    std::string chosen = runtime().ui().get_folder(
        "", data_location ? "Select alternative data location for this company/organization"
                          : "Select alternative location for backups for this company/organization");
    // An empty answer means no folder was picked, so the box keeps its path. A picked one goes
    // through the same check as a typed one.
    if (chosen.empty()) return;
    (data_location ? txt_path_ : txt_bkpath_).set_value(Value(chosen));
    valid_location_box(data_location);
}

// Decides OK and Copy From afresh from the boxes and their flags, so it must run after a flag
// changes. The name needs no place in the loop, since it can only be wrong by being blank, which
// the first test covers. Hidden boxes do not count, as mandatory() requires visibility.
void accounts_company_details::check_ok() {
    const bool filled = !text::trim(txt_company_.value().text()).empty() &&
                        !text::trim(txt_name_.value().text()).empty();
    bool on = filled;
    for (const forms::Control* c :
         std::initializer_list<const forms::Control*>{&txt_company_, &cbo_country_, &cbo_state_, &txt_path_, &txt_bkpath_})
        if (mandatory(*c)) on = false;
    cmd_ok_.set_enabled(on);
    // Copy From needs all that OK needs, and also a supervisor and at least one company counted in
    // companies_.
    cmd_copy_.set_enabled(on && app().user.super && companies_ > 0);
}

// ok() and ok_help() both ask here, so the help text and the action agree on which data set is
// meant. The boxes are read on each call, so a changed code or path counts at once.
std::string accounts_company_details::target_data_folder() const {
    const std::string alt = text::trim(txt_path_.value().text());
    const std::string code = text::trim(txt_company_.value().text());
    return company_paths(app().program.base_path, code, alt).data;
}

// Switching on enables all the foot buttons first and then narrows Delete, OK and Copy From by
// their own rules; the reverse order would undo those rules.
void accounts_company_details::set_buttons(bool on) {
    for (forms::Button* b : foot_buttons()) b->set_enabled(on);
    if (on) {
        cmd_delete_.set_enabled(!insert_ && app().user.super);
        check_ok();
    }
}

}  // namespace acc::company
