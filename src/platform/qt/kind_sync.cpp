// A control's state put into its widget: what every kind has in common (visibility,
// place, colours, font), then each kind's own (control_kinds.h).
#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QCompleter>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVariant>

#include "platform/forms/menu.h"
#include "platform/qt/control_kinds.h"
#include "platform/qt/form_view.h"
#include "platform/qt/page_widget.h"
#include "platform/qt/shape_view.h"
#include "platform/qt/value_text.h"

namespace acc::qt {

namespace {

// The down arrow, which Qt has no standard cursor for: a black arrow with a white edge
// pointing down, its tip the hot spot.
QCursor down_arrow_cursor() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the pixmap before
        // the cursor is made from it.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::white);
        p.setBrush(Qt::black);
        // The shaft runs from y 0 to 8 between x 6 and 9, the head from x 2 to 13 down to (7, 15),
        // the point given to QCursor as the hot spot. Move one and the other must follow.
        const QPoint arrow[] = {{6, 0}, {9, 0}, {9, 8}, {13, 8}, {7, 15}, {2, 8}, {6, 8}};
        p.drawPolygon(arrow, 7);
    }
    return QCursor(pm, 7, 15);
}

// Shows the control's pointer over its widget. The widget's own cursor (the text cursor
// of an input), or none, is kept while another is shown and comes back with the arrow.
void show_pointer(QWidget& w, forms::Pointer p) {
    // Name of the dynamic property that holds the widget's own cursor while another is shown: a
    // cursor, or false when it had none. No property means that nothing was replaced.
    static const char* const own = "acc_own_cursor";
    if (p == forms::Pointer::normal) {
        const QVariant kept = w.property(own);
        if (!kept.isValid()) return;
        if (kept.canConvert<QCursor>() && kept.userType() == QMetaType::QCursor) w.setCursor(kept.value<QCursor>());
        else w.unsetCursor();
        // An invalid value removes the property, so that the next special pointer saves the
        // widget's cursor afresh.
        w.setProperty(own, QVariant());
        return;
    }
    // Saved only on the first change. Going from the hand to the up arrow finds the property set
    // and so does not save the hand as the widget's own cursor.
    if (!w.property(own).isValid())
        w.setProperty(own, w.testAttribute(Qt::WA_SetCursor) ? QVariant::fromValue(w.cursor()) : QVariant(false));
    switch (p) {
    case forms::Pointer::normal: return;
    case forms::Pointer::hand: w.setCursor(Qt::PointingHandCursor); return;
    case forms::Pointer::up_arrow: w.setCursor(Qt::UpArrowCursor); return;
    case forms::Pointer::down_arrow: {
        static const QCursor down = down_arrow_cursor();
        w.setCursor(down);
        return;
    }
    }
}

}  // namespace

// Puts the whole state of one control into its widget; a control without a binding is passed over.
// The blocker silences just the inner widget, so applying_ is raised as well: handlers of its
// child widgets can ask applying() and tell these changes from the user's. It is a counter because
// one apply may run inside another. A binding without an inner widget, such as a timer's, skips
// apply_common, which needs both widgets.
void FormView::apply(Control& c) {
    auto it = bind_.find(&c);
    if (it == bind_.end()) return;
    Binding& b = it->second;
    ++r_.applying_;
    if (b.inner) {
        QSignalBlocker block(b.inner);
        apply_common(c, b);
        kind_ops(c.kind()).sync(*this, c, b);
    } else {
        kind_ops(c.kind()).sync(*this, c, b);
    }
    --r_.applying_;
}

