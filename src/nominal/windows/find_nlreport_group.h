// The report-group picker `find_nlreport_group`: the "N" codes of the profit and loss
// report and the balance sheet, in report order (type, position, code), optionally of
// one account type (1-5; 0 or none: all; any other number: none). Hands back the
// chosen group's code (8 characters) or an empty text.
#pragma once

#include "nominal/windows/nl_code_picker.h"

namespace acc::nominal {

class find_nlreport_group : public NlCodePicker {
public:
    find_nlreport_group();

protected:
    std::vector<Row> rows() override;
    bool may_setup() const override;
    void setup_codes() override;
};

}  // namespace acc::nominal
