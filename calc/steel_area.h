#pragma once

#include <array>

namespace punchcheck {

// Bar diameters of the bar-count boxes, in the order they are read and summed.
inline constexpr std::array<int, 8> BarDiameters = {10, 12, 14, 16, 20, 25, 30, 32};

// Area of one bar of each diameter, cm2: pi d^2 / 4 with d in cm, to three decimals.
inline constexpr std::array<double, 8> BarAreas = {0.785, 1.131, 1.539, 2.011, 3.142, 4.909, 7.069, 8.042};

// Steel area in cm2 per metre width from the number of bars of each diameter
// in one metre: the sum in double precision from 10 mm up, stored as a float
// and cut down to hundredths. Counts may be fractional or negative.
float SteelFromBars(const std::array<double, 8>& counts);

}  // namespace punchcheck
