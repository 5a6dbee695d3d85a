/*
 * Builds the table of the main window's controls, one row per control with its kind, name,
 * container, place and caption, and hands it out as a read-only span. Two fixed tables hold the
 * rows before and after the bar boxes, and the rows between them are generated from the table of
 * bars. The three runs are joined once, on the first request, and later requests return the same
 * rows. Containers and buddies are given by name, and a frame's row comes before those of the
 * controls inside it.
 */
#include "ui/form1_layout.h"

#include <array>
#include <string>
#include <vector>

#include "calc/result_fields.h"
#include "calc/steel_area.h"

namespace punchcheck {

namespace {

using K = ControlKind;
using F = ControlFont;

// A container or buddy is a plain string that must match another row's name exactly; the compiler
// does not check it, so a renamed control must be renamed in each row that refers to it. A label
// comes before the box it names, so its buddy does not exist yet when the label is made. Positions
// count from the container: QnetBox at 804 in Frame2, itself at 100, starts 904 twips from the
// window's left edge.
constexpr std::array BeforeBars = std::to_array<ControlSpec>({
    // Results, each box's unit beside it in the program's own units
    {K::Frame, "Frame2", "", 100, 0, 5016, 1116, "", F::Default},
    {K::Label, "Label15", "Frame2", 135, 315, 585, 285, "Q&net =", F::Bold, "QnetBox"},
    {K::ResultBox, "QnetBox", "Frame2", 804, 252, 750, 300, "", F::Default},
    {K::Label, "Label18", "Frame2", 1632, 336, 0, 0, UnitText(UnitRole::Load), F::Default},
    {K::Label, "Label19", "Frame2", 240, 720, 492, 288, "P =", F::Bold, "Pbox"},
    {K::ResultBox, "Pbox", "Frame2", 804, 672, 750, 300, "", F::Default},
    {K::Label, "Label20", "Frame2", 1632, 720, 0, 0, UnitText(UnitRole::Perimeter), F::Default},
    {K::Label, "Label21", "Frame2", 1920, 288, 504, 288, "&V =", F::Bold, "Vbox"},
    {K::ResultBox, "Vbox", "Frame2", 2500, 250, 750, 300, "", F::Default},
    {K::Label, "Label22", "Frame2", 3350, 336, 0, 0, UnitText(UnitRole::Stress), F::Default},
    {K::Label, "Label23", "Frame2", 1920, 720, 504, 240, "Vc =", F::Bold, "VcBox"},
    {K::ResultBox, "VcBox", "Frame2", 2500, 672, 750, 300, "", F::Default},
    {K::Label, "Label24", "Frame2", 3350, 720, 0, 0, UnitText(UnitRole::Stress), F::Default},
    {K::Label, "OkLbl", "Frame2", 4000, 528, 800, 252, "", F::Default},

    // Bar counts per metre width, headed by the bar diameter in mm
    {K::Frame, "Frame3", "", 100, 1152, 5004, 828, "", F::Default},
    {K::Button, "ResetBt", "Frame3", 144, 300, 350, 350, "&X", F::BoldLarge},
});

// The bar boxes' columns, left to right in the order of Bars: the left
// edges of the diameter's caption and of its box. Each box is named by its
// bar's key, its caption "T10Lbl" after it.
struct BarColumn {
    int caption;
    int box;
};
// The boxes stand 480 twips apart and are 350 wide, which leaves a gap of 130. Should BarCount
// grow without a new entry here, this still compiles, and the added bar gets zeros, putting its
// caption and box at the frame's left edge.
constexpr std::array<BarColumn, BarCount> BarColumns = {{
    {672, 624}, {1200, 1104}, {1632, 1584}, {2112, 2064}, {2640, 2544}, {3120, 3024}, {3552, 3504}, {4032, 3984},
}};

// AsBt sits in Frame3 but comes after the bar rows, so it is made after the bar boxes. Across both
// tables each access key is used once, and a new caption needs a free letter, since Qt treats a
// shared one as ambiguous.
constexpr std::array AfterBars = std::to_array<ControlSpec>({
    {K::Button, "AsBt", "Frame3", 4512, 300, 350, 350, "&As", F::Bold},

    // Inputs: each unit's caption is its input's, from the table of inputs
    {K::Frame, "Frame1", "", 100, 2016, 4068, 2472, "", F::Default},
    {K::Label, "IdLbl", "Frame1", 192, 336, 0, 0, "&ID", F::Default, "ComentBox"},
    {K::InputBox, "ComentBox", "Frame1", 432, 288, 3372, 300, "", F::Default},
    {K::Label, "FyLbl", "Frame1", 144, 768, 504, 252, "F&y =", F::Bold, "FyBox"},
    {K::InputBox, "FyBox", "Frame1", 710, 720, 750, 300, "", F::Default},
    {K::Label, "FyUnitLbl", "Frame1", 1550, 816, 600, 252, "", F::Default},
    {K::Label, "FcuLbl", "Frame1", 144, 1200, 504, 192, "Fc&u =", F::Bold, "FcuBox"},
    {K::InputBox, "FcuBox", "Frame1", 710, 1164, 750, 300, "", F::Default},
    {K::Label, "FcuUnitLbl", "Frame1", 1550, 1200, 648, 240, "", F::Default},
    {K::Label, "WLbl", "Frame1", 144, 1600, 504, 192, "&W =", F::Bold, "ULbox"},
    {K::InputBox, "ULbox", "Frame1", 710, 1584, 750, 300, "", F::Default},
    {K::Label, "WUnitLbl", "Frame1", 1550, 1632, 0, 0, "", F::Default},
    {K::Label, "QLbl", "Frame1", 144, 2000, 504, 192, "&Q =", F::Bold, "UnBox"},
    {K::InputBox, "UnBox", "Frame1", 710, 1992, 750, 300, "", F::Default},
    {K::Label, "QUnitLbl", "Frame1", 1550, 2040, 0, 0, "", F::Default},
    {K::Label, "dLbl", "Frame1", 2148, 768, 504, 192, "&d =", F::Bold, "dBox"},
    {K::InputBox, "dBox", "Frame1", 2700, 732, 750, 300, "", F::Default},
    {K::Label, "dUnitLbl", "Frame1", 3552, 780, 420, 288, "", F::Default},
    {K::Label, "AsLbl", "Frame1", 2148, 1200, 504, 192, "A&s =", F::Bold, "Asbox"},
    {K::InputBox, "Asbox", "Frame1", 2700, 1152, 750, 300, "", F::Default},
    {K::Label, "AsUnitLbl", "Frame1", 3552, 1200, 420, 288, "", F::Default},
    {K::Label, "Label7", "Frame1", 2208, 1600, 492, 252, "a = ", F::Bold, "abox"},
    {K::InputBox, "abox", "Frame1", 2700, 1560, 750, 300, "", F::Default},
    {K::Label, "aUnitLbl", "Frame1", 3552, 1632, 372, 288, "", F::Default},
    {K::Label, "Label10", "Frame1", 2208, 2050, 492, 192, "&b = ", F::Bold, "bbox"},
    {K::InputBox, "bbox", "Frame1", 2700, 2004, 750, 300, "", F::Default},
    {K::Label, "Label14", "Frame1", 3552, 2088, 336, 288, "", F::Default},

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

// The controls in the order they are made, the bar boxes' own made from
// the table of bars. Built in place once: its rows point into its texts.
class Layout {
public:
    Layout() {
        controls_.assign(BeforeBars.begin(), BeforeBars.end());
        for (std::size_t i = 0; i < BarCount; ++i) {
            // Both texts are stored in their final place before c_str() is taken below; assigning
            // to them afterwards could leave the rows pointing at freed or changed characters.
            captionNames_[i] = std::string(Bars[i].key) + "Lbl";
            captions_[i] = std::to_string(Bars[i].diameter);
            controls_.push_back({K::Label, captionNames_[i].c_str(), "Frame3", BarColumns[i].caption, 200, 0, 0,
                                 captions_[i].c_str(), F::Bold, Bars[i].key});
            controls_.push_back({K::InputBox, Bars[i].key, "Frame3", BarColumns[i].box, 400, 350, 300, "", F::Default});
        }
        controls_.insert(controls_.end(), AfterBars.begin(), AfterBars.end());
    }
    // A copy's rows would still point into the texts of the original. Deleting the copy also keeps
    // the compiler from supplying a move, which would break the pointers of short strings kept
    // inside the object.
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    std::span<const ControlSpec> Controls() const { return controls_; }

private:
    std::array<std::string, BarCount> captionNames_, captions_;
    std::vector<ControlSpec> controls_;
};

}  // namespace

// The static lives until the program ends, so the span and the strings its rows point to stay
// valid for any caller that keeps them.
std::span<const ControlSpec> Form1Controls() {
    static const Layout layout;
    return layout.Controls();
}

}  // namespace punchcheck
