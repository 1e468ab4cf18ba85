// The customer account window.
#include "sales/windows/sl_account_details.h"

#include "data/settings_slots.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/drilldown.h"
#include "frame/procs/settings.h"
#include "frame/procs/soft_locks.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace {

namespace sl_ac = data::sl_ac;
namespace sl_th = data::sl_th;
namespace sl_ct = data::sl_ct;
using company::Area;
using forms::Icon;

constexpr const char* title = "Customer Account Details";
constexpr const char* no_access = "You do not have access to customer accounts.";
constexpr const char* ask_save = "Save the changes made to this customer account?";
// The order fixes the stored status code: the constructor adds these with values 1 to 5 and show()
// selects by the same number, so status 3 reads "Stopped". A name inserted in the middle would
// relabel existing customers.
constexpr const char* status_names[] = {"Normal", "Concerned", "Stopped", "Archived", "Internal account"};
// In order of the credit terms code from 1, in the same way as the statuses: code 2 is "Days from
// invoice date", and the number in txt_terms_ counts the days or months.
constexpr const char* terms_names[] = {"No credit", "Days from invoice date", "Days from end of month",
                                       "Months from end of month"};
// What each layout slot is for, in slot order.
constexpr const char* layout_names[] = {
    "Invoice, report layout",       "Invoice, PDF",          "Invoice, HTML",          "Credit note, report layout",
    "Credit note, PDF",             "Credit note, HTML",     "Statement, report layout", "Statement, PDF",
    "Statement, HTML",              "Delivery note, report layout", "Delivery note, PDF", "Delivery note, HTML",
    "Advice note, report layout",   "Advice note, PDF",      "Advice note, HTML",      "Proforma, report layout",
    "Proforma, PDF",                "Proforma, HTML",        "Estimate, report layout", "Estimate, PDF",
    "Estimate, HTML",               "Receipt, HTML",         "Refund advice, HTML"};
// The names of the sales transaction kinds, by kind from 1.
const std::vector<std::string>& kind_names() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for callers.
    static const std::vector<std::string> names = {
        "Invoice", "Debit Note", "Credit Note", "Payment", "Bounced Pmt", "Refund", "Adjustment",
        "Write Off", "Contra", "Early Settle", "Proforma", "Advice Note", "Estimate", "Recurring"};
    return names;
}

std::string boxed(const forms::TextBox& b) { return text::trim(text_of(b.value())); }
Decimal number_of(const forms::TextBox& b) { return amount_of(b.value()); }
// The fraction is dropped, not rounded: 30.9 typed as days gives 30.
int whole(const forms::TextBox& b) { return static_cast<int>(amount_of(b.value()).trunc().to_int64()); }

// Adds a text box with its label in front of it. The label's name is made from the box's by
// swapping the first four characters, so "txt_tel1" gets "lbl_tel1"; the name must therefore have
// at least four. An empty label text adds no label, which the second and later address lines and
// business types use; a null one is not allowed, as it is dereferenced.
template <class Parent>
forms::TextBox& box(Parent& parent, const char* label, const std::string& name, int width) {
    if (*label) parent.template add<forms::Label>("lbl_" + name.substr(4), label);
    auto& b = parent.template add<forms::TextBox>(name);
    b.set_max_length(width);
    return b;
}
// Built on box() with a width of 0, as the mask governs what can be typed. The value starts as a
// Decimal zero, so the box holds a number before a customer is shown.
template <class Parent>
forms::TextBox& number_box(Parent& parent, const char* label, const std::string& name, const char* mask) {
    auto& b = box(parent, label, name, 0);
    b.set_value(Value(Decimal(0)));
    b.set_input_mask(mask);
    return b;
}

}  // namespace

// Turns loosely typed arguments into form parameters: a code or macro that is not text counts as
// blank, and a lfulldetails that is not logical counts as false. The form name depends on both the
// user's basic setting and lfulldetails.
void sl_account_details::open(frame::Session& s, const Value& cacode, const Value& cmacro, const Value& lfulldetails) {
    const std::string code = cacode.kind() == Value::Kind::Text ? cacode.text() : "";
    const std::string macro = cmacro.kind() == Value::Kind::Text ? cmacro.text() : "";
    const bool full = lfulldetails.kind() == Value::Kind::Logical && lfulldetails.logical();
    const std::string name = sl_account_details_form(s.user.basic, full);
    std::vector<Value> params;
    // Init() reads the parameters by position, so a macro without a code still sends the blank
    // code ahead of it: "" and "P2" give two parameters, "ABC" alone gives one, and two blanks
    // give none.
    if (!text::trim(code).empty() || !text::trim(macro).empty()) params.emplace_back(code);
    if (!text::trim(macro).empty()) params.emplace_back(macro);
    s.doform(name, std::move(params));
}

