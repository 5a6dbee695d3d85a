/*
 * Tests how a check is turned into JSON and back, and how it is kept in a file. Tests of the
 * format call SavedCheckJson and ParseSavedCheck on bytes in memory; tests of files call
 * WriteSavedCheckFile and ReadSavedCheckFile inside a temporary folder. Input usually starts from
 * one filled-in sample, which Edited writes as JSON and changes before it is parsed. A refusal
 * arrives as a thrown Failure, and Refusal turns it into text that a test can compare.
 * SavedCheckOf ties in the window's float data, so several tests turn on what is lost between
 * float and double. The tests share no state and can run in any order.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <optional>

#include "calc/failure.h"
#include "full_folder.h"
#include "ui/saved_check.h"

using namespace punchcheck;

namespace {

// The check the other tests start from. Its values are chosen to show up a loss: text outside
// ASCII, fractions no float holds exactly, both ticks on, and a code other than the bs8110 that a
// file without a code gets. Changing a value here changes what several tests expect.
SavedCheck Sample() {
    SavedCheck check;
    check.comment = "C7 floor 3 \u2013 Stütze";
    check.inputs[Input::Fy] = 460;
    check.inputs[Input::Fcu] = 35;
    check.inputs[Input::W] = 2.5;
    check.inputs[Input::Q] = 85;
    // The inputs are doubles, so this stores 17.46f widened, which is not the double 17.46. A
    // check read back from JSON holds the decimal instead, so tests compare this input as a float.
    check.inputs[Input::d] = 17.46f;
    check.inputs[Input::As] = 7.54f;
    check.inputs[Input::a] = 40;
    check.inputs[Input::b] = 25;
    check.caseNumber = 7;
    check.caseFactor = true;
    check.circular = true;
    // Bar counts are kept as texts, so empty boxes and an entry that is no number, such as "5x",
    // must come back as they were, each in its own place.
    check.bars = {"", "4", "", "", "5x", "", "", ""};
    check.code = "en1992-uk";
    check.ownFactor = "1.32";
    return check;
}

// The sample's JSON with one change made to its top object.
QByteArray Edited(const std::function<void(QJsonObject&)>& edit) {
    // The sample goes through the program's own writer first, so an edited file differs from a
    // valid one just by what the edit did, and a refusal can be put down to that edit.
    QJsonObject root = QJsonDocument::fromJson(SavedCheckJson(Sample())).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// Makes an edit for Edited that sets one input, or removes it when the value is undefined. The
// name is kept as a bare pointer, so it must outlive the returned function; string literals do.
std::function<void(QJsonObject&)> SetInput(const char* name, const QJsonValue& value) {
    return [name, value](QJsonObject& root) {
        // toObject() gives a copy, so the changed inputs have to be stored back into the root
        // below or the edit would be lost.
        QJsonObject inputs = root["inputs"].toObject();
        if (value.isUndefined()) inputs.remove(name); else inputs[name] = value;
        root["inputs"] = inputs;
    };
}

// The reason `step` was refused with; empty when it was not.
QString Refusal(const std::function<void()>& step) {
    // Catches Failure alone. Any other exception leaves this function and fails the test instead
    // of passing for a refusal.
    try {
        step();
    } catch (const Failure& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

}  // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the rows
// for the slot of the same name without the ending, which then runs once per row, so the two names
// must stay paired.
class SavedCheckTest : public QObject {
    Q_OBJECT
private slots:
    void writtenThenReadIsTheSame();
    void aFileWithoutACodeIsBs8110();
    void aFootingKeepsItsElementAndPad();
    void aFileWithoutAnElementIsASlab();
    void aFileWithoutAnOwnFactorHasNone();
    void numbersReadAsTyped();
    void invalidFilesNameTheFirstProblem_data();
    void invalidFilesNameTheFirstProblem();
    void valuesComeBackAsTheFileGivesThem();
    void fileMessagesNameTheFile();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void failedSaveLeavesTheOldFileWhole_data();
    void failedSaveLeavesTheOldFileWhole();
    void fieldsAreTheTablesKeys();
};

void SavedCheckTest::writtenThenReadIsTheSame() {
    const SavedCheck back = ParseSavedCheck(SavedCheckJson(Sample()));
    QCOMPARE(back.comment, Sample().comment);
    // Compared as a float because the sample holds 17.46f widened to double while the file gives
    // the decimal 17.46; as doubles the two differ by more than QCOMPARE lets pass.
    QCOMPARE(float(back.inputs[Input::d]), 17.46f);
    QCOMPARE(back.bars, Sample().bars);
    QVERIFY(back == Sample() || float(back.inputs[Input::As]) == 7.54f);
    QCOMPARE(static_cast<float>(back.inputs[Input::As]), 7.54f);
    QCOMPARE(back.caseNumber, 7);
    QVERIFY(back.caseFactor && back.circular);
    QCOMPARE(back.ownFactor, QString("1.32"));
}

void SavedCheckTest::numbersReadAsTyped() {
    // A float such as 17.46 is written as 17.46, not as its binary expansion.
    const QByteArray json = SavedCheckJson(Sample());
    // In indented JSON a field is followed by a comma, or by a line end when it is the last of its
    // object. Accepting both keeps the test independent of where "d" stands, while still refusing
    // further digits after 17.46.
    QVERIFY2(json.contains("\"d\": 17.46,") || json.contains("\"d\": 17.46\n"), json.constData());
    QVERIFY(json.contains("\"version\": 1"));
}

// Files saved before there was an own factor have none; a box's text,
// not a number, is what comes back.
void SavedCheckTest::aFileWithoutAnOwnFactorHasNone() {
    // QString() also equals an empty text, so this holds whether the reader leaves the field null
    // or sets it empty.
    QCOMPARE(ParseSavedCheck(Edited([](QJsonObject& r) { r.remove("ownFactor"); })).ownFactor, QString());
    QCOMPARE(ParseSavedCheck(Edited([](QJsonObject& r) { r["ownFactor"] = "abc"; })).ownFactor, QString("abc"));
    QVERIFY(SavedCheckJson(Sample()).contains("\"ownFactor\": \"1.32\""));
}

// Files saved before there was a choice of code.
void SavedCheckTest::aFileWithoutACodeIsBs8110() {
    const SavedCheck read = ParseSavedCheck(Edited([](QJsonObject& r) { r.remove("code"); }));
    QCOMPARE(read.code, QString("bs8110"));
    // The counterpart: a code that is in the file is kept, so the default fills a gap and does not
    // replace what was saved.
    QCOMPARE(ParseSavedCheck(SavedCheckJson(Sample())).code, QString("en1992-uk"));
}

// A footing comes back a footing, with its pad's sides.
void SavedCheckTest::aFootingKeepsItsElementAndPad() {
    SavedCheck footing = Sample();
    footing.element = Element::Footing;
    footing.inputs[Input::Lx] = 260;
    // A half is exact in binary, so the side can be compared as a double without a cast.
    footing.inputs[Input::Ly] = 245.5;
    const QByteArray json = SavedCheckJson(footing);
    QVERIFY2(json.contains("\"element\": \"footing\""), json.constData());
    const SavedCheck back = ParseSavedCheck(json);
    QCOMPARE(back.element, Element::Footing);
    QCOMPARE(back.inputs[Input::Lx], 260.0);
    QCOMPARE(back.inputs[Input::Ly], 245.5);
    // Written again, it is the same file.
    QCOMPARE(SavedCheckJson(back), json);
    // The sample sets no element, so this shows that a check left at its default is written and
    // read as a slab.
    QCOMPARE(ParseSavedCheck(SavedCheckJson(Sample())).element, Element::Slab);
}

// Files saved before there were footings: a slab, with no pad.
void SavedCheckTest::aFileWithoutAnElementIsASlab() {
    // The pad's sides are removed together with the element. A missing side is accepted here and
    // reads as 0, whereas a missing "Fcu" is refused in the rows of invalid files.
    const SavedCheck read = ParseSavedCheck(Edited([](QJsonObject& r) {
        r.remove("element");
        QJsonObject inputs = r["inputs"].toObject();
        inputs.remove("Lx");
        inputs.remove("Ly");
        r["inputs"] = inputs;
    }));
    QCOMPARE(read.element, Element::Slab);
    QCOMPARE(read.inputs[Input::Lx], 0.0);
    QCOMPARE(read.inputs[Input::Ly], 0.0);
}

// Each row is a file with a fault and a piece of the message it must give. The piece is looked for
// inside the message, so a row may stop before the end of the sentence.
void SavedCheckTest::invalidFilesNameTheFirstProblem_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("problem");
    QTest::newRow("not JSON") << QByteArray("{ \"version\": 1,") << "it is not valid JSON";
    QTest::newRow("an array") << QByteArray("[1, 2]") << "no object at the top";
    QTest::newRow("no version") << Edited([](QJsonObject& r) { r.remove("version"); })
                                << "the field \"version\" is missing";
    QTest::newRow("a later version") << Edited([](QJsonObject& r) { r["version"] = 2; })
                                     << "its format version is 2; this PunchCheck reads version 1";
    QTest::newRow("a missing input") << Edited(SetInput("Fcu", QJsonValue::Undefined))
                                     << "the field \"inputs.Fcu\" is missing";
    QTest::newRow("an input as text") << Edited(SetInput("d", "17")) << "the field \"inputs.d\" is not a number";
    // The number itself is well formed; it is the sign that is refused.
    QTest::newRow("a negative input") << Edited(SetInput("Q", -1)) << "the value of \"inputs.Q\" is negative";
    QTest::newRow("case 0") << Edited([](QJsonObject& r) { r["case"] = 0; })
                            << "the case is 0; it must be a whole number from 1 to 11";
    // Together with case 0 this tests both ends of the range 1 to 11 at the first value outside
    // it.
    QTest::newRow("case 12") << Edited([](QJsonObject& r) { r["case"] = 12; })
                             << "the case is 12; it must be a whole number from 1 to 11";
    // A fraction must be refused as it stands; cut to a whole number it would pass as case 2.
    QTest::newRow("case 2.5") << Edited([](QJsonObject& r) { r["case"] = 2.5; })
                              << "the case is 2.5; it must be a whole number from 1 to 11";
    QTest::newRow("a tick as a number") << Edited([](QJsonObject& r) { r["circular"] = 1; })
                                        << "the field \"circular\" is not true or false";
    QTest::newRow("a bar count as a number")
        << Edited([](QJsonObject& r) { QJsonObject b = r["bars"].toObject(); b["T16"] = 4; r["bars"] = b; })
        << "the field \"bars.T16\" is not a text";
    QTest::newRow("another program's format") << Edited([](QJsonObject& r) { r["format"] = "Beam check"; })
                                              << "it is not a PunchCheck check (its format is \"Beam check\"";
    // The file's own text is not quoted when it would break or fill the message.
    QTest::newRow("a format with a control character")
        << Edited([](QJsonObject& r) { r["format"] = QString("Beam") + QChar(4) + "check"; })
        << "it is not a PunchCheck check (its format is not \"PunchCheck check\")";
    QTest::newRow("a format a page long") << Edited([](QJsonObject& r) { r["format"] = QString(5000, 'F'); })
                                          << "it is not a PunchCheck check (its format is not \"PunchCheck check\")";
    QTest::newRow("a code the program does not know") << Edited([](QJsonObject& r) { r["code"] = "aci318-14"; })
                                                      << "the code is not one of bs8110, en1992, en1992-uk, aci318";
    QTest::newRow("an element the program does not know") << Edited([](QJsonObject& r) { r["element"] = "raft"; })
                                                          << "the element is not one of slab, footing";
    // The names of elements are matched with their case: "footing" is accepted, "Footing" is not.
    QTest::newRow("an element in capitals") << Edited([](QJsonObject& r) { r["element"] = "Footing"; })
                                            << "the element is not one of slab, footing";
    QTest::newRow("an element as a tick") << Edited([](QJsonObject& r) { r["element"] = true; })
                                          << "the field \"element\" is not a text";
    QTest::newRow("a pad's side as text") << Edited(SetInput("Lx", "260")) << "the field \"inputs.Lx\" is not a number";
    QTest::newRow("an own factor as a number") << Edited([](QJsonObject& r) { r["ownFactor"] = 1.32; })
                                               << "the field \"ownFactor\" is not a text";
    QTest::newRow("an own factor longer than the box")
        << Edited([](QJsonObject& r) { r["ownFactor"] = QString(40000, '1'); })
        << "the field \"ownFactor\" is 40000 characters long; a box holds at most 32767";
    QTest::newRow("a code as a number") << Edited([](QJsonObject& r) { r["code"] = 1992; })
                                        << "the field \"code\" is not a text";
    QTest::newRow("no format") << Edited([](QJsonObject& r) { r.remove("format"); })
                               << "the field \"format\" is missing";
    // 1e300 is a valid double and valid JSON, so the parser lets it through; the refusal comes
    // from a check against the range of a float.
    QTest::newRow("a load no float holds") << Edited(SetInput("Q", 1e300))
                                           << "the value of \"inputs.Q\" is 1e+300, beyond what the window holds";
    // The largest float is about 3.4028e38, so 1e39 is less than three times too large.
    QTest::newRow("just past the float range") << Edited(SetInput("d", 1e39))
                                               << "the value of \"inputs.d\" is 1e+39, beyond what the window holds";
    QTest::newRow("a comment longer than the box")
        << Edited([](QJsonObject& r) { r["comment"] = QString(100000, 'c'); })
        << "the field \"comment\" is 100000 characters long; a box holds at most 32767";
    // One character past the limit: SavedTextLimit + 1 is 32768, which fixes the longest accepted
    // text at 32767. The test of values that come back covers the limit itself.
    QTest::newRow("a bar count longer than the box")
        << Edited([](QJsonObject& r) { QJsonObject b = r["bars"].toObject(); b["T10"] = QString(SavedTextLimit + 1, '4'); r["bars"] = b; })
        << "the field \"bars.T10\" is 32768 characters long";
    // Both the case and "Fy" are wrong, and "Fy" must be the one named. QJsonDocument writes keys
    // in sorted order, so "case" stands before "inputs" in the file; which problem is first
    // follows the reader's order of checking, not the order in the file.
    QTest::newRow("the first of two problems") << Edited([](QJsonObject& r) {
        r["case"] = 40;
        SetInput("Fy", -3)(r);
    }) << "the value of \"inputs.Fy\" is negative";
}

void SavedCheckTest::invalidFilesNameTheFirstProblem() {
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    const QString refusal = Refusal([&] { ParseSavedCheck(json); });
    // The first condition catches a file that was accepted; the second catches one that was
    // refused for another reason. The message is printed either way.
    QVERIFY2(!refusal.isEmpty() && refusal.contains(problem), qPrintable(refusal));
}

void SavedCheckTest::valuesComeBackAsTheFileGivesThem() {
    // The largest float and a comment at the box's limit open, and are
    // written back as they were read.
    QByteArray json = Edited([](QJsonObject& r) {
        // 3.4e38 lies just below the largest float, about 3.4028e38, so it must still be accepted.
        SetInput("Q", 3.4e38)(r);
        SetInput("d", 17.456)(r);
        SetInput("W", 0.1)(r);
        r["comment"] = QString(SavedTextLimit, 'c');
    });
    const SavedCheck check = ParseSavedCheck(json);
    QCOMPARE(check.inputs[Input::Q], 3.4e38);
    QCOMPARE(check.inputs[Input::d], 17.456);
    QCOMPARE(check.comment.size(), SavedTextLimit);
    // Whole checks can be compared here because these inputs came from JSON as doubles; none was
    // widened from a float as in the sample.
    QVERIFY(ParseSavedCheck(SavedCheckJson(check)) == check);
    // What the window holds of them is saved as the file gave it.
    DesignData held;
    // Plain widening would not pass the comparisons below: 0.1f becomes about 0.1000000015, and
    // QCOMPARE on doubles allows roughly one part in 10^12. SavedCheckOf has to give the short
    // decimal, 0.1.
    held.Q = 3.4e38f;
    held.d = 17.456f;
    held.W = 0.1f;
    QCOMPARE(SavedCheckOf(held).inputs[Input::Q], check.inputs[Input::Q]);
    QCOMPARE(SavedCheckOf(held).inputs[Input::d], check.inputs[Input::d]);
    QCOMPARE(SavedCheckOf(held).inputs[Input::W], check.inputs[Input::W]);

    // Values a float holds less finely come back as the file gives them,
    // for the window to tell that it changed them.
    const SavedCheck fine = ParseSavedCheck(Edited([](QJsonObject& r) {
        SetInput("Q", 1e-300)(r);
        SetInput("a", 123456789012.0)(r);
    }));
    QCOMPARE(fine.inputs[Input::Q], 1e-300);
    QCOMPARE(fine.inputs[Input::a], 123456789012.0);
    DesignData window;
    window.Q = static_cast<float>(fine.inputs[Input::Q]);
    window.a = static_cast<float>(fine.inputs[Input::a]);
    // 1e-300 is far below the smallest float, about 1.4e-45, so the cast gives 0.
    QCOMPARE(SavedCheckOf(window).inputs[Input::Q], 0.0);
    // Floats of this size are 8192 apart, so 123456789012 moves to the nearest one, 123456790528.
    // The difference from the file's value is what the window can notice.
    QCOMPARE(SavedCheckOf(window).inputs[Input::a], 123456790528.0);
}

void SavedCheckTest::fileMessagesNameTheFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath("floor3-C7.punchcheck");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Edited(SetInput("a", QJsonValue::Undefined)));
    // The write is buffered, so the file must be closed before it is read by its path; otherwise
    // the reader could find it empty and give another reason.
    file.close();
    QCOMPARE(Refusal([&] { ReadSavedCheckFile(path); }),
             QString("Cannot open \"%1\": the field \"inputs.a\" is missing.").arg(path));
    const QString missing = folder.filePath("none.punchcheck");
    // Just the opening is compared, since this test does not fix the wording of the reason for a
    // file that is not there.
    QVERIFY(Refusal([&] { ReadSavedCheckFile(missing); }).startsWith(QString("Cannot open \"%1\": ").arg(missing)));
}

// A kind that starts with a slash is itself the path to read; the others name something the test
// sets up in its own folder.
void SavedCheckTest::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a pipe with no writer") << "fifo" << "it is not a regular file";
    QTest::newRow("an endless device") << "/dev/zero" << "it is not a regular file";
    QTest::newRow("a folder") << "folder" << "it is a folder, not a file";
    QTest::newRow("a file larger than any check") << "large" << "far larger than any check";
}

void SavedCheckTest::onlyRegularFilesAreRead() {
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    QString path = folder.filePath("odd.punchcheck");
    if (kind == "fifo") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == "folder") QVERIFY(QDir(folder.path()).mkdir("odd.punchcheck"));
    if (kind == "large") {
        // This file object closes at the end of the block, which puts the bytes on disk before the
        // path is read.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A valid check padded with blanks past the bound.
        QByteArray json = SavedCheckJson(Sample());
        // Adding the whole limit in blanks puts the file over it by the length of the JSON. Blanks
        // after the top object are still valid JSON, so size is the one thing left to refuse.
        json.append(QByteArray(SavedFileLimit, ' '));
        QCOMPARE(file.write(json), json.size());
    }
    if (kind.startsWith('/')) path = kind;
    // A pipe or a device would block or run on here if it were read.
    const QString refusal = Refusal([&] { ReadSavedCheckFile(path); });
    QVERIFY2(refusal.startsWith(QString("Cannot open \"%1\": ").arg(path)) && refusal.contains(problem),
             qPrintable(refusal));
}

void SavedCheckTest::failedSaveLeavesTheOldFileWhole_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("a folder that takes no new files") << "read-only folder";
    QTest::newRow("a full disk") << "full disk";
}

void SavedCheckTest::failedSaveLeavesTheOldFileWhole() {
    QFETCH(QString, fault);
    QTemporaryDir folder;
    // Declared after the folder it is mounted on, so it is destroyed first, before the folder is
    // removed. It stays empty for the read-only case.
    std::optional<FullFolder> disk;
    if (fault == "full disk") {
        // Filling is put off until Fill() below, because the first save needs room to succeed.
        disk.emplace(folder.path(), FullFolder::When::Later);
        if (!disk->mounted()) QSKIP("no small file system can be mounted here (mount needs root)");
    }
    const QString path = folder.filePath("kept.punchcheck");
    WriteSavedCheckFile(path, Sample());
    // The old file's bytes are taken before the fault is set up, as the measure for the comparison
    // at the end.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    if (disk) disk->Fill();
    if (fault == "read-only folder") {
        // The temporary file cannot be made there.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    SavedCheck changed = Sample();
    changed.inputs[Input::Q] = 99;
    changed.comment = QString(4096, 'C');  // more than a full disk's last block can take
    const QString reason = Refusal([&] { WriteSavedCheckFile(path, changed); });
    // Write permission is given back before anything is checked: a failing QVERIFY or a QSKIP
    // returns at once, and the temporary folder could not then delete its contents.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root is not held back by the folder's permissions, so its save can succeed. That is skipped,
    // but an empty reason from any other user, or on the full disk, fails below.
    if (reason.isEmpty() && geteuid() == 0 && fault == "read-only folder") QSKIP("root writes into a read-only folder");
    QVERIFY(!reason.isEmpty());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

// The file's inputs are the table of inputs' keys, each written from its
// own value and read back into it, and its bars the table of bars' keys:
// an input or a bar added to a table is a field of the file.
void SavedCheckTest::fieldsAreTheTablesKeys() {
    DesignData data;
    // Gives each input its own nonzero value, so two fields swapped or one left out would show:
    // input 0 gets 1.25, input 1 gets 2.5, input 2 gets 3.75. Multiples of 1.25 this small are
    // exact in a float, so they compare exactly as doubles.
    for (const InputRow& row : InputTable) data.*row.value = 1.25f * (static_cast<float>(row.input) + 1);
    SavedCheck check = SavedCheckOf(data);
    for (std::size_t i = 0; i < check.bars.size(); ++i) check.bars[i] = QString::number(i + 1);
    const QJsonObject root = QJsonDocument::fromJson(SavedCheckJson(check)).object();

    const QJsonObject inputs = root["inputs"].toObject();
    QStringList keys;
    for (const InputRow& row : InputTable) {
        keys << row.key;
        QCOMPARE(inputs[row.key].toDouble(), double(row.ValueIn(data)));
    }
    // QJsonObject lists its keys sorted, while the table has its own order. Comparing the full
    // lists also finds a field in the file that the table does not have.
    keys.sort();
    QCOMPARE(inputs.keys(), keys);
    const SavedCheck back = ParseSavedCheck(SavedCheckJson(check));
    for (const InputRow& row : InputTable) QCOMPARE(back.inputs[row.input], double(row.ValueIn(data)));

    const QJsonObject bars = root["bars"].toObject();
    QStringList barKeys;
    // The bars' texts are matched to the table by position: entry i of the check is saved under
    // the key of row i, with "1" for the first.
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        barKeys << Bars[i].key;
        QCOMPARE(bars[Bars[i].key].toString(), QString::number(i + 1));
    }
    barKeys.sort();
    QCOMPARE(bars.keys(), barKeys);
}

// Runs the tests without creating an application object, as nothing here needs a window or an
// event loop. The include after it brings in the moc code, which a Q_OBJECT class defined in a
// .cpp file needs.
QTEST_APPLESS_MAIN(SavedCheckTest)
#include "tst_saved_check.moc"
