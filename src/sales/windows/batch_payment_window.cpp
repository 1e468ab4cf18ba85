/*
 * Keys payment lines one at a time into a batch held in memory and lists them; the batch is then
 * saved or posted through the shared batch helpers, or printed from the list. Leaving a checked
 * field runs its check, which flags it in wrong_ and ends in check_ok, the gate of the Save
 * Transaction button. set_mode decides which buttons and fields are live, and batch_line_ tells
 * save_line and delete_line which line they act on. batch_.lines and names_ run in parallel, so
 * what is added, replaced or erased in one must be in the other.
 */
#include "sales/windows/batch_payment_window.h"

#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_payment.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

namespace {

using company::Area;
using forms::Icon;
namespace ac_bh = data::ac_bh;
namespace ac_cd = data::ac_cd;

// 18 characters wide; row_text counts on that width to fill the row.
constexpr const char* amount_mask = "999,999,999,999.99";

}  // namespace

// Binds each control reference as the control is added, then hangs the handlers on them. Only a
// reference to `ledger` is kept and the handlers read it long afterwards, so it must outlive the
// window.
BatchPaymentWindow::BatchPaymentWindow(std::string name, const BatchPaymentLedger& ledger)
    : Window(std::move(name)),
      ledger_(ledger),
      header_(*this),
      lbl_accno_c_(add<forms::Label>("lbl_accno_c", ledger.account_caption)),
      txt_accno_(add<forms::TextBox>("txt_accno")),
      cmd_find_account_(add<forms::Button>("cmd_find_account", "F")),
      lbl_name_(add<forms::Label>("lbl_name")),
      lbl_date_c_(add<forms::Label>("lbl_date_c", ledger.date_caption)),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date()))),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_day_(add<forms::Label>("lbl_day")),
      lbl_ptype_c_(add<forms::Label>("lbl_ptype_c", "Payment Type")),
      txt_ptype_(add<forms::TextBox>("txt_ptype")),
      cmd_find_ptype_(add<forms::Button>("cmd_find_ptype", "F")),
      lbl_ptype_(add<forms::Label>("lbl_ptype")),
      lbl_curr_c_(add<forms::Label>("lbl_curr_c", "Currency")),
      txt_curr_(add<forms::TextBox>("txt_curr")),
      cmd_find_curr_(add<forms::Button>("cmd_find_curr", "F")),
      lbl_curr_(add<forms::Label>("lbl_curr")),
      lbl_ref_c_(add<forms::Label>("lbl_ref_c", ledger.ref_caption)),
      txt_ref_(add<forms::TextBox>("txt_ref")),
      lbl_ref_hint_(add<forms::Label>("lbl_ref_hint")),
      lbl_amount_c_(add<forms::Label>("lbl_amount_c", ledger.amount_caption)),
      txt_amount_(add<forms::TextBox>("txt_amount", Value(Decimal(0)))),
      lbl_amount_curr_(add<forms::Label>("lbl_amount_curr")),
      lbl_heading_(add<forms::Label>("lbl_heading", ledger.heading)),
      list1_(add<forms::ListBox>("list1")),
      lbl_note_(add<forms::Label>("lbl_note", ledger.note)),
      check1_(add<forms::CheckBox>("check1", "Allocate payments")),
      cmd_new_(add<forms::Button>("cmd_new", "New Transactions")),
      cmd_save_tran_(add<forms::Button>("cmd_save_tran", "Save Transaction")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Del Transaction")),
      cmd_clear_(add<forms::Button>("cmd_clear", "Clear")),
      cmd_print_(add<forms::Button>("cmd_print", "Batch Report")),
      cmd_save_(add<forms::Button>("cmd_save", "Save Batch")),
      cmd_post_(add<forms::Button>("cmd_post", "Post Batch")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    for (const std::string& t : ledger.tables) uses_tables({t});
    set_caption(ledger.title);
    // Codes hold at most 8 characters, the width row_text gives them and the width check_currency
    // pads to for its seek.
    for (forms::TextBox* t : {&txt_accno_, &txt_ptype_, &txt_curr_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    txt_ref_.set_max_length(8);
    txt_date_.set_input_mask("99/99/99");
    txt_amount_.set_input_mask("999999999999.99");
    list1_.set_heading(ledger.heading);
    list1_.set_visible_width(row_width);
    // show_rows works out its scrolling from these same 18 rows; change both together.
    list1_.set_visible_rows(18);
    cmd_ok_.set_cancel(true);

    on_leave(txt_accno_, [this] { check_account(); });
    // Each on_find gets the picker, the same check that leaving the field runs, and the field that
    // comes next in the order of entry.
    on_find(*this, cmd_find_account_, txt_accno_, [this] { return app().call(ledger_.find_account); }, [this] { check_account(); }, txt_date_);
    txt_accno_.on_right_click = [this] { show_account(text::trim(batch_text(txt_accno_.value())), false); };
    lbl_name_.on_right_click = txt_accno_.on_right_click;
    on_leave(txt_date_, [this] { check_date(); });
    on_find(*this, cmd_find_date_, txt_date_, [this] { return app().call("find_date", {txt_date_.value(), Value(ledger_.date_title)}); }, [this] { check_date(); }, txt_ptype_);
    on_leave(txt_ptype_, [this] { check_payment_type(); });
    on_find(*this, cmd_find_ptype_, txt_ptype_, [this] { return app().call(ledger_.find_payment_type); }, [this] { check_payment_type(); }, txt_curr_);
    // A read-only currency while a line is keyed was fixed by the payment type's bank account, so
    // the focus moves on to the reference. In browsing and view-only every field is read-only, and
    // the focus is left where it is.
    txt_curr_.on_got_focus = [this] {
        if (txt_curr_.read_only() && mode_ != Mode::browsing && mode_ != Mode::view_only) app().set_focus(txt_ref_);
    };
    on_leave(txt_curr_, [this] { check_currency(); });
    on_find(*this, cmd_find_curr_, txt_curr_, [this] { return app().call("find_currency_type"); }, [this] { check_currency(); }, txt_ref_);
    on_leave(txt_amount_, [this] { check_amount(); });
    // Remembered entries: account codes, and for the account last looked up its payment
    // types and currencies; only codes that were found are kept.
    const auto found = [this](forms::TextBox& t) { return [this, box = &t] { return !wrong_(*box); }; };
    // A lambda and not a copy: acode_ changes with each account found, and the entries offered
    // must follow it.
    const auto account = [this] { return acode_; };
    if (ledger_.account_kind) frame::remember_entries(*this, txt_accno_, ledger_.account_kind, {}, found(txt_accno_));
    if (ledger_.payment_type_kind)
        frame::remember_entries(*this, txt_ptype_, ledger_.payment_type_kind, account, found(txt_ptype_));
    if (ledger_.currency_kind) frame::remember_entries(*this, txt_curr_, ledger_.currency_kind, account, found(txt_curr_));
    list1_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list1_); };
    list1_.on_click = [this] { row_click(); };
    list1_.on_right_click = [this] {
        const int n = list1_.list_index();
        // List rows count from 1. The first 8 characters of a row are the account code, as
        // row_text lays them out.
        if (n >= 1 && n <= list1_.row_count()) show_account(text::trim(text::left(list1_.row(n), 8)), true);
    };
    cmd_new_.on_click = [this] { new_line(); };
    cmd_save_tran_.on_click = [this] { save_line(); };
    cmd_delete_.on_click = [this] { delete_line(); };
    cmd_clear_.on_click = [this] { clear(); };
    cmd_print_.on_click = [this] { print_report(); };
    cmd_save_.on_click = [this] {
        // The window closes only after a save that succeeded; otherwise the batch stays on screen.
        if (save_batch()) Release();
    };
    cmd_post_.on_click = [this] { post_batch(); };
    cmd_ok_.on_click = [this] { ok(); };
    cmd_help_.on_click = [this] { app().open("app_help"); };
}

bool BatchPaymentWindow::Load() {
    frame::setup(*this);
    return true;
}

// Returns false when the ledger may not be opened or the saved batch cannot be. The rights and
// settings are read before the first mode is set, because set_mode uses may_add_ and save_line
// uses carry_.
bool BatchPaymentWindow::Init() {
    frame::Session& s = app();
    if (!may_open_ledger()) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    const company::Rights rights = s.rights();
    may_add_ = rights.may_add(ledger_.area);
    set_caption(ledger_name() + "  -  " + ledger_.title + (rights.view_only(ledger_.area) ? "  (VIEW ONLY)" : ""));
    lbl_ref_hint_.set_caption("(" + s.company().app_cheque + " number, etc.)");
    confirm_post_ = text::left(frame::read_setting(ctx(), ledger_.confirm), 1) == "Y";
    // Padded to 4 so that save_line can index positions 0 to 3 even when the setting is shorter:
    // "Y" becomes "Y" and three blanks, which keeps the account alone.
    carry_ = text::pad_right(frame::read_setting(ctx(), ledger_.carry), 4);
    // A parameter that is missing, blank or not text means a new batch.
    const std::string code = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : std::string();
    if (code.empty()) {
        batch_ = new_batch();
        batch_.alloc = true;
    } else {
        // locked_ goes along with the call, and Unload reads it to decide whether there is a
        // header record to unlock.
        std::optional<Batch> b = open_saved_batch(*this, code, locked_, ledger_.letter);
        if (!b) return false;
        batch_ = std::move(*b);
        // The names are looked up once, one for each line in line order, so redrawing the list
        // needs no further look-ups. This must be done before show_rows, which reads names_ at the
        // index of each line.
        for (const BatchLine& l : batch_.lines) names_.push_back(account_name(l.accno));
    }
    check1_.set_value(Value(batch_.alloc));
    header_.show(s, batch_);
    show_rows();
    if (code.empty()) {
        // A new batch goes straight to keying its first line, while a saved one opens on its list,
        // for viewing only if it is posted or the user may not add.
        new_line();
    } else if (!may_add_ || batch_.posted()) {
        set_mode(Mode::view_only);
    } else {
        clear();
    }
    return true;
}

// Returns true whatever comes of the question, so the answer does not hold the window open.
bool BatchPaymentWindow::QueryUnload() {
    ask_save();
    return true;
}

void BatchPaymentWindow::Unload() {
    // Only a saved batch was opened through the locking call; a new one leaves locked_ false and
    // has nothing to release.
    if (locked_) session().get("ac_bh").unlock_record();
    frame::update_form_data(*this);
}

// A blank code is not looked up and counts as not found. The "[STOPPED] " prefix takes 10 of the
// 20 characters row_text gives a name, leaving 10 for the name itself.
std::string BatchPaymentWindow::account_name(const std::string& accno) {
    const Account a = text::trim(accno).empty() ? Account{} : account(accno);
    if (!a.found) return "Not found?" + std::string(30, ' ');
    return a.stopped ? "[STOPPED] " + a.name : a.name;
}

// The columns must add up to row_width: 8 for the account, 20 for the name, three more of 8 for
// type, currency and reference, 18 for the amount and 5 single blanks make 75, which leaves 8 of
// the 83 for the date. The report prints these rows under the same heading, so a changed width
// shows there too.
std::string BatchPaymentWindow::row_text(const BatchLine& l, const std::string& name) const {
    return frame::fixed(l.accno, 8) + " " + frame::fixed(name, 20) + " " + frame::list_date(app(), l.tdate) + " " +
           frame::fixed(l.pmeth, 8) + " " + frame::fixed(l.curr, 8) + " " + frame::fixed(l.ref, 8) +
           frame::list_amount(app(), l.value.abs(), amount_mask);
}

void BatchPaymentWindow::show_rows() {
    std::vector<std::string> rows;
    for (size_t i = 0; i < batch_.lines.size(); ++i) rows.push_back(row_text(batch_.lines[i], names_[i]));
    const int count = static_cast<int>(rows.size());
    list1_.set_rows(std::move(rows));
    if (count > 18) list1_.set_top_index(count - 16);
    show_totals();
}

void BatchPaymentWindow::show_totals() {
    // Lines are stored as negative values, so the total is shown without its sign.
    header_.totals(app(), sl_batch_value(ctx(), batch_).abs(), static_cast<int>(batch_.lines.size()), "999,999,999");
}

// ---- The field checks.

void BatchPaymentWindow::check_account() {
    // A read-only field is not open to entry, so its label and flag stay as they are. For the same
    // reason callers must make the fields editable before they run the checks.
    if (txt_accno_.read_only()) return;
    const std::string code = text::trim(batch_text(txt_accno_.value()));
    bool wrong = true;
    // Drops the red or blue of the account shown before.
    lbl_name_.set_fore_colour(std::nullopt);
    if (code.empty()) {
        lbl_name_.set_caption(ledger_.account_required);
    } else if (const Account a = account(code); a.found) {
        // Set only when the account is found; an unknown code leaves the former account's entries
        // on offer.
        acode_ = a.acode;
        lbl_name_.set_caption(a.stopped ? "[STOPPED] " + a.name : a.name);
        // A stopped account is shown in red but not flagged, so a payment can still be keyed for
        // it.
        if (a.stopped) lbl_name_.set_fore_colour(forms::rgb(255, 0, 0));
        else if (ledger_.names_in_blue) lbl_name_.set_fore_colour(forms::rgb(0, 0, 255));
        // The account's own currency is proposed unless the payment type has already fixed one.
        // check_currency then brings the currency's label and flag into step with the new value.
        if (!a.curr.empty() && !txt_curr_.read_only()) {
            txt_curr_.set_value(Value(a.curr));
            check_currency();
        }
        wrong = false;
    } else {
        lbl_name_.set_caption(ledger_.not_found);
    }
    wrong_.set(txt_accno_, wrong);
    check_ok();
}

void BatchPaymentWindow::check_date() {
    if (txt_date_.read_only()) return;
    const Value v = txt_date_.value();
    const bool ok = frame::check_date(app(), v);
    // The date is taken out of the value only once the check has passed, since the field may hold
    // something else.
    lbl_day_.set_caption(ok ? batch_day_name(v.date()) : std::string(ledger_.date_invalid));
    wrong_.set(txt_date_, !ok);
    check_ok();
}

void BatchPaymentWindow::check_payment_type() {
    if (txt_ptype_.read_only()) return;
    const std::string code = text::trim(batch_text(txt_ptype_.value()));
    bool wrong = false;
    // Opened again first, so that changing from a type with a foreign currency bank account to
    // another type lifts the restriction.
    txt_curr_.set_read_only(false);
    cmd_find_curr_.set_enabled(true);
    // A blank type is not flagged here; check_ok holds the line back until one is filled in.
    if (code.empty()) {
        lbl_ptype_.set_caption("");
    } else if (const PaymentTypeShown pt = payment_type(code); !pt.found) {
        lbl_ptype_.set_caption(ledger_.not_found);
        wrong = true;
    } else {
        lbl_ptype_.set_caption(pt.desc);
        const std::optional<std::string> curr = sl_bank_currency(ctx(), pt.bank);
        // The type exists but its bank account does not give a currency, so the type is refused
        // with a message.
        if (!curr) {
            wrong = true;
            app().message_box(app().company().app_nl + " account not found for this payment type?  Please correct, " +
                                  "or use a different payment type.  ",
                              "Invalid account code?", Icon::Stop);
        } else if (*curr != text::trim(app().company().app_currency)) {
            // A bank account in a currency other than the company's dictates the currency of the
            // payment: it is filled in, checked and closed to entry. With an account in the
            // company's currency the field keeps its value and stays open.
            txt_curr_.set_value(Value(*curr));
            check_currency();
            txt_curr_.set_read_only(true);
            cmd_find_curr_.set_enabled(false);
        }
    }
    wrong_.set(txt_ptype_, wrong);
    check_ok();
}

void BatchPaymentWindow::check_currency() {
    lbl_amount_curr_.set_caption("");
    const std::string code = text::trim(batch_text(txt_curr_.value()));
    bool wrong = false;
    if (code.empty()) {
        lbl_curr_.set_caption("");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        // The key is the type letter "C" and the code padded to 8: "USD" is sought as "CUSD" and
        // five blanks.
        if (cd.seek_exact("C" + text::pad_right(code, 8))) {
            lbl_curr_.set_caption(cd.trimmed(ac_cd::cd_desc));
            // The currency is repeated beside the amount only when it is not the company's own.
            if (code != text::trim(app().company().app_currency)) lbl_amount_curr_.set_caption(code);
        } else {
            lbl_curr_.set_caption(ledger_.not_found);
            wrong = true;
        }
    }
    wrong_.set(txt_curr_, wrong);
    check_ok();
}

void BatchPaymentWindow::check_amount() {
    if (txt_amount_.read_only()) return;
    Decimal v = batch_amount(txt_amount_.value());
    // The user types plain amounts and save_line gives them their sign, so -50 is told about and
    // becomes 50.
    if (v < 0) {
        app().message_box(ledger_.negative_note, "Note", Icon::Information);
        v = v.abs();
        txt_amount_.set_value(Value(v));
    }
    auto filled = [](forms::TextBox& t) { return !text::trim(batch_text(t.value())).empty(); };
    // The amount is also refused while the account, the type or the currency is blank, which is
    // why row_click runs this check last.
    wrong_.set(txt_amount_, v.is_zero() || !filled(txt_accno_) || !filled(txt_ptype_) || !filled(txt_curr_));
    check_ok();
}

void BatchPaymentWindow::check_ok() {
    // A line is stored only whole: besides no field flagged, an account, a payment type,
    // a currency and an amount (a field not yet checked is not flagged).
    auto filled = [](forms::TextBox& t) { return !text::trim(batch_text(t.value())).empty(); };
    const bool whole = filled(txt_accno_) && filled(txt_ptype_) && filled(txt_curr_) &&
                       !batch_amount(txt_amount_.value()).is_zero();
    cmd_save_tran_.set_enabled(mode_ != Mode::browsing && mode_ != Mode::view_only && !wrong_.any() && whole);
}

// ---- The lines.

void BatchPaymentWindow::set_editable(bool on) {
    // This opens the currency as well, even where a payment type had fixed it. row_click therefore
    // checks the payment type after setting the mode, which closes it again.
    for (forms::TextBox* t : {&txt_accno_, &txt_date_, &txt_ptype_, &txt_curr_, &txt_ref_, &txt_amount_})
        t->set_read_only(!on);
    for (forms::Button* b : {&cmd_find_account_, &cmd_find_date_, &cmd_find_ptype_, &cmd_find_curr_}) b->set_enabled(on);
}

void BatchPaymentWindow::set_mode(Mode m) {
    // Stored first, because check_ok at the end reads it.
    mode_ = m;
    const bool rows = !batch_.lines.empty();
    switch (m) {
        case Mode::new_line:
            // With a line half keyed the batch cannot be saved, printed or posted by its buttons.
            // The way out is to store the line or clear it.
            for (forms::Button* b : {&cmd_print_, &cmd_save_, &cmd_post_, &cmd_new_, &cmd_delete_}) b->set_enabled(false);
            cmd_clear_.set_enabled(true);
            set_editable(true);
            break;
        case Mode::editing:
            for (forms::Button* b : {&cmd_new_, &cmd_print_, &cmd_save_, &cmd_post_}) b->set_enabled(false);
            for (forms::Button* b : {&cmd_delete_, &cmd_clear_}) b->set_enabled(true);
            set_editable(true);
            break;
        case Mode::browsing:
            cmd_new_.set_enabled(true);
            for (forms::Button* b : {&cmd_delete_, &cmd_clear_}) b->set_enabled(false);
            // A batch without lines may be saved, but the report and posting need at least one
            // line, and posting also the right to add.
            cmd_save_.set_enabled(true);
            cmd_print_.set_enabled(rows);
            cmd_post_.set_enabled(rows && may_add_);
            set_editable(false);
            break;
        case Mode::view_only:
            for (forms::Button* b : {&cmd_new_, &cmd_delete_, &cmd_clear_, &cmd_save_, &cmd_post_}) b->set_enabled(false);
            cmd_print_.set_enabled(rows);
            // No other mode enables this box again; view_only is set only as the window opens and
            // is never left.
            check1_.set_enabled(false);
            set_editable(false);
            break;
    }
    check_ok();
}

// Clears the flags together with the values, so an error on an abandoned line does not block the
// next one. The blank fields still cannot be stored, because check_ok asks for a whole line.
void BatchPaymentWindow::empty_fields() {
    for (forms::TextBox* t : {&txt_accno_, &txt_ptype_, &txt_curr_, &txt_ref_}) {
        t->set_value(Value(std::string()));
        wrong_.set(*t, false);
    }
    txt_date_.set_value(Value(Date()));
    txt_amount_.set_value(Value(Decimal(0)));
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_date_), static_cast<forms::Control*>(&txt_amount_)})
        wrong_.set(*c, false);
    for (forms::Label* l : {&lbl_name_, &lbl_day_, &lbl_ptype_, &lbl_curr_, &lbl_amount_curr_}) l->set_caption("");
}

