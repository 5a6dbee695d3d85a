#pragma once

#include <stdexcept>

namespace punchcheck {

// A step that could not be done and that the user must hear of: a file
// that cannot be read or written, a printer that refuses a page, a command
// line the batch cannot follow. Its text is the reason in the user's words.
// It is thrown where the step fails and caught only where it is told: a
// message box in the window, standard error and the exit status in the
// batch. What a check or the schedule's reader finds in the user's numbers
// (a stopped check, a refused cell) is no failure: it comes back as a value.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace punchcheck
