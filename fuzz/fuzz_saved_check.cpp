// The saved check's reader on any bytes, as a file gives them. It refuses
// them with a message that says what is wrong, or gives a check that holds
// only what the window's boxes can hold; and writing that check and reading
// it back gives the same check, so that nothing read changes on its way
// back to a file.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "calc/case_table.h"
#include "calc/failure.h"
#include "calc/number_text.h"
#include "ui/saved_check.h"

using namespace punchcheck;

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "property broken: %s%s%s\n", what, detail.isEmpty() ? "" : ": ",
                 detail.toUtf8().constData());
    std::abort();
}

// What a QLineEdit holds at most (its default maxLength): the comment and
// the bar counts go into boxes that would cut a longer text short.
constexpr qsizetype BoxCharacters = 32767;

// The record keeps each input as a float, and its box shows the float's
// shortest text: a value the window holds is a finite float that is not
// negative, and its box's text reads back as the same float.
bool WindowHolds(double value) {
    if (!std::isfinite(value) || value < 0) return false;
    const auto f = static_cast<float>(value);
    if (!std::isfinite(f)) return false;
    const punchcheck::NumberReading box = punchcheck::ReadNumberPart(FloatText(value).toStdString());
    return box.whole && static_cast<float>(box.value) == f;
}

// The same in the window: the inputs as the record's floats, the rest as it stands.
bool SameInWindow(const SavedCheck& x, const SavedCheck& y) {
    for (std::size_t i = 0; i < punchcheck::InputCount; ++i) {
        if (static_cast<float>(x.inputs.values[i]) != static_cast<float>(y.inputs.values[i])) return false;
    }
    return x.comment == y.comment && x.caseNumber == y.caseNumber && x.caseFactor == y.caseFactor &&
           x.circular == y.circular && x.bars == y.bars;
}

void CheckRefusal(const QString& problem) {
    if (problem.trimmed().isEmpty()) Fail("bytes refused without a reason");
    // The message box shows it as one short text, whatever the file holds:
    // a few lines at most, and no control characters from the file.
    if (problem.size() > 300) Fail("a refusal too long for a message", problem.left(300));
    for (const QChar c : problem) {
        const QChar::Category kind = c.category();
        if (kind == QChar::Other_Control || kind == QChar::Other_Format || kind == QChar::Separator_Line ||
            kind == QChar::Separator_Paragraph) {
            Fail("a refusal with a control character in it", problem);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SavedCheck check;
    try {
        check = ParseSavedCheck(bytes);
    } catch (const Failure& e) {
        CheckRefusal(QString::fromStdString(e.what()));
        return 0;
    }
    // Only a file that names itself a check of the version read is one:
    // another program's JSON with the same fields is not.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    if (root.value("format").toString() != "PunchCheck check" || !root.value("version").isDouble() ||
        root.value("version").toDouble() != SavedCheckVersion) {
        Fail("a check read from a file that does not name itself a PunchCheck check of this version");
    }
    for (double value : check.inputs.values) {
        if (!WindowHolds(value)) Fail("an input the window cannot hold", FloatText(value));
    }
    if (check.caseNumber < 1 || check.caseNumber > punchcheck::CaseCount) {
        Fail("a case the window does not have", QString::number(check.caseNumber));
    }
    if (check.comment.size() > BoxCharacters) Fail("a comment longer than its box holds");
    for (const QString& bar : check.bars) {
        if (bar.size() > BoxCharacters) Fail("a bar count longer than its box holds");
    }

    const QByteArray written = SavedCheckJson(check);
    SavedCheck back;
    try {
        back = ParseSavedCheck(written);
    } catch (const Failure& e) {
        Fail("a check read, written, and refused", QString::fromStdString(e.what()));
    }
    if (!SameInWindow(back, check)) Fail("a check read, written and read back is not the same");
    if (SavedCheckJson(back) != written) Fail("a check written twice is written differently");
    return 0;
}