void FormView::apply_common(Control& c, Binding& b) {
    // A page is shown, enabled and named through its tab, not through its own widget; colours and
    // font below are set on its inner widget as for other kinds.
    if (c.kind() == ControlKind::Page && b.tabs) {
        int i = b.tabs->indexOf(b.outer);
        b.tabs->setTabVisible(i, c.visible());
        b.tabs->setTabEnabled(i, c.enabled());
        b.tabs->setTabText(i, qs(c.caption()));
        b.tabs->setTabToolTip(i, qs(c.tool_tip()));
    } else {
        // A label whose text the list after it already shows as its header stays hidden even while
        // the control counts as visible.
        b.outer->setVisible(c.visible() && !b.repeats_heading);
        // This comes before the kind's own sync, which may go on to disable a read-only control.
        b.outer->setEnabled(c.enabled());
        b.outer->setToolTip(qs(c.tool_tip()));
        show_pointer(*b.inner, c.pointer());
        // A control that takes files dragged in from outside: every widget of it.
        if (c.accepts_files() && !b.outer->acceptDrops()) {
            b.outer->setAcceptDrops(true);
            for (QWidget* w : b.outer->findChildren<QWidget*>()) w->setAcceptDrops(true);
        }
        // Only a control with a position, in a layout that places by design rectangles, is moved;
        // in rows the layout decides.
        if (b.placed_in && placed(c)) b.placed_in->move(b.outer, design_rect(c, b));
    }
    // Colours: the back colour is also the mandatory colour of required inputs.
    QPalette p;
    // Inputs paint their ground with Base, plain widgets with Window and buttons with Button, so
    // the one colour goes into all three. Roles not set in p are still inherited.
    if (c.back_colour()) {
        const QColor col = to_qcolor(*c.back_colour());
        p.setColor(QPalette::Base, col);
        p.setColor(QPalette::Window, col);
        p.setColor(QPalette::Button, col);
    }
    if (c.fore_colour()) {
        const QColor col = to_qcolor(*c.fore_colour());
        p.setColor(QPalette::Text, col);
        p.setColor(QPalette::WindowText, col);
        p.setColor(QPalette::ButtonText, col);
    }
    if (c.back_colour() || c.fore_colour()) {
        b.inner->setPalette(p);
        // (A shape fills itself; a transparent label shows what lies below.)
        const bool fills = c.kind() != ControlKind::TextBox && c.kind() != ControlKind::Shape &&
                           !(c.kind() == ControlKind::Label && static_cast<forms::Label&>(c).transparent());
        // With only a text colour set nothing is filled. A text box is left out because it paints
        // its ground from Base itself.
        b.inner->setAutoFillBackground(c.back_colour().has_value() && fills);
    } else if (b.inner->testAttribute(Qt::WA_SetPalette)) {
        // Reached when both colours are gone but a palette set earlier remains: an empty palette
        // lets the widget inherit again.
        b.inner->setPalette(QPalette());
        b.inner->setAutoFillBackground(false);
    }
    // The WA_SetFont test also brings in a widget that was given a font earlier, so that a control
    // that loses its bold or its size gets the plain font back.
    if (c.font_bold() || c.font_italic() || c.font_underline() || c.font_size() > 0 || !c.font_name().empty() ||
        b.inner->testAttribute(Qt::WA_SetFont)) {
        b.inner->setFont(drawn_font(c, font_scale_));
        // A list's heading in its rows' font.
        if (auto* tree = qobject_cast<QTreeView*>(b.inner)) tree->header()->setFont(b.inner->font());
    }
}

// ---- Each kind

namespace {

// A list row's fields: split at tabs when it has any, else cut at the column widths
// (characters), else the whole row.
QStringList split_fields(const QString& row, const std::vector<int>& widths, bool tabs) {
    // With widths 5, 3, 4 the row "ab   cd efgh" is cut at 0, 5 and 8 into "ab", "cd" and "efgh".
    // Cutting by widths always gives as many fields as there are widths, empty ones where the row
    // is too short; the last field takes all that is left, however long.
    if (tabs) return row.split('\t');
    if (widths.size() < 2) return {row};
    QStringList out;
    int at = 0;
    for (size_t k = 0; k < widths.size(); ++k) {
        if (at >= row.size()) {
            out << QString();
            continue;
        }
        const bool last = k + 1 == widths.size();
        out << (last ? row.mid(at) : row.mid(at, widths[k])).trimmed();
        at += widths[k];
    }
    return out;
}


}  // namespace

void sync_label(FormView&, Control& c, Binding& b) {
    auto* l = static_cast<QLabel*>(b.inner);
    // Qt reads an ampersand as a shortcut mark only in a label that has a buddy; other labels
    // would show it, so they get the plain caption.
    l->setText(b.buddy ? qs(c.caption()) : qs(forms::plain_caption(c.caption())));
}

