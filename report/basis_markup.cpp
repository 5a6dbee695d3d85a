/*
 * Writes the design basis, a list of blocks, in three markups: HTML, Markdown and roff. Each of
 * the three public functions goes through the blocks in order, chooses by the block's part and
 * appends to one string; a part without a case adds nothing. Words pass through the markup's own
 * escaper on the way. For Markdown and roff, running text is escaped first and wrapped afterwards,
 * so that the line width counts the escapes. Only the HTML turns the raised mark into tags; the
 * other two leave it as written.
 */
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "report/design_basis.h"

namespace punchcheck {

namespace {

// The basis's words are UTF-8 with one mark, "^(...)", for a raised text.
constexpr std::string_view RaisedOpen = "^(";

// The symbols Help has always written as HTML's named entities.
struct Entity {
    std::string_view utf8;
    std::string_view html;
};
constexpr std::array<Entity, 7> Entities{{
    {"\u03c0", "&pi;"},
    {"\u221a", "&radic;"},
    {"\u03a3", "&Sigma;"},
    {"\u00b7", "&middot;"},
    {"\u03c1", "&rho;"},
    {"\u03b2", "&beta;"},
    {"\u03bd", "&nu;"},
}};

// Escapes text for HTML and raises what stands in a mark: "f^(2/3) d" gives f, a raised 2/3, then
// " d". The raised part ends at the first closing parenthesis and is escaped by this same
// function. A mark that is never closed is written as plain characters. The bytes of characters
// not in Entities are copied one at a time, which leaves their UTF-8 intact.
std::string HtmlWords(std::string_view text) {
    std::string html;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, RaisedOpen.size()) == RaisedOpen) {
            const std::size_t close = text.find(')', i);
            if (close != std::string_view::npos) {
                html += "<sup>" + HtmlWords(text.substr(i + 2, close - i - 2)) + "</sup>";
                i = close;
                continue;
            }
        }
        bool named = false;
        for (const Entity& entity : Entities) {
            if (text.substr(i, entity.utf8.size()) == entity.utf8) {
                html += entity.html;
                // The loop adds the last step itself: a two-byte symbol moves i on by 1 here, a
                // three-byte one by 2.
                i += entity.utf8.size() - 1;
                named = true;
                break;
            }
        }
        if (named) continue;
        switch (text[i]) {
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '&': html += "&amp;"; break;
        case '"': html += "&quot;"; break;
        default: html += text[i];
        }
    }
    return html;
}

// Pictures need both a table that asks for them and a function that names them. They then form a
// second column, put in after each row's first cell.
std::string HtmlTable(const BasisBlock& table, const BasisPictures& pictures) {
    const bool withPictures = table.casePictures && pictures.name;
    std::string html = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const char* cell = r == 0 ? "th" : "td";
        html += "<tr>";
        for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
            html += std::string("<") + cell + ">" + HtmlWords(table.rows[r][c]) + "</" + cell + ">";
            if (c != 0 || !withPictures) continue;
            if (r == 0) {
                html += "<th>Picture</th>";
            } else {
                const std::string size = std::to_string(pictures.size);
                html += "<td><img src=\"";
                // The head row has no picture, so row 1 shows picture 0.
                html += pictures.name(static_cast<int>(r) - 1);
                html += "\" width=\"";
                html += size;
                html += "\" height=\"";
                html += size;
                html += "\"></td>";
            }
        }
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

// `text` broken at blanks into lines of at most `width` bytes, each line
// after the first led by `indent`; never before a word that `mayLead`
// refuses to begin a line with.
template <typename MayLead>
std::string Wrapped(std::string_view text, std::size_t width, std::string_view indent, MayLead mayLead) {
    std::string lines;
    std::string line;
    std::size_t start = 0;
    // Two blanks in a row give an empty word between them, so the spacing within a line survives.
    // A text that ends in a blank gives an empty last word, at start == text.size().
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // The first word is taken without asking mayLead. With width 76, a line of 70 bytes still
        // takes a 5-byte word (70 + 1 + 5 = 76) but not a 6-byte one. A refused word stays on the
        // old line and a long word is never cut, so a line can pass the width.
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() > width && mayLead(word)) {
            lines += line + "\n";
            line = std::string(indent) + std::string(word);
        } else {
            line += " " + std::string(word);
        }
        start = end + 1;
    }
    return lines + line + "\n";
}

