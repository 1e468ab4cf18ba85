// The supplier account window: opening, states, commands, moving between suppliers,
// saving and leaving, delete and change of code.
#include "purchase/windows/pl_account_details.h"

#include <optional>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/contact_channels.h"
#include "frame/procs/data_access.h"
#include "frame/procs/reminders.h"
#include "frame/procs/settings.h"
#include "frame/procs/soft_locks.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_openers.h"
#include "purchase/windows/pl_list_common.h"

namespace acc::purchase {

namespace {

using company::Area;
using forms::Icon;

constexpr const char* title = "Supplier Account Details";
constexpr const char* help_empty = "To bring up supplier details, enter an account code or click on the 'Find' button.";
constexpr const char* help_new = "Enter details of the new supplier, starting with the account code, which must be unique. ";
// Asked for a supplier still being entered, by ok(), QueryUnload() and clear_command(); an
// existing supplier gets its own wording there, or in ok() is saved without a question.
constexpr const char* ask_new = "Save this new account?    ";


}  // namespace

// Hands on to the free function of the same name. The purchase:: qualifier is needed because
// inside the class the bare name means the class itself.
void pl_account_details::open(frame::Session& s, const Value& cacode, const Value& cmacro, const Value& lfull) {
    purchase::pl_account_details(s, cacode, cmacro, lfull);
}

frame::Book pl_account_details::book() { return app().book(session(), name()); }
// The window's name decides this: any name holding "_basic" gives the reduced window, so renaming
// the form changes which pages Init() hides.
bool pl_account_details::basic() const { return name().find("_basic") != std::string::npos; }
bool pl_account_details::may_open() const { return app().rights().may_open(Area::purchase_ledger); }
bool pl_account_details::may_change() const { return app().rights().may_add(Area::purchase_ledger); }
bool pl_account_details::may_delete() const { return app().rights().may_delete(Area::purchase_ledger); }
bool pl_account_details::may_change_status() const {
    return app().rights().allows(company::Permission::supplier_status_change);
}
bool pl_account_details::sales_access() const { return app().rights().may_open(Area::sales_ledger); }

bool pl_account_details::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// Settings and the empty state come first, then the supplier or the new account the parameters ask
// for. Returning false stops the opening, which happens when the user has no access or the code
// given finds no supplier.
bool pl_account_details::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // No access: the window closes as it opens, having locked nothing.
    if (!may_open()) return false;
    // The third parameter steers the opening: a first letter N starts a new account, "NS" also
    // takes away the close box, and P with a digit 1 to 9 picks a page. A value that is not text
    // counts as no instruction.
    macro_ = param(2).kind() == Value::Kind::Text ? text::upper(text::trim(param(2).text())) : "";
    if (macro_ == "NS") set_close_box(false);
    wire_help();
    for (forms::Button* b : {&cmd_cis_, &cmd_cis_returns_}) b->set_visible(app().company().app_pl_cis);
    // Kept in a member because clear() and a successful load put this caption back after a soft
    // lock held elsewhere has changed it.
    form_caption_ = app().company().app_pl + "  -  " + title + (may_change() ? "" : "  (VIEW ONLY)");
    set_caption(form_caption_);
    // The basic window leaves out the pages of orders, purchased stock and proformas.
    if (basic())
        for (forms::Page* p : {&pg_orders_, &pg_purchased_, &pg_proforma_}) p->set_visible(false);
    db::Cursor& st = session().get("ac_st");
    // The two settings in one read transaction.
    std::optional<db::SharedRead> settings_read(std::in_place, st.database());
    format_ = text::upper(text::trim(frame::read_setting(st, data::ac_st::pl_account_code_format)));
    if (!format_.empty()) {
        // The mask has one character for each of the format's: a 9 stays a 9 and anything else
        // becomes '!'. A format of "AA999" gives the mask "!!999" and a maximum length of 5.
        std::string mask;
        for (char ch : format_) mask += ch == '9' ? '9' : '!';
        txt_accno_.set_input_mask(mask);
        txt_accno_.set_max_length(static_cast<int>(format_.size()));
    }
    if (text::upper(text::left(frame::read_setting(st, data::ac_st::pl_names_upper_case), 1)) == "Y") {
        txt_name_.set_format("!");
        txt_name_.set_max_length(40);
        for (forms::TextBox* b : txt_addr_) b->set_format("!");
    }
    // Ends the read transaction here instead of at the end of Init(), because a load further down
    // takes the soft lock, which writes.
    settings_read.reset();
    const std::string& prefs = app().user.prefs;
    // The choice sits in the 27th character of the user's preferences. A shorter string counts as
    // not set, and the size test keeps the index within it.
    purchased_.latest_only.set_value(Value(prefs.size() >= 27 && prefs[26] == 'Y'));
    clear();
    const std::string code = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : "";
    // With an N instruction the code parameter is not looked up as an internal supplier code; it
    // becomes the start of the new account code further down.
    const bool new_action = !macro_.empty() && macro_[0] == 'N';
    forms::Page* opening_page = nullptr;
    if (macro_.size() == 2 && macro_[0] == 'P' && macro_[1] >= '1' && macro_[1] <= '9') {
        // The order of this table is the meaning of the digit: "P3" gives index 2, the history
        // page. Moving an entry changes what callers passing these instructions get.
        forms::Page* const by_digit[] = {&pg_financial_, &pg_current_,    &pg_history_, &pg_orders_, &pg_diary_,
                                         &pg_remittance_, &pg_proforma_, &pg_contacts_, &pg_general_};
        opening_page = by_digit[macro_[1] - '1'];
    }
    // The page asked for is put in front before the supplier is read, so that the load
    // fills it once (the focus refresh's rule) rather than again as it is shown.
    if (opening_page && opening_page->visible() && !code.empty() && !new_action)
        pgf_.set_active_page(pgf_.page_index(opening_page->name()));
    // The first parameter given is the internal supplier code, not the account code the user
    // types, so it goes straight to load() and not through find().
    if (!code.empty() && !new_action && !load(code)) {
        app().message_box(supplier_text::not_found, "Lookup failed", Icon::Stop);
        return false;
    }
    if (opening_page && state_ == State::existing) app().activate_page(pgf_, opening_page->name());
    if (new_action) {
        // Goes through the button so that its handler's checks, the right to add and not already
        // adding, hold here too.
        app().click(cmd_new_);
        if (!code.empty()) {
            txt_accno_.set_value(Value(text::upper(code)));
            // Setting the value from code is followed by an explicit call, so that a prefix handed
            // in is completed to the next free number just as if it had been typed.
            code_changed();
        }
    }
    return true;
}

