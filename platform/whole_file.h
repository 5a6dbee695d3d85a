#pragma once

#include <array>
#include <atomic>
#include <climits>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace punchcheck {

// A file written whole or not at all: every save and export of the window
// and the batch's --pdf. The bytes go into a temporary file beside the
// target, which is renamed over it only at Commit, so that the name never
// holds half a file and an older file stays untouched until then.
//
// The target is reached through any symlinks (the link's target is
// written, the link stays). An existing target that is no regular file (a
// folder, a device, a FIFO) is refused, never replaced. A replaced file
// keeps its permissions; a new one takes the umask's.
//
// The temporary file has no name while it is written (O_TMPFILE), so that
// nothing is left of it when the writer goes without a Commit, on a
// failure, or when a signal or a crash ends the program. It takes the name
// at Commit: at once where the name is free, else by a name of its own
// beside the target that is renamed over it, while the writing thread holds
// back its signals. Where the file system has no unnamed files, it is named
// beside the target from the start and removed on a failure and without a
// Commit; a signal that ends the program then leaves it there, unless the
// program's handler removes it by its TemporaryNames, and never half a
// file under the target's name.
//
// A writer changes nothing the process shares (no signal handlers, no
// umask): any number may be open at once, in any threads. A program that
// handles the signals that end it may give each writer its TemporaryNames,
// whose handler then removes a named temporary file too.

// The names of the temporary files being written, for a program's handler
// of the signals that end it to remove them before it ends. The program
// owns it, and its handler. Its room is fixed and its names are read
// without a lock, so that the handler may do so (async-signal-safe).
class TemporaryNames {
public:
    // Holds `name` until Remove; false when there is no room for it, and
    // then a signal leaves that file as it would without the list.
    bool Add(const std::string& name);
    void Remove(const std::string& name);
    // Removes every file named, from a signal's handler.
    void RemoveAll() const noexcept;

private:
    enum State : int { Free, Taken, Held };  // a slot being filled is taken, not yet held
    struct Slot {
        std::atomic<int> state{Free};
        std::array<char, PATH_MAX> name{};
    };
    std::array<Slot, 4> slots_;
};

class WholeFile {
public:
    // How the temporary file is made: unnamed where the file system allows
    // it, else named; or named at once, as on a file system without
    // unnamed files, so that tests reach that way too.
    enum class Temporary { UnnamedWherePossible, Named };

    // Makes the temporary file for `path`; throws Failure with the reason
    // it cannot.
    // A named temporary file is held in `names`, when given, for as long as it has its name.
    explicit WholeFile(const std::string& path, Temporary temporary = Temporary::UnnamedWherePossible,
                       TemporaryNames* names = nullptr);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The name that is written, after its symlinks.
    const std::string& Target() const { return target_; }
    // What stands under that name now; null when nothing does.
    const struct stat* Existing() const { return hasExisting_ ? &existing_ : nullptr; }

    // Adds bytes to the file; throws Failure.
    void Write(std::string_view bytes);
    // Puts the file on disk under its name; throws Failure, and then
    // nothing under the name has changed.
    void Commit();

private:
    // Give the written file the target's name; 0, or errno for why not.
    int NameUnnamed();
    int NamePartial();
    void Discard();

    std::string target_;
    std::string partial_;
    TemporaryNames* names_;
    int fd_ = -1;
    struct stat existing_ {};
    bool hasExisting_ = false;
};

}  // namespace punchcheck
