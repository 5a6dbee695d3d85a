/*
 * Keeps a most-recently-used list of paths under one settings key; each function reads the stored
 * list afresh, so nothing is cached between calls.
 */
#include "ui/recent_files.h"

#include <QFileInfo>

#include "ui/program_settings.h"

namespace punchcheck {

namespace {

const char* const RecentKey = "recentFiles";

QSettings Settings() { return ProgramSettings(); }

}  // namespace

QStringList RecentFiles() { return Settings().value(RecentKey).toStringList(); }

QStringList RecentFilesStillThere() {
    const QStringList files = RecentFiles();
    QStringList there;
    for (const QString& path : files) {
        if (QFileInfo(path).isFile()) there << path;
    }
    if (there.size() != files.size()) Settings().setValue(RecentKey, there);
    return there;
}

void AddRecentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    // Removing the path before putting it first moves a file already listed to the top instead of
    // listing it twice.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentFileCount) files.removeLast();
    Settings().setValue(RecentKey, files);
}

}  // namespace punchcheck
