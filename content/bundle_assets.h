// Typed reads of a bundle's assets on top of its bytes: an audio clip (decoded by the engine's audio
// layer), a template (parsed by the engine's scene layer), a picture (decoded, then made a texture by
// a render device) and a font (handed to the engine's font library).
#pragma once

#include <memory>
#include <string>

#include "content/asset_bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"
#include "engine/render/font_library.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/scene/template.h"

namespace content {

// The clip named `name` (".ogg", ".wav" or ".flac" entry), decoded.
engine::Result<std::shared_ptr<engine::AudioClip>> LoadAudioClip(const AssetBundle& bundle, const std::string& name);
// The template named `name` (".json" entry), parsed with the given component registry.
engine::Result<engine::Template> LoadTemplate(const AssetBundle& bundle, const std::string& name,
                                              const engine::ComponentRegistry& registry,
                                              const engine::TemplateLibrary* library = nullptr);

// The picture named `name` (".png" entry) as RGBA pixels, and as a texture of `device`.
engine::Result<engine::Image> LoadImage(const AssetBundle& bundle, const std::string& name);
engine::Result<engine::TexturePtr> LoadTexture(const AssetBundle& bundle, const std::string& name,
                                               engine::RenderDevice& device);

// Makes the font `name` (".ttf" or ".otf" entry) known to `fonts` under that name. The font library
// opens fonts from files, so the bytes are kept in `cacheFolder` under their MD5 (written once,
// atomically) and registered from there.
engine::Status RegisterFont(const AssetBundle& bundle, const std::string& name, engine::FontLibrary& fonts,
                            const std::filesystem::path& cacheFolder);

}  // namespace content
