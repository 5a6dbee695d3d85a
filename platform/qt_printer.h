#pragma once

#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/laid_out_texts.h"
#include "platform/printer.h"

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace punchcheck {

struct CupsCalls;
class WholeFile;

// The print device on Qt's painting. Each page is drawn up in memory and
// painted whole at EndDoc, so that a page which a failure interrupted never
// reaches paper or file. Pages go into a PDF held in memory (1200 dpi, A4)
// that is handed on whole when the document ends: to CUPS through libcups
// as one job, or to a file written whole. Every failure on the way is
// a PrinterError whose what() is the reason in the failing service's words.
//
// Line weights: SetDrawWidth takes dots of a 600 dpi printer (1 thin, 8
// thick), so that the thick outline reads on paper at any resolution: 8 dots
// are 0.34 mm, 1 dot 0.042 mm, on every device.
//
// How the window wires its menu:
//   "&Print" (no dialog)  QtPrinter::OpenDefault(), after the confirmation.
//   "Print..."            QPrintDialog dialog(&qprinter); if (dialog.exec() == QDialog::Accepted)
//                         print with QtPrinter::OpenChosen(qprinter, title): the job still goes
//                         through libcups, to the printer and with the copies chosen there.
//   "Print Preview..."    QPrintPreviewDialog preview; connect paintRequested(QPrinter* p) to a
//                         slot that writes the page through *QtPrinter::OpenPreview(*p); nothing
//                         reaches CUPS.
//   "Export PDF..."       QtPrinter::OpenPdfExport(path, title), then write the page; the file is
//                         there whole after EndDoc, or not at all.
// Each opener returns a Printer that the report writes one page to (EndDoc
// delivers it); after KeepDocumentOpen, many pages until FinishDocument.
class QtPrinter : public Printer {
public:
    // The system's default CUPS destination, checked when it is opened
    // (it exists, accepts jobs and is not stopped) and again when the
    // document is submitted to it. Throws PrinterError with CUPS's reason.
    static std::unique_ptr<QtPrinter> OpenDefault(const QString& title = {});
    // The printer and the number of copies chosen in a QPrintDialog on
    // `chosen`; the job goes through libcups like OpenDefault's.
    static std::unique_ptr<QtPrinter> OpenChosen(const QPrinter& chosen, const QString& title = {});
    // `copies` of a job to `destination` (empty: the default destination)
    // through `cups`: the libcups calls linked into the program, as the two
    // above use them, or those a program loaded with libcups on its first
    // print. OpenDefault, OpenChosen and OpenPreview need Qt's print
    // support and libcups (platform_qt); this opener and the PDF ones need
    // neither (qt_pages), so that a program that writes PDFs loads neither.
    static std::unique_ptr<QtPrinter> OpenCupsJob(const CupsCalls& cups, std::string destination, int copies,
                                                  const QString& title);
    // A PDF file at `path` with `title` as its Title and "PunchCheck" and the
    // version as its Creator. The document is written as a WholeFile when it
    // ends, so the file is complete or not there (an older file of that name
    // stays untouched). Throws PrinterError with the file system's reason.
    static std::unique_ptr<QtPrinter> OpenPdfExport(const QString& path, const QString& title = {});
    // Paints onto `target`, which must outlive the device: the QPrinter
    // that QPrintPreviewDialog hands to paintRequested. Preview only.
    static std::unique_ptr<QtPrinter> OpenPreview(QPrinter& target);
    // The same into `file`, which must outlive the device and is committed
    // when the document ends.
    static std::unique_ptr<QtPrinter> OpenPdfInto(WholeFile& file, const QString& title = {});
    ~QtPrinter() override;

    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    void SetFontUnderline(bool underline) override;
    void SetDrawStyle(int style) override { drawStyle_ = style; }
    void SetDrawWidth(int dots) override { drawWidth_ = dots; }
    void Line(double x1, double y1, double x2, double y2) override;
    void Circle(double x, double y, double r) override;
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    double PageWidth() override;
    double PageHeight() override;
    void EndDoc() override;

    // From here on every EndDoc adds its page to one document, which
    // FinishDocument delivers: many reports as one print job or one PDF.
    // When a page failed or was left unended, FinishDocument delivers
    // nothing and throws.
    void KeepDocumentOpen();
    void FinishDocument();
    // Pages ended so far.
    int PagesEnded() const { return pagesEnded_; }

    // Device dots per inch, and the printable area's top left corner on
    // the paper in points (1/72 inch).
    int Resolution() const;
    QPointF PrintableOrigin() const;
    // The width in device dots of a pen of `dots` at 600 dpi.
    double PenWidth(int dots) const;

private:
    // What becomes of a finished in-memory PDF; throws PrinterError.
    using Delivery = std::function<void(const QByteArray& pdf)>;
    QtPrinter(Delivery deliver, const QString& title);
    explicit QtPrinter(QPagedPaintDevice& target);
    void StartPdf();
    double ToDots(double twips) const;
    double ToTwips(double dots) const;
    QPen CurrentPen() const;

    Delivery deliver_;
    QString title_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice* device_ = nullptr;  // the PDF in memory, or the preview's printer
    QFont font_;
    QString fontKey_;  // font_.key(), kept with it
    LaidOutTexts texts_;
    double x_ = 0, y_ = 0;
    int drawStyle_ = 0;
    int drawWidth_ = 1;
    // What the page holds so far, in device dots.
    std::vector<std::function<void(QPainter&)>> page_;
    bool keepOpen_ = false;
    bool failed_ = false;
    int pagesEnded_ = 0;
    QPainter document_;  // the document being painted
};

}  // namespace punchcheck
