// Form and screen pictures through Qt: a widget's own rendering for a window, the
// screen's contents for the whole screen, JPEG files and printing.
#include "platform/qt/screen_grabber.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>

namespace acc::qt {

QPixmap QtScreenGrabber::grab(bool form) const {
    if (form) {
        QWidget* w = front_window ? front_window() : nullptr;
        if (!w) w = QApplication::activeWindow();
        return w ? w->grab() : QPixmap();
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0) : QPixmap();
}

bool QtScreenGrabber::grab_to_file(const std::string& file, bool form) const {
    QPixmap picture = grab(form);
    return !picture.isNull() && picture.save(QString::fromStdString(file), "JPG", 90);
}

bool QtScreenGrabber::grab_to_printer(bool form) const {
    QPixmap picture = grab(form);
    if (picture.isNull() || QPrinterInfo::defaultPrinter().isNull()) return false;
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QRect page = painter.viewport();
    QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    return painter.end();
}

}  // namespace acc::qt
