// The text of a schedule's cells, on any bytes: what the batch writes of a
// name, an ID or a refused cell is valid UTF-8 once made so, a text that is
// valid UTF-8 already is left as it is, a code page's text read as UTF-8 is
// valid and holds U+FFFD only for a byte the code page leaves undefined,
// no text takes more than two columns a byte on a terminal, and what the
// table shows of it fits its room. The first byte picks the encoding; the
// rest is the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch/text_encoding.h"

using namespace punchcheck;

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto encoding = static_cast<InputEncoding>(data[0] % 3);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool valid = FirstInvalidUtf8(text) == std::string::npos;
    const std::string shown = ToUtf8(text, InputEncoding::Utf8);
    if (FirstInvalidUtf8(shown) != std::string::npos) Fail("ToUtf8 gave invalid UTF-8");
    if (valid && shown != text) Fail("ToUtf8 changed valid UTF-8");
    if (DisplayWidth(shown) > 2 * shown.size()) Fail("a display width beyond two columns a byte");
    const std::string terminal = TerminalText(shown, 12);
    if (DisplayWidth(terminal) > 12 || FirstInvalidUtf8(terminal) != std::string::npos) {
        Fail("a terminal's text wider than its room, or not UTF-8");
    }
    if (encoding != InputEncoding::Utf8) {
        // A code page's byte becomes U+FFFD only where it stands for nothing.
        const bool undefined = FirstUndefinedByte(text, encoding) != std::string::npos;
        const std::string read = ToUtf8(text, encoding);
        if (FirstInvalidUtf8(read) != std::string::npos) Fail("a code page read as invalid UTF-8");
        if ((read.find("\xEF\xBF\xBD") != std::string::npos) != undefined) {
            Fail("a replacement character where a code page's byte is defined, or none where it is not");
        }
    }
    return 0;
}
