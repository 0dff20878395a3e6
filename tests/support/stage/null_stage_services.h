// The game as a stage test sees it when it cares about none of it: the chosen song and play settings
// in memory, every string its own key, and loads, scene changes and popups that do nothing (a load's
// callback never runs). Tests derive from it and override what they watch.
#pragma once

#include "chart/memory_preference_store.h"
#include "stage/stage_services.h"

namespace test {

class NullStageServices : public stage::StageServices {
public:
    const Data::PlaySong& PlaySong() const override { return song; }
    Data::PlaySetting& PlaySetting() override { return setting; }
    std::string SongTempo(const std::string&) const override { return ""; }
    std::optional<int32_t> CheerEffectValue(int32_t, int32_t) const override { return std::nullopt; }
    std::string GetString(const std::string& key) const override { return key; }
    void LoadTemplate(const std::string&, const std::string&, std::function<void(const engine::Template*)>) override {}
    void LoadChartBundle(const std::string&,
                         std::function<void(std::optional<std::vector<stage::ChartAsset>>)>) override {}
    engine::SharedClip LoadClip(const std::string&, const std::string&) override { return nullptr; }
    void ChangeScene(stage::SceneStep) override {}
    void SetSideOB(bool) override {}
    void SetLoadingEnd(std::function<void()>) override {}
    void SetPortraitOrientation(bool) override {}
    engine::Routine SendPlayEnd(stage::StageResult, std::function<void(const stage::StageAnswer&)>) override {
        co_return;
    }
    void OpenErrorPopup(const std::string&, std::function<void()>) override {}
    void QuitGame() override {}

    Utility::MemoryPreferenceStore store;
    Data::PlaySetting setting{store};
    Data::PlaySong song;
};

}  // namespace test
