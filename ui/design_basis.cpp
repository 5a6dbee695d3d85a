#include "ui/design_basis.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

#include "calc/case_table.h"
#include "calc/en1992.h"
#include "calc/input_table.h"
#include "calc/passing_sizes.h"
#include "calc/bs8110.h"
#include "calc/punching_check.h"
#include "calc/result_fields.h"
#include "report/check_texts.h"
#include "report/further_check_texts.h"
#include "ui/case_pictures.h"

namespace punchcheck {

namespace {

constexpr int PictureScale = 4;

QString Number(double value) { return QString::number(value, 'g', 6); }

// The case numbers whose rows `pick`: "1, 10, 11".
template <typename Pick>
QString CasesWhere(Pick pick) {
    QStringList cases;
    for (int i = 0; i < CaseCount; ++i) {
        if (pick(CaseTable[i])) cases << Number(i + 1);
    }
    return cases.join(", ");
}

QString CasesWithFactor(double factor) {
    return CasesWhere([factor](const CaseRow& row) { return row.Factor == factor; });
}

// A column clear of its edge against the perimeter all round it, and why
// it is so; then case 11's area, and why it changed.
QString NearEdgeRules() {
    const QString cases = CasesWhere([](const CaseRow& row) { return row.ClearOfEdge; });
    const CaseRow &ten = CaseTable[9], &eleven = CaseTable[10];
    return QString(
               "<h3>A column near an edge</h3>\n"
               "<p>A column near an edge (cases %1) is never better off than inside the slab. At every distance x "
               "from the faces (the first perimeter, each further one, and every step of the search for the least "
               "d and As that pass), the perimeter out to the edge with its area and the perimeter all round the "
               "column, case 1's, with its area are both worked out, and the one whose V is the larger before it "
               "is cut to two decimals governs; on a tie, the one out to the edge. P, A and the table of "
               "perimeters show the one that governs, and where it is the one all round the further checks and "
               "the page say &quot;%2 at perimeter 1&quot; (or perimeters 1-2, ...); the sketch still draws the "
               "case. A check that stops at a zero input shows the case's own P. An earlier version used the "
               "perimeter out to the edge alone; this was unsafe because where a + 6d &lt; 80 cm (case 10) or "
               "b + 6d &lt; 80 cm (case 11) the perimeter all round is the shorter, so that the column came out "
               "with a lower stress than the same column inside the slab and could pass where it fails.</p>\n"
               "<p>Case 11 is case 10 turned a quarter: its area, %3, holds the strip out to the edge beyond the "
               "top face, as case 10's, %4, holds it beyond the left face, and the same column in either, a and b "
               "swapped, gives the same P and A at every x. An earlier version used (a + 1.5d)(b + 3d + 40), the "
               "40 cm on the wrong side; this was unsafe because where a &gt; b + 1.5d it overstated the area, and "
               "so the slab load taken off the column load, and could pass a column that fails.</p>\n")
        .arg(cases, QString(AllRoundGoverns), QString::fromUtf8(eleven.AreaFormula).toHtmlEscaped(),
             QString::fromUtf8(ten.AreaFormula).toHtmlEscaped());
}

QString CaseRows() {
    QString rows;
    for (int i = 0; i < CaseCount; ++i) {
        const CaseRow& row = CaseTable[i];
        rows += QString("<tr><td>%1</td><td><img src=\"%2\" width=\"%3\" height=\"%3\"></td><td>%4</td>"
                        "<td>u = %5</td><td>A = %6</td><td>%7</td></tr>\n")
                    .arg(i + 1)
                    .arg(DesignBasisPictureName(i))
                    .arg(CasePictureSize * PictureScale)
                    .arg(QString(row.Position).toHtmlEscaped(), QString(row.PerimeterFormula).toHtmlEscaped(),
                         QString::fromUtf8(row.AreaFormula).toHtmlEscaped(), Number(row.Factor));
    }
    return rows;
}

// The table of the results the code gives, a row each, as the window, the
// page and the batch name them.
QString ResultsTable(const DesignCode& code) {
    QString rows;
    for (const ResultField& field : code.Fields()) {
        rows += QString("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                    .arg(QString(field.key).toHtmlEscaped(), QString(field.unit).toHtmlEscaped(),
                         QString(field.description).toHtmlEscaped());
    }
    return QString("<h3>Results</h3>\n"
                   "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                   "<tr><th>Result</th><th>Unit</th><th>Meaning</th></tr>\n%1</table>\n")
        .arg(rows);
}

// The stops before any verdict, as the code makes them: its zero stop
// tests only the inputs it uses.
QString Stops(const DesignCode& code) {
    QStringList unused;
    for (const InputRow& row : InputTable) {
        if (code.WhyUnused(row.input) != nullptr) unused << row.label;
    }
    const QString tested = unused.isEmpty()
                               ? QString("any input")
                               : QString("any input but %1, which this code does not use,").arg(unused.join(", "));
    return QString(
               "<h3>Stops</h3>\n"
               "<p>A zero in %1 stops the check with \"%2\". A negative input, or any input or result the "
               "check uses that is not a number or lies beyond %3 (the largest number a float holds, as the "
               "program keeps its values), stops it with \"%4\" before any verdict: perimeters, areas, loads, "
               "stresses and links alike. Earlier versions could give a verdict beside a result no float "
               "holds. Each message names what is at fault with its value and unit: every input that stopped "
               "the check (\"W = 0 ton/m2\"), or the result that went out of range.</p>\n")
        .arg(tested, StopMessage(CheckStop::ZeroValue), QString::number(std::numeric_limits<float>::max(), 'g', 8),
             StopMessage(CheckStop::OutOfRange));
}

// The stress at the face, the further perimeters and their links, and
// the least depth and steel that pass.
QString FurtherRules() {
    using namespace bs8110;
    return QString(
               "<h3>Stress at the column face</h3>\n"
               "<p>v0 = K Q / (u0 d), with no slab load taken off, u0 the length of the faces on no free edge "
               "or opening (all four in cases 10 and 11, which stand clear of the edge; a circular column's "
               "face is &pi;/4 of its square's, &pi;D inside the slab). It may reach vmax = the lesser of "
               "%1 &radic;fcu and %2 N/mm2, fcu as typed, not taken as at most %3.</p>\n"
               "<h3>Further perimeters and shear links</h3>\n"
               "<p>Perimeter i lies at x = 1.5d + %4d (i - 1) from the faces: the case's perimeter and area with "
               "1.5d replaced by x (in cases 10 and 11 the one that governs there, below), and P, A, Qnet and V "
               "worked out as for the first; Vc is the same for all. "
               "The list runs out to the first perimeter with V &lt;= Vc, which is listed too, and stops at "
               "%5.</p>\n"
               "<p>Round each perimeter with V &gt; Vc, links carry max(V - Vc, %6) up to %7 Vc, and "
               "max(%8 (%9 V - Vc), %6) up to %10 Vc; past %10 Vc links are not permitted and the slab must be "
               "deeper or the column larger. &Sigma; Asv = that stress times P 10d / (%11 fyv), in cm2 of "
               "vertical legs, with fyv = Fy taken as at most %12 N/mm2: Fy is the strength of the links. The "
               "first row of links stands at most %13d from the face, rows at most %14d apart, legs at most "
               "%15d apart round each row. Links work only in a slab at least 200 mm deep overall: below "
               "d = %16 cm the summary warns that the slab is probably too thin for them.</p>\n"
               "<h3>What passes</h3>\n"
               "<p>The least d, in steps of %17 cm up to %18 cm, from which every deeper step passes, every "
               "other input unchanged: the depths are tried downwards from the deepest, not by halving, since "
               "the cuts to hundredths leave single passing depths below failing ones. The least As, in steps "
               "of %19 cm2/m, with which the column passes: none where the face fails, which steel cannot help, "
               "or where even As = %20d fails, the steel ratio being counted as at most %20 per cent.</p>\n")
        .arg(Number(FaceStressFactor), Number(FaceStressCap), Number(MaxFcu), Number(PerimeterSpacing))
        .arg(MaxPerimeters)
        .arg(Number(MinLinkStress), Number(InnerBandTop), Number(OuterBandFactor), Number(OuterBandShare),
             Number(OuterBandTop), Number(LinkSteelFactor), Number(MaxLinkStrength), Number(FirstLinkRow))
        .arg(Number(LinkRowSpacing), Number(LinkLegSpacing), Number(MinDepthForLinks), Number(DepthStep),
             Number(DepthSteps * DepthStep), Number(SteelStep), Number(MaxSteelRatio));
}

// How every code takes the inputs: as the boxes show them.
QString InputsRule() {
    return "<h3>Inputs as shown</h3>\n"
           "<p>Every input is checked as its box shows it, rounded to two decimals: 17.456 is checked as "
           "17.46, and 0.004 as 0.00, which stops the check. The window, punchcheck-batch and an opened "
           "check all do so, so that the verdict belongs to the inputs on screen and on the page, and a "
           "second Calc gives the same one. Earlier versions checked the values as typed and then showed "
           "them rounded: a page could show inputs that pass beside Not OK.</p>\n";
}

// EN 1992-1-1's rules, under the national choices given.
QString En1992Basis(const en1992::NationalChoices& choices) {
    using namespace en1992;
    QStringList classes;
    for (const StrengthClass& c : StrengthClasses) classes << c.name;
    const bool uk = choices.maxFck < 1e9;
    return QString(
               "<h2>Design basis: %1</h2>\n"
               "<p>The check of one column for punching shear to EN 1992-1-1%2, in the window's inputs and "
               "units.</p>\n"
               "<h3>Concrete</h3>\n"
               "<p>The Fcu box is the cube strength. It belongs to the highest strength class whose cube "
               "strength it reaches, and fck is that class's, with no step between two classes: a cube strength "
               "of 35 is C28/35, fck 28, where earlier versions took a value between two classes that could lie "
               "on the unsafe side. The classes are EN 206's with BS 8500's C28/35 and C32/40 (%3). A cube "
               "strength below %4 or above %5 N/mm2 stops the check. The window's further checks, the page and "
               "the batch name the class.</p>\n"
               "<h3>Load, depth and steel</h3>\n"
               "<p>VEd = Q &middot; 10 kN. No slab load is taken off, which is conservative and differs from the "
               "BS 8110 check: W enters no formula, so a zero W does not stop the check, and the window greys "
               "its box. d is the effective depth in both directions, and &rho;l = As / (100 d) with As in "
               "cm2/m, the same both ways, taken as at most %6. &beta; = 1 unless the case factor is ticked; then "
               "%7 for an interior column (case 1), %8 at an edge (cases 2, 3, 10, 11) and %9 at a corner "
               "(case 4).</p>\n"
               "<h3>Control perimeter</h3>\n"
               "<p>u1 at %10d from the faces with rounded corners: 2a + 2b + 4&pi;d inside the slab (a circular "
               "column: &pi;(D + 4d)), a + 2b + 2&pi;d or 2a + b + 2&pi;d at an edge, a + b + &pi;d at a "
               "corner; for cases 10 and 11 the smaller of the perimeter all round and the one out to the edge "
               "40 cm off. Cases 5 to 9 (openings, re-entrant corners) and a circular column anywhere but case "
               "1 are not covered: the check stops and points to BS 8110.</p>\n"
               "<h3>Face</h3>\n"
               "<p>vEd,0 = &beta; VEd / (u0 d), u0 = 2a + 2b inside the slab (&pi;D circular), the lesser of "
               "a + 3d and a + 2b, or of b + 3d and b + 2a, at an edge, and the lesser of 3d and a + b at a "
               "corner. It may reach vRd,max = %11 &nu; fcd, &nu; = %12 (1 - fck/%13), fcd = fck / %14.</p>\n"
               "<h3>Resistance and verdict</h3>\n"
               "<p>vRd,c = max(%15 k (100 &rho;l fck)<sup>1/3</sup>, %16 k<sup>1.5</sup> fck<sup>0.5</sup>), "
               "k = 1 + &radic;(200/d) (d in mm) and at most %17%18. vEd = &beta; VEd / (u1 d). OK when "
               "vEd,0 &lt;= vRd,max and vEd &lt;= vRd,c, compared unrounded.</p>\n"
               "<h3>Links</h3>\n"
               "<p>Where vEd &gt; vRd,c, links are permitted only where the face holds%19. Radial spacing "
               "sr = %20d, vertical legs; Asw = (vEd - %21 vRd,c) sr u1 / (%22 fywd,ef) on each perimeter, "
               "fywd,ef = %23 + %24 d (mm), at most Fy / %25. uout = &beta; VEd / (vRd,c d), at r_out from the "
               "faces; the outermost links stand within r_out - %26d. The least area of one leg is "
               "%27 &radic;fck sr st / (%28 Fy), st = %29d.</p>\n"
               "<h3>What passes</h3>\n"
               "<p>The least d from which every deeper 0.1 cm step up to 500 cm passes both the face and u1, "
               "and the least As with which vEd &lt;= vRd,c, up to &rho;l = %6; none where the face fails.</p>\n")
        .arg(choices.name, uk ? " with the UK National Annex" : ", recommended values of the 2004 text with its 2014 amendment",
             classes.join(", "), Number(StrengthClasses[0].cube), Number(std::end(StrengthClasses)[-1].cube),
             Number(MaxSteelRatio), Number(Beta(0, true)), Number(Beta(1, true)), Number(Beta(3, true)))
        .arg(Number(ControlDistance), Number(choices.faceFactor), Number(NuFactor), Number(NuReference),
             Number(ConcreteSafetyFactor), Number(ShearCoefficient), Number(MinStressCoefficient),
             Number(MaxSizeFactor), uk ? QString("; fck counts as at most %1 in both terms").arg(choices.maxFck)
                                       : QString())
        .arg(uk ? QString(", and vEd &lt;= %1 vRd,c").arg(Number(LinksLimitTimesVRdc)) : QString(),
             Number(RadialSpacing), Number(ConcreteShareWithLinks), Number(LinkEfficiency),
             Number(LinkStrengthBase), Number(LinkStrengthPerDepth), Number(SteelSafetyFactor),
             Number(OutermostLinkInside), Number(MinLegCoefficient))
        .arg(Number(MinLegFactor), Number(TangentialSpacing));
}

}  // namespace

QString DesignBasisPictureName(int caseIdx) { return QString("case-%1.png").arg(caseIdx + 1); }

QImage DesignBasisPicture(int caseIdx) {
    const int size = CasePictureSize * PictureScale;
    return CasePicture(caseIdx).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString DesignBasisHtml(const CodeChoice& choice) {
    if (&choice.code() == &En1992()) return En1992Basis(en1992::Recommended) + Stops(En1992()) + InputsRule() + ResultsTable(En1992());
    if (&choice.code() == &En1992Uk()) {
        return En1992Basis(en1992::UnitedKingdom) + Stops(En1992Uk()) + InputsRule() + ResultsTable(En1992Uk());
    }
    return QString(
               "<h2>Design basis</h2>\n"
               "<p>The check of one column for punching shear through a slab without shear reinforcement, "
               "to BS 8110's punching rules.</p>\n"
               "<h3>Critical perimeter</h3>\n"
               "<p>A rectangle with square corners at 1.5d from the column's faces, d the effective depth of "
               "the slab. Where a free edge or an opening cuts it, it stops at the edge. A circular column of "
               "diameter D is checked as a square of side D. P = 10 u, u in cm, P in mm.</p>\n"
               "<h3>Net punching load</h3>\n"
               "<p>Qnet = K Q - A W, never below zero: the column load Q times the case factor K, less the "
               "slab load W on the area A inside the perimeter.</p>\n"
               "<h3>Case factor</h3>\n"
               "<p>K = 1 unless the case factor is ticked; then %1 for an interior column and a column near "
               "an edge (cases %2), and %3 for a column at a free edge, in a corner or beside an opening "
               "(cases %4), as the table below gives for each case.</p>\n"
               "<h3>Punching stress</h3>\n"
               "<p>V = Qnet / (P d), in N/mm2.</p>\n"
               "<h3>Critical punching stress</h3>\n"
               "<p>Vc = 0.79/1.25 (fcu/25)<sup>1/3</sup> (100 As/(b d))<sup>1/3</sup> (400/d)<sup>1/4</sup></p>\n"
               "<ul><li>fcu is taken as at most %5 N/mm2;</li>\n"
               "<li>100 As/(b d) is taken as at most %6 (per cent);</li>\n"
               "<li>(400/d)<sup>1/4</sup> is taken as not below %7.</li></ul>\n"
               "<p>With As in cm2 per metre width and d in cm, 100 As/(b d) is As/d.</p>\n"
               "<h3>Verdict</h3>\n"
               "<p>%9 when the column face holds (below) and V &lt;= Vc, both cut to two decimals as the window "
               "shows them; %10 otherwise. A zero input stops the check. Earlier versions judged by V and Vc "
               "alone, and so could pass a column whose face is overstressed: the face is now part of the "
               "verdict. The page's verdict line still compares V and Vc at the first perimeter; the face has "
               "a line of its own.</p>\n"
               "%12"
               "%11"
               "%13"
               "<h3>The eleven cases</h3>\n"
               "<p>Lengths in cm: side a runs up and down the picture, side b across it.</p>\n"
               "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
               "<tr><th>Case</th><th>Picture</th><th>Column position</th><th>Perimeter</th><th>Area</th>"
               "<th>K</th></tr>\n%8</table>\n")
        .arg(Number(CaseTable[0].Factor), CasesWithFactor(CaseTable[0].Factor))
        .arg(Number(CaseTable[1].Factor), CasesWithFactor(CaseTable[1].Factor))
        .arg(Number(bs8110::MaxFcu), Number(bs8110::MaxSteelRatio), Number(bs8110::MinSizeTerm), CaseRows())
        .arg(Verdict(true).batch, Verdict(false).batch, ResultsTable(Bs8110()), Stops(Bs8110()) + InputsRule() + FurtherRules(),
             NearEdgeRules());
}

QDialog* ShowDesignBasis(QWidget* parent, const CodeChoice& choice) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("DesignBasisDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle("Design basis");
    auto* text = new QTextBrowser(dialog);
    text->setObjectName("DesignBasisText");
    for (int i = 0; i < CaseCount; ++i) {
        text->document()->addResource(QTextDocument::ImageResource, QUrl(DesignBasisPictureName(i)),
                                      DesignBasisPicture(i));
    }
    text->setHtml(DesignBasisHtml(choice));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(760, 640);
    dialog->show();
    return dialog;
}

}  // namespace punchcheck
