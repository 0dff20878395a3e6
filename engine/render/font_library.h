// Fonts by name, opened at each size on first use, and text rasterised to white-on-clear images
// (labels tint them). "DejaVuSans" and "NanumGothic" (and their bold faces) are found at their
// Debian paths; a label whose text has a character its font lacks is drawn with the first
// fallback font that has them all, so Latin and Korean both show.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/image.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void Register(const std::string& name, const std::string& path);
    bool Has(const std::string& name) const { return paths_.count(name) > 0; }
    // Null when the font is unknown or its file cannot be opened (the error is logged once).
    TTF_Font* Get(const std::string& name, int pixel_size, int outline = 0);
    // The text in white (multi-line on '\n'); with an outline, the outline's own picture, larger by
    // `outline` pixels on every side. An empty text gives an empty image.
    Result<Image> Render(const std::string& text, const std::string& font, int pixel_size, int outline = 0);
    // The name of the font that will draw `text`: `font` if it has every character, else a fallback.
    std::string Resolve(const std::string& text, const std::string& font);

    std::vector<std::string> fallbacks{"NanumGothic", "DejaVuSans"};

private:
    std::map<std::string, std::string> paths_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
    std::map<std::string, bool> failed_;
};

}  // namespace engine
