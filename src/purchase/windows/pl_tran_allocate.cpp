// The allocation windows of purchase transactions.
#include "purchase/windows/pl_tran_allocate.h"

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "frame/procs/settings.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ac = data::pl_ac;
namespace pl_ta = data::pl_ta;

}  // namespace

// Describes the purchase ledger to the shared allocation windows: table names, index orders, texts
// and calls. Both the list window and the allocate window are constructed from it, so a change
// here shows in both.
sales::AllocationLedger pl_allocation_ledger() {
    sales::AllocationLedger l;
    l.tables = {"pl_th", "pl_ac", "pl_ta", "pl_ra", "ac_st"};
    l.th = "pl_th";
    l.ac = "pl_ac";
    l.ta = "pl_ta";
    l.th_by_code = pl_th::by_code;
    l.th_by_account_history = pl_th::by_account_history;
    l.ac_by_code = pl_ac::by_code;
    l.ta_by_transaction = pl_ta::by_transaction;
    l.ta_by_allocated = pl_ta::by_allocated;
    l.list_name = "pl_tran_allocate_list_to";
    l.allocate_name = "pl_tran_allocate";
    l.amount_window = "pl_tran_allocate_amnt";
    l.account_missing = "Supplier account could not be found?  ";
    l.unbalanced_before = "WARNING: Does not balance.  Allocations below total: ";
    l.unbalanced_after = "";
    l.ok_caption = "  OK  ";
    l.help_caption = "  Help  ";
    l.area = company::Area::purchase_ledger;
    l.name = &frame::CompanyContext::app_pl;
    // The type is tested before `pl_kind_name` is asked, so a record with an unrecognised type is
    // listed as "Unknown?" instead of being looked up.
    l.kind_name = [](int type) { return kind::known(type) ? pl_kind_name(type) : std::string("Unknown?"); };
    // An absent `amount` is handed on as it is; what to allocate in that case is decided by
    // `pl_allocate`, not here.
    l.allocate = [](const frame::Book& c, std::string_view from, std::string_view to, std::optional<Decimal> amount) {
        return pl_allocate(c, from, to, amount);
    };
    l.unallocate_plan = [](const frame::Book& c, std::string_view code) { return pl_unallocate_plan(c, code); };
    l.unallocate = [](const frame::Book& c, std::string_view code) { return pl_unallocate(c, code); };
    return l;
}

// The base is constructed before `ra_`, so the link receives a window whose shared part already
// exists.
pl_tran_allocate_list_to::pl_tran_allocate_list_to()
    : sl_tran_allocate_list_to(pl_allocation_ledger()), ra_(*this, -1, 0, 0) {}

// A payment shows the advice that paid it, or offers to create one.
void pl_tran_allocate_list_to::shown(const db::Cursor& th) {
    // For any other type the link is left alone, so it appears for payments only.
    if (th.integer(pl_th::th_type) == kind::payment) ra_.show(th.text(pl_th::th_tcode));
}

// Opens the remittance advice window for a payment that has been allocated. The setting must equal
// exactly 1; with 0 or any other value nothing happens, and the transaction is not even looked up.
void pl_tran_allocate::allocated(const std::string& tcode) {
    if (frame::read_setting(session().get("ac_st"), data::ac_st::pl_remittance_after_allocation) != Decimal(1)) return;
    db::Cursor& th = session().get("pl_th");
    // The payment is sought again by its code, so the result does not depend on where the cursor
    // stood or which order it was in. The type is read only after the seek succeeds, because
    // otherwise it would belong to some other record.
    th.set_order(pl_th::by_code);
    if (th.seek_exact(tcode) && th.integer(pl_th::th_type) == kind::payment)
        app().open("pl_remittance_advice_alloc", {Value(tcode)});
}

}  // namespace acc::purchase
