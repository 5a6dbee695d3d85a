#pragma once

#include <QString>
#include <QStringList>

namespace punchcheck {

// The saved checks opened or saved last, newest first, kept in the user's
// settings of PunchCheck.
inline constexpr int RecentFileCount = 8;

QStringList RecentFiles();
// The same, less the files no longer there, which are forgotten.
QStringList RecentFilesStillThere();
void AddRecentFile(const QString& path);

}  // namespace punchcheck
