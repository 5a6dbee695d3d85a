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

std::string CaseText(const CheckedColumn& c) { return c.caseNumber > 0 ? std::to_string(c.caseNumber) : ""; }

// A row's warnings in one cell of the table and the CSV; the JSON lists
// them. A warning may hold a ";" of its own.
void AppendWarnings(std::string& s, const CheckedColumn& c) {
    if (!c.outcome) return;
    const std::size_t at = s.size();
    for (const std::string& warning : c.outcome->Results().warnings) {
        if (s.size() > at) s += " | ";
        s += warning;
    }
}

// Quotes the CSV field that ends `s` from `at`, where a reader would split
// it or lose the blanks at either end.
void QuoteCsvField(std::string& s, std::size_t at, char separator) {
    const std::string_view field = std::string_view(s).substr(at);
    const char special[] = {separator, '"', '\r', '\n'};
    if (field.empty() || (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos &&
                          field.front() != ' ' && field.back() != ' ')) {
        return;
    }
    std::string quoted = "\"";
    for (const char c : field) quoted.append(c == '"' ? 2 : 1, c);
    s.replace(at, std::string::npos, quoted += '"');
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
    char room[MaxValueTextSize];
    JsonNumber(json, std::string_view(room, WriteNumber(room, value, format)));
}

void JsonString(JsonWriter& json, std::string_view text) {
    json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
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

// The columns: with --with-inputs each input in the schedule's order (a
// pad's sides only where rows may be footings), Circular and Factor; the
// code's key and the element where the rows need them; the perimeter's
// fields and the ratio beside the stress and limit it is made of; the
// face's fields and verdict; whether links are needed, leading their
// fields; the fields only a footing's results have; the least d and As.
RowFormat::RowFormat(OutputFormat format, const CodeChoice& choice, const RowLayout& layout)
    : format_(format), units_(*layout.units), separator_(layout.decimal == DecimalMark::Comma ? ';' : ','),
      decimal_(layout.decimal), codeKey_(choice.key), slabCode_(&choice.code()), table_(slabCode_->TableColumns()),
      face_(!slabCode_->Scope().noFace), links_(table_.empty() && !slabCode_->Scope().noLinks) {
    const DesignCode& code = *slabCode_;
    if (layout.withInputs) {
        for (const auto& [field, input] : InputFields) {
            const InputRow& row = RowOf(input);
            if (row.footingOnly && !layout.footings) continue;
            columns_.push_back({row.key, UnitText(row.role, units_), 8, Holds::Input, Place::Inputs, nullptr, nullptr, &row});
        }
        columns_.push_back({"Circular", "", 9, Holds::Circular, Place::Inputs});
        columns_.push_back({"Factor", "", 7, Holds::Factor, Place::Inputs});
    }
    const auto fieldsOf = [&](ResultCheck check, Place json) {
        for (const ResultField& field : code.Fields()) {
            if (field.check != check || !field.listed) continue;
            columns_.push_back({field.key, UnitText(field.unit, units_), field.columnWidth, Holds::Field, json, &field});
        }
    };
    if (code.Batch().namesCode) columns_.push_back({"code", "", 11, Holds::CodeKey});
    if (layout.footings) columns_.push_back({"element", "", 9, Holds::Element});
    fieldsOf(ResultCheck::Perimeter, Place::Row);
    if (code.Batch().ratio) columns_.push_back({"ratio", "V/Vc", 7, Holds::Ratio});
    if (face_) {
        fieldsOf(ResultCheck::Face, Place::None);
        columns_.push_back({"face", "", 8, Holds::FaceVerdict, Place::None});
    }
    // A code with a table shows its links there; one without, in an object of their own.
    if (!code.Scope().noLinks) {
        columns_.push_back({"links", "", 15, Holds::Links, Place::None});
        fieldsOf(ResultCheck::Links, links_ ? Place::Links : Place::None);
    }
    if (layout.footings) {
        const DesignCode& footing = code.ForElement(Element::Footing);
        for (Column& column : columns_) {
            if (column.field) column.footingField = FieldOf(footing, column.field->key);
        }
        for (const ResultField& field : footing.Fields()) {
            if (!field.listed || FieldOf(code, field.key)) continue;
            columns_.push_back({field.key, UnitText(field.unit, units_), field.columnWidth, Holds::Field, Place::Row,
                                nullptr, &field});
        }
    }
    if (layout.passingSizes) {
        columns_.push_back({"d_pass", UnitText(UnitRole::Size, units_), 8, Holds::PassingDepth});
        columns_.push_back({"As_pass", UnitText(UnitRole::SteelArea, units_), 9, Holds::PassingSteel});
    }

    // The keys of every object sorted, so that a reader finds them alike in
    // each row. A code without a case factor warns on a row that asks for one.
    rowKeys_ = {{"Case", Entry::Case},     {"ID", Entry::Id},             {"reason", Entry::Reason},
                {"status", Entry::Status}, {"warnings", Entry::Warnings}, {"own_factor", Entry::OwnFactor}};
    if (face_) rowKeys_.push_back({"face", Entry::Face});
    if (!table_.empty()) rowKeys_.push_back({"perimeters", Entry::Perimeters});
    if (links_) rowKeys_.push_back({"links", Entry::Links});
    if (links_) linkKeys_.push_back({"permitted", Entry::Permitted});
    if (code.Scope().noCaseFactor) rowKeys_.push_back({"warning", Entry::Warning});
    if (layout.withInputs) rowKeys_.push_back({"inputs", Entry::Inputs});
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        // The one place that tells words from numbers.
        const ResultField* field = column.field ? column.field : column.footingField;
        column.word = (field && field->format == NumberFormat::Word) ||
                      (column.holds != Holds::Field && column.holds != Holds::Ratio &&
                       column.holds != Holds::PassingDepth && column.holds != Holds::PassingSteel &&
                       column.holds != Holds::Input);
        std::vector<JsonKey>* keys[] = {&rowKeys_, &linkKeys_, &inputKeys_, nullptr};  // by Place
        if (std::vector<JsonKey>* in = keys[static_cast<std::size_t>(column.json)]) in->push_back({column.key, Entry::Column, i});
    }
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (table_[i].listed) tableKeys_.push_back({table_[i].key, Entry::Column, i});
    }
    for (auto* keys : {&rowKeys_, &linkKeys_, &inputKeys_, &tableKeys_}) std::sort(keys->begin(), keys->end());
}

