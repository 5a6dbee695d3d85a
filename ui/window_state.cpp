#include "ui/window_state.h"

#include <cmath>
#include <limits>

#include "ui/saved_check.h"

namespace punchcheck {

NumberReading ReadBox(const QString& text) {
    QString pointed = text;
    pointed.replace(',', '.');
    return ReadNumberPart(pointed.toStdString());
}

void WindowState::SetInput(Input input, float value) { SetTyped(input, value, RowOf(input).UnitIn()); }

namespace {

std::size_t At(Input input) { return static_cast<std::size_t>(input); }

}  // namespace

float WindowState::Derived(Input input, bool asShown) const {
    const InputRow& row = RowOf(input);
    const Typed& typed = typed_[At(input)];
    const Unit box = BoxUnit(input);
    // The strength is held in the kind it was typed as: each code takes it
    // in its own kind through the class it reaches, and names that class.
    if (input == Input::Fcu && asShown) return static_cast<float>(Convert(TypedStrength(), StrengthUnit, row.UnitIn()));
    double value = Convert(typed.value, typed.unit, box);
    if (asShown) value = ShownInBox(value, box);
    return static_cast<float>(Convert(value, box, row.UnitIn()));
}

double WindowState::TypedStrength() const {
    const Typed& typed = typed_[At(Input::Fcu)];
    const Unit box = BoxUnit(Input::Fcu);
    return StrengthAsShown(Convert(typed.value, typed.unit, box), box, typedKind_);
}

void WindowState::Derive(bool asShown) {
    for (const InputRow& row : InputTable) inputs_.*row.value = Derived(row.input, asShown);
    inputs_.FcuKind = typedKind_;
    FollowShape(inputs_);
}

void WindowState::SetTyped(Input input, double value, Unit unit) {
    // Held as the window holds every value: as a float.
    typed_[At(input)] = {static_cast<double>(static_cast<float>(value)), unit};
    if (input == Input::Fcu) typedKind_ = inputs_.FcuKind = code_->code().Strength().kind;
    if (inputs_.Circular && RowOf(Input::b).follows == RowOf(input).value) typed_[At(Input::b)] = typed_[At(input)];
    inputs_.*RowOf(input).value = Derived(input, false);
    FollowShape(inputs_);
    ForgetVerdict();
}

void WindowState::SetRefusal(Input input, std::string refusal) {
    refusals_[At(input)] = std::move(refusal);
    ForgetVerdict();
}

void WindowState::SetUnits(const UnitSystem& system) {
    units_ = &system;
    Derive(false);
    ForgetVerdict();
}

std::string WindowState::BoxText(Input input) const {
    const InputRow& row = RowOf(input);
    // The strength box shows the code's kind: a strength typed as the other
    // shows the strength of the class it reaches, which the code takes.
    const StrengthKind own = code_->code().Strength().kind;
    if (input == Input::Fcu && typedKind_ != own) {
        if (const std::optional<double> strength = StrengthAs(TypedStrength(), typedKind_, own)) {
            return FormatInBox(Convert(*strength, StrengthUnit, BoxUnit(input)), BoxUnit(input));
        }
    }
    return FormatInBox(Convert(row.ValueIn(inputs_), row.UnitIn(), BoxUnit(input)), BoxUnit(input));
}

const StrengthClass* WindowState::TypedClass() const { return ClassReached(TypedStrength(), typedKind_); }

void WindowState::SetCase(std::int16_t caseIdx) {
    inputs_.CaseIdx = caseIdx;
    ForgetVerdict();
}

void WindowState::SetCaseFactor(bool ticked) {
    inputs_.caseFactor = ticked;
    ForgetVerdict();
}

void WindowState::SetOwnFactor(const QString& text) {
    ownFactorText_ = text;
    if (text.trimmed().isEmpty()) {
        inputs_.OwnFactor.reset();
    } else {
        const NumberReading reading = ReadBox(text.trimmed());
        inputs_.OwnFactor = reading.whole ? static_cast<float>(reading.value) : std::numeric_limits<float>::quiet_NaN();
    }
    ForgetVerdict();
}

void WindowState::SetCircular(bool circular) {
    if (circular == inputs_.Circular) return;
    inputs_.Circular = circular;
    if (circular) {
        savedB_ = inputs_.b;
        savedTypedB_ = typed_[At(Input::b)];
        typed_[At(Input::b)] = typed_[At(Input::a)];
        FollowShape(inputs_);
    } else {
        inputs_.b = savedB_;
        typed_[At(Input::b)] = savedTypedB_;
    }
    ForgetVerdict();
}

void WindowState::SetElement(Element element) {
    inputs_.element = element;
    ForgetVerdict();
}

void WindowState::SetCode(const CodeChoice& choice) {
    code_ = &choice;
    ForgetVerdict();
}

bool WindowState::ClearBars() {
    bool cleared = false;
    for (QString& bar : bars_) {
        cleared = cleared || !bar.isEmpty();
        bar.clear();
    }
    return cleared;
}

bool WindowState::TakeSteelFromBars() {
    BarCounts counts{};
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = ReadBox(bars_[i]).value;
    const float steel = SteelFromBars(counts);
    if (steel == 0) return false;
    SetTyped(Input::As, steel, RowOf(Input::As).UnitIn());
    refusals_[At(Input::As)].clear();
    return true;
}

CheckOutcome WindowState::Check() {
    Derive(true);
    // The own factor as its box will show it, two decimals, as every box
    // shows its input.
    if (inputs_.OwnFactor && !std::isnan(*inputs_.OwnFactor)) {
        inputs_.OwnFactor = static_cast<float>(ShownValue(*inputs_.OwnFactor));
        ownFactorText_ = QString::fromStdString(FormatValue(*inputs_.OwnFactor));
    }
    // A box that refuses its text stops the check, naming the box.
    for (const InputRow& row : InputTable) {
        const std::string& refusal = refusals_[At(row.input)];
        if (refusal.empty() || !row.IsInputFor(inputs_)) continue;
        const char* label = row.input == Input::Fcu ? code_->code().Strength().symbol : row.LabelFor(inputs_);
        stopReason_ = std::string(label) + ": " + refusal;
        shown_.reset();
        checked_.reset();
        return {std::nullopt, StopCause{CheckStop::OutOfRange, {}, {}, stopReason_.c_str()}};
    }
    // A code that takes no own factor leaves it out, as its greyed box says.
    DesignData checked = inputs_;
    if (code_->code().OwnFactor() == nullptr) checked.OwnFactor.reset();
    CheckOutcome outcome = code_->code().Check(checked);
    if (outcome.Stopped()) {
        shown_.reset();
        checked_.reset();
    } else {
        shown_ = outcome;
        sizes_ = FindPassingSizes(code_->code(), checked);
        checked_ = checked;
    }
    return outcome;
}

SavedCheck WindowState::Saved() const {
    DesignData inputs = inputs_;
    inputs.b = rectangularB();
    SavedCheck check = SavedCheckOf(inputs);
    check.code = code_->key;
    check.bars = bars_;
    // Each value in the unit its box shows it in.
    check.units = QString::fromUtf8(units_->key.data(), static_cast<qsizetype>(units_->key.size()));
    for (const InputRow& row : InputTable) {
        check.inputs[row.input] = FloatText(Convert(row.ValueIn(inputs), row.UnitIn(), BoxUnit(row.input))).toDouble();
    }
    check.strength = inputs_.FcuKind;
    check.ownFactor = ownFactorText_;
    return check;
}

void WindowState::Load(const SavedCheck& check) {
    // As the user would: a rectangular section while the sides are typed,
    // each as its box reads the file's text of it, then the ticks and the
    // case.
    SetCircular(false);
    inputs_.Comment = check.comment.toStdString();
    // A file's units are a system the program knows: the reader refuses others.
    const UnitSystem* system = FindUnitSystem(check.units.toStdString());
    units_ = system ? system : &OwnUnits;
    for (const InputRow& row : InputTable) {
        SetTyped(row.input, ReadBox(FloatText(check.inputs[row.input])).value, BoxUnit(row.input));
        refusals_[At(row.input)].clear();
    }
    typedKind_ = inputs_.FcuKind = check.strength;
    bars_ = check.bars;
    inputs_.caseFactor = check.caseFactor;
    inputs_.element = check.element;
    SetOwnFactor(check.ownFactor);
    SetCircular(check.circular);
    inputs_.CaseIdx = static_cast<std::int16_t>(check.caseNumber - 1);
    // A file's code is one the program knows: the reader refuses others.
    const CodeChoice* choice = CodeWithKey(check.code.toStdString());
    SetCode(choice ? *choice : DefaultCode());
}

}  // namespace punchcheck
