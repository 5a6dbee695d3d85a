#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// A PDF read back as poppler's tools see it.

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top left corner
};

// The words of a PDF page with their boxes, as pdftotext -bbox finds them.
inline QList<Word> WordsOf(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", pdf, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5).replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&"),
                      m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble()});
    }
    return words;
}

// What pdfinfo says of the document: pages, title, creator.
inline QString PdfInfo(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

// The PDF's text as pdftotext -layout lays it out, lines as on the page;
// empty where pdftotext fails.
inline QString LaidOutText(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
