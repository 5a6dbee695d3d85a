#pragma once

#include <sstream>
#include <string>

// A column schedule of `rows` rows that varies like a real floor: every
// case, rectangular and circular, with and without the factor, most
// columns passing.
inline std::string MakeSchedule(long rows) {
    std::ostringstream csv;
    csv << "ID,Case,Fcu,Fy,W,Q,d,As,a,b,Circular,Factor\n";
    for (long i = 0; i < rows; ++i) {
        const long k = i % 997;
        csv << "C" << i << ',' << (k % 11 + 1) << ',' << 25 + k % 4 * 5 << ",420," << 1.5 + k % 3 * 0.5 << ','
            << 8 + k % 40 << ',' << 15 + k % 5 * 2.5 << ',' << 4 + k % 4 * 1.25 << ',' << 30 + k % 3 * 10 << ','
            << 20 + k % 2 * 15 << ',' << (k % 7 == 0 ? "yes" : "no") << ',' << (k % 2 ? "1" : "0") << '\n';
    }
    return csv.str();
}
