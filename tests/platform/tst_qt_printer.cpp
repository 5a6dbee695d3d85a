#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/punching_check.h"
#include "platform/qt_printer.h"
#include "report/print_report.h"
#include "silent_check_display.h"

namespace {

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top left corner
};

// The words of a PDF page with their boxes, as pdftotext -bbox finds them.
QList<Word> WordsOf(const QString& pdf) {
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

}  // namespace

class QtPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsStandWhereTheTwipsSay_data();
    void textsStandWhereTheTwipsSay();
    void pageRendersToPng();
    void measuresInTwipsOfTheCurrentFont();
    void abandonedPageIsNotFinished();

private:
    QTemporaryDir dir;
    QString pdf;
    QPointF origin;     // printable area on the page, points
    double dotPoints = 0;  // one printer dot, in points
    QList<Word> words;
};

void QtPrinterTest::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is not installed");
    QVERIFY(dir.isValid());
    pdf = dir.filePath("report.pdf");
    DesignData data;
    SilentCheckDisplay silent;
    CalcCheck(data, false, silent);
    auto printer = QtPrinter::OpenPdf(pdf);
    origin = printer->PrintableOrigin();
    dotPoints = 72.0 / printer->Resolution();
    WriteReportPage(*printer, data);
    printer.reset();
    words = WordsOf(pdf);
    QVERIFY(!words.isEmpty());
}

// First word of a printed text and the twips its text cell starts at.
void QtPrinterTest::textsStandWhereTheTwipsSay_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("title") << "CHECK" << 0 << 4000.0 << 1900.0;
    QTest::newRow("comment") << "Column" << 0 << 1500.0 << 3100.0;
    QTest::newRow("size row") << "Size" << 0 << 1500.0 << 3900.0;
    QTest::newRow("description") << "Caracteristic" << 0 << 5500.0 << 4300.0;
    QTest::newRow("Vc row") << "Vc" << 0 << 1500.0 << 9100.0;
    QTest::newRow("verdict") << "V=0.15" << 0 << 1500.0 << 10700.0;
    // The vertical chain's middle label at 8500, centred on 11850..12850.
    QTest::newRow("sketch label a") << "a" << 0 << 8500.0 << -1.0;
}

void QtPrinterTest::textsStandWhereTheTwipsSay() {
    QFETCH(QString, word);
    QFETCH(int, occurrence);
    QFETCH(double, x);
    QFETCH(double, y);
    QList<Word> matches;
    for (const Word& w : words) {
        if (w.text == word) matches << w;
    }
    QVERIFY2(matches.size() > occurrence, qPrintable("no word " + word));
    const Word& w = matches[occurrence];
    const double tolerance = 2 * dotPoints + 0.01;
    const double expectedX = origin.x() + x / 20;
    QVERIFY2(qAbs(w.xMin - expectedX) <= tolerance,
             qPrintable(QString("%1 starts at x %2 pt, expected %3").arg(word).arg(w.xMin).arg(expectedX)));
    if (y >= 0) {
        const double expectedY = origin.y() + y / 20;
        QVERIFY2(qAbs(w.yMin - expectedY) <= tolerance,
                 qPrintable(QString("%1 starts at y %2 pt, expected %3").arg(word).arg(w.yMin).arg(expectedY)));
    } else {
        // Centred vertically on its segment: the cell's middle at 12350 twips.
        const double middle = (w.yMin + w.yMax) / 2;
        const double expectedMiddle = origin.y() + 12350.0 / 20;
        QVERIFY2(qAbs(middle - expectedMiddle) <= tolerance,
                 qPrintable(QString("%1 centred at y %2 pt, expected %3").arg(word).arg(middle).arg(expectedMiddle)));
    }
}

void QtPrinterTest::pageRendersToPng() {
    QVERIFY2(!QStandardPaths::findExecutable("pdftoppm").isEmpty(), "poppler-utils is not installed");
    QDir().mkpath(PUNCHCHECK_ARTIFACTS);
    const QString png = QString(PUNCHCHECK_ARTIFACTS) + "/report";
    QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "100", "-singlefile", pdf, png}), 0);
    QVERIFY(QFileInfo(png + ".png").size() > 0);
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

void QtPrinterTest::measuresInTwipsOfTheCurrentFont() {
    auto printer = QtPrinter::OpenPdf(dir.filePath("measure.pdf"));
    printer->SetFontSize(12);
    const double height12 = printer->TextHeight("Xg");
    const double width12 = printer->TextWidth("1.5d");
    printer->SetFontSize(16);
    // A 12-point line is some 14 points high: about 280 twips.
    QVERIFY2(height12 > 240 && height12 < 330, qPrintable(QString::number(height12)));
    QVERIFY(printer->TextHeight("Xg") > height12 * 1.3);
    QVERIFY(printer->TextWidth("1.5d") > width12 * 1.3);
    printer->SetFontBold(true);
    QVERIFY(printer->TextWidth("CHECK OF PUNCH") > 0);
}

void QtPrinterTest::abandonedPageIsNotFinished() {
    // Output begun and never ended: the page is abandoned, not written out.
    const QString path = dir.filePath("abandoned.pdf");
    {
        auto printer = QtPrinter::OpenPdf(path);
        printer->SetCurrentX(1500);
        printer->SetCurrentY(1500);
        printer->Print("half a page");
    }
    QVERIFY(WordsOf(path).isEmpty());
}

QTEST_MAIN(QtPrinterTest)
#include "tst_qt_printer.moc"
