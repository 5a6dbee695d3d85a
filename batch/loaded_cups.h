#pragma once

namespace punchcheck {

struct CupsCalls;

// The print calls from punchcheck-batch-cups beside this program, loaded
// on the first call. Throws PrinterError with the reason when the library
// cannot be loaded; the run then prints nothing and says why.
const CupsCalls& LoadedCups();

}  // namespace punchcheck
