#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace punchcheck {

// What carries the column: a flat slab, loaded from above, or a pad
// footing, which the ground pressure pushes up under it.
enum class Element : std::uint8_t { Slab, Footing };

// Each element's key, as a saved check and the batch name it, and its
// words in the window.
struct ElementRow {
    Element element;
    const char* key;
    const char* words;
};
inline constexpr std::array<ElementRow, 2> Elements = {{
    {Element::Slab, "slab", "Slab"},
    {Element::Footing, "footing", "Pad footing"},
}};

constexpr const ElementRow& RowOf(Element element) { return Elements[static_cast<std::size_t>(element)]; }
static_assert(Elements[0].element == Element::Slab && Elements[1].element == Element::Footing,
              "Elements lists the elements in the order of Element");

// The element whose key `text` is, in any case; none for another text.
constexpr std::optional<Element> ElementWithKey(std::string_view text) {
    for (const ElementRow& row : Elements) {
        const std::string_view key = row.key;
        if (key.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            same = same && c == key[i];
        }
        if (same) return row.element;
    }
    return std::nullopt;
}

}  // namespace punchcheck
