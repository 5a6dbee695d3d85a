#include "batch/pdf_target.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "platform/qt_printer.h"

namespace punchcheck {

namespace {

// The temporary file's name for the signal handler, written while the
// ending signals are blocked, and whether it names a file still to remove.
// unlink, sigaction and raise are all the handler calls, each safe in a
// handler.
std::array<char, PATH_MAX + 32> PartialForSignal{};
volatile std::sig_atomic_t PartialNamed = 0;

extern "C" void RemovePartialAndDie(int signal) {
    if (PartialNamed != 0) ::unlink(PartialForSignal.data());
    // The signal's own action ends the program, so that whoever sent it
    // sees it in the exit status (and a core where the action dumps one).
    // The signal is blocked in here: it is taken as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// The signals whose default action ends the program and that are sent to
// it from outside: by a terminal, kill, a timer, a resource limit, a closed
// pipe, asynchronous I/O or a power failure, and the user and real-time
// ones. The faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS,
// SIGTRAP) are the program's own failing and keep their actions; SIGKILL
// and SIGSTOP cannot be caught.
sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
                             SIGVTALRM, SIGPROF, SIGIO}) {
        sigaddset(&set, signal);
    }
#ifdef SIGSTKFLT
    sigaddset(&set, SIGSTKFLT);
#endif
#ifdef SIGPWR
    sigaddset(&set, SIGPWR);
#endif
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
    return set;
}

// Removes the temporary file on each ending signal whose action is still
// the default one. One that is ignored does not end the program: SIGPIPE,
// which the batch ignores so that a closed pipe is a failed write, or
// SIGHUP under nohup. One with a handler already is its owner's.
void RemovePartialOnEndingSignals(const sigset_t& ending) {
    struct sigaction action {};
    action.sa_handler = RemovePartialAndDie;
    // A second ending signal waits until the first has ended the program.
    action.sa_mask = ending;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (sigismember(&ending, signal) != 1 || ::sigaction(signal, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows `path` through its symlinks to the name that is to be written.
bool FollowLinks(std::string& path, std::string& error) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
        if (length < 0) {
            error = std::strerror(errno);
            return false;
        }
        const std::string to(target.data(), static_cast<std::size_t>(length));
        if (to.front() == '/') {
            path = to;
        } else {
            path = Folder(path);
            path += '/';
            path += to;
        }
    }
    error = std::strerror(ELOOP);
    return false;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::unique_ptr<PdfTarget> PdfTarget::Open(const QString& path, const struct stat* input, const QString& title,
                                           std::string& error) {
    std::unique_ptr<PdfTarget> target(new PdfTarget);
    target->final_ = path.toLocal8Bit().toStdString();
    if (!FollowLinks(target->final_, error)) return nullptr;
    struct stat existing {};
    if (::stat(target->final_.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            error = KindOf(existing.st_mode);
            return nullptr;
        }
        if (input && existing.st_dev == input->st_dev && existing.st_ino == input->st_ino) {
            error = "it is the schedule being read";
            return nullptr;
        }
        // A new file under the name would leave the other names with the old one.
        if (existing.st_nlink > 1) {
            error = "it has other hard links, which would keep the old file";
            return nullptr;
        }
    } else if (errno != ENOENT) {
        error = std::strerror(errno);
        return nullptr;
    }
    const std::string folder = Folder(target->final_);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
        error = "the folder " + folder + " does not exist";
        return nullptr;
    }

    std::string name = target->final_ + ".partial-XXXXXX";
    if (name.size() >= PartialForSignal.size()) {
        error = std::strerror(ENAMETOOLONG);
        return nullptr;
    }
    // From the file's making until the handlers know its name, an ending
    // signal waits: it then removes the file as it would later.
    const sigset_t ending = EndingSignals();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &ending, &before);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        const int reason = errno;
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        error = "cannot write in " + folder + ": " + std::strerror(reason);
        return nullptr;
    }
    ::close(fd);
    target->partial_ = name;
    std::memcpy(PartialForSignal.data(), name.c_str(), name.size() + 1);
    PartialNamed = 1;
    RemovePartialOnEndingSignals(ending);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);

    try {
        target->printer_ = QtPrinter::OpenPdf(QString::fromLocal8Bit(name.c_str()), title);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;  // the destructor removes the temporary file
    }
    target->printer_->KeepDocumentOpen();
    return target;
}

bool PdfTarget::Commit(std::string& error) {
    if (printer_->PagesEnded() == 0) {
        error = "no column was checked, so there is no page to write";
        Discard();
        return false;
    }
    try {
        printer_->FinishDocument();
    } catch (const std::exception& e) {
        error = e.what();
        Discard();
        return false;
    }
    printer_.reset();
    if (::chmod(partial_.c_str(), NewFileMode()) != 0 || ::rename(partial_.c_str(), final_.c_str()) != 0) {
        error = std::strerror(errno);
        Discard();
        return false;
    }
    PartialNamed = 0;
    partial_.clear();
    return true;
}

void PdfTarget::Discard() {
    printer_.reset();
    if (partial_.empty()) return;
    // Removed before the handlers forget it, so that a signal between the
    // two leaves nothing behind.
    ::unlink(partial_.c_str());
    PartialNamed = 0;
    partial_.clear();
}

PdfTarget::~PdfTarget() { Discard(); }

}  // namespace punchcheck
