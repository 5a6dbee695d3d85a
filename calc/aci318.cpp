#include "calc/aci318.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/case_table.h"
#include "calc/check_stops.h"
#include "calc/concrete_strength.h"
#include "calc/footing.h"
#include "calc/number_text.h"
#include "calc/page_inputs.h"
#include "calc/quantity.h"
#include "calc/units.h"
#include "calc/worked_formula.h"

namespace punchcheck {

namespace aci318 {

std::optional<Section> SectionOf(const DesignData& data) {
    if (data.Circular || data.CaseIdx < 0 || data.CaseIdx >= CaseCount) return std::nullopt;
    const CaseRow& row = CaseTable[data.CaseIdx];
    const double a = data.a, b = data.b, d = data.d;
    switch (row.Place) {
    case ColumnPlace::Interior: return Section{AllRound.At(a, b, d), &AllRound};
    case ColumnPlace::Corner: return Section{AtCorner.At(a, b, d), &AtCorner};
    case ColumnPlace::Edge: {
        const SectionRule& rule = row.Edges.Left ? EdgeAtLeft : EdgeAtTop;
        if (!row.ClearOfEdge) return Section{rule.At(a, b, d), &rule};
        const double toEdge = rule.At(a, b, d) + EdgeRuns * EdgeGap;
        const double around = AllRound.At(a, b, d);
        if (around < toEdge) return Section{around, &AllRound};
        return Section{toEdge, &rule, true};
    }
    case ColumnPlace::Irregular: break;
    }
    return std::nullopt;
}

double AlphaS(int sides) { return sides >= 4 ? AlphaFourSides : sides == 3 ? AlphaThreeSides : AlphaTwoSides; }

double BetaC(double a, double b) { return std::max(a, b) / std::min(a, b); }

double SizeFactor(double dMillimetres) {
    return std::min(std::sqrt(SizeFactorTop / (1 + SizeFactorPerDepth * dMillimetres)), MaxSizeFactor);
}

double RootStrength(double fc) { return std::min(std::sqrt(fc), MaxRootStrength); }

char GoverningTerm(double a, double b, double c) {
    // Only a term strictly below the least so far takes over.
    char governing = 'a';
    double least = a;
    if (b < least) {
        governing = 'b';
        least = b;
    }
    if (c < least) governing = 'c';
    return governing;
}

Terms TermsOf(double betaC, double alphaS, double dMillimetres, double boMillimetres) {
    Terms t{TermA, TermBFactor * (1 + TermBShape / betaC), TermCFactor * (TermCBase + alphaS * dMillimetres / boMillimetres),
            'a'};
    t.governing = GoverningTerm(t.a, t.b, t.c);
    return t;
}

}  // namespace aci318

namespace {

using namespace aci318;

double ToMillimetres(double centimetres) { return Convert(centimetres, Unit::Centimetre, Unit::Millimetre); }

constexpr const char* SlabLoadUnused =
    "Not used under ACI 318-19: the punching load is the column load alone, with no slab load taken off";

// The results in the order the batch lists them; the load, the three terms
// and sqrt(f'c) are the window's, the panel's and the page's alone.
enum FieldIndex : std::size_t {
    FieldClass, FieldFc, FieldBo, FieldVuStress, FieldVc, FieldPhiVc, FieldLambdaS, FieldAlphaS, FieldBetaC,
    FieldGoverning, FieldLoad, FieldTermA, FieldTermB, FieldTermC, FieldRoot, FieldFactor, FieldCount
};
std::span<const ResultField> Aci318Fields() {
    static const std::string lambdaDescription = "Size factor (" + ConstantText(SizeFactorTop) + "/(1 + " +
                                                 ConstantText(SizeFactorPerDepth) + "d))^0.5, at most " +
                                                 ConstantText(MaxSizeFactor);
    static const std::string alphaDescription = ConstantText(AlphaFourSides) + " for a section of 4 sides, " +
                                                ConstantText(AlphaThreeSides) + " for 3, " +
                                                ConstantText(AlphaTwoSides) + " for 2";
    static const std::string rootDescription = "Square root of f'c, at most " + ConstantText(MaxRootStrength);
    // The root is a plain number, that of f'c in N/mm2, which the terms'
    // coefficients are written for: no stress, and no other system's unit
    // of stress converts it.
    static const std::string rootWords = "of f'c in " + std::string(RowOf(StrengthUnit).shown);
    static const ResultField fields[] = {
        {"class", "Class ", "", "Strength class: the highest the typed strength reaches", NumberFormat::Word, 8},
        {"fc", "f'c =  ", UnitRole::Stress, "Cylinder strength: as typed, or the strength class's",
         NumberFormat::TwoDecimals, 7},
        {"bo", "bo =  ", UnitRole::Perimeter, "Critical section at d/2, square corners", NumberFormat::WholeNumber, 9,
         true},
        {"vu", "vu =  ", UnitRole::Stress, "Shear stress on the critical section", NumberFormat::TwoDecimals, 7},
        {"vc", "vc =  ", UnitRole::Stress, "Two-way shear strength of the concrete", NumberFormat::TwoDecimals, 7},
        {"phi_vc", "\u03c6vc =  ", UnitRole::Stress, "Design shear strength", NumberFormat::TwoDecimals, 7},
        {"lambda_s", "\u03bbs =  ", PlainNumber, lambdaDescription.c_str(), NumberFormat::TwoDecimals, 9},
        {"alpha_s", "\u03b1s =  ", PlainNumber, alphaDescription.c_str(),
         NumberFormat::WholeNumber, 8},
        {"beta_c", "\u03b2c =  ", PlainNumber, "Longer column side over the shorter", NumberFormat::TwoDecimals, 7},
        {"governing", "Governing term ", "", "The least of the three terms of vc: a, b or c", NumberFormat::Word, 10},
        {"Vu", "Vu =  ", UnitRole::Load, "Factored load on the column: no slab load is taken off",
         NumberFormat::TwoDecimals, 10, false, ResultCheck::Perimeter, "", false},
        {"term_a", "(a) ", PlainNumber, "First term of vc", NumberFormat::TwoDecimals, 6, false, ResultCheck::Perimeter,
         "", false},
        {"term_b", "(b) ", PlainNumber, "Second term of vc", NumberFormat::TwoDecimals, 6, false,
         ResultCheck::Perimeter, "", false},
        {"term_c", "(c) ", PlainNumber, "Third term of vc", NumberFormat::TwoDecimals, 6, false, ResultCheck::Perimeter,
         "", false},
        {"root_fc", "\u221af'c =  ", rootWords.c_str(), rootDescription.c_str(), NumberFormat::TwoDecimals, 7,
         false, ResultCheck::Perimeter, "", false},
        {"factor", "factor ", PlainNumber, "Factor on Vu: 1, or the engineer's own", NumberFormat::TwoDecimals, 7},
    };
    static_assert(std::size(fields) == FieldCount);
    return fields;
}

constexpr CheckWords SectionWords = {"Critical section", "vu", "\u03c6vc", UnitRole::Stress, " <= ",
                                     "at the critical section"};

// The governing term's word, as the batch and the panel write it.
constexpr const char* TermWords[] = {"a", "b", "c"};
std::string_view TermWord(char governing) { return TermWords[governing - 'a']; }

// Every number of one check, in N and mm, before any is held as a float.
struct Worked {
    Section section;
    const StrengthClass* concrete;
    double fc = 0;
    double factor = 1;  // on Q: 1, or the engineer's own
    double VuTons = 0;  // Vu in the inputs' tons: factor Q itself for a slab
    double boMm = 0, dMm = 0, Vu = 0, vu = 0, lambdaS = 0, root = 0, betaC = 0, alphaS = 0, vc = 0, phiVc = 0;
    Terms terms{};
};

// Works out the check, or says why it stops.
std::variant<Worked, CheckOutcome> Work(const DesignCode& code, const DesignData& inputs) {
    // f'c as typed, or that of the class a typed cube strength reaches.
    const DesignData data = WithStrengthIn(inputs, StrengthKind::Cylinder);
    const std::optional<Section> section = SectionOf(data);
    const std::optional<float> P =
        section ? std::optional(static_cast<float>(ToMillimetres(section->bo))) : std::nullopt;
    if (const std::optional<StopCause> stop = StopOfInputs(data, code.UsedInputs(data.element))) {
        return CheckOutcome{P, *stop};
    }
    if (data.element == Element::Footing && !footing::CaseFits(data)) {
        return CheckOutcome{std::nullopt, CheckStop::CaseNotCovered, footing::OnlyCaseOneReason};
    }
    if (!section) return CheckOutcome{P, CheckStop::CaseNotCovered, NotCoveredReason};
    if (const std::optional<StopCause> stop = StopOfStrength(data, SpecifiedStrength)) return CheckOutcome{P, *stop};
    // The class the strength reaches as it was typed, which the page names.
    Worked w{.section = *section, .concrete = ClassReached(inputs.Fcu, inputs.FcuKind), .fc = data.Fcu};
    w.boMm = ToMillimetres(section->bo);
    w.dMm = ToMillimetres(data.d);
    // Vu = factor Q: no case factor, the engineer's own where given.
    w.factor = FactorOnLoad(data, 1.0);
    w.Vu = Convert(w.factor * data.Q, Unit::Ton, Unit::Newton);
    w.VuTons = w.factor * data.Q;
    // A footing's ground pressure inside the section at d/2 is taken off:
    // Vu = factor Q - W (a + d)(b + d), never below 0.
    if (data.element == Element::Footing) {
        const double inside = (ToMillimetres(data.a) + w.dMm) * (ToMillimetres(data.b) + w.dMm);
        w.Vu = std::max(w.Vu - Convert(data.W, Unit::TonPerSquareMetre, Unit::NewtonPerSquareMillimetre) * inside, 0.0);
        w.VuTons = Convert(w.Vu, Unit::Newton, Unit::Ton);
    }
    // vu = Vu / (bo d)
    w.vu = w.Vu / (w.boMm * w.dMm);
    w.lambdaS = SizeFactor(w.dMm);
    w.root = RootStrength(w.fc);
    w.betaC = BetaC(data.a, data.b);
    w.alphaS = AlphaS(section->Sides());
    w.terms = TermsOf(w.betaC, w.alphaS, w.dMm, w.boMm);
    // vc = lambda_s lambda sqrt(f'c) times the least term; phi vc beside it.
    w.vc = w.lambdaS * Lambda * w.root * w.terms.Least();
    w.phiVc = Phi * w.vc;
    if (const std::optional<StopCause> beyond =
            FirstBeyondRange({{"bo", UnitRole::Perimeter, w.boMm},
                              {"Vu", UnitRole::Load, w.VuTons},
                              {"vu", UnitRole::Stress, w.vu},
                              {"\u03b2c", "", w.betaC},
                              {"(b)", "", w.terms.b},
                              {"(c)", "", w.terms.c},
                              {"vc", UnitRole::Stress, w.vc}})) {
        return CheckOutcome{P, *beyond};
    }
    return w;
}

// The verdict: vu <= phi vc, unrounded.
bool PassesOf(const Worked& w) { return w.vu <= w.phiVc; }

CheckOutcome CheckAci318(const DesignCode& code, const DesignData& data) {
    std::variant<Worked, CheckOutcome> worked = Work(code, data);
    if (CheckOutcome* stopped = std::get_if<CheckOutcome>(&worked)) return std::move(*stopped);
    const Worked& w = std::get<Worked>(worked);
    const auto held = [](double x) { return static_cast<double>(static_cast<float>(x)); };
    const auto P = static_cast<float>(w.boMm);
    CheckResults r;
    r.code = &code;
    r.factorApplied = false;
    r.ownFactor = data.OwnFactor.has_value();
    r.values[FieldFactor] = held(w.factor);
    r.words[FieldClass] = w.concrete->name;
    r.values[FieldFc] = held(w.fc);
    r.values[FieldBo] = P;
    r.values[FieldVuStress] = held(w.vu);
    r.values[FieldVc] = held(w.vc);
    r.values[FieldPhiVc] = held(w.phiVc);
    r.values[FieldLambdaS] = held(w.lambdaS);
    r.values[FieldAlphaS] = w.alphaS;
    r.values[FieldBetaC] = held(w.betaC);
    r.words[FieldGoverning] = TermWord(w.terms.governing);
    r.values[FieldLoad] = held(w.VuTons);
    r.values[FieldTermA] = held(w.terms.a);
    r.values[FieldTermB] = held(w.terms.b);
    r.values[FieldTermC] = held(w.terms.c);
    r.values[FieldRoot] = held(w.root);
    // No check at the column face: its line passes, and every view says
    // there is none (the code's scope).
    r.face.passes = true;
    r.perimeter = {&SectionWords, P, held(w.vu), held(w.phiVc), PassesOf(w)};
    r.passes = r.perimeter.passes;
    r.warnings = {FlexuralSteelWarning};
    AddWarnings(r, data, Warnings, false);
    r.sketch = {SketchShape::Square, "d/2", true, w.section.rule == &AllRound && CaseTable[data.CaseIdx].ClearOfEdge};
    return {P, std::move(r)};
}

// The page's numbers in the formulas' N and mm.
std::string Mm(double centimetres) { return FormatValue(ToMillimetres(centimetres)); }

// "2a + 2b + 4d" and its numbers, "2X400.00 + 2X600.00 + 4X200.00", of a
// section's rule; the runs out to a free edge added where it has them. A
// system with formula units writes each length with its unit in them.
std::pair<std::string, std::string> SectionFormula(const DesignData& data, const Section& section,
                                                   const FormulaUnits* formula) {
    const SectionRule& rule = *section.rule;
    std::string symbols, numbers;
    const auto length = [&](double centimetres) {
        return formula ? WorkedTerm(centimetres, UnitRole::Size, *formula) : Mm(centimetres);
    };
    const std::string timesSign = formula ? TimesSign : "X";
    const auto add = [&](double count, const char* symbol, double centimetres) {
        const std::string times = count == 1 ? "" : ConstantText(count);
        symbols += (symbols.empty() ? "" : " + ") + times + symbol;
        numbers += (numbers.empty() ? "" : " + ") + (times.empty() ? "" : times + timesSign) + length(centimetres);
    };
    add(rule.perA, "a", data.a);
    add(rule.perB, "b", data.b);
    add(rule.perD, "d", data.d);
    if (section.toEdge) {
        symbols += " + " + ConstantText(EdgeRuns * EdgeGap);
        numbers += " + " + ConstantText(EdgeRuns) + timesSign + length(EdgeGap);
    }
    return {symbols, numbers};
}

std::string SidesWords(int sides) { return std::to_string(sides) + " sides"; }

// "C30/37, f'c = 30 N/mm2": the class the typed strength reaches and the
// f'c taken, the class's own or the one typed, as StrengthText writes it.
std::string ConcreteLineOf(const CheckResults& r, const UnitSystem& system) {
    return std::string(r.words[FieldClass]) + ", f'c = " + StrengthText(r.values[FieldFc], system);
}

// After a stress worked out by the code's formula, in N/mm2: the stress in
// the formula units' stress too, where they are others (" = 24.03 psi").
std::string AlsoInFormulaUnits(double stress, const FormulaUnits* formula) {
    if (!formula || formula->stress == StrengthUnit) return {};
    return WorkedResult(stress, UnitRole::Stress, *formula, NumberFormat::TwoDecimals);
}

// The page's words for the strength as typed: f'c, or a cube strength.
struct TypedStrengthWords {
    const char* symbol;
    const char* description;
    const char* classDescription;
};
TypedStrengthWords WordsOfTyped(StrengthKind kind) {
    if (kind == SpecifiedStrength.kind) {
        return {SpecifiedStrength.symbol, "Specified cylinder strength", "Strength class reached by f'c"};
    }
    return {CubeStrength.symbol, "Characteristic cube strength", "Class Fcu reaches, and its f'c"};
}

// The page's rows, every value and unit in `units`. The program's own
// system writes its formulas in N and mm, as the code states them; another
// system writes bo and vu in its formula units, and the code's formulas of
// vc, which hold in N/mm2 and mm alone, in those, with the stresses they
// give in its formula units too.
std::vector<PageRow> PageRowsOf(const DesignData& d, const CheckOutcome& outcome, const UnitSystem& units) {
    const std::span<const ResultField> fields = Aci318Fields();
    const CheckResults& r = outcome.Results();
    const auto result = [&](std::size_t field) {
        return PageRow{PageRowText(fields[field], outcome, units), fields[field].description};
    };
    const auto value = [&](std::size_t field) { return FormatValue(r.values[field]); };
    const FormulaUnits* formula = units.formula;
    const std::string size = PageUnitText(UnitRole::Size, units);
    // The code's own stress unit, in which its formulas of vc hold.
    const std::string stress = std::string(" ") + UnitText(UnitRole::Stress);
    const Section section = *SectionOf(d);
    const auto [symbols, numbers] = SectionFormula(d, section, formula);
    const char governing = r.words[FieldGoverning][0];
    std::vector<PageRow> rows;
    rows.push_back({"Size  (b=" + PageInputText(Input::b, d, units) + " X a=" + PageInputText(Input::a, d, units) +
                        ") " + size,
                    "Column dimensions"});
    const TypedStrengthWords typed = WordsOfTyped(d.FcuKind);
    rows.push_back({std::string(typed.symbol) + " =  " + PageInputValue(Input::Fcu, d, units), typed.description});
    rows.push_back({ConcreteLineOf(r, units), typed.classDescription});
    rows.push_back({"Fy =  " + PageInputValue(Input::Fy, d, units), "Yield stress of steel"});
    rows.push_back({"d =  " + PageInputValue(Input::d, d, units), "Effective depth of slab"});
    rows.push_back(result(FieldBo));
    rows.back().description += ", " + SidesWords(section.Sides());
    const std::string perimeter = formula ? WorkedTerm(*outcome.P, UnitRole::Perimeter, *formula)
                                          : FormatPerimeter(*outcome.P) + " " + UnitText(UnitRole::Perimeter);
    rows.push_back({"bo = " + symbols + " = " + numbers + " = " + perimeter, ""});
    // The engineer's own factor stands in its own words; Vu is it times Q.
    const std::string factor = value(FieldFactor);
    const std::string load = formula ? (r.ownFactor ? factor + TimesSign : std::string()) +
                                           WorkedTerm(d.Q, UnitRole::Load, *formula)
                                     : (r.ownFactor ? factor + "X" : std::string()) + FormatValue(d.Q);
    const std::string vu = r.ownFactor ? "Vu = factor Q" : "Vu = Q";
    if (r.ownFactor) rows.push_back({OwnFactorLine(r), OwnFactorDescription});
    if (d.element == Element::Footing) {
        rows.push_back({footing::PadRowText(d, units), footing::PadRowWords});
        rows.push_back({"W =  " + PageInputValue(Input::W, d, units), RowOf(Input::W).DescriptionFor(Element::Footing)});
        const std::string taken =
            formula ? load + MinusSign + WorkedTerm(d.W, UnitRole::SlabLoad, *formula) + TimesSign +
                          WorkedTerm(d.a + d.d, UnitRole::Size, *formula) + TimesSign +
                          WorkedTerm(d.b + d.d, UnitRole::Size, *formula) +
                          WorkedResult(r.values[FieldLoad], UnitRole::Load, *formula, NumberFormat::WholeNumber)
                    : load + " - " + FormatValue(d.W) + "X" +
                          FormatValue(Convert(d.a + d.d, Unit::Centimetre, Unit::Metre)) + "X" +
                          FormatValue(Convert(d.b + d.d, Unit::Centimetre, Unit::Metre)) + " = " + value(FieldLoad) +
                          "  " + UnitText(UnitRole::Load);
        rows.push_back({vu + " - W (a + d)(b + d) = " + taken, "Ground pressure inside the section taken off"});
    } else if (r.ownFactor) {
        const std::string factored =
            formula ? load + WorkedResult(r.values[FieldLoad], UnitRole::Load, *formula, NumberFormat::WholeNumber)
                    : load + " =  " + value(FieldLoad) + "  " + UnitText(UnitRole::Load);
        rows.push_back({vu + " = " + factored, "Factored load on column, no slab load taken off"});
    } else {
        rows.push_back({"Vu = Q =  " + PageInputValue(Input::Q, d, units),
                        "Factored load on column, no slab load taken off"});
    }
    if (!formula) {
        rows.push_back({"vu = Vu/(bo d) = " + FormatPerimeter(Convert(r.values[FieldLoad], Unit::Ton, Unit::Newton)) +
                            " N/(" + FormatPerimeter(*outcome.P) + " mm X " + Mm(d.d) + " mm) = " +
                            value(FieldVuStress) + stress,
                        ""});
    } else {
        rows.push_back({"vu = Vu/(bo d) = " + WorkedTerm(r.values[FieldLoad], UnitRole::Load, *formula) + OverSign +
                            "(" + WorkedTerm(*outcome.P, UnitRole::Perimeter, *formula) + TimesSign +
                            WorkedTerm(d.d, UnitRole::Size, *formula) + ")" +
                            WorkedResult(r.values[FieldVuStress], UnitRole::Stress, *formula, NumberFormat::TwoDecimals),
                        ""});
    }
    rows.push_back({"\u03bbs = (" + ConstantText(SizeFactorTop) + "/(1 + " + ConstantText(SizeFactorPerDepth) + "X" +
                        Mm(d.d) + "))^0.5, at most " + ConstantText(MaxSizeFactor) + ": " + value(FieldLambdaS),
                    "Size factor, d in mm"});
    rows.push_back({"\u03b1s = " + ConstantText(r.values[FieldAlphaS]) + "   \u03b2c = " +
                        FormatValue(ToMillimetres(std::max(d.a, d.b))) + "/" +
                        FormatValue(ToMillimetres(std::min(d.a, d.b))) + " = " + value(FieldBetaC),
                    SidesWords(section.Sides()) + "; longer side over shorter"});
    const auto term = [&](char which, std::string text) {
        return PageRow{std::move(text), which == governing ? "governs: the least of the three" : ""};
    };
    rows.push_back(term('a', "(a) " + ConstantText(TermA)));
    rows.push_back(term('b', "(b) " + ConstantText(TermBFactor) + "X(1 + " + ConstantText(TermBShape) + "/" +
                                 value(FieldBetaC) + ") = " + value(FieldTermB)));
    rows.push_back(term('c', "(c) " + ConstantText(TermCFactor) + "X(" + ConstantText(TermCBase) + " + " +
                                 ConstantText(r.values[FieldAlphaS]) + "X" + Mm(d.d) + "/" +
                                 FormatPerimeter(*outcome.P) + ") = " + value(FieldTermC)));
    const std::size_t least = governing == 'a' ? FieldTermA : governing == 'b' ? FieldTermB : FieldTermC;
    const bool capped = r.values[FieldRoot] >= MaxRootStrength;
    rows.push_back({"vc = \u03bbs \u03bb \u221af'c X (" + std::string(1, governing) + ") = " + value(FieldLambdaS) +
                        "X" + ConstantText(Lambda) + "X" + value(FieldRoot) + "X" + value(least) + " = " +
                        value(FieldVc) + stress + AlsoInFormulaUnits(r.values[FieldVc], formula),
                    capped ? "\u221af'c taken as at most " + ConstantText(MaxRootStrength) : std::string()});
    rows.push_back({"\u03c6vc = " + ConstantText(Phi) + "X" + value(FieldVc) + " = " + value(FieldPhiVc) + stress +
                        AlsoInFormulaUnits(r.values[FieldPhiVc], formula),
                    "Design shear strength"});
    for (PageRow& row : rows) row.fit = RowFit::CutAtEdge;
    return rows;
}

// The panel's and the page's lines under the face: vc with its parts, the
// three terms with the governing one marked, the verdict, and the note
// where the column fails.
std::vector<std::string> FurtherLinesOf(Element element, const CheckOutcome& outcome, const UnitSystem& system) {
    const CheckResults& r = outcome.Results();
    const auto value = [&](std::size_t field) { return FormatValue(r.values[field]); };
    const auto stress = [&](double value) { return ValueWithUnit(value, UnitRole::Stress, system); };
    // The root of f'c in N/mm2, a plain number: beside stresses in N/mm2
    // it reads as one of them, beside those of another unit as what it is.
    const std::string rootUnit = UnitFor(system, UnitRole::Stress) == StrengthUnit
                                     ? " " + std::string(UnitText(UnitRole::Stress, system))
                                     : " (" + std::string(UnitText(Aci318Fields()[FieldRoot].unit)) + ")";
    const char governing = r.words[FieldGoverning][0];
    const auto term = [&](char which, std::size_t field) {
        return "(" + std::string(1, which) + ") " + value(field) + (which == governing ? " governs" : "");
    };
    std::vector<std::string> lines;
    lines.push_back("vc = " + stress(r.values[FieldVc]) + " = \u03bbs \u03bb \u221af'c X " +
                    value(governing == 'a' ? FieldTermA : governing == 'b' ? FieldTermB : FieldTermC) +
                    ", the least of " + term('a', FieldTermA) + ", " + term('b', FieldTermB) + ", " +
                    term('c', FieldTermC));
    lines.push_back("\u03bbs = " + value(FieldLambdaS) + ", \u03bb = " + ConstantText(Lambda) + ", \u221af'c = " +
                    value(FieldRoot) + rootUnit + ", \u03b1s = " +
                    ConstantText(r.values[FieldAlphaS]) + ", \u03b2c = " + value(FieldBetaC));
    std::string verdict = std::string(SectionWords.name) + ": " + SectionWords.stress + " = " +
                          ValueText(r.perimeter.stress, UnitRole::Stress, system) +
                          (r.perimeter.passes ? " <= " : " > ") + SectionWords.limit + " = " +
                          stress(r.perimeter.limit) + (r.perimeter.passes ? "  OK" : "  NOT OK");
    lines.push_back(std::move(verdict));
    if (!r.perimeter.passes) lines.emplace_back(element == Element::Footing ? footing::DeepenTheBase : NotDesignedLine);
    return lines;
}

const char* BatchRowsText() {
    static const std::string text = FilledIn(
        "ACI 318-19's results instead: its code,\n"
        "the concrete's strength class and its f'c, bo (%1), vu, vc and phi_vc, lambda_s,\n"
        "alpha_s, beta_c and the governing term (a, b or c); no face and no links, which the\n"
        "code does not check here; with --design, As_pass is null: steel does not change vc.\n"
        "Factor's yes is ignored, with a warning on the row; a number above 1 is the engineer's\n"
        "own factor on Vu, its factor column. A case the code does not cover is rejected.",
        {UnitText(UnitRole::Perimeter)});
    return text.c_str();
}

constexpr OwnFactorWords OwnFactorOnVu = {"factor", "factor "};

constexpr WindowBox Aci318Boxes[] = {{"Vu", "Vu ="}, {"bo", "bo ="}, {"vu", "&vu ="}, {"phi_vc", "\u03c6vc ="}};

class Aci318Code final : public DesignCode {
public:
    const char* Name() const override { return CodeName; }
    StatedStrength Strength() const override { return SpecifiedStrength; }
    CheckOutcome Check(const DesignData& inputs) const override { return CheckAci318(*this, inputs); }
    bool Passes(const DesignData& inputs) const override {
        const std::variant<Worked, CheckOutcome> worked = Work(*this, inputs);
        const Worked* w = std::get_if<Worked>(&worked);
        return w != nullptr && PassesOf(*w);
    }
    // As enters no term: no steel counts, and none is scanned for.
    double SteelAtCap(float /*d*/) const override { return 0; }
    std::span<const ResultField> Fields() const override { return Aci318Fields(); }
    std::span<const WindowBox> WindowBoxes() const override { return Aci318Boxes; }
    CheckScope Scope() const override { return {NoFaceLine, NoLinksWords, NoSteelWords, NoFactorCaption}; }
    // The engineer's own factor on Vu, in place of the case factor it has none of.
    const OwnFactorWords* OwnFactor() const override { return &OwnFactorOnVu; }
    std::vector<PageRow> PageRows(const DesignData& inputs, const CheckOutcome& outcome,
                                  const UnitSystem& units) const override {
        return PageRowsOf(inputs, outcome, units);
    }
    PageLayout Page() const override { return {2, true}; }
    const char* BatchRows() const override { return BatchRowsText(); }
    BasisBlocks Basis() const override { return BasisText(); }
    const char* WhyUnused(Input input) const override { return input == Input::W ? SlabLoadUnused : nullptr; }
    std::string ConcreteLine(const DesignData& /*inputs*/, const CheckOutcome& outcome,
                             const UnitSystem& system) const override {
        return ConcreteLineOf(outcome.Results(), system);
    }
    std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome,
                                          const UnitSystem& system) const override {
        return FurtherLinesOf(inputs.element, outcome, system);
    }
};

}  // namespace

const DesignCode& Aci318() {
    static const Aci318Code code;
    return code;
}

}  // namespace punchcheck
