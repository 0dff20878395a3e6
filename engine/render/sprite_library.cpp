// Atlas reading.
#include "engine/render/sprite_library.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

// Fills a map from sprite names to texture regions, which Find then serves to the drawing code.
// LoadAtlas reads the JSON text, parses it only to find the picture, loads that, and passes both
// to AddAtlas, which parses the text again and checks each sprite. Failures come back as a Status
// that names the source and usually the JSON path. Atlases add up in the same map, and a later
// sprite replaces an earlier one of the same name.
Status SpriteLibrary::LoadAtlas(const std::string& json_path) {
    std::ifstream f(json_path, std::ios::binary);
    if (!f) return Error{json_path + ": cannot open the atlas"};
    std::stringstream ss;
    ss << f.rdbuf();
    const auto json = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Error{json_path + ": not a JSON object"};
    auto image_it = json.find("image");
    if (image_it == json.end() || !image_it->is_string()) return Error{json_path + ": /image: expected the picture's file name"};
    const auto image_path = std::filesystem::path(json_path).parent_path() / image_it->get<std::string>();
    auto image = LoadPng(image_path.string());
    if (!image) return image.error();
    return AddAtlas(json_path, *image, ss.str());
}

// All or nothing: frames gather in `parsed` and reach the library only after every sprite has
// passed, so an error leaves the existing sprites as they were.
Status SpriteLibrary::AddAtlas(const std::string& source, const Image& image, std::string_view json_text) {
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    const auto json = nlohmann::ordered_json::parse(json_text.begin(), json_text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Error{source + ": not a JSON object"};
    auto sprites = json.find("sprites");
    if (sprites == json.end() || !sprites->is_object()) return Error{source + ": /sprites: expected an object of sprites"};
    auto texture = device_.CreateTexture(image);
    if (!texture) return Error{source + ": " + texture.error().message};
    std::map<std::string, SpriteFrame> parsed;
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const std::string path = source + ": /sprites/" + it.key();
        const auto& s = it.value();
        auto rect = s.find("rect");
        // Calling find on a value that is not an object gives end(), so the lookup above may come
        // before this type check.
        if (!s.is_object() || rect == s.end() || !rect->is_array() || rect->size() != 4)
            return Error{path + "/rect: expected [x, y, w, h]"};
        float r[4];
        for (int i = 0; i < 4; ++i) {
            if (!(*rect)[i].is_number()) return Error{path + "/rect: expected [x, y, w, h]"};
            r[i] = (*rect)[i].get<float>();
        }
        // A rectangle may touch the border: in a picture 64 wide, x 32 with width 32 passes and
        // width 33 fails.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > image.width || r[1] + r[3] > image.height)
            return Error{path + "/rect: outside the " + std::to_string(image.width) + "x" +
                         std::to_string(image.height) + " picture"};
        // All frames of the atlas share one texture, which lives until the last holder lets go.
        // The pivot is the centre unless the JSON gives one.
        SpriteFrame frame{*texture, {r[0], r[1], r[2], r[3]}, {0.5f, 0.5f}};
        if (auto pivot = s.find("pivot"); pivot != s.end()) {
            if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
                return Error{path + "/pivot: expected [x, y]"};
            frame.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
        }
        parsed[it.key()] = std::move(frame);
    }
    // Assigning to an existing name changes its entry in place, so pointers from Find stay valid
    // and show the new frame.
    for (auto& [name, frame] : parsed) sprites_[name] = std::move(frame);
    return {};
}

// The rectangle covers the whole picture, and an existing sprite of that name is replaced.
Status SpriteLibrary::AddImage(const std::string& name, const Image& image, Vec2 pivot) {
    auto texture = device_.CreateTexture(image);
    if (!texture) return Error{"sprite '" + name + "': " + texture.error().message};
    sprites_[name] = {*texture, {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)}, pivot};
    return {};
}

// Returns null for an unknown name. Otherwise the pointer lasts as long as the library, since map
// entries do not move and no method removes one.
const SpriteFrame* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
