#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/concrete_strength.h"
#include "calc/element.h"
#include "calc/units.h"

namespace punchcheck {

// The inputs of one check: what the engineer typed and chose, never a
// result. Values are held as 32-bit floats; every computation on them is
// done in double precision and rounded to a float when stored.
struct DesignData {
    std::int16_t CaseIdx = 0;     // column case 0..10, shown as Case 1..Case 11
    std::string Comment = "Column ";
    float Fcu = 30;               // characteristic concrete strength, N/mm2, of the kind FcuKind
    // The kind of strength Fcu was typed as: the cube strength of BS 8110's
    // box, or the cylinder strength of EN 1992-1-1's. Each code takes it in
    // its own kind, through the strength classes where the kinds differ.
    StrengthKind FcuKind = StrengthKind::Cube;
    float Fy = 420;               // yield stress of steel, N/mm2 (shown and printed only)
    float W = 2;                  // uniform ultimate load on the slab, ton/m2
    float Q = 10;                 // ultimate column load, tons
    float d = 17;                 // effective depth of the slab, cm
    float As = 5;                 // tension steel, cm2 per metre width
    float a = 40;                 // column side a (vertical in the pictures); D when circular, cm
    float b = 20;                 // column side b (horizontal); equals a when circular, cm
    bool Circular = false;        // a circular section: a is its diameter D and b equals a
    bool caseFactor = false;      // the case's enlargement factor on the column load is wanted
    Element element = Element::Slab;
    // A pad footing's plan sides, cm, the column at its centre: Lx along b
    // (horizontal in the pictures), Ly along a. A slab has none.
    float Lx = 0;
    float Ly = 0;
    // The engineer's own factor on the column load, worked out from the
    // unbalanced moments; where there is one it replaces the case factor.
    // NaN for a text that is no number, which stops the check as one below 1 does.
    std::optional<float> OwnFactor = std::nullopt;

    bool operator==(const DesignData&) const = default;
};

// The inputs as every view shows them: each written with two decimals, as
// its box and the page write it, and read back (d = 17.456 becomes 17.46).
// The window, the batch and an opened file check these, never the finer
// values, so that the verdict belongs to the inputs on screen and on the
// page, and a second check of them gives the same results.
// In another unit system each is rounded as its box shows it there (two
// decimals, three for in2/ft) and held again in the program's own unit;
// the strength as StrengthAsShown takes what its box shows.
DesignData InputsAsShown(DesignData data, const UnitSystem& system = OwnUnits);

}  // namespace punchcheck
