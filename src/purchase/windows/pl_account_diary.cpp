// The supplier window's diary page (the entries the user may see, newest first), its
// contacts page (the supplier's own address first, then each factor's) and its General
// page's documents (the supplier's own, newest first) and disputes (newest first).
#include "purchase/windows/pl_account_diary.h"

#include "data/tables_ac_fm.h"
#include "frame/procs/attachments.h"
#include "frame/procs/contact_channels.h"
#include "frame/procs/diary.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "purchase/pl_contacts.h"
#include "purchase/windows/pl_account_details.h"
#include "purchase/windows/pl_list_common.h"

namespace acc::purchase {

namespace {

using forms::Icon;

}  // namespace

// The buttons stand in a column at 872, just right of the list, which ends at 6 + 860 = 866, and
// follow each other 26 apart: 4, 30, 56. A further button would go at 82.
DiaryPage::DiaryPage(forms::Page& page)
    : entries(page, "diary", 6, 4, 860, 260),
      new_entry(page_button(page, "cmd_diary_new", "New Diary Entry", 872, 4)),
      details(page_button(page, "cmd_diary_details", "Display Full Details", 872, 30)),
      report(page_button(page, "cmd_diary_report", "Diary Report", 872, 56)) {
    entries.list.set_heading(diary_heading);
    entries.list.set_visible_width(87);
    entries.list.set_help_text(
        "A record of all contact with the supplier.   Phone calls, emails, faxes, and meetings can all be recored here.");
    new_entry.set_help_text("Enter details for a new diary entry.");
    details.set_help_text("Display details of selected diary entry.");
}

ContactsPage::ContactsPage(forms::Page& page)
    : contacts(page, "contacts", 6, 4, 860, 260),
      new_contact(page_button(page, "cmd_contact_new", "New Contact Name", 872, 4)),
      details(page_button(page, "cmd_contact_details", "Display Full Details", 872, 30)),
      del(page_button(page, "cmd_contact_delete", "Delete Contact", 872, 56)),
      email(page_button(page, "cmd_contact_email", "Email Contact", 872, 82)),
      print(page_button(page, "cmd_contact_print", "Print List", 872, 108)) {
    contacts.list.set_heading(contact_heading);
    // Only the first 95 characters of a row are shown. The email address starts at character 60 of
    // the same line, so an address longer than 35 characters runs past the visible part but is
    // still used whole by the email button.
    contacts.list.set_visible_width(95);
    contacts.list.set_help_text("A list of staff and related phone numbers and email addresses.");
    new_contact.set_help_text("Enter details of new contact for this supplier.");
    details.set_help_text("Display details of the selected contact.");
    del.set_help_text("Delete the selected contact.");
    email.set_help_text("Email the selected contact.");
}

// The inner page frame has to exist before its two pages, and each page before the lists and
// buttons put on it. C++ initialises members in the order the class declares them, not the order
// written here, so the declarations must keep that sequence.
GeneralPage::GeneralPage(forms::Page& page)
    : inner(page.add<forms::PageFrame>("pgf_general")),
      letters_page(inner.add_page("pg_letters", "Letters/Faxes/Documents")),
      disputes_page(inner.add_page("pg_disputes", "Disputes/Queries")),
      letters(letters_page, "letters", 6, 4, 760, 130),
      new_letter(page_button(letters_page, "cmd_letter_new", "New", 772, 4, 120)),
      view(page_button(letters_page, "cmd_letter_view", "View/Edit", 772, 30, 120)),
      del(page_button(letters_page, "cmd_letter_delete", "Delete", 772, 56, 120)),
      add(page_button(letters_page, "cmd_letter_add", "Add", 772, 82, 120)),
      print_letters(page_button(letters_page, "cmd_letter_print", "Print List", 772, 108, 120)),
      disputes(disputes_page, "disputes", 6, 4, 760, 130),
      print_disputes(page_button(disputes_page, "cmd_dispute_print", "Print List", 772, 4, 120)) {
    inner.move(6, 112, 1054, 220);
    disputes_page.add<forms::Label>("lbl_dispute_click", "Single left click to see dispute/query details.")
        .move(772, 34, 270, 40);
    letters.list.set_heading(letter_heading);
    letters.list.set_visible_width(68);
    disputes.list.set_heading(dispute_heading);
    disputes.list.set_visible_width(70);
    letters.list.set_help_text(
        "All letters, faxes, or other documents to this supplier can be created and recorded here.  This facility can "
        "use Microsoft Wordpad and Word, and OpenOffice.");
    new_letter.set_help_text("Compose a new letter/fax to the supplier.");
    view.set_help_text("View/edit the details of the selected letter/fax. Will also be able to reprint.");
    del.set_help_text("Delete the selected letter/fax.");
    add.set_help_text("Add a new document to the supplier record.");
    disputes_page.set_help_text("A list of current and past disputes with this supplier.");
}

// ---------------------------------------------------------------- state

void pl_account_details::clear_diary() {
    // Empties the four lists and switches off the buttons that act on a chosen row, since no row
    // is left to act on. Buttons that depend on the window's state rather than on a row are
    // handled by set_diary_buttons().
    for (PagedList* l : {&diary_.entries, &people_.contacts, &general_.letters, &general_.disputes}) l->clear();
    for (forms::Button* b : {&diary_.details, &people_.details, &people_.del, &people_.email, &general_.view, &general_.del})
        b->set_enabled(false);
}

// Sets the buttons that need no chosen row. The report needs an existing supplier, adding anything
// also needs the right to change suppliers, and the print buttons are enabled in every state. The
// row buttons are left to the loads and click handlers.
void pl_account_details::set_diary_buttons() {
    const bool shown = state_ == State::existing;
    diary_.report.set_enabled(shown);
    for (forms::Button* b : {&diary_.new_entry, &people_.new_contact, &general_.new_letter, &general_.add})
        b->set_enabled(shown && may_change());
    for (forms::Button* b : {&people_.print, &general_.print_letters, &general_.print_disputes}) b->set_enabled(true);
}

// Guards the four loads. A supplier still being entered fails the test even if a code has been
// proposed for it, so activating a page then reads nothing.
bool pl_account_details::lists_shown() const { return state_ == State::existing && !acode_.empty(); }

// ---------------------------------------------------------------- diary

void pl_account_details::load_diary(int page) {
    if (!lists_shown()) return;
    // Page 0 means a fresh start: the page keys are reset to the shown supplier's first key. Any
    // other page number comes from the paging control and relies on the keys kept from earlier
    // loads, so a new supplier's list must begin with page 0. The other three loads work the same
    // way.
    if (page == 0) diary_.entries.pages.reset({pl_diary_key(acode_)});
    diary_.entries.show(pl_diary_page(book(), diary_.entries.pages, page,
                                      [this](int kind) { return frame::diary_type_name(app(), kind); }),
                        page);
    // The rows have just been replaced, so the button is set again from whatever is chosen now.
    diary_.details.set_enabled(diary_.entries.chosen() != nullptr);
}

// ---------------------------------------------------------------- contacts

void pl_account_details::load_contacts(int page) {
    if (!lists_shown()) return;
    keep_open("pl_ct");
    if (page == 0) people_.contacts.pages.reset({pl_contacts_key(acode_)});
    people_.contacts.show(pl_contact_page(book(), people_.contacts.pages, page), page);
    // Runs the click handler without a click, so the row buttons match the newly shown rows.
    contact_clicked();
}

void pl_account_details::contact_clicked() {
    const ListedRow* r = people_.contacts.chosen();
    people_.details.set_enabled(r != nullptr);
    people_.del.set_enabled(r != nullptr && may_delete());
    // The address is cut from the row's line starting at character 60. A line must therefore have
    // at least 60 characters, as substr throws beyond the end; exactly 60, or only blanks after
    // that, gives an empty address and leaves the button off. The null test has to come first.
    people_.email.set_enabled(r != nullptr && !text::trim(r->line.substr(60)).empty() && app().program.internet);
}

// Tests the choice and the right before asking, so the question appears only when a deletion could
// follow. A contact that no longer exists gets a message of its own; other refusals show the
// engine's reason, with a different title when the record is held.
void pl_account_details::delete_contact() {
    const ListedRow* r = people_.contacts.chosen();
    if (!r || !may_delete() || !ask("Delete this contact?  ")) return;
    const Result<bool> done = pl_delete_contact(book(), r->code);
    if (!done && done.reason() == supplier_contact_text::no_contact)
        app().message_box("Contact record not found?  ", "Lookup failed", Icon::Stop);
    else if (!done)
        app().message_box(done.reason(), done.reason() == supplier_contact_text::held ? "Record locked" : "Delete",
                          Icon::Stop);
    // Reloads after a refusal too, so a contact that has meanwhile gone drops out of the list.
    load_contacts();
}

// ---------------------------------------------------------------- documents and disputes

void pl_account_details::load_letters(int page) {
    if (!lists_shown()) return;
    if (page == 0) general_.letters.pages.reset({pl_letters_key(acode_)});
    general_.letters.show(pl_letter_page(book(), general_.letters.pages, page), page);
    letter_clicked();
}

// Viewing needs only a chosen document, while deleting also needs the right to delete.
void pl_account_details::letter_clicked() {
    const bool on = general_.letters.chosen() != nullptr;
    general_.view.set_enabled(on);
    general_.del.set_enabled(on && may_delete());
}

// ac_lf on the chosen document, found by its code; false (and told) when it is gone.
bool pl_account_details::seek_letter() {
    const ListedRow* r = general_.letters.chosen();
    // Opened the first time a document is looked up; the page's list reads through the engine.
    db::Cursor& lf = session().is_open("ac_lf") ? session().select("ac_lf") : session().open("ac_lf");
    // The cursor belongs to the session and may already be open, so its order is set on each call;
    // seeking a code under another order would not find the document.
    lf.set_order(data::ac_lf::by_code);
    // Success leaves the cursor on the document's record, and the callers depend on that position.
    // With nothing chosen, the code falls through to the same message as a missing record.
    if (r && lf.seek_exact(r->code)) return true;
    app().message_box("Could not locate document record?  ", "Lookup failed", Icon::Stop);
    return false;
}

// The record is looked up before the question, so a document that has gone is reported without
// asking for a confirmation. The deletion then takes its record number from the cursor
// seek_letter() positioned, so nothing in between may move that cursor.
void pl_account_details::delete_letter() {
    if (!general_.letters.chosen() || !may_delete() || !seek_letter()) return;
    if (!ask("Do you really want to delete this document?  \r\r(this will actually delete the document file)  ")) return;
    // The record goes under its lock first; only a file stored in the documents folder follows it.
    if (const Result<bool> done = frame::doc_delete(book(), session().get("ac_lf").recno()); !done)
        app().message_box(done.reason(), "Can not proceed", Icon::Stop);
    load_letters();
}

void pl_account_details::load_disputes(int page) {
    if (!lists_shown()) return;
    if (page == 0) general_.disputes.pages.reset({pl_disputes_key(acode_)});
    general_.disputes.show(pl_dispute_page(book(), general_.disputes.pages, page), page);
}

// Connects the pages' events to the loads above. Lists are read when their page is activated, and
// each activation starts again from the first page.
void pl_account_details::wire_diary() {
    pg_diary_.on_activate = [this] { load_diary(); };
    pg_contacts_.on_activate = [this] { load_contacts(); };
    // Both lists are loaded whichever inner page is in front, because the inner pages have no load
    // of their own.
    pg_general_.on_activate = [this] {
        load_letters();
        load_disputes();
    };
    diary_.entries.paged_by([this](int n) { load_diary(n); });
    people_.contacts.paged_by([this](int n) { load_contacts(n); });
    general_.letters.paged_by([this](int n) { load_letters(n); });
    general_.disputes.paged_by([this](int n) { load_disputes(n); });
    // Pointing at a list gives it the focus. The pointer is captured by value because the loop
    // variable ends with each pass, while the list it points to is a member of the window.
    for (PagedList* l : {&diary_.entries, &people_.contacts, &general_.letters, &general_.disputes})
        l->list.on_mouse_enter = [this, l] { app().set_focus(l->list); };
    // Gives a list its click handler and makes a double click act as the given button. The handler
    // runs first to bring the button's state up to date, and the button is pressed only if
    // enabled, so a double click cannot get round a rule that disables it. The button is captured
    // by reference and must live as long as the list; here both are members of the window.
    const auto dbl = [this](PagedList& l, std::function<void()> clicked, forms::Button& b) {
        l.list.on_click = clicked;
        l.list.on_dbl_click = [this, clicked, &b] {
            clicked();
            if (b.enabled()) app().click(b);
        };
    };

    dbl(diary_.entries, [this] { diary_.details.set_enabled(diary_.entries.chosen() != nullptr); }, diary_.details);
    diary_.new_entry.on_click = [this] { app().open("app_diary_details", {Value("P"), Value("N"), Value(acode_)}); };
    diary_.details.on_click = [this] {
        if (const ListedRow* r = diary_.entries.chosen())
            app().open("app_diary_details", {Value("P"), Value(std::string()), Value(r->code)});
    };
    diary_.report.on_click = [this] {
        // The name passed on is the one now in the name input, which may differ from the saved
        // name.
        app().open("app_diary_report", {Value("P"), Value(acode_), Value(boxed(txt_name_))});
    };

    dbl(people_.contacts, [this] { contact_clicked(); }, people_.details);
    people_.new_contact.on_click = [this] { app().open("pl_contact_details", {Value("N"), Value(acode_)}); };
    people_.details.on_click = [this] {
        if (const ListedRow* r = people_.contacts.chosen())
            app().open("pl_contact_details", {Value(std::string()), Value(r->code)});
    };
    people_.del.on_click = [this] { delete_contact(); };
    people_.email.on_click = [this] {
        if (const ListedRow* r = people_.contacts.chosen())
            frame::aci_go(app(), frame::channel::email, text::trim(r->line.substr(60)));
    };
    people_.print.on_click = [this] {
        // Works on a copy because the lines are cut to the 95 characters printed; cutting the
        // list's own rows would lose the end of long email addresses.
        std::vector<ListedRow> rows = people_.contacts.rows;
        for (ListedRow& r : rows) r.line = text::left(r.line, 95);
        print_rows("Contacts", "Contacts for ", contact_heading, rows, 95);
    };

    dbl(general_.letters, [this] { letter_clicked(); }, general_.view);
    general_.new_letter.on_click = [this] { app().open("app_document_create", {Value("P"), Value(acode_)}); };
    general_.add.on_click = [this] { app().open("app_document_add", {Value("P"), Value(acode_)}); };
    general_.view.on_click = [this] {
        // docs_open() is given no document code, so the seek has to put the cursor on the chosen
        // document first.
        if (general_.letters.chosen() && seek_letter()) frame::docs_open(ctx());
    };
    general_.del.on_click = [this] { delete_letter(); };
    general_.print_letters.on_click = [this] {
        print_rows("Letters/Faxes/Documents", "Letters/Faxes/Documents for ", letter_heading, general_.letters.rows, 68);
    };
    // Disputes have no details button, so a single click opens the chosen one directly instead of
    // going through the double-click helper.
    general_.disputes.list.on_click = [this] {
        if (const ListedRow* r = general_.disputes.chosen())
            app().open("app_dispute", {Value(std::string()), Value(std::string()), Value(r->code)});
    };
    general_.print_disputes.on_click = [this] {
        print_rows("Disputes/Queries", "Disputes/Queries for ", dispute_heading, general_.disputes.rows, 70);
    };
}

}  // namespace acc::purchase
