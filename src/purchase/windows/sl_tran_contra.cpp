// The sales ledger's contra window: its kind, what it has of the purchase ledger, and the
// deletion of both sides.
#include "purchase/windows/sl_tran_contra.h"

#include "data/tables_pl_po.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_delete.h"

namespace acc::purchase {

namespace {

namespace sl_th = data::sl_th;
namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;

ContraSides sales_sides() {
    ContraSides s;
    s.other_by_number = pl_ac::by_number;
    s.other_by_code = pl_ac::by_code;
    s.other_th_by_code = pl_th::by_code;
    s.visible_other = &purchase::get_pl_accno;
    s.open_other = [](frame::Session& app, const std::string& acode) { app.doform("pl_account_details", {Value(acode)}); };
    return s;
}

}  // namespace

sl_tran_contra::sl_tran_contra()
    : tran_contra("sl_tran_contra",
                  contra_frame_kind("Contra to a supplier account", "Customer contra record not found?  ", "Date Contra Applied"),
                  sales_sides()) {}

namespace {
constexpr const char* contra_gone = "Contra transaction could not be located?  ";
}  // namespace

frame::Result<bool> sl_tran_contra::delete_shown(const std::string& tcode) {
    db::Cursor& th = session().get("sl_th");
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(tcode)) return frame::Result<bool>::refused(contra_gone);
    const std::string partner = th.text(sl_th::th_xtran);
    th.unlock_record();
    db::Cursor& pt = session().get("pl_th");
    pt.set_order(pl_th::by_code);
    const bool live = !text::trim(partner).empty() && pt.seek_exact(partner) &&
                      (pt.trimmed(pl_th::th_hist) == "C" || pt.trimmed(pl_th::th_hist) == "H");
    if (!live) return sl_tran_frame::delete_shown(tcode);
    const frame::Result<purchase::PlDeleted> r = purchase::pl_delete_transaction(book(), partner);
    return r ? frame::Result<bool>(true) : frame::Result<bool>::refused(r.reason());
}

// A contra gone at the moment of Delete is a failed look-up, as the window's others are.
std::string sl_tran_contra::delete_refused_title(const std::string& reason) const {
    return reason == contra_gone ? "Look up failed" : sl_tran_frame::delete_refused_title(reason);
}

}  // namespace acc::purchase
