#pragma once

#include <QSettings>

namespace punchcheck {

// Where the program keeps what lasts between its runs: the recent files
// and the unit system. The program's own names, not the application's:
// a test or another front end reads the same place.
inline QSettings ProgramSettings() { return QSettings(QSettings::UserScope, "PunchCheck", "PunchCheck"); }

}  // namespace punchcheck
