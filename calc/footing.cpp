/*
 * Works out a centred pad's plan geometry from the design record alone, keeping no state.
 */
#include "calc/footing.h"

#include <algorithm>
#include <numbers>

#include "calc/input_table.h"
#include "calc/number_text.h"
#include "calc/result_fields.h"

namespace punchcheck::footing {

bool CaseFits(const DesignData& data) { return data.CaseIdx == 0; }

double EdgeDistance(const DesignData& data) {
    // A circular column's b goes unread, so the result holds even before FollowShape sets it.
    const double b = data.Circular ? data.a : data.b;
    // Lx pairs with b, Ly with a: a 260 x 300 pad with b = 20, a = 40 gives min(120, 130) = 120.
    return std::min((static_cast<double>(data.Lx) - b) / 2, (static_cast<double>(data.Ly) - data.a) / 2);
}

double ColumnArea(const DesignData& data) {
    const double a = data.a;
    return data.Circular ? std::numbers::pi * a * a / 4 : a * data.b;
}

std::string PadRowText(const DesignData& data) {
    const InputRow& x = RowOf(Input::Lx);
    const InputRow& y = RowOf(Input::Ly);
    // One caption serves both sides, as Lx and Ly share UnitRole::Size.
    return std::string("Pad  (") + x.label + "=" + NumText(x.ValueIn(data)) + " X " + y.label + "=" +
           NumText(y.ValueIn(data)) + ") " + y.Caption();
}

}  // namespace punchcheck::footing
