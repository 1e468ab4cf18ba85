// The budget-group picker `find_budget_group`: the "B" codes in code order. Hands back
// the chosen group's code (8 characters) or an empty text.
#pragma once

#include "nominal/windows/nl_code_picker.h"

namespace acc::nominal {

class find_budget_group : public NlCodePicker {
public:
    find_budget_group();

protected:
    std::vector<Row> rows() override;
    bool may_setup() const override;
    void setup_codes() override;
};

}  // namespace acc::nominal
