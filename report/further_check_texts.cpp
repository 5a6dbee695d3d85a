#include "report/further_check_texts.h"

#include <algorithm>

#include "calc/bs8110.h"
#include "calc/number_text.h"
#include "report/check_texts.h"

namespace punchcheck {

namespace {

std::string ValueOrNone(std::optional<float> value, const char* unit) {
    return value ? FormatValue(*value) + " " + unit : std::string("none");
}

}  // namespace

LinkNeed LinksOf(const CheckResults& results) {
    if (results.en1992) {
        const std::optional<En1992Links>& links = results.en1992->links;
        if (!links) return LinkNeed::None;
        return links->permitted ? LinkNeed::Needed : LinkNeed::NotPermitted;
    }
    const auto& list = results.perimeters;
    if (std::any_of(list.begin(), list.end(), [](const PerimeterCheck& p) { return !p.Asv; })) {
        return LinkNeed::NotPermitted;
    }
    return results.perimeterPasses ? LinkNeed::None : LinkNeed::Needed;
}

const char* LinkNeedWord(LinkNeed need) {
    switch (need) {
    case LinkNeed::None: return "none";
    case LinkNeed::Needed: return "needed";
    case LinkNeed::NotPermitted: return NotPermitted;
    }
    return "";
}

std::string FaceLine(const FaceCheck& face) {
    return "Face: v0 = " + FormatValue(face.v0) + (face.passes ? " <= " : " > ") + "vmax = " +
           FormatValue(face.vmax) + " N/mm2  " + Verdict(face.passes).batch;
}

std::string LinksText(const PerimeterCheck& perimeter) {
    return perimeter.Asv ? FormatValue(*perimeter.Asv) : std::string(NotPermitted);
}

const std::array<PerimeterColumn, 5> PerimeterColumns = {{
    {"x", "cm", [](const PerimeterCheck& p) { return FormatValue(p.x); }},
    {"P", "mm", [](const PerimeterCheck& p) { return FormatPerimeter(p.P); }},
    {"Qnet", "tons", [](const PerimeterCheck& p) { return FormatValue(p.Qnet); }},
    {"V", "N/mm2", [](const PerimeterCheck& p) { return FormatValue(p.V); }},
    {"\u03a3 Asv", "cm2", LinksText},
}};

std::string AllRoundLine(const CheckResults& results) {
    const auto& list = results.perimeters;
    // Runs of perimeters it governs, numbered from 1: "1-2, 5".
    std::string runs;
    std::size_t governed = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].allRoundGoverns) continue;
        std::size_t last = i;
        while (last + 1 < list.size() && list[last + 1].allRoundGoverns) ++last;
        if (!runs.empty()) runs += ", ";
        runs += std::to_string(i + 1);
        if (last > i) runs += "-" + std::to_string(last + 1);
        governed += last - i + 1;
        i = last;
    }
    if (governed == 0) return {};
    // The words that say it come first, so that a line that wraps beside
    // the sketch keeps them whole.
    return std::string(AllRoundGoverns) + " at " + (governed == 1 ? "perimeter " : "perimeters ") + runs + ".";
}

std::string LinksSummary(const CheckResults& results, float d) {
    const auto& list = results.perimeters;
    switch (LinksOf(results)) {
    case LinkNeed::None: return "No links needed: perimeter 1 passes.";
    case LinkNeed::NotPermitted: {
        const auto first = std::find_if(list.begin(), list.end(), [](const PerimeterCheck& p) { return !p.Asv; });
        return "Links not permitted at x = " + FormatValue(first->x) + " cm (thicken the slab or enlarge the column).";
    }
    case LinkNeed::Needed: break;
    }
    const bool ended = list.back().V <= results.Vc;
    const std::size_t withLinks = ended ? list.size() - 1 : list.size();
    std::string summary = withLinks == 1 ? "Links on perimeter 1." : "Links on perimeters 1-" + std::to_string(withLinks) + ".";
    if (!ended) summary += " Perimeter " + std::to_string(list.size()) + ", the last checked, still fails.";
    if (d < bs8110::MinDepthForLinks) {
        summary += " d is under " + FormatValue(bs8110::MinDepthForLinks) + " cm: the slab is probably too thin for links.";
    }
    return summary;
}

std::string LinkLayoutLine(float d) {
    const double depth = d;
    return "Link layout: first row within " + FormatValue(bs8110::FirstLinkRow * depth) +
           " cm of the face, rows at most " + FormatValue(bs8110::LinkRowSpacing * depth) +
           " cm apart, legs at most " + FormatValue(bs8110::LinkLegSpacing * depth) + " cm apart round each row";
}

std::string PassingSizesLine(const PassingSizes& sizes) {
    return "Least d that passes: " + ValueOrNone(sizes.d, "cm") + "   Least As: " + ValueOrNone(sizes.As, "cm2/m");
}

}  // namespace punchcheck
