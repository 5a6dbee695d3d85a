// The number texts on anything at all: any text read leniently, and as a
// length with a unit after it, and any double or float written out and
// read back.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "calc/quantity.h"

using namespace punchcheck;

namespace {

void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "property broken: %s (text \"%s\")\n", what, text.c_str());
    std::abort();
}

// "###0.00": an optional minus, digits, a point, two digits.
bool HasValueForm(const std::string& t) {
    std::size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0;
    const std::size_t digitsFrom = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == digitsFrom || i + 3 != t.size() || t[i] != '.') return false;
    return t[i + 1] >= '0' && t[i + 1] <= '9' && t[i + 2] >= '0' && t[i + 2] <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double read = ReadNumber(text);
    if (std::isnan(read)) Fail("ReadNumber gave NaN", std::string(text));

    // With a unit or without, a text reads as ReadNumber reads a plain
    // number; a refused one has no value.
    const QuantityReading length = ReadQuantity(text, UnitRole::Size, Unit::Centimetre);
    if (std::isnan(length.value)) Fail("ReadQuantity gave NaN", std::string(text));
    if (!length.refusal.empty() && (length.value != 0 || length.whole)) {
        Fail("a refused reading has a value", std::string(text));
    }
    const NumberReading plain = ReadNumberPart(text);
    if (plain.whole && (std::memcmp(&plain.value, &length.value, sizeof(double)) != 0 || !length.whole)) {
        Fail("a plain number reads otherwise as a length", std::string(text));
    }

    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        if (std::isfinite(x)) {
            const std::string shown = FormatValue(x);
            if (!HasValueForm(shown)) Fail("FormatValue is not ###0.00", shown);
            const double back = ReadNumber(shown);
            // To the bit: the check takes ShownValue in place of the text.
            const double asShown = ShownValue(x);
            if (std::memcmp(&back, &asShown, sizeof back) != 0) {
                Fail("ShownValue is not what FormatValue's text reads back as", shown);
            }
            // Half a hundredth, and the rounding of the decimal back to a double.
            const double allowed = 0.005 + std::fabs(x) * 0x1p-52;
            if (std::fabs(back - x) > allowed) Fail("FormatValue does not read back within half a hundredth", shown);
            const std::string perimeter = FormatPerimeter(x);
            if (perimeter.find_first_not_of("-0123456789") != std::string::npos || perimeter.empty()) {
                Fail("the perimeter format is not #####0", perimeter);
            }
        }
    }
    if (size >= sizeof(float)) {
        float f;
        std::memcpy(&f, data, sizeof f);
        if (std::isfinite(f)) {
            const std::string plain = NumText(f);
            if (plain.empty() || (plain[0] != ' ' && plain[0] != '-')) Fail("NumText has no sign place", plain);
            const float back = static_cast<float>(ReadNumber(plain));
            // Seven significant digits, and the smallest floats' own spacing.
            const float allowed = std::fmax(std::fabs(f) * 6e-7f, 2e-45f);
            if (std::fabs(back - f) > allowed) Fail("NumText does not read back to 7 digits", plain);
        }
    }
    return 0;
}
