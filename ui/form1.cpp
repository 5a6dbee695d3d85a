#include "ui/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "calc/case_table.h"
#include "calc/number_text.h"
#include "calc/steel_area.h"
#include "ui/case_pictures.h"
#include "ui/form1_layout.h"
#include "ui/picture_view.h"
#include "ui/window_fonts.h"

namespace {

const char* const BarBoxes[] = {"T10", "T12", "T14", "T16", "T20", "T25", "T30", "T32"};

QWidget* CreateControl(const ControlSpec& entry, QWidget* parent) {
    switch (entry.kind) {
    case ControlKind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return frame;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(entry.caption, parent);
        const QString caption = QString(entry.caption).trimmed();
        label->setAlignment(Qt::AlignTop | (caption.endsWith('=') ? Qt::AlignRight : Qt::AlignLeft));
        return label;
    }
    case ControlKind::InputBox: return new QLineEdit(parent);
    case ControlKind::ResultBox: {
        auto* box = new QLineEdit(parent);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        return box;
    }
    case ControlKind::Button: return new QPushButton(entry.caption, parent);
    case ControlKind::CheckBox: return new QCheckBox(entry.caption, parent);
    case ControlKind::ScrollBar: {
        // One step beyond each end of 0..10, so that the selector wraps.
        auto* bar = new QScrollBar(Qt::Vertical, parent);
        bar->setRange(-1, 11);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setValue(0);
        bar->setFocusPolicy(Qt::StrongFocus);  // the arrow keys step the case too
        return bar;
    }
    case ControlKind::Picture: return new PictureView(parent);
    }
    return nullptr;
}

void MarkBoxedLabel(QLabel* label, const QColor& background, const QColor& text) {
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

}  // namespace

Form1::Form1(UserMessages& messages, PrinterOpener openPrinter, QWidget* parent)
    : QWidget(parent), messages_(messages), openPrinter_(std::move(openPrinter)) {
    setObjectName("Form1");
    setWindowTitle("Check of punching shear");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont(8.25, false));
    setFixedSize(TwipsToPixels(FormWidthTwips), TwipsToPixels(FormHeightTwips));
    move(TwipsToPixels(1410), TwipsToPixels(1500));

    for (int i = 0; i < CasePictureCount; ++i) pictures_[i] = CasePicture(i);
    BuildControls();
    ConnectEvents();

    // Loading: the record has its start values; the first check waits for
    // the window to become active.
    ShowCase();
}

template <typename T>
T* Form1::Control(const char* name) const {
    return static_cast<T*>(controls_.value(name));
}

void Form1::BuildControls() {
    for (const ControlSpec& entry : Form1Controls()) {
        QWidget* container = *entry.container ? controls_.value(entry.container) : this;
        QWidget* control = CreateControl(entry, container);
        control->setObjectName(entry.name);
        if (entry.font != ControlFont::Default) {
            control->setFont(WindowFont(entry.font == ControlFont::BoldLarge ? 9.75 : 8.25, true));
        }
        control->move(TwipsToPixels(entry.left), TwipsToPixels(entry.top));
        if (entry.width > 0) {
            control->setFixedSize(TwipsToPixels(entry.width), TwipsToPixels(entry.height));
        } else if (entry.kind == ControlKind::Label) {
            control->adjustSize();
        }
        controls_.insert(entry.name, control);
    }
    MarkBoxedLabel(Control<QLabel>("OkLbl"), QColor(224, 224, 224), Qt::red);
    MarkBoxedLabel(Control<QLabel>("CaseLbl"), QColor(224, 224, 224), Qt::black);
    Control<QLabel>("CaseLbl")->setCursor(Qt::PointingHandCursor);

    // Reading order: the column's ID and inputs, the buttons and the case,
    // then the bar counts.
    const char* tabOrder[] = {"ComentBox", "FyBox", "FcuBox", "ULbox", "UnBox", "dBox", "Asbox", "abox", "bbox",
                              "CalcBt", "PrintBt", "ExitBt", "IncDec", "Check1", "Check2",
                              "T10", "T12", "T14", "T16", "T20", "T25", "T30", "T32", "AsBt", "ResetBt"};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(controls_.value(tabOrder[i - 1]), controls_.value(tabOrder[i]));
    }
}

