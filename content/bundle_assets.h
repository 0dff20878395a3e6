// Typed reads of a bundle's assets on top of its bytes: an audio clip (decoded by the engine's audio
// layer) and a template (parsed by the engine's scene layer). Pictures and fonts still come as bytes
// (AssetBundle::LoadBytes with AssetKind::Texture or AssetKind::Font).
#pragma once

#include <memory>
#include <string>

#include "content/asset_bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"
#include "engine/scene/template.h"

namespace content {

// The clip named `name` (".ogg", ".wav" or ".flac" entry), decoded.
engine::Result<std::shared_ptr<engine::AudioClip>> LoadAudioClip(const AssetBundle& bundle, const std::string& name);
// The template named `name` (".json" entry), parsed with the given component registry.
engine::Result<engine::Template> LoadTemplate(const AssetBundle& bundle, const std::string& name,
                                              const engine::ComponentRegistry& registry,
                                              const engine::TemplateLibrary* library = nullptr);

}  // namespace content