void BatchPaymentWindow::new_line() {
    if (static_cast<int>(batch_.lines.size()) >= batch_line_limit) {
        tell_batch_full(*this);
        return;
    }
    // Must come before the checks below: it makes the fields editable, and check_date does nothing
    // on a read-only field.
    set_mode(Mode::new_line);
    empty_fields();
    txt_date_.set_value(Value(batch_work_date(app())));
    txt_curr_.set_value(Value(text::trim(app().company().app_currency)));
    check_date();
    check_currency();
    // One past the last line marks a line not yet stored: with 3 lines it is 4, and save_line then
    // appends instead of replacing.
    batch_line_ = static_cast<int>(batch_.lines.size()) + 1;
    check_ok();
    app().set_focus(txt_accno_);
}

void BatchPaymentWindow::fill_fields(const BatchLine& l) {
    txt_accno_.set_value(Value(l.accno));
    txt_date_.set_value(Value(l.tdate));
    txt_ptype_.set_value(Value(l.pmeth));
    txt_curr_.set_value(Value(l.curr));
    txt_ref_.set_value(Value(l.ref));
    // The stored value is negative; the field shows it as it was typed.
    txt_amount_.set_value(Value(l.value.abs()));
}

void BatchPaymentWindow::save_line() {
    BatchLine l;
    l.accno = text::trim(batch_text(txt_accno_.value()));
    l.tdate = txt_date_.value().kind() == Value::Kind::Date ? txt_date_.value().date() : Date();
    l.pmeth = text::trim(batch_text(txt_ptype_.value()));
    l.curr = text::trim(batch_text(txt_curr_.value()));
    l.ref = text::left(batch_text(txt_ref_.value()), 8);
    // Payments are stored as negative values to 2 decimals: 125.50 typed is kept as -125.50, and
    // the list, the total and the field show it without the sign.
    l.value = -batch_amount(txt_amount_.value()).abs().round(2);
    // The label already carries the name as the list shows it, "[STOPPED] " included, so no second
    // look-up is needed.
    const std::string name = lbl_name_.caption();
    const bool added = batch_line_ > static_cast<int>(batch_.lines.size());
    if (added) {
        batch_.lines.push_back(l);
        names_.push_back(name);
    } else {
        // batch_line_ counts from 1, the vectors from 0.
        batch_.lines[batch_line_ - 1] = l;
        names_[batch_line_ - 1] = name;
    }
    save_required_ = true;
    show_rows();
    if (added) {
        // The next line: the fields slot 454 carries kept, the others reset.
        auto keep = [&](int k) { return carry_[k] == 'Y'; };
        // With "YYNN" the account and date stay for the next line, the payment type is emptied and
        // the currency goes back to the company's.
        if (!keep(0)) {
            txt_accno_.set_value(Value(std::string()));
            lbl_name_.set_caption("");
        }
        if (!keep(1)) {
            txt_date_.set_value(Value(batch_work_date(app())));
            check_date();
        }
        if (!keep(2)) {
            txt_ptype_.set_value(Value(std::string()));
            lbl_ptype_.set_caption("");
        }
        if (!keep(3)) {
            txt_curr_.set_value(Value(text::trim(app().company().app_currency)));
            check_currency();
        }
        if (!ledger_.keeps_ref) txt_ref_.set_value(Value(std::string()));
        txt_amount_.set_value(Value(Decimal(0)));
        txt_curr_.set_read_only(false);
        cmd_find_curr_.set_enabled(true);
        // The next line's amount counts as wrong until check_amount has accepted a new one.
        wrong_.set(txt_amount_, true);
        // A full batch goes back to browsing instead of offering a line that new_line would
        // refuse.
        if (static_cast<int>(batch_.lines.size()) >= batch_line_limit) {
            clear();
            return;
        }
        // The mode stays new_line, so line after line can be keyed without pressing New
        // Transactions.
        ++batch_line_;
        check_ok();
        app().set_focus(txt_accno_);
    } else {
        // A corrected line ends the editing; nothing is carried over to another.
        empty_fields();
        set_mode(Mode::browsing);
    }
}

