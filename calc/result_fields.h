#pragma once

#include <cstddef>
#include <string>

namespace punchcheck {

class CheckOutcome;

// How a result is written: "###0.00", the perimeter's "#####0", or a word
// ("C32/40") that is no number.
enum class FieldFormat { TwoDecimals, WholeNumber, Word };

// What a result measures; its unit is the one it is shown in.
enum class Quantity { Force, Length, Stress, Pressure, Area, AreaPerWidth, Plain };

// The unit of a result that is a plain number.
inline constexpr const char* PlainNumber = "factor";

// The part of the check a result belongs to: the punching perimeter that
// decides the verdict with the face, the column face, or the shear links.
enum class ResultCheck { Perimeter, Face, Links };

// One result a design code gives, as every view names and writes it: the
// window's box, the page's row, the batch's column and the design basis.
// An outcome holds a value for each of its code's fields, in their order.
struct ResultField {
    const char* key;          // the batch's column and JSON key: "Qnet"
    const char* label;        // as the page writes it ahead of the value: "Qnet =  "
    const char* unit;         // "tons"; PlainNumber for a factor and "" for a word, which the page writes bare
    const char* description;  // the page's words for it: "Net load on punching perimeter"
    FieldFormat format;
    std::size_t columnWidth;  // the batch table's column, in characters
    Quantity kind = Quantity::Plain;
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
    const char* unit;  // "tons"
    FieldFormat format;
    Quantity kind = Quantity::Plain;
    const char* absentText = "";  // in place of a value the row lacks
    bool shown = true;            // on the page and in the panel
    bool listed = true;           // in the JSON; a column neither lists is the code's own note
};

// The field's value in its format, or its absent text.
std::string FieldText(const ResultField& field, const CheckOutcome& outcome);

// The page's row of the field: its label, its value and its unit (none
// after an absent text).
std::string PageRowText(const ResultField& field, const CheckOutcome& outcome);

// FieldText written at `out`, which has MaxValueTextSize bytes of room;
// gives the text's end.
char* WriteFieldText(char* out, const ResultField& field, const CheckOutcome& outcome);

}  // namespace punchcheck
