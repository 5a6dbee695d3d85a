/*
 * Runs the built punchcheck-batch program as a user's shell would and checks what comes out: exit
 * status, standard output, standard error, the PDF, and the jobs that reach a private CUPS
 * scheduler. Many tests hand a small CSV to RunBatchProgram and compare the Outcome; those that
 * need a special environment, a signal or odd bytes in a name start the process themselves. PDFs
 * are read back with pdfinfo and pdftotext, JSON and CSV with Python, so these tools must be on
 * the path. A function whose name ends in _data fills the table that Qt Test runs its namesake
 * over, row by row. Tests that look for files left behind make a fresh folder and compare its
 * listing after the run.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <pty.h>
#include <spawn.h>
#include <string>
#include <termios.h>
#include <utility>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "private_cups_scheduler.h"
#include "umask_guard.h"
#include "unique_fd.h"

namespace {

// What one run left behind. A status of -1 stands for a run that gave no exit code: it was ended
// by a signal, did not finish in time or could not be started. The program's own codes cannot be
// mistaken for it, as an exit status lies from 0 to 255.
struct Outcome {
    int status;
    QString out, err;
};

// Passes the arguments as a list, so no shell splits or expands them. Closing the write channel
// gives a program that reads standard input its end of file. With outputFile set, standard output
// goes to that file and the Outcome's out comes back empty.
Outcome RunProgram(const QString& program, const QStringList& args, const QByteArray& input = {},
                   const QString& outputFile = {}) {
    QProcess p;
    if (!outputFile.isEmpty()) p.setStandardOutputFile(outputFile);
    p.start(program, args);
    // The bytes are only queued here. They are sent while waitForFinished runs, which also
    // collects both output streams, so a large input and a large output cannot block each other.
    p.write(input);
    p.closeWriteChannel();
    // A program that could not be started comes out here too, as waitForFinished gives false when
    // nothing is running.
    if (!p.waitForFinished(60000)) return {-1, {}, "did not finish"};
    // After a crash exitCode() holds the signal's number, which could pass for a status of the
    // program, so the code is taken from a normal exit alone.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Whether the process holds a file open in `folder`: the PDF it writes,
// which has no name there until it is whole.
bool HoldsAFileIn(qint64 pid, const QString& folder) {
    // The slash at the end keeps out a sibling folder whose name starts alike: /tmp/a/ is no
    // prefix of /tmp/ab/x. The canonical path is needed because the links under /proc give paths
    // with every symlink resolved.
    const QByteArray inside = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + "/";
    const QString fds = QString("/proc/%1/fd").arg(pid);
    // QDir::System is needed here: the entries are links, and those that lead to a pipe, a socket
    // or a file without a name would be left out of the listing.
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        std::array<char, PATH_MAX> target{};
        // readlink adds no zero at the end, so the length it returns bounds the text. A file
        // without a name still shows its folder in front, as in /folder/#123 (deleted), so the
        // prefix finds it. A descriptor closed in the meantime gives -1 and is passed over.
        const ssize_t length = ::readlink(QFile::encodeName(fds + "/" + fd).constData(), target.data(), target.size());
        if (length > 0 && QByteArray(target.data(), length).startsWith(inside)) return true;
    }
    return false;
}

Outcome RunBatchProgram(const QStringList& args, const QByteArray& input = {}, const QString& outputFile = {}) {
    return RunProgram(PUNCHCHECK_BATCH, args, input, outputFile);
}

// The schedule has nine columns; under the default code six are OK, one is NOT OK and two are
// rejected. Hence the status 2 of the runs over it, and the 8 pages of its PDF: a summary and one
// page for each of the seven columns checked.
QString Example() { return QString(PUNCHCHECK_SOURCE) + "/examples/floor3.csv"; }

// Reads the number on pdfinfo's Pages line. A file that is missing or broken has no such line and
// gives -1, which equals no count a test expects, so the caller's comparison fails without a check
// of its own.
int PageCount(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Where the first word matching `word` starts on `page`, in points.
QPointF WordStart(const QString& pdf, int page, const QString& word) {
    // With -bbox pdftotext lists each word with the box around it, measured in points from the
    // page's top left corner; -f and -l hold it to the one page. xMin and yMin are the word's left
    // and top edges.
    QProcess p;
    p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-bbox", pdf, "-"});
    p.waitForFinished(30000);
    // The word is escaped and must fill the whole element: the point in V=0.15 matches a point
    // alone, and C1 is not found in C10.
    const QRegularExpression re("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>" +
                                QRegularExpression::escape(word) + "</word>");
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    // A word that is not on the page gives a point off the paper, so a caller's position check
    // fails and shows the numbers.
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

// A page's text as pdftotext lays it out.
QString PageText(const QString& pdf, int page) {
    QProcess p;
    p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The columns that the schedules here are built on. Circular and Factor are read as well but may
// be left out, as these rows do; csvReadsBackInPython has a schedule with both.
const QByteArray Header = "ID,Case,Fcu,Fy,W,Q,d,As,a,b\n";
// OK under bs8110, en1992 and en1992-uk alike. The other rows here often change one cell of it: Q
// 90 gives NOT OK, Q written 9O with a capital letter is rejected, and W 0 can be read but not
// checked.
const QByteArray PassingRow = "C1,1,30,420,2,10,17,5,40,20\n";

// The rows differ in their ID alone, from C0 upwards, and each one passes. A status other than 0
// therefore comes from the output, not from the check.
QByteArray ManyRows(int rows) {
    QByteArray csv = Header;
    for (int i = 0; i < rows; ++i) csv += "C" + QByteArray::number(i) + ",1,30,420,2,10,17,5,40,20\n";
    return csv;
}

// A file that cannot be opened gives a text of its own instead of nothing, so a comparison cannot
// take a missing file for an empty one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// It is the effective user that the kernel holds against a file's mode, and root is let through
// whatever the mode says. The tests that rely on a refusal skip themselves then.
bool RunningAsRoot() { return ::geteuid() == 0; }

// The shell's words that hide every locale of the system, C.UTF-8 too, as
// a minimal container lacks them: an empty folder mounted over theirs, in
// a mount namespace of the run's own.
const QStringList WithoutLocales = {"-rm", "sh", "-c", "mount -t tmpfs none /usr/lib/locale && exec \"$0\" \"$@\""};

// One place that a user sends both standard output and standard error to.
enum class OneDestination { File, Pipe, Terminal };

// Runs punchcheck-batch with standard output and standard error both on
// one `destination`: one open file (> f 2>&1), one pipe (2>&1 | less) or
// one terminal (a pseudo-terminal in raw mode, so that its bytes are the
// program's). Gives the exit status and, as `out`, everything that reached
// the destination, in its order.
Outcome RunIntoOne(OneDestination destination, const QStringList& args) {
    QTemporaryDir here;
    const QString file = here.filePath("both");
    UniqueFd reading;
    UniqueFd writing;
    if (destination == OneDestination::File) {
        // Both streams become copies of this one descriptor and so share one file offset: what one
        // writes follows what the other wrote instead of overwriting it. Reading is left unset
        // here, so the read loop below is passed over and the file is read at the end.
        writing.Reset(::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    } else if (destination == OneDestination::Pipe) {
        // Close on exec keeps the child from holding the pipe's own two descriptors. The copies
        // that dup2 makes as standard output and standard error do not inherit that flag, so the
        // child is left with just those.
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return {-1, {}, "no pipe"};
        reading.Reset(ends[0]);
        writing.Reset(ends[1]);
    } else {
        // In its usual mode a terminal turns each \n written to it into \r\n, and the text
        // received would then differ from that of a pipe or a file.
        termios raw{};
        ::cfmakeraw(&raw);
        int master = -1;
        int slave = -1;
        // openpty has no argument for close on exec, so the flag is set on both ends afterwards.
        // Were the child to keep an end open, the terminal could not be told apart from one still
        // in use.
        if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) return {-1, {}, "no pseudo-terminal"};
        reading.Reset(master);
        writing.Reset(slave);
        ::fcntl(master, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    }
    if (writing.get() < 0) return {-1, {}, "no destination"};

    std::vector<std::string> texts{PUNCHCHECK_BATCH};
    for (const QString& arg : args) texts.push_back(arg.toStdString());
    // The pointers are taken once texts is complete: a later push_back could move the strings and
    // leave the earlier pointers dangling. The list ends with a null pointer, as exec requires,
    // and its first entry is the program's own path.
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    // The child carries these out in the order they are added: standard input from /dev/null
    // first, then standard output and standard error as copies of the one descriptor.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, writing.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, writing.get(), STDERR_FILENO);
    pid_t child = 0;
    // posix_spawn returns the error number itself rather than setting errno, so 0 is the one good
    // result. The child gets this process's environment unchanged.
    const int started = ::posix_spawn(&child, PUNCHCHECK_BATCH, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return {-1, {}, "not started"};
    // This process must give up its own writing end before it reads. While that stays open a pipe
    // never comes to its end, and the loop below would wait for ever after the child had gone.
    writing.Reset();

    QByteArray received;
    // Read as the program writes, so that it never waits for room; a pipe
    // ends with 0, a terminal with EIO once the program has closed it.
    for (char chunk[65536]; reading.get() >= 0;) {
        const ssize_t got = ::read(reading.get(), chunk, sizeof chunk);
        // The count is passed because the chunk has no zero at its end. A read broken off by a
        // signal is tried again; the end of the pipe and every other error leave the loop.
        if (got > 0) received.append(chunk, got);
        else if (got == 0 || errno != EINTR) break;
    }
    int status = 0;
    // The wait comes after the reading: a child with more output than a pipe holds cannot end
    // until somebody has read it. As above, a signal that interrupts the call just starts it
    // again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A file is read once the child has ended, when everything written is in it.
    if (destination == OneDestination::File) received = ReadAll(file);
    // Both streams are in out, in the order they arrived, so err has nothing to give here.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(received), {}};
}

}  // namespace

// There is no init or cleanup slot: each test makes the folder, the scheduler and the environment
// it needs, so that any one of them can be run alone by its name.
class BatchProgramTest : public QObject {
    Q_OBJECT
private slots:
    void helpSaysItAll();
    void guiOnlyForPagesAndOnlyOffscreen_data();
    void guiOnlyForPagesAndOnlyOffscreen();
    void pagesWithStandardOutputClosedEnd();
    void designAddsThePassingSizes();
    void readmeExamplesAreTheBatchsOutput();
    void pagesAreTheChosenCodes_data();
    void pagesAreTheChosenCodes();
    void exitStatuses_data();
    void exitStatuses();
    void usageErrorsAreExit64_data();
    void usageErrorsAreExit64();
    void rejectedRowsFollowTheRowsBeforeThem_data();
    void rejectedRowsFollowTheRowsBeforeThem();
    void unreadableFileGivesTheReason();
    void utf8IsReadWithoutTheSystemsLocales_data();
    void utf8IsReadWithoutTheSystemsLocales();
    void pdfTargetsThatAreRefused_data();
    void pdfTargetsThatAreRefused();
    void pdfThroughASymlinkWritesItsTarget();
    void pdfNamesAreKeptAsGiven_data();
    void pdfNamesAreKeptAsGiven();
    void pdfKeepsAReplacedFilesModeAndANewOneTakesTheUmask();
    void signalsLeaveNoTemporaryFile_data();
    void signalsLeaveNoTemporaryFile();
    void failedOutputIsExit2_data();
    void failedOutputIsExit2();
    void jsonPassesAStrictParser();
    void csvReadsBackInPython_data();
    void csvReadsBackInPython();
    void pdfHasThePageOfEveryCheckedColumn();
    void pdfThatCannotBeWrittenIsAClearError_data();
    void pdfThatCannotBeWrittenIsAClearError();
    void printSendsOneJob();
    void printOfNoColumnIsAClearError();
    void printFailureReadsAsSentences_data();
    void printFailureReadsAsSentences();

private:
    // One folder for the life of the test object, removed with it. Several tests leave PDFs in it,
    // so the names must differ: design.pdf, floor3.pdf and one named after each code.
    QTemporaryDir dir;
};

void BatchProgramTest::helpSaysItAll() {
    const Outcome run = RunBatchProgram({"--help"});
    QCOMPARE(run.status, 0);
    for (const char* said : {"--format", "--pdf", "--print", "--quiet", "--separator", "--encoding",
                             "--ignore-unknown-columns", "--design", "--code", "bs8110 (BS 8110, the default)",
                             "en1992 (EN 1992-1-1)", "en1992-uk (EN 1992-1-1, UK National Annex)", "--version",
                             "Circular", "Exit status", "64"}) {
        // simplified() turns each run of spaces and line breaks into one space, so a phrase such
        // as "en1992-uk (EN 1992-1-1, UK National Annex)" is found wherever the help text wraps.
        QVERIFY2(run.out.simplified().contains(said), said);
    }
    // The batch has no toolkit, and no option for its options.
    for (const char* unsaid : {"--help-all", "Qt"}) QVERIFY2(!run.out.contains(unsaid), unsaid);
}

void BatchProgramTest::guiOnlyForPagesAndOnlyOffscreen_data() {
    QTest::addColumn<QStringList>("pages");     // the options that ask for pages
    QTest::addColumn<QString>("platform");      // QT_QPA_PLATFORM as the run inherits it
    QTest::addColumn<QString>("displays");      // DISPLAY and WAYLAND_DISPLAY as the run inherits them
    // The one row without pages: it names a platform that needs a display, and the run must still
    // succeed because no platform is loaded at all.
    QTest::newRow("no pages, xcb named") << QStringList{} << "xcb" << "";
    QTest::newRow("--pdf, wayland with no compositor") << QStringList{"--pdf"} << "wayland" << "";
    // Display :97 stands for one where no X server answers, so a run that tried to use xcb could
    // not go on.
    QTest::newRow("--pdf, xcb with no server") << QStringList{"--pdf"} << "xcb" << ":97";
    QTest::newRow("--pdf, a platform that does not exist") << QStringList{"--pdf"} << "no-such-platform" << "";
    QTest::newRow("--print, xcb with no server") << QStringList{"--print"} << "xcb" << ":97";
}

// Qt's GUI is started only for pages, and always on its offscreen
// platform, whatever platform and display the run inherits: a platform
// that needs a display it cannot reach ends a run (wayland aborted with
// status 134). The loader's record of every library loaded shows which
// platform plugin, if any, the run took.
void BatchProgramTest::guiOnlyForPagesAndOnlyOffscreen() {
    QFETCH(QStringList, pages);
    QFETCH(QString, platform);
    QFETCH(QString, displays);
    // Only the rows that print need a print service. It is declared out here so that it outlives
    // the run: the count of completed jobs is still asked for after the program has ended.
    std::optional<PrivateCupsScheduler> scheduler;
    if (pages.contains("--print")) {
        scheduler.emplace();
        QVERIFY2(scheduler->running(), qPrintable(scheduler->errorLog()));
        QVERIFY(scheduler->AddDefaultQueue());
    }
    QTemporaryDir here;
    const QString pdf = here.filePath("floor.pdf");
    QStringList args{"--quiet"};
    if (pages.contains("--pdf")) args << "--pdf" << pdf;
    if (pages.contains("--print")) args << "--print";
    QProcess p;
    // Starts from the test's own environment and then takes both display variables away, so the
    // result does not depend on the desktop the tests are started from.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", platform);
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // The comma makes one statement of the two inserts, so the if covers both: the variables are
    // set together or not at all.
    if (!displays.isEmpty()) environment.insert("DISPLAY", displays), environment.insert("WAYLAND_DISPLAY", "wayland-97");
    // LD_DEBUG=files has the glibc loader record every object it loads. LD_DEBUG_OUTPUT sends the
    // records to files named loaded. plus the process ID; without it they would land on standard
    // error, which has to stay empty here.
    environment.insert("LD_DEBUG", "files");
    environment.insert("LD_DEBUG_OUTPUT", here.filePath("loaded"));
    p.setProcessEnvironment(environment);
    p.start(PUNCHCHECK_BATCH, args << "-");
    p.write(Header + PassingRow);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Compared before the exit code, so a run that fails shows its message and not just a number.
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(p.exitCode(), 0);
    QString loaded;
    // Each process writes a record of its own, so the records of the program and of any process
    // that inherits its environment are joined into one text.
    for (const QString& record : QDir(here.path()).entryList({"loaded.*"})) loaded += QString::fromUtf8(ReadAll(here.filePath(record)));
    // Captures the plugin's base name where its folder is called platforms: a path ending in
    // /platforms/libqoffscreen.so gives libqoffscreen. The loader mentions one object several
    // times, hence the removal of duplicates below.
    const QRegularExpression plugin("file=\\S*/platforms/(lib\\w+)\\.so");
    QStringList plugins;
    for (auto m = plugin.globalMatch(loaded); m.hasNext();) plugins << m.next().captured(1);
    plugins.removeDuplicates();
    // Without pages the list must be empty; with pages it must hold the offscreen plugin and no
    // second one, which would show that another platform had been tried first.
    QCOMPARE(plugins, pages.isEmpty() ? QStringList{} : QStringList{"libqoffscreen"});
    if (pages.contains("--pdf")) QCOMPARE(PageCount(pdf), 2);  // the summary and the column
    // The print service finishes a job in its own time, which can be after the program has ended,
    // so the count is polled for up to 20 seconds.
    if (scheduler) QTRY_COMPARE_WITH_TIMEOUT(scheduler->CompletedJobCount(), 1, 20000);
}

