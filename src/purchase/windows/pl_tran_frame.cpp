// The supplier transaction window frame: the customer frame's steps over the purchase
// ledger's tables, texts and calls.
#include "purchase/windows/pl_tran_frame.h"

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/settings.h"
#include "frame/window/placement.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_openers.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;

}  // namespace

sales::FrameLedger pl_frame_ledger() {
    sales::FrameLedger l;
    // The pl_tx table is not in this list, so the early settlement window opens it itself when it
    // has a tax code to show.
    l.tables = {"pl_ac", "pl_th", "pl_ra", "ac_cd", "ac_st", "nl_ac"};
    l.ac = "pl_ac";
    l.th = "pl_th";
    l.ac_by_number = pl_ac::by_number;
    l.ac_by_code = pl_ac::by_code;
    l.th_by_code = pl_th::by_code;
    l.finder = "PL";
    l.account_caption = "Supplier";
    l.select = "PLEASE SELECT A SUPPLIER ACCOUNT";
    l.must_select = "You must select a supplier";
    l.account_missing = "Supplier account record not found?  ";
    l.ref_prefix = "P";
    l.ptype_picker = "find_payment_type_purchases";
    l.allocate_window = "pl_tran_allocate";
    l.area = company::Area::purchase_ledger;
    l.edit_right = company::Permission::purchase_transaction_edit;
    l.internal_accounts = true;
    l.till = false;
    // These two are pointers to members, not values: the text and the setting are read from
    // whichever company the frame applies them to.
    l.name = &frame::CompanyContext::app_pl;
    l.pickup = &frame::CompanyContext::app_pl_pickup_tran;
    l.default_ptype = data::ac_st::pl_payment_type;
    l.empty_ptype_replaces = true;
    return l;
}

// The two entries are separate types, so a field added to sales::MoneyEntry reaches the purchase
// engine only once it is copied here as well; forgetting it gives no compile error.
PlMoneyEntry pl_money_entry(const sales::MoneyEntry& e) {
    PlMoneyEntry p;
    p.type = e.type;
    p.acode = e.acode;
    p.date = e.date;
    p.ptype = e.ptype;
    p.curr = e.curr;
    p.ref = e.ref;
    p.amount = e.amount;
    p.base = e.base;
    p.advttr = e.advttr;
    p.notes = e.notes;
    p.allocate_to = e.allocate_to;
    p.early_settlement = e.early_settlement;
    return p;
}

// The way back has the same rule: an answer field that is not copied here is lost to the frame
// without notice.
sales::MoneySaved pl_money_saved(const PlMoneySaved& r) {
    sales::MoneySaved m;
    m.tcode = r.tcode;
    m.group = r.group;
    m.ostdg = r.ostdg;
    m.allocated = r.allocated;
    m.allocation_refused = r.allocation_refused;
    m.esd_tcode = r.esd_tcode;
    return m;
}

// The Event Log button starts hidden because log_ is empty until shown_extras fills it for a shown
// transaction and reveals the button.
pl_tran_frame::pl_tran_frame(std::string name, FrameKind k)
    : sl_tran_frame(std::move(name), std::move(k), pl_frame_ledger()),
      cmd_log_(add<forms::Button>("cmd_log", "Event Log")) {
    cmd_log_.set_visible(false);
    frame::place({{cmd_log_, 420, 372, 110, 28}});
    // In the base currency the base amount, next after the amount, is hidden: Tab or Enter
    // from the amount goes on to OK.
    amount().on_key_press = [this](int key, int shift) {
        // False leaves the key to its ordinary handling, true says it has been dealt with.
        // Shift+Tab has a non-zero shift, so it still goes backwards.
        if ((key != forms::key::tab && key != forms::key::enter) || shift != 0) return false;
        if (!kind().money || base_amount().visible()) return false;
        // The amount's Valid first: it decides whether OK may be pressed.
        if (!app().set_value_as_user(amount(), amount().value())) return true;
        forms::Button& ok = ok_button();
        // A disabled or hidden OK can't take the focus, so the key then runs its usual course.
        if (!ok.enabled() || !ok.visible()) return false;
        app().set_focus(ok);
        return true;
    };
    // The log is read at the click and not when the handler is set, so the text is that of the
    // transaction last given to shown_extras.
    cmd_log_.on_click = [this] {
        app().call("app_view_string", {Value(log_), Value("Transaction event log"), Value(true)});
    };
}

// The found flag is passed on as the engine gave it; a caller should test it before relying on the
// code, description or bank.
sales::PaymentType pl_tran_frame::find_payment_type(const std::string& code) {
    const PlPaymentType p = pl_payment_type(book(), code);
    sales::PaymentType t;
    t.found = p.found;
    t.code = p.code;
    t.desc = p.desc;
    t.bank = p.bank;
    return t;
}

std::string pl_tran_frame::visible_code(const std::string& acode) { return get_pl_accno(book(), acode); }

std::string pl_tran_frame::type_name(int type) const { return pl_kind_name(type); }

void pl_tran_frame::open_account(const std::string& acode) { pl_account_details(app(), Value(acode)); }

frame::Result<bool> pl_tran_frame::delete_shown(const std::string& tcode) { return pl_delete_for_window(book(), tcode); }

frame::Result<bool> pl_tran_frame::save_notes(const std::string& tcode, const std::string& notes) {
    return pl_money_notes(book(), tcode, notes);
}

// Only under cash accounting of purchases (slot 213 at 2) and while the company reports
// the tax of payments in advance (slot 237).
bool pl_tran_frame::advance_tax_offered() {
    db::Cursor& st = session().get("ac_st");
    return kind().type == kind::payment && !frame::read_setting(st, data::ac_st::advance_payments_reporting).is_zero() &&
           frame::read_setting(st, data::ac_st::tax_scheme_purchases) == Decimal(2);
}

// The supplier's own payment type replaces the one offered.
void pl_tran_frame::account_defaults(const db::Cursor& ac) {
    // Nothing changes for a kind without money, a supplier with no type of its own, or a locked
    // box, so a payment type that can't be edited is not replaced behind the user's back.
    const std::string pmcode = ac.trimmed(pl_ac::ac_pmcode);
    if (!kind().money || pmcode.empty() || payment_type().read_only()) return;
    payment_type().set_value(Value(pmcode));
    // The new type goes through the same validation as a typed one, so whatever depends on it
    // doesn't stay with the type it replaced.
    validate_payment_type();
}

void pl_tran_frame::shown_extras(const db::Cursor& th) {
    log_ = th.text(pl_th::th_log);
    cmd_log_.set_visible(true);
}

// The save for kinds that have none of their own; the early settlement window overrides it. A
// refusal goes back with the engine's reason and no MoneySaved is built, so the result must be
// tested before it is read.
frame::Result<sales::MoneySaved> pl_tran_frame::post(const sales::MoneyEntry& e, const std::string& replaces) {
    const frame::Result<PlMoneySaved> r = pl_money_save(book(), pl_money_entry(e), replaces);
    if (!r) return frame::Result<sales::MoneySaved>::refused(r.reason());
    return pl_money_saved(*r);
}

}  // namespace acc::purchase
