#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "calc/check_stops.h"
#include "calc/check_warnings.h"
#include "calc/en1992.h"
#include "calc/footing.h"
#include "calc/number_text.h"
#include "calc/page_inputs.h"
#include "calc/quantity.h"
#include "calc/units.h"
#include "calc/worked_formula.h"

namespace punchcheck {

namespace en1992 {

namespace {

constexpr double Pi = std::numbers::pi;

double ToMillimetres(double centimetres) { return Convert(centimetres, Unit::Centimetre, Unit::Millimetre); }

// The inputs of a footing in the formulas' N and mm. A circular column's
// b is its diameter a.
struct PadInMillimetres {
    double a, b, d, edge;  // edge: from the faces to the pad's nearer edge
    double VEd;            // the column load, N
    double W;              // the net upward ground pressure, N/mm2
    bool circular;
};

PadInMillimetres InMillimetres(const DesignData& data) {
    return {ToMillimetres(data.a),
            ToMillimetres(data.Circular ? data.a : data.b),
            ToMillimetres(data.d),
            ToMillimetres(footing::EdgeDistance(data)),
            Convert(data.Q, Unit::Ton, Unit::Newton),
            Convert(data.W, Unit::TonPerSquareMetre, Unit::NewtonPerSquareMillimetre),
            data.Circular};
}

// How many of the perimeters r = k d / 20, k = 1 .. 40, stand short of
// the pad's edge: those the check takes.
int PerimetersInside(const PadInMillimetres& pad) {
    int count = 0;
    while (count < FootingSteps && (count + 1) * pad.d / FootingStepsPerDepth < pad.edge) ++count;
    return count;
}

// The perimeter at r from the faces, with the ground pressure inside it
// taken off:
//   u(r) = 2a + 2b + 2 pi r            circular: pi (D + 2r)
//   A(r) = a b + 2 (a + b) r + pi r^2  circular: pi (D/2 + r)^2
//   VEd,red = VEd - W A(r), never below 0
//   vEd(r) = beta VEd,red / (u(r) d);  vRd(r) = vRd,c 2d / r
struct PadPerimeter {
    double r, u, taken, vEd, vRd;
    bool passes;
    // vRd / vEd: the least governs; none is less than a perimeter with no load.
    double Ratio() const { return vEd > 0 ? vRd / vEd : std::numeric_limits<double>::infinity(); }
};

PadPerimeter PerimeterAt(const PadInMillimetres& pad, double r, double beta, double vRdc) {
    PadPerimeter p{};
    p.r = r;
    const double area = pad.circular ? Pi * (pad.a / 2 + r) * (pad.a / 2 + r) : pad.a * pad.b + 2 * (pad.a + pad.b) * r + Pi * r * r;
    p.u = pad.circular ? Pi * (pad.a + 2 * r) : 2 * pad.a + 2 * pad.b + 2 * Pi * r;
    const double reduced = std::max(pad.VEd - pad.W * area, 0.0);
    p.taken = pad.VEd - reduced;
    p.vEd = beta * reduced / (p.u * pad.d);
    p.vRd = vRdc * FootingEnhancement * pad.d / r;
    p.passes = p.vEd <= p.vRd;
    return p;
}

// The results in the order the batch lists them, with the page's labels.
enum FieldIndex : std::size_t {
    FieldClass, FieldFck, FieldBeta, FieldR, FieldU, FieldTaken, FieldVEd, FieldVRd, FieldVRdc, FieldK, FieldRho,
    FieldU0, FieldV0, FieldVmax, FieldCount
};
std::span<const ResultField> FootingFields() {
    static const std::string rhoDescription = "Steel ratio, counted up to " + ConstantText(PerCent * MaxSteelRatio) + " %";
    static const std::string kDescription =
        "Size factor 1 + (" + ConstantText(SizeReference) + "/d)^0.5, at most " + ConstantText(MaxSizeFactor);
    static const ResultField fields[] = {
        {"class", "Class ", "", "Strength class: the highest whose cube strength Fcu reaches", NumberFormat::Word, 8},
        {"fck", "fck =  ", UnitRole::Stress, "Cylinder strength of the strength class", NumberFormat::TwoDecimals, 7},
        {"beta", "\u03b2 =  ", PlainNumber, "Column case factor", NumberFormat::TwoDecimals, 6},
        {"r_crit", "r =  ", UnitRole::Size, "Governing perimeter's distance from the faces", NumberFormat::TwoDecimals,
         8},
        {"u_crit", "u =  ", UnitRole::Perimeter, "Length of the governing perimeter", NumberFormat::WholeNumber, 8},
        {"dVEd", "W A(r) =  ", UnitRole::Load, "Ground pressure taken off inside it", NumberFormat::TwoDecimals, 10},
        {"vEd", "vEd =  ", UnitRole::Stress, "Punching shear stress there", NumberFormat::TwoDecimals, 7},
        {"vRd", "vRd =  ", UnitRole::Stress, "Punching resistance there", NumberFormat::TwoDecimals, 7},
        {"vRdc", "vRd,c =  ", UnitRole::Stress, "Punching resistance without links", NumberFormat::TwoDecimals, 7},
        {"k", "k =  ", PlainNumber, kDescription.c_str(), NumberFormat::TwoDecimals, 6},
        {"rho", "\u03c1l =  ", "%", rhoDescription.c_str(), NumberFormat::TwoDecimals, 6},
        {"u0", "u0 =  ", UnitRole::Perimeter, "Length of the column's faces", NumberFormat::WholeNumber, 7, false,
         ResultCheck::Face},
        {"v0", "vEd,0 =  ", UnitRole::Stress, "Shear stress at the column face", NumberFormat::TwoDecimals, 7, false,
         ResultCheck::Face},
        {"vmax", "vRd,max =  ", UnitRole::Stress, "Greatest shear stress allowed at the column face",
         NumberFormat::TwoDecimals, 8, false, ResultCheck::Face},
    };
    static_assert(std::size(fields) == FieldCount);
    return fields;
}

constexpr CheckWords FaceWords = {"Face", "vEd,0", "vRd,max", UnitRole::Stress, " <= ", "at the column face"};
constexpr CheckWords GoverningWords = {"Governing perimeter", "vEd", "vRd", UnitRole::Stress, " <= ",
                                       "at the governing perimeter"};

}  // namespace

CheckOutcome CheckFooting(const DesignCode& code, const DesignData& inputs, const NationalChoices& choices) {
    // fck as typed, or that of the class a typed cube strength reaches.
    const DesignData data = WithStrengthIn(inputs, StrengthKind::Cylinder);
    if (const std::optional<StopCause> stop = StopOfInputs(data, code.UsedInputs(Element::Footing))) {
        return {std::nullopt, *stop};
    }
    if (!footing::CaseFits(data)) return {std::nullopt, CheckStop::CaseNotCovered, footing::OnlyCaseOneReason};
    if (const std::optional<StopCause> stop = StopOfStrength(data, CylinderStrength)) return {std::nullopt, *stop};
    // The class the strength reaches as it was typed, which the page names.
    const StrengthClass* concrete = ClassReached(inputs.Fcu, inputs.FcuKind);
    const double fck = data.Fcu;
    const PadInMillimetres pad = InMillimetres(data);
    const int count = PerimetersInside(pad);
    if (count == 0) return {std::nullopt, CheckStop::CaseNotCovered, PadTooSmallReason};

    // beta: the engineer's own, or the case's where it is asked for.
    const double beta = FactorOnLoad(data, BetaAt(CaseTable[data.CaseIdx].Place));
    const double k = SizeFactor(pad.d);
    const double rho = SteelRatio(data);
    const double vRdc = ShearResistance(k, rho, fck, choices);
    // The governing perimeter: the least vRd / vEd, the nearer on a tie.
    PadPerimeter governing = PerimeterAt(pad, pad.d / FootingStepsPerDepth, beta, vRdc);
    bool allPass = governing.passes;
    for (int step = 2; step <= count; ++step) {
        const PadPerimeter p = PerimeterAt(pad, step * pad.d / FootingStepsPerDepth, beta, vRdc);
        allPass = allPass && p.passes;
        if (p.Ratio() < governing.Ratio()) governing = p;
    }
    // The face: vEd,0 = beta (VEd - W x the column's area) / (u0 d), the
    // pressure under the column itself taken off too.
    const double u0 = ToMillimetres(FaceLength(data));
    const double columnArea = Convert(footing::ColumnArea(data), Unit::SquareCentimetre, Unit::SquareMillimetre);
    const double vEd0 = beta * std::max(pad.VEd - pad.W * columnArea, 0.0) / (u0 * pad.d);
    const double vRdMax = FaceResistance(fck, choices);
    // r in the inputs' cm and the force taken off in their tons.
    const double r = Convert(governing.r, Unit::Millimetre, Unit::Centimetre);
    const double taken = Convert(governing.taken, Unit::Newton, Unit::Ton);
    const std::optional<float> P =
        FloatHolds(governing.u) ? std::optional(static_cast<float>(governing.u)) : std::nullopt;
    if (const std::optional<StopCause> beyond = FirstBeyondRange({{"r", UnitRole::Size, r},
                                                                  {"u", UnitRole::Perimeter, governing.u},
                                                                  {"W A(r)", UnitRole::Load, taken},
                                                                  {"vEd", UnitRole::Stress, governing.vEd},
                                                                  {"vRd", UnitRole::Stress, governing.vRd},
                                                                  {"vRd,c", UnitRole::Stress, vRdc},
                                                                  {"u0", UnitRole::Perimeter, u0},
                                                                  {"vEd,0", UnitRole::Stress, vEd0},
                                                                  {"vRd,max", UnitRole::Stress, vRdMax}})) {
        return {P, *beyond};
    }

    // Every value is held as a float, as the window keeps its values.
    const auto held = [](double x) { return static_cast<double>(static_cast<float>(x)); };
    CheckResults res;
    res.code = &code;
    res.ownFactor = data.OwnFactor.has_value();
    res.factorApplied = data.caseFactor && !res.ownFactor;
    res.words[FieldClass] = concrete->name;
    res.values[FieldFck] = held(fck);
    res.values[FieldBeta] = held(beta);
    res.values[FieldR] = held(r);
    res.values[FieldU] = *P;
    res.values[FieldTaken] = held(taken);
    res.values[FieldVEd] = held(governing.vEd);
    res.values[FieldVRd] = held(governing.vRd);
    res.values[FieldVRdc] = held(vRdc);
    res.values[FieldK] = held(k);
    res.values[FieldRho] = held(PerCent * rho);
    res.values[FieldU0] = held(u0);
    res.values[FieldV0] = held(vEd0);
    res.values[FieldVmax] = held(vRdMax);
    res.face = {&FaceWords, held(u0), held(vEd0), held(vRdMax), vEd0 <= vRdMax};
    res.perimeter = {&GoverningWords, *P, held(governing.vEd), held(governing.vRd), allPass};
    res.passes = res.face.passes && res.perimeter.passes;
    res.links = res.passes ? LinkNeed::None : LinkNeed::NotPermitted;
    res.sketch = {SketchShape::Rounded, "r", true, false};
    // The concrete's strength is judged as it was typed; a footing takes no links.
    AddWarnings(res, inputs, Warnings, false);
    return {*P, std::move(res)};
}

namespace {

// The page's rows: the inputs, what vRd,c is made of, and the governing
// perimeter with its two formulas worked out in numbers, each row cut at
// the page's edge; every value and unit in `units`, the formulas in its
// formula units where it has them, as the program's own system writes
// them in N and mm.
std::vector<PageRow> FootingPageRows(const DesignData& d, const CheckOutcome& outcome, const UnitSystem& units) {
    const std::span<const ResultField> fields = FootingFields();
    const CheckResults& r = outcome.Results();
    const auto result = [&](std::size_t field) {
        return PageRow{PageRowText(fields[field], outcome, units), fields[field].description};
    };
    const auto input = [&](Input i) { return PageInputValue(i, d, units); };
    std::vector<PageRow> rows;
    rows.push_back(SizeRowOf(d, units));
    rows.push_back({footing::PadRowText(d, units), footing::PadRowWords});
    const TypedStrengthWords typed = WordsOfTyped(d.FcuKind);
    rows.push_back(StrengthRowOf(d, units));
    rows.push_back({ConcreteText(r.words[FieldClass], r.values[FieldFck], units), typed.classDescription});
    rows.push_back({"d =  " + input(Input::d), "Effective depth of the base"});
    rows.push_back({"W =  " + input(Input::W), RowOf(Input::W).DescriptionFor(Element::Footing)});
    rows.push_back(result(FieldBeta));
    // The engineer's own factor stands in its own words.
    if (r.ownFactor) rows.back() = {OwnFactorLine(r), OwnFactorDescription};
    else if (!r.factorApplied) rows.back().description = "No case factor asked for";
    rows.push_back({"VEd = Q =  " + input(Input::Q), "Ultimate load on column"});
    rows.push_back({"As =  " + input(Input::As), "Steel area"});
    rows.push_back(result(FieldRho));
    rows.push_back(result(FieldK));
    rows.push_back(result(FieldVRdc));
    rows.push_back(result(FieldR));
    rows.push_back(result(FieldU));
    rows.push_back(result(FieldTaken));
    const double taken = Convert(r.values[FieldTaken], Unit::Ton, Unit::Newton);
    const double load = Convert(d.Q, Unit::Ton, Unit::Newton);
    if (const FormulaUnits* f = units.formula) {
        rows.push_back({"vEd = \u03b2(VEd - W A(r))/(u d) = " + FormatValue(r.values[FieldBeta]) + TimesSign + "(" +
                            WorkedTerm(d.Q, UnitRole::Load, *f) + MinusSign +
                            WorkedTerm(r.values[FieldTaken], UnitRole::Load, *f) + ")" + OverSign + "(" +
                            WorkedTerm(r.values[FieldU], UnitRole::Perimeter, *f) + TimesSign +
                            WorkedTerm(d.d, UnitRole::Size, *f) + ")" +
                            WorkedResult(r.values[FieldVEd], UnitRole::Stress, *f, NumberFormat::TwoDecimals),
                        ""});
        rows.push_back(result(FieldVEd));
        rows.push_back({"vRd = vRd,c 2d/r = " + WorkedTerm(r.values[FieldVRdc], UnitRole::Stress, *f) + TimesSign +
                            "2" + TimesSign + WorkedTerm(d.d, UnitRole::Size, *f) + OverSign +
                            WorkedTerm(r.values[FieldR], UnitRole::Size, *f) +
                            WorkedResult(r.values[FieldVRd], UnitRole::Stress, *f, NumberFormat::TwoDecimals),
                        ""});
        rows.push_back(result(FieldVRd));
        for (PageRow& row : rows) row.fit = RowFit::CutAtEdge;
        return rows;
    }
    rows.push_back({"vEd = \u03b2(VEd - W A(r))/(u d) = " + FormatValue(r.values[FieldBeta]) + "X(" +
                        FormatPerimeter(load) + " - " + FormatPerimeter(taken) + ")/(" +
                        FormatPerimeter(r.values[FieldU]) + "X" + FormatValue(ToMillimetres(d.d)) + ")",
                    ""});
    rows.push_back(result(FieldVEd));
    rows.push_back({"vRd = vRd,c 2d/r = " + FormatValue(r.values[FieldVRdc]) + "X2X" + FormatValue(ToMillimetres(d.d)) +
                        "/" + FormatValue(ToMillimetres(r.values[FieldR])),
                    ""});
    rows.push_back(result(FieldVRd));
    for (PageRow& row : rows) row.fit = RowFit::CutAtEdge;
    return rows;
}

// What the perimeters come to: how many were checked and how far out, the
// governing one, and, for a footing that fails, that it must be deeper;
// every value in the system's units.
std::vector<std::string> FootingLines(const DesignData& data, const CheckOutcome& outcome, const UnitSystem& system) {
    const CheckResults& r = outcome.Results();
    const PadInMillimetres pad = InMillimetres(data);
    const int count = PerimetersInside(pad);
    // The distances from the faces, held in mm, as the inputs' sizes are.
    const auto distance = [&](double mm) {
        return ValueText(Convert(mm, Unit::Millimetre, Unit::Centimetre), UnitRole::Size, system);
    };
    const std::string size = UnitText(UnitRole::Size, system);
    std::string reach = count < FootingSteps ? "short of the pad's edge, " + distance(pad.edge) + " " + size + " from the faces"
                                             : "out to 2d";
    std::vector<std::string> lines;
    lines.push_back("Perimeters checked: " + std::to_string(count) + ", at r = " +
                    distance(pad.d / FootingStepsPerDepth) + " to " + distance(count * pad.d / FootingStepsPerDepth) +
                    " " + size + ", " + reach + ".");
    lines.push_back("Governing at r = " + ValueWithUnit(r.values[FieldR], UnitRole::Size, system) + ": u = " +
                    ValueWithUnit(r.values[FieldU], UnitRole::Perimeter, system, NumberFormat::WholeNumber) + ", " +
                    ValueWithUnit(r.values[FieldTaken], UnitRole::Load, system) + " taken off, vEd = " +
                    ValueText(r.values[FieldVEd], UnitRole::Stress, system) + (r.perimeter.passes ? " <= " : " > ") +
                    "vRd = " + ValueWithUnit(r.values[FieldVRd], UnitRole::Stress, system) + ".");
    if (!r.passes) lines.emplace_back(footing::DeepenTheBase);
    return lines;
}

// Fy enters no formula of a footing: it takes no links.
constexpr const char* SteelStrengthUnused = "Not used for a footing under EN 1992-1-1: a footing takes no links";

// The boxes show the force taken off, u, vEd and vRd at the governing perimeter.
constexpr WindowBox FootingBoxes[] = {{"dVEd", "W A(r) ="}, {"u_crit", "u ="}, {"vEd", "&vEd ="}, {"vRd", "vRd ="}};

// A footing's results under the national choices; whatever else a view
// asks of it (the factor's caption, the basis) the slab's code answers.
class FootingCodeOf final : public DesignCode {
public:
    explicit FootingCodeOf(const DesignCode& slab) : slab_(slab) {}
    const char* Name() const override { return slab_.Name(); }
    StatedStrength Strength() const override { return slab_.Strength(); }
    CheckOutcome Check(const DesignData& inputs) const override { return slab_.Check(inputs); }
    bool Passes(const DesignData& inputs) const override { return slab_.Passes(inputs); }
    double SteelAtCap(float d) const override { return slab_.SteelAtCap(d); }
    std::span<const ResultField> Fields() const override { return FootingFields(); }
    std::span<const WindowBox> WindowBoxes() const override { return FootingBoxes; }
    const char* FactorCaption() const override { return slab_.FactorCaption(); }
    const OwnFactorWords* OwnFactor() const override { return slab_.OwnFactor(); }
    std::vector<PageRow> PageRows(const DesignData& inputs, const CheckOutcome& outcome,
                                  const UnitSystem& units) const override {
        return FootingPageRows(inputs, outcome, units);
    }
    // One row more than the slab's, taken from the gap.
    PageLayout Page() const override { return {1, true}; }
    const char* BatchRows() const override { return slab_.BatchRows(); }
    BasisBlocks Basis() const override { return slab_.Basis(); }
    const char* WhyUnused(Input input) const override {
        return input == Input::Fy ? SteelStrengthUnused : slab_.WhyUnused(input);
    }
    std::string ConcreteLine(const DesignData& /*inputs*/, const CheckOutcome& outcome,
                             const UnitSystem& system) const override {
        const CheckResults& r = outcome.Results();
        return ConcreteText(r.words[FieldClass], r.values[FieldFck], system);
    }
    std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome,
                                          const UnitSystem& system) const override {
        return FootingLines(inputs, outcome, system);
    }
    const DesignCode& ForElement(Element element) const override { return slab_.ForElement(element); }

private:
    const DesignCode& slab_;
};

}  // namespace

const DesignCode& FootingCode(const NationalChoices& choices) {
    static const FootingCodeOf recommended(En1992());
    static const FootingCodeOf uk(En1992Uk());
    return &choices == &UnitedKingdom ? static_cast<const DesignCode&>(uk) : recommended;
}

}  // namespace en1992

}  // namespace punchcheck
