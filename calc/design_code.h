#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "calc/basis_text.h"
#include "calc/check_outcome.h"
#include "calc/design_data.h"
#include "calc/input_table.h"
#include "calc/own_factor.h"
#include "calc/result_fields.h"

namespace punchcheck {

// One column's verdict at other effective depths, every other input as
// given: a scan of depths asks it thousands of times, so that a code may
// work out once what does not change with d.
class DepthVerdict {
public:
    virtual ~DepthVerdict() = default;
    // Whether the column passes with the effective depth d (cm); the same
    // answer as the code's Passes with d in the inputs.
    virtual bool PassesAt(float d) = 0;
};

// One of the window's four result boxes under a code: the field it shows
// and its label; a null label keeps the one the window draws.
struct WindowBox {
    const char* key;
    const char* label = nullptr;
};

// One row of the page, under the title and the comment: an input, a
// result or a formula worked out in numbers, with its description (none
// where empty).
enum class RowFit {
    AsItStands,     // printed whole, its description in the description column
    PushesDescription,  // printed whole, its description right of it where it reaches that far
    CutAtEdge,      // cut at the page's edge, and pushing its description right of it
};
struct PageRow {
    std::string text;
    std::string description;
    RowFit fit = RowFit::AsItStands;
};

// Where the page's verdict line stands: `verdictGap` lines under the last
// row; `verdictCut` keeps it out of the sketch beside it.
struct PageLayout {
    int verdictGap = 4;
    bool verdictCut = false;
};

// How the batch lists the code's results: whether each row names the code
// it was checked to, and whether the perimeter's stress over its limit
// stands as a ratio beside them.
struct BatchLayout {
    bool namesCode = true;
    bool ratio = false;
};

// The parts of a check a code leaves out, each with the words the views
// show in its place; nullptr for a part it makes, as every code makes all
// of them unless it says otherwise.
struct CheckScope {
    // The face line of the panel and the page; "Compare codes…" says the
    // face does not apply, and the batch lists no face.
    const char* noFace = nullptr;
    // Shear links are not designed: "Compare codes…" says they do not
    // apply, and the batch lists no links.
    const char* noLinks = nullptr;
    // As changes no result: no least As is scanned for, and these words
    // stand in its place (the batch's As_pass is null).
    const char* noSteel = nullptr;
    // There is no case factor: the window's box is disabled with these
    // words as its caption, and the batch warns on a row that asks for it.
    const char* noCaseFactor = nullptr;
};

// A design code's punching check: its name, the check of one column's
// inputs, and the results it gives, in the order the views list them, with
// the words of its texts. Every view reads what it shows from here and from
// the outcome, never asking which code it is. Any cache belongs inside a
// code, keyed by everything its results depend on.
class DesignCode {
public:
    virtual ~DesignCode() = default;
    virtual const char* Name() const = 0;
    // How the code states the concrete's strength: the kind its formulas
    // take and the symbol of its box. The program's first codes took the
    // cube strength, Fcu.
    virtual StatedStrength Strength() const { return CubeStrength; }
    virtual CheckOutcome Check(const DesignData& inputs) const = 0;
    // Whether the inputs pass: the check's verdict, without the parts that
    // do not decide it (a scan of depths asks it thousands of times).
    virtual bool Passes(const DesignData& inputs) const = 0;
    // Passes at each depth, for a scan of depths. This asks Passes itself;
    // a code that can answer sooner gives its own.
    virtual std::unique_ptr<DepthVerdict> VerdictByDepth(const DesignData& inputs) const;
    // The steel area, cm2/m, past which the code counts no more steel in a
    // slab of effective depth d (cm). The resistance never falls as As grows.
    virtual double SteelAtCap(float d) const = 0;
    virtual std::span<const ResultField> Fields() const = 0;
    // Why the check leaves `input` out of every formula, in words the
    // window shows beside its box; nullptr for an input it uses, as a
    // code uses every one unless it says otherwise.
    virtual const char* WhyUnused(Input input) const;
    // Why the check of a column on `element` leaves `input` out: a slab has
    // no pad sides, and every code's footing takes the ground pressure W
    // off; for the rest, WhyUnused of the element's code.
    const char* WhyUnusedIn(Input input, Element element) const;
    // The inputs the check of a column on `element` uses: its zero and
    // range stops test these alone.
    InputSet UsedInputs(Element element) const;
    // The code whose results a check of a column on `element` gives: itself,
    // or a code of its own for a footing whose results are others (EN
    // 1992-1-1's perimeters out to 2d). Its check is this code's.
    virtual const DesignCode& ForElement(Element /*element*/) const { return *this; }
    // The columns of the outcome's table; none where it lists none.
    virtual std::span<const TableColumn> TableColumns() const { return {}; }
    // The window's result boxes, in their order, and the case factor's
    // caption (null: the window's own).
    virtual std::span<const WindowBox> WindowBoxes() const = 0;
    virtual const char* FactorCaption() const { return nullptr; }
    // How the code names the engineer's own factor, which it then takes in
    // place of the case factor; none for a code that takes none, whose
    // check leaves it out.
    virtual const OwnFactorWords* OwnFactor() const { return nullptr; }
    virtual CheckScope Scope() const { return {}; }
    // The page's rows of a check that reached its verdict, every value and
    // unit in `units`, the formulas worked out in its formula units; and
    // where its verdict line stands.
    virtual std::vector<PageRow> PageRows(const DesignData& inputs, const CheckOutcome& outcome,
                                          const UnitSystem& units) const = 0;
    virtual PageLayout Page() const { return {}; }
    // What the further checks say under the face and the table: the links
    // and how they stand, a line each, every value in the system's units.
    virtual std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome,
                                                  const UnitSystem& system) const = 0;
    // The line above the face that names the concrete the check took,
    // where it took the strength from a strength class ("C32/40, fck = 32
    // N/mm2"), in the system's units; empty where it took the strength as
    // typed. This one names the class a strength typed as the other kind
    // went through: "C32/40, Fcu = 40 N/mm2, from fck = 33 N/mm2".
    virtual std::string ConcreteLine(const DesignData& inputs, const CheckOutcome& outcome,
                                     const UnitSystem& system) const;
    virtual BatchLayout Batch() const { return {}; }
    // The batch's --help on what a row of the code holds, where it words
    // its rows its own way ("EN 1992-1-1's results instead: ..."); codes
    // that share the words are named together. None for the program's own,
    // whose rows the help's main text describes.
    virtual const char* BatchRows() const { return nullptr; }
    // The code's design basis, which Help, the README and the man page
    // write (report/design_basis.h), with the places of the common parts.
    virtual BasisBlocks Basis() const = 0;
};

// The field of `code` with this key; nullptr when it has none.
const ResultField* FieldOf(const DesignCode& code, const char* key);

}  // namespace punchcheck
