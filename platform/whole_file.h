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
// The temporary file is removed on every failure, when the writer goes
// without a Commit, and on every signal sent to end the program (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and the others whose default action ends it),
// which then ends it as that signal does. One whole file is written at a
// time in a process.
class WholeFile {
public:
    // Makes the temporary file for `path`; throws Failure with the reason
    // it cannot.
    explicit WholeFile(const std::string& path);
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
    void Discard();

    std::string target_;
    std::string partial_;
    int fd_ = -1;
    struct stat existing_ {};
    bool hasExisting_ = false;
};

}  // namespace punchcheck
