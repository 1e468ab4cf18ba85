// The purchase ledger's marker of what a tax period end reported (the report and the
// marks as sales/sl_tax_marks.h tells them), on pl_th and pl_tx.
#pragma once

#include <memory>

#include "sales/sl_tax_marks.h"

namespace acc::purchase {

class PlTaxMarks {
public:
    explicit PlTaxMarks(const frame::Book& c);
    ~PlTaxMarks();
    // Refused when the transaction or one of its tax lines is not there.
    frame::Result<bool> mark(const sales::TaxReport& r);

private:
    frame::Book c_;
    std::unique_ptr<frame::Borrowed> tables_;
    db::Cursor* th_;
    db::Cursor* tx_;
};

}  // namespace acc::purchase
