/*
 * Turns quantities into text and typed text back into quantities. Writing converts the value to
 * the unit shown, then takes its decimals from a NumberFormat or from the unit's box. Reading
 * takes the leading number, looks up what follows it as a unit and converts from that. Mismatched
 * kinds in a caller's arguments throw, while a wrong unit in the typed text comes back as a
 * message.
 */
#include "calc/quantity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calc/number_text.h"

namespace punchcheck {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result points into the caller's characters; a text of blanks alone comes out empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The units the systems show the role in, each once, in the systems'
// order, as a refusal lists them: "t", "cm or mm", "t, kN or kip".
std::string UnitsOfRole(UnitRole role) {
    std::vector<Unit> units;
    for (const UnitSystem& system : UnitSystems) {
        const Unit unit = UnitFor(system, role);
        // The linear search keeps the order in which units are first met, which the list's wording
        // follows.
        if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
    }
    std::string list;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // With three units, i = 1 puts a comma and i = 2 the "or"; with two, i = 1 already puts
        // the "or".
        if (i > 0) list += i + 1 == units.size() ? " or " : ", ";
        list += RowOf(units[i]).words[0];
    }
    return list;
}

std::string Refusal(std::string_view text, UnitRole role) {
    std::string message = "\"";
    message.append(Trimmed(text)).append("\" is not ").append(RowOf(RowOf(role).kind).name);
    const std::string units = UnitsOfRole(role);
    if (!units.empty()) message.append(" (").append(units).append(")");
    return message;
}

}  // namespace

std::string FormatNumber(double x, NumberFormat format) {
    switch (format) {
    case NumberFormat::TwoDecimals: return FormatValue(x);
    case NumberFormat::WholeNumber: return FormatPerimeter(x);
    case NumberFormat::Word: break;
    }
    throw std::invalid_argument("a number written as a word");
}

// `out` needs MaxValueTextSize bytes of room, as the two writers it hands on to do.
char* WriteNumber(char* out, double x, NumberFormat format) {
    switch (format) {
    case NumberFormat::TwoDecimals: return WriteValue(out, x);
    case NumberFormat::WholeNumber: return WritePerimeter(out, x);
    case NumberFormat::Word: break;
    }
    throw std::invalid_argument("a number written as a word");
}

std::string FormatQuantity(const Quantity& q, Unit shownIn, NumberFormat format) {
    if (!Measures(shownIn, q.kind) || !Measures(q.unit, q.kind)) {
        throw std::invalid_argument("a quantity shown in a unit of another kind");
    }
    return FormatNumber(Convert(q.value, q.unit, shownIn), format);
}

std::string FormatQuantity(const Quantity& q, const UnitSystem& system, UnitRole role, NumberFormat format) {
    if (RowOf(role).kind != q.kind) throw std::invalid_argument("a quantity shown in the role of another kind");
    return FormatQuantity(q, UnitFor(system, role), format);
}

std::string FormatInBox(double x, Unit unit) {
    const int decimals = RowOf(unit).boxDecimals;
    // FormatValue also takes the values that are not finite, which to_chars would write as "inf"
    // or "nan".
    if (decimals == 2 || !std::isfinite(x)) return FormatValue(x);
    // No locale: to_chars always writes a point.
    std::array<char, MaxValueTextSize> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed, decimals);
    // At three decimals -0.0004 arrives here as "-0.000" and loses its sign below, while "-0.001"
    // keeps it.
    std::string shown(text.data(), written.ptr);
    // No minus sign on a value that rounds to zero, as FormatValue writes it.
    if (shown.front() == '-' && shown.find_first_not_of("-0.") == std::string::npos) shown.erase(0, 1);
    return shown;
}

double ShownInBox(double x, Unit unit) {
    return RowOf(unit).boxDecimals == 2 ? ShownValue(x) : ReadNumber(FormatInBox(x, unit));
}

QuantityReading ReadQuantity(std::string_view text, UnitRole role, Unit into) {
    const Kind kind = RowOf(role).kind;
    if (!Measures(into, kind)) throw std::invalid_argument("a quantity read into a unit of another kind");
    const LeadingNumber number = ReadLeadingNumber(text);
    // Without a number the end is 0, so this is the whole trimmed text: "abc" then gives 0 with
    // false, a blank text 0 with true.
    const std::string_view after = Trimmed(text.substr(number.end));
    // No number, or nothing after it: read as a plain number is.
    if (!number.found || after.empty()) return {number.value, after.empty(), {}};
    const std::optional<Unit> written = FindUnit(after);
    // An unknown unit and a known one of another kind are refused alike, and the number read is
    // dropped for 0.
    if (!written || !Measures(*written, kind)) return {0, false, Refusal(text, role)};
    return {Convert(number.value, *written, into), true, {}};
}

}  // namespace punchcheck
