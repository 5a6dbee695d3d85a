#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calc/check_outcome.h"

namespace punchcheck {

// How a result is written: "###0.00", the perimeter's "#####0", or a word
// ("C32/40") that is no number.
enum class FieldFormat { TwoDecimals, WholeNumber, Word };

// The unit of a result that is a plain number.
inline constexpr const char* PlainNumber = "factor";

// The part of the check a result belongs to: the punching perimeter that
// decides the verdict with the face, the column face, or the shear links.
enum class ResultCheck { Perimeter, Face, Links };

// One result a design code gives, as every view names and writes it: the
// window's box, the page's row, the batch's column and the design basis.
struct ResultField {
    const char* key;          // the batch's column and JSON key: "Qnet"
    const char* label;        // as the page writes it ahead of the value: "Qnet =  "
    const char* unit;         // "tons"; PlainNumber for a factor and "" for a word, which the page writes bare
    const char* description;  // the page's words for it: "Net load on punching perimeter"
    FieldFormat format;
    std::size_t columnWidth;  // the batch table's column, in characters
    // The value from an outcome; only a field known before any stop (the
    // perimeter) may be read from an outcome that stopped. Null for a word.
    double (*read)(const CheckOutcome& outcome);
    bool knownBeforeStop = false;
    ResultCheck check = ResultCheck::Perimeter;
    // For a result the outcome may lack (the links, where none are
    // permitted): whether it lacks it, and the words written in its place.
    // Null for a result always there.
    bool (*lacks)(const CheckOutcome& outcome) = nullptr;
    const char* absentText = nullptr;
    // A word's text from an outcome, for FieldFormat::Word alone.
    std::string_view (*word)(const CheckOutcome& outcome) = nullptr;
};

// Whether the outcome has no perimeter: the perimeter's field is then empty.
inline bool LacksPerimeter(const CheckOutcome& outcome) { return !outcome.P.has_value(); }

// The field's value in its format, or its absent text.
std::string FieldText(const ResultField& field, const CheckOutcome& outcome);

// The page's row of the field: its label, its value and its unit (none
// after an absent text).
std::string PageRowText(const ResultField& field, const CheckOutcome& outcome);

// FieldText written at `out`, which has MaxValueTextSize bytes of room;
// gives the text's end.
char* WriteFieldText(char* out, const ResultField& field, const CheckOutcome& outcome);

}  // namespace punchcheck
