/*
 * Checks how text in UTF-8, Latin-1 or Windows-1252 is turned into UTF-8, how many terminal
 * columns it takes, and how it is escaped and shortened for a terminal. Each test is a table of
 * bytes and expected results, run through one or two calls. The parts build on each other:
 * TerminalText() is held to a width that DisplayWidth() then measures.
 */
#include <QtTest>

#include <string>

#include "batch/text_encoding.h"

using namespace punchcheck;

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

class TextEncodingTest : public QObject {
    Q_OBJECT
private slots:
    void readAsUtf8_data();
    void readAsUtf8();
    void displayWidth_data();
    void displayWidth();
    void terminalText_data();
    void terminalText();
};

void TextEncodingTest::readAsUtf8_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("utf8");       // what the output shows
    QTest::addColumn<int>("firstUndefined");    // -1: every byte is a character
    // The encoding travels through the table as an int and is cast back in the test.
    const auto utf8 = int(InputEncoding::Utf8), latin1 = int(InputEncoding::Latin1), cp1252 = int(InputEncoding::Cp1252);
    QTest::newRow("ASCII, in every encoding") << utf8 << QByteArray("C1, stair") << QByteArray("C1, stair") << -1;
    QTest::newRow("UTF-8 as it stands") << utf8 << QByteArray("St\xC3\xBCtze \xE6\x9F\xB1") << QByteArray("St\xC3\xBCtze \xE6\x9F\xB1") << -1;
    QTest::newRow("UTF-8 of four bytes") << utf8 << QByteArray("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80") << -1;
    QTest::newRow("a stray byte in UTF-8") << utf8 << QByteArray("bad\xFF\xFE") << QByteArray("bad\xEF\xBF\xBD\xEF\xBF\xBD") << 3;
    // Each byte of a broken sequence gets its own U+FFFD (EF BF BD), so two stray bytes give two
    // marks. The offset, 1, is that of the lead byte, not of the place where the bytes run out.
    QTest::newRow("UTF-8 cut short at the end") << utf8 << QByteArray("a\xE6\x9F") << QByteArray("a\xEF\xBF\xBD\xEF\xBF\xBD") << 1;
    QTest::newRow("UTF-8 cut short inside") << utf8 << QByteArray("\xE6\x9F" "A") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD" "A") << 0;
    QTest::newRow("an overlong form") << utf8 << QByteArray("\xC0\xAF") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD") << 0;
    QTest::newRow("a surrogate") << utf8 << QByteArray("x\xED\xA0\x80") << "x" + QByteArray("\xEF\xBF\xBD").repeated(3) << 1;
    // F4 90 80 80 would be U+110000, one past the last code point, so all four bytes are rejected.
    QTest::newRow("beyond U+10FFFF") << utf8 << QByteArray("\xF4\x90\x80\x80") << QByteArray("\xEF\xBF\xBD").repeated(4) << 0;
    QTest::newRow("an old five-byte form, a byte at a time") << utf8 << QByteArray("a\xF8\x88\x80\x80\x80")
                                                             << "a" + QByteArray("\xEF\xBF\xBD").repeated(5) << 1;
    // The length is passed because the constructor would otherwise stop at the NUL.
    QTest::newRow("a NUL among letters, a character") << utf8 << QByteArray("\xC3\xBC\0x", 4) << QByteArray("\xC3\xBC\0x", 4) << -1;
    // Latin-1 gives every byte a character, so 0x81 becomes the control U+0081 (C2 81) and not a
    // replacement mark.
    QTest::newRow("Latin-1 of every byte") << latin1 << QByteArray("St\xFCtze \x81") << QByteArray("St\xC3\xBCtze \xC2\x81") << -1;
    // 0x80, 0x93 and 0x94 are the euro sign and the curly quotes here, where Latin-1 has control
    // characters.
    QTest::newRow("Windows-1252's own letters") << cp1252 << QByteArray("\x80 \x93x\x94") << QByteArray("\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D") << -1;
    QTest::newRow("Windows-1252 like Latin-1 above 0x9F") << cp1252 << QByteArray("\xFC") << QByteArray("\xC3\xBC") << -1;
    QTest::newRow("Windows-1252's undefined bytes side by side") << cp1252 << QByteArray("\x81\x8D\xFC")
                                                                 << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xBC") << 0;
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        // The cast matters where char is signed: 0x81 would otherwise be passed on as a negative
        // int and print as FFFFFF81. The 0x80 after the undefined byte shows that decoding goes on
        // behind it.
        QTest::addRow("Windows-1252's undefined 0x%02X", static_cast<unsigned char>(byte))
            << cp1252 << (QByteArray("a") + byte + "\x80") << QByteArray("a\xEF\xBF\xBD\xE2\x82\xAC") << 1;
    }
}

