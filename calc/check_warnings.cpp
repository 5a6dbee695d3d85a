/*
 * Turns a check's inputs and results into its list of warnings, and writes the design basis's
 * account of the same rules. Both sides take the same WarningRules and share TransfersMoment,
 * BesideOpening and the limit constants, so the case numbers and limits in print follow what a
 * check does. AddWarnings reads the code, the links and the two factor flags from the results, so
 * these must be set before it is called.
 */
#include "calc/check_warnings.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "calc/case_table.h"
#include "calc/design_code.h"

namespace punchcheck {

bool TransfersMoment(const CaseRow& row, const WarningRules& rules) {
    if (row.Place == ColumnPlace::Interior) return false;
    // Cases 10 and 11, clear of their edge, count only where the rules say so; every other place
    // but Interior, an opening's included, counts under any rules.
    return !row.ClearOfEdge || rules.clearOfEdgeTransfersMoment;
}

namespace {

bool Used(const CheckResults& results, Input input) {
    // Results without a code count every input as used, so the range warnings can still come.
    return results.code == nullptr || results.code->WhyUnused(input) == nullptr;
}

// "Fy: outside the usual range": made once for each symbol and kept, as
// the results hold their warnings.
std::string_view UsualRangeText(std::string_view symbol) {
    // WarningTexts keeps views, so these texts must outlive the results: the map is static,
    // nothing is erased from it, and its nodes stay where they are as others join. The lock lets
    // checks on several threads share it.
    static std::mutex guard;
    static std::map<std::string, std::string, std::less<>> texts;
    const std::lock_guard<std::mutex> lock(guard);
    auto text = texts.find(symbol);
    if (text == texts.end()) {
        text = texts.emplace(symbol, std::string(symbol).append(": ").append(UsualRangeWarning)).first;
    }
    return text->second;
}

}  // namespace

void AddWarnings(CheckResults& results, const DesignData& data, const WarningRules& rules, bool netLoadClamped) {
    WarningTexts& warnings = results.warnings;
    // The index is not checked here: CaseIdx must already be 0..10, which StopOfInputs sees to.
    const CaseRow& row = CaseTable[data.CaseIdx];
    // No factor at all: neither the case's, where the code has one, nor the engineer's own.
    if (TransfersMoment(row, rules) && !results.factorApplied && !results.ownFactor) {
        warnings.push_back(NoMomentFactorWarning);
    }
    // Strictly under the limit: d = 17.5 gives no warning, 17.4 does. Links that are NotPermitted
    // give none either.
    if (rules.linksNeedDepth && results.links == LinkNeed::Needed && data.d < MinDepthForLinks) {
        warnings.push_back(TooThinForLinksWarning);
    }
    if (rules.perimeterStopsAtOpening && row.BesideOpening()) warnings.push_back(OpeningPerimeterWarning);
    if (netLoadClamped) warnings.push_back(SlabLoadWarning);
    // Both ends are still usual: an Fy of 250 or 600 gives no warning.
    if (Used(results, Input::Fy) && (data.Fy < LeastUsualFy || data.Fy > MostUsualFy)) {
        warnings.push_back(UsualRangeText(RowOf(Input::Fy).label));
    }
    // The strength in the kind the check was handed it, named as its box names it.
    const StrengthKind kind = data.FcuKind;
    // The limit goes with the kind: 18 warns as a cube strength (under 20) but not as a cylinder
    // strength (16 or more).
    const double leastConcrete = kind == StrengthKind::Cube ? LeastUsualCube : LeastUsualCylinder;
    if (Used(results, Input::Fcu) && data.Fcu < leastConcrete) {
        // The code's symbol fits only a strength of the code's own kind; otherwise, or without a
        // code, the kind's general symbol is used, as in WarningsBasis.
        const bool own = results.code != nullptr && results.code->Strength().kind == kind;
        warnings.push_back(UsualRangeText(own ? results.code->Strength().symbol : StatementOf(kind).symbol));
    }
}

BasisBlocks WarningsBasis(const WarningRules& rules, bool clampsNetLoad, const StatedStrength& strength) {
    const auto quoted = [](const char* text) { return std::string("\"") + text + "\""; };
    // This item and the last stand under any rules; those between come only where their rule or
    // the clamping applies, in the order AddWarnings appends the warnings.
    std::vector<std::string> items{FilledIn("%1 for a column in cases %2 checked with neither the case factor nor "
                                            "an own factor;",
                                            {quoted(NoMomentFactorWarning), CaseNumbersWhere([&](const CaseRow& row) {
                                                 return TransfersMoment(row, rules);
                                             })})};
    if (rules.linksNeedDepth) {
        items.push_back(FilledIn("%1 where links are needed and d is under %2 %3;",
                                 {quoted(TooThinForLinksWarning), BasisNumber(MinDepthForLinks),
                                  BasisUnit(Unit::Centimetre)}));
    }
    if (rules.perimeterStopsAtOpening) {
        items.push_back(FilledIn("%1 beside an opening (cases %2);",
                                 {quoted(OpeningPerimeterWarning),
                                  CaseNumbersWhere([](const CaseRow& row) { return row.BesideOpening(); })}));
    }
    if (clampsNetLoad) items.push_back(quoted(SlabLoadWarning) + " where the net load is taken as 0;");
    // The strength is judged as it was typed, a cube's or a cylinder's.
    const auto symbolOf = [&](StrengthKind kind) {
        return std::string(strength.kind == kind ? strength.symbol : StatementOf(kind).symbol);
    };
    // The markers pick arguments by number, so the warning's words (%1) and the unit (%4) are
    // passed once and used three times each.
    items.push_back(FilledIn("\"Fy: %1\" for Fy under %2 or over %3 %4; \"%5: %1\" for a cube strength under %6 %4 "
                             "and \"%7: %1\" for a cylinder strength under %8 %4, as typed.",
                             {UsualRangeWarning, BasisNumber(LeastUsualFy), BasisNumber(MostUsualFy),
                              BasisUnit(StrengthUnit), symbolOf(StrengthKind::Cube), BasisNumber(LeastUsualCube),
                              symbolOf(StrengthKind::Cylinder), BasisNumber(LeastUsualCylinder)}));
    return {BasisHeading("Warnings"),
            BasisParagraph("A line each in the window's panel, on the page under the verdict's lines and in the "
                           "batch's warnings; none of them changes the verdict:"),
            BasisItems(std::move(items))};
}

}  // namespace punchcheck
