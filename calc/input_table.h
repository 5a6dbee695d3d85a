#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "calc/design_data.h"
#include "calc/result_fields.h"
#include "calc/units.h"

namespace punchcheck {

// The numbers a check reads, in the order the window lists them. Adding
// one is its name here and its row in InputTable, then its use in the
// formulas: the window, the saved file, the batch, the stops and their
// notes read the table.
enum class Input : std::uint8_t { Fy, Fcu, W, Q, d, As, a, b, Lx, Ly };
inline constexpr std::size_t InputCount = 10;

// The values an input may hold whatever the code, both ends included: a
// value outside them stops every check that uses the input. Whether it
// may be zero is the code's to say: its zero stop tests the inputs it
// uses (DesignCode::WhyUnused).
struct InputLimits {
    float least;
    float most;

    // NaN lies within no limits.
    constexpr bool Holds(float x) const { return x >= least && x <= most; }
};

// A strength, a load or a size: never negative, and no larger than the
// program's floats hold.
inline constexpr InputLimits NotNegative{0, std::numeric_limits<float>::max()};

// How the page writes an input's value: as a plain number (" 17.5",
// NumText's) or with two decimals ("17.50").
enum class PageNumber : std::uint8_t { Plain, TwoDecimals };

// One input as every view names it: its key, its symbol and words, what
// kind of quantity it is, where the design record holds it and the values
// it may hold.
struct InputRow {
    Input input;
    const char* key;    // "Fcu": the saved file's and the batch's name of it
    const char* label;  // "Fcu": its symbol, as the window writes it before " = "
    // The page's words for it: "Caracteristic concret streingth". The
    // page's rows of an EN 1992-1-1 check word some inputs their own way.
    const char* description;
    // What it stands for, which gives its kind and the unit each unit
    // system shows it in: N/mm2 for a stress (calc/units.h).
    UnitRole role;
    float DesignData::*value;
    // The page's text before its value in its own row: "Fcu =  ". nullptr
    // for the column's sides, which share the row of its size, each written
    // as its symbol and "=": "Size  (b= 20 X a= 40) Cm", "Size (D= 40) Cm";
    // and for a pad's, which share a footing's row "Pad  (Lx= 260 X Ly= 260) Cm".
    const char* pageLabel;
    PageNumber pageNumber;
    InputLimits limits = NotNegative;
    // For a circular column: its symbol and the page's words where they are
    // others (a is then the diameter D); nullptr where they stay.
    const char* circularLabel = nullptr;
    const char* circularDescription = nullptr;
    // For a circular column: the input whose value it takes, which makes it
    // no input of its own (b takes the diameter a); nullptr for one that
    // stays an input.
    float DesignData::*follows = nullptr;
    // What it stands for under a pad footing, where that is another thing
    // (W is the ground pressure pushing up); nullptr where it stays.
    const char* footingDescription = nullptr;
    // Only a pad footing has it: a slab's check leaves it out.
    bool footingOnly = false;

