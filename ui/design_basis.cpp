#include "ui/design_basis.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

#include "calc/basis_text.h"
#include "calc/case_table.h"
#include "calc/input_table.h"
#include "calc/result_fields.h"
#include "report/check_texts.h"
#include "ui/case_pictures.h"

namespace punchcheck {

namespace {

constexpr int PictureScale = 4;

QString Number(double value) { return QString::number(value, 'g', 6); }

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
        if (!field.listed) continue;
        rows += QString("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                    .arg(QString(field.key).toHtmlEscaped(), QString(UnitText(field.unit)).toHtmlEscaped(),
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

// How every code takes the inputs: as the boxes show them.
QString InputsRule() {
    return "<h3>Inputs as shown</h3>\n"
           "<p>Every input is checked as its box shows it, rounded to two decimals: 17.456 is checked as "
           "17.46, and 0.004 as 0.00, which stops the check. The window, punchcheck-batch and an opened "
           "check all do so, so that the verdict belongs to the inputs on screen and on the page, and a "
           "second Calc gives the same one. Earlier versions checked the values as typed and then showed "
           "them rounded: a page could show inputs that pass beside Not OK.</p>\n";
}

}  // namespace

QString DesignBasisPictureName(int caseIdx) { return QString("case-%1.png").arg(caseIdx + 1); }

QImage DesignBasisPicture(int caseIdx) {
    const int size = CasePictureSize * PictureScale;
    return CasePicture(caseIdx).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString DesignBasisHtml(const CodeChoice& choice) {
    const DesignCode& code = choice.code();
    QString html = QString::fromStdString(code.Basis());
    html.replace(QString::fromUtf8(ResultsMark), ResultsTable(code));
    html.replace(QString::fromUtf8(StopsMark), Stops(code) + InputsRule());
    html.replace(QString::fromUtf8(CaseRowsMark), CaseRows());
    html.replace(QString::fromUtf8(PassMark), Verdict(true).batch);
    html.replace(QString::fromUtf8(FailMark), Verdict(false).batch);
    return html;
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
