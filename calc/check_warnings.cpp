#include "calc/check_warnings.h"

#include <string>

#include "calc/case_table.h"
#include "calc/design_code.h"

namespace punchcheck {

bool TransfersMoment(const CaseRow& row, const WarningRules& rules) {
    if (row.Place == ColumnPlace::Interior) return false;
    return !row.ClearOfEdge || rules.clearOfEdgeTransfersMoment;
}

namespace {

bool Used(const CheckResults& results, Input input) {
    return results.code == nullptr || results.code->WhyUnused(input) == nullptr;
}

}  // namespace

void AddWarnings(CheckResults& results, const DesignData& data, const WarningRules& rules, bool netLoadClamped) {
    std::vector<std::string>& warnings = results.warnings;
    const CaseRow& row = CaseTable[data.CaseIdx];
    if (TransfersMoment(row, rules) && !data.caseFactor && !data.OwnFactor) warnings.emplace_back(NoMomentFactorWarning);
    if (rules.linksNeedDepth && results.links == LinkNeed::Needed && data.d < MinDepthForLinks) {
        warnings.emplace_back(TooThinForLinksWarning);
    }
    if (rules.perimeterStopsAtOpening && row.BesideOpening()) warnings.emplace_back(OpeningPerimeterWarning);
    if (netLoadClamped) warnings.emplace_back(SlabLoadWarning);
    const auto outside = [&](Input input) {
        warnings.push_back(std::string(RowOf(input).label) + ": " + UsualRangeWarning);
    };
    if (Used(results, Input::Fy) && (data.Fy < LeastUsualFy || data.Fy > MostUsualFy)) outside(Input::Fy);
    const double leastConcrete = rules.strength == StrengthBasis::Cube ? LeastUsualCube : LeastUsualCylinder;
    if (Used(results, Input::Fcu) && data.Fcu < leastConcrete) outside(Input::Fcu);
}

BasisBlocks WarningsBasis(const WarningRules& rules, bool clampsNetLoad) {
    const auto quoted = [](const char* text) { return std::string("\"") + text + "\""; };
    std::vector<std::string> items{FilledIn("%1 for a column in cases %2 checked with neither the case factor nor "
                                            "an own factor;",
                                            {quoted(NoMomentFactorWarning), CaseNumbersWhere([&](const CaseRow& row) {
                                                 return TransfersMoment(row, rules);
                                             })})};
    if (rules.linksNeedDepth) {
        items.push_back(FilledIn("%1 where links are needed and d is under %2 cm;",
                                 {quoted(TooThinForLinksWarning), BasisNumber(MinDepthForLinks)}));
    }
    if (rules.perimeterStopsAtOpening) {
        items.push_back(FilledIn("%1 beside an opening (cases %2);",
                                 {quoted(OpeningPerimeterWarning),
                                  CaseNumbersWhere([](const CaseRow& row) { return row.BesideOpening(); })}));
    }
    if (clampsNetLoad) items.push_back(quoted(SlabLoadWarning) + " where the net load is taken as 0;");
    const bool cube = rules.strength == StrengthBasis::Cube;
    items.push_back(FilledIn("\"Fy: %1\" for Fy under %2 or over %3 N/mm2, and \"Fcu: %1\" for Fcu under %4 N/mm2 "
                             "(as a %5 strength).",
                             {UsualRangeWarning, BasisNumber(LeastUsualFy), BasisNumber(MostUsualFy),
                              BasisNumber(cube ? LeastUsualCube : LeastUsualCylinder), cube ? "cube" : "cylinder"}));
    return {BasisHeading("Warnings"),
            BasisParagraph("A line each in the window's panel, on the page under the verdict's lines and in the "
                           "batch's warnings; none of them changes the verdict:"),
            BasisItems(std::move(items))};
}

}  // namespace punchcheck
