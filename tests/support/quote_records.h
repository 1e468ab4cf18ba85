// The quotes and reservations (sc_rq) of a test: a record by number, read afresh.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/db/cursor.h"

namespace acc::testing {

inline db::Cursor& quote_record(db::Cursor& rq, int64_t recno) {
    rq.set_order(db::record_order);
    EXPECT_TRUE(rq.go(recno)) << recno;
    rq.refresh();
    return rq;
}

}  // namespace acc::testing
