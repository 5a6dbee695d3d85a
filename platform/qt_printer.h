#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/printer.h"

class QPrinter;

// The print device on a QPrinter, painted at the printer's own resolution.
// The page is drawn up in memory and goes to the printer whole at EndDoc,
// so that a page which a failure interrupted never reaches the printer.
class QtPrinter : public Printer {
public:
    // The system's default printer; throws PrinterError when there is none.
    static std::unique_ptr<QtPrinter> OpenDefault();
    // Qt's PDF output into `path`, A4.
    static std::unique_ptr<QtPrinter> OpenPdf(const QString& path);
    ~QtPrinter() override;

    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    void SetFontSize(double points) override { font_.setPointSizeF(points); }
    void SetFontBold(bool bold) override { font_.setBold(bold); }
    void SetFontUnderline(bool underline) override { font_.setUnderline(underline); }
    void SetDrawStyle(int style) override { drawStyle_ = style; }
    void SetDrawWidth(int dots) override { drawWidth_ = dots; }
    void Line(double x1, double y1, double x2, double y2) override;
    void Circle(double x, double y, double r) override;
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    void EndDoc() override;

    // From here on every EndDoc adds its page to one document, which
    // FinishDocument closes: many reports as one print job or one PDF.
    void KeepDocumentOpen() { keepOpen_ = true; }
    void FinishDocument();
    // Pages ended so far.
    int PagesEnded() const { return pagesEnded_; }

    // Printer dots per inch, and the printable area's top left corner on
    // the paper in points (1/72 inch).
    int Resolution() const;
    QPointF PrintableOrigin() const;

private:
    explicit QtPrinter(std::unique_ptr<QPrinter> printer);
    double ToDots(double twips) const;
    double ToTwips(double dots) const;
    QPen CurrentPen() const;

    std::unique_ptr<QPrinter> printer_;
    QFont font_;
    double x_ = 0, y_ = 0;
    int drawStyle_ = 0;
    int drawWidth_ = 1;
    // What the page holds so far, in printer dots.
    std::vector<std::function<void(QPainter&)>> page_;
    bool keepOpen_ = false;
    int pagesEnded_ = 0;
    QPainter document_;  // the open document of KeepDocumentOpen
};
