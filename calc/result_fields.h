#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calc/quantity.h"
#include "calc/units.h"

namespace punchcheck {

class CheckOutcome;

// The unit words of a result that is a plain number.
inline constexpr const char* PlainNumber = "factor";

// A result's unit: the one a unit system shows its role in, or, for a
// plain number, the words the views write for it: PlainNumber for a
// factor, "%" for a ratio in per cent, "" for a word, which the page
// writes bare. Its kind of quantity is its role's.
struct FieldUnit {
    UnitRole role = UnitRole::Number;
    const char* numberWords = PlainNumber;

    constexpr FieldUnit(UnitRole role) : role(role) {}  // NOLINT(google-explicit-constructor): a table's cell
    constexpr FieldUnit(const char* words) : numberWords(words) {}  // NOLINT(google-explicit-constructor)

    constexpr Kind KindOf() const { return RowOf(role).kind; }
    constexpr bool operator==(const FieldUnit& other) const {
        return role == other.role && std::string_view(numberWords) == std::string_view(other.numberWords);
    }
};

// The unit's words in the system: "tons" for a load in the program's own.
constexpr const char* UnitText(const FieldUnit& unit, const UnitSystem& system = OwnUnits) {
    // Every unit's words are a literal's, ended by a null.
    return unit.role == UnitRole::Number ? unit.numberWords : RowOf(UnitFor(system, unit.role)).shown.data();
}

// A value of the unit's role, measured in the program's own unit of that
// role, as the system shows it: "234.00" for a size of 23.4 cm in kN and
// mm. A plain number, and any value in the program's own units, is written
// as it stands.
std::string ValueText(double value, const FieldUnit& unit, const UnitSystem& system,
                      NumberFormat format = NumberFormat::TwoDecimals);
// The same, then a blank and the unit's words: "234.00 mm".
std::string ValueWithUnit(double value, const FieldUnit& unit, const UnitSystem& system,
                          NumberFormat format = NumberFormat::TwoDecimals);

// The part of the check a result belongs to: the punching perimeter that
// decides the verdict with the face, the column face, or the shear links.
enum class ResultCheck { Perimeter, Face, Links };

// The page's own spelling of a unit in its input rows: it has always
// written the program's cm as "Cm" and its cm2/m as "Cm2". Every other
// unit, and every unit of another system, as UnitText writes it.
constexpr const char* PageUnitText(UnitRole role, const UnitSystem& system = OwnUnits) {
    if (&system == &OwnUnits && role == UnitRole::Size) return "Cm";
    if (&system == &OwnUnits && role == UnitRole::SteelArea) return "Cm2";
    return UnitText(role, system);
}

// One result a design code gives, as every view names and writes it: the
// window's box, the page's row, the batch's column and the design basis.
// An outcome holds a value for each of its code's fields, in their order.
struct ResultField {
    const char* key;          // the batch's column and JSON key: "Qnet"
    const char* label;        // as the page writes it ahead of the value: "Qnet =  "
    FieldUnit unit;           // UnitRole::Load: "tons"
    const char* description;  // the page's words for it: "Net load on punching perimeter"
    NumberFormat format;
    std::size_t columnWidth;  // the batch table's column, in characters
    // The perimeter, the one result known before any stop: read from the
    // outcome itself, which a stopped check gives too.
    bool knownBeforeStop = false;
    ResultCheck check = ResultCheck::Perimeter;
    // The words written in place of a result the outcome may lack (the
    // links, where none are permitted).
    const char* absentText = "";
    // Whether the batch lists it and the design basis's table names it;
    // a result only the window or the page shows is not listed.
    bool listed = true;
};

// One column of an outcome's table (the perimeters), described as a result is.
struct TableColumn {
    const char* key;   // the JSON's key: "Qnet"
    const char* head;  // the page's and the panel's: "\u03a3 Asv"
    FieldUnit unit;    // UnitRole::Load: "tons"
    NumberFormat format;
    const char* absentText = "";  // in place of a value the row lacks
    bool shown = true;            // on the page and in the panel
    bool listed = true;           // in the JSON; a column neither lists is the code's own note
};

// The field's value in its format, or its absent text.
std::string FieldText(const ResultField& field, const CheckOutcome& outcome);

// The same in the unit the system shows the field's role in.
std::string FieldText(const ResultField& field, const CheckOutcome& outcome, const UnitSystem& system);

// The page's row of the field: its label, its value and its unit (none
// after an absent text).
std::string PageRowText(const ResultField& field, const CheckOutcome& outcome);

// FieldText written at `out`, which has MaxValueTextSize bytes of room;
// gives the text's end.
char* WriteFieldText(char* out, const ResultField& field, const CheckOutcome& outcome);

}  // namespace punchcheck
