/*
 * Checks the reading of a column schedule, from the header's names and units down to single cells,
 * by feeding short literal texts to the batch readers and comparing the records, errors and
 * messages that come out. Most tests run the same two steps: a header line is split and read into
 * a ScheduleHeader, and then a row's cells are read through that header into a DesignData. A
 * refused header is a Failure that is thrown and caught, while a refused row returns false and
 * leaves its reasons in a list of CellError. Expected messages are compared in full, so a change
 * of wording in the readers must be made here too. Numbers, nearest names and rows wider than
 * their header are also tested on their own, without a record.
 */
#include <QtTest>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <random>

#include "batch/column_schedule.h"
#include "batch/extra_fields.h"
#include "calc/failure.h"
#include "calc/input_table.h"
#include "calc/units.h"
#include "std_string_compare.h"

using namespace punchcheck;

namespace {

// Splits at each separator and knows no quoting. Empty cells are kept, also at the end: "a,b,,"
// gives four cells, the last two empty, which the tests of trailing cells rely on.
std::vector<std::string> Split(const QString& line, QChar separator = ',') {
    std::vector<std::string> cells;
    for (const QString& c : line.split(separator)) cells.push_back(c.toStdString());
    return cells;
}

// The usual header of these tests. Rows written for it must keep its order of twelve cells: the
// Case is the tenth, Circular the eleventh and Factor the last.
const QString Header = "ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor";

// The row read into a fresh record; none when it cannot be read.
std::optional<DesignData> ReadFresh(const ScheduleHeader& header, const std::vector<std::string>& cells,
                                    bool decimalComma, std::vector<CellError>& errors) {
    // The views point into the caller's strings and copy nothing, so the cells must stay alive and
    // unchanged until the row is read.
    const std::vector<std::string_view> views(cells.begin(), cells.end());
    DesignData row;
    // A row that fails may have filled part of the record, so the record is dropped whole and only
    // the errors are handed on.
    if (!ReadScheduleRow(header, views, decimalComma, errors, row)) return std::nullopt;
    return row;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once per row of it, fetching the
// columns by name with QFETCH. A new test must therefore be declared among these slots, and the
// names and types in its QFETCH lines must match those given to addColumn.
class ColumnScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void headers_data();
    void headers();
    void headerUnits_data();
    void headerUnits();
    void nearestName_data();
    void nearestName();
    void strictNumbers_data();
    void strictNumbers();
    void decimalsReadToTheNearestDouble();
    void rowIntoTheRecord();
    void circularColumnNeedsNoB();
    void rowsReadIntoOneRecordAsIntoFreshOnes();
    void badCells_data();
    void badCells();
    void factorCells_data();
    void factorCells();
    void rowsWiderThanTheHeader_data();
    void rowsWiderThanTheHeader();
    void everyInputIsAColumn_data();
    void everyInputIsAColumn();
};

// An empty error means that the header must be accepted. The ignored names are then expected in
// the header's order and as they were written.
void ColumnScheduleTest::headers_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("ignoreUnknown");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("ignored");
    QTest::newRow("all") << Header << false << "" << QStringList{};
    // Circular and Factor are absent here and the header still passes, so these two columns are
    // optional. The cells' blanks are dropped before the names are compared.
    QTest::newRow("any order, any case, blanks") << " case ,B,a,AS,D,q,w,fy,FCU,id" << false << "" << QStringList{};
    QTest::newRow("an unknown column is refused")
        << Header + ",FCUU" << false
        << "the header names a column \"FCUU\" that is not known (the nearest is Fcu); "
           "--ignore-unknown-columns leaves such columns out"
        << QStringList{};
    QTest::newRow("a misspelt optional column names the nearest")
        << "ID,Fcu,Fy,W,Q,d,As,a,b,Case,Factors" << false
        << "the header names a column \"Factors\" that is not known (the nearest is Factor); "
           "--ignore-unknown-columns leaves such columns out"
        << QStringList{};
    // The empty cell between Remarks and Factors counts as an unknown column, because a name
    // follows it. It is expected in the ignored list as an empty string.
    QTest::newRow("unknown columns left out when asked") << Header + ",Remarks,,Factors" << true << ""
                                                         << QStringList{"Remarks", "", "Factors"};
    QTest::newRow("one missing") << "ID,Fcu,Fy,W,Q,As,a,b,Case" << false << "the header has no column d"
                                 << QStringList{};
    // The missing names are gathered into one message instead of stopping at the first, so the
    // user can mend the header in one go.
    QTest::newRow("several missing") << "ID,Fy,W,Q,d,As,a,b" << false << "the header has no column Fcu, Case"
                                     << QStringList{};
    // The second name differs from the first only in case, and the message gives it in the table's
    // spelling, Fcu, not as typed.
    QTest::newRow("named twice") << Header + ",fcu" << false << "the column Fcu is named twice in the header"
                                 << QStringList{};
    // A spreadsheet's header ends in empty cells where its rows are wider
    // than its names: they name nothing, and are no unknown column.
    QTest::newRow("empty cells at the end") << Header + ",, ," << false << "" << QStringList{};
    QTest::newRow("an empty cell before a name is refused")
        << Header + ",,Factor" << false
        << "the header names a column \"\" that is not known (the nearest is W); "
           "--ignore-unknown-columns leaves such columns out"
        << QStringList{};
}

