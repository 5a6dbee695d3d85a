/*
 * Turns numbered templates and constants into the design basis's text; arguments go in as they
 * are, without a second scan for marks.
 */
#include "calc/basis_text.h"

#include <array>
#include <cstdio>

namespace punchcheck {

std::string FilledIn(std::string_view text, const std::vector<std::string>& args) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && isDigit(text[i + 1])) {
            std::size_t n = static_cast<std::size_t>(text[i + 1] - '0');
            std::size_t digits = 1;
            // Two digits are taken wherever they stand, so %10 is the tenth argument, never the
            // first followed by a 0.
            if (i + 2 < text.size() && isDigit(text[i + 2])) {
                n = n * 10 + static_cast<std::size_t>(text[i + 2] - '0');
                digits = 2;
            }
            if (n >= 1 && n <= args.size()) {
                filled += args[n - 1];
                // Lands on the mark's last digit; the loop's ++i then steps past it.
                i += digits;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

std::string BasisNumber(double value) {
    std::array<char, 32> text{};
    const int n = std::snprintf(text.data(), text.size(), "%.6g", value);
    return {text.data(), static_cast<std::size_t>(n)};
}

}  // namespace punchcheck
