/*
 * Shows one transaction or remittance advice and, on OK, asks the engine to put it on the payment
 * list. Init turns the two parameters into kind_ and code_ and fills the labels; the OK handler
 * later passes the same pair to pl_pay_list_add. The return value is false until that call
 * succeeds, so the opener can tell an addition from a cancel.
 */
#include "purchase/windows/pl_list_payments_add.h"

#include "access/rights.h"
#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_remittance.h"

namespace acc::purchase {

namespace pl_th = data::pl_th;
namespace pl_ra = data::pl_ra;

pl_list_payments_add::pl_list_payments_add()
    : Window("pl_list_payments_add"),
      lbl_entry_(add<forms::Label>("lbl_entry")),
      lbl_amount_(add<forms::Label>("lbl_amount")),
      cmd_ok_(add<forms::Button>("cmd_ok", "Add to Payment List")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"pl_ac", "pl_th", "pl_ra"});
    set_caption("Add to Payment List");
    set_modal(true);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.on_click = [this] {
        frame::Session& s = app();
        const frame::Result<bool> r = pl_pay_list_add(s.book(session(), name()), kind_, code_);
        // Only the kind and code are passed; the amount on the label is for display. On a refusal
        // the window stays open and the return value stays false.
        if (!r) {
            s.message_box(r.reason(), "Can not proceed", forms::Icon::Exclamation);
            return;
        }
        return_value = Value(true);
        Release();
    };
    cmd_cancel_.on_click = [this] { Release(); };
}

bool pl_list_payments_add::Load() {
    frame::setup(*this);
    return true;
}

bool pl_list_payments_add::Init() {
    frame::Session& s = app();
    if (!s.rights().may_add(company::Area::purchase_ledger)) return false;
    frame::setup_display(*this);
    return_value = Value(false);
    set_caption(s.company().app_pl + "  -  Add to Payment List");
    // Only a capital "R" selects an advice; any other text, blank included, is taken as a
    // transaction.
    kind_ = text::trim(text_of(param(1))) == "R" ? 'R' : 'I';
    // Codes are brought to eight characters because seek_exact has to match the whole key.
    code_ = text::pad_left(text::trim(text_of(param(2))), 8);
    const frame::Book book = s.book(session(), name());
    std::string acode, what;
    Decimal amount;
    if (kind_ == 'R') {
        db::Cursor& ra = session().get("pl_ra");
        ra.set_order(pl_ra::by_code);
        if (ra.seek_exact(code_)) {
            acode = ra.text(pl_ra::ra_acode);
            what = "Remittance advice " + text::trim(code_);
            amount = ra.number(pl_ra::ra_value);
        }
    } else {
        db::Cursor& th = session().get("pl_th");
        th.set_order(pl_th::by_code);
        if (th.seek_exact(code_)) {
            acode = th.text(pl_th::th_acode);
            what = text::trim(pl_tran_type(static_cast<int>(th.integer(pl_th::th_type)))) + " " +
                   text::trim(th.text(pl_th::th_ref));
            // For a transaction the outstanding balance is shown, not its original value.
            amount = th.number(pl_th::th_ostdg);
        }
    }
    // A found record leaves some text here, since even a blank type and reference still give the
    // joining space. Empty therefore means that the seek failed.
    if (what.empty()) {
        s.message_box(kind_ == 'R' ? "Remittance advice could not be found?  " : "Supplier transaction could not be found?  ",
                      "Lookup failed", forms::Icon::Stop);
        return false;
    }
    lbl_entry_.set_caption(text::trim(get_pl_accno(book, acode)) + "  " + what);
    lbl_amount_.set_caption((kind_ == 'R' ? "To pay: " : "Outstanding: ") + frame::money_text(s, amount));
    return true;
}

void pl_list_payments_add::Unload() { frame::update_form_data(*this); }

}  // namespace acc::purchase
