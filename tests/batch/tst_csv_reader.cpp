/*
 * Runs CsvReader over small tables, generated records, over-long lines and failing input, and
 * compares what comes out field by field. Next() fills a vector of field views until it returns
 * false; facts about the record just read, such as its line or whether it was cut off, are then
 * asked of the reader. The Records() helpers run that loop and flatten each record to a string
 * like "1:[a][b]", so a whole input is judged in one comparison. Tests that look at the reader's
 * state, or at bytes that are not valid UTF-8, run the loop themselves.
 */
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <sstream>

#include "batch/csv_reader.h"

using namespace punchcheck;

namespace {

// Hands the input on `piece` bytes at a time, as a pipe may, and fails
// with "Input/output error" once `failAt` bytes have gone.
class PieceSource : public ByteSource {
public:
    // The default for `failAt` is the largest size_t, a count no input reaches, so such a source
    // ends normally.
    PieceSource(QByteArray input, std::size_t piece, std::size_t failAt = std::size_t(-1))
        : input_(std::move(input)), piece_(piece), failAt_(failAt) {}
    std::size_t Read(char* into, std::size_t room) override {
        // With failAt 20000 and pieces of 4096, four full reads give 16384 bytes, a fifth gives
        // the 3616 left before the limit, and the sixth throws.
        if (done_ >= failAt_) throw ReadError("Input/output error");
        // The smallest of four bounds. `done_` never passes the input's size or `failAt_`, so
        // neither subtraction can wrap, and once the input is used up n is 0, which stands for the
        // end.
        const std::size_t n = std::min({room, piece_, std::size_t(input_.size()) - done_, failAt_ - done_});
        std::memcpy(into, input_.constData() + done_, n);
        done_ += n;
        return n;
    }

private:
    QByteArray input_;
    std::size_t piece_, failAt_, done_ = 0;
};

// Every record as "line: [field][field]", one per entry.
QStringList Records(ByteSource& source, char separator = 0,
                    std::size_t pieceBytes = CsvReader::ProgramPieceBytes) {
    // A separator of 0 leaves the reader to find it in the first line. `pieceBytes` is the
    // reader's own piece size, separate from how much the source chooses to give per read.
    CsvReader reader(source, separator, pieceBytes);
    std::vector<std::string_view> fields;
    QStringList records;
    // Each record is turned into text before Next() is called again, because the same vector is
    // filled anew every time.
    while (reader.Next(fields)) {
        // Built as bytes first: a byte-order mark inside stays visible.
        std::string record = std::to_string(reader.Line()) + ":";
        for (const auto& f : fields) record.append("[").append(f).append("]");
        if (reader.UnclosedQuote()) record += " unclosed";
        if (reader.TooLong()) record += " too long";
        // fromStdString decodes UTF-8 and puts U+FFFD for invalid bytes, so two different bad
        // bytes would look alike here. Tests with such bytes compare QByteArrays instead.
        records << QString::fromStdString(record);
    }
    return records;
}

QStringList Records(const QByteArray& input, char separator = 0) {
    std::istringstream in(input.toStdString());
    StreamSource source(in);
    return Records(source, separator);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table, and the slot it is named after then runs once per row, fetching the columns by name.
class CsvReaderTest : public QObject {
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void separators_data();
    void separators();
    void longInputAcrossBufferRefills();
    void recordsSplitAtEveryByte_data();
    void recordsSplitAtEveryByte();
    void recordsTooLongAreCutOff_data();
    void recordsTooLongAreCutOff();
    void anEndlessLineStopsAtItsLimit_data();
    void anEndlessLineStopsAtItsLimit();
    void aReadErrorIsNoEnd();
    void bytesBeyondAsciiAreKept_data();
    void bytesBeyondAsciiAreKept();
    void plainRecordsOfEveryLength();
    void smallPiecesReadAsTheProgramReads_data();
    void smallPiecesReadAsTheProgramReads();
};

void CsvReaderTest::records_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QByteArray("a,b\n1,2\n") << QStringList{"1:[a][b]", "2:[1][2]"};
    QTest::newRow("no line end at the end") << QByteArray("a,b\n1,2") << QStringList{"1:[a][b]", "2:[1][2]"};
    QTest::newRow("CRLF") << QByteArray("a,b\r\n1,2\r\n") << QStringList{"1:[a][b]", "2:[1][2]"};
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFID,Fcu\n") << QStringList{"1:[ID][Fcu]"};
    // The literal is split before the b because b is a hex digit: unsplit, the escape would run on
    // and take it in.
    QTest::newRow("mark only at the start") << QByteArray("a\n\xEF\xBB\xBF" "b\n")
                                            << QStringList{"1:[a]", "2:[\xEF\xBB\xBF" "b]"};
    QTest::newRow("quoted comma") << QByteArray("\"C7, stair\",3\n") << QStringList{"1:[C7, stair][3]"};
    QTest::newRow("doubled quote") << QByteArray("\"say \"\"x\"\"\",1\n") << QStringList{"1:[say \"x\"][1]"};
    QTest::newRow("line break inside quotes") << QByteArray("\"two\nlines\",1\nnext,2\n")
                                              << QStringList{"1:[two\nlines][1]", "3:[next][2]"};
    QTest::newRow("CRLF inside quotes kept") << QByteArray("\"a\r\nb\"\r\nc\r\n") << QStringList{"1:[a\r\nb]", "3:[c]"};
    QTest::newRow("empty fields") << QByteArray(",,\n") << QStringList{"1:[][][]"};
    // A blank line is a record of one empty field, not a record without fields and not skipped.
    QTest::newRow("blank line") << QByteArray("a\n\nb\n") << QStringList{"1:[a]", "2:[]", "3:[b]"};
    QTest::newRow("quote inside a field is text") << QByteArray("ab\"c,d\n") << QStringList{"1:[ab\"c][d]"};
    // Text after the closing quote is joined to the quoted part, up to the next separator.
    QTest::newRow("text after closing quote") << QByteArray("\"ab\"c,d\n") << QStringList{"1:[abc][d]"};
    QTest::newRow("CR alone ends a line") << QByteArray("a\rb,c\r") << QStringList{"1:[a]", "2:[b][c]"};
    // Two CRs in a row are two line ends with a blank line between them; only a CR followed by LF
    // counts as one line end.
    QTest::newRow("CR line ends and a blank line") << QByteArray("a,b\r\r1,2") << QStringList{"1:[a][b]", "2:[]", "3:[1][2]"};
    QTest::newRow("mixed line ends") << QByteArray("a\nb\r\nc\rd") << QStringList{"1:[a]", "2:[b]", "3:[c]", "4:[d]"};
    QTest::newRow("CR inside quotes kept, counted as a line") << QByteArray("\"a\rb\",1\rc\r")
                                                              << QStringList{"1:[a\rb][1]", "3:[c]"};
    // The open field takes everything to the end of the input, the last line end included, and the
    // record is still handed out, with its flag set.
    QTest::newRow("unclosed quote") << QByteArray("a,\"open\n") << QStringList{"1:[a][open\n] unclosed"};
    // No bytes means no record at all, unlike a blank line. A byte-order mark alone counts as no
    // bytes.
    QTest::newRow("empty input") << QByteArray("") << QStringList{};
    QTest::newRow("mark and nothing else") << QByteArray("\xEF\xBB\xBF") << QStringList{};
}

void CsvReaderTest::records() {
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    QCOMPARE(Records(input), expected);
}

void CsvReaderTest::separators_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<char>("given");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<char>("used");
    // The header holds one comma and one semicolon, and the tie goes to the comma.
    QTest::newRow("comma found") << QByteArray("a,b;c\n1,2;3\n") << '\0' << QStringList{"1:[a][b;c]", "2:[1][2;3]"} << ',';
    // Two semicolons outnumber one comma in the header. The decimal comma in 17,5 then stays
    // inside its field.
    QTest::newRow("semicolon found") << QByteArray("a;b;c,d\n1;17,5;x\n") << '\0'
                                     << QStringList{"1:[a][b][c,d]", "2:[1][17,5][x]"} << ';';
    QTest::newRow("tab found") << QByteArray("a\tb\tc\r\n1\t2,5\t3\r\n") << '\0'
                               << QStringList{"1:[a][b][c]", "2:[1][2,5][3]"} << '\t';
    // Counted with the quoted part, the header would have two semicolons against one comma and be
    // split wrongly.
    QTest::newRow("separators inside quotes do not count") << QByteArray("\"a;b;c\",d\n") << '\0'
                                                           << QStringList{"1:[a;b;c][d]"} << ',';
    QTest::newRow("one name is comma") << QByteArray("ID\nC1\n") << '\0' << QStringList{"1:[ID]", "2:[C1]"} << ',';
    QTest::newRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBF" "a;b\n") << '\0' << QStringList{"1:[a][b]"}
                                             << ';';
    QTest::newRow("given over the header's") << QByteArray("a;b,c\n") << ',' << QStringList{"1:[a;b][c]"} << ',';
}

