// The supplier adjustment and write-off windows: the purchase ledger's tables, texts and
// calls for the shared adjustment window, instantiated for the supplier frame.
#include "purchase/windows/pl_tran_adjust.h"

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "purchase/pl_adjust.h"
#include "sales/windows/sl_tran_adjust_impl.h"

namespace acc::sales {
// The header declares this instantiation `extern`, so units that include it emit no code for the
// template. The definition they link against is produced here, where the implementation header is
// included as well. Without this line the two supplier windows would not link.
template class tran_adjust_base<purchase::pl_tran_frame>;
}  // namespace acc::sales

namespace acc::purchase {

// Builds a fresh description on each call. The constructors below call it twice, once for the kind
// and once for the base, so both must keep getting the same answers from it.
sales::AdjustLedger pl_adjust_ledger() {
    sales::AdjustLedger l;
    l.tx = "pl_tx";
    l.tx_by_transaction = data::pl_tx::by_tran_code;
    l.adjustment_account = data::ac_st::pl_adjustment_account;
    l.write_off_account = data::ac_st::pl_write_off_account;
    l.party = "Supplier";
    l.holder = "suppliers";
    l.adjustment_note =
        "Use adjustments for correcting errors.  Note, if you enter a negative value, it means your supplier owes "
        "you money.";
    // A pointer to member, not a value: the flag is read from a company context at the time of
    // use, so nothing about the current company is fixed when the description is built.
    l.notax = &frame::CompanyContext::app_notax_pl;
    l.shown_account = [](const frame::Book& b, const db::Cursor& th) {
        return pl_adjust_account_of(b, th.text(data::pl_th::th_tcode));
    };
    // Carries the purchase engine's result over to the shared window's type field by field. A
    // refusal passes on its reason and nothing else. A field added to both result types reaches
    // the window only if it is copied here too.
    l.save = [](const frame::Book& b, const sales::AdjustEntry& e, const std::string& replaces) {
        frame::Result<PlAdjustSaved> r = pl_adjust_save(b, e, replaces);
        if (!r) return frame::Result<sales::AdjustSaved>::refused(r.reason());
        sales::AdjustSaved out;
        out.tcode = r->tcode;
        out.group = r->group;
        out.ostdg = r->ostdg;
        out.allocated = r->allocated;
        out.allocation_refused = r->allocation_refused;
        out.warnings = r->warnings;
        return frame::Result<sales::AdjustSaved>(out);
    };
    return l;
}

pl_tran_adjustment::pl_tran_adjustment()
    : pl_tran_adjust_base("pl_tran_adjustment", sales::adjustment_kind(pl_adjust_ledger()), pl_adjust_ledger()) {}

pl_tran_write_off::pl_tran_write_off()
    : pl_tran_adjust_base("pl_tran_write_off", sales::write_off_kind(pl_adjust_ledger()), pl_adjust_ledger()) {}

}  // namespace acc::purchase
