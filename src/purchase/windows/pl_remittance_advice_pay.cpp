/*
 * Collects the details of a payment and packs them into one text for the caller. Each check method
 * tests one input, records the outcome in flags_, refreshes the label beside it and ends in
 * allow_ok(), which enables OK only while no flag is set. check_type() and check_currency() also
 * leave the bank account and the rate in bank_ and rate_. OK runs the four checks again before it
 * builds the text, so both belong to the codes then in the boxes.
 */
#include "purchase/windows/pl_remittance_advice_pay.h"

#include "data/tables_ac_fm.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_payment.h"

namespace acc::purchase {

namespace ac_cd = data::ac_cd;

namespace {

const char* const tail = "     ";

// Anything that is not a date counts as a blank one, which check_date() refuses.
Date date_in(const forms::TextBox& t) {
    const Value v = t.value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

// dow() counts from 1 for Sunday, so Saturday, 7, takes names[6]. A blank date is caught before
// the array is indexed.
std::string day_name(Date d) {
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return d.blank() ? std::string() : names[d.dow() - 1];
}

}  // namespace

pl_remittance_advice_pay::pl_remittance_advice_pay()
    : Window("pl_remittance_advice_pay"),
      lbl_date_(add<forms::Label>("lbl_date", "Date of Payment")),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date()))),
      cmd_date_(add<forms::Button>("cmd_date", "F")),
      lbl_day_(add<forms::Label>("lbl_day")),
      lbl_ptype_(add<forms::Label>("lbl_ptype", "Payment Type")),
      txt_ptype_(add<forms::TextBox>("txt_ptype")),
      cmd_ptype_(add<forms::Button>("cmd_ptype", "F")),
      lbl_ptype_desc_(add<forms::Label>("lbl_ptype_desc")),
      lbl_curr_(add<forms::Label>("lbl_curr", "Currency")),
      txt_curr_(add<forms::TextBox>("txt_curr")),
      cmd_curr_(add<forms::Button>("cmd_curr", "F")),
      lbl_curr_desc_(add<forms::Label>("lbl_curr_desc")),
      lbl_ref_(add<forms::Label>("lbl_ref", "Chq No. or Ref.")),
      txt_ref_(add<forms::TextBox>("txt_ref")),
      lbl_amount_(add<forms::Label>("lbl_amount", "Amount Paid")),
      txt_amount_(add<forms::TextBox>("txt_amount", Value(Decimal(0)))),
      lbl_base_(add<forms::Label>("lbl_base")),
      lbl_alloc_(add<forms::Label>("lbl_alloc", "Date of Allocation")),
      txt_alloc_(add<forms::TextBox>("txt_alloc", Value(Date()))),
      cmd_alloc_(add<forms::Button>("cmd_alloc", "F")),
      cmd_use_date_(add<forms::Button>("cmd_use_date", "Use Payment Date")),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes (if any):")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"ac_cd"});
    set_caption("Payment Made");
    set_modal(true);
    txt_date_.set_input_mask("99/99/9999");
    txt_alloc_.set_input_mask("99/99/9999");
    // Eight characters for the codes and twenty for the reference are the widths these fields have
    // in the returned text, so nothing typed is cut off there.
    for (forms::TextBox* t : {&txt_ptype_, &txt_curr_}) {
        t->set_format("!");
        t->set_max_length(8);
    }
    txt_ref_.set_max_length(20);
    txt_amount_.set_input_mask("999999999999.99");
    // The amount is the advice's total, passed in by the caller; a different one has to come from
    // changing the advice lines.
    txt_amount_.set_read_only(true);
    cmd_ok_.set_enabled(false);
    cmd_cancel_.set_cancel(true);
    // The handlers return true even for a wrong entry: the user can move on, and the flag keeps OK
    // disabled instead.
    txt_date_.on_valid = [this] {
        check_date(true);
        return true;
    };
    txt_ptype_.on_valid = [this] {
        check_type(true);
        return true;
    };
    txt_curr_.on_valid = [this] {
        check_currency(true);
        return true;
    };
    txt_amount_.on_valid = [this] {
        check_amount(true);
        return true;
    };
    cmd_date_.on_click = [this] {
        const Value v = app().call("find_date");
        // A search closed without a choice leaves the box as it was; the check then runs on
        // whatever is there.
        if (v.kind() == Value::Kind::Date && !v.date().blank()) txt_date_.set_value(v);
        check_date(true);
        app().set_focus(txt_ptype_);
    };
    cmd_ptype_.on_click = [this] {
        const std::string code = text::trim(text_of(app().call("find_payment_type_purchases")));
        if (!code.empty()) txt_ptype_.set_value(Value(code));
        check_type(true);
        app().set_focus(txt_curr_);
    };
    cmd_curr_.on_click = [this] {
        const std::string code = text::trim(text_of(app().call("find_currency_type")));
        if (!code.empty()) txt_curr_.set_value(Value(code));
        check_currency(true);
        app().set_focus(txt_ref_);
    };
    cmd_alloc_.on_click = [this] {
        const Value v = app().call("find_date");
        if (v.kind() == Value::Kind::Date && !v.date().blank()) txt_alloc_.set_value(v);
        app().set_focus(cmd_ok_);
    };
    // Both dates start as the program date, but a later change to the payment date does not move
    // this one; the button brings them level.
    cmd_use_date_.on_click = [this] { txt_alloc_.set_value(txt_date_.value()); };
    cmd_ok_.on_click = [this] {
        frame::Session& s = app();
        // Silent, since the user has the labels and the disabled button to go by.
        check_date(false);
        check_type(false);
        check_currency(false);
        check_amount(false);
        if (flags_.any()) return;
        // Cuts or pads to exactly n characters, so that every field starts at a fixed place for
        // the caller to find.
        const auto field = [](const std::string& t, size_t n) { return text::pad_right(text::left(t, n), n); };
        const DateFormat f = s.date_format();
        // Counted from 0: date at 0, type 10, currency 18, reference 26, bank 46, rate 54,
        // allocation date 66 and notes from 76. The notes come last because their length varies.
        // The rate is right-aligned with four decimals, so 1.25 becomes six spaces and "1.2500". A
        // change of order or width here must be matched where the text is read.
        return_value = Value(field(date_in(txt_date_).dtoc(f), 10) + field(text::trim(text_of(txt_ptype_.value())), 8) +
                             field(text::trim(text_of(txt_curr_.value())), 8) + field(text_of(txt_ref_.value()), 20) +
                             field(bank_, 8) + text::pad_left(rate_.to_string(4), 12) +
                             field(date_in(txt_alloc_).dtoc(f), 10) + text_of(edt_notes_.value()));
        Release();
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value("");
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool pl_remittance_advice_pay::Load() {
    frame::setup(*this);
    return true;
}

bool pl_remittance_advice_pay::Init() {
    frame::Session& s = app();
    frame::setup_display(*this);
    // Set at the start, so that closing the window by any way other than OK also hands back the
    // empty text.
    return_value = Value("");
    set_caption(s.company().app_pl + "  -  Payment Made");
    txt_date_.set_value(Value(s.program.date));
    // Filled by hand because check_date() does not run on opening; the starting date is tested
    // when the box is left or OK is pressed.
    lbl_day_.set_caption(day_name(s.program.date));
    txt_alloc_.set_value(Value(s.program.date));
    // A missing amount becomes zero, which check_amount() flags, so OK stays disabled.
    txt_amount_.set_value(Value(param(2).kind() == Value::Kind::Number ? param(2).number() : Decimal(0)));
    txt_ptype_.set_value(Value(text::trim(param(3).kind() == Value::Kind::Text ? param(3).text() : std::string())));
    txt_curr_.set_value(Value(s.company().app_currency));
    // Also sets the rate and tests the amount, as check_currency() calls check_amount().
    check_currency(false);
    // Run with messages on, so an advice without a payment method asks for one as soon as the
    // window opens.
    check_type(true);
    return true;
}

void pl_remittance_advice_pay::Unload() { frame::update_form_data(*this); }

void pl_remittance_advice_pay::check_date(bool tell) {
    const Date d = date_in(txt_date_);
    lbl_day_.set_caption(day_name(d));
    // The blank test comes first, so the period check is never asked about a blank date.
    const bool wrong = d.blank() || !frame::check_date_ok(app(), Value(d));
    flags_.set(txt_date_, wrong);
    if (wrong && tell)
        app().message_box("Date either invalid or for an account period that is closed.   ", "Invalid input",
                          forms::Icon::Exclamation);
    allow_ok();
}

void pl_remittance_advice_pay::check_type(bool tell) {
    const std::string code = text::trim(text_of(txt_ptype_.value()));
    // Cleared before the lookup, so an empty or unknown type cannot leave the former type's bank
    // account behind.
    bank_.clear();
    bool wrong = true;
    // Only a missing type brings up a message; an unknown one is shown in the label alone. Both
    // are flagged.
    if (code.empty()) {
        lbl_ptype_desc_.set_caption("[required]");
        if (tell)
            app().message_box(std::string("You must enter the type of payment being made.") + tail, "Input required",
                              forms::Icon::Exclamation);
    } else if (const PlPaymentType pt = pl_payment_type(app().book(session(), name()), code); pt.found) {
        wrong = false;
        bank_ = pt.bank;  // as stored: the nominal code right-aligned in its eight places
        lbl_ptype_desc_.set_caption(text::trim(pt.desc));
        lbl_ref_.set_caption(code + " Ref.");
    } else {
        lbl_ptype_desc_.set_caption("[not found?]");
    }
    flags_.set(txt_ptype_, wrong);
    allow_ok();
}

void pl_remittance_advice_pay::check_currency(bool tell) {
    const std::string code = text::trim(text_of(txt_curr_.value()));
    // Back to 1 first, so a failed lookup does not keep the rate of the currency chosen before.
    rate_ = Decimal(1);
    bool wrong = code.empty();
    if (wrong) {
        lbl_curr_desc_.set_caption("");
        if (tell)
            app().message_box(std::string("You must enter the currency of this payment.") + tail, "Input required",
                              forms::Icon::Exclamation);
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        // Currencies are kept in this table under "C" followed by the code, so EUR is sought as
        // "CEUR".
        if (cd.seek_exact("C" + code)) {
            // A rate of zero or less is passed over and 1 stays, which also keeps check_amount()
            // from dividing by zero.
            if (cd.number(ac_cd::cd_value) > 0) rate_ = cd.number(ac_cd::cd_value);
            lbl_curr_desc_.set_caption(text::trim(cd.text(ac_cd::cd_desc)));
        } else if (code == text::trim(app().company().app_currency)) {
            lbl_curr_desc_.set_caption("Not found?");  // the base currency without a record: rate 1
        } else {
            // Any currency but the base one needs its record, because there is no rate for it
            // otherwise.
            wrong = true;
            lbl_curr_desc_.set_caption("Not found?");
        }
    }
    flags_.set(txt_curr_, wrong);
    // The base equivalent depends on the currency and rate just set, so it is worked out again.
    check_amount(false);
    allow_ok();
}

void pl_remittance_advice_pay::check_amount(bool tell) {
    frame::Session& s = app();
    const Decimal amount = money_of(txt_amount_.value());
    const bool wrong = !(amount > 0);
    flags_.set(txt_amount_, wrong);
    // Emptied first, so no old equivalent remains when the amount is wrong or the currency is the
    // base one.
    lbl_base_.set_caption("");
    if (wrong) {
        if (tell)
            s.message_box(std::string("Amount paid must be greater than zero,") + tail, "Invalid input",
                          forms::Icon::Exclamation);
    } else if (text::trim(text_of(txt_curr_.value())) != text::trim(s.company().app_currency)) {
        // The rate is units of the payment currency for one of the base: 125.00 at 1.25 shows as
        // 100.00. This is for display only; the returned text carries the rate, not this figure.
        lbl_base_.set_caption("(" + frame::money_text(s, (amount / rate_).round(2), "999,999,999.99") + " " +
                              s.company().app_currency + ")");
    }
    allow_ok();
}

void pl_remittance_advice_pay::allow_ok() { cmd_ok_.set_enabled(!flags_.any()); }

}  // namespace acc::purchase