void Form1::ConnectInput(const char* name, const std::function<void(const QString&)>& reader) {
    auto* box = Control<QLineEdit>(name);
    readers_.insert(box, reader);
    connect(box, &QLineEdit::textChanged, this, [reader](const QString& text) { reader(text); });
}

void Form1::ConnectEvents() {
    // Typing changes the record at once and recalculates nothing.
    auto numberInto = [this](float DesignData::*field) {
        return [this, field](const QString& text) {
            data_.*field = static_cast<float>(ReadNumber(text.toStdString()));
        };
    };
    ConnectInput("FyBox", numberInto(&DesignData::Fy));
    ConnectInput("FcuBox", numberInto(&DesignData::Fcu));
    ConnectInput("ULbox", numberInto(&DesignData::W));
    ConnectInput("UnBox", numberInto(&DesignData::Q));
    ConnectInput("dBox", numberInto(&DesignData::d));
    ConnectInput("Asbox", numberInto(&DesignData::As));
    ConnectInput("bbox", numberInto(&DesignData::b));
    ConnectInput("abox", [this](const QString& text) {
        data_.a = static_cast<float>(ReadNumber(text.toStdString()));
        if (data_.Circular == 1) data_.b = data_.a;
    });
    ConnectInput("ComentBox", [this](const QString& text) { data_.Comment = text.toStdString(); });

    connect(Control<QPushButton>("CalcBt"), &QPushButton::clicked, this, [this] { Check(); });
    connect(Control<QPushButton>("PrintBt"), &QPushButton::clicked, this,
            [this] { PrintReport(data_, messages_, openPrinter_); });
    connect(Control<QPushButton>("ExitBt"), &QPushButton::clicked, this, [this] {
        close();
        QCoreApplication::quit();
    });
    connect(Control<QPushButton>("AsBt"), &QPushButton::clicked, this, [this] { SteelFromBarsClicked(); });
    connect(Control<QPushButton>("ResetBt"), &QPushButton::clicked, this, [this] { ResetBars(); });
    connect(Control<QCheckBox>("Check1"), &QCheckBox::clicked, this, [this](bool ticked) { FactorClicked(ticked); });
    connect(Control<QCheckBox>("Check2"), &QCheckBox::clicked, this, [this](bool ticked) {
        CircularToggle(ticked);
        Refresh();
    });
    connect(Control<QScrollBar>("IncDec"), &QScrollBar::valueChanged, this, [this](int value) { CaseStep(value); });
    Control<QLabel>("CaseLbl")->installEventFilter(this);
}

bool Form1::event(QEvent* event) {
    // The first check runs when the window first becomes active, and only
    // then: coming back from another program changes nothing. A desktop
    // without a window manager never activates the window, so the first
    // showing starts the first check too, once the event loop gets to it.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FirstCheck();
    } else if (event->type() == QEvent::Show && !activated_) {
        QMetaObject::invokeMethod(this, &Form1::FirstCheck, Qt::QueuedConnection);
    }
    return handled;
}

