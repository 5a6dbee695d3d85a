#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "calc/code_choices.h"

class QMenuBar;

namespace punchcheck {

// What the menu's entries do.
struct MenuActions {
    std::function<void()> newCheck, open, save, saveAs, print, preview, exportPdf, quit, designBasis, about;
    std::function<QStringList()> recentFiles;
    std::function<void(const QString& path)> openRecent;
    std::function<void(const CodeChoice& choice)> chooseCode;
    std::function<void()> compareCodes;
};

// The Code menu's item for a choice: "Code_" and its key.
QString CodeActionName(const CodeChoice& choice);

// File, Code and Help, on the desktop's standard keys. No entry and no menu
// title takes an access key of the window's buttons: Alt+C, P, E, A, X.
// Each entry is a QAction named after it ("PrintAction") for the tests.
void BuildWindowMenu(QMenuBar& bar, const MenuActions& actions);

}  // namespace punchcheck
