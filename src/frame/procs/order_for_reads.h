#pragma once
// Sets a work area's order for reads that leave it where it stands (range and keyed reads),
// and gives it its own order back at the end: the caller's table then stands as it was, with
// nothing to put back.

#include "platform/db/cursor.h"
#include "platform/db/layout.h"

namespace acc::frame {

class OrderForReads {
public:
    OrderForReads(db::Cursor& cur, const db::IndexOrder& order)
        : cur_(cur), order_(cur.order()), descending_(cur.descending()) {
        cur_.set_order(order);
    }
    // By number, for readers shared by tables whose orders share their numbers.
    OrderForReads(db::Cursor& cur, int order) : cur_(cur), order_(cur.order()), descending_(cur.descending()) {
        cur_.set_order(order);
    }
    ~OrderForReads() {
        if (cur_.order() != order_ || cur_.descending() != descending_) cur_.set_order(order_, descending_);
    }
    OrderForReads(const OrderForReads&) = delete;
    OrderForReads& operator=(const OrderForReads&) = delete;

private:
    db::Cursor& cur_;
    int order_;
    bool descending_;
};

}  // namespace acc::frame
