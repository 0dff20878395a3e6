/*
 * Reads the font manifest into a list of fonts sorted by asset name and stops at the first entry
 * that fails a check. An entry goes through the name check, then the path checks, then the
 * extension check, and only then becomes a ManifestFont. A folder without a manifest gives an
 * empty list, not an error.
 */
#include "tools/rhythm_content/font_manifest.h"

#include <algorithm>

#include "tools/rhythm_content/source_json.h"

namespace rhythm_content {

namespace fs = std::filesystem;

namespace {

// The path made canonical (links and ".." resolved) must still lie under the system font folder.
bool UnderSystemFonts(const fs::path& file) {
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    const fs::path root = fs::canonical(kSystemFontRoot, ec);
    if (ec) return false;
    // Whole path components are compared, so /usr/share/fonts-extra/a.ttf fails at "fonts-extra"
    // against "fonts", where a plain text prefix would have matched.
    auto r = root.begin();
    auto f = real.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == real.end() || *f != *r) return false;
    // The font folder itself leaves f at its end and is refused; only something below it passes.
    return f != real.end();
}

bool IsAssetName(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
               c == '-' || c == '.';
    });
}

}  // namespace

engine::Result<std::vector<ManifestFont>> ReadFontManifest(const fs::path& fontsFolder) {
    std::vector<ManifestFont> fonts;
    const fs::path manifest = fontsFolder / kFontManifest;
    if (!fs::exists(manifest)) return fonts;
    const std::string shown = std::string("fonts/") + kFontManifest;
    auto json = ReadJsonFile(manifest, shown);
    if (!json) return json.error();
    if (!json->is_object()) return engine::Error{shown + ": expected an object of asset name → font file"};
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string where = shown + ": \"" + it.key() + "\"";
        if (!IsAssetName(it.key()))
            return engine::Error{where + ": not an asset name (A-Z a-z 0-9, space, . _ -; no \"..\")"};
        std::string path;
        if (auto s = ReadField(it.value(), path, where); !s) return s.error();
        const fs::path file(path);
        std::error_code ec;
        // fs::canonical fails on a missing path, so without this test the next one would report a
        // font that is not installed as lying outside the font folder.
        if (file.is_absolute() && !fs::exists(file, ec))
            return engine::Error{where + ": " + path + ": no such file (is its font package installed?)"};
        if (!file.is_absolute() || !UnderSystemFonts(file))
            return engine::Error{where + ": " + path + " is not a font file under " + kSystemFontRoot};
        if (!fs::is_regular_file(file, ec)) return engine::Error{where + ": " + path + " is not a file"};
        const std::string ext = file.extension().string();
        if (ext != ".ttf" && ext != ".otf")
            return engine::Error{where + ": " + path + " is not a .ttf or .otf font"};
        // "NanumGothicBold SDF" with a .ttf file becomes the entry "NanumGothicBold SDF.ttf".
        fonts.push_back({it.key(), file, it.key() + ext});
    }
    std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) { return a.asset < b.asset; });
    return fonts;
}

}  // namespace rhythm_content
