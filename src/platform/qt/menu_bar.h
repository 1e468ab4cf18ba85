// The main menu model shown as a QMenuBar.
//
// MenuBarView fills a QMenuBar with the pads of a forms::MenuBar. A pad's popup is
// built again each time it is about to show, so the bars' skip conditions are
// evaluated then, as the model says; the pads' own conditions are evaluated when the
// menu bar is built and whenever the mouse comes onto it. Choosing a bar goes to the
// model's choose, which runs the action through the runtime's error dispatch.
//
// Separators, headings (shown, never chosen), disabled bars, bold and italic fonts,
// key labels beside the caption, help messages (the status tip) and sub-popups are
// shown. Captions keep their "&" hot-key marks, which Qt reads the same way.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <QObject>

#include "platform/forms/menu.h"

class QMenu;
class QMenuBar;
class QStyle;

namespace acc::forms {
class Runtime;
}

namespace acc::qt {

class MenuBarView : public QObject {
public:
    MenuBarView(QMenuBar* bar, forms::MenuBar& model, forms::Runtime& rt, QObject* parent = nullptr);

    // Builds the pads again from the model (after the frame changed it).
    void rebuild();
    // Evaluates the pads' conditions again.
    void update_pads();

    // Errors that escape a chosen action because no error hook is installed. Default: qWarning.
    std::function<void(const std::exception&)> on_error;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The path of names that MenuBar::choose takes to reach an item.
    using Path = std::vector<std::string>;
    void fill(QMenu* menu, const forms::Popup& popup, const Path& path);
    void place_under_pad(QMenu* menu);
    void choose(const Path& path);

    QMenuBar* bar_;
    forms::MenuBar& model_;
    forms::Runtime& rt_;
    std::vector<QMenu*> pads_;
    QStyle* menu_style_ = nullptr;  // the pads' popups scroll (owned by this view)
};

}  // namespace acc::qt
