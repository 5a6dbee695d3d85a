#pragma once

#include <QHash>
#include <QString>

#include <array>

#include "calc/element.h"

class QFrame;
class QWidget;

namespace punchcheck {

// The radio button of each element, in the order of Elements.
inline constexpr std::array<const char*, Elements.size()> ElementButtons = {"SlabOpt", "FootingOpt"};

// The element's choice and a pad footing's inputs, beside the form: the
// radio buttons "Slab" (SlabOpt) and "Pad footing" (FootingOpt), the
// boxes of the pad's sides with their labels and units (LxLbl, LxBox,
// LxUnitLbl; LyLbl, LyBox, LyUnitLbl) and the line that tells what W is
// under a footing (ElementNote). Each control is added to `controls` by
// its name. The frame is made hidden, for a window to place it.
QFrame* BuildElementInputs(QWidget* parent, QHash<QString, QWidget*>& controls);

}  // namespace punchcheck
