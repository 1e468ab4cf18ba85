// Menu model -> QMenuBar: pads, popups rebuilt on show, and choosing through the model.
#include "platform/qt/menu_bar.h"

#include <memory>
#include <string_view>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>

#include "platform/forms/errors.h"

namespace acc::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// How choose finds an item: by name, or by caption without the hot-key mark.
std::string key_of(const forms::MenuItem& m) { return m.name.empty() ? forms::plain_caption(m.caption) : m.name; }

void style(QAction* a, const forms::MenuItem& m) {
    if (m.bold || m.italic) {
        QFont f = a->font();
        f.setBold(m.bold);
        f.setItalic(m.italic);
        a->setFont(f);
    }
    if (!m.message.empty()) a->setStatusTip(qs(m.message));
    if (!m.tooltip.empty()) a->setToolTip(qs(m.tooltip));
}

// Text after a tab is shown in the menu's shortcut column; it binds no key.
QString item_text(const forms::MenuItem& m) {
    QString t = qs(m.caption);
    if (!m.key_label.empty()) t += QLatin1Char('\t') + qs(m.key_label);
    return t;
}

// Popups longer than their room scroll in one column rather than spread into several.
class ScrollingMenus : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_Menu_Scrollable) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

MenuBarView::MenuBarView(QMenuBar* bar, forms::MenuBar& model, forms::Runtime& rt, QObject* parent)
    : QObject(parent), bar_(bar), model_(model), rt_(rt) {
    bar_->installEventFilter(this);
    menu_style_ = new ScrollingMenus;
    menu_style_->setParent(this);
    rebuild();
}

void MenuBarView::rebuild() {
    bar_->clear();
    for (QMenu* m : pads_) m->deleteLater();
    pads_.clear();
    for (const forms::Pad& pad : model_.pads()) {
        auto* menu = new QMenu(item_text(pad), bar_);
        menu->setStyle(menu_style_);
        menu->setToolTipsVisible(true);
        menu->installEventFilter(this);
        style(menu->menuAction(), pad);
        const std::string key = key_of(pad);
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu, key] {
            if (forms::Pad* p = model_.find_pad(key)) fill(menu, p->popup, {key});
        });
        bar_->addMenu(menu);
        pads_.push_back(menu);
    }
    update_pads();
}

void MenuBarView::update_pads() {
    const auto shown = model_.show(rt_);
    for (size_t i = 0; i < shown.size() && i < pads_.size(); ++i) pads_[i]->menuAction()->setEnabled(shown[i].enabled);
}

bool MenuBarView::eventFilter(QObject* o, QEvent* e) {
    if (o == bar_ && (e->type() == QEvent::Enter || e->type() == QEvent::MouseButtonPress)) update_pads();
    if (e->type() == QEvent::Show)
        if (auto* menu = qobject_cast<QMenu*>(o); menu && o != bar_) place_under_pad(menu);
    return false;
}

// A pad's popup opens just under its pad, whatever it held before: moved left only as far
// as the screen needs. One longer than the screen scrolls, cut to the room below the pad;
// one that is not, but longer than that room, stays where Qt lifted it, wholly on the
// screen with every bar in reach.
void MenuBarView::place_under_pad(QMenu* menu) {
    const QRect pad = bar_->actionGeometry(menu->menuAction());
    const QScreen* screen = bar_->screen() ? bar_->screen() : QGuiApplication::primaryScreen();
    if (!pad.isValid() || !screen) return;
    const QRect room = screen->availableGeometry();
    const QPoint under = bar_->mapToGlobal(QPoint(pad.left(), pad.bottom() + 1));
    const int below = room.top() + room.height() - under.y();
    const bool scrolls = menu->height() < menu->sizeHint().height();
    QRect g = menu->geometry();
    if (scrolls || g.height() <= below) {
        g.moveTop(under.y());
        g.setHeight(std::min(g.height(), below));
    }
    g.moveLeft(std::max(room.left(), std::min(under.x(), room.left() + room.width() - g.width())));
    if (g != menu->geometry()) menu->setGeometry(g);
}

void MenuBarView::fill(QMenu* menu, const forms::Popup& popup, const Path& path) {
    // The old bars go later: one of them may be the action being chosen right now.
    for (QAction* a : menu->actions()) menu->removeAction(a);
    // The menu's own action (its entry in the bar above) is one of its children too: it stays.
    for (QObject* child : menu->children())
        if (child != menu->menuAction() && (qobject_cast<QAction*>(child) || qobject_cast<QMenu*>(child)))
            child->deleteLater();

    for (const forms::ShownBar& s : popup.show(rt_)) {
        const forms::Bar& bar = *s.bar;
        if (bar.separator) {
            menu->addSeparator();
            continue;
        }
        Path at = path;
        at.push_back(key_of(bar));
        if (bar.submenu) {
            auto* sub = new QMenu(item_text(bar), menu);
            sub->setStyle(menu_style_);
            sub->setToolTipsVisible(true);
            style(sub->menuAction(), bar);
            sub->menuAction()->setEnabled(s.enabled);
            std::shared_ptr<forms::Popup> model = bar.submenu;
            QObject::connect(sub, &QMenu::aboutToShow, this, [this, sub, model, at] { fill(sub, *model, at); });
            menu->addMenu(sub);
            continue;
        }
        auto* a = new QAction(item_text(bar), menu);
        style(a, bar);
        a->setEnabled(s.enabled);
        if (!bar.heading) QObject::connect(a, &QAction::triggered, this, [this, at] { choose(at); });
        menu->addAction(a);
    }
}

void MenuBarView::choose(const Path& path) {
    std::vector<std::string_view> keys(path.begin(), path.end());
    try {
        model_.choose(rt_, keys);
    } catch (const forms::UserActionError&) {
        // Its condition changed since the popup showed.
        QApplication::beep();
    } catch (const std::exception& e) {
        if (on_error) on_error(e);
        else qWarning("%s", e.what());
    }
}

}  // namespace acc::qt
