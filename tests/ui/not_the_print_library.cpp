// A shared object that loads but is not the print library: it has no entry
// point of it, for the window's test of a print library that cannot be used.
extern "C" __attribute__((visibility("default"))) int punchcheck_something_else() { return 0; }
