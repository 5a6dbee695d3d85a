#include "calc/bs8110.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "calc/case_table.h"
#include "calc/check_stops.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"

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
// Its three terms apart, for a scan of depths to work out the concrete's
// once a column.
double StrengthTerm(float Fcu) { return std::cbrt(std::min(static_cast<double>(Fcu), MaxFcu) / VcStrengthReference); }
double SteelTerm(float As, float d) { return std::cbrt(std::min(static_cast<double>(As) / d, MaxSteelRatio)); }
double SizeTerm(float d) { return std::max(std::pow(VcDepthReference / d, 0.25), MinSizeTerm); }
// vc as a float, before it is cut to hundredths.
float CriticalStressUncut(double strengthTerm, double steelTerm, double sizeTerm) {
    return static_cast<float>(static_cast<double>(ConcreteCoefficient) * strengthTerm * steelTerm * sizeTerm);
}

// vc as stored: cut to hundredths.
float CriticalStress(const DesignData& data) {
    return Trunc2(CriticalStressUncut(StrengthTerm(data.Fcu), SteelTerm(data.As, data.d), SizeTerm(data.d)));
}

// The size term at every step of a scan of depths, worked out once: each
// column's scan asks for it at the same depths.
const std::array<double, DepthSteps + 1>& StepSizeTerms() {
    static const std::array<double, DepthSteps + 1> terms = [] {
        std::array<double, DepthSteps + 1> t{};
        for (int k = 1; k <= DepthSteps; ++k) t[static_cast<std::size_t>(k)] = SizeTerm(DepthAtStep(k));
        return t;
    }();
    return terms;
}

bool IsFinite(float x) { return std::isfinite(x); }

// A value cut to hundredths, as a whole number of them: std::round's,
// without its call where the whole part fits an integer.
double Hundredths(float x) {
    const double v = static_cast<double>(x) * 100;
    if (!(std::fabs(v) < 0x1p52)) return std::round(v);
    const auto whole = static_cast<double>(static_cast<std::int64_t>(v));  // toward zero
    const double rest = v - whole;                                         // exact
    const double away = rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
    return std::copysign(away, v);
}

// Why the inputs stop the check before any result, if they do; P is the
// critical perimeter, mm. Every input enters this code's check.
std::optional<StopCause> InputStop(const DesignData& data, float P) {
    if (std::optional<StopCause> stop = StopOfInputs(data, InputSet::All())) return stop;
    return FirstBeyondRange({{"P", "mm", P}});
}

float CaseFactor(const CaseRow& row, const DesignData& data) {
    return data.caseFactor ? static_cast<float>(row.Factor) : 1.0f;
}

// Perimeter i's distance from the faces: 1.5 d, then 0.75 d further for each one out.
double PerimeterDistance(float d, int i) { return CriticalDistance(d) + PerimeterSpacing * d * (i - 1); }

// The length of the perimeter at x from the faces, mm.
float PerimeterLength(const CaseRow& row, const DesignData& data, double x) {
    return static_cast<float>(10 * row.PerimeterAt(data.a, data.b, x));
}

// The area inside the perimeter at x from the faces, m2.
float AreaInside(const CaseRow& row, const DesignData& data, double x) {
    return static_cast<float>(row.AreaAt(data.a, data.b, x) / 10000);  // cm2 to m2
}

// Qnet = K Q - A W, tons; the slab load inside the perimeter can outweigh
// the column load, and then nothing punches through.
float NetLoad(float K, const DesignData& data, float A) {
    const double load = static_cast<double>(K) * data.Q - static_cast<double>(A) * data.W;
    return static_cast<float>(std::max(load, 0.0));
}

// V = Qnet 1000 / (P d) as a float, before it is cut to hundredths: tons to
// N through 10^4, d in cm to mm through 10.
float PunchingStressUncut(float Qnet, float P, float d) {
    return static_cast<float>(static_cast<double>(Qnet) * 1000 / (static_cast<double>(P) * d));
}

// One perimeter at x from the faces, as floats: its length, the area
// inside it, the net load and the stress before it is cut to hundredths.
struct PerimeterStress {
    float P, A, Qnet, V;
    bool allRound = false;  // case 1's closed perimeter, not the case's own
};

PerimeterStress StressOf(const CaseRow& row, const DesignData& data, float K, double x) {
    PerimeterStress s{};
    s.P = PerimeterLength(row, data, x);
    s.A = AreaInside(row, data, x);
    s.Qnet = NetLoad(K, data, s.A);
    s.V = PunchingStressUncut(s.Qnet, s.P, data.d);
    return s;
}

// The perimeter that governs at x. A column clear of its edge is never
// better off than inside the slab: where the closed perimeter all round it
// gives the larger stress, that one governs; on a tie, the case's own.
PerimeterStress GoverningAt(const CaseRow& row, const DesignData& data, float K, double x) {
    const PerimeterStress own = StressOf(row, data, K, x);
    if (!row.ClearOfEdge) return own;
    PerimeterStress allRound = StressOf(CaseTable[0], data, K, x);  // case 1, inside the slab
    if (!(allRound.V > own.V)) return own;
    allRound.allRound = true;
    return allRound;
}

