#include "ui/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "calc/case_table.h"
#include "calc/concrete_strength.h"
#include "calc/quantity.h"
#include "calc/input_table.h"
#include "calc/number_text.h"
#include "calc/own_factor.h"
#include "calc/result_fields.h"
#include "calc/steel_area.h"
#include "report/check_texts.h"
#include "ui/code_words.h"
#include "ui/element_inputs.h"
#include "ui/case_pictures.h"
#include "ui/case_selector.h"
#include "ui/form1_layout.h"
#include "ui/own_factor_input.h"
#include "ui/own_background.h"
#include "ui/picture_view.h"
#include "ui/window_fonts.h"

namespace punchcheck {

namespace {

// Whether a control of the form other than `name` has `key` as its access
// key, as its caption marks it.
bool AccessKeyTaken(QChar key, std::string_view name) {
    for (const ControlSpec& entry : Form1Controls()) {
        if (entry.name == name) continue;
        const QString caption = QString::fromUtf8(entry.caption);
        const qsizetype amp = caption.indexOf('&');
        if (amp >= 0 && amp + 1 < caption.size() && caption[amp + 1].toLower() == key.toLower()) return true;
    }
    return false;
}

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
    case ControlKind::ScrollBar: return new CaseSelector(parent);
    case ControlKind::Picture: return new PictureView(parent);
    }
    return nullptr;
}

// Every control but the labels paints its own background, so that one
// that changes repaints alone. The labels keep the background they lie on,
// as a longer code word may reach under its neighbour; the picture covers
// its box itself.
bool PaintsOwnBackground(ControlKind kind) { return kind != ControlKind::Label && kind != ControlKind::Picture; }

void MarkBoxedLabel(QLabel* label, const QColor& background, const QColor& text) {
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

// Each input's box, the label that names it and the label of its unit,
// as the window's layout places them, in the order of the table of inputs.
struct InputControls {
    Input input;
    const char* box;
    const char* label;
    const char* unit;
};
constexpr std::array<InputControls, InputCount> InputBoxes = {{
    {Input::Fy, "FyBox", "FyLbl", "FyUnitLbl"}, {Input::Fcu, "FcuBox", "FcuLbl", "FcuUnitLbl"},
    {Input::W, "ULbox", "WLbl", "WUnitLbl"},    {Input::Q, "UnBox", "QLbl", "QUnitLbl"},
    {Input::d, "dBox", "dLbl", "dUnitLbl"},     {Input::As, "Asbox", "AsLbl", "AsUnitLbl"},
    {Input::a, "abox", "Label7", "aUnitLbl"},   {Input::b, "bbox", "Label10", "Label14"},
    {Input::Lx, "LxBox", "LxLbl", "LxUnitLbl"}, {Input::Ly, "LyBox", "LyLbl", "LyUnitLbl"},
}};
static_assert([] {
    for (std::size_t i = 0; i < InputCount; ++i) {
        if (static_cast<std::size_t>(InputBoxes[i].input) != i) return false;
    }
    return true;
}(), "InputBoxes places every input of the table, in its order");

// The properties of a box: whether its text was not read whole, and why
// the chosen code does not use its input (its tooltip whenever the box
// has no reading to tell of).
const char* const Marked = "notReadWhole";
const char* const UnusedNote = "unusedNote";

// A box whose text was not read whole says so: a tinted background and
// the value that was read as its tooltip.
void MarkReading(QLineEdit* box, const NumberReading& reading) {
    // A box read whole that carries no mark is left alone: a new palette
    // would restyle and repaint it on every refresh.
    if (reading.whole && !box->property(Marked).toBool()) return;
    box->setProperty(Marked, !reading.whole);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, reading.whole ? QApplication::palette().color(QPalette::Base)
                                                   : QColor(255, 215, 200));
    box->setPalette(palette);
    box->setToolTip(reading.whole ? box->property(UnusedNote).toString()
                                  : QString("Read as %1").arg(QString::number(reading.value, 'g', 7)));
}

