// The state is JSON with sorted keys, so it is as reproducible as the outputs it describes.
#include "tools/rhythm_content/build_state.h"

#include <fstream>
#include <sstream>

#include "engine/codec/json_record.h"

namespace rhythm_content {

// Has no failure result: a file that can't be opened, is not JSON or lacks an "outputs" object
// gives an empty state.
BuildState BuildState::Load(const std::filesystem::path& file) {
    BuildState state;
    std::ifstream in(file, std::ios::binary);
    if (!in) return state;
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so broken text comes back as a discarded
    // value, tested next.
    const engine::Json json = engine::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("outputs") || !json["outputs"].is_object()) return state;
    for (auto it = json["outputs"].begin(); it != json["outputs"].end(); ++it) {
        const auto& o = it.value();
        // A malformed entry is dropped by itself and the others are kept.
        if (!o.is_object() || !o.contains("fingerprint") || !o.contains("md5") || !o["fingerprint"].is_string() ||
            !o["md5"].is_string())
            continue;
        state.outputs[it.key()] = {o["fingerprint"].get<std::string>(), o["md5"].get<std::string>()};
    }
    return state;
}

std::string BuildState::Text() const {
    engine::Json outputs = engine::Json::object();
    // The local JSON object hides the member of the same name, hence this->. The field names must
    // match those Load reads.
    for (const auto& [path, o] : this->outputs) outputs[path] = {{"fingerprint", o.fingerprint}, {"md5", o.md5}};
    return engine::Json({{"outputs", outputs}}).dump(1) + "\n";
}

}  // namespace rhythm_content
