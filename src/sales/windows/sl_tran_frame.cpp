// The transaction window frame of both ledgers: opening in its three modes, the account,
// date, payment type, currency and amount inputs, the OK rule, Edit, Delete, the save
// through the engine and the document output.
#include "sales/windows/sl_tran_frame.h"

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/dates.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "frame/window/placement.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/sl_codes.h"
#include "sales/sl_delete.h"
#include "sales/windows/sl_print_document.h"
#include "sales/windows/sl_tran_delete.h"

namespace acc::sales {

namespace {

// The fields the customer and supplier tables share.
namespace ledger_th = data::sl_th;
namespace ledger_ac = data::sl_ac;
namespace sl_th = data::sl_th;
namespace ac_cd = data::ac_cd;
using company::Area;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Twelve digits before the point and two after, the same width as the largest amount named in the
// "too large" message of validate_amount. Computed values do not pass through the mask, so the
// amount checks test the limit again.
constexpr const char* money_mask = "999999999999.99";

// dow() counts from 1 for Sunday, so the table is read one lower: 1 gives names[0]. A blank date
// returns an empty name before the table is touched, and the day label is then simply empty.
std::string day_name(Date d) {
    static const char* const names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return d.blank() ? std::string() : names[d.dow() - 1];
}

// "Inv" stays "Inv"; "PAY" becomes "Pay".
std::string first_up(const std::string& s) { return s.empty() ? s : s.substr(0, 1) + text::lower(s.substr(1)); }

// The working date: the program's, else today.
Date work_date(const frame::Session& s) { return s.program.date.blank() ? s.now().date() : s.program.date; }

// Transaction codes are sought right-aligned in eight characters: "123" becomes five spaces and
// "123". Trimming first lets a caller pass the code bare or already padded.
std::string code8(const Value& v) { return text::pad_left(text::trim(text_of(v)), 8); }

}  // namespace

// Each control is created by add and bound to a reference member, so the controls live as long as
// the window. The captions are read from the members kind_ and ledger_, because the parameters
// have been moved from by then; those two members must be declared before the labels that use
// them.
sl_tran_frame::sl_tran_frame(std::string name, FrameKind k, FrameLedger ledger)
    : Window(std::move(name)),
      lbl_comm_(add<forms::Label>("lbl_comm")),
      lbl_esd_(add<forms::Label>("lbl_esd")),
      lbl_fixed_note_(add<forms::Label>("lbl_fixed_note")),
      kind_(std::move(k)),
      ledger_(std::move(ledger)),
      lbl_accno_c_(add<forms::Label>("lbl_accno_c", "A/c Code")),
      txt_accno_(add<forms::TextBox>("txt_accno")),
      cmd_find_(add<ui::find_button>("cmd_find")),
      lbl_name_c_(add<forms::Label>("lbl_name_c", ledger_.account_caption)),
      lbl_name_(add<forms::Label>("lbl_name", ledger_.select)),
      lbl_date_c_(add<forms::Label>("lbl_date_c", kind_.date_caption)),
      txt_date_(add<forms::TextBox>("txt_date", Value(Date()))),
      cmd_find_date_(add<forms::Button>("cmd_find_date", "F")),
      lbl_day_(add<forms::Label>("lbl_day")),
      lbl_ptype_c_(add<forms::Label>("lbl_ptype_c", "Payment Type")),
      txt_ptype_(add<forms::TextBox>("txt_ptype")),
      cmd_find_ptype_(add<forms::Button>("cmd_find_ptype", "F")),
      lbl_ptype_desc_(add<forms::Label>("lbl_ptype_desc")),
      lbl_curr_c_(add<forms::Label>("lbl_curr_c", "Currency")),
      txt_curr_(add<forms::TextBox>("txt_curr")),
      cmd_find_curr_(add<forms::Button>("cmd_find_curr", "F")),
      lbl_curr_desc_(add<forms::Label>("lbl_curr_desc")),
      lbl_ref_c_(add<forms::Label>("lbl_ref_c", kind_.ref_caption)),
      txt_ref_(add<forms::TextBox>("txt_ref")),
      lbl_amount_c_(add<forms::Label>("lbl_amount_c", kind_.amount_caption)),
      txt_amount_(add<forms::TextBox>("txt_amount", Value(Decimal(0)))),
      lbl_amount_curr_(add<forms::Label>("lbl_amount_curr")),
      lbl_base_c_(add<forms::Label>("lbl_base_c", kind_.amount_caption)),
      txt_base_(add<forms::TextBox>("txt_base", Value(Decimal(0)))),
      lbl_base_curr_(add<forms::Label>("lbl_base_curr")),
      lbl_tax_c_(add<forms::Label>("lbl_tax_c", "VAT amount to report if payment in advance")),
      txt_tax_(add<forms::TextBox>("txt_tax", Value(Decimal(0)))),
      cmd_tax_calc_(add<forms::Button>("cmd_tax_calc", "Calc")),
      lbl_notes_c_(add<forms::Label>("lbl_notes_c", "Notes (if any):")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      lbl_note_(add<forms::Label>("lbl_note")),
      lbl_who_c_(add<forms::Label>("lbl_who_c", "Posted by")),
      lbl_who_(add<forms::Label>("lbl_who")),
      lbl_on_c_(add<forms::Label>("lbl_on_c", "on")),
      lbl_on_(add<forms::Label>("lbl_on")),
      lbl_ref_cap_(add<forms::Label>("lbl_ref_cap", "Ref:")),
      lbl_ref_(add<forms::Label>("lbl_ref")),
      lbl_till_c_(add<forms::Label>("lbl_till_c", "Till number:")),
      lbl_till_(add<forms::Label>("lbl_till")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_edit_(add<forms::Button>("cmd_edit", "Edit")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    for (const std::string& t : ledger_.tables) uses_tables({t});
    set_key_preview(true);
    // The print button and the output selector exist only for a kind with a print caption. They
    // are made together, and every later use tests the pointer first, since other kinds leave both
    // unset.
    if (!kind_.print_caption.empty()) {
        cmd_print_ = &add<forms::Button>("cmd_print", kind_.print_caption);
        out_ = &add<ui::documentoutput>("documentoutput1");
    }
    // These labels are shown only when there is something to say: a discount, a lock held
    // elsewhere, a till number. They start hidden so that no empty caption stands on the window.
    for (forms::Label* l : {&lbl_comm_, &lbl_esd_, &lbl_note_, &lbl_till_c_, &lbl_till_}) l->set_visible(false);
    lbl_fixed_note_.set_visible(false);
    txt_accno_.set_format("!");
    txt_accno_.set_max_length(8);
    txt_ptype_.set_format("!");
    txt_ptype_.set_max_length(8);
    txt_curr_.set_format("!");
    txt_curr_.set_max_length(8);
    txt_ref_.set_max_length(20);
    txt_date_.set_input_mask("99/99/9999");
    txt_amount_.set_input_mask(money_mask);
    txt_base_.set_input_mask(money_mask);
    txt_tax_.set_input_mask("999999999.99");
    cmd_ok_.set_enabled(false);
    place();
    // A kind without money handling keeps one amount only. home_currency answers true for it and
    // the payment type and currency are not validated on opening, so the hidden boxes cannot hold
    // back OK.
    if (!kind_.money)
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &lbl_ptype_c_, &txt_ptype_, &cmd_find_ptype_, &lbl_ptype_desc_, &lbl_curr_c_, &txt_curr_,
                 &cmd_find_curr_, &lbl_curr_desc_, &lbl_base_c_, &txt_base_, &lbl_base_curr_, &lbl_amount_curr_})
            c->set_visible(false);
    // A money kind may still have no payment type. validate_payment_type then clears the mark and
    // returns at once, so the hidden box can never be the reason that OK stays off.
    if (!kind_.payment_type)
        for (forms::Control* c :
             std::initializer_list<forms::Control*>{&lbl_ptype_c_, &txt_ptype_, &cmd_find_ptype_, &lbl_ptype_desc_})
            c->set_visible(false);

    // The account.
    txt_accno_.on_interactive_change = [this] {
        // The colour follows the typing at once, while the lookup waits until the box is left. An
        // empty box shows the mandatory colour, because no transaction can be saved without an
        // account.
        const bool empty = text::trim(text_of(txt_accno_.value())).empty();
        txt_accno_.set_back_colour(empty ? frame::mandatory_colour : app().display.color[4]);
    };
    // Tab or Enter from the code goes on to the date, past the Find button.
    txt_accno_.on_key_press = [this](int key, int shift) {
        // Only plain Tab and Enter are taken over. With Shift held the handler returns false, so
        // Shift+Tab keeps its usual way back.
        if ((key != forms::key::tab && key != forms::key::enter) || shift != 0) return false;
        app().set_focus(txt_date_);
        return true;
    };
    // The validity handlers of this window all return true, so a bad entry does not hold the user
    // in the box. What is wrong is kept as a mandatory mark or an empty account, and check_ok
    // refuses OK until it is put right.
    txt_accno_.on_valid = [this] {
        validate_customer();
        return true;
    };
    cmd_find_.on_click = [this] {
        run_find(true);
        check_ok();
    };
    lbl_name_.on_click = [this] {
        // A click on the name works as a link to the account, but only when an account has been
        // found and the user may open this ledger. With "select" text in the label the click does
        // nothing.
        if (text::trim(cmd_find_.accno).empty() || !app().rights().may_open(ledger_.area)) return;
        const std::string acode = acode_chosen();
        if (!acode.empty()) open_account(acode);
    };
    // The date.
    txt_date_.on_valid = [this] {
        validate_date();
        return true;
    };
    cmd_find_date_.on_click = [this] {
        const Value v = app().call("find_date", {txt_date_.value(), Value(kind_.date_picker)});
        // A picker closed without a choice gives no date, and the box then keeps what it had. A
        // chosen date is validated here directly, since it was not typed into the box.
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        txt_date_.set_value(v);
        validate_date();
        // The focus goes to the next input this kind really has: payment type, else the currency
        // if it can be reached, else the reference.
        if (kind_.money) app().set_focus(txt_ptype_);
        else if (kind_.date_then_currency && txt_curr_.effectively_visible() && txt_curr_.effectively_enabled())
            app().set_focus(txt_curr_);
        else app().set_focus(txt_ref_);
    };
    // The payment type.
    txt_ptype_.on_valid = [this] {
        validate_payment_type();
        return true;
    };
    cmd_find_ptype_.on_click = [this] {
        const Value v = app().call(ledger_.ptype_picker);
        if (text::trim(text_of(v)).empty()) return;
        txt_ptype_.set_value(Value(text::trim(text_of(v))));
        validate_payment_type();
        app().set_focus(txt_curr_);
    };
    // The currency.
    txt_curr_.on_got_focus = [this] {
        // The currency is locked when the payment type's bank account has a currency of its own
        // (see validate_payment_type). The focus then passes on to the reference instead of
        // stopping in a box that takes no input.
        if (txt_curr_.read_only()) app().set_focus(txt_ref_);
    };
    txt_curr_.on_valid = [this] {
        validate_currency();
        return true;
    };
    cmd_find_curr_.on_click = [this] {
        const Value v = app().call("find_currency_type");
        if (text::trim(text_of(v)).empty()) return;
        txt_curr_.set_value(Value(text::trim(text_of(v))));
        validate_currency();
        app().set_focus(txt_ref_);
    };
    // The amounts.
    txt_amount_.on_valid = [this] {
        validate_amount();
        return true;
    };
    txt_base_.on_valid = [this] {
        validate_base();
        return true;
    };
    txt_tax_.on_valid = [this] {
        // A negative tax amount is set to zero without a message, so the entry is never saved with
        // a tax below zero.
        if (typed_amount(txt_tax_) < 0) txt_tax_.set_value(Value(Decimal(0)));
        return true;
    };
    cmd_tax_calc_.on_click = [this] {
        // The calculator is optional: where it is not registered the button does nothing.
        if (!app().registry().has("app_tax_calculator")) return;
        const std::string code = customer_tax_code();
        const Value v = app().call("app_tax_calculator", {Value(code), Value(Decimal(0)),
                                                          Value(txt_base_.visible() ? typed_amount(txt_base_) : typed_amount(txt_amount_))});
        const std::string got = text_of(v);
        // The calculator answers with one text of fixed columns, and the tax is the 12 characters
        // from position 14, counted from 0. That needs 14 + 12 = 26 characters, so a shorter
        // answer, such as an empty one, leaves the box as it is.
        if (got.size() >= 26) txt_tax_.set_value(Value(Decimal::parse(text::trim(got.substr(14, 12)))));
    };
    // The buttons.
    cmd_ok_.on_click = [this] { ok_click(); };
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_edit_.on_click = [this] { edit_click(); };
    cmd_delete_.on_click = [this] { delete_click(); };
    cmd_help_.on_click = [this] {
        if (kind_.help_with_window)
            app().open("app_help", {Value(this->name()), Value(caption())});
        else
            app().open("app_help");
    };
    if (cmd_print_) {
        cmd_print_->on_click = [this] { print_click(); };
        cmd_print_->on_right_click = [this] { print_right_click(); };
    }
}

// Where the controls stand: the entries on the left, the notes and the stamps on the
// right, the buttons and the output selector below.
void sl_tran_frame::place() {
    set_width(660);
    set_height(446);
    frame::place({{lbl_accno_c_, 8, 10, 110, 22},  {txt_accno_, 120, 10, 90, 22},      {cmd_find_, 214, 10, 60, 22},
                  {lbl_name_c_, 8, 36, 110, 22},   {lbl_name_, 120, 36, 340, 22},     {lbl_date_c_, 8, 62, 110, 22},
                  {txt_date_, 120, 62, 90, 22},    {cmd_find_date_, 214, 62, 24, 22}, {lbl_day_, 244, 62, 216, 22},
                  {lbl_ptype_c_, 8, 88, 110, 22},  {txt_ptype_, 120, 88, 90, 22},     {cmd_find_ptype_, 214, 88, 24, 22},
                  {lbl_ptype_desc_, 244, 88, 216, 22}, {lbl_curr_c_, 8, 114, 110, 22}, {txt_curr_, 120, 114, 90, 22},
                  {cmd_find_curr_, 214, 114, 24, 22}, {lbl_curr_desc_, 244, 114, 216, 22},
                  {lbl_ref_c_, 8, 140, 110, 22},   {txt_ref_, 120, 140, 180, 22},     {lbl_amount_c_, 8, 166, 110, 22},
                  {txt_amount_, 120, 166, 130, 22}, {lbl_amount_curr_, 254, 166, 70, 22},
                  {lbl_base_c_, 8, 192, 110, 22},  {txt_base_, 120, 192, 130, 22},    {lbl_base_curr_, 254, 192, 70, 22},
                  {lbl_tax_c_, 8, 218, 300, 22},   {txt_tax_, 310, 218, 96, 22},      {cmd_tax_calc_, 410, 218, 50, 22},
                  {lbl_comm_, 8, 244, 452, 22},    {lbl_esd_, 8, 268, 452, 44},       {lbl_note_, 8, 314, 452, 22},
                  {lbl_fixed_note_, 8, 338, 452, 22}, {lbl_notes_c_, 470, 10, 182, 22}, {edt_notes_, 470, 34, 182, 150},
                  {lbl_who_c_, 470, 194, 70, 20},  {lbl_who_, 542, 194, 110, 20},     {lbl_on_c_, 470, 216, 70, 20},
                  {lbl_on_, 542, 216, 110, 20},    {lbl_ref_cap_, 470, 238, 70, 20},  {lbl_ref_, 542, 238, 110, 20},
                  {lbl_till_c_, 470, 260, 70, 20}, {lbl_till_, 542, 260, 110, 20},    {cmd_ok_, 8, 372, 76, 28},
                  {cmd_cancel_, 88, 372, 76, 28},  {cmd_edit_, 168, 372, 76, 28},     {cmd_delete_, 248, 372, 76, 28},
                  {cmd_help_, 328, 372, 76, 28}});
    if (cmd_print_) {
        frame::place({{*cmd_print_, 420, 372, 120, 28}, {*out_, 8, 408, 230, 28}, {out_->box(), 0, 0, 230, 28},
                      {out_->name_label(), 4, 3, 222, 22}});
    }
}

bool sl_tran_frame::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

// ---- Opening.

bool sl_tran_frame::Init() {
    // The opening has three ways: quick, for one transaction to settle; new or copy; and an
    // existing transaction shown. A failed opening sets exit_ and still returns true; Activate
    // then closes the window. Code added here must not assume that the window stays open.
    frame::setup_display(*this);
    app().formpos(*this);
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    std::string cap = co.*ledger_.name + "  -  " + kind_.caption;
    // Without the right to add, the window still opens for reading. ok_click tests the same right
    // and then closes without saving.
    if (!s.rights().may_add(ledger_.area)) cap += "  (VIEW ONLY)";
    set_caption(cap);
    lbl_who_.set_caption(text::trim(s.user.who));
    lbl_on_.set_caption(s.now().date().dtoc(s.date_format()));
    lbl_ref_.set_caption("n/a");
    if (out_) out_->enable(false);
    if (cmd_print_) cmd_print_->set_enabled(false);
    exchange_rate_ = Decimal(0);
    // An account code is eight characters wide throughout, blank when none is chosen. Tests for
    // "no account" therefore trim first.
    txt_accno_.set_value(Value(std::string(8, ' ')));
    txt_accno_.set_back_colour(frame::mandatory_colour);
    lbl_name_.set_caption(ledger_.select);
    // A kind without its own reference caption gets the company's word for a cheque here. Once a
    // payment type is found, validate_payment_type replaces it with the type's code and "Ref.".
    if (kind_.ref_caption.empty()) lbl_ref_c_.set_caption(co.app_cheque + " No or Ref.");
    // Tax on payments in advance: only where the company reports them.
    const bool advance = advance_tax_offered();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_tax_c_, &txt_tax_, &cmd_tax_calc_})
        c->set_visible(advance);
    if (quick_) {
        // The opener of the quick form gets the amount paid back. Zero is set first, so that a
        // failed opening or Cancel reports nothing paid; ok_click overwrites it after a successful
        // save.
        return_value = Value(Decimal(0));
        db::Cursor& th = session().get(ledger_.th);
        th.set_order(ledger_.th_by_code);
        // Here the first parameter is the transaction itself, not a mode. One with nothing
        // outstanding is treated like one that does not exist, because there is nothing left to
        // settle.
        if (!th.seek_exact(code8(param(1))) || th.number(ledger_th::th_ostdg).is_zero()) {
            s.message_box(kind_.not_found, "Lookup failed", Icon::Stop);
            exit_ = true;
            return true;
        }
        const std::string acode = th.text(ledger_th::th_acode);
        pick_up(th.text(ledger_th::th_tcode));
        // pick_up reports a refusal only by leaving tcode_ empty, for instance when the
        // transaction's status is wrong or the kind does not accept it. Without this test the
        // quick form would open with nothing to allocate to.
        if (tcode_.empty()) {
            s.message_box(kind_.not_found, "Lookup failed", Icon::Stop);
            exit_ = true;
            return true;
        }
        open_new("N", acode);
        return true;
    }
    // The second parameter depends on the mode: for a new or copied entry it is the account's
    // internal code, which may be blank, and otherwise the code of the transaction to show. A "C"
    // given to a kind that cannot copy is taken as a request to show.
    const std::string mode = text::trim(text_of(param(1)));
    const std::string code = text_of(param(2));
    if (mode == "N" || (mode == "C" && kind_.copy_mode)) {
        open_new(mode, code);
    } else if (!open_shown(code)) {
        exit_ = true;
    }
    return true;
}

