#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPixmap>

#include "platform/qt_user_messages.h"
#include "punchcheck_version.h"
#include "ui/case_pictures.h"
#include "ui/check_files.h"
#include "ui/main_window.h"
#include "ui/print_library.h"
#include "ui/qt_window_dialogs.h"
#include "ui/quit_after_first_paint.h"

namespace punchcheck {
namespace {

// The window's own command line: a saved check to open, help and version.
struct WindowCommandLine {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    WindowCommandLine() : help(parser.addHelpOption()), version(parser.addVersionOption()) {
        parser.setApplicationDescription("Checks a concrete slab for punching shear around one column.");
        parser.addPositionalArgument("FILE", "A saved check (*.punchcheck) to open.", "[FILE]");
    }

    // True when the command line only asks for the help or the version: those
    // are answered on the terminal, so they must work where no display is.
    bool AnswersWithoutWindow(int argc, char* argv[]) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        // The toolkit's own options (-platform, -style) are not known yet and
        // fail this first reading; the options asked for are still recorded.
        parser.parse(arguments);
        return parser.isSet(help) || parser.isSet(version) || parser.isSet("help-all");
    }
};

}  // namespace
}  // namespace punchcheck

int main(int argc, char* argv[]) {
    using namespace punchcheck;
    QCoreApplication::setApplicationName("PunchCheck");
    QCoreApplication::setApplicationVersion(PunchCheckVersion);
    WindowCommandLine commandLine;
    if (commandLine.AnswersWithoutWindow(argc, argv)) {
        const QCoreApplication terminal(argc, argv);
        commandLine.parser.process(terminal);  // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    commandLine.parser.process(app);  // the toolkit has taken its own options out of the arguments
    const QString savedCheck = commandLine.parser.positionalArguments().value(0);

    QApplication::setDesktopFileName("punchcheck");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(CasePicture(0)).scaled(64, 64)));

    QtUserMessages messages;
    // Qt's print support and libcups are loaded on the first print,
    // preview or export, not before the window is up.
    PrintLibrary printing;
    QtWindowDialogs dialogs(printing);
    MainWindow window(messages, printing.DefaultPrinter(), dialogs);
    messages.setParent(&window);
    QuitAfterFirstPaint::InstallIfAsked(window);
    window.show();
    // Opened from the event loop, once the window is up: a file that cannot
    // be read leaves the new window as it is, painted, with one message.
    if (!savedCheck.isEmpty()) {
        QMetaObject::invokeMethod(&window, [&window, savedCheck] { window.files().OpenFile(savedCheck); },
                                  Qt::QueuedConnection);
    }
    return QApplication::exec();
}
