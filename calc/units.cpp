/*
 * Converts values between units through the scales in the unit tables, and finds units and unit
 * systems from text. RowOf indexes those tables by enum value, so the static_asserts stop the
 * build when a row is misplaced or a system shows a role in a unit of another kind. SplitNamedUnit
 * only cuts text apart; its bracketed word is not checked against the units, which is FindUnit's
 * work.
 */
#include "calc/units.h"

#include <algorithm>
#include <utility>

namespace punchcheck {

namespace {

// Each table's rows stand in the order of its enum, so that RowOf finds a
// row by its number.
constexpr bool TablesInOrder() {
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        if (static_cast<std::size_t>(Kinds[i].kind) != i) return false;
    }
    for (std::size_t i = 0; i < Units.size(); ++i) {
        if (static_cast<std::size_t>(Units[i].unit) != i) return false;
    }
    for (std::size_t i = 0; i < UnitRoles.size(); ++i) {
        if (static_cast<std::size_t>(UnitRoles[i].role) != i) return false;
    }
    return true;
}
static_assert(TablesInOrder(), "a row of Kinds, Units or UnitRoles out of its enum's order");

// Every system shows each role in a unit of the role's kind, and a plain
// number is the only role without a unit.
constexpr bool SystemsMeasureTheirRoles() {
    for (const UnitSystem& system : UnitSystems) {
        for (const RoleRow& role : UnitRoles) {
            const Unit unit = UnitFor(system, role.role);
            if (!Measures(unit, role.kind) || (unit == Unit::Number) != (role.kind == Kind::Number)) return false;
        }
    }
    return true;
}
static_assert(SystemsMeasureTheirRoles(), "a unit system shows a role in a unit of another kind");

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerCase(x) == LowerCase(y); });
}

}  // namespace

double Convert(double x, Unit from, Unit to) {
    if (from == to) return x;
    const detail::UnitRatio r = detail::RatioOf(from, to);
    const double v = r.significands ? x * *r.significands : x;
    // A negative power divides, because 0.1 has no exact double: 175 mm into cm has power -1 and
    // gives 175 / 10 = 17.5.
    return r.power >= 0 ? v * detail::PowerOfTen(r.power) : v / detail::PowerOfTen(-r.power);
}

std::optional<Unit> FindUnit(std::string_view word) {
    // Unused word slots are empty, so an empty word would otherwise match the row of Unit::Number.
    if (word.empty()) return std::nullopt;
    for (const UnitRow& row : Units) {
        if (std::any_of(row.words.begin(), row.words.end(), [&](std::string_view w) { return SameWord(w, word); })) {
            return row.unit;
        }
    }
    return std::nullopt;
}

NamedUnit SplitNamedUnit(std::string_view text) {
    const auto trimmed = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        return t;
    };
    const std::string_view whole = trimmed(text);
    // The closing bracket must end the text, and rfind takes the last opening one: "As (req)
    // [cm2]" splits into "As (req)" and "cm2". Empty brackets give an empty word, not nullopt.
    for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'(', ')'}}) {
        if (whole.empty() || whole.back() != close) continue;
        const std::size_t at = whole.rfind(open);
        if (at == std::string_view::npos) continue;
        return {trimmed(whole.substr(0, at)), trimmed(whole.substr(at + 1, whole.size() - at - 2))};
    }
    return {whole, std::nullopt};
}

// Matches the key exactly, case included, unlike FindUnit. The pointer is into the static table,
// so the caller never frees it.
const UnitSystem* FindUnitSystem(std::string_view key) {
    const auto* found = std::find_if(UnitSystems.begin(), UnitSystems.end(),
                                     [&](const UnitSystem& system) { return system.key == key; });
    return found == UnitSystems.end() ? nullptr : found;
}

}  // namespace punchcheck