void CsvReaderTest::separators() {
    QFETCH(QByteArray, input);
    QFETCH(char, given);
    QFETCH(QStringList, expected);
    QFETCH(char, used);
    QCOMPARE(Records(input, given), expected);
    // A pipe that hands the header over a byte at a time finds the same.
    PieceSource trickle(input, 1);
    // Records() keeps its reader to itself, so a second one is needed to ask for the separator. It
    // is asked after the first Next(), when the header has been read.
    CsvReader reader(trickle, given);
    std::vector<std::string_view> fields;
    QVERIFY(reader.Next(fields));
    QCOMPARE(reader.Separator(), used);
    // The reader above has already taken bytes from `trickle`, so the full comparison starts from
    // a fresh source.
    PieceSource again(input, 1);
    QCOMPARE(Records(again, given), expected);
}

void CsvReaderTest::recordsTooLongAreCutOff_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("tooManyFields");  // the limit it runs over: the fields', or else the bytes'
    QTest::addRow("30 MB of commas") << QByteArray(30 << 20, ',') << true;
    // 490,000 bytes, far fewer than the 2 MiB rows below, yet the record must be cut off for its
    // number of fields.
    QTest::addRow("70,000 fields in 479 KB") << QByteArray("abcdef,").repeated(70000) << true;
    QTest::addRow("one field of 2 MiB") << QByteArray(2 << 20, 'x') << false;
    QTest::addRow("a quoted field of 2 MiB over lines")
        << "\"" + QByteArray(1 << 20, 'x') + "\n" + QByteArray(1 << 20, 'y') + "\"" << false;
}