void sl_tran_frame::open_new(const std::string& mode, const std::string& code) {
    frame::Session& s = app();
    db::Cursor& st = session().get("ac_st");
    // The transaction to allocate to, passed after the kind's own parameters.
    const int pick_param = kind_.type == kind::payment ? 4 : 3;
    // For a payment the third parameter is the payment type, so the transaction to allocate to
    // comes fourth. It is picked up before the boxes are filled, because the filling below leaves
    // a picked transaction's proposals alone. The quick form has picked its own already.
    if (!quick_ && s.company().*ledger_.pickup && param(pick_param).kind() == Value::Kind::Text &&
        !text::trim(param(pick_param).text()).empty())
        pick_up(param(pick_param).text());
    // Set before the validations below: each of them calls check_ok, which switches the buttons
    // only when insert_ or edit_ is on.
    insert_ = true;
    cmd_edit_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    if (cmd_print_) cmd_print_->set_enabled(true);
    if (out_) out_->enable(true);
    lbl_on_.set_caption((kind_.type == kind::bounced_payment ? work_date(s) : s.now().date())
                            .dtoc(s.date_format()));
    exchange_rate_ = Decimal(1);
    txt_date_.set_value(Value(work_date(s)));
    std::string ptype = text::left(frame::read_setting(st, ledger_.default_ptype), 8);
    // A payment type from the opener replaces the ledger's default. A blank text counts only where
    // the ledger says so; then the box opens empty and must be filled in.
    if (kind_.type == kind::payment && !quick_ && param(3).kind() == Value::Kind::Text &&
        (ledger_.empty_ptype_replaces || !text::trim(param(3).text()).empty()))
        ptype = param(3).text();
    // A copy takes its values from the cells the opener left in the session: row 1 holds the
    // single values, row 2 the notes. These overwrite the amounts proposed by a transaction picked
    // up above.
    if (mode == "C") {
        const auto& cell = s.app_parm_data;
        txt_ptype_.set_value(Value(text::trim(text_of(cell(1, 2)))));
        txt_ref_.set_value(Value(text::trim(text_of(cell(1, 3)))));
        txt_amount_.set_value(Value(money_of(cell(1, 4))));
        txt_curr_.set_value(Value(text::trim(text_of(cell(1, 5)))));
        txt_base_.set_value(Value(money_of(cell(1, 6))));
        if (kind_.type == kind::payment) txt_tax_.set_value(Value(money_of(cell(1, 7))));
        edt_notes_.set_value(Value(text_of(cell(2, 1))));
    } else {
        txt_ptype_.set_value(Value(text::trim(ptype)));
        edt_notes_.set_value(Value(std::string()));
        // With a transaction picked up, the amounts, reference and currency were set by pick_up
        // and must survive. Only an entry without one starts from zeros and blanks.
        if (!pick_) {
            txt_amount_.set_value(Value(Decimal(0)));
            txt_base_.set_value(Value(Decimal(0)));
            txt_ref_.set_value(Value(std::string()));
            txt_curr_.set_value(Value(std::string()));
        }
    }
    validate_date();
    if (kind_.money) {
        validate_payment_type();
        // A blank currency is not validated yet, as it would be marked "Required" too early.
        // run_find below leads to after_customer, which fills in the customer's currency and
        // validates it then.
        if (!text::trim(text_of(txt_curr_.value())).empty()) validate_currency();
    }
    // With an account given, the internal code is turned into the code the user sees and looked up
    // like a typed one. The lookup is told not to move the focus, which is then put on the date.
    if (text::trim(code).empty()) {
        s.set_focus(txt_accno_);
    } else {
        txt_accno_.set_value(Value(text::trim(visible_code(code))));
        run_find(false);
        s.set_focus(txt_date_);
    }
    check_ok();
    describe(false);
}

