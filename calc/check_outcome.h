#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <optional>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/input_table.h"
#include "calc/result_fields.h"

namespace punchcheck {

class DesignCode;

// Why a check stopped before its verdict.
enum class CheckStop {
    ZeroValue,   // an input is zero
    OutOfRange,  // an input is negative or not a number a float holds, or a result overflowed
    CaseNotCovered,       // the code's rules give no perimeter for this case or column shape
    StrengthNotInClasses, // the cube strength lies outside the code's strength classes
    OwnFactorRefused,     // the engineer's own factor is below 1 or no number
};

// A result as a stop names it: its symbol and unit as the page writes
// them, and the value it came to.
struct NamedResult {
    const char* label;  // "u0"
    FieldUnit unit;     // UnitRole::Perimeter: "mm"
    double value;

    bool operator==(const NamedResult&) const = default;
};

// Why a check stopped, and what is at fault: the inputs that are zero or
// out of range, or the first result that went beyond what a float holds;
// and the code's own words for why, where the kind of stop alone does not
// say it (a case its rules do not cover).
struct StopCause {
    CheckStop stop;
    InputSet inputs;
    std::optional<NamedResult> result;
    const char* reason = nullptr;

    bool operator==(const StopCause&) const = default;
};

// Whether a column needs shear links: none, links that are permitted, or
// links the code does not permit there (the slab must be deeper).
enum class LinkNeed { None, Needed, NotPermitted };

// How a check line names its stress and its limit.
struct CheckWords {
    const char* name;      // "Face"
    const char* stress;    // "v0"
    const char* limit;     // "vmax"
    FieldUnit unit;        // of both: UnitRole::Stress, "N/mm2"
    const char* holds;     // between them on the page's verdict line where the stress passes: " <= "
    const char* where;     // "at the column face"
};
inline constexpr CheckWords NoCheckWords = {"", "", "", "", " <= ", ""};

// One check of a stress against its limit: the face, the perimeter, or a
// further check.
struct CheckLine {
    const CheckWords* words = &NoCheckWords;
    double length = 0;  // of the faces or the perimeter the stress is on, mm
    double stress = 0;  // as the code holds it (BS 8110 cuts it to hundredths)
    double limit = 0;
    bool passes = false;  // stress <= limit, as the code compares them

    bool operator==(const CheckLine&) const = default;
};

// What the page's sketch draws round the column: BS 8110's critical
// perimeter, square at 1.5 d from the faces, or EN 1992-1-1's control
// perimeter with a quarter circle round each column corner it passes.
enum class SketchShape { Square, Rounded };
struct SketchPlan {
    SketchShape shape = SketchShape::Square;
    const char* distance = "1.5d";  // the chains' name of the distance from the faces
    bool perimeter = true;          // a perimeter is drawn at all
    // Of a column near an edge (cases 10 and 11): the perimeter all round
    // it counts, not the one out to the edge.
    bool allRound = false;

    bool operator==(const SketchPlan&) const = default;
};

// A cell of an outcome's table; a row may lack a value (the links where
// none are permitted).
struct TableCell {
    double value = 0;
    bool absent = false;

    bool operator==(const TableCell&) const = default;
};

// A table of results a row each (the perimeters), its columns described
// by the code.
struct ResultTable {
    std::span<const TableColumn> columns;
    std::vector<TableCell> cells;  // row by row

    std::size_t Rows() const { return columns.empty() ? 0 : cells.size() / columns.size(); }
    const TableCell& At(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
    TableCell& At(std::size_t row, std::size_t column) { return cells[row * columns.size() + column]; }
    // The same columns, by the code's own table, and the same cells.
    bool operator==(const ResultTable& other) const {
        return columns.data() == other.columns.data() && columns.size() == other.columns.size() &&
               cells == other.cells;
    }
    // Appends a row of empty cells and gives its number.
    std::size_t AddRow() {
        cells.resize(cells.size() + columns.size());
        return Rows() - 1;
    }
};

// A check's warnings, in the order every view lists them. Each is a text
// that lives as long as the program (a code's own words, or one made once
// and kept), so that a check keeps them without making copies.
class WarningTexts {
public:
    // The most a check gives: every warning of AddWarnings and one of the code's own.
    static constexpr std::size_t Capacity = 8;

