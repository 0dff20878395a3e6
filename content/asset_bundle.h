// An opened asset bundle: a zip archive whose entries are the assets. An asset is found by its entry
// name or by that name without its extension ("s12.bytes" answers to "s12" too), case as stored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/codec/zip_archive.h"

namespace content {

// What an asset is read as; a song's bundle holds a picture and a clip of the same name, told apart by
// the entry's extension.
enum class AssetKind { Any, TextAsset, Texture, AudioClip, Template, Font };

class AssetBundle {
public:
    // Whatever an archive claims, one asset is never read past this.
    static constexpr std::uint64_t kMaxAssetBytes = 512ull << 20;

    static engine::Result<std::shared_ptr<AssetBundle>> Open(const std::filesystem::path& path, std::string name);
    static engine::Result<std::shared_ptr<AssetBundle>> OpenBytes(std::span<const std::uint8_t> bytes,
                                                                   std::string sourceName, std::string name);

    // The bundle's own name (the name it was opened under).
    const std::string& name() const { return name_; }
    const std::string& sourceName() const { return archive_.sourceName(); }

    // Entry names as stored, folders left out.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName, AssetKind kind = AssetKind::Any) const {
        return Find(assetName, kind) != nullptr;
    }

    engine::Result<std::vector<std::uint8_t>> LoadBytes(const std::string& assetName, AssetKind kind = AssetKind::Any) const;
    engine::Result<std::string> LoadText(const std::string& assetName, AssetKind kind = AssetKind::Any) const;

    // Releases the bundle and what was loaded from it; later loads fail.
    void Unload() { unloaded_ = true; }
    bool unloaded() const { return unloaded_; }

private:
    AssetBundle(engine::ZipArchive archive, std::string name) : archive_(std::move(archive)), name_(std::move(name)) {}
    const engine::ZipEntry* Find(const std::string& assetName, AssetKind kind) const;

    engine::ZipArchive archive_;
    std::string name_;
    bool unloaded_ = false;
};

using Bundle = std::shared_ptr<AssetBundle>;

}  // namespace content