const ResultField* RowFormat::FieldFor(const Column& column, const CheckResults* r) const {
    return r && r->code != slabCode_ ? column.footingField : column.field;
}

// In another system than the program's own, a value is converted into it.
// Every row names the code it was checked to, a rejected row too.
void RowFormat::Write(const Column& column, const CheckedColumn& c, std::string& out) const {
    char room[MaxValueTextSize];
    const bool own = &units_ == &OwnUnits;
    const auto value = [&](double x) { out.append(room, WriteValue(room, x)); };
    const auto size = [&](std::optional<float> x, UnitRole role) {
        if (!x) out += "none";  // no passing size exists
        else if (own) value(*x);
        else out += ValueText(*x, role, units_);
    };
    const DesignData* in = c.inputs;
    switch (column.holds) {
    case Holds::CodeKey: out += codeKey_; return;
    case Holds::Element: if (in) out += RowOf(in->element).key; return;
    case Holds::Input: {
        if (!in || !column.input->IsInputFor(*in)) return;
        if (own) return value(column.input->ValueIn(*in));
        // As the system's box shows it: the value checked.
        const Unit shown = column.input->UnitIn(units_);
        out += FormatInBox(Convert(column.input->ValueIn(*in), column.input->UnitIn(), shown), shown);
        return;
    }
    case Holds::Circular: if (in) out += in->Circular ? "yes" : "no"; return;
    // The cell as it was read: the engineer's own factor is its number.
    case Holds::Factor:
        if (in && in->OwnFactor) value(*in->OwnFactor);
        else if (in) out += in->caseFactor ? "yes" : "no";
        return;
    default: break;
    }
    if (!c.outcome) return;
    const CheckResults& r = c.outcome->Results();
    switch (column.holds) {
    case Holds::Field: {
        const ResultField* field = FieldFor(column, &r);
        if (!field) return;
        if (own) out.append(room, WriteFieldText(room, *field, *c.outcome));
        else out += FieldText(*field, *c.outcome, units_);
        // The table marks the engineer's own factor, "1.32 (own)"; the CSV
        // and the JSON give the number alone.
        if (format_ != OutputFormat::Table || !r.ownFactor) return;
        const OwnFactorWords* words = r.code->OwnFactor();
        if (words && std::string_view(words->field) == field->key) out += " (own)";
        return;
    }
    case Holds::Ratio: {
        if (const std::optional<double> ratio = StressRatio(r)) value(*ratio);
        return;
    }
    case Holds::FaceVerdict: out += Verdict(r.face.passes).batch; return;
    case Holds::Links: out += LinkNeedWord(r.links); return;
    case Holds::PassingDepth: return size(c.sizes ? c.sizes->d : std::nullopt, UnitRole::Size);
    case Holds::PassingSteel: return size(c.sizes ? c.sizes->As : std::nullopt, UnitRole::SteelArea);
    default: return;
    }
}

