#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLineF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

// The straight strokes of a one-page PDF as Qt's PDF engine writes them:
// the page's content stream, inflated, read for "x y m x y l S" paths with
// the line width ("w") in force, under the page's one "cm" transform.
// Enough to check where lines stand and how wide they are on paper,
// without a PDF library.
struct PdfStroke {
    QLineF points;  // page points from the top left corner, y downwards
    double width;   // points
};

namespace pdf_strokes_detail {

// A FlateDecode stream through qUncompress, which wants the inflated size
// up front as a hint in four big-endian bytes.
inline QByteArray Inflate(const QByteArray& deflated) {
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(quint32(deflated.size() * 16 + 1024), framed.data());
    return qUncompress(framed + deflated);
}

// The inflated stream that draws the page: the one that sets the page's
// transform.
inline QByteArray PageContent(const QByteArray& pdf) {
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        QByteArray body = pdf.mid(begin, end - begin);
        while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
        QByteArray text = Inflate(body);
        if (text.isEmpty()) text = body;
        if (text.contains(" cm\n")) return text;
    }
    return {};
}

}  // namespace pdf_strokes_detail

inline QList<PdfStroke> PdfStrokesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = file.readAll();
    static const QRegularExpression mediaBox(R"(/MediaBox \[\s*0 0 [\d.]+ ([\d.]+)\s*\])");
    const auto box = mediaBox.match(QString::fromLatin1(pdf));
    if (!box.hasMatch()) return {};
    const double pageHeight = box.captured(1).toDouble();
    const QString content = QString::fromLatin1(pdf_strokes_detail::PageContent(pdf));
    static const QRegularExpression cm(R"(([-\d.]+) 0 0 ([-\d.]+) ([-\d.]+) ([-\d.]+) cm\n)");
    const auto transform = cm.match(content);
    if (!transform.hasMatch()) return {};
    const double sx = transform.captured(1).toDouble(), sy = transform.captured(2).toDouble();
    const double tx = transform.captured(3).toDouble(), ty = transform.captured(4).toDouble();
    // The page's transform maps device dots to PDF points, y upwards; the
    // strokes come back in points from the top left corner, y downwards,
    // where pdftotext puts its words.
    const auto toPage = [&](double x, double y) { return QPointF(tx + sx * x, pageHeight - (ty + sy * y)); };
    static const QRegularExpression op(
        R"(([-\d.]+) w |([-\d.]+) ([-\d.]+) m\n([-\d.]+) ([-\d.]+) l\nS\n)");
    QList<PdfStroke> strokes;
    double width = 0;
    for (auto it = op.globalMatch(content); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            width = m.captured(1).toDouble() * qAbs(sx);
            continue;
        }
        strokes.append({QLineF(toPage(m.captured(2).toDouble(), m.captured(3).toDouble()),
                               toPage(m.captured(4).toDouble(), m.captured(5).toDouble())),
                        width});
    }
    return strokes;
}