// Takes an existing transaction as the target of the coming allocation: it fills tcode_,
// pick_acode_, tdesc_ and pick_, and proposes the values for the boxes. A transaction that is not
// found or not accepted changes nothing and gives no message, so callers that need it must test
// tcode_.
void sl_tran_frame::pick_up(const std::string& code) {
    db::Cursor& th = session().get(ledger_.th);
    th.set_order(ledger_.th_by_code);
    if (!th.seek_exact(code8(Value(code)))) return;
    const std::string hist = th.trimmed(ledger_th::th_hist);
    if ((hist != status::current && hist != status::history) || !accepts_pickup(th)) return;
    const int type = static_cast<int>(th.integer(ledger_th::th_type));
    session().select(ledger_.th);
    // The record lock lasts until Unload, or until after_customer drops the transaction because
    // another customer was chosen. It is taken only for kinds that ask for it.
    if (kind_.pickup_lock && !th.lock_record()) {
        lbl_note_.set_caption(type == kind::invoice
                                  ? "Invoice " + th.trimmed(ledger_th::th_ref) + " is already open, the window will need to be closed."
                                  : "The selected " + text::trim(type_name(type)) +
                                        " is already open, the window will need to be closed.");
        lbl_note_.set_visible(true);
    }
    tcode_ = th.text(ledger_th::th_tcode);
    pick_acode_ = th.text(ledger_th::th_acode);
    // The description used in the question "Allocate this ... to ...?". The transaction's own
    // description stands in when it has no reference.
    tdesc_ = text::trim(type_name(type)) + " Ref. " +
             (th.trimmed(ledger_th::th_ref).empty() ? th.trimmed(ledger_th::th_desc) : th.trimmed(ledger_th::th_ref));
    Picked p;
    p.type = type;
    p.ostdg = th.number(ledger_th::th_ostdg);
    p.value = th.number(ledger_th::th_value);
    p.cvalue = th.number(ledger_th::th_cvalue);
    // The value less th_cisded is what was open at the start, so ostdg equal to full means nothing
    // has been allocated yet. With a value of 1000 and 200 deducted, full is 800, and an
    // outstanding 800 counts as untouched.
    p.full = (p.value - th.number(ledger_th::th_cisded)).round(2);
    p.eval = th.number(ledger_th::th_eval);
    p.edate = th.date(ledger_th::th_edate);
    p.curr = th.text(ledger_th::th_curr);
    pick_ = p;
    txt_ref_.set_value(Value(first_up(data::tran_short(type)) + " " + th.trimmed(ledger_th::th_ref)));
    txt_curr_.set_value(Value(text::trim(p.curr)));
    // Called last, when pick_ and the currency box are already set, so that a kind's own proposal
    // can use them and write the amounts.
    propose_from(th);
}