void BatchPaymentWindow::delete_line() {
    const int n = batch_line_;
    // The number is tested because batch_line_ may stand one past the last line; then nothing is
    // erased and only the fields are cleared.
    if (n >= 1 && n <= static_cast<int>(batch_.lines.size())) {
        batch_.lines.erase(batch_.lines.begin() + (n - 1));
        names_.erase(names_.begin() + (n - 1));
        save_required_ = true;
    }
    empty_fields();
    show_rows();
    // Follows the erase, since set_mode looks at whether lines are left: deleting the only one
    // turns off the report and posting.
    set_mode(Mode::browsing);
    app().set_focus(list1_);
}

// Gives up what is in the fields. A stored line that was being edited keeps its old values, as
// only save_line writes the fields to the batch.
void BatchPaymentWindow::clear() {
    empty_fields();
    set_mode(Mode::browsing);
    app().set_focus(list1_);
}

void BatchPaymentWindow::row_click() {
    // Loading another line into the fields would overwrite the one being keyed, so the click is
    // refused.
    if (mode_ == Mode::new_line) {
        tell_new_line_expected(*this);
        return;
    }
    if (mode_ == Mode::view_only) return;
    const int n = list1_.list_index();
    // The click hit no line, so there is nothing to edit, delete or store.
    if (n < 1 || n > static_cast<int>(batch_.lines.size())) {
        cmd_new_.set_enabled(true);
        for (forms::Button* b : {&cmd_delete_, &cmd_clear_, &cmd_save_tran_}) b->set_enabled(false);
        return;
    }
    // The mode comes first because most of the checks below skip read-only fields. They refill the
    // labels, which fill_fields leaves alone.
    set_mode(Mode::editing);
    batch_line_ = n;
    fill_fields(batch_.lines[n - 1]);
    check_account();
    check_date();
    check_payment_type();
    check_currency();
    check_amount();
    app().set_focus(txt_accno_);
}

