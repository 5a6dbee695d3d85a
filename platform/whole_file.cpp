#include "platform/whole_file.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>

#include "calc/failure.h"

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

// `path` followed through its symlinks to the name that is to be written.
std::string FollowLinks(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
        if (length < 0) throw Failure(std::strerror(errno));
        const std::string to(target.data(), static_cast<std::size_t>(length));
        if (to.front() == '/') {
            path = to;
        } else {
            path = Folder(path);
            path += '/';
            path += to;
        }
    }
    throw Failure(std::strerror(ELOOP));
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

WholeFile::WholeFile(const std::string& path) : target_(FollowLinks(path)) {
    if (::stat(target_.c_str(), &existing_) == 0) {
        if (!S_ISREG(existing_.st_mode)) throw Failure(KindOf(existing_.st_mode));
        hasExisting_ = true;
    } else if (errno != ENOENT) {
        throw Failure(std::strerror(errno));
    }
    const std::string folder = Folder(target_);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
        throw Failure("the folder " + folder + " does not exist");
    }

    std::string name = target_ + ".partial-XXXXXX";
    if (name.size() >= PartialForSignal.size()) throw Failure(std::strerror(ENAMETOOLONG));
    if (PartialNamed != 0) throw std::logic_error("a second whole file while one is being written");
    // From the file's making until the handlers know its name, an ending
    // signal waits: it then removes the file as it would later.
    const sigset_t ending = EndingSignals();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &ending, &before);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        throw Failure("cannot write in " + folder + ": " + std::strerror(reason));
    }
    fd_ = fd;
    partial_ = name;
    std::memcpy(PartialForSignal.data(), name.c_str(), name.size() + 1);
    PartialNamed = 1;
    RemovePartialOnEndingSignals(ending);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

WholeFile::~WholeFile() { Discard(); }

void WholeFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            const int reason = errno;
            Discard();
            throw Failure(std::strerror(reason));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WholeFile::Commit() {
    if (partial_.empty()) throw Failure("the file was given up after a failed write");
    const mode_t mode = hasExisting_ ? existing_.st_mode & 07777 : NewFileMode();
    // On disk before it takes the name: a crash after the rename must not
    // leave an empty file where the old one was.
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0 ||
        ::rename(partial_.c_str(), target_.c_str()) != 0) {
        const int reason = errno;
        Discard();
        throw Failure(std::strerror(reason));
    }
    PartialNamed = 0;
    partial_.clear();
}

void WholeFile::Discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (partial_.empty()) return;
    // Removed before the handlers forget it, so that a signal between the
    // two leaves nothing behind.
    ::unlink(partial_.c_str());
    PartialNamed = 0;
    partial_.clear();
}

}  // namespace punchcheck
