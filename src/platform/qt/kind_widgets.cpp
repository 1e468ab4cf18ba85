// The widget of each kind of control, and the signals that turn what the user does with
// it into the runtime's user actions.
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/control_kinds.h"
#include "platform/qt/form_view.h"
#include "platform/qt/html_surface.h"
#include "platform/qt/page_widget.h"
#include "platform/qt/shape_view.h"
#include "platform/qt/value_text.h"

namespace acc::qt {

namespace {

// A button the user clicks: its click goes to the runtime.
template <class W>
W* clicked_button(FormView& v, Control& c, Binding& b, QWidget* host) {
    // Shared by the check box and push button builders. The widget is both outer and inner of the
    // binding, and is returned so the caller can set what only its type has, as build_button does.
    auto* w = new W(host);
    b.outer = b.inner = w;
    Control* cp = &c;
    // The view is the connection's context object, so Qt drops the handler when either the widget
    // or the view goes. The captured control pointer has no such guard: the control must live as
    // long as the connection.
    QObject::connect(w, &W::clicked, &v, [&v, cp] {
        if (v.applying()) return;
        v.act(cp, [&] { return v.runtime().click(*cp); });
    });
    return w;
}

}  // namespace

// No signal is connected here, so a label sends nothing to the runtime.
bool build_label(FormView&, Control&, Binding& b, QWidget* host) {
    b.outer = b.inner = new QLabel(host);
    return true;
}

bool build_text_box(FormView& v, Control& c, Binding& b, QWidget* host) {
    auto* e = new QLineEdit(host);
    b.outer = b.inner = e;
    Control* cp = &c;
    // QLineEdit emits textEdited for the user's edits but not for setText, so this handler needs
    // no applying() test of its own.
    QObject::connect(e, &QLineEdit::textEdited, &v, [&v, cp, e] { v.typed(*cp, e); });
    return true;
}

bool build_edit_box(FormView&, Control&, Binding& b, QWidget* host) {
    auto* e = new QPlainTextEdit(host);
    // Tab moves the focus on to the next control instead of putting a tab character into the text.
    e->setTabChangesFocus(true);
    b.outer = b.inner = e;
    return true;
}

bool build_check_box(FormView& v, Control& c, Binding& b, QWidget* host) {
    clicked_button<QCheckBox>(v, c, b, host);
    return true;
}

bool build_combo_box(FormView& v, Control& c, Binding& b, QWidget* host) {
    auto* cb = new QComboBox(host);
    // Text entered by hand never becomes a new row, which would shift the rows against the model's
    // items() that the handler below indexes.
    cb->setInsertPolicy(QComboBox::NoInsert);
    b.outer = b.inner = cb;
    Control* cp = &c;
    // activated comes from a choice by the user, even of the row already current, and not from
    // setCurrentIndex.
    QObject::connect(cb, &QComboBox::activated, &v, [&v, cp](int i) {
        if (v.applying() || !v.form()) return;
        auto& combo = static_cast<forms::ComboBox&>(*cp);
        if (i < 0 || i >= static_cast<int>(combo.items().size())) return;
        const forms::ComboItem& item = combo.items()[i];
        // An item without a value of its own stands for its text: text "Paid" with a null value
        // chooses "Paid", with value 3 it chooses 3.
        Value value = item.value.is_null() ? Value(item.text) : item.value;
        v.act(cp, [&] { return v.runtime().choose_item(combo, value); });
    });
    return true;
}

bool build_option_group(FormView& v, Control& c, Binding& b, QWidget* host) {
    auto* box = new QGroupBox(host);
    new QVBoxLayout(box);
    b.outer = b.inner = box;
    b.group = new QButtonGroup(box);
    Control* cp = &c;
    // The button's id becomes the control's value as it is, with no shift by one as rows and pages
    // have below. Whatever adds buttons to the group must therefore give them the ids the model
    // expects.
    QObject::connect(b.group, &QButtonGroup::idClicked, &v, [&v, cp](int id) {
        if (v.applying()) return;
        v.act(cp, [&] { return v.runtime().set_value_as_user(*cp, Value(id)); });
    });
    return true;
}

// A list view with one header (the list's heading) over its rows.
bool build_list_box(FormView& v, Control& c, Binding& b, QWidget* host) {
    auto* list = new QTreeWidget(host);
    const QFont fixed = list_font();
    list->setFont(fixed);
    list->header()->setFont(fixed);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    // This and the next setting make the tree a flat list: no branch marks and nothing to fold.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setHeaderHidden(true);
    b.outer = b.inner = list;
    Control* cp = &c;
    // Single selection follows the current item, so the arrow keys select as well as the mouse.
    // Lists with multiple selection are left to the itemClicked handler below.
    QObject::connect(list, &QTreeWidget::currentItemChanged, &v, [&v, cp, list](QTreeWidgetItem* item) {
        auto& lb = static_cast<forms::ListBox&>(*cp);
        const int row = item ? list->indexOfTopLevelItem(item) : -1;
        // Rows count from 0 in Qt and from 1 in the model: row 0 is list_index 1. No current item
        // gives row -1 and is dropped, and so is a row the model has already selected.
        if (v.applying() || !v.form() || lb.multi_select() || row < 0 || row + 1 == lb.list_index()) return;
        v.act(cp, [&] { return v.runtime().select_row(lb, row + 1); });
    });
    // itemClicked also fires on the row that is already current, which currentItemChanged does
    // not, so repeated clicks on one row of a multiple selection each reach select_row.
    QObject::connect(list, &QTreeWidget::itemClicked, &v, [&v, cp, list](QTreeWidgetItem* item) {
        auto& lb = static_cast<forms::ListBox&>(*cp);
        if (v.applying() || !v.form() || !lb.multi_select()) return;
        int row = list->indexOfTopLevelItem(item);
        v.act(cp, [&] { return v.runtime().select_row(lb, row + 1); });
    });
    return true;
}

bool build_grid(FormView& v, Control& c, Binding& b, QWidget* host) {
    auto* t = new QTableWidget(host);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    b.outer = b.inner = t;
    Control* cp = &c;
    QObject::connect(t, &QTableWidget::currentCellChanged, &v, [&v, cp](int row, int col, int, int) {
        auto& g = static_cast<forms::Grid&>(*cp);
        if (v.applying() || !v.form() || row < 0 || col < 0) return;
        // The cell the model already holds as active is not selected again. Qt's row 2, column 0
        // is the model's row 3, column 1.
        if (g.active_row() == row + 1 && g.active_column() == col + 1) return;
        v.act(cp, [&] { return v.runtime().select_cell(g, row + 1, col + 1); });
    });
    // A left click on a cell (pressed and let go on it) is the grid's click, after the
    // move of the current cell that its press made.
    QObject::connect(t, &QTableWidget::cellClicked, &v, [&v, cp](int row, int col) {
        auto& g = static_cast<forms::Grid&>(*cp);
        if (v.applying() || !v.form() || row < 0 || col < 0) return;
        v.act(cp, [&] { return v.runtime().click(g); });
    });
    // itemChanged fires for changes made by code as well as by the user, so the applying() test is
    // what keeps the view's own writes from coming back as user input.
    QObject::connect(t, &QTableWidget::itemChanged, &v, [&v, cp](QTableWidgetItem* item) {
        auto& g = static_cast<forms::Grid&>(*cp);
        if (v.applying() || !v.form()) return;
        int row = item->row() + 1, col = item->column() + 1;
        // Checked before g.cell() reads the model, since the widget may have cells that the model
        // does not.
        if (row > g.row_count() || col > static_cast<int>(g.columns().size())) return;
        auto value = parse_typed(item->text(), g.cell(row, col), v.date_format());
        // Text that does not parse never reaches set_cell_as_user; the control is applied again
        // from the model instead.
        if (!value) {
            QApplication::beep();
            v.apply(*cp);
            return;
        }
        v.act(cp, [&] { return v.runtime().set_cell_as_user(g, row, col, *value); });
    });
    return true;
}

bool build_button(FormView& v, Control& c, Binding& b, QWidget* host) {
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would then press
    // the one with the focus.
    clicked_button<QPushButton>(v, c, b, host)->setAutoDefault(false);
    return true;
}

bool build_page_frame(FormView& v, Control& c, Binding& b, QWidget* host) {
    auto* tabs = new QTabWidget(host);
    // Every tab whole in its bar: the frame is at least as wide as its tabs, never scrolled.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    b.outer = b.inner = tabs;
    // The pages of a frame share one size, that of the largest page's controls: a page
    // with little on it keeps its controls where they stand rather than spreading them
    // over the room the other pages need.
    QSize pages;
    // The size reaches the furthest right and bottom edges over all pages. With one control at
    // left 10, width 100 and another page's at left 40, width 200, the width is 240. A negative
    // width or height counts as 0.
    for (const auto& k : c.children())
        if (k->kind() == ControlKind::Page)
            for (const auto& x : k->children())
                if (placed(*x)) pages = pages.expandedTo(QSize(x->left() + std::max(x->width(), 0), x->top() + std::max(x->height(), 0)));
    for (const auto& k : c.children()) {
        if (k->kind() != ControlKind::Page) continue;
        Binding& pb = v.binding(*k);
        pb.parent = &c;
        // Made without a parent: addTab below hands the page to the tab widget, which then owns
        // it.
        auto* page = new QWidget;
        pb.outer = pb.inner = page;
        pb.tabs = tabs;
        v.build_children(page, k->children(), pages, nullptr);
        tabs->addTab(page, QString());
        v.adopt_widgets(page, k.get());
        v.apply(*k);
    }
    // A frame of one page without a caption is a plain drawing area: no tab, no border.
    if (auto& pf = static_cast<forms::PageFrame&>(c); pf.page_count() == 1 && pf.page(1).caption().empty()) {
        tabs->tabBar()->hide();
        tabs->setDocumentMode(true);
    }
    Control* cp = &c;
    // Connected only after the pages are in, because adding the first tab already emits
    // currentChanged. Tab 0 is page 1, and -1 means no tab is current.
    QObject::connect(tabs, &QTabWidget::currentChanged, &v, [&v, cp](int i) {
        auto& pf = static_cast<forms::PageFrame&>(*cp);
        if (v.applying() || !v.form() || i < 0 || i + 1 == pf.active_page()) return;
        v.act(cp, [&] { return v.runtime().activate_page(pf, i + 1); });
    });
    return true;
}

bool build_container(FormView& v, Control& c, Binding& b, QWidget* host) {
    auto* box = new QWidget(host);
    b.outer = b.inner = box;
    // Negative sizes are raised to 0 before they are passed on as the room for the children.
    v.build_children(box, c.children(), QSize(std::max(c.width(), 0), std::max(c.height(), 0)), nullptr);
    return true;
}

bool build_image(FormView&, Control&, Binding& b, QWidget* host) {
    auto* l = new QLabel(host);
    l->setAlignment(Qt::AlignCenter);
    b.outer = b.inner = l;
    return true;
}

bool build_html_box(FormView&, Control& c, Binding& b, QWidget* host) {
    b.outer = b.inner = new HtmlSurface(static_cast<forms::HtmlBox&>(c), host);
    return true;
}

bool build_page_view(FormView&, Control& c, Binding& b, QWidget* host) {
    b.outer = b.inner = new PageWidget(static_cast<forms::PageView&>(c), host);
    return true;
}

bool build_shape(FormView&, Control&, Binding& b, QWidget* host) {
    b.outer = b.inner = new ShapeView(host);
    return true;
}

// A timer has no widget: a Qt timer fires it.
bool build_timer(FormView& v, Control& c, Binding& b, QWidget*) {
    // The view owns the timer. It is neither given an interval nor started here.
    b.timer = new QTimer(&v);
    Control* cp = &c;
    QObject::connect(b.timer, &QTimer::timeout, &v, [&v, cp] {
        if (!v.form()) return;
        // The action is run with no control, unlike the handlers above, and a tick is not held
        // back by applying(), only by the lack of a form.
        v.act(nullptr, [&] { return v.runtime().fire_timer(static_cast<forms::Timer&>(*cp)); });
    });
    // False tells the caller that the binding got no widget; the other builders return true.
    return false;
}

}  // namespace acc::qt
