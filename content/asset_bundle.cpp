// Bundles are read through libzip (engine codec); lookups walk the entry list, which is short.
#include "content/asset_bundle.h"

#include <initializer_list>

namespace content {
namespace {

// Only a dot after the last slash starts an extension: "a.b/s12" stays whole, "a/s12.bytes" gives
// "a/s12", and "x.tar.gz" loses just ".gz".
std::string WithoutExtension(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// Keeps the dot in the result. Comparing lengths is enough because the stem is always a leading
// part of the name.
std::string Extension(const std::string& name) {
    const std::string stem = WithoutExtension(name);
    return stem.size() == name.size() ? std::string() : name.substr(stem.size());
}

// The comparison is case-sensitive, so ".PNG" is no Texture. A ".json" entry passes as both
// TextAsset and Template, and an entry without an extension as TextAsset.
bool OfKind(const std::string& name, AssetKind kind) {
    const std::string ext = Extension(name);
    auto any = [&](std::initializer_list<const char*> list) {
        for (const char* e : list)
            if (ext == e) return true;
        return false;
    };
    switch (kind) {
    case AssetKind::Any: return true;
    case AssetKind::TextAsset: return any({"", ".bytes", ".txt", ".json"});
    case AssetKind::Texture: return any({".png"});
    case AssetKind::AudioClip: return any({".ogg", ".wav", ".flac"});
    case AssetKind::Template: return any({".json"});
    case AssetKind::Font: return any({".ttf", ".otf"});
    }
    return false;
}

}  // namespace

engine::Result<Bundle> AssetBundle::Open(const std::filesystem::path& path, std::string name) {
    auto archive = engine::ZipArchive::Open(path);
    if (!archive) return engine::Error{archive.error().message};
    // The constructor is private, so make_shared could not reach it; the new object goes straight
    // into its shared pointer.
    return Bundle(new AssetBundle(std::move(*archive), std::move(name)));
}

engine::Result<Bundle> AssetBundle::OpenBytes(std::span<const std::uint8_t> bytes, std::string sourceName, std::string name) {
    auto archive = engine::ZipArchive::OpenBytes(bytes, std::move(sourceName));
    if (!archive) return engine::Error{archive.error().message};
    return Bundle(new AssetBundle(std::move(*archive), std::move(name)));
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : archive_.Entries())
        if (!entry.directory) names.push_back(entry.name);
    return names;
}

// An exact entry name wins wherever it stands in the list; otherwise the first entry whose stem
// matches is taken. With "s12.png" before "s12.ogg", "s12" gives the picture for Any and the clip
// for AudioClip. The pointer returned refers to the archive's own entry, not to a copy.
const engine::ZipEntry* AssetBundle::Find(const std::string& assetName, AssetKind kind) const {
    const engine::ZipEntry* stem = nullptr;
    for (const auto& entry : archive_.Entries()) {
        if (entry.directory || !OfKind(entry.name, kind)) continue;
        if (entry.name == assetName) return &entry;
        if (!stem && WithoutExtension(entry.name) == assetName) stem = &entry;
    }
    return stem;
}

engine::Result<std::vector<std::uint8_t>> AssetBundle::LoadBytes(const std::string& assetName, AssetKind kind) const {
    // Unload only sets a flag, and this is where it takes effect. Contains and GetAllAssetNames do
    // not look at it and still answer afterwards.
    if (unloaded_) return engine::Error{sourceName() + ": the bundle was unloaded"};
    const engine::ZipEntry* entry = Find(assetName, kind);
    if (!entry) return engine::Error{sourceName() + ": no asset named \"" + assetName + "\""};
    return archive_.Read(*entry, kMaxAssetBytes);
}

// Bytes become characters one for one: no encoding check, no line-end change, and zero bytes are
// kept.
engine::Result<std::string> AssetBundle::LoadText(const std::string& assetName, AssetKind kind) const {
    auto bytes = LoadBytes(assetName, kind);
    if (!bytes) return engine::Error{bytes.error().message};
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace content
