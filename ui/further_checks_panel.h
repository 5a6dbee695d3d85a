#pragma once

#include <QFrame>
#include <QStringList>

#include <array>
#include <cstddef>
#include <span>

#include "calc/check_outcome.h"
#include "calc/design_data.h"
#include "calc/passing_sizes.h"

class QLabel;
class QTableWidget;

namespace punchcheck {

// The checks beyond the first perimeter, right of the window's own layout:
// the concrete's strength class where the check took its strength from one, the face line,
// the warnings,
// the table of perimeters with the links each needs, which of them the
// perimeter all round governs and what the list means, and the least depth
// and steel that pass. It follows the
// verdict: filled when a check reaches one, empty whenever the verdict is
// (emptied in place: its lines keep their height and the table its rows).
class FurtherChecksPanel : public QFrame {
    Q_OBJECT
public:
    explicit FurtherChecksPanel(QWidget* parent = nullptr);

    // The further checks of `inputs`, whose check reached its verdict in
    // `outcome`, in the units of `system`.
    void Show(const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes,
              const UnitSystem& system);
    void Clear();
    // Puts `inputs`, which no check empties, at the panel's top.
    void AddInputs(QWidget* inputs);
    bool IsEmpty() const { return empty_; }

    static constexpr int PanelWidth = 430;

private:
    static constexpr std::size_t LineCount = 5;
    // Lays out now what the new contents move: `rewritten` says which of
    // the concrete, face, warnings, links and passing lines were written, `rows`
    // whether the table's rows changed.
    void Settle(const std::array<bool, LineCount>& rewritten, bool rows);
    // The table's heads for these columns in the system's units; true
    // where they changed.
    bool SetColumns(std::span<const TableColumn> columns, const UnitSystem& system);

    QLabel* concrete_;  // the strength class, where the code takes one
    QLabel* face_;
    QLabel* warnings_;
    QTableWidget* table_;
    QLabel* summary_;
    QLabel* passing_;
    QStringList heads_;
    bool empty_ = true;
};

}  // namespace punchcheck