void sync_text_box(FormView& v, Control& c, Binding& b) {
    auto& tb = static_cast<forms::TextBox&>(c);
    auto* e = static_cast<QLineEdit*>(b.inner);
    // b.shown records what the renderer itself put in, which lets later code compare it with what
    // the line holds.
    b.shown = tb.shown_blank() ? QString() : display_text(c.value(), v.date_format());
    // Setting the text moves the caret to the end and clears the undo history, so equal text is
    // left alone.
    if (e->text() != b.shown) e->setText(b.shown);
    e->setMaxLength(tb.max_length() > 0 ? tb.max_length() : 32767);
    e->setEchoMode(tb.password() ? QLineEdit::Password : QLineEdit::Normal);
    e->setReadOnly(c.read_only());
    e->setAlignment(c.value().kind() == Value::Kind::Number || c.value().kind() == Value::Kind::Integer
                        ? Qt::AlignRight | Qt::AlignVCenter
                        : Qt::AlignLeft | Qt::AlignVCenter);
    // Remembered entries: offered under the line as the user types, those beginning with
    // the typed text whatever its case; choosing one is typing it. A box made read-only
    // offers none (an open list closes).
    static const std::vector<std::string> none;
    // A static empty list, because offered is a reference and must not refer to a temporary.
    const std::vector<std::string>& offered = c.read_only() ? none : tb.suggestions();
    if (offered != b.cache) {
        b.cache = offered;
        if (b.cache.empty()) {
            // (The line edit lets go of a completer it owns itself.)
            if (QPointer<QCompleter> old = e->completer()) {
                e->setCompleter(nullptr);
                if (old) old->deleteLater();
            }
        } else {
            QStringList entries;
            for (const std::string& s : b.cache) entries << qs(s);
            // The completer is made once and then only given new entries; making it each time
            // would connect its signal again and again.
            QCompleter* comp = e->completer();
            if (!comp) {
                comp = new QCompleter(e);
                comp->setModel(new QStringListModel(comp));
                comp->setCaseSensitivity(Qt::CaseInsensitive);
                comp->setFilterMode(Qt::MatchStartsWith);
                comp->setCompletionMode(QCompleter::PopupCompletion);
                e->setCompleter(comp);
                // The view is the connection's context, so the connection ends with it. The
                // completer is a child of the line edit, so e outlives it. The chosen text is put
                // in first because typed works on the line edit.
                QObject::connect(comp, qOverload<const QString&>(&QCompleter::activated), &v,
                                 [&v, cp = &c, e](const QString& chosen) {
                                     if (e->text() != chosen) e->setText(chosen);
                                     v.typed(*cp, e);
                                 });
            }
            // The cast holds because the only completer set here gets a QStringListModel.
            static_cast<QStringListModel*>(comp->model())->setStringList(entries);
        }
    }
}

void sync_edit_box(FormView& v, Control& c, Binding& b) {
    auto* e = static_cast<QPlainTextEdit*>(b.inner);
    b.shown = display_text(c.value(), v.date_format());
    // As with the text box, rewriting equal text would lose the caret's place and the undo
    // history.
    if (e->toPlainText() != b.shown) e->setPlainText(b.shown);
    e->setReadOnly(c.read_only());
}

void sync_check_box(FormView&, Control& c, Binding& b) {
    auto* cb = static_cast<QCheckBox*>(b.inner);
    cb->setText(qs(c.caption()));
    cb->setChecked(static_cast<forms::CheckBox&>(c).checked());
    // A Qt check box has no read-only state, so it is disabled instead.
    if (c.read_only()) cb->setEnabled(false);
}

