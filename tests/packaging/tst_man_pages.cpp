#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "run_without_display.h"

namespace {

// What a program's --help lists, in the layout of Qt's command-line parser:
// "Options:" and "Arguments:" sections whose entries start two blanks in,
// the names ending at the first run of two blanks.
struct HelpEntries {
    QSet<QString> options;    // "-h", "--help", "--format", ...
    QSet<QString> arguments;  // "FILE", ...
};

HelpEntries ReadHelp(const QString& help) {
    HelpEntries entries;
    QSet<QString>* section = nullptr;
    const QRegularExpression entry(R"(^  (\S.*?)(  |$))");
    const QRegularExpression valueName(R"( <[^>]*>$)");
    for (const QString& line : help.split('\n')) {
        if (line == "Options:") {
            section = &entries.options;
        } else if (line == "Arguments:") {
            section = &entries.arguments;
        } else if (line.isEmpty()) {
            section = nullptr;
        } else if (const auto m = entry.match(line); section && m.hasMatch()) {
            for (QString name : m.captured(1).split(", ")) section->insert(name.remove(valueName));
        }
    }
    return entries;
}

// The man page's source with the roff escapes that can sit inside a word
// taken out: "\-\-format" reads "--format", "\fBFILE\fR" reads "FILE".
QString PlainRoff(QString source) {
    source.replace(QRegularExpression(R"(\\f(\[[^]]*\]|\(..|.))"), QString());
    source.replace("\\-", "-").replace("\\&", QString()).replace("\\ ", " ");
    return source;
}

// The words of the entries (the line after each .TP) in one .SH section.
QSet<QString> ManEntries(const QString& page, const QString& section, const QRegularExpression& word) {
    QSet<QString> words;
    bool inSection = false;
    bool entryLine = false;
    for (const QString& line : page.split('\n')) {
        if (line.startsWith(".SH ")) {
            inSection = line.mid(4).remove('"').trimmed() == section;
        } else if (inSection && line.startsWith(".TP")) {
            entryLine = true;
            continue;
        } else if (inSection && entryLine) {
            // The macro names the font (.B, .BR, .I), not an entry.
            const QString text = line.startsWith('.') ? line.section(' ', 1) : line;
            for (const auto& m : word.globalMatch(text)) words.insert(m.captured(1));
        }
        entryLine = false;
    }
    return words;
}

QString Listed(QSet<QString> names) {
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(", ");
}

}  // namespace

// The man pages are written by hand: these checks keep them from drifting
// away from what each program's --help says it takes.
class ManPagesTest : public QObject {
    Q_OBJECT
private slots:
    void sameOptionsAndArgumentsAsHelp_data();
    void sameOptionsAndArgumentsAsHelp();
};

void ManPagesTest::sameOptionsAndArgumentsAsHelp_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("manPage");
    QTest::newRow("punchcheck") << PUNCHCHECK << PUNCHCHECK_MAN_PAGE;
    QTest::newRow("punchcheck-batch") << PUNCHCHECK_BATCH << PUNCHCHECK_BATCH_MAN_PAGE;
}

void ManPagesTest::sameOptionsAndArgumentsAsHelp() {
    QFETCH(QString, program);
    QFETCH(QString, manPage);

    const ProgramRun run = RunWithoutDisplay(program, {"--help"});
    QCOMPARE(run.status, 0);
    const HelpEntries help = ReadHelp(run.out);
    QVERIFY2(help.options.contains("--help"), qPrintable("no options read from --help:\n" + run.out));

    QFile file(manPage);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(manPage));
    const QString page = PlainRoff(QString::fromUtf8(file.readAll()));
    const QSet<QString> manOptions = ManEntries(page, "OPTIONS", QRegularExpression(R"((?<![\w-])(--?[A-Za-z][\w-]*))"));
    const QSet<QString> manArguments = ManEntries(page, "ARGUMENTS", QRegularExpression(R"(\b([A-Za-z][\w-]*)\b)"));

    QVERIFY2((help.options - manOptions).isEmpty(),
             qPrintable("options in --help that the man page's OPTIONS lack: " + Listed(help.options - manOptions)));
    QVERIFY2((manOptions - help.options).isEmpty(),
             qPrintable("options in the man page that --help does not list: " + Listed(manOptions - help.options)));
    QVERIFY2((help.arguments - manArguments).isEmpty(),
             qPrintable("arguments in --help that the man page's ARGUMENTS lack: " +
                        Listed(help.arguments - manArguments)));
    QVERIFY2((manArguments - help.arguments).isEmpty(),
             qPrintable("arguments in the man page that --help does not list: " + Listed(manArguments - help.arguments)));
}

QTEST_GUILESS_MAIN(ManPagesTest)
#include "tst_man_pages.moc"
