// Drawing of text documents on Qt paged devices: the PDF writer and the printer share one
// painter routine. A process without a Qt GUI application (command-line runs, tests) gets
// an off-screen one, which the font machinery needs.
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>

#include "platform/qt/qt_output.h"
#include "platform/sys/text.h"

namespace acc::qt {

using output::OutputResult;
using output::PrintJob;
using output::TextDocument;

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

QPageLayout page_layout(const TextDocument& doc) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

// Draws every page; the device already carries its page layout.
OutputResult paint(const TextDocument& doc, QPagedPaintDevice& dev) {
    QPainter p;
    if (!p.begin(&dev)) return OutputResult::failure("cannot open the output device");

    size_t columns = static_cast<size_t>(std::max(doc.width, 1));
    size_t rows = 1;
    for (const auto& page : doc.pages) {
        rows = std::max(rows, page.lines.size());
        for (const auto& line : page.lines) columns = std::max(columns, text::length(line));
    }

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

    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i && !dev.newPage()) {
            p.end();
            return OutputResult::failure("cannot start a new page");
        }
        qreal y = fm.ascent();
        for (const auto& line : doc.pages[i].lines) {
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

}  // namespace

OutputResult write_pdf(const TextDocument& doc, const std::string& path) {
    if (!ensure_gui()) return OutputResult::failure("PDF output needs a GUI application object");
    OutputResult r;
    {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setTitle(QString::fromStdString(doc.title));
        writer.setResolution(600);
        writer.setPageLayout(page_layout(doc));
        r = paint(doc, writer);
    }
    return r;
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
    if (!ensure_gui()) return OutputResult::failure("printing needs a GUI application object");
    QPrinter printer(QPrinter::HighResolution);
    switch (job.target) {
        case PrintJob::Target::DefaultPrinter: {
            QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull()) return OutputResult::failure("no default printer is set up");
            printer.setPrinterName(info.printerName());
            break;
        }
        case PrintJob::Target::NamedPrinter: {
            QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(job.printer_name));
            if (info.isNull()) return OutputResult::failure("printer not found: " + job.printer_name);
            printer.setPrinterName(info.printerName());
            break;
        }
        case PrintJob::Target::PdfFile:
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(job.pdf_path));
            break;
    }
    if (!printer.isValid()) return OutputResult::failure("the printer cannot be used");
    printer.setDocName(QString::fromStdString(doc.title));
    printer.setCopyCount(std::max(job.copies, 1));
    printer.setPageLayout(page_layout(doc));
    return paint(doc, printer);
}

output::PagedDevices paged_devices() { return {write_pdf, std::make_shared<QtPrintService>()}; }

}  // namespace acc::qt
