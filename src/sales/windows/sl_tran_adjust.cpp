// The adjustment and write-off windows: their own inputs (the nominal account and the tax
// entry), proposals from a picked transaction, a shown one's contents and the save.
#include "sales/windows/sl_tran_adjust.h"

#include <set>

#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "data/tables_sl.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "frame/window/placement.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_session_calls.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
namespace sl_tx = data::sl_tx;
namespace nl_ac = data::nl_ac;

FrameKind adjustment_kind() {
    FrameKind k;
    k.type = kind::adjustment;
    k.caption = "Adjustment";
    k.word = "adjustment";
    k.not_found = "Customer adjustment record not found?  ";
    k.locked = "Adjustment record locked by another user or form.";
    k.date_caption = "Adjustment Date";
    k.date_picker = "Adjustment Date";
    k.ref_caption = "Description";
    k.amount_caption = "Amount (+/-)";
    k.allocate_now = "Allocate this adjustment now?  ";
    k.copy_mode = false;
    k.money = false;
    k.signed_amount = true;
    k.zero_amount = true;
    return k;
}

// Unlike the adjustment, this kind does not set signed_amount: the user types a positive figure,
// and fill_shown turns the sign of a stored write-off back for display.
FrameKind write_off_kind() {
    FrameKind k;
    k.type = kind::write_off;
    k.caption = "Write Off";
    k.word = "write off";
    k.not_found = "Customer write off record not found?    ";
    k.locked = "Write off record locked by another user or form.";
    k.date_caption = "Write Off Date";
    k.date_picker = "Date Written Off";
    k.ref_caption = "Reference";
    k.amount_caption = "Amount";
    k.amount_message =
        "The write off amount must be a positive figure (though it will appear as a negative figure in the customers "
        "account, so it can be allocated to an invoice, bounced payment, or cash refund).  ";
    k.allocate_now = "Allocate this Write Off now?  ";
    k.copy_mode = false;
    k.money = false;
    k.zero_amount = true;
    return k;
}

}  // namespace

// The base window is built first, so the amount, notes and reference controls it provides already
// exist when this constructor places them and hooks them up.
sl_tran_adjust_base::sl_tran_adjust_base(std::string name, FrameKind k)
    : sl_tran_frame(std::move(name), std::move(k)),
      lbl_acct_c_(add<forms::Label>("lbl_acct_c", "Nominal Account")),
      txt_acct_(add<forms::TextBox>("txt_acct")),
      cmd_find_acct_(add<forms::Button>("cmd_find_acct", "F")),
      lbl_acct_desc_(add<forms::Label>("lbl_acct_desc", "n/a")),
      lbl_excl_(add<forms::Label>("lbl_excl", "(excluding VAT)")),
      lbl_period_c_(add<forms::Label>("lbl_period_c", "Tax Period")),
      lbl_period_(add<forms::Label>("lbl_period", "n/a")),
      tax_(*this) {
    uses_tables({"sl_tx"});
    txt_acct_.set_format("!");
    txt_acct_.set_max_length(8);
    frame::place({{lbl_acct_c_, 8, 88, 110, 22},     {txt_acct_, 120, 88, 90, 22},   {cmd_find_acct_, 214, 88, 24, 22},
                  {lbl_acct_desc_, 244, 88, 216, 22}, {lbl_excl_, 254, 166, 206, 22}, {lbl_period_c_, 470, 286, 70, 20},
                  {lbl_period_, 542, 286, 110, 20},   {notes_caption(), 470, 4, 182, 40}, {notes(), 470, 46, 182, 138},
                  {lbl_fixed_note_, 8, 318, 452, 48}});
    // The levels run from 192 to 270 and the total stands at 296, 22 high, so it ends exactly
    // where the fixed note begins at 318.
    tax_.place(114, 192);
    // The tax entry does not know the window's amount box and reaches it through these hooks.
    // Setting revalidate sends its code changes through validate_tax, which picks the text for an
    // unknown code.
    tax_.amount = [this] { return typed_amount(amount()); };
    tax_.set_amount = [this](const Decimal& v) { amount().set_value(Value(v)); };
    tax_.changed = [this] { check_ok(); };
    tax_.revalidate = [this] { validate_tax(); };
    notes_caption().set_caption(write_off() ? "Notes (it may be a good idea to say why this write off exists):"
                                            : "Notes (it is advisable to give a reason for the adjustment)");
    // A code matching no account opens the picker on the text typed.
    txt_acct_.on_valid = [this] {
        const std::string typed = text::trim(text_of(txt_acct_.value()));
        // Each path returns true, so a wrong account never holds the user in the box. It leaves
        // ncode_ empty instead, and amounts_ok refuses that.
        if (validate_account() || typed.empty() || !app().registry().has("find_nominal")) return true;
        const Value v = app().call("find_nominal", {Value(), Value(typed)});
        if (text::trim(text_of(v)).empty()) return true;
        txt_acct_.set_value(Value(text::trim(text_of(v))));
        validate_account();
        return true;
    };
    cmd_find_acct_.on_click = [this] {
        const Value v = app().call("find_nominal");
        if (text::trim(text_of(v)).empty()) return;
        txt_acct_.set_value(Value(text::trim(text_of(v))));
        validate_account();
        app().set_focus(reference());
    };
    lbl_acct_desc_.on_click = [this] {
        if (!ncode_.empty()) nominal::nl_account_details(ctx(), Value(ncode_));
    };
    for (forms::TextBox* b : tax_.level)
        b->on_got_focus = [this, b] {
            // A locked level passes the focus on to the notes, so tabbing does not stop on boxes
            // that cannot be typed in.
            if (b->read_only()) app().set_focus(notes());
        };
}

