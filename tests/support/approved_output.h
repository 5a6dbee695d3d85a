#pragma once

// An output held against its approved copy: a file checked in under
// tests/approved/, so that a change to what the program writes is reviewed
// as a diff of those files. `scripts/approve` rewrites them all from the
// tree as it stands; every other run compares. A test that uses this is
// registered with punchcheck_add_test(... APPROVED ...).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QtTest>

#include <algorithm>

namespace punchcheck {

namespace detail {

// A line as a reader sees it: control characters (a carriage return, an
// escape) written as \xNN, so that a changed line end shows and a terminal
// is not driven by the text.
inline QString ShownLine(const QByteArray& line) {
    QByteArray shown;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            shown += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            shown += c;
        }
    }
    return QString::fromUtf8(shown);
}

}  // namespace detail

// What differs between two texts, line by line: the lines both share
// before and after the first difference and the last, and between them the
// approved lines ("-") against those of the output now ("+"), at most
// `shown` of each.
inline QString LineDifference(const QByteArray& approved, const QByteArray& now, int shown = 12) {
    const QList<QByteArray> was = approved.split('\n'), is = now.split('\n');
    qsizetype head = 0;
    while (head < was.size() && head < is.size() && was[head] == is[head]) ++head;
    qsizetype tail = 0;
    while (tail < was.size() - head && tail < is.size() - head && was[was.size() - 1 - tail] == is[is.size() - 1 - tail]) {
        ++tail;
    }
    constexpr qsizetype context = 2;
    QString text = QString("at line %1 (- approved, + now):\n").arg(head + 1);
    for (qsizetype i = std::max<qsizetype>(0, head - context); i < head; ++i) text += "  " + detail::ShownLine(was[i]) + "\n";
    const auto side = [&text, head, shown](const QList<QByteArray>& lines, qsizetype end, const char* mark) {
        for (qsizetype i = head; i < end && i < head + shown; ++i) text += mark + detail::ShownLine(lines[i]) + "\n";
        if (end - head > shown) text += QString("%1 and %2 lines more\n").arg(mark).arg(end - head - shown);
    };
    side(was, was.size() - tail, "- ");
    side(is, is.size() - tail, "+ ");
    for (qsizetype i = is.size() - tail; i < std::min(is.size(), is.size() - tail + context); ++i) {
        text += "  " + detail::ShownLine(is[i]) + "\n";
    }
    return text;
}

// Empty when `now` is the approved output `name`, a path under
// tests/approved/; else what differs, where the whole output now was
// written, and the command that rewrites the approved files. With
// PUNCHCHECK_APPROVE=1 in the environment (scripts/approve) it writes `now`
// as the approved output instead, and nothing differs.
inline QString AgainstApproved(const QString& name, const QByteArray& now) {
    const QString approvedPath = QStringLiteral(PUNCHCHECK_APPROVED_DIR "/") + name;
    const QString shownName = "tests/approved/" + name;
    const auto write = [](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
    };
    if (qEnvironmentVariable("PUNCHCHECK_APPROVE") == "1") {
        return write(approvedPath, now) ? QString() : "cannot write " + approvedPath;
    }
    const QString again = "If the change is meant, scripts/approve rewrites every approved output; "
                          "review them with git diff tests/approved.";
    QFile file(approvedPath);
    if (!file.open(QIODevice::ReadOnly)) return shownName + " is missing: scripts/approve writes every approved output.";
    const QByteArray approved = file.readAll();
    if (approved == now) return {};
    const QString nowPath = QStringLiteral(PUNCHCHECK_APPROVED_NOW_DIR "/") + name;
    const QString whole = write(nowPath, now) ? "The whole output now: " + nowPath + " (diff -u " + approvedPath + " " + nowPath + "). "
                                              : "(cannot write the whole output to " + nowPath + ") ";
    return shownName + " is not this output, " + LineDifference(approved, now) + whole + again;
}

}  // namespace punchcheck

// Fails the test, showing what differs, unless `now` is the approved output `name`.
#define COMPARE_APPROVED(name, now)                                                   \
    do {                                                                              \
        const QString punchcheckDifference = ::punchcheck::AgainstApproved(name, now); \
        if (!punchcheckDifference.isEmpty()) QFAIL(qPrintable(punchcheckDifference)); \
    } while (false)
