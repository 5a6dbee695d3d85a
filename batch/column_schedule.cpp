#include "batch/column_schedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace punchcheck {

namespace {

const std::array<const char*, ScheduleFieldCount> FieldNames = {"ID", "Fcu", "Fy", "W", "Q", "d",
                                                                  "As", "a", "b", "Case", "Circular", "Factor"};

bool IsOptional(ScheduleField f) { return f == ScheduleField::Circular || f == ScheduleField::Factor; }

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const std::string& Cell(const std::vector<std::string>& cells, int index) {
    static const std::string empty;
    return index >= 0 && static_cast<std::size_t>(index) < cells.size() ? cells[index] : empty;
}

std::optional<bool> ReadYesNo(const std::string& text) {
    const std::string_view t = Trimmed(text);
    if (t.empty() || t == "0" || SameLetters(t, "no") || SameLetters(t, "false")) return false;
    if (t == "1" || SameLetters(t, "yes") || SameLetters(t, "true")) return true;
    return std::nullopt;
}

}  // namespace

const char* ReadStrictNumber(const std::string& text, double& value) {
    const std::string_view t = Trimmed(text);
    if (t.empty()) return "is empty";
    // from_chars would also take "inf" and "nan"; only decimal text counts here.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') digits = true;
        else if (t[i] == '.' && !point) point = true;
        else break;
    }
    if (!digits) return "is not a number";
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t exponentDigits = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j == exponentDigits) return "is not a number";
        i = j;
    }
    if (i != t.size()) return "is not a number";

    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(first, t.data() + t.size(), value);
    if (result.ec == std::errc::result_out_of_range) return "is out of range";
    if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return "is not a number";
    return nullptr;
}

std::optional<ScheduleHeader> ReadScheduleHeader(const std::vector<std::string>& names, std::string& error) {
    ScheduleHeader header;
    header.index.fill(-1);
    for (std::size_t column = 0; column < names.size(); ++column) {
        const std::string_view name = Trimmed(names[column]);
        for (std::size_t f = 0; f < ScheduleFieldCount; ++f) {
            if (!SameLetters(name, FieldNames[f])) continue;
            if (header.index[f] >= 0) {
                error = std::string("the column ") + FieldNames[f] + " is named twice in the header";
                return std::nullopt;
            }
            header.index[f] = static_cast<int>(column);
        }
    }
    std::string missing;
    for (std::size_t f = 0; f < ScheduleFieldCount; ++f) {
        if (header.index[f] < 0 && !IsOptional(static_cast<ScheduleField>(f))) {
            missing += (missing.empty() ? "" : ", ") + std::string(FieldNames[f]);
        }
    }
    if (!missing.empty()) {
        error = "the header has no column " + missing;
        return std::nullopt;
    }
    return header;
}

std::optional<ScheduleRow> ReadScheduleRow(const ScheduleHeader& header, const std::vector<std::string>& cells,
                                           std::vector<CellError>& errors) {
    errors.clear();
    ScheduleRow row;
    auto cell = [&](ScheduleField f) -> const std::string& { return Cell(cells, header.At(f)); };
    auto fail = [&](ScheduleField f, const char* problem) {
        errors.push_back({FieldNames[static_cast<std::size_t>(f)], cell(f), problem});
    };

    row.data.Comment = cell(ScheduleField::ID);
    const auto circular = ReadYesNo(cell(ScheduleField::Circular));
    if (!circular) fail(ScheduleField::Circular, "is not 0/1, yes/no or true/false");
    const auto factor = ReadYesNo(cell(ScheduleField::Factor));
    if (!factor) fail(ScheduleField::Factor, "is not 0/1, yes/no or true/false");
    row.factorApplied = factor.value_or(false);
    row.data.Circular = circular.value_or(false);

    const std::array<std::pair<ScheduleField, float DesignData::*>, 8> numbers = {{
        {ScheduleField::Fcu, &DesignData::Fcu}, {ScheduleField::Fy, &DesignData::Fy},
        {ScheduleField::W, &DesignData::W},     {ScheduleField::Q, &DesignData::Q},
        {ScheduleField::d, &DesignData::d},     {ScheduleField::As, &DesignData::As},
        {ScheduleField::a, &DesignData::a},     {ScheduleField::b, &DesignData::b},
    }};
    for (const auto& [field, member] : numbers) {
        // A circular column has a diameter only: its b is its a.
        if (field == ScheduleField::b && row.data.Circular) continue;
        double value = 0;
        if (const char* problem = ReadStrictNumber(cell(field), value)) {
            fail(field, problem);
            continue;
        }
        row.data.*member = static_cast<float>(value);
    }
    if (row.data.Circular) row.data.b = row.data.a;

    double caseNumber = 0;
    if (ReadStrictNumber(cell(ScheduleField::Case), caseNumber) || caseNumber != std::floor(caseNumber) ||
        caseNumber < 1 || caseNumber > 11) {
        fail(ScheduleField::Case, "is not a case number from 1 to 11");
    } else {
        row.data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    }
    if (!errors.empty()) return std::nullopt;
    return row;
}

}  // namespace punchcheck
