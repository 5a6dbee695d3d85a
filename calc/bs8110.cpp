#include "calc/bs8110.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "calc/case_table.h"
#include "calc/check_stops.h"
#include "calc/check_warnings.h"
#include "calc/footing.h"
#include "calc/number_text.h"
#include "calc/page_inputs.h"
#include "calc/passing_sizes.h"
#include "calc/quantity.h"
#include "calc/units.h"
#include "calc/worked_formula.h"

namespace punchcheck {

namespace {

using namespace bs8110;

// The formulas take the program's own units: loads in tons, the column's
// sides and d in cm, the perimeters in mm, the area inside them in m2 and
// stresses in N/mm2. Their units meet through these factors, each exact.
constexpr double MillimetresPerCentimetre = Factor(Unit::Centimetre, Unit::Millimetre);  // 10
constexpr double SquareCentimetresPerSquareMetre = Factor(Unit::SquareMetre, Unit::SquareCentimetre);
constexpr double SquareMillimetresPerSquareCentimetre = Factor(Unit::SquareCentimetre, Unit::SquareMillimetre);
// A load in tons over a perimeter in mm and a depth in cm gives N/mm2
// times this: tons to N over cm to mm, exactly 1000. Taken as one factor,
// as the stresses have always been worked out.
constexpr double StressPerLoadOnPerimeter =
    Factor(Unit::Ton, Unit::Newton) / Factor(Unit::Centimetre, Unit::Millimetre);
static_assert(StressPerLoadOnPerimeter == 1000);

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
// critical perimeter, mm. Every input of the element enters this code's
// check; a footing stands in case 1 alone.
std::optional<StopCause> InputStop(const DesignData& data, float P) {
    // The inputs each element's check takes, asked of the code once.
    static const std::array<InputSet, Elements.size()> used = {Bs8110().UsedInputs(Element::Slab),
                                                               Bs8110().UsedInputs(Element::Footing)};
    if (std::optional<StopCause> stop = StopOfInputs(data, used[static_cast<std::size_t>(data.element)])) return stop;
    if (data.element == Element::Footing && !footing::CaseFits(data)) {
        return StopCause{CheckStop::CaseNotCovered, {}, {}, footing::OnlyCaseOneReason};
    }
    if (std::optional<StopCause> stop = StopOfStrength(data, CubeStrength)) return stop;
    return FirstBeyondRange({{"P", UnitRole::Perimeter, P}});
}

// K: the engineer's own factor, or the case's where it is asked for, or 1.
float CaseFactor(const CaseRow& row, const DesignData& data) { return static_cast<float>(FactorOnLoad(data, row.Factor)); }

// Perimeter i's distance from the faces: 1.5 d, then 0.75 d further for each one out.
double PerimeterDistance(float d, int i) { return CriticalDistance(d) + PerimeterSpacing * d * (i - 1); }

// The length of the perimeter at x from the faces, mm.
float PerimeterLength(const CaseRow& row, const DesignData& data, double x) {
    return static_cast<float>(MillimetresPerCentimetre * row.PerimeterAt(data.a, data.b, x));
}

// The area inside the perimeter at x from the faces, m2.
float AreaInside(const CaseRow& row, const DesignData& data, double x) {
    return static_cast<float>(row.AreaAt(data.a, data.b, x) / SquareCentimetresPerSquareMetre);
}

// K Q - A W, tons; the slab load inside the perimeter can outweigh the
// column load, and then nothing punches through: Qnet is never below 0.
double LoadLessSlab(float K, const DesignData& data, float A) {
    return static_cast<double>(K) * data.Q - static_cast<double>(A) * data.W;
}
float NetLoad(float K, const DesignData& data, float A) {
    return static_cast<float>(std::max(LoadLessSlab(K, data, A), 0.0));
}

// V = Qnet 1000 / (P d) as a float, before it is cut to hundredths: tons to
// N through 10^4, d in cm to mm through 10.
float PunchingStressUncut(float Qnet, float P, float d) {
    return static_cast<float>(static_cast<double>(Qnet) * StressPerLoadOnPerimeter / (static_cast<double>(P) * d));
}

// One perimeter of the list, at x from the column faces.
struct PerimeterCheck {
    float x = 0;     // cm
    float P = 0;     // mm
    float A = 0;     // area inside it, m2
    float Qnet = 0;  // tons
    float V = 0;     // N/mm2, cut to hundredths
    // P and A are those of the closed perimeter all round the column, which
    // governs here in place of the case's own: its stress is the larger.
    bool allRoundGoverns = false;
    // The links it needs, cm2 of vertical legs round it: 0 where V <= Vc;
    // none where links are not permitted there (the slab must be deeper).
    std::optional<float> Asv;
};

// The stress at the column face against its limit.
struct FaceCheck {
    float P0 = 0;    // length of the faces that carry load, mm
    float v0 = 0;    // N/mm2, cut to hundredths
    float vmax = 0;  // N/mm2, cut to hundredths
    bool passes = false;  // v0 <= vmax
};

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
    return static_cast<float>(MillimetresPerCentimetre * u0);
}
float FaceLoad(float K, float Q) { return static_cast<float>(static_cast<double>(K) * Q); }
// v0 and vmax as floats, before they are cut to hundredths.
float FaceStressUncut(float load, float P0, float d) {
    return static_cast<float>(static_cast<double>(load) * StressPerLoadOnPerimeter / (static_cast<double>(P0) * d));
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

// The links round a perimeter, cm2: 0 where V <= Vc, none past 2 Vc,
// and none in a footing, which is made deeper instead.
std::optional<float> LinksRound(const PerimeterCheck& p, float Vc, const DesignData& data) {
    if (data.element == Element::Footing) return std::nullopt;
    // No links: their need is 0, and so is their area.
    if (p.V <= Vc) return 0.0f;
    const std::optional<double> need = bs8110::LinkStress(p.V, Vc);
    if (!need) return std::nullopt;
    const double fyv = std::min(static_cast<double>(data.Fy), MaxLinkStrength);
    // need (N/mm2) on P 10 d (mm2) over 0.95 fyv gives mm2, then cm2.
    return static_cast<float>(*need * p.P * MillimetresPerCentimetre * data.d / (LinkSteelFactor * fyv) /
                              SquareMillimetresPerSquareCentimetre);
}

// The words of links that are not permitted, in the list and the batch.
constexpr const char* NotPermittedText = "not permitted";
// The chains' name of the distance from the faces to the perimeter.
constexpr const char* CriticalDistanceName = "1.5d";

// The results in the order the page and the batch list them, their values
// in the outcome in this order. The page's labels are its own: "V = " has
// one blank where the others have two.
enum FieldIndex : std::size_t { FieldP, FieldA, FieldK, FieldQnet, FieldV, FieldVc, FieldV0, FieldVmax, FieldAsv };
constexpr ResultField Bs8110Fields[] = {
    {"P", "P =  ", UnitRole::Perimeter, "Punch perimeter", NumberFormat::WholeNumber, 9, true},
    {"A", "A =  ", UnitRole::PlanArea, "Punch area", NumberFormat::TwoDecimals, 9},
    {"K", "K =  ", PlainNumber, "Column case factor", NumberFormat::TwoDecimals, 6},
    {"Qnet", "Qnet =  ", UnitRole::Load, "Net load on punching perimeter", NumberFormat::TwoDecimals, 10},
    {"V", "V = ", UnitRole::Stress, "Punching stress", NumberFormat::TwoDecimals, 7},
    {"Vc", "Vc =  ", UnitRole::Stress, "Critical punching stress", NumberFormat::TwoDecimals, 7},
    {"v0", "v0 =  ", UnitRole::Stress, "Shear stress at the column face", NumberFormat::TwoDecimals, 7, false,
     ResultCheck::Face},
    {"vmax", "vmax =  ", UnitRole::Stress, "Greatest shear stress allowed at the column face",
     NumberFormat::TwoDecimals, 7, false, ResultCheck::Face},
    {"Asv", "Asv =  ", UnitRole::LinkArea, "Area of links round the first perimeter", NumberFormat::TwoDecimals, 15,
     false, ResultCheck::Links, NotPermittedText},
};

// The table of perimeters, a column at a time; the area inside each is the
// JSON's alone.
// The last, 1 where the perimeter all round governs, is the code's own note.
enum ColumnIndex : std::size_t { ColumnX, ColumnP, ColumnA, ColumnQnet, ColumnV, ColumnAsv, ColumnAllRound };
constexpr TableColumn PerimeterColumns[] = {
    {"x", "x", UnitRole::Size, NumberFormat::TwoDecimals},
    {"P", "P", UnitRole::Perimeter, NumberFormat::WholeNumber},
    {"A", "A", UnitRole::PlanArea, NumberFormat::TwoDecimals, "", false},
    {"Qnet", "Qnet", UnitRole::Load, NumberFormat::TwoDecimals},
    {"V", "V", UnitRole::Stress, NumberFormat::TwoDecimals},
    {"Asv", "\u03a3 Asv", UnitRole::LinkArea, NumberFormat::TwoDecimals, NotPermittedText},
    {"allRound", "", PlainNumber, NumberFormat::WholeNumber, "", false, false},
};

constexpr CheckWords FaceWords = {"Face", "v0", "vmax", UnitRole::Stress, " <= ", "at the column face"};
constexpr CheckWords PerimeterWords = {"Perimeter", "V", "Vc", UnitRole::Stress, "   <   ", "at the first perimeter"};

// The words of a footing whose first perimeter reaches the pad's edge.
constexpr const char* FirstAtPadEdge = "The first perimeter reaches the pad's edge: punching does not govern there.";

// Whether the list goes on past perimeter i - 1 to perimeter i: while the
// last one fails, up to the 50th, and in a footing only before the pad's edge.
bool ListGoesOn(const DesignData& data, int i, float lastV, float Vc) {
    if (i > MaxPerimeters || !(lastV > Vc)) return false;
    return data.element != Element::Footing || PerimeterDistance(data.d, i) < footing::EdgeDistance(data);
}

// Room for the perimeter lists most columns have, taken at once.
constexpr std::size_t UsualPerimeters = 8;

// A perimeter's row at the end of the list.
void AddPerimeterRow(ResultTable& list, const PerimeterCheck& p) {
    const std::size_t row = list.AddRow();
    list.At(row, ColumnX).value = p.x;
    list.At(row, ColumnP).value = p.P;
    list.At(row, ColumnA).value = p.A;
    list.At(row, ColumnQnet).value = p.Qnet;
    list.At(row, ColumnV).value = p.V;
    list.At(row, ColumnAsv) = {p.Asv.value_or(0), !p.Asv};
    list.At(row, ColumnAllRound).value = p.allRoundGoverns ? 1 : 0;
}

// The outcome's results of the check's first perimeter and face, the list
// holding the first perimeter alone.
CheckResults ResultsOf(const DesignCode& code, const DesignData& data, float K, float Vc, const FaceCheck& face,
                       const PerimeterCheck& first) {
    CheckResults r;
    r.code = &code;
    r.ownFactor = data.OwnFactor.has_value();
    r.factorApplied = data.caseFactor && !r.ownFactor;
    r.values[FieldP] = first.P;
    r.values[FieldA] = first.A;
    r.values[FieldK] = K;
    r.values[FieldQnet] = first.Qnet;
    r.values[FieldV] = first.V;
    r.values[FieldVc] = Vc;
    r.values[FieldV0] = face.v0;
    r.values[FieldVmax] = face.vmax;
    r.values[FieldAsv] = first.Asv.value_or(0);
    r.absent[FieldAsv] = !first.Asv;
    r.face = {&FaceWords, face.P0, face.v0, face.vmax, face.passes};
    r.perimeter = {&PerimeterWords, first.P, first.V, Vc, Vc >= first.V};
    r.passes = r.perimeter.passes && r.face.passes;
    r.table.columns = PerimeterColumns;
    r.table.cells.reserve(UsualPerimeters * std::size(PerimeterColumns));
    AddPerimeterRow(r.table, first);
    r.sketch = {SketchShape::Square, CriticalDistanceName, true, false};
    return r;
}

// The out-of-range stop of the first of the list's results no float holds.
std::optional<StopCause> BeyondRangeIn(const ResultTable& list) {
    for (std::size_t row = 0; row < list.Rows(); ++row) {
        const auto cell = [&](ColumnIndex column) { return list.At(row, column).value; };
        if (std::optional<StopCause> beyond = FirstBeyondRange({{"x", UnitRole::Size, cell(ColumnX)},
                                                                {"P", UnitRole::Perimeter, cell(ColumnP)},
                                                                {"A", UnitRole::PlanArea, cell(ColumnA)},
                                                                {"Qnet", UnitRole::Load, cell(ColumnQnet)},
                                                                {"V", UnitRole::Stress, cell(ColumnV)},
                                                                {"Asv", UnitRole::LinkArea, cell(ColumnAsv)}})) {
            return beyond;
        }
    }
    return std::nullopt;
}

// The links the whole list calls for.
void SetLinks(CheckResults& r, const DesignData& data, const PerimeterCheck& first) {
    const ResultTable& list = r.table;
    bool permitted = true;
    for (std::size_t row = 0; row < list.Rows(); ++row) permitted = permitted && !list.At(row, ColumnAsv).absent;
    r.links = !permitted ? LinkNeed::NotPermitted : r.perimeter.passes ? LinkNeed::None : LinkNeed::Needed;
    if (data.element == Element::Footing) {
        // A footing takes no links: one that fails must be deeper.
        r.links = r.passes ? LinkNeed::None : LinkNeed::NotPermitted;
        if (!(first.x < footing::EdgeDistance(data))) r.warnings.push_back(FirstAtPadEdge);
    }
}

// The check, with every perimeter out to the first that needs no links.
CheckOutcome CheckBs8110(const DesignCode& code, const DesignData& inputs) {
    const DesignData data = WithStrengthIn(inputs, StrengthKind::Cube);
    const float P = PerimeterOf(data);
    // A footing outside case 1 has no perimeter to show.
    if (const std::optional<StopCause> stop = InputStop(data, P)) {
        return {stop->stop == CheckStop::CaseNotCovered ? std::nullopt : std::optional(P), *stop};
    }

    const CaseRow& row = CaseTable[data.CaseIdx];
    const float K = CaseFactor(row, data);
    // The first perimeter lies at 1.5 d; from here on, P is the one that
    // governs there.
    PerimeterCheck first = PerimeterAt(row, data, K, PerimeterDistance(data.d, 1));
    const float Vc = CriticalStress(data);
    const FaceCheck face = FaceOf(row, data, K);

    if (const std::optional<StopCause> beyond = FirstBeyondRange({{"A", UnitRole::PlanArea, first.A},
                                                                  {"Qnet", UnitRole::Load, first.Qnet},
                                                                  {"V", UnitRole::Stress, first.V},
                                                                  {"Vc", UnitRole::Stress, Vc},
                                                                  {"u0", UnitRole::Perimeter, face.P0},
                                                                  {"v0", UnitRole::Stress, face.v0},
                                                                  {"vmax", UnitRole::Stress, face.vmax}})) {
        return {first.P, *beyond};
    }

    first.Asv = LinksRound(first, Vc, data);
    CheckResults results = ResultsOf(code, data, K, Vc, face, first);
    // The list is made in the results' table; its last stress is a float's.
    const ResultTable& list = results.table;
    const auto lastV = [&] { return static_cast<float>(list.At(list.Rows() - 1, ColumnV).value); };
    for (int i = 2; ListGoesOn(data, i, lastV(), Vc); ++i) {
        PerimeterCheck further = PerimeterAt(row, data, K, PerimeterDistance(data.d, i));
        further.Asv = LinksRound(further, Vc, data);
        AddPerimeterRow(results.table, further);
    }
    if (std::optional<StopCause> beyond = BeyondRangeIn(list)) return {first.P, *beyond};
    SetLinks(results, data, first);
    // The concrete's strength is judged as it was typed; only a slab's net
    // load is its slab load's to outweigh.
    AddWarnings(results, inputs, Warnings, data.element == Element::Slab && LoadLessSlab(K, data, first.A) < 0);
    return {first.P, std::move(results)};
}

// The verdict alone, the face and the first perimeter, at any depth: the
// case factor, the face's load, length and limit, the inputs' stops but
// d's, and the concrete's term of vc do not change with d, and the size
// term is read from the steps'. The stresses are compared in hundredths,
// before their divisions.
class Bs8110DepthVerdict final : public DepthVerdict {
public:
    explicit Bs8110DepthVerdict(const DesignData& inputs) : data_(WithStrengthIn(inputs, StrengthKind::Cube)) {
        DesignData anyDepth = data_;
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

// The page's row of a result, as the field table writes it.
PageRow ResultRow(std::size_t field, const CheckOutcome& outcome, const UnitSystem& units) {
    return {PageRowText(Bs8110Fields[field], outcome, units), Bs8110Fields[field].description};
}

// The two formulas worked out in numbers: Qnet = K Q - A W and
// V = Qnet / (P d). The program's own system writes them in the rows'
// numbers, as the page always has; another in its formula units, each with
// its result: V as the quotient comes to, before the check cuts it to
// hundredths of N/mm2 in the row below.
PageRow NetLoadFormula(const DesignData& d, const CheckResults& r, const UnitSystem& units) {
    // The engineer's own factor is K as much as the case factor is.
    const bool factored = r.factorApplied || r.ownFactor;
    const std::string factor = factored ? FormatValue(r.values[FieldK]) : std::string();
    if (!units.formula) {
        return {"Qnet = " + (factored ? factor + "X" : std::string()) + FormatValue(d.Q) + " - " +
                    FormatValue(r.values[FieldA]) + "X" + FormatValue(d.W),
                ""};
    }
    const FormulaUnits& f = *units.formula;
    return {"Qnet = " + (factored ? factor + TimesSign : std::string()) + WorkedTerm(d.Q, UnitRole::Load, f) +
                MinusSign + WorkedTerm(r.values[FieldA], UnitRole::PlanArea, f) + TimesSign +
                WorkedTerm(d.W, UnitRole::SlabLoad, f) +
                WorkedResult(r.values[FieldQnet], UnitRole::Load, f, NumberFormat::WholeNumber),
            ""};
}

PageRow StressFormula(const DesignData& d, const CheckOutcome& outcome, const UnitSystem& units) {
    const CheckResults& r = outcome.Results();
    if (!units.formula) {
        return {"V = " + FormatValue(r.values[FieldQnet]) + "/(" + NumText(*outcome.P) + "X" + FormatValue(d.d) + ")",
                ""};
    }
    const FormulaUnits& f = *units.formula;
    return {"V = " + WorkedTerm(r.values[FieldQnet], UnitRole::Load, f) + OverSign + "(" +
                WorkedTerm(*outcome.P, UnitRole::Perimeter, f) + TimesSign + WorkedTerm(d.d, UnitRole::Size, f) + ")" +
                WorkedResult(PunchingStressUncut(static_cast<float>(r.values[FieldQnet]), *outcome.P, d.d),
                             UnitRole::Stress, f, NumberFormat::TwoDecimals),
            ""};
}

// The inputs and results in the page's order, with the two formulas
// worked out in numbers, all in `units`. The case factor has a row only
// where it was applied. `through`: the class a strength typed as fck went
// through, which the strength's row names.
std::vector<PageRow> PageRowsOf(const DesignData& d, const CheckOutcome& outcome, const UnitSystem& units,
                                const StrengthClass* through) {
    const CheckResults& r = outcome.Results();
    const auto input = [&](Input i) { return PageInputValue(i, d, units); };
    const std::string size = PageUnitText(UnitRole::Size, units);
    std::vector<PageRow> rows;
    // Only the size row can grow so wide, its sides being typed numbers.
    if (!d.Circular) {
        rows.push_back({"Size  (b=" + PageInputText(Input::b, d, units) + " X a=" + PageInputText(Input::a, d, units) +
                            ") " + size,
                        "Column dimentions", RowFit::PushesDescription});
    } else {
        rows.push_back({"Size (D=" + PageInputText(Input::a, d, units) + ") " + size, "Column diameter",
                        RowFit::PushesDescription});
    }
    if (d.element == Element::Footing) rows.push_back({footing::PadRowText(d, units), footing::PadRowWords});
    rows.push_back({"Fcu =  " + input(Input::Fcu),
                    through ? "Cube strength of " + std::string(through->name) + ", from the fck typed"
                            : "Caracteristic concret streingth"});
    rows.push_back({"Fy =  " + input(Input::Fy), "Yield stress of steel"});
    rows.push_back({"d =  " + input(Input::d), "Active depth of slab"});
    rows.push_back(ResultRow(FieldP, outcome, units));
    rows.push_back(ResultRow(FieldA, outcome, units));
    // The engineer's own factor stands in its own words.
    if (r.ownFactor) rows.push_back({OwnFactorLine(r), OwnFactorDescription});
    else if (r.factorApplied) rows.push_back(ResultRow(FieldK, outcome, units));
    rows.push_back({"W =  " + input(Input::W), RowOf(Input::W).DescriptionFor(d.element)});
    rows.push_back({"Q =  " + input(Input::Q), "Ultimate load on Column"});
    rows.push_back(NetLoadFormula(d, r, units));
    rows.push_back(ResultRow(FieldQnet, outcome, units));
    rows.push_back({"As =  " + input(Input::As), "Steel area"});
    rows.push_back(StressFormula(d, outcome, units));
    rows.push_back(ResultRow(FieldV, outcome, units));
    rows.push_back(ResultRow(FieldVc, outcome, units));
    return rows;
}

}  // namespace

std::string bs8110::AllRoundLine(const ResultTable& list) {
    const auto governs = [&](std::size_t i) { return list.At(i, ColumnAllRound).value != 0; };
    // Runs of perimeters it governs, numbered from 1: "1-2, 5".
    std::string runs;
    std::size_t governed = 0;
    for (std::size_t i = 0; i < list.Rows(); ++i) {
        if (!governs(i)) continue;
        std::size_t last = i;
        while (last + 1 < list.Rows() && governs(last + 1)) ++last;
        if (!runs.empty()) runs += ", ";
        runs += std::to_string(i + 1);
        if (last > i) runs += "-" + std::to_string(last + 1);
        governed += last - i + 1;
        i = last;
    }
    if (governed == 0) return {};
    // The words that say it come first, so that a line that wraps beside
    // the sketch keeps them whole.
    return std::string(AllRoundGoverns) + " at " + (governed == 1 ? "perimeter " : "perimeters ") + runs + ".";
}

namespace {

// A footing's list: whether it passes or must be deeper, for it takes no
// links, and where the pad's edge cut the list short, in the system's units.
std::vector<std::string> FootingLinesOf(const DesignData& data, const CheckResults& r, const UnitSystem& system) {
    const ResultTable& list = r.table;
    const std::size_t rows = list.Rows();
    std::vector<std::string> lines;
    lines.emplace_back(r.links == LinkNeed::None ? "No links needed: perimeter 1 passes."
                                                 : footing::DeepenTheBase);
    const double edge = footing::EdgeDistance(data);
    const int next = static_cast<int>(rows) + 1;
    if (list.At(rows - 1, ColumnV).value > r.perimeter.limit && next <= MaxPerimeters &&
        !(PerimeterDistance(data.d, next) < edge)) {
        lines.push_back("Further perimeters stop before the pad's edge, " +
                        ValueWithUnit(edge, UnitRole::Size, system) + " from the faces.");
    }
    return lines;
}

// What the list of perimeters means: no links needed; links on perimeters
// 1-n (with a note where even the longest list ends failing); or links not
// permitted at the first such x.
// Where links are needed, where they stand.
std::vector<std::string> LinkLinesOf(const DesignData& data, const CheckOutcome& outcome, const UnitSystem& system) {
    const CheckResults& r = outcome.Results();
    const ResultTable& list = r.table;
    const std::size_t rows = list.Rows();
    if (rows == 0) return {};
    if (data.element == Element::Footing) return FootingLinesOf(data, r, system);
    // The distances from the faces, as the inputs are given.
    const auto size = [&](double centimetres) { return ValueWithUnit(centimetres, UnitRole::Size, system); };
    std::vector<std::string> lines;
    if (std::string allRound = AllRoundLine(list); !allRound.empty()) lines.push_back(std::move(allRound));
    switch (r.links) {
    case LinkNeed::None: lines.emplace_back("No links needed: perimeter 1 passes."); return lines;
    case LinkNeed::NotPermitted: {
        std::size_t first = 0;
        while (first + 1 < rows && !list.At(first, ColumnAsv).absent) ++first;
        lines.push_back("Links not permitted at x = " + size(list.At(first, ColumnX).value) +
                        " (thicken the slab or enlarge the column).");
        return lines;
    }
    case LinkNeed::Needed: break;
    }
    const bool ended = list.At(rows - 1, ColumnV).value <= r.perimeter.limit;
    const std::size_t withLinks = ended ? rows - 1 : rows;
    std::string summary = withLinks == 1 ? "Links on perimeter 1." : "Links on perimeters 1-" + std::to_string(withLinks) + ".";
    if (!ended) summary += " Perimeter " + std::to_string(rows) + ", the last checked, still fails.";
    const double depth = data.d;
    lines.push_back(summary);
    lines.push_back("Link layout: first row within " + size(FirstLinkRow * depth) + " of the face, rows at most " +
                    size(LinkRowSpacing * depth) + " apart, legs at most " + size(LinkLegSpacing * depth) +
                    " apart round each row.");
    return lines;
}

// The window's boxes keep the words it draws.
constexpr WindowBox Bs8110Boxes[] = {{"Qnet"}, {"P"}, {"V"}, {"Vc"}};
// The engineer's own Veff/Vt stands as K.
constexpr OwnFactorWords Bs8110OwnFactor = {"K", "K = "};

class Bs8110Code final : public DesignCode {
public:
    const char* Name() const override { return "BS 8110"; }
    CheckOutcome Check(const DesignData& inputs) const override { return CheckBs8110(*this, inputs); }
    // 100 As / (b d) is As / d with As in cm2/m and d in cm.
    double SteelAtCap(float d) const override { return MaxSteelRatio * d; }
    bool Passes(const DesignData& inputs) const override { return Bs8110DepthVerdict(inputs).PassesAt(inputs.d); }
    std::unique_ptr<DepthVerdict> VerdictByDepth(const DesignData& inputs) const override {
        return std::make_unique<Bs8110DepthVerdict>(inputs);
    }
    std::span<const ResultField> Fields() const override { return Bs8110Fields; }
    std::span<const TableColumn> TableColumns() const override { return PerimeterColumns; }
    std::span<const WindowBox> WindowBoxes() const override { return Bs8110Boxes; }
    const OwnFactorWords* OwnFactor() const override { return &Bs8110OwnFactor; }
    std::vector<PageRow> PageRows(const DesignData& inputs, const CheckOutcome& outcome,
                                  const UnitSystem& units) const override {
        const StrengthClass* through =
            inputs.FcuKind == StrengthKind::Cube ? nullptr : ClassReached(inputs.Fcu, inputs.FcuKind);
        return PageRowsOf(WithStrengthIn(inputs, StrengthKind::Cube), outcome, units, through);
    }
    std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome,
                                          const UnitSystem& units) const override {
        return LinkLinesOf(inputs, outcome, units);
    }
    // The program's first code: its rows were listed before there was a
    // choice, and stay as they were.
    BatchLayout Batch() const override { return {false, true}; }
    BasisBlocks Basis() const override { return BasisText(); }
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

}  // namespace punchcheck
