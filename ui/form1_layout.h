#pragma once

#include <span>

namespace punchcheck {

// The controls of the main window as data: positions and sizes in twips
// (1440 to the inch) relative to the container, as the window was drawn.
enum class ControlKind { Frame, Label, InputBox, ResultBox, Button, CheckBox, ScrollBar, Picture };
enum class ControlFont { Default, Bold, BoldLarge };

struct ControlSpec {
    ControlKind kind;
    const char* name;
    const char* container;  // "" for the window itself
    int left, top, width, height;  // width and height 0: the control sizes itself to its content
    const char* caption;  // an '&' marks the access key
    ControlFont font;
    const char* buddy = "";  // a label's box: the label names it and its access key moves there
};

// Client area of the window in twips.
inline constexpr int FormWidthTwips = 5235;
inline constexpr int FormHeightTwips = 5205;

std::span<const ControlSpec> Form1Controls();

// Twips to logical pixels: 1440 twips to the inch at 96 pixels to the inch.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

}  // namespace punchcheck
