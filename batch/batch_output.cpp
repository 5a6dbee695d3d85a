#include "batch/batch_output.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include <rapidjson/writer.h>

#include "batch/column_schedule.h"
#include "batch/text_encoding.h"
#include "calc/case_table.h"
#include "calc/number_text.h"
#include "calc/quantity.h"
#include "calc/result_fields.h"
#include "report/check_texts.h"
#include "report/further_check_texts.h"

namespace punchcheck {

namespace {

// Room for one of the window's number texts.
using TextRoom = std::array<char, MaxValueTextSize>;

std::string_view Written(const TextRoom& room, const char* end) {
    return {room.data(), static_cast<std::size_t>(end - room.data())};
}

// Whether the field holds the factor the row took, where that was the
// engineer's own.
bool IsOwnFactor(const ResultField* field, const CheckResults& r) {
    const OwnFactorWords* own = r.code->OwnFactor();
    return r.ownFactor && own != nullptr && field != nullptr && std::string_view(own->field) == field->key;
}

// What follows the engineer's own factor in its column: "1.32 (own)".
constexpr std::string_view OwnMark = " (own)";

// The column's text in the row, as the window writes its values; empty
// where the row has none. Every row names the code it was checked to, a
// rejected row too. In another system than the program's own, a value is
// converted into it. `marked`: the engineer's own factor says so, as the
// table writes it; the CSV's and the JSON's number is the factor alone.
std::string_view ColumnText(const ResultColumn& column, const CheckedColumn& c, std::string_view codeKey,
                            const DesignCode* slabCode, TextRoom& room, const UnitSystem& units,
                            bool marked = true) {
    if (column.value == ColumnValue::CodeKey) return codeKey;
    if (column.value == ColumnValue::Element) return c.inputs ? RowOf(c.inputs->element).key : "";
    if (column.value == ColumnValue::Input) {
        if (!c.inputs || !column.input->IsInputFor(*c.inputs)) return {};
        const float value = column.input->ValueIn(*c.inputs);
        if (&units == &OwnUnits) return Written(room, WriteValue(room.data(), value));
        // As the system's box shows it: the value checked.
        const Unit shown = column.input->UnitIn(units);
        const std::string text = FormatInBox(Convert(value, column.input->UnitIn(), shown), shown);
        return Written(room, std::copy_n(text.data(), std::min(text.size(), room.size()), room.data()));
    }
    if (column.value == ColumnValue::Circular || column.value == ColumnValue::Factor) {
        if (!c.inputs) return {};
        // The Factor cell as it was read: the engineer's own factor is its number.
        if (column.value == ColumnValue::Factor && c.inputs->OwnFactor) {
            return Written(room, WriteValue(room.data(), *c.inputs->OwnFactor));
        }
        return (column.value == ColumnValue::Circular ? c.inputs->Circular : c.inputs->caseFactor) ? "yes" : "no";
    }
    if (!c.outcome) return {};
    const CheckResults& r = c.outcome->Results();
    // A footing's results may be another code's, with fields of their own.
    const ResultField* field = r.code == slabCode ? column.field : column.footingField;
    const bool own = &units == &OwnUnits;
    const auto copied = [&](const std::string& text) {
        const std::size_t n = std::min(text.size(), room.size());
        return Written(room, std::copy_n(text.data(), n, room.data()));
    };
    const auto size = [&](std::optional<float> value, UnitRole role) {
        if (!value) return std::string_view(NoPassingSize);
        return own ? Written(room, WriteValue(room.data(), *value)) : copied(ValueText(*value, role, units));
    };
    switch (column.value) {
    case ColumnValue::Field: {
        if (!field) return {};
        const std::string text = own ? std::string() : FieldText(*field, *c.outcome, units);
        char* end = own ? WriteFieldText(room.data(), *field, *c.outcome)
                        : std::copy_n(text.data(), std::min(text.size(), room.size()), room.data());
        // A factor's text is a few characters: the room holds the mark beside it.
        if (marked && IsOwnFactor(field, r) && end + OwnMark.size() <= room.data() + room.size()) {
            end = std::copy(OwnMark.begin(), OwnMark.end(), end);
        }
        return Written(room, end);
    }
    case ColumnValue::Ratio: {
        const std::optional<double> ratio = StressRatio(r);
        return ratio ? Written(room, WriteValue(room.data(), *ratio)) : std::string_view();
    }
    case ColumnValue::FaceVerdict: return Verdict(r.face.passes).batch;
    case ColumnValue::Links: return LinkNeedWord(r.links);
    case ColumnValue::PassingDepth: return size(c.sizes ? c.sizes->d : std::nullopt, UnitRole::Size);
    case ColumnValue::PassingSteel: return size(c.sizes ? c.sizes->As : std::nullopt, UnitRole::SteelArea);
    case ColumnValue::CodeKey:
    case ColumnValue::Input:
    case ColumnValue::Circular:
    case ColumnValue::Factor:
    case ColumnValue::Element: break;
    }
    return {};
}

std::string CaseText(const CheckedColumn& c) { return c.caseNumber > 0 ? std::to_string(c.caseNumber) : ""; }

// Pads by the columns the text takes on a terminal, not by its bytes, so
// that an ID such as "Stütze 3" lines up with the others.
void Pad(std::string& s, std::string_view field, std::size_t width, bool right) {
    const std::size_t shown = DisplayWidth(field);
    if (right && shown < width) s.append(width - shown, ' ');
    s += field;
    if (!right && shown < width) s.append(width - shown, ' ');
}

constexpr std::size_t IdWidth = 12, CaseWidth = 5;
// The widest status, "rejected": the table's warnings stand after it.
constexpr std::size_t StatusWidth = 8;

// A row's warnings in one cell of the table and the CSV; the JSON lists
// them. A warning may hold a ";" of its own.
std::string WarningsText(const CheckedColumn& c) {
    std::string text;
    if (!c.outcome) return text;
    for (const std::string_view warning : c.outcome->Results().warnings) text.append(text.empty() ? "" : " | ").append(warning);
    return text;
}

void AppendCsvField(std::string& s, std::string_view text, char separator) {
    const bool plain = std::none_of(text.begin(), text.end(),
                                    [&](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; });
    if (text.empty() || (plain && text.front() != ' ' && text.back() != ' ')) {
        s += text;
        return;
    }
    s += '"';
    for (const char c : text) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
}

// Where rapidjson's writer writes: the end of a row's text.
class StringStream {
public:
    using Ch = char;
    explicit StringStream(std::string& s) : s_(s) {}
    void Put(char c) { s_.push_back(c); }
    void Flush() {}

private:
    std::string& s_;
};
using JsonWriter = rapidjson::Writer<StringStream>;

// A number text of the window's as the JSON holds it: the value it
// shows, less its fraction's trailing zeros ("12.50" is 12.5, "3.00" is
// 3), minus zero as 0; null where it shows none (an empty text, or "none"
// for a passing size that does not exist).
void JsonNumber(JsonWriter& json, std::string_view text) {
    if (!IsNumberText(text)) return static_cast<void>(json.Null());
    const std::size_t point = text.find('.');
    std::size_t end = text.size();
    if (point != std::string_view::npos) {
        while (text[end - 1] == '0') --end;
        if (end == point + 1) --end;
    }
    const std::string_view kept = text.substr(0, end);
    if (kept.find_first_not_of("-0") == std::string_view::npos) json.Int(0);
    else json.RawValue(kept.data(), kept.size(), rapidjson::kNumberType);
}

void JsonNumber(JsonWriter& json, double value, NumberFormat format) {
    TextRoom room;
    JsonNumber(json, Written(room, WriteNumber(room.data(), value, format)));
}

void JsonString(JsonWriter& json, std::string_view text) {
    json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

bool IsWord(const ResultColumn& column) {
    const ResultField* field = column.field ? column.field : column.footingField;
    return column.value == ColumnValue::CodeKey || column.value == ColumnValue::Circular ||
           column.value == ColumnValue::Factor || column.value == ColumnValue::Element ||
           (field && field->format == NumberFormat::Word);
}

// Whether the column holds a number, or nothing where the row has none.
bool HoldsNumbers(const ResultColumn& column) {
    return !IsWord(column) && column.value != ColumnValue::FaceVerdict && column.value != ColumnValue::Links;
}

// The unit under a column's name in the table; none for a word or a factor.
std::string_view TableUnit(const ResultColumn& column) {
    if (!HoldsNumbers(column) || std::string_view(column.unit) == PlainNumber) return {};
    return column.unit;
}


// The face check's line, by the keys the JSON gives it, and their units.
struct FaceKey {
    const char* key;
    FieldUnit unit;
    double CheckLine::*value;
    NumberFormat format;
};
constexpr std::array<FaceKey, 3> FaceKeys = {{
    {"u0", UnitRole::Perimeter, &CheckLine::length, NumberFormat::WholeNumber},
    {"v0", UnitRole::Stress, &CheckLine::stress, NumberFormat::TwoDecimals},
    {"vmax", UnitRole::Stress, &CheckLine::limit, NumberFormat::TwoDecimals},
}};

}  // namespace

std::vector<ResultColumn> ResultColumns(const CodeChoice& choice, bool passingSizes, bool footings,
                                        const UnitSystem& units) {
    const DesignCode& code = choice.code();
    const DesignCode& footing = code.ForElement(Element::Footing);
    const BatchLayout layout = code.Batch();
    // A code with a table shows its links there; one without, in an
    // object of their own.
    const bool table = !code.TableColumns().empty();
    // A part of the check the code does not make has no columns.
    const CheckScope scope = code.Scope();
    std::vector<ResultColumn> columns;
    const auto fieldsOf = [&](ResultCheck check, JsonPlace json) {
        for (const ResultField& field : code.Fields()) {
            if (field.check != check || !field.listed) continue;
            columns.push_back(
                {field.key, UnitText(field.unit, units), field.columnWidth, ColumnValue::Field, &field, json});
        }
    };
    if (layout.namesCode) columns.push_back({"code", "", 11, ColumnValue::CodeKey});
    if (footings) columns.push_back({"element", "", 9, ColumnValue::Element});
    // The ratio stays beside the stress and the limit it is made of; the
    // face's verdict follows its stresses, and whether links are needed
    // leads their area.
    fieldsOf(ResultCheck::Perimeter, JsonPlace::Key);
    if (layout.ratio) columns.push_back({"ratio", "V/Vc", 7, ColumnValue::Ratio});
    if (!scope.noFace) {
        fieldsOf(ResultCheck::Face, JsonPlace::FromResults);
        columns.push_back({"face", "", 8, ColumnValue::FaceVerdict, nullptr, JsonPlace::FromResults});
    }
    if (!scope.noLinks) {
        columns.push_back({"links", "", 15, ColumnValue::Links, nullptr, JsonPlace::FromResults});
        fieldsOf(ResultCheck::Links, table ? JsonPlace::FromResults : JsonPlace::InLinks);
    }
    if (footings) {
        // Each of a footing's fields under the column of its key, and those
        // a slab has not in columns of their own.
        for (ResultColumn& column : columns) {
            if (column.field) column.footingField = FieldOf(footing, column.field->key);
        }
        for (const ResultField& field : footing.Fields()) {
            if (!field.listed || FieldOf(code, field.key)) continue;
            columns.push_back({field.key, UnitText(field.unit, units), field.columnWidth, ColumnValue::Field, nullptr,
                               JsonPlace::Key, nullptr, &field});
        }
    }
    if (passingSizes) {
        columns.push_back({"d_pass", UnitText(UnitRole::Size, units), 8, ColumnValue::PassingDepth});
        columns.push_back({"As_pass", UnitText(UnitRole::SteelArea, units), 9, ColumnValue::PassingSteel});
    }
    return columns;
}

std::vector<ResultColumn> InputColumns(bool footings, const UnitSystem& units) {
    std::vector<ResultColumn> columns;
    for (const auto& [field, input] : InputFields) {
        const InputRow& row = RowOf(input);
        if (row.footingOnly && !footings) continue;
        columns.push_back(
            {row.key, UnitText(row.role, units), 8, ColumnValue::Input, nullptr, JsonPlace::InInputs, &row});
    }
    columns.push_back({"Circular", "", 9, ColumnValue::Circular, nullptr, JsonPlace::InInputs});
    columns.push_back({"Factor", "", 7, ColumnValue::Factor, nullptr, JsonPlace::InInputs});
    return columns;
}

RowFormat::RowFormat(OutputFormat format, const CodeChoice& code, const RowLayout& layout)
    : format_(format), units_(*layout.units), separator_(layout.decimal == DecimalMark::Comma ? ';' : ','),
      decimal_(layout.decimal), codeKey_(code.key), slabCode_(&code.code()),
      columns_(layout.withInputs ? InputColumns(layout.footings, units_) : std::vector<ResultColumn>()),
      table_(code.code().TableColumns()), face_(!code.code().Scope().noFace),
      links_(table_.empty() && !code.code().Scope().noLinks) {
    const std::vector<ResultColumn> results = ResultColumns(code, layout.passingSizes, layout.footings, units_);
    columns_.insert(columns_.end(), results.begin(), results.end());
    // The keys of every object sorted, so that a reader finds them alike in
    // each row; a code with a table lists its perimeters, one without its
    // links, where it designs them. A code without a case factor warns on a
    // row that asks for one. A footing's row holds the keys of its own
    // results. A checked row lists its warnings, and says so where its
    // factor is the engineer's own.
    const auto keysOf = [&](bool footing, std::vector<JsonKey>& rowKeys, std::vector<JsonKey>& linkKeys) {
        rowKeys = {{"Case", Entry::Case},     {"ID", Entry::Id},           {"reason", Entry::Reason},
                   {"status", Entry::Status}, {"warnings", Entry::Warnings}, {"own_factor", Entry::OwnFactor}};
        if (face_) rowKeys.push_back({"face", Entry::Face});
        if (!table_.empty()) rowKeys.push_back({"perimeters", Entry::Perimeters});
        if (links_) rowKeys.push_back({"links", Entry::Links});
        if (links_) linkKeys.push_back({"permitted", Entry::Permitted});
        if (code.code().Scope().noCaseFactor) rowKeys.push_back({"warning", Entry::Warning});
        if (layout.withInputs) rowKeys.push_back({"inputs", Entry::Inputs});
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const ResultColumn& column = columns_[i];
            if (column.value == ColumnValue::Field && !(footing ? column.footingField : column.field)) continue;
            if (column.json == JsonPlace::Key) rowKeys.push_back({column.key, Entry::Column, i});
            if (column.json == JsonPlace::InLinks) linkKeys.push_back({column.key, Entry::Column, i});
        }
        std::sort(rowKeys.begin(), rowKeys.end());
        std::sort(linkKeys.begin(), linkKeys.end());
    };
    keysOf(false, rowKeys_, linkKeys_);
    if (layout.footings) keysOf(true, footingRowKeys_, footingLinkKeys_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].json == JsonPlace::InInputs) inputKeys_.push_back({columns_[i].key, Entry::Column, i});
    }
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (table_[i].listed) tableKeys_.push_back({table_[i].key, Entry::Column, i});
    }
    for (auto* keys : {&tableKeys_, &inputKeys_}) std::sort(keys->begin(), keys->end());
}

