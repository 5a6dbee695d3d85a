#include "report/print_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/design_code.h"
#include "calc/number_text.h"
#include "platform/printer.h"
#include "platform/user_messages.h"
#include "report/case_sketch.h"
#include "report/check_texts.h"
#include "report/further_checks_block.h"
#include "report/page_text.h"

namespace punchcheck {

namespace {

// Page layout, twips.
constexpr double LabelX = PageLabelX;
constexpr double TitleX = PageTitleX;
constexpr double DescriptionX = 5500;
constexpr double LineStep = PageLineStep;
// The least room between a row's text and its description, twips.
constexpr double DescriptionGap = 200;
// The least room between a text and the sketch, twips, as the further
// checks keep it.
constexpr double SketchGap = 150;

// The first perimeter's own verdict: where the face fails, the further
// checks below say so in bold.
std::string VerdictLine(const CheckLine& line) {
    const CheckWords& words = *line.words;
    return std::string(words.stress) + "=" + FormatValue(line.stress) + (line.passes ? words.holds : " > ") +
           words.limit + "=" + FormatValue(line.limit) + "  " + Verdict(line.passes).page;
}

// A row's description stands in its column, or right of the row's text
// where that text reaches into the column.
double DescriptionXOf(Printer& printer, const std::string& text) {
    return std::max(DescriptionX, LabelX + printer.TextWidth(text) + DescriptionGap);
}

}  // namespace

std::string PrintedComment(const std::string& comment) {
    const auto first = comment.find_first_not_of(' ');
    if (first == std::string::npos) return "Column ";
    return comment.substr(first, comment.find_last_not_of(' ') - first + 1);
}

void WriteReportPage(Printer& printer, const DesignData& data, const CheckOutcome& outcome,
                     const std::optional<PassingSizes>& sizes) {
    const CheckResults& results = outcome.Results();
    const DesignCode& code = *results.code;
    const PageLayout layout = code.Page();
    const double titleY = WritePageHead(printer, PrintedComment(data.Comment));
    // The rows begin two lines under the comment.
    double y = titleY + 5 * LineStep;
    const std::vector<PageRow> rows = code.PageRows(data, outcome);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) y += LineStep;
        const PageRow& row = rows[i];
        const bool cut = row.fit == RowFit::CutAtEdge;
        PrintAt(printer, LabelX, y, cut ? FittedAt(printer, LabelX, printer.PageWidth(), row.text) : row.text);
        if (row.description.empty()) continue;
        const double x = row.fit == RowFit::AsItStands ? DescriptionX : DescriptionXOf(printer, row.text);
        PrintAt(printer, x, y, FittedAt(printer, x, printer.PageWidth(), row.description));
    }
    // The code's name under the title, in the rows' font: printed after
    // them, so that the heading's font is set only once.
    PrintAt(printer, TitleX, titleY + LineStep, code.Name());

    y += layout.verdictGap * LineStep;
    const double verdictRight = layout.verdictCut ? SketchAreaOf(printer, data, y, results.sketch).left - SketchGap : 0;
    printer.SetCurrentX(LabelX);
    printer.SetCurrentY(y);
    printer.SetFontBold(true);
    const std::string verdict = VerdictLine(results.perimeter);
    printer.Print(layout.verdictCut ? FittedAt(printer, LabelX, verdictRight, verdict) : verdict);
    printer.SetFontBold(false);

    const SketchArea sketch = DrawSketch(printer, data, y, results.sketch);
    WriteFurtherChecks(printer, {LabelX, y + LineStep, sketch}, data, outcome, sizes);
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
