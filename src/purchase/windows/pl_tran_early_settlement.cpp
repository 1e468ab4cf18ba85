// The supplier early settlement discount windows.
#include "purchase/windows/pl_tran_early_settlement.h"

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/settings.h"
#include "frame/window/placement.h"
#include "platform/sys/text.h"
#include "purchase/pl_esd.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;

// Both windows, with and without a tax code, hand this same description to the frame, so their
// texts can't drift apart.
FrameKind esd_kind() {
    FrameKind k;
    k.type = kind::early_settlement;
    k.caption = "Early Settlement / Prompt Payment Discount";
    k.word = "early settlement";
    k.not_found = "Supplier payment record not found?  ";
    k.locked = "Early Settlement record locked by another user or form.";
    k.date_caption = "Date E/S Taken";
    k.date_picker = "Date E/S Taken";
    k.ref_caption = "Reference (if any)";
    k.amount_caption = "Discount Taken";
    k.allocate_now = "Allocate this early settlement now?  ";
    k.copy_mode = false;
    k.payment_type = false;
    return k;
}

}  // namespace

// The exact name pl_tran_early_settlement_wt turns the tax code on; any other name gives the
// window without it. Both tax controls are created either way and then hidden if need be, so the
// members below can use them without a test. The base gets a copy of name, because with_tax_ still
// reads it afterwards.
pl_tran_early_settlement::pl_tran_early_settlement(std::string name)
    : pl_tran_frame(name, esd_kind()),
      with_tax_(name == "pl_tran_early_settlement_wt"),
      lbl_esd_tax_c_(add<forms::Label>("lbl_esd_tax_c", "Tax Code")),
      txt_esd_tax_(add<forms::TextBox>("txt_esd_tax")) {
    txt_esd_tax_.set_max_length(2);
    frame::place({{lbl_esd_tax_c_, 8, 88, 110, 22}, {txt_esd_tax_, 120, 88, 40, 22}});
    lbl_esd_tax_c_.set_visible(with_tax_);
    txt_esd_tax_.set_visible(with_tax_);
}

bool pl_tran_early_settlement::Init() {
    if (!pl_tran_frame::Init()) return false;
    // The base amount follows the amount at the currency's rate; it is shown, not typed.
    base_amount().set_read_only(true);
    // A code already in the box by now is kept; the setting fills a blank one.
    if (with_tax_ && text::trim(text_of(txt_esd_tax_.value())).empty())
        txt_esd_tax_.set_value(Value(text::trim(frame::read_setting(ctx(), data::ac_st::pl_esd_tax_code))));
    // A shown discount in a tax return stays as it is: no delete either.
    if (!shown_code().empty()) {
        db::Cursor& th = session().get("pl_th");
        th.set_order(pl_th::by_code);
        if (th.seek_exact(shown_code()) && !th.date(pl_th::th_taxrep).blank()) delete_button().set_enabled(false);
    }
    // The parameter may hold something other than text, so its kind is tested before text() is
    // called. Mode "N" alone needs the account: a shown discount still opens when the setting is
    // blank.
    const bool new_one = param(1).kind() == Value::Kind::Text && text::trim(param(1).text()) == "N";
    if (new_one && text::trim(frame::read_setting(ctx(), data::ac_st::pl_esd_account)).empty()) {
        const frame::CompanyContext& co = app().company();
        app().message_box("No " + co.app_nl + " account has been set up for Early Settlement Discount. An account may "
                              "exist, but you need to goto " + co.app_pl + " Setup Defaults and Variables to specify "
                              "which account is the Early Settlement account.  ",
                          "Can not proceed", forms::Icon::Stop);
        return false;
    }
    return true;
}

bool pl_tran_early_settlement::accepts_pickup(const db::Cursor& th) const {
    const int t = static_cast<int>(th.integer(pl_th::th_type));
    return t == kind::invoice || t == kind::bounced_payment || t == kind::refund || t == kind::adjustment;
}

