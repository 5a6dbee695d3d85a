#pragma once

#include <QString>
#include <string>

// Qt Test prints a QString on a failed QCOMPARE; the core hands out std::string.
inline QString Text(const std::string& s) { return QString::fromStdString(s); }
