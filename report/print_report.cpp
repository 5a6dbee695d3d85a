#include "report/print_report.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "calc/bs8110.h"
#include "calc/number_text.h"
#include "calc/result_fields.h"
#include "platform/printer.h"
#include "platform/user_messages.h"
#include "report/case_sketch.h"
#include "report/check_texts.h"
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
Row ResultRow(const char* key, const CheckOutcome& outcome) {
    const ResultField& field = *FieldOf(Bs8110(), key);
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
    rows.push_back({"V = " + FormatValue(r.Qnet) + "/(" + NumText(outcome.P) + "X" + FormatValue(d.d) + ")", ""});
    rows.push_back(ResultRow("V", outcome));
    rows.push_back(ResultRow("Vc", outcome));
    return rows;
}

// A row's description stands in its column, or right of the row's text
// where that text reaches into the column.
double DescriptionXOf(Printer& printer, const std::string& text) {
    return std::max(DescriptionX, LabelX + printer.TextWidth(text) + DescriptionGap);
}

}  // namespace

void WriteReportPage(Printer& printer, const DesignData& data, const CheckOutcome& outcome,
                     const std::optional<PassingSizes>& sizes) {
    const CheckResults& results = outcome.Results();
    // The page's first output: nothing visible, in the font in force.
    double y = FirstLineY;
    PrintAt(printer, LabelX, y, "");

    printer.SetFontSize(16);
    printer.SetFontBold(true);
    printer.SetFontUnderline(true);
    y += LineStep;
    PrintAt(printer, TitleX, y, "CHECK OF PUNCH");
    y += 3 * LineStep;
    PrintAt(printer, LabelX, y, FittedAt(printer, LabelX, printer.PageWidth(), PrintedComment(data.Comment)));

    printer.SetFontSize(12);
    printer.SetFontBold(false);
    printer.SetFontUnderline(false);
    y += 2 * LineStep;
    const std::vector<Row> rows = ReportRows(data, outcome);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) y += LineStep;
        PrintAt(printer, LabelX, y, rows[i].text);
        if (rows[i].description.empty()) continue;
        // Only the size row can grow so wide: its sides are typed numbers.
        const double x = i == 0 ? DescriptionXOf(printer, rows[i].text) : DescriptionX;
        PrintAt(printer, x, y, FittedAt(printer, x, printer.PageWidth(), rows[i].description));
    }

    y += 4 * LineStep;
    printer.SetCurrentX(LabelX);
    printer.SetCurrentY(y);
    printer.SetFontBold(true);
    // Perimeter 1's own verdict: where the face fails, the further checks
    // below say so in bold.
    const char* const comparison = results.perimeterPasses ? "   <   Vc=" : " > Vc=";
    printer.Print("V=" + FormatValue(results.V) + comparison + FormatValue(results.Vc) + "  " +
                  Verdict(results.perimeterPasses).page);
    printer.SetFontBold(false);

    const SketchArea sketch = DrawSketch(printer, data, y);
    WriteFurtherChecks(printer, {LabelX, y + LineStep, sketch}, results, data.d, sizes);
    printer.EndDoc();
}

void PrintReport(const DesignData& inputs, const CheckOutcome& outcome, UserMessages& messages,
                 const PrinterOpener& openPrinter, const std::optional<PassingSizes>& sizes) {
    if (!messages.Confirm("Please Confirm printing...", "Print report")) return;
    DeliverReport(inputs, outcome, messages, openPrinter, PrintFailure, sizes);
}

void DeliverReport(const DesignData& inputs, const CheckOutcome& outcome, UserMessages& messages,
                   const PrinterOpener& openPrinter, const std::string& failure,
                   const std::optional<PassingSizes>& sizes) {
    try {
        const std::unique_ptr<Printer> printer = openPrinter();
        if (!printer) throw PrinterError("no printer");
        WriteReportPage(*printer, inputs, outcome, sizes);
    } catch (const std::exception& e) {
        // A page that was begun and not ended is abandoned by the printer.
        messages.Inform(failure, "", e.what());
    }
}

}  // namespace punchcheck