// Proposes the amount still open, always positive. With a base value of 100, a currency value of
// 125 and 50 outstanding, the currency amount is 50 * 125 / 100 = 62.50 and the base amount 50. An
// untouched transaction takes both stored values as they are, free of rounding. A value of zero
// would divide by zero, so the base amount is used for both.
void sl_tran_frame::propose_from(const db::Cursor& th) {
    const Decimal value = th.number(ledger_th::th_value), cvalue = th.number(ledger_th::th_cvalue), ostdg = th.number(ledger_th::th_ostdg);
    Decimal base, amount;
    if (ostdg == value) {
        base = -value;
        amount = -cvalue;
    } else {
        base = -ostdg;
        amount = value.is_zero() ? base : (ostdg * cvalue / value).abs().round(2);
    }
    txt_base_.set_value(Value(base.abs()));
    txt_amount_.set_value(Value(amount.abs()));
}

bool sl_tran_frame::open_shown(const std::string& code) {
    frame::Session& s = app();
    db::Cursor& th = session().get(ledger_.th);
    th.set_order(ledger_.th_by_code);
    // The type must match the window's kind: a code that exists but belongs to another kind is
    // refused as not found.
    if (!th.seek_exact(code8(Value(code))) || th.integer(ledger_th::th_type) != kind_.type) {
        s.message_box(kind_.not_found, "Lookup failed", Icon::Stop);
        return false;
    }
    session().select(ledger_.th);
    // rec_lock is given no cursor, so the ledger's table must be the selected one before the call.
    // The lock is held while the window is open and released by Unload, or below if the account
    // cannot be shown.
    if (!frame::rec_lock(book(), kind_.locked)) return false;
    shown_ = th.text(ledger_th::th_tcode);
    // The row is remembered because the lookups and validations that follow work on the same
    // session's tables. th.go(rec) returns to it before its fields are read again.
    const int64_t rec = th.recno();
    // The account; an internal customer is not shown here.
    db::Cursor& ac = session().get(ledger_.ac);
    ac.set_order(ledger_.ac_by_code);
    if (!ac.seek_exact(th.text(ledger_th::th_acode)) ||
        (!ledger_.internal_accounts && ac.integer(ledger_ac::ac_status) == customer_status::internal)) {
        s.message_box(ledger_.account_missing, "Lookup failed", Icon::Stop);
        th.unlock_record();
        return false;
    }
    txt_accno_.set_value(Value(ac.trimmed(ledger_ac::ac_accno)));
    txt_accno_.set_back_colour(frame::normal_colour);
    lbl_name_.set_caption(ac.trimmed(ledger_ac::ac_name));
    // The find button's accno, not the text box, is the chosen account for the rest of the window.
    // check_ok and acode_chosen read it, so it has to be set here, where no lookup is run.
    cmd_find_.accno = ac.text(ledger_ac::ac_accno);
    th.go(rec);
    txt_date_.set_value(Value(th.date(ledger_th::th_tdate)));
    txt_ptype_.set_value(Value(th.trimmed(ledger_th::th_ptype)));
    txt_ref_.set_value(Value(th.trimmed(ledger_th::th_desc)));
    txt_curr_.set_value(Value(th.trimmed(ledger_th::th_curr)));
    // A blank currency means the company's own. The amount is then the base value; otherwise it is
    // the currency value. Both are shown without sign: stored values of -100 base and -125 in
    // currency appear as 100 and 125.
    const bool home = text::trim(th.text(ledger_th::th_curr)) == text::trim(s.company().app_currency) ||
                      th.trimmed(ledger_th::th_curr).empty();
    txt_amount_.set_value(Value((home ? th.number(ledger_th::th_value) : th.number(ledger_th::th_cvalue)).abs()));
    txt_base_.set_value(Value(th.number(ledger_th::th_value).abs()));
    edt_notes_.set_value(Value(th.text(ledger_th::th_notes)));
    fill_shown(th);
    shown_extras(th);
    // The boxes are made read-only before the validations below. validate_date then does not judge
    // the date, so an old transaction in a closed period is not marked as wrong, and
    // validate_payment_type does not unlock the currency.
    set_editable(false);
    lbl_who_.set_caption(th.trimmed(ledger_th::th_cwho));
    lbl_on_.set_caption(th.date(ledger_th::th_cdate).dtoc(s.date_format()) + " at " + th.trimmed(ledger_th::th_ctime));
    lbl_ref_.set_caption(ledger_.ref_prefix + text::trim(th.text(ledger_th::th_tcode)));
    const int64_t till = ledger_.till ? th.integer(sl_th::th_till) : 0;
    if (till != 0) {
        lbl_till_.set_caption(text::trim(text::left(std::to_string(till), 5)));
        lbl_till_c_.set_visible(true);
        lbl_till_.set_visible(true);
    }
    exchange_rate_ = Decimal(1);
    validate_date();
    if (kind_.money) {
        validate_payment_type();
        validate_currency();
    }
    th.go(rec);
    const bool deleted = th.trimmed(ledger_th::th_hist) == status::deleted;
    const bool open_period = frame::check_date_ok(s, Value(th.date(ledger_th::th_tdate)));
    const company::Rights r = s.rights();
    // Edit needs the right to add, an open period, a transaction not deleted, the ledger's own
    // edit right and the kind's consent through may_edit. The cursor must stand on the shown row
    // here, since may_edit reads it.
    cmd_edit_.set_enabled(r.may_add(ledger_.area) && open_period && !deleted &&
                          r.allows(ledger_.edit_right) && may_edit(th));
    cmd_delete_.set_enabled(r.may_delete(ledger_.area) && open_period && !deleted);
    // A deleted transaction can only be looked at: notes, OK, printing and the output selector are
    // all off, and the focus goes to Cancel.
    if (deleted) {
        set_caption(caption() + "  -  DELETED by " + th.trimmed(ledger_th::th_dlwho) + " on " +
                    th.date(ledger_th::th_dldate).dtoc(s.date_format()) + " at " + text::left(th.text(ledger_th::th_dltime), 5));
        cmd_ok_.set_enabled(false);
        edt_notes_.set_read_only(true);
        if (cmd_print_) cmd_print_->set_enabled(false);
        if (out_) out_->enable(false);
        s.set_focus(cmd_cancel_);
    } else {
        if (!text::trim(th.text(ledger_th::th_edtime)).empty())
            set_caption(caption() + "  -  EDITED by " + th.trimmed(ledger_th::th_edwho) + " on " +
                        th.date(ledger_th::th_eddate).dtoc(s.date_format()) + " at " + text::left(th.text(ledger_th::th_edtime), 5));
        // OK is switched on directly, because check_ok leaves the buttons alone when neither
        // insert_ nor edit_ is set. On a shown transaction it saves the notes only.
        cmd_ok_.set_enabled(true);
        if (cmd_print_) cmd_print_->set_enabled(true);
        if (out_) out_->enable(true);
        s.set_focus(edt_notes_);
    }
    // Kept with its "EDITED by" part, so that edit_click can add "Editing" to the full caption.
    shown_caption_ = caption();
    describe(false);
    return true;
}