void pl_account_details::Activate() {
    // While this flag is set, code_valid() lets the account-code input be left without a lookup or
    // a message; coming back to the window turns the checks on again.
    lost_focus_ = false;
    // The first activation follows the opening, which has just read the pages shown.
    if (!activated_) {
        activated_ = true;
        return;
    }
    refresh();
}

void pl_account_details::keep_open(std::string_view table) {
    // A table the session already has open is left as it is, so the call can be repeated at no
    // cost.
    if (session().is_open(table)) return;
    frame::KeepSelection keep(session());
    frame::open_data(book(), table);
}

// The focus refresh: the active page's figures and the additional contact list, read again.
void pl_account_details::refresh() {
    // Nothing is read again while the window is empty or a new supplier is being entered, nor when
    // the code input has been blanked. Below, a page that is not in front is passed over, which
    // keeps a return to the window down to the reads of what can be seen.
    if (state_ != State::existing || boxed(txt_accno_).empty()) return;
    if (pgf_.active_page() == pgf_.page_index(pg_balances_.name())) {
        show_purchases();
        show_totals();
    }
    if (pgf_.active_page() == pgf_.page_index(pg_current_.name())) load_current();
    if (pgf_.active_page() == pgf_.page_index(pg_history_.name())) load_history();
    if (pgf_.active_page() == pgf_.page_index(pg_remittance_.name())) load_remittances();
    if (pgf_.active_page() == pgf_.page_index(pg_proforma_.name())) {
        load_proformas();
        load_factors();
    }
    if (pgf_.active_page() == pgf_.page_index(pg_orders_.name())) load_orders();
    if (pgf_.active_page() == pgf_.page_index(pg_purchased_.name())) load_purchased();
    if (pgf_.active_page() == pgf_.page_index(pg_diary_.name())) load_diary();
    if (pgf_.active_page() == pgf_.page_index(pg_contacts_.name())) load_contacts();
    if (pgf_.active_page() == pgf_.page_index(pg_general_.name())) {
        load_letters();
        load_disputes();
    }
    if (pgf_contact_.active_page() == pgf_contact_.page_index(pg_aci_.name())) load_aci();
}

bool pl_account_details::QueryUnload() {
    settle_totals();
    // The Save button's state is noted before the lock is released, since an empty stamp would
    // make check_ok() turn it off. save_data() later tests the button itself, so check_ok() must
    // not be called between release_lock() and the save.
    check_ok();
    const bool save_on = cmd_save_.enabled();
    release_lock();
    if (may_change() && save_on &&
        ask(state_ == State::adding ? ask_new : "Save any changes to this account?    "))
        save_data(false);
    return true;
}

void pl_account_details::Unload() {
    settle_totals();
    // Covers a window closed without QueryUnload(). After it the stamp is already empty and the
    // second call returns at once.
    release_lock();
    app().unload_forms(*this);
    frame::update_form_data(*this);
}

