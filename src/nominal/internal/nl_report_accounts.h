// The chart read once for a report: each account's codes, description, type and groups.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "nominal/reports/nl_report_keys.h"

namespace acc::nominal::reports {

struct ChartAccount {
    std::string ncode, accno, desc;
    int type = 0;
    std::string rcode, ccode, bcode;  // report, cash-flow and budget groups, 8 characters
};
// Every account in account-code order.
std::vector<ChartAccount> read_chart(const Book& c);
// The accounts of each group code (`ChartAccount::*field`), each list in account-code order.
std::unordered_map<std::string, std::vector<const ChartAccount*>> by_group(const std::vector<ChartAccount>& chart,
                                                                        std::string ChartAccount::*field);

// Sums of an account's debits and credits, rounded at each addition.
struct Sums {
    Decimal debit, credit;
    void add(const Decimal& d, const Decimal& c) {
        debit = (debit + d).round(2);
        credit = (credit + c).round(2);
    }
};

}  // namespace acc::nominal::reports
