#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

#include "platform/printer.h"

namespace punchcheck {

// A print device that writes down every call with its arguments, one line
// a call ("Line 5500 2000 8000 2000", "Print CHECK OF PUNCH"). Texts measure
// 100 twips a character and 20 twips a point high, so that placements can
// be worked out by hand. With failAt = N, the N-th call (from 1) throws
// what `fail` throws: the printer's own failure unless a test says otherwise.
class RecordingPrinter : public Printer {
public:
    QStringList calls;
    int failAt = 0;
    std::function<void()> fail = [] { throw PrinterError("injected failure"); };
    double fontSize = 10;

    void SetCurrentX(double x) override { Log("CurrentX " + N(x)); }
    void SetCurrentY(double y) override { Log("CurrentY " + N(y)); }
    void SetFontSize(double points) override { Log("FontSize " + N(points)); fontSize = points; }
    void SetFontBold(bool bold) override { Log(QString("FontBold ") + (bold ? "on" : "off")); }
    void SetFontUnderline(bool underline) override { Log(QString("FontUnderline ") + (underline ? "on" : "off")); }
    void SetDrawStyle(int style) override { Log("DrawStyle " + N(style)); }
    void SetDrawWidth(int dots) override { Log("DrawWidth " + N(dots)); }
    void Line(double x1, double y1, double x2, double y2) override {
        Log("Line " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2));
    }
    void Circle(double x, double y, double r) override { Log("Circle " + N(x) + " " + N(y) + " " + N(r)); }
    void Print(const std::string& text) override { Log("Print " + QString::fromStdString(text)); }
    double TextWidth(const std::string& text) override {
        Log("TextWidth " + QString::fromStdString(text));
        const double character = widthsFollowSize ? 100.0 * fontSize / 12 : 100.0;
        return character * QString::fromStdString(text).size() + widthExtra;
    }
    double TextHeight(const std::string& text) override {
        Log("TextHeight " + QString::fromStdString(text));
        return 20 * fontSize;
    }
    // Not written down: asking for the paper's width puts nothing on it.
    double PageWidth() override { return pageWidth; }
    double PageHeight() override { return pageHeight; }
    void EndDoc() override { Log("EndDoc"); }

    // The printable area of A4 with 10 mm margins, as the Qt device has it.
    double pageWidth = 190 / 25.4 * 1440;
    double pageHeight = 277 / 25.4 * 1440;
    // Added to every measured width, to try the rounding of labels.
    double widthExtra = 0;
    // Characters 100 twips wide at 12 points and in proportion at other
    // sizes, as a real font's are; else 100 twips at any size.
    bool widthsFollowSize = false;

    // The calls of one kind only, e.g. "Line" or "Print".
    QStringList only(const QString& kind) const {
        QStringList picked;
        for (const QString& c : calls) {
            if (c.startsWith(kind + " ") || c == kind) picked << c;
        }
        return picked;
    }

private:
    static QString N(double v) { return QString::number(v, 'g', 12); }
    void Log(const QString& call) {
        if (failAt > 0 && calls.size() + 1 == failAt) {
            calls << call + " (failed)";
            fail();
        }
        calls << call;
    }
};

// Each Print as "x y font text", the font as its size with B for bold and
// U for underlined, from the settings in force when it was printed.
inline QStringList Placed(const QStringList& calls) {
    QStringList placed;
    QString x, y, size = "?";
    bool bold = false, underline = false;
    for (const QString& c : calls) {
        const QString arg = c.section(' ', 1);
        if (c.startsWith("CurrentX ")) x = arg;
        else if (c.startsWith("CurrentY ")) y = arg;
        else if (c.startsWith("FontSize ")) size = arg;
        else if (c.startsWith("FontBold ")) bold = arg == "on";
        else if (c.startsWith("FontUnderline ")) underline = arg == "on";
        else if (c.startsWith("Print")) {
            placed << QString("%1 %2 %3%4%5 %6").arg(x, y, size, bold ? "B" : "", underline ? "U" : "", c.mid(6));
        }
    }
    return placed;
}

}  // namespace punchcheck
