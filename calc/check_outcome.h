#pragma once

#include <variant>

namespace punchcheck {

// Why a check stopped before its verdict.
enum class CheckStop {
    ZeroValue,   // an input is zero
    OutOfRange,  // an input is negative or not a number a float holds, or a result overflowed
};

// The results of a check that reached its verdict.
struct CheckResults {
    float A = 0;      // area inside the perimeter, m2
    float K = 1;      // the case factor the check used: 1 when none was applied
    float Qnet = 0;   // net punching load, tons
    float V = 0;      // punching stress, N/mm2, cut to hundredths
    float Vc = 0;     // critical punching stress, N/mm2, cut to hundredths
    bool factorApplied = false;
    bool passes = false;  // Vc >= V: equal stresses pass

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
