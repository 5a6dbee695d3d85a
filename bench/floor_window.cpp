// The toolkit's floor for start-up: a bare Qt program that shows a window
// with the same widgets as PunchCheck's, and nothing behind them. "&Exit"
// ends it, as in PunchCheck, and so does its first paint when start-up is timed.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ui/form1_layout.h"
#include "ui/quit_after_first_paint.h"

using namespace punchcheck;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Floor window");
    window.setFixedSize(TwipsToPixels(FormWidthTwips), TwipsToPixels(FormHeightTwips));
    QHash<QString, QWidget*> made;
    for (const ControlSpec& entry : Form1Controls()) {
        QWidget* parent = *entry.container ? made.value(entry.container) : &window;
        QWidget* w = nullptr;
        switch (entry.kind) {
        case ControlKind::Frame: w = new QFrame(parent); break;
        case ControlKind::Label: w = new QLabel(entry.caption, parent); break;
        case ControlKind::InputBox:
        case ControlKind::ResultBox: w = new QLineEdit(parent); break;
        case ControlKind::Button: w = new QPushButton(entry.caption, parent); break;
        case ControlKind::CheckBox: w = new QCheckBox(entry.caption, parent); break;
        case ControlKind::ScrollBar: w = new QScrollBar(Qt::Vertical, parent); break;
        case ControlKind::Picture: w = new QWidget(parent); break;
        }
        w->setGeometry(TwipsToPixels(entry.left), TwipsToPixels(entry.top), TwipsToPixels(entry.width),
                       TwipsToPixels(entry.height));
        made.insert(entry.name, w);
    }
    QObject::connect(static_cast<QPushButton*>(made.value("ExitBt")), &QPushButton::clicked, &app,
                     &QApplication::quit);
    QuitAfterFirstPaint::InstallIfAsked(window);
    window.show();
    return QApplication::exec();
}
