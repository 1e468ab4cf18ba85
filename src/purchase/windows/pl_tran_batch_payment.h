// A batch of payments made to suppliers ("Batched Payments Made") on the batch payment
// window's frame (sales/windows/batch_payment_window.h): suppliers (a stopped one can
// still be paid, shown "[STOPPED] " in red), purchase payment types, posted through
// pl_batch_post with the oldest-first allocation when "Allocate payments" is ticked.
#pragma once

#include <string>

#include "sales/windows/batch_payment_window.h"

namespace acc::purchase {

class pl_tran_batch_payment : public sales::BatchPaymentWindow {
public:
    pl_tran_batch_payment();

    static constexpr const char* heading =
        "A/c      Supplier             Date     Type     Currency Pay.Ref.            Amount";

protected:
    Account account(const std::string& accno) override;
    PaymentTypeShown payment_type(const std::string& code) override;
    void show_account(const std::string& accno, bool row) override;
    bool may_open_ledger() override;
    const std::string& ledger_name() override;
    const std::string& posting_code() override;
    sales::Batch new_batch() override;
    frame::Result<sales::BatchPosted> post(const frame::Book& c, sales::Batch& b) override;
};

}  // namespace acc::purchase
