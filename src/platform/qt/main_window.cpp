// The main window: menu bar, MDI window area and status bar.
#include "platform/qt/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/qt/menu_bar.h"

namespace acc::qt {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    // The first call creates the status bar, so it is there before any section is shown.
    statusBar();
}

MainWindow::~MainWindow() = default;

void MainWindow::set_menu(forms::MenuBar& model, forms::Runtime& rt) {
    // The old view goes first, as both work on the same menuBar(): the new one clears and refills
    // it in its constructor.
    delete menu_;
    menu_ = new MenuBarView(menuBar(), model, rt, this);
}

void MainWindow::show_state(const QString& title, const QStringList& sections) {
    if (windowTitle() != title) setWindowTitle(title);
    // Labels are added but never removed. After three sections, a call with two leaves the third
    // label with empty text and hidden, ready for reuse.
    while (sections_.size() < static_cast<size_t>(sections.size())) {
        auto* l = new QLabel;
        l->setObjectName(QStringLiteral("status_section_%1").arg(sections_.size() + 1));
        l->setContentsMargins(6, 0, 6, 0);
        statusBar()->addWidget(l);
        sections_.push_back(l);
    }
    for (size_t i = 0; i < sections_.size(); ++i) {
        const QString text = i < static_cast<size_t>(sections.size()) ? sections[static_cast<int>(i)] : QString();
        if (sections_[i]->text() != text) sections_[i]->setText(text);
        sections_[i]->setVisible(!text.isEmpty());
    }
}

QStringList MainWindow::status_sections() const {
    QStringList out;
    // Goes by the text, not by visibility, so the answer holds before the window is shown. Empty
    // sections are left out, so "A", "", "C" gives "A", "C" and positions may shift.
    for (QLabel* l : sections_)
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (on_close && !on_close()) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace acc::qt