bool pl_account_details::KeyPress(int key, int shift_state) {
    last_key_ = key;
    if (key == forms::key::escape && shift_state == forms::mod::none) {
        // While the name can be edited, Escape is left unhandled, so it cannot close the window
        // over changes. On a read-only supplier it does the same as OK.
        if (!txt_name_.read_only()) return false;
        ok();
        return true;
    }
    // Alt with a letter in either case goes on. The range test also keeps keys outside the
    // character range away from std::toupper, whose result is undefined for them.
    if ((shift_state & forms::mod::alt) == 0 || key < 'A' || (key > 'Z' && key < 'a') || key > 'z') return false;
    forms::Button* target = nullptr;
    switch (std::toupper(key)) {
        case 'C': target = &cmd_clear_; break;
        case 'D': target = &cmd_delete_; break;
        case 'E': target = &cmd_email_; break;
        case 'F': target = &cmd_find_; break;
        case 'H': target = &cmd_help_; break;
        case 'M': target = &cmd_map_; break;
        case 'N': target = &cmd_new_; break;
        case 'O': target = &cmd_ok_; break;
        case 'S': target = &cmd_save_; break;
        case 'W': target = &cmd_web_; break;
        default: return false;
    }
    // A letter from the list counts as handled even when its button is disabled: Alt+S with Save
    // off does nothing and goes no further.
    if (target->effectively_enabled()) app().click(*target);
    return true;
}

