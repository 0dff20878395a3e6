// Artwork drawn by code. A recipe paints one sprite or one picture with cairo; the content builder
// packs sprites into atlases (PNG + the engine's atlas JSON) of common bundles and writes pictures
// as PNG files. Recipes are deterministic: same code, same pixels.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace rhythm_art {

// One sprite: a canvas of width × height pixels, origin top left, y down, transparent to start.
struct SpriteRecipe {
    std::string name;  // the sprite name the game asks for
    int width = 0;
    int height = 0;
    float pivotX = 0.5f;  // 0..1 from the bottom left, as the engine's atlases
    float pivotY = 0.5f;
    std::function<void(cairo_t*)> draw;
};

// One atlas of a common bundle: packed into "<atlas>.png" and "<atlas>.json" in common bundle
// `bundle` (lower case a-z 0-9 _).
struct AtlasRecipe {
    std::string bundle;
    std::string atlas;
    std::vector<SpriteRecipe> sprites;
};

// One whole picture (a jacket, a loading picture, a notice): "<name>.png".
struct PictureRecipe {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*)> draw;
};

// The stage: note skins (arrows, long-note heads, bodies and tails), base arrows with their pressed
// images and hit explosions, judgement and combo captions and digits, the life gauge, progress bar,
// pause button, countdown, banners, and the on-screen pads of the four layouts.
std::vector<AtlasRecipe> StageAtlases();
// The menus: grade letters, goods icons, channel, lock and download icons, the song card frame,
// buttons, panels, popup frames, the spinner.
std::vector<AtlasRecipe> UiAtlases();
// The opening: the title background, the "RHYTHM" wordmark, the patch screen's bar and panel
// (bundle "login") and the studio logo (bundle "logo").
std::vector<AtlasRecipe> OpeningAtlases();
// Pictures that are not per song: loading pictures with their tips, the notice picture.
std::vector<PictureRecipe> CommonPictures();

// The texts a jacket shows.
struct JacketText {
    std::string titleEng;
    std::string artistEng;
    std::string titleKor;
};
// A song's jacket, a square picture named by the song id, from song.json's "jacketRecipe" object
// given as JSON text (its fields are the jacket designs' own). False, with `error` naming the field,
// when the recipe is not understood.
bool JacketPicture(const std::string& songId, const std::string& recipeJson, const JacketText& text,
                   PictureRecipe& out, std::string& error);

}  // namespace rhythm_art