void ColumnScheduleTest::headers() {
    QFETCH(QString, header);
    QFETCH(bool, ignoreUnknown);
    QFETCH(QString, error);
    QFETCH(QStringList, ignored);
    // Stays empty when the reader throws, so that the checks below can tell a refusal from an
    // accepted header.
    std::optional<ScheduleHeader> read;
    std::string message;
    try {
        read = ReadScheduleHeader(Split(header), ignoreUnknown);
    } catch (const Failure& e) {
        message = e.what();
    }
    // Exactly one of the two must come out: a header that was read, or a message. A header
    // accepted where an error was expected fails here, before the texts are compared.
    QCOMPARE(read.has_value(), error.isEmpty());
    QCOMPARE(Text(message), error);
    QStringList left;
    if (read) {
        for (const std::string& name : read->ignored) left << Text(name);
    }
    QCOMPARE(left, ignored);
    // Its names are counted without the empty cells at its end, and its
    // width with them.
    if (read) {
        // Works out the expected count from the text itself. The usual header with ",, ," after it
        // has 15 cells, the last three blank, so columns must be 12 and width 15. An empty cell
        // with a name after it stops the loop and stays counted.
        qsizetype named = Split(header).size();
        while (named > 0 && header.split(',')[named - 1].trimmed().isEmpty()) --named;
        QCOMPARE(read->columns, std::size_t(named));
        QCOMPARE(read->width, Split(header).size());
    }
}

// Each input column is read in the unit its name gives in brackets or
// parentheses, else in --units' system, and held in the program's own:
// the row below is the start values (d 17 cm, Q 10 tons, W 2 ton/m2, As 5
// cm2/m, a 40 and b 20 cm) in kN and mm. The strength's column is Fcu or
// fck (fc, f'c), its kind kept. A value in another unit than the program's
// own is taken as the box of the run's system shows it: 4000 psi is
// 27.579 N/mm2, shown as 27.58.
void ColumnScheduleTest::headerUnits_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("error");
    QTest::addColumn<float>("Fcu");
    QTest::addColumn<bool>("cylinder");
    // The cells follow the order of names, with the ID and Case first. Read in kN and mm, W 20
    // becomes 2, Q 100 becomes 10, d 170 becomes 17, As 500 becomes 5, and a 400 and b 200 become
    // 40 and 20: a ton counts as 10 kN.
    const QString row = "C1,1,30,420,20,100,170,500,400,200";
    const QString names = "ID,Case,Fcu,Fy,W,Q,d,As,a,b";
    QTest::newRow("t-cm: the program's own units") << names << "t-cm" << "C1,1,30,420,2,10,17,5,40,20" << ""
                                                  << 30.0f << false;
    QTest::newRow("kN-mm: every column in kN and mm") << names << "kN-mm" << row << "" << 30.0f << false;
    QTest::newRow("units named in the header win over --units")
        << "ID,Case,Fcu [MPa],Fy (N/mm2),W [kN/m2],Q [kN],d (mm),As [mm2/m],a (mm),b(mm)" << "t-cm" << row << ""
        << 30.0f << false;
    // Fcu and Fy carry no unit here and so fall back to t-cm, which leaves 30 and 420 as they are.
    // The other columns take the unit in their own name, so one header may mix both.
    QTest::newRow("a unit in any case, blanks inside the brackets")
        << "ID,Case,Fcu,Fy,W [ KPA ],Q ( KN ),d [MM],As [MM2/M],a (Mm),b (mM)" << "t-cm" << row << "" << 30.0f
        << false;
    QTest::newRow("fck, the cylinder strength") << "ID,Case,fck,Fy,W,Q,d,As,a,b" << "kN-mm" << row << "" << 30.0f
                                                << true;
    QTest::newRow("f'c in psi, taken as the box of N/mm2 shows it")
        << "ID,Case,f'c [psi],Fy,W,Q,d,As,a,b" << "kN-mm" << "C1,1,4000,420,20,100,170,500,400,200" << ""
        << 27.58f << true;
    QTest::newRow("FC in any case") << "ID,Case,FC,Fy,W,Q,d,As,a,b" << "kN-mm" << row << "" << 30.0f << true;
    QTest::newRow("a unit of another kind")
        << "ID,Case,Fcu,Fy,W,Q [mm],d,As,a,b" << "kN-mm" << row
        << "the header cell \"Q [mm]\" names a unit of another kind: \"mm\" is not a force (t, kN or kip)" << 0.0f
        << false;
    QTest::newRow("a word of no unit")
        << "ID,Case,Fcu,Fy,W,Q,d (kx),As,a,b" << "kN-mm" << row
        << "the header cell \"d (kx)\" names a unit of another kind: \"kx\" is not a length (cm, mm or in)" << 0.0f
        << false;
    QTest::newRow("a steel area per width is no length")
        << "ID,Case,Fcu,Fy,W,Q,d,As [mm],a,b" << "t-cm" << row
        << "the header cell \"As [mm]\" names a unit of another kind: \"mm\" is not an area per width "
           "(cm2/m, mm2/m or in2/ft)"
        << 0.0f << false;
    QTest::newRow("a unit for a column of no quantity")
        << "ID,Case [mm],Fcu,Fy,W,Q,d,As,a,b" << "t-cm" << row
        << "the header cell \"Case [mm]\" names a unit: only a column of numbers with units takes one" << 0.0f
        << false;
    // A cube and a cylinder strength side by side get a message of their own. In the next row fc
    // and f'c are two spellings of one column, so that header is refused as naming Fcu twice.
    QTest::newRow("Fcu and fck both")
        << "ID,Case,Fcu,fck,Fy,W,Q,d,As,a,b" << "t-cm" << row
        << "the header names both Fcu and fck: the concrete's strength is the cube strength Fcu or the cylinder "
           "strength fck (fc, f'c), not both"
        << 0.0f << false;
    QTest::newRow("fc and f'c: the cylinder strength twice")
        << "ID,Case,fc,f'c,Fy,W,Q,d,As,a,b" << "t-cm" << row << "the column Fcu is named twice in the header"
        << 0.0f << false;
}

