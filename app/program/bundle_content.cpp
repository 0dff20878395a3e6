// Templates and atlases of a whole bundle.
#include "app/program/bundle_content.h"

#include <nlohmann/json.hpp>

#include "content/bundle_assets.h"

namespace app {
namespace {

// Sorts a bundle's .json entries by shape: an object with both "sprites" and "image" is an atlas,
// anything else a template. JsonEntries does the reading and parsing for both loaders, and each
// loader keeps its own kind. A bad entry adds an error and is skipped, so the others still load.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsAtlas(const nlohmann::json& j) { return j.is_object() && j.contains("sprites") && j.contains("image"); }

struct JsonEntry {
    std::string name;  // without ".json"
    std::string text;
    nlohmann::json json;
};

// Both loaders call this, so an entry that cannot be read or parsed is reported by each of them.
std::vector<JsonEntry> JsonEntries(const content::AssetBundle& bundle, std::vector<std::string>& errors) {
    std::vector<JsonEntry> out;
    for (const std::string& entry : bundle.GetAllAssetNames()) {
        if (!EndsWith(entry, ".json")) continue;
        auto text = bundle.LoadText(entry);
        if (!text) {
            errors.push_back(text.error().message);
            continue;
        }
        JsonEntry e{entry.substr(0, entry.size() - 5), std::move(*text), {}};
        // With exceptions off, malformed text comes back as a discarded value. The raw text is
        // kept too, because both libraries are given text rather than the parsed value.
        e.json = nlohmann::json::parse(e.text, nullptr, false);
        if (e.json.is_discarded()) {
            errors.push_back(bundle.sourceName() + "/" + entry + ": not JSON");
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

std::vector<std::string> LoadAllTemplates(const content::AssetBundle& bundle, engine::TemplateLibrary& library) {
    std::vector<std::string> errors;
    std::vector<JsonEntry> pending;
    for (auto& e : JsonEntries(bundle, errors))
        if (!IsAtlas(e.json)) pending.push_back(std::move(e));
    std::vector<std::string> last;
    // If A nests B and B nests C, listed in that order, the first round adds C, the second B and
    // the third A.
    while (!pending.empty()) {
        std::vector<JsonEntry> failed;
        // Only the last round's errors are reported; an earlier failure may just have been waiting
        // for a nested template.
        last.clear();
        for (auto& e : pending) {
            if (auto s = library.Add(e.name, e.text); !s) {
                last.push_back(bundle.sourceName() + "/" + e.name + ".json: " + s.error().message);
                failed.push_back(std::move(e));
            }
        }
        if (failed.size() == pending.size()) break;  // no progress: what is left will not parse
        pending = std::move(failed);
    }
    errors.insert(errors.end(), last.begin(), last.end());
    return errors;
}

std::vector<std::string> AddAllAtlases(const content::AssetBundle& bundle, engine::SpriteLibrary& sprites) {
    std::vector<std::string> errors;
    for (const auto& e : JsonEntries(bundle, errors)) {
        if (!IsAtlas(e.json)) continue;
        // IsAtlas has already found this key, which operator[] on a const object requires.
        const auto& image = e.json["image"];
        if (!image.is_string()) {
            errors.push_back(bundle.sourceName() + "/" + e.name + ".json: image: expected a file name");
            continue;
        }
        auto pixels = content::LoadImage(bundle, image.get<std::string>());
        if (!pixels) {
            errors.push_back(bundle.sourceName() + "/" + e.name + ".json: " + pixels.error().message);
            continue;
        }
        if (auto s = sprites.AddAtlas(bundle.sourceName() + "/" + e.name + ".json", *pixels, e.text); !s)
            errors.push_back(s.error().message);
    }
    return errors;
}

}  // namespace app
