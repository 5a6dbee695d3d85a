#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "punchcheck_version.h"
#include "run_without_display.h"

#include <sys/stat.h>

// punchcheck answers --help and --version on the terminal: they must work
// over ssh, in a build script or in CI, where no display is.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void fileThatIsNoCheckLeavesAPaintedWindow_data();
    void fileThatIsNoCheckLeavesAPaintedWindow();
};

void CommandLineTest::answersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a pattern for the whole of standard output
    QTest::addColumn<QString>("err");  // a pattern for the whole of standard error

    const QString nothing = R"(\A\z)";
    const QString version = R"(\APunchCheck )" + QRegularExpression::escape(PunchCheckVersion) + R"(\n\z)";
    const QString help = R"(\AUsage: \S*punchcheck \[options\] \[FILE\]\n(.*\n)*  FILE +A saved check \(\*\.punchcheck\) to open\.\n\z)";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << nothing;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << nothing;
    QTest::newRow("--version after a saved check") << QStringList{"floor3.punchcheck", "--version"} << 0 << version
                                                   << nothing;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << help << nothing;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << help << nothing;
    QTest::newRow("--help-all lists the toolkit's options too")
        << QStringList{"--help-all"} << 0 << R"(\AUsage: (.*\n)*  --help-all +Displays help including Qt )"
        << nothing;
    QTest::newRow("--help with an unknown option is an error")
        << QStringList{"--help", "--colour"} << 1 << nothing << R"(\APunchCheck: Unknown option 'colour'\.\n\z)";
}

void CommandLineTest::answersWithoutDisplay() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const ProgramRun run = RunWithoutDisplay(PUNCHCHECK, args);
    QCOMPARE(run.status, status);
    QVERIFY2(QRegularExpression(out).match(run.out).hasMatch(), qPrintable("standard output:\n" + run.out));
    QVERIFY2(QRegularExpression(err).match(run.err).hasMatch(), qPrintable("standard error:\n" + run.err));
}

void CommandLineTest::fileThatIsNoCheckLeavesAPaintedWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe with no writer") << "fifo";
    QTest::newRow("an endless device") << "/dev/zero";
}

// `punchcheck FILE` on a pipe or a device: the window still paints (and so
// can be closed) with its one message up, instead of hanging in open() or
// reading on forever. The program ends at its first paint.
void CommandLineTest::fileThatIsNoCheckLeavesAPaintedWindow() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QString path = kind;
    if (kind == "fifo") {
        path = folder.filePath("f.punchcheck");
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PUNCHCHECK_QUIT_AFTER_FIRST_PAINT", "1");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(PUNCHCHECK, {path});
    const bool finished = program.waitForFinished(30000);
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(finished, "the window never painted");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