sl_tran_adjustment::sl_tran_adjustment() : sl_tran_adjust_base("sl_tran_adjustment", adjustment_kind()) {}

sl_tran_write_off::sl_tran_write_off() : sl_tran_adjust_base("sl_tran_write_off", write_off_kind()) {}

bool sl_tran_adjust_base::Init() {
    const frame::CompanyContext& co = app().company();
    const std::string nl = nominal::nl_short_name(co);
    lbl_acct_c_.set_caption(nl + " Account");
    lbl_excl_.set_caption("(excluding " + text::trim(co.app_tax_short) + ")");
    lbl_excl_.set_visible(!co.app_notax);
    // The tax entry is set up before the base Init, so that keyed() already has its real value for
    // any hook that runs from there on.
    tax_.setup(co);
    if (!write_off()) {
        lbl_fixed_note_.set_caption(
            "Use adjustments for correcting errors.  Note, if you enter a negative value, it means you owe your "
            "customer money.");
        lbl_fixed_note_.set_visible(true);
    }
    if (!sl_tran_frame::Init()) return false;
    if (is_new()) {
        // Each kind has its own default account slot. The setting holds the account's internal
        // code, while the box shows the account number, so it is converted here and
        // validate_account looks the number up again to fill ncode_.
        const auto slot = write_off() ? data::ac_st::sl_write_off_account : data::ac_st::sl_adjustment_account;
        const std::string ncode = text::left(frame::read_setting(session().get("ac_st"), slot), 8);
        txt_acct_.set_value(Value(text::trim(nominal::get_nl_accno(book(), ncode))));
        // A write-off keeps the customer's default code when nothing was picked up.
        if (!write_off() || !proposed_code_.empty()) tax_.set_code(proposed_code_);
        // Setting values from code is followed by explicit checks: the account first, then the tax
        // on the proposed amount, then the OK state from both results.
        validate_account();
        validate_tax();
        check_ok();
    } else if (!shown_code().empty()) {
        db::Cursor& th = session().get("sl_th");
        th.set_order(sl_th::by_code);
        if (th.seek_exact(shown_code())) {
            posted_on().set_caption(th.date(sl_th::th_cdate).dtoc(app().date_format()));
            // A transaction that carries a tax report date cannot be deleted here; may_edit
            // applies the same test to editing.
            if (!th.date(sl_th::th_taxrep).blank()) delete_button().set_enabled(false);
        }
    }
    return true;
}

bool sl_tran_adjust_base::KeyPress(int key, int shift_state) {
    if (shift_state == forms::mod::alt && (key == 'T' || key == 't')) {
        if (tax_.tax_calc.visible() && tax_.tax_calc.effectively_enabled()) app().click(tax_.tax_calc);
        // Alt+T is taken as handled even when Tax Calc is hidden or disabled, so it does not reach
        // the base window.
        return true;
    }
    return sl_tran_frame::KeyPress(key, shift_state);
}

