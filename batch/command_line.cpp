#include "batch/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <utility>

#include "calc/basis_text.h"
#include "calc/code_choices.h"
#include "calc/failure.h"
#include "calc/result_fields.h"
#include "calc/units.h"

namespace punchcheck {

namespace {

constexpr const char* ProgramName = "punchcheck-batch";

// Description() puts each code's paragraph on its rows in place of @codes,
// and the program's own units in the places %1 to %7.
const char* const DescriptionText =
    "Checks a floor's columns for punching shear, one row of a column schedule each.\n"
    "\n"
    "The header row names the columns, in any order and any case: ID, Fcu, Fy, W, Q, d, As,\n"
    "a, b, Case (1..11, as the window shows it), and optionally Circular and Factor (0/1,\n"
    "yes/no or true/false; default no; or the engineer's own factor, a number above 1,\n"
    "which replaces the case factor). b may be empty for a circular column. Units are\n"
    "those of --units, by default the window's: %1, %2, %3, %4, %5 per\n"
    "metre. A name may give its column's own unit in brackets or parentheses: \"Q [kN]\",\n"
    "\"d (mm)\". The strength is the cube strength Fcu or the cylinder strength fck (or\n"
    "fc, f'c), not both. Numbers are read strictly.\n"
    "Fields are separated by \",\", \";\" or tab, found in the header line; with \";\" or tab a\n"
    "number may have a decimal comma (17,5). The file is UTF-8 unless --encoding says not.\n"
    "A header name that is no column is refused unless --ignore-unknown-columns.\n"
    "\n"
    "Every row goes to standard output in its order, with its status (OK, NOT OK or\n"
    "rejected) and ratio V/Vc; P in %6, A in %7, Qnet in %3, V and Vc in %1 (all in\n"
    "the units of --units, which the table's header and the JSON's \"units\" name); the\n"
    "stress v0 at the column face against vmax (%1) and the face's own verdict; whether\n"
    "shear links are needed (none, needed or not permitted) and their area Asv round the\n"
    "first perimeter (%5). The JSON gives each row's face check and every perimeter out\n"
    "to the first that needs no links. The warnings (none of which changes the verdict)\n"
    "follow, parted by \" | \" (an array in the JSON); an own factor is marked (own) in the\n"
    "table and own_factor in the JSON. Every rejected row is also told on standard error\n"
    "with its line and column. The table names each column's unit under its name, the\n"
    "JSON in its \"units\"; the CSV's number columns hold numbers only, empty where a row\n"
    "has none. Empty cells at the header's end name nothing; rows of empty cells are\n"
    "skipped and counted.\n"
    "\n"
    "@codes"
    "Exit status: 0 every column passes; 1 some column is NOT OK and no row was rejected;\n"
    "2 a row or the file was rejected, the file could not be read, or the results or the\n"
    "report pages could not be written; 64 the command line is wrong.";


// "a, b or c".
std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return list;
}

// The paragraph of each code that words its rows its own way, "Under
// --code a or b a row holds ...", the codes that share the words named
// together; the units: the stresses, the slab load, the loads, the sizes,
// the links' area, the perimeter and the area inside it.
std::string Description() {
    std::string paragraphs;
    std::vector<const char*> told;
    for (const CodeChoice& choice : CodeChoices) {
        const char* words = choice.code().BatchRows();
        if (!words || std::ranges::find(told, words) != told.end()) continue;
        told.push_back(words);
        std::vector<std::string> keys;
        for (const CodeChoice& other : CodeChoices) {
            if (other.code().BatchRows() == words) keys.emplace_back(other.key);
        }
        paragraphs += "Under --code " + Listed(keys) + " a row holds " + words + "\n\n";
    }
    std::string text = FilledIn(DescriptionText, {UnitText(UnitRole::Stress), UnitText(UnitRole::SlabLoad),
                                                  UnitText(UnitRole::Load), UnitText(UnitRole::Size),
                                                  UnitText(UnitRole::LinkArea), UnitText(UnitRole::Perimeter),
                                                  UnitText(UnitRole::PlanArea)});
    return text.replace(text.find("@codes"), std::string_view("@codes").size(), paragraphs);
}

// The help's columns: names from two blanks in, texts from column 28,
// every line ending before column 80.
constexpr std::size_t NameColumns = 28;
constexpr std::size_t TextColumns = 79 - NameColumns;

// `text` broken at blanks into lines of at most TextColumns bytes (the
// texts are ASCII), a longer word on a line of its own.
std::string Wrapped(std::string text) {
    for (std::size_t start = 0; text.size() - start > TextColumns;) {
        std::size_t blank = text.rfind(' ', start + TextColumns);
        if (blank == std::string::npos || blank < start) blank = text.find(' ', start);
        if (blank == std::string::npos) break;
        text[blank] = '\n';
        start = blank + 1;
    }
    return text;
}

// The help in the layout users and the man page's test read: the usage
// line, the description, then "Options:" and "Arguments:", each entry's
// names two blanks in ("-h, --help", "--format <FORMAT>").
class HelpLayout : public CLI::Formatter {
public:
    HelpLayout() {
        column_width(NameColumns);
        label("OPTIONS", "options");
        label("Positionals", "Arguments");
    }
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        return make_usage(app, std::move(name)) + make_description(app) + make_groups(app, mode) +
               make_positionals(app);
    }
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        return positional ? option->get_name(true, false)
                          : CLI::detail::find_and_replace(option->get_name(false, true), ",", ", ");
    }
    // The value's name in angle brackets; nothing for a switch or FILE.
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_positional() || option->get_expected_max() == 0 ? "" : " <" + option->get_type_name() + ">";
    }
    std::string make_option_desc(const CLI::Option* option) const override { return Wrapped(option->get_description()); }
    // "FILE", not "[FILE...]": the program tells a command line of no file or two.
    std::string make_option_usage(const CLI::Option* option) const override { return option->get_name(true, false); }
};

