#include "sales/reports/ledger_reads.h"

#include "platform/db/database.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::sales {

void date_type_spans(db::Cursor& th, const db::IndexOrder& order, Date from, Date to, int low, int high,
                     const std::function<void(const std::string& lo, const std::string& hi,
                                              const std::vector<db::FieldTest>& where)>& read) {
    if (from.blank() || to.blank() || from > to) return;
    th.set_order(order);
    const std::vector<db::FieldTest> where = {
        {"th_type", db::FieldTest::between, Value(Decimal(low)), Value(Decimal(high))}};
    if (low < 0 || high > 99 || low > high || to.serial() - from.serial() > 4000) {
        read(from.dtos(), to.dtos(), where);
        return;
    }
    const std::string lo = text::pad_left(std::to_string(low), 2), hi = text::pad_left(std::to_string(high), 2);
    db::SharedRead reads(th.database());  // the days' reads in one snapshot
    for (Date d = from; d <= to; d = d.add_days(1)) {
        const std::string day = d.dtos();
        read(day + lo, day + hi, where);
    }
}

}  // namespace acc::sales
