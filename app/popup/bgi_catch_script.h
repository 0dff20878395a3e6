// BGICatchScript: a picture that shows the song of the current play. When it is created it opens the
// song's picture bundle (music bundle kind V) in the background and shows the texture named by the
// song index; with no song or no bundle the picture is cleared.
#pragma once

#include <string>

#include "content/asset_bundle.h"
#include "engine/core/liveness.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class BGICatchScript : public engine::Component {
public:
    engine::GameObject* mBGTexture = nullptr;  // the picture's SpriteRenderer; default this object's

    // The song index whose picture is shown once its bundle has opened; empty before that or without one.
    const std::string& shownSong() const { return shownSong_; }

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<BGICatchScript>& f) { f.Add("mBGTexture", &BGICatchScript::mBGTexture); }

private:
    void Show(const std::string& songIndex, const content::Bundle& bundle);
    void Clear();

    std::string shownSong_;
    engine::Liveness liveness_;
};

}  // namespace app
