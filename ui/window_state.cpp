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

void WindowState::SetInput(Input input, float value) {
    inputs_.*RowOf(input).value = value;
    FollowShape(inputs_);
    ForgetVerdict();
}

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
        FollowShape(inputs_);
    } else {
        inputs_.b = savedB_;
    }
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
    inputs_.As = steel;
    ForgetVerdict();
    return true;
}

CheckOutcome WindowState::Check() {
    inputs_ = InputsAsShown(inputs_);
    // The own factor's box shows it as the check takes it, as every box does.
    if (inputs_.OwnFactor && !std::isnan(*inputs_.OwnFactor)) {
        ownFactorText_ = QString::fromStdString(FormatValue(*inputs_.OwnFactor));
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
    check.ownFactor = ownFactorText_;
    return check;
}

void WindowState::Load(const SavedCheck& check) {
    // As the user would: a rectangular section while the sides are typed,
    // each as its box reads the file's text of it, then the ticks and the
    // case.
    SetCircular(false);
    inputs_.Comment = check.comment.toStdString();
    for (const InputRow& row : InputTable) {
        SetInput(row.input, static_cast<float>(ReadBox(FloatText(check.inputs[row.input])).value));
    }
    bars_ = check.bars;
    inputs_.caseFactor = check.caseFactor;
    SetOwnFactor(check.ownFactor);
    SetCircular(check.circular);
    inputs_.CaseIdx = static_cast<std::int16_t>(check.caseNumber - 1);
    // A file's code is one the program knows: the reader refuses others.
    const CodeChoice* choice = CodeWithKey(check.code.toStdString());
    SetCode(choice ? *choice : DefaultCode());
}

}  // namespace punchcheck