// A new write-off's empty tax code takes the customer's default code.
void sl_tran_adjust_base::account_defaults(const db::Cursor& ac) {
    // A code already present is kept, whether typed or proposed. Filling the box does not work out
    // any tax, hence the validate_tax call that follows.
    if (!write_off() || !tax_.keyed() || !tax_.code().empty()) return;
    tax_.set_code(ac.trimmed(data::sl_ac::ac_taxxmpt));
    validate_tax();
}

bool sl_tran_adjust_base::accepts_pickup(const db::Cursor& th) const {
    if (!write_off()) return true;
    const int type = static_cast<int>(th.integer(sl_th::th_type));
    const bool owed = type == kind::invoice || type == kind::bounced_payment || type == kind::refund ||
                      type == kind::adjustment;
    // A write-off can only clear something the customer still owes, so the type must be one of
    // these four and the outstanding amount above zero. Adjustments accept any transaction.
    return owed && th.number(sl_th::th_ostdg) > 0;
}

// The outstanding amount of the picked transaction less the tax it holds, the tax code
// its analysis holds when it holds one.
void sl_tran_adjust_base::propose_from(const db::Cursor& th) {
    const Decimal ostdg = th.number(sl_th::th_ostdg), tax = th.number(sl_th::th_tax), value = th.number(sl_th::th_value);
    Decimal net = ostdg;
    proposed_code_ = "0";
    // A transaction without tax keeps the whole outstanding amount and code 0. Testing the value
    // as well keeps the division below from dividing by zero.
    if (!tax.is_zero() && !value.is_zero()) {
        // Takes off the share of tax still outstanding. With value 120, tax 20 and 60 outstanding:
        // 60 - 20 * (60 / 120) = 50.00, and a 20% code then adds 10.00 to come back to 60.
        net = (ostdg - tax * (ostdg / value)).round(2);
        std::set<std::string> codes;
        db::Cursor& tx = session().get("sl_tx");
        tx.set_order(sl_tx::by_transaction);
        tx.scan(th.text(sl_th::th_tcode), [&](db::Cursor& r) {
            codes.insert(text::trim(r.text(sl_tx::tx_taxcode)));
            return true;
        });
        // The set holds each code once, so several rows with the same code still give that code.
        // Mixed codes, or no analysis rows, fall back to code 1.
        proposed_code_ = codes.size() == 1 ? *codes.begin() : std::string("1");
    }
    // An adjustment carries its own sign, so it is negated to cancel the balance: 50.00 net is
    // proposed as -50.00. A write-off stays positive.
    amount().set_value(Value(write_off() ? net : -net));
}

void sl_tran_adjust_base::fill_shown(const db::Cursor& th) {
    // Write-offs are stored negative and shown positive. The stored value includes the tax: a
    // value of -120 with tax -20 gives (-120 + 20) * -1 = 100.00 net.
    const int sign = write_off() ? -1 : 1;
    const Decimal value = th.number(sl_th::th_value), tax = th.number(sl_th::th_tax);
    amount().set_value(Value(((value - tax) * sign).round(2)));
    txt_acct_.set_value(Value(text::trim(nominal::get_nl_accno(book(), th.text(sl_th::th_ncode)))));
    validate_account();
    db::Cursor& tx = session().get("sl_tx");
    tx.set_order(sl_tx::by_transaction);
    // One analysis row is enough here, since it serves only for the code, description and rates;
    // the tax amounts come from the transaction itself.
    shown_tax_ = tx.seek(th.text(sl_th::th_tcode));
    if (shown_tax_) {
        tax_.show(tx.text(sl_tx::tx_taxcode), tx.text(sl_tx::tx_desc),
                  {tx.number(sl_tx::tx_rate1), tx.number(sl_tx::tx_rate2), tx.number(sl_tx::tx_rate3),
                   tx.number(sl_tx::tx_rate4)},
                  true);
    } else {
        tax_.show("", "", {}, false);
    }
    tax_.set_amounts({th.number(sl_th::th_tax1) * sign, th.number(sl_th::th_tax2) * sign,
                      th.number(sl_th::th_tax3) * sign, th.number(sl_th::th_tax4) * sign});
    // The total is the stored value, not a sum of the boxes, so it stays right even when a level
    // holding tax has its row hidden.
    tax_.total_label.set_caption(frame::money_text(app(), value * sign));
    const Date rep = th.date(sl_th::th_taxrep);
    lbl_period_.set_caption(rep.blank() ? (write_off() ? std::string() : std::string("n/a"))
                                        : rep.dtoc(app().date_format()));
}

