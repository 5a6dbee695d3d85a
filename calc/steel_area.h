#pragma once

#include <array>
#include <cstddef>

namespace punchcheck {

// One bar diameter of the bar-count boxes.
struct BarRow {
    int diameter;     // mm: the window's caption above its box
    double area;      // of one bar, cm2: pi d^2 / 4 with d in cm, to three decimals
    const char* key;  // "T10": the window's box and the saved file's name of its count
};

// The bar diameters, in the order the boxes stand, are read and are summed.
// Adding one is its row here and its place in the window's layout.
inline constexpr std::size_t BarCount = 8;
inline constexpr std::array<BarRow, BarCount> Bars = {{
    {10, 0.785, "T10"},
    {12, 1.131, "T12"},
    {14, 1.539, "T14"},
    {16, 2.011, "T16"},
    {20, 3.142, "T20"},
    {25, 4.909, "T25"},
    {30, 7.069, "T30"},
    {32, 8.042, "T32"},
}};

// The number of bars of each diameter in one metre, in the order of Bars.
using BarCounts = std::array<double, BarCount>;

// Steel area in cm2 per metre width from the number of bars of each diameter
// in one metre: the sum in double precision from 10 mm up, stored as a float
// and cut down to hundredths. Counts may be fractional or negative.
float SteelFromBars(const BarCounts& counts);

}  // namespace punchcheck
