/*
 * Holds the JSON writers of the batch to the bytes QJsonDocument gives for the same value. Each
 * data table feeds the test of the same name, which appends one value to an empty std::string and
 * compares the result with what AsQt returns. As QJsonDocument is the reference, the string and
 * double rows need no expected text; the number texts carry one, since some of them are no numbers
 * and have no value to hand to Qt.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>
#include <limits>

#include "batch/json_text.h"

using namespace punchcheck;

namespace {

// One value as QJsonDocument writes it, without the array around it.
QByteArray AsQt(const QJsonValue& value) {
    // The value travels in an array because QJsonDocument takes an array or an object, not a bare
    // value.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Cuts the two brackets off: "[12.5]" has 6 bytes, so mid(1, 4) leaves "12.5".
    return array.mid(1, array.size() - 2);
}

QByteArray Bytes(const std::string& s) { return QByteArray::fromStdString(s); }

}  // namespace

// The batch writes its JSON without Qt; every value must still be the
// bytes QJsonDocument writes for it.
class JsonTextTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each
    // row, so the two names must change together.
    void stringsAsQJsonDocumentWritesThem_data();
    void stringsAsQJsonDocumentWritesThem();
    void everyControlCharacterAsQJsonDocumentWritesIt();
    void numbersAsQJsonDocumentWritesThem_data();
    void numbersAsQJsonDocumentWritesThem();
    void numberTextsAsQJsonDocumentWritesTheirValue_data();
    void numberTextsAsQJsonDocumentWritesTheirValue();
};

void JsonTextTest::stringsAsQJsonDocumentWritesThem_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("plain") << QByteArray("C1 (grid A/3)");
    QTest::newRow("quotes") << QByteArray("say \"x\"");
    QTest::newRow("backslashes") << QByteArray("C\\1\\n\\");
    QTest::newRow("common controls") << QByteArray("a\tb\nc\rd\be\ff");
    QTest::newRow("other controls") << QByteArray("\x01\x1f\x0b\x7f", 4);
    // The length is needed: without it the QByteArray would end at the NUL and the row would test
    // just "a".
    QTest::newRow("a NUL") << QByteArray("a\0b", 3);
    QTest::newRow("two-byte characters") << QByteArray("St\xC3\xBCtze \xC3\x97");
    QTest::newRow("three-byte characters") << QByteArray("\xE6\x9F\xB1 \xE2\x80\xA8 \xE2\x80\xA9 \xEF\xBF\xBD");
    QTest::newRow("four-byte characters") << QByteArray("\xF0\x9F\x8F\x97 \xF4\x8F\xBF\xBF");
    QTest::newRow("JSON text") << QByteArray("\"}], \"x\": [");
}

void JsonTextTest::stringsAsQJsonDocumentWritesThem() {
    QFETCH(QByteArray, utf8);
    std::string s;
    // Data and size are handed over together so that a NUL inside the text reaches the writer
    // instead of ending it.
    AppendJsonString(s, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    QCOMPARE(Bytes(s), AsQt(QString::fromUtf8(utf8)));
}

void JsonTextTest::everyControlCharacterAsQJsonDocumentWritesIt() {
    // Covers 0x00 to 0x1F, which JSON allows in a string only when escaped. The letters on both
    // sides show that the text around the escape stays whole.
    for (int c = 0; c < 0x20; ++c) {
        const char text[] = {'a', char(c), 'b'};
        std::string s;
        AppendJsonString(s, std::string_view(text, 3));
        QCOMPARE(Bytes(s), AsQt(QString::fromLatin1(text, 3)));
    }
}

void JsonTextTest::numbersAsQJsonDocumentWritesThem_data() {
    QTest::addColumn<double>("value");
    const double rows[] = {0.0, -0.0, 1.0, -3740.0, 12.5, 0.1, 1.0 / 3, 12345678.9,
                           // whole numbers up to 2^53 are written with all their digits
                           1e15, 2.5e15, 9007199254740991.0, 9007199254740992.0, -9007199254740992.0,
                           // above it, the shorter of the two forms
                           9007199254740994.0, 1e16, 1.2e17, 123456789012345678.0, 1e20, 1.5e20, 1e21, 1e100,
                           1e300, 1.7976931348623157e308, -2.5e22,
                           // small values: fixed form on a tie
                           0.001, 0.0001, 0.00015, 0.0005, 1.25e-5, 1e-7, -1.5e-10, 1e-100, 5e-324,
                           2.2250738585072014e-308};
    // With 17 significant digits different doubles get different row names, such as
    // 9007199254740992 and 9007199254740994.
    for (const double value : rows) QTest::newRow(qPrintable(QString::number(value, 'g', 17))) << value;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void JsonTextTest::numbersAsQJsonDocumentWritesThem() {
    QFETCH(double, value);
    std::string s;
    AppendJsonNumber(s, value);
    QCOMPARE(Bytes(s), AsQt(value));
}

void JsonTextTest::numberTextsAsQJsonDocumentWritesTheirValue_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("fraction zeros") << QByteArray("-12.50") << QByteArray("-12.5");
    QTest::newRow("whole") << QByteArray("3740") << QByteArray("3740");
    // Above 2^64, about 1.8e19, so the digits cannot come from a 64-bit integer.
    QTest::newRow("20 digits") << QByteArray("19999999961012896000") << QByteArray("19999999961012896000");
    QTest::newRow("an exponent") << QByteArray("2.000e24") << QByteArray("2e+24");
    QTest::newRow("minus zero") << QByteArray("-0.00") << QByteArray("0");
    QTest::newRow("empty") << QByteArray("") << QByteArray("null");
    QTest::newRow("no number") << QByteArray("12a") << QByteArray("null");
    QTest::newRow("beyond a double") << QByteArray("1e999") << QByteArray("null");
}

void JsonTextTest::numberTextsAsQJsonDocumentWritesTheirValue() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    std::string s;
    AppendJsonNumberText(s, std::string_view(text.constData(), std::size_t(text.size())));
    QCOMPARE(Bytes(s), written);
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    // Checks the expected column itself against Qt: "-12.50" has the value -12.5, and both must
    // give "-12.5". Texts without a finite value are judged by the expected column alone.
    if (isNumber && std::isfinite(value)) QCOMPARE(Bytes(s), AsQt(value));
}

QTEST_GUILESS_MAIN(JsonTextTest)
#include "tst_batch_json_text.moc"
