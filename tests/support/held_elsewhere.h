// Another process holding one record of the tables under `folders` (found by `key` in
// `order`) until the returned worker goes: a workstation that keeps the record locked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "support/outside_process.h"

namespace acc::testing {

inline std::unique_ptr<Worker> held_elsewhere(const db::Folders& folders, const db::IndexOrder& order,
                                              const std::string& key) {
    auto w = std::make_unique<Worker>([=] {
        auto* env = new db::Environment;  // kept, with its lock, until the process is killed
        env->folders() = folders;
        db::Cursor& c = (new db::DataSession(*env))->open(order.table);
        c.set_order(order);
        return std::string(c.seek_exact(key) && c.lock_record() ? "held" : "not held");
    });
    EXPECT_EQ(w->answer(), "held") << order.table << " " << key;
    return w;
}

}  // namespace acc::testing
