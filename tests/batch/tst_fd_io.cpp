/*
 * Builds pairs of descriptors the way a shell's redirections would and checks what SameDestination
 * says of them. Each data row names a Pair and the answer expected for it; the test makes that
 * pair in its switch, then asks in both orders, since the answer must not depend on which
 * descriptor comes first. The UniqueFd holders are declared ahead of the switch so that the
 * descriptors outlive the case that made them.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "batch/fd_io.h"
#include "unique_fd.h"

using namespace punchcheck;

using punchcheck::SameDestination;

namespace {

// What standard output and standard error are in each case.
enum class Pair {
    FileShared,        // > f 2>&1
    FileOpenedTwice,   // > f 2> f
    TwoFiles,
    PipeShared,        // 2>&1 | less
    TwoPipes,
    DevNull,           // > /dev/null 2>&1
    TerminalShared,
    TerminalOpenedTwice,
    TwoTerminals,
    FileAndTerminal,
};

// A pseudo-terminal's two ends; false when the machine gives none.
bool OpenTerminal(UniqueFd& master, UniqueFd& slave) {
    int m = -1;
    int s = -1;
    // On failure this returns before either holder is touched, so the caller's descriptors stay as
    // they were.
    if (::openpty(&m, &s, nullptr, nullptr, nullptr) != 0) return false;
    master.Reset(m);
    slave.Reset(s);
    return true;
}

}  // namespace

class FdIoTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first, then runs sameDestination once for each row.
    void sameDestination_data();
    void sameDestination();
};

void FdIoTest::sameDestination_data() {
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("same");
    QTest::newRow("one file, shared (> f 2>&1)") << int(Pair::FileShared) << true;
    QTest::newRow("one file, opened twice (> f 2> f)") << int(Pair::FileOpenedTwice) << true;
    QTest::newRow("two files") << int(Pair::TwoFiles) << false;
    QTest::newRow("one pipe (2>&1 | less)") << int(Pair::PipeShared) << true;
    QTest::newRow("two pipes") << int(Pair::TwoPipes) << false;
    // The two descriptors are duplicates of one another, yet the answer is false, so sharing one
    // open file is not enough for a true.
    QTest::newRow("/dev/null, which shows nothing") << int(Pair::DevNull) << false;
    QTest::newRow("one terminal") << int(Pair::TerminalShared) << true;
    QTest::newRow("one terminal, opened twice by its name") << int(Pair::TerminalOpenedTwice) << true;
    QTest::newRow("two terminals") << int(Pair::TwoTerminals) << false;
    QTest::newRow("a file and a terminal") << int(Pair::FileAndTerminal) << false;
}

void FdIoTest::sameDestination() {
    QFETCH(int, pair);
    QFETCH(bool, same);
    // Fresh for each row, so neither f nor g exists until a case creates it.
    QTemporaryDir here;
    const QByteArray file = QFile::encodeName(here.filePath("f"));
    const QByteArray other = QFile::encodeName(here.filePath("g"));
    UniqueFd a;
    UniqueFd b;
    UniqueFd master;
    UniqueFd slave;
    UniqueFd keep;
    int ends[2];
    switch (Pair(pair)) {
    case Pair::FileShared:
        a.Reset(::open(file.constData(), O_WRONLY | O_CREAT, 0600));
        b.Reset(::dup(a.get()));
        break;
    case Pair::FileOpenedTwice:
        a.Reset(::open(file.constData(), O_WRONLY | O_CREAT, 0600));
        // No O_CREAT, as the open above made the file. Unlike dup, this gives a separate open file
        // with its own offset, and the two must still count as one destination.
        b.Reset(::open(file.constData(), O_WRONLY));
        break;
    case Pair::TwoFiles:
        a.Reset(::open(file.constData(), O_WRONLY | O_CREAT, 0600));
        b.Reset(::open(other.constData(), O_WRONLY | O_CREAT, 0600));
        break;
    case Pair::PipeShared:
        // QCOMPARE returns from the test on failure, so ends is not read unless pipe filled it.
        QCOMPARE(::pipe(ends), 0);
        keep.Reset(ends[0]);
        a.Reset(ends[1]);
        b.Reset(::dup(a.get()));
        break;
    case Pair::TwoPipes:
        QCOMPARE(::pipe(ends), 0);
        keep.Reset(ends[0]);
        a.Reset(ends[1]);
        QCOMPARE(::pipe(ends), 0);
        // keep already holds the first pipe's read end, so the second's goes into master, which
        // has no terminal in this case.
        master.Reset(ends[0]);
        b.Reset(ends[1]);
        break;
    case Pair::DevNull:
        a.Reset(::open("/dev/null", O_WRONLY));
        b.Reset(::dup(a.get()));
        break;
    case Pair::TerminalShared:
        QVERIFY(OpenTerminal(master, slave));
        a.Reset(::dup(slave.get()));
        b.Reset(::dup(slave.get()));
        break;
    case Pair::TerminalOpenedTwice:
        QVERIFY(OpenTerminal(master, slave));
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        a.Reset(::open(::ttyname(slave.get()), O_WRONLY | O_NOCTTY));
        b.Reset(::open(::ttyname(slave.get()), O_WRONLY | O_NOCTTY));
        break;
    case Pair::TwoTerminals:
        QVERIFY(OpenTerminal(master, slave));
        a.Reset(::dup(slave.get()));
        // Replaces both ends in the holders; a has its own duplicate of the first slave and so
        // still refers to the first terminal.
        QVERIFY(OpenTerminal(master, slave));
        b.Reset(::dup(slave.get()));
        break;
    case Pair::FileAndTerminal:
        QVERIFY(OpenTerminal(master, slave));
        a.Reset(::open(file.constData(), O_WRONLY | O_CREAT, 0600));
        b.Reset(::dup(slave.get()));
        break;
    }
    // A failed open or dup leaves -1, which must stop the test here: a row expecting false could
    // otherwise pass without two real descriptors.
    QVERIFY(a.get() >= 0 && b.get() >= 0);
    QCOMPARE(SameDestination(a.get(), b.get()), same);
    QCOMPARE(SameDestination(b.get(), a.get()), same);
}

QTEST_GUILESS_MAIN(FdIoTest)
#include "tst_fd_io.moc"
