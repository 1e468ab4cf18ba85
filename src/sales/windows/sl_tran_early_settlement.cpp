// The early settlement discount windows: the currency and its rate, the proposal from the
// picked invoice, a shown discount's base amount and tax, and the save.
#include "sales/windows/sl_tran_early_settlement.h"

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/settings.h"
#include "frame/procs/tax.h"
#include "frame/report/report_format.h"
#include "frame/window/placement.h"
#include "platform/sys/text.h"
#include "sales/sl_esd.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
namespace sl_ac = data::sl_ac;
namespace ac_cd = data::ac_cd;
using forms::Icon;

// A free function, because the result is handed to the sl_tran_frame constructor before any member
// of the derived class exists.
FrameKind esd_kind() {
    FrameKind k;
    k.type = kind::early_settlement;
    k.caption = "Early Settlement / Prompt Payment Discount";
    k.word = "early settlement";
    k.not_found = "Customer payment record not found?  ";
    k.locked = "Early Settlement record locked by another user or form.";
    k.date_caption = "Date E/S Given";
    k.date_picker = "Date Discount Given";
    k.ref_caption = "Reference (if any)";
    k.amount_caption = "Discount Given";
    k.allocate_now = "Allocate this early settlement now?   ";
    k.copy_mode = false;
    k.money = false;          // no payment type; the currency is the window's own
    k.signed_amount = true;   // a negative discount is marked, without a message
    // Whatever the frame allows here, amounts_ok still accepts only a discount above zero.
    k.zero_amount = true;
    k.bad_date = "Date not valid?";
    k.date_then_currency = true;
    k.pickup_lock = false;  // the invoice is read, not held: the save allocates under its own locks
    return k;
}

}  // namespace

// with_tax only records what the opener asked for. Init weighs it against the company's settings,
// and until then the tax labels stay hidden.
sl_tran_early_settlement::sl_tran_early_settlement(std::string name, bool with_tax)
    : sl_tran_frame(std::move(name), esd_kind()),
      with_tax_(with_tax),
      lbl_base_(add<forms::Label>("lbl_base")),
      lbl_esd_tax_c_(add<forms::Label>("lbl_esd_tax_c")),
      lbl_esd_tax_(add<forms::Label>("lbl_esd_tax")) {
    for (forms::Control* c : std::initializer_list<forms::Control*>{&currency_caption(), &currency(), &find_currency(),
                                                                   &currency_desc()})
        c->set_visible(true);
    frame::place({{lbl_base_, 254, 166, 206, 22}, {lbl_esd_tax_c_, 8, 192, 110, 22}, {lbl_esd_tax_, 120, 192, 130, 22}});
    lbl_esd_tax_c_.set_visible(false);
    lbl_esd_tax_.set_visible(false);
    // Returns true even for a bad code, so the user is not held in the box. The save is held back
    // instead, through curr_ok_ in amounts_ok.
    currency().on_valid = [this] {
        validate_currency();
        return true;
    };
    find_currency().on_click = [this] {
        const Value v = app().call("find_currency_type");
        // A blank result means nothing was picked, and the currency already in the box stays as it
        // is.
        if (text::trim(text_of(v)).empty()) return;
        currency().set_value(Value(text::trim(text_of(v))));
        validate_currency();
        app().set_focus(reference());
    };
}

// The tax labels are settled before the frame's own Init because after_check_ok decides by their
// visibility whether to work out the tax. The currency is validated afterwards for a new discount,
// so that rate_ and curr_ok_ are set before anything is keyed.
bool sl_tran_early_settlement::Init() {
    const frame::CompanyContext& co = app().company();
    // The tax is the company's choice: shown where the save takes it.
    const bool taxed = with_tax_ && co.app_esd_sl_tax != 2 && !co.app_notax;
    lbl_esd_tax_c_.set_caption(text::trim(co.app_tax_short) + " included");
    lbl_esd_tax_c_.set_visible(taxed);
    lbl_esd_tax_.set_visible(taxed);
    if (!sl_tran_frame::Init()) return false;
    if (is_new()) {
        validate_currency();
    } else if (!shown_code().empty()) {
        db::Cursor& th = session().get("sl_th");
        th.set_order(sl_th::by_code);
        // A discount already counted in a tax return can be neither deleted nor edited; may_edit
        // makes the same test on th_taxrep.
        if (th.seek_exact(shown_code()) && !th.date(sl_th::th_taxrep).blank()) delete_button().set_enabled(false);
    }
    return true;
}