// The picked item's early settlement amount (its currency value less the discounted
// one), at most what it has outstanding.
void pl_tran_early_settlement::propose_from(const db::Cursor& th) {
    const Decimal eval = th.number(pl_th::th_eval);
    Decimal discount;
    if (eval.is_zero()) {
        app().message_box("The selected invoice does not contain any Early Settlement Discount?  ", "No discount set up",
                          forms::Icon::Exclamation);
    } else {
        // An item with a th_cvalue of 100.00 and a th_eval of 97.50 proposes 2.50.
        discount = (th.number(pl_th::th_cvalue) - eval).round(2);
        const Decimal value = th.number(pl_th::th_value), cvalue = th.number(pl_th::th_cvalue);
        const Decimal ostdg = th.number(pl_th::th_ostdg);
        // The outstanding amount is scaled by cvalue / value so that it can be compared with the
        // discount, which is in currency: value 80.00, cvalue 100.00 and ostdg 40.00 give 50.00. A
        // zero value is caught first, as it would be the divisor.
        const Decimal open = value.is_zero() || cvalue == value ? ostdg : (ostdg * cvalue / value).round(2);
        // Capped first, then floored: 2.50 against 1.00 open becomes 1.00, and a th_eval above
        // th_cvalue gives 0, not a negative discount.
        if (discount > open) discount = open;
        if (discount < 0) discount = Decimal(0);
    }
    amount().set_value(Value(discount));
    base_amount().set_value(Value(discount));
}

void pl_tran_early_settlement::fill_shown(const db::Cursor& th) {
    if (with_tax_) {
        db::DataSession& ds = session();
        db::Cursor& tx = ds.is_open("pl_tx") ? ds.get("pl_tx") : ds.open("pl_tx");
        tx.set_order(data::pl_tx::by_tran_code);
        const std::string code = th.text(pl_th::th_tcode);
        std::string found;
        // With no pl_tx row for the transaction, found stays empty and the box is blanked.
        tx.scan(code, [&](db::Cursor& r) {
            found = text::trim(r.text(data::pl_tx::tx_taxcode));
            return false;
        });
        txt_esd_tax_.set_value(Value(found));
        txt_esd_tax_.set_read_only(true);
    }
}

// The same th_taxrep test makes Init disable Delete; change the two together.
bool pl_tran_early_settlement::may_edit(const db::Cursor& th) const { return th.date(pl_th::th_taxrep).blank(); }

// The tax code follows the switch, but the base amount is locked either way, so turning editing on
// can't open what Init closed.
void pl_tran_early_settlement::set_own_editable(bool on) {
    txt_esd_tax_.set_read_only(!on);
    base_amount().set_read_only(true);
}

// Replaces the money save of pl_tran_frame: the entry goes to the discount engine instead, without
// its payment type and base amount, which PlDiscountEntry is not given.
frame::Result<sales::MoneySaved> pl_tran_early_settlement::post(const sales::MoneyEntry& e, const std::string& replaces) {
    PlDiscountEntry d;
    d.acode = e.acode;
    d.date = e.date;
    d.ref = e.ref;
    d.curr = e.curr;
    // The sign typed makes no difference: -2.50 and 2.50 both go on as 2.50.
    d.amount = e.amount.abs();
    d.with_tax = with_tax_;
    d.tax_code = with_tax_ ? text::trim(text_of(txt_esd_tax_.value())) : std::string();
    d.notes = e.notes;
    d.allocate_to = e.allocate_to;
    const frame::Result<PlEarlySettlement> r = pl_early_settlement_save(book(), d, replaces);
    if (!r) return frame::Result<sales::MoneySaved>::refused(r.reason());
    // The group and esd_tcode members keep their defaults here; pl_money_saved is where the other
    // money kinds fill them.
    sales::MoneySaved m;
    m.tcode = r->tcode;
    m.ostdg = r->ostdg;
    m.allocated = r->allocated;
    m.allocation_refused = r->allocation_refused;
    return m;
}

}  // namespace acc::purchase
