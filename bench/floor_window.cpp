// The toolkit's floor for start-up: a bare Qt program that shows a window
// with the same widgets as PunchCheck's at start, and nothing behind them:
// the menu bar and its entries, Form1's controls, the panel of further
// checks with its lines and one row of perimeters, and the status bar, in
// the fonts the window is drawn in. "&Exit" ends it, as in PunchCheck.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/form1_layout.h"
#include "ui/quit_after_first_paint.h"
#include "ui/window_fonts.h"

using namespace punchcheck;

namespace {

// PunchCheck's menus as it shows them; "-" is a separator, a ">" an entry
// that opens a menu of its own.
const char* const FileMenu[] = {"&New", "&Open\u2026", ">Open &Recent", "&Save", "Save &As\u2026", "-",
                                "&Print\u2026", "Print Pre&view\u2026", "&Export PDF\u2026", "-", "&Quit"};
const char* const CodeMenu[] = {"BS 8110", "EN 1992-1-1 (UK NA)", "-", "Co&mpare codes\u2026"};
const char* const HelpMenu[] = {"&Design basis", "&About PunchCheck"};
constexpr int PanelWidth = 430;

template <std::size_t N>
void AddMenu(QMenuBar& bar, const char* title, const char* const (&entries)[N]) {
    QMenu* menu = bar.addMenu(title);
    for (const char* entry : entries) {
        if (entry[0] == '-') menu->addSeparator();
        else if (entry[0] == '>') menu->addMenu(entry + 1);
        else menu->addAction(entry);
    }
}

QFrame* FurtherChecks(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* table = new QTableWidget(1, 5, panel);
    table->setHorizontalHeaderLabels({"x (cm)", "P (mm)", "Qnet (tons)", "V (N/mm\u00b2)", "\u03a3 Asv (cm\u00b2)"});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(20);
    const char* const row[] = {"25.50", "3240", "8.71", "0.15", "0.00"};
    for (int column = 0; column < 5; ++column) table->setItem(0, column, new QTableWidgetItem(row[column]));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    // The panel's lines wrap and can be selected, as PunchCheck's.
    const auto line = [panel](const char* text) {
        auto* label = new QLabel(text, panel);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    layout->addWidget(line("Face: v0 = 0.49 <= vmax = 4.38 N/mm2  OK"));
    layout->addWidget(table, 1);
    layout->addWidget(line("No links needed: perimeter 1 passes."));
    layout->addWidget(line("Least d that passes: 4.70 cm   Least As: 0.10 cm2/m"));
    layout->addStretch();
    return panel;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Floor window");
    auto* central = new QWidget;
    auto* form = new QWidget(central);
    form->setFont(FormFont());
    form->setFixedSize(TwipsToPixels(FormWidthTwips), TwipsToPixels(FormHeightTwips));
    QHash<QString, QWidget*> made;
    for (const ControlSpec& entry : Form1Controls()) {
        QWidget* parent = *entry.container ? made.value(entry.container) : form;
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
        if (entry.font != ControlFont::Default) w->setFont(ControlFontOf(entry.font));
        // A control drawn without a size takes its content's, as in PunchCheck.
        w->move(TwipsToPixels(entry.left), TwipsToPixels(entry.top));
        if (entry.width > 0) w->setFixedSize(TwipsToPixels(entry.width), TwipsToPixels(entry.height));
        else w->adjustSize();
        made.insert(entry.name, w);
    }
    FurtherChecks(central)->setGeometry(form->width(), 0, PanelWidth, form->height());
    central->setFixedSize(form->width() + PanelWidth, form->height());
    window.setCentralWidget(central);
    AddMenu(*window.menuBar(), "&File", FileMenu);
    AddMenu(*window.menuBar(), "C&ode", CodeMenu);
    AddMenu(*window.menuBar(), "&Help", HelpMenu);
    window.statusBar()->setSizeGripEnabled(false);
    window.setFixedSize(central->width(), central->height() + window.menuBar()->sizeHint().height() +
                                              window.statusBar()->sizeHint().height());
    QObject::connect(static_cast<QPushButton*>(made.value("ExitBt")), &QPushButton::clicked, &app,
                     &QApplication::quit);
    QuitAfterFirstPaint::InstallIfAsked(window);
    window.show();
    return QApplication::exec();
}