bool sl_tran_early_settlement::accepts_pickup(const db::Cursor& th) const {
    return th.integer(sl_th::th_type) == kind::invoice;
}

// The discount the invoice's terms left, at most what it still has outstanding.
void sl_tran_early_settlement::propose_from(const db::Cursor& th) {
    const Decimal value = th.number(sl_th::th_value), cvalue = th.number(sl_th::th_cvalue);
    const Decimal eval = th.number(sl_th::th_eval), ostdg = th.number(sl_th::th_ostdg);
    // With no discounted value on the invoice the amount is set to zero, which amounts_ok will not
    // let through until the user keys one.
    if (eval.is_zero()) {
        app().message_box("The selected invoice does not contain any Early Settlement Discount?  ", "No discount set up",
                          Icon::Exclamation);
        amount().set_value(Value(Decimal(0)));
        return;
    }
    // The outstanding amount is in home currency and is converted at the invoice's own ratio, not
    // the current rate. With value 100, cvalue 125 and 4 outstanding, owed is 4 * 125 / 100 =
    // 5.00. A zero value skips the division.
    const Decimal owed = value.is_zero() || cvalue == value ? ostdg : (ostdg * cvalue / value).round(2);
    // With cvalue 125 and eval 118.75 the terms leave 6.25, which an owed amount of 5.00 cuts to
    // 5.00. An eval above cvalue, or a negative owed amount, would turn the proposal negative, so
    // it is raised to zero.
    Decimal discount = (cvalue - eval).round(2);
    if (discount > owed) discount = owed;
    if (discount < 0) discount = Decimal(0);
    amount().set_value(Value(discount));
}

// Value and tax are negated for display, so a stored -80.00 reads 80.00. The closing
// validate_currency refreshes the rate and description; the captions set here survive it, since
// after_check_ok leaves a shown discount alone unless it is being edited.
void sl_tran_early_settlement::fill_shown(const db::Cursor& th) {
    const frame::CompanyContext& co = app().company();
    const std::string curr = th.trimmed(sl_th::th_curr);
    // A record with no currency counts as home currency and gets no base amount beside it.
    const bool home = curr.empty() || curr == text::trim(co.app_currency);
    lbl_base_.set_caption(home ? std::string()
                               : "(" + text::trim(frame::money_text(app(), -th.number(sl_th::th_value))) + " " +
                                     text::trim(co.app_currency) + ")");
    lbl_esd_tax_.set_caption(text::trim(frame::money_text(app(), -th.number(sl_th::th_tax))));
    validate_currency();
}

bool sl_tran_early_settlement::may_edit(const db::Cursor& th) const { return th.date(sl_th::th_taxrep).blank(); }

bool sl_tran_early_settlement::amounts_ok() const {
    return curr_ok_ && typed_amount(amount()) > 0;
}

// Only a negative amount is marked. Zero stays unmarked, although amounts_ok refuses it as well.
void sl_tran_early_settlement::after_amount() { set_mandatory(amount(), typed_amount(amount()) < 0); }

// The rate is currency units to one home unit: 100.00 at 1.25 gives a base of 80.00. A rate of
// zero or less gives zero rather than a division by it.
Decimal sl_tran_early_settlement::base_of(const Decimal& discount) const {
    return rate_ > 0 ? (discount / rate_).round(2) : Decimal(0);
}

