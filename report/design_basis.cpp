#include "report/design_basis.h"

#include <cstdio>
#include <limits>
#include <string_view>

#include "calc/case_table.h"
#include "calc/code_choices.h"
#include "calc/input_table.h"
#include "calc/result_fields.h"
#include "report/check_texts.h"

namespace punchcheck {

namespace {

std::string Replaced(std::string text, std::string_view mark, std::string_view by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

// The largest number a float holds, as the stops name it: "3.4028235e+38".
std::string FloatLimit() {
    char text[32];
    std::snprintf(text, sizeof text, "%.8g", static_cast<double>(std::numeric_limits<float>::max()));
    return text;
}

// The stops before any verdict, as the code makes them: its zero stop
// tests only the inputs it uses.
void Stops(const DesignCode& code, BasisBlocks& basis) {
    // Each element's inputs that the code leaves out: "all but Lx, Ly".
    const auto inputsOf = [&](Element element) {
        std::string unused;
        for (const InputRow& row : InputTable) {
            if (code.WhyUnusedIn(row.input, element) != nullptr) {
                unused += (unused.empty() ? "" : ", ") + std::string(row.label);
            }
        }
        return unused.empty() ? std::string("all") : "all but " + unused;
    };
    const std::string tested =
        "any input the check uses (a slab's " + inputsOf(Element::Slab) + "; a pad footing's " +
        inputsOf(Element::Footing) + ")";
    basis.push_back(BasisHeading("Stops"));
    basis.push_back(BasisParagraph(FilledIn(
        "A zero in %1 stops the check with \"%2\". A negative input, or any input or result the "
        "check uses that is not a number or lies beyond %3 (the largest number a float holds, as the "
        "program keeps its values), stops it with \"%4\" before any verdict: perimeters, areas, loads, "
        "stresses and links alike, under every code. Earlier versions could give a verdict beside a result "
        "no float holds (a column whose face length u0 came to 3.8e38 mm could pass, with u0 written as "
        "1e+39). Each message names what is at fault with its value and unit: every input that stopped "
        "the check (\"W = 0 ton/m2\"), or the result that went out of range, so that the engineer need not "
        "hunt for it. An own factor below 1, or one that is no number, stops it with \"%5\".",
        {tested, StopMessage(CheckStop::ZeroValue), FloatLimit(), StopMessage(CheckStop::OutOfRange),
         StopMessage(CheckStop::OwnFactorRefused)})));
}

// How every code takes the inputs: as the boxes show them.
// The inputs with their units, from the table of inputs, and how each is
// checked. `code` is the one the text is for; none for the text of every
// code, whose table says which codes leave an input out.
void Inputs(BasisPart heading, const DesignCode* code, BasisBlocks& basis) {
    basis.push_back({heading, "Inputs", {}, {}});
    BasisBlock table{BasisPart::Table, {}, {}, {{"Input", "Unit"}}};
    if (code == nullptr) table.rows[0].push_back("Not used under");
    for (const InputRow& row : InputTable) {
        if (code != nullptr && code->WhyUnusedIn(row.input, Element::Slab) != nullptr &&
            code->WhyUnusedIn(row.input, Element::Footing) != nullptr) {
            continue;
        }
        std::vector<std::string> cells{row.key, UnitText(row.role)};
        if (code == nullptr) {
            // The codes that leave it out, for each element: "EN 1992-1-1
            // (slab)", or "every code (slab)".
            std::string unusedBy;
            for (const ElementRow& element : Elements) {
                std::string codes;
                std::size_t count = 0;
                for (const CodeChoice& choice : CodeChoices) {
                    if (choice.code().WhyUnusedIn(row.input, element.element) == nullptr) continue;
                    codes += (codes.empty() ? "" : "; ") + std::string(choice.code().Name());
                    ++count;
                }
                if (count == 0) continue;
                if (count == CodeChoices.size()) codes = "every code";
                unusedBy += (unusedBy.empty() ? "" : "; ") + codes + " (" + element.key + ")";
            }
            cells.push_back(unusedBy.empty() ? "-" : unusedBy);
        }
        table.rows.push_back(std::move(cells));
    }
    basis.push_back(std::move(table));
    basis.push_back({heading == BasisPart::Title ? BasisPart::Heading : heading, "Inputs as shown", {}, {}});
    basis.push_back(BasisParagraph(
        "Every input is checked as its box shows it, rounded to two decimals: 17.456 is checked as "
        "17.46, and 0.004 as 0.00, which stops the check. The window, punchcheck-batch and an opened "
        "check all do so, so that the verdict belongs to the inputs on screen and on the page, and a "
        "second Calc gives the same one. Earlier versions checked the values as typed and then showed "
        "them rounded: Q = 32.975 and d = 17.456 gave NOT OK (V 0.55) beside boxes showing 32.97 and "
        "17.46, and the next Calc of those boxes gave OK (V 0.54); a page could show inputs that pass "
        "beside Not OK."));
}

// The table of the results the code gives, a row each, as the window, the
// page and the batch name them.
void Results(const DesignCode& code, BasisBlocks& basis) {
    BasisBlock table{BasisPart::Table, {}, {}, {{"Result", "Unit", "Meaning"}}};
    for (const ResultField& field : code.Fields()) {
        if (field.listed) table.rows.push_back({field.key, UnitText(field.unit), field.description});
    }
    basis.push_back(BasisHeading("Results"));
    basis.push_back(std::move(table));
}

// The eleven cases, with the formulas the check itself evaluates.
void Cases(BasisPart heading, BasisBlocks& basis) {
    BasisBlock table{BasisPart::Table, {}, {}, {{"Case", "Column position", "Perimeter", "Area", "K"}}, true};
    for (int i = 0; i < CaseCount; ++i) {
        const CaseRow& row = CaseTable[i];
        table.rows.push_back({std::to_string(i + 1), row.Position, std::string("u = ") + row.PerimeterFormula,
                              std::string("A = ") + row.AreaFormula, BasisNumber(row.Factor)});
    }
    basis.push_back({heading, "The eleven cases", {}, {}});
    basis.push_back(BasisParagraph(
        "Lengths in cm: side a runs up and down the case picture, side b across it; the window's picture "
        "and the page's sketch show each case. u is in cm and A, the area inside the perimeter, in cm2: "
        "P = 10 u in mm, and the page's A is that area / 10 000 in m2. The areas of cases 8 and 9 leave "
        "out the column's own a b; the 40 cm of cases 10 and 11 is part of the case, not an input. A code "
        "may take another perimeter than the table's where its rules say so, as its own section "
        "says."));
    basis.push_back(std::move(table));
}

// The code's text with its places filled. `shared` is for a text of every
// code: the code's name stands for its title, and the parts every code
// shares are left for the text to give once.
BasisBlocks Filled(const DesignCode& code, bool shared) {
    BasisBlocks basis;
    if (shared) basis.push_back(BasisTitle(code.Name()));
    for (BasisBlock& block : code.Basis()) {
        block.text = Replaced(Replaced(std::move(block.text), PassMark, Verdict(true).batch), FailMark,
                              Verdict(false).batch);
        switch (block.part) {
        case BasisPart::Stops: Stops(code, basis); break;
        case BasisPart::Results: Results(code, basis); break;
        case BasisPart::Inputs:
            if (!shared) Inputs(BasisPart::Heading, &code, basis);
            break;
        case BasisPart::Cases:
            if (!shared) Cases(BasisPart::Heading, basis);
            break;
        case BasisPart::Title:
            if (!shared) basis.push_back(std::move(block));
            break;
        default: basis.push_back(std::move(block));
        }
    }
    return basis;
}

}  // namespace

BasisBlocks CodeBasis(const DesignCode& code) { return Filled(code, false); }

BasisBlocks EveryCodeBasis() {
    BasisBlocks basis;
    for (const CodeChoice& choice : CodeChoices) {
        for (BasisBlock& block : Filled(choice.code(), true)) basis.push_back(std::move(block));
    }
    Inputs(BasisPart::Title, nullptr, basis);
    Cases(BasisPart::Title, basis);
    return basis;
}

}  // namespace punchcheck