void CsvReaderTest::recordsTooLongAreCutOff() {
    QFETCH(QByteArray, record);
    // A short record on either side of the long one shows that the cut harms neither.
    const QByteArray input = "a,b\n" + record + "\nc,d\n";
    std::istringstream in(input.toStdString());
    StreamSource source(in);
    CsvReader reader(source);
    std::vector<std::string_view> fields;
    QFETCH(bool, tooManyFields);
    QVERIFY(reader.Next(fields));
    // The long record still makes Next() return true: being cut off is a property of the record,
    // not the end of the input.
    QVERIFY(reader.Next(fields));
    QVERIFY(reader.TooLong());
    QCOMPARE(reader.TooManyFields(), tooManyFields);
    QCOMPARE(reader.Line(), std::size_t(2));
    std::size_t held = 0;
    // One byte is added per field for its separator, so that a record of nothing but empty fields
    // also has a size to hold against the limit.
    for (const auto& f : fields) held += f.size() + 1;
    // The bounds leave slack of 64 KiB and one field, as the limits need not be met to the byte.
    QVERIFY2(held <= CsvReader::MaxRecordBytes + (1 << 16) && fields.size() <= CsvReader::MaxFields + 1,
             qPrintable(QString("%1 bytes in %2 fields").arg(held).arg(fields.size())));
    // The next record is read whole from its own line.
    QVERIFY(reader.Next(fields));
    QVERIFY(!reader.TooLong());
    QVERIFY(!reader.TooManyFields());
    QCOMPARE(fields, (std::vector<std::string_view>{"c", "d"}));
    QCOMPARE(reader.Line(), std::size_t(record.count('\n') + 3));
}

// A line with no end, as /dev/zero is, is judged as it comes in: the
// record is cut off at its limit and nothing past it is read until the
// next record is asked for.
void CsvReaderTest::anEndlessLineStopsAtItsLimit_data() {
    QTest::addColumn<char>("byte");
    QTest::addColumn<bool>("tooManyFields");
    QTest::newRow("zero bytes") << '\0' << false;
    QTest::newRow("letters") << 'x' << false;
    QTest::newRow("separators") << ',' << true;
    QTest::newRow("an open quote, then letters") << '"' << false;
}

