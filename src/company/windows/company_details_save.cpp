// The company details window's OK (save the record, or create a new data set), Notes,
// Delete and Copy From.
#include <filesystem>

#include "company/chart_templates.h"
#include "company/company_copy.h"
#include "company/windows/company_details.h"
#include "company/create_ledgers.h"
#include "company/default_records.h"
#include "nominal/nl_settings_store.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

namespace {

const char* const not_saved_text =
    "Sorry, but you do not have sufficient access rights to save company/organization details. 'Supervisor' status is "
    "required.";

}  // namespace

// ---- Saving.

std::string accounts_company_details::ok_help() const {
    // The tests run in the order ok() takes its decisions: rights first, then an existing data
    // set, then the alternative location. A change to one method needs the same change in the
    // other.
    if (!app().user.super) return not_saved_text;
    if (!cmd_ok_.enabled())
        return "When this option is available, it can save these company/organization details and exit.";
    if (data_set_exists(app().environment(), target_data_folder())) return "Save details and exit this option.";
    if (text::trim(txt_path_.value().text()).empty())
        return "Software will ask you if if you want to save these company/organization details and create a new set "
               "of ledgers.";
    return "Software will ask you if if you want to save these company/organization details and create a new set of "
           "ledgers using the alternative location you have specified.";
}

// Gathers the record for both saving and creating. The code and the two paths are trimmed because
// they are compared or used to build folder names; the other texts go in as typed.
CompanyRecord accounts_company_details::record_from_boxes() {
    CompanyRecord r;
    r.code = text::trim(txt_company_.value().text());
    r.name = txt_name_.value().text();
    for (int i = 0; i < 6; ++i) r.address[i] = txt_addr_[i]->value().text();
    r.tel = txt_tel_.value().text();
    // The box named txt_fax_ holds the mobile number.
    r.mobile = txt_fax_.value().text();
    r.web = txt_web_.value().text();
    r.tax_number = txt_tax_.value().text();
    r.registration = txt_reg_.value().text();
    r.email_accounts = txt_email_a_.value().text();
    r.email_sales = txt_email_s_.value().text();
    r.path = text::trim(txt_path_.value().text());
    r.backup_path = text::trim(txt_bkpath_.value().text());
    r.iso3166 = chosen_iso3();
    auto& state = cbo_state_;
    // The state is stored only while its list is shown, so changing to a country without states
    // blanks it. Row 2 gives state_code_[1], and row 0 gives an empty text.
    r.state = state.visible() && state.list_index() > 0 ? state_code_[state.list_index() - 1] : "";
    r.registered_for_tax = chk_istax_.checked();
    r.notes = notes_;
    for (int i = 0; i < 5; ++i) r.modules[i] = chk_prog_[i]->checked();
    return r;
}

