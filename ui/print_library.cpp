/*
 * Opens a shared library at run time and hands out the one print support object its entry function
 * returns. Get loads the file, looks the entry up by name and keeps the pointer, so later calls
 * skip all three steps.
 */
#include "ui/print_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/printer.h"
#include "ui/print_support.h"

namespace punchcheck {

namespace {

constexpr const char* LibraryFile = "punchcheck-print.so";

}  // namespace

PrintLibrary::PrintLibrary(const QString& path) : library_(path) {}

QString PrintLibrary::InstalledPath() {
    // Found from the program's own file, not from the library path, so
    // that no other library of the same name is loaded.
    const QDir own(QCoreApplication::applicationDirPath());
    QString beside = own.filePath(LibraryFile);
    if (QFileInfo::exists(beside)) return beside;
    // Existence isn't tested here: a file absent from both places is reported by Get when load()
    // fails.
    return QDir::cleanPath(own.filePath(PUNCHCHECK_PRINT_FROM_BINDIR "/" + QString(LibraryFile)));
}

PrintSupport& PrintLibrary::Get() {
    // A failed attempt leaves support_ null, so the next call tries again.
    if (support_) return *support_;
    const std::string file = QDir::toNativeSeparators(library_.fileName()).toStdString();
    if (!library_.load()) {
        throw PrintSupportMissing("the print library " + file + " could not be loaded: " +
                                  library_.errorString().toStdString());
    }
    const auto entry = reinterpret_cast<PrintSupportEntryFunction>(library_.resolve(PrintSupportEntry));
    if (!entry) {
        throw PrintSupportMissing("the file " + file + " is not this program's print library: it has no " +
                                  PrintSupportEntry);
    }
    support_ = entry();
    return *support_;
}

PrinterOpener PrintLibrary::DefaultPrinter() {
    // The opener captures this, so it must not outlive the PrintLibrary; loading errors are thrown
    // when it runs.
    return [this] { return Get().OpenDefault(); };
}

}  // namespace punchcheck