void ColumnScheduleTest::headerUnits() {
    QFETCH(QString, header);
    QFETCH(QString, units);
    QFETCH(QString, cells);
    QFETCH(QString, error);
    QFETCH(float, Fcu);
    QFETCH(bool, cylinder);
    // An unknown system gives a null pointer, and the check on the next line ends the test before
    // it is dereferenced.
    const UnitSystem* system = FindUnitSystem(units.toStdString());
    QVERIFY(system);
    std::optional<ScheduleHeader> read;
    std::string message;
    try {
        read = ReadScheduleHeader(Split(header), false, *system);
    } catch (const Failure& e) {
        message = e.what();
    }
    QCOMPARE(Text(message), error);
    // A refused header leaves nothing to read the cells with. The Fcu and cylinder values in such
    // rows of the table only fill their columns and are never compared.
    if (!error.isEmpty()) return;
    QVERIFY(read);
    std::vector<CellError> errors;
    const std::optional<DesignData> row = ReadFresh(*read, Split(cells), false, errors);
    QVERIFY(row);
    // QCOMPARE allows floats to differ by about one part in 100,000. The psi row still tells the
    // rounded value from the unrounded one: 27.58 and 27.579 lie about 3.5 parts in 100,000 apart.
    QCOMPARE(row->Fcu, Fcu);
    QCOMPARE(row->FcuKind, cylinder ? StrengthKind::Cylinder : StrengthKind::Cube);
    QCOMPARE(row->Fy, 420.0f);
    QCOMPARE(row->W, 2.0f);
    QCOMPARE(row->Q, 10.0f);
    QCOMPARE(row->d, 17.0f);
    QCOMPARE(row->As, 5.0f);
    QCOMPARE(row->a, 40.0f);
    QCOMPARE(row->b, 20.0f);
}

// The nearest name is the one fewest letters away, case aside, blanks
// round the name left out; of names as near, the first in the header's
// table.
void ColumnScheduleTest::nearestName_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("nearest");
    QTest::newRow("a letter more") << QByteArray("FCUU") << "Fcu";
    QTest::newRow("a plural") << QByteArray("Factors") << "Factor";
    QTest::newRow("a letter changed") << QByteArray("Fck") << "Fcu";
    QTest::newRow("a letter changed and one more") << QByteArray("AS_") << "As";
    // Circle becomes Circular by putting in a u, changing the e to an a and adding an r, three
    // steps. A letter put in, dropped or changed counts as one.
    QTest::newRow("three letters off") << QByteArray("Circle") << "Circular";
    QTest::newRow("a blank inside counts") << QByteArray("I D") << "ID";
    QTest::newRow("blanks round do not") << QByteArray("  fyy ") << "Fy";
    QTest::newRow("a word two letters on") << QByteArray("CaseNo") << "Case";
    // ID, d and a are each two steps from Dia, so only the order of the table decides. Moving ID
    // behind d or a there would change this answer.
    QTest::newRow("a tie, the first in the table") << QByteArray("Dia") << "ID";
    // W, Q, d, a and b are each one changed letter away, and W stands first among them. The empty
    // name below is one added letter from the same five and gets the same answer.
    QTest::newRow("one letter like five names") << QByteArray("x") << "W";
    QTest::newRow("empty") << QByteArray("") << "W";
    // Dropping the 4000 letters x leaves Fcu, a distance of 4000. Circular is nearer in length but
    // shares only two letters in order with this name, so it stays farther off: length alone must
    // not decide.
    QTest::newRow("a name with a page after it") << "Fcu" + QByteArray(4000, 'x') << "Fcu";
}

