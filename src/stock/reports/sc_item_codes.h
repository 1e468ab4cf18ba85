// The four code filters of the stock value reports: an item is taken when each code
// given equals the item's code of that kind (sales discount, sales analysis, purchase
// discount, purchase analysis); a blank code takes any.
#pragma once

#include <string>

#include "platform/sys/text.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

struct ItemCodes {
    std::string sdcode, sacode, pdcode, pacode;  // blank: any

    bool hold(const ReportItem& it) const {
        const auto matches = [](const std::string& asked, const std::string& held) {
            return text::trim(asked).empty() || text::pad_right(text::trim(asked), 8) == text::pad_right(held, 8);
        };
        return matches(sdcode, it.sdcode) && matches(sacode, it.sacode) && matches(pdcode, it.pdcode) &&
               matches(pacode, it.pacode);
    }
};

}  // namespace acc::stock::reports
