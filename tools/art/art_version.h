// What decides the pixels besides a recipe's inputs: the digest of the drawing code, the cairo
// version and the two font files' sizes. The content builder adds it to the fingerprint of every
// output it draws.
#pragma once

#include <string>

namespace rhythm_art {

std::string ArtCodeVersion();

}  // namespace rhythm_art
