#include "ui/further_checks_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/number_text.h"
#include "report/en1992_texts.h"
#include "report/further_check_texts.h"

namespace punchcheck {

namespace {

QLabel* PanelLabel(QWidget* parent, const char* name, const char* accessible) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(accessible);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

FurtherChecksPanel::FurtherChecksPanel(QWidget* parent)
    : QFrame(parent),
      face_(PanelLabel(this, "FaceLbl", "Stress at the column face")),
      table_(new QTableWidget(0, 5, this)),
      summary_(PanelLabel(this, "LinksLbl", "Shear links")),
      passing_(PanelLabel(this, "PassingLbl", "Least depth and steel that pass")) {
    setObjectName("FurtherChecks");
    setAccessibleName("Further checks");
    setFrameShape(QFrame::StyledPanel);
    table_->setObjectName("PerimeterTable");
    table_->setAccessibleName("Perimeters");
    table_->setAccessibleDescription("Each perimeter's distance from the faces, length, net load, stress and links");
    table_->setHorizontalHeaderLabels({"x (cm)", "P (mm)", "Qnet (tons)", "V (N/mm\u00b2)", "\u03a3 Asv (cm\u00b2)"});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(face_);
    layout->addWidget(table_, 1);
    layout->addWidget(summary_);
    layout->addWidget(passing_);
    // Holds the lines at the top when the table is hidden.
    layout->addStretch();
}

void FurtherChecksPanel::Show(const DesignData& inputs, const CheckResults& results, const PassingSizes& sizes) {
    const float d = inputs.d;
    std::string summary;
    if (results.en1992) {
        // EN 1992-1-1 checks one control perimeter: no list of them.
        face_->setText(QString::fromStdString(En1992FaceLine(results.face)));
        table_->setRowCount(0);
        table_->hide();
        for (const std::string& line : En1992LinkLines(results)) summary += (summary.empty() ? "" : "\n") + line;
    } else {
        face_->setText(QString::fromStdString(FaceLine(results.face)));
        table_->show();
        table_->setRowCount(static_cast<int>(results.perimeters.size()));
        for (int row = 0; row < table_->rowCount(); ++row) {
            const PerimeterCheck& p = results.perimeters[static_cast<std::size_t>(row)];
            table_->setItem(row, 0, Cell(FormatValue(p.x)));
            table_->setItem(row, 1, Cell(FormatPerimeter(p.P)));
            table_->setItem(row, 2, Cell(FormatValue(p.Qnet)));
            table_->setItem(row, 3, Cell(FormatValue(p.V)));
            table_->setItem(row, 4, Cell(LinksText(p)));
        }
        summary = LinksSummary(results, d);
        if (LinksOf(results) == LinkNeed::Needed) summary += "\n" + LinkLayoutLine(d) + ".";
    }
    summary_->setText(QString::fromStdString(summary));
    passing_->setText(QString::fromStdString(PassingSizesLine(sizes)));
    empty_ = false;
}

void FurtherChecksPanel::Clear() {
    if (empty_) return;
    face_->clear();
    table_->setRowCount(0);
    summary_->clear();
    passing_->clear();
    empty_ = true;
}

}  // namespace punchcheck
