#pragma once

#include <string>

#include "calc/failure.h"

namespace punchcheck {

// The print device the report is written to. Page coordinates are twips
// (1440 to the inch) from the top left corner of the printable area, y
// growing downwards; they may carry fractions. Any operation may fail with
// a PrinterError: no printer, or a printer or driver error. That is the
// one failure a print, preview or export tells as a problem printing;
// anything else thrown through a device is the program's own fault.
class Printer {
public:
    virtual ~Printer() = default;

    // Where the next Print puts the top left corner of its text cell.
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontUnderline(bool underline) = 0;
    // 0 is solid, the only style the report uses.
    virtual void SetDrawStyle(int style) = 0;
    // Pen width in printer dots: 1 thin, 8 thick.
    virtual void SetDrawWidth(int dots) = 0;

    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void Circle(double x, double y, double r) = 0;
    // Prints in the current font; afterwards the position is at the start of the next line.
    virtual void Print(const std::string& text) = 0;
    // Width of the text, and height of its line, in the current font, in twips.
    virtual double TextWidth(const std::string& text) = 0;
    virtual double TextHeight(const std::string& text) = 0;
    // Width of the printable area, in twips: nothing printed may reach past it.
    virtual double PageWidth() = 0;
    // Height of the printable area, in twips: nothing printed may reach below it.
    virtual double PageHeight() = 0;
    // Finishes the page and releases it to the printer.
    virtual void EndDoc() = 0;
};

// Hands every call on to another printer, which outlives it: the base of a
// printer that changes a few of the calls, and a printer to give code that
// owns and then destroys the one it opened.
class ForwardingPrinter : public Printer {
public:
    explicit ForwardingPrinter(Printer& target) : t_(target) {}
    void SetCurrentX(double x) override { t_.SetCurrentX(x); }
    void SetCurrentY(double y) override { t_.SetCurrentY(y); }
    void SetFontSize(double points) override { t_.SetFontSize(points); }
    void SetFontBold(bool bold) override { t_.SetFontBold(bold); }
    void SetFontUnderline(bool underline) override { t_.SetFontUnderline(underline); }
    void SetDrawStyle(int style) override { t_.SetDrawStyle(style); }
    void SetDrawWidth(int dots) override { t_.SetDrawWidth(dots); }
    void Line(double x1, double y1, double x2, double y2) override { t_.Line(x1, y1, x2, y2); }
    void Circle(double x, double y, double r) override { t_.Circle(x, y, r); }
    void Print(const std::string& text) override { t_.Print(text); }
    double TextWidth(const std::string& text) override { return t_.TextWidth(text); }
    double TextHeight(const std::string& text) override { return t_.TextHeight(text); }
    double PageWidth() override { return t_.PageWidth(); }
    double PageHeight() override { return t_.PageHeight(); }
    void EndDoc() override { t_.EndDoc(); }

protected:
    Printer& Target() { return t_; }

private:
    Printer& t_;
};

class PrinterError : public Failure {
public:
    using Failure::Failure;
};

// What prints, previews and exports could not be loaded: nothing can be
// printed this run, and nothing else is the worse for it.
class PrintSupportMissing : public PrinterError {
public:
    using PrinterError::PrinterError;
};

}  // namespace punchcheck
