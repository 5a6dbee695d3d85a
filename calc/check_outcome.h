#pragma once

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/input_table.h"

namespace punchcheck {

// Why a check stopped before its verdict.
enum class CheckStop {
    ZeroValue,   // an input is zero
    OutOfRange,  // an input is negative or not a number a float holds, or a result overflowed
    CaseNotCovered,       // the code's rules give no perimeter for this case or column shape
    StrengthNotInClasses, // the cube strength lies outside the code's strength classes
};

// A result as a stop names it: its symbol and unit as the page writes
// them, and the value it came to.
struct NamedResult {
    const char* label;  // "u0"
    const char* unit;   // "mm"
    double value;

    bool operator==(const NamedResult&) const = default;
};

// Why a check stopped, and what is at fault: the inputs that are zero or
// out of range, or the first result that went beyond what a float holds.
struct StopCause {
    CheckStop stop;
    InputSet inputs;
    std::optional<NamedResult> result;

    bool operator==(const StopCause&) const = default;
};

// The shear stress at the column face against its limit.
struct FaceCheck {
    float P0 = 0;    // length of the faces that carry load, mm
    float v0 = 0;    // N/mm2, cut to hundredths
    float vmax = 0;  // N/mm2, cut to hundredths
    bool passes = false;  // v0 <= vmax

    bool operator==(const FaceCheck&) const = default;
};

// One perimeter of the list, at x from the column faces.
struct PerimeterCheck {
    float x = 0;     // cm
    float P = 0;     // mm
    float A = 0;     // area inside it, m2
    float Qnet = 0;  // tons
    float V = 0;     // N/mm2, cut to hundredths
    // P and A are those of the closed perimeter all round the column, which
    // governs here in place of the case's own: its stress is the larger.
    bool allRoundGoverns = false;
    // The links it needs, cm2 of vertical legs round it: 0 where V <= Vc;
    // none where links are not permitted there (the slab must be deeper).
    std::optional<float> Asv;

    bool operator==(const PerimeterCheck&) const = default;
};

// The links EN 1992-1-1 asks for where vEd > vRd,c: every value is worked
// out even where links are not permitted, to show how far off the slab is.
struct En1992Links {
    bool permitted = false;  // the face holds (and, under the UK annex, vEd <= 2 vRd,c)
    float Asw = 0;           // cm2 of vertical legs on each link perimeter
    float uout = 0;          // mm: the perimeter at which no links are needed
    float rOut = 0;          // cm from the faces to uout
    float xLast = 0;         // cm from the faces: the outermost link perimeter stands within it
    float AswMinLeg = 0;     // cm2: the least area of one leg

    bool operator==(const En1992Links&) const = default;
};

// What EN 1992-1-1's check adds to the results.
struct En1992Detail {
    std::string_view strengthClass;  // "C32/40": the class the cube strength reaches
    float fck = 0;  // N/mm2, the class's
    float k = 0;    // the size factor
    float rho = 0;  // the steel ratio, per cent
    std::optional<En1992Links> links;  // none where vEd <= vRd,c

    bool operator==(const En1992Detail&) const = default;
};

// The results of a check that reached its verdict. A, Qnet and V are
// those of the first perimeter, the critical one.
struct CheckResults {
    float A = 0;      // area inside the perimeter, m2
    float K = 1;      // the case factor the check used: 1 when none was applied
    float Qnet = 0;   // net punching load, tons
    float V = 0;      // punching stress, N/mm2, cut to hundredths
    float Vc = 0;     // critical punching stress, N/mm2, cut to hundredths
    bool factorApplied = false;
    bool perimeterPasses = false;  // Vc >= V: equal stresses pass
    FaceCheck face;
    // From the first perimeter out to the first one that needs no links,
    // which is listed too; at most a code's longest list.
    std::vector<PerimeterCheck> perimeters;
    bool passes = false;  // the face and the first perimeter both pass
    // Under EN 1992-1-1: P is u1, K is beta, Qnet is beta VEd in tons, V is
    // vEd and Vc is vRd,c, none of them cut; A and the perimeter list stay
    // empty, and this holds the rest.
    std::optional<En1992Detail> en1992;

    bool operator==(const CheckResults&) const = default;
};

// What one check gives: the perimeter, which is known before any stop,
// then either why it stopped or its results and verdict.
class CheckOutcome {
public:
    // A check that stops where the code's rules give no perimeter (a case
    // they do not cover) has none, and neither has one whose perimeter no
    // float holds: the stop's cause names that perimeter, and no box shows it.
    CheckOutcome(std::optional<float> P, CheckStop stop) : CheckOutcome(P, StopCause{stop, {}, {}}) {}
    CheckOutcome(std::optional<float> P, const StopCause& cause)
        : P(P && std::isfinite(*P) ? P : std::nullopt), detail_(cause) {}
    // The results are moved in: their perimeter list is not copied.
    CheckOutcome(float P, CheckResults results) : P(P), detail_(std::move(results)) {}

    // Punching perimeter, mm: always there beside results.
    std::optional<float> P;

    bool Stopped() const { return std::holds_alternative<StopCause>(detail_); }
    // Only for a check that stopped.
    CheckStop Stop() const { return std::get<StopCause>(detail_).stop; }
    const StopCause& Cause() const { return std::get<StopCause>(detail_); }
    // Only for a check that reached its verdict.
    const CheckResults& Results() const { return std::get<CheckResults>(detail_); }

private:
    std::variant<StopCause, CheckResults> detail_;
};

}  // namespace punchcheck
