#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "calc/code_choices.h"
#include "calc/units.h"

class QMenuBar;

namespace punchcheck {

// What the menu's entries do.
struct MenuActions {
    std::function<void()> newCheck, open, save, saveAs, print, preview, exportPdf, quit, designBasis, about;
    std::function<QStringList()> recentFiles;
    std::function<void(const QString& path)> openRecent;
    std::function<void(const CodeChoice& choice)> chooseCode;
    std::function<void()> compareCodes;
    std::function<void(const UnitSystem& system)> chooseUnits;
};

// The Code menu's item for a choice: "Code_" and its key.
QString CodeActionName(const CodeChoice& choice);

// The Units menu's item for a system: "Units_" and its key.
QString UnitsActionName(const UnitSystem& system);

// File, Code, Units and Help, on the desktop's standard keys. No entry and no menu
// title takes an access key of the window's buttons: Alt+C, P, E, A, X.
// Each entry is a QAction named after it ("PrintAction") for the tests.
void BuildWindowMenu(QMenuBar& bar, const MenuActions& actions);

}  // namespace punchcheck
