#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/check_outcome.h"
#include "calc/code_choices.h"
#include "calc/design_data.h"
#include "calc/input_table.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/steel_area.h"
#include "calc/units.h"

namespace punchcheck {

struct SavedCheck;

// Everything the window holds, with no widget in it: the inputs, the bar
// counts, the code, the unit system and the last check. The window draws
// its widgets from this and writes each user action into it; no widget
// keeps a value of its own.
class WindowState {
public:
    const DesignData& inputs() const { return inputs_; }
    // The rectangular side b: the one the section had before it became
    // circular, while it is circular, and b itself otherwise.
    float rectangularB() const { return inputs_.Circular ? savedB_ : inputs_.b; }
    // The texts of the bar-count boxes, in the order of Bars: an empty box
    // stays empty in a saved check.
    const std::array<QString, BarCount>& bars() const { return bars_; }
    const CodeChoice& code() const { return *code_; }
    // The chosen code's rules for the element the inputs stand on: the
    // code whose results a check gives.
    const DesignCode& elementCode() const { return code_->code().ForElement(inputs_.element); }
    const UnitSystem& units() const { return *units_; }
    // The own factor's box as typed, or as the last check showed it: empty
    // for none.
    const QString& ownFactorText() const { return ownFactorText_; }

    // The last check that reached its verdict: the results on screen, and
    // the least depth and steel that pass for its inputs. None after a
    // stop or before the first check.
    const std::optional<CheckOutcome>& shown() const { return shown_; }
    const PassingSizes& sizes() const { return sizes_; }
    // The inputs of the verdict on screen: none once an input, a tick, the
    // case or the code has changed, until the next check reaches one.
    const std::optional<DesignData>& verdictInputs() const { return checked_; }

    // An input as its box reads it, in the program's own units; a circular
    // column's b follows its diameter.
    void SetInput(Input input, float value);
    // An input typed in `unit`, kept as typed: changing the unit system or
    // the code and back shows it as it was. The strength is typed as the
    // chosen code's kind, and the record keeps it in that kind: each code
    // takes it in its own (WithStrengthIn) and names the class it went
    // through. A box's refusal of its text, or none: while any
    // box refuses its text the check stops with the refusal.
    void SetTyped(Input input, double value, Unit unit);
    void SetRefusal(Input input, std::string refusal);
    bool Refused(Input input) const { return !refusals_[static_cast<std::size_t>(input)].empty(); }
    // The unit system the boxes show the inputs in; the inputs convert.
    void SetUnits(const UnitSystem& system);
    // The unit of an input's box in the system, and the text it shows of
    // the input: its value in that unit with the unit's decimals, the
    // strength in the code's kind, which a strength typed as the other
    // stands for through its class.
    Unit BoxUnit(Input input) const { return RowOf(input).UnitIn(*units_); }
    std::string BoxText(Input input) const;
    // The strength class the strength typed reaches, where it reaches one.
    const StrengthClass* TypedClass() const;
    void SetComment(std::string comment) { inputs_.Comment = std::move(comment); }
    void SetCase(std::int16_t caseIdx);
    void SetCaseFactor(bool ticked);
    // The own factor's box: empty (blanks aside) for none, a number read
    // whole, or a text that is no number, which stops the check.
    void SetOwnFactor(const QString& text);
    // A circular section takes b from its diameter a and keeps the
    // rectangular b, which comes back when the section is rectangular again.
    void SetCircular(bool circular);
    void SetElement(Element element);
    void SetCode(const CodeChoice& choice);
    void SetBar(std::size_t bar, const QString& text) { bars_[bar] = text; }
    // Empties every bar count; true when one was not empty.
    bool ClearBars();
    // The steel area of the bar counts, taken as As when there is one:
    // true when it was taken.
    bool TakeSteelFromBars();

    // Rounds the inputs as their boxes will show them (two decimals) and
    // checks them to the code: a second check of what the boxes show gives
    // the same verdict.
    CheckOutcome Check();

    // What a saved check keeps, and the state set from one, unchecked: the
    // inputs as a box reads the file's text of each.
    SavedCheck Saved() const;
    void Load(const SavedCheck& check);

private:
    void ForgetVerdict() { checked_.reset(); }

    struct Typed {
        double value;
        Unit unit;
    };
    // The input as the record holds it: the typed value in the program's
    // own unit, the strength in the kind typed, each first rounded as its
    // box shows it where `asShown`.
    float Derived(Input input, bool asShown) const;
    void Derive(bool asShown);
    // The strength typed as its box shows it in the system's unit, in
    // StrengthUnit: a class's own where the box shows the class's
    // (StrengthAsShown).
    double TypedStrength() const;

    DesignData inputs_;
    float savedB_ = inputs_.b;
    std::array<Typed, InputCount> typed_ = [] {
        std::array<Typed, InputCount> typed{};
        const DesignData start;
        for (const InputRow& row : InputTable) typed[static_cast<std::size_t>(row.input)] = {row.ValueIn(start), row.UnitIn()};
        return typed;
    }();
    Typed savedTypedB_ = typed_[static_cast<std::size_t>(Input::b)];
    StrengthKind typedKind_ = StrengthKind::Cube;
    std::array<std::string, InputCount> refusals_;
    std::string stopReason_;  // the refusal a stopped check tells
    std::array<QString, BarCount> bars_;
    QString ownFactorText_;
    const CodeChoice* code_ = &DefaultCode();
    const UnitSystem* units_ = &OwnUnits;
    std::optional<CheckOutcome> shown_;
    PassingSizes sizes_;
    std::optional<DesignData> checked_;
};

// How the window reads a number box: as ReadNumber does, with a comma
// taken as the decimal point, since a keypad types one in many locales.
NumberReading ReadBox(const QString& text);

}  // namespace punchcheck
