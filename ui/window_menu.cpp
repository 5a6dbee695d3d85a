/*
 * Builds the window's menu bar and passes what the user picks to callbacks from the caller, so no
 * state of the check is kept here. Entries with a fixed place go through one helper that sets
 * their object name, shortcut and connection. The recent files are the exception: their entries
 * are made anew at each opening, from what the caller's list then holds. Codes and unit systems
 * come from their registries and form exclusive groups, with object names built from the registry
 * keys.
 */
#include "ui/window_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace punchcheck {

namespace {

QAction* AddEntry(QMenu& menu, const char* name, const QString& text, const QKeySequence& key,
                  const std::function<void()>& run) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    if (!key.isEmpty()) action->setShortcut(key);
    // The lambda holds its own copy of the function, so the caller's MenuActions may go once the
    // menu is built. Each function must be set: an empty one throws std::bad_function_call when
    // its entry is chosen.
    QObject::connect(action, &QAction::triggered, &menu, [run] { run(); });
    return action;
}

}  // namespace

QString CodeActionName(const CodeChoice& choice) { return QString("Code_%1").arg(choice.key); }

QString UnitsActionName(const UnitSystem& system) {
    return "Units_" + QString::fromUtf8(system.key.data(), static_cast<qsizetype>(system.key.size()));
}

void BuildWindowMenu(QMenuBar& bar, const MenuActions& actions) {
    QMenu* file = bar.addMenu("&File");
    file->setObjectName("FileMenu");
    AddEntry(*file, "NewAction", "&New", QKeySequence::New, actions.newCheck);
    AddEntry(*file, "OpenAction", "&Open\u2026", QKeySequence::Open, actions.open);
    QMenu* recent = file->addMenu("Open &Recent");
    recent->setObjectName("RecentMenu");
    // Filled when it opens, from the list kept in the settings.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, actions] {
        // Clearing deletes the entries of the last opening; without it each opening would add the
        // list again.
        recent->clear();
        const QStringList files = actions.recentFiles();
        for (int i = 0; i < files.size(); ++i) {
            const QString& path = files[i];
            const QString name = QFileInfo(path).fileName();
            // Two folders' floor3.punchcheck are told apart by their folders.
            const bool shared = std::count_if(files.begin(), files.end(), [&](const QString& other) {
                                    return QFileInfo(other).fileName() == name;
                                }) > 1;
            // Both parts go in with one arg call, so a "%2" inside a file name stays as text. With
            // /a/x.punchcheck first and /b/x.punchcheck second, the first entry reads "1
            // x.punchcheck — /a".
            const QString label =
                shared ? QString("%1 \u2014 %2").arg(name, QDir::toNativeSeparators(QFileInfo(path).path())) : name;
            QAction* entry = recent->addAction(QString("&%1 %2").arg(i + 1).arg(label));
            entry->setToolTip(path);
            // The path is copied because `files` ends with this lambda, while the entry is chosen
            // later.
            QObject::connect(entry, &QAction::triggered, recent, [path, actions] { actions.openRecent(path); });
        }
        recent->setEnabled(true);
        if (files.isEmpty()) recent->addAction("(none)")->setEnabled(false);
    });
    AddEntry(*file, "SaveAction", "&Save", QKeySequence::Save, actions.save);
    // Some desktops bind no key to Save As; Ctrl+Shift+S is the common one.
    const QKeySequence saveAs = QKeySequence(QKeySequence::SaveAs).isEmpty() ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
                                                                            : QKeySequence(QKeySequence::SaveAs);
    AddEntry(*file, "SaveAsAction", "Save &As\u2026", saveAs, actions.saveAs);
    file->addSeparator();
    AddEntry(*file, "PrintAction", "&Print\u2026", QKeySequence::Print, actions.print);
    AddEntry(*file, "PreviewAction", "Print Pre&view\u2026", {}, actions.preview);
    AddEntry(*file, "ExportPdfAction", "&Export PDF\u2026", QKeySequence(Qt::CTRL | Qt::Key_E), actions.exportPdf);
    file->addSeparator();
    QAction* quit = AddEntry(*file, "QuitAction", "&Quit", QKeySequence::Quit, actions.quit);
    // The role lets macOS move this entry to the application menu.
    quit->setMenuRole(QAction::QuitRole);

    // "C&ode": Alt+C is "&Calc"'s.
    QMenu* codes = bar.addMenu("C&ode");
    codes->setObjectName("CodeMenu");
    auto* group = new QActionGroup(codes);
    group->setExclusive(true);
    for (const CodeChoice& choice : CodeChoices) {
        QAction* item = AddEntry(*codes, qPrintable(CodeActionName(choice)), choice.code().Name(), {},
                                 [&choice, actions] { actions.chooseCode(choice); });
        item->setCheckable(true);
        // Compared by address, so DefaultCode() must return the registry's own element; a copy
        // would leave nothing ticked. setChecked emits toggled, not triggered, so chooseCode is
        // not called while the menu is built.
        item->setChecked(&choice == &DefaultCode());
        group->addAction(item);
    }
    codes->addSeparator();
    AddEntry(*codes, "CompareCodesAction", "Co&mpare codes\u2026", {}, actions.compareCodes);

    // "Uni&ts": Alt+U is the strength box's ("Fc&u ="), Alt+N Qnet's.
    QMenu* units = bar.addMenu("Uni&ts");
    units->setObjectName("UnitsMenu");
    auto* systems = new QActionGroup(units);
    systems->setExclusive(true);
    for (const UnitSystem& system : UnitSystems) {
        QAction* item = AddEntry(*units, qPrintable(UnitsActionName(system)),
                                 QString::fromUtf8(system.name.data(), static_cast<qsizetype>(system.name.size())), {},
                                 [&system, actions] { actions.chooseUnits(system); });
        item->setCheckable(true);
        // OwnUnits likewise has to be the element inside UnitSystems, not an equal copy.
        item->setChecked(&system == &OwnUnits);
        systems->addAction(item);
    }

    QMenu* help = bar.addMenu("&Help");
    help->setObjectName("HelpMenu");
    AddEntry(*help, "DesignBasisAction", "&Design basis", QKeySequence::HelpContents, actions.designBasis);
    AddEntry(*help, "AboutAction", "&About PunchCheck", {}, actions.about);
}

}  // namespace punchcheck
