#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/stat.h>

#include "calc/failure.h"
#include "platform/whole_file.h"
#include "umask_guard.h"

using namespace punchcheck;

Q_DECLARE_METATYPE(WholeFile::Temporary)

namespace {

// The umask as the kernel shows it, read without setting it.
QString UmaskShown() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return QString::fromStdString(line.substr(6)).trimmed();
    }
    return "no Umask line";
}

// What the process shares with every writer: the umask, what the signals
// that end a program do, and the signals this thread holds back.
QString ProcessState() {
    QStringList state{"umask " + UmaskShown()};
    // Qt Test catches some of them itself; the others are left at their
    // default actions, which a writer would have been free to take.
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGRTMIN}) {
        struct sigaction action {};
        ::sigaction(signal, nullptr, &action);
        const bool plain = (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
        const void* handler = (action.sa_flags & SA_SIGINFO) != 0 ? reinterpret_cast<void*>(action.sa_sigaction)
                                                                   : reinterpret_cast<void*>(action.sa_handler);
        state << QString("%1 %2").arg(::strsignal(signal), plain ? "default" : QString("caught by %1").arg(quintptr(handler), 0, 16));
    }
    sigset_t held;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &held);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&held, signal) == 1) state << QString("%1 held").arg(::strsignal(signal));
    }
    return state.join(", ");
}

