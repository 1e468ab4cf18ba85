// Qt dialogs and desktop services behind the runtime's UiServices.
#include "platform/qt/qt_ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "platform/forms/keys.h"
#include "platform/qt/renderer.h"

namespace acc::qt {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon box_icon(Icon i) {
    switch (i) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The buttons of a set, in the order the default button counts them.
std::vector<QMessageBox::StandardButton> box_buttons(Buttons b) {
    switch (b) {
    case Buttons::Ok: return {QMessageBox::Ok};
    case Buttons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    // A value outside the named sets still yields one button, so the list is never empty and
    // message_box can index its first entry.
    return {QMessageBox::Ok};
}

// QMessageBox reports its standard buttons as plain ints. Anything not listed, such as NoButton,
// counts as Cancel.
Answer answer_of(int button) {
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

}  // namespace

// Both pointers are borrowed, not owned, so they must stay valid until another attach replaces
// them. Until the first call modal windows are only logged, and sizes and positions refer to the
// screen.
void QtUiServices::attach(FormRenderer* renderer, QWidget* area) {
    renderer_ = renderer;
    area_ = area;
}

// The modal widget comes first, so that a box opened from a modal window lies above that window
// and not behind it. With no active window and no area the result is null, and the dialog opens
// without a parent.
QWidget* QtUiServices::dialog_parent() const {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return area_ ? area_->window() : nullptr;
}

forms::Answer QtUiServices::message_box(const forms::Message& m) {
    QMessageBox box(dialog_parent());
    box.setIcon(box_icon(m.icon));
    box.setWindowTitle(qs(m.title));
    box.setText(qs(m.text));
    const auto buttons = box_buttons(m.buttons);
    for (auto b : buttons) box.addButton(b);
    // default_button counts from 1, the list from 0: for YesNoCancel, 2 becomes index 1, the No
    // button. A number outside the set, such as 0 or 5, falls back to the first button. The choice
    // goes by this list, not by the screen, where the platform's style may arrange the buttons
    // differently.
    const size_t def = m.default_button >= 1 && static_cast<size_t>(m.default_button) <= buttons.size()
                           ? static_cast<size_t>(m.default_button - 1)
                           : 0;
    box.setDefaultButton(buttons[def]);
    // Escape and the close box: Cancel where there is one, else the only button.
    if (buttons.size() == 1) box.setEscapeButton(buttons[0]);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No clicked button means the box was dismissed. A box with one button then gives that
    // button's answer, since the caller offered no other; a larger set gives Cancel.
    if (!clicked) return buttons.size() == 1 ? answer_of(buttons[0]) : Answer::Cancel;
    return answer_of(box.standardButton(clicked));
}

std::optional<std::string> QtUiServices::input_box(const std::string& prompt, const std::string& title,
                                                   const std::string& default_text) {
    bool ok = false;
    QString text = QInputDialog::getText(dialog_parent(), qs(title), qs(prompt), QLineEdit::Normal, qs(default_text), &ok);
    // The flag tells a cancelled box from one accepted with an empty line: the first gives
    // nullopt, the second an empty string.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

// With a renderer attached, the call blocks in its nested event loop while the window is open.
// Without one it logs a warning and returns at once, so the caller goes on as if the window had
// closed.
void QtUiServices::run_modal(forms::Runtime&, forms::Form& form) {
    if (renderer_) renderer_->run_modal(form);
    else qWarning("modal window %s opened with no renderer attached", form.name().c_str());
}

std::optional<int> QtUiServices::popup_menu(const std::vector<std::string>& captions) {
    QMenu menu(dialog_parent());
    std::vector<QAction*> actions;
    for (const auto& c : captions) actions.push_back(menu.addAction(qs(c)));
    QAction* chosen = menu.exec(QCursor::pos());
    // A menu dismissed without a choice gives a null action, which matches no entry. Comparing
    // actions rather than captions keeps two entries with the same text apart; the result counts
    // from 0.
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return static_cast<int>(i);
    return std::nullopt;
}

// The filter is handed on unchanged, so it must already be in Qt's filter syntax. A cancelled
// dialog gives an empty string, here and in put_file and get_folder.
std::string QtUiServices::get_file(const std::string& filter, const std::string& start_folder,
                                   const std::string& title) {
    return QFileDialog::getOpenFileName(dialog_parent(), qs(title), qs(start_folder), qs(filter)).toStdString();
}

std::string QtUiServices::put_file(const std::string& filter, const std::string& start_folder,
                                   const std::string& default_name, const std::string& title) {
    QString start = qs(start_folder);
    // Folder "/data" and name "a.csv" start the dialog at "/data/a.csv". Without a folder the name
    // stands alone, and a name that is already an absolute path is kept as it is.
    if (!default_name.empty()) start = start.isEmpty() ? qs(default_name) : QDir(start).filePath(qs(default_name));
    return QFileDialog::getSaveFileName(dialog_parent(), qs(title), start, qs(filter)).toStdString();
}

std::string QtUiServices::get_folder(const std::string& start_folder, const std::string& title) {
    return QFileDialog::getExistingDirectory(dialog_parent(), qs(title), qs(start_folder)).toStdString();
}

std::optional<forms::Colour> QtUiServices::get_colour(std::optional<forms::Colour> initial) {
    QColor start = Qt::white;
    // Red sits in the lowest byte, then green, then blue: 0xFF8000 is red 0, green 128, blue 255,
    // the reverse of the usual web order.
    if (initial) start = QColor(*initial & 0xff, (*initial >> 8) & 0xff, (*initial >> 16) & 0xff);
    QColor c = QColorDialog::getColor(start, dialog_parent());
    if (!c.isValid()) return std::nullopt;
    return forms::rgb(c.red(), c.green(), c.blue());
}

// Only the printer's name leaves this method; whatever else the user sets in the dialog goes away
// with the local QPrinter. A current name that is not set up here is ignored, and a cancelled
// dialog gives an empty string.
std::string QtUiServices::choose_printer(const std::string& current) {
    QPrinter printer;
    if (!current.empty()) {
        QPrinterInfo info = QPrinterInfo::printerInfo(qs(current));
        if (!info.isNull()) printer.setPrinterName(info.printerName());
    }
    QPrintDialog dialog(&printer, dialog_parent());
    if (dialog.exec() != QDialog::Accepted) return {};
    return printer.printerName().toStdString();
}

void QtUiServices::set_clipboard_text(const std::string& text) { QGuiApplication::clipboard()->setText(qs(text)); }

std::string QtUiServices::clipboard_text() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtUiServices::set_clipboard_html(const std::string& html, const std::string& text) {
    // Both forms travel in one object because each call to setMimeData replaces the whole
    // clipboard; set one after the other, the text would wipe out the HTML. The clipboard takes
    // ownership, so the object must not be deleted here.
    auto* data = new QMimeData;
    data->setHtml(qs(html));
    data->setText(qs(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool QtUiServices::shell_open(const std::string& target) {
    const QString t = qs(target);
    // Addresses with a scheme (https://, mailto:, tel:, skype:, file://) as they are; anything else is a path.
    QUrl url(t, QUrl::StrictMode);
    // A scheme of one letter is a Windows drive: "C:/docs/a.pdf" parses with the scheme "c" and
    // must go on as a path. Likewise "notes:old" has a scheme but neither "://" nor a listed name,
    // so it is a path too.
    const bool address = url.isValid() && url.scheme().size() > 1 &&
                         (t.contains(QStringLiteral("://")) || url.scheme() == QStringLiteral("mailto") ||
                          url.scheme() == QStringLiteral("tel") || url.scheme() == QStringLiteral("skype"));
    return QDesktopServices::openUrl(address ? url : QUrl::fromLocalFile(QDir::cleanPath(t)));
}

forms::Size QtUiServices::main_window_size() {
    if (area_) return {area_->width(), area_->height()};
    if (QScreen* s = QGuiApplication::primaryScreen()) return {s->availableSize().width(), s->availableSize().height()};
    return {};
}

forms::Point QtUiServices::mouse_position() {
    QPoint p = QCursor::pos();
    // Measured from the area's top left corner, so a pointer left of or above it gives negative
    // numbers: with the area at (200, 100), a pointer at (250, 90) becomes (50, -10).
    if (area_) p = area_->mapFromGlobal(p);
    return {p.x(), p.y()};
}

// Pending events are handled before this returns, user input included, so callers must expect
// windows and values to have changed.
void QtUiServices::process_events() { QCoreApplication::processEvents(); }

namespace {
// The keys pressed anywhere in the program while a window waits for one, in order.
class KeyCatcher : public QObject {
public:
    KeyCatcher(QEventLoop& loop, std::deque<int>& keys) : loop_(loop), keys_(keys) {}

protected:
    // Installed on the application, this sees an event before its receiver does. Returning true
    // swallows the key press, so it does not also type into the focused field.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // A modifier pressed alone does not end the wait; for Shift+A the A that follows does.
        if (k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control || k->key() == Qt::Key_Alt) return false;
        const QString t = k->text();
        int key = 0;  // a key with no character of its own
        // Printable ASCII gives its character code, so "a" is 97. Return, Tab and Escape carry
        // control characters below 32 and fall through to the named keys. F1, Ctrl+C and "é" stay
        // 0, which still counts as a key and ends the wait.
        if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() <= 126 &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            key = t[0].unicode();
        else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            key = forms::key::enter;
        else if (k->key() == Qt::Key_Tab)
            key = forms::key::tab;
        else if (k->key() == Qt::Key_Escape)
            key = forms::key::escape;
        keys_.push_back(key);
        loop_.quit();
        return true;
    }

private:
    QEventLoop& loop_;
    std::deque<int>& keys_;
};
}  // namespace

// A key left over from an earlier wait is returned at once; otherwise a nested loop runs until a
// key press or the timeout ends it. Other events are handled meanwhile, so the program's state may
// change during the call.
std::optional<int> QtUiServices::next_key(int wait_ms) {
    if (caught_keys_.empty()) {
        QEventLoop loop;
        // The catcher holds references to the loop and the queue, so the loop is declared first
        // and outlives it.
        KeyCatcher catcher(loop, caught_keys_);
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        qApp->installEventFilter(&catcher);
        timer.start(wait_ms);
        loop.exec();
        qApp->removeEventFilter(&catcher);
    }
    // Still empty means that the wait ended without a key. Otherwise one key is taken, and further
    // ones caught before the loop stopped remain for the next call.
    if (caught_keys_.empty()) return std::nullopt;
    const int key = caught_keys_.front();
    caught_keys_.pop_front();
    return key;
}

namespace {
// An empty face or a size of 0 keeps the application font's own, while bold, italic and underline
// are always taken from the request.
QFont font_of(const forms::FontSpec& wanted) {
    QFont f = QApplication::font();
    if (!wanted.face.empty()) f.setFamily(QString::fromStdString(wanted.face));
    if (wanted.points > 0) f.setPointSize(wanted.points);
    f.setBold(wanted.bold);
    f.setItalic(wanted.italic);
    f.setUnderline(wanted.underline);
    return f;
}
}  // namespace

std::vector<std::string> QtUiServices::font_families() {
    std::vector<std::string> out;
    for (const QString& f : QFontDatabase::families()) out.push_back(f.toStdString());
    return out;
}

forms::Size QtUiServices::text_extent(const forms::FontSpec& font, const std::string& text) {
    const QFontMetrics fm(font_of(font));
    // The text is measured as a single line. The height is the font's, not the text's, so an empty
    // text has width 0 but a full line's height.
    return forms::Size{fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

double QtUiServices::average_char_width(const std::string& face, int points) {
    forms::FontSpec wanted;
    wanted.face = face;
    wanted.points = points;
    // QFontMetrics gives this average in whole pixels, so the double carries no fraction.
    return QFontMetrics(font_of(wanted)).averageCharWidth();
}

bool QtUiServices::save_image(const forms::Control& c, const std::string& path) {
    // Null when no renderer is attached, the control's window has no view or the control has no
    // widget; the save is then refused.
    QWidget* w = renderer_ ? renderer_->outer_widget_of(c) : nullptr;
    if (!w || path.empty()) return false;
    // grab renders the widget and its children afresh, so windows lying over it do not show in the
    // picture.
    const QPixmap picture = w->grab();
    // A widget without any area gives a null picture. The format is PNG whatever the path's ending
    // says.
    return !picture.isNull() && picture.save(qs(path), "PNG");
}

}  // namespace acc::qt
