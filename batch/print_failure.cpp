#include "batch/print_failure.h"

#include "report/print_report.h"

namespace punchcheck {

std::string PrintFailureMessage(std::string_view reason) {
    std::string message = PrintFailure;
    if (reason.empty()) return message;
    message += ' ';
    const std::size_t first = message.size();
    message += reason;
    // The reasons are ASCII at their start ("there is no default printer",
    // "cannot reach the print service at ..."): no locale decides the case.
    if (message[first] >= 'a' && message[first] <= 'z') message[first] = static_cast<char>(message[first] - 'a' + 'A');
    const char last = message.back();
    if (last != '.' && last != '!' && last != '?') message += '.';
    return message;
}

}  // namespace punchcheck
