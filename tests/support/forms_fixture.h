// A user session's window runtime over scripted UI services, for the runtime's tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/forms/forms.h"

namespace acc::forms::testing {

class FormsTest : public ::testing::Test {
protected:
    db::Environment env;
    ScriptedUi ui;
    Registry registry;
    Runtime rt{env, ui, registry};

    // A window built by a lambda, for tests that need one small window.
    struct Built : Form {
        explicit Built(std::string n) : Form(std::move(n)) {}
        std::function<bool()> load, init;
        std::function<void()> activate, unload;
        std::function<bool()> query_unload;
        bool Load() override { return load ? load() : true; }
        bool Init() override { return init ? init() : true; }
        void Activate() override { if (activate) activate(); }
        bool QueryUnload() override { return query_unload ? query_unload() : true; }
        void Unload() override { if (unload) unload(); }
    };
    void TearDown() override { EXPECT_TRUE(ui.all_used()) << ::testing::PrintToString(ui.unused()); }
};

}  // namespace acc::forms::testing