bool pl_account_details::ask(const std::string& question) {
    return app().message_box(question, "Confirm", Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes;
}

// ---------------------------------------------------------------- states

void pl_account_details::clear() {
    // Both calls must come before acode_ is emptied below: release_lock() may have to find the
    // record again by that code to clear its stamp.
    settle_totals();
    release_lock();
    state_ = State::empty;
    acode_.clear();
    accno_shown_.clear();
    sl_link_.clear();
    loaded_ = SupplierRead{};
    show_default_currency_ = false;
    exchange_rate_ = Decimal(1);
    cmd_currency_view_.set_caption("Show/Print in Default Currency");
    empty_inputs();
    clear_current();
    clear_history();
    clear_remittance();
    clear_orders();
    clear_diary();
    display_currency_text();
    read_only_ = true;
    set_editable(false);
    set_caption(form_caption_);
    set_buttons();
    // Runs after the state and the stamp have been reset, so Save ends up off.
    check_ok();
    set_help_line(help_empty);
    app().set_focus(txt_accno_);
}

void pl_account_details::start_new() {
    // The shown supplier is saved without a question and its lock given up before the window is
    // emptied for the new one.
    if (state_ == State::existing) save_data(false);
    // Must come before the state and stamp are set below, since it resets both.
    clear();
    const NewSupplier n = pl_new_supplier(book());
    state_ = State::adding;
    read_only_ = false;
    // No record exists yet to be locked, so "new" stands where a stamp would. It satisfies the
    // stamp test of check_ok(), and release_lock() knows it as nothing to unlock.
    lock_stamp_ = "new";
    marks_ = n.mandatory;
    show_new(n);
    set_editable(true);
    set_buttons();
    check_ok();
    set_help_line(help_new);
    app().set_focus(txt_accno_);
}

bool pl_account_details::load(const std::string& code) {
    bool reminder_due = false;
    {
        // The load's reads share read transactions: one up to the soft lock and one after
        // it (the lock's write ends the first), instead of one a statement. The reminder
        // list opens once they are over.
        db::SharedRead reads(session().database_of("pl_ac"));
        if (!load_reads(code, reminder_due)) return false;
    }
    if (reminder_due) frame::app_reminder_open(ctx(), "3", acode_);
    return true;
}

bool pl_account_details::load_reads(const std::string& code, bool& reminder_due) {
    // The record is read before anything in the window changes, so a code that is not found
    // returns false with the previous supplier, its state and its lock untouched.
    const std::optional<SupplierRead> r = pl_read_supplier(book(), code);
    if (!r) return false;
    if (r->supplier.acode != acode_) settle_totals();
    // The old lock goes while acode_ still names the old supplier; after the assignment below, the
    // search in release_lock() would look for the wrong record.
    release_lock();
    state_ = State::existing;
    acode_ = r->supplier.acode;
    accno_shown_ = r->supplier.accno;
    loaded_ = *r;
    show(*r);
    // The soft lock, taken whatever the user's rights.
    read_only_ = !take_lock();
    // Until here read_only_ means only that the lock was refused. Once the lock is held it becomes
    // the user's own rights, so a view-only user holds the lock and is still read-only.
    if (read_only_) {
        set_locked_elsewhere();
    } else {
        set_caption(form_caption_);
        set_editable(true);
        read_only_ = !may_change();
    }
    if (cbo_termst_.list_index() == terms_type::cash)
        for (forms::TextBox* b : {&txt_terms_, &txt_credit_}) b->set_read_only(true);
    set_buttons();
    check_ok();
    // Every load reads the current items; the focus refresh does when the page is active.
    if (pgf_.active_page() != pgf_.page_index(pg_current_.name())) load_current();
    refresh();
    set_help_line("View/change supplier details.\r(internal supplier ref. " + text::trim(acode_) + ")");
    reminder_due = frame::app_reminder_due(ctx(), "3", acode_);
    return true;
}

// Returns false both when the record has gone and when the lock is refused, and callers treat the
// two alike, by going read-only. On success the stamp and record number are kept for
// release_lock().
bool pl_account_details::take_lock() {
    db::Cursor& ac = session().select("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    if (!ac.seek_exact(acode_)) return false;
    const Result<std::string> r = frame::record_lock(ctx());
    if (!r) return false;
    lock_stamp_ = *r;
    lock_recno_ = ac.recno();
    return true;
}

void pl_account_details::release_lock() {
    // The members are emptied before the unlock, working from copies, so a second call finds no
    // stamp and returns. Several paths call this twice, such as clear_command() and then clear().
    const std::string stamp = lock_stamp_;
    const int64_t stamped = lock_recno_;
    lock_stamp_.clear();
    lock_recno_ = 0;
    if (stamp.empty() || stamp == "new") return;
    db::Cursor& ac = session().select("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    // Still on the record it stamped (the engine's reads give the work area back where
    // it stood): no search. The unlock reads the record under its lock and clears the
    // stamp only when it still holds this window's.
    if ((stamped != 0 && ac.recno() == stamped) || ac.seek_exact(acode_)) frame::record_unlock(ctx(), stamp);
}

// Another window holds the shown supplier: read-only, the pages still to be looked at.
void pl_account_details::set_locked_elsewhere() {
    read_only_ = true;
    lock_stamp_.clear();
    set_editable(false);
    // set_editable(false) has just disabled both page frames. This opens the main one again, for
    // looking only, while the contact frame stays disabled.
    pgf_.set_enabled(true);
    db::Cursor& ac = session().select("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    // The holder is read from the record the cursor stands on, hence the search first. A view-only
    // user keeps the plain caption, which already says so.
    if (may_change() && ac.seek_exact(acode_))
        set_caption(frame::soft_lock_caption(form_caption_, frame::soft_lock_holder(ctx()), true));
    set_buttons();
    check_ok();
}

// The edit state (on) or the read-only state; a view-only user's inputs stay read-only
// while the pages can be looked at.
void pl_account_details::set_editable(bool on) {
    // Two questions are kept apart here: whether the inputs may be written to, which also needs
    // the right to change, and whether the page frames can be used, which follows `on` alone.
    const bool write = on && may_change();
    for (forms::TextBox* b : {&txt_name_, &txt_pcode_, &txt_country_}) b->set_read_only(!write);
    for (forms::TextBox* b : txt_addr_) b->set_read_only(!write);
    cmd_country_.set_enabled(write);
    set_page_inputs_editable(write);
    pgf_.set_enabled(on);
    pgf_contact_.set_enabled(on);
}

void pl_account_details::set_buttons() {
    const bool shown = state_ == State::existing;
    const bool adding = state_ == State::adding;
    const bool own = shown && !read_only_;
    cmd_new_.set_enabled(may_change() && !adding);
    // The test for deletability comes last so that the database is asked only when the user could
    // delete at all and the supplier is this window's to change.
    cmd_delete_.set_enabled(own && may_delete() && pl_supplier_deletable(book(), acode_));
    cmd_clear_.set_enabled(state_ != State::empty);
    cmd_ok_.set_enabled(true);
    cmd_find_.set_enabled(!adding);
    cmd_prev_.set_enabled(shown);
    cmd_next_.set_enabled(shown);
    cmd_change_.set_enabled(shown && may_change());
    // For a new supplier the map waits for a post code; an existing one may always be looked up,
    // its empty parts being left out of the search.
    cmd_map_.set_enabled(shown || (adding && !boxed(txt_pcode_).empty()));
    for (forms::Button* b : {&cmd_clipboard_, &cmd_label_}) b->set_enabled(state_ != State::empty);
    for (forms::Button* b : {&cmd_emails_, &cmd_tran_alloc_, &cmd_reminders_, &cmd_purchases_, &cmd_details_})
        b->set_enabled(shown);
    for (forms::Button* b : {&cmd_cis_, &cmd_cis_returns_}) b->set_enabled(shown && may_change());
    cmd_help_.set_enabled(true);
    set_current_buttons();
    set_remittance_buttons();
    set_order_buttons();
    set_diary_buttons();
}

// Save is enabled from the inputs' state: a name, a status and terms chosen, no input
// of the test flagged, and a lock stamp held (its own, or "new").
void pl_account_details::check_ok() {
    if (!may_change()) {
        cmd_save_.set_enabled(false);
        return;
    }
    bool ok = state_ != State::empty && !lock_stamp_.empty() && !boxed(txt_name_).empty() &&
              cbo_status_.list_index() > 0 && cbo_termst_.list_index() > 0;
    for (const forms::Control* c :
         {static_cast<const forms::Control*>(&txt_country_), static_cast<const forms::Control*>(txt_addr_[0]),
          static_cast<const forms::Control*>(txt_addr_[1]), static_cast<const forms::Control*>(txt_addr_[2]),
          static_cast<const forms::Control*>(&txt_pcode_), static_cast<const forms::Control*>(&txt_tel1_),
          static_cast<const forms::Control*>(&txt_tel2_), static_cast<const forms::Control*>(&txt_fax1_),
          static_cast<const forms::Control*>(&txt_fax2_), static_cast<const forms::Control*>(&txt_web_),
          static_cast<const forms::Control*>(&txt_email_), static_cast<const forms::Control*>(&txt_taxref_),
          static_cast<const forms::Control*>(&txt_curr_)})
        ok = ok && !flags_(*c);
    // The code input counts only for a new supplier. With one shown, that input also serves to
    // search or to change the code, and what is typed there is no part of the save.
    if (state_ == State::adding) ok = ok && !flags_(txt_accno_);
    cmd_save_.set_enabled(ok);
}

// ---------------------------------------------------------------- saving

bool pl_account_details::save_data(bool keep_lock) {
    // Releasing empties the stamp but leaves the Save button as the last check_ok() set it, which
    // is what the next test goes by.
    if (!keep_lock) release_lock();
    // Nothing to save counts as success, so callers move on. False means that the save itself was
    // refused and its message shown.
    if (!may_change() || !cmd_save_.enabled() || boxed(txt_accno_).empty()) return true;
    const Result<std::string> r = pl_save_supplier(book(), shown());
    if (!r) {
        app().message_box(r.reason(), "Save", Icon::Exclamation);
        return false;
    }
    const bool was_new = state_ == State::adding;
    acode_ = *r;
    state_ = State::existing;
    // The record is read back and shown as stored, so the inputs and loaded_ agree with the table
    // and not with what was typed. The currency choice is carried over the redisplay.
    if (const std::optional<SupplierRead> back = pl_read_supplier(book(), acode_)) {
        loaded_ = *back;
        accno_shown_ = back->supplier.accno;
        const bool view = show_default_currency_;
        show(*back);
        show_default_currency_ = view;
    }
    if (was_new && keep_lock) lock_stamp_ = "new";
    set_buttons();
    // After a save that gave up the lock the stamp is empty and this turns Save off. A caller that
    // stays on the supplier must take the lock again and call check_ok(), as step() does.
    check_ok();
    set_help_line("Current details saved.");
    return true;
}

void pl_account_details::ok() {
    // The branches below go by the Save button, so it is first brought up to date with the inputs.
    check_ok();
    if (!may_change()) {
        release_lock();
        Release();
        return;
    }
    switch (state_) {
        case State::empty: Release(); return;
        case State::adding:
            if (cmd_save_.enabled()) {
                // Answering No skips the save and closes. Answering Yes closes only if the save
                // succeeds; a refused one leaves the window open with its inputs.
                if (ask(ask_new) && !save_data(false)) return;
                Release();
            } else if (ask("This is a new account, but there are insufficient (or incorrect) details entered to save it, "
                           "do you want to quit without saving?    ")) {
                Release();
            }
            return;
        case State::existing:
            if (cmd_save_.enabled()) {
                // An existing supplier is saved without a question, and the window stays open if
                // that is refused.
                if (save_data(false)) Release();
            } else if (lock_stamp_.empty()) {
                // Without a stamp, as when another window holds the supplier, this one had nothing
                // to save, so it closes without asking.
                Release();
            } else if (ask("This account is being edited, but there are insufficient (or incorrect) details entered to "
                           "save it, do you want to quit without saving?    ")) {
                release_lock();
                Release();
            }
            return;
    }
}

void pl_account_details::clear_command() {
    check_ok();
    // Noted before the lock goes, for the same reason as in QueryUnload().
    const bool save_on = cmd_save_.enabled();
    release_lock();
    if (may_change() && save_on && state_ != State::empty &&
        ask(state_ == State::adding ? ask_new : "Save any changes made to existing account?    "))
        save_data(false);
    clear();
    pgf_.set_active_page(pgf_.page_index(pg_financial_.name()));
    pgf_contact_.set_active_page(pgf_contact_.page_index(pg_main_contact_.name()));
}

// ---------------------------------------------------------------- moving

void pl_account_details::find(bool for_code_input) {
    const std::string typed = text::upper(boxed(txt_accno_));
    // A typed code is accepted only on an exact match. Part of a code is not enough and goes to
    // the search window as its starting text.
    const auto exists = [&](const std::string& code) {
        return !code.empty() && !text::trim(pl_acode_exact(book(), code)).empty();
    };
    const auto pick = [&](const std::string& start) {
        const Value v = app().call("find_supplier", {Value(start)});
        return v.kind() == Value::Kind::Text ? text::upper(text::trim(v.text())) : std::string();
    };
    std::string chosen;
    if (state_ == State::existing) {
        // Must be read before save_data(false), which empties the stamp. It decides whether a
        // cancelled search takes the lock back.
        const bool had_lock = !lock_stamp_.empty();
        save_data(false);
        // With the shown code left in the input there is nothing new to look up, so the search
        // window opens. With "ABC1" shown, typing an existing "XYZ2" goes straight there, while an
        // unknown "XY" opens the search window at "XY".
        if (typed == accno_shown_) chosen = pick(typed);
        else if (exists(typed)) chosen = typed;
        else chosen = pick(typed);
        if (chosen.empty()) {
            // The search was cancelled, so the shown supplier stays: its own code replaces what
            // was typed and its lock is taken again. If another window took the lock meanwhile,
            // this one turns read-only.
            if (typed != accno_shown_) txt_accno_.set_value(Value(accno_shown_));
            if (had_lock && !take_lock()) set_locked_elsewhere();
            if (typed != accno_shown_) cmd_change_.set_enabled(false);
            if (!for_code_input) app().set_focus(txt_accno_);
            return;
        }
    } else {
        chosen = exists(typed) ? typed : pick(typed);
        if (chosen.empty()) {
            // When called from the code input's own leaving, the focus is left to the move already
            // under way.
            if (!for_code_input) app().set_focus(txt_accno_);
            return;
        }
    }
    take_found(chosen, for_code_input);
}

void pl_account_details::take_found(const std::string& accno, bool for_code_input) {
    // The user's account code is turned into the internal code, which is what load() and the lock
    // go by.
    const std::optional<SupplierRead> r = pl_read_supplier_by_accno(book(), accno);
    if (!r || !load(r->supplier.acode)) {
        app().message_box("Could not locate supplier record?    ", "Lookup failed", Icon::Stop);
        // The previous supplier's lock was already given up in find(), so it is not left on show;
        // the window goes back to empty.
        clear();
        return;
    }
    if (!for_code_input) app().set_focus(txt_name_);
}

void pl_account_details::step(int direction) {
    if (state_ != State::existing) return;
    // As in find(), noted before the save releases the lock, so that it can be taken back if there
    // is nowhere to go.
    const bool had_lock = !lock_stamp_.empty();
    save_data(false);
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(data::pl_ac::by_number);
    std::string next;
    // The code is padded to 8 characters so that the exact search compares the full width of the
    // key. If the shown code is not found, no move is made.
    if (ac.seek_exact(text::pad_right(accno_shown_, 8))) {
        while (ac.skip(direction) && !ac.eof() && !ac.bof()) {
            // Archived suppliers are stepped over, so a run of them costs one press of the button;
            // reaching either end of the table leaves `next` empty.
            if (ac.trimmed(data::pl_ac::ac_archive).empty()) {
                next = ac.text(data::pl_ac::ac_acode);
                break;
            }
        }
    }
    if (!next.empty() && load(next)) return;
    // No further active supplier: the shown one stays, its lock taken again.
    if (had_lock && !take_lock()) set_locked_elsewhere();
    // The save above turned Save off for want of a stamp; with the lock held again this turns it
    // back on.
    check_ok();
}

// ---------------------------------------------------------------- the account-code input

void pl_account_details::code_changed() {
    const std::string typed = text::upper(boxed(txt_accno_));
    flags_.set(txt_accno_, typed.empty());
    if (state_ != State::adding || format_.empty()) return;
    const size_t p = format_.find('9');
    // Numbering starts at the moment the typed text is exactly as long as the part before the
    // first 9. With the format "AA9999" that is two characters: "A" and "ABC" do nothing, "AB" is
    // completed.
    if (p == std::string::npos || typed.size() != p) return;
    const size_t width = format_.size() - p;
    db::Cursor& ac = session().get("pl_ac");
    ac.set_order(data::pl_ac::by_number);
    // Tries the numbers from 1 up and takes the first one free, so gaps are filled: if AB0001 and
    // AB0003 exist, "AB" becomes AB0002. The code is not reserved, so code_valid() checks again on
    // leaving.
    for (long n = 1; n < 100000000; ++n) {
        std::string digits = std::to_string(n);
        // All numbers of this width are in use, for example 10000 where there is room for 4
        // digits, so the prefix is left as typed.
        if (digits.size() > width) return;
        const std::string candidate = typed + std::string(width - digits.size(), '0') + digits;
        if (ac.seek(candidate)) continue;
        txt_accno_.set_value(Value(candidate));
        flags_.set(txt_accno_, false);
        if (code_valid()) app().set_focus(txt_name_);
        return;
    }
}

// The inputs that offer what was typed into inputs of their kind before: the account
// code (kind 3: a supplier found, or a new code taken), the country (8), the payment
// method (12) and the currency (9), codes found.
void pl_account_details::wire_remembered() {
    // Builds a test for each input that is run later, when an entry is about to be remembered. It
    // holds a reference to the input, which is a member of the window.
    const auto found = [this](forms::TextBox& box) { return [this, &box] { return !flags_(box); }; };
    frame::remember_entries(*this, txt_accno_, 3, {}, [this] {
        // With a supplier shown, a code that differs from its own may be a search or a change not
        // yet made, so it is remembered only once it is the shown one.
        return !flags_(txt_accno_) && (state_ == State::adding || text::upper(boxed(txt_accno_)) == accno_shown_);
    });
    frame::remember_entries(*this, txt_country_, 8, {}, found(txt_country_));
    frame::remember_entries(*this, txt_pmcode_, 12, {}, found(txt_pmcode_));
    frame::remember_entries(*this, txt_curr_, 9, {}, found(txt_curr_));
}

// Leaving the account-code input, by the first case that applies.
bool pl_account_details::code_valid() {
    const std::string typed = text::upper(boxed(txt_accno_));
    txt_accno_.set_value(Value(typed));
    flags_.set(txt_accno_, typed.empty());
    // The last key tells leaving by Tab or Enter from leaving with the mouse. The pointer may rest
    // over a button while the user tabs on, and then the flags for Help, New and OK must not skip
    // the checks.
    const bool by_key = last_key_ == forms::key::tab || last_key_ == forms::key::enter;
    if (lost_focus_) return true;
    if (over_help_ && !by_key) return true;
    if (state_ == State::adding) {
        cmd_save_.set_enabled(false);
        if (over_clear_ || over_ok_) return true;
        if (typed.empty()) {
            // Forgets the key so that the next attempt to leave, if made with the mouse, is not
            // taken for a Tab or Enter.
            last_key_ = 0;
            return false;
        }
        if (const std::optional<SupplierRead> other = pl_read_supplier_by_accno(book(), typed)) {
            flags_.set(txt_accno_, true);
            app().message_box("Supplier with that account code already exists, you must use a unique code. (Existing "
                              "supplier: " + other->supplier.name + ")  ",
                              "Invalid input", Icon::Stop);
            return false;
        }
        return true;
    }
    if (state_ == State::existing) {
        if (typed.empty()) {
            cmd_save_.set_enabled(false);
            return true;
        }
        // With the pointer over the change button the typed text is meant as the new code for this
        // supplier. Looking it up here would load another one or open the search before the click
        // arrives.
        if (over_change_ || typed == accno_shown_) return true;
        find(true);
        return true;
    }
    if ((over_new_ || over_ok_) && (typed.empty() || !by_key)) return true;
    // A window opened to add a supplier does not turn a typed code into a search.
    if (!macro_.empty() && macro_[0] == 'N') return true;
    if (!typed.empty()) {
        last_key_ = 0;
        find(true);
    }
    return true;
}

// ---------------------------------------------------------------- delete and change of code

void pl_account_details::delete_command() {
    if (state_ != State::existing || read_only_ || !may_delete()) return;
    if (!ask("Are you sure you want to delete this account?  ")) return;
    // The window's own soft lock goes before the delete. If the delete is refused the supplier
    // stays on show, so the lock is taken again or the window turns read-only.
    release_lock();
    const Result<bool> r = pl_delete_supplier(book(), acode_);
    if (!r) {
        app().message_box(r.reason(), "Delete", Icon::Exclamation);
        if (!take_lock()) set_locked_elsewhere();
        return;
    }
    // Must be reset before clear(), whose first step settles the totals of the supplier, which has
    // just been deleted.
    cur_.totals_due = false;  // nothing left to check
    clear();
}

void pl_account_details::change_code_command() {
    if (state_ != State::existing || !may_change()) return;
    const std::string typed = text::upper(boxed(txt_accno_));
    if (typed.empty()) {
        app().message_box(supplier_text::empty_code, "Invalid input", Icon::Stop);
        return;
    }
    if (typed == accno_shown_) return;
    const auto reset = [&] {
        txt_accno_.set_value(Value(accno_shown_));
        flags_.set(txt_accno_, false);
    };
    // Finding this same supplier under the typed code is no clash; only a record with a different
    // internal code blocks the change.
    if (const std::optional<SupplierRead> other = pl_read_supplier_by_accno(book(), typed);
        other && other->supplier.acode != acode_) {
        app().message_box(std::string(supplier_text::code_taken) + "\r(name: " + other->supplier.name + ")",
                          "Invalid input", Icon::Stop);
        reset();
        return;
    }
    if (!ask("Change supplier account code from " + accno_shown_ + " to " + typed + "?     ")) {
        reset();
        return;
    }
    const Result<bool> r = pl_change_supplier_code(book(), acode_, typed);
    if (!r) {
        app().message_box(r.reason(), "Invalid input", Icon::Stop);
        reset();
        return;
    }
    // The internal code stays as it was, and with it the lock and the pages shown, so only the two
    // copies of the account code are updated and nothing is reloaded.
    accno_shown_ = typed;
    loaded_.supplier.accno = typed;
}

// ---------------------------------------------------------------- window commands

void pl_account_details::wire_frame() {
    txt_accno_.set_typing_changes(true);
    txt_accno_.on_interactive_change = [this] { code_changed(); };
    txt_accno_.on_valid = [this] { return code_valid(); };
    txt_name_.on_got_focus = [this] {
        // The name cannot be entered before the code: focus goes back to the code input while that
        // is blank, except in the empty state.
        if (boxed(txt_accno_).empty() && state_ != State::empty) app().set_focus(txt_accno_);
    };
    // The pointer's place, which the account-code input's leaving goes by.
    const auto track = [](forms::Button& b, bool& flag) {
        // The handlers refer to the window's own flag through the reference passed in, not to a
        // local of this function, so they stay valid after wiring ends.
        b.on_mouse_enter = [&flag] { flag = true; };
        b.on_mouse_leave = [&flag] { flag = false; };
    };
    track(cmd_new_, over_new_);
    track(cmd_ok_, over_ok_);
    track(cmd_clear_, over_clear_);
    track(cmd_help_, over_help_);
    track(cmd_change_, over_change_);
    for (forms::Button* b : {&cmd_delete_, &cmd_save_, &cmd_prev_, &cmd_next_})
        b->on_mouse_enter = [this] { forget_pointer(); };

    // What each command does, in the help line when the pointer is over it.
    const std::pair<forms::Button*, const char*> helps[] = {
        {&cmd_new_, "Create a new supplier."},
        {&cmd_delete_, "Delete the supplier.  You will only be able to delete if there have been no transactions for the last "
                       "couple of years."},
        {&cmd_clear_, "Clear the supplier details form.  Any changes made to a supplier will be lost."},
        {&cmd_save_, "Save the supplier details.  Note, details will be automatically saved if you select another supplier "
                     "or quit this form."},
        {&cmd_ok_, "Save supplier details and quit this form."},
        {&cmd_find_, "Find a supplier.  Can also display a list of suppliers and allow you to select one."},
        {&cmd_prev_, "Goes to the previous supplier, in account code order."},
        {&cmd_next_, "Goes to the next supplier, in account code order."},
        {&cmd_change_, "If supplier details are displayed, type in a new account code into 'A/c Code' and click this button "
                       "to change the suppliers account code to the code just entered."},
        {&cmd_clipboard_, "Copies suppliers name and address to the Windows clipboard.  Useful for pasting into emails or "
                          "other documents."},
        {&cmd_map_, "Opens a web browser and displays a map showing the location of the supplier.  Requires post code and "
                    "country codes in the supplier data."},
        {&cmd_emails_, "Displays a list of emails sent to this account.  Note: not all emails may be recorded."},
        {&cmd_tran_alloc_, "Prints list of which transactions are allocated to which."},
        {&cmd_reminders_, "List any reminders for this account.  You can also create new reminders from this option."},
        {&cmd_label_, "Print one or more labels with the suppliers name and address."},
        {&cmd_details_, "Print account details.  The amount of detail printed can be selected, as can the output "
                        "destination.  The report can be sent to printer, Excel, Word, etc."},
        {&cmd_purchases_, "Displays a graph showing the value of purchases each month going back over the last four years."},
        {&cmd_help_, "Display help text for this supplier details form."},
        {&cmd_country_, "Displays a list of countries/states and allows you to select one."},
    };
    for (auto [b, help] : helps) b->set_help_text(help);

    cmd_find_.on_click = [this] { find(false); };
    cmd_prev_.on_click = [this] { step(-1); };
    cmd_next_.on_click = [this] { step(1); };
    cmd_new_.on_click = [this] {
        if (may_change() && state_ != State::adding) start_new();
    };
    // Keeps the lock, because the user goes on editing; the commands that move to another supplier
    // or close the window pass false.
    cmd_save_.on_click = [this] { save_data(true); };
    cmd_ok_.on_click = [this] { ok(); };
    cmd_clear_.on_click = [this] { clear_command(); };
    cmd_delete_.on_click = [this] { delete_command(); };
    cmd_change_.on_click = [this] { change_code_command(); };
    cmd_clipboard_.on_click = [this] {
        const std::string clip = clip_lines({&txt_name_, txt_addr_[0], txt_addr_[1], txt_addr_[2], txt_addr_[3],
                                             txt_addr_[4], &txt_pcode_});
        app().ui().set_clipboard_text(clip);
        if (!clip.empty()) set_help_line("Supplier name and address copied to the clip board");
    };
    cmd_map_.on_click = [this] {
        std::string query;
        // A supplier without a country is taken to be in the company's own. Empty parts are
        // dropped below, so "Main St", "" and "GBR" give "Main St, GBR".
        const std::string country = boxed(txt_country_).empty() ? app().company().app_iso3166_3 : boxed(txt_country_);
        for (const std::string& part : {boxed(txt_name_), boxed(*txt_addr_[0]), boxed(*txt_addr_[1]), boxed(*txt_addr_[2]),
                                        boxed(*txt_addr_[3]), boxed(*txt_addr_[4]), boxed(txt_pcode_), country})
            if (!part.empty()) query += (query.empty() ? "" : ", ") + part;
        frame::aci_go(app(), frame::channel::web,
                      "https://www.openstreetmap.org/search?query=" + frame::percent_encode(query));
    };
    cmd_emails_.on_click = [this] {
        app().open("app_email_list_by_account",
                   {Value("P"), Value(acode_), Value("for A/c: " + accno_shown_ + "  Supplier: " + boxed(txt_name_))});
    };
    cmd_tran_alloc_.on_click = [this] { app().open("pl_report_account_tran_alloc", {Value(acode_)}); };
    cmd_reminders_.on_click = [this] { app().open("app_reminder_list", {Value("3"), Value(acode_)}); };
    // Unlike the commands around it, this passes the window's name and not the supplier's code, so
    // it also works for a new supplier that has no internal code yet.
    cmd_label_.on_click = [this] { app().open("pl_account_print_label", {Value(name())}); };
    cmd_details_.on_click = [this] { app().open("pl_report_account_details", {Value(acode_)}); };
    cmd_purchases_.on_click = [this] { app().open("pl_graph_account_purchases", {Value(acode_)}); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

}  // namespace acc::purchase