// A box whose text is refused says so as a box not read whole does, with
// the refusal as its tooltip.
void MarkRefusal(QLineEdit* box, const QString& refusal) {
    MarkReading(box, {0, false});
    box->setToolTip(refusal);
}

// The result boxes' unit labels, in the order of ResultBoxes.
constexpr const char* ResultUnitLabels[] = {"Label18", "Label20", "Label22", "Label24"};

// Writes a box with what the record already holds: no edit by the user.
// A box whose text stays is not written, so it does not repaint.
void WriteBox(QLineEdit* box, const QString& shown) {
    if (box->text() == shown) return;
    const QSignalBlocker quiet(box);
    box->setText(shown);
}

}  // namespace

Form1::Form1(UserMessages& messages, PrinterOpener openPrinter, QWidget* parent)
    : QWidget(parent), messages_(messages), openPrinter_(std::move(openPrinter)), ownFactor_(new OwnFactorInput(this)) {
    ownFactor_->hide();
    setObjectName("Form1");
    setWindowTitle("Check of punching shear");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
    setFixedSize(TwipsToPixels(FormWidthTwips), TwipsToPixels(FormHeightTwips));
    move(TwipsToPixels(1410), TwipsToPixels(1500));

    BuildControls();
    ConnectEvents();
    ShowElement();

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
        if (PaintsOwnBackground(entry.kind)) PaintOwnBackground(*control);
        if (entry.font != ControlFont::Default) {
            control->setFont(ControlFontOf(entry.font));
        }
        control->move(TwipsToPixels(entry.left), TwipsToPixels(entry.top));
        if (entry.width > 0) control->setFixedSize(TwipsToPixels(entry.width), TwipsToPixels(entry.height));
        controls_.insert(entry.name, control);
    }
    // The element and the pad's sides stand beside the form, where the
    // window places them: nothing in the form moves.
    elementInputs_ = BuildElementInputs(this, controls_);
    ShowUnits();
    // A label names its box for a screen reader and hands it its access
    // key; with a buddy the '&' is a mark, no longer a character to size.
    for (const ControlSpec& entry : Form1Controls()) {
        auto* label = qobject_cast<QLabel*>(controls_.value(entry.name));
        if (!label) continue;
        if (*entry.buddy) label->setBuddy(controls_.value(entry.buddy));
        if (entry.width == 0) label->adjustSize();
    }
    DescribeForScreenReaders();
    MarkBoxedLabel(Control<QLabel>("OkLbl"), QColor(224, 224, 224), Qt::red);
    MarkBoxedLabel(Control<QLabel>("CaseLbl"), QColor(224, 224, 224), Qt::black);
    Control<QLabel>("CaseLbl")->setCursor(Qt::PointingHandCursor);

    // Reading order: the column's ID and inputs, the buttons and the case,
    // then the bar counts.
    std::vector<const char*> tabOrder = {"ComentBox"};
    for (const InputControls& controls : InputBoxes) {
        if (!RowOf(controls.input).footingOnly) tabOrder.push_back(controls.box);
    }
    tabOrder.insert(tabOrder.end(), {"CalcBt", "PrintBt", "ExitBt", "IncDec", "Check1", "Check2"});
    // The own factor follows the case factor it replaces.
    controls_.insert("OwnFactorBox", &ownFactor_->box());
    tabOrder.push_back("OwnFactorBox");
    for (const BarRow& bar : Bars) tabOrder.push_back(bar.key);
    tabOrder.insert(tabOrder.end(), {"AsBt", "ResetBt"});
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(controls_.value(tabOrder[i - 1]), controls_.value(tabOrder[i]));
    }
}