// The governing perimeter at x from the faces, by the steps of the first:
// floats, and V cut to hundredths.
PerimeterCheck PerimeterAt(const CaseRow& row, const DesignData& data, float K, double x) {
    const PerimeterStress s = GoverningAt(row, data, K, x);
    PerimeterCheck p;
    p.x = static_cast<float>(x);
    p.P = s.P;
    p.A = s.A;
    p.Qnet = s.Qnet;
    p.V = Trunc2(s.V);
    p.allRoundGoverns = s.allRound;
    return p;
}

// The face's parts. u0 is the faces that carry load, in mm; a circular
// column's is its square's share. K Q is held as a float first, as Qnet is.
float LoadedFaceLength(const CaseRow& row, const DesignData& data) {
    const double u0 = data.Circular ? CircularFaceShare * row.LoadedFaceLength(data.a, data.a)
                                    : row.LoadedFaceLength(data.a, data.b);
    return static_cast<float>(10 * u0);
}
float FaceLoad(float K, float Q) { return static_cast<float>(static_cast<double>(K) * Q); }
// v0 and vmax as floats, before they are cut to hundredths.
float FaceStressUncut(float load, float P0, float d) {
    return static_cast<float>(static_cast<double>(load) * 1000 / (static_cast<double>(P0) * d));
}
float FaceStressLimitUncut(float Fcu) {
    return static_cast<float>(std::min(FaceStressFactor * std::sqrt(static_cast<double>(Fcu)), FaceStressCap));
}

// The stress at the faces that carry load, with no slab load taken off:
// v0 = K Q 1000 / (P0 d).
FaceCheck FaceOf(const CaseRow& row, const DesignData& data, float K) {
    FaceCheck face;
    face.P0 = LoadedFaceLength(row, data);
    face.v0 = Trunc2(FaceStressUncut(FaceLoad(K, data.Q), face.P0, data.d));
    face.vmax = Trunc2(FaceStressLimitUncut(data.Fcu));
    face.passes = face.v0 <= face.vmax;
    return face;
}

// The links round a perimeter, cm2: 0 where V <= Vc, none past 2 Vc.
std::optional<float> LinksRound(const PerimeterCheck& p, float Vc, const DesignData& data) {
    // No links: their need is 0, and so is their area.
    if (p.V <= Vc) return 0.0f;
    const std::optional<double> need = bs8110::LinkStress(p.V, Vc);
    if (!need) return std::nullopt;
    const double fyv = std::min(static_cast<double>(data.Fy), MaxLinkStrength);
    // need (N/mm2) on P 10 d (mm2) over 0.95 fyv gives mm2; 100 mm2 to the cm2.
    return static_cast<float>(*need * p.P * 10 * data.d / (LinkSteelFactor * fyv) / 100);
}

// Room for the perimeter lists most columns have, taken at once.
constexpr std::size_t UsualPerimeters = 8;

// The check, with every perimeter out to the first that needs no links.
CheckOutcome CheckBs8110(const DesignData& data) {
    const float P = PerimeterOf(data);
    if (const std::optional<StopCause> stop = InputStop(data, P)) return {P, *stop};

    const CaseRow& row = CaseTable[data.CaseIdx];
    CheckResults r;
    r.factorApplied = data.caseFactor;
    r.K = CaseFactor(row, data);
    // The first perimeter lies at 1.5 d; from here on, P is the one that
    // governs there.
    const PerimeterCheck first = PerimeterAt(row, data, r.K, PerimeterDistance(data.d, 1));
    r.A = first.A;
    r.Qnet = first.Qnet;
    r.V = first.V;
    r.Vc = CriticalStress(data);
    r.face = FaceOf(row, data, r.K);

    if (const std::optional<StopCause> beyond =
            FirstBeyondRange({{"A", "m2", r.A}, {"Qnet", "tons", r.Qnet}, {"V", "N/mm2", r.V}, {"Vc", "N/mm2", r.Vc},
                              {"u0", "mm", r.face.P0}, {"v0", "N/mm2", r.face.v0}, {"vmax", "N/mm2", r.face.vmax}})) {
        return {first.P, *beyond};
    }
    r.perimeterPasses = r.Vc >= r.V;
    r.passes = r.perimeterPasses && r.face.passes;

    r.perimeters.reserve(UsualPerimeters);
    r.perimeters.push_back(first);
    r.perimeters.back().Asv = LinksRound(first, r.Vc, data);
    for (int i = 2; i <= MaxPerimeters && r.perimeters.back().V > r.Vc; ++i) {
        const double x = PerimeterDistance(data.d, i);
        PerimeterCheck& further = r.perimeters.emplace_back(PerimeterAt(row, data, r.K, x));
        further.Asv = LinksRound(further, r.Vc, data);
    }
    for (const PerimeterCheck& p : r.perimeters) {
        if (const std::optional<StopCause> beyond =
                FirstBeyondRange({{"x", "cm", p.x}, {"P", "mm", p.P}, {"A", "m2", p.A}, {"Qnet", "tons", p.Qnet},
                                  {"V", "N/mm2", p.V}, {"Asv", "cm2", p.Asv.value_or(0)}})) {
            return {first.P, *beyond};
        }
    }
    return {first.P, std::move(r)};
}