// Markdown would read a line that begins with one of these as a list, a
// quote or a heading.
bool MayLeadMarkdown(std::string_view word) {
    if (word == "-" || word == "+" || word == "*" || word == ">" || word.starts_with('#') || word == "=") {
        return false;
    }
    // Digits closed by a single "." or ")" would start a numbered list: "12." is refused, while
    // "12" and "12.5" may lead.
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    return !(digits > 0 && digits + 1 == word.size() && (word.back() == '.' || word.back() == ')'));
}

// The bar is escaped for the tables' sake, where it would end a cell early; the backslash, so that
// it does not escape what follows it.
std::string MarkdownWords(std::string_view text) {
    std::string markdown;
    for (const char c : text) {
        if (c == '\\' || c == '*' || c == '`' || c == '|') markdown += '\\';
        markdown += c;
    }
    return markdown;
}

// In bytes, for paragraphs and items. Headings and table rows stay on one line whatever their
// length, since a line break would end them.
constexpr std::size_t MarkdownWidth = 76;

// The code point of the UTF-8 sequence at text[i], with its length.
std::uint32_t CodePoint(std::string_view text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    length = lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    // A sequence cut off by the end of the text is read only as far as it goes, so that byte(k)
    // stays inside the text.
    if (i + length > text.size()) length = text.size() - i;
    // The mask keeps the lead byte's own bits: 0x1f for two bytes, 0x0f for three, 0x07 for four.
    // Each further byte adds six: cf 80 gives 0x0f, then 0x3c0, which is pi.
    std::uint32_t point = lead & (0x7fu >> length);
    for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (byte(k) & 0x3fu);
    return point;
}

// Roff's escapes: a backslash, a minus, and every other character than
// ASCII by its code point, so that the page reads the same in any locale.
std::string RoffWords(std::string_view text) {
    std::string roff;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            roff += "\\e";
        } else if (c == '-') {
            roff += "\\-";
        } else if (static_cast<unsigned char>(c) < 0x80) {
            roff += c;
        } else {
            std::size_t length = 1;
            std::array<char, 16> name{};
            // Six hex digits, the most there can be, make 10 characters and the closing null, so
            // 16 are enough. The call also sets length, by which i then skips the sequence's other
            // bytes.
            std::snprintf(name.data(), name.size(), "\\[u%04X]", static_cast<unsigned>(CodePoint(text, i, length)));
            roff += name.data();
            i += length - 1;
        }
    }
    return roff;
}

// Roff reads a line that begins with "." or "'" as a request.
std::string RoffLines(std::string_view text) {
    // Escaped before wrapping: pi counts as the eight bytes of its escape, and as no escape holds
    // a blank, no break can split one. Any word may lead, because the loop below guards the line
    // starts that wrapping makes.
    std::string lines = Wrapped(RoffWords(text), 79, "", [](std::string_view) { return true; });
    std::string guarded;
    bool lineStart = true;
    for (const char c : lines) {
        // The added escape prints nothing, but the line no longer begins with the control
        // character.
        if (lineStart && (c == '.' || c == '\'')) guarded += "\\&";
        guarded += c;
        lineStart = c == '\n';
    }
    return guarded;
}

}  // namespace