// With standard output closed and xcb named, a run with pages used to
// hang on the display; it ends, the results' failure told and no PDF
// written.
void BatchProgramTest::pagesWithStandardOutputClosedEnd() {
    QTemporaryDir here;
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", ":97");
    p.setProcessEnvironment(environment);
    // QProcess connects a child's standard output, so bash closes it with >&- before the program
    // starts. exec puts the program in the shell's place, which makes the exit status and standard
    // error read below its own. The paths travel as $0 and $1 and need no quoting inside the
    // script.
    p.start("bash", {"-c", "exec \"$0\" --quiet --pdf \"$1\" - >&-", PUNCHCHECK_BATCH, here.filePath("floor.pdf")});
    p.write(Header + PassingRow);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    // "Bad file descriptor" is the system's text for a write to a descriptor that is not open. The
    // whole of standard error is compared, so both messages must come, in this order, with nothing
    // else around them.
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             "error: the results could not be written: no rows were written before the output failed: Bad file "
             "descriptor\nerror: the PDF " + here.filePath("floor.pdf") + " could not be written\n");
    // Neither the PDF nor a temporary file beside it may be left.
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// --design adds d_pass and As_pass, also in a run with pages.
void BatchProgramTest::designAddsThePassingSizes() {
    // The plain run shows the header without the two columns; the design run must put them between
    // Asv and status and move nothing else.
    const Outcome plain = RunBatchProgram({"--quiet", "--format", "csv", Example()});
    QVERIFY2(plain.out.startsWith("ID,Case,P,A,K,Qnet,V,Vc,ratio,v0,vmax,face,links,Asv,status,reason,warnings\n"),
             qPrintable(plain.out));
    const Outcome design = RunBatchProgram({"--quiet", "--design", "--format", "csv", Example()});
    QVERIFY2(design.out.startsWith(
                 "ID,Case,P,A,K,Qnet,V,Vc,ratio,v0,vmax,face,links,Asv,d_pass,As_pass,status,reason,warnings\n"),
             qPrintable(design.out));
    // Read under the header above, C1 has V 0.15, Vc 0.55 and a ratio of 0.27, which is 0.15 /
    // 0.55, then d_pass 4.70 and As_pass 0.10. The newline in front ties the match to the start of
    // a row, and the commas at the end enclose an empty reason and empty warnings.
    QVERIFY2(design.out.contains("\nC1,1,3240,0.65,1.00,8.71,0.15,0.55,0.27,0.49,4.38,OK,none,0.00,4.70,0.10,OK,,\n"),
             qPrintable(design.out));
    // The sizes are added information and must not change a verdict, so the status stays what it
    // is without them.
    QCOMPARE(design.status, plain.status);

    const QString pdf = dir.filePath("design.pdf");
    const Outcome pages = RunBatchProgram({"--quiet", "--design", "--format", "csv", "--pdf", pdf, Example()});
    // Asking for pages must leave the CSV as it is, byte for byte, and the sizes add no page: 8,
    // as in pdfHasThePageOfEveryCheckedColumn.
    QCOMPARE(pages.out, design.out);
    QCOMPARE(PageCount(pdf), 8);
}

