#include "calc/bs8110.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "calc/case_table.h"
#include "calc/number_text.h"

namespace punchcheck {

namespace {

using namespace bs8110;

// Design shear stress of concrete over the partial safety factor 1.25,
// held as a float as the stored results are.
const float ConcreteCoefficient = static_cast<float>(0.79 / 1.25);

// Critical punching stress vc, N/mm2:
//   vc = 0.79/1.25 (fcu/25)^(1/3) (100 As/(b d))^(1/3) (400/d)^(1/4)
// With As in cm2 per metre and d in cm, As/d is already the steel ratio in
// per cent; 40/d is 400 mm over d. fcu is taken as at most 40 and the steel
// ratio as at most 3 per cent, the limits of the design code's table of vc;
// the size term is never below 0.67, the floor for slabs without shear links.
double CriticalStress(const DesignData& data) {
    const double f = std::min(static_cast<double>(data.Fcu), MaxFcu);
    const double strengthTerm = std::cbrt(f / 25);
    const double steelTerm = std::cbrt(std::min(static_cast<double>(data.As) / data.d, MaxSteelRatio));
    const double sizeTerm = std::max(std::pow(40.0 / data.d, 0.25), MinSizeTerm);
    return static_cast<double>(ConcreteCoefficient) * strengthTerm * steelTerm * sizeTerm;
}

// vc as stored, to the hundredth below. Under this code it depends on Fcu,
// As and d alone, and a floor's columns share a few concretes, depths and
// steel areas: the last results are kept by the exact bits of those three,
// so that a repeat costs no cube roots and gives the very same float.
// bench/README.md shows what it saves of a whole batch run.
float StoredCriticalStress(const DesignData& data) {
    struct Entry {
        std::uint32_t fcu = 0, as = 0, d = 0;
        bool filled = false;
        float vc = 0;
    };
    constexpr std::size_t SlotBits = 8;
    thread_local std::array<Entry, std::size_t{1} << SlotBits> memo{};
    const auto fcu = std::bit_cast<std::uint32_t>(data.Fcu);
    const auto as = std::bit_cast<std::uint32_t>(data.As);
    const auto d = std::bit_cast<std::uint32_t>(data.d);
    const std::uint32_t hash = fcu * 0x9E3779B1u ^ as * 0x85EBCA6Bu ^ d * 0xC2B2AE35u;
    Entry& entry = memo[hash >> (32 - SlotBits)];
    if (entry.filled && entry.fcu == fcu && entry.as == as && entry.d == d) return entry.vc;
    const float vc = Trunc2(static_cast<float>(CriticalStress(data)));
    entry = {fcu, as, d, true, vc};
    return vc;
}

bool IsFinite(float x) { return std::isfinite(x); }

// A value cut to hundredths, as a whole number of them.
double Hundredths(float x) { return std::round(static_cast<double>(x) * 100); }

// Perimeter i's distance from the faces: 1.5 d, then 0.75 d further for each one out.
double PerimeterDistance(float d, int i) { return CriticalDistance(d) + PerimeterSpacing * d * (i - 1); }

// P, A, Qnet and V of the perimeter at x from the faces, by the steps of
// the first: floats, and V cut to hundredths.
PerimeterCheck PerimeterAt(const CaseRow& row, const DesignData& data, float K, double x) {
    PerimeterCheck p;
    p.x = static_cast<float>(x);
    p.P = static_cast<float>(10 * row.PerimeterAt(data.a, data.b, x));
    p.A = static_cast<float>(row.AreaAt(data.a, data.b, x) / 10000);  // cm2 to m2
    // Qnet = K Q - A W, tons; the slab load inside the perimeter can
    // outweigh the column load, and then nothing punches through.
    const double load = static_cast<double>(K) * data.Q - static_cast<double>(p.A) * data.W;
    p.Qnet = static_cast<float>(std::max(load, 0.0));
    // V = Qnet 1000 / (P d): tons to N through 10^4, d in cm to mm through 10.
    p.V = Trunc2(static_cast<float>(static_cast<double>(p.Qnet) * 1000 / (static_cast<double>(p.P) * data.d)));
    return p;
}

// The stress at the faces that carry load, with no slab load taken off:
// v0 = K Q 1000 / (P0 d), K Q held as a float first as Qnet is.
FaceCheck FaceOf(const CaseRow& row, const DesignData& data, float K) {
    FaceCheck face;
    const double u0 = data.Circular ? CircularFaceShare * row.LoadedFaceLength(data.a, data.a)
                                    : row.LoadedFaceLength(data.a, data.b);
    face.P0 = static_cast<float>(10 * u0);
    const float load = static_cast<float>(static_cast<double>(K) * data.Q);
    face.v0 = Trunc2(static_cast<float>(static_cast<double>(load) * 1000 / (static_cast<double>(face.P0) * data.d)));
    const double limit = std::min(FaceStressFactor * std::sqrt(static_cast<double>(data.Fcu)), FaceStressCap);
    face.vmax = Trunc2(static_cast<float>(limit));
    face.passes = face.v0 <= face.vmax;
    return face;
}

// The links round a perimeter, cm2: 0 where V <= Vc, none past 2 Vc.
std::optional<float> LinksRound(const PerimeterCheck& p, float Vc, const DesignData& data) {
    const std::optional<double> need = bs8110::LinkStress(p.V, Vc);
    if (!need) return std::nullopt;
    const double fyv = std::min(static_cast<double>(data.Fy), MaxLinkStrength);
    // need (N/mm2) on P 10 d (mm2) over 0.95 fyv gives mm2; 100 mm2 to the cm2.
    return static_cast<float>(*need * p.P * 10 * data.d / (LinkSteelFactor * fyv) / 100);
}

// The check; with `wholeList`, every perimeter out to the first that needs
// no links, else the verdict's two checks alone (the face and the first).
CheckOutcome CheckBs8110(const DesignData& data, bool wholeList) {
    const float P = PerimeterOf(data);

    const std::array<float, 8> inputs = {data.Fy, data.Fcu, data.W, data.Q, data.d, data.As, data.a, data.b};
    if (std::any_of(inputs.begin(), inputs.end(), [](float x) { return x == 0; })) {
        return {P, CheckStop::ZeroValue};
    }
    const bool inputOutOfRange = std::any_of(inputs.begin(), inputs.end(),
                                             [](float x) { return x < 0 || !std::isfinite(x); });
    if (inputOutOfRange || data.CaseIdx < 0 || data.CaseIdx >= CaseCount || !IsFinite(P)) {
        return {P, CheckStop::OutOfRange};
    }

    const CaseRow& row = CaseTable[data.CaseIdx];
    CheckResults r;
    r.factorApplied = data.caseFactor;
    r.K = data.caseFactor ? static_cast<float>(row.Factor) : 1.0f;
    PerimeterCheck first = PerimeterAt(row, data, r.K, PerimeterDistance(data.d, 1));
    r.A = first.A;
    r.Qnet = first.Qnet;
    r.V = first.V;
    r.Vc = StoredCriticalStress(data);
    r.face = FaceOf(row, data, r.K);

    if (!IsFinite(r.A) || !IsFinite(r.Qnet) || !IsFinite(r.V) || !IsFinite(r.Vc) || !IsFinite(r.face.P0) ||
        !IsFinite(r.face.v0) || !IsFinite(r.face.vmax)) {
        return {P, CheckStop::OutOfRange};
    }
    r.perimeterPasses = r.Vc >= r.V;
    r.passes = r.perimeterPasses && r.face.passes;
    if (!wholeList) return {P, std::move(r)};

    first.Asv = LinksRound(first, r.Vc, data);
    r.perimeters.push_back(first);
    for (int i = 2; i <= MaxPerimeters && r.perimeters.back().V > r.Vc; ++i) {
        PerimeterCheck further = PerimeterAt(row, data, r.K, PerimeterDistance(data.d, i));
        further.Asv = LinksRound(further, r.Vc, data);
        r.perimeters.push_back(further);
    }
    for (const PerimeterCheck& p : r.perimeters) {
        if (!IsFinite(p.x) || !IsFinite(p.P) || !IsFinite(p.A) || !IsFinite(p.V) || !IsFinite(p.Asv.value_or(0))) {
            return {P, CheckStop::OutOfRange};
        }
    }
    return {P, std::move(r)};
}

double ResultsOf(const CheckOutcome& o, float CheckResults::*field) { return o.Results().*field; }

std::optional<float> FirstLinks(const CheckOutcome& o) {
    const auto& list = o.Results().perimeters;
    return list.empty() ? std::optional<float>(0) : list.front().Asv;
}

// The results in the order the page and the batch list them. The page's
// labels are its own: "V = " has one blank where the others have two.
constexpr ResultField Bs8110Fields[] = {
    {"P", "P =  ", "mm", "Punch perimeter", FieldFormat::WholeNumber, 9,
     [](const CheckOutcome& o) { return double(o.P); }, true},
    {"A", "A =  ", "m2", "Punch area", FieldFormat::TwoDecimals, 9,
     [](const CheckOutcome& o) { return ResultsOf(o, &CheckResults::A); }},
    {"K", "K =  ", PlainNumber, "Column case factor", FieldFormat::TwoDecimals, 6,
     [](const CheckOutcome& o) { return ResultsOf(o, &CheckResults::K); }},
    {"Qnet", "Qnet =  ", "tons", "Net load on punching perimeter", FieldFormat::TwoDecimals, 10,
     [](const CheckOutcome& o) { return ResultsOf(o, &CheckResults::Qnet); }},
    {"V", "V = ", "N/mm2", "Punching stress", FieldFormat::TwoDecimals, 7,
     [](const CheckOutcome& o) { return ResultsOf(o, &CheckResults::V); }},
    {"Vc", "Vc =  ", "N/mm2", "Critical punching stress", FieldFormat::TwoDecimals, 7,
     [](const CheckOutcome& o) { return ResultsOf(o, &CheckResults::Vc); }},
    {"v0", "v0 =  ", "N/mm2", "Shear stress at the column face", FieldFormat::TwoDecimals, 7,
     [](const CheckOutcome& o) { return double(o.Results().face.v0); }, false, ResultCheck::Face},
    {"vmax", "vmax =  ", "N/mm2", "Greatest shear stress allowed at the column face", FieldFormat::TwoDecimals, 7,
     [](const CheckOutcome& o) { return double(o.Results().face.vmax); }, false, ResultCheck::Face},
    // Results with no perimeter list (a verdict-only check, or none yet)
    // read as needing no links.
    {"Asv", "Asv =  ", "cm2", "Area of links round the first perimeter", FieldFormat::TwoDecimals, 15,
     [](const CheckOutcome& o) { return double(FirstLinks(o).value_or(0)); }, false, ResultCheck::Links,
     [](const CheckOutcome& o) { return !FirstLinks(o).has_value(); }, "not permitted"},
};

class Bs8110Code final : public DesignCode {
public:
    const char* Name() const override { return "BS 8110"; }
    CheckOutcome Check(const DesignData& inputs) const override { return CheckBs8110(inputs, true); }
    // 100 As / (b d) is As / d with As in cm2/m and d in cm.
    double SteelAtCap(float d) const override { return MaxSteelRatio * d; }
    bool Passes(const DesignData& inputs) const override {
        const CheckOutcome outcome = CheckBs8110(inputs, false);
        return !outcome.Stopped() && outcome.Results().passes;
    }
    std::span<const ResultField> Fields() const override { return Bs8110Fields; }
};

}  // namespace

const DesignCode& Bs8110() {
    static const Bs8110Code code;
    return code;
}

std::optional<double> bs8110::LinkStress(float V, float Vc) {
    // The bands are told apart in the hundredths that V and Vc are cut to.
    const double v = Hundredths(V);
    const double vc = Hundredths(Vc);
    if (v <= vc) return 0.0;
    const double stress = V;
    if (10 * v <= std::round(10 * InnerBandTop) * vc) return std::max(stress - Vc, MinLinkStress);
    if (v <= OuterBandTop * vc) return std::max(OuterBandFactor * (OuterBandShare * stress - Vc), MinLinkStress);
    return std::nullopt;
}

const ResultField* FieldOf(const DesignCode& code, const char* key) {
    for (const ResultField& field : code.Fields()) {
        if (std::strcmp(field.key, key) == 0) return &field;
    }
    return nullptr;
}

}  // namespace punchcheck
