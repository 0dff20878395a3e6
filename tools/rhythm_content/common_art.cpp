#include "tools/rhythm_content/common_art.h"

#include "tools/art/art_recipe.h"
#include "tools/art/atlas_packer.h"
#include "tools/rhythm_content/source_names.h"

namespace rhythm_content {
namespace {

engine::Result<std::vector<DrawnFile>> CommonArt(bool draw) {
    std::vector<DrawnFile> files;
    std::vector<rhythm_art::AtlasRecipe> atlases = rhythm_art::StageAtlases();
    for (auto& atlas : rhythm_art::UiAtlases()) atlases.push_back(std::move(atlas));
    for (const auto& atlas : atlases) {
        if (!IsCommonBundleName(atlas.bundle) || !IsCommonBundleName(atlas.atlas))
            return engine::Error{"atlas " + atlas.bundle + "/" + atlas.atlas +
                                 ": bundle and atlas names are lower case a-z 0-9 _"};
        DrawnFile png{atlas.bundle, atlas.atlas + ".png", {}}, json{atlas.bundle, atlas.atlas + ".json", {}};
        if (draw) {
            rhythm_art::PackedAtlas packed;
            std::string error;
            if (!rhythm_art::PackAtlas(atlas, packed, error)) return engine::Error{error};
            png.bytes = std::move(packed.png);
            json.bytes.assign(packed.json.begin(), packed.json.end());
        }
        files.push_back(std::move(png));
        files.push_back(std::move(json));
    }
    for (const auto& picture : rhythm_art::CommonPictures()) {
        if (!IsCommonBundleName(picture.name))
            return engine::Error{"picture " + picture.name + ": its name is also its bundle's, so lower case a-z 0-9 _"};
        DrawnFile png{picture.name, picture.name + ".png", {}};
        if (draw) {
            std::string error;
            if (!rhythm_art::DrawPicture(picture, png.bytes, error)) return engine::Error{error};
        }
        files.push_back(std::move(png));
    }
    return files;
}

}  // namespace

engine::Result<std::vector<DrawnFile>> PlannedCommonArt() { return CommonArt(false); }
engine::Result<std::vector<DrawnFile>> DrawCommonArt() { return CommonArt(true); }

}  // namespace rhythm_content
