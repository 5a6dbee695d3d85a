#include "calc/en1992.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/case_table.h"
#include "calc/check_stops.h"
#include "calc/number_text.h"

namespace punchcheck {

namespace en1992 {

namespace {

constexpr double Pi = std::numbers::pi;

// Case numbers as the window counts them.
constexpr int Interior = 1, EdgeLeft = 2, EdgeTop = 3, Corner = 4, EdgeLeftAtDistance = 10, EdgeTopAtDistance = 11;
// The free edge of cases 10 and 11 stands this far from the column, cm.
constexpr double EdgeDistance = 40;

// beta with the case factor: the code's values for an interior, an edge
// and a corner column; a column near an edge counts as an edge column.
double BetaOfCase(int caseNumber) {
    switch (caseNumber) {
    case Interior: return 1.15;
    case Corner: return 1.5;
    default: return 1.4;
    }
}

// A perimeter with rounded corners at r from the faces, cm, as a straight
// part and a part that grows with r: u = straight + curved r.
struct PerimeterLine {
    double straight, curved;
    double At(double r) const { return straight + curved * r; }
    double DistanceAt(double u) const { return (u - straight) / curved; }
};

// The case's perimeters at r; cases 10 and 11 have two, the smaller of
// which counts (all round the column, or out to the edge 40 cm off).
std::array<PerimeterLine, 2> PerimetersOf(const DesignData& data) {
    const double a = data.a, b = data.b;
    const PerimeterLine around{2 * a + 2 * b, 2 * Pi};
    switch (data.CaseIdx + 1) {
    case EdgeLeft: return {PerimeterLine{a + 2 * b, Pi}, PerimeterLine{a + 2 * b, Pi}};
    case EdgeTop: return {PerimeterLine{2 * a + b, Pi}, PerimeterLine{2 * a + b, Pi}};
    case Corner: return {PerimeterLine{a + b, Pi / 2}, PerimeterLine{a + b, Pi / 2}};
    case EdgeLeftAtDistance: return {around, PerimeterLine{a + 2 * b + 2 * EdgeDistance, Pi}};
    case EdgeTopAtDistance: return {around, PerimeterLine{2 * a + b + 2 * EdgeDistance, Pi}};
    default:
        if (data.Circular) return {PerimeterLine{Pi * a, 2 * Pi}, PerimeterLine{Pi * a, 2 * Pi}};
        return {around, around};
    }
}

}  // namespace

const StrengthClass* StrengthClassOf(double cube) {
    const auto* highest = std::end(StrengthClasses) - 1;
    if (!(cube >= StrengthClasses[0].cube && cube <= highest->cube)) return nullptr;
    const auto* reached = std::begin(StrengthClasses);
    while (reached != highest && cube >= reached[1].cube) ++reached;
    return reached;
}

double SizeFactor(double dMillimetres) { return std::min(1 + std::sqrt(SizeReference / dMillimetres), MaxSizeFactor); }

double ShearResistance(double k, double rho, double fck, const NationalChoices& choices) {
    const double f = std::min(fck, choices.maxFck);
    const double fromSteel = ShearCoefficient * k * std::cbrt(100 * std::min(rho, MaxSteelRatio) * f);
    const double least = MinStressCoefficient * std::pow(k, 1.5) * std::sqrt(f);
    return std::max(fromSteel, least);
}

double FaceResistance(double fck, const NationalChoices& choices) {
    const double nu = NuFactor * (1 - fck / NuReference);
    return choices.faceFactor * nu * fck / ConcreteSafetyFactor;
}

double EffectiveLinkStrength(double dMillimetres, double Fy) {
    return std::min(LinkStrengthBase + LinkStrengthPerDepth * dMillimetres, Fy / SteelSafetyFactor);
}

double LinkArea(double vEd, double vRdc, double dMillimetres, double u1, double fywdEf) {
    const double sr = RadialSpacing * dMillimetres;
    return (vEd - ConcreteShareWithLinks * vRdc) * sr * u1 / (LinkEfficiency * fywdEf);
}

double LeastLegArea(double fck, double dMillimetres, double Fy) {
    const double sr = RadialSpacing * dMillimetres;
    const double st = TangentialSpacing * dMillimetres;
    return MinLegCoefficient * std::sqrt(fck) * sr * st / (MinLegFactor * Fy);
}

double Beta(int caseIdx, bool factor) { return factor ? BetaOfCase(caseIdx + 1) : 1.0; }

bool Covers(int caseIdx, bool circular) {
    const int number = caseIdx + 1;
    if (circular) return number == Interior;
    return number == Interior || number == EdgeLeft || number == EdgeTop || number == Corner ||
           number == EdgeLeftAtDistance || number == EdgeTopAtDistance;
}

double ControlPerimeter(const DesignData& data) {
    const auto lines = PerimetersOf(data);
    const double r = ControlDistance * data.d;
    return std::min(lines[0].At(r), lines[1].At(r));
}

double FaceLength(const DesignData& data) {
    const double a = data.a, b = data.b, d = data.d;
    switch (data.CaseIdx + 1) {
    case EdgeLeft: return std::min(a + FaceDepthShare * d, a + 2 * b);
    case EdgeTop: return std::min(b + FaceDepthShare * d, b + 2 * a);
    case Corner: return std::min(FaceDepthShare * d, a + b);
    default: return data.Circular ? Pi * a : 2 * a + 2 * b;
    }
}

double DistanceOfPerimeter(const DesignData& data, double u) {
    // The smaller of two growing perimeters reaches u where the later of
    // the two does.
    const auto lines = PerimetersOf(data);
    return std::max(lines[0].DistanceAt(u), lines[1].DistanceAt(u));
}

}  // namespace en1992

namespace {

using namespace en1992;

// W enters none of this code's formulas: the punching load is the column
// load alone, with no slab load taken off.
constexpr const char* SlabLoadUnused =
    "Not used under EN 1992-1-1: the punching load is the column load alone, with no slab load taken off";

CheckOutcome CheckEn1992(const DesignData& data, const NationalChoices& choices, InputSet used) {
    const bool covered = data.CaseIdx >= 0 && data.CaseIdx < CaseCount && Covers(data.CaseIdx, data.Circular);
    const double u1 = covered ? ControlPerimeter(data) : 0;
    const std::optional<float> P = covered ? std::optional(static_cast<float>(10 * u1)) : std::nullopt;
    if (const std::optional<StopCause> stop = StopOfInputs(data, used)) return {P, *stop};
    if (!covered) return {P, CheckStop::CaseNotCovered};
    const StrengthClass* concrete = StrengthClassOf(data.Fcu);
    if (!concrete) return {P, CheckStop::StrengthNotInClasses};
    const double fck = concrete->fck;

    // Forces in N and lengths in mm, as the code's formulas take them.
    const double d = 10.0 * data.d;
    const double beta = Beta(data.CaseIdx, data.caseFactor);
    const double load = beta * data.Q * TonToNewtons;  // beta VEd
    const double k = SizeFactor(d);
    const double rho = std::min(static_cast<double>(data.As) / (100.0 * data.d), MaxSteelRatio);
    const double vRdc = ShearResistance(k, rho, fck, choices);
    const double vEd = load / (10 * u1 * d);
    const double u0 = 10 * FaceLength(data);
    const double vEd0 = load / (u0 * d);
    const double vRdMax = FaceResistance(fck, choices);
    // Every result is held as a float and shown: none may lie beyond one.
    if (const std::optional<StopCause> beyond = FirstBeyondRange(
            {{"u1", "mm", 10 * u1}, {"\u03b2VEd", "tons", load / TonToNewtons}, {"vEd", "N/mm2", vEd},
             {"vRd,c", "N/mm2", vRdc}, {"k", "", k}, {"\u03c1l", "%", 100 * rho}, {"u0", "mm", u0},
             {"vEd,0", "N/mm2", vEd0}, {"vRd,max", "N/mm2", vRdMax}})) {
        return {P, *beyond};
    }

    CheckResults r;
    r.factorApplied = data.caseFactor;
    r.K = static_cast<float>(beta);
    r.Qnet = static_cast<float>(load / TonToNewtons);
    r.V = static_cast<float>(vEd);
    r.Vc = static_cast<float>(vRdc);
    En1992Detail detail{concrete->name, static_cast<float>(fck), static_cast<float>(k), static_cast<float>(100 * rho),
                        {}};
    const bool facePasses = vEd0 <= vRdMax;
    if (vEd > vRdc) {
        const double uout = load / (vRdc * d);
        const double rOut = DistanceOfPerimeter(data, uout / 10);
        const double xLast = rOut - OutermostLinkInside * data.d;
        const double Asw = LinkArea(vEd, vRdc, d, 10 * u1, EffectiveLinkStrength(d, data.Fy)) / 100;
        const double AswMinLeg = LeastLegArea(fck, d, data.Fy) / 100;
        if (const std::optional<StopCause> beyond =
                FirstBeyondRange({{"Asw", "cm2", Asw}, {"uout", "mm", uout}, {"r_out", "cm", rOut},
                                  {"x_last", "cm", xLast}, {"Asw,min", "cm2", AswMinLeg}})) {
            return {P, *beyond};
        }
        En1992Links links;
        links.permitted = facePasses && (!choices.linksWithinTwiceVRdc || vEd <= LinksLimitTimesVRdc * vRdc);
        links.Asw = static_cast<float>(Asw);
        links.uout = static_cast<float>(uout);
        links.rOut = static_cast<float>(rOut);
        links.xLast = static_cast<float>(xLast);
        links.AswMinLeg = static_cast<float>(AswMinLeg);
        detail.links = links;
    }
    r.face = {static_cast<float>(u0), static_cast<float>(vEd0), static_cast<float>(vRdMax), facePasses};
    r.perimeterPasses = vEd <= vRdc;
    r.passes = r.face.passes && r.perimeterPasses;
    r.en1992 = detail;
    return {*P, r};
}

// The outcome's EN 1992-1-1 results; empty ones for results without them
// (none yet), which read as zero and as needing no links.
const En1992Detail& DetailOf(const CheckOutcome& o) {
    static const En1992Detail none;
    return o.Results().en1992 ? *o.Results().en1992 : none;
}

const En1992Links& LinksIn(const CheckOutcome& o) { return *DetailOf(o).links; }
bool LacksLinks(const CheckOutcome& o) { return !DetailOf(o).links.has_value(); }

// The results in the order the batch lists them, and with the page's
// labels; where vEd <= vRd,c the links' values are left empty. The two
// descriptions that name the code's limits are made from its constants.
std::span<const ResultField> En1992Fields() {
    static const std::string rhoDescription = "Steel ratio, counted up to " + ConstantText(100 * MaxSteelRatio) + " %";
    static const std::string kDescription = "Size factor 1 + (" + ConstantText(SizeReference) + "/d)^0.5, at most " +
                                            ConstantText(MaxSizeFactor);
    static const ResultField fields[] = {
        {"class", "Class ", "", "Strength class: the highest whose cube strength Fcu reaches", FieldFormat::Word, 8,
         nullptr, false, ResultCheck::Perimeter, nullptr, nullptr,
         [](const CheckOutcome& o) { return DetailOf(o).strengthClass; }},
        {"fck", "fck =  ", "N/mm2", "Cylinder strength of the strength class", FieldFormat::TwoDecimals, 7,
         [](const CheckOutcome& o) { return double(DetailOf(o).fck); }},
        {"beta", "\u03b2 =  ", PlainNumber, "Column case factor", FieldFormat::TwoDecimals, 6,
         [](const CheckOutcome& o) { return double(o.Results().K); }},
        {"u1", "u1 =  ", "mm", "Control perimeter at 2d", FieldFormat::WholeNumber, 9,
         [](const CheckOutcome& o) { return double(*o.P); }, true, ResultCheck::Perimeter, LacksPerimeter, ""},
        {"vEd", "vEd =  ", "N/mm2", "Punching shear stress at u1", FieldFormat::TwoDecimals, 7,
         [](const CheckOutcome& o) { return double(o.Results().V); }},
        {"vRdc", "vRd,c =  ", "N/mm2", "Punching resistance without links", FieldFormat::TwoDecimals, 7,
         [](const CheckOutcome& o) { return double(o.Results().Vc); }},
        {"k", "k =  ", PlainNumber, kDescription.c_str(), FieldFormat::TwoDecimals, 6,
         [](const CheckOutcome& o) { return double(DetailOf(o).k); }},
        {"rho", "\u03c1l =  ", "%", rhoDescription.c_str(), FieldFormat::TwoDecimals, 6,
         [](const CheckOutcome& o) { return double(DetailOf(o).rho); }},
        {"u0", "u0 =  ", "mm", "Length of the column's loaded faces", FieldFormat::WholeNumber, 7,
         [](const CheckOutcome& o) { return double(o.Results().face.P0); }, false, ResultCheck::Face},
        {"v0", "vEd,0 =  ", "N/mm2", "Shear stress at the column face", FieldFormat::TwoDecimals, 7,
         [](const CheckOutcome& o) { return double(o.Results().face.v0); }, false, ResultCheck::Face},
        {"vmax", "vRd,max =  ", "N/mm2", "Greatest shear stress allowed at the column face", FieldFormat::TwoDecimals,
         8, [](const CheckOutcome& o) { return double(o.Results().face.vmax); }, false, ResultCheck::Face},
        {"Asw", "Asw =  ", "cm2", "Area of links on each link perimeter", FieldFormat::TwoDecimals, 8,
         [](const CheckOutcome& o) { return double(LinksIn(o).Asw); }, false, ResultCheck::Links, LacksLinks, ""},
        {"uout", "uout =  ", "mm", "Perimeter at which no links are needed", FieldFormat::WholeNumber, 8,
         [](const CheckOutcome& o) { return double(LinksIn(o).uout); }, false, ResultCheck::Links, LacksLinks, ""},
        {"r_out", "r_out =  ", "cm", "Distance of uout from the faces", FieldFormat::TwoDecimals, 8,
         [](const CheckOutcome& o) { return double(LinksIn(o).rOut); }, false, ResultCheck::Links, LacksLinks, ""},
        {"x_last", "x_last =  ", "cm", "Distance from the faces within which the outermost links stand",
         FieldFormat::TwoDecimals, 8, [](const CheckOutcome& o) { return double(LinksIn(o).xLast); }, false,
         ResultCheck::Links, LacksLinks, ""},
        {"Asw_min_leg", "Asw,min =  ", "cm2", "Least area of one leg", FieldFormat::TwoDecimals, 12,
         [](const CheckOutcome& o) { return double(LinksIn(o).AswMinLeg); }, false, ResultCheck::Links, LacksLinks,
         ""},
    };
    return fields;
}

class En1992Code final : public DesignCode {
public:
    explicit En1992Code(const NationalChoices& choices) : choices_(choices) {}
    const char* Name() const override { return choices_.name; }
    CheckOutcome Check(const DesignData& inputs) const override { return CheckEn1992(inputs, choices_, UsedInputs()); }
    bool Passes(const DesignData& inputs) const override {
        const CheckOutcome outcome = CheckEn1992(inputs, choices_, UsedInputs());
        return !outcome.Stopped() && outcome.Results().passes;
    }
    // rho = As / (100 d) is counted up to 0.02.
    double SteelAtCap(float d) const override { return MaxSteelRatio * 100 * d; }
    std::span<const ResultField> Fields() const override { return En1992Fields(); }
    const char* WhyUnused(Input input) const override { return input == Input::W ? SlabLoadUnused : nullptr; }

private:
    const NationalChoices& choices_;
};

}  // namespace

const DesignCode& En1992() {
    static const En1992Code code(en1992::Recommended);
    return code;
}

const DesignCode& En1992Uk() {
    static const En1992Code code(en1992::UnitedKingdom);
    return code;
}

}  // namespace punchcheck
