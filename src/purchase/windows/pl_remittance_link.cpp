// The remittance advice of a shown payment.
#include "purchase/windows/pl_remittance_link.h"

#include "data/tables_pl_po.h"
#include "frame/window/placement.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {
namespace pl_ra = data::pl_ra;
}  // namespace

PlRemittanceLink::PlRemittanceLink(frame::Window& w, int x, int y, int width)
    : w_(w),
      lbl_c_(w.add<forms::Label>("lbl_ra_c", "Remittance Advice:")),
      cmd_ra_(w.add<forms::Button>("cmd_ra")),
      cmd_make_(w.add<forms::Button>("cmd_make_ra", "Create a Remittance Advice")) {
    // All three start hidden; which of them appear is known only once show() has looked for an
    // advice.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_c_, &cmd_ra_, &cmd_make_}) c->set_visible(false);
    // The caption gets six tenths of the width less a gap of 2. With width 200, half is 120, so
    // the caption is 118 wide and the code button 80 wide, starting at x + 120.
    const int half = width * 6 / 10;
    if (x >= 0)
        frame::place(
            {{lbl_c_, x, y, half - 2, 20}, {cmd_ra_, x + half, y, width - half, 20}, {cmd_make_, x, y + 24, width, 24}});
    // Both handlers read the codes at the click, so they act on the payment last given to show().
    cmd_ra_.on_click = [this] { w_.app().doform("pl_remittance_advice", {Value(std::string()), Value(rcode_)}); };
    cmd_make_.on_click = [this] {
        w_.app().open("pl_remittance_advice_alloc", {Value(tcode_)});
        w_.Release();
    };
}

void PlRemittanceLink::show(const std::string& tcode) {
    tcode_ = tcode;
    // Cleared before the scan, so a payment without an advice does not keep the code of the one
    // shown before.
    rcode_.clear();
    db::Cursor& ra = w_.session().get("pl_ra");
    ra.set_order(pl_ra::by_tran_date);
    ra.scan(tcode, [&](db::Cursor& r) {
        rcode_ = text::trim(r.text(pl_ra::ra_rcode));
        return false;
    });
    const bool found = !rcode_.empty();
    cmd_ra_.set_caption(rcode_);
    lbl_c_.set_visible(found);
    cmd_ra_.set_visible(found);
    cmd_make_.set_visible(!found);
}

}  // namespace acc::purchase
