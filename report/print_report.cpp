#include "report/print_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/bs8110.h"
#include "calc/en1992.h"
#include "calc/number_text.h"
#include "calc/result_fields.h"
#include "platform/printer.h"
#include "platform/user_messages.h"
#include "report/case_sketch.h"
#include "report/check_texts.h"
#include "report/en1992_texts.h"
#include "report/further_checks_block.h"
#include "report/page_text.h"

namespace punchcheck {

namespace {

// Page layout, twips.
constexpr double LabelX = 1500;               // comment, rows, formula and verdict lines
constexpr double TitleX = LabelX + 2500;
constexpr double DescriptionX = 5500;
constexpr double FirstLineY = 1500;
constexpr double LineStep = 400;
// The least room between a row's text and its description, twips.
constexpr double DescriptionGap = 200;
// The least room between a text and the sketch, twips, as the further
// checks keep it.
constexpr double SketchGap = 150;
// Lines between the last row and the verdict line: EN 1992-1-1's two rows
// more than BS 8110's are taken from the gap, so that its verdict line and
// sketch stand where BS 8110's do and leave its further checks as much room.
constexpr int Bs8110VerdictGap = 4;
constexpr int En1992VerdictGap = 2;

struct Row {
    std::string text;
    std::string description;  // empty: none
};

std::string PrintedComment(const std::string& comment) {
    const auto first = comment.find_first_not_of(' ');
    if (first == std::string::npos) return "Column ";
    return comment.substr(first, comment.find_last_not_of(' ') - first + 1);
}

// The page's row of a result, as the code's field table writes it.
Row ResultRow(const char* key, const CheckOutcome& outcome, const DesignCode& code = Bs8110()) {
    const ResultField& field = *FieldOf(code, key);
    return {PageRowText(field, outcome), field.description};
}

// The inputs and results in the page's order, with the two formulas
// worked out in numbers. The case factor has a row only where it was applied.
std::vector<Row> ReportRows(const DesignData& d, const CheckOutcome& outcome) {
    const CheckResults& r = outcome.Results();
    std::vector<Row> rows;
    if (!d.Circular) {
        rows.push_back({"Size  (b=" + NumText(d.b) + " X a=" + NumText(d.a) + ") Cm", "Column dimentions"});
    } else {
        rows.push_back({"Size (D=" + NumText(d.a) + ") Cm", "Column diameter"});
    }
    rows.push_back({"Fcu =  " + NumText(d.Fcu) + "  N/mm2", "Caracteristic concret streingth"});
    rows.push_back({"Fy =  " + NumText(d.Fy) + "  N/mm2", "Yield stress of steel"});
    rows.push_back({"d =  " + NumText(d.d) + "  Cm", "Active depth of slab"});
    rows.push_back(ResultRow("P", outcome));
    rows.push_back(ResultRow("A", outcome));
    if (r.factorApplied) rows.push_back(ResultRow("K", outcome));
    rows.push_back({"W =  " + FormatValue(d.W) + "  ton/m2", "Uniform ultimate load on slab"});
    rows.push_back({"Q =  " + FormatValue(d.Q) + "  tons", "Ultimate load on Column"});
    rows.push_back({"Qnet = " + (r.factorApplied ? FormatValue(r.K) + "X" : std::string()) + FormatValue(d.Q) +
                        " - " + FormatValue(r.A) + "X" + FormatValue(d.W),
                    ""});
    rows.push_back(ResultRow("Qnet", outcome));
    rows.push_back({"As =  " + FormatValue(d.As) + "  Cm2", "Steel area"});
    rows.push_back({"V = " + FormatValue(r.Qnet) + "/(" + NumText(*outcome.P) + "X" + FormatValue(d.d) + ")", ""});
    rows.push_back(ResultRow("V", outcome));
    rows.push_back(ResultRow("Vc", outcome));
    return rows;
}

// The national choices the outcome of `code` was checked with.
const en1992::NationalChoices& ChoicesOf(const DesignCode& code) {
    return &code == &En1992Uk() ? en1992::UnitedKingdom : en1992::Recommended;
}

// EN 1992-1-1's rows: the inputs, u1, the load, what vRd,c is made of, and
// the two formulas worked out in numbers. vEd takes beta VEd in N, u1 and
// d in mm; vRd,c takes 100 rho_l, which is rho_l in per cent, and fck as
// the national choice caps it.
std::vector<Row> En1992Rows(const DesignData& d, const CheckOutcome& outcome, const DesignCode& code) {
    const en1992::NationalChoices& choices = ChoicesOf(code);
    const auto result = [&](const char* key) { return ResultRow(key, outcome, code); };
    const CheckResults& r = outcome.Results();
    const En1992Detail& en = *r.en1992;
    const std::string k = FormatValue(en.k);
    const std::string fck = FormatValue(std::min<double>(en.fck, choices.maxFck));
    std::vector<Row> rows;
    if (!d.Circular) {
        rows.push_back({"Size  (b=" + NumText(d.b) + " X a=" + NumText(d.a) + ") Cm", "Column dimensions"});
    } else {
        rows.push_back({"Size (D=" + NumText(d.a) + ") Cm", "Column diameter"});
    }
    rows.push_back({"Fcu =  " + NumText(d.Fcu) + "  N/mm2", "Characteristic cube strength"});
    rows.push_back({En1992ConcreteLine(en), "Strength class reached by Fcu, and its fck"});
    rows.push_back({"Fy =  " + NumText(d.Fy) + "  N/mm2", "Yield stress of steel"});
    rows.push_back({"d =  " + NumText(d.d) + "  Cm", "Effective depth of slab"});
    rows.push_back(result("u1"));
    rows.push_back(result("beta"));
    if (!r.factorApplied) rows.back().description = "No case factor asked for";
    rows.push_back({"VEd = Q =  " + FormatValue(d.Q) + "  tons", "Ultimate load on column"});
    rows.push_back({"\u03b2VEd =  " + FormatValue(r.Qnet) + "  tons", "Punching load: no slab load is taken off"});
    rows.push_back({"As =  " + FormatValue(d.As) + "  Cm2", "Steel area"});
    rows.push_back(result("rho"));
    rows.push_back(result("k"));
    rows.push_back({"vEd = \u03b2VEd/(u1 d) = " + FormatPerimeter(r.Qnet * en1992::TonToNewtons) + "/(" +
                        FormatPerimeter(*outcome.P) + "X" + FormatValue(10.0 * d.d) + ")",
                    ""});
    rows.push_back(result("vEd"));
    rows.push_back({"vRd,c = max(" + ConstantText(en1992::ShearCoefficient) + "X" + k + "X(" + FormatValue(en.rho) +
                        "X" + fck + ")^(1/3), " + ConstantText(en1992::MinStressCoefficient) + "X" + k + "^1.5X" +
                        fck + "^0.5)",
                    ""});
    rows.push_back(result("vRdc"));
    return rows;
}

// The first perimeter's own verdict: where the face fails, the further
// checks below say so in bold.
std::string VerdictLine(const CheckResults& results) {
    const std::string v = FormatValue(results.V), vc = FormatValue(results.Vc);
    const char* const words = Verdict(results.perimeterPasses).page;
    if (results.en1992) {
        return "vEd=" + v + (results.perimeterPasses ? " <= vRd,c=" : " > vRd,c=") + vc + "  " + words;
    }
    return "V=" + v + (results.perimeterPasses ? "   <   Vc=" : " > Vc=") + vc + "  " + words;
}

// A row's description stands in its column, or right of the row's text
// where that text reaches into the column.
double DescriptionXOf(Printer& printer, const std::string& text) {
    return std::max(DescriptionX, LabelX + printer.TextWidth(text) + DescriptionGap);
}

}  // namespace

void WriteReportPage(Printer& printer, const DesignData& data, const CheckOutcome& outcome,
                     const std::optional<PassingSizes>& sizes, const DesignCode& code) {
    const CheckResults& results = outcome.Results();
    const bool en1992 = results.en1992.has_value();
    // The page's first output: nothing visible, in the font in force.
    double y = FirstLineY;
    PrintAt(printer, LabelX, y, "");

    printer.SetFontSize(16);
    printer.SetFontBold(true);
    printer.SetFontUnderline(true);
    y += LineStep;
    const double titleY = y;
    PrintAt(printer, TitleX, y, "CHECK OF PUNCH");
    y += 3 * LineStep;
    PrintAt(printer, LabelX, y, FittedAt(printer, LabelX, printer.PageWidth(), PrintedComment(data.Comment)));

    printer.SetFontSize(12);
    printer.SetFontBold(false);
    printer.SetFontUnderline(false);
    y += 2 * LineStep;
    const std::vector<Row> rows = en1992 ? En1992Rows(data, outcome, code) : ReportRows(data, outcome);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) y += LineStep;
        // BS 8110's rows stand as they always have: only its size row can
        // grow so wide, its sides being typed numbers. EN 1992-1-1's load
        // row and formulas carry typed numbers too: each of its rows is cut
        // at the page's edge and pushes its description right of it.
        const std::string& text = rows[i].text;
        PrintAt(printer, LabelX, y, en1992 ? FittedAt(printer, LabelX, printer.PageWidth(), text) : text);
        if (rows[i].description.empty()) continue;
        const double x = i == 0 || en1992 ? DescriptionXOf(printer, text) : DescriptionX;
        PrintAt(printer, x, y, FittedAt(printer, x, printer.PageWidth(), rows[i].description));
    }
    // The code's name under the title, in the rows' font: printed after
    // them, so that the heading's font is set only once.
    PrintAt(printer, TitleX, titleY + LineStep, code.Name());

    y += (en1992 ? En1992VerdictGap : Bs8110VerdictGap) * LineStep;
    const PerimeterShape shape = en1992 ? PerimeterShape::RoundedAt2d : PerimeterShape::SquareAt1_5d;
    // EN 1992-1-1's verdict line, in its longer symbols, keeps out of the
    // sketch beside it, as the further checks do.
    const double verdictRight = en1992 ? SketchAreaOf(printer, data, y, shape).left - SketchGap : 0;
    printer.SetCurrentX(LabelX);
    printer.SetCurrentY(y);
    printer.SetFontBold(true);
    const std::string verdict = VerdictLine(results);
    printer.Print(en1992 ? FittedAt(printer, LabelX, verdictRight, verdict) : verdict);
    printer.SetFontBold(false);

    const SketchArea sketch = DrawSketch(printer, data, y, shape);
    WriteFurtherChecks(printer, {LabelX, y + LineStep, sketch}, results, data.d, sizes);
    printer.EndDoc();
}

void PrintReport(const DesignData& inputs, const CheckOutcome& outcome, UserMessages& messages,
                 const PrinterOpener& openPrinter, const std::optional<PassingSizes>& sizes, const DesignCode& code) {
    if (!messages.Confirm("Please Confirm printing...", "Print report")) return;
    DeliverReport(inputs, outcome, messages, openPrinter, PrintFailure, sizes, code);
}

void DeliverReport(const DesignData& inputs, const CheckOutcome& outcome, UserMessages& messages,
                   const PrinterOpener& openPrinter, const std::string& failure,
                   const std::optional<PassingSizes>& sizes, const DesignCode& code) {
    try {
        const std::unique_ptr<Printer> printer = openPrinter();
        if (!printer) throw PrinterError("no printer");
        WriteReportPage(*printer, inputs, outcome, sizes, code);
    } catch (const PrintSupportMissing& e) {
        messages.Inform(PrintSupportMissingText, "", e.what());
    } catch (const PrinterError& e) {
        // A page that was begun and not ended is abandoned by the printer.
        // Anything else thrown here is the program's own fault, not the
        // printer's, and is not told as a problem printing.
        messages.Inform(failure, "", e.what());
    }
}

}  // namespace punchcheck
