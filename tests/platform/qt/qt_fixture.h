// A user session's window runtime shown through the Qt renderer on the offscreen
// platform, for the front end's tests. The one QApplication of the test program is
// made on first use.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/db/database.h"
#include "platform/forms/forms.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/renderer.h"

namespace acc::qt::testing {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class QtTest : public ::testing::Test {
protected:
    struct AppFirst {
        AppFirst() { application(); }
    } app_first_;
    db::Environment env;
    QtUiServices ui;
    forms::Registry registry;
    forms::Runtime rt{env, ui, registry};
    FormRenderer renderer{rt};
    std::vector<std::string> errors;

    void SetUp() override {
        ui.attach(&renderer, nullptr);
        renderer.on_error = [this](const std::exception& e) { errors.push_back(e.what()); };
    }
    void TearDown() override {
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        rt.release_all();
        settle();
    }

    template <class W>
    W* widget(const forms::Control& c) const {
        return qobject_cast<W*>(renderer.widget_of(c));
    }
    // Runs what is queued, including the windows waiting to be deleted.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &down);
    }
};

}  // namespace acc::qt::testing