void ColumnScheduleTest::nearestName() {
    QFETCH(QByteArray, name);
    QFETCH(QString, nearest);
    QCOMPARE(QString(NearestFieldName(name.toStdString())), nearest);
}

// Where a problem is expected, the value 0.0 only fills the column and is not compared.
void ColumnScheduleTest::strictNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal comma allowed") << "17,5" << true << "" << 17.5;
    QTest::newRow("decimal point where a comma is allowed") << "17.5" << true << "" << 17.5;
    QTest::newRow("comma and point") << "1.234,5" << true << "is not a number" << 0.0;
    QTest::newRow("two commas") << "1,2,3" << true << "is not a number" << 0.0;
    // A comma may not lead although a point may: ",25" and "-,25" are refused, while "-.25" reads
    // as -0.25 even where a decimal comma is allowed.
    QTest::newRow("comma first") << ",25" << true << "is not a number" << 0.0;
    QTest::newRow("negative, comma first") << "-,25" << true << "is not a number" << 0.0;
    QTest::newRow("negative, point first") << "-.25" << true << "" << -0.25;
    QTest::newRow("comma last") << "17," << true << "" << 17.0;
    QTest::newRow("comma alone") << "," << true << "is not a number" << 0.0;
    // The blanks round the number are dropped, the comma is taken as the point, and the exponent
    // still applies: -1.5 times 100 is -150.
    QTest::newRow("comma and exponent") << " -1,5e2 " << true << "" << -150.0;
    QTest::newRow("whole") << "30" << false << "" << 30.0;
    QTest::newRow("decimal with blanks around") << " 17.5 " << false << "" << 17.5;
    // std::from_chars takes no leading plus sign, so a reader built on it has to deal with the
    // plus itself.
    QTest::newRow("signs") << "+2" << false << "" << 2.0;
    QTest::newRow("point first") << ".25" << false << "" << 0.25;
    QTest::newRow("exponent") << "1.5e3" << false << "" << 1500.0;
    QTest::newRow("decimal comma") << "17,5" << false << "is not a number" << 0.0;
    QTest::newRow("letters") << "abc" << false << "is not a number" << 0.0;
    QTest::newRow("letter O for zero") << "3O" << false << "is not a number" << 0.0;
    QTest::newRow("blank inside") << "1 7" << false << "is not a number" << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << "is not a number" << 0.0;
    // The whole text has to be a number. A parser that stops at the first letter it cannot use
    // would take the 3 here, and also in "3O" above.
    QTest::newRow("exponent without digits") << "3e" << false << "is not a number" << 0.0;
    // std::from_chars reads "inf" and "nan" as values, so they need a refusal of their own.
    // Otherwise a cell with such a word would put a value that is no finite number into the check.
    QTest::newRow("inf") << "inf" << false << "is not a number" << 0.0;
    QTest::newRow("nan") << "nan" << false << "is not a number" << 0.0;
    QTest::newRow("lone sign") << "-" << false << "is not a number" << 0.0;
    QTest::newRow("empty") << "  " << false << "is empty" << 0.0;
    // The text is a well-formed number, but a double ends near 1.8e308. It gets a problem of its
    // own, so the user is not told that it is no number.
    QTest::newRow("too large for a double") << "1e400" << false << "is out of range" << 0.0;
}

void ColumnScheduleTest::strictNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, decimalComma);
    QFETCH(QString, problem);
    QFETCH(double, value);
    double read = 0;
    // A null pointer means that the number was read; otherwise the pointer is the text of the
    // problem. The value is compared only in the first case.
    const char* said = ReadStrictNumber(text.toStdString(), read, decimalComma);
    QCOMPARE(QString(said ? said : ""), problem);
    if (!said) QCOMPARE(read, value);
}

