// Drawing of text documents and of drawn (layout) documents on Qt paged devices: the PDF
// writer and the printer share one painter routine for each, and a drawn page is drawn by
// `draw_page`, which the renderer's page view uses too. A process without a Qt GUI
// application (command-line runs, tests) gets an off-screen one, which the font machinery
// needs.
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>

#include "platform/qt/drawn_painter.h"
#include "platform/qt/qt_output.h"

namespace acc::qt {

using output::OutputResult;
using output::PrintJob;
using output::TextDocument;
using output::TextPages;

namespace {

bool ensure_gui() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance()) return false;  // a console application: no fonts
    static int argc = 3;
    static char arg0[] = "acc-output", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

QFont report_font() {
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Courier New", "Courier"}) {
        QFont f(QString::fromLatin1(family));
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        if (QFontInfo(f).fixedPitch()) return f;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QPageLayout page_layout(const TextPages& doc) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

// Draws every page as it comes, each on the device before the next is asked for; the
// device already carries its page layout.
OutputResult paint(TextPages& doc, QPagedPaintDevice& dev) {
    QPainter p;
    if (!p.begin(&dev)) return OutputResult::failure("cannot open the output device");

    const size_t columns = static_cast<size_t>(std::max(doc.width, 1));
    const size_t rows = std::max<size_t>(doc.rows, 1);

    // Largest size up to 10 points at which the widest line and the longest page fit.
    QFont font = report_font();
    const qreal reference = 10.0;
    font.setPointSizeF(reference);
    QFontMetricsF m(font, &dev);
    qreal need_w = m.horizontalAdvance(QLatin1Char('M')) * static_cast<qreal>(columns);
    qreal need_h = m.lineSpacing() * static_cast<qreal>(rows);
    qreal size = reference;
    if (need_w > 0) size = std::min(size, reference * dev.width() / need_w);
    if (need_h > 0) size = std::min(size, reference * dev.height() / need_h);
    font.setPointSizeF(std::max(size, 1.0));
    p.setFont(font);
    QFontMetricsF fm(font, &dev);
    const qreal pitch = fm.horizontalAdvance(QLatin1Char('M'));

    output::TextPage page;
    for (bool first = true; doc.next(page); first = false) {
        if (!first && !dev.newPage()) {
            p.end();
            return OutputResult::failure("cannot start a new page");
        }
        qreal y = fm.ascent();
        for (const auto& line : page.lines) {
            // Each run of non-blank characters at its own column, so that columns stay
            // where the report put them whatever a reader makes of blanks.
            QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
            qsizetype col = 0;
            while (col < text.size()) {
                if (text[col] == QLatin1Char(' ')) {
                    ++col;
                    continue;
                }
                qsizetype end = col;
                while (end < text.size() && text[end] != QLatin1Char(' ')) ++end;
                p.drawText(QPointF(pitch * static_cast<qreal>(col), y), text.mid(col, end - col));
                col = end;
            }
            y += fm.lineSpacing();
        }
    }
    if (!p.end()) return OutputResult::failure("cannot finish the output");
    return OutputResult::success();
}

// The page set-up of a drawn document: the sheet as it lies, no margins (the items are placed
// from the sheet's corner). A landscape sheet is the upright paper turned, so that a printer
// is asked for its own paper (A4 turned, not a paper 29.7 cm wide).
QPageLayout page_layout(const output::DrawnDocument& doc) {
    const bool turned = doc.landscape && doc.width > doc.height;
    const double w = turned ? doc.height : doc.width, h = turned ? doc.width : doc.height;
    QPageSize size(QSizeF(w * 10.0, h * 10.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, turned ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

Qt::Alignment alignment(output::Align a) {
    switch (a) {
    case output::Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case output::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case output::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

void draw_page(QPainter& p, const output::DrawnPage& page, qreal unit) {
    auto rect = [unit](const output::PageItem& it) {
        return QRectF(it.x * unit, it.y * unit, it.width * unit, it.height * unit);
    };
    for (const auto& it : page.items) {
        switch (it.kind) {
        case output::ItemKind::Text: {
            QFont f(QString::fromStdString(it.font.family));
            f.setPointSizeF(it.font.size > 0 ? it.font.size : 10.0);
            f.setBold(it.font.bold);
            f.setItalic(it.font.italic);
            p.setFont(f);
            p.setPen(Qt::black);
            const QString text = QString::fromStdString(it.text);
            const int flags = static_cast<int>(alignment(it.align)) | Qt::TextSingleLine;
            const QRectF box = rect(it);
            // A text wider than its box in the face drawn (the engine measures with
            // Helvetica's widths) is narrowed to the box, so that no character is cut off.
            const qreal need = QFontMetricsF(f, p.device()).horizontalAdvance(text);
            if (need > box.width() && box.width() > 0) {
                p.save();
                p.translate(box.left(), 0);
                p.scale(box.width() / need, 1);
                p.drawText(QRectF(0, box.top(), need, box.height()), flags, text);
                p.restore();
            } else {
                p.drawText(box, flags, text);
            }
            break;
        }
        case output::ItemKind::Line:
        case output::ItemKind::Box: {
            QPen pen(Qt::black);
            pen.setWidthF(std::max(it.pen, 0.0) * unit);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (it.kind == output::ItemKind::Line)
                p.drawLine(QPointF(it.x * unit, it.y * unit),
                           QPointF((it.x + it.width) * unit, (it.y + it.height) * unit));
            else
                p.drawRect(rect(it));
            break;
        }
        case output::ItemKind::Fill:
            p.fillRect(rect(it), Qt::black);
            break;
        case output::ItemKind::Image: {
            QImage img(QString::fromStdString(it.text));
            if (!img.isNull()) p.drawImage(rect(it), img);  // a missing picture leaves its box empty
            break;
        }
        }
    }
}

namespace {

// Every page, `copies` times over; the device already carries the sheet's page set-up.
OutputResult paint(const output::DrawnDocument& doc, QPagedPaintDevice& dev, int copies = 1) {
    QPainter p;
    if (!p.begin(&dev)) return OutputResult::failure("cannot open the output device");
    const qreal unit = static_cast<qreal>(dev.width()) / doc.width;  // device pixels per cm
    bool first = true;
    for (int copy = 0; copy < copies; ++copy)
        for (const auto& page : doc.pages) {
            if (!first && !dev.newPage()) {
                p.end();
                return OutputResult::failure("cannot start a new page");
            }
            first = false;
            draw_page(p, page, unit);
        }
    if (!p.end()) return OutputResult::failure("cannot finish the output");
    return OutputResult::success();
}

// The printer a job names: the default printer, a printer by its name, or a PDF file.
// A printer that is not set up on this workstation is refused, never printed elsewhere.
OutputResult select_printer(QPrinter& printer, const PrintJob& job) {
    switch (job.target) {
    case PrintJob::Target::DefaultPrinter: {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return OutputResult::failure("no default printer is set up");
        printer.setPrinterName(info.printerName());
        break;
    }
    case PrintJob::Target::NamedPrinter: {
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(job.printer_name));
        if (job.printer_name.empty() || info.isNull())
            return OutputResult::failure("printer not found: " + job.printer_name);
        printer.setPrinterName(info.printerName());
        break;
    }
    case PrintJob::Target::PdfFile:
        if (job.pdf_path.empty()) return OutputResult::failure("no PDF file named");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(job.pdf_path));
        break;
    }
    if (!printer.isValid()) return OutputResult::failure("the printer cannot be used");
    return OutputResult::success();
}

// A PDF writer on the file, its page set-up given, painted by the document's routine.
template <class Doc>
OutputResult paint_pdf(Doc& doc, const std::string& path) {
    if (!ensure_gui()) return OutputResult::failure("PDF output needs a GUI application object");
    QPdfWriter writer(QString::fromStdString(path));
    writer.setTitle(QString::fromStdString(doc.title));
    writer.setResolution(600);
    writer.setPageLayout(page_layout(doc));
    return paint(doc, writer);
}

}  // namespace

OutputResult write_drawn_pdf(const output::DrawnDocument& doc, const std::string& path) {
    return paint_pdf(doc, path);
}

OutputResult write_pdf(TextPages& pages, const std::string& path) { return paint_pdf(pages, path); }

OutputResult write_pdf(const TextDocument& doc, const std::string& path) {
    output::DocumentPages pages(doc);
    return write_pdf(pages, path);
}

std::vector<std::string> QtPrintService::printer_names() {
    std::vector<std::string> out;
    if (!ensure_gui()) return out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
    return out;
}

std::string QtPrintService::default_printer() {
    if (!ensure_gui()) return {};
    return QPrinterInfo::defaultPrinterName().toStdString();
}

OutputResult QtPrintService::print(const TextDocument& doc, const PrintJob& job) {
    output::DocumentPages pages(doc);
    return print_pages(pages, job);
}

OutputResult QtPrintService::print_pages(TextPages& pages, const PrintJob& job) {
    if (!ensure_gui()) return OutputResult::failure("printing needs a GUI application object");
    QPrinter printer(QPrinter::HighResolution);
    if (OutputResult r = select_printer(printer, job); !r) return r;
    printer.setDocName(QString::fromStdString(pages.title));
    printer.setCopyCount(std::max(job.copies, 1));
    printer.setPageLayout(page_layout(pages));
    return paint(pages, printer);
}

OutputResult print_drawn(const output::DrawnDocument& doc, const PrintJob& job) {
    if (job.copies < 1) return OutputResult::success();
    if (!ensure_gui()) return OutputResult::failure("printing needs a GUI application object");
    QPrinter printer(QPrinter::HighResolution);
    if (OutputResult r = select_printer(printer, job); !r) return r;
    printer.setDocName(QString::fromStdString(doc.title));
    // The items are placed from the sheet's corner: the whole sheet is the page.
    printer.setFullPage(true);
    if (!printer.setPageLayout(page_layout(doc))) return OutputResult::failure("the printer cannot take this paper size");
    // A device that makes no copies itself (a PDF file) is given every copy's pages.
    int painted = 1;
    if (printer.supportsMultipleCopies()) printer.setCopyCount(job.copies);
    else painted = job.copies;
    return paint(doc, printer, painted);
}

output::PagedDevices paged_devices() {
    return {[](TextPages& pages, const std::string& path) { return write_pdf(pages, path); },
            std::make_shared<QtPrintService>()};
}

}  // namespace acc::qt
