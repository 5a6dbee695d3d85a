#pragma once

#include <QLibrary>
#include <QString>

#include "report/print_report.h"

namespace punchcheck {

class PrintSupport;

// The print library (punchcheck-print.so), opened on first use: beside the
// program in a build folder, else where the package installs it.
class PrintLibrary {
public:
    // The library at `path`; the default is where the program finds its own.
    explicit PrintLibrary(const QString& path = InstalledPath());

    static QString InstalledPath();

    // The library's print support, loaded on the first call. Throws
    // PrintSupportMissing, saying why, when the file cannot be loaded or
    // is not this program's print library.
    PrintSupport& Get();
    // "&Print"'s default printer through the library.
    PrinterOpener DefaultPrinter();

private:
    QLibrary library_;
    PrintSupport* support_ = nullptr;
};

}  // namespace punchcheck
