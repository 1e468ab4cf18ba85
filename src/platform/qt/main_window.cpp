// The main window: menu bar, MDI window area and status bar.
#include "platform/qt/main_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/qt/menu_bar.h"

namespace acc::qt {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    statusBar();
}

MainWindow::~MainWindow() = default;

void MainWindow::set_menu(forms::MenuBar& model, forms::Runtime& rt) {
    delete menu_;
    menu_ = new MenuBarView(menuBar(), model, rt, this);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (on_close && !on_close()) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace acc::qt