// A hook for kinds that show more than the common fields. It runs with the cursor on the shown
// row, before the boxes are made read-only.
void sl_tran_frame::fill_shown(const db::Cursor&) {}

bool sl_tran_frame::may_edit(const db::Cursor&) const { return true; }

void sl_tran_frame::Activate() {
    // Carries out the close that Init asked for when the lookup failed.
    if (exit_) Release();
}

void sl_tran_frame::Unload() {
    frame::update_form_data(*this);
    // Gives back the lock taken by open_shown or pick_up, whichever way the window closes. The
    // table is tested first, as the session may no longer have it open.
    if (session().is_open(ledger_.th)) session().get(ledger_.th).unlock_record();
}

bool sl_tran_frame::KeyPress(int key, int shift_state) {
    // Only Alt alone counts; with Ctrl or Shift added the key goes on to the control. Letters are
    // then raised to capitals, so that Alt+e and Alt+E reach the same button.
    if (shift_state != forms::mod::alt) return false;
    const char k = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
    forms::Button* b = nullptr;
    switch (k) {
        case 'C': b = &cmd_cancel_; break;
        case 'D': b = &cmd_delete_; break;
        case 'E': b = &cmd_edit_; break;
        case 'F': b = &cmd_find_; break;
        case 'H': b = &cmd_help_; break;
        case 'O': b = &cmd_ok_; break;
        // Alt+P belongs to payments only. For other kinds the pointer stays null and the method
        // returns false, leaving the key to others.
        case 'P': b = kind_.type == kind::payment ? cmd_print_ : nullptr; break;
        default: return false;
    }
    // A key whose button is disabled counts as handled but does nothing, so it cannot get round
    // the rules that switched the button off.
    if (b && b->effectively_enabled()) app().click(*b);
    return b != nullptr;
}

void sl_tran_frame::describe(bool editing) {
    const Value d = txt_date_.value();
    std::string t = text::trim(lbl_name_.caption()) + "  -> " +
                    (d.kind() == Value::Kind::Date ? d.date().dtoc(app().date_format()) : std::string());
    if (editing) t += "  Editing";
    set_tag(t);
}

// ---- Inputs.

bool sl_tran_frame::mandatory(const forms::Control& c) const { return flags_(c); }

// The mark means that the input is missing or was refused. Validators clear it first and set it
// again on a fault, and check_ok reads it; a validator that returned without clearing would leave
// OK blocked.
void sl_tran_frame::set_mandatory(forms::Control& c, bool on) { flags_.set(c, on); }

// Rounded to two decimals on every reading, so that comparisons between the two amounts and with
// zero are exact.
Decimal sl_tran_frame::typed_amount(const forms::TextBox& b) const { return money_of(b.value()).round(2); }

bool sl_tran_frame::home_currency() const {
    if (!kind_.money) return true;
    const std::string c = text::trim(text_of(txt_curr_.value()));
    return c.empty() || c == text::trim(app().company().app_currency);
}

// On success the account cursor is left on the chosen account. customer_tax_code and
// after_customer read their fields from that row straight after the call, so the seek must not be
// dropped or cached.
std::string sl_tran_frame::acode_chosen() {
    if (text::trim(cmd_find_.accno).empty()) return {};
    db::Cursor& ac = session().get(ledger_.ac);
    ac.set_order(ledger_.ac_by_number);
    return ac.seek_exact(cmd_find_.accno) ? ac.text(ledger_ac::ac_acode) : std::string();
}

std::string sl_tran_frame::customer_tax_code() {
    if (acode_chosen().empty()) return {};
    return session().get(ledger_.ac).text(ledger_ac::ac_taxxmpt);
}

void sl_tran_frame::validate_customer() {
    if (txt_accno_.read_only()) return;
    // The typed code is brought to the stored form before comparing: "ab12" becomes "AB12" and
    // four spaces. If it is the account already found, only the colour is reset; a new lookup
    // would run after_customer and bring the account's defaults over what the user has entered.
    const std::string typed = text::pad_right(text::upper(text::trim(text_of(txt_accno_.value()))), 8);
    if (typed != cmd_find_.accno) run_find(false);
    else txt_accno_.set_back_colour(frame::normal_colour);
    check_ok();
}

void sl_tran_frame::run_find(bool move_focus) {
    // The find button moves the focus itself unless told not to. The switch is set back to true
    // afterwards, because it belongs to the button and would otherwise affect its next use.
    cmd_find_.allow_setfocus = move_focus;
    cmd_find_.findaccount(ledger_.finder, txt_accno_, txt_date_, lbl_name_);
    cmd_find_.allow_setfocus = true;
    // Internal customers are not for these windows: as if the code were not found.
    if (!ledger_.internal_accounts && !text::trim(cmd_find_.accno).empty()) {
        db::Cursor& ac = session().get(ledger_.ac);
        ac.set_order(ledger_.ac_by_number);
        if (ac.seek_exact(cmd_find_.accno) && ac.integer(ledger_ac::ac_status) == customer_status::internal) {
            // Blanking accno is what makes the account count as not chosen: acode_chosen returns
            // empty, after_customer stops at once and check_ok keeps OK off.
            cmd_find_.accno = std::string(8, ' ');
            lbl_name_.set_caption(ledger_.must_select);
            txt_accno_.set_back_colour(frame::mandatory_colour);
        }
    }
    after_customer();
}