void sync_combo_box(FormView& v, Control& c, Binding& b) {
    auto& combo = static_cast<forms::ComboBox&>(c);
    auto* cb = static_cast<QComboBox*>(b.inner);
    std::vector<std::string> texts;
    for (const auto& it : combo.items()) texts.push_back(it.text);
    if (texts != b.cache) {
        cb->clear();
        for (const auto& t : texts) cb->addItem(qs(t));
        // The list it drops shows every item whole, however narrow the box.
        int widest = 0;
        for (const auto& t : texts) widest = std::max(widest, cb->fontMetrics().horizontalAdvance(qs(t)));
        // Room for the widest item plus two scroll bar widths and 8 pixels: 120 wide with a bar of
        // 16 gives 160.
        cb->view()->setMinimumWidth(widest + 2 * cb->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
        b.cache = std::move(texts);
        if (cb->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
            // The width it keeps is measured again from the new items.
            cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            cb->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        }
    }
    if (cb->isEditable() != combo.editable()) {
        cb->setEditable(combo.editable());
        // setEditable makes a new line edit inside the box, so the box's widgets are adopted again
        // for this control.
        if (combo.editable()) v.adopt_widgets(cb, &c);
    }
    // The control counts its items from 1 with 0 for none; Qt counts from 0 with -1 for none.
    cb->setCurrentIndex(combo.list_index() - 1);
    if (combo.editable()) {
        // With no item chosen, an editable box may hold a value that is not in its list; it is
        // shown from the control's value. This must follow setCurrentIndex, which replaces the
        // edit text.
        b.shown = combo.list_index() > 0 ? cb->currentText() : display_text(c.value(), v.date_format());
        cb->setEditText(b.shown);
    }
    if (c.read_only()) cb->setEnabled(false);
}

void sync_option_group(FormView& v, Control& c, Binding& b) {
    auto& og = static_cast<forms::OptionGroup&>(c);
    auto* box = static_cast<QGroupBox*>(b.inner);
    box->setTitle(qs(c.caption()));
    if (og.options() != b.cache) {
        // buttons() returns a list of its own, so buttons can leave the group during the loop.
        // They are hidden at once but deleted later, since this may run from a signal of one of
        // them.
        for (QAbstractButton* old : b.group->buttons()) {
            b.group->removeButton(old);
            old->hide();
            old->deleteLater();
        }
        // The options stand one under the other, or side by side where the group is
        // too low for that.
        const QFontMetrics fm(box->font());
        const int n = static_cast<int>(og.options().size());
        // Three options in a font 16 high need 3 * 22 + 8 = 74 pixels. A group 40 high at fit 1.5
        // has 60, so they stand side by side; at fit 2 it has 80 and they are stacked.
        const bool across = placed(c) && c.height() > 0 && c.height() * v.fit() < n * (fm.height() + 6) + 8;
        // Qt does not let a widget take a second layout, so the old one goes before the new one is
        // made.
        delete box->layout();
        QBoxLayout* l = across ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
        l->setContentsMargins(8, c.caption().empty() ? 4 : fm.height() + 2, 8, 4);
        l->setSpacing(across ? 16 : 2);
        // Button ids count from 1, matching the option numbers the control holds as its value.
        int id = 1;
        for (const auto& o : og.options()) {
            auto* rb = new QRadioButton(qs(o), box);
            l->addWidget(rb);
            b.group->addButton(rb, id++);
        }
        if (across) l->addStretch(1);
        b.cache = og.options();
        v.adopt_widgets(box, &c);
    }
    // A value that is not an integer becomes 0, which is no button's id, so no option is checked.
    const int chosen = c.value().kind() == Value::Kind::Integer ? static_cast<int>(c.value().integer()) : 0;
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is off
    // while the buttons are set; otherwise "none chosen" could not be shown.
    b.group->setExclusive(false);
    for (QAbstractButton* rb : b.group->buttons()) {
        // The blocker in apply covers the group box only; each radio button needs its own.
        QSignalBlocker block(rb);
        rb->setChecked(b.group->id(rb) == chosen);
    }
    b.group->setExclusive(true);
    if (c.read_only())
        for (QAbstractButton* rb : b.group->buttons()) rb->setEnabled(false);
}

void sync_list_box(FormView&, Control& c, Binding& b) {
    auto& lb = static_cast<forms::ListBox&>(c);
    auto* list = static_cast<QTreeWidget*>(b.inner);
    std::vector<std::string> rows;
    rows.reserve(lb.rows().size());
    // A single tab in the heading or in one row is enough to show the whole list in columns.
    bool tabs = lb.heading().find('\t') != std::string::npos;
    for (int n = 1; n <= lb.row_count(); ++n) {
        rows.push_back(lb.visible_text(n));
        tabs = tabs || rows.back().find('\t') != std::string::npos;
    }
    // Rows of tab-separated fields are shown in columns, others as one column of fixed-pitch text.
    const std::vector<int> no_widths;
    const std::vector<int>& widths = tabs ? lb.column_widths() : no_widths;
    // The widths cut only a heading without tabs above rows that have them; the rows themselves
    // are split at their tabs.
    const QStringList head = split_fields(qs(lb.heading()), widths, tabs && lb.heading().find('\t') != std::string::npos);
    int cols = static_cast<int>(head.size());
    size_t longest = static_cast<size_t>(heading_width(lb));
    for (const auto& r : rows) {
        // A row with three tabs has four fields, so the list may get more columns than its heading
        // names; the missing headings are filled with empty text below.
        if (tabs) cols = std::max(cols, static_cast<int>(std::count(r.begin(), r.end(), '\t')) + 1);
        // Counted in bytes, so a row with characters beyond ASCII gets somewhat more room than it
        // needs.
        longest = std::max(longest, r.size());
    }
    if (list->columnCount() != cols) list->setColumnCount(cols);
    QStringList labels = head;
    while (labels.size() < cols) labels << QString();
    // The header is set again only when its first label, its column count or the heading
    // remembered in b.shown differs.
    if (list->headerItem()->text(0) != labels.value(0) || list->columnCount() != labels.size() ||
        b.shown != qs(lb.heading()))
        list->setHeaderLabels(labels);
    b.shown = qs(lb.heading());
    list->setHeaderHidden(lb.heading().empty());
    // (A fixed-pitch character is a fraction of a pixel wider than its rounded width:
    // rounded down, a long row would lose its last characters.)
    const double char_w = QFontMetricsF(list->font()).horizontalAdvance(QChar('X'));
    // At 7.2 pixels a character, 40 characters take 288 pixels, where a rounded 7 would give 280
    // and cut off the last one.
    auto chars = [&](size_t n) { return static_cast<int>(std::ceil(static_cast<double>(n) * char_w)); };
    // A single column is as wide as the longest line. With several, each gets its width plus one
    // character, except the last, which is given none here.
    if (cols == 1) list->setColumnWidth(0, chars(longest) + 12);
    else
        for (int k = 0; k + 1 < cols && k < static_cast<int>(widths.size()); ++k)
            list->setColumnWidth(k, chars(static_cast<size_t>(widths[static_cast<size_t>(k)] + 1)) + 8);
    // Writes every column: value() returns empty text for a missing field, which clears what an
    // earlier, longer row left there.
    auto fill = [&](QTreeWidgetItem* item, const std::string& row) {
        const QStringList fields = split_fields(qs(row), widths, tabs);
        for (int k = 0; k < cols; ++k) item->setText(k, fields.value(k));
    };
    // Entry i of the cache describes top-level item i, so only differences touch the widget. Going
    // from 5 rows to 3 compares three and removes two from the end; going from 5 to 7 compares
    // five and appends two. Anything else that adds or removes items must keep the cache in step.
    const size_t keep = std::min(rows.size(), b.cache.size());
    for (size_t i = 0; i < keep; ++i)
        if (rows[i] != b.cache[i]) fill(list->topLevelItem(static_cast<int>(i)), rows[i]);
    while (list->topLevelItemCount() > static_cast<int>(rows.size()))
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    for (size_t i = keep; i < rows.size(); ++i) fill(new QTreeWidgetItem(list), rows[i]);
    b.cache = std::move(rows);
    list->setSelectionMode(lb.multi_select() ? QAbstractItemView::MultiSelection
                                             : QAbstractItemView::SingleSelection);
    // Making an item current can also select it, so the loop that sets each row's selection in a
    // multi-select list has to come after this.
    list->setCurrentItem(lb.list_index() > 0 ? list->topLevelItem(lb.list_index() - 1) : nullptr);
    if (lb.multi_select())
        for (int n = 1; n <= lb.row_count(); ++n) list->topLevelItem(n - 1)->setSelected(lb.selected(n));
    // Comes last, because making an item current may scroll the list. A top row outside the list
    // leaves the scroll position as it is.
    if (lb.top_index() >= 1 && lb.top_index() <= list->topLevelItemCount())
        list->scrollToItem(list->topLevelItem(lb.top_index() - 1), QAbstractItemView::PositionAtTop);
}

void sync_grid(FormView& v, Control& c, Binding& b) {
    auto& g = static_cast<forms::Grid&>(c);
    auto* t = static_cast<QTableWidget*>(b.inner);
    const int cols = static_cast<int>(g.columns().size());
    if (t->columnCount() != cols) t->setColumnCount(cols);
    const int char_w = t->fontMetrics().averageCharWidth();
    for (int k = 0; k < cols; ++k) {
        const forms::GridColumn& col = g.columns()[k];
        if (!t->horizontalHeaderItem(k) || t->horizontalHeaderItem(k)->text() != qs(col.header))
            t->setHorizontalHeaderItem(k, new QTableWidgetItem(qs(col.header)));
        // As wide as its characters, and never narrower than its heading.
        t->setColumnWidth(k, std::max(std::max(col.width, 1) * char_w + 8, t->horizontalHeader()->sectionSizeHint(k)));
    }
    if (t->rowCount() != g.row_count()) t->setRowCount(g.row_count());
    for (int r = 0; r < g.row_count(); ++r)
        for (int k = 0; k < cols; ++k) {
            // The grid counts rows and columns from 1, the table from 0.
            const QString text = display_text(g.cell(r + 1, k + 1), v.date_format());
            QTableWidgetItem* item = t->item(r, k);
            // A cell never filled has no item yet; the table owns the one given to it.
            if (!item) t->setItem(r, k, item = new QTableWidgetItem);
            if (item->text() != text) item->setText(text);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // A cell can be edited only when neither the grid nor its column is read-only.
            if (!c.read_only() && !g.columns()[k].read_only) flags |= Qt::ItemIsEditable;
            if (item->flags() != flags) item->setFlags(flags);
            // The colour functions are optional, are asked for each cell with the row counted from
            // 1, and may return nothing; an empty brush then brings back the view's own colour.
            const auto fore = g.dynamic_fore_colour ? g.dynamic_fore_colour(r + 1) : std::nullopt;
            const auto back = g.dynamic_back_colour ? g.dynamic_back_colour(r + 1) : std::nullopt;
            item->setForeground(fore ? QBrush(to_qcolor(*fore)) : QBrush());
            item->setBackground(back ? QBrush(to_qcolor(*back)) : QBrush());
        }
    t->setShowGrid(g.grid_lines());
    t->setSelectionMode(g.highlight() ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    // With no active row or column the table keeps its current cell.
    if (g.active_row() > 0 && g.active_column() > 0) t->setCurrentCell(g.active_row() - 1, g.active_column() - 1);
}

void sync_button(FormView&, Control& c, Binding& b) {
    auto& btn = static_cast<forms::Button&>(c);
    auto* pb = static_cast<QPushButton*>(b.inner);
    pb->setText(qs(c.caption()));
    pb->setDefault(btn.is_default());
    // A picture that is not named or not found takes away any icon shown before.
    if (!btn.picture().empty() && QFileInfo::exists(qs(btn.picture()))) pb->setIcon(QIcon(qs(btn.picture())));
    else pb->setIcon(QIcon());
}

void sync_page_frame(FormView&, Control& c, Binding& b) {
    auto& pf = static_cast<forms::PageFrame&>(c);
    auto* tabs = static_cast<QTabWidget*>(b.inner);
    tabs->setCurrentIndex(pf.active_page() - 1);
    // isVisibleTo asks whether the bar would show if its tab widget did, so the test also holds
    // before the window is on screen. The style sheet is thus touched only on a change.
    if (tabs->tabBar()->isVisibleTo(tabs) != pf.tabs()) {
        // Without tabs the page fills the frame, without a border of its own.
        tabs->tabBar()->setVisible(pf.tabs());
        tabs->setStyleSheet(pf.tabs() ? QString() : QStringLiteral("QTabWidget::pane { border: 0; margin: 0; padding: 0; }"));
    }
}

void sync_image(FormView&, Control& c, Binding& b) {
    auto& img = static_cast<forms::Image&>(c);
    auto* l = static_cast<QLabel*>(b.inner);
    l->setScaledContents(img.stretch());
    // An empty name sets an empty pixmap, which clears the picture shown before.
    l->setPixmap(img.picture().empty() ? QPixmap() : QPixmap(qs(img.picture())));
}

void sync_timer(FormView&, Control& c, Binding& b) {
    auto& t = static_cast<forms::Timer&>(c);
    if (t.enabled() && t.interval() > 0) {
        // start() begins the countdown anew, so a running timer with the right interval is left
        // alone: a timer of 1000 ms synced every 500 ms would otherwise never fire. An interval of
        // 0 stops it, where Qt would fire as often as it can.
        if (!b.timer->isActive() || b.timer->interval() != t.interval()) b.timer->start(t.interval());
    } else {
        b.timer->stop();
    }
}

void sync_html_box(FormView&, Control& c, Binding& b) {
    auto& box = static_cast<forms::HtmlBox&>(c);
    // Only the right to edit is synced; the document itself goes through the surface the box
    // holds.
    static_cast<QTextEdit*>(b.inner)->setReadOnly(!box.design_mode() || !box.enabled());
}

void sync_page_view(FormView&, Control&, Binding& b) {
    static_cast<PageWidget*>(b.inner)->refresh();
}

void sync_shape(FormView& v, Control& c, Binding& b) {
    // The look is worked out at the window's fit factor, so a shape has to be synced again when
    // that factor changes.
    static_cast<ShapeView*>(b.inner)->set_look(look_of(static_cast<forms::Shape&>(c), v.fit()));
}

// For kinds that need no more than apply_common gives them.
void sync_nothing(FormView&, Control&, Binding&) {}

}  // namespace acc::qt
