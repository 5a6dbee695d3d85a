#include "ui/saved_check.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "calc/case_table.h"
#include "calc/failure.h"
#include "platform/whole_file.h"

namespace punchcheck {

namespace {

constexpr const char* FormatName = "PunchCheck check";

// The record holds floats: written as the shortest decimal of the float,
// the file reads as a person typed it and comes back as the same float.
double AsWritten(double value) { return FloatText(value).toDouble(); }

QString Quoted(const QString& field) { return QString("\"%1\"").arg(field); }

// Reading stops at the first problem: kept here as it is found.
class Reader {
public:
    QString problem;

    QJsonValue Field(const QJsonObject& object, const QString& name, const QString& path) {
        if (!problem.isEmpty()) return {};
        if (!object.contains(name)) problem = "the field " + Quoted(path) + " is missing";
        return object.value(name);
    }
    double Number(const QJsonObject& object, const QString& name, const QString& path) {
        const QJsonValue value = Field(object, name, path);
        if (!problem.isEmpty()) return 0;
        if (!value.isDouble()) {
            problem = "the field " + Quoted(path) + " is not a number";
            return 0;
        }
        return value.toDouble();
    }
    bool Flag(const QJsonObject& object, const QString& name) {
        const QJsonValue value = Field(object, name, name);
        if (!problem.isEmpty()) return false;
        if (!value.isBool()) problem = "the field " + Quoted(name) + " is not true or false";
        return value.toBool();
    }
    QString Text(const QJsonObject& object, const QString& name, const QString& path) {
        const QJsonValue value = Field(object, name, path);
        if (!problem.isEmpty()) return {};
        if (!value.isString()) problem = "the field " + Quoted(path) + " is not a text";
        return value.toString();
    }
    // A text for one of the window's boxes, which would cut a longer one.
    QString BoxText(const QJsonObject& object, const QString& name, const QString& path) {
        QString text = Text(object, name, path);
        if (problem.isEmpty() && text.size() > SavedTextLimit) {
            problem = QString("the field %1 is %2 characters long; a box holds at most %3")
                          .arg(Quoted(path)).arg(text.size()).arg(SavedTextLimit);
        }
        return text;
    }
    QJsonObject Object(const QJsonObject& object, const QString& name) {
        const QJsonValue value = Field(object, name, name);
        if (!problem.isEmpty()) return {};
        if (!value.isObject()) problem = "the field " + Quoted(name) + " is not a group of fields";
        return value.toObject();
    }
};

}  // namespace

QString FloatText(double value) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), static_cast<float>(value));
    return QString::fromLatin1(text, static_cast<int>(result.ptr - text));
}

namespace {

const char* StrengthKindKey(StrengthKind kind) { return kind == StrengthKind::Cube ? "cube" : "cylinder"; }

}  // namespace