void sl_tran_frame::after_customer() {
    const std::string acode = acode_chosen();
    // An account that was not found changes nothing, so a mistyped code does not lose the picked
    // transaction.
    if (acode.empty()) return;
    db::Cursor& ac = session().get(ledger_.ac);
    // A picked transaction belongs to its own customer: another customer drops it.
    if (!tcode_.empty() && acode != pick_acode_) {
        // The transaction is unlocked and forgotten, together with the notes about it, so that the
        // save cannot offer to allocate one customer's money to another's invoice. The amounts and
        // the reference already in the boxes stay.
        db::Cursor& th = session().get(ledger_.th);
        if (th.locked_record() > 0) th.unlock_record();
        tcode_.clear();
        tdesc_.clear();
        pick_.reset();
        lbl_note_.set_visible(false);
        lbl_esd_.set_visible(false);
    }
    // Defaults come from the account only for a new entry. During an edit the transaction's own
    // stored values stand, even if the customer is changed.
    if (!edit_) account_defaults(ac);
    if (kind_.money && !edit_ && text::trim(text_of(txt_curr_.value())).empty()) {
        const std::string curr = ac.trimmed(ledger_ac::ac_curr);
        txt_curr_.set_value(Value(curr.empty() ? text::trim(app().company().app_currency) : curr));
        validate_currency();
    }
    describe(edit_);
}

bool sl_tran_frame::validate_date() {
    frame::Session& s = app();
    const Value v = txt_date_.value();
    const Date d = v.kind() == Value::Kind::Date ? v.date() : Date();
    lbl_day_.set_caption(day_name(d));
    // A read-only date is not checked, only its day name shown. This lets a transaction from a
    // closed period be opened for reading; edit_click unlocks the box before it is judged again.
    if (!txt_date_.read_only()) {
        set_mandatory(txt_date_, false);
        if (!frame::check_date(s, v)) {
            set_mandatory(txt_date_, true);
            lbl_day_.set_caption(kind_.bad_date);
        }
    }
    check_ok();
    return !mandatory(txt_date_);
}

bool sl_tran_frame::validate_payment_type() {
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    const std::string code = text::trim(text_of(txt_ptype_.value()));
    // Reset first, so that a failed lookup cannot leave the bank details of the previous type
    // behind.
    ptype_ = PaymentType{};
    set_mandatory(txt_ptype_, false);
    if (!kind_.payment_type) return true;
    if (code.empty()) {
        set_mandatory(txt_ptype_, true);
        lbl_ptype_desc_.set_caption("Required");
    } else {
        ptype_ = find_payment_type(code);
        if (!ptype_.found) {
            set_mandatory(txt_ptype_, true);
            lbl_ptype_desc_.set_caption(kind_.ptype_missing_named ? code + " not found?" : std::string("Not found?"));
        } else {
            lbl_ptype_desc_.set_caption(ptype_.desc);
            if (kind_.ref_caption.empty()) lbl_ref_c_.set_caption(code + " Ref.");
            // No value means that the bank account behind the payment type does not exist. The
            // type is then marked as wrong although its own code was found, because the posting
            // would have no account to go to.
            const std::optional<std::string> bank_curr = sl_bank_currency(book(), ptype_.bank);
            if (!bank_curr) {
                set_mandatory(txt_ptype_, true);
                s.message_box(co.app_nl + kind_.ptype_account_missing + code +
                                  "?  Please correct, or use a different payment type.  ",
                              "Invalid account code?", Icon::Stop);
            } else if (*bank_curr != text::trim(co.app_currency)) {
                // The payment is in the bank account's own currency.
                txt_curr_.set_value(Value(*bank_curr));
                validate_currency();
                // A foreign bank account fixes the currency, so the box is locked. A bounced
                // payment is the exception: there the currency follows the payment type box and
                // can be changed whenever that box can.
                const bool locked = kind_.type == kind::bounced_payment ? txt_ptype_.read_only() : true;
                txt_curr_.set_read_only(locked);
                cmd_find_curr_.set_enabled(!locked && cmd_find_ptype_.enabled() && currency_picker_allowed());
            } else if (!txt_ptype_.read_only()) {
                // A bank account in the company's currency takes any currency, so a lock left by
                // an earlier type is lifted. This is done only while the payment type itself is
                // open to input, or a shown transaction would become editable.
                txt_curr_.set_read_only(false);
                cmd_find_curr_.set_enabled(currency_picker_allowed());
            }
        }
    }
    check_ok();
    return !mandatory(txt_ptype_);
}

bool sl_tran_frame::validate_currency() {
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    // Every call starts from the base-currency state, with a rate of 1 and the base amount hidden.
    // Only a foreign currency with a usable rate changes that further down, so no early return can
    // leave an old rate in force.
    exchange_rate_ = Decimal(1);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_base_c_, &txt_base_, &lbl_base_curr_})
        c->set_visible(false);
    set_mandatory(txt_curr_, false);
    const std::string code = text::trim(text_of(txt_curr_.value()));
    lbl_amount_curr_.set_caption(code);
    if (code.empty()) {
        set_mandatory(txt_curr_, true);
        lbl_curr_desc_.set_caption("Required");
        check_ok();
        return false;
    }
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(ac_cd::by_type_code);
    // Currencies are the rows of type "C", sought by that letter and the code filled to eight
    // characters: "USD" is sought as "CUSD" and five spaces. The company's own currency is
    // accepted without a row.
    const bool found = cd.seek_exact("C" + text::pad_right(code, 8));
    if (!found && code != text::trim(co.app_currency)) {
        set_mandatory(txt_curr_, true);
        lbl_curr_desc_.set_caption(kind_.curr_missing_named ? code + " not found?" : std::string("Not found?"));
        check_ok();
        return false;
    }
    lbl_curr_desc_.set_caption(found ? cd.trimmed(ac_cd::cd_desc) : code);
    if (code == text::trim(co.app_currency)) {
        // In the base currency the two amounts are one.
        if (!typed_amount(txt_base_).is_zero()) txt_amount_.set_value(Value(typed_amount(txt_base_)));
        txt_base_.set_value(Value(typed_amount(txt_amount_)));
    } else {
        const Decimal rate = cd.number(ac_cd::cd_value);
        if (!(rate > 0)) {
            // A rate that would divide by nothing (or turn the sign) is refused here.
            set_mandatory(txt_curr_, true);
            lbl_curr_desc_.set_caption(code + " has no exchange rate?");
            s.message_box("The exchange rate of " + code + " must be greater than zero.  Please correct it in the "
                          "currency setup, or use a different currency.  ",
                          "Invalid input", Icon::Exclamation);
            check_ok();
            return false;
        }
        // The rate is foreign units for one unit of the base currency: the base amount is
        // multiplied by it here, and validate_amount divides by it.
        exchange_rate_ = rate;
        lbl_base_curr_.set_caption(text::trim(co.app_currency));
        for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_base_c_, &txt_base_, &lbl_base_curr_})
            c->set_visible(true);
        // Equal amounts mean they were still both in the base currency, so the foreign one is
        // worked out: 100 at a rate of 1.25 becomes 125. Amounts that already differ, as on a
        // shown transaction, are left alone, and its posted value is kept.
        if (typed_amount(txt_amount_) == typed_amount(txt_base_) && !typed_amount(txt_base_).is_zero())
            txt_amount_.set_value(Value((typed_amount(txt_base_) * rate).round(2)));
    }
    check_ok();
    return true;
}

bool sl_tran_frame::validate_amount() {
    if (txt_amount_.read_only()) return true;
    frame::Session& s = app();
    const Decimal v = typed_amount(txt_amount_);
    set_mandatory(txt_amount_, false);
    // A negative amount is refused unless the kind is signed. Zero is refused except for a refund
    // or a kind that allows it. The refused figure stays in the box, marked, so that the user can
    // correct it.
    if ((v < 0 && !kind_.signed_amount) || (v.is_zero() && kind_.type != kind::refund && !kind_.zero_amount)) {
        set_mandatory(txt_amount_, true);
        s.message_box(kind_.amount_message, "Invalid input", Icon::Exclamation);
    } else if (v.abs() > money_field_limit) {
        set_mandatory(txt_amount_, true);
        s.message_box("The amount is too large for its field (999,999,999,999.99 at most).  ", "Invalid input",
                      Icon::Exclamation);
    } else if (home_currency()) {
        // In the base currency the hidden base amount has to follow the typed one, because
        // validate_currency prefers it when the currency is changed later.
        txt_base_.set_value(Value(v));
        if (kind_.type == kind::payment) advance_tax(v);
    } else if (exchange_rate_ > 0) {
        // 125 at a rate of 1.25 gives a base amount of 100.00. It overwrites a base amount typed
        // before, so a correction of the base has to be made after the amount. validate_base then
        // tests the result against the limit, as a rate below 1 makes the base amount larger.
        txt_base_.set_value(Value((v / exchange_rate_).round(2)));
        if (kind_.type != kind::bounced_payment) validate_base();
    }
    // The kind's own follow-up runs only on an accepted amount, so it need not test for a refused
    // one.
    if (!mandatory(txt_amount_)) after_amount();
    check_ok();
    return !mandatory(txt_amount_);
}

