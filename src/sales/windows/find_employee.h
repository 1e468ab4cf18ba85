// The employee picker `find_employee`: the employees by reference with their names; opened
// with a text and "S" it lists the sales representatives only, with "P" the purchase
// authorisers (a purchase authorisation limit above 0) only. A click hands back the
// employee's reference (8 characters), Cancel or Esc an empty text.
#pragma once

#include "nominal/windows/nl_code_picker.h"

namespace acc::sales {

class find_employee : public nominal::NlCodePicker {
public:
    static constexpr size_t max_rows = 500;

    find_employee();

protected:
    std::vector<Row> rows() override;
    bool may_setup() const override { return false; }
    void setup_codes() override {}
};

}  // namespace acc::sales
