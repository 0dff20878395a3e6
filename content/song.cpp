// The song record's operations.
#include "content/song.h"

namespace DB {

bool Song::IsFree() const {
    switch (LockType) {
    case LOCK_TYPE::GoldShoes:
    case LOCK_TYPE::Shoes:
    case LOCK_TYPE::Drop:
    case LOCK_TYPE::RainbowShoes:
    case LOCK_TYPE::PP:
    case LOCK_TYPE::Daily: return false;
    default: return true;
    }
}

void Song::Clear() {
    Channel = -1;
    Version = VERSION::Series1;
    LockType = LOCK_TYPE::None;
    LockValue = 0;
    Bpm = "-1";
    ID.clear();
    ArtistEng.clear();
    TitleEng.clear();
    IcathImgPath.clear();
    // A new map: song-list entries built earlier keep the old one.
    Levels = std::make_shared<LevelMap>();
}

}  // namespace DB
