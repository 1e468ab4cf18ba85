// The adjustment and write-off windows of the customer ledger: their kinds, what they
// read and call, and the steps instantiated for the customer frame.
#include "sales/windows/sl_tran_adjust.h"

#include "sales/windows/sl_tran_adjust_impl.h"

namespace acc::sales {

FrameKind adjustment_kind(const AdjustLedger& l) {
    FrameKind k;
    k.type = kind::adjustment;
    k.caption = "Adjustment";
    k.word = "adjustment";
    k.not_found = l.party + " adjustment record not found?  ";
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

FrameKind write_off_kind(const AdjustLedger& l) {
    FrameKind k;
    k.type = kind::write_off;
    k.caption = "Write Off";
    k.word = "write off";
    k.not_found = l.party + " write off record not found?    ";
    k.locked = "Write off record locked by another user or form.";
    k.date_caption = "Write Off Date";
    k.date_picker = "Date Written Off";
    k.ref_caption = "Reference";
    k.amount_caption = "Amount";
    k.amount_message = "The write off amount must be a positive figure (though it will appear as a negative figure in the " +
                       l.holder + " account, so it can be allocated to an invoice, bounced payment, or cash refund).  ";
    k.allocate_now = "Allocate this Write Off now?  ";
    k.copy_mode = false;
    k.money = false;
    k.zero_amount = true;
    return k;
}

AdjustLedger sl_adjust_ledger() {
    AdjustLedger l;
    l.shown_account = [](const frame::Book&, const db::Cursor& th) { return th.text(data::sl_th::th_ncode); };
    l.save = [](const frame::Book& b, const AdjustEntry& e, const std::string& replaces) {
        return sl_adjust_save(b, e, replaces);
    };
    return l;
}

template class tran_adjust_base<sl_tran_frame>;

sl_tran_adjustment::sl_tran_adjustment()
    : sl_tran_adjust_base("sl_tran_adjustment", adjustment_kind(sl_adjust_ledger()), sl_adjust_ledger()) {}

sl_tran_write_off::sl_tran_write_off()
    : sl_tran_adjust_base("sl_tran_write_off", write_off_kind(sl_adjust_ledger()), sl_adjust_ledger()) {}

}  // namespace acc::sales
