#pragma once

#include <QByteArray>
#include <QString>

#include <array>

#include "calc/code_choices.h"
#include "calc/design_data.h"
#include "calc/input_table.h"
#include "calc/steel_area.h"

namespace punchcheck {

// A check as it is kept in a *.punchcheck file: what the user typed and
// chose, never a result. Opening one runs the check anew.
//
// The file is JSON:
//   { "format": "PunchCheck check", "version": 1, "comment": "C7 floor 3",
//     "inputs": { "Fy": 420, "Fcu": 30, "W": 2, "Q": 10, "d": 17, "As": 5, "a": 40, "b": 20 },
//     "case": 1, "caseFactor": false, "circular": false, "code": <a key of the registry of codes>,
//     "element": "slab", "bars": { "T10": "", "T12": "4", ... }, "ownFactor": "1.32" }
// The inputs are numbers in the window's units; "b" is the rectangular
// side b even while the section is circular. The bar counts are kept as
// the texts of their boxes, so that an empty box comes back empty. The
// code is the key of a design code the program knows; a file without one
// was saved before there was a choice, to the program's first code.
// "units" is the key of the unit system the inputs are in, and "strength"
// the kind of concrete strength "Fcu" holds ("cube" or "cylinder"); a
// file without them was saved in tons and cm with a cube strength. The
// element is "slab" or "footing"; a file without one, or without a pad's
// sides ("Lx", "Ly"), was saved before there were footings: a slab, its
// pad's sides 0.
// own factor is kept as the text of its box, empty for none; a file
// without one was saved before there was an own factor, and has none.
struct SavedCheck {
    QString comment = "Column ";
    // Each input of the table of inputs, named in the file by its key.
    InputValues<double> inputs;
    int caseNumber = 1;  // 1..11, as the case caption counts
    bool caseFactor = false;
    bool circular = false;
    Element element = Element::Slab;
    std::array<QString, BarCount> bars;  // in the order of Bars, named in the file by their keys
    QString code = DefaultCode().key;
    QString units = QString::fromUtf8(OwnUnits.key.data(), static_cast<qsizetype>(OwnUnits.key.size()));
    StrengthKind strength = StrengthKind::Cube;
    QString ownFactor;  // the own factor's box as typed; empty for none

    bool operator==(const SavedCheck&) const = default;
};

// What a saved check keeps of the inputs: the comment, the values as the
// file writes them (each float's shortest text), the case, the section and
// the case factor's tick, with b the rectangular side. The bar counts live
// in the window's boxes; the caller adds them.
SavedCheck SavedCheckOf(const punchcheck::DesignData& data);

inline constexpr int SavedCheckVersion = 1;
// The longest comment or bar-count text a box of the window holds (a
// QLineEdit's own limit): a longer one would be cut on opening.
inline constexpr int SavedTextLimit = 32767;
// Far above any check's size: a file larger than this is not a check, and
// a device that never ends is not read on and on.
inline constexpr qint64 SavedFileLimit = qint64{1} << 20;
inline constexpr const char* SavedCheckSuffix = "punchcheck";

QByteArray SavedCheckJson(const SavedCheck& check);
// The check in `json`; throws Failure with the first thing wrong with it. Each
// input comes back as the file gives it, for the window to round as it
// holds and shows it and to mark the check changed where that changes it;
// a value beyond every float, a text longer than a box holds, or a file of
// another program is refused, never changed on the way in.
SavedCheck ParseSavedCheck(const QByteArray& json);

// Writes the file whole (a WholeFile), so that a failed save leaves an
// older file untouched; throws Failure with the reason.
void WriteSavedCheckFile(const QString& path, const SavedCheck& check);
// The check in the file; throws Failure with one message that names the
// file and the first problem. Only a regular file is read, opened without waiting (a
// pipe or a device is refused, never read), and only up to SavedFileLimit.
SavedCheck ReadSavedCheckFile(const QString& path);

// The shortest text that reads back as the same float: what a box shows
// of a value the record holds.
QString FloatText(double value);

}  // namespace punchcheck