std::string RowFormat::Head() const {
    std::string s;
    switch (format_) {
    case OutputFormat::Table: {
        // The names, and under them the units.
        Pad(s, "ID", IdWidth, false);
        Pad(s, "Case", CaseWidth, true);
        for (const ResultColumn& column : columns_) Pad(s, column.key, column.width, true);
        s += "  ";
        Pad(s, "Verdict", StatusWidth, false);
        s += "  warnings\n";
        std::string units(IdWidth + CaseWidth, ' ');
        for (const ResultColumn& column : columns_) Pad(units, TableUnit(column), column.width, true);
        units.erase(units.find_last_not_of(' ') + 1);
        return s.append(units).append("\n");
    }
    case OutputFormat::Csv:
        s.append("ID").append(1, separator_).append("Case");
        for (const ResultColumn& column : columns_) s.append(1, separator_).append(column.key);
        s.append(1, separator_).append("status").append(1, separator_).append("reason");
        s.append(1, separator_).append("warnings\n");
        return s;
    case OutputFormat::Json: break;
    }
    // Each number's unit under its key; the face's, the perimeters' and the
    // links' as objects of their own keys.
    std::map<std::string, std::map<std::string, std::string>> units;
    const std::string none;
    units["Case"][none] = "1.." + std::to_string(CaseCount);
    if (face_) {
        for (const FaceKey& key : FaceKeys) units["face"][key.key] = UnitText(key.unit, units_);
    }
    for (const JsonKey& key : tableKeys_) units["perimeters"][key.name] = UnitText(table_[key.column].unit, units_);
    if (links_) units["links"];
    for (const ResultColumn& column : columns_) {
        if (column.json == JsonPlace::Key && !IsWord(column)) units[column.key][none] = column.unit;
        if (column.json == JsonPlace::InLinks) units["links"][column.key] = column.unit;
        if (column.json == JsonPlace::InInputs && !IsWord(column)) units["inputs"][column.key] = column.unit;
    }
    s = "{\n  \"units\": ";
    StringStream stream(s);
    JsonWriter json(stream);
    json.StartObject();
    for (const auto& [key, unit] : units) {
        JsonString(json, key);
        const bool nested = unit.empty() || !unit.begin()->first.empty();
        if (nested) json.StartObject();
        for (const auto& [name, text] : unit) {
            if (nested) JsonString(json, name);
            JsonString(json, text);
        }
        if (nested) json.EndObject();
    }
    json.EndObject();
    s += ",\n  \"columns\": [";
    return s;
}

