#include "platform/qt_printer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

constexpr double TwipsPerInch = 1440;

// The printer's default face: a plain sans, Arial's widths where the system
// has them.
QFont ReportFont() {
    QString family = "Sans Serif";
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : {"Arial", "Liberation Sans", "DejaVu Sans"}) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            family = candidate;
            break;
        }
    }
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

}  // namespace

std::unique_ptr<QtPrinter> QtPrinter::OpenDefault() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw PrinterError("no default printer");
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid()) throw PrinterError("the default printer cannot be used");
    return std::unique_ptr<QtPrinter>(new QtPrinter(std::move(printer)));
}

std::unique_ptr<QtPrinter> QtPrinter::OpenPdf(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return std::unique_ptr<QtPrinter>(new QtPrinter(std::move(printer)));
}

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)), font_(ReportFont()) {}

QtPrinter::~QtPrinter() = default;

void QtPrinter::FinishDocument() {
    if (!document_.isActive()) return;
    if (!document_.end() || printer_->printerState() == QPrinter::Error) {
        throw PrinterError("the document could not be finished");
    }
}

int QtPrinter::Resolution() const { return printer_->resolution(); }

QPointF QtPrinter::PrintableOrigin() const {
    return printer_->pageLayout().paintRect(QPageLayout::Point).topLeft();
}

double QtPrinter::ToDots(double twips) const { return twips * printer_->resolution() / TwipsPerInch; }

double QtPrinter::ToTwips(double dots) const { return dots * TwipsPerInch / printer_->resolution(); }

QPen QtPrinter::CurrentPen() const {
    QPen pen(Qt::black, drawWidth_);
    pen.setStyle(drawStyle_ == 0 ? Qt::SolidLine : Qt::DashLine);
    return pen;
}

void QtPrinter::Line(double x1, double y1, double x2, double y2) {
    const QLineF line(ToDots(x1), ToDots(y1), ToDots(x2), ToDots(y2));
    page_.emplace_back([line, pen = CurrentPen()](QPainter& painter) {
        painter.setPen(pen);
        painter.drawLine(line);
    });
}

void QtPrinter::Circle(double x, double y, double r) {
    const QPointF centre(ToDots(x), ToDots(y));
    const double radius = ToDots(r);
    page_.emplace_back([centre, radius, pen = CurrentPen()](QPainter& painter) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
    });
}

void QtPrinter::Print(const std::string& text) {
    const QFontMetricsF metrics(font_, printer_.get());
    // The text cell's top left corner at the current position.
    const QPointF baseline(ToDots(x_), ToDots(y_) + metrics.ascent());
    page_.emplace_back([baseline, font = font_, text = QString::fromStdString(text)](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(QPen(Qt::black));
        painter.drawText(baseline, text);
    });
    x_ = 0;
    y_ += ToTwips(metrics.height());
}

double QtPrinter::TextWidth(const std::string& text) {
    return ToTwips(QFontMetricsF(font_, printer_.get()).horizontalAdvance(QString::fromStdString(text)));
}

double QtPrinter::TextHeight(const std::string&) { return ToTwips(QFontMetricsF(font_, printer_.get()).height()); }

void QtPrinter::EndDoc() {
    const std::vector<std::function<void(QPainter&)>> page = std::move(page_);
    page_.clear();
    if (keepOpen_) {
        if (!document_.isActive()) {
            if (!document_.begin(printer_.get())) throw PrinterError("the printer cannot start a document");
        } else if (!printer_->newPage()) {
            throw PrinterError("the printer cannot start a new page");
        }
        for (const auto& draw : page) draw(document_);
        if (printer_->printerState() == QPrinter::Error) throw PrinterError("the printer reported an error");
        ++pagesEnded_;
        return;
    }
    QPainter painter;
    if (!painter.begin(printer_.get())) throw PrinterError("the printer cannot start a page");
    for (const auto& draw : page) draw(painter);
    if (!painter.end() || printer_->printerState() == QPrinter::Error) {
        throw PrinterError("the page could not be finished");
    }
    ++pagesEnded_;
}
