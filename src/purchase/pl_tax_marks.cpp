// The marks a tax period end leaves on a purchase transaction and its tax lines.
#include "purchase/pl_tax_marks.h"

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"

namespace acc::purchase {

PlTaxMarks::PlTaxMarks(const frame::Book& c) : c_(c), tables_(std::make_unique<frame::Borrowed>(c)) {
    th_ = &tables_->open("pl_th");
    tx_ = &tables_->open("pl_tx");
    th_->set_order(data::pl_th::by_code);
    tx_->set_order(data::pl_tx::by_tran_code);
}

PlTaxMarks::~PlTaxMarks() = default;

frame::Result<bool> PlTaxMarks::mark(const sales::TaxReport& r) {
    db::Cursor& th = *th_;
    db::Cursor& tx = *tx_;
    if (!sales::land_on(th, r.recno, {{"th_tcode", r.tcode}}, r.tcode)) return frame::Result<bool>::refused("Transaction " + text::trim(r.tcode) + " could not be found?");
    for (const sales::TaxReportLine& l : r.lines) {
        if (!sales::land_on(tx, l.recno, {{"tx_tcode", r.tcode}, {"tx_taxcode", l.taxcode}}, r.tcode + l.taxcode))
            return frame::Result<bool>::refused("Transaction tax record " + text::trim(r.tcode) + " could not be found?");
        tx.replace(sales::tax_line_marks(tx, l));
    }
    th.replace(sales::tax_header_marks(c_, th, r));
    return true;
}

}  // namespace acc::purchase
