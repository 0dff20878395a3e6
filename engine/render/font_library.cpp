// SDL2_ttf fonts and text rasterising.
#include "engine/render/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace engine {

// Maps font names to files, opens each combination of name, size and outline once, and draws text
// into RGBA images through SDL_ttf. Get is the centre of it: Render draws with the font it
// returns, and Resolve uses it to ask which font has the characters of a text. Opened fonts stay
// in open_ until the destructor closes them, so it has to run before SDL_ttf shuts down.
FontLibrary::FontLibrary() {
    if (!TTF_WasInit()) TTF_Init();
    Register("DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Register("DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    Register("NanumGothic", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
    Register("NanumGothicBold", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

void FontLibrary::Register(const std::string& name, const std::string& path) { paths_[name] = path; }

TTF_Font* FontLibrary::Get(const std::string& name, int size, int outline) {
    // The outline is part of the key because TTF_SetFontOutline changes the font object itself; a
    // shared one would outline plain text too.
    const auto key = std::make_tuple(name, size, outline);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    auto p = paths_.find(name);
    if (p == paths_.end()) {
        if (!failed_[name]) LogError("font '" + name + "' is not registered");
        // Only the message is held back after the first failure; a later call tries again.
        failed_[name] = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(p->second.c_str(), size);
    if (!font) {
        if (!failed_[name]) LogError("font '" + name + "': " + p->second + ": cannot open: " + TTF_GetError());
        failed_[name] = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    open_[key] = font;
    return font;
}

std::string FontLibrary::Resolve(const std::string& text, const std::string& font) {
    auto covers = [&](const std::string& name) {
        TTF_Font* f = Get(name, 16);
        if (!f) return false;
        // Control characters such as '\n' and the replacement character U+FFFD need no glyph, so
        // they never rule a font out.
        for (char32_t cp : DecodeUtf8(text))
            if (cp >= 0x20 && cp != 0xFFFD && !TTF_GlyphIsProvided32(f, cp)) return false;
        return true;
    };
    if (covers(font)) return font;
    for (const auto& name : fallbacks)
        if (name != font && covers(name)) return name;
    return font;
}

Result<Image> FontLibrary::Render(const std::string& text, const std::string& font_name, int size, int outline) {
    if (text.empty()) return Image();
    TTF_Font* font = Get(font_name, size, outline);
    if (!font) return Error{"font '" + font_name + "' is not available"};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return Error{std::string("cannot draw text: ") + TTF_GetError()};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!c) return Error{std::string("cannot draw text: ") + SDL_GetError()};
    Image img;
    img.width = c->w;
    img.height = c->h;
    img.rgba.resize(static_cast<size_t>(c->w) * c->h * 4);
    // Copied row by row, since a surface's pitch may be larger than width * 4 while the image has
    // no padding.
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * c->w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                    static_cast<size_t>(c->w) * 4);
    SDL_FreeSurface(c);
    return img;
}

}  // namespace engine
