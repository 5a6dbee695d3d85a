#pragma once

#include <QString>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace punchcheck {

class QtPrinter;

// Where --pdf writes: an absent name, or a regular file that is none of
// the inputs, reached through any symlinks (the link's target is written,
// the link stays). Anything else is refused before a row is read, so that
// no schedule, device, FIFO or folder is ever replaced. The pages go into
// a temporary file beside the target, which is renamed over it only when
// the whole document is written: the name never holds a broken PDF. The
// temporary file is removed on every failure, and on every signal sent to
// end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the others whose
// default action ends it), which then ends it as that signal does.
class PdfTarget {
public:
    ~PdfTarget();

    // Checks the target against `input` (null for a stream with no file
    // behind it), creates the temporary file and opens the document. Gives
    // null and says why in `error`.
    static std::unique_ptr<PdfTarget> Open(const QString& path, const struct stat* input, const QString& title,
                                           std::string& error);

    QtPrinter* printer() { return printer_.get(); }

    // Finishes the document and puts it under its name, with the mode the
    // umask gives a new file; false, with the reason, when it could not.
    bool Commit(std::string& error);

private:
    PdfTarget() = default;
    void Discard();

    std::string final_;
    std::string partial_;
    std::unique_ptr<QtPrinter> printer_;
};

}  // namespace punchcheck
