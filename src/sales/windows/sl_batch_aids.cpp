/*
 * Helpers shared by batch entry windows: they turn input values into text, amounts and dates, wire
 * fields and finder buttons to their checks, and show engine refusals as messages. A saved batch
 * enters through open_saved_batch, which takes the record lock on its header and reports this
 * through `locked`. BatchHeader::show and totals then fill the labels. On the way out,
 * ask_save_batch and post_batch_shown put their question first and hand the batch to the engine
 * only on Yes. The save and post helpers return whether the engine accepted, so a window can stay
 * open after a refusal.
 */
#include "sales/windows/sl_batch_aids.h"

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"

namespace acc::sales {

std::string batch_text(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : std::string(); }

// Text goes through Decimal::val, while numbers and integers are taken as they are. Dates and
// other kinds count as zero rather than as an error.
Decimal batch_amount(const Value& v) {
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return v.number();
    if (v.kind() == Value::Kind::Text) return Decimal::val(v.text());
    return Decimal(0);
}

// dow() counts from 1 for Sunday, so Monday is 2 and reads names[1]. The blank test comes first
// and keeps a blank date away from the array index.
std::string batch_day_name(Date d) {
    static const char* const names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return d.blank() ? std::string() : names[d.dow() - 1];
}

Date batch_work_date(const frame::Session& s) { return s.program.date.blank() ? s.now().date() : s.program.date; }

// A blank code does nothing. The typed code is turned into the account's internal code, which is
// what the details window is opened with. With `row` false an unknown code passes without a
// message.
void open_customer(frame::Window& w, const std::string& accno, bool row) {
    if (text::trim(accno).empty()) return;
    const std::string acode = sl_acode_exact(w.ctx(), accno);
    if (!text::trim(acode).empty()) {
        w.app().open(sl_account_details_form(false, false), {Value(acode)});
    } else if (row) {
        w.app().message_box("Customer account not found?  ", "Lookup failed", forms::Icon::Stop);
    }
}

std::optional<Batch> open_saved_batch(frame::Window& w, const std::string& code, bool& locked,
                                      std::string_view ledger) {
    // Cleared before the first exit, so a caller reading `locked` after a failure sees that no
    // lock is held.
    locked = false;
    std::optional<Batch> b = sl_batch_read(w.ctx(), code);
    if (!b || b->ledger != ledger) {
        w.app().message_box("Batch not found?  ", "Lookup failed", forms::Icon::Stop);
        return std::nullopt;
    }
    db::Cursor& bh = w.session().get("ac_bh");
    bh.set_order(data::ac_bh::by_code);
    // A header that cannot be found by its code gets the same message as one whose lock is
    // refused.
    if (!bh.seek_exact(b->bcode) || !bh.lock_record()) {
        w.app().message_box("Batch record locked by another form or user", "", forms::Icon::Exclamation);
        return std::nullopt;
    }
    locked = true;
    return b;
}

void on_leave(forms::TextBox& field, std::function<void()> check) {
    field.on_valid = [check = std::move(check)] {
        check();
        return true;
    };
}

void on_find(frame::Window& w, forms::Button& button, forms::TextBox& field, std::function<Value()> pick,
             std::function<void()> check, forms::Control& next) {
    // The window, field and next control are captured by reference and must outlive the button,
    // while pick and check are moved into the handler.
    button.on_click = [&w, &field, &next, pick = std::move(pick), check = std::move(check)] {
        const Value v = pick();
        // A blank date or a text of spaces falls through to the return, leaving field and focus
        // alone. The value is set before the check runs, so the check sees the new one.
        if (v.kind() == Value::Kind::Date && !v.date().blank()) field.set_value(v);
        else if (v.kind() == Value::Kind::Text && !text::trim(v.text()).empty()) field.set_value(Value(text::trim(v.text())));
        else return;
        check();
        w.app().set_focus(next);
    };
}

// C++ initialises these references in the order the struct declares them, so that declaration
// order decides the order of the labels in the window.
BatchHeader::BatchHeader(frame::Window& w)
    : batch_c(w.add<forms::Label>("lbl_batch_c", "Batch Reference")),
      batch(w.add<forms::Label>("lbl_batch")),
      cdate_c(w.add<forms::Label>("lbl_cdate_c", "Created on")),
      cdate(w.add<forms::Label>("lbl_cdate")),
      cwho_c(w.add<forms::Label>("lbl_cwho_c", "Created by")),
      cwho(w.add<forms::Label>("lbl_cwho")),
      pdate_c(w.add<forms::Label>("lbl_pdate_c", "Posted on")),
      pdate(w.add<forms::Label>("lbl_pdate")),
      pwho_c(w.add<forms::Label>("lbl_pwho_c", "Posted by")),
      pwho(w.add<forms::Label>("lbl_pwho")),
      total_c(w.add<forms::Label>("lbl_total_c", "Total Value")),
      total(w.add<forms::Label>("lbl_total")),
      count_c(w.add<forms::Label>("lbl_count_c", "Transactions")),
      count(w.add<forms::Label>("lbl_count")) {}

void BatchHeader::show(const frame::Session& s, const Batch& b) {
    batch.set_caption(text::trim(b.bcode));
    // Until the batch is saved its own stamps are not used: the current date and the session's
    // user stand in for them.
    cdate.set_caption(frame::list_date(s, b.saved ? b.cdate : s.now().date()));
    cwho.set_caption(b.saved ? b.cwho : text::trim(s.user.who));
    pdate.set_caption(b.pdate.blank() ? std::string() : frame::list_date(s, b.pdate));
    pwho.set_caption(b.pwho);
}

void BatchHeader::totals(const frame::Session& s, const Decimal& t, int lines, const char* count_picture) {
    total.set_caption(frame::money_text(s, t.round(2), "999,999,999,999,999.99"));
    count.set_caption(text::trim(frame::list_amount(s, Decimal(lines), count_picture)));
}

bool save_batch_shown(frame::Window& w, Batch& b) {
    const frame::Result<bool> r = sl_batch_save(w.ctx(), b);
    if (!r) w.app().message_box(r.reason(), "Batch not saved", forms::Icon::Stop);
    return r.ok();
}

void ask_save_batch(frame::Window& w, Batch& b, bool& save_required) {
    if (save_required && w.app().message_box("Save this batch?  ", "Confirm", forms::Icon::Question,
                                             forms::Buttons::YesNo) == forms::Answer::Yes)
        save_batch_shown(w, b);
    save_required = false;
}

bool post_batch_shown(frame::Window& w, Batch& b, bool confirm, const BatchPoster& post) {
    if (confirm && w.app().message_box("Are you ready to post this batch?  ", "Confirm", forms::Icon::None,
                                       forms::Buttons::YesNo) != forms::Answer::Yes)
        return false;
    // An empty std::function tests false, which selects sl_batch_post. Answering No above returns
    // the same false as a refusal, but without a message.
    const frame::Result<BatchPosted> r = post ? post(w.ctx(), b) : sl_batch_post(w.ctx(), b);
    if (!r) w.app().message_box(r.reason(), "Batch not posted", forms::Icon::Stop);
    return r.ok();
}

void tell_new_line_expected(frame::Window& w) {
    w.app().message_box("Sorry, you can not edit an existing transaction when the system is expecting a new one to be "
                        "entered.  Please click 'Save Transaction' to save the current transaction (if possible) or "
                        "click the 'Clear' button.  ",
                        "Invalid selection", forms::Icon::Exclamation);
}

void tell_batch_full(frame::Window& w) {
    w.app().message_box("A batch holds at most " + std::to_string(batch_line_limit) +
                            " transactions.  Please save this batch and start another.  ",
                        "Batch full", forms::Icon::Exclamation);
}

}  // namespace acc::sales