void RowFormat::Row(const CheckedColumn& c, std::string& s) const {
    TextRoom room;
    const std::string caseText = CaseText(c);
    switch (format_) {
    case OutputFormat::Table:
        // An ID reaches a terminal with its control characters escaped, and
        // cut to its column; the CSV and the JSON hold it whole.
        Pad(s, TerminalText(c.id, IdWidth), IdWidth, false);
        Pad(s, caseText, CaseWidth, true);
        // The number texts are ASCII: a byte a column. A value as wide as
        // its column or wider widens it in its row, a blank before it, and
        // is never cut: a cut number would read as another.
        for (const ResultColumn& column : columns_) {
            const std::string_view text = ColumnText(column, c, codeKey_, slabCode_, room, units_);
            s.append(std::max(column.width, text.size() + 1) - text.size(), ' ');
            s += text;
        }
        s.append("  ");
        // The warnings stand last, where their long texts move no column.
        if (const std::string warnings = WarningsText(c); !warnings.empty()) {
            Pad(s, StatusText(c.status), StatusWidth, false);
            s.append("  ").append(warnings);
        } else {
            s.append(StatusText(c.status));
        }
        s += '\n';
        return;
    case OutputFormat::Csv:
        AppendCsvField(s, c.id, separator_);
        s.append(1, separator_).append(caseText);
        for (const ResultColumn& column : columns_) {
            s += separator_;
            // The CSV's factor is the number alone, as a spreadsheet takes it.
            CsvCell(column, ColumnText(column, c, codeKey_, slabCode_, room, units_, false), s);
        }
        s.append(1, separator_).append(StatusText(c.status)).append(1, separator_);
        // A checked row's warning stands where a rejected row's reason does.
        AppendCsvField(s, c.status == RowStatus::Rejected ? c.reason : c.warning, separator_);
        s += separator_;
        AppendCsvField(s, WarningsText(c), separator_);
        s += '\n';
        return;
    case OutputFormat::Json: JsonRow(c, s); return;
    }
}