// --units's help: each system's key, its name and the units it gives the
// inputs and the results, each once.
std::string UnitsHelp() {
    std::vector<std::string> systems;
    for (const UnitSystem& system : UnitSystems) {
        std::vector<Unit> shown;
        std::string units;
        for (const UnitRole role : {UnitRole::SteelStrength, UnitRole::Stress, UnitRole::SlabLoad, UnitRole::Load,
                                    UnitRole::Size, UnitRole::SteelArea, UnitRole::Perimeter, UnitRole::PlanArea,
                                    UnitRole::LinkArea}) {
            const Unit unit = UnitFor(system, role);
            if (std::ranges::find(shown, unit) != shown.end()) continue;
            units.append(shown.empty() ? "" : ", ").append(RowOf(unit).shown);
            shown.push_back(unit);
        }
        systems.push_back(std::string(system.key) + " (" + std::string(system.name) +
                          (&system == &OwnUnits ? ", the default" : "") + ": " + units + ")");
    }
    return "The units of the inputs, but where a column's name gives its own, and of every result: " +
           Listed(systems) + ".";
}

std::string CodeHelp() {
    std::vector<std::string> codes;
    for (const CodeChoice& choice : CodeChoices) {
        codes.push_back(std::string(choice.key) + " (" + choice.code().Name() +
                        (&choice == &DefaultCode() ? ", the default)" : ")"));
    }
    return "The design code every column is checked to: " + Listed(codes) + ".";
}

// A check of an option's last value (the last given counts) in the
// program's words, which CLI11 puts after the option's name: "takes
// table, csv or json, not \"xml\"".
CLI::Validator Takes(CLI::Validator check, std::string takes) {
    return CLI::Validator(
               [check = std::move(check), takes = std::move(takes)](std::string& value) {
                   const std::string given = value;
                   return check(value).empty() ? std::string() : takes + ", not \"" + given + "\"";
               },
               "")
        .application_index(0);
}

// An option whose value is one of the names, each standing for a value;
// CLI11 checks it, case aside where `anyCase`. A wrong one is told as
// taking `takes`, by default "takes " and the names.
template <typename T>
void AddChoice(CLI::App& app, const char* name, const char* valueName, const std::string& text,
               std::vector<std::pair<std::string, T>> names, T& into, std::string takes = "", bool anyCase = false) {
    std::vector<std::string> keys(names.size());
    std::ranges::transform(names, keys.begin(), [](const auto& entry) { return entry.first; });
    if (takes.empty()) takes = "takes " + Listed(keys);
    // A name in another case becomes the name itself, for the callback.
    CLI::Validator member = anyCase ? CLI::IsMember(keys, CLI::ignore_case) : CLI::IsMember(keys);
    app.add_option_function<std::string>(
           name,
           [names = std::move(names), &into](const std::string& given) {
               for (const auto& [key, value] : names) {
                   if (key == given) into = value;
               }
           },
           text)
        ->type_name(valueName)
        ->transform(Takes(std::move(member), std::move(takes)));
}