std::string Name(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

void WriteOld(const QString& path, mode_t mode) {
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t ModeOf(const QString& path) {
    struct stat written {};
    if (::stat(QFile::encodeName(path).constData(), &written) != 0) return 0;
    return written.st_mode & 07777;
}

QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Each test runs with the temporary file unnamed, as on the file systems
// that have them, and named from the start, as on those that do not.
void ForBothTemporaries(const char* test) {
    QTest::newRow(QByteArray(test).append(", unnamed temporary").constData()) << WholeFile::Temporary::UnnamedWherePossible;
    QTest::newRow(QByteArray(test).append(", named temporary").constData()) << WholeFile::Temporary::Named;
}

}  // namespace

class WholeFileTest : public QObject {
    Q_OBJECT
private slots:
    void twoAreWrittenAtOnce_data();
    void twoAreWrittenAtOnce();
    void processIsLeftAsItWas_data();
    void processIsLeftAsItWas();
    void modeOfANewAndAReplacedFile_data();
    void modeOfANewAndAReplacedFile();
    void nothingIsLeftWithoutACommit_data();
    void nothingIsLeftWithoutACommit();
    void namesUpToTheLongestAreWritten_data();
    void namesUpToTheLongestAreWritten();
    void aNameTooLongIsRefused();
    void temporaryNamesHoldTheNamedFileWhileItIsWritten_data();
    void temporaryNamesHoldTheNamedFileWhileItIsWritten();
};

void WholeFileTest::twoAreWrittenAtOnce_data() {
    QTest::addColumn<WholeFile::Temporary>("temporary");
    QTest::addColumn<bool>("sameTarget");
    QTest::addColumn<bool>("targetExists");
    for (const auto& [tag, same, exists] : {std::tuple{"two new files", false, false},
                                            std::tuple{"two replaced files", false, true},
                                            std::tuple{"one new name twice", true, false},
                                            std::tuple{"one replaced name twice", true, true}}) {
        for (const auto temporary : {WholeFile::Temporary::UnnamedWherePossible, WholeFile::Temporary::Named}) {
            const char* kind = temporary == WholeFile::Temporary::Named ? "named" : "unnamed";
            QTest::newRow(QString("%1, %2 temporaries").arg(tag, kind).toUtf8().constData()) << temporary << same << exists;
        }
    }
}

// Two writers open at once, in either order of their commits: each file is
// whole, and a name written twice holds what was committed last.
void WholeFileTest::twoAreWrittenAtOnce() {
    QFETCH(WholeFile::Temporary, temporary);
    QFETCH(bool, sameTarget);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.ptc");
    const QString second = sameTarget ? first : dir.filePath("second.ptc");
    if (targetExists) {
        WriteOld(first, 0644);
        WriteOld(second, 0644);
    }
    std::optional<WholeFile> a;
    std::optional<WholeFile> b;
    a.emplace(Name(first), temporary);
    b.emplace(Name(second), temporary);
    a->Write("the first ");
    b->Write("the second ");
    a->Write("file");
    b->Write("file");
    b->Commit();
    a->Commit();
    a.reset();
    b.reset();
    QCOMPARE(ReadAll(first), QByteArray("the first file"));
    if (!sameTarget) QCOMPARE(ReadAll(second), QByteArray("the second file"));
    const QStringList names = sameTarget ? QStringList{"first.ptc"} : QStringList{"first.ptc", "second.ptc"};
    QCOMPARE(Entries(dir), names);
}

void WholeFileTest::processIsLeftAsItWas_data() {
    QTest::addColumn<WholeFile::Temporary>("temporary");
    ForBothTemporaries("a new file");
}

// While a file is written and after, the umask, the signals' actions and
// the thread's held signals are as they were: nothing another writer, a
// test or the rest of the program shares is changed, even for a moment
// that another thread would see.
void WholeFileTest::processIsLeftAsItWas() {
    QFETCH(WholeFile::Temporary, temporary);
    const UmaskGuard mask(027);
    const QString before = ProcessState();
    QVERIFY2(before.startsWith("umask 0027, "), qPrintable(before));
    QTemporaryDir dir;
    WriteOld(dir.filePath("old.ptc"), 0600);
    for (const QString& name : {dir.filePath("new.ptc"), dir.filePath("old.ptc")}) {
        WholeFile file(Name(name), temporary);
        QCOMPARE(ProcessState(), before);
        file.Write("a check");
        QCOMPARE(ProcessState(), before);
        file.Commit();
        QCOMPARE(ProcessState(), before);
    }
    QCOMPARE(ReadAll(dir.filePath("old.ptc")), QByteArray("a check"));
}

void WholeFileTest::modeOfANewAndAReplacedFile_data() {
    QTest::addColumn<WholeFile::Temporary>("temporary");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("oldMode");  // 0: no file under the name
    QTest::addColumn<int>("mode");
    const std::vector<std::tuple<const char*, int, int, int>> rows = {
        {"new, umask 022", 022, 0, 0644},
        {"new, umask 027", 027, 0, 0640},
        {"new, umask 077", 077, 0, 0600},
        {"new, umask 002", 002, 0, 0664},
        {"a private file replaced keeps its mode", 022, 0600, 0600},
        {"an open file replaced under umask 077 keeps its mode", 077, 0664, 0664},
        {"setgid kept", 022, 02640, 02640},
    };
    for (const auto& [tag, umask, oldMode, mode] : rows) {
        for (const auto temporary : {WholeFile::Temporary::UnnamedWherePossible, WholeFile::Temporary::Named}) {
            const char* kind = temporary == WholeFile::Temporary::Named ? "named" : "unnamed";
            QTest::newRow(QString("%1, %2 temporary").arg(tag, kind).toUtf8().constData())
                << temporary << umask << oldMode << mode;
        }
    }
}

// A new file takes the umask's mode, as any file made in the folder would;
// a replaced one keeps its own.
void WholeFileTest::modeOfANewAndAReplacedFile() {
    QFETCH(WholeFile::Temporary, temporary);
    QFETCH(int, umask);
    QFETCH(int, oldMode);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("check.ptc");
    if (oldMode != 0) WriteOld(path, mode_t(oldMode));
    const UmaskGuard mask(static_cast<mode_t>(umask));
    WholeFile file(Name(path), temporary);
    file.Write("a check");
    file.Commit();
    QCOMPARE(QString::number(ModeOf(path), 8), QString::number(mode, 8));
    QCOMPARE(ReadAll(path), QByteArray("a check"));
}

void WholeFileTest::nothingIsLeftWithoutACommit_data() {
    QTest::addColumn<WholeFile::Temporary>("temporary");
    QTest::addColumn<bool>("targetExists");
    for (const auto temporary : {WholeFile::Temporary::UnnamedWherePossible, WholeFile::Temporary::Named}) {
        const char* kind = temporary == WholeFile::Temporary::Named ? "named" : "unnamed";
        QTest::newRow(QString("a new file, %1 temporary").arg(kind).toUtf8().constData()) << temporary << false;
        QTest::newRow(QString("a replaced file, %1 temporary").arg(kind).toUtf8().constData()) << temporary << true;
    }
}

// A writer that goes without a Commit leaves the folder as it found it,
// an older file untouched.
void WholeFileTest::nothingIsLeftWithoutACommit() {
    QFETCH(WholeFile::Temporary, temporary);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    const QString path = dir.filePath("check.ptc");
    if (targetExists) WriteOld(path, 0644);
    const QStringList before = Entries(dir);
    {
        WholeFile file(Name(path), temporary);
        file.Write("half a check");
        // An unnamed temporary is nowhere in the folder while it is written.
        const QStringList writing = Entries(dir);
        if (temporary == WholeFile::Temporary::Named) {
            QCOMPARE(writing.size(), before.size() + 1);
            QVERIFY2(writing.filter(QRegularExpression("^check\\.ptc\\.partial-[A-Za-z0-9]{6}$")).size() == 1,
                     qPrintable(writing.join(", ")));
        } else {
            QCOMPARE(writing, before);
        }
    }
    QCOMPARE(Entries(dir), before);
    if (targetExists) QCOMPARE(ReadAll(path), QByteArray("an older file"));
}

void WholeFileTest::namesUpToTheLongestAreWritten_data() {
    QTest::addColumn<WholeFile::Temporary>("temporary");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("bytes");  // of the file's own name
    for (const auto temporary : {WholeFile::Temporary::UnnamedWherePossible, WholeFile::Temporary::Named}) {
        const char* kind = temporary == WholeFile::Temporary::Named ? "named" : "unnamed";
        for (const int bytes : {241, 255}) {
            QTest::addRow("%d bytes, new, %s temporary", bytes, kind) << temporary << false << bytes;
            QTest::addRow("%d bytes, replaced, %s temporary", bytes, kind) << temporary << true << bytes;
        }
    }
}

// A name as long as the file system takes is written, new or replaced:
// the temporary name beside it is cut to fit (here after "Stütze", whose
// "ü" is not split), and nothing of it is left.
void WholeFileTest::namesUpToTheLongestAreWritten() {
    QFETCH(WholeFile::Temporary, temporary);
    QFETCH(bool, targetExists);
    QFETCH(int, bytes);
    QTemporaryDir dir;
    QByteArray own = "St\xC3\xBCtze";
    own += QByteArray(bytes - own.size() - 4, 'x') + ".pdf";
    const QString path = dir.filePath(QFile::decodeName(own));
    if (targetExists) WriteOld(path, 0644);
    {
        WholeFile file(Name(path), temporary);
        file.Write("a whole file");
        if (temporary == WholeFile::Temporary::Named) {
            const QStringList writing = Entries(dir).filter(".partial-");
            QCOMPARE(writing.size(), 1);
            QVERIFY2(QFile::encodeName(writing[0]).size() <= 255 && writing[0].startsWith(QString::fromUtf8("St\u00FCtze")),
                     qPrintable(writing[0]));
        }
        file.Commit();
    }
    QCOMPARE(ReadAll(path), QByteArray("a whole file"));
    QCOMPARE(Entries(dir), QStringList{QFile::decodeName(own)});
}

// A name longer than the file system takes is refused at once, with its reason.
void WholeFileTest::aNameTooLongIsRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString(256, 'x'));
    try {
        WholeFile file(Name(path));
        QFAIL("a name of 256 bytes was taken");
    } catch (const Failure& e) {
        QCOMPARE(QString(e.what()), QString("File name too long"));
    }
    QCOMPARE(Entries(dir), QStringList());
}

