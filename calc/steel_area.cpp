/*
 * Sums bar counts times bar areas by index: five 16 mm bars, 10.055, give 10.05.
 */
#include "calc/steel_area.h"

#include "calc/number_text.h"

namespace punchcheck {

float SteelFromBars(const std::array<double, 8>& counts) {
    double sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) sum += counts[i] * BarAreas[i];
    return Trunc2(static_cast<float>(sum));
}

}  // namespace punchcheck