// The README's examples of the results alone ("2>/dev/null") are what the
// batch gives, run from the project's folder as the README runs them.
void BatchProgramTest::readmeExamplesAreTheBatchsOutput() {
    QFile file(QString(PUNCHCHECK_SOURCE) + "/README.md");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // Matches a line indented by four spaces that runs the release build with standard error
    // thrown away, and captures the arguments between the program's name and the redirection.
    const QRegularExpression command("^    \\$ build/release/batch/punchcheck-batch (.*) 2>/dev/null$");
    int examples = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto m = command.match(lines[i]);
        if (!m.hasMatch()) continue;
        // The indented lines after the command are its output, taken without their four spaces.
        // The first line that is not indented ends it, so two examples need such a line between
        // them, or the second would be read as output of the first.
        QString shown;
        while (++i < lines.size() && lines[i].startsWith("    ")) shown += lines[i].mid(4) + "\n";
        QProcess batch;
        batch.setWorkingDirectory(PUNCHCHECK_SOURCE);
        // The arguments are split at each space and no shell reads them, so an example must do
        // without quotes.
        batch.start(PUNCHCHECK_BATCH, m.captured(1).split(' '));
        QVERIFY(batch.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(batch.readAllStandardOutput()), shown);
        ++examples;
    }
    // Should the README's layout change so that no command line matches, the loop would compare
    // nothing and the test would pass; this count prevents that.
    QVERIFY2(examples >= 2, "the README's examples were not found");
}

// The page program reads --code as the batch does: each page is the
// chosen code's, its name under the title and its verdict line in the
// code's symbols; the rows are the batch's under that code. The first
// column's page follows the summary's.
void BatchProgramTest::pagesAreTheChosenCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");     // on the line under the title
    QTest::addColumn<QString>("verdict");  // the first page's verdict line begins so
    // The same column gives V=0.15 here and vEd=0.18 in the two rows below, so both the symbol and
    // the number tell which code the page was made with.
    QTest::newRow("BS 8110") << "bs8110" << "BS 8110" << "V=0.15";
    QTest::newRow("EN 1992-1-1") << "en1992" << "EN 1992-1-1" << "vEd=0.18";
    QTest::newRow("UK National Annex") << "en1992-uk" << "EN 1992-1-1, UK National Annex" << "vEd=0.18";
}

void BatchProgramTest::pagesAreTheChosenCodes() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, verdict);
    const QString pdf = dir.filePath(code + ".pdf");
    const Outcome pages = RunBatchProgram({"--quiet", "--code", code, "--format", "csv", "--pdf", pdf, Example()});
    // A run without pages gives the yardstick: writing the PDF must not change the rows.
    QCOMPARE(pages.out, RunBatchProgram({"--quiet", "--code", code, "--format", "csv", Example()}).out);
    const QStringList lines = PageText(pdf, 2).split('\n');
    const qsizetype title = lines.indexOf(QRegularExpression("^\\s*CHECK OF PUNCH\\s*$"));
    QVERIFY2(title >= 0, qPrintable(lines.join('\n')));
    // Takes the first line with anything on it below the title. value(0) gives an empty string
    // when there is none, so a title with nothing under it fails the comparison instead of reading
    // past the end of the list.
    QCOMPARE(lines.mid(title + 1).filter(QRegularExpression("\\S")).value(0).trimmed(), name);
    QVERIFY2(!lines.filter(QRegularExpression("^\\s*" + QRegularExpression::escape(verdict))).isEmpty(),
             qPrintable(lines.join('\n')));
}

// The statuses are 0 when every column passes, 1 when one is NOT OK, 2 when a row is rejected or
// the input or output fails, and 64 for a wrong command line. 2 outranks 1: the example schedule
// has both a NOT OK and rejected rows and ends with 2.
void BatchProgramTest::exitStatuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::newRow("all pass, from standard input") << QStringList{"-"} << Header + "C1,1,30,420,2,10,17,5,40,20\n" << 0 << "";
    QTest::newRow("one NOT OK") << QStringList{"-"} << Header + "C1,1,30,420,2,90,17,5,40,20\n" << 1 << "";
    QTest::newRow("a rejected row") << QStringList{"-"} << Header + "C1,1,30,420,2,9O,17,5,40,20\n" << 2
                                    << "line 2: column Q: \"9O\" is not a number";
    // A double holds 1e300, but the largest float is about 3.4e38, so the cell is a number and
    // still cannot be used.
    QTest::newRow("a cell beyond a float") << QStringList{"-"} << Header + "C1,1,1e300,420,2,10,17,5,40,20\n" << 2
                                           << "line 2: column Fcu: \"1e300\" is out of range\n";
    // The message names all the missing columns at once, in the order of the usual header, and not
    // just the first.
    QTest::newRow("missing column") << QStringList{"-"} << QByteArray("ID,Case\nC1,1\n") << 2
                                    << "the header has no column Fcu, Fy, W, Q, d, As, a, b";
    QTest::newRow("no such file") << QStringList{"/no/such/schedule.csv"} << QByteArray() << 2
                                  << "cannot read /no/such/schedule.csv: No such file or directory";
    QTest::newRow("a folder") << QStringList{"/tmp"} << QByteArray() << 2 << "cannot read /tmp: Is a directory";
    // The separator is found from the file, as no option names it. In such a schedule 10,5 is one
    // cell with a decimal comma.
    QTest::newRow("semicolons found") << QStringList{"-"} << QByteArray("ID;Case;Fcu;Fy;W;Q;d;As;a;b\nC1;1;30;420;2;10,5;17;5;40;20\n")
                                      << 0 << "";
    QTest::newRow("header with no rows") << QStringList{"-"} << Header << 2 << "no columns to check";
    // Byte 0xFC is a letter in Windows-1252 but occurs nowhere in valid UTF-8, so the row is
    // rejected here and read in the next case, where the encoding is given.
    QTest::newRow("Windows-1252 ID") << QStringList{"-"} << Header + "St\xFCtze,1,30,420,2,10,17,5,40,20\n" << 2
                                     << "line 2: field 1 is not UTF-8 text (byte 0xFC)";
    QTest::newRow("Windows-1252 ID, said") << QStringList{"--encoding", "cp1252", "-"}
                                           << Header + "St\xFCtze,1,30,420,2,10,17,5,40,20\n" << 0 << "";
    // Windows-1252 leaves a few bytes without a character, 0x81 among them, so naming the encoding
    // does not make every byte readable.
    QTest::newRow("Windows-1252 ID with an undefined byte") << QStringList{"--encoding", "cp1252", "-"}
                                                            << Header + "C\x81,1,30,420,2,10,17,5,40,20\n" << 2
                                                            << "line 2: field 1 is not cp1252 text (byte 0x81";
    // The length is passed because the text has zero bytes in it, and QByteArray would otherwise
    // stop at the first. FF FE at the start is the little-endian byte order mark.
    QTest::newRow("a UTF-16 schedule") << QStringList{"-"} << QByteArray("\xFF\xFEI\0D\0,\0C\0", 10) << 2
                                       << "error: line 1: the file is UTF-16 text (little-endian); punchcheck-batch "
                                          "reads UTF-8, latin1 or cp1252: save the schedule as UTF-8\n";
    // The mark of UTF-32, FF FE 00 00, begins with that of UTF-16. The longer one has to be looked
    // for first, or this file would be reported as UTF-16.
    QTest::newRow("a UTF-32 schedule") << QStringList{"-"} << QByteArray("\xFF\xFE\0\0I\0\0\0D\0\0\0,\0\0\0", 16) << 2
                                       << "error: line 1: the file is UTF-32 text (little-endian); punchcheck-batch "
                                          "reads UTF-8, latin1 or cp1252: save the schedule as UTF-8\n";
    // Its one endless line is refused at the header's limit, not read on for ever.
    QTest::newRow("/dev/zero") << QStringList{"/dev/zero"} << QByteArray() << 2
                               << "error: line 1: the header is longer than 1 MiB\n";
    QTest::newRow("unknown format") << QStringList{"--format", "xml", "-"} << QByteArray() << 64
                                    << "--format takes table, csv or json";
    QTest::newRow("unknown separator") << QStringList{"--separator", "|", "-"} << QByteArray() << 64
                                       << "Usage: punchcheck-batch [options] FILE";
    QTest::newRow("unknown encoding") << QStringList{"--encoding", "ebcdic", "-"} << QByteArray() << 64
                                      << "--encoding takes utf8, latin1 or cp1252";
    QTest::newRow("unknown decimal mark") << QStringList{"--format", "csv", "--decimal", ",", "-"} << QByteArray() << 64
                                          << "--decimal takes point or comma, not \",\"";
    QTest::newRow("a decimal mark for the table") << QStringList{"--decimal", "comma", "-"} << QByteArray() << 64
                                                  << "error: --decimal is for --format csv\n";
    QTest::newRow("\";;\" in a file separated by \",\" is a row") << QStringList{"-"} << Header + ",,,\n;;\n" << 2
                                               << "line 3: column Fcu: \"\" is empty";
    QTest::newRow("mistyped option") << QStringList{"--versoin"} << QByteArray() << 64
                                     << "not expected: --versoin\nUsage: punchcheck-batch [options] FILE";
    QTest::newRow("no file named") << QStringList{} << QByteArray() << 64 << "Usage: punchcheck-batch";
    QTest::newRow("two files named") << QStringList{"a.csv", "b.csv"} << QByteArray() << 64 << "Usage: punchcheck-batch";
    QTest::newRow("--pdf with --print") << QStringList{"--pdf", "x.pdf", "--print", "-"} << QByteArray() << 64
                                        << "--pdf and --print cannot be used together";
    QTest::newRow("version") << QStringList{"--version"} << QByteArray() << 0 << "";
    // Help and version win over a bad value of another option, but not over an option that does
    // not exist: --help with --versoin is exit 64 in usageErrorsAreExit64_data.
    QTest::newRow("help over a value an option does not take") << QStringList{"--format", "xml", "--help"} << QByteArray()
                                                               << 0 << "";
    QTest::newRow("version over an empty --pdf name") << QStringList{"--pdf", "", "-v"} << QByteArray() << 0 << "";
    QTest::newRow("an encoding's name in another case") << QStringList{"--encoding", "Windows-1252", "-"}
                                                        << Header + "St\xFCtze,1,30,420,2,10,17,5,40,20\n" << 0 << "";
    QTest::newRow("tab given as a tab") << QStringList{"--separator", "\t", "-"}
                                        << QByteArray(Header + PassingRow).replace(',', '\t') << 0 << "";
    QTest::newRow("a value after =") << QStringList{"--format=csv", "--quiet", "-"} << Header + PassingRow << 0
                                     << "1 column: 1 OK, 0 NOT OK, 0 rejected";
    // xml would be refused if it stood alone. The later csv replaces it before the value is
    // judged.
    QTest::newRow("the last value counts") << QStringList{"--format", "xml", "--format", "csv", "-"}
                                           << Header + PassingRow << 0 << "1 column: 1 OK";
    QTest::newRow("-- before a file named like an option") << QStringList{"--", "--format"} << QByteArray() << 2
                                                           << "cannot read --format: No such file or directory";
    QTest::newRow("-- before a file named like an option and =") << QStringList{"--", "--pdf="} << QByteArray() << 2
                                                                 << "cannot read --pdf=: No such file or directory";
    // The message lists unknown options in the reverse of the order given: --versoin -xy is told
    // as -xy --versoin, and the next case turns its two round as well.
    QTest::newRow("several unknown options") << QStringList{"--versoin", "-xy", "-"} << QByteArray() << 64
                                             << "error: The following arguments were not expected: -xy --versoin\n";
    QTest::newRow("an empty option name first") << QStringList{"--=x", "-x", "-"} << QByteArray() << 64
                                                << "error: The following arguments were not expected: -x --=x\n";
    QTest::newRow("a value missing") << QStringList{"-", "--pdf"} << QByteArray() << 64
                                     << "error: --pdf: 1 required FILE missing\nUsage: punchcheck-batch";
    QTest::newRow("a switch with a value") << QStringList{"--quiet=yes", "-"} << QByteArray() << 64
                                           << "error: quiet was given a disallowed flag override\n";
    // -h is a switch, so what follows it is read as more short switches. The = is not one of them,
    // and the message names the rest of the word as -=1.
    QTest::newRow("a short switch with a value") << QStringList{"-h=1"} << QByteArray() << 64
                                                 << "error: The following argument was not expected: -=1\n";
    QTest::newRow("short switches together") << QStringList{"-vh"} << QByteArray() << 0 << "";
    QTest::newRow("EN 1992-1-1, all pass") << QStringList{"--code", "en1992", "-"} << Header + PassingRow << 0 << "";
    QTest::newRow("UK annex, after =") << QStringList{"--code=en1992-uk", "-"} << Header + PassingRow << 0 << "";
    // The same row is rejected here and passes under BS 8110 in the next case, so the refusal
    // belongs to the code and not to the schedule.
    QTest::newRow("a case EN 1992-1-1 does not cover") << QStringList{"--code", "en1992", "-"}
                                                       << Header + "C7,7,30,420,2,10,17,5,40,20\n" << 2
                                                       << "line 2: column \"C7\": EN 1992-1-1 gives no control perimeter";
    QTest::newRow("BS 8110 covers it") << QStringList{"--code", "bs8110", "-"} << Header + "C7,7,30,420,2,10,17,5,40,20\n"
                                       << 0 << "";
    // 110 lies above the range's end of 105, and the 12 of the next case below its start of 15, so
    // the two cover both ends.
    QTest::newRow("Fcu above the strength classes") << QStringList{"--code", "en1992-uk", "-"}
                                                    << Header + "C1,1,110,420,2,10,17,5,40,20\n" << 2
                                                    << "line 2: column \"C1\": Fcu must lie within the strength "
                                                       "classes, from 15 to 105 N/mm2 (C12/15 to C90/105).";
    QTest::newRow("Fcu below the strength classes, BS 8110 too") << QStringList{"--code", "bs8110", "-"}
                                                                 << Header + "C1,1,12,420,2,10,17,5,40,20\n" << 2
                                                                 << "line 2: column \"C1\": Fcu must lie within the "
                                                                    "strength classes, from 15 to 105 N/mm2 (C12/15 to "
                                                                    "C90/105).";
    QTest::newRow("a switch given twice") << QStringList{"--quiet", "--format", "csv", "--quiet", "-"}
                                          << Header + PassingRow << 0 << "1 column: 1 OK";
}

