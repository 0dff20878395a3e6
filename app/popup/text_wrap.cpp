// Greedy line breaking over UTF-8 code points.
#include "app/popup/text_wrap.h"

#include <vector>

namespace app {
namespace {

struct Glyph {
    std::string bytes;
    int columns = 1;
};

std::vector<Glyph> Split(const std::string& text) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) n = text.size() - i;  // a cut sequence stays as it is
        out.push_back({text.substr(i, n), lead < 0x80 ? 1 : 2});
        i += n;
    }
    return out;
}

}  // namespace

std::string WrapText(const std::string& text, int maxColumns) {
    if (maxColumns <= 0) return text;
    const std::vector<Glyph> glyphs = Split(text);
    std::string out;
    std::vector<Glyph> line;
    int width = 0;
    auto flush = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) out += line[i].bytes;
        line.erase(line.begin(), line.begin() + static_cast<long>(count));
        while (!line.empty() && line.front().bytes == " ") line.erase(line.begin());
        width = 0;
        for (const auto& g : line) width += g.columns;
    };
    for (const Glyph& g : glyphs) {
        if (g.bytes == "\n") {
            flush(line.size());
            out += "\n";
            continue;
        }
        line.push_back(g);
        width += g.columns;
        if (width <= maxColumns) continue;
        // Break at the last space of the line, or before this glyph when there is none.
        size_t cut = line.size() - 1;
        for (size_t i = line.size() - 1; i > 0; --i)
            if (line[i].bytes == " ") {
                cut = i;
                break;
            }
        if (cut == 0) cut = line.size() - 1;
        if (cut == 0) continue;  // one glyph wider than the line
        while (cut > 0 && line[cut - 1].bytes == " ") --cut;
        flush(cut);
        out += "\n";
    }
    // Trailing spaces of the last line are kept as given.
    for (const auto& g : line) out += g.bytes;
    return out;
}

}  // namespace app
