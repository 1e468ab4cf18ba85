// A batch of payments received ("Batched Payments Received") on the batch payment
// window's frame (batch_payment_window.h): customers, sales payment types, posted
// through sl_batch_post.
#pragma once

#include <string>

#include "sales/windows/batch_payment_window.h"

namespace acc::sales {

class sl_tran_batch_payment : public BatchPaymentWindow {
public:
    sl_tran_batch_payment();

    static constexpr const char* heading =
        "A/c      Customer             Date     Type     Currency Pay.Ref.            Amount";

protected:
    Account account(const std::string& accno) override;
    PaymentTypeShown payment_type(const std::string& code) override;
    void show_account(const std::string& accno, bool row) override;
    bool may_open_ledger() override;
    const std::string& ledger_name() override;
    const std::string& posting_code() override;
    Batch new_batch() override;
    frame::Result<BatchPosted> post(const frame::Book& c, Batch& b) override;
};

}  // namespace acc::sales
