// The one QApplication of the front-end test program, on an offscreen screen of the
// laptop size (1366x768) that the windows must fit.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace acc::frontend {

constexpr int screen_w = 1366, screen_h = 768;

inline QApplication& application() {
    static QApplication* app = [] {
        // One file per process: ctest runs the tests side by side.
        const QString config =
            QDir::temp().filePath(QStringLiteral("acc-window-check-screen-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                        .arg(screen_w)
                        .arg(screen_h)
                        .toUtf8());
        f.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        static int argc = 1;
        static char name[] = "frontend_tests";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        QFile::remove(config);  // read by the platform as the application started
        return made;
    }();
    return *app;
}

}  // namespace acc::frontend
