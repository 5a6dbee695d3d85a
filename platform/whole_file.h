#pragma once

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
// Commit; a signal that ends the program then leaves it there, and never
// half a file under the target's name.
//
// A writer changes nothing the process shares (no signal handlers, no
// umask): any number may be open at once, in any threads.
class WholeFile {
public:
    // How the temporary file is made: unnamed where the file system allows
    // it, else named; or named at once, as on a file system without
    // unnamed files, so that tests reach that way too.
    enum class Temporary { UnnamedWherePossible, Named };

    // Makes the temporary file for `path`; throws Failure with the reason
    // it cannot.
    explicit WholeFile(const std::string& path, Temporary temporary = Temporary::UnnamedWherePossible);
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
    int fd_ = -1;
    struct stat existing_ {};
    bool hasExisting_ = false;
};

}  // namespace punchcheck
