/*
 * Holds the controls of the main window as one compile-time table and hands it out as a read-only
 * span; nothing here creates a widget. The rows refer to each other by name: the third field names
 * the frame a control stands in, and a label's last field names the box it belongs to. Renaming a
 * control therefore means changing the rows that point to it as well. Since positions count from
 * the container, changing the position of a frame's row shifts its whole contents without touching
 * their rows.
 */
#include "ui/form1_layout.h"

#include <array>

namespace punchcheck {

namespace {

using K = ControlKind;
using F = ControlFont;

// Each frame comes before the rows that name it, so a reader going from top to bottom knows the
// container already. A label comes before its box, so the buddy can only be looked up once the box
// exists. Positions add up through the container: QnetBox starts at 100 + 804 = 904 twips from the
// window's left edge. Rounding depends on the step: TwipsToPixels gives 7 + 54 = 61 pixels level
// by level, but 60 for 904 at once. The access keys are all different letters, so a new caption
// needs a free one.
constexpr std::array Controls = std::to_array<ControlSpec>({
    // Results
    {K::Frame, "Frame2", "", 100, 0, 5016, 1116, "", F::Default},
    {K::Label, "Label15", "Frame2", 135, 315, 585, 285, "Q&net =", F::Bold, "QnetBox"},
    {K::ResultBox, "QnetBox", "Frame2", 804, 252, 750, 300, "", F::Default},
    {K::Label, "Label18", "Frame2", 1632, 336, 0, 0, "tons", F::Default},
    {K::Label, "Label19", "Frame2", 240, 720, 492, 288, "P =", F::Bold, "Pbox"},
    {K::ResultBox, "Pbox", "Frame2", 804, 672, 750, 300, "", F::Default},
    {K::Label, "Label20", "Frame2", 1632, 720, 0, 0, "mm", F::Default},
    {K::Label, "Label21", "Frame2", 1920, 288, 504, 288, "&V =", F::Bold, "Vbox"},
    {K::ResultBox, "Vbox", "Frame2", 2500, 250, 750, 300, "", F::Default},
    {K::Label, "Label22", "Frame2", 3350, 336, 0, 0, "N/mm2", F::Default},
    {K::Label, "Label23", "Frame2", 1920, 720, 504, 240, "Vc =", F::Bold, "VcBox"},
    {K::ResultBox, "VcBox", "Frame2", 2500, 672, 750, 300, "", F::Default},
    {K::Label, "Label24", "Frame2", 3350, 720, 0, 0, "N/mm2", F::Default},
    {K::Label, "OkLbl", "Frame2", 4000, 528, 800, 252, "", F::Default},

    // Bar counts per metre width, headed by the bar diameter in mm
    {K::Frame, "Frame3", "", 100, 1152, 5004, 828, "", F::Default},
    {K::Button, "ResetBt", "Frame3", 144, 300, 350, 350, "&X", F::BoldLarge},
    {K::Label, "T10Lbl", "Frame3", 672, 200, 0, 0, "10", F::Bold, "T10"},
    {K::InputBox, "T10", "Frame3", 624, 400, 350, 300, "", F::Default},
    {K::Label, "T12Lbl", "Frame3", 1200, 200, 0, 0, "12", F::Bold, "T12"},
    {K::InputBox, "T12", "Frame3", 1104, 400, 350, 300, "", F::Default},
    {K::Label, "T14Lbl", "Frame3", 1632, 200, 0, 0, "14", F::Bold, "T14"},
    {K::InputBox, "T14", "Frame3", 1584, 400, 350, 300, "", F::Default},
    {K::Label, "T16Lbl", "Frame3", 2112, 200, 0, 0, "16", F::Bold, "T16"},
    {K::InputBox, "T16", "Frame3", 2064, 400, 350, 300, "", F::Default},
    {K::Label, "T20Lbl", "Frame3", 2640, 200, 0, 0, "20", F::Bold, "T20"},
    {K::InputBox, "T20", "Frame3", 2544, 400, 350, 300, "", F::Default},
    {K::Label, "T25Lbl", "Frame3", 3120, 200, 0, 0, "25", F::Bold, "T25"},
    {K::InputBox, "T25", "Frame3", 3024, 400, 350, 300, "", F::Default},
    {K::Label, "T30Lbl", "Frame3", 3552, 200, 0, 0, "30", F::Bold, "T30"},
    {K::InputBox, "T30", "Frame3", 3504, 400, 350, 300, "", F::Default},
    {K::Label, "T32Lbl", "Frame3", 4032, 200, 0, 0, "32", F::Bold, "T32"},
    {K::InputBox, "T32", "Frame3", 3984, 400, 350, 300, "", F::Default},
    {K::Button, "AsBt", "Frame3", 4512, 300, 350, 350, "&As", F::Bold},

    // Inputs
    {K::Frame, "Frame1", "", 100, 2016, 4068, 2472, "", F::Default},
    {K::Label, "IdLbl", "Frame1", 192, 336, 0, 0, "&ID", F::Default, "ComentBox"},
    {K::InputBox, "ComentBox", "Frame1", 432, 288, 3372, 300, "", F::Default},
    {K::Label, "FyLbl", "Frame1", 144, 768, 504, 252, "F&y =", F::Bold, "FyBox"},
    {K::InputBox, "FyBox", "Frame1", 710, 720, 750, 300, "", F::Default},
    {K::Label, "FyUnitLbl", "Frame1", 1550, 816, 600, 252, "N/mm2", F::Default},
    {K::Label, "FcuLbl", "Frame1", 144, 1200, 504, 192, "Fc&u =", F::Bold, "FcuBox"},
    {K::InputBox, "FcuBox", "Frame1", 710, 1164, 750, 300, "", F::Default},
    {K::Label, "FcuUnitLbl", "Frame1", 1550, 1200, 648, 240, "N/mm2", F::Default},
    {K::Label, "WLbl", "Frame1", 144, 1600, 504, 192, "&W =", F::Bold, "ULbox"},
    {K::InputBox, "ULbox", "Frame1", 710, 1584, 750, 300, "", F::Default},
    {K::Label, "WUnitLbl", "Frame1", 1550, 1632, 0, 0, "ton/m2", F::Default},
    {K::Label, "QLbl", "Frame1", 144, 2000, 504, 192, "&Q =", F::Bold, "UnBox"},
    {K::InputBox, "UnBox", "Frame1", 710, 1992, 750, 300, "", F::Default},
    {K::Label, "QUnitLbl", "Frame1", 1550, 2040, 0, 0, "tons", F::Default},
    {K::Label, "dLbl", "Frame1", 2148, 768, 504, 192, "&d =", F::Bold, "dBox"},
    {K::InputBox, "dBox", "Frame1", 2700, 732, 750, 300, "", F::Default},
    {K::Label, "dUnitLbl", "Frame1", 3552, 780, 420, 288, "Cm", F::Default},
    {K::Label, "AsLbl", "Frame1", 2148, 1200, 504, 192, "A&s =", F::Bold, "Asbox"},
    {K::InputBox, "Asbox", "Frame1", 2700, 1152, 750, 300, "", F::Default},
    {K::Label, "AsUnitLbl", "Frame1", 3552, 1200, 420, 288, "Cm2", F::Default},
    {K::Label, "Label7", "Frame1", 2208, 1600, 492, 252, "a = ", F::Bold, "abox"},
    {K::InputBox, "abox", "Frame1", 2700, 1560, 750, 300, "", F::Default},
    {K::Label, "aUnitLbl", "Frame1", 3552, 1632, 372, 288, "Cm", F::Default},
    {K::Label, "Label10", "Frame1", 2208, 2050, 492, 192, "&b = ", F::Bold, "bbox"},
    {K::InputBox, "bbox", "Frame1", 2700, 2004, 750, 300, "", F::Default},
    {K::Label, "Label14", "Frame1", 3552, 2088, 336, 288, "Cm", F::Default},

    // Directly on the window
    {K::Button, "CalcBt", "", 4300, 2250, 800, 350, "&Calc", F::Bold},
    {K::Button, "PrintBt", "", 4300, 2655, 800, 350, "&Print", F::Bold},
    {K::Button, "ExitBt", "", 4300, 3060, 800, 350, "&Exit", F::Bold},
    {K::Label, "CaseLbl", "", 4305, 3600, 795, 255, "Case1", F::Bold},
    {K::Picture, "Picture1", "", 4305, 3915, 0, 0, "", F::Default},
    {K::ScrollBar, "IncDec", "", 4905, 3915, 150, 400, "", F::Default},
    {K::CheckBox, "Check1", "", 100, 4560, 4100, 250, "Column case factor :(1.15  at middle/1.25 at corner)", F::Default},
    {K::CheckBox, "Check2", "", 100, 4860, 4100, 250, "Circular case column section.", F::Default},
});

}  // namespace

// The span views the table itself and copies nothing. The array has static storage and its texts
// are string literals, so the span and the pointers in its rows stay valid as long as the program
// runs, and the caller frees nothing. The length comes from the array, whose size is deduced from
// the rows: a control is added or removed by editing the table alone. The elements are const, and
// they arrive in table order, which keeps frames ahead of their contents.
std::span<const ControlSpec> Form1Controls() { return Controls; }

}  // namespace punchcheck
