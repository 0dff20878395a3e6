/*
 * Builds one line of text from everything the drawn pixels depend on, so that a change in any part
 * gives a different string.
 */
#include "tools/art/art_version.h"

#include <cairo.h>

#include <filesystem>

#include "rhythm_art_digest.h"
#include "tools/art/font_files.h"

namespace rhythm_art {

std::string ArtCodeVersion() {
    std::string text = std::string("code ") + RHYTHM_ART_CODE_DIGEST + " cairo " + cairo_version_string();
    for (const char* font : {kLatinFontFile, kHangulFontFile}) {
        // The overload with an error code does not throw when a font is absent; "missing" then
        // stands in place of the size.
        std::error_code ec;
        const auto size = std::filesystem::file_size(font, ec);
        text += std::string(" ") + font + " " + (ec ? std::string("missing") : std::to_string(size));
    }
    return text;
}

}  // namespace rhythm_art