void BatchProgramTest::exitStatuses() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, err);
    const Outcome run = RunBatchProgram(args, input);
    QCOMPARE(run.status, status);
    // A row gives just the telling part of the message; the rest of standard error may hold other
    // lines, such as the usage line.
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

// A wrong command line is told on standard error, the usage line after
// it, and nothing is checked: exit 64.
void BatchProgramTest::usageErrorsAreExit64_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");  // what the error must name
    QTest::newRow("an unknown option") << QStringList{"--versoin", "-"} << "--versoin";
    QTest::newRow("an unknown short option") << QStringList{"-x", "-"} << "-x";
    QTest::newRow("--help-all, which the batch does not have") << QStringList{"--help-all"} << "--help-all";
    QTest::newRow("help asked with an unknown option") << QStringList{"--help", "--versoin"} << "--versoin";
    QTest::newRow("--format without its value") << QStringList{"-", "--format"} << "--format";
    QTest::newRow("--separator without its value") << QStringList{"-", "--separator"} << "--separator";
    QTest::newRow("--encoding without its value") << QStringList{"-", "--encoding"} << "--encoding";
    QTest::newRow("--pdf without its value") << QStringList{"-", "--pdf"} << "--pdf";
    QTest::newRow("--code without its value") << QStringList{"-", "--code"} << "--code";
    // The message for a switch with a value names it without its dashes, so this row and the next
    // look for the bare word.
    QTest::newRow("a value given to a switch") << QStringList{"--print=yes", "-"} << "print";
    QTest::newRow("a value given to --help") << QStringList{"--help=1"} << "help";
    QTest::newRow("no such format") << QStringList{"--format", "xml", "-"}
                                    << "--format takes table, csv or json, not \"xml\"";
    QTest::newRow("no such format, after =") << QStringList{"--format=XML", "-"} << "not \"XML\"";
    QTest::newRow("no such separator") << QStringList{"--separator", "|", "-"}
                                       << "--separator takes \",\", \";\" or tab, not \"|\"";
    QTest::newRow("no such encoding") << QStringList{"--encoding=ebcdic", "-"}
                                      << "--encoding takes utf8, latin1 or cp1252, not \"ebcdic\"";
    // A code's key is matched with its case, so EN1992 is refused although en1992 is listed. An
    // encoding's name is not so strict: exitStatuses_data has Windows-1252 accepted.
    QTest::newRow("no such code") << QStringList{"--code", "EN1992", "-"}
                                  << "--code takes bs8110, en1992, en1992-uk or aci318, not \"EN1992\"";
    QTest::newRow("a code's name, not its key") << QStringList{"--code=BS 8110", "-"} << "not \"BS 8110\"";
    QTest::newRow("no file") << QStringList{} << "name one schedule file, or - for standard input";
    QTest::newRow("only options") << QStringList{"--quiet", "--format", "csv"} << "name one schedule file";
    QTest::newRow("two files") << QStringList{"a.csv", "b.csv"} << "name one schedule file";
    QTest::newRow("standard input twice") << QStringList{"-", "-"} << "name one schedule file";
    QTest::newRow("a file after --") << QStringList{"a.csv", "--", "b.csv"} << "name one schedule file";
    QTest::newRow("--pdf with --print") << QStringList{"--pdf", "x.pdf", "--print", "-"} << "--pdf and --print";
    // As "$OUT" with OUT unset gives it: no file, not the default printer.
    QTest::newRow("an empty --pdf name") << QStringList{"--pdf", "", "-"}
                                         << "--pdf takes the name of the file to write, not \"\"";
    // Not the next argument taken for the name: the schedule would be written over.
    QTest::newRow("an empty --pdf name after =") << QStringList{"--pdf=", "floor.csv", "-"}
                                                 << "--pdf takes the name of the file to write, not \"\"";
    QTest::newRow("an empty --format after =") << QStringList{"--format=", "-"}
                                               << "--format takes table, csv or json, not \"\"";
}

void BatchProgramTest::usageErrorsAreExit64() {
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    // A schedule that would pass is sent along, so a run that went on in spite of the error would
    // print results, and the empty standard output below would show it.
    const Outcome run = RunBatchProgram(args, Header + PassingRow);
    QCOMPARE(run.status, 64);
    QCOMPARE(run.out, QString());
    const QStringList lines = run.err.split('\n');
    // Three lines, each ended by a newline, split into four pieces, the last of them empty. The
    // error itself therefore has to fit on one line.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].startsWith("error: ") && lines[0].contains(named), qPrintable(run.err));
    QCOMPARE(lines[1], QString("Usage: punchcheck-batch [options] FILE"));
    QCOMPARE(lines[2], QString("(see --help)"));
    QCOMPARE(lines[3], QString());
}

