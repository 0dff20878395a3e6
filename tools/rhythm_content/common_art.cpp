// Atlases and pictures are drawn several at once (each on canvases of its own); the files keep the
// recipes' order, and the error is that of the first failing recipe in it, whichever ended first.
#include "tools/rhythm_content/common_art.h"

#include <algorithm>
#include <functional>

#include "tools/art/art_recipe.h"
#include "tools/art/atlas_packer.h"
#include "tools/rhythm_content/parallel_jobs.h"
#include "tools/rhythm_content/source_names.h"

namespace rhythm_content {
namespace {

// Checks the names and lays out the whole file list before anything is drawn, so the planned and
// the drawn list agree in names and order; without `draw` the bytes stay empty.
engine::Result<std::vector<DrawnFile>> CommonArt(bool draw) {
    std::vector<rhythm_art::AtlasRecipe> atlases = rhythm_art::StageAtlases();
    for (auto& atlas : rhythm_art::UiAtlases()) atlases.push_back(std::move(atlas));
    for (auto& atlas : rhythm_art::OpeningAtlases()) atlases.push_back(std::move(atlas));
    const std::vector<rhythm_art::PictureRecipe> pictures = rhythm_art::CommonPictures();

    std::vector<DrawnFile> files;
    for (const auto& atlas : atlases) {
        if (!IsCommonBundleName(atlas.bundle) || !IsCommonBundleName(atlas.atlas))
            return engine::Error{"atlas " + atlas.bundle + "/" + atlas.atlas + ": bundle and atlas names are lower case a-z 0-9 _"};
        // The jobs below find their files by position: two per atlas, picture first, then one per
        // picture. With 3 atlases, atlas 1 fills files 2 and 3, and picture 0 fills file 6 and
        // error 3.
        files.push_back({atlas.bundle, atlas.atlas + ".png", {}});
        files.push_back({atlas.bundle, atlas.atlas + ".json", {}});
    }
    for (const auto& picture : pictures) {
        if (!IsCommonBundleName(picture.name))
            return engine::Error{"picture " + picture.name + ": its name is also its bundle's, so lower case a-z 0-9 _"};
        files.push_back({picture.name, picture.name + ".png", {}});
    }
    if (!draw) return files;

    // One slot per recipe, sized before the jobs start: they write by index without a lock, so
    // neither `errors` nor `files` may grow while they run.
    std::vector<std::string> errors(atlases.size() + pictures.size());
    std::vector<std::function<void()>> jobs;
    // `i` is captured by value because the jobs run after this loop has ended.
    for (std::size_t i = 0; i < atlases.size(); ++i)
        jobs.push_back([&, i] {
            rhythm_art::PackedAtlas packed;
            if (!rhythm_art::PackAtlas(atlases[i], packed, errors[i])) return;
            files[2 * i].bytes = std::move(packed.png);
            files[2 * i + 1].bytes.assign(packed.json.begin(), packed.json.end());
        });
    for (std::size_t i = 0; i < pictures.size(); ++i)
        jobs.push_back([&, i] {
            const std::size_t at = atlases.size() + i;
            rhythm_art::DrawPicture(pictures[i], files[2 * atlases.size() + i].bytes, errors[at]);
        });
    // RunJobs joins its threads before it returns, so the slots can be read freely afterwards.
    RunJobs(jobs.size(), [&](std::size_t i) { jobs[i](); });
    // Failure is judged by the text alone, so a failing recipe must leave a message in its slot.
    for (const auto& error : errors)
        if (!error.empty()) return engine::Error{error};
    return files;
}

}  // namespace

engine::Result<std::vector<DrawnFile>> PlannedCommonArt() { return CommonArt(false); }
engine::Result<std::vector<DrawnFile>> DrawCommonArt() { return CommonArt(true); }

}  // namespace rhythm_content