// Every decimal, short or long, with a point or a decimal comma, reads as
// the nearest double, bit for bit as from_chars reads it.
void ColumnScheduleTest::decimalsReadToTheNearestDouble() {
    // The seed is fixed, so each run tries the same 200,000 texts and a failure can be repeated.
    std::mt19937_64 random(13);
    for (int i = 0; i < 200000; ++i) {
        // Lengths run from 1 to 17 digits. The longest pass 2^53, about 9.0e15, beyond which a
        // double no longer holds every whole number, so reading the digits as an integer and
        // scaling it is not enough there.
        const int digits = 1 + int(random() % 17);
        // The place is counted in digits before the point. For the digits 407, a 0 gives ".407", 1
        // gives "4.07", 3 gives "407." and 4 gives "407".
        const int point = int(random() % (digits + 2));  // digits + 1: no point
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int k = 0; k < digits; ++k) {
            if (k == point) text += '.';
            text += char('0' + random() % 10);
        }
        if (point == digits) text += '.';
        double expected = 0;
        // The result code needs no check: the text has at least one digit and at most one point,
        // and 17 digits cannot overflow a double.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        double read = 0;
        const char* said = ReadStrictNumber(text, read);
        QVERIFY2(said == nullptr, text.c_str());
        // Comparing the bits is stricter than QCOMPARE, which lets doubles differ slightly, and
        // stricter than ==, which takes -0.0 for 0.0: a text such as "-0" must keep its sign. The
        // message prints 17 significant digits, enough to tell any two doubles apart.
        QVERIFY2(std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(expected),
                 qPrintable(QString("%1: %2 against %3").arg(text.c_str()).arg(read, 0, 'g', 17).arg(expected, 0, 'g', 17)));
        // The same number with a decimal comma, where one is allowed; a
        // comma may not lead.
        if (point == 0) continue;
        // A text without a point is left as it is, so whole numbers are also tried with the
        // decimal comma allowed.
        std::replace(text.begin(), text.end(), '.', ',');
        // Cleared so that the value from the first reading cannot pass for the result of the
        // second.
        read = 0;
        QVERIFY2(ReadStrictNumber(text, read, true) == nullptr, text.c_str());
        QVERIFY2(std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(expected), text.c_str());
    }
}

// The header is in another order than the usual one, so a reader that went by position instead of
// by name would mix up the values, for instance b 20 and a 40.
void ColumnScheduleTest::rowIntoTheRecord() {
    const ScheduleHeader header = ReadScheduleHeader(Split("case,id,b,a,As,d,Q,W,Fy,Fcu,factor"), false);
    std::vector<CellError> errors;
    const auto row = ReadFresh(header, Split("3,C12,20,40,5,17,10,2,420,30,Yes"), false, errors);
    QVERIFY(row);
    QCOMPARE(Text(row->Comment), QString("C12"));
    // The schedule counts cases from 1 and the record from 0, so case 3 is held as 2.
    QCOMPARE(int(row->CaseIdx), 2);
    QCOMPARE(double(row->Fcu), 30.0);
    QCOMPARE(double(row->Fy), 420.0);
    QCOMPARE(double(row->b), 20.0);
    // The header has no Circular column, and the column must then come out as not circular.
    QCOMPARE(int(row->Circular), 0);
    QVERIFY(row->caseFactor);
}

// The batch reads every row into one record: each row must come out as it
// would in a fresh record, whatever the rows before it held or lacked.
void ColumnScheduleTest::rowsReadIntoOneRecordAsIntoFreshOnes() {
    const ScheduleHeader header = ReadScheduleHeader(Split(Header), false);
    // The order matters: each row leaves something that the next must not inherit. C1 is circular
    // with b taken from a and has the case factor, C2 fails part way, C3 must clear both flags, C4
    // is circular again, and C6 sets an own factor that the last row must lose. The last ID also
    // has a letter outside ASCII.
    const QStringList rows = {"C1,30,420,2,10,17,5,40,,1,yes,yes", "C2,abc,420,2,10,17,5,40,,2,no,maybe",
                              "C3,25,360,1.5,8,15,4,30,35,11,no,no", "C4,40,420,2,12,20,6,50,,3,true,0",
                              "C6,30,420,2,10,17,5,40,20,2,no,1.4", "Stütze 5,35,420,2.5,60,25,10,50,45,4,0,1"};
    int read = 0;
    DesignData reused;
    std::vector<CellError> errors;
    for (const QString& line : rows) {
        const std::vector<std::string> cells = Split(line);
        const std::vector<std::string_view> views(cells.begin(), cells.end());
        std::vector<CellError> freshErrors;
        const auto fresh = ReadFresh(header, cells, false, freshErrors);
        // The shared error list is never cleared here, while the fresh one starts empty for each
        // row. The sizes agree after C2's errors only if the reader empties the list itself at the
        // start of a row.
        QCOMPARE(ReadScheduleRow(header, views, false, errors, reused), fresh.has_value());
        QCOMPARE(errors.size(), freshErrors.size());
        if (fresh) {
            // Compared only for rows that were read. After a failed row the reused record may hold
            // a mixture, and the next good row must overwrite all of it.
            QVERIFY2(reused == *fresh, qPrintable(line));
            QCOMPARE(reused.caseFactor, fresh->caseFactor);
            ++read;
        }
    }
    // Five of the six rows can be read, all but C2. Without this count the test would also pass if
    // both readings refused every row.
    QCOMPARE(read, 5);
}

