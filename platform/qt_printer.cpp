#include "platform/qt_printer.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPdfWriter>
#include <QFile>

#include <malloc.h>
#include <optional>
#include <string_view>

#include "platform/cups_job.h"
#include "platform/whole_file.h"
#include "punchcheck_version.h"

namespace punchcheck {

namespace {

constexpr double TwipsPerInch = 1440;
// The resolution the pages are drawn up at, in the PDF that is printed or saved.
constexpr int PdfDotsPerInch = 1200;
// SetDrawWidth's dots are those of a 600 dpi printer.
constexpr double PenDotsPerInch = 600;
// The job's name in the queue when the caller gives none.
constexpr const char* DefaultJobTitle = "PunchCheck report";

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

// A4 with a margin that office printers can reach: the page twips start
// at the margin's corner.
QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// The whole document into `file` and the file under its name, or a
// PrinterError naming `path` and nothing changed under the name.
void SaveWhole(const std::string& path, WholeFile& file, const QByteArray& pdf) {
    try {
        file.Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        file.Commit();
    } catch (const Failure& e) {
        throw PrinterError("cannot write " + path + ": " + e.what());
    }
}

}  // namespace

std::unique_ptr<QtPrinter> QtPrinter::OpenCupsJob(const CupsCalls& cups, std::string destination, int copies,
                                                   const QString& title) {
    cups.findDestination(destination);
    const std::string name = title.isEmpty() ? DefaultJobTitle : title.toStdString();
    return std::unique_ptr<QtPrinter>(new QtPrinter(
        [cups, destination, name, copies](const QByteArray& pdf) {
            cups.submitPdf(destination, name, copies, std::string_view(pdf.constData(), pdf.size()));
        },
        title));
}

std::unique_ptr<QtPrinter> QtPrinter::OpenPdfExport(const QString& path, const QString& title) {
    const std::string name = QFile::encodeName(path).toStdString();
    const auto deliver = [name](const QByteArray& pdf) {
        std::optional<WholeFile> file;
        try {
            file.emplace(name);
        } catch (const Failure& e) {
            throw PrinterError("cannot write " + name + ": " + e.what());
        }
        SaveWhole(name, *file, pdf);
    };
    return std::unique_ptr<QtPrinter>(new QtPrinter(deliver, title));
}

std::unique_ptr<QtPrinter> QtPrinter::OpenPdfInto(WholeFile& file, const QString& title) {
    return std::unique_ptr<QtPrinter>(new QtPrinter([&file](const QByteArray& pdf) { SaveWhole(file.Target(), file, pdf); }, title));
}

QtPrinter::QtPrinter(Delivery deliver, const QString& title)
    : deliver_(std::move(deliver)), title_(title), font_(ReportFont()), fontKey_(font_.key()) {
    StartPdf();
}

QtPrinter::QtPrinter(QPagedPaintDevice& target) : device_(&target), font_(ReportFont()), fontKey_(font_.key()) {}

QtPrinter::~QtPrinter() = default;

// A fresh PDF in memory for the next document.
void QtPrinter::StartPdf() {
    pdf_.reset();
    buffer_ = std::make_unique<QBuffer>();
    buffer_->open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(buffer_.get());
    pdf_->setResolution(PdfDotsPerInch);
    pdf_->setPageLayout(ReportPageLayout());
    pdf_->setTitle(title_);
    pdf_->setCreator(QString("PunchCheck ") + PunchCheckVersion);
    device_ = pdf_.get();
    texts_.Clear();
}

int QtPrinter::Resolution() const { return device_->logicalDpiX(); }

QPointF QtPrinter::PrintableOrigin() const { return device_->pageLayout().paintRect(QPageLayout::Point).topLeft(); }

double QtPrinter::PenWidth(int dots) const { return dots * Resolution() / PenDotsPerInch; }

double QtPrinter::ToDots(double twips) const { return twips * Resolution() / TwipsPerInch; }

double QtPrinter::ToTwips(double dots) const { return dots * TwipsPerInch / Resolution(); }

QPen QtPrinter::CurrentPen() const {
    QPen pen(Qt::black, PenWidth(drawWidth_));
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

void QtPrinter::SetFontSize(double points) {
    font_.setPointSizeF(points);
    fontKey_ = font_.key();
}

void QtPrinter::SetFontBold(bool bold) {
    font_.setBold(bold);
    fontKey_ = font_.key();
}

void QtPrinter::SetFontUnderline(bool underline) {
    font_.setUnderline(underline);
    fontKey_ = font_.key();
}

void QtPrinter::Print(const std::string& text) {
    // The text cell's top left corner at the current position.
    const QPointF corner(ToDots(x_), ToDots(y_));
    const QString qtext = QString::fromStdString(text);
    const LaidOutTexts::Text laidOut = texts_.Get(font_, fontKey_, qtext, device_);
    if (font_.underline()) {
        // An underline is drawn by drawText as the font asks for it.
        const QPointF baseline(corner.x(), corner.y() + laidOut.ascent);
        page_.emplace_back([baseline, font = font_, qtext](QPainter& painter) {
            painter.setFont(font);
            painter.setPen(QPen(Qt::black));
            painter.drawText(baseline, qtext);
        });
    } else {
        page_.emplace_back([corner, runs = laidOut.runs](QPainter& painter) {
            painter.setPen(QPen(Qt::black));
            for (const QGlyphRun& run : runs) painter.drawGlyphRun(corner, run);
        });
    }
    x_ = 0;
    y_ += ToTwips(laidOut.height);
}

double QtPrinter::TextWidth(const std::string& text) {
    return ToTwips(texts_.Width(font_, fontKey_, QString::fromStdString(text), device_));
}

double QtPrinter::TextHeight(const std::string&) {
    return ToTwips(texts_.Height(font_, fontKey_, device_));
}

double QtPrinter::PageWidth() { return device_->pageLayout().paintRect(QPageLayout::Inch).width() * TwipsPerInch; }

double QtPrinter::PageHeight() { return device_->pageLayout().paintRect(QPageLayout::Inch).height() * TwipsPerInch; }

void QtPrinter::EndDoc() {
    const std::vector<std::function<void(QPainter&)>> page = std::move(page_);
    page_.clear();
    try {
        if (!document_.isActive()) {
            if (!document_.begin(device_)) throw PrinterError("the page could not be started");
        } else if (!device_->newPage()) {
            throw PrinterError("a new page could not be started");
        }
        for (const auto& draw : page) draw(document_);
    } catch (...) {
        failed_ = true;
        throw;
    }
    ++pagesEnded_;
    if (!keepOpen_) FinishDocument();
}

void QtPrinter::KeepDocumentOpen() {
    keepOpen_ = true;
    // Every page is drawn up, painted and compressed in memory that is
    // freed again at its end. Left to itself the C library hands that
    // memory back to the system after each page and takes it back, page
    // fault by page fault, for the next; a document of many pages keeps it.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

void QtPrinter::FinishDocument() {
    const bool unended = !page_.empty();
    page_.clear();
    const bool painted = document_.isActive();
    const bool ended = !painted || document_.end();
    const bool failed = failed_ || unended || !ended;
    failed_ = false;
    if (!pdf_) {
        if (failed) throw PrinterError("the preview could not be drawn");
        return;
    }
    const QByteArray pdf = buffer_->data();
    StartPdf();
    if (unended) throw PrinterError("a page was begun and not finished, so the document was not sent");
    if (failed) throw PrinterError("a page could not be drawn, so the document was not sent");
    if (painted) deliver_(pdf);
}

}  // namespace punchcheck
