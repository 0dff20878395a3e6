// What a common bundle gives the running game besides single assets: all its templates, parsed into
// one library so they can nest by name, and all its sprite atlases, added to the host's sprites.
#pragma once

#include <string>
#include <vector>

#include "content/asset_bundle.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/template.h"

namespace app {

// Every template of `bundle` (".json" entries that are not atlas descriptions) into `library`, under
// the entry's name without ".json". A template nesting another one parses once that one is in, so the
// failures are retried until a round adds nothing; the errors of those left (each naming the bundle,
// the template and the JSON path) are returned.
std::vector<std::string> LoadAllTemplates(const content::AssetBundle& bundle, engine::TemplateLibrary& library);

// Every atlas of `bundle` (a ".json" with "image" and "sprites", and its picture) into `sprites`.
// Returns the errors, each naming the bundle and the atlas.
std::vector<std::string> AddAllAtlases(const content::AssetBundle& bundle, engine::SpriteLibrary& sprites);

}  // namespace app
