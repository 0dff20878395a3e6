// UISongInfo: the song line of the result scene: title and artist of the song played in the player's
// language, "BPM {0}", the chart type and the level.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UISongInfo final : public engine::Component {
public:
    engine::GameObject* title = nullptr;
    engine::GameObject* artist = nullptr;
    engine::GameObject* bpm = nullptr;
    engine::GameObject* stepType = nullptr;
    engine::GameObject* level = nullptr;

    // Fills the labels from the game state's result record and the song table.
    void Refresh();

    void Start() override { Refresh(); }

    static void DescribeFields(engine::FieldList<UISongInfo>& f) {
        f.Add("title", &UISongInfo::title);
        f.Add("artist", &UISongInfo::artist);
        f.Add("bpm", &UISongInfo::bpm);
        f.Add("stepType", &UISongInfo::stepType);
        f.Add("level", &UISongInfo::level);
        f.Method("Refresh", &UISongInfo::Refresh);
    }
};

}  // namespace app