// A spreadsheet takes a number column as numbers only: a row that lacks
// the value has an empty cell there, not the table's word for it, and a
// decimal comma stands where the spreadsheet reads one. A word's cell is
// a field as it stands.
void RowFormat::CsvCell(const ResultColumn& column, std::string_view text, std::string& s) const {
    // The Factor column's words give way to the engineer's own factor, a
    // number written as every other is.
    const bool number = HoldsNumbers(column) || (column.value == ColumnValue::Factor && IsNumberText(text));
    if (!number) return AppendCsvField(s, text, separator_);
    if (!IsNumberText(text)) return;
    const std::size_t at = s.size();
    s += text;
    if (decimal_ == DecimalMark::Comma) std::replace(s.begin() + static_cast<std::ptrdiff_t>(at), s.end(), '.', ',');
}

// A rejected row has no face, perimeters or links, and only it a reason;
// a row that could not be read has no inputs.
void RowFormat::JsonRow(const CheckedColumn& c, std::string& s) const {
    TextRoom room;
    s += "\n    ";
    StringStream stream(s);
    JsonWriter json(stream);
    const CheckResults* r = c.outcome ? &c.outcome->Results() : nullptr;
    const bool ownFooting = r != nullptr && r->code != slabCode_;
    const std::vector<JsonKey>& rowKeys = ownFooting ? footingRowKeys_ : rowKeys_;
    const std::vector<JsonKey>& linkKeys = ownFooting ? footingLinkKeys_ : linkKeys_;
    // The links' keys in their order: whether they are permitted, and each
    // number as its column shows it; null where none are needed.
    const auto links = [&] {
        if (r->links == LinkNeed::None) return static_cast<void>(json.Null());
        json.StartObject();
        for (const JsonKey& key : linkKeys) {
            JsonString(json, key.name);
            if (key.entry == Entry::Permitted) json.Bool(r->links == LinkNeed::Needed);
            else JsonNumber(json, ColumnText(columns_[key.column], c, codeKey_, slabCode_, room, units_));
        }
        json.EndObject();
    };
    // The inputs as checked: numbers, b of a circular column null, and its
    // shape and factor, true or false or the engineer's own number.
    const auto inputs = [&] {
        json.StartObject();
        for (const JsonKey& key : inputKeys_) {
            JsonString(json, key.name);
            const ResultColumn& column = columns_[key.column];
            const std::string_view text = ColumnText(column, c, codeKey_, slabCode_, room, units_);
            // A word's column holds yes or no; an own factor is its number.
            if (IsWord(column) && !IsNumberText(text)) json.Bool(text == "yes");
            else JsonNumber(json, text);
        }
        json.EndObject();
    };
    // Each perimeter an object of the listed columns; a value the row lacks null.
    const auto perimeters = [&] {
        json.StartArray();
        for (std::size_t i = 0; i < r->table.Rows(); ++i) {
            json.StartObject();
            for (const JsonKey& key : tableKeys_) {
                JsonString(json, key.name);
                const TableCell& cell = r->table.At(i, key.column);
                if (cell.absent) json.Null();
                else JsonNumber(json, InSystem(cell.value, table_[key.column].unit.role, units_), table_[key.column].format);
            }
            json.EndObject();
        }
        json.EndArray();
    };
    json.StartObject();
    for (const JsonKey& key : rowKeys) {
        const bool fromResults = key.entry == Entry::Face || key.entry == Entry::Perimeters ||
                                 key.entry == Entry::Links || key.entry == Entry::Warnings;
        if ((fromResults && !r) || (key.entry == Entry::Reason && c.status != RowStatus::Rejected) ||
            (key.entry == Entry::Warning && (c.status == RowStatus::Rejected || c.warning.empty())) ||
            (key.entry == Entry::Inputs && !c.inputs)) {
            continue;
        }
        // Only a row that took the engineer's own factor says so.
        if (key.entry == Entry::OwnFactor && !(r && r->ownFactor)) continue;
        JsonString(json, key.name);
        switch (key.entry) {
        case Entry::Column: {
            const ResultColumn& column = columns_[key.column];
            const std::string_view text = ColumnText(column, c, codeKey_, slabCode_, room, units_, false);
            if (!IsWord(column)) JsonNumber(json, text);
            else if (text.empty()) json.Null();
            else JsonString(json, text);
            break;
        }
        case Entry::Case:
            if (c.caseNumber > 0) json.Int(c.caseNumber);
            else json.Null();
            break;
        case Entry::Id: JsonString(json, c.id); break;
        case Entry::Face:
            json.StartObject();
            JsonString(json, "status");
            JsonString(json, Verdict(r->face.passes).batch);
            for (const FaceKey& face : FaceKeys) {
                JsonString(json, face.key);
                JsonNumber(json, InSystem(r->face.*face.value, face.unit.role, units_), face.format);
            }
            json.EndObject();
            break;
        case Entry::Perimeters: perimeters(); break;
        case Entry::Links: links(); break;
        case Entry::Reason: JsonString(json, c.reason); break;
        case Entry::Warning: JsonString(json, c.warning); break;
        case Entry::Warnings:
            json.StartArray();
            for (const std::string_view warning : r->warnings) JsonString(json, warning);
            json.EndArray();
            break;
        case Entry::OwnFactor: json.Bool(true); break;
        case Entry::Status: JsonString(json, StatusText(c.status)); break;
        case Entry::Inputs: inputs(); break;
        case Entry::Permitted: break;
        }
    }
    json.EndObject();
}

