#pragma once

#include <array>
#include <string>

#include "calc/design_data.h"

namespace punchcheck {

// One column position. Lengths in cm: side a runs vertically, side b
// horizontally, d is the slab's effective depth. The critical perimeter lies
// 1.5 d outside the column faces and stops at free edges and openings.
struct CaseRow {
    const char* Position;                               // where the column stands, in words
    double (*Perimeter)(double a, double b, double d);  // u, cm
    const char* PerimeterFormula;                       // u as the engineer writes it
    double (*Area)(double a, double b, double d);       // Ac inside the perimeter, cm2
    const char* AreaFormula;                            // Ac as the engineer writes it
    double Factor;                                      // K when the case factor is applied
};

inline constexpr int CaseCount = 11;

// Indexed by CaseIdx 0..10 (Case 1 .. Case 11).
extern const std::array<CaseRow, CaseCount> CaseTable;

// P = 10 u (cm to mm) for data.CaseIdx; an index outside 0..10 gives 0.
float PerimeterOf(const DesignData& data);
// Stores PerimeterOf(data) in data.P.
void CalcPerimeter(DesignData& data);

// The case picture to show: 0..10 rectangular, 11..21 circular.
int PictureNumber(int caseIdx, bool circular);

// "Case" followed by the plain number text of the case's number: "Case 1".
std::string CaseCaption(int caseIdx);

}  // namespace punchcheck
