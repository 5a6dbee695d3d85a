#include "calc/punching_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/case_table.h"
#include "calc/number_text.h"

namespace {

// Design shear stress of concrete over the partial safety factor 1.25,
// held as a float as the stored results are.
const float ConcreteCoefficient = static_cast<float>(0.79 / 1.25);

// Critical punching stress vc, N/mm2:
//   vc = 0.79/1.25 (fcu/25)^(1/3) (100 As/(b d))^(1/3) (400/d)^(1/4)
// With As in cm2 per metre and d in cm, As/d is already the steel ratio in
// per cent; 40/d is 400 mm over d. fcu is taken as at most 40; the size
// term is never below 0.67, the floor for slabs without shear links.
double CriticalStress(const DesignData& data) {
    const double f = std::min(static_cast<double>(data.Fcu), 40.0);
    const double strengthTerm = std::cbrt(f / 25);
    const double steelTerm = std::cbrt(static_cast<double>(data.As) / data.d);
    const double sizeTerm = std::max(std::pow(40.0 / data.d, 0.25), 0.67);
    return static_cast<double>(ConcreteCoefficient) * strengthTerm * steelTerm * sizeTerm;
}

}  // namespace

void CalcCheck(DesignData& data, bool factorApplied, CheckDisplay& display) {
    CalcPerimeter(data);
    display.ShowPerimeter(FormatPerimeter(data.P));

    const std::array<float, 8> inputs = {data.Fy, data.Fcu, data.W, data.Q, data.d, data.As, data.a, data.b};
    if (std::any_of(inputs.begin(), inputs.end(), [](float x) { return x == 0; })) {
        display.ZeroValueStop();
        return;
    }
    const bool inputOutOfRange = std::any_of(inputs.begin(), inputs.end(),
                                             [](float x) { return x < 0 || !std::isfinite(x); });
    if (inputOutOfRange || data.CaseIdx < 0 || data.CaseIdx >= CaseCount) {
        display.OutOfRangeStop();
        return;
    }

    // The results are worked out aside and stored together, so that a
    // stop leaves every one of them as the last full check left it.
    const CaseRow& row = CaseTable[data.CaseIdx];
    const float A = static_cast<float>(row.Area(data.a, data.b, data.d) / 10000);  // cm2 to m2
    const float K = factorApplied ? static_cast<float>(row.Factor) : 1.0f;

    // Qnet = K Q - A W, tons; the slab load inside the perimeter can
    // outweigh the column load, and then nothing punches through.
    const double load = static_cast<double>(K) * data.Q - static_cast<double>(A) * data.W;
    const float Qnet = static_cast<float>(std::max(load, 0.0));

    // V = Qnet 1000 / (P d): tons to N through 10^4, d in cm to mm through 10.
    const float V = Trunc2(static_cast<float>(static_cast<double>(Qnet) * 1000 / (static_cast<double>(data.P) * data.d)));
    const float Vc = Trunc2(static_cast<float>(CriticalStress(data)));

    const std::array<float, 4> results = {A, Qnet, V, Vc};
    if (!std::all_of(results.begin(), results.end(), [](float x) { return std::isfinite(x); })) {
        display.OutOfRangeStop();
        return;
    }
    data.A = A;
    data.K = K;
    data.Qnet = Qnet;
    data.V = V;
    data.Vc = Vc;
    display.ShowVerdict(Vc >= V ? VerdictOk : VerdictNotOk);
}