QByteArray SavedCheckJson(const SavedCheck& check) {
    QJsonObject inputs;
    for (const InputRow& row : InputTable) inputs.insert(row.key, AsWritten(check.inputs[row.input]));
    const QString element = RowOf(check.element).key;
    QJsonObject bars;
    for (std::size_t i = 0; i < Bars.size(); ++i) bars.insert(Bars[i].key, check.bars[i]);
    const QJsonObject root{
        {"format", FormatName},          {"version", SavedCheckVersion}, {"comment", check.comment},
        {"inputs", inputs},              {"case", check.caseNumber},     {"caseFactor", check.caseFactor},
        {"circular", check.circular},    {"bars", bars},                 {"code", check.code},
        {"units", check.units},          {"strength", StrengthKindKey(check.strength)},
        {"element", element},
        {"ownFactor", check.ownFactor},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

SavedCheck ParseSavedCheck(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw Failure(QString("it is not valid JSON (%1 at character %2)").arg(error.errorString()).arg(error.offset).toStdString());
    }
    if (!document.isObject()) throw Failure("it is not valid JSON for a check (no object at the top)");
    const QJsonObject root = document.object();

    Reader read;
    SavedCheck check;
    // Another program's JSON may look like a check; only ours is read as one.
    const QString format = read.Text(root, "format", "format");
    if (read.problem.isEmpty() && format != FormatName) {
        // The file's own text goes into the message only when it is a short
        // line of plain characters: a hostile one could fill the message or
        // break its lines.
        const bool plain = format.size() <= 64 && std::all_of(format.begin(), format.end(), [](QChar c) {
            return c.isPrint() && c.category() != QChar::Separator_Line && c.category() != QChar::Separator_Paragraph;
        });
        if (!plain) throw Failure(QString("it is not a PunchCheck check (its format is not \"%1\")").arg(FormatName).toStdString());
        throw Failure(QString("it is not a PunchCheck check (its format is \"%1\", not \"%2\")").arg(format, FormatName).toStdString());
    }
    const double version = read.Number(root, "version", "version");
    if (read.problem.isEmpty() && version != SavedCheckVersion) {
        throw Failure(QString("its format version is %1; this PunchCheck reads version %2")
                          .arg(FloatText(version)).arg(SavedCheckVersion).toStdString());
    }
    check.comment = read.BoxText(root, "comment", "comment");
    const QJsonObject inputs = read.Object(root, "inputs");
    for (const InputRow& row : InputTable) {
        const QString path = QString("inputs.") + row.key;
        // A check saved before there were footings has no pad's sides.
        if (row.footingOnly && read.problem.isEmpty() && !inputs.contains(row.key)) continue;
        const double value = read.Number(inputs, row.key, path);
        // The window holds floats: a value beyond them would show as inf
        // and be saved back as something else. One a float holds less
        // finely (1e-300 as 0, 123456789012 as 123456790528) is kept as the
        // file gives it, so that the window can tell it changed.
        if (read.problem.isEmpty() && !std::isfinite(static_cast<float>(value))) {
            read.problem = "the value of " + Quoted(path) + " is " + QString::number(value) +
                           ", beyond what the window holds (" + FloatText(std::numeric_limits<float>::max()) + ")";
        }
        if (read.problem.isEmpty() && value < 0) read.problem = "the value of " + Quoted(path) + " is negative";
        check.inputs[row.input] = value;
    }
    const double caseNumber = read.Number(root, "case", "case");
    if (read.problem.isEmpty() && !(caseNumber >= 1 && caseNumber <= punchcheck::CaseCount &&
                                    caseNumber == std::floor(caseNumber))) {
        read.problem = QString("the case is %1; it must be a whole number from 1 to %2")
                           .arg(FloatText(caseNumber)).arg(punchcheck::CaseCount);
    }
    // Only a case found whole and in range is made an int: any other double
    // may lie beyond an int.
    if (read.problem.isEmpty()) check.caseNumber = static_cast<int>(caseNumber);
    check.caseFactor = read.Flag(root, "caseFactor");
    check.circular = read.Flag(root, "circular");
    if (read.problem.isEmpty() && root.contains("code")) {
        check.code = read.Text(root, "code", "code");
        // Only a code the program knows: a check of another would be
        // shown as one of these, with the wrong rules.
        if (read.problem.isEmpty() && !CodeWithKey(check.code.toStdString())) {
            QStringList known;
            for (const CodeChoice& choice : CodeChoices) known << choice.key;
            read.problem = QString("the code is not one of %1").arg(known.join(", "));
        }
    }
    if (read.problem.isEmpty() && root.contains("ownFactor")) check.ownFactor = read.BoxText(root, "ownFactor", "ownFactor");
    if (read.problem.isEmpty() && root.contains("units")) {
        check.units = read.Text(root, "units", "units");
        if (read.problem.isEmpty() && !FindUnitSystem(check.units.toStdString())) {
            QStringList known;
            for (const UnitSystem& system : UnitSystems) {
                known << QString::fromUtf8(system.key.data(), static_cast<qsizetype>(system.key.size()));
            }
            read.problem = QString("the units are not one of %1").arg(known.join(", "));
        }
    }
    if (read.problem.isEmpty() && root.contains("strength")) {
        const QString strength = read.Text(root, "strength", "strength");
        if (strength == StrengthKindKey(StrengthKind::Cylinder)) {
            check.strength = StrengthKind::Cylinder;
        } else if (read.problem.isEmpty() && strength != StrengthKindKey(StrengthKind::Cube)) {
            read.problem = "the strength is not one of cube, cylinder";
        }
    }
    if (read.problem.isEmpty() && root.contains("element")) {
        const QString key = read.Text(root, "element", "element");
        const std::optional<Element> element = ElementWithKey(key.toStdString());
        if (read.problem.isEmpty() && (!element || key != RowOf(*element).key)) {
            read.problem = QString("the element is not one of %1, %2").arg(RowOf(Element::Slab).key, RowOf(Element::Footing).key);
        }
        if (element) check.element = *element;
    }
    const QJsonObject bars = read.Object(root, "bars");
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        check.bars[i] = read.BoxText(bars, Bars[i].key, QString("bars.") + Bars[i].key);
    }
    if (!read.problem.isEmpty()) throw Failure(read.problem.toStdString());
    return check;
}

SavedCheck SavedCheckOf(const punchcheck::DesignData& data) {
    SavedCheck check;
    check.comment = QString::fromStdString(data.Comment);
    for (const InputRow& row : InputTable) check.inputs[row.input] = AsWritten(row.ValueIn(data));
    check.caseNumber = data.CaseIdx + 1;
    check.circular = data.Circular;
    check.caseFactor = data.caseFactor;
    check.element = data.element;
    return check;
}

void WriteSavedCheckFile(const QString& path, const SavedCheck& check) {
    const QByteArray json = SavedCheckJson(check);
    WholeFile file(QFile::encodeName(path).toStdString());
    file.Write(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
    file.Commit();
}

namespace {

// The bytes of a regular file of at most SavedFileLimit, or the reason
// there are none. Opened without blocking, so that a pipe with no writer
// cannot hang the window; checked before a byte is read.
QByteArray ReadRegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Failure(std::strerror(errno));
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw Failure(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) throw Failure("it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) throw Failure("it is not a regular file (a pipe, a socket or a device)");
    if (info.st_size > SavedFileLimit) {
        throw Failure(QString("it is %1 bytes long, far larger than any check (at most %2)")
                          .arg(info.st_size).arg(SavedFileLimit).toStdString());
    }
    QByteArray bytes;
    char piece[65536];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw Failure(std::strerror(errno));
        if (got == 0) return bytes;
        bytes.append(piece, got);
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() > SavedFileLimit) {
            throw Failure(QString("it is more than %1 bytes long, far larger than any check").arg(SavedFileLimit).toStdString());
        }
    }
}

}  // namespace

SavedCheck ReadSavedCheckFile(const QString& path) {
    try {
        return ParseSavedCheck(ReadRegularFile(path));
    } catch (const Failure& e) {
        throw Failure(QString("Cannot open \"%1\": %2.").arg(QDir::toNativeSeparators(path), QString::fromStdString(e.what())).toStdString());
    }
}

}  // namespace punchcheck
