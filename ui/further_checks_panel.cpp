#include "ui/further_checks_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "calc/code_choices.h"
#include "report/further_check_texts.h"
#include "ui/own_background.h"

namespace punchcheck {

namespace {

QLabel* PanelLabel(QWidget* parent, const char* name, const char* accessible) {
    auto* label = new QLabel(parent);
    PaintOwnBackground(*label);
    label->setObjectName(name);
    label->setAccessibleName(accessible);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Each writer below changes only what differs from what is on screen, so
// that only that repaints; most say whether they changed anything.

bool SetLine(QLabel& line, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (line.text() == shown) return false;
    line.setText(shown);
    return true;
}

// A cell keeps its item; only its text is written.
void SetCell(QTableWidget& table, int row, int column, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (QTableWidgetItem* item = table.item(row, column)) {
        if (item->text() != shown) item->setText(shown);
        return;
    }
    auto* item = new QTableWidgetItem(shown);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table.setItem(row, column, item);
}

bool SetRowCount(QTableWidget& table, int rows) {
    if (table.rowCount() == rows) return false;
    table.setRowCount(rows);
    return true;
}

// A unit as the window writes it, its squares raised: "N/mm\u00b2", "in\u00b2/ft".
QString ShownUnit(const char* unit) {
    QString shown = QString::fromUtf8(unit);
    shown.replace(QRegularExpression("(?<=[A-Za-z])2"), "\u00b2");
    return shown;
}

bool SetShown(QWidget& widget, bool shown) {
    if (widget.isVisibleTo(widget.parentWidget()) == shown) return false;
    widget.setVisible(shown);
    return true;
}

}  // namespace

FurtherChecksPanel::FurtherChecksPanel(QWidget* parent)
    : QFrame(parent),
      concrete_(PanelLabel(this, "ConcreteLbl", "Concrete strength class")),
      face_(PanelLabel(this, "FaceLbl", "Stress at the column face")),
      warnings_(PanelLabel(this, "WarningsLbl", "Warnings")),
      table_(new QTableWidget(this)),
      summary_(PanelLabel(this, "LinksLbl", "Shear links")),
      passing_(PanelLabel(this, "PassingLbl", "Least depth and steel that pass")) {
    setObjectName("FurtherChecks");
    setAccessibleName("Further checks");
    setFrameShape(QFrame::StyledPanel);
    // The panel and its lines paint their own background: a line that
    // changes repaints alone.
    PaintOwnBackground(*this);
    table_->setObjectName("PerimeterTable");
    table_->setAccessibleName("Perimeters");
    table_->setAccessibleDescription("Each perimeter's distance from the faces, length, net load, stress and links");
    // Its columns are those of the program's first code until a check shows another's.
    SetColumns(DefaultCode().code().TableColumns(), OwnUnits);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    concrete_->hide();
    warnings_->hide();
    layout->addWidget(concrete_);
    layout->addWidget(face_);
    layout->addWidget(warnings_);
    layout->addWidget(table_, 1);
    layout->addWidget(summary_);
    layout->addWidget(passing_);
    // Holds the lines at the top when the table is hidden.
    layout->addStretch();
}

bool FurtherChecksPanel::SetColumns(std::span<const TableColumn> columns, const UnitSystem& system) {
    QStringList heads;
    for (const TableColumn& column : columns) {
        if (!column.shown) continue;
        heads << QString("%1 (%2)").arg(QString::fromUtf8(column.head), ShownUnit(UnitText(column.unit, system)));
    }
    if (heads == heads_) return false;
    heads_ = heads;
    table_->setColumnCount(static_cast<int>(heads.size()));
    table_->setHorizontalHeaderLabels(heads);
    return true;
}

void FurtherChecksPanel::Show(const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes,
                              const UnitSystem& system) {
    const CheckResults& results = outcome.Results();
    const ResultTable& table = results.table;
    // The room the emptied lines kept is given back: each line takes the
    // height of its new text, most often the one it had.
    for (QLabel* line : {concrete_, face_, warnings_, summary_, passing_}) line->setMinimumHeight(0);
    bool rows = false;
    // Only a check that took its concrete's strength from a strength class names one.
    const std::string concrete = results.code->ConcreteLine(inputs, outcome, system);
    SetShown(*concrete_, !concrete.empty());
    if (table.Rows() > 0) {
        rows |= SetShown(*table_, true);
        rows |= SetColumns(table.columns, system);
        rows |= SetRowCount(*table_, static_cast<int>(table.Rows()));
    } else {
        // A code that lists no perimeters has no table.
        rows |= SetRowCount(*table_, 0);
        rows |= SetShown(*table_, false);
    }
    const std::vector<std::size_t> shown = ShownColumns(table);
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (std::size_t c = 0; c < shown.size(); ++c) {
            SetCell(*table_, row, static_cast<int>(c),
                    CellText(table.columns[shown[c]], table.At(static_cast<std::size_t>(row), shown[c]), system));
        }
    }
    const auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        return text;
    };
    const std::string warnings = joined(WarningLines(results));
    SetShown(*warnings_, !warnings.empty());
    const std::array<bool, LineCount> rewritten{
        SetLine(*concrete_, concrete),
        SetLine(*face_, FaceLineText(results, system)),
        SetLine(*warnings_, warnings),
        SetLine(*summary_, joined(FurtherLines(inputs, outcome, system))),
        SetLine(*passing_, PassingSizesLine(sizes, results.code->Scope().noSteel, system)),
    };
    empty_ = false;
    Settle(rewritten, rows);
}

void FurtherChecksPanel::AddInputs(QWidget* inputs) {
    inputs->setParent(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, inputs);
    inputs->show();
}

void FurtherChecksPanel::Clear() {
    if (empty_) return;
    // Every text goes, but the lines keep their height and the table its
    // rows, emptied: the panel does not move, and the next check, which
    // most often lists as many perimeters, writes only the texts.
    for (QLabel* line : {concrete_, face_, warnings_, summary_, passing_}) {
        line->setMinimumHeight(line->height());
        line->clear();
    }
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (int column = 0; column < table_->columnCount(); ++column) SetCell(*table_, row, column, {});
    }
    empty_ = true;
    Settle({true, true, true, true, true}, false);
}

void FurtherChecksPanel::Settle(const std::array<bool, LineCount>& rewritten, bool rows) {
    // Everything the new contents move is laid out now, before the panel
    // paints, so that it paints once: the lines that grew or shrank and the
    // table under them; the table's rows, which it would otherwise lay out
    // on a timer after the first paint; and the text of each line written
    // or resized, which a selectable label lays out in its paint and then
    // asks to be painted again. What did not change is left alone: each of
    // these repaints what it touches.
    const std::array<QLabel*, LineCount> lines{concrete_, face_, warnings_, summary_, passing_};
    std::array<QSize, LineCount> sizes;
    for (std::size_t i = 0; i < LineCount; ++i) sizes[i] = lines[i]->size();
    if (rows) {
        // Rows that come or go widen or narrow the row numbers, and the
        // columns stretch to the rest: the table would repaint the columns
        // again on a timer, after the paint that already shows them.
        const QSignalBlocker columnsLaidOutHere(table_->horizontalHeader());
        layout()->activate();
        table_->doItemsLayout();
    } else {
        layout()->activate();
    }
    for (std::size_t i = 0; i < LineCount; ++i) {
        if (rewritten[i] || lines[i]->size() != sizes[i]) lines[i]->heightForWidth(lines[i]->width());
    }
}

}  // namespace punchcheck
