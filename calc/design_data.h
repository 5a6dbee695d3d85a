#pragma once

#include <cstdint>
#include <string>

namespace punchcheck {

// The one record of a run: the inputs typed into the window, the results of
// the last check and the state of the case selector. Values are held as
// 32-bit floats; every computation on them is done in double precision and
// rounded to a float when stored back.
struct DesignData {
    float K = 1;                  // column case factor on the column load
    std::int16_t CaseIdx = 0;     // column case 0..10, shown as Case 1..Case 11
    std::string Comment = "Column ";
    float Qnet = 0;               // net punching load, tons
    float P = 0;                  // punching perimeter, mm
    float A = 0;                  // area inside the perimeter, m2
    float V = 0;                  // punching stress, N/mm2
    float Vc = 0;                 // critical punching stress of the concrete, N/mm2
    float Fcu = 30;               // characteristic concrete strength, N/mm2
    float Fy = 420;               // yield stress of steel, N/mm2 (shown and printed only)
    float W = 2;                  // uniform ultimate load on the slab, ton/m2
    float Q = 10;                 // ultimate column load, tons
    float d = 17;                 // effective depth of the slab, cm
    float As = 5;                 // tension steel, cm2 per metre width
    float a = 40;                 // column side a (vertical in the pictures); D when circular, cm
    float b = 20;                 // column side b (horizontal); equals a when circular, cm
    bool Circular = false;        // a circular section: a is its diameter D and b equals a
    float SavedB = 0;             // the last rectangular b, kept while the section is circular

    bool operator==(const DesignData&) const = default;
};

// The record as the window holds it after a check: every input written into
// its box with two decimals and read back, so that the record holds exactly
// what the boxes show (d = 17.456 becomes 17.46). Pages made without a
// window round their inputs the same way, so that they match the window's.
DesignData InputsAsShown(const DesignData& data);

}  // namespace punchcheck
