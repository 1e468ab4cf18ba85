/*
 * Shows one order's lines in a list and lets a permitted user choose among three invoice statuses.
 * Init reads the order and keeps its code, its present status and the user's right in members;
 * save later compares the choice with that kept status and hands a change to
 * po_set_invoice_status. So Init has to succeed before save has an order to work on. A user
 * without the right gets the same window with the options and OK disabled.
 */
#include "purchase/windows/po_order_invoice.h"

#include "access/rights.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/po_owner.h"
#include "purchase/po_records.h"

namespace acc::purchase {

using forms::Icon;

namespace {

std::string quantity(const frame::Session& s, const Decimal& q) { return frame::list_amount(s, q, "9,999,999.99"); }

}  // namespace

po_order_invoice::po_order_invoice()
    : Window("po_order_invoice"),
      lbl_order_(add<forms::Label>("lbl_order")),
      list1_(add<forms::ListBox>("list1")),
      lbl_instat_(add<forms::Label>("lbl_instat", "Invoice Status")),
      opt_instat_(add<forms::OptionGroup>(
          "opt_instat", std::vector<std::string>{text::trim(po_instat[0]), text::trim(po_instat[1]),
                                                 text::trim(po_instat[2])})),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"po_th", "po_td", "pl_ac"});
    set_caption("Edit Invoice Status");
    list1_.set_heading(line_heading);
    list1_.set_visible_rows(12);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.on_click = [this] { save(); };
    cmd_cancel_.on_click = [this] { Release(); };
}

bool po_order_invoice::Load() {
    frame::setup(*this);
    return true;
}

bool po_order_invoice::Init() {
    frame::Session& s = app();
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_});
    const std::string asked = text_of(param(1));
    const std::optional<OrderHeader> order = po_read_order(ctx(), asked);
    // The preview order is refused like an unknown code, with the same message, before any member
    // or control is filled.
    if (!order || order->pcode == preview_code) {
        s.message_box("Purchase Order " + text::trim(asked) + " not found?     ", "Lookup failed",
                      Icon::Stop);
        return false;
    }
    pcode_ = order->pcode;
    instat_ = order->instat;
    may_change_ = s.rights().may_add(company::Area::purchase_orders);
    lbl_order_.set_caption("P/O " + text::trim(pcode_) + "   " + text::trim(get_pl_accno(ctx(), order->acode)) + "   " +
                           text::trim(order->desc) + "   " + text::trim(po_status_text(order->status)));
    std::vector<std::string> rows;
    // A line without a stock code shows the supplier's SKU in that column, so a non-stock line can
    // still be recognised.
    for (const OrderLine& l : po_read_lines(ctx(), pcode_))
        rows.push_back(text::pad_left(text::trim(l.line), 4) + " " + frame::fixed(l.scode.empty() ? l.supsku : l.scode, 16) +
                       frame::fixed(l.desc, 30) + quantity(s, l.qty_ord) + quantity(s, l.qty_rec) +
                       quantity(s, l.qty_inv));
    if (rows.empty()) rows.push_back("No lines.");
    list1_.set_rows(std::move(rows));
    // Options count from 1, and 0 selects none: a stored 2 picks the second option, while 0 or 7
    // leaves all three unselected.
    opt_instat_.set_value(Value(instat_ >= 1 && instat_ <= 3 ? instat_ : 0));
    opt_instat_.set_enabled(may_change_);
    cmd_ok_.set_enabled(may_change_);
    if (!may_change_) set_caption(caption() + "  (VIEW ONLY)");
    return true;
}

void po_order_invoice::Unload() { frame::update_form_data(*this); }

void po_order_invoice::save() {
    const Value& v = opt_instat_.value();
    const int chosen = v.kind() == Value::Kind::Null ? 0 : static_cast<int>(v.integer());
    // An unchanged choice is not written and just closes the window. No selection counts as 0,
    // matching an order that has no status yet. When the write fails the reason is shown and the
    // window stays open with the choice intact, hence the return before Release.
    if (may_change_ && chosen != instat_) {
        const Result<bool> done = po_set_invoice_status(ctx(), pcode_, chosen);
        if (!done) {
            app().message_box(done.reason(), "Save failed", Icon::Stop);
            return;
        }
    }
    Release();
}

}  // namespace acc::purchase
