// The program's main window: the menu bar, the area the windows open in, a status bar.
//
// The program gives it its title and the sections of its status bar (the open company,
// the user, the working date ...) whenever they may have changed; unchanged values cost
// nothing.
//
// Non-modal windows open as sub-windows of its MDI area; the area's size is what the
// UI services report as the main window's size. Closing the main window asks
// `on_close`, so the frame decides whether the program may end.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>

class QLabel;
class QMdiArea;

namespace acc::forms {
class MenuBar;
class Runtime;
}  // namespace acc::forms

namespace acc::qt {

class MenuBarView;

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdi_area() const { return area_; }
    // Shows the menu model as the menu bar (again, after the frame replaced the model).
    void set_menu(forms::MenuBar& model, forms::Runtime& rt);
    MenuBarView* menu_view() const { return menu_; }
    // The title, and the status bar's sections from left to right (empty ones are hidden).
    void show_state(const QString& title, const QStringList& sections);
    QStringList status_sections() const;

    // Asked when the user closes the main window; false keeps it open. Unset: it closes.
    std::function<bool()> on_close;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QMdiArea* area_;
    MenuBarView* menu_ = nullptr;
    std::vector<QLabel*> sections_;
};

}  // namespace acc::qt