bool sl_tran_frame::validate_base() {
    // A hidden base amount is not judged. check_ok follows the same rule and ignores its mark
    // while the box is hidden.
    if (txt_base_.read_only() || !txt_base_.visible()) return true;
    const Decimal v = typed_amount(txt_base_);
    set_mandatory(txt_base_, false);
    if (v < 0 || v > money_field_limit) {
        set_mandatory(txt_base_, true);
        app().message_box(v < 0 ? "Amount must be greater than zero,  "
                                : "The amount is too large for its field (999,999,999,999.99 at most).  ",
                          "Invalid input", Icon::Exclamation);
    } else if (kind_.type == kind::payment) {
        advance_tax(v);
    }
    check_ok();
    return !mandatory(txt_base_);
}

void sl_tran_frame::advance_tax(const Decimal& gross) {
    if (!txt_tax_.visible()) return;
    const frame::CompanyContext& co = app().company();
    // The tax is filled in only when this setting is exactly 1. Whether the box is offered at all
    // rests on another setting, read in advance_tax_offered, so the box may be visible and left to
    // the user.
    if (frame::read_setting(session().get("ac_st"), data::ac_st::advance_payments_tax) != Decimal(1)) return;
    const std::string code = text::trim(customer_tax_code());
    if (code.empty()) return;
    const int n = static_cast<int>(Decimal::val(code).to_int64());
    txt_tax_.set_value(Value(frame::tax_calc_inc(co.app_tax_tables, gross, n).tax.round(2)));
}

// The one place where the OK rule is kept: an account found, no mark on the inputs this kind uses,
// and amounts that satisfy amounts_ok. Validators call it after changing a mark; a new input needs
// its mark tested here too.
void sl_tran_frame::check_ok() {
    bool ok = !text::trim(cmd_find_.accno).empty() && !mandatory(txt_date_) && !mandatory(txt_amount_);
    if (kind_.money) ok = ok && !mandatory(txt_ptype_) && !mandatory(txt_curr_);
    if (txt_base_.visible()) ok = ok && !mandatory(txt_base_);
    ok = ok && amounts_ok();
    // On a shown transaction the buttons stay as open_shown left them, or its notes could not be
    // saved whenever an input failed a present-day check. The kind's after_check_ok still runs,
    // and has the last word on the buttons.
    if (insert_ || edit_) {
        cmd_ok_.set_enabled(ok);
        if (cmd_print_) cmd_print_->set_enabled(ok);
        if (out_) out_->enable(ok);
    }
    after_check_ok();
}

bool sl_tran_frame::amounts_ok() const { return !(typed_amount(txt_amount_) + typed_amount(txt_base_)).is_zero(); }

void sl_tran_frame::set_editable(bool on) {
    for (forms::TextBox* b : {&txt_accno_, &txt_date_, &txt_ptype_, &txt_ref_, &txt_amount_, &txt_base_, &txt_curr_})
        b->set_read_only(!on);
    if (kind_.type == kind::payment) txt_tax_.set_read_only(!on);
    // The cast gives every entry of the list the same pointer type. The find button has a type of
    // its own, and the loop could not deduce one without it.
    for (forms::Button* b : {static_cast<forms::Button*>(&cmd_find_), &cmd_find_date_, &cmd_find_ptype_, &cmd_find_curr_})
        b->set_enabled(on);
    cmd_tax_calc_.set_enabled(on);
    set_own_editable(on);
}

// ---- Buttons.

void sl_tran_frame::edit_click() {
    set_caption(shown_caption_ + "  -  Editing");
    // The boxes are opened before the validations below, since those pass over read-only boxes.
    set_editable(true);
    cmd_edit_.set_enabled(false);
    cmd_delete_.set_enabled(false);
    // Set before validate_customer, because after_customer and check_ok ask for it: the account's
    // defaults must not replace the stored values, and the buttons must follow the OK rule from
    // now on.
    edit_ = true;
    cmd_find_curr_.set_enabled(currency_picker_allowed());
    validate_customer();
    // Runs after the unlocking, so that a payment type with a foreign bank account can lock the
    // currency again.
    if (kind_.money) validate_payment_type();
    on_edit();
    describe(true);
    if (cmd_print_) cmd_print_->set_enabled(true);
    if (out_) out_->enable(true);
    app().set_focus(txt_date_);
    check_ok();
}

void sl_tran_frame::delete_click() {
    frame::Session& s = app();
    if (s.message_box("Are you sure you want to delete this " + kind_.word + "?  ", "Confirm", Icon::Question,
                      Buttons::YesNo) != Answer::Yes)
        return;
    const frame::Result<bool> r = delete_shown(shown_);
    // A refusal is reported, and the window closes in either case, so it never goes on showing a
    // transaction that may be gone.
    if (!r) s.message_box(r.reason(), delete_refused_title(r.reason()), Icon::Stop);
    Release();
}

MoneyEntry sl_tran_frame::read_entry() const {
    MoneyEntry e;
    e.type = kind_.type;
    const Value d = txt_date_.value();
    e.date = d.kind() == Value::Kind::Date ? d.date() : Date();
    e.ptype = text::trim(text_of(txt_ptype_.value()));
    e.curr = text::trim(text_of(txt_curr_.value()));
    e.ref = text::rtrim(text_of(txt_ref_.value()));
    e.amount = typed_amount(txt_amount_);
    // In the base currency the two amounts are one, so the hidden box is not read and cannot bring
    // in an old figure.
    e.base = home_currency() ? e.amount : typed_amount(txt_base_);
    e.notes = text_of(edt_notes_.value());
    // The kind adds its own fields last and may replace the common ones. The account is not filled
    // in here but by save, since finding it moves a cursor and this method is const.
    read_own(e);
    return e;
}

void sl_tran_frame::read_own(MoneyEntry& e) const {
    // A tax amount is passed on only when the box was offered. Otherwise the entry keeps its
    // default.
    if (kind_.type == kind::payment && txt_tax_.visible()) e.advttr = typed_amount(txt_tax_);
}