    constexpr float ValueIn(const DesignData& data) const { return data.*value; }
    constexpr Kind KindOf() const { return RowOf(role).kind; }
    // The unit the system shows it in, and that unit's own spelling: "cm".
    constexpr Unit UnitIn(const UnitSystem& system = OwnUnits) const { return UnitFor(system, role); }
    constexpr std::string_view UnitWord(const UnitSystem& system = OwnUnits) const {
        return RowOf(UnitIn(system)).shown;
    }
    // Its unit as the window's caption beside its box and the page write it,
    // in their own spellings where they have them: "Cm" for a length in cm.
    constexpr const char* Caption(const UnitSystem& system = OwnUnits) const { return PageUnitText(role, system); }
    // Whether the column's shape makes it an input: b is none for a circular column.
    constexpr bool IsInputFor(const DesignData& data) const { return !(data.Circular && follows != nullptr); }
    // The symbol the column's shape gives it; nullptr where it is no input.
    constexpr const char* LabelFor(const DesignData& data) const {
        if (!IsInputFor(data)) return nullptr;
        return data.Circular && circularLabel != nullptr ? circularLabel : label;
    }
    // The words the element gives it: W under a footing is the ground's.
    constexpr const char* DescriptionFor(Element element) const {
        return element == Element::Footing && footingDescription != nullptr ? footingDescription : description;
    }
};

inline constexpr std::array<InputRow, InputCount> InputTable = {{
    {.input = Input::Fy, .key = "Fy", .label = "Fy", .description = "Yield stress of steel",
     .role = UnitRole::SteelStrength, .value = &DesignData::Fy, .pageLabel = "Fy =  ", .pageNumber = PageNumber::Plain},
    {.input = Input::Fcu, .key = "Fcu", .label = "Fcu", .description = "Caracteristic concret streingth",
     .role = UnitRole::Stress, .value = &DesignData::Fcu, .pageLabel = "Fcu =  ", .pageNumber = PageNumber::Plain},
    {.input = Input::W, .key = "W", .label = "W", .description = "Uniform ultimate load on slab",
     .role = UnitRole::SlabLoad, .value = &DesignData::W, .pageLabel = "W =  ", .pageNumber = PageNumber::TwoDecimals,
     .footingDescription = "Net upward ground pressure"},
    {.input = Input::Q, .key = "Q", .label = "Q", .description = "Ultimate load on Column", .role = UnitRole::Load,
     .value = &DesignData::Q, .pageLabel = "Q =  ", .pageNumber = PageNumber::TwoDecimals},
    {.input = Input::d, .key = "d", .label = "d", .description = "Active depth of slab", .role = UnitRole::Size,
     .value = &DesignData::d, .pageLabel = "d =  ", .pageNumber = PageNumber::Plain},
    {.input = Input::As, .key = "As", .label = "As", .description = "Steel area", .role = UnitRole::SteelArea,
     .value = &DesignData::As, .pageLabel = "As =  ", .pageNumber = PageNumber::TwoDecimals},
    {.input = Input::a, .key = "a", .label = "a", .description = "Column dimentions", .role = UnitRole::Size,
     .value = &DesignData::a, .pageLabel = nullptr, .pageNumber = PageNumber::Plain, .circularLabel = "D",
     .circularDescription = "Column diameter"},
    {.input = Input::b, .key = "b", .label = "b", .description = "Column dimentions", .role = UnitRole::Size,
     .value = &DesignData::b, .pageLabel = nullptr, .pageNumber = PageNumber::Plain, .follows = &DesignData::a},
    {.input = Input::Lx, .key = "Lx", .label = "Lx", .description = "Pad's side along b", .role = UnitRole::Size,
     .value = &DesignData::Lx, .pageLabel = nullptr, .pageNumber = PageNumber::Plain, .footingOnly = true},
    {.input = Input::Ly, .key = "Ly", .label = "Ly", .description = "Pad's side along a", .role = UnitRole::Size,
     .value = &DesignData::Ly, .pageLabel = nullptr, .pageNumber = PageNumber::Plain, .footingOnly = true},
}};
static_assert([] {
    for (std::size_t i = 0; i < InputCount; ++i) {
        if (static_cast<std::size_t>(InputTable[i].input) != i) return false;
    }
    return true;
}(), "InputTable lists the inputs in the order of Input");

constexpr const InputRow& RowOf(Input input) { return InputTable[static_cast<std::size_t>(input)]; }

// The inputs of a circular column that follow another take its value:
// b becomes the diameter a. A rectangular column's are left as they are.
constexpr void FollowShape(DesignData& data) {
    if (!data.Circular) return;
    for (const InputRow& row : InputTable) {
        if (row.follows != nullptr) data.*row.value = data.*row.follows;
    }
}

// One value for each input, as a record that is not the design record
// keeps them (a saved check keeps the file's doubles).
template <typename T>
struct InputValues {
    std::array<T, InputCount> values{};

    constexpr T& operator[](Input input) { return values[static_cast<std::size_t>(input)]; }
    constexpr const T& operator[](Input input) const { return values[static_cast<std::size_t>(input)]; }
    constexpr bool operator==(const InputValues&) const = default;
};

// A set of inputs: those a code uses, or those a stop finds at fault.
class InputSet {
public:
    constexpr InputSet() = default;
    static constexpr InputSet All() { return InputSet((1u << InputCount) - 1); }

    constexpr void Add(Input input) { bits_ |= Bit(input); }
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
static_assert(InputCount <= 16, "InputSet holds up to 16 inputs");

}  // namespace punchcheck
