#include "batch/batch_output.h"

#include <algorithm>
#include <array>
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

// What a column holds. The CSV lists the ID, the case, the inputs and the
// results, the status, the reason and the warnings; the JSON's own keys
// and objects follow.
enum class Holds { Id, Case, Input, Circular, Factor, CodeKey, Element, Field, Ratio, FaceVerdict, LinkNeed,
                   PassingDepth, PassingSteel, Status, Reason, Warnings,
                   Warning, OwnFactor, Face, FaceLine, Perimeters, Links, Permitted, Inputs };

// The one place that tells words from numbers; an object holds numbers.
constexpr bool IsWord(Holds holds) {
    switch (holds) {
    case Holds::Case: case Holds::Input: case Holds::Ratio: case Holds::PassingDepth: case Holds::PassingSteel:
    case Holds::FaceLine: case Holds::Face: case Holds::Perimeters: case Holds::Links: case Holds::Inputs: return false;
    default: return true;
    }
}

// Where the JSON holds a column: under a key of its row or of an object in
// it; or nowhere, where the row's face or perimeters give the value.
enum class Place { Row, Face, Links, Inputs, None };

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
// The status, the reason and the warnings end the CSV's row; the table
// writes the status and the warnings its own way, and no reason.
constexpr std::size_t TailColumns = 3;

// Quotes the CSV field that ends `s` from `at`, where a reader would split
// it or lose the blanks at either end.
void QuoteCsvField(std::string& s, std::size_t at, char separator) {
    const std::string_view field = std::string_view(s).substr(at);
    const auto special = [&](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; };
    if (field.empty() || (field.front() != ' ' && field.back() != ' ' && std::ranges::none_of(field, special))) return;
    // In quotes, each quote inside doubled.
    s.insert(at, 1, '"');
    for (std::size_t q = s.find('"', at + 1); q != std::string::npos; q = s.find('"', q + 2)) s.insert(q, 1, '"');
    s += '"';
}