void TextEncodingTest::readAsUtf8() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, utf8);
    QFETCH(int, firstUndefined);
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    QCOMPARE(QByteArray::fromStdString(ToUtf8(view, InputEncoding(encoding))), utf8);
    const std::size_t first = FirstUndefinedByte(view, InputEncoding(encoding));
    // npos, meaning that no byte is undefined, is mapped to the table's -1.
    QCOMPARE(first == std::string::npos ? -1 : int(first), firstUndefined);
}

void TextEncodingTest::displayWidth_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("columns");
    QTest::newRow("ASCII") << QByteArray("C12") << 3;
    QTest::newRow("a letter of two bytes") << QByteArray("St\xC3\xBCtze") << 6;
    // Two columns for the wide letter and one for the digit. The literal is split so that the 1 is
    // not read as part of the hex escape.
    QTest::newRow("an East Asian letter, two columns") << QByteArray("\xE6\x9F\xB1" "1") << 3;
    QTest::newRow("a combining mark, none") << QByteArray("e\xCC\x81") << 1;
    QTest::newRow("an emoji, two columns") << QByteArray("\xF0\x9F\x98\x80") << 2;
    QTest::newRow("a NUL beside a letter, one column") << QByteArray("\xC3\xBC\0", 3) << 2;
    QTest::newRow("a C1 control, one column") << QByteArray("\xC2\x9B" "a") << 2;
}

void TextEncodingTest::displayWidth() {
    QFETCH(QByteArray, text);
    QFETCH(int, columns);
    QCOMPARE(int(DisplayWidth(text.toStdString())), columns);
}

void TextEncodingTest::terminalText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short, as it stands") << QByteArray("C1") << 12 << "C1";
    QTest::newRow("as wide as the room") << QByteArray("C1234567890A") << 12 << "C1234567890A";
    // 13 columns into 12: eleven characters stay, and the ellipsis takes the twelfth.
    QTest::newRow("one column too wide") << QByteArray("C1234567890AB") << 12 << "C1234567890\u2026";
    QTest::newRow("wide letters cut on a letter") << QByteArray("\xE6\x9F\xB1\xE6\x9F\xB1\xE6\x9F\xB1") << 5 << "\u67F1\u67F1\u2026";
    // Two letters would fill all 4 columns and leave none for the ellipsis, so one letter stays
    // and only 3 columns are used.
    QTest::newRow("wide letters, a column to spare") << QByteArray("\xE6\x9F\xB1\xE6\x9F\xB1\xE6\x9F\xB1") << 4 << "\u67F1\u2026";
    QTest::newRow("an escape sequence") << QByteArray("\x1B[2JC1") << 12 << "\\x1B[2JC1";
    // The escapes count by what they print: 1 + 4 + 2 + 1 + 2 + 2 = 12 columns for six input
    // bytes.
    QTest::newRow("a bell, a tab, line ends") << QByteArray("a\x07\tb\r\n") << 20 << "a\\x07\\tb\\r\\n";
    QTest::newRow("delete") << QByteArray("a\x7F") << 12 << "a\\x7F";
    QTest::newRow("a C1 control, which a terminal takes as ESC [") << QByteArray("a\xC2\x9B" "2J") << 12 << "a\\u009B2J";
    QTest::newRow("a NUL beside a letter") << QByteArray("\xC3\xBC\0", 3) << 12 << "\u00FC\\x00";
    // Nine characters and the four of \x1B make 13. The escape is dropped whole, although part of
    // it would fit, since half an escape would read as ordinary text.
    QTest::newRow("an escape cut whole") << QByteArray("C12345678\x1B") << 12 << "C12345678\u2026";
}

void TextEncodingTest::terminalText() {
    QFETCH(QByteArray, text);
    QFETCH(int, columns);
    QFETCH(QString, shown);
    const std::string terminal = TerminalText(text.toStdString(), std::size_t(columns));
    QCOMPARE(Shown(terminal), shown);
    // Measures the finished text, so escapes and the ellipsis count towards the room as well.
    QVERIFY(DisplayWidth(terminal) <= std::size_t(columns));
}

QTEST_GUILESS_MAIN(TextEncodingTest)
#include "tst_text_encoding.moc"
