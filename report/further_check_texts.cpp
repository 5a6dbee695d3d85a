#include "report/further_check_texts.h"

#include "calc/design_code.h"
#include "calc/number_text.h"
#include "calc/quantity.h"
#include "report/check_texts.h"

namespace punchcheck {

namespace {

std::string ValueOrNone(std::optional<float> value, UnitRole role, const UnitSystem& units) {
    return value ? ShownIn(*value, role, units) + " " + UnitText(role, units) : std::string("none");
}

}  // namespace

const char* LinkNeedWord(LinkNeed need) {
    switch (need) {
    case LinkNeed::None: return "none";
    case LinkNeed::Needed: return "needed";
    case LinkNeed::NotPermitted: return "not permitted";
    }
    return "";
}

std::string CheckLineText(const CheckLine& line, const UnitSystem& units) {
    const CheckWords& words = *line.words;
    const UnitRole role = words.unit.role;
    return std::string(words.name) + ": " + words.stress + " = " + ShownIn(line.stress, role, units) +
           (line.passes ? " <= " : " > ") + words.limit + " = " + ShownIn(line.limit, role, units) + " " +
           UnitText(words.unit, units) + "  " + Verdict(line.passes).batch;
}

std::string FaceLineText(const CheckResults& results, const UnitSystem& units) {
    if (const char* noFace = results.code->Scope().noFace) return noFace;
    return CheckLineText(results.face, units);
}

std::string FailedLineText(const CheckLine& line) {
    const CheckWords& words = *line.words;
    return std::string(Verdict(false).batch) + " " + words.where + ": " + words.stress + " is above " + words.limit;
}

std::string CellText(const TableColumn& column, const TableCell& cell, const UnitSystem& units) {
    return cell.absent ? std::string(column.absentText) : ShownIn(cell.value, column.unit.role, units, column.format);
}

std::vector<std::size_t> ShownColumns(const ResultTable& table) {
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (table.columns[c].shown) shown.push_back(c);
    }
    return shown;
}

std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome, const UnitSystem& units) {
    const CheckResults& results = outcome.Results();
    std::vector<std::string> lines = results.code->FurtherLines(inputs, outcome, units);
    lines.insert(lines.end(), results.warnings.begin(), results.warnings.end());
    return lines;
}

std::string PassingSizesLine(const PassingSizes& sizes, const char* noSteel, const UnitSystem& units) {
    return "Least d that passes: " + ValueOrNone(sizes.d, UnitRole::Size, units) + "   " +
           (noSteel ? std::string(noSteel) : "Least As: " + ValueOrNone(sizes.As, UnitRole::SteelArea, units));
}

}  // namespace punchcheck