// The verdict alone, the face and the first perimeter, at any depth: the
// case factor, the face's load, length and limit, the inputs' stops but
// d's, and the concrete's term of vc do not change with d, and the size
// term is read from the steps'. The stresses are compared in hundredths,
// before their divisions.
class Bs8110DepthVerdict final : public DepthVerdict {
public:
    explicit Bs8110DepthVerdict(const DesignData& inputs) : data_(inputs) {
        DesignData anyDepth = inputs;
        anyDepth.d = 1;
        if (InputStop(anyDepth, 0)) return;
        row_ = &CaseTable[data_.CaseIdx];
        K_ = CaseFactor(*row_, data_);
        faceLoad_ = FaceLoad(K_, data_.Q);
        P0_ = LoadedFaceLength(*row_, data_);
        vmax_ = TruncHundredths(FaceStressLimitUncut(data_.Fcu));
        strengthTerm_ = StrengthTerm(data_.Fcu);
        if (!IsFinite(P0_) || !std::isfinite(vmax_)) row_ = nullptr;
    }

    // The check's stops and verdict, in a cheaper order: the face first,
    // with no cube root, and vc only where the rest has not failed.
    bool PassesAt(float d) override {
        if (row_ == nullptr || !(d > 0) || !IsFinite(d)) return false;
        data_.d = d;
        // The case's own perimeter stops the check where it overflows.
        if (!IsFinite(PerimeterLength(*row_, data_, CriticalDistance(d)))) return false;
        const double v0 = TruncHundredths(FaceStressUncut(faceLoad_, P0_, d));
        if (!std::isfinite(v0) || !CutNotAbove(v0, vmax_)) return false;
        const PerimeterStress first = GoverningAt(*row_, data_, K_, PerimeterDistance(d, 1));
        const double V = TruncHundredths(first.V);
        if (!IsFinite(first.P) || !IsFinite(first.A) || !IsFinite(first.Qnet) || !std::isfinite(V)) return false;
        const double Vc = TruncHundredths(CriticalStressUncut(strengthTerm_, SteelTerm(data_.As, d), SizeTermAt(d)));
        return std::isfinite(Vc) && CutNotAbove(V, Vc);
    }

private:
    // A step's depth is k / 10 as a float: 10 d lies just below or above k.
    double SizeTermAt(float d) const {
        if (d >= DepthAtStep(1) && d <= DepthAtStep(DepthSteps)) {
            const int below = static_cast<int>(static_cast<double>(d) * (1 / DepthStep));
            for (const int k : {below, below + 1}) {
                if (k >= 1 && k <= DepthSteps && DepthAtStep(k) == d) return stepSizeTerms_[static_cast<std::size_t>(k)];
            }
        }
        return SizeTerm(d);
    }

    DesignData data_;
    const CaseRow* row_ = nullptr;  // none where every depth stops the check
    float K_ = 1;
    float faceLoad_ = 0;
    float P0_ = 0;
    double vmax_ = 0;  // hundredths
    double strengthTerm_ = 0;
    const std::array<double, DepthSteps + 1>& stepSizeTerms_ = StepSizeTerms();
};

double ResultsOf(const CheckOutcome& o, float CheckResults::*field) { return o.Results().*field; }

std::optional<float> FirstLinks(const CheckOutcome& o) {
    const auto& list = o.Results().perimeters;
    return list.empty() ? std::optional<float>(0) : list.front().Asv;
}

// The results in the order the page and the batch list them. The page's
// labels are its own: "V = " has one blank where the others have two.
constexpr ResultField Bs8110Fields[] = {
    {"P", "P =  ", "mm", "Punch perimeter", FieldFormat::WholeNumber, 9,
     [](const CheckOutcome& o) { return double(*o.P); }, true, ResultCheck::Perimeter, LacksPerimeter, ""},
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
    CheckOutcome Check(const DesignData& inputs) const override { return CheckBs8110(inputs); }
    // 100 As / (b d) is As / d with As in cm2/m and d in cm.
    double SteelAtCap(float d) const override { return MaxSteelRatio * d; }
    bool Passes(const DesignData& inputs) const override { return Bs8110DepthVerdict(inputs).PassesAt(inputs.d); }
    std::unique_ptr<DepthVerdict> VerdictByDepth(const DesignData& inputs) const override {
        return std::make_unique<Bs8110DepthVerdict>(inputs);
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