void BatchProgramTest::rejectedRowsFollowTheRowsBeforeThem_data() {
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QChar>("rowEnd");  // what ends a row's output
    // Each destination is paired with each of the three formats below, which makes nine rows. The
    // destination goes into the table as an int and is cast back in the test.
    const std::pair<const char*, OneDestination> destinations[] = {{"one file", OneDestination::File},
                                                                   {"one pipe", OneDestination::Pipe},
                                                                   {"one terminal", OneDestination::Terminal}};
    for (const auto& [name, destination] : destinations) {
        QTest::addRow("%s, table", name) << int(destination) << "table" << QChar('\n');
        QTest::addRow("%s, csv", name) << int(destination) << "csv" << QChar('\n');
        // A column's JSON is over at its closing brace, while a row of the table or the CSV is
        // over at the end of its line.
        QTest::addRow("%s, json", name) << int(destination) << "json" << QChar('}');
    }
}

// Where standard output and standard error reach one file, pipe or
// terminal, each rejected row's message comes after every row before it;
// and the output around the messages is what it is when the two streams go
// apart.
void BatchProgramTest::rejectedRowsFollowTheRowsBeforeThem() {
    QFETCH(int, destination);
    QFETCH(QString, format);
    QFETCH(QChar, rowEnd);
    // Far longer than the pieces the output is handed on in, with a
    // rejected row every 997 from the 500th on.
    constexpr int Rows = 12000;
    // Five digits, filled up with zeros: row 500 is R00500. As all IDs are equally long none is
    // the beginning of another, so a search for one finds its own row.
    const auto id = [](int row) { return QString("R%1").arg(row, 5, 10, QChar('0')); };
    // Picks rows 500, 1497 and so on up to 11467, twelve in all. Row 0 is not among them and no
    // two are neighbours, so the row before a rejected one always exists and always passes.
    const auto rejected = [](int row) { return row % 997 == 500; };
    const auto message = [](int row) { return QString("line %1: column Q: \"9O\" is not a number\n").arg(row + 2); };
    QByteArray csv = Header;
    for (int row = 0; row < Rows; ++row) {
        csv += id(row).toUtf8() + (rejected(row) ? ",1,30,420,2,9O,17,5,40,20\n" : ",1,30,420,2,10,17,5,40,20\n");
    }
    QTemporaryDir here;
    const QString schedule = here.filePath("long.csv");
    QFile file(schedule);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(csv), csv.size());
    file.close();

    const QStringList args{"--quiet", "--format", format, schedule};
    const Outcome one = RunIntoOne(OneDestination(destination), args);
    QCOMPARE(one.status, 2);
    // A copy that loses each message in turn. What is left must be the output as it is when
    // nothing is mixed into it.
    QString rest = one.out;
    for (int row = 0; row < Rows; ++row) {
        if (!rejected(row)) continue;
        const qsizetype at = one.out.indexOf(message(row));
        QVERIFY2(at >= 0, qPrintable("no message for line " + QString::number(row + 2)));
        // The rows before are in order: the last of them has ended.
        const qsizetype before = one.out.indexOf(id(row - 1));
        QVERIFY2(before >= 0 && one.out.indexOf(rowEnd, before) < at,
                 qPrintable(QString("line %1's message came before the output of %2:\n%3")
                                .arg(row + 2)
                                .arg(id(row - 1), one.out.mid(std::max<qsizetype>(0, at - 300), 400))));
        rest.remove(message(row));
    }
    const Outcome apart = RunBatchProgram(args);
    QCOMPARE(apart.status, 2);
    // The messages are taken out here as well. What can remain on standard error is text that is
    // no row's message, such as the closing count that goes there with CSV.
    QString apartErr = apart.err;
    for (int row = 0; row < Rows; ++row) {
        if (rejected(row)) apartErr.remove(message(row));
    }
    // Whatever remains of standard error must follow the whole of standard output. A message that
    // had split a row, or a row lost or written twice, would make the two texts differ.
    QCOMPARE(rest, apart.out + apartErr);
}

void BatchProgramTest::unreadableFileGivesTheReason() {
    if (RunningAsRoot()) QSKIP("root reads a file of mode 000: nothing to check as root");
    QTemporaryDir here;
    const QString path = here.filePath("locked.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Header + PassingRow);
    file.close();
    // No permission at all is left, mode 000, so even the file's owner cannot open it.
    QVERIFY(file.setPermissions({}));
    const Outcome run = RunBatchProgram({path});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("cannot read " + path + ": Permission denied"), qPrintable(run.err));
}

void BatchProgramTest::utf8IsReadWithoutTheSystemsLocales_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("id");
    QTest::newRow("table, a letter of two bytes") << QStringList{} << QByteArray("St\xC3\xBCtze 1");
    QTest::newRow("json, a letter of three bytes") << QStringList{"--format", "json"} << QByteArray("\xE6\x9F\xB1 3");
    QTest::newRow("csv, a letter of four bytes") << QStringList{"--format", "csv"} << QByteArray("C\xF0\x9F\x98\x80");
}

// Whether text is UTF-8 is no matter of the system's locales: a schedule
// reads alike where it has none.
void BatchProgramTest::utf8IsReadWithoutTheSystemsLocales() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, id);
    // A trial run comes first because some systems and containers refuse an ordinary user a mount
    // namespace. Its last command checks that the C.UTF-8 locale is really out of sight; were it
    // still there, the comparison below would show nothing.
    if (RunProgram("unshare", {"-rm", "sh", "-c", "mount -t tmpfs none /usr/lib/locale && test ! -e /usr/lib/locale/C.utf8"})
            .status != 0) {
        QSKIP("no mount namespace of its own for a test here: the locales cannot be hidden");
    }
    // Everything of the passing row from its first comma on is kept, so the new ID takes the place
    // of C1 and the other cells stay as they are.
    const QByteArray csv = Header + id + PassingRow.mid(PassingRow.indexOf(','));
    const Outcome withLocales = RunBatchProgram(args + QStringList{"-"}, csv);
    QCOMPARE(withLocales.status, 0);
    // sh -c takes the first word after its script as $0 and the rest as $@, so the program's path
    // comes before its arguments. The script's exec then runs the program inside the namespace in
    // the shell's place.
    const Outcome without = RunProgram("unshare", WithoutLocales + QStringList{PUNCHCHECK_BATCH} + args + QStringList{"-"}, csv);
    QCOMPARE(without.err, withLocales.err);
    QCOMPARE(without.out, withLocales.out);
    QCOMPARE(without.status, 0);
}

void BatchProgramTest::pdfTargetsThatAreRefused_data() {
    // How the target is made in a fresh folder holding the schedule s.csv;
    // the --pdf name is "target" there unless it is absolute.
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("err");
    QTest::newRow("the input itself") << "" << "s.csv" << "it is the schedule being read";
    // Together with the rows before and after it, this names the schedule in three ways: by its
    // path, by a second hard link and through a symlink. All three must be known as the same file,
    // which comparing paths as text would not do.
    QTest::newRow("a hard link to the input") << "hardlink-input" << "target" << "it is the schedule being read";
    QTest::newRow("a symlink to the input") << "symlink-input" << "target" << "it is the schedule being read";
    QTest::newRow("a hard link to another file") << "hardlink-other" << "target" << "other hard links";
    QTest::newRow("/dev/null") << "" << "/dev/null" << "it is a device";
    QTest::newRow("/dev/full") << "" << "/dev/full" << "it is a device";
    QTest::newRow("a FIFO") << "fifo" << "target" << "it is a FIFO";
    QTest::newRow("a folder") << "folder" << "target" << "it is a folder";
    // The target lies in a folder that can be entered and read but not written in, so no file can
    // be created there.
    QTest::newRow("a read-only folder") << "read-only" << "ro/target" << "Permission denied";
}

