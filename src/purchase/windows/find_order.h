// `find_order`, the picker of one account's orders, newest first: opened modally with a
// ledger letter ("S": a customer's sales orders, any other: a supplier's purchase
// orders) and the account's internal code; hands back the order code as stored (8), or
// an empty text. A page at a time through the account's orders (so_th order 3 or po_th
// order 1, from the high end), so no order is cut off. An unknown account is told
// through the warnings and the picker goes; a second copy closes itself.
#pragma once

#include <string>

#include "office/windows/office_windows.h"

namespace acc::purchase {

class find_order : public office::PagedPicker {
public:
    static constexpr const char* heading = "Ord.Date  Status        OrderNo Description/Job              Value";
    static constexpr int row_width = 66;  // the order code as stored follows
    find_order();
    bool Init() override;

    // A row as it is laid out (74 characters): `status` the 14 characters of the status.
    static std::string row_of(const std::string& odate, const std::string& status, const std::string& code,
                              const std::string& desc, const std::string& value);

private:
    std::optional<Row> row_of(db::Cursor& r) override;
    bool sales_ = false;
};

void register_find_order(forms::Registry& r);

}  // namespace acc::purchase
