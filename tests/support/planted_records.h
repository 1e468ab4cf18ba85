// Faults planted in a test's tables and taken away again: fields of a record changed
// (their old values kept) and records appended, put back in reverse order before the
// fixture's own checks run.
//
//   PlantedRecords planted;
//   planted.change(tables("sl_th"), recno, {{"th_ostdg", Value(Decimal(50))}});
//   ...
//   planted.restore([&](const std::string& t) -> db::Cursor& { return tables(t.c_str()); });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/cursor.h"

namespace acc::testing {

class PlantedRecords {
public:
    // The record number of `key` in `order`.
    static int64_t recno_of(db::Cursor& c, const db::IndexOrder& order, const std::string& key) {
        c.set_order(order);
        EXPECT_TRUE(c.seek(key)) << c.code() << " " << key;
        return c.recno();
    }
    void change(db::Cursor& c, int64_t recno, const std::vector<db::Assignment>& values) {
        c.go(recno);
        std::vector<db::Assignment> before;
        for (const db::Assignment& a : values) before.push_back({a.first, c.get(a.first)});
        planted_.push_back({c.code(), recno, before});
        c.replace_at(recno, values);
    }
    void add(db::Cursor& c, const std::vector<db::Assignment>& values) {
        c.append(values);
        planted_.push_back({c.code(), c.recno(), {}});
    }
    void restore(const std::function<db::Cursor&(const std::string&)>& table) {
        for (auto it = planted_.rbegin(); it != planted_.rend(); ++it) {
            db::Cursor& c = table(it->table);
            if (it->before.empty()) {
                c.go(it->recno);
                c.delete_record();
            } else {
                c.replace_at(it->recno, it->before);
            }
        }
        planted_.clear();
    }

private:
    struct Planted {
        std::string table;
        int64_t recno;
        std::vector<db::Assignment> before;  // empty: appended
    };
    std::vector<Planted> planted_;
};

}  // namespace acc::testing