void BatchProgramTest::pdfTargetsThatAreRefused() {
    QFETCH(QString, make);
    QFETCH(QString, target);
    QFETCH(QString, err);
    if (make == "read-only" && RunningAsRoot()) QSKIP("root writes in a read-only folder: nothing to check as root");
    QTemporaryDir here;
    const QString schedule = here.filePath("s.csv");
    const QByteArray csv = Header + PassingRow;
    QFile file(schedule);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    const QString other = here.filePath("other");
    QFile otherFile(other);
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.write("other");
    otherFile.close();
    const QString path = target.startsWith('/') ? target : here.filePath(target);
    const QByteArray p = QFile::encodeName(path);
    if (make == "hardlink-input") QCOMPARE(::link(QFile::encodeName(schedule).constData(), p.constData()), 0);
    // A relative symlink is followed from the folder that holds it, so s.csv means the schedule in
    // this folder whatever the working directory is.
    if (make == "symlink-input") QCOMPARE(::symlink("s.csv", p.constData()), 0);
    if (make == "hardlink-other") QCOMPARE(::link(QFile::encodeName(other).constData(), p.constData()), 0);
    if (make == "fifo") QCOMPARE(::mkfifo(p.constData(), 0600), 0);
    if (make == "folder") QVERIFY(QDir(here.path()).mkdir("target"));
    if (make == "read-only") {
        QVERIFY(QDir(here.path()).mkdir("ro"));
        QVERIFY(QFile::setPermissions(here.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Taken after the target has been made, so that it is part of the listing to compare with.
    // QDir::System is needed for the FIFO to appear in it.
    const QStringList before = QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    // The table is the default format and goes to standard output, so a run that had read even a
    // row could show it there.
    const Outcome run = RunBatchProgram({"--pdf", path, schedule});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith("error: cannot write the PDF " + path + ": ") && run.err.contains(err),
             qPrintable(run.err));
    // Refused before any row was read: no results, and nothing changed.
    QCOMPARE(run.out, QString());
    // Both files must keep their content, the schedule above all: three of the targets lead to it,
    // and a fourth is a second name of the other file.
    QCOMPARE(ReadAll(schedule), csv);
    QCOMPARE(ReadAll(other), QByteArray("other"));
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    QFileInfo info(path);
    // It must still be a FIFO, not a PDF put in its place. A run that opened it for writing would
    // have waited for a reader and not finished in time.
    if (make == "fifo") QVERIFY(info.isFile() == false && info.exists());
    if (target.startsWith("/dev/")) QVERIFY(!info.isFile());
    // Gives the owner the right to write back before the temporary folder is removed.
    if (make == "read-only") QVERIFY(QFile::setPermissions(here.filePath("ro"), QFileDevice::WriteOwner | QFileDevice::ReadOwner | QFileDevice::ExeOwner));
}

void BatchProgramTest::pdfThroughASymlinkWritesItsTarget() {
    QTemporaryDir here;
    QVERIFY(QDir(here.path()).mkdir("reports"));
    const QString link = here.filePath("latest.pdf");
    // The link points to a file that does not exist yet, by a path relative to the link's own
    // folder. The run has to follow it and create the file in reports.
    QCOMPARE(::symlink("reports/floor3.pdf", QFile::encodeName(link).constData()), 0);
    const Outcome run = RunBatchProgram({"--quiet", "--pdf", link, Example()});
    QCOMPARE(run.status, 2);  // two rows of the example are rejected
    // A run that put its PDF in place of the name it was given would leave a plain file here. The
    // link has to survive and lead where it led before.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), here.filePath("reports/floor3.pdf"));
    QCOMPARE(PageCount(here.filePath("reports/floor3.pdf")), 8);
    // The temporary file belongs beside the real target, so this is the folder where one could be
    // left.
    QCOMPARE(QDir(here.filePath("reports")).entryList(QDir::Files), QStringList{"floor3.pdf"});
}

void BatchProgramTest::pdfNamesAreKeptAsGiven_data() {
    QTest::addColumn<QByteArray>("name");  // the bytes of the --pdf name
    QTest::addColumn<bool>("replaced");    // an older file stands under it
    for (const bool replaced : {false, true}) {
        const char* how = replaced ? ", replacing a file" : "";
        QTest::addRow("Latin-1, not UTF-8%s", how) << QByteArray("St\xFCtze.pdf") << replaced;
        QTest::addRow("UTF-8%s", how) << QByteArray("St\xC3\xBCtze.pdf") << replaced;
        // The temporary name beside it is 15 bytes longer.
        QTest::addRow("241 bytes%s", how) << QByteArray(237, 'x') + ".pdf" << replaced;
        // 251 + 4 = 255 bytes is the most the usual Linux file systems take in one name. The row
        // above has 237 + 4 = 241, and 15 more make 256, one too many, so in neither case does the
        // longer name fit.
        QTest::addRow("255 bytes, the longest%s", how) << QByteArray(251, 'x') + ".pdf" << replaced;
    }
}

// A --pdf name is written under its own bytes, in any encoding and up to
// the longest the file system takes, and nothing is left beside it.
void BatchProgramTest::pdfNamesAreKeptAsGiven() {
    QFETCH(QByteArray, name);
    QFETCH(bool, replaced);
    QTemporaryDir here;
    // Kept as bytes in a std::string, because a QString cannot carry a name that is not valid
    // UTF-8 and give the same bytes back.
    const std::string path = QFile::encodeName(here.path()).toStdString() + "/" + name.toStdString();
    // Qt's own removal of the folder reads a name that is not UTF-8 as another.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(
        &path, [](const std::string* written) { ::unlink(written->c_str()); });
    // Qt would pass the name on as UTF-8: the shell's printf makes its
    // bytes from octal escapes.
    QByteArray escaped;
    // The cast to unsigned char keeps bytes from 0x80 up from becoming negative. 0xFC is 374 in
    // octal and gives \374; a full stop is 56 and gives \056, filled up to three digits so that a
    // digit after it is not read as part of the escape.
    for (const char byte : name) escaped += "\\" + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
    QProcess p;
    p.setWorkingDirectory(here.path());
    // printf makes the name from the escapes in $1, and $2 says whether an older file is to stand
    // under it first. The braces hold the "or" together, so the program is started in both cases.
    // The name has no folder in front, as the working directory is already the test's own.
    p.start("bash", {"-c", "name=$(printf \"$1\") && { [ \"$2\" = no ] || echo older > \"$name\"; } && "
                           "exec \"$0\" --quiet --pdf \"$name\" -",
                     PUNCHCHECK_BATCH, QString::fromLatin1(escaped), replaced ? "yes" : "no"});
    p.write(Header + PassingRow);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(p.exitCode(), 0);
    QList<QByteArray> entries;
    // The folder is read with readdir because the comparison is of bytes, and a listing through
    // QDir would decode the names first.
    if (DIR* folder = ::opendir(QFile::encodeName(here.path()).constData())) {
        while (const dirent* entry = ::readdir(folder)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) entries << entry->d_name;
        }
        ::closedir(folder);
    }
    // Exactly one entry with exactly these bytes: this covers a name that was changed on the way
    // as well as a temporary file left behind.
    QCOMPARE(entries, QList<QByteArray>{name});
    std::ifstream written(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // %PDF opens a PDF and %%EOF closes it, so the two show a file written to its end. The older
    // file that some rows put there has neither.
    QVERIFY2(pdf.starts_with("%PDF") && QByteArray::fromStdString(pdf).trimmed().endsWith("%%EOF"), pdf.substr(0, 40).c_str());
}

// A replaced PDF keeps its permissions, as a saved check does: a private
// report stays private. A new one takes the umask's.
void BatchProgramTest::pdfKeepsAReplacedFilesModeAndANewOneTakesTheUmask() {
    QTemporaryDir here;
    const QString pdf = here.filePath("floor3.pdf");
    {
        // The older file gets mode 0600. The new one under the umask below would get 0640, so a
        // run that replaced the file without carrying its mode over would be found out.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
        old.close();
        QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const QString fresh = here.filePath("floor3-new.pdf");
    // 027 takes writing from the group and everything from others: a file created with 0666 comes
    // out as 0640, the mode expected of the new PDF. The runs started below inherit the mask.
    const UmaskGuard mask(027);
    for (const auto& [path, mode] : {std::pair{pdf, mode_t(0600)}, std::pair{fresh, mode_t(0640)}}) {
        const Outcome run = RunBatchProgram({"--quiet", "--pdf", path, Example()});
        QCOMPARE(run.status, 2);
        struct stat written {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
        // st_mode also carries the file's type; 07777 leaves the permission bits and the three
        // special ones above them.
        QCOMPARE(written.st_mode & 07777, mode);
        QVERIFY(ReadAll(path).startsWith("%PDF"));
    }
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    // The PDF's own details name the schedule it was made from as its title, and the program as
    // its creator.
    QVERIFY2(said.contains(QRegularExpression("Title:\\s+floor3.csv")) && said.contains(QRegularExpression("Creator:\\s+PunchCheck")),
             qPrintable(said));
}

void BatchProgramTest::signalsLeaveNoTemporaryFile_data() {
    QTest::addColumn<int>("signal");
    // Ignored when the program starts, as nohup leaves SIGHUP.
    QTest::addColumn<bool>("ignoredAtStart");
    // Whether the signal ends the run; one that does not leaves the PDF to be written.
    QTest::addColumn<bool>("ends");
    // The temporary PDF named from the start, as on a file system without unnamed files.
    QTest::addColumn<bool>("named");
    // Every signal sent to end a program, the core-dumping ones too.
    const std::vector<std::pair<const char*, int>> ending = {
        {"SIGHUP", SIGHUP},       {"SIGINT", SIGINT},       {"SIGQUIT", SIGQUIT},     {"SIGTERM", SIGTERM},
        {"SIGALRM", SIGALRM},     {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},     {"SIGXCPU", SIGXCPU},
        {"SIGXFSZ", SIGXFSZ},     {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},     {"SIGIO", SIGIO},
        {"SIGSTKFLT", SIGSTKFLT}, {"SIGPWR", SIGPWR},       {"SIGRTMIN", SIGRTMIN},   {"SIGRTMAX", SIGRTMAX},
    };
    // Sixteen signals that end the run and two cases that do not, each with an unnamed and with a
    // named temporary file, make 36 rows.
    for (const bool named : {false, true}) {
        const char* temporary = named ? ", named temporary" : "";
        for (const auto& [name, signal] : ending) {
            QTest::addRow("%s%s", name, temporary) << signal << false << true << named;
        }
        // The batch ignores SIGPIPE, so that a closed pipe is a failed write.
        QTest::addRow("SIGPIPE, which the batch ignores%s", temporary) << int(SIGPIPE) << false << false << named;
        // The signal that ends the run in the first row of the list must not end it here: a
        // program that set its own handler without asking whether the signal was ignored would
        // undo what nohup does.
        QTest::addRow("SIGHUP ignored from the start (nohup)%s", temporary) << int(SIGHUP) << true << false << named;
    }
}

// The temporary PDF goes with the run that a signal ends, and the exit
// status names the signal. A signal that does not end it leaves the PDF
// to be written whole.
void BatchProgramTest::signalsLeaveNoTemporaryFile() {
    QFETCH(int, signal);
    QFETCH(bool, ignoredAtStart);
    QFETCH(bool, ends);
    QFETCH(bool, named);
    QTemporaryDir here;
    QProcess p;
    if (named) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the named rows alone. In the others the program may keep its temporary file
        // without a name, and the count of partial files below must then be 0 instead of 1.
        environment.insert("PUNCHCHECK_TEST_NAMED_TEMPORARY", "1");
        p.setProcessEnvironment(environment);
    }
    // This runs in the child between fork and exec. Both settings outlast exec: the limit on core
    // files does, and so does a signal that is set to be ignored.
    p.setChildProcessModifier([signal, ignoredAtStart] {
        // No core file from the signals whose action dumps one.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (ignoredAtStart) std::signal(signal, SIG_IGN);
    });
    p.start(PUNCHCHECK_BATCH, {"--quiet", "--pdf", here.filePath("floor.pdf"), "-"});
    QVERIFY(p.waitForStarted());
    p.write(Header + PassingRow);  // the schedule goes on: standard input stays open
    // The signal must arrive while the PDF is under way. Sent earlier, it could end a program that
    // had made no file yet, and an empty folder would then say nothing about the clearing up.
    QTRY_VERIFY_WITH_TIMEOUT(HoldsAFileIn(p.processId(), here.path()), 20000);
    // Named, the temporary file stands beside the PDF while the run goes on.
    QCOMPARE(QDir(here.path()).entryList({"floor.pdf.partial-*"}).size(), named ? 1 : 0);
    QCOMPARE(::kill(static_cast<pid_t>(p.processId()), signal), 0);
    if (ends) {
        QVERIFY(p.waitForFinished(20000));
        // QProcess reports a process that a signal killed as CrashExit, with the signal's number
        // as its exit code. A program that caught the signal, cleared up and then called exit
        // would show NormalExit, and whoever started it could not see the reason.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(p.exitCode(), signal);
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        return;
    }
    // A signal it had caught would end it while it waits for the rest of the schedule.
    QVERIFY(!p.waitForFinished(500));
    // The program has been waiting for the rest of its input. This gives it the end of file, and
    // it can check its one row and finish the PDF.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    // The finished PDF stands under its own name, and the temporary one is gone in both variants.
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"floor.pdf"});
    QCOMPARE(PageCount(here.filePath("floor.pdf")), 2);
}

