#pragma once

#include <string>

#include "calc/design_data.h"

inline constexpr const char* VerdictOk = "OK ";
inline constexpr const char* VerdictNotOk = "NOT OK";

// What the user is told when the check stops, under the title "Attention".
inline constexpr const char* ZeroValueMessage = "Zero value not accepted !!";
inline constexpr const char* OutOfRangeMessage = "Value out of range !!";
inline constexpr const char* StopTitle = "Attention";

// What the check tells its caller as it runs; the window turns each into
// what the user sees. The check itself never opens a dialog.
class CheckDisplay {
public:
    virtual ~CheckDisplay() = default;
    // The new perimeter in whole millimetres, given as soon as it is known.
    virtual void ShowPerimeter(const std::string& text) = 0;
    // An input is zero: the check has stopped, the results are as they were.
    virtual void ZeroValueStop() = 0;
    // An input is negative or not a number a float can hold, or a result
    // overflowed: the check has stopped, the results are as they were.
    virtual void OutOfRangeStop() = 0;
    // "OK " or "NOT OK".
    virtual void ShowVerdict(const std::string& verdict) = 0;
};

// The punching check of data.CaseIdx: perimeter, enclosed area, case factor
// (when factorApplied), net punching load, punching stress, critical stress
// and verdict. P is always updated; the other results only when the check
// runs to its verdict.
void CalcCheck(DesignData& data, bool factorApplied, CheckDisplay& display);
