#pragma once

#include <QString>

#include <memory>
#include <string>
#include <sys/stat.h>

#include "platform/whole_file.h"

namespace punchcheck {

class QtPrinter;

// Where --pdf writes: a WholeFile, so that the name never holds a broken
// PDF and the temporary file goes on every failure and ending signal.
// Beyond what a whole file refuses, the target may be none of the inputs
// (by any name) and may have no other hard links, which would keep the old
// file. A refusal comes before a row is read.
class PdfTarget {
public:
    // Checks the target against `input` (null for a stream with no file
    // behind it), creates the temporary file and opens the document.
    // Throws Failure with the reason.
    PdfTarget(const QString& path, const struct stat* input, const QString& title);
    ~PdfTarget();

    QtPrinter* printer() { return printer_.get(); }

    // Finishes the document and puts it under its name; throws Failure.
    void Commit();

private:
    WholeFile file_;
    std::unique_ptr<QtPrinter> printer_;
};

}  // namespace punchcheck