// ---- The batch.

bool BatchPaymentWindow::save_batch() {
    cmd_save_.set_enabled(false);
    // The tick box is copied into the batch just before it is used; between times only the box
    // holds the user's choice.
    batch_.alloc = check1_.checked();
    if (!save_batch_shown(*this, batch_)) {
        // The button was off while the save ran; after a failure it is needed for another try.
        cmd_save_.set_enabled(true);
        return false;
    }
    save_required_ = false;
    return true;
}

void BatchPaymentWindow::post_batch() {
    batch_.alloc = check1_.checked();
    // The shared helper runs the posting and calls back to the ledger's own post. If it reports
    // failure, the window stays open with the batch.
    if (!post_batch_shown(*this, batch_, confirm_post_,
                          [this](const frame::Book& c, Batch& b) { return post(c, b); }))
        return;
    // Cleared before closing, so that ask_save finds no unsaved changes in a batch just posted.
    save_required_ = false;
    Release();
}

void BatchPaymentWindow::print_report() {
    frame::Session& s = app();
    // Only one report can run in a session, and this one would set its output while the other is
    // using it.
    if (s.report.running) {
        s.message_box(frame::report_busy_text, frame::report_busy_title, Icon::Exclamation);
        return;
    }
    const std::string code = text::trim(batch_.bcode);
    const std::string sl = posting_code();
    s.report.output = 1;  // the on-screen view, kept after the report
    frame::ReportPageState p{.m_end_line = frame::report_end_line(ctx())};
    frame::report_start(s, sl + " Batch " + code + " (Payments)");
    auto head = [&] {
        frame::report_line(s, "H", 0, 0, Value(s.company().app_company));
        frame::report_line(s, "H", 0, 25, Value(sl + " BATCH " + code + " (Payments)"));
        frame::report_line(s, "H", 0, 55, Value("Date " + frame::list_date(s, s.now().date())));
        frame::report_line(s, "H", 0, 73, Value("Page" + text::pad_left(std::to_string(p.m_page), 3)));
        frame::report_line(s, "H", 2, 0, Value("Created on " + header_.cdate.caption()));
        frame::report_line(s, "H", 2, 26, Value("Posted on " + header_.pdate.caption()));
        frame::report_line(s, "H", 2, 52, Value("Total value " + header_.total.caption()));
        frame::report_line(s, "H", 3, 0, Value("Created by " + header_.cwho.caption()));
        frame::report_line(s, "H", 3, 26, Value("Posted by " + header_.pwho.caption()));
        frame::report_line(s, "H", 3, 52, Value("Transctins  " + header_.count.caption()));
        frame::report_line(s, "H", 5, 0, Value(std::string(ledger_.heading)));
        p.m_line = 6;
        ++p.m_page;
    };
    head();
    // Takes the rows as the list shows them, so amounts print without sign and names as shortened
    // there.
    for (const std::string& row : list1_.rows()) {
        frame::report_line(s, "D", p.m_line, 0, Value(row));
        // Tested after each row: once the next line would pass the end of the page, a new heading
        // is printed and the line starts again at 6.
        if (++p.m_line > p.m_end_line) head();
    }
    frame::report_center(s, p.m_line + 2, "***  end of " + sl + " Batch " + code + " report  ***");
    frame::report_end(ctx());
}

void BatchPaymentWindow::ask_save() {
    batch_.alloc = check1_.checked();
    // save_required_ is set by save_line and delete_line and cleared by a successful save or
    // posting.
    ask_save_batch(*this, batch_, save_required_);
}

void BatchPaymentWindow::ok() {
    ask_save();
    Release();
}

}  // namespace acc::sales
