// The "jacketRecipe" object of a song.json: which jacket design draws the song's picture, its
// colours and the seed of its random placements.
//
//   "jacketRecipe": {"design": "dawn", "colors": ["#1d2b64", "#f8a07a", "#ffe3a3", "#3a2f5b"], "seed": 7}
//
// `design` names one of JacketDesigns(); `colors` are "#rrggbb" texts, exactly as many as the design
// takes (their roles are the design's own); `seed` (an integer from 0, default 1) moves what the
// design places at random.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/ui_draw.h"

namespace rhythm_art {

struct JacketRecipe {
    std::string design;
    std::vector<ui_draw::Rgba> colors;
    std::uint64_t seed = 1;
};

// False, with `error` naming the field ("jacketRecipe.colors[2]: ..."), when the text is not a
// recipe: not JSON, not an object, an unknown field, a value of the wrong kind, an unknown design
// or a wrong number of colours.
bool ParseJacketRecipe(const std::string& json, JacketRecipe& out, std::string& error);

}  // namespace rhythm_art
