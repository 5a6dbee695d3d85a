/*
 * Turns check results into the lines and cells that the page's block of further checks lays out.
 * Wording, symbols and units come from the results' own CheckWords and table columns, or from the
 * design code, so a code with other symbols needs no change here. Nothing is calculated: pass or
 * fail is read from the stored flags.
 */
#include "report/further_check_texts.h"

#include "calc/design_code.h"
#include "calc/number_text.h"
#include "calc/quantity.h"
#include "report/check_texts.h"

namespace punchcheck {

namespace {

std::string ValueOrNone(std::optional<float> value, UnitRole role, const UnitSystem& system) {
    return value ? ValueWithUnit(*value, role, system) : std::string("none");
}

}  // namespace

const char* LinkNeedWord(LinkNeed need) {
    switch (need) {
    case LinkNeed::None: return "none";
    case LinkNeed::Needed: return "needed";
    case LinkNeed::NotPermitted: return "not permitted";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

std::string CheckLineText(const CheckLine& line, const UnitSystem& system) {
    const CheckWords& words = *line.words;
    // The sign follows the stored verdict, not the printed figures, so a stress just over its
    // limit may read "4.38 > 4.38". The unit is written once, after the limit.
    return std::string(words.name) + ": " + words.stress + " = " + ValueText(line.stress, words.unit, system) +
           (line.passes ? " <= " : " > ") + words.limit + " = " + ValueWithUnit(line.limit, words.unit, system) + "  " +
           Verdict(line.passes).batch;
}

std::string FaceLineText(const CheckResults& results, const UnitSystem& system) {
    if (const char* noFace = results.code->Scope().noFace) return noFace;
    return CheckLineText(results.face, system);
}

// Does not look at line.passes: the caller asks for it only where the check failed.
std::string FailedLineText(const CheckLine& line) {
    const CheckWords& words = *line.words;
    return std::string(Verdict(false).batch) + " " + words.where + ": " + words.stress + " is above " + words.limit;
}

std::string CellText(const TableColumn& column, const TableCell& cell, const UnitSystem& system) {
    return cell.absent ? std::string(column.absentText) : ValueText(cell.value, column.unit, system, column.format);
}

// Gives places in the full table: with the middle of three columns hidden, {0, 2}, fit for
// indexing its cells.
std::vector<std::size_t> ShownColumns(const ResultTable& table) {
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (table.columns[c].shown) shown.push_back(c);
    }
    return shown;
}

std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome,
                                      const UnitSystem& system) {
    return outcome.Results().code->FurtherLines(inputs, outcome, system);
}

std::vector<std::string> WarningLines(const CheckResults& results) {
    std::vector<std::string> lines;
    lines.reserve(results.warnings.size());
    for (const std::string_view warning : results.warnings) lines.push_back("Warning: " + std::string(warning));
    return lines;
}

std::string PassingSizesLine(const PassingSizes& sizes, const char* noSteel, const UnitSystem& system) {
    // The three blanks matter: Flow::Text breaks a line that is too wide at a gap of two or more.
    // noSteel replaces the whole second piece, its label included.
    return "Least d that passes: " + ValueOrNone(sizes.d, UnitRole::Size, system) + "   " +
           (noSteel ? std::string(noSteel) : "Least As: " + ValueOrNone(sizes.As, UnitRole::SteelArea, system));
}

}  // namespace punchcheck