std::string RowFormat::End(const BatchSummary& summary, bool anyRows) const {
    switch (format_) {
    case OutputFormat::Table: return std::string("\n").append(SummaryLine(summary)).append("\n");
    case OutputFormat::Csv: return {};
    case OutputFormat::Json: break;
    }
    std::string s = anyRows ? "\n  ],\n  \"summary\": " : "],\n  \"summary\": ";
    StringStream stream(s);
    JsonWriter json(stream);
    json.StartObject();
    // The empty rows' count only where there were any, as a rejected row's reason.
    for (const auto& [key, count] : {std::pair{"NOT OK", summary.notOk}, std::pair{"OK", summary.ok},
                                     std::pair{"columns", summary.columns}, std::pair{"empty rows", summary.emptyRows},
                                     std::pair{"rejected", summary.rejected}}) {
        if (count == 0 && std::string_view(key) == "empty rows") continue;
        json.Key(key);
        json.Uint64(count);
    }
    json.EndObject();
    return s.append("\n}\n");
}

std::string SummaryLine(const BatchSummary& s) {
    std::string line = std::to_string(s.columns) + (s.columns == 1 ? " column: " : " columns: ") +
                       std::to_string(s.ok) + " OK, " + std::to_string(s.notOk) + " NOT OK, " +
                       std::to_string(s.rejected) + " rejected";
    if (s.emptyRows > 0) {
        line += ", " + std::to_string(s.emptyRows) + (s.emptyRows == 1 ? " empty row skipped" : " empty rows skipped");
    }
    return line;
}

const char* StatusText(RowStatus status) {
    return status == RowStatus::Rejected ? "rejected" : Verdict(status == RowStatus::Ok).batch;
}

}  // namespace punchcheck
