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

frame::Result<bool> PlTaxMarks::mark(const sales::TaxReport& r) { return sales::mark_tax_report(c_, *th_, *tx_, r); }

}  // namespace acc::purchase
