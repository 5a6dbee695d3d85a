#include <QTemporaryDir>
#include <QtTest>

#include <bit>
#include <memory>
#include <string>

#include "platform/qt_printer.h"
#include "recording_printer.h"
#include "report/page_text.h"
#include "std_string_compare.h"

using namespace punchcheck;

namespace {

// The fit as it was first made: the last character dropped and the rest
// measured again with the ellipsis, until it fits or nothing is left.
std::string FittedOneCharacterAtATime(Printer& printer, double room, const std::string& text) {
    if (printer.TextWidth(text) <= room) return text;
    std::string cut = text;
    while (!cut.empty() && printer.TextWidth(cut + Ellipsis) > room) {
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
        if (!cut.empty()) cut.pop_back();
    }
    return cut + Ellipsis;
}

// Every room where the fit changes, and just short of each: the width of
// each cut of the text with the ellipsis, of the whole text, and none.
QList<double> RoomsAtEveryCut(Printer& printer, const std::string& text) {
    QList<double> rooms{-1, 0, printer.TextWidth(text), printer.TextWidth(text) - 0.5};
    for (std::size_t end = 0; end <= text.size(); ++end) {
        if (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
        const double width = printer.TextWidth(text.substr(0, end) + Ellipsis);
        rooms << width << width - 0.5;
    }
    return rooms;
}

}  // namespace

class PageTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fitsAsOneCharacterAtATime_data();
    void fitsAsOneCharacterAtATime();
    void measurementsFollowTheCutNotTheText_data();
    void measurementsFollowTheCutNotTheText();

private:
    QTemporaryDir dir;
};

void PageTextTest::initTestCase() { QVERIFY(dir.isValid()); }

void PageTextTest::fitsAsOneCharacterAtATime_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("an ID") << QByteArray("C7 stair, grid line 4/B between the lifts");
    QTest::newRow("kerned pairs") << QByteArray("AVAVAV To Ty Wa LT P. Yo");
    QTest::newRow("ligatures") << QByteArray("office affluent ffi fl");
    QTest::newRow("two-byte characters") << QByteArray("St\xC3\xBCtze Gr\xC3\xB6\xC3\x9F" "e \xC3\x84tna");
    QTest::newRow("three-byte characters") << QByteArray("\xE6\x9F\xB1 \xE6\x9F\xB1\xE5\xAD\x90 \xE5\xB9\xB3\xE6\x9D\xBF");
    QTest::newRow("four-byte characters") << QByteArray("\xF0\x9F\x8F\x97\xF0\x9F\x8F\x97 column \xF0\x9F\x8F\x97");
    QTest::newRow("combining marks") << QByteArray("e\xCC\x81te\xCC\x81 cafe\xCC\x81");
    QTest::newRow("right to left") << QByteArray("\xD8\xB9\xD9\x85\xD9\x88\xD8\xAF \xD8\xB1\xD9\x82\xD9\x85 7");
    QTest::newRow("bytes that are no UTF-8") << QByteArray("\xFF\xC0\x80 bad \xE2\x82");
    QTest::newRow("a continuation byte first") << QByteArray("\x80\x80" "abc");
    QTest::newRow("one character") << QByteArray("W");
    QTest::newRow("nothing") << QByteArray("");
    // Past 128 characters a text is first measured by its first ones.
    QTest::newRow("an ID of 300 characters") << QByteArray("C7 stair, grid line 4/B ").repeated(13).left(300);
    QTest::newRow("300 characters of two bytes and three")
        << QByteArray("St\xC3\xBCtze \xE6\x9F\xB1 ").repeated(34);
    QTest::newRow("129 characters") << QByteArray(129, 'i');
}

// On the test's device and on the Qt device with its fonts, kerning and
// shaping, at every room where the fit changes.
void PageTextTest::fitsAsOneCharacterAtATime() {
    QFETCH(QByteArray, text);
    const std::string t = text.toStdString();
    RecordingPrinter recorder;
    const std::unique_ptr<QtPrinter> qt = QtPrinter::OpenPdfExport(dir.filePath("fit.pdf"));
    qt->SetFontSize(12);
    for (Printer* printer : {static_cast<Printer*>(&recorder), static_cast<Printer*>(qt.get())}) {
        for (const double room : RoomsAtEveryCut(*printer, t)) {
            QCOMPARE(Text(FittedAt(*printer, 0, room, t)), Text(FittedOneCharacterAtATime(*printer, room, t)));
        }
    }
}

void PageTextTest::measurementsFollowTheCutNotTheText_data() {
    QTest::addColumn<QString>("character");
    QTest::newRow("one byte") << "7";
    QTest::newRow("two bytes") << "\u00FC";
    QTest::newRow("three bytes") << "\u67F1";
}

// A comment of 32,767 characters, the longest a saved check holds, cut to
// 91: it is never measured whole, only cuts of at most twice what is kept,
// two for each binary digit of it.
void PageTextTest::measurementsFollowTheCutNotTheText() {
    QFETCH(QString, character);
    const std::string text = QString(character).repeated(32767).toStdString();
    RecordingPrinter printer;
    const std::string fitted = FittedAt(printer, 0, 9200, text);
    QCOMPARE(Text(fitted), QString(character).repeated(91) + u'\u2026');
    const QStringList measured = printer.only("TextWidth");
    const qsizetype kept = 91;
    QVERIFY2(measured.size() <= 1 + 2 * qsizetype(std::bit_width(std::size_t(kept))), qPrintable(QString::number(measured.size())));
    for (const QString& call : measured) {
        QVERIFY2(call.size() <= QString("TextWidth ").size() + 2 * kept + 1, qPrintable(call.left(80)));
    }
}

QTEST_MAIN(PageTextTest)
#include "tst_page_text.moc"
