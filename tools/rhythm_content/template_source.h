// templates/<bundle>/<Asset>.json: the game's templates (prefabs), each packed as entry "<Asset>.json"
// of the common bundle <bundle>. The builder cannot know the game's component types, so it checks the
// shape the engine's template reader expects (keys, their value types, nesting) and leaves the
// components' fields to the game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/json_record.h"
#include "engine/core/result.h"

namespace rhythm_content {

struct TemplateSource {
    std::string bundle;          // the common bundle it is packed into
    std::string entry;           // "<Asset>.json"
    std::filesystem::path file;
    std::string shown;           // "templates/<bundle>/<Asset>.json"
};

// Every template under `folder`, by bundle, then entry name; no folder, no templates. Each is read and
// checked; an error names the file and the line (JSON syntax) or the JSON path of the fault.
engine::Result<std::vector<TemplateSource>> ReadTemplateSources(const std::filesystem::path& folder);

// The shape check of one parsed template; an error reads "<shown>: children[2].components[0]: ...".
engine::Status CheckTemplateShape(const engine::Json& json, const std::string& shown);

}  // namespace rhythm_content