    WarningTexts() = default;
    WarningTexts(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) push_back(text);
    }

    void push_back(std::string_view text) {
        if (size_ == Capacity) throw std::length_error("more warnings than a check gives");
        texts_[size_++] = text;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string_view* begin() const { return texts_.data(); }
    const std::string_view* end() const { return texts_.data() + size_; }
    const std::string_view& operator[](std::size_t i) const { return texts_[i]; }

    bool operator==(const WarningTexts& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::array<std::string_view, Capacity> texts_{};
    std::size_t size_ = 0;
};

// The most result fields a code may give.
inline constexpr std::size_t MaxResultFields = 24;

// The results of a check that reached its verdict, the same for every
// code: the values of its code's result fields, the check lines, the
// table, the links, the warnings and the sketch. The code that made them
// words their texts (the page's rows, the further lines).
struct CheckResults {
    const DesignCode* code = nullptr;
    bool passes = false;         // every check line passes
    bool factorApplied = false;  // the case factor was asked for and applied
    bool ownFactor = false;      // the engineer's own factor was applied in its place
    // Each field of the code's Fields(), in their order.
    std::array<double, MaxResultFields> values{};
    std::bitset<MaxResultFields> absent;  // the field's value is lacking: its absent text stands
    // The text of each field that is a word (NumberFormat::Word): "C32/40".
    std::array<std::string_view, MaxResultFields> words{};
    CheckLine face;       // the stress at the column face
    CheckLine perimeter;  // the first, critical, perimeter
    ResultTable table;    // no columns where the code lists none
    LinkNeed links = LinkNeed::None;
    WarningTexts warnings;  // none of them changes the verdict
    SketchPlan sketch;

    // The value of the code's field with this key; 0 where there is none.
    double Value(std::string_view key) const;
    // Where the code's field with this key stands; MaxResultFields where none.
    std::size_t FieldIndex(std::string_view key) const;

    bool operator==(const CheckResults&) const = default;
};

// What one check gives: the perimeter, which is known before any stop,
// then either why it stopped or its results and verdict.
class CheckOutcome {
public:
    // `reason`: the code's own words for why it stopped, where the kind of
    // stop alone does not say it; none where the program's words for the
    // kind say it all. A check that stops where the code's rules give no
    // perimeter (a case they do not cover) has none, and neither has one
    // whose perimeter no float holds: the stop's cause names that
    // perimeter, and no box shows it.
    CheckOutcome(std::optional<float> P, CheckStop stop, const char* reason = nullptr)
        : CheckOutcome(P, StopCause{stop, {}, {}, reason}) {}
    CheckOutcome(std::optional<float> P, const StopCause& cause)
        : P(P && std::isfinite(*P) ? P : std::nullopt), detail_(cause) {}
    // The results are moved in: their table is not copied.
    CheckOutcome(float P, CheckResults&& results) : P(P), detail_(std::move(results)) {}

    // Punching perimeter, mm: always there beside results.
    std::optional<float> P;

    bool Stopped() const { return std::holds_alternative<StopCause>(detail_); }
    // Only for a check that stopped.
    CheckStop Stop() const { return std::get<StopCause>(detail_).stop; }
    const StopCause& Cause() const { return std::get<StopCause>(detail_); }
    const char* StopReason() const { return std::get<StopCause>(detail_).reason; }
    // Only for a check that reached its verdict.
    const CheckResults& Results() const { return std::get<CheckResults>(detail_); }

private:
    std::variant<StopCause, CheckResults> detail_;
};

}  // namespace punchcheck
