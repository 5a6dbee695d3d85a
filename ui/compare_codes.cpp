/*
 * Runs the same inputs through the check of each design code and sets the answers side by side,
 * one table column per code. Show asks Column for one code's texts at a time and puts them into
 * cells by position, so Rows, VerdictRow and the list Column returns have to keep one order. The
 * dialog stores no inputs: a new verdict has to be handed to Show, and Clear empties the cells.
 */
#include "ui/compare_codes.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "calc/code_choices.h"
#include "calc/concrete_strength.h"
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
// The table takes its row count from this list, and Column returns its strings in the same order.
// A row added or moved here needs the same change there and in VerdictRow.
constexpr RowTitle Rows[] = {{"Strength", std::nullopt},
                             {"Class", std::nullopt},
                             {"Perimeter", UnitRole::Perimeter},
                             {"Design stress", UnitRole::Stress},
                             {"Resistance", UnitRole::Stress},
                             {"Face", std::nullopt},
                             {"Verdict", std::nullopt},
                             {"Links", std::nullopt},
                             {"Least d", UnitRole::Size}};
// Counted from 0: Strength is 0, Class 1, and so on to Verdict at 6. A stopped check puts its
// message in this row.
constexpr std::size_t VerdictRow = 6;

QString TitleOf(const RowTitle& row, const UnitSystem& system) {
    if (!row.unit) return QString::fromUtf8(row.words);
    return QString("%1 (%2)").arg(QString::fromUtf8(row.words), QString::fromUtf8(UnitText(*row.unit, system)));
}

QString Shown(const std::string& text) { return QString::fromStdString(text); }

// A row of a check the code does not make (the face, the links).
constexpr const char* NotApplicable = "not applicable";

// The column's rows under one code, in the system's units. The strength is
// the code's kind of it: the one typed, or that of the class it reaches.
QStringList Column(const DesignCode& code, const DesignData& inputs, const UnitSystem& system) {
    const StatedStrength own = code.Strength();
    const std::optional<double> strength = StrengthAs(inputs.Fcu, inputs.FcuKind, own.kind);
    const StrengthClass* reached = ClassReached(inputs.Fcu, inputs.FcuKind);
    const QString dash("\u2014");
    // Made before the check runs, so that a stopped column still shows its concrete. Either text
    // can be a dash by itself: there may be no strength of the code's kind, or no class reached.
    const QStringList concrete{strength ? QString("%1 = %2").arg(own.symbol, Shown(StrengthText(*strength, system))) : dash,
                               reached ? QString(reached->name) : dash};
    const CheckOutcome outcome = code.Check(inputs);
    // A stopped check returns here, before its results are read: rows 0 and 1 keep the concrete,
    // row 6 tells why it stopped and the other six hold a dash.
    if (outcome.Stopped()) {
        QStringList rows(std::size(Rows), dash);
        rows[0] = concrete[0];
        rows[1] = concrete[1];
        rows[VerdictRow] = QString::fromUtf8(StopMessage(outcome));
        return rows;
    }
    const CheckResults& r = outcome.Results();
    const CheckScope scope = code.Scope();
    const auto stress = [&](double value) { return Shown(ValueText(value, UnitRole::Stress, system)); };
    // The sign comes from the check's own flag, not from comparing the printed figures, so it
    // agrees with the verdict word that follows it.
    const QString face = scope.noFace ? QString(NotApplicable)
                                      : QString("%1 %2 %3  %4")
                                            .arg(stress(r.face.stress), r.face.passes ? "<=" : ">", stress(r.face.limit),
                                                 Verdict(r.face.passes).batch);
    // The word every view uses, then the area the first row of links
    // needs: the code's first result of its links.
    QString links = scope.noLinks ? NotApplicable : LinkNeedWord(r.links);
    const auto fields = code.Fields();
    const auto area = std::find_if(fields.begin(), fields.end(),
                                   [](const ResultField& field) { return field.check == ResultCheck::Links; });
    // The test against end() guards the reads of area below: where a code lists no field for its
    // links, the word for the need stands alone.
    if (r.links == LinkNeed::Needed && area != fields.end()) {
        links += QString(", %1 %2 %3")
                     .arg(area->key, Shown(FieldText(*area, outcome, system)),
                          QString::fromUtf8(UnitText(area->unit, system)));
    }
    const std::optional<float> depth = FindPassingSizes(code, inputs).d;
    // The two concrete texts and these seven fill the nine rows. P is read without a test, which
    // relies on a stopped check having returned above.
    return concrete + QStringList{Shown(ValueText(*outcome.P, UnitRole::Perimeter, system, NumberFormat::WholeNumber)),
                                  stress(r.perimeter.stress),
                                  stress(r.perimeter.limit),
                                  face,
                                  Verdict(r.passes).batch,
                                  links,
                                  depth ? Shown(ValueText(*depth, UnitRole::Size, system)) : QString("none")};
}

}  // namespace

CompareCodesDialog::CompareCodesDialog(QWidget* parent)
    : QDialog(parent), column_(new QLabel(this)),
      table_(new QTableWidget(static_cast<int>(std::size(Rows)), static_cast<int>(CodeChoices.size()), this)) {
    setObjectName("CompareCodesDialog");
    setWindowTitle("Compare codes");
    column_->setObjectName("CompareColumn");
    // The text holds the user's own comment, which a label left to detect the format could take
    // for markup; plain text shows it as typed.
    column_->setTextFormat(Qt::PlainText);
    table_->setObjectName("CompareTable");
    table_->setAccessibleName("The column under each design code");
    QStringList heads;
    // The heads follow the order of CodeChoices, as the column index in Show does, so a column
    // stands under its own code's name.
    for (const CodeChoice& choice : CodeChoices) heads << choice.code().Name();
    table_->setHorizontalHeaderLabels(heads);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(column_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(820, 380);
    SetTitles(OwnUnits);
    Clear();
}

void CompareCodesDialog::Show(const DesignData& inputs, const UnitSystem& system) {
    column_->setText(QString("%1: the inputs of the verdict on screen, under each code.")
                         .arg(QString::fromStdString(inputs.Comment).trimmed()));
    SetTitles(system);
    for (int c = 0; c < static_cast<int>(CodeChoices.size()); ++c) {
        const QStringList rows = Column(CodeChoices[static_cast<std::size_t>(c)].code(), inputs, system);
        // The table owns its items and deletes the one that a new item replaces, so Show can run
        // again without a Clear between.
        for (int r = 0; r < rows.size(); ++r) table_->setItem(r, c, new QTableWidgetItem(rows[r]));
    }
}

void CompareCodesDialog::SetTitles(const UnitSystem& system) {
    QStringList rows;
    for (const RowTitle& row : Rows) rows << TitleOf(row, system);
    table_->setVerticalHeaderLabels(rows);
}

void CompareCodesDialog::Clear() {
    column_->setText("No verdict on screen: press Calc in the window to compare the codes.");
    // Removes the cells but leaves both headers, so the codes and the row titles stay in view.
    table_->clearContents();
}

}  // namespace punchcheck
