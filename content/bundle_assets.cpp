// Messages name the bundle and the asset, whichever layer found the fault.
#include "content/bundle_assets.h"

#include <SDL_image.h>

#include <cstddef>
#include <cstring>
#include <span>

#include "engine/audio/clip_decoder.h"
#include "engine/codec/md5.h"
#include "engine/io/atomic_file.h"

namespace content {

// Fetches an asset's bytes or text from a bundle by name and kind, hands them to the engine's
// decoder or parser, and returns the first error met. LoadTexture builds on LoadImage, and
// RegisterFont is the one reader here that writes to disk.
engine::Result<std::shared_ptr<engine::AudioClip>> LoadAudioClip(const AssetBundle& bundle, const std::string& name) {
    auto bytes = bundle.LoadBytes(name, AssetKind::AudioClip);
    if (!bytes) return bytes.error();
    const std::span<const std::byte> data(reinterpret_cast<const std::byte*>(bytes->data()), bytes->size());
    auto clip = engine::DecodeAudioMemory(data, name, bundle.sourceName() + "/" + name);
    if (!clip) return clip.error();
    return *clip;
}

engine::Result<engine::Template> LoadTemplate(const AssetBundle& bundle, const std::string& name,
                                              const engine::ComponentRegistry& registry,
                                              const engine::TemplateLibrary* library) {
    auto text = bundle.LoadText(name, AssetKind::Template);
    if (!text) return text.error();
    auto parsed = engine::Template::Parse(*text, name, registry, library);
    // The parser is given only the asset's name, so the bundle is put in front of its message
    // here.
    if (!parsed) return engine::Error{bundle.sourceName() + "/" + name + ": " + parsed.error().message};
    return std::move(*parsed);
}

// The engine reads pictures from files only; this is its file reader's conversion on bytes in memory.
engine::Result<engine::Image> LoadImage(const AssetBundle& bundle, const std::string& name) {
    auto bytes = bundle.LoadBytes(name, AssetKind::Texture);
    if (!bytes) return bytes.error();
    const std::string where = bundle.sourceName() + "/" + name;
    // SDL takes the size as an int, so a larger buffer would not survive the cast below.
    if (bytes->size() > static_cast<std::size_t>(INT32_MAX)) return engine::Error{where + ": too large a picture"};
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes IMG_Load_RW close the stream, on failure too, so it is not closed here. The
    // stream reads straight from bytes, which must stay alive until this call returns.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) return engine::Error{where + ": cannot read the picture: " + IMG_GetError()};
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // R, G, B, A, the order image.rgba holds.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // The conversion makes a new surface, so the loaded one is freed before the check and neither
    // outcome leaks it.
    SDL_FreeSurface(loaded);
    if (!rgba) return engine::Error{where + ": " + SDL_GetError()};
    engine::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    // Widened before multiplying: 30000 by 30000 pixels need 3,600,000,000 bytes, more than an int
    // can hold.
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    // Copied row by row because a surface row may be padded, while the image is packed. With a
    // width of 3 and a pitch of 16, row 2 is read at byte 32 and written at byte 24.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

engine::Result<engine::TexturePtr> LoadTexture(const AssetBundle& bundle, const std::string& name, engine::RenderDevice& device) {
    auto image = LoadImage(bundle, name);
    if (!image) return image.error();
    return device.CreateTexture(*image);
}

engine::Status RegisterFont(const AssetBundle& bundle, const std::string& name, engine::FontLibrary& fonts,
                            const std::filesystem::path& cacheFolder) {
    auto bytes = bundle.LoadBytes(name, AssetKind::Font);
    if (!bytes) return bytes.error();
    // Named by content, never by the asset's name: a name from a bundle never becomes a path.
    const std::filesystem::path file = cacheFolder / (engine::Md5Hex(*bytes) + ".font");
    std::error_code ec;
    // A file of this name was written whole from the same content, so its existence is enough. Two
    // fonts with equal bytes share one file but are registered under their own names.
    if (!std::filesystem::exists(file, ec)) {
        std::filesystem::create_directories(cacheFolder, ec);
        if (auto w = engine::WriteFileAtomically(file, *bytes, 0644); !w) return w.error();
    }
    fonts.Register(name, file.string());
    return {};
}

}  // namespace content