void CsvReaderTest::anEndlessLineStopsAtItsLimit() {
    QFETCH(char, byte);
    QFETCH(bool, tooManyFields);
    // Gives `byte` for ever, after one quote for that row.
    class Endless : public ByteSource {
    public:
        explicit Endless(char byte) : byte_(byte) {}
        std::size_t Read(char* into, std::size_t room) override {
            // Fills all the room asked for and never returns 0, so a reader that waited for a line
            // end or the end of the input would never come back.
            std::memset(into, byte_ == '"' ? 'x' : byte_, room);
            // Only the very first byte is the quote; a second one would close the field.
            if (given_ == 0 && byte_ == '"') into[0] = '"';
            given_ += room;
            return room;
        }
        std::size_t given_ = 0;

    private:
        char byte_;
    } source(byte);
    CsvReader reader(source);
    std::vector<std::string_view> fields;
    QVERIFY(reader.Next(fields));
    QVERIFY(reader.TooLong());
    QCOMPARE(reader.TooManyFields(), tooManyFields);
    QCOMPARE(reader.Line(), std::size_t(1));
    // The first piece, and what the limit took beyond it.
    QVERIFY2(source.given_ <= CsvReader::MaxRecordBytes + 2 * CsvReader::ProgramPieceBytes,
             qPrintable(QString::number(source.given_)));
}

void CsvReaderTest::aReadErrorIsNoEnd() {
    QByteArray input = "a,b\n";
    // With the header the input comes to 22,894 bytes and 3001 records, so the failure at byte
    // 20000 falls among the last thousand.
    for (int i = 0; i < 3000; ++i) input += "C" + QByteArray::number(i) + ",1\n";
    PieceSource failing(input, 4096, 20000);
    CsvReader reader(failing);
    std::vector<std::string_view> fields;
    std::size_t records = 0;
    try {
        while (reader.Next(fields)) ++records;
        // Reached only if Next() returned false, which would pass a partly read input off as a
        // complete one.
        QFAIL("the read error was taken for the end of the input");
    } catch (const ReadError& e) {
        QCOMPARE(QString(e.what()), QString("Input/output error"));
    }
    // The records that came in before the error must have been handed out first. At most 2639
    // whole records fit in the first 20000 bytes.
    QVERIFY(records > 100 && records < 3001);
}

void CsvReaderTest::recordsSplitAtEveryByte_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("CRLF, CR and LF line ends")
        << QByteArray("a,b\r\nc,d\rf,g\n\nh,i\r\n")
        << QStringList{"1:[a][b]", "2:[c][d]", "3:[f][g]", "4:[]", "5:[h][i]"};
    QTest::addRow("quoted fields among plain ones")
        << QByteArray("x,\"y\"\"z\"\r\n\"p\nq\",r\n\"\",s\n")
        << QStringList{"1:[x][y\"z]", "2:[p\nq][r]", "4:[][s]"};
    QTest::addRow("no line end at the end") << QByteArray("k,l\nm,n")
                                             << QStringList{"1:[k][l]", "2:[m][n]"};
}

// A record may lie across two reads anywhere, even between the CR and the
// LF of one line end: it reads the same as a record read whole.
void CsvReaderTest::recordsSplitAtEveryByte() {
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    // The last size hands over the whole input in one read, so the split and unsplit cases meet
    // the same expectation.
    for (std::size_t piece = 1; piece <= std::size_t(input.size()); ++piece) {
        PieceSource source(input, piece);
        QCOMPARE(Records(source), expected);
    }
}

void CsvReaderTest::longInputAcrossBufferRefills() {
    // Fields that straddle the reader's 64 KiB reads come out whole.
    QByteArray input;
    // About 389 KB in all, nearly six reads of 64 KiB. Record lengths grow with the digits of i,
    // so the reads end at different places within a record.
    for (int i = 0; i < 20000; ++i) input += "\"C" + QByteArray::number(i) + ", x\",30,420\r\n";
    std::istringstream in(input.toStdString());
    StreamSource source(in);
    const QStringList records = Records(source, 0, std::size_t{64} << 10);
    QCOMPARE(records.size(), 20000);
    QCOMPARE(records[12345], QString("12346:[C12345, x][30][420]"));
    QCOMPARE(records.last(), QString("20000:[C19999, x][30][420]"));
}