// Once a tax report date is set the transaction has been counted in that period, so its figures
// must stay as they are.
bool sl_tran_adjust_base::may_edit(const db::Cursor& th) const { return th.date(sl_th::th_taxrep).blank(); }

bool sl_tran_adjust_base::amounts_ok() const {
    if (ncode_.empty() || mandatory(txt_acct_)) return false;
    if (tax_.keyed() && tax_.wrong()) return false;
    // The test is on the total with tax, not on the net: a net of 0 with 5.00 of tax passes, while
    // -5.00 with 5.00 of tax does not.
    return !tax_.total(typed_amount(amount())).is_zero();
}

// A new net amount works the tax out afresh, replacing level amounts typed over before. Without
// keyed tax only the total has to follow.
void sl_tran_adjust_base::after_amount() {
    if (tax_.keyed()) validate_tax();
    else tax_.show_total(typed_amount(amount()));
}

void sl_tran_adjust_base::set_own_editable(bool on) {
    txt_acct_.set_read_only(!on);
    cmd_find_acct_.set_enabled(on);
    tax_.set_editable(on);
}

// A shown transaction was filled without lookups that unlock the tax levels. Both checks run here
// to mark a bad account or code, and the tax is worked out again from the net amount, replacing
// the figures shown.
void sl_tran_adjust_base::on_edit() {
    customer_code().set_back_colour(app().display.color[4]);
    validate_account();
    validate_tax();
}

bool sl_tran_adjust_base::validate_account() {
    // Cleared first, so each failing path leaves it empty. It is the code that post sends, and it
    // must never keep the account of an earlier entry.
    ncode_.clear();
    const std::string typed = text::trim(text_of(txt_acct_.value()));
    set_mandatory(txt_acct_, true);
    if (typed.empty()) {
        if (!write_off()) lbl_acct_desc_.set_caption(txt_acct_.read_only() ? "[no valid a/c?]" : "[valid a/c required]");
        check_ok();
        return false;
    }
    // The code as typed, exactly: a prefix would take 4000 for "4".
    db::Cursor& ac = session().get("nl_ac");
    ac.set_order(nl_ac::by_number);
    // The key is padded to the full eight characters for the exact seek, so "4000" is looked up as
    // 4000 followed by four spaces.
    if (ac.seek_exact(text::pad_right(text::left(typed, 8), 8))) {
        set_mandatory(txt_acct_, false);
        lbl_acct_desc_.set_caption(ac.trimmed(nl_ac::ac_desc));
        ncode_ = ac.text(nl_ac::ac_ncode);
    } else {
        lbl_acct_desc_.set_caption(write_off() ? "A/c not found?" : "[a/c not found?]");
    }
    check_ok();
    return !ncode_.empty();
}

// Without keyed tax the code is not looked up and the level boxes are left as they are; only the
// total is refreshed. A write-off names the unknown code in its message, as in "7 not found?".
void sl_tran_adjust_base::validate_tax() {
    if (!tax_.keyed()) {
        tax_.show_total(typed_amount(amount()));
        return;
    }
    tax_.validate(book(), typed_amount(amount()), write_off() ? tax_.code() + " not found?" : "[not found?]");
    check_ok();
}

// Turns the frame's general entry into an adjustment entry and the result back again, so the frame
// can treat this save like its other money entries. A refusal is passed on with its reason.
frame::Result<MoneySaved> sl_tran_adjust_base::post(const MoneyEntry& e, const std::string& replaces) {
    AdjustEntry a;
    a.type = kind().type;
    a.acode = e.acode;
    a.date = e.date;
    // The internal code found by validate_account is sent, not the account number in the box.
    a.ncode = ncode_;
    a.desc = e.ref;
    a.amount = e.amount;
    // When tax cannot be keyed here, the code and amounts keep the defaults of AdjustEntry,
    // whatever the boxes show.
    if (tax_.keyed()) {
        a.tax_code = tax_.code();
        a.tax = tax_.amounts();
    }
    a.notes = e.notes;
    a.allocate_to = e.allocate_to;
    const frame::Result<AdjustSaved> r = sl_adjust_save(book(), a, replaces);
    if (!r) return frame::Result<MoneySaved>::refused(r.reason());
    MoneySaved out;
    out.tcode = r->tcode;
    out.group = r->group;
    out.ostdg = r->ostdg;
    out.allocated = r->allocated;
    out.allocation_refused = r->allocation_refused;
    return out;
}

}  // namespace acc::sales