// The base amount beside the discount and the tax it holds, for what is being keyed; a
// shown discount keeps what it was posted with.
void sl_tran_early_settlement::after_check_ok() {
    if (!is_new() && !is_editing()) return;
    const frame::CompanyContext& co = app().company();
    const std::string curr = text::trim(text_of(currency().value()));
    const Decimal base = base_of(typed_amount(amount()));
    lbl_base_.set_caption(curr.empty() || curr == text::trim(co.app_currency)
                              ? std::string()
                              : "(" + text::trim(frame::money_text(app(), base)) + " " + text::trim(co.app_currency) + ")");
    if (lbl_esd_tax_.visible()) {
        // The tax code is the first two characters of the setting, and a blank setting falls back
        // to code 1.
        std::string code = text::left(frame::read_setting(session().get("ac_st"), data::ac_st::sl_esd_tax_code), 2);
        if (text::trim(code).empty()) code = " 1";
        const int n = static_cast<int>(Decimal::val(code).to_int64());
        // The base is taken as already including tax: at a rate of 20%, a base of 120.00 holds
        // 20.00.
        lbl_esd_tax_.set_caption(text::trim(frame::money_text(app(), frame::tax_calc_inc(co.app_tax_tables, base, n).tax.round(2))));
    }
}

// A new discount takes the customer's currency, whatever was typed; an edit keeps the
// shown one's.
void sl_tran_early_settlement::account_defaults(const db::Cursor& ac) {
    // A customer with no currency of its own is given the company's.
    const std::string curr = ac.trimmed(sl_ac::ac_curr);
    currency().set_value(Value(curr.empty() ? text::trim(app().company().app_currency) : curr));
    validate_currency();
}

// Sets rate_, curr_ok_ and the description together. Each failure is recorded by marking the box,
// and curr_ok_ is read back from that mark at the end, so a new check need only mark the box to
// block the save.
bool sl_tran_early_settlement::validate_currency() {
    const frame::CompanyContext& co = app().company();
    rate_ = Decimal(1);
    curr_ok_ = false;
    set_mandatory(currency(), false);
    const std::string code = text::trim(text_of(currency().value()));
    if (code.empty()) {
        set_mandatory(currency(), true);
        currency_desc().set_caption("[required]");
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        // The key is the type letter and the code padded to eight: "USD" is sought as "C", "USD"
        // and five spaces.
        const bool found = cd.seek_exact("C" + text::pad_right(code, 8));
        const bool home = code == text::trim(co.app_currency);
        // The home currency is accepted even without a table record; its code then stands in for
        // the description.
        if (!found && !home) {
            set_mandatory(currency(), true);
            currency_desc().set_caption("[not found?]");
        } else {
            currency_desc().set_caption(found ? cd.trimmed(ac_cd::cd_desc) : code);
            // A foreign code reaches this line only when its record was found, so the cursor
            // stands on the right row. The home currency keeps the rate of 1, whatever its record
            // holds.
            if (!home) rate_ = cd.number(ac_cd::cd_value);
            if (!(rate_ > 0)) {
                // No rate to divide by: the base amount cannot be worked out.
                set_mandatory(currency(), true);
                currency_desc().set_caption(code + " has no exchange rate?");
            }
        }
    }
    curr_ok_ = !mandatory(currency());
    // Must follow the line above, because amounts_ok reads curr_ok_.
    check_ok();
    return curr_ok_;
}

frame::Result<MoneySaved> sl_tran_early_settlement::post(const MoneyEntry& e, const std::string& replaces) {
    EsdEntry x;
    x.acode = e.acode;
    x.date = e.date;
    x.curr = text::trim(text_of(currency().value()));
    x.discount = e.amount.abs();
    // Worked out afresh from the current rate_ instead of being read from the caption, and only
    // after x.discount is set.
    x.base = base_of(x.discount);
    x.ref = e.ref;
    x.notes = e.notes;
    x.allocate_to = e.allocate_to;
    const frame::Result<EarlySettlement> r = sl_esd_save(book(), x, replaces);
    if (!r) return frame::Result<MoneySaved>::refused(r.reason());
    MoneySaved out;
    out.tcode = r->tcode;
    out.ostdg = r->value;
    out.allocated = r->allocated;
    // A failed allocation is not a failed save: the discount stands, and the text travels back in
    // a successful result.
    if (!text::trim(x.allocate_to).empty() && !r->allocated)
        out.allocation_refused = "The early settlement could not be allocated to the invoice, it is in use elsewhere.";
    return out;
}

}  // namespace acc::sales