// Creates the controls in the member initialisers. C++ runs these in the order the members are
// declared in the class, not the order written here, so moving a declaration changes the order in
// which controls are created. The comma expressions first add a label, or the five address or
// business type boxes, and then yield the control whose reference the member keeps. txt_addr_ and
// txt_bus_ are filled this way as a side effect, and must not be initialised again by a later
// step.
sl_account_details::sl_account_details()
    : Window("sl_account_details"),
      txt_accno_(box(*this, "A/c Code", "txt_accno", 8)),
      cmd_find_(add<forms::Button>("cmd_find", "Find")),
      txt_name_(box(*this, "Name", "txt_name", 40)),
      pgf_(add<forms::PageFrame>("pgf")),
      pg_address_(pgf_.add_page("pg_address", "Address")),
      pg_items_(pgf_.add_page("pg_items", "Outstanding")),
      pg_terms_(pgf_.add_page("pg_terms", "Terms")),
      pg_tax_(pgf_.add_page("pg_tax", "Tax")),
      pg_people_(pgf_.add_page("pg_people", "Contacts")),
      pg_layouts_(pgf_.add_page("pg_layouts", "Layouts")),
      txt_pcode_((txt_addr_[0] = &box(pg_address_, "Address", "txt_addr1", 40),
                  txt_addr_[1] = &box(pg_address_, "", "txt_addr2", 40),
                  txt_addr_[2] = &box(pg_address_, "", "txt_addr3", 40),
                  txt_addr_[3] = &box(pg_address_, "", "txt_addr4", 40),
                  txt_addr_[4] = &box(pg_address_, "", "txt_addr5", 40), box(pg_address_, "Post Code", "txt_pcode", 20))),
      txt_country_(box(pg_address_, "Country", "txt_country", 8)),
      txt_tel1_(box(pg_address_, "Telephone", "txt_tel1", 20)),
      txt_tel2_(box(pg_address_, "Telephone 2", "txt_tel2", 20)),
      txt_fax1_(box(pg_address_, "Fax", "txt_fax1", 20)),
      txt_fax2_(box(pg_address_, "Fax 2", "txt_fax2", 20)),
      txt_email_(box(pg_address_, "Email", "txt_email", 100)),
      txt_web_(box(pg_address_, "Web", "txt_web", 100)),
      cbo_status_((pg_terms_.add<forms::Label>("lbl_status", "Status"), pg_terms_.add<forms::ComboBox>("cbo_status"))),
      chk_archive_(pg_terms_.add<forms::CheckBox>("chk_archive", "Archived")),
      edt_notes_((pg_address_.add<forms::Label>("lbl_notes", "Notes"), pg_address_.add<forms::EditBox>("edt_notes"))),
      lst_items_(pg_items_.add<forms::ListBox>("lst_items")),
      cmd_items_prev_(pg_items_.add<forms::Button>("cmd_items_prev", "Page Up")),
      cmd_items_next_(pg_items_.add<forms::Button>("cmd_items_next", "Page Down")),
      lst_aged_((pg_items_.add<forms::Label>("lbl_aged", "Aged balance"), pg_items_.add<forms::ListBox>("lst_aged"))),
      cbo_termst_((pg_terms_.add<forms::Label>("lbl_termst", "Credit terms"), pg_terms_.add<forms::ComboBox>("cbo_termst"))),
      txt_terms_(number_box(pg_terms_, "Days / months", "txt_terms", "999")),
      txt_credit_(number_box(pg_terms_, "Credit limit", "txt_credit", "999999999999.99")),
      txt_cauth_(box(pg_terms_, "Authorised by", "txt_cauth", 30)),
      lbl_ldate_((pg_terms_.add<forms::Label>("lbl_ldate_caption", "Limit set on:"), pg_terms_.add<forms::Label>("lbl_ldate", ""))),
      txt_curr_(box(pg_terms_, "Currency", "txt_curr", 8)),
      txt_dept_(box(pg_terms_, "Department", "txt_dept", 8)),
      txt_srep_(box(pg_terms_, "Sales representative", "txt_srep", 8)),
      txt_disc_(box(pg_terms_, "Price band", "txt_disc", 2)),
      txt_discp_(number_box(pg_terms_, "Discount %", "txt_discp", "999.99")),
      txt_eper_(number_box(pg_terms_, "Early settlement %", "txt_eper", "999.99")),
      txt_edays_(number_box(pg_terms_, "Early settlement days", "txt_edays", "999")),
      txt_taxxmpt_(box(pg_tax_, "Tax code", "txt_taxxmpt", 2)),
      cmd_tax_(pg_tax_.add<forms::Button>("cmd_tax", "F")),
      txt_taxref_(box(pg_tax_, "Tax registration number", "txt_taxref", 20)),
      txt_comref_(box(pg_tax_, "Company registration number", "txt_comref", 20)),
      chk_cis_(pg_tax_.add<forms::CheckBox>("chk_cis", "Construction-industry deduction")),
      chk_po_req_(pg_tax_.add<forms::CheckBox>("chk_po_req", "Order reference required")),
      chk_stmnt_(pg_tax_.add<forms::CheckBox>("chk_stmnt", "Include in statements")),
      txt_link_((txt_bus_[0] = &box(pg_tax_, "Business types", "txt_bus1", 8),
                 txt_bus_[1] = &box(pg_tax_, "", "txt_bus2", 8), txt_bus_[2] = &box(pg_tax_, "", "txt_bus3", 8),
                 txt_bus_[3] = &box(pg_tax_, "", "txt_bus4", 8), txt_bus_[4] = &box(pg_tax_, "", "txt_bus5", 8),
                 box(pg_tax_, "Linked supplier", "txt_link", 8))),
      lbl_balance_((pg_tax_.add<forms::Label>("lbl_balance_caption", "Balance:"), pg_tax_.add<forms::Label>("lbl_balance", ""))),
      lbl_balvat_((pg_tax_.add<forms::Label>("lbl_balvat_caption", "Tax in balance:"), pg_tax_.add<forms::Label>("lbl_balvat", ""))),
      lbl_ytd_((pg_tax_.add<forms::Label>("lbl_ytd_caption", "Turnover this year:"), pg_tax_.add<forms::Label>("lbl_ytd", ""))),
      lst_contacts_((pg_people_.add<forms::Label>("lbl_contacts", "Contacts"), pg_people_.add<forms::ListBox>("lst_contacts"))),
      cmd_contact_new_(pg_people_.add<forms::Button>("cmd_contact_new", "New Contact")),
      cmd_contact_open_(pg_people_.add<forms::Button>("cmd_contact_open", "Open Contact")),
      cmd_contact_delete_(pg_people_.add<forms::Button>("cmd_contact_delete", "Delete Contact")),
      lst_deliveries_((pg_people_.add<forms::Label>("lbl_deliveries", "Delivery addresses"),
                       pg_people_.add<forms::ListBox>("lst_deliveries"))),
      cmd_delivery_new_(pg_people_.add<forms::Button>("cmd_delivery_new", "New Address")),
      cmd_delivery_open_(pg_people_.add<forms::Button>("cmd_delivery_open", "Open Address")),
      cmd_delivery_delete_(pg_people_.add<forms::Button>("cmd_delivery_delete", "Delete Address")),
      grd_layouts_(pg_layouts_.add<forms::Grid>("grd_layouts")),
      lbl_created_(add<forms::Label>("lbl_created", "")),
      cmd_prev_(add<forms::Button>("cmd_prev", "Prev")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_new_(add<forms::Button>("cmd_new", "New")),
      cmd_save_(add<forms::Button>("cmd_save", "Save")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_change_(add<forms::Button>("cmd_change", "Chge")),
      cmd_archive_(add<forms::Button>("cmd_archive", "Archive")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_details_(add<forms::Button>("cmd_details", "A/C Details")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sl_ac", "sl_th", "sl_to", "sl_ct", "sl_da", "ac_cd", "ac_st"});
    set_caption(title);
    grd_layouts_.add_column("document", "Document and output", 30).read_only = true;
    grd_layouts_.add_column("layout", "Layout", 8);
    {
        // One row for each slot, in slot order, with an empty layout code. show() and shown()
        // address the cells by row number, so the rows must exist before the first clear(), which
        // calls show().
        std::vector<std::vector<Value>> rows;
        for (const char* n : layout_names) rows.push_back({Value(n), Value(std::string())});
        grd_layouts_.set_rows(std::move(rows));
    }
    // The "!" format turns typing into capitals; Init() gives the name and address boxes the same
    // format when the setting asks for it.
    for (forms::TextBox* b : {&txt_accno_, &txt_country_, &txt_curr_, &txt_dept_, &txt_disc_, txt_bus_[0], txt_bus_[1],
                              txt_bus_[2], txt_bus_[3], txt_bus_[4]})
        b->set_format("!");
    for (int i = 0; i < 5; ++i) cbo_status_.add_item(status_names[i], Value(static_cast<int64_t>(i + 1)));
    for (int i = 0; i < 4; ++i) cbo_termst_.add_item(terms_names[i], Value(static_cast<int64_t>(i + 1)));
    chk_archive_.set_read_only(true);  // Archive and Unarchive set it
    lst_items_.set_heading("Date       Type          Reference          Value  Outstanding  Due       D");
    // item_rows is also the number of records load_items() reads at a time, so a full page fits
    // the list without scrolling.
    lst_items_.set_visible_rows(item_rows);
    lst_aged_.set_visible_rows(6);
    lst_contacts_.set_visible_rows(6);
    lst_deliveries_.set_visible_rows(6);
    cmd_cancel_.set_cancel(true);

    // check_code() reports a bad code by message and colour, but the result is true in each case,
    // so the user is not held in the box.
    txt_accno_.on_valid = [this] {
        check_code();
        return true;
    };
    // The picker comes first and the question about unsaved changes second, so a user who backs
    // out of the picker is asked nothing. The picker gives the account code, which
    // sl_acode_exact() turns into the acode that load() takes.
    cmd_find_.on_click = [this] {
        const Value v = app().call("find_customer");
        const std::string accno = v.kind() == Value::Kind::Text ? text::trim(v.text()) : "";
        if (accno.empty() || !may_leave()) return;
        load(sl_acode_exact(book(), accno));
    };
    // Items are read when the page comes to the front, and load() reads them itself if the page is
    // already there. A new or empty window has no acode_ to read by.
    pg_items_.on_activate = [this] {
        if (state_ == State::existing) load_items();
    };
    pg_people_.on_activate = [this] {
        if (state_ == State::existing) load_people();
    };
    cmd_items_next_.on_click = [this] {
        // A page that is not full was cut short by the end of the account's items, so nothing can
        // follow it.
        if (static_cast<int>(item_recs_.size()) < item_rows) return;
        db::Cursor& th = session().get("sl_th");
        th.set_order(sl_th::by_account_history);
        // Takes up from the last record shown. The index runs on into other accounts and history
        // flags, so the record after it has to be checked for the same acode and the flag "C"
        // before it may start a page.
        if (!th.go(item_recs_.back()) || !th.skip(1) || th.eof()) return;
        if (th.text(sl_th::th_acode) != acode_ || th.text(sl_th::th_hist) != "C") return;
        load_items(th.recno());
    };
    cmd_items_prev_.on_click = [this] {
        if (item_recs_.empty()) return;
        db::Cursor& th = session().get("sl_th");
        th.set_order(sl_th::by_account_history);
        if (!th.go(item_recs_.front())) return;
        // Walks back at most item_rows records from the top of the page and remembers the last one
        // that still belongs to this account's current items. From a page starting at the fourth
        // item, with a larger page size, three steps succeed, the next leaves the account, and the
        // page starts again at the first item. If no step succeeds, first is unchanged and the
        // same page is read again.
        int64_t first = item_recs_.front();
        for (int n = 0; n < item_rows && th.skip(-1) && !th.bof() && th.text(sl_th::th_acode) == acode_ &&
                        th.text(sl_th::th_hist) == "C";
             ++n)
            first = th.recno();
        load_items(first);
    };
    lst_items_.on_dbl_click = [this] {
        const int row = lst_items_.list_index();
        // List rows count from 1 and item_recs_ from 0; row 0 means that nothing is selected.
        if (row < 1 || row > static_cast<int>(item_recs_.size())) return;
        // select() rather than get(), because show_transaction() is handed ctx() and no record:
        // the cursor must be current and stand on the chosen transaction. An empty string back
        // means there is nothing to report.
        db::Cursor& th = session().select("sl_th");
        if (!th.go(item_recs_[row - 1])) return;
        const std::string problem = frame::show_transaction(ctx());
        if (!problem.empty()) app().message_box(problem, "Lookup failed", Icon::Stop);
    };
    cmd_tax_.on_click = [this] {
        const Value v = app().call("find_sales_tax_code");
        // Leaving the picker without a choice keeps the tax code already in the box.
        if (v.kind() == Value::Kind::Text && !text::trim(v.text()).empty()) txt_taxxmpt_.set_value(Value(v.text()));
    };
    cmd_contact_new_.on_click = [this] {
        // "N" asks for a new contact and is followed by the customer it belongs to; opening an
        // existing one passes an empty first value and the contact's code. The list is read again
        // by Activate() when the user returns to this window.
        app().open("sl_contact_details", {Value("N"), Value(acode_)});
    };
    cmd_contact_open_.on_click = [this] {
        const int row = lst_contacts_.list_index();
        if (row >= 1 && row <= static_cast<int>(contact_codes_.size()))
            app().open("sl_contact_details", {Value(""), Value(contact_codes_[row - 1])});
    };
    cmd_contact_delete_.on_click = [this] {
        const int row = lst_contacts_.list_index();
        if (row < 1 || row > static_cast<int>(contact_codes_.size())) return;
        if (app().message_box("Delete this contact?     ", "Confirm", Icon::Question, forms::Buttons::YesNo) !=
            forms::Answer::Yes)
            return;
        if (const Result<bool> r = sl_delete_contact(book(), contact_codes_[row - 1]); !r)
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
        // The list is read again even after a refused deletion, so that contact_codes_ and the
        // rows keep matching the table.
        load_people();
    };
    cmd_delivery_new_.on_click = [this] {
        app().call("sl_delivery_new", {Value(acode_)});
        load_people();
    };
    cmd_delivery_open_.on_click = [this] {
        const int row = lst_deliveries_.list_index();
        if (row >= 1 && row <= static_cast<int>(delivery_codes_.size()))
            app().open("sl_delivery_details", {Value(""), Value(delivery_codes_[row - 1])});
    };
    cmd_delivery_delete_.on_click = [this] {
        const int row = lst_deliveries_.list_index();
        if (row < 1 || row > static_cast<int>(delivery_codes_.size())) return;
        if (app().message_box("Are you sure you want to delete this delivery address?     ", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        if (const Result<bool> r = sl_delete_delivery(book(), delivery_codes_[row - 1]); !r)
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
        // As with contacts, the list is read again whether or not the address could be deleted.
        load_people();
    };
    cmd_prev_.on_click = [this] { step(-1); };
    cmd_next_.on_click = [this] { step(1); };
    cmd_new_.on_click = [this] {
        // The right is checked before may_leave(), so a user who may not add customers is not
        // asked about saving first.
        if (!may_change() || !may_leave()) return;
        start_new();
    };
    cmd_save_.on_click = [this] { save(); };
    cmd_cancel_.on_click = [this] {
        if (may_leave()) Release();
    };
    cmd_change_.on_click = [this] {
        if (state_ != State::existing || read_only_) return;
        const std::optional<std::string> typed = app().input_box("New account code for " + loaded_.accno, "Change account code");
        // No value means the box was cancelled; a blank code is taken the same way and changes
        // nothing.
        if (!typed || text::trim(*typed).empty()) return;
        if (const Result<bool> r = sl_change_customer_code(book(), acode_, *typed); !r) {
            app().message_box(r.reason(), "Change account code", Icon::Exclamation);
            return;
        }
        // The acode stays the same when the account code changes, so the customer is found again
        // by it. Loading afresh brings the new account code into loaded_, which step() uses to
        // find the neighbouring customers.
        const std::string code = acode_;
        release_lock();
        load(code);
    };
    cmd_archive_.on_click = [this] {
        if (state_ != State::existing || read_only_) return;
        // Unsaved changes are settled first, since the load below replaces what is in the boxes.
        // Answering Yes saves and reloads, so loaded_.archived in the next step is as fresh as the
        // record.
        if (!may_leave()) return;
        // The button works both ways: the new flag is the opposite of the one loaded. The reload
        // then refreshes the tick box and the caption, which set_buttons() switches between
        // "Archive" and "Unarchive".
        if (const Result<bool> r = sl_archive_customer(book(), acode_, !loaded_.archived); !r) {
            app().message_box(r.reason(), "Archive", Icon::Exclamation);
            return;
        }
        const std::string code = acode_;
        release_lock();
        load(code);
    };
    cmd_delete_.on_click = [this] {
        if (state_ != State::existing || read_only_ || !may_delete()) return;
        if (app().message_box("Are you sure you want to delete this customer account?", "Confirm", Icon::Question,
                              forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        const Result<bool> r = sl_delete_customer(book(), acode_);
        if (r) {
            // The lock goes while acode_ still names the customer. If the record can no longer be
            // found, release_lock() just forgets the stamp, and the second call inside clear()
            // then has nothing to do.
            release_lock();
            clear();
            return;
        }
        // The refusal is recognised by its text, so sl_delete_customer() must give exactly
        // account_text::live for this case; a reworded copy would end up in the plain message. For
        // this one reason the text is shown as a Yes/No question, with archiving as the way on.
        if (r.reason() != account_text::live) {
            app().message_box(r.reason(), "Delete", Icon::Exclamation);
            return;
        }
        if (app().message_box(account_text::live, "Delete", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
            return;
        // Going through the button runs the same steps as a click by the user, including the
        // question about unsaved changes. An account that is archived already is left as it is,
        // since the button would unarchive it.
        if (!loaded_.archived) app().click(cmd_archive_);
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(std::string("sl_account_details"))}); };
    cmd_details_.on_click = [this] {
        if (state_ == State::existing) app().open("sl_report_account_details", {Value(acode_)});
    };
}

frame::Book sl_account_details::book() { return app().book(session(), name()); }
// Judged by the name of the form that was opened and not by the user's setting, because open()
// lets lfulldetails take part in choosing that name.
bool sl_account_details::basic() const { return name().find("_basic") != std::string::npos; }
// The right to add covers changes to existing customers too, and also decides whether load() tries
// to lock the record. Deleting has a right of its own.
bool sl_account_details::may_change() const { return app().rights().may_add(Area::sales_ledger); }
bool sl_account_details::may_delete() const { return app().rights().may_delete(Area::sales_ledger); }

bool sl_account_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_account_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // Checked before a customer is read; returning false refuses the window.
    if (!app().rights().may_open(Area::sales_ledger)) {
        app().message_box(no_access, "Access denied", Icon::Stop);
        return false;
    }
    // Kept as the plain caption: load() may show a longer one naming the holder of the lock, and
    // clear(), start_new() and the next load() go back to this.
    form_caption_ = app().company().app_sl + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)");
    set_caption(form_caption_);
    // The page is hidden but its grid stays in use: show() fills it and shown() reads it, so
    // saving from the basic form keeps the customer's layout codes.
    if (basic()) pg_layouts_.set_visible(false);
    db::Cursor& st = session().get("ac_st");
    format_ = text::trim(frame::read_setting(st, data::ac_st::sl_account_code_format));
    // The length of the format is the length of a code, so a format of six characters limits the
    // box to six. Without a format the box keeps the eight given in the constructor.
    if (!format_.empty()) txt_accno_.set_max_length(static_cast<int>(format_.size()));
    // Judged by the first letter in either case, so "yes" counts as well as "Y"; a blank setting
    // leaves names as typed.
    if (text::upper(text::left(frame::read_setting(st, data::ac_st::sl_names_upper_case), 1)) == "Y") {
        txt_name_.set_format("!");
        for (forms::TextBox* b : txt_addr_) b->set_format("!");
        txt_pcode_.set_format("!");
    }
    // Comes after the caption and the code format are known, because clear() uses both, and before
    // the load, so the window has a defined state if no code was passed.
    clear();
    const std::string code = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : "";
    // The macro takes effect together with a code; "p2" works as well as "P2".
    const std::string macro = param(2).kind() == Value::Kind::Text ? text::upper(text::trim(param(2).text())) : "";
    if (!code.empty()) {
        // "P2" opens on the outstanding items, which the load reads for the page in front.
        if (macro == "P2") pgf_.set_active_page(pgf_.page_index(pg_items_.name()));
        // A code that cannot be found refuses the window instead of opening it empty.
        if (!load(code)) {
            app().message_box(account_text::not_found, "Lookup failed", Icon::Stop);
            return false;
        }
    }
    return true;
}

void sl_account_details::Activate() {
    // Contacts and addresses changed in their windows show when the user comes back.
    if (state_ == State::existing && pgf_.active_page() == pgf_.page_index(pg_people_.name())) load_people();
}

bool sl_account_details::QueryUnload() { return may_leave(); }

void sl_account_details::Unload() {
    // Without this the customer would stay locked for other users after the window has gone.
    release_lock();
    frame::update_form_data(*this);
}

// ---------------------------------------------------------------- states

void sl_account_details::clear() {
    // Must come before acode_ is emptied, as the record to unlock is looked up by it.
    release_lock();
    state_ = State::empty;
    acode_.clear();
    loaded_ = Customer{};
    // Keeps "Include in statements" unticked while no customer is shown.
    loaded_.stmnt = false;
    show(loaded_);
    txt_accno_.set_value(Value(std::string()));
    set_mandatory(txt_accno_, false);
    txt_accno_.set_max_length(format_.empty() ? 8 : static_cast<int>(format_.size()));
    lst_items_.clear();
    item_recs_.clear();
    lst_aged_.clear();
    lst_contacts_.clear();
    lst_deliveries_.clear();
    for (forms::Label* l : {&lbl_balance_, &lbl_balvat_, &lbl_ytd_, &lbl_ldate_, &lbl_created_}) l->set_caption("");
    // With no record there is nothing to edit; set_buttons() and save() rely on this flag together
    // with state_, so it is set before the buttons are worked out.
    read_only_ = true;
    set_editable(false);
    set_caption(form_caption_);
    set_buttons();
    app().set_focus(txt_accno_);
}

void sl_account_details::start_new() {
    release_lock();
    state_ = State::adding;
    acode_.clear();
    // The defaults for a new customer become loaded_, the state that changed() compares the boxes
    // with, so values filled in here do not count as the user's own changes.
    loaded_ = sl_new_customer(book());
    show(loaded_);
    txt_accno_.set_value(Value(std::string()));
    // The code starts out marked as required; check_code() takes the mark off once a usable one
    // has been typed.
    set_mandatory(txt_accno_, true);
    lst_items_.clear();
    item_recs_.clear();
    lst_aged_.clear();
    lst_contacts_.clear();
    lst_deliveries_.clear();
    for (forms::Label* l : {&lbl_balance_, &lbl_balvat_, &lbl_ytd_, &lbl_ldate_}) l->set_caption("");
    lbl_created_.set_caption("New customer");
    // Editing needs no lock here, as the customer has no record yet. lock_stamp_ stays empty until
    // load() runs after the save.
    read_only_ = false;
    set_editable(true);
    set_caption(form_caption_);
    set_buttons();
    app().activate_page(pgf_, pg_address_.name());
    app().set_focus(txt_accno_);
}

// Shows a customer by acode and tries to lock it for editing. The record is read before anything
// changes, so an unknown code returns false and leaves the present customer, its lock and its
// edits in place. It also serves as the refresh after a save, an archive or a change of code, and
// gives loaded_ its new baseline.
bool sl_account_details::load(const std::string& code) {
    const std::optional<Customer> cu = sl_read_customer(book(), code);
    if (!cu) return false;
    // The old customer is unlocked while acode_ still points to it. This also frees the same
    // customer's lock on a refresh, before it is taken again below.
    release_lock();
    state_ = State::existing;
    acode_ = cu->acode;
    loaded_ = *cu;
    show(*cu);
    set_mandatory(txt_accno_, false);
    // The figures may be missing even if the customer was read; the labels are then left as they
    // are.
    const std::optional<CustomerFigures> f = sl_customer_figures(book(), acode_);
    const DateFormat df = app().date_format();
    if (f) {
        lbl_balance_.set_caption(f->balance.to_string(2));
        lbl_balvat_.set_caption(f->balvat.to_string(2));
        lbl_created_.set_caption("Created " + (f->cdate.blank() ? std::string() : f->cdate.dtoc(df)) + " " + f->cwho +
                                 (f->udate.blank() ? "" : "   Updated " + f->udate.dtoc(df) + " " + f->uwho));
    }
    lbl_ytd_.set_caption(get_sl_ytd(book(), acode_, app().company().app_year).to_string(2));
    lbl_ldate_.set_caption(cu->ldate.blank() ? "" : cu->ldate.dtoc(df));
    // The soft lock, taken only by a user who may change the customer.
    read_only_ = true;
    set_caption(form_caption_);
    if (may_change()) {
        // record_lock() works on the current record of ctx(), so sl_ac has to be selected and
        // placed on this customer first.
        db::Cursor& ac = session().select("sl_ac");
        ac.set_order(sl_ac::by_code);
        if (ac.seek_exact(acode_)) {
            const Result<std::string> r = frame::record_lock(ctx());
            if (r) {
                lock_stamp_ = *r;
                read_only_ = false;
            } else {
                // The customer can still be read; the caption tells who holds it.
                set_caption(frame::soft_lock_caption(form_caption_, frame::soft_lock_holder(ctx()), true));
            }
        }
    }
    // Follows the lock, as both calls go by read_only_; set_buttons() also reads loaded_.archived
    // for its caption.
    set_editable(!read_only_);
    set_buttons();
    // Just the page in front is read now. The other one is read when the user turns to it, which
    // keeps stepping through customers light.
    if (pgf_.active_page() == pgf_.page_index(pg_items_.name())) load_items();
    if (pgf_.active_page() == pgf_.page_index(pg_people_.name())) load_people();
    return true;
}

// An empty stamp means this window holds no lock, so the method may be called at any time and more
// than once. A held lock is found again through acode_, which must still be the customer it was
// taken for. The stamp is handed back to record_unlock() and forgotten even if the record has
// gone.
void sl_account_details::release_lock() {
    if (lock_stamp_.empty()) return;
    db::Cursor& ac = session().select("sl_ac");
    ac.set_order(sl_ac::by_code);
    if (ac.seek_exact(acode_)) frame::record_unlock(ctx(), lock_stamp_);
    lock_stamp_.clear();
}

// Switches the customer's own fields. The account code is left out because set_buttons() decides
// on it by state, and the archive tick because it is read-only throughout.
void sl_account_details::set_editable(bool on) {
    for (forms::TextBox* b :
         {&txt_name_, &txt_pcode_, &txt_country_, &txt_tel1_, &txt_tel2_, &txt_fax1_, &txt_fax2_, &txt_email_, &txt_web_,
          &txt_terms_, &txt_credit_, &txt_cauth_, &txt_curr_, &txt_dept_, &txt_srep_, &txt_disc_, &txt_discp_,
          &txt_eper_, &txt_edays_, &txt_taxxmpt_, &txt_taxref_, &txt_comref_, &txt_link_})
        b->set_read_only(!on);
    for (forms::TextBox* b : txt_addr_) b->set_read_only(!on);
    for (forms::TextBox* b : txt_bus_) b->set_read_only(!on);
    grd_layouts_.set_read_only(!on);
    for (forms::Control* c : {static_cast<forms::Control*>(&cbo_status_), static_cast<forms::Control*>(&cbo_termst_),
                              static_cast<forms::Control*>(&chk_cis_), static_cast<forms::Control*>(&chk_po_req_),
                              static_cast<forms::Control*>(&chk_stmnt_), static_cast<forms::Control*>(&edt_notes_)})
        c->set_read_only(!on);
    cmd_tax_.set_enabled(on);
}

// Works out each button from state_, read_only_, loaded_.archived and the user's rights, so it has
// to be called after any of these change. Moving between customers needs a shown one; changing,
// archiving and deleting also need the lock.
void sl_account_details::set_buttons() {
    const bool shown = state_ == State::existing;
    const bool edit = shown && !read_only_;
    cmd_find_.set_enabled(state_ != State::adding);
    cmd_prev_.set_enabled(shown);
    cmd_next_.set_enabled(shown);
    cmd_new_.set_enabled(may_change() && state_ != State::adding);
    cmd_save_.set_enabled(state_ == State::adding || edit);
    cmd_change_.set_enabled(edit);
    cmd_archive_.set_enabled(edit);
    cmd_archive_.set_caption(shown && loaded_.archived ? "Unarchive" : "Archive");
    cmd_delete_.set_enabled(edit && may_delete());
    cmd_details_.set_enabled(shown);
    // Contacts and delivery addresses go by the user's rights and not by the lock on the customer,
    // so they can be added while someone else is editing the account.
    for (forms::Button* b : {&cmd_contact_new_, &cmd_delivery_new_}) b->set_enabled(shown && may_change());
    for (forms::Button* b : {&cmd_contact_open_, &cmd_delivery_open_}) b->set_enabled(shown);
    for (forms::Button* b : {&cmd_contact_delete_, &cmd_delivery_delete_}) b->set_enabled(shown && may_delete());
    cmd_items_prev_.set_enabled(shown);
    cmd_items_next_.set_enabled(shown);
    // A code is typed to find a customer, or to name a new one; a shown customer's code
    // is changed with Chge.
    txt_accno_.set_read_only(shown);
}

// ---------------------------------------------------------------- the record

void sl_account_details::show(const Customer& cu) {
    txt_accno_.set_value(Value(cu.accno));
    txt_name_.set_value(Value(cu.name));
    for (int i = 0; i < 5; ++i) txt_addr_[i]->set_value(Value(cu.addr[i]));
    txt_pcode_.set_value(Value(cu.pcode));
    txt_country_.set_value(Value(cu.country));
    txt_tel1_.set_value(Value(cu.tel1));
    txt_tel2_.set_value(Value(cu.tel2));
    txt_fax1_.set_value(Value(cu.fax1));
    txt_fax2_.set_value(Value(cu.fax2));
    txt_email_.set_value(Value(cu.email));
    txt_web_.set_value(Value(cu.web));
    // List positions count from 1 and match the stored code; a code outside 1 to 5 selects nothing
    // instead of a wrong entry.
    cbo_status_.set_list_index(cu.status >= 1 && cu.status <= 5 ? cu.status : 0);
    chk_archive_.set_value(Value(cu.archived));
    edt_notes_.set_value(Value(cu.notes));
    cbo_termst_.set_list_index(cu.termst >= 1 && cu.termst <= 4 ? cu.termst : 0);
    txt_terms_.set_value(Value(Decimal(cu.terms)));
    txt_credit_.set_value(Value(cu.credit));
    txt_cauth_.set_value(Value(cu.cauth));
    txt_curr_.set_value(Value(cu.curr));
    txt_dept_.set_value(Value(cu.dept));
    txt_srep_.set_value(Value(cu.srep));
    txt_disc_.set_value(Value(cu.disc));
    txt_discp_.set_value(Value(cu.discp));
    txt_eper_.set_value(Value(cu.eper));
    txt_edays_.set_value(Value(Decimal(cu.edays)));
    // Shown without padding; changed() trims the loaded value to allow for this.
    txt_taxxmpt_.set_value(Value(text::trim(cu.taxxmpt)));
    txt_taxref_.set_value(Value(cu.taxref));
    txt_comref_.set_value(Value(cu.comref));
    chk_cis_.set_value(Value(cu.cis));
    chk_po_req_.set_value(Value(cu.po_req));
    chk_stmnt_.set_value(Value(cu.stmnt));
    for (int i = 0; i < 5; ++i) txt_bus_[i]->set_value(Value(cu.bus[i]));
    txt_link_.set_value(Value(cu.link));
    // The layout codes are one string with five characters a slot. Slot 3 has k = 2, starts at
    // offset 10 and goes into row 3; slots past the end of a shorter string are meant to show as
    // blank.
    for (int k = 0; k < layout_slots; ++k)
        grd_layouts_.set_cell(k + 1, 2, Value(text::trim(text::substr(cu.layouts, static_cast<size_t>(k * 5), 5))));
}

// Builds the customer from the boxes on top of a copy of loaded_, so fields without a box of their
// own, and the archived flag, keep the values that were read. acode_ is blank for a customer being
// added.
Customer sl_account_details::shown() const {
    Customer cu = loaded_;
    cu.acode = acode_;
    cu.accno = text::upper(boxed(txt_accno_));
    cu.name = boxed(txt_name_);
    for (int i = 0; i < 5; ++i) cu.addr[i] = boxed(*txt_addr_[i]);
    cu.pcode = boxed(txt_pcode_), cu.country = boxed(txt_country_);
    cu.tel1 = boxed(txt_tel1_), cu.tel2 = boxed(txt_tel2_), cu.fax1 = boxed(txt_fax1_), cu.fax2 = boxed(txt_fax2_);
    cu.email = boxed(txt_email_), cu.web = boxed(txt_web_);
    cu.status = cbo_status_.list_index();
    // Notes are taken exactly as typed; unlike the text boxes they are not trimmed.
    cu.notes = text_of(edt_notes_.value());
    cu.termst = cbo_termst_.list_index();
    cu.terms = whole(txt_terms_);
    cu.credit = number_of(txt_credit_);
    cu.cauth = boxed(txt_cauth_);
    cu.curr = boxed(txt_curr_), cu.dept = boxed(txt_dept_), cu.srep = boxed(txt_srep_), cu.disc = boxed(txt_disc_);
    cu.discp = number_of(txt_discp_), cu.eper = number_of(txt_eper_);
    cu.edays = whole(txt_edays_);
    cu.taxxmpt = boxed(txt_taxxmpt_);
    cu.taxref = boxed(txt_taxref_), cu.comref = boxed(txt_comref_);
    cu.cis = chk_cis_.checked(), cu.po_req = chk_po_req_.checked(), cu.stmnt = chk_stmnt_.checked();
    for (int i = 0; i < 5; ++i) cu.bus[i] = boxed(*txt_bus_[i]);
    cu.link = boxed(txt_link_);
    std::string layouts;
    // The reverse of show(): each code is put in capitals, cut to five characters and padded back
    // to five, so an empty slot still holds its place. With "INV", nothing and "HTM" in the first
    // three and the rest empty, the string is 15 characters plus blanks, and 13 once the blanks at
    // the end are trimmed.
    for (int k = 1; k <= layout_slots; ++k)
        layouts += text::pad_right(text::left(text::upper(text::trim(text_of(grd_layouts_.cell(k, 2)))), 5), 5);
    cu.layouts = text::rtrim(layouts);
    return cu;
}

bool sl_account_details::changed() const {
    // A window that cannot save has nothing to ask about, so leaving a read-only customer never
    // raises the question.
    if (read_only_ || state_ == State::empty) return false;
    // Compares copies, so loaded_ itself keeps the tax code as it was read. A stored "S " would
    // otherwise differ from the "S" in the box and count as a change.
    Customer now = shown(), was = loaded_;
    // What the window shows trimmed and in its own form.
    was.taxxmpt = text::trim(was.taxxmpt);
    now.taxxmpt = text::trim(now.taxxmpt);
    return !(now == was);
}

// The gate before the shown customer is replaced or the window closes. Yes goes on if the save
// succeeds, No goes on and leaves the edits to be overwritten by the caller, and Cancel stays. A
// refused save also stays, so the user can correct the input.
bool sl_account_details::may_leave() {
    if (!changed()) return true;
    switch (app().message_box(ask_save, "Confirm", Icon::Question, forms::Buttons::YesNoCancel)) {
        case forms::Answer::Yes: return save();
        case forms::Answer::No: return true;
        default: return false;
    }
}

bool sl_account_details::save() {
    // Nothing to save counts as success, so that callers waiting on the result can carry on.
    if (read_only_ || state_ == State::empty) return true;
    const Customer cu = shown();
    const Result<std::string> r = sl_save_customer(book(), cu);
    if (!r) {
        // The boxes, the state and the lock are untouched here, so the user can mend the input and
        // save again.
        app().message_box(r.reason(), "Invalid input", Icon::Exclamation);
        return false;
    }
    // sl_save_customer() returns the acode, which a new customer does not have before this point.
    // Loading by it turns adding into existing, takes the lock and makes the saved values the new
    // baseline.
    load(*r);
    return true;
}

// Moves to the neighbour in account code order, -1 back and 1 forward. may_leave() comes first
// because saving may change loaded_, from which the place in the index is then taken.
void sl_account_details::step(int direction) {
    if (state_ != State::existing || !may_leave()) return;
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(sl_ac::by_number);
    // The index key is eight characters wide, so "AB12" has to be sought with four blanks after
    // it.
    if (!ac.seek_exact(text::pad_right(loaded_.accno, 8))) return;
    // At either end of the ledger the present customer simply stays shown, still locked.
    if (!ac.skip(direction) || ac.eof() || ac.bof()) return;
    load(ac.text(sl_ac::ac_acode));
}

// Runs when the user leaves the code box. While adding, it tests the new code; in an empty window,
// it looks up what was typed. With a customer shown the box is read-only and nothing happens.
void sl_account_details::check_code() {
    const std::string code = text::upper(boxed(txt_accno_));
    if (state_ == State::adding) {
        const bool blank = code.empty();
        const bool bad_format = !blank && !sl_code_follows_format(code, format_);
        db::Cursor& ac = session().get("sl_ac");
        ac.set_order(sl_ac::by_number);
        // Looked up in the account code index, padded to its eight characters, so a code in use is
        // caught here before the user tries to save.
        const bool used = !blank && ac.seek_exact(text::pad_right(code, 8));
        // The mark stays for a blank, badly formed or used code. A blank one gets no message, so a
        // user may pass through the box and fill it in later; a bad format is reported ahead of a
        // used code.
        set_mandatory(txt_accno_, blank || bad_format || used);
        if (bad_format)
            app().message_box("The account code " + code + " does not follow the format of customer codes (" + format_ + ").",
                              "Invalid input", Icon::Exclamation);
        else if (used)
            app().message_box(account_text::code_used, "Invalid input", Icon::Exclamation);
        return;
    }
    if (state_ == State::empty && !code.empty()) find_typed();
}

// Tries the typed text as a full account code first and falls back on the picker, started with the
// same text. If the picker is left without a choice the box is emptied, so the window is back to
// its blank state.
void sl_account_details::find_typed() {
    const std::string code = text::upper(boxed(txt_accno_));
    std::string acode = sl_acode_exact(book(), code);
    if (text::trim(acode).empty()) {
        // No customer has exactly that code: the picker, from what was typed.
        const Value v = app().call("find_customer", {Value(code)});
        const std::string accno = v.kind() == Value::Kind::Text ? text::trim(v.text()) : "";
        if (accno.empty()) {
            txt_accno_.set_value(Value(std::string()));
            return;
        }
        // The picker gives an account code, while load() needs the acode, so it is looked up a
        // second time.
        acode = sl_acode_exact(book(), accno);
    }
    if (!text::trim(acode).empty()) load(acode);
}

// Changes just the background colour; it does not stop a save. No colour given returns the control
// to its normal background.
void sl_account_details::set_mandatory(forms::Control& c, bool on) {
    c.set_back_colour(on ? std::optional<forms::Colour>(frame::mandatory_colour) : std::nullopt);
}

// ---------------------------------------------------------------- pages

void sl_account_details::load_items(int64_t first) {
    // Reads one page of current items, starting at the record number in first, or at the account's
    // first item when first is 0. item_recs_ is filled along with the rows, so list row n is
    // item_recs_[n - 1]; paging and the double click depend on that match.
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_account_history);
    // The index key begins with the acode and then the history flag, so this prefix picks out the
    // account's items flagged "C".
    const std::string key = acode_ + "C";
    item_recs_.clear();
    std::vector<std::string> rows;
    const DateFormat df = app().date_format();
    const auto row_of = [&](db::Cursor& r) {
        item_recs_.push_back(r.recno());
        const Date due = r.date(sl_th::th_pdate);
        // Fixed widths of 11, 14, 12, 13, 13 and 10 make the columns, with two blanks before the
        // due date and a D at the end for a disputed item. The heading set in the constructor is
        // spaced by hand, so a change here needs one there.
        rows.push_back(text::pad_right(r.date(sl_th::th_tdate).dtoc(df), 11) +
                       text::pad_right(sl_tran_type(kind_names(), static_cast<int>(r.integer(sl_th::th_type)),
                                                    r.number(sl_th::th_cisded)),
                                       14) +
                       text::pad_right(text::left(data::shown_reference(static_cast<int>(r.integer(sl_th::th_type)),
                                                                        r.trimmed(sl_th::th_ref),
                                                                        r.trimmed(sl_th::th_desc)),
                                                  12),
                                       12) +
                       text::pad_left(r.number(sl_th::th_value).to_string(2), 13) +
                       text::pad_left(r.number(sl_th::th_ostdg).to_string(2), 13) + "  " +
                       text::pad_right(due.blank() ? "" : due.dtoc(df), 10) +
                       (r.trimmed(sl_th::th_dispute) == "Y" ? "D" : " "));
        // Returning false ends the scan once the page is full; the record just added is the last
        // one.
        return static_cast<int>(rows.size()) < item_rows;
    };
    // If the record to start from cannot be reached any more, the list falls back to the first
    // page.
    if (first != 0 && th.go(first)) {
        // scan_rest() runs on from the current record with no prefix of its own, so the key is
        // tested here, ahead of row_of(), to keep the next account's items out of the list.
        th.scan_rest([&](db::Cursor& r) { return r.key().rfind(key, 0) == 0 && row_of(r); });
    } else {
        th.scan(key, row_of);
    }
    lst_items_.set_rows(std::move(rows));
    db::Cursor& ac = session().get("sl_ac");
    ac.set_order(sl_ac::by_code);
    // The aged balance of every current item, one line a row.
    std::vector<std::string> aged;
    const std::string block = get_sl_aged_debt_string(book(), acode_, app().program.date, 1);
    // Splits the text at each line break. "A\r\nB" gives "A", moves on to position 3, gives "B"
    // and stops at the end; a break at the very end adds no empty row, and an empty text gives no
    // rows.
    for (size_t at = 0; at < block.size();) {
        const size_t end = block.find("\r\n", at);
        aged.push_back(block.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? block.size() : end + 2;
    }
    lst_aged_.set_rows(std::move(aged));
}

void sl_account_details::load_people() {
    // Each code list is filled in step with its rows, as the open and delete buttons find the code
    // by the selected row.
    contact_codes_.clear();
    delivery_codes_.clear();
    std::vector<std::string> rows;
    {
        db::Cursor& ct = session().get("sl_ct");
        ct.set_order(sl_ct::by_account_address);
        ct.scan(acode_, [&](db::Cursor& r) {
            contact_codes_.push_back(r.text(sl_ct::ct_ccode));
            rows.push_back(text::pad_right(text::left(r.trimmed(sl_ct::ct_name), 30), 31) +
                           text::pad_right(text::left(r.trimmed(sl_ct::ct_tel), 20), 21) + r.trimmed(sl_ct::ct_email));
            // Stops after the 1000th contact; the delivery addresses below are given the same
            // limit.
            return rows.size() < 1000;
        });
    }
    lst_contacts_.set_rows(std::move(rows));
    // The vector was moved from just above, so it is emptied to a known state before it is filled
    // again.
    rows.clear();
    for (const DeliveryAddress& d : sl_deliveries_of(book(), acode_, 1000)) {
        delivery_codes_.push_back(d.dcode);
        rows.push_back(text::pad_right(text::left(d.name, 30), 31) +
                       comma_line({d.addr[0], d.addr[1], d.addr[2], d.addr[3], d.addr[4], d.pcode}));
    }
    lst_deliveries_.set_rows(std::move(rows));
}

}  // namespace acc::sales
