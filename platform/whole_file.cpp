#include "platform/whole_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <unistd.h>
#include <utility>

#include "calc/failure.h"

namespace punchcheck {

namespace {

// Read and write for everyone, less what the umask takes away: the mode a
// new file is made with. The kernel applies the umask (or the folder's
// default ACL) at the making, so that it is never read or changed here.
constexpr mode_t NewFileBits = 0666;
// The mode a named temporary file beside an existing one is made with,
// until it takes that file's own: nobody else may open it meanwhile.
constexpr mode_t PrivateBits = 0600;
// The permission bits of a mode, and the setuid, setgid and sticky bits.
constexpr mode_t ModeBits = 07777;
// How many names a temporary file tries before its folder is taken to be
// the reason it cannot be made.
constexpr int NameTries = 100;
// Symlinks followed before a name is taken to loop, as the kernel's own limit.
constexpr int LinkDepth = 40;

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// `path` followed through its symlinks to the name that is to be written.
std::string FollowLinks(std::string path) {
    for (int depth = 0; depth < LinkDepth; ++depth) {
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

// A name beside `target` for its temporary file: the target's name with
// ".partial-" and six letters or digits, from the kernel's random bytes
// (or, where it has none to give at once, the clock's). A target whose own
// name leaves no room for those in the folder's longest name (255 bytes
// on most file systems) lends only its start, cut where a UTF-8 character
// begins.
std::string PartialName(const std::string& target) {
    constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr std::string_view Mark = ".partial-";
    std::array<unsigned char, 6> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) != static_cast<ssize_t>(bytes.size())) {
        const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(ticks >> (CHAR_BIT * i));
    }
    const long longest = ::pathconf(Folder(target).c_str(), _PC_NAME_MAX);
    const std::size_t room = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    const std::size_t ownFrom = target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1;
    std::size_t end = target.size();
    if (end - ownFrom + Mark.size() + bytes.size() > room) {
        end = ownFrom + (room > Mark.size() + bytes.size() ? room - Mark.size() - bytes.size() : 0);
        while (end > ownFrom && (static_cast<unsigned char>(target[end]) & 0xC0) == 0x80) --end;
    }
    std::string name = target.substr(0, end).append(Mark);
    for (const unsigned char byte : bytes) name += Letters[byte % Letters.size()];
    return name;
}

// Calls `make` with fresh names beside `target` until one is free: what
// it returns, or -1 with errno for the first failure that is not a name
// taken already.
template <typename Make>
int WithFreeName(const std::string& target, std::string& name, Make make) {
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        name = PartialName(target);
        const int made = make(name);
        if (made >= 0 || errno != EEXIST) return made;
    }
    return -1;
}

// Where an unnamed file's contents are reached by a path, for linkat: its
// descriptor's entry under /proc (linkat of the descriptor itself needs a
// privilege a user does not have).
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file in `folder`, which gets its name only when it is whole,
// or -1 where the file system or the kernel has none (O_TMPFILE), or
// /proc does not show it for linkat.
int OpenUnnamed(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileBits);
    if (fd < 0) return -1;
    struct stat opened {};
    struct stat shown {};
    if (::fstat(fd, &opened) != 0 || ::stat(ProcPath(fd).c_str(), &shown) != 0 || opened.st_dev != shown.st_dev ||
        opened.st_ino != shown.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Every signal waits in this thread while the whole file has a name of its
// own beside the target, so that one sent to end the program is taken
// only once that name is gone again. The mask is the thread's own and is
// given back at once; a signal that another thread takes in those two
// calls can still leave the whole file under that name.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

}  // namespace

bool TemporaryNames::Add(const std::string& name) {
    if (name.size() >= PATH_MAX) return false;
    for (Slot& slot : slots_) {
        int free = Free;
        if (!slot.state.compare_exchange_strong(free, Taken)) continue;
        std::copy(name.begin(), name.end(), slot.name.begin());
        slot.name[name.size()] = '\0';
        slot.state.store(Held);
        return true;
    }
    return false;
}

void TemporaryNames::Remove(const std::string& name) {
    for (Slot& slot : slots_) {
        if (slot.state.load() == Held && name == slot.name.data()) slot.state.store(Free);
    }
}

void TemporaryNames::RemoveAll() const noexcept {
    for (const Slot& slot : slots_) {
        if (slot.state.load() == Held) ::unlink(slot.name.data());
    }
}

WholeFile::WholeFile(const std::string& path, Temporary temporary, TemporaryNames* names)
    : target_(FollowLinks(path)), names_(names) {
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

    if (temporary == Temporary::UnnamedWherePossible) fd_ = OpenUnnamed(folder);
    if (fd_ >= 0) return;
    // A file system without unnamed files: the temporary file has its name
    // from the start. A new target's is made as the target would be; one
    // beside an existing file stays private until it takes that file's mode.
    const mode_t bits = hasExisting_ ? PrivateBits : NewFileBits;
    // The name is held before the file is made, so that no signal finds
    // the file without its name in the list.
    fd_ = WithFreeName(target_, partial_, [bits, names](const std::string& name) {
        const bool held = names != nullptr && names->Add(name);
        const int made = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, bits);
        const int reason = errno;
        if (made < 0 && held) names->Remove(name);
        errno = reason;
        return made;
    });
    if (fd_ < 0) {
        const int reason = errno;
        partial_.clear();
        throw Failure("cannot write in " + folder + ": " + std::strerror(reason));
    }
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
    if (fd_ < 0) throw Failure("the file was given up after a failed write");
    // A replaced file keeps its permissions; a new one has its mode from
    // its making. On disk before it takes the name: a crash after must not
    // leave an empty file where the old one was.
    int reason = 0;
    if ((hasExisting_ && ::fchmod(fd_, existing_.st_mode & ModeBits) != 0) || ::fsync(fd_) != 0) {
        reason = errno;
    } else {
        reason = partial_.empty() ? NameUnnamed() : NamePartial();
    }
    if (reason != 0) {
        Discard();
        throw Failure(std::strerror(reason));
    }
    // An unnamed file is under the name now, its bytes on disk since the
    // fsync: the name is kept whatever its last close says.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

int WholeFile::NamePartial() {
    if (::close(std::exchange(fd_, -1)) != 0 || ::rename(partial_.c_str(), target_.c_str()) != 0) return errno;
    if (names_) names_->Remove(partial_);
    partial_.clear();
    return 0;
}

int WholeFile::NameUnnamed() {
    const std::string contents = ProcPath(fd_);
    // Where nothing stands under the name, the file takes it at once.
    if (::linkat(AT_FDCWD, contents.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
    // A file cannot be linked over another: it takes a name of its own
    // beside the target, which is then renamed over it.
    const SignalsHeld held;
    std::string beside;
    if (WithFreeName(target_, beside, [&contents](const std::string& name) {
            return ::linkat(AT_FDCWD, contents.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        }) != 0) {
        return errno;
    }
    if (::rename(beside.c_str(), target_.c_str()) != 0) {
        const int reason = errno;
        ::unlink(beside.c_str());
        return reason;
    }
    return 0;
}

void WholeFile::Discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (partial_.empty()) return;
    ::unlink(partial_.c_str());
    if (names_) names_->Remove(partial_);
    partial_.clear();
}

}  // namespace punchcheck
