#include "calc/en1992.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "calc/case_table.h"
#include "calc/check_stops.h"
#include "calc/check_warnings.h"
#include "calc/number_text.h"
#include "calc/page_inputs.h"
#include "calc/quantity.h"
#include "calc/units.h"
#include "calc/worked_formula.h"

namespace punchcheck {

namespace en1992 {

namespace {

constexpr double Pi = std::numbers::pi;

// A perimeter with rounded corners at r from the faces, cm, as a straight
// part and a part that grows with r: u = straight + curved r.
struct PerimeterLine {
    // DistanceAt inverts At. It divides by curved, which is at least Pi / 2 in the lines
    // PerimetersOf builds; a u below straight gives a negative distance.
    double straight, curved;
    double At(double r) const { return straight + curved * r; }
    double DistanceAt(double u) const { return (u - straight) / curved; }
};

// The code's rules for each place of a column that the case table gives:
// beta with the case factor, and the curved part of the control perimeter,
// how far its rounded corners turn in all. A column near an edge counts as
// an edge column. A place not listed is not covered.
struct PlaceRule {
    ColumnPlace place;
    double beta;
    double curved;
};
constexpr PlaceRule PlaceRules[] = {
    {ColumnPlace::Interior, 1.15, 2 * Pi},
    {ColumnPlace::Edge, 1.4, Pi},
    {ColumnPlace::Corner, 1.5, Pi / 2},
};

const PlaceRule* RuleOf(ColumnPlace place) {
    for (const PlaceRule& rule : PlaceRules) {
        if (rule.place == place) return &rule;
    }
    return nullptr;
}

// The length of the column's faces that no free edge runs beside: those
// the perimeter out to the edge runs along.
double FacesOffEdges(const CaseRow& row, double a, double b) {
    return (1 + int(!row.Edges.Left)) * a + (1 + int(!row.Edges.Top)) * b;
}

// The case's perimeters at r; a column clear of its edge has two, the
// smaller of which counts (all round the column, or out to the edge
// EdgeGap off).
std::array<PerimeterLine, 2> PerimetersOf(const DesignData& data) {
    const double a = data.a, b = data.b;
    const PerimeterLine around{2 * a + 2 * b, 2 * Pi};
    const CaseRow& row = CaseTable[data.CaseIdx];
    const PlaceRule* rule = RuleOf(row.Place);
    if (!rule || row.Place == ColumnPlace::Interior) {
        if (data.Circular) return {PerimeterLine{Pi * a, 2 * Pi}, PerimeterLine{Pi * a, 2 * Pi}};
        return {around, around};
    }
    if (row.ClearOfEdge) return {around, PerimeterLine{FacesOffEdges(row, a, b) + 2 * EdgeGap, rule->curved}};
    const PerimeterLine toEdge{FacesOffEdges(row, a, b), rule->curved};
    return {toEdge, toEdge};
}

}  // namespace

// Thinner slabs get a larger factor until the cap holds it. Before the cap, a depth of four times
// SizeReference gives 1 + 0.5 = 1.5.
double SizeFactor(double dMillimetres) { return std::min(1 + std::sqrt(SizeReference / dMillimetres), MaxSizeFactor); }

double ShearResistance(double k, double rho, double fck, const NationalChoices& choices) {
    const double f = std::min(fck, choices.maxFck);
    const double fromSteel = ShearCoefficient * k * std::cbrt(PerCent * std::min(rho, MaxSteelRatio) * f);
    const double least = MinStressCoefficient * std::pow(k, 1.5) * std::sqrt(f);
    return std::max(fromSteel, least);
}

// nu falls in a straight line as fck grows and reaches zero at NuReference. Unlike
// ShearResistance, this takes fck without the national maximum.
double FaceResistance(double fck, const NationalChoices& choices) {
    const double nu = NuFactor * (1 - fck / NuReference);
    return choices.faceFactor * nu * fck / ConcreteSafetyFactor;
}

// The strength that counts rises with the slab's depth until the design yield strength takes over,
// so in a shallow slab a higher Fy may bring nothing.
double EffectiveLinkStrength(double dMillimetres, double Fy) {
    return std::min(LinkStrengthBase + LinkStrengthPerDepth * dMillimetres, Fy / SteelSafetyFactor);
}

// The resistance with links, a share of vRd,c plus the links' part, set equal to vEd and solved
// for the steel area. Lengths are in mm, so the result is in mm2 for one link perimeter.
double LinkArea(double vEd, double vRdc, double dMillimetres, double u1, double fywdEf) {
    const double sr = RadialSpacing * dMillimetres;
    return (vEd - ConcreteShareWithLinks * vRdc) * sr * u1 / (LinkEfficiency * fywdEf);
}

// One leg serves a patch of sr by st, both proportional to d, so doubling the depth asks for four
// times the area. The result is in mm2.
double LeastLegArea(double fck, double dMillimetres, double Fy) {
    const double sr = RadialSpacing * dMillimetres;
    const double st = TangentialSpacing * dMillimetres;
    return MinLegCoefficient * std::sqrt(fck) * sr * st / (MinLegFactor * Fy);
}

double BetaAt(ColumnPlace place) {
    const PlaceRule* rule = RuleOf(place);
    return rule ? rule->beta : 1.0;
}

double Beta(int caseIdx, bool factor) { return factor ? BetaAt(CaseTable[caseIdx].Place) : 1.0; }

bool Covers(int caseIdx, bool circular) {
    const ColumnPlace place = CaseTable[caseIdx].Place;
    if (circular) return place == ColumnPlace::Interior;
    return RuleOf(place) != nullptr;
}

double ControlPerimeter(const DesignData& data) {
    const auto lines = PerimetersOf(data);
    const double r = ControlDistance * data.d;
    // For case 10 with a = 40, b = 20 and r = 34 cm, going all round gives 120 + 213.6 = 333.6 cm
    // and running out to the edge 160 + 106.8 = 266.8 cm, so the edge line counts.
    return std::min(lines[0].At(r), lines[1].At(r));
}

double FaceLength(const DesignData& data) {
    const double a = data.a, b = data.b, d = data.d;
    const CaseRow& row = CaseTable[data.CaseIdx];
    const bool atEdge = !row.ClearOfEdge;
    // At a free edge, the face along the edge and FaceDepthShare d, and at
    // a corner FaceDepthShare d alone, if shorter than the loaded faces.
    if (row.Place == ColumnPlace::Edge && atEdge) {
        return std::min((row.Edges.Left ? a : b) + FaceDepthShare * d, row.LoadedFaceLength(a, b));
    }
    if (row.Place == ColumnPlace::Corner) return std::min(FaceDepthShare * d, row.LoadedFaceLength(a, b));
    return data.Circular ? Pi * a : 2 * a + 2 * b;
}

// The steel ratio, As over the slab's section a metre wide: As in cm2/m
// over a metre in cm times d in cm.
double SteelRatio(const DesignData& data) {
    constexpr double centimetresPerMetre = Factor(Unit::Metre, Unit::Centimetre);
    return std::min(static_cast<double>(data.As) / (centimetresPerMetre * data.d), MaxSteelRatio);
}

std::string ConcreteText(std::string_view name, double fck, const UnitSystem& system) {
    return std::string(name) + ", fck = " + StrengthText(fck, system);
}

PageRow SizeRowOf(const DesignData& d, const UnitSystem& units) {
    const std::string size = PageUnitText(UnitRole::Size, units);
    if (d.Circular) return {"Size (D=" + PageInputText(Input::a, d, units) + ") " + size, "Column diameter"};
    return {"Size  (b=" + PageInputText(Input::b, d, units) + " X a=" + PageInputText(Input::a, d, units) + ") " + size,
            "Column dimensions"};
}

PageRow StrengthRowOf(const DesignData& d, const UnitSystem& units) {
    const TypedStrengthWords typed = WordsOfTyped(d.FcuKind);
    return {std::string(typed.symbol) + " =  " + PageInputValue(Input::Fcu, d, units), typed.description};
}

TypedStrengthWords WordsOfTyped(StrengthKind kind) {
    if (kind == StrengthKind::Cylinder) {
        return {CylinderStrength.symbol, "Characteristic cylinder strength", "Strength class reached by fck"};
    }
    return {CubeStrength.symbol, "Characteristic cube strength", "Strength class reached by Fcu, and its fck"};
}

double DistanceOfPerimeter(const DesignData& data, double u) {
    // The smaller of two growing perimeters reaches u where the later of
    // the two does.
    const auto lines = PerimetersOf(data);
    // For case 10 with a = 40, b = 20 and u = 300 cm, the lines reach u at 28.6 and 44.6 cm. At
    // 44.6 the line all round is already 400 cm, so the smaller one is 300 there, as asked.
    return std::max(lines[0].DistanceAt(u), lines[1].DistanceAt(u));
}

}  // namespace en1992

namespace {

using namespace en1992;

// The inputs' lengths, cm, in the formulas' mm.
double ToMillimetres(double centimetres) { return Convert(centimetres, Unit::Centimetre, Unit::Millimetre); }

constexpr double CentimetresPerMetre = Factor(Unit::Metre, Unit::Centimetre);

// W enters none of this code's formulas: the punching load is the column
// load alone, with no slab load taken off.
constexpr const char* SlabLoadUnused =
    "Not used under EN 1992-1-1: the punching load is the column load alone, with no slab load taken off";

// The results in the order the batch lists them, and with the page's
// labels; where vEd <= vRd,c the links' values are left empty. The two
// descriptions that name the code's limits are made from its constants.
// The punching load is the window's and the page's alone.
enum FieldIndex : std::size_t {
    FieldClass, FieldFck, FieldBeta, FieldU1, FieldVEd, FieldVRdc, FieldK, FieldRho, FieldU0, FieldV0, FieldVmax,
    FieldAsw, FieldUout, FieldROut, FieldXLast, FieldAswMinLeg, FieldLoad, FieldCount
};
std::span<const ResultField> En1992Fields() {
    static const std::string rhoDescription = "Steel ratio, counted up to " + ConstantText(PerCent * MaxSteelRatio) + " %";
    static const std::string kDescription =
        "Size factor 1 + (" + ConstantText(SizeReference) + "/d)^0.5, at most " + ConstantText(MaxSizeFactor);
    static const ResultField fields[] = {
        {"class", "Class ", "", "Strength class: the highest the typed strength reaches", NumberFormat::Word, 8},
        {"fck", "fck =  ", UnitRole::Stress, "Cylinder strength: as typed, or the strength class's", NumberFormat::TwoDecimals, 7},
        {"beta", "\u03b2 =  ", PlainNumber, "Column case factor", NumberFormat::TwoDecimals, 6},
        {"u1", "u1 =  ", UnitRole::Perimeter, "Control perimeter at 2d", NumberFormat::WholeNumber, 9, true},
        {"vEd", "vEd =  ", UnitRole::Stress, "Punching shear stress at u1", NumberFormat::TwoDecimals, 7},
        {"vRdc", "vRd,c =  ", UnitRole::Stress, "Punching resistance without links", NumberFormat::TwoDecimals, 7},
        {"k", "k =  ", PlainNumber, kDescription.c_str(), NumberFormat::TwoDecimals, 6},
        {"rho", "\u03c1l =  ", "%", rhoDescription.c_str(), NumberFormat::TwoDecimals, 6},
        {"u0", "u0 =  ", UnitRole::Perimeter, "Length of the column's loaded faces", NumberFormat::WholeNumber, 7,
         false, ResultCheck::Face},
        {"v0", "vEd,0 =  ", UnitRole::Stress, "Shear stress at the column face", NumberFormat::TwoDecimals, 7, false,
         ResultCheck::Face},
        {"vmax", "vRd,max =  ", UnitRole::Stress, "Greatest shear stress allowed at the column face",
         NumberFormat::TwoDecimals, 8, false, ResultCheck::Face},
        {"Asw", "Asw =  ", UnitRole::LinkArea, "Area of links on each link perimeter", NumberFormat::TwoDecimals, 8,
         false, ResultCheck::Links},
        {"uout", "uout =  ", UnitRole::Perimeter, "Perimeter at which no links are needed", NumberFormat::WholeNumber,
         8, false, ResultCheck::Links},
        {"r_out", "r_out =  ", UnitRole::Size, "Distance of uout from the faces", NumberFormat::TwoDecimals, 8, false,
         ResultCheck::Links},
        {"x_last", "x_last =  ", UnitRole::Size, "Distance from the faces within which the outermost links stand",
         NumberFormat::TwoDecimals, 8, false, ResultCheck::Links},
        {"Asw_min_leg", "Asw,min =  ", UnitRole::LinkArea, "Least area of one leg", NumberFormat::TwoDecimals, 12,
         false, ResultCheck::Links},
        {"betaVEd", "\u03b2VEd =  ", UnitRole::Load, "Punching load: no slab load is taken off",
         NumberFormat::TwoDecimals, 10, false, ResultCheck::Perimeter, "", false},
    };
    static_assert(std::size(fields) == FieldCount);
    return fields;
}

constexpr CheckWords FaceWords = {"Face", "vEd,0", "vRd,max", UnitRole::Stress, " <= ", "at the column face"};
constexpr CheckWords PerimeterWords = {"Control perimeter", "vEd", "vRd,c", UnitRole::Stress, " <= ",
                                       "at the control perimeter"};

// Whether, of a column clear of its edge, the perimeter all round it is the
// shorter, and so the one that counts, rather than the one out to the edge.
bool AllRoundCounts(const DesignData& data) {
    const auto lines = PerimetersOf(data);
    const double r = ControlDistance * data.d;
    return !(lines[0].At(r) > lines[1].At(r));
}

CheckOutcome CheckEn1992(const DesignCode& code, const DesignData& inputs, const NationalChoices& choices) {
    // fck as typed, or that of the class a typed cube strength reaches.
    const DesignData data = WithStrengthIn(inputs, StrengthKind::Cylinder);
    const bool covered = data.CaseIdx >= 0 && data.CaseIdx < CaseCount && Covers(data.CaseIdx, data.Circular);
    const double u1 = covered ? ControlPerimeter(data) : 0;
    const std::optional<float> P = covered ? std::optional(static_cast<float>(ToMillimetres(u1))) : std::nullopt;
    if (const std::optional<StopCause> stop = StopOfInputs(data, code.UsedInputs(data.element))) return {P, *stop};
    if (!covered) return {P, CheckStop::CaseNotCovered, NotCoveredReason};
    if (const std::optional<StopCause> stop = StopOfStrength(data, CylinderStrength)) return {P, *stop};
    // The class the strength reaches as it was typed, which the page names.
    const StrengthClass* concrete = ClassReached(inputs.Fcu, inputs.FcuKind);
    const double fck = data.Fcu;

    // Forces in N and lengths in mm, as the code's formulas take them; the
    // perimeters are the cases' geometry, in the inputs' cm, until they enter
    // a formula. The load is beta Q in tons before it is in N.
    const double d = ToMillimetres(data.d);
    // beta: the engineer's own, or the case's where it is asked for.
    const double beta = FactorOnLoad(data, BetaAt(CaseTable[data.CaseIdx].Place));
    const double load = Convert(beta * data.Q, Unit::Ton, Unit::Newton);  // beta VEd
    const double k = SizeFactor(d);
    const double rho = SteelRatio(data);
    const double vRdc = ShearResistance(k, rho, fck, choices);
    const double u1Millimetres = ToMillimetres(u1);
    const double vEd = load / (u1Millimetres * d);
    const double u0 = ToMillimetres(FaceLength(data));
    const double vEd0 = load / (u0 * d);
    const double vRdMax = FaceResistance(fck, choices);
    // Every result is held as a float and shown: none may lie beyond one.
    if (const std::optional<StopCause> beyond =
            FirstBeyondRange({{"u1", UnitRole::Perimeter, u1Millimetres},
                              {"\u03b2VEd", UnitRole::Load, Convert(load, Unit::Newton, Unit::Ton)},
                              {"vEd", UnitRole::Stress, vEd},
                              {"vRd,c", UnitRole::Stress, vRdc},
                              {"k", "", k},
                              {"\u03c1l", "%", PerCent * rho},
                              {"u0", UnitRole::Perimeter, u0},
                              {"vEd,0", UnitRole::Stress, vEd0},
                              {"vRd,max", UnitRole::Stress, vRdMax}})) {
        return {P, *beyond};
    }

    // Every value is held as a float, as the window keeps its values.
    const auto held = [](double x) { return static_cast<double>(static_cast<float>(x)); };
    CheckResults r;
    r.code = &code;
    r.ownFactor = data.OwnFactor.has_value();
    r.factorApplied = data.caseFactor && !r.ownFactor;
    r.words[FieldClass] = concrete->name;
    r.values[FieldFck] = held(fck);
    r.values[FieldBeta] = held(beta);
    r.values[FieldU1] = *P;
    r.values[FieldVEd] = held(vEd);
    r.values[FieldVRdc] = held(vRdc);
    r.values[FieldK] = held(k);
    r.values[FieldRho] = held(PerCent * rho);
    r.values[FieldU0] = held(u0);
    r.values[FieldV0] = held(vEd0);
    r.values[FieldVmax] = held(vRdMax);
    r.values[FieldLoad] = held(Convert(load, Unit::Newton, Unit::Ton));
    r.face = {&FaceWords, held(u0), held(vEd0), held(vRdMax), vEd0 <= vRdMax};
    r.perimeter = {&PerimeterWords, *P, held(vEd), held(vRdc), vEd <= vRdc};
    r.passes = r.face.passes && r.perimeter.passes;
    r.sketch = {SketchShape::Rounded, "2d", true, AllRoundCounts(data)};
    for (const std::size_t link : {FieldAsw, FieldUout, FieldROut, FieldXLast, FieldAswMinLeg}) r.absent[link] = true;
    if (!r.perimeter.passes) {
        const double uout = load / (vRdc * d);
        // r_out and x_last in cm, as the inputs are; the links' areas in cm2.
        const double rOut = DistanceOfPerimeter(data, Convert(uout, Unit::Millimetre, Unit::Centimetre));
        const double xLast = rOut - OutermostLinkInside * data.d;
        const double Asw = Convert(LinkArea(vEd, vRdc, d, u1Millimetres, EffectiveLinkStrength(d, data.Fy)),
                                   Unit::SquareMillimetre, Unit::SquareCentimetre);
        const double AswMinLeg = Convert(LeastLegArea(fck, d, data.Fy), Unit::SquareMillimetre, Unit::SquareCentimetre);
        if (const std::optional<StopCause> beyond = FirstBeyondRange({{"Asw", UnitRole::LinkArea, Asw},
                                                                      {"uout", UnitRole::Perimeter, uout},
                                                                      {"r_out", UnitRole::Size, rOut},
                                                                      {"x_last", UnitRole::Size, xLast},
                                                                      {"Asw,min", UnitRole::LinkArea, AswMinLeg}})) {
            return {P, *beyond};
        }
        const bool permitted = r.face.passes && (!choices.linksWithinTwiceVRdc || vEd <= LinksLimitTimesVRdc * vRdc);
        r.links = permitted ? LinkNeed::Needed : LinkNeed::NotPermitted;
        r.values[FieldAsw] = held(Asw);
        r.values[FieldUout] = held(uout);
        r.values[FieldROut] = held(rOut);
        r.values[FieldXLast] = held(xLast);
        r.values[FieldAswMinLeg] = held(AswMinLeg);
        for (const std::size_t link : {FieldAsw, FieldUout, FieldROut, FieldXLast, FieldAswMinLeg}) r.absent[link] = false;
    }
    // No slab load is taken off, so none can outweigh the column load.
    // The concrete's strength is judged as it was typed.
    AddWarnings(r, inputs, Warnings, false);
    return {*P, std::move(r)};
}

// The concrete: the strength class the typed strength reaches and the fck
// taken, "C32/40, fck = 32 N/mm2": the class's own, or the one typed, in
// the system's units.
std::string ConcreteLineOf(const CheckResults& r, const UnitSystem& system) {
    return ConcreteText(r.words[FieldClass], r.values[FieldFck], system);
}

// EN 1992-1-1's rows: the inputs, u1, the load, what vRd,c is made of, and
// the two formulas worked out in numbers. vEd takes beta VEd in N, u1 and
// d in mm; vRd,c takes 100 rho_l, which is rho_l in per cent, and fck as
// the national choice caps it. The load row and the formulas carry typed
// numbers: each row is cut at the page's edge and pushes its description
// right of it. The program's own system writes the formulas in the rows'
// numbers, as the page always has; another in its formula units, but for
// vRd,c, whose formula holds in N/mm2 alone: its numbers stay in N/mm2,
// its result is written in N/mm2, and in the formula's stress unit too
// where that is another.
std::vector<PageRow> PageRowsOf(const DesignData& d, const CheckOutcome& outcome, const NationalChoices& choices,
                                const UnitSystem& units) {
    const std::span<const ResultField> fields = En1992Fields();
    const CheckResults& r = outcome.Results();
    const auto result = [&](std::size_t field) {
        return PageRow{PageRowText(fields[field], outcome, units), fields[field].description};
    };
    const auto input = [&](Input i) { return PageInputValue(i, d, units); };
    const FormulaUnits* formula = units.formula;
    // vRd,c's formula is a product of plain numbers, written close so that
    // it keeps its result within the line.
    const char* times = formula ? "\u00d7" : "X";
    const std::string k = FormatValue(r.values[FieldK]);
    const std::string fck = FormatValue(std::min(r.values[FieldFck], choices.maxFck));
    const std::string size = PageUnitText(UnitRole::Size, units);
    std::vector<PageRow> rows;
    rows.push_back(SizeRowOf(d, units));
    const TypedStrengthWords typed = WordsOfTyped(d.FcuKind);
    rows.push_back(StrengthRowOf(d, units));
    rows.push_back({ConcreteLineOf(r, units), typed.classDescription});
    rows.push_back({"Fy =  " + input(Input::Fy), "Yield stress of steel"});
    rows.push_back({"d =  " + input(Input::d), "Effective depth of slab"});
    rows.push_back(result(FieldU1));
    rows.push_back(result(FieldBeta));
    // The engineer's own factor stands in its own words.
    if (r.ownFactor) rows.back() = {OwnFactorLine(r), OwnFactorDescription};
    else if (!r.factorApplied) rows.back().description = "No case factor asked for";
    rows.push_back({"VEd = Q =  " + input(Input::Q), "Ultimate load on column"});
    rows.push_back(result(FieldLoad));
    rows.push_back({"As =  " + input(Input::As), "Steel area"});
    rows.push_back(result(FieldRho));
    rows.push_back(result(FieldK));
    if (!formula) {
        rows.push_back({"vEd = \u03b2VEd/(u1 d) = " +
                            FormatPerimeter(Convert(r.values[FieldLoad], Unit::Ton, Unit::Newton)) + "/(" +
                            FormatPerimeter(*outcome.P) + "X" + FormatValue(ToMillimetres(d.d)) + ")",
                        ""});
    } else {
        rows.push_back({"vEd = \u03b2VEd/(u1 d) = " + WorkedTerm(r.values[FieldLoad], UnitRole::Load, *formula) +
                            OverSign + "(" + WorkedTerm(*outcome.P, UnitRole::Perimeter, *formula) + TimesSign +
                            WorkedTerm(d.d, UnitRole::Size, *formula) + ")" +
                            WorkedResult(r.values[FieldVEd], UnitRole::Stress, *formula, NumberFormat::TwoDecimals),
                        ""});
    }
    rows.push_back(result(FieldVEd));
    std::string resistance = "vRd,c = max(" +
                             ConstantText(ShearCoefficient) + times + k + times + "(" +
                             FormatValue(r.values[FieldRho]) + times + fck + ")^(1/3), " +
                             ConstantText(MinStressCoefficient) + times + k + "^1.5" + times + fck + "^0.5)";
    if (formula) {
        resistance.append(EqualsSign).append(FormatValue(r.values[FieldVRdc])).append(" ").append(RowOf(StrengthUnit).shown);
        if (formula->stress != StrengthUnit) {
            resistance += WorkedResult(r.values[FieldVRdc], UnitRole::Stress, *formula, NumberFormat::TwoDecimals);
        }
    }
    rows.push_back({resistance, ""});
    rows.push_back(result(FieldVRdc));
    for (PageRow& row : rows) row.fit = RowFit::CutAtEdge;
    return rows;
}

// What the links come to: none needed; or Asw on each perimeter, uout and
// its distance r_out, how far out the links reach and the least leg, with
// whether they are permitted and why not.
std::vector<std::string> LinkLinesOf(const CheckOutcome& outcome, const UnitSystem& system) {
    const CheckResults& r = outcome.Results();
    if (r.links == LinkNeed::None) return {"No links needed: vEd <= vRd,c."};
    std::vector<std::string> lines;
    const auto value = [&](std::size_t field, UnitRole role) { return ValueWithUnit(r.values[field], role, system); };
    const std::string Asw = value(FieldAsw, UnitRole::LinkArea);
    if (r.links == LinkNeed::Needed) {
        lines.push_back("Links: Asw = " + Asw + " on each perimeter, " + FormatValue(RadialSpacing) + "d apart");
    } else {
        const char* why = r.face.passes ? "vEd is above 2 vRd,c" : "the face fails";
        lines.push_back(std::string("Links not permitted (") + why +
                        "): thicken the slab or enlarge the column. They would need Asw = " + Asw +
                        " on each perimeter");
    }
    lines.push_back("uout = " + ValueWithUnit(r.values[FieldUout], UnitRole::Perimeter, system, NumberFormat::WholeNumber) +
                    " at r_out = " + value(FieldROut, UnitRole::Size) + "; the outermost links within " +
                    value(FieldXLast, UnitRole::Size) + " of the faces");
    lines.push_back("Least area of one leg: " + value(FieldAswMinLeg, UnitRole::LinkArea));
    return lines;
}

// What a row of the batch holds under either national choice: one text,
// which the batch's help names both codes with.
const char* BatchRowsText() {
    static const std::string text = FilledIn(
        "EN 1992-1-1's results instead: its code,\n"
        "the concrete's strength class and its fck, beta, u1 (%1), vEd and vRdc, k, rho (%),\n"
        "the face's u0, v0 and vmax, the links' need and their Asw, uout, r_out, x_last and\n"
        "Asw_min_leg; the JSON gives the links as an object, null where none are needed. A\n"
        "case the code does not cover is rejected.",
        {UnitText(UnitRole::Perimeter)});
    return text.c_str();
}

// The boxes show u1, beta VEd, vEd and vRd,c; beta is the case factor.
constexpr WindowBox En1992Boxes[] = {
    {"betaVEd", "\u03b2VEd ="}, {"u1", "u1 ="}, {"vEd", "&vEd ="}, {"vRdc", "vRd,c ="}};
// The engineer's own factor stands as beta.
constexpr OwnFactorWords En1992OwnFactor = {"beta", "\u03b2 = "};

class En1992Code final : public DesignCode {
public:
    explicit En1992Code(const NationalChoices& choices)
        : choices_(choices),
          factorCaption_("Case factor \u03b2 :(" + ConstantText(BetaAt(ColumnPlace::Interior)) + " middle/" +
                         ConstantText(BetaAt(ColumnPlace::Edge)) + " edge/" + ConstantText(BetaAt(ColumnPlace::Corner)) +
                         " corner)") {}
    const char* Name() const override { return choices_.name; }
    StatedStrength Strength() const override { return CylinderStrength; }
    CheckOutcome Check(const DesignData& inputs) const override {
        if (inputs.element == Element::Footing) return CheckFooting(FootingCode(choices_), inputs, choices_);
        return CheckEn1992(*this, inputs, choices_);
    }
    bool Passes(const DesignData& inputs) const override {
        const CheckOutcome outcome = Check(inputs);
        return !outcome.Stopped() && outcome.Results().passes;
    }
    const DesignCode& ForElement(Element element) const override {
        return element == Element::Footing ? FootingCode(choices_) : *this;
    }
    // rho = As / (100 d) is counted up to 0.02.
    double SteelAtCap(float d) const override { return MaxSteelRatio * CentimetresPerMetre * d; }
    std::span<const ResultField> Fields() const override { return En1992Fields(); }
    std::span<const WindowBox> WindowBoxes() const override { return En1992Boxes; }
    const char* FactorCaption() const override { return factorCaption_.c_str(); }
    const OwnFactorWords* OwnFactor() const override { return &En1992OwnFactor; }
    std::vector<PageRow> PageRows(const DesignData& inputs, const CheckOutcome& outcome,
                                  const UnitSystem& units) const override {
        return PageRowsOf(inputs, outcome, choices_, units);
    }
    // Its two rows more than BS 8110's are taken from the gap, so that its
    // verdict line and sketch stand where BS 8110's do and leave its
    // further checks as much room; the verdict line, in its longer symbols,
    // keeps out of the sketch beside it.
    PageLayout Page() const override { return {2, true}; }
    const char* BatchRows() const override { return BatchRowsText(); }
    BasisBlocks Basis() const override { return BasisText(choices_); }
    const char* WhyUnused(Input input) const override { return input == Input::W ? SlabLoadUnused : nullptr; }
    std::string ConcreteLine(const DesignData& /*inputs*/, const CheckOutcome& outcome,
                             const UnitSystem& system) const override {
        return ConcreteLineOf(outcome.Results(), system);
    }
    std::vector<std::string> FurtherLines(const DesignData& /*inputs*/, const CheckOutcome& outcome,
                                          const UnitSystem& system) const override {
        return LinkLinesOf(outcome, system);
    }

private:
    const NationalChoices& choices_;
    std::string factorCaption_;
};

}  // namespace

// Built on the first call and kept for the program's life, so callers may hold on to the
// reference.
const DesignCode& En1992() {
    static const En1992Code code(en1992::Recommended);
    return code;
}

const DesignCode& En1992Uk() {
    static const En1992Code code(en1992::UnitedKingdom);
    return code;
}

}  // namespace punchcheck