// Where rapidjson's writer writes: the end of the output's text.
struct StringStream {
    using Ch = char;
    std::string& s;
    void Put(char c) { s.push_back(c); }
    void Flush() {}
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

void JsonString(JsonWriter& json, std::string_view text) {
    json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

struct RowFormat::Column {
    std::string_view key;  // the head and the JSON key
    const char* unit;
    std::size_t width;  // in the table
    Holds holds;
    Place json = Place::Row;
    const ResultField* field = nullptr;         // a slab's, for Holds::Field
    const ResultField* footingField = nullptr;  // where a footing's results are another code's
    const InputRow* input = nullptr;            // for Holds::Input
    const FaceKey* face = nullptr;              // for Holds::FaceLine
    bool word = false;  // a word, or yes or no, in place of a number: no unit

    // The field it shows of the results, by the code that made them.
    const ResultField* FieldFor(const CheckResults* r, const DesignCode* slab) const {
        return r && r->code != slab ? footingField : field;
    }
    // Whether its text in a row is a number: a number column's where the
    // row has one, and the engineer's own factor in the Factor column.
    bool IsNumber(std::string_view text) const { return (!word || holds == Holds::Factor) && IsNumberText(text); }
};

// With --with-inputs each input in the schedule's order (a pad's sides
// only where rows may be footings), Circular and Factor; the code's key
// and the element where the rows need them; the perimeter's fields, the
// ratio beside the stress and the limit it is made of; the face's fields
// and verdict; whether links are needed, leading their fields; the fields
// only a footing's results have; the least d and As that pass.
RowFormat::RowFormat(OutputFormat format, const CodeChoice& choice, const RowLayout& layout)
    : format_(format), units_(*layout.units), separator_(layout.decimal == DecimalMark::Comma ? ';' : ','),
      decimal_(layout.decimal), codeKey_(choice.key), slabCode_(&choice.code()), table_(slabCode_->TableColumns()) {
    const DesignCode& code = *slabCode_;
    const bool face = !code.Scope().noFace, links = !code.Scope().noLinks;
    // A code with a table shows its links there; one without, in an object of their own.
    const bool linkObject = links && table_.empty();
    static const std::string caseUnit = "1.." + std::to_string(CaseCount);
    columns_ = {{"ID", "", IdWidth, Holds::Id}, {"Case", caseUnit.c_str(), CaseWidth, Holds::Case}};
    if (layout.withInputs) {
        for (const auto& [field, input] : InputFields) {
            const InputRow& row = RowOf(input);
            if (row.footingOnly && !layout.footings) continue;
            columns_.push_back(
                {row.key, UnitText(row.role, units_), 8, Holds::Input, Place::Inputs, nullptr, nullptr, &row});
        }
        columns_.push_back({"Circular", "", 9, Holds::Circular, Place::Inputs});
        columns_.push_back({"Factor", "", 7, Holds::Factor, Place::Inputs});
    }
    const auto fieldsOf = [&](ResultCheck check, Place json) {
        for (const ResultField& field : code.Fields()) {
            if (field.check != check || !field.listed) continue;
            columns_.push_back(
                {field.key, UnitText(field.unit, units_), field.columnWidth, Holds::Field, json, &field});
        }
    };
    if (code.Batch().namesCode) columns_.push_back({"code", "", 11, Holds::CodeKey});
    if (layout.footings) columns_.push_back({"element", "", 9, Holds::Element});
    fieldsOf(ResultCheck::Perimeter, Place::Row);
    if (code.Batch().ratio) columns_.push_back({"ratio", "V/Vc", 7, Holds::Ratio});
    if (face) {
        fieldsOf(ResultCheck::Face, Place::None);
        columns_.push_back({"face", "", 8, Holds::FaceVerdict, Place::None});
    }
    if (links) {
        columns_.push_back({"links", "", 15, Holds::LinkNeed, Place::None});
        fieldsOf(ResultCheck::Links, linkObject ? Place::Links : Place::None);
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
    for (const auto& [key, holds] :
         {std::pair{"status", Holds::Status}, {"reason", Holds::Reason}, {"warnings", Holds::Warnings}}) {
        columns_.push_back({key, "", 0, holds});
    }
    listed_ = columns_.size();
    // What only the JSON holds. A code without a case factor warns on a row that asks for one.
    columns_.push_back({"own_factor", "", 0, Holds::OwnFactor});
    if (code.Scope().noCaseFactor) columns_.push_back({"warning", "", 0, Holds::Warning});
    if (face) {
        columns_.push_back({"face", "", 0, Holds::Face});
        columns_.push_back({"status", "", 0, Holds::FaceVerdict, Place::Face});
        for (const FaceKey& key : FaceKeys) {
            columns_.push_back({key.key, UnitText(key.unit, units_), 0, Holds::FaceLine, Place::Face, nullptr, nullptr,
                                nullptr, &key});
        }
    }
    if (!table_.empty()) columns_.push_back({"perimeters", "", 0, Holds::Perimeters});
    if (linkObject) columns_.push_back({"links", "", 0, Holds::Links});
    if (linkObject) columns_.push_back({"permitted", "", 0, Holds::Permitted, Place::Links});
    if (layout.withInputs) columns_.push_back({"inputs", "", 0, Holds::Inputs});

    std::vector<std::size_t>* keys[] = {&rowKeys_, &faceKeys_, &linkKeys_, &inputKeys_, nullptr};  // by Place
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        const ResultField* field = column.field ? column.field : column.footingField;
        column.word = field ? field->format == NumberFormat::Word : IsWord(column.holds);
        if (std::vector<std::size_t>* in = keys[static_cast<std::size_t>(column.json)]) in->push_back(i);
    }
    // Every object's keys sorted, so that a reader finds them alike in each row.
    for (std::vector<std::size_t>* in : keys) {
        if (in) std::ranges::sort(*in, {}, [&](std::size_t i) { return columns_[i].key; });
    }
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (table_[i].listed) tableKeys_.emplace_back(i, table_[i].key);
    }
    std::ranges::sort(tableKeys_, {}, &std::pair<std::size_t, std::string_view>::second);
}

RowFormat::~RowFormat() = default;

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
    case Holds::Id: out += c.id; return;
    case Holds::Case: if (c.caseNumber > 0) out += std::to_string(c.caseNumber); return;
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
    case Holds::Status: out += StatusText(c.status); return;
    // A checked row's warning stands where a rejected row's reason does.
    case Holds::Reason:
    case Holds::Warning: out += c.status == RowStatus::Rejected ? c.reason : c.warning; return;
    default: break;
    }
    if (!c.outcome) return;
    const CheckResults& r = c.outcome->Results();
    switch (column.holds) {
    case Holds::Field: {
        const ResultField* field = column.FieldFor(&r, slabCode_);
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
    case Holds::FaceLine: {
        const FaceKey& face = *column.face;
        out.append(room, WriteNumber(room, InSystem(r.face.*face.value, face.unit.role, units_), face.format));
        return;
    }
    case Holds::LinkNeed: out += LinkNeedWord(r.links); return;
    case Holds::PassingDepth: return size(c.sizes ? c.sizes->d : std::nullopt, UnitRole::Size);
    case Holds::PassingSteel: return size(c.sizes ? c.sizes->As : std::nullopt, UnitRole::SteelArea);
    // A row's warnings in one cell; the JSON lists them.
    case Holds::Warnings: {
        const std::size_t at = out.size();
        for (const std::string_view warning : r.warnings) out.append(out.size() > at ? " | " : "").append(warning);
        return;
    }
    default: return;
    }
}

