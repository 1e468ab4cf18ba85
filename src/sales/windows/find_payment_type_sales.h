// The payment-type pickers: the payment types of the general codes of one type with
// their descriptions; a click hands back the code (8), Cancel or Esc an empty text.
// " Setup" opens the payment type codes for a user who may change the set-up; the list is
// read again each time the picker has the focus. `find_payment_type_sales` lists the
// sales types (type "P"); the purchase ledger's `find_payment_type_purchases` (type "Y")
// is the same picker.
#pragma once

#include <string>

#include "nominal/windows/nl_code_picker.h"

namespace acc::sales {

class PaymentTypePicker : public nominal::NlCodePicker {
public:
    // Rows the list holds at most.
    static constexpr size_t max_rows = 200;

    PaymentTypePicker(const char* name, const char* caption, std::string type);
    bool Load() override;
    void Unload() override;

protected:
    std::vector<Row> rows() override;
    bool may_setup() const override;
    void setup_codes() override;

private:
    std::string type_;  // cd_type of the codes listed (case-sensitive)
};

class find_payment_type_sales : public PaymentTypePicker {
public:
    find_payment_type_sales() : PaymentTypePicker("find_payment_type_sales", "Sales  -  Types of Payment Received", "P") {}
};

}  // namespace acc::sales
