#pragma once

#include <optional>
#include <variant>
#include <vector>

namespace punchcheck {

// Why a check stopped before its verdict.
enum class CheckStop {
    ZeroValue,   // an input is zero
    OutOfRange,  // an input is negative or not a number a float holds, or a result overflowed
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
    // The links it needs, cm2 of vertical legs round it: 0 where V <= Vc;
    // none where links are not permitted there (the slab must be deeper).
    std::optional<float> Asv;

    bool operator==(const PerimeterCheck&) const = default;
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

    bool operator==(const CheckResults&) const = default;
};

// What one check gives: the perimeter, which is known before any stop,
// then either why it stopped or its results and verdict.
class CheckOutcome {
public:
    CheckOutcome(float P, CheckStop stop) : P(P), detail_(stop) {}
    CheckOutcome(float P, const CheckResults& results) : P(P), detail_(results) {}

    float P;  // punching perimeter, mm

    bool Stopped() const { return std::holds_alternative<CheckStop>(detail_); }
    // Only for a check that stopped.
    CheckStop Stop() const { return std::get<CheckStop>(detail_); }
    // Only for a check that reached its verdict.
    const CheckResults& Results() const { return std::get<CheckResults>(detail_); }

private:
    std::variant<CheckStop, CheckResults> detail_;
};

}  // namespace punchcheck