std::string BasisHtml(const BasisBlocks& basis, const BasisPictures& pictures) {
    std::string html;
    for (const BasisBlock& block : basis) {
        switch (block.part) {
        case BasisPart::Title: html += "<h2>" + HtmlWords(block.text) + "</h2>\n"; break;
        case BasisPart::Heading: html += "<h3>" + HtmlWords(block.text) + "</h3>\n"; break;
        case BasisPart::Paragraph: html += "<p>" + HtmlWords(block.text) + "</p>\n"; break;
        case BasisPart::Items: {
            html += "<ul>";
            for (std::size_t i = 0; i < block.items.size(); ++i) {
                html += (i == 0 ? "<li>" : "\n<li>") + HtmlWords(block.items[i]) + "</li>";
            }
            html += "</ul>\n";
            break;
        }
        case BasisPart::Table: html += HtmlTable(block, pictures); break;
        default: break;
        }
    }
    return html;
}

std::string BasisMarkdown(const BasisBlocks& basis) {
    std::string markdown;
    for (const BasisBlock& block : basis) {
        switch (block.part) {
        case BasisPart::Title: markdown += "\n### " + MarkdownWords(block.text) + "\n"; break;
        case BasisPart::Heading: markdown += "\n#### " + MarkdownWords(block.text) + "\n"; break;
        case BasisPart::Paragraph:
            markdown += "\n" + Wrapped(MarkdownWords(block.text), MarkdownWidth, "", MayLeadMarkdown);
            break;
        case BasisPart::Items:
            markdown += "\n";
            for (const std::string& item : block.items) {
                // The dash is wrapped together with the item's words, and the indent of two blanks
                // keeps the later lines inside the same item.
                markdown += Wrapped("- " + MarkdownWords(item), MarkdownWidth, "  ", MayLeadMarkdown);
            }
            break;
        case BasisPart::Table: {
            markdown += "\n";
            for (std::size_t r = 0; r < block.rows.size(); ++r) {
                std::string line = "|";
                for (const std::string& cell : block.rows[r]) line += " " + MarkdownWords(cell) + " |";
                markdown += line + "\n";
                // Only the head row is followed by the rule that makes Markdown read the rows as a
                // table, with one "---" for each head cell.
                if (r != 0) continue;
                line = "|";
                for (std::size_t c = 0; c < block.rows[0].size(); ++c) line += " --- |";
                markdown += line + "\n";
            }
            break;
        }
        default: break;
        }
    }
    // The blank line each block begins with, but for the first.
    return markdown.empty() ? markdown : markdown.substr(1);
}

std::string BasisRoff(const BasisBlocks& basis) {
    std::string roff;
    bool underHeading = false;
    for (const BasisBlock& block : basis) {
        // Holds only for the block right after a heading. A paragraph there leaves out its own .PP
        // and goes on straight below the heading's .br; the paragraph after it gets one again.
        const bool follows = underHeading;
        underHeading = false;
        switch (block.part) {
        case BasisPart::Title: roff += ".SS " + RoffWords(block.text) + "\n"; break;
        case BasisPart::Heading:
            roff += ".PP\n\\fB" + RoffWords(block.text) + "\\fR\n.br\n";
            underHeading = true;
            break;
        case BasisPart::Paragraph: roff += (follows ? "" : ".PP\n") + RoffLines(block.text); break;
        case BasisPart::Items:
            for (const std::string& item : block.items) roff += ".IP \\(bu 2\n" + RoffLines(item);
            break;
        case BasisPart::Table: {
            // A tagged paragraph a row: its first cell, then each other
            // cell under its head's name.
            const auto& heads = block.rows.front();
            // With the heads Code, A, B, a row X, 1, 2 is tagged X and reads "A: 1; B: 2". The
            // table must have a head row, and each row a first cell.
            for (std::size_t r = 1; r < block.rows.size(); ++r) {
                std::string text;
                for (std::size_t c = 1; c < block.rows[r].size() && c < heads.size(); ++c) {
                    // Joined unescaped, because RoffLines escapes the whole text; escaping here
                    // too would escape the first pass's backslashes.
                    text += (c == 1 ? "" : "; ") + heads[c] + ": " + block.rows[r][c];
                }
                roff += ".TP\n\\fB" + RoffWords(block.rows[r][0]) + "\\fR\n" + RoffLines(text);
            }
            break;
        }
        default: break;
        }
    }
    return roff;
}

}  // namespace punchcheck