void WholeFileTest::temporaryNamesHoldTheNamedFileWhileItIsWritten_data() {
    QTest::addColumn<WholeFile::Temporary>("temporary");
    QTest::addColumn<bool>("commit");  // the file committed, else given up
    for (const bool commit : {false, true}) {
        QTest::addRow("named temporary, %s", commit ? "committed" : "given up") << WholeFile::Temporary::Named << commit;
        QTest::addRow("unnamed temporary, %s", commit ? "committed" : "given up")
            << WholeFile::Temporary::UnnamedWherePossible << commit;
    }
}

// A signal's handler removes, by the names, the named temporary file of a
// writer it ends; once the file is committed or given up, the names hold
// nothing, and removing them all leaves the folder as it is. Two writers
// share one list.
void WholeFileTest::temporaryNamesHoldTheNamedFileWhileItIsWritten() {
    QFETCH(WholeFile::Temporary, temporary);
    QFETCH(bool, commit);
    QTemporaryDir dir;
    TemporaryNames names;
    std::optional<WholeFile> first(std::in_place, Name(dir.filePath("first.pdf")), temporary, &names);
    std::optional<WholeFile> second(std::in_place, Name(dir.filePath("second.pdf")), temporary, &names);
    first->Write("half a file");
    const bool named = temporary == WholeFile::Temporary::Named;
    QCOMPARE(Entries(dir).size(), named ? 2 : 0);
    second->Write("a whole file");
    if (commit) second->Commit();
    else second.reset();
    // The first writer's temporary file alone is left to remove.
    QCOMPARE(Entries(dir).filter(QRegularExpression("^first\\.pdf\\.partial-")).size(), named ? 1 : 0);
    QCOMPARE(Entries(dir).filter("second").size(), commit ? 1 : 0);
    names.RemoveAll();
    QCOMPARE(Entries(dir), commit ? QStringList{"second.pdf"} : QStringList());
    // The first writer's file is gone: its commit fails and names nothing.
    if (named) QVERIFY_THROWS_EXCEPTION(Failure, first->Commit());
    else first->Commit();
    first.reset();
    QCOMPARE(Entries(dir), named ? (commit ? QStringList{"second.pdf"} : QStringList())
                                 : (commit ? QStringList{"first.pdf", "second.pdf"} : QStringList{"first.pdf"}));
}

QTEST_GUILESS_MAIN(WholeFileTest)
#include "tst_whole_file.moc"
