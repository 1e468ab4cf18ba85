// Qt's rich-text editor as the HTML editors' editing widget.
#include "platform/qt/html_surface.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <map>

namespace acc::qt {

namespace {
// Takes a colour written as a decimal number with red in the lowest byte: "255" gives pure red,
// "16711680" (0xff0000) pure blue. Text that is no number, or too large a one, gives black instead
// of an exception.
QColor colour_of(const std::string& number) {
    unsigned long c = 0;
    try {
        c = std::stoul(number);
    } catch (const std::exception&) {
        c = 0;
    }
    return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff));
}
}  // namespace

HtmlSurface::HtmlSurface(forms::HtmlBox& box, QWidget* parent) : QTextEdit(parent), box_(&box) {
    setAcceptRichText(true);
    box_->set_surface(this);
}

// The box is told only when it still points here: another surface may have taken its place by now,
// and box_ is null once release_box has run.
HtmlSurface::~HtmlSurface() {
    // The document goes back to the control, which keeps it while no widget shows it.
    if (box_ && box_->surface() == this) box_->set_surface(nullptr);
}

void HtmlSurface::set_document(const std::string& html) { setHtml(QString::fromStdString(html)); }

std::string HtmlSurface::document() const { return toHtml().toStdString(); }

// Each character command sets just one property in f, so merging leaves the rest of the text's
// format alone. An unknown command does nothing.
void HtmlSurface::exec_command(const std::string& command, const std::string& value) {
    QTextCursor cur = textCursor();
    QTextCharFormat f;
    auto merge = [&] {
        cur.mergeCharFormat(f);
        mergeCurrentCharFormat(f);
    };
    // The toggles look at this one format, that of the character before the cursor, and give the
    // whole selection the opposite.
    const QTextCharFormat now = cur.charFormat();
    if (command == "bold") {
        f.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        merge();
    } else if (command == "italic") {
        f.setFontItalic(!now.fontItalic());
        merge();
    } else if (command == "underline") {
        f.setFontUnderline(!now.fontUnderline());
        merge();
    } else if (command == "strikethrough") {
        f.setFontStrikeOut(!now.fontStrikeOut());
        merge();
    } else if (command == "superscript" || command == "subscript") {
        // Giving the same command twice returns to the normal line; superscript over subscript
        // switches straight across.
        const auto a = command == "superscript" ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript;
        f.setVerticalAlignment(now.verticalAlignment() == a ? QTextCharFormat::AlignNormal : a);
        merge();
    } else if (command == "justifyLeft" || command == "justifyCenter" || command == "justifyRight") {
        setAlignment(command == "justifyLeft" ? Qt::AlignLeft : command == "justifyCenter" ? Qt::AlignHCenter : Qt::AlignRight);
    } else if (command == "insertOrderedList" || command == "insertUnorderedList") {
        cur.createList(command == "insertOrderedList" ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    } else if (command == "indent" || command == "outdent") {
        QTextBlockFormat b = cur.blockFormat();
        // A block at level 0 stays there when outdented.
        b.setIndent(std::max(0, b.indent() + (command == "indent" ? 1 : -1)));
        cur.setBlockFormat(b);
    } else if (command == "fontname") {
        f.setFontFamilies({QString::fromStdString(value)});
        merge();
    } else if (command == "fontsize") {
        f.setFontPointSize(QString::fromStdString(value).toDouble());
        merge();
    } else if (command == "backColor") {
        f.setBackground(colour_of(value));
        merge();
    } else if (command == "foreColor") {
        f.setForeground(colour_of(value));
        merge();
    } else if (command == "insertimage") {
        // Escaping keeps a quote or an ampersand in the image's name inside the src attribute.
        cur.insertHtml("<img src=\"" + QString::fromStdString(value).toHtmlEscaped() + "\">");
    } else if (command == "print") {
        print();
    }
}

void HtmlSurface::insert_html(const std::string& html) { textCursor().insertHtml(QString::fromStdString(html)); }

// Hides QTextEdit's own print, which therefore has to be called by its qualified name. Cancelling
// the dialog prints nothing.
void HtmlSurface::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) QTextEdit::print(&printer);
}

}  // namespace acc::qt