void Form1::DescribeForScreenReaders() {
    auto* selector = controls_.value("IncDec");
    selector->setAccessibleName("Column case");
    selector->setAccessibleDescription("Steps through the eleven column cases; the caption above shows the case");
    auto* picture = controls_.value("Picture1");
    picture->setAccessibleName("Case picture");
    picture->setAccessibleDescription("The column, the slab's free edges and openings, and the critical perimeter");
    for (const BarRow& bar : Bars) {
        controls_.value(bar.key)->setAccessibleDescription(QString("Bars of %1 mm per metre width").arg(bar.diameter));
    }
    controls_.value("ResetBt")->setAccessibleDescription("Empties the bar boxes");
    controls_.value("AsBt")->setAccessibleDescription("Steel area from the bar counts");
}

void Form1::ConnectOwnFactor() {
    QLineEdit* box = &ownFactor_->box();
    // As the other boxes: the record changes at once, nothing is
    // recalculated, and the verdict on screen goes.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
        state_.SetOwnFactor(text);
        ClearVerdict();
        emit edited();
    });
}

void Form1::ConnectEvents() {
    ConnectOwnFactor();
    for (const InputControls& controls : InputBoxes) {
        auto* box = Control<QLineEdit>(controls.box);
        // Typing changes the record at once and recalculates nothing, but the
        // verdict on screen no longer belongs to the inputs. A number may
        // carry its unit ("209mm"), which converts it into the box's; the
        // strength may be a class ("C32/40"). The diameter's box is read
        // into b as well.
        connect(box, &QLineEdit::textChanged, this, [this, box, input = controls.input](const QString& text) {
            QString pointed = text;
            pointed.replace(',', '.');
            const std::string typed = pointed.toStdString();
            const Unit unit = state_.BoxUnit(input);
            const QuantityReading reading =
                input == Input::Fcu ? ReadStrength(typed, state_.code().code().Strength().kind, unit)
                                    : ReadQuantity(typed, RowOf(input).role, unit);
            if (reading.refusal.empty()) {
                MarkReading(box, {reading.value, reading.whole});
            } else {
                MarkRefusal(box, QString::fromStdString(reading.refusal));
            }
            state_.SetTyped(input, reading.value, unit);
            state_.SetRefusal(input, reading.refusal);
            ClearVerdict();
            emit edited();
        });
    }
    // The comment names the column; it takes no part in the verdict.
    connect(Control<QLineEdit>("ComentBox"), &QLineEdit::textChanged, this,
            [this](const QString& text) {
                state_.SetComment(text.toStdString());
                emit edited();
            });
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        auto* box = Control<QLineEdit>(Bars[i].key);
        connect(box, &QLineEdit::textChanged, this, [this, box, i](const QString& text) {
            state_.SetBar(i, text);
            MarkReading(box, ReadBox(text));
            emit edited();
        });
    }

    connect(Control<QPushButton>("CalcBt"), &QPushButton::clicked, this, [this] { Check(); });
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] { Check(); });
    }
    connect(Control<QPushButton>("PrintBt"), &QPushButton::clicked, this, [this] { PrintClicked(); });
    // The window may keep itself open: its changes are not saved and the
    // user chose to go on.
    connect(Control<QPushButton>("ExitBt"), &QPushButton::clicked, this, [this] {
        if (window()->close()) QCoreApplication::quit();
    });
    connect(Control<QPushButton>("AsBt"), &QPushButton::clicked, this, [this] { SteelFromBarsClicked(); });
    connect(Control<QPushButton>("ResetBt"), &QPushButton::clicked, this, [this] { ResetBars(); });
    connect(Control<QCheckBox>("Check1"), &QCheckBox::clicked, this, [this](bool ticked) {
        state_.SetCaseFactor(ticked);
        emit edited();
        Check();
    });
    connect(Control<QCheckBox>("Check2"), &QCheckBox::clicked, this, [this](bool ticked) {
        CircularToggle(ticked);
        emit edited();
        Refresh();
    });
    for (const ElementRow& row : Elements) {
        auto* button = Control<QRadioButton>(ElementButtons[static_cast<std::size_t>(row.element)]);
        connect(button, &QRadioButton::clicked, this, [this, element = row.element] {
            if (element == state_.inputs().element) return;
            state_.SetElement(element);
            emit edited();
            ShowElement();
            Check();
        });
    }
    connect(Control<CaseSelector>("IncDec"), &QScrollBar::valueChanged, this, [this](int value) { CaseStep(value); });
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
    // The case caption returns to Case 1 like a button: a left press and
    // a left release, both inside the caption.
    auto* caption = controls_.value("CaseLbl");
    if (watched == caption && (event->type() == QEvent::MouseButtonPress ||
                               event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool leftInside = mouse->button() == Qt::LeftButton && caption->rect().contains(mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            caseCaptionPressed_ = leftInside;
        } else if (mouse->button() == Qt::LeftButton) {
            const bool click = caseCaptionPressed_ && leftInside;
            caseCaptionPressed_ = false;
            if (click) ResetCase();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<CheckResults> Form1::shownResults() const {
    if (!state_.shown()) return std::nullopt;
    return state_.shown()->Results();
}

// The code's result in result box `box`. A check that stopped empties
// every box but those of the results known before a stop (the perimeter,
// where the code gives one): the results of an earlier check beside the
// new perimeter would read as this one's.
std::string Form1::ResultText(std::size_t box, const CheckOutcome& outcome) const {
    const DesignCode& code = state_.elementCode();
    const std::span<const WindowBox> boxes = code.WindowBoxes();
    const ResultField* field = box < boxes.size() ? FieldOf(code, boxes[box].key) : nullptr;
    if (!field || (outcome.Stopped() && !field->knownBeforeStop)) return {};
    return FieldText(*field, outcome, state_.units());
}

void Form1::ShowResults(const CheckOutcome& outcome) {
    std::vector<std::pair<const char*, std::string>> texts = {
        {"ComentBox", state_.inputs().Comment},
        {ResultBoxes[0].box, ResultText(0, outcome)},
        {ResultBoxes[1].box, ResultText(1, outcome)},
        {ResultBoxes[2].box, ResultText(2, outcome)},
        {ResultBoxes[3].box, ResultText(3, outcome)},
    };
    // An input box that refuses its text keeps it, tinted, until it reads whole.
    for (const InputControls& controls : InputBoxes) {
        if (!state_.Refused(controls.input)) {
            texts.emplace_back(controls.box, state_.BoxText(controls.input));
        }
    }
    for (const auto& [name, text] : texts) {
        auto* box = Control<QLineEdit>(name);
        WriteBox(box, QString::fromStdString(text));
        MarkReading(box, {0, true});
    }
    WriteBox(&ownFactor_->box(), state_.ownFactorText());
}

void Form1::ShowCase() {
    const DesignData& data = state_.inputs();
    // Each picture is drawn when its case is first shown.
    const int number = PictureNumber(data.CaseIdx, data.Circular);
    QImage& picture = pictures_[static_cast<std::size_t>(number)];
    if (picture.isNull()) picture = CasePicture(number);
    Control<PictureView>("Picture1")->setImage(picture);
    Control<QLabel>("CaseLbl")->setText(QString::fromStdString(CaseCaption(data.CaseIdx)));
}

void Form1::ShowShape() {
    const DesignData& data = state_.inputs();
    Control<QCheckBox>("Check2")->setChecked(data.Circular);
    for (const InputControls& controls : InputBoxes) {
        const InputRow& row = RowOf(controls.input);
        if (row.circularLabel != nullptr) Control<QLabel>(controls.label)->setText(QString(row.LabelFor(data)) + " = ");
        if (row.follows == nullptr) continue;
        for (const char* name : {controls.label, controls.box, controls.unit}) {
            controls_.value(name)->setVisible(row.IsInputFor(data));
        }
    }
}

void Form1::ShowBars() {
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        auto* box = Control<QLineEdit>(Bars[i].key);
        WriteBox(box, state_.bars()[i]);
        MarkReading(box, ReadBox(box->text()));
    }
}

void Form1::ShowVerdict() {
    const CheckOutcome& outcome = *state_.shown();
    Control<QLabel>("OkLbl")->setText(Verdict(outcome.Results().passes).window);
    ownFactor_->ShowTaken(QString::fromStdString(OwnFactorLine(outcome.Results())));
    emit verdictShown(*state_.verdictInputs(), outcome, state_.sizes(), state_.units());
}

void Form1::ClearVerdict() {
    Control<QLabel>("OkLbl")->clear();
    ownFactor_->ShowTaken(QString());
    emit verdictCleared();
}

void Form1::ShowCodeWords() {
    const QList<CodeWord> words = CodeWords(state_.elementCode());
    for (const ControlSpec& entry : Form1Controls()) {
        if (std::find_if(std::begin(WordedControls), std::end(WordedControls), [&](const char* name) {
                return std::string_view(name) == entry.name;
            }) == std::end(WordedControls)) {
            continue;
        }
        const auto word = std::find_if(words.begin(), words.end(),
                                       [&](const CodeWord& w) { return std::string_view(w.control) == entry.name; });
        const QString text = word != words.end() ? word->text : QString(entry.caption);
        if (auto* label = qobject_cast<QLabel*>(controls_.value(entry.name))) {
            label->setText(text);
            // A longer word than the one drawn there reaches on towards its box.
            const int drawn = TwipsToPixels(entry.width);
            label->setFixedWidth(std::max(drawn, word != words.end() ? label->sizeHint().width() : drawn));
        } else {
            Control<QCheckBox>(entry.name)->setText(text);
        }
    }
}

void Form1::ShowUnits() {
    const UnitSystem& system = state_.units();
    for (const InputControls& controls : InputBoxes) {
        auto* label = Control<QLabel>(controls.unit);
        label->setText(RowOf(controls.input).Caption(system));
        label->adjustSize();
    }
    const DesignCode& code = state_.elementCode();
    const std::span<const WindowBox> boxes = code.WindowBoxes();
    for (std::size_t i = 0; i < std::size(ResultUnitLabels); ++i) {
        const ResultField* field = i < boxes.size() ? FieldOf(code, boxes[i].key) : nullptr;
        auto* label = Control<QLabel>(ResultUnitLabels[i]);
        label->setText(field ? UnitText(field->unit, system) : "");
        label->adjustSize();
    }
    // The strength's symbol as the code states it, its last letter the
    // access key: "Fc&u =", "fc&k ="; none where another control of the
    // form has that key: "f'c =", "&Calc" having Alt+C.
    QString symbol = QString::fromUtf8(code.Strength().symbol);
    if (!AccessKeyTaken(symbol.back(), "FcuLbl")) symbol.insert(symbol.size() - 1, '&');
    Control<QLabel>("FcuLbl")->setText(symbol + " =");
}

void Form1::ChooseUnits(const UnitSystem& system) {
    if (&system == &state_.units()) return;
    state_.SetUnits(system);
    ShowUnits();
    emit unitsChanged(system);
    emit edited();
    if (activated_) Check();
}

void Form1::SetCode(const CodeChoice& choice) {
    state_.SetCode(choice);
    ShowCodeWords();
    ShowUnits();
    ShowUsedInputs();
    emit codeChanged(choice);
}

void Form1::ShowUsedInputs() {
    ownFactor_->ShowUsed(state_.code().code().OwnFactor() != nullptr);
    // A code without a case factor disables its box, which keeps its tick;
    // the box's caption says why.
    Control<QCheckBox>("Check1")->setEnabled(state_.code().code().Scope().noCaseFactor == nullptr);
    // An input the code leaves out keeps its value, greyed, and says why.
    for (const InputControls& controls : InputBoxes) {
        const char* why = state_.elementCode().WhyUnusedIn(controls.input, state_.inputs().element);
        const QString note = why != nullptr ? QString(why) : QString();
        auto* box = Control<QLineEdit>(controls.box);
        box->setProperty(UnusedNote, note);
        if (!box->property(Marked).toBool()) box->setToolTip(note);
        box->setAccessibleDescription(note);
        box->setEnabled(why == nullptr);
        for (const char* label : {controls.label, controls.unit}) {
            controls_.value(label)->setEnabled(why == nullptr);
            controls_.value(label)->setToolTip(note);
        }
    }
}

void Form1::ShowElement() {
    const Element element = state_.inputs().element;
    for (const ElementRow& row : Elements) {
        Control<QRadioButton>(ElementButtons[static_cast<std::size_t>(row.element)])->setChecked(row.element == element);
    }
    // W is the ground's pressure under a footing, the slab's load otherwise.
    const InputRow& w = RowOf(Input::W);
    const QString words = QString::fromUtf8(w.DescriptionFor(element));
    Control<QLabel>("ElementNote")->setText(element == Element::Footing ? QString("W = %1").arg(words.toLower()) : QString());
    Control<QLabel>(InputBoxes[static_cast<std::size_t>(Input::W)].label)->setAccessibleName(words);
    ShowCodeWords();
    ShowUsedInputs();
    ShowUnits();
}

void Form1::ChooseCode(const CodeChoice& choice) {
    if (&choice == &state_.code()) return;
    SetCode(choice);
    emit edited();
    Check();
}

CheckOutcome Form1::Check() {
    CheckOutcome outcome = state_.Check();
    // The boxes first: a stop's results are gone before its message says why.
    ShowResults(outcome);
    if (outcome.Stopped()) {
        ClearVerdict();
        messages_.Inform(StopMessage(outcome), StopTitle, StopNote(outcome.Cause(), state_.inputs()));
    } else {
        ShowVerdict();
    }
    return outcome;
}

void Form1::Refresh() {
    ShowCase();
    Check();
}

void Form1::CaseStep(int value) {
    // Past either end the bar is put back on the other end; that write
    // comes back here with the case to show.
    auto* bar = Control<CaseSelector>("IncDec");
    if (value > CaseCount - 1) {
        bar->setValue(0);
        return;
    }
    if (value < 0) {
        bar->setValue(CaseCount - 1);
        return;
    }
    state_.SetCase(static_cast<std::int16_t>(value));
    emit edited();
    Refresh();
}

void Form1::ResetCase() {
    {
        const QSignalBlocker quiet(Control<CaseSelector>("IncDec"));
        Control<CaseSelector>("IncDec")->setValue(0);
    }
    state_.SetCase(0);
    emit edited();
    Refresh();
}

void Form1::CircularToggle(bool ticked) {
    state_.SetCircular(ticked);
    ShowShape();
}

void Form1::SteelFromBarsClicked() {
    if (!state_.TakeSteelFromBars()) return;
    emit edited();
    Check();
}

void Form1::ResetBars() {
    const bool cleared = state_.ClearBars();
    ShowBars();
    if (cleared) emit edited();
}

bool Form1::ProducePage(const PageWriter& write) {
    // A page holds one consistent set: the inputs as the check leaves them
    // on screen beside that check's results. A check that stops gives no
    // page; its message has said why.
    const CheckOutcome outcome = Check();
    if (outcome.Stopped()) return false;
    write(state_.inputs(), outcome, state_.sizes());
    return true;
}

void Form1::PrintClicked() {
    ProducePage([this](const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes) {
        PrintReport(inputs, outcome, messages_, openPrinter_, sizes, state_.units());
    });
}

SavedCheck Form1::CurrentCheck() const { return state_.Saved(); }

void Form1::Load(const SavedCheck& check) {
    state_.Load(check);
    emit edited();
    ShowShape();
    Control<QCheckBox>("Check1")->setChecked(state_.inputs().caseFactor);
    ShowBars();
    {
        const QSignalBlocker quiet(Control<CaseSelector>("IncDec"));
        Control<CaseSelector>("IncDec")->setValue(state_.inputs().CaseIdx);
    }
    SetCode(state_.code());
    ShowElement();
    emit unitsChanged(state_.units());
    // The check a new window runs when it first shows has been run.
    activated_ = true;
    Refresh();
}

}  // namespace punchcheck