// Writes the boxes to `sys_co` and creates no ledgers. ok() uses it when the data set is already
// there, and copy_from() hands it to the copy run.
void accounts_company_details::save_record(bool insert) {
    CompanyRecord r = record_from_boxes();

    frame::Session& s = app();
    if (!insert) {
        // The record shown is held by this window: written under its lock.
        save_data(ctx(), r, false, {}, s.now().date());
        // The HMRC gateway logins of the open company belong to its country and registration.
        if (r.code == text::trim(s.company().app_ledger) &&
            (r.iso3166 != shown_iso3166_ || r.registered_for_tax != shown_istax_) && nominal::has_gateway_logins(ctx()) &&
            s.message_box("The country or the tax registration of this company/organization has changed.  Clear the "
                          "HMRC gateway logins kept in its ledger settings (VAT and EC Sales List submissions)?  ",
                          "Confirm", forms::Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes) {
            // The record is already written at this point, so a failure to clear the logins is
            // reported but does not undo the save.
            auto cleared = nominal::clear_gateway_logins(ctx());
            if (!cleared) s.message_box(cleared.reason(), "Gateway logins not cleared", forms::Icon::Stop);
        }
        return;
    }
    // The base currency of a new record comes from its country's region. Without a region it falls
    // back to the open company's currency code, with the name held in currency_name_, no name for
    // the small unit and the show flag off.
    const defaults::Region* region = find_region(r.iso3166);
    BaseCurrency cur = region ? BaseCurrency{std::string(region->cu_code), std::string(region->cu_name),
                                             std::string(region->cu_pence), region->cu_show}
                              : BaseCurrency{s.company().app_currency, currency_name_, "", false};
    save_data(ctx(), r, true, cur, s.now().date());
    // A new record is not held by the window, so its lock is released as soon as it is written; an
    // existing one stays locked after the update path above.
    session().get("sys_co").unlock_record();
}

void accounts_company_details::ok() {
    frame::Session& s = app();
    // The buttons go off before any message box, so that a second click cannot start another save.
    // They are not switched on again, as each path below ends in Release().
    set_buttons(false);
    if (!s.user.super) {
        s.message_box(std::string(not_saved_text) + "  ", "Company/organization details not saved", forms::Icon::Stop);
        Release();
        return;
    }
    // An existing data set is never created again. With insert_ set, this registers a new company
    // on data already in its folder, the case valid_text1() announces.
    if (data_set_exists(app().environment(), target_data_folder())) {
        save_record(insert_);
    } else {
        const bool alt = !text::trim(txt_path_.value().text()).empty();
        if (s.message_box(alt ? "Save details of company/organization and create a new set of ledgers in the "
                                "alternative location you have specified?  "
                              : "Save details of company/organization and create a new set of ledgers?  ",
                          "Confirm", forms::Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes)
            create();
    }
    // Reached whatever the answer or the result of create(): answering No closes the window with
    // nothing saved.
    Release();
}

// Fills the input for create_ledgers() and reports how the run ended. The record is passed in as
// data and is not saved here first; save_record() plays no part on this path.
void accounts_company_details::create() {
    frame::Session& s = app();
    CreateInput in;
    in.company = record_from_boxes();
    in.iso3166_2 = chosen_iso2();
    in.insert = insert_;
    // An answer that is not text is turned into an empty string, so the run always gets a string
    // back from the set-up window.
    in.ledger_setup = [&s](const std::string& name) {
        Value v = s.call("app_ledger_setup", {Value(name)});
        return v.kind() == Value::Kind::Text ? v.text() : std::string();
    };
    in.layouts_and_records = default_layouts_and_records;
    in.apply_chart_template = apply_chart_record;
    // The default layouts ship beside the program; the first creation installs them in the
    // system folder, from where every new company takes its copies.
    {
        // The copy is made only if the program ships layouts and the system folder has none or is
        // empty, so layouts already installed are not overwritten. is_empty() is asked only once
        // the folder is known to exist, and the error_code forms keep a failed lookup from
        // throwing.
        std::error_code ec;
        const fs::path shipped = fs::path(s.program.default_path) / "layouts";
        const fs::path installed = fs::path(s.program.system_path) / "layouts";
        if (!s.program.default_path.empty() && fs::is_directory(shipped, ec) &&
            (!fs::is_directory(installed, ec) || fs::is_empty(installed, ec)))
            install_system_layouts(s, shipped.string());
    }
    // The run writes an existing record under its own lock.
    if (!insert_) session().get("sys_co").unlock_record();
    // Filled in by the run and shown only for the failed result. Results not named in the switch
    // pass without a message.
    std::string failure;
    switch (create_ledgers(s, in, &failure)) {
    case CreateResult::failed:
        s.message_box("The new set of ledgers could not be created:\r\n\r\n" + failure +
                          "\r\n\r\nNothing has been written to its data folder.  The error is in the error log.  ",
                      "Ledgers not created", forms::Icon::Stop);
        break;
    case CreateResult::code_in_use:
        // The code was tested when it was entered, but the run gives its own verdict, so the same
        // message is needed here as in valid_text1().
        s.message_box("The company/organization must be unique.  The code entered is already used by another "
                      "company/organization.  ",
                      "Input invalid", forms::Icon::Exclamation);
        break;
    case CreateResult::invalid_code:
        s.message_box("You must enter a code to identify the company/organization.\r\n\r\nThe code can be letters "
                      "and/or numbers, up to 8 characters.  As the code is used to name a folder that will contain the "
                      "data, ONLY use letters or numbers, as many symbols can not be used as part of the name of a "
                      "folder.  ",
                      "Valid input required", forms::Icon::Exclamation);
        break;
    default: break;
    }
}

// Edits the notes in memory only. They reach the record through record_from_boxes(), so closing
// the window without saving drops the change.
void accounts_company_details::notes() {
    frame::Session& s = app();
    const std::string caption = "Notes for " + text::trim(txt_name_.value().text());
    if (s.user.super) {
        Value v = s.call("app_notes", {Value(notes_), Value(caption)});
        // A reply that is not text leaves the notes as they were, while an empty text clears them.
        if (v.kind() == Value::Kind::Text) notes_ = v.text();
    } else {
        // Other users get the view without editing, and its reply is ignored, so notes_ cannot
        // change on this path.
        s.call("app_notes_noedit", {Value(notes_), Value(caption)});
    }
}

// ---- Delete and Copy From.

CompanyRun accounts_company_details::run_from_boxes() {
    // A snapshot: the run keeps the code, name and path the boxes had when it started, along with
    // whether the company is new.
    return CompanyRun{ctx(), text::trim(txt_company_.value().text()), txt_name_.value().text(),
                      text::trim(txt_path_.value().text()), insert_};
}

// The window closes only when the run reports done. Any other end keeps it open, and
// set_buttons(true) works the buttons out again instead of restoring their earlier state.
void accounts_company_details::delete_company() {
    set_buttons(false);
    CompanyRun run = run_from_boxes();
    if (company_delete(run) == RunEnd::done) {
        Release();
        return;
    }
    set_buttons(true);
}

void accounts_company_details::copy_from() {
    set_buttons(false);
    CompanyRun run = run_from_boxes();
    // The run decides when the record is saved, through this callback, which reads the boxes at
    // that moment. Capturing this is sound because the window is released only after the run has
    // returned.
    if (company_copy_from(run, [this] { save_record(insert_); }) == RunEnd::done) {
        Release();
        return;
    }
    set_buttons(true);
}

}  // namespace acc::company
