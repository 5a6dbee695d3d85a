/*
 * Pairs counts and bar areas by index: two T10 and one T12 give 2.70.
 */
#include "calc/steel_area.h"

#include "calc/number_text.h"

namespace punchcheck {

float SteelFromBars(const BarCounts& counts) {
    double sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) sum += counts[i] * Bars[i].area;
    return Trunc2(static_cast<float>(sum));
}

}  // namespace punchcheck
