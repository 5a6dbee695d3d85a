#include "report/further_check_texts.h"

#include "calc/design_code.h"
#include "calc/number_text.h"
#include "report/check_texts.h"

namespace punchcheck {

namespace {

std::string ValueOrNone(std::optional<float> value, const char* unit) {
    return value ? FormatValue(*value) + " " + unit : std::string("none");
}

std::string ValueText(double value, NumberFormat format) { return FormatNumber(value, format); }

}  // namespace

const char* LinkNeedWord(LinkNeed need) {
    switch (need) {
    case LinkNeed::None: return "none";
    case LinkNeed::Needed: return "needed";
    case LinkNeed::NotPermitted: return "not permitted";
    }
    return "";
}

std::string CheckLineText(const CheckLine& line) {
    const CheckWords& words = *line.words;
    return std::string(words.name) + ": " + words.stress + " = " + FormatValue(line.stress) +
           (line.passes ? " <= " : " > ") + words.limit + " = " + FormatValue(line.limit) + " " + UnitText(words.unit) +
           "  " + Verdict(line.passes).batch;
}

std::string FaceLineText(const CheckResults& results) {
    if (const char* noFace = results.code->Scope().noFace) return noFace;
    return CheckLineText(results.face);
}

std::string FailedLineText(const CheckLine& line) {
    const CheckWords& words = *line.words;
    return std::string(Verdict(false).batch) + " " + words.where + ": " + words.stress + " is above " + words.limit;
}

std::string CellText(const TableColumn& column, const TableCell& cell) {
    return cell.absent ? std::string(column.absentText) : ValueText(cell.value, column.format);
}

std::vector<std::size_t> ShownColumns(const ResultTable& table) {
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (table.columns[c].shown) shown.push_back(c);
    }
    return shown;
}

std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome) {
    return outcome.Results().code->FurtherLines(inputs, outcome);
}

std::vector<std::string> WarningLines(const CheckResults& results) {
    std::vector<std::string> lines;
    lines.reserve(results.warnings.size());
    for (const std::string& warning : results.warnings) lines.push_back("Warning: " + warning);
    return lines;
}

std::string PassingSizesLine(const PassingSizes& sizes, const char* noSteel) {
    return "Least d that passes: " + ValueOrNone(sizes.d, UnitText(UnitRole::Size)) + "   " +
           (noSteel ? std::string(noSteel) : "Least As: " + ValueOrNone(sizes.As, UnitText(UnitRole::SteelArea)));
}

}  // namespace punchcheck
