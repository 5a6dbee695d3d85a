/*
 * Loads the print library from the program's own folder and asks its entry function for the table
 * of print calls, which is then kept for the rest of the run.
 */
#include "batch/loaded_cups.h"

#include <dlfcn.h>

#include <string>

#include "batch/own_folder.h"
#include "platform/printer.h"

namespace punchcheck {

namespace {

constexpr const char* CupsLibrary = "punchcheck-batch-cups.so";

}  // namespace

const CupsCalls& LoadedCups() {
    // Set only once a load has succeeded, so after a call that threw, the next one tries again.
    static const CupsCalls* calls = nullptr;
    if (calls) return *calls;
    const std::string path = OwnFolder() + "/" + CupsLibrary;
    // Kept loaded to the end: the job's calls run from it.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw PrinterError(std::string("the print library could not be loaded: ") + ::dlerror());
    using Entry = const CupsCalls* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(library, "punchcheck_cups_calls"));
    if (!entry) throw PrinterError(std::string("the print library could not be loaded: ") + ::dlerror());
    calls = entry();
    return *calls;
}

}  // namespace punchcheck