template <class Json>
void RowFormat::Object(Json& json, const std::vector<std::size_t>& keys, const CheckedColumn* c,
                       std::string& text) const {
    const CheckResults* r = c && c->outcome ? &c->outcome->Results() : nullptr;
    // A rejected row has no face, perimeters, links or warnings, and only it
    // a reason; a row that could not be read has no inputs; only a row that
    // took the engineer's own factor says so; a footing's results hold the
    // fields of their code. The units are those of the numbers.
    const auto present = [&](const Column& column) {
        if (!c) return !column.word;
        switch (column.holds) {
        case Holds::Field: return column.FieldFor(r, slabCode_) != nullptr;
        case Holds::Face:
        case Holds::Perimeters:
        case Holds::Links:
        case Holds::Warnings: return r != nullptr;
        case Holds::Reason: return c->status == RowStatus::Rejected;
        case Holds::Warning: return c->status != RowStatus::Rejected && !c->warning.empty();
        case Holds::Inputs: return c->inputs != nullptr;
        case Holds::OwnFactor: return r && r->ownFactor;
        default: return true;
        }
    };
    // Each perimeter an object of the listed columns; a value the row lacks null.
    const auto perimeter = [&](std::size_t row) {
        json.StartObject();
        for (const auto& [t, key] : tableKeys_) {
            const TableColumn& column = table_[t];
            JsonString(json, key);
            const TableCell* cell = c ? &r->table.At(row, t) : nullptr;
            if (!cell) JsonString(json, UnitText(column.unit, units_));
            else if (cell->absent) json.Null();
            else {
                char room[MaxValueTextSize];
                const double value = InSystem(cell->value, column.unit.role, units_);
                JsonNumber(json, std::string_view(room, WriteNumber(room, value, column.format)));
            }
        }
        json.EndObject();
    };
    json.StartObject();
    for (const std::size_t i : keys) {
        const Column& column = columns_[i];
        if (!present(column)) continue;
        JsonString(json, column.key);
        switch (column.holds) {
        case Holds::Face: Object(json, faceKeys_, c, text); break;
        case Holds::Inputs: Object(json, inputKeys_, c, text); break;
        // Whether links are permitted, and each number as its column shows
        // it; null where none are needed.
        case Holds::Links:
            if (c && r->links == LinkNeed::None) json.Null();
            else Object(json, linkKeys_, c, text);
            break;
        case Holds::Perimeters:
            if (!c) {
                perimeter(0);
                break;
            }
            json.StartArray();
            for (std::size_t row = 0; row < r->table.Rows(); ++row) perimeter(row);
            json.EndArray();
            break;
        // Only a number has a unit: the other keys are in a row alone.
        case Holds::Id: JsonString(json, c->id); break;
        case Holds::Reason: JsonString(json, c->reason); break;
        case Holds::OwnFactor: json.Bool(true); break;
        case Holds::Permitted: json.Bool(r->links == LinkNeed::Needed); break;
        case Holds::Warnings:
            json.StartArray();
            for (const std::string_view warning : r->warnings) JsonString(json, warning);
            json.EndArray();
            break;
        default:
            if (!c) {
                JsonString(json, column.unit);
                break;
            }
            // The inputs' words are yes or no.
            text.clear();
            Write(column, *c, text);
            if (!column.word || column.IsNumber(text)) JsonNumber(json, text);
            else if (column.json == Place::Inputs) json.Bool(text == "yes");
            else if (text.empty()) json.Null();
            else JsonString(json, text);
        }
    }
    json.EndObject();
}