std::string RowFormat::Head() const {
    std::string s;
    switch (format_) {
    case OutputFormat::Table: {
        // The names, and under them the units: none for a word or a factor.
        Pad(s, "ID", IdWidth, false);
        Pad(s, "Case", CaseWidth, true);
        for (const Column& column : columns_) Pad(s, column.key, column.width, true);
        s += "  ";
        Pad(s, "Verdict", StatusWidth, false);
        s += "  warnings\n";
        std::string units(IdWidth + CaseWidth, ' ');
        for (const Column& column : columns_) {
            Pad(units, column.word || std::string_view(column.unit) == PlainNumber ? "" : column.unit, column.width, true);
        }
        units.erase(units.find_last_not_of(' ') + 1);
        return s.append(units).append("\n");
    }
    case OutputFormat::Csv:
        s.append("ID").append(1, separator_).append("Case");
        for (const Column& column : columns_) s.append(1, separator_).append(column.key);
        return s.append(1, separator_).append("status").append(1, separator_).append("reason").append(1, separator_)
            .append("warnings\n");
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
    for (const Column& column : columns_) {
        if (column.json == Place::Row && !column.word) units[column.key][none] = column.unit;
        if (column.json == Place::Links) units["links"][column.key] = column.unit;
        if (column.json == Place::Inputs && !column.word) units["inputs"][column.key] = column.unit;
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
    return s += ",\n  \"columns\": [";
}

void RowFormat::Row(const CheckedColumn& c, std::string& s) const {
    const std::string caseText = CaseText(c);
    switch (format_) {
    case OutputFormat::Table: {
        // An ID reaches a terminal with its control characters escaped, and
        // cut to its column; the CSV and the JSON hold it whole.
        Pad(s, TerminalText(c.id, IdWidth), IdWidth, false);
        Pad(s, caseText, CaseWidth, true);
        // The values are ASCII: a byte a column. A value as wide as its
        // column or wider widens it in its row, a blank before it, and is
        // never cut: a cut number would read as another.
        for (const Column& column : columns_) {
            const std::size_t at = s.size();
            Write(column, c, s);
            const std::size_t n = s.size() - at;
            s.insert(at, std::max(column.width, n + 1) - n, ' ');
        }
        s += "  ";
        // The warnings stand last, where their long texts move no column.
        const std::size_t status = s.size();
        Pad(s, StatusText(c.status), StatusWidth, false);
        s += "  ";
        const std::size_t warnings = s.size();
        AppendWarnings(s, c);
        if (s.size() == warnings) s.replace(status, std::string::npos, StatusText(c.status));
        s += '\n';
        return;
    }
    case OutputFormat::Csv: {
        const auto field = [&](const auto& append) {
            const std::size_t at = s.size();
            append();
            QuoteCsvField(s, at, separator_);
        };
        field([&] { s += c.id; });
        s.append(1, separator_).append(caseText);
        // A spreadsheet takes a number column as numbers only: a row that
        // lacks the value has an empty cell there, not the table's word for
        // it, and a decimal comma stands where the spreadsheet reads one. A
        // word's cell is a field as it stands; the engineer's own factor in
        // the Factor column is a number as every other.
        for (const Column& column : columns_) {
            s += separator_;
            const std::size_t at = s.size();
            Write(column, c, s);
            const bool number = IsNumberText(std::string_view(s).substr(at));
            if (column.word && !number) QuoteCsvField(s, at, separator_);
            else if (!number) s.resize(at);
            else if (decimal_ == DecimalMark::Comma) std::replace(s.begin() + static_cast<std::ptrdiff_t>(at), s.end(), '.', ',');
        }
        s.append(1, separator_).append(StatusText(c.status)).append(1, separator_);
        // A checked row's warning stands where a rejected row's reason does.
        field([&] { s += c.status == RowStatus::Rejected ? c.reason : c.warning; });
        s += separator_;
        field([&] { AppendWarnings(s, c); });
        s += '\n';
        return;
    }
    case OutputFormat::Json: JsonRow(c, s); return;
    }
}

void RowFormat::JsonRow(const CheckedColumn& c, std::string& s) const {
    s += "\n    ";
    StringStream stream(s);
    JsonWriter json(stream);
    const CheckResults* r = c.outcome ? &c.outcome->Results() : nullptr;
    const bool rejected = c.status == RowStatus::Rejected;
    std::string text;
    const auto textOf = [&](const Column& column) {
        text.clear();
        Write(column, c, text);
        return std::string_view(text);
    };
    // A rejected row has no face, perimeters, links or warnings, and only it
    // a reason; a row that could not be read has no inputs; only a row that
    // took the engineer's own factor says so; a footing's results hold the
    // fields of their code.
    const auto holds = [&](const JsonKey& key) {
        switch (key.entry) {
        case Entry::Column: return columns_[key.column].holds != Holds::Field || FieldFor(columns_[key.column], r);
        case Entry::Face:
        case Entry::Perimeters:
        case Entry::Links:
        case Entry::Warnings: return r != nullptr;
        case Entry::Reason: return rejected;
        case Entry::Warning: return !rejected && !c.warning.empty();
        case Entry::Inputs: return c.inputs != nullptr;
        case Entry::OwnFactor: return r && r->ownFactor;
        default: return true;
        }
    };
    const auto object = [&](const std::vector<JsonKey>& keys, const auto& value) {
        json.StartObject();
        for (const JsonKey& key : keys) {
            if (!holds(key)) continue;
            JsonString(json, key.name);
            value(key);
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
                const TableColumn& column = table_[key.column];
                if (cell.absent) json.Null();
                else JsonNumber(json, InSystem(cell.value, column.unit.role, units_), column.format);
            }
            json.EndObject();
        }
        json.EndArray();
    };
    object(rowKeys_, [&](const JsonKey& key) {
        switch (key.entry) {
        case Entry::Column: {
            const Column& column = columns_[key.column];
            const std::string_view value = textOf(column);
            if (!column.word) JsonNumber(json, value);
            else if (value.empty()) json.Null();
            else JsonString(json, value);
            return;
        }
        case Entry::Case: return static_cast<void>(c.caseNumber > 0 ? json.Int(c.caseNumber) : json.Null());
        case Entry::Id: return JsonString(json, c.id);
        case Entry::Face:
            json.StartObject();
            JsonString(json, "status");
            JsonString(json, Verdict(r->face.passes).batch);
            for (const FaceKey& face : FaceKeys) {
                JsonString(json, face.key);
                JsonNumber(json, InSystem(r->face.*face.value, face.unit.role, units_), face.format);
            }
            json.EndObject();
            return;
        case Entry::Perimeters: return perimeters();
        // Whether links are permitted, and each number as its column shows
        // it; null where none are needed.
        case Entry::Links:
            if (r->links == LinkNeed::None) return static_cast<void>(json.Null());
            return object(linkKeys_, [&](const JsonKey& link) {
                if (link.entry == Entry::Permitted) json.Bool(r->links == LinkNeed::Needed);
                else JsonNumber(json, textOf(columns_[link.column]));
            });
        case Entry::Reason: return JsonString(json, c.reason);
        case Entry::Warning: return JsonString(json, c.warning);
        case Entry::Warnings:
            json.StartArray();
            for (const std::string& warning : r->warnings) JsonString(json, warning);
            json.EndArray();
            return;
        case Entry::OwnFactor: return static_cast<void>(json.Bool(true));
        case Entry::Status: return JsonString(json, StatusText(c.status));
        // The inputs as checked: numbers, b of a circular column null, its
        // shape and factor true or false, or the engineer's own number.
        case Entry::Inputs:
            return object(inputKeys_, [&](const JsonKey& input) {
                const Column& column = columns_[input.column];
                const std::string_view value = textOf(column);
                if (column.word && !IsNumberText(value)) json.Bool(value == "yes");
                else JsonNumber(json, value);
            });
        case Entry::Permitted: return;
        }
    });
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