// The Factor cell: the case factor's 0/1, yes/no or true/false as before,
// or the engineer's own factor, any other number above 1; anything else
// rejects the row.
void ColumnScheduleTest::factorCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<bool>("caseFactor");
    QTest::addColumn<double>("own");  // 0: none
    QTest::addColumn<bool>("reads");
    QTest::newRow("empty: no factor") << "" << false << false << 0.0 << true;
    QTest::newRow("0") << "0" << false << false << 0.0 << true;
    // Only the text "1" stands for the case factor. "1.0" further down has the same value and is
    // still refused, so the cell has to be judged by its text before its number.
    QTest::newRow("1: the case factor") << "1" << false << true << 0.0 << true;
    QTest::newRow("yes") << " Yes " << false << true << 0.0 << true;
    QTest::newRow("false") << "FALSE" << false << false << 0.0 << true;
    QTest::newRow("an own factor") << "1.32" << false << false << 1.32 << true;
    QTest::newRow("a whole own factor") << "2" << false << false << 2.0 << true;
    QTest::newRow("just above 1") << "1.001" << false << false << 1.001 << true;
    QTest::newRow("a decimal comma where one is allowed") << "1,25" << true << false << 1.25 << true;
    QTest::newRow("a decimal comma where none is") << "1,25" << false << false << 0.0 << false;
    QTest::newRow("1.0: neither the case factor's 1 nor above 1") << "1.0" << false << false << 0.0 << false;
    QTest::newRow("below 1") << "0.8" << false << false << 0.0 << false;
    QTest::newRow("negative") << "-1.5" << false << false << 0.0 << false;
    QTest::newRow("letters") << "abc" << false << false << 0.0 << false;
    // A float ends near 3.4e38, so 1e39 fits a double but not the record. The cell is then refused
    // with the same message as letters, not as out of range.
    QTest::newRow("beyond a float") << "1e39" << false << false << 0.0 << false;
}

void ColumnScheduleTest::factorCells() {
    QFETCH(QString, text);
    QFETCH(bool, decimalComma);
    QFETCH(bool, caseFactor);
    QFETCH(double, own);
    QFETCH(bool, reads);
    const ScheduleHeader header = ReadScheduleHeader(Split(Header), false);
    std::vector<CellError> errors;
    // Joined and split by semicolons so that "1,25" stays one cell, whether or not the decimal
    // comma is allowed.
    const auto read = ReadFresh(header, Split("C1;30;420;2;10;17;5;40;20;2;no;" + text, ';'), decimalComma, errors);
    QCOMPARE(read.has_value(), reads);
    // The check of a single cell must agree with the reading of a whole row, or the two would
    // accept different texts for the same cell.
    QCOMPARE(CellReads(ScheduleField::Factor, text.toStdString(), decimalComma), reads);
    if (!reads) {
        // The other cells of the row are good, so the Factor cell alone must account for the one
        // error.
        QCOMPARE(int(errors.size()), 1);
        QCOMPARE(Text(std::string(errors[0].field) + " \"" + errors[0].text + "\" " + errors[0].problem),
                 "Factor \"" + text + "\" is not 0/1, yes/no, true/false or an own factor above 1");
        return;
    }
    QCOMPARE(read->caseFactor, caseFactor);
    // In the table 0 stands for no own factor, which is free for this use because an own factor
    // must be above 1.
    QCOMPARE(read->OwnFactor.has_value(), own != 0);
    if (own != 0) QCOMPARE(*read->OwnFactor, float(own));
}

void ColumnScheduleTest::circularColumnNeedsNoB() {
    const ScheduleHeader header = ReadScheduleHeader(Split(Header), false);
    std::vector<CellError> errors;
    const auto row = ReadFresh(header, Split("C1,30,420,2,10,17,5,45,,1,TRUE,0"), false, errors);
    QVERIFY(row);
    QCOMPARE(int(row->Circular), 1);
    // A circular column's size is in a, and the empty b takes the same value: 45. In a row that is
    // not circular an empty b is an error.
    QCOMPARE(double(row->b), 45.0);
    QVERIFY(!row->caseFactor);
}

