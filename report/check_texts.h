#pragma once

#include "calc/punching_check.h"

namespace punchcheck {

// What the user is told of a check, in the window and in the batch's messages.

// The message of a stopped check, shown under the title StopTitle.
inline const char* StopMessage(CheckStop stop) {
    return stop == CheckStop::ZeroValue ? "Zero value not accepted !!" : "Value out of range !!";
}
inline constexpr const char* StopTitle = "Attention";

// The verdict as the window shows it: "OK " with its trailing blank, or "NOT OK".
inline const char* VerdictText(const CheckResults& results) { return results.passes ? "OK " : "NOT OK"; }

}  // namespace punchcheck
