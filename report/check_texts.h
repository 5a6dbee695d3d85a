#pragma once

#include <optional>
#include <string>

#include "calc/check_outcome.h"
#include "calc/design_data.h"

namespace punchcheck {

// What the user is told of a check, in the window and in the batch's messages.

// The own factor's stop, which names the box.
inline constexpr const char* OwnFactorRefusedText = "The own factor must be a number of at least 1.";
// The own factor's name in the stop's note: "own factor = 0.8".
inline constexpr const char* OwnFactorName = "own factor";

// The message of a kind of stop, shown under the title StopTitle.
inline const char* StopMessage(CheckStop stop) {
    switch (stop) {
    case CheckStop::ZeroValue: return "Zero value not accepted !!";
    case CheckStop::OutOfRange: break;
    case CheckStop::CaseNotCovered: return "The design code gives no perimeter for this column.";
    case CheckStop::StrengthNotInClasses: return "Fcu lies outside the design code's strength classes.";
    case CheckStop::OwnFactorRefused: return OwnFactorRefusedText;
    }
    return "Value out of range !!";
}
// The message of a stopped check: the code's own reason where it gives one.
inline const char* StopMessage(const CheckOutcome& outcome) {
    return outcome.StopReason() ? outcome.StopReason() : StopMessage(outcome.Stop());
}
inline constexpr const char* StopTitle = "Attention";

// What a stop finds at fault, a line each, for the message's informative
// text: each input at fault with its symbol, its value and its unit
// ("W = 0 ton/m2"), or the result that went beyond what a float holds
// ("u0 = 3.8E+38 mm"), or the own factor refused ("own factor = 0.8",
// "own factor is not a number"). Empty where the stop names nothing (a case the
// code does not cover, whose message says it all).
std::string StopNote(const StopCause& cause, const DesignData& inputs);

// The verdict in each view's own words, which differ on purpose: the
// window's "OK " keeps its trailing blank, the page's line ends in "Not OK",
// and the batch's status column has neither.
struct VerdictWords {
    const char* window;
    const char* page;
    const char* batch;
};
inline constexpr VerdictWords PassWords = {"OK ", "OK", "OK"};
inline constexpr VerdictWords FailWords = {"NOT OK", "Not OK", "NOT OK"};
inline const VerdictWords& Verdict(bool passes) { return passes ? PassWords : FailWords; }

// The first perimeter's stress over its limit, as the batch's ratio column
// and a floor's summary give it: none where there is no limit to divide by.
inline std::optional<double> StressRatio(const CheckResults& results) {
    if (results.perimeter.limit <= 0) return std::nullopt;
    return results.perimeter.stress / results.perimeter.limit;
}

}  // namespace punchcheck