void ColumnScheduleTest::badCells_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("errors");
    // Cells are separated by ';' here, so that a cell may hold a comma.
    QTest::newRow("comma decimal") << "C1;17,5;420;2;10;17;5;40;20;1;no;no"
                                   << QStringList{"Fcu \"17,5\" is not a number"};
    // Reading goes on past the first bad cell, so all of a row's errors are expected, in the order
    // of the header's columns.
    QTest::newRow("letters and empty b") << "C1;abc;420;2;10;17;5;40;;1;no;no"
                                         << QStringList{"Fcu \"abc\" is not a number", "b \"\" is empty"};
    QTest::newRow("case out of range") << "C1;30;420;2;10;17;5;40;20;12;no;no"
                                       << QStringList{"Case \"12\" is not a case number from 1 to 11"};
    QTest::newRow("case not whole") << "C1;30;420;2;10;17;5;40;20;2.5;no;no"
                                    << QStringList{"Case \"2.5\" is not a case number from 1 to 11"};
    QTest::newRow("bad yes/no") << "C1;30;420;2;10;17;5;40;20;1;maybe;0.8"
                                << QStringList{"Circular \"maybe\" is not 0/1, yes/no or true/false",
                                               "Factor \"0.8\" is not 0/1, yes/no, true/false or an own factor above 1"};
    // Inputs are held as floats: beyond the largest, a value is out of
    // range as its text stands, not an infinity that the check is handed.
    QTest::newRow("beyond a float, within a double") << "C1;1e300;420;2;10;17;-3.5e38;40;20;1;no;no"
                                                     << QStringList{"Fcu \"1e300\" is out of range", "As \"-3.5e38\" is out of range"};
    // The largest float is about 3.40282347e38, just above the value given for a, so both sides
    // still fit and the row reads without an error.
    QTest::newRow("the largest float") << "C1;30;420;2;10;17;5;3.4028234e38;3.4e38;1;no;no" << QStringList{};
    // Cells that the row lacks are treated as empty ones. Circular and Factor are missing too and
    // give no error, since both are optional.
    QTest::newRow("short row") << "C1;30;420" << QStringList{"W \"\" is empty", "Q \"\" is empty", "d \"\" is empty",
                                                             "As \"\" is empty", "a \"\" is empty", "b \"\" is empty",
                                                             "Case \"\" is not a case number from 1 to 11"};
}

void ColumnScheduleTest::badCells() {
    QFETCH(QString, row);
    QFETCH(QStringList, errors);
    const ScheduleHeader header = ReadScheduleHeader(Split(Header), false);
    std::vector<CellError> found;
    // The cells are temporaries, gone once this statement ends, while the errors are read further
    // down. An error's text must therefore not be a view into the cells.
    QCOMPARE(ReadFresh(header, Split(row, ';'), false, found).has_value(), errors.isEmpty());
    QStringList said;
    for (const CellError& e : found) said << Text(std::string(e.field) + " \"" + e.text + "\" " + e.problem);
    QCOMPARE(said, errors);
}

void ColumnScheduleTest::rowsWiderThanTheHeader_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("problem");  // empty: the row's width is no fault
    const QString comma = "ID,Case,Fcu,Fy,W,Q,d,As,a,b";
    const QString semicolon = QString(comma).replace(',', ';');
    // Added to the expected message only where a split number could explain the extra fields. The
    // rows without it fix when the hint must stay away, so that it does not mislead.
    const QString decimalComma = "; a decimal comma may have split a number in two: in a file separated by \",\" "
                                 "write 2.5, not 2,5, or separate the fields by \";\"";
    // "2,5" typed for W becomes two cells, so 5 would be taken as Q, 60 as d and so on. The values
    // still look like numbers, and only the eleventh field gives the slip away.
    QTest::newRow(", W typed 2,5: every value after it one column on")
        << comma << "C7,1,30,420,2,5,60,20,7.5,40,40" << "the row has 11 fields and the header only 10" + decimalComma;
    QTest::newRow(", two decimal commas") << comma << "C7,1,30,420,2,5,60,20,7,5,40,40"
                                          << "the row has 12 fields and the header only 10" + decimalComma;
    QTest::newRow(", a decimal comma and a circular column's empty b")
        << comma + ",Circular,Factor" << "C4,1,35,420,2,5,60,25,10,50,,yes,yes"
        << "the row has 13 fields and the header only 12" + decimalComma;
    QTest::newRow(", a decimal comma in a column left out") << comma + ",Remarks" << "C7,1,30,420,2,10,17,5,40,20,2,5"
                                                            << "the row has 12 fields and the header only 11" + decimalComma;
    // The extra field comes from the ID and not from a number, so the hint about the decimal comma
    // must not appear.
    QTest::newRow(", an unquoted comma in the ID") << comma << "C7, stair,1,30,420,2,10,17,5,40,20"
                                                   << "the row has 11 fields and the header only 10";
    QTest::newRow(", a value past the last name") << comma << "C7,1,30,420,2,10,17,5,40,20,x"
                                                  << "the row has 11 fields and the header only 10";
    QTest::newRow(", a number past empty fields past the last name")
        << comma << "C7,1,30,420,2,10,17,5,40,20,,,5" << "the row has 13 fields and the header only 10";
    // Empty or blank fields past the last name hold no value that could be lost, so they are let
    // through when the header itself ends at its last name.
    QTest::newRow(", trailing empty fields") << comma << "C7,1,30,420,2,10,17,5,40,20,,," << "";
    QTest::newRow(", trailing blank fields") << comma << "C7,1,30,420,2,10,17,5,40,20, ,\t" << "";
    QTest::newRow(", as many fields as names") << comma << "C7,1,30,420,2,10,17,5,40,20" << "";
    QTest::newRow(", fewer fields than names") << comma + ",Circular,Factor" << "C7,1,30,420,2,10,17,5,40,20" << "";
    QTest::newRow("; a stray field: a decimal comma is no cause there")
        << semicolon << "C7;1;30;420;2;5;60;20;7,5;40;40" << "the row has 11 fields and the header only 10";
    QTest::newRow("; trailing empty fields") << semicolon << "C7;1;30;420;2;10;17;5;7,5;20;;" << "";
    QTest::newRow(", empty cells under the header's empty cells") << comma + ",," << "C7,1,30,420,2,10,17,5,40,20,," << "";
    // The row is as wide as the header, 12 cells each, but x stands where the header has no name.
    // The message counts the ten names, not the twelve cells.
    QTest::newRow(", a value under the header's empty cells")
        << comma + ",," << "C7,1,30,420,2,10,17,5,40,20,,x" << "the row has 12 fields and the header only 10";
    // Here the header is 12 cells wide and the row 13. A row wider than the header's own empty
    // cells is refused even when the field past them is empty, unlike the rows above whose header
    // ends at its last name.
    QTest::newRow(", empty cells past the header's empty cells")
        << comma + ",," << "C7,1,30,420,2,10,17,5,40,20,,,"
        << "the row has 13 fields and the header only 10" + decimalComma;
}