std::string RowFormat::Head() const {
    std::string s;
    const auto results = std::span(columns_).subspan(2, listed_ - 2 - TailColumns);
    switch (format_) {
    case OutputFormat::Table: {
        // The names, and under them the units: none for a word or a factor.
        Pad(s, "ID", IdWidth, false);
        Pad(s, "Case", CaseWidth, true);
        for (const Column& column : results) Pad(s, column.key, column.width, true);
        s += "  ";
        Pad(s, "Verdict", StatusWidth, false);
        s += "  warnings\n";
        std::string units(IdWidth + CaseWidth, ' ');
        for (const Column& column : results) {
            const bool bare = column.word || std::string_view(column.unit) == PlainNumber;
            Pad(units, bare ? "" : column.unit, column.width, true);
        }
        units.erase(units.find_last_not_of(' ') + 1);
        return s.append(units).append("\n");
    }
    case OutputFormat::Csv:
        for (std::size_t i = 0; i < listed_; ++i) s.append(i ? 1 : 0, separator_).append(columns_[i].key);
        return s += '\n';
    case OutputFormat::Json: break;
    }
    s = "{\n  \"units\": ";
    StringStream stream{s};
    JsonWriter json(stream);
    std::string text;
    Object(json, rowKeys_, nullptr, text);
    return s += ",\n  \"columns\": [";
}

void RowFormat::Row(const CheckedColumn& c, std::string& s) const {
    switch (format_) {
    case OutputFormat::Table: {
        // An ID reaches a terminal with its control characters escaped, and
        // cut to its column; the CSV and the JSON hold it whole.
        Pad(s, TerminalText(c.id, IdWidth), IdWidth, false);
        // The values are ASCII: a byte a column. A value as wide as its
        // column or wider widens it in its row, a blank before it, and is
        // never cut: a cut number would read as another.
        for (const Column& column : std::span(columns_).subspan(1, listed_ - 1 - TailColumns)) {
            const std::size_t at = s.size();
            Write(column, c, s);
            const std::size_t n = s.size() - at;
            s.insert(at, std::max(column.width, n + 1) - n, ' ');
        }
        // The warnings stand last, where their long texts move no column.
        s += "  ";
        const std::size_t status = s.size();
        Pad(s, StatusText(c.status), StatusWidth, false);
        s += "  ";
        const std::size_t warnings = s.size();
        Write(columns_[listed_ - 1], c, s);
        if (s.size() == warnings) s.replace(status, std::string::npos, StatusText(c.status));
        s += '\n';
        return;
    }
    case OutputFormat::Csv:
        // A spreadsheet takes a number column as numbers only: a row that
        // lacks the value has an empty cell there, not the table's word for
        // it, and a decimal comma stands where the spreadsheet reads one. A
        // word's cell is a field as it stands.
        for (std::size_t i = 0; i < listed_; ++i) {
            s.append(i ? 1 : 0, separator_);
            const std::size_t at = s.size();
            Write(columns_[i], c, s);
            const bool number = columns_[i].IsNumber(std::string_view(s).substr(at));
            if (columns_[i].word && !number) QuoteCsvField(s, at, separator_);
            else if (!number) s.resize(at);
            else if (decimal_ == DecimalMark::Comma) std::ranges::replace(s.data() + at, s.data() + s.size(), '.', ',');
        }
        s += '\n';
        return;
    case OutputFormat::Json: {
        s += "\n    ";
        StringStream stream{s};
        JsonWriter json(stream);
        std::string text;
        Object(json, rowKeys_, &c, text);
        return;
    }
    }
}

std::string RowFormat::End(const BatchSummary& summary, bool anyRows) const {
    switch (format_) {
    case OutputFormat::Table: return std::string("\n").append(SummaryLine(summary)).append("\n");
    case OutputFormat::Csv: return {};
    case OutputFormat::Json: break;
    }
    std::string s = anyRows ? "\n  ],\n  \"summary\": " : "],\n  \"summary\": ";
    StringStream stream{s};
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