// Every option of the batch, bound to `into`.
void Describe(CLI::App& app, BatchArguments& into) {
    app.formatter(std::make_shared<HelpLayout>());
    // --help and --version are switches like the others: a wrong command
    // line is told, exit 64, even when it asks for help.
    app.set_help_flag();
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    const auto flag = [&app](const char* names, bool& value, const std::string& text) {
        app.add_flag(names, value, text)->disable_flag_override();  // "--quiet=no" is an error
    };
    flag("-h,--help", into.help, "Displays help on commandline options.");
    flag("-v,--version", into.version, "Displays version information.");
    AddChoice<OutputFormat>(app, "--format", "FORMAT", "Output as table (the default, aligned), csv or json.",
                            {{"table", OutputFormat::Table}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}},
                            into.options.format);
    AddChoice<char>(app, "--separator", "SEP",
                    "The field separator: \",\", \";\" or tab; found in the header line if not given.",
                    {{",", ','}, {";", ';'}, {"tab", '\t'}, {"\t", '\t'}}, into.options.separator,
                    "takes \",\", \";\" or tab");
    AddChoice<InputEncoding>(app, "--encoding", "ENCODING", "The file's encoding: utf8 (the default), latin1 or cp1252.",
                             {{"utf8", InputEncoding::Utf8}, {"utf-8", InputEncoding::Utf8},
                              {"latin1", InputEncoding::Latin1}, {"iso-8859-1", InputEncoding::Latin1},
                              {"cp1252", InputEncoding::Cp1252}, {"windows-1252", InputEncoding::Cp1252}},
                             into.options.encoding, "takes utf8, latin1 or cp1252", true);
    flag("--ignore-unknown-columns", into.options.ignoreUnknownColumns,
         "Leave out header names that are no column, each named on standard error.");
    flag("--design", into.options.passingSizes,
         FilledIn("Also find each checked column's least effective depth d (%1) and least steel As (%2) "
                  "with which it passes, every other input as it is: the d_pass and As_pass columns, none where "
                  "no such value exists, and on the report pages.",
                  {UnitText(UnitRole::Size), UnitText(UnitRole::SteelArea)}));
    std::vector<std::pair<std::string, const UnitSystem*>> systems;
    systems.reserve(UnitSystems.size());
    for (const UnitSystem& system : UnitSystems) systems.emplace_back(system.key, &system);
    AddChoice(app, "--units", "UNITS", UnitsHelp(), std::move(systems), into.options.units);
    flag("--with-inputs", into.options.withInputs,
         "Repeat each row's inputs as they were checked, two decimals in the units above, before its "
         "results: Fcu, Fy, W, Q, d, As, a, b, Circular and Factor; in the JSON an \"inputs\" object.");
    AddChoice<std::optional<DecimalMark>>(
        app, "--decimal", "MARK",
        "The CSV's decimal mark: point, with fields separated by \",\", or comma, with fields separated by "
        "\";\"; by default comma where the schedule's fields are separated by \";\", else point.",
        {{"point", DecimalMark::Point}, {"comma", DecimalMark::Comma}}, into.options.decimal);
    std::vector<std::pair<std::string, const CodeChoice*>> codes;
    for (const CodeChoice& choice : CodeChoices) codes.emplace_back(choice.key, &choice);
    AddChoice(app, "--code", "CODE", CodeHelp(), std::move(codes), into.options.code);
    std::vector<std::pair<std::string, Element>> elements;
    elements.reserve(Elements.size());
    for (const ElementRow& row : Elements) elements.emplace_back(row.key, row.element);
    AddChoice(app, "--element", "ELEMENT",
              "What carries each column whose row names none (no Element column, or an empty cell): slab (the "
              "default) or footing, a pad footing with its sides in the Lx and Ly columns.",
              std::move(elements), into.options.element);
    // An empty name, as "$OUT" with OUT unset gives it, names no file.
    app.add_option_function<std::string>("--pdf", [&into](const std::string& given) { into.pdf = given; },
                                         "Write summary pages of every row, then every checked column's report page, into one PDF file.")
        ->type_name("FILE")
        ->check(Takes(CLI::Validator([](const std::string& name) { return name.empty() ? "empty" : ""; }, ""),
                      "takes the name of the file to write"));
    flag("--print", into.print, "Send the pages of --pdf to the default printer, as one job.");
    flag("--quiet", into.quiet, "Show no progress on a terminal.");
    app.add_option("FILE", into.files, "The column schedule; - reads standard input.");
}

}  // namespace

BatchArguments ReadBatchArguments(const std::vector<std::string>& args) {
    BatchArguments arguments;
    CLI::App app(Description(), ProgramName);
    Describe(app, arguments);
    // CLI11 takes the arguments last first, without the program. It reads
    // "--pdf=" as "--pdf" taking the next argument: an empty value after
    // "=" is given as a value of its own, refused as "--pdf \"\"" is.
    std::vector<std::string> reversed;
    bool options = true;  // until "--", after which every argument is a file
    for (std::size_t i = 1; i < args.size(); ++i) {
        options = options && args[i] != "--";
        const std::string name = args[i].substr(0, args[i].size() - 1);
        const CLI::Option* option =
            options && args[i].starts_with("--") && args[i].ends_with('=') ? app.get_option_no_throw(name) : nullptr;
        if (option && option->get_expected_max() > 0) reversed.insert(reversed.end(), {name, ""});
        else reversed.push_back(args[i]);
    }
    std::ranges::reverse(reversed);
    try {
        app.parse(std::move(reversed));
    } catch (const CLI::ValidationError& e) {
        // --help and --version win over a value an option does not take:
        // CLI11 has read them by then, as they come first.
        if ((arguments.help || arguments.version) && app.remaining_size() == 0) return arguments;
        // "--format takes table, csv or json, ...": the option's name and
        // its check's words, one sentence.
        std::string said = e.what();
        if (const std::size_t colon = said.find(": "); colon != std::string::npos) said.erase(colon, 1);
        throw Failure(said);
    } catch (const CLI::ParseError& e) {
        throw Failure(e.what());
    }
    return arguments;
}

std::string BatchHelp(const std::string& program) {
    BatchArguments unused;
    CLI::App app(Description(), program);
    Describe(app, unused);
    return app.help();
}

std::string BatchUsageLine() {
    const std::string help = BatchHelp(ProgramName);
    return help.substr(0, help.find('\n'));
}

}  // namespace punchcheck
