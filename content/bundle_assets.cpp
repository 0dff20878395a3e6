// Messages name the bundle and the asset, whichever layer found the fault.
#include "content/bundle_assets.h"

#include <cstddef>
#include <span>

#include "engine/audio/clip_decoder.h"
#include "engine/codec/md5.h"
#include "engine/io/atomic_file.h"

namespace content {

engine::Result<std::shared_ptr<engine::AudioClip>> LoadAudioClip(const AssetBundle& bundle, const std::string& name) {
    auto bytes = bundle.LoadBytes(name, AssetKind::AudioClip);
    if (!bytes) return bytes.error();
    const std::span<const std::byte> data(reinterpret_cast<const std::byte*>(bytes->data()), bytes->size());
    auto clip = engine::DecodeAudioMemory(data, name, bundle.sourceName() + "/" + name);
    if (!clip) return engine::Error{clip.message()};
    return *clip;
}

engine::Result<engine::Template> LoadTemplate(const AssetBundle& bundle, const std::string& name,
                                              const engine::ComponentRegistry& registry,
                                              const engine::TemplateLibrary* library) {
    auto text = bundle.LoadText(name, AssetKind::Template);
    if (!text) return text.error();
    auto parsed = engine::Template::Parse(*text, name, registry, library);
    if (!parsed) return engine::Error{bundle.sourceName() + "/" + name + ": " + parsed.error().message};
    return std::move(*parsed);
}

engine::Status RegisterFont(const AssetBundle& bundle, const std::string& name, engine::FontLibrary& fonts,
                            const std::filesystem::path& cacheFolder) {
    auto bytes = bundle.LoadBytes(name, AssetKind::Font);
    if (!bytes) return bytes.error();
    // Named by content, never by the asset's name: a name from a bundle never becomes a path.
    const std::filesystem::path file = cacheFolder / (engine::Md5Hex(*bytes) + ".font");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::filesystem::create_directories(cacheFolder, ec);
        if (auto w = engine::WriteFileAtomically(file, *bytes, 0644); !w) return w.error();
    }
    fonts.Register(name, file.string());
    return {};
}

}  // namespace content