void CsvReaderTest::bytesBeyondAsciiAreKept_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addRow("plain records") << QByteArray("a,b\nc,d\n") << QByteArrayList{"1:[a][b]", "2:[c][d]"};
    QTest::addRow("a byte beyond ASCII in the first, middle and last field")
        << QByteArray("\xC3\xA9,1\nx,\xE9y,2\nz,\xFF\r\nw,v\n")
        << QByteArrayList{"1:[\xC3\xA9][1]", "2:[x][\xE9y][2]", "3:[z][\xFF]", "4:[w][v]"};
    QTest::addRow("a quoted record and a quote inside a field") << QByteArray("\"a\",b\nc,d\"e\n")
                                                                 << QByteArrayList{"1:[a][b]", "2:[c][d\"e]"};
}

// Bytes beyond ASCII are the fields' own: the reader passes them on as
// they stand, for the batch to read in the file's encoding.
void CsvReaderTest::bytesBeyondAsciiAreKept() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArrayList, expected);
    std::istringstream in(input.toStdString());
    StreamSource source(in);
    CsvReader reader(source);
    std::vector<std::string_view> fields;
    // Kept as bytes: a lone 0xE9 or 0xFF is not valid UTF-8 and would be lost in a QString.
    QByteArrayList records;
    while (reader.Next(fields)) {
        std::string record = std::to_string(reader.Line()) + ":";
        for (const auto& f : fields) record += "[" + std::string(f) + "]";
        records << QByteArray(record.data(), qsizetype(record.size()));
    }
    QCOMPARE(records, expected);
}

// Plain records are split several bytes at a time: fields and line ends
// anywhere in those pieces, and bytes beyond ASCII among them, must come
// out as they went in.
void CsvReaderTest::plainRecordsOfEveryLength() {
    // A fixed seed gives the same records on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Has no comma, CR or LF, which would split a field. The tab is harmless because the reader is
    // given the comma below.
    const std::string letters = "ab19.-_ \t\x01\xC3\xA9\xFF";
    const std::array<std::string, 3> lineEnds = {"\n", "\r\n", "\r"};
    std::string input = "h1,h2\n";
    QByteArrayList expected{"[h1][h2]"};
    for (int record = 0; record < 3000; ++record) {
        // 1 to 14 fields of 0 to 19 bytes each, so separators and line ends fall at many distances
        // from each other.
        const int count = 1 + int(random() % 14);
        QByteArray shown;
        for (int f = 0; f < count; ++f) {
            std::string field;
            // A quote may stand inside a field, not at its start.
            const int length = int(random() % 20);
            for (int k = 0; k < length; ++k) {
                // The test for k > 0 keeps a quote from opening the field, which would make it a
                // quoted one and void the expected text.
                const char c = k > 0 && random() % 23 == 0 ? '"' : letters[random() % letters.size()];
                field += c;
            }
            input += (f > 0 ? "," : "") + field;
            shown += "[" + QByteArray(field.data(), qsizetype(field.size())) + "]";
        }
        input += lineEnds[random() % lineEnds.size()];
        // A record of one empty field is a blank line, and stays one.
        expected << shown;
    }
    std::istringstream in(input);
    StreamSource source(in);
    CsvReader reader(source, ',');
    std::vector<std::string_view> fields;
    QByteArrayList records;
    while (reader.Next(fields)) {
        QByteArray shown;
        for (const auto& f : fields) shown += "[" + QByteArray(f.data(), qsizetype(f.size())) + "]";
        records << shown;
    }
    QCOMPARE(records, expected);
}

