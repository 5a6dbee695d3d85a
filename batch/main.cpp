// punchcheck-batch: checks every column of a floor's column schedule, read
// from CSV, as the window checks one, and writes a table of results, and
// on request the report pages.
#include "batch/batch_program.h"

int main(int argc, char* argv[]) { return punchcheck::BatchMain(argc, argv); }