bool sl_tran_frame::ask_before_post(MoneyEntry& e, bool) {
    // The quick form was opened to settle this one transaction, so it allocates without asking.
    if (quick_) {
        e.allocate_to = tcode_;
        return true;
    }
    if (!tcode_.empty() &&
        app().message_box("Allocate this " + kind_.word + " to " + tdesc_ + "?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) == Answer::Yes)
        e.allocate_to = tcode_;
    // Answering No still posts, without the allocation. Returning false is how an overriding kind
    // stops the save before anything is posted.
    return true;
}

bool sl_tran_frame::save(bool printing) {
    frame::Session& s = app();
    // A transaction opened only for reading is not posted again; just its notes are written, and
    // saved_ is set so that the callers go on as after a posting.
    if (!insert_ && !edit_) {
        const frame::Result<bool> r = save_notes(shown_, text_of(edt_notes_.value()));
        if (!r) {
            s.message_box(r.reason(), "Notes not saved", Icon::Stop);
            return false;
        }
        saved_ = shown_;
        return true;
    }
    MoneyEntry e = read_entry();
    e.acode = acode_chosen();
    if (!ask_before_post(e, printing)) return false;
    // An edit passes the code of the shown transaction as the one to be replaced, a new entry an
    // empty code. The posting gives back the code to use from here on.
    const frame::Result<MoneySaved> r = post(e, edit_ ? shown_ : std::string());
    if (!r) {
        s.message_box(r.reason(), "Can not post", Icon::Stop);
        return false;
    }
    saved_ = r->tcode;
    if (edit_) shown_.clear();
    // The transaction is posted even when its allocation was refused. This is therefore a notice,
    // not a failure, and the method still returns true.
    if (!r->allocation_refused.empty()) s.message_box(r->allocation_refused, "Not allocated", Icon::Exclamation);
    after_post(*r);
    return true;
}

frame::Result<MoneySaved> sl_tran_frame::post(const MoneyEntry& e, const std::string& replaces) {
    return sl_money_save(book(), e, replaces);
}

void sl_tran_frame::propose_payment(const EsdNotice& notice) {
    frame::Session& s = app();
    // The caller must have a transaction picked up, as pick_ is read without a test.
    const Picked& p = *pick_;
    const bool home = text::trim(p.curr).empty() || text::trim(p.curr) == text::trim(s.company().app_currency);
    // An early settlement is proposed only when nothing has been allocated yet; after a part
    // payment the outstanding amount is proposed instead.
    const bool untouched = p.ostdg == p.full;
    const std::string edate = p.edate.dtoc(s.date_format());
    auto shown = [&](const Decimal& v) { return text::trim(frame::money_text(s, v.round(2), "999,999,999,999.99")); };
    Decimal amt, base;
    if (home && !p.eval.is_zero() && untouched) {
        amt = base = p.eval;
        // eval is the amount to pay after the discount. With a value of 1000 and eval 950 the
        // discount shown is 50. Where the notice asks for it, the deduction is taken off first:
        // with full 800 and eval 760 it is 40.
        const Decimal discount = notice.less_cis ? p.full - p.eval : p.value - p.eval;
        lbl_esd_.set_caption("Early Settlement Discount of " + shown(discount) + notice.said + edate + notice.home_end);
        lbl_esd_.set_visible(true);
    } else if (home) {
        amt = base = p.ostdg;
    } else if (!p.eval.is_zero() && untouched && !p.cvalue.is_zero()) {
        amt = p.eval;
        // For a foreign invoice eval is in its own currency and is brought to base at the
        // invoice's rate, not today's. With value 100, cvalue 125 and eval 120 the base is 120 *
        // 100 / 125 = 96, and the discount shown is 5. The test for a cvalue of zero guards this
        // division.
        base = (p.eval * p.value / p.cvalue).round(2);
        lbl_esd_.set_caption("Early Settlement Discount of " + shown(p.cvalue - p.eval) + " (" + text::trim(p.curr) +
                             ")" + notice.said + edate + notice.foreign_end);
        lbl_esd_.set_visible(true);
    } else {
        base = p.ostdg;
        amt = p.value.is_zero() ? base : (p.ostdg * p.cvalue / p.value).round(2);
    }
    amount().set_value(Value(amt.abs()));
    base_amount().set_value(Value(base.abs()));
}

// ---- The customer ledger's calls.

PaymentType sl_tran_frame::find_payment_type(const std::string& code) { return sl_payment_type(book(), code); }

std::string sl_tran_frame::visible_code(const std::string& acode) { return get_sl_accno(book(), acode); }

std::string sl_tran_frame::type_name(int type) const { return sl_kind_name(type); }

void sl_tran_frame::open_account(const std::string& acode) {
    app().open(sl_account_details_form(false, false), {Value(acode)});
}

frame::Result<bool> sl_tran_frame::delete_shown(const std::string& tcode) {
    return sl_delete_from_window(app(), book(), tcode);
}

frame::Result<bool> sl_tran_frame::save_notes(const std::string& tcode, const std::string& notes) {
    return sl_money_notes(book(), tcode, notes);
}

bool sl_tran_frame::advance_tax_offered() {
    // Offered for payments only, and for any setting other than zero.
    return kind_.type == kind::payment &&
           !frame::read_setting(session().get("ac_st"), data::ac_st::advance_payments_reporting).is_zero();
}

bool sl_tran_frame::ask_early_settlement(MoneyEntry& e) {
    // The question makes sense only for an invoice picked up from its own window and still held.
    // In all other cases the save goes on without it.
    if (quick_ || !pick_ || pick_->type != kind::invoice || tcode_.empty()) return true;
    db::Cursor& th = session().get(ledger_.th);
    th.set_order(ledger_.th_by_code);
    // The invoice must carry a discount percentage and be untouched. th is sought again, because
    // the cursor may have moved since the pick.
    if (!th.seek_exact(tcode_) || th.number(ledger_th::th_eper).is_zero() || pick_->ostdg != pick_->full) return true;
    frame::Session& s = app();
    const std::string question =
        pick_->edate >= work_date(s)
            ? "Do you want the Early Settlement Discount to be automatically posted?  "
            : "Ths invoice was subject to Early Settlement Discount, but it has been outstanding for too long. Do you "
              "want the Early Settlement Discount to be automatically posted and allocated anyway?  ";
    // Yes hands the invoice's code to the engine with the entry. No leaves it empty, and the
    // payment is posted all the same, so the method returns true either way.
    if (s.message_box(question, "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes) e.early_settlement = tcode_;
    return true;
}

void sl_tran_frame::ok_click() {
    frame::Session& s = app();
    if (!s.rights().may_add(ledger_.area)) {
        Release();
        return;
    }
    // A refused save leaves the window open with the entry as typed.
    if (!save(false)) return;
    if (quick_) {
        return_value = Value(typed_amount(txt_amount_));
        Release();
        return;
    }
    db::Cursor& th = session().get(ledger_.th);
    th.set_order(ledger_.th_by_code);
    // The row is refreshed before its outstanding amount is read, as the posting has just changed
    // it and the cursor may hold older values. The question is skipped when nothing is left to
    // allocate. It also comes after saving the notes of a shown transaction with an amount still
    // open.
    if (th.seek_exact(saved_) && (th.refresh(), !th.number(ledger_th::th_ostdg).is_zero()) &&
        s.message_box(kind_.allocate_now, "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
        s.doform(ledger_.allocate_window, {Value(saved_)});
    Release();
}

void sl_tran_frame::print_click() {
    if (!cmd_print_) return;
    frame::Session& s = app();
    const bool refund = kind_.type == kind::refund;
    // An unsaved entry has to be posted before it can be printed, since the document is made from
    // the saved transaction's code. The question is asked first because printing therefore posts.
    if (insert_ || edit_) {
        if (!s.rights().may_add(ledger_.area)) {
            Release();
            return;
        }
        if (s.message_box(kind_.print_question, "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes) return;
        if (!save(true)) return;
    } else {
        saved_ = shown_;
    }
    if (out_) s.report.output = out_->report_type_current;
    if (refund) sl_print_refund(s, saved_, "L");
    else sl_print_receipt(s, saved_, "L");
    (void)sl_money_printed(book(), saved_);
    // insert_ or edit_ is still set after the save, so another click would post a second time;
    // closing the window prevents it. A shown transaction stays open and can be printed again.
    if (insert_ || edit_) Release();
}

void sl_tran_frame::print_right_click() {
    frame::Session& s = app();
    if (out_) s.report.output = out_->report_type_current;
    if (!s.registry().has("app_print_layout_select")) return;
    s.call("app_print_layout_select", {Value(kind_.layout_type)});
    // Printing follows only if a layout was chosen, so leaving the selection empty cancels the
    // whole action, including the posting that print_click would do.
    if (!text::trim(s.report.layout).empty()) print_click();
}

}  // namespace acc::sales
