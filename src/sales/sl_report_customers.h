// The customers as a report that goes customer by customer reads them: internal code,
// visible code and name, in visible-code order, a page at a time. Nothing is written.
#pragma once

#include <functional>
#include <string>

#include "frame/book.h"

namespace acc::sales {

struct ReportCustomer {
    std::string acode, accno, name;
};
// Every customer in visible-code order (sl_ac order 1); fn returns false to stop.
void sl_report_customers(const frame::Book& c, const std::function<bool(const ReportCustomer&)>& fn);

}  // namespace acc::sales