void BatchProgramTest::failedOutputIsExit2_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("table") << "table";
    QTest::newRow("csv") << "csv";
    QTest::newRow("json") << "json";
}

void BatchProgramTest::failedOutputIsExit2() {
    QFETCH(QString, format);
    // No summary follows a failed output: the run did not finish.
    const QRegularExpression summary("\\d+ columns: ");
    // Every write to /dev/full fails as if the disk were full. The program buffers its output, so
    // the message has to speak of rows that reached the file, none here, and not of rows that were
    // formatted.
    const Outcome full = RunBatchProgram({"--format", format, "-"}, ManyRows(3000), "/dev/full");
    QCOMPARE(full.status, 2);
    QCOMPARE(full.err, QString("error: the results could not be written: no rows were written before the output "
                               "failed: No space left on device\n"));

    // A reader that goes away after ten bytes: the pipe is closed, which is
    // a failed write with its reason, not a silent death by SIGPIPE.
    QTemporaryDir here;
    QProcess p;
    // PIPESTATUS[0] is the program's own status, where $? would be that of head. Standard error
    // goes to a file, so the echoed number is all that arrives on the shell's standard output.
    p.start("bash", {"-c", "\"$0\" --format \"$1\" - 2> \"$2\" | head -c 10 > /dev/null; echo \"${PIPESTATUS[0]}\"",
                     PUNCHCHECK_BATCH, format, here.filePath("err")});
    // 20000 rows give far more output than a pipe holds, so the program still has rows to write
    // after head has left.
    p.write(ManyRows(20000));
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QString("2"));
    const QString err = QString::fromUtf8(ReadAll(here.filePath("err")));
    // How many rows the pipe took before it closed is the scheduler's.
    const auto said = QRegularExpression("^error: the results could not be written: (no rows were|1 row was|(\\d+) rows "
                                         "were) written before the output failed: Broken pipe\n$")
                          .match(err);
    QVERIFY2(said.hasMatch(), qPrintable(err));
    // The second capture is filled only by the form with a number in it. That number must lie
    // below 20000, as a full count would contradict the failure that the message reports.
    QVERIFY2(said.captured(2).isEmpty() || said.captured(2).toInt() < 20000, qPrintable(err));
    QVERIFY2(!err.contains(summary), qPrintable(err));
}

void BatchProgramTest::jsonPassesAStrictParser() {
    // Three IDs that are hard to write as JSON: one with quotes, a backslash, a control character
    // and a tab, one with letters of two and three bytes, and one with two bytes that are not
    // UTF-8. A strict parser refuses raw control characters inside a string.
    const QByteArray csv = Header + "\"say \"\"hi\"\" \\ \x01\t\",1,30,420,2,10,17,5,40,20\n"
                                    "St\xC3\xBCtze \xE6\x9F\xB1,1,30,420,2,90,17,5,40,20\n"
                                    "bad\xFF\xFE,1,30,420,2,10,17,5,40,20\n";
    const Outcome run = RunBatchProgram({"--format", "json", "-"}, csv);
    QCOMPARE(run.status, 2);
    QProcess python;
    // Decoding is strict too, so one wrong byte anywhere in the output ends Python with an error
    // before the JSON is looked at.
    python.start("python3", {"-c", "import json,sys; d=json.loads(sys.stdin.buffer.read().decode('utf-8', 'strict')); "
                                   "print('|'.join(c['ID'] + ':' + c['status'] for c in d['columns']))"});
    python.write(run.out.toUtf8());
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    // Each byte that is not UTF-8 comes out as one U+FFFD, so the rejected row can still be listed
    // under an ID while the JSON stays valid. The other two IDs come back unchanged.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
             QString("say \"hi\" \\ \x01\t:OK|St\u00FCtze \u67F1:NOT OK|bad\uFFFD\uFFFD:rejected"));
}

void BatchProgramTest::csvReadsBackInPython_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("schedule");
    QTest::addColumn<QString>("delimiter");  // the one the CSV is read back with
    QTest::addColumn<QString>("mark");       // its decimal mark
    // Decimal commas stand in W, As and Factor, the Factor column takes no, yes and a number, and
    // the last ID has the separator inside its quotes. In that last row two cells are not numbers,
    // so that its reason has two parts.
    const QByteArray semicolons = "ID;Case;Fcu;Fy;W;Q;d;As;a;b;Circular;Factor\n"
                                  "C1;1;30;420;2,0;10;17;5;40;20;no;no\n"
                                  "C6;1;30;420;2;85;20;7,5;40;20;no;yes\n"
                                  "C7;1;30;420;2,0;10;17;5;40;20;no;1,32\n"
                                  "\"C9; stair\";1;30;420;2;x;y;5;40;20;no;no\n";
    // The order matters: decimal commas become points first, then semicolons become commas. The
    // other way round the new separators would be turned into points as well. The semicolon inside
    // the quoted ID is caught up in the second step and put back by the third.
    const QByteArray commas = QByteArray(semicolons).replace(',', '.').replace(';', ',').replace("C9, stair", "C9; stair");
    // Without an option the CSV follows its schedule. --decimal overrides that and brings the
    // separator along: a decimal comma goes with ";" and a point with ",", so the two marks never
    // clash.
    QTest::newRow("\";\" schedule: \";\" and decimal commas") << QStringList{} << semicolons << ";" << ",";
    QTest::newRow("\",\" schedule, --decimal comma") << QStringList{"--decimal", "comma"} << commas << ";" << ",";
    QTest::newRow("\";\" schedule, --decimal point") << QStringList{"--decimal", "point"} << semicolons << "," << ".";
    QTest::newRow("\",\" schedule: \",\" and points") << QStringList{} << commas << "," << ".";
}

// The CSV as a spreadsheet takes it: Python's csv module reads every row
// whole, with the header's count of fields, an ID and a reason with the
// separator in them quoted; every number column holds a number in the
// decimal mark or is empty, with --with-inputs the inputs too, the
// engineer's own factor among them.
void BatchProgramTest::csvReadsBackInPython() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, schedule);
    QFETCH(QString, delimiter);
    QFETCH(QString, mark);
    const Outcome run = RunBatchProgram(QStringList{"--format", "csv", "--with-inputs"} + args + QStringList{"-"}, schedule);
    QCOMPARE(run.status, 2);
    QProcess python;
    // DictReader files surplus fields under the key None and fills missing ones with the value
    // None, so the first assert catches a row of the wrong length either way. number() refuses a
    // point where the comma is the mark and gives None for an empty cell. The text passes through
    // newline='' so that the csv module sees the line ends as they are.
    python.start("python3", {"-c", R"py(
import csv, io, sys
delimiter, mark = sys.argv[1], sys.argv[2]
rows = list(csv.DictReader(io.StringIO(sys.stdin.read(), newline=''), delimiter=delimiter))
words = {'ID', 'Circular', 'Factor', 'face', 'links', 'status', 'reason'}
def number(text):
    assert mark == '.' or '.' not in text, text
    return float(text.replace(mark, '.')) if text else None
for row in rows:
    assert None not in row and None not in row.values(), row
    values = {key: number(text) for key, text in row.items() if key not in words}
    factor = row['Factor'] if row['Factor'] in ('yes', 'no', '') else number(row['Factor'])
    print('|'.join(str(x) for x in (row['ID'], values['W'], values['d'], factor, values['ratio'], values['Asv'],
                                    row['links'], row['status'], row['reason'])))
)py", delimiter, mark});
    python.write(run.out.toUtf8());
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    // One expectation serves all four table rows, as number() has removed the difference between
    // the marks. The rejected row has no numbers at all, not even its W, which could have been
    // read. The empty string at the end is what follows the last newline.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).split('\n'),
             QStringList({"C1|2.0|17.0|no|0.27|0.0|none|OK|", "C6|2.0|20.0|yes|2.33|None|not permitted|NOT OK|",
                          "C7|2.0|17.0|1.32|0.38|0.0|none|OK|",
                          "C9; stair|None|None||None|None||rejected|line 5: column Q: \"x\" is not a number; "
                          "column d: \"y\" is not a number",
                          ""}));
}

