#include <QtTest>

#include <sstream>

#include "batch/csv_reader.h"

using namespace punchcheck;

namespace {

// Every record as "line: [field][field]", one per entry.
QStringList Records(const QByteArray& input) {
    std::istringstream in(input.toStdString());
    CsvReader reader(in);
    std::vector<std::string> fields;
    QStringList records;
    while (reader.Next(fields)) {
        // Built as bytes first: a byte-order mark inside stays visible.
        std::string record = std::to_string(reader.Line()) + ":";
        for (const auto& f : fields) record += "[" + f + "]";
        if (reader.UnclosedQuote()) record += " unclosed";
        records << QString::fromStdString(record);
    }
    return records;
}

}  // namespace

class CsvReaderTest : public QObject {
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void longInputAcrossBufferRefills();
};

void CsvReaderTest::records_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QByteArray("a,b\n1,2\n") << QStringList{"1:[a][b]", "2:[1][2]"};
    QTest::newRow("no line end at the end") << QByteArray("a,b\n1,2") << QStringList{"1:[a][b]", "2:[1][2]"};
    QTest::newRow("CRLF") << QByteArray("a,b\r\n1,2\r\n") << QStringList{"1:[a][b]", "2:[1][2]"};
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFID,Fcu\n") << QStringList{"1:[ID][Fcu]"};
    QTest::newRow("mark only at the start") << QByteArray("a\n\xEF\xBB\xBF" "b\n")
                                            << QStringList{"1:[a]", "2:[\xEF\xBB\xBF" "b]"};
    QTest::newRow("quoted comma") << QByteArray("\"C7, stair\",3\n") << QStringList{"1:[C7, stair][3]"};
    QTest::newRow("doubled quote") << QByteArray("\"say \"\"x\"\"\",1\n") << QStringList{"1:[say \"x\"][1]"};
    QTest::newRow("line break inside quotes") << QByteArray("\"two\nlines\",1\nnext,2\n")
                                              << QStringList{"1:[two\nlines][1]", "3:[next][2]"};
    QTest::newRow("CRLF inside quotes kept") << QByteArray("\"a\r\nb\"\r\nc\r\n") << QStringList{"1:[a\r\nb]", "3:[c]"};
    QTest::newRow("empty fields") << QByteArray(",,\n") << QStringList{"1:[][][]"};
    QTest::newRow("blank line") << QByteArray("a\n\nb\n") << QStringList{"1:[a]", "2:[]", "3:[b]"};
    QTest::newRow("quote inside a field is text") << QByteArray("ab\"c,d\n") << QStringList{"1:[ab\"c][d]"};
    QTest::newRow("text after closing quote") << QByteArray("\"ab\"c,d\n") << QStringList{"1:[abc][d]"};
    QTest::newRow("lone CR kept") << QByteArray("a\rb,c\n") << QStringList{"1:[a\rb][c]"};
    QTest::newRow("unclosed quote") << QByteArray("a,\"open\n") << QStringList{"1:[a][open\n] unclosed"};
    QTest::newRow("empty input") << QByteArray("") << QStringList{};
    QTest::newRow("mark and nothing else") << QByteArray("\xEF\xBB\xBF") << QStringList{};
}

void CsvReaderTest::records() {
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    QCOMPARE(Records(input), expected);
}

void CsvReaderTest::longInputAcrossBufferRefills() {
    // Fields that straddle the reader's 64 KiB reads come out whole.
    QByteArray input;
    for (int i = 0; i < 20000; ++i) input += "\"C" + QByteArray::number(i) + ", x\",30,420\r\n";
    const QStringList records = Records(input);
    QCOMPARE(records.size(), 20000);
    QCOMPARE(records[12345], QString("12346:[C12345, x][30][420]"));
    QCOMPARE(records.last(), QString("20000:[C19999, x][30][420]"));
}

QTEST_APPLESS_MAIN(CsvReaderTest)
#include "tst_csv_reader.moc"
