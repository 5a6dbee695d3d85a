/*
 * Prints report pages through a PDF printer, then reads the finished files back as words with
 * their boxes, strokes, document information or rendered pixels. One page, written in initTestCase
 * from the default design data, is shared by the tests of text position, rendering and sketch
 * lines. The other tests write files of their own into the same temporary folder or a fresh one.
 * Expected places are given in twips, turned into points at 20 twips each, and shifted by the
 * printable area's origin before they are compared with the page.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <optional>

#include "calc/punching_check.h"
#include "platform/laid_out_texts.h"
#include "platform/qt_printer.h"
#include "pdf_reading.h"
#include "pdf_strokes.h"
#include "recording_printer.h"
#include "full_folder.h"
#include "report/print_report.h"
#include "umask_guard.h"

using namespace punchcheck;

class QtPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textsStandWhereTheTwipsSay_data();
    void textsStandWhereTheTwipsSay();
    void pageRendersToPng();
    void measuresInTwipsOfTheCurrentFont();
    void abandonedPageIsNotFinished();
    void linesStandAndWeighAsTheSketchSays();
    void penWidthsInMillimetres_data();
    void penWidthsInMillimetres();
    void exportCarriesTitleCreatorAndUmaskMode();
    void failedExportLeavesNoFile_data();
    void failedExportLeavesNoFile();
    void keptOpenDocumentHoldsEveryPage();
    void laterPagesDrawnAsTheFirst();
    void pageAfterTheKeptTextsStartAfreshDrawnAsTheFirst();
    void keptOpenDocumentWithAnUnendedPageIsNotWritten();
    void exportOntoAFullDiskLeavesTheOldFileWhole();

private:
    QTemporaryDir dir;
    QString pdf;
    QPointF origin;     // printable area on the page, points
    // Sets the position tolerances below. At 600 dots to the inch a dot is 72 / 600 = 0.12 points.
    double dotPoints = 0;  // one printer dot, in points
    QList<Word> words;
    DesignData data;
    std::optional<CheckOutcome> outcome;  // of the start values
};

// QtTest calls this slot before the others and runs none of them if a check here fails, so they
// can count on `outcome` being set and `words` being filled.
void QtPrinterTest::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is not installed");
    QVERIFY(dir.isValid());
    pdf = dir.filePath("report.pdf");
    outcome.emplace(CalcCheck(data));
    auto printer = QtPrinter::OpenPdfExport(pdf);
    // The origin and the resolution come from the printer itself while it is open. The tests that
    // share the page later have only the file to go by.
    origin = printer->PrintableOrigin();
    dotPoints = 72.0 / printer->Resolution();
    WriteReportPage(*printer, data, *outcome);
    // The printer is gone before the file is read, so the tests see what is left on disk and
    // nothing that a live printer still holds.
    printer.reset();
    words = WordsOf(pdf);
    QVERIFY(!words.isEmpty());
}

// First word of a printed text and the twips its text cell starts at.
void QtPrinterTest::textsStandWhereTheTwipsSay_data() {
    QTest::addColumn<QString>("word");
    // Counts from 0 among equal words, in the order in which WordsOf lists them.
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<double>("x");
    // A negative y means that the row gives no top edge, and the word is then checked by its
    // vertical middle instead.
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
    // QVERIFY2 leaves the function when it fails, so the index below stays inside the list.
    QVERIFY2(matches.size() > occurrence, qPrintable("no word " + word));
    const Word& w = matches[occurrence];
    // Two printer dots for rounding to the dot grid, and a little for the decimals of the PDF
    // tools. At 600 dpi that is 0.25 points, or 5 twips.
    const double tolerance = 2 * dotPoints + 0.01;
    // The title at 4000 twips, for example, has to start 200 points to the right of the printable
    // origin, and at 1900 twips its top is 95 points below it.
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
        // 12350 is halfway between 11850 and 12850, which puts the middle 617.5 points below the
        // origin. The number is fixed here, so another row with a negative y would be held to this
        // same middle.
        const double expectedMiddle = origin.y() + 12350.0 / 20;
        QVERIFY2(qAbs(middle - expectedMiddle) <= tolerance,
                 qPrintable(QString("%1 centred at y %2 pt, expected %3").arg(word).arg(middle).arg(expectedMiddle)));
    }
}

void QtPrinterTest::pageRendersToPng() {
    QVERIFY2(!QStandardPaths::findExecutable("pdftoppm").isEmpty(), "poppler-utils is not installed");
    // The artifacts folder may not exist yet, and pdftoppm does not create folders.
    QDir().mkpath(PUNCHCHECK_ARTIFACTS);
    const QString png = QString(PUNCHCHECK_ARTIFACTS) + "/report";
    // With -singlefile pdftoppm adds only ".png" to the name, without a page number, which is why
    // `png` carries no suffix. A tool that cannot be started gives a negative result here and
    // fails the comparison too.
    QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "100", "-singlefile", pdf, png}), 0);
    QVERIFY(QFileInfo(png + ".png").size() > 0);
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(30000));
    // The line end in the pattern matters: without it, 10 or 12 pages would pass as 1.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

// Nothing is printed here. The same strings are measured at two font sizes, so the test fails if a
// width or height kept from 12 points is handed out again at 16.
void QtPrinterTest::measuresInTwipsOfTheCurrentFont() {
    auto printer = QtPrinter::OpenPdfExport(dir.filePath("measure.pdf"));
    printer->SetFontSize(12);
    const double height12 = printer->TextHeight("Xg");
    const double width12 = printer->TextWidth("1.5d");
    printer->SetFontSize(16);
    // A 12-point line is some 14 points high: about 280 twips.
    QVERIFY2(height12 > 240 && height12 < 330, qPrintable(QString::number(height12)));
    // 16 / 12 is 1.33, and 1.3 leaves room for rounding. A height of 280 twips has to grow beyond
    // 364.
    QVERIFY(printer->TextHeight("Xg") > height12 * 1.3);
    QVERIFY(printer->TextWidth("1.5d") > width12 * 1.3);
    printer->SetFontBold(true);
    QVERIFY(printer->TextWidth("CHECK OF PUNCH") > 0);
}

void QtPrinterTest::abandonedPageIsNotFinished() {
    // Output begun and never ended: the page is abandoned, not written out.
    const QString path = dir.filePath("abandoned.pdf");
    {
        // The inner block destroys the printer without an EndDoc, and only then is the path read.
        auto printer = QtPrinter::OpenPdfExport(path);
        printer->SetCurrentX(1500);
        printer->SetCurrentY(1500);
        printer->Print("half a page");
    }
    QVERIFY(WordsOf(path).isEmpty());
}

// Draws the same page twice, once into the recorder and once, in initTestCase, into the PDF, and
// pairs the lines by their order. A change in the sketch itself therefore needs no new numbers
// here, while a shift or a wrong pen in the PDF printer shows up.
void QtPrinterTest::linesStandAndWeighAsTheSketchSays() {
    // The sketch as the recording device takes it down: each line in twips
    // with the pen width in force.
    RecordingPrinter recorder;
    WriteReportPage(recorder, data, *outcome);
    struct Drawn {
        QLineF twips;
        int dots;
    };
    QList<Drawn> drawn;
    // The width in force carries over from line to line until the next DrawWidth call, and a line
    // recorded before the first such call counts as 1 dot.
    int dots = 1;
    for (const QString& call : recorder.calls) {
        const QStringList parts = call.split(' ');
        if (parts[0] == "DrawWidth") dots = parts[1].toInt();
        if (parts[0] == "Line") {
            drawn.append({QLineF(parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble(), parts[4].toDouble()),
                          dots});
        }
    }
    // Guards against an empty or nearly empty recording, with which the loop below would pass
    // without comparing much.
    QVERIFY(drawn.size() > 4);

    // The same lines on the real page, last of all its strokes (the title's
    // and comment's underlines come first).
    const QList<PdfStroke> strokes = PdfStrokesOf(pdf);
    QVERIFY2(strokes.size() >= drawn.size(), qPrintable(QString("%1 strokes").arg(strokes.size())));
    // With 10 recorded lines and 12 strokes on the page, the pairing starts at stroke 2. This
    // holds only as long as nothing is stroked after the sketch, and the check above keeps the
    // start from going negative.
    const QList<PdfStroke> sketch = strokes.mid(strokes.size() - drawn.size());
    const double tolerance = 2 * dotPoints + 0.01;
    for (int i = 0; i < drawn.size(); ++i) {
        const QLineF expected(origin + drawn[i].twips.p1() / 20, origin + drawn[i].twips.p2() / 20);
        const QLineF actual = sketch[i].points;
        const QString where = QString("line %1 of %2 twips (%3,%4)-(%5,%6): PDF (%7,%8)-(%9,%10) pt, expected (%11,%12)-(%13,%14)")
                                  .arg(i)
                                  .arg(drawn.size())
                                  .arg(drawn[i].twips.x1()).arg(drawn[i].twips.y1())
                                  .arg(drawn[i].twips.x2()).arg(drawn[i].twips.y2())
                                  .arg(actual.x1()).arg(actual.y1()).arg(actual.x2()).arg(actual.y2())
                                  .arg(expected.x1()).arg(expected.y1()).arg(expected.x2()).arg(expected.y2());
        // Each end is compared with its own counterpart, so the direction of a line counts as well
        // as its place.
        QVERIFY2(QLineF(actual.p1(), expected.p1()).length() <= tolerance &&
                     QLineF(actual.p2(), expected.p2()).length() <= tolerance,
                 qPrintable(where));
        // 1 and 8 dots of a 600 dpi printer, in points.
        const double width = drawn[i].dots * 72.0 / 600;
        // 8 dots come to 0.96 points and 1 dot to 0.12. The tolerance is far below one dot, so a
        // pen that is one dot off fails.
        QVERIFY2(qAbs(sketch[i].width - width) <= 0.001,
                 qPrintable(where + QString(": width %1 pt, expected %2").arg(sketch[i].width).arg(width)));
    }
}

// A single line of each pen, measured on the PDF page in millimetres.
void QtPrinterTest::penWidthsInMillimetres_data() {
    // 1 dot at 600 dpi is 25.4 / 600 = 0.0423 mm, and 8 dots are 0.3387 mm. The rows hold these
    // rounded to three decimals.
    QTest::addColumn<int>("dots");
    QTest::addColumn<double>("millimetres");
    QTest::newRow("thin: 1 dot, perimeter and dimension chains") << 1 << 0.042;
    QTest::newRow("thick: 8 dots, column and free edges") << 8 << 0.339;
}

void QtPrinterTest::penWidthsInMillimetres() {
    QFETCH(int, dots);
    QFETCH(double, millimetres);
    const QString path = dir.filePath(QString("pen-%1.pdf").arg(dots));
    auto printer = QtPrinter::OpenPdfExport(path);
    printer->SetCurrentX(1500);
    printer->SetCurrentY(1500);
    printer->Print("");
    printer->SetDrawStyle(0);
    printer->SetDrawWidth(dots);
    printer->Line(1500, 3000, 6000, 3000);
    printer->EndDoc();
    const QList<PdfStroke> strokes = PdfStrokesOf(path);
    // The line must be the only stroke, so the empty Print may not leave one, and strokes[0] is
    // certain to exist.
    QCOMPARE(strokes.size(), 1);
    // 72 points make 25.4 mm, so 0.12 points measure 0.0423 mm.
    const double measured = strokes[0].width * 25.4 / 72;
    QVERIFY2(qAbs(measured - millimetres) <= 0.001,
             qPrintable(QString("%1 mm, expected %2 mm").arg(measured).arg(millimetres)));
}

void QtPrinterTest::exportCarriesTitleCreatorAndUmaskMode() {
    // Set before the export, because the mode expected below depends on it: 0666 without the bits
    // of 022 is 0644. A file left at a private 0600 would fail.
    const UmaskGuard mask(022);
    const QString path = dir.filePath("export.pdf");
    auto printer = QtPrinter::OpenPdfExport(path, "C7, stair");
    WriteReportPage(*printer, data, *outcome);
    // The printer still exists at this point: without KeepDocumentOpen, writing the one page is
    // enough to bring the file into being.
    QVERIFY(QFileInfo::exists(path));
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits that st_mode also holds and keeps the permissions with the
    // set-id and sticky bits.
    QCOMPARE(status.st_mode & 07777, mode_t(0644));
    const QString info = PdfInfo(path);
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+C7, stair\\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QString("Creator:\\s+PunchCheck %1\\n")
                                                  .arg(QRegularExpression::escape(PUNCHCHECK_VERSION)))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
}

// Where the file cannot be written, the reason comes back and no file,
// not even a part of one, is left behind.
void QtPrinterTest::failedExportLeavesNoFile_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("folder missing") << "no-such-folder/report.pdf";
    QTest::newRow("name taken by a folder") << "taken";
}

void QtPrinterTest::failedExportLeavesNoFile() {
    QFETCH(QString, path);
    // Made for both rows, before the listing, so that it belongs to the state that must come back
    // unchanged. mkpath also succeeds when the folder is already there, as on the second row.
    QVERIFY(QDir(dir.path()).mkpath("taken"));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Opening stands outside the try block: it has to succeed even for a path that cannot be
    // written, and the error is to come from writing the page.
    auto printer = QtPrinter::OpenPdfExport(dir.filePath(path));
    try {
        WriteReportPage(*printer, data, *outcome);
        QFAIL("the export did not fail");
    } catch (const PrinterError& e) {
        // The message must name the full path, so that the user can tell which file failed.
        QVERIFY2(QString(e.what()).contains(dir.filePath(path)), e.what());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void QtPrinterTest::keptOpenDocumentHoldsEveryPage() {
    const QString path = dir.filePath("pages.pdf");
    auto printer = QtPrinter::OpenPdfExport(path);
    // Called before the first page, since otherwise the end of that page would already write the
    // file. Both pages are then gathered, and the path stays empty until FinishDocument.
    printer->KeepDocumentOpen();
    WriteReportPage(*printer, data, *outcome);
    WriteReportPage(*printer, data, *outcome);
    QVERIFY(!QFileInfo::exists(path));
    printer->FinishDocument();
    QCOMPARE(printer->PagesEnded(), 2);
    QVERIFY2(PdfInfo(path).contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(PdfInfo(path)));
}

// The first page lays its texts out; the pages after it draw the same
// texts from that layout, and must come out pixel for pixel the same.
void QtPrinterTest::laterPagesDrawnAsTheFirst() {
    const QString path = dir.filePath("same.pdf");
    auto printer = QtPrinter::OpenPdfExport(path);
    printer->KeepDocumentOpen();
    for (int page = 0; page < 3; ++page) WriteReportPage(*printer, data, *outcome);
    printer->FinishDocument();
    const QString pages = dir.filePath("same");
    // Writes one PGM file for each page, named same-1.pgm to same-3.pgm. From ten pages on
    // pdftoppm pads the numbers with zeros, and the names read below would no longer fit.
    QCOMPARE(QProcess::execute("pdftoppm", {"-gray", "-r", "100", path, pages}), 0);
    QFile first(pages + "-1.pgm");
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray firstPixels = first.readAll();
    QVERIFY(firstPixels.count(char(0)) > 1000);  // black text and lines on it
    for (const char* later : {"-2.pgm", "-3.pgm"}) {
        QFile page(pages + later);
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The whole files are compared, header included, so a page of another size fails as well.
        QVERIFY2(page.readAll() == firstPixels, later);
    }
}

// A floor's pages measure and lay out more texts than the printer keeps:
// once its texts and widths start afresh, the same page and the same
// widths come out as before.
void QtPrinterTest::pageAfterTheKeptTextsStartAfreshDrawnAsTheFirst() {
    const QString path = dir.filePath("afresh.pdf");
    auto printer = QtPrinter::OpenPdfExport(path);
    printer->KeepDocumentOpen();
    WriteReportPage(*printer, data, *outcome);
    printer->SetFontSize(12);
    const double width = printer->TextWidth("Least As: 29.90 cm");
    // The loop runs to the limit inclusive, which makes one width more than MaxWidths, and the
    // number in each string keeps them all different. The loop below does the same for MaxTexts.
    for (qsizetype i = 0; i <= LaidOutTexts::MaxWidths; ++i) printer->TextWidth("W" + std::to_string(i));
    for (qsizetype i = 0; i <= LaidOutTexts::MaxTexts; ++i) printer->Print("P" + std::to_string(i));
    // Measured again in the same 12-point font as before the loops, so only the stored widths have
    // changed in between.
    QCOMPARE(printer->TextWidth("Least As: 29.90 cm"), width);
    // Ends the page of loose texts, which is page 2. The report that follows is page 3 and is the
    // one compared with page 1.
    printer->EndDoc();
    WriteReportPage(*printer, data, *outcome);
    printer->FinishDocument();
    const QString pages = dir.filePath("afresh");
    QCOMPARE(QProcess::execute("pdftoppm", {"-gray", "-r", "100", "-f", "1", "-l", "3", path, pages}), 0);
    QFile first(pages + "-1.pgm");
    QFile last(pages + "-3.pgm");
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(last.open(QIODevice::ReadOnly));
    const QByteArray firstPixels = first.readAll();
    QVERIFY(firstPixels.count(char(0)) > 1000);
    QVERIFY(last.readAll() == firstPixels);
}

void QtPrinterTest::keptOpenDocumentWithAnUnendedPageIsNotWritten() {
    const QString path = dir.filePath("unended.pdf");
    auto printer = QtPrinter::OpenPdfExport(path);
    printer->KeepDocumentOpen();
    WriteReportPage(*printer, data, *outcome);
    printer->SetCurrentX(1500);
    printer->SetCurrentY(1500);
    printer->Print("half a page");
    // The second page is begun but has no EndDoc. The whole document is refused, including the
    // first page, which was complete.
    QVERIFY_THROWS_EXCEPTION(PrinterError, printer->FinishDocument());
    QVERIFY(!QFileInfo::exists(path));
}

void QtPrinterTest::exportOntoAFullDiskLeavesTheOldFileWhole() {
    // Declared before `disk` and so destroyed after it: the folder is still there while the
    // FullFolder is torn down.
    QTemporaryDir folder;
    FullFolder disk(folder.path(), FullFolder::When::Later);
    if (!disk.mounted()) QSKIP("no small file system can be mounted here (mount needs root)");
    const QString path = folder.filePath("report.pdf");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the page of an earlier export");
    }
    // Comes after the old file is written, which needs the room that this takes away.
    disk.Fill();
    auto printer = QtPrinter::OpenPdfExport(path);
    QVERIFY_THROWS_EXCEPTION(PrinterError, WriteReportPage(*printer, data, *outcome));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), QByteArray("the page of an earlier export"));
    // Apart from the filler, only the old report may be in the folder, so a partly written file
    // under another name fails the test too.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"filler", "report.pdf"}));
}

// Laying out text with Qt's fonts needs a QGuiApplication, which QTEST_GUILESS_MAIN would not
// create.
QTEST_MAIN(QtPrinterTest)
#include "tst_qt_printer.moc"
