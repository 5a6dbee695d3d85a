#include "ui/compare_codes.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "calc/code_choices.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/result_fields.h"
#include "report/check_texts.h"
#include "report/further_check_texts.h"

namespace punchcheck {

namespace {

// The rows' titles, each with the role of its values' unit where they
// have one: "Perimeter (mm)".
struct RowTitle {
    const char* words;
    std::optional<UnitRole> unit;
};
constexpr RowTitle Rows[] = {{"Perimeter", UnitRole::Perimeter},
                             {"Design stress", UnitRole::Stress},
                             {"Resistance", UnitRole::Stress},
                             {"Face", std::nullopt},
                             {"Verdict", std::nullopt},
                             {"Links", std::nullopt},
                             {"Least d", UnitRole::Size}};

QString TitleOf(const RowTitle& row) {
    if (!row.unit) return QString::fromUtf8(row.words);
    return QString("%1 (%2)").arg(QString::fromUtf8(row.words), QString::fromUtf8(UnitText(*row.unit)));
}

// A row of a check the code does not make (the face, the links).
constexpr const char* NotApplicable = "not applicable";

// The column's rows under one code.
QStringList Column(const DesignCode& code, const DesignData& inputs) {
    const CheckOutcome outcome = code.Check(inputs);
    if (outcome.Stopped()) {
        QStringList rows(std::size(Rows), QString("\u2014"));
        rows[4] = QString::fromUtf8(StopMessage(outcome));
        return rows;
    }
    const CheckResults& r = outcome.Results();
    const CheckScope scope = code.Scope();
    const QString face = scope.noFace ? QString(NotApplicable) : QString("%1 %2 %3  %4")
                             .arg(QString::fromStdString(FormatValue(r.face.stress)), r.face.passes ? "<=" : ">",
                                  QString::fromStdString(FormatValue(r.face.limit)), Verdict(r.face.passes).batch);
    // The word every view uses, then the area the first row of links
    // needs: the code's first result of its links.
    QString links = scope.noLinks ? NotApplicable : LinkNeedWord(r.links);
    const auto fields = code.Fields();
    const auto area = std::find_if(fields.begin(), fields.end(),
                                   [](const ResultField& field) { return field.check == ResultCheck::Links; });
    if (r.links == LinkNeed::Needed && area != fields.end()) {
        links += QString(", %1 %2 %3")
                     .arg(area->key, QString::fromStdString(FieldText(*area, outcome)),
                          QString::fromUtf8(UnitText(area->unit)));
    }
    const std::optional<float> depth = FindPassingSizes(code, inputs).d;
    return {QString::fromStdString(FormatPerimeter(*outcome.P)), QString::fromStdString(FormatValue(r.perimeter.stress)),
            QString::fromStdString(FormatValue(r.perimeter.limit)), face, Verdict(r.passes).batch, links,
            depth ? QString::fromStdString(FormatValue(*depth)) : QString("none")};
}

}  // namespace

CompareCodesDialog::CompareCodesDialog(QWidget* parent)
    : QDialog(parent), column_(new QLabel(this)),
      table_(new QTableWidget(static_cast<int>(std::size(Rows)), static_cast<int>(CodeChoices.size()), this)) {
    setObjectName("CompareCodesDialog");
    setWindowTitle("Compare codes");
    column_->setObjectName("CompareColumn");
    column_->setTextFormat(Qt::PlainText);
    table_->setObjectName("CompareTable");
    table_->setAccessibleName("The column under each design code");
    QStringList heads;
    for (const CodeChoice& choice : CodeChoices) heads << choice.code().Name();
    table_->setHorizontalHeaderLabels(heads);
    QStringList rows;
    for (const RowTitle& row : Rows) rows << TitleOf(row);
    table_->setVerticalHeaderLabels(rows);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(column_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(820, 330);
    Clear();
}

void CompareCodesDialog::Show(const DesignData& inputs) {
    column_->setText(QString("%1: the inputs of the verdict on screen, under each code.")
                         .arg(QString::fromStdString(inputs.Comment).trimmed()));
    for (int c = 0; c < static_cast<int>(CodeChoices.size()); ++c) {
        const QStringList rows = Column(CodeChoices[static_cast<std::size_t>(c)].code(), inputs);
        for (int r = 0; r < rows.size(); ++r) table_->setItem(r, c, new QTableWidgetItem(rows[r]));
    }
}

void CompareCodesDialog::Clear() {
    column_->setText("No verdict on screen: press Calc in the window to compare the codes.");
    table_->clearContents();
}

}  // namespace punchcheck
