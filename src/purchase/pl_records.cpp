// The purchase ledger's record texts: visible transaction codes and event-log lines.
#include "purchase/pl_records.h"

#include "platform/sys/text.h"

namespace acc::purchase {

// A stored code such as "      42" comes out as "P42"; a blank code gives just "P".
std::string visible_tran_code(std::string_view tcode) { return "P" + text::trim(tcode); }

namespace log_text {

// The amount arrives already formatted as text; trimming removes the padding of its column, so one
// blank stands on either side of it.
std::string allocated_to(std::string_view amount, std::string_view target_tcode) {
    return "Allocated " + text::trim(amount) + " to transaction " + text::trim(target_tcode);
}

std::string allocated_from(std::string_view amount, std::string_view allocator_tcode) {
    return "Allocated " + text::trim(amount) + " from transaction " + text::trim(allocator_tcode);
}

// The description is the caller's wording, used as given apart from its outer blanks.
std::string allocation_undone(std::string_view description) {
    return "Allocation from transaction: " + text::trim(description) + " unallocated";
}

}  // namespace log_text

}  // namespace acc::purchase
