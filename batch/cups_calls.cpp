// punchcheck-batch-cups: the print calls of the page program, with libcups
// behind them. The page program loads it for --print only, so that a run
// with --pdf loads neither libcups nor the libraries it brings.
#include "platform/cups_job.h"

extern "C" __attribute__((visibility("default"))) const punchcheck::CupsCalls* punchcheck_cups_calls() {
    static constexpr punchcheck::CupsCalls calls{punchcheck::FindCupsDestination, punchcheck::SubmitCupsPdf};
    return &calls;
}
