/*
 * Finds concrete classes by strength or by name, and reads, prints and converts strengths. The
 * step between cube and cylinder goes through ClassReached: a strength drops to the class it
 * reaches, and that class's other strength is taken, so a value between two classes does not
 * survive the way there and back. Strengths are compared with the classes in StrengthUnit; Convert
 * stands wherever another unit comes in or goes out.
 */
#include "calc/concrete_strength.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "calc/basis_text.h"
#include "calc/number_text.h"

namespace punchcheck {

namespace {

// Each class is stronger than the one before in both kinds, so that a
// strength reaches one class only and a class's two strengths stand for
// each other.
constexpr bool ClassesRise() {
    for (std::size_t i = 1; i < StrengthClasses.size(); ++i) {
        if (!(StrengthClasses[i].fck > StrengthClasses[i - 1].fck) ||
            !(StrengthClasses[i].cube > StrengthClasses[i - 1].cube)) {
            return false;
        }
    }
    return true;
}
static_assert(ClassesRise(), "a strength class no stronger than the one before it");

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const StrengthClass* ClassReached(double strength, StrengthKind kind) {
    if (!StrengthAccepted(strength, kind)) return nullptr;
    // The first class is taken without a comparison, so anything below it must have been refused
    // above. The walk then stops at the last class not above the strength: between cube strengths
    // of 40 and 45, 42 reaches the 40.
    const auto* reached = StrengthClasses.begin();
    while (reached + 1 != StrengthClasses.end() && strength >= StrengthIn(reached[1], kind)) ++reached;
    return reached;
}

std::optional<double> StrengthAs(double strength, StrengthKind from, StrengthKind to) {
    // Of one kind, the strength stands for itself: no class need be found.
    if (from == to) return StrengthAccepted(strength, from) ? std::optional(strength) : std::nullopt;
    const StrengthClass* reached = ClassReached(strength, from);
    if (reached == nullptr) return std::nullopt;
    return StrengthIn(*reached, to);
}

double StrengthAsShown(double value, Unit unit, StrengthKind kind) {
    const std::string shown = FormatInBox(value, unit);
    // A class's strength rounded for the box could convert back to slightly less and reach the
    // class below. Comparing the shown texts instead gives back the class's exact strength.
    for (const StrengthClass& c : StrengthClasses) {
        if (FormatInBox(Convert(StrengthIn(c, kind), StrengthUnit, unit), unit) == shown) return StrengthIn(c, kind);
    }
    // No class shows as this text, so the number as shown counts, not the unrounded value behind
    // it.
    return Convert(ShownInBox(value, unit), unit, StrengthUnit);
}

std::string StrengthText(double strength, const UnitSystem& system) {
    const Unit unit = UnitFor(system, UnitRole::Stress);
    std::string number = unit == StrengthUnit ? NumText(static_cast<float>(strength))
                                              : FormatInBox(Convert(strength, StrengthUnit, unit), unit);
    // NumText's leading blank of a value not below 0.
    if (number.front() == ' ') number.erase(0, 1);
    return number + " " + std::string(RowOf(unit).shown);
}

const StrengthClass* FindStrengthClass(std::string_view name) {
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    // Both ranges are given with their ends, so the lengths must match too: "c32/40" finds C32/40,
    // but "C32" does not.
    const auto* found = std::find_if(StrengthClasses.begin(), StrengthClasses.end(), [&](const StrengthClass& c) {
        return std::equal(name.begin(), name.end(), c.name, c.name + std::char_traits<char>::length(c.name),
                          [](char x, char y) { return LowerCase(x) == LowerCase(y); });
    });
    return found == StrengthClasses.end() ? nullptr : found;
}

const StrengthName* FindStrengthName(std::string_view name) {
    // Ignores case as FindStrengthClass does but trims no blanks, so the caller must pass the bare
    // name.
    const auto* found = std::find_if(StrengthNames.begin(), StrengthNames.end(), [&](const StrengthName& s) {
        return std::equal(name.begin(), name.end(), s.name, s.name + std::char_traits<char>::length(s.name),
                          [](char x, char y) { return LowerCase(x) == LowerCase(y); });
    });
    return found == StrengthNames.end() ? nullptr : found;
}

const char* StrengthRangeReason(std::string_view symbol, StrengthKind kind) {
    // Made once for each box and kind, and kept: a stop holds its reason
    // as a pointer.
    static std::mutex guard;
    // The key owns a copy of the symbol, so the caller's text need not last. Entries are never
    // erased and a map's nodes do not move, which keeps the pointers given out good.
    static std::map<std::pair<std::string, StrengthKind>, std::string> reasons;
    const std::lock_guard<std::mutex> lock(guard);
    std::string& reason = reasons[{std::string(symbol), kind}];
    // A new key starts with an empty text, so empty means not made yet. A finished text is not
    // written again, as that could invalidate a pointer a stop still holds.
    if (reason.empty()) {
        reason = FilledIn("%1 must lie within the strength classes, from %2 to %3 %4 (%5 to %6).",
                          {std::string(symbol), BasisNumber(LeastStrength(kind)), BasisNumber(MostStrength(kind)),
                           std::string(RowOf(StrengthUnit).shown), StrengthClasses.front().name,
                           StrengthClasses.back().name});
    }
    return reason.c_str();
}

QuantityReading ReadStrength(std::string_view text, StrengthKind kind, Unit into) {
    // A class name stands for two strengths, and `kind` picks one: "C32/40" gives 40 for a cube
    // and 32 for a cylinder, then converted to `into`. Text that names no class is read as a plain
    // stress.
    if (const StrengthClass* named = FindStrengthClass(text)) {
        return {Convert(StrengthIn(*named, kind), StrengthUnit, into), true, {}};
    }
    return ReadQuantity(text, UnitRole::Stress, into);
}

}  // namespace punchcheck
