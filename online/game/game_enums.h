// Small enumerations of the player state: goods kinds and the letter grades the server gives a play.
#pragma once

namespace Data {

enum class GOODS : int { GoldShoes = 0, Shoes = 1, RainbowShoes = 2, PP = 3, Max = 4 };

enum class SONG_GRADE : int {
    Break_F = 0, F = 1, D = 2, C = 3, B = 4, A = 5, AA = 6, AAA = 7, S = 8, SS = 9, SSS = 10, Max = 11
};

}  // namespace Data