void BatchProgramTest::pdfHasThePageOfEveryCheckedColumn() {
    const QString pdf = dir.filePath("floor3.pdf");
    const Outcome run = RunBatchProgram({"--quiet", "--pdf", pdf, Example()});
    QCOMPARE(run.status, 2);  // two rows of the example are rejected
    QCOMPARE(PageCount(pdf), 8);
    QVERIFY(QDir(dir.path()).entryList({"*partial*"}).isEmpty());

    // The summary first: every row, its ratio as the CSV's ratio column
    // gives it, a rejected one with its reason under it.
    QStringList summary;
    for (const QString& line : PageText(pdf, 1).split('\n')) {
        // Blank lines are dropped and the spacing of the layout reduced to single spaces, so the
        // comparison is of words and their order, not of column widths.
        if (!line.trimmed().isEmpty()) summary << line.simplified();
    }
    // C8 could be read and failed in the check, so its case 3 is shown; C9 failed in the reading,
    // as its Q is 3O with a letter, and has an ID without a case. Neither shows a ratio.
    QCOMPARE(summary, QStringList({"CHECK OF PUNCH", "BS 8110", "Summary of the columns", "ID Case Code Status Ratio",
                                   "C1 1 bs8110 OK 0.27", "C2 2 bs8110 OK 0.84", "C3 4 bs8110 OK 0.63",
                                   "C4 1 bs8110 OK 0.90", "C5 10 bs8110 OK 0.84", "C6 1 bs8110 NOT OK 2.33",
                                   "C7, stair 7 bs8110 OK 0.77", "C8 3 bs8110 rejected",
                                   "line 9: column \"C8\": Zero value not accepted !!", "C9 bs8110 rejected",
                                   "line 10: column Q: \"3O\" is not a number", "page 1 of 8"}));

    // Page by page: the ID where the comment stands (1500, 3100 twips) and
    // the verdict line at 10700 twips, or 11100 below the case factor's row.
    // The title at (4000, 1900) twips gives each page's printable origin.
    // Each page's foot stands at the label column, on the printable
    // area's last line.
    const QList<QPair<QString, QString>> pages = {{"C1", "V=0.15"}, {"C2", "V=0.48"}, {"C3", "V=0.36"},
                                                  {"C4", "V=0.52"}, {"C5", "V=0.48"}, {"C6", "V=1.33"},
                                                  {"C7,", "V=0.44"}};
    for (int i = 0; i < pages.size(); ++i) {
        // The summary is page 1, so the first column, at i = 0, is on page 2. C8 and C9 were
        // rejected and have no page.
        const int page = i + 2;
        // A twip is a twentieth of a point, so the title's 4000 and 1900 twips are 200 and 95
        // points. Taking these from where the title is found gives the corner that the other
        // positions are measured from, whatever the margins are.
        const QPointF origin = WordStart(pdf, page, "CHECK") - QPointF(200, 95);
        // pdftotext splits at spaces, so the ID "C7, stair" is looked for by its first word, the
        // comma included.
        const QPointF id = WordStart(pdf, page, pages[i].first);
        // 1500 and 3100 twips are 75 and 155 points. The margin of 0.2 points leaves room for
        // rounding, but not for a shift by even one twentieth of an inch.
        QVERIFY2(qAbs(id.x() - (origin.x() + 75)) < 0.2 && qAbs(id.y() - (origin.y() + 155)) < 0.2,
                 qPrintable(QString("page %1: %2 at %3, %4").arg(page).arg(pages[i].first).arg(id.x()).arg(id.y())));
        QVERIFY2(PageText(pdf, page).contains(QString("page %1 of 8").arg(page)), qPrintable(PageText(pdf, page)));
        const QPointF foot = WordStart(pdf, page, "page");
        QVERIFY2(qAbs(foot.x() - (origin.x() + 75)) < 0.2 && foot.y() > origin.y() + 740,
                 qPrintable(QString("page %1: its foot at %2, %3").arg(page).arg(foot.x()).arg(foot.y())));
        // C1's page has no row for the case factor, so its verdict stands at 10700 / 20 = 535
        // points; on the other pages that row moves it down to 11100 / 20 = 555.
        const double verdictY = (i == 0 ? 10700 : 11100) / 20.0;
        const QPointF verdict = WordStart(pdf, page, pages[i].second);
        QVERIFY2(qAbs(verdict.x() - (origin.x() + 75)) < 0.2 && qAbs(verdict.y() - (origin.y() + verdictY)) < 0.2,
                 qPrintable(QString("page %1: %2 at %3, %4").arg(page).arg(pages[i].second).arg(verdict.x()).arg(verdict.y())));
    }
}

void BatchProgramTest::pdfThatCannotBeWrittenIsAClearError_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("err");
    QTest::newRow("folder does not exist") << "missing/report.pdf" << QByteArray() << "does not exist";
    QTest::newRow("name taken by a folder") << "taken" << Header + "C1,1,30,420,2,10,17,5,40,20\n"
                                            << "it is a folder";
    // W is 0 in this row: it can be read but not checked. A PDF without a single column's page is
    // not written, and the run says so.
    QTest::newRow("no column checked") << "none.pdf" << Header + "C1,1,30,420,0,10,17,5,40,20\n"
                                       << "no column was checked";
}

void BatchProgramTest::pdfThatCannotBeWrittenIsAClearError() {
    QFETCH(QString, target);
    QFETCH(QByteArray, input);
    QFETCH(QString, err);
    QTemporaryDir here;
    // Made for every row of the table, though just one of them uses it as its target. The listing
    // below takes files alone, so the folder does not count as something left behind.
    QDir(here.path()).mkdir("taken");
    const Outcome run = RunBatchProgram({"--pdf", here.filePath(target), "-"}, input);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // Nothing half-written is left behind, under the name or beside it.
    QCOMPARE(QDir(here.path()).entryList(QDir::Files), QStringList());
}

void BatchProgramTest::printSendsOneJob() {
    PrivateCupsScheduler scheduler;
    QVERIFY2(scheduler.running(), qPrintable(scheduler.errorLog()));
    // The scheduler runs but has no queue yet, so this first run finds a print service and no
    // printer.
    const Outcome noPrinter = RunBatchProgram({"--print", "--quiet", Example()});
    QCOMPARE(noPrinter.status, 2);
    // CUPS's own reason follows on the same line, as a sentence of its own.
    QVERIFY2(noPrinter.err.contains(QRegularExpression("There was a problem printing to your printer\\. [A-Z][^\\n]*\\.\\n")),
             qPrintable(noPrinter.err));
    // The results are written even though the print failed, so the user does not lose the check
    // along with the paper.
    QVERIFY(noPrinter.out.contains("9 columns: 6 OK, 1 NOT OK, 2 rejected"));

    QVERIFY(scheduler.AddDefaultQueue());
    const Outcome printed = RunBatchProgram({"--print", "--quiet", Example()});
    QCOMPARE(printed.status, 2);
    QVERIFY(!printed.err.contains("There was a problem"));
    // Handing over a job and completing it are two steps, and the second is up to the print
    // service, so it is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(scheduler.CompletedJobCount(), 1, 20000);
    QCOMPARE(scheduler.Jobs().size(), 1);
    // One job holds the summary and all seven columns, rather than one job for each page.
    QCOMPARE(PageCount(scheduler.Jobs()[0]), 8);
}

// A print that sends no job must say so: the floor's schedule held only
// empty rows, or only rows that could not be checked.
void BatchProgramTest::printOfNoColumnIsAClearError() {
    PrivateCupsScheduler scheduler;
    QVERIFY2(scheduler.running(), qPrintable(scheduler.errorLog()));
    QVERIFY(scheduler.AddDefaultQueue());
    // The first schedule has a row of empty cells, the second a row whose W is 0. Neither leaves a
    // column to print, one because there is nothing to read and the other because the check
    // refuses it.
    for (const QByteArray& rows : {QByteArray(",,,,,,,,,\n"), QByteArray("C1,1,30,420,0,10,17,5,40,20\n")}) {
        const Outcome run = RunBatchProgram({"--print", "--quiet", "-"}, Header + rows);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("There was a problem printing to your printer. No column was checked, so there is no "
                                  "page to print.\n"),
                 qPrintable(run.err));
    }
    // The default queue was ready to take a job, so none here means that none was sent, not that
    // none could be.
    QCOMPARE(scheduler.Jobs().size(), 0);
}

void BatchProgramTest::printFailureReadsAsSentences_data() {
    // How the private print service fails the job, and the message after
    // the window's first sentence.
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a printer that rejects jobs") << "cupsreject" << "The printer punchcheck-test is not accepting jobs";
    QTest::newRow("a stopped printer") << "cupsdisable" << "The printer punchcheck-test is stopped";
    // The reason ends before the address, which is the scheduler's own; the test lets the rest of
    // the line be anything that closes as a sentence.
    QTest::newRow("no print service") << "stop" << "Cannot reach the print service at ";
}

// The print service's reasons are mostly in lower case: each stands as a
// sentence of its own after the window's first sentence.
void BatchProgramTest::printFailureReadsAsSentences() {
    QFETCH(QString, make);
    QFETCH(QString, reason);
    PrivateCupsScheduler scheduler;
    QVERIFY2(scheduler.running(), qPrintable(scheduler.errorLog()));
    QVERIFY(scheduler.AddDefaultQueue());
    // Except for stop, make is the CUPS command itself, run on the test's queue: cupsreject has
    // the queue turn new jobs away, cupsdisable stops its printer. The command must succeed, or
    // the run below would meet a working printer.
    if (make == "stop") scheduler.Stop();
    else QCOMPARE(PrivateCupsScheduler::Run(make, {PrivateCupsScheduler::QueueName}), 0);
    const Outcome run = RunBatchProgram({"--print", "--quiet", Example()});
    QCOMPARE(run.status, 2);
    // The multi-line option lets ^ match at the start of any line, as messages about the example's
    // rejected rows can stand before this one. The class before the newline asks for a closing
    // mark on the same line.
    const QRegularExpression said("^There was a problem printing to your printer\\. " +
                                  QRegularExpression::escape(reason) + "[^\\n]*[.!?]\\n", QRegularExpression::MultilineOption);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    // The results are written all the same.
    QVERIFY(run.out.contains("9 columns: 6 OK, 1 NOT OK, 2 rejected"));
    // In all three cases nothing may have reached the queue: a job that was held back there could
    // still be printed after the user had been told of a failure.
    QVERIFY(scheduler.Jobs().isEmpty());
}

// Gives the tests a QCoreApplication, which the event processing of the QTRY waits needs, without
// a GUI: the platform variables are meant for the program under test and not for this one.
QTEST_GUILESS_MAIN(BatchProgramTest)
#include "tst_batch_program.moc"
