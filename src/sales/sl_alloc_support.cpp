// The helpers the sales ledger's allocation, deletion, stock and early-settlement
// procedures share.
#include "sales/sl_alloc_support.h"

#include <chrono>
#include <thread>

#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/db/locks.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::sales::detail {

std::string tcode_key(std::string_view code) { return text::pad_left(text::trim(code), 8); }

Date working_date(const frame::Book& c) {
    const Date fixed = c.company().app_date_fixed;
    return fixed.blank() ? c.now().date() : fixed;
}

std::string log_amount(const frame::Book& c, const Decimal& v) {
    return frame::money_text(c.formats, v, "999,999,999,999,999.99");
}

std::string kind_name(int type) {
    static const char* const names[20] = {"Invoice",     "Debit Note",   "Credit Note", "Payment",   "Bounced Pay",
                                          "Refund",      "Adjustment",   "Write Off",   "Contra",    "Early Settle",
                                          "Proforma",    "Advice Note",  "Estimate",    "Recurring", "",
                                          "",            "",             "",            "",          "Unknown"};
    if (type < 1 || type > 19 || names[type - 1][0] == '\0') return names[19];
    return names[type - 1];
}

Decimal full_amount(const db::Cursor& th) {
    return r2(th.number(data::sl_th::th_value) - th.number(data::sl_th::th_cisded));
}

bool HeldRecords::lock(const std::vector<int64_t>& records, bool wait) {
    db::Database& db = c_.data.database_of(table_);
    db::LockFile& locks = c_.data.locks(db);
    const int64_t own = c_.data.is_open(table_) ? c_.data.get(table_).locked_record() : 0;
    refused_ = 0;
    const bool may_wait = wait && !db.has_uncommitted_writes();
    for (int64_t recno : records) {
        if (recno <= 0 || recno == own || std::find(held_.begin(), held_.end(), recno) != held_.end()) continue;
        bool had = locks.try_lock_record(table_, recno);
        if (!had && may_wait) {
            // The write lock of a transaction that only read is given up while waiting.
            const bool released = db.release_write_lock();
            c_.environment().note_record_lock_wait();
            while (!had) {
                c_.host.breathe();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                had = locks.try_lock_record(table_, recno);
            }
            if (released) db.retake_write_lock();
        }
        if (!had) {
            release();
            refused_ = recno;
            return false;
        }
        held_.push_back(recno);
    }
    c_.environment().advance_epoch();  // reads from here on see the records as locked
    return true;
}

void HeldRecords::release() {
    if (held_.empty()) return;
    db::LockFile& locks = c_.data.locks(c_.data.database_of(table_));
    for (int64_t recno : held_) locks.unlock_record(table_, recno);
    held_.clear();
}

}  // namespace acc::sales::detail
