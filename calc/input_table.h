#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "calc/design_data.h"

namespace punchcheck {

// The eight numbers a check reads, in the order the window lists them.
enum class Input : std::uint8_t { Fy, Fcu, W, Q, d, As, a, b };
inline constexpr std::size_t InputCount = 8;

// One input as every view names it: its key, its symbol, its unit, and
// where the design record holds it.
struct InputRow {
    Input input;
    const char* key;    // "Fcu": the saved file's and the batch's name of it
    const char* label;  // "Fcu": its symbol, as the window writes it before " = "
    const char* unit;   // "N/mm2", in the window's units
    float DesignData::*value;
    // Its symbol for a circular column: a is then the diameter D, and b,
    // which follows D, is named by none (nullptr).
    const char* circularLabel;

    float ValueIn(const DesignData& data) const { return data.*value; }
    // The symbol the column's shape gives it; nullptr where it has none.
    const char* LabelFor(const DesignData& data) const { return data.Circular ? circularLabel : label; }
};

inline constexpr std::array<InputRow, InputCount> InputTable = {{
    {Input::Fy, "Fy", "Fy", "N/mm2", &DesignData::Fy, "Fy"},
    {Input::Fcu, "Fcu", "Fcu", "N/mm2", &DesignData::Fcu, "Fcu"},
    {Input::W, "W", "W", "ton/m2", &DesignData::W, "W"},
    {Input::Q, "Q", "Q", "tons", &DesignData::Q, "Q"},
    {Input::d, "d", "d", "cm", &DesignData::d, "d"},
    {Input::As, "As", "As", "cm2/m", &DesignData::As, "As"},
    {Input::a, "a", "a", "cm", &DesignData::a, "D"},
    {Input::b, "b", "b", "cm", &DesignData::b, nullptr},
}};
static_assert([] {
    for (std::size_t i = 0; i < InputCount; ++i) {
        if (static_cast<std::size_t>(InputTable[i].input) != i) return false;
    }
    return true;
}(), "InputTable lists the inputs in the order of Input");

inline const InputRow& RowOf(Input input) { return InputTable[static_cast<std::size_t>(input)]; }

// A set of inputs: those a code uses, or those a stop finds at fault.
class InputSet {
public:
    constexpr InputSet() = default;
    static constexpr InputSet All() { return InputSet((1u << InputCount) - 1); }

    constexpr void Add(Input input) { bits_ |= Bit(input); }
    constexpr void Remove(Input input) { bits_ &= static_cast<std::uint16_t>(~Bit(input)); }
    constexpr bool Has(Input input) const { return (bits_ & Bit(input)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }

    constexpr bool operator==(const InputSet&) const = default;

private:
    constexpr explicit InputSet(unsigned bits) : bits_(static_cast<std::uint16_t>(bits)) {}
    static constexpr std::uint16_t Bit(Input input) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(input));
    }
    std::uint16_t bits_ = 0;
};

}  // namespace punchcheck
