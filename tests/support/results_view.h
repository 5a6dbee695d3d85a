#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "calc/check_outcome.h"
#include "calc/design_code.h"

namespace punchcheck {

// The results of a check read back by their names, as the tests of the two
// codes compare them with hand-worked values: the first perimeter's and the
// face's stresses, the list of perimeters, and what EN 1992-1-1's fields
// add. Everything is read from the code-neutral outcome.
struct PerimeterView {
    float x = 0, P = 0, A = 0, Qnet = 0, V = 0;
    std::optional<float> Asv;
    bool allRoundGoverns = false;

    bool operator==(const PerimeterView&) const = default;
};
struct FaceView {
    float P0 = 0, v0 = 0, vmax = 0;
    bool passes = false;

    bool operator==(const FaceView&) const = default;
};
struct LinksView {
    bool permitted = false;
    float Asw = 0, uout = 0, rOut = 0, xLast = 0, AswMinLeg = 0;

    bool operator==(const LinksView&) const = default;
};
struct En1992Values {
    std::string_view strengthClass;
    float fck = 0, k = 0, rho = 0;
    std::optional<LinksView> links;

    bool operator==(const En1992Values&) const = default;
};
struct ResultsView {
    float A = 0, K = 1, Qnet = 0, V = 0, Vc = 0;
    bool factorApplied = false, ownFactor = false, perimeterPasses = false, passes = false;
    FaceView face;
    std::vector<PerimeterView> perimeters;
    std::optional<En1992Values> en1992;
    LinkNeed links = LinkNeed::None;

    bool operator==(const ResultsView&) const = default;
};

inline ResultsView ViewOf(const CheckResults& r) {
    const auto value = [&](const char* key) { return static_cast<float>(r.Value(key)); };
    const bool en1992 = r.FieldIndex("fck") < MaxResultFields;
    ResultsView v;
    v.A = value("A");
    // The factor on the load: the field the code names its own factor by
    // (K, beta, factor); a code with none among its results takes none: 1.
    const OwnFactorWords* words = r.code != nullptr ? r.code->OwnFactor() : nullptr;
    const bool factorField = words != nullptr && r.FieldIndex(words->field) < MaxResultFields;
    v.K = factorField ? value(words->field) : 1;
    v.Qnet = en1992 ? value("betaVEd") : value("Qnet");
    v.V = static_cast<float>(r.perimeter.stress);
    v.Vc = static_cast<float>(r.perimeter.limit);
    v.factorApplied = r.factorApplied;
    v.ownFactor = r.ownFactor;
    v.perimeterPasses = r.perimeter.passes;
    v.passes = r.passes;
    v.links = r.links;
    v.face = {static_cast<float>(r.face.length), static_cast<float>(r.face.stress), static_cast<float>(r.face.limit),
              r.face.passes};
    for (std::size_t row = 0; row < r.table.Rows(); ++row) {
        const auto cell = [&](std::size_t c) { return static_cast<float>(r.table.At(row, c).value); };
        PerimeterView p{cell(0), cell(1), cell(2), cell(3), cell(4), std::nullopt};
        if (!r.table.At(row, 5).absent) p.Asv = cell(5);
        p.allRoundGoverns = r.table.columns.size() > 6 && cell(6) != 0;
        v.perimeters.push_back(p);
    }
    if (en1992) {
        En1992Values en{r.words[r.FieldIndex("class")], value("fck"), value("k"), value("rho"), std::nullopt};
        if (r.links != LinkNeed::None) {
            en.links = LinksView{r.links == LinkNeed::Needed, value("Asw"),   value("uout"),
                                 value("r_out"),              value("x_last"), value("Asw_min_leg")};
        }
        v.en1992 = en;
    }
    return v;
}
inline ResultsView ViewOf(const CheckOutcome& outcome) { return ViewOf(outcome.Results()); }

}  // namespace punchcheck