void Form1::FirstCheck() {
    if (activated_) return;
    activated_ = true;
    Check();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.value("CaseLbl") && event->type() == QEvent::MouseButtonRelease) {
        ResetCase();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::WriteBox(QLineEdit* box, const std::string& text) {
    const QString newText = QString::fromStdString(text);
    // A write that leaves the text as it was raises no change notification;
    // the box is read back all the same.
    if (box->text() == newText) {
        if (auto reader = readers_.value(box)) reader(newText);
    } else {
        box->setText(newText);
    }
}

void Form1::ShowResults() {
    WriteBox(Control<QLineEdit>("ComentBox"), data_.Comment);
    WriteBox(Control<QLineEdit>("QnetBox"), FormatValue(data_.Qnet));
    WriteBox(Control<QLineEdit>("Pbox"), FormatPerimeter(data_.P));
    WriteBox(Control<QLineEdit>("Vbox"), FormatValue(data_.V));
    WriteBox(Control<QLineEdit>("VcBox"), FormatValue(data_.Vc));
    // Each value is read from the record at the moment of its write: the
    // read-back of "abox" sets b too while the section is circular.
    WriteBox(Control<QLineEdit>("FyBox"), FormatValue(data_.Fy));
    WriteBox(Control<QLineEdit>("FcuBox"), FormatValue(data_.Fcu));
    WriteBox(Control<QLineEdit>("ULbox"), FormatValue(data_.W));
    WriteBox(Control<QLineEdit>("UnBox"), FormatValue(data_.Q));
    WriteBox(Control<QLineEdit>("dBox"), FormatValue(data_.d));
    WriteBox(Control<QLineEdit>("Asbox"), FormatValue(data_.As));
    WriteBox(Control<QLineEdit>("abox"), FormatValue(data_.a));
    WriteBox(Control<QLineEdit>("bbox"), FormatValue(data_.b));
}

void Form1::ShowCase() {
    Control<PictureView>("Picture1")->setImage(pictures_[PictureNumber(data_.CaseIdx, data_.Circular)]);
    Control<QLabel>("CaseLbl")->setText(QString::fromStdString(CaseCaption(data_.CaseIdx)));
}

void Form1::Check() {
    CalcCheck(data_, Control<QCheckBox>("Check1")->isChecked(), *this);
    ShowResults();
}

void Form1::Refresh() {
    ShowCase();
    Check();
}

void Form1::CaseStep(int value) {
    // Past either end the bar is put back on the other end; that write
    // comes back here with the case to show.
    auto* bar = Control<QScrollBar>("IncDec");
    if (value > CaseCount - 1) {
        bar->setValue(0);
        return;
    }
    if (value < 0) {
        bar->setValue(CaseCount - 1);
        return;
    }
    data_.CaseIdx = static_cast<std::int16_t>(value);
    Refresh();
}

void Form1::ResetCase() {
    {
        const QSignalBlocker quiet(Control<QScrollBar>("IncDec"));
        Control<QScrollBar>("IncDec")->setValue(0);
    }
    data_.CaseIdx = 0;
    Refresh();
}

void Form1::CircularToggle(bool ticked) {
    data_.Circular = ticked ? 1 : 0;
    Control<QLabel>("Label7")->setText(ticked ? "D = " : "a = ");
    for (const char* name : {"Label10", "bbox", "Label14"}) controls_.value(name)->setVisible(!ticked);
    if (ticked) {
        data_.SavedB = data_.b;
        data_.b = data_.a;
    } else {
        data_.b = data_.SavedB;
    }
}

void Form1::FactorClicked(bool ticked) {
    // Neither value counts as a factor; the check sets the real one.
    data_.K = ticked ? -1 : 0;
    Check();
}

void Form1::SteelFromBarsClicked() {
    std::array<double, 8> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts[i] = ReadNumber(Control<QLineEdit>(BarBoxes[i])->text().toStdString());
    }
    const float steel = SteelFromBars(counts);
    if (steel == 0) return;
    data_.As = steel;
    WriteBox(Control<QLineEdit>("Asbox"), FormatValue(data_.As));
    Check();
}

void Form1::ResetBars() {
    for (const char* name : BarBoxes) Control<QLineEdit>(name)->clear();
}

void Form1::ShowPerimeter(const std::string& text) { Control<QLineEdit>("Pbox")->setText(QString::fromStdString(text)); }

void Form1::ZeroValueStop() { messages_.Inform(ZeroValueMessage, StopTitle, ""); }

void Form1::OutOfRangeStop() { messages_.Inform(OutOfRangeMessage, StopTitle, ""); }

void Form1::ShowVerdict(const std::string& verdict) {
    Control<QLabel>("OkLbl")->setText(QString::fromStdString(verdict));
}
