// The sales payment-type picker `find_payment_type_sales`: the payment types of the
// general codes (type "P") with their descriptions; a click hands back the code (8), Cancel
// or Esc an empty text. " Setup" opens the payment type codes for a user who may change
// the set-up; the list is read again each time the picker has the focus.
#pragma once

#include "nominal/windows/nl_code_picker.h"

namespace acc::sales {

class find_payment_type_sales : public nominal::NlCodePicker {
public:
    // Rows the list holds at most.
    static constexpr size_t max_rows = 200;

    find_payment_type_sales();
    bool Load() override;
    void Unload() override;

protected:
    std::vector<Row> rows() override;
    bool may_setup() const override;
    void setup_codes() override;
};

}  // namespace acc::sales