void ColumnScheduleTest::rowsWiderThanTheHeader() {
    QFETCH(QString, header);
    QFETCH(QString, row);
    QFETCH(QString, problem);
    const QChar separator = header.contains(';') ? ';' : ',';
    // Unknown columns are let through because one header has a Remarks column. Such a column still
    // counts towards the header's width.
    const ScheduleHeader read = ReadScheduleHeader(Split(header, separator), true);
    const std::vector<std::string> cells = Split(row, separator);
    const std::vector<std::string_view> views(cells.begin(), cells.end());
    // The last argument says whether a decimal comma is allowed, which holds for files not
    // separated by commas; the hint is then not expected. An empty result means that the width is
    // no fault.
    QCOMPARE(Text(ExtraFieldsProblem(read, views, separator != ',')), problem);
}

// The schedule's columns of inputs are the table of inputs' keys, each
// read into its own value: an input added to the table is a column, and
// a column that names none is refused.
void ColumnScheduleTest::everyInputIsAColumn_data() {
    QTest::addColumn<int>("input");
    // The input is passed as an int, a type Qt Test can store without registering it, and is
    // turned back into an Input in the test. The key serves as the row's name.
    for (const InputRow& row : InputTable) QTest::newRow(row.key) << static_cast<int>(row.input);
}

void ColumnScheduleTest::everyInputIsAColumn() {
    QFETCH(int, input);
    const InputRow& tested = RowOf(static_cast<Input>(input));
    // The table's own order, the ID and the case last, and a value of its
    // own for each input: 1.25, 2.5, ...
    std::vector<std::string> names, cells;
    for (const InputRow& row : InputTable) {
        names.push_back(row.key);
        // Multiples of 1.25 this small are exact in binary, so they survive the text and the float
        // unchanged. As each input has another value, a cell read into the wrong field shows up.
        cells.push_back(std::to_string(1.25 * (static_cast<int>(row.input) + 1)));
    }
    // A footing's row: a pad's sides are read for a footing alone.
    names.insert(names.end(), {"ID", "Case", "Element"});
    // These three must stay in step with the names added just above, since cells are matched to
    // names by position.
    cells.insert(cells.end(), {"C1", "1", "footing"});
    std::vector<CellError> errors;
    const auto read = ReadFresh(ReadScheduleHeader(names, false), cells, false, errors);
    QVERIFY(read);
    QCOMPARE(double(tested.ValueIn(*read)), 1.25 * (input + 1));

    // Every input but a pad's sides, which a schedule of slabs leaves out,
    // must have its column.
    std::erase(names, std::string(tested.key));
    std::string message;
    try {
        // The header that is returned is not needed; only whether it throws matters. For an input
        // marked footingOnly nothing may be thrown, and the message stays empty.
        ReadScheduleHeader(names, false);
    } catch (const Failure& e) {
        message = e.what();
    }
    QCOMPARE(Text(message), tested.footingOnly ? QString() : QString("the header has no column %1").arg(tested.key));
}

// The class is declared in this source file and not in a header, so the code moc makes for its
// Q_OBJECT has to be included here, after the class. The main function made by this macro creates
// no application object, so a test added here must not rely on one.
QTEST_APPLESS_MAIN(ColumnScheduleTest)
#include "tst_column_schedule.moc"
