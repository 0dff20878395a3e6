// Game table file reading.
#include "server/config/game_tables.h"

#include <fstream>
#include <sstream>

#include "engine/codec/json_record.h"
#include "server/service/nickname_rules.h"

namespace server {

const SongRow* GameTables::FindSong(const std::string& id) const {
    const auto it = songIndex.find(id);
    return it == songIndex.end() ? nullptr : &songs[it->second];
}

Expected<GameTables> LoadGameTables(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Unexpected(path + ": cannot read the tables file");
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = engine::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Unexpected(path + ": not a JSON object");
    GameTables tables;
    if (auto version = json.find("version"); version != json.end() && version->is_string()) tables.version = *version;
    if (auto filter = json.find("filter"); filter != json.end()) {
        if (!filter->is_array()) return Unexpected(path + ": \"filter\" must be an array of names");
        for (const auto& name : *filter) {
            if (!name.is_string()) return Unexpected(path + ": \"filter\" holds a value that is not a name");
            if (auto key = NicknameKey(name.get<std::string>())) tables.filterNames.insert(*key);
        }
    }
    return tables;
}

}  // namespace server