void CsvReaderTest::smallPiecesReadAsTheProgramReads_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<char>("separator");
    // The smallest piece to read in: a separator that is found is found in
    // the first piece, which must then hold the mark and the first line.
    QTest::addColumn<int>("smallest");
    // When the separator is given, nothing has to be found in the first piece, so these rows may
    // go down to the smallest piece the reader names.
    const int any = int(CsvReader::MinPieceBytes);
    QByteArray records = "ID,Fcu,Fy,W,Q,d,As,a,b,case\n";
    for (int i = 0; i < 40; ++i) {
        records += "C" + QByteArray::number(i) + "," + QByteArray::number(25 + i % 7) + ",420,2.5," +
                   QByteArray::number(100 + 13 * i) + ",17.5,7.54,40,25," + QByteArray::number(1 + i % 11) + "\n";
    }
    QTest::newRow("records across two pieces") << records << ',' << any;
    // Quotes alone, doubled and closing, at every offset once the piece
    // sizes have gone round.
    QByteArray quotes;
    for (int i = 0; i < 30; ++i) {
        // The x's decide what the quote before y means. With none it opens a field, and as the
        // quotes after it are all doubled, that field is still open at the line end; with one or
        // two x's it is plain text.
        quotes += "\"" + QByteArray(i % 5, 'q') + "\"\"\"" + ",\"\"," + QByteArray(i % 3, 'x') + "\"y\"\",\"\"\"\"\n";
    }
    QTest::newRow("quotes at a piece's end") << quotes << ',' << any;
    QByteArray lineEnds;
    for (int i = 0; i < 30; ++i) {
        // Each round gives four records over six lines: one ended by CRLF, one by CR, a blank one,
        // and one whose quoted field holds a CR and a CRLF. The changing runs of letters move
        // these line ends against the piece ends.
        lineEnds += QByteArray(i % 4, 'a') + ";b\r\n" + QByteArray(i % 3, 'c') + "\r\r\"d\re\r\nf\";" +
                    QByteArray(i % 5, 'g') + "\r";
    }
    QTest::newRow("CR at a piece's end, LF in the next") << lineEnds << ';' << any;
    // The smallest piece is 6: three bytes of mark and the three of "a;b", all that is needed to
    // see the semicolon.
    QTest::newRow("a byte-order mark, then the separator found")
        << "\xEF\xBB\xBF" "a;b\n" + QByteArray(records).replace(',', ';') << '\0' << 6;
    QByteArray longRecords = "a\tb\n";
    for (int i = 0; i < 4; ++i) {
        // Each record is about 18,000 bytes and 5003 fields, 5000 of them empty. It spans many
        // pieces at each size up to 4096, while a piece of 65536 holds several records.
        longRecords += QByteArray(3000 + i, 'p') + "\t\"" + QByteArray(2000, 'q') + "\n" + QByteArray(1000 + i, 'r') +
                       "\"\t" + QByteArray(5000, '\t') + "\xC3\xA9" + QByteArray(7000 - i, 's') + "\r\n";
    }
    QTest::newRow("long records") << longRecords << '\t' << any;
}

// The fuzz target reads in small pieces so that records fall across them
// often: what it reads must be what the program reads in its 1 MiB pieces.
void CsvReaderTest::smallPiecesReadAsTheProgramReads() {
    QFETCH(QByteArray, input);
    QFETCH(char, separator);
    QFETCH(int, smallest);
    // The yardstick is the same input read in the program's own piece size; the expected records
    // are not written out by hand.
    const QStringList expected = Records(input, separator);
    // Guards against a table row that yields next to nothing and so proves nothing. The long
    // records give exactly 5: the header and four more.
    QVERIFY(expected.size() >= 5);
    std::vector<std::size_t> pieces;
    // Every size up to 70, then a few larger ones, so a piece can end at nearly any point of a
    // short record.
    for (auto piece = std::size_t(smallest); piece <= 70; ++piece) pieces.push_back(piece);
    for (std::size_t piece : {127, 128, 1000, 4096, 65536}) pieces.push_back(piece);
    for (std::size_t piece : pieces) {
        // A pipe that hands on a byte at a time, and one that fills every piece.
        for (std::size_t given : {std::size_t(1), std::size_t(input.size())}) {
            PieceSource source(input, given);
            const QStringList read = Records(source, separator, piece);
            const auto differ = std::mismatch(read.begin(), read.end(), expected.begin(), expected.end());
            // Both ends must be reached: std::mismatch also stops where the shorter list runs out,
            // so a missing or extra record shows up as "(none)" on one side.
            QVERIFY2(differ.first == read.end() && differ.second == expected.end(),
                     qPrintable(QString("pieces of %1 bytes, handed on %2 at a time: record %3 is \"%4\", not \"%5\"")
                                    .arg(piece)
                                    .arg(given)
                                    .arg(differ.second - expected.begin() + 1)
                                    .arg(differ.first == read.end() ? "(none)" : *differ.first)
                                    .arg(differ.second == expected.end() ? "(none)" : *differ.second)));
        }
    }
}

// Supplies main() without an application object, which nothing here needs. The include after it is
// required because a class with Q_OBJECT is defined in this source file itself.
QTEST_APPLESS_MAIN(CsvReaderTest)
#include "tst_csv_reader.moc"
