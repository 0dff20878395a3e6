// Loading the chosen chart: from the song's chart bundle (the stage's way), or directly from a file or
// bytes.
#include <functional>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "stage/player/new_kv_player_script.h"
#include "stage/player/step_asset_name.h"

namespace stage {

namespace {
// The bundle's answer, shared by the request's callback and the routine that waits for it: the answer
// may come after the routine (and the component) is gone.
struct BundleAnswer {
    bool done = false;
    std::optional<std::vector<ChartAsset>> assets;

    // Made outside the routine: lambdas written inside a coroutine are a weak spot of some compilers.
    static std::function<void(std::optional<std::vector<ChartAsset>>)> Receiver(std::shared_ptr<BundleAnswer> a) {
        return [a](std::optional<std::vector<ChartAsset>> received) {
            a->assets = std::move(received);
            a->done = true;
        };
    }
    static std::function<bool()> Arrived(std::shared_ptr<BundleAnswer> a) {
        return [a] { return a->done; };
    }
};
}  // namespace

void NewKVPlayerScript::FixRandomSeed() {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    m_player.SetRandomSeed(seed);
}

engine::Routine NewKVPlayerScript::LoadStep() {
    IsLoadStepSuccess_ = false;
    StageServices* services = StageServices::Ins();
    if (!services) {
        engine::LogError("NewKVPlayerScript: no game services to load the chart from");
        co_return;
    }
    m_player.set_msCustomGap(services->PlaySetting().Timing());

    auto answer = std::make_shared<BundleAnswer>();
    const engine::Liveness::Watcher life = liveness_.watch();
    services->LoadChartBundle(services->PlaySong().Index, BundleAnswer::Receiver(answer));
    co_await engine::WaitUntil(BundleAnswer::Arrived(answer));
    if (!life.alive()) co_return;
    LoadedStepBundle(answer->assets);
}

void NewKVPlayerScript::LoadedStepBundle(const std::optional<std::vector<ChartAsset>>& assets) {
    IsLoadStepSuccess_ = false;
    // A chart of an earlier load must not pass for this one.
    m_player.Unload();
    stepName.clear();
    StageServices* services = StageServices::Ins();
    const Data::PlaySong song = services ? services->PlaySong() : Data::PlaySong{};
    if (!assets) {
        engine::LogError("NewKVPlayerScript: no chart bundle for song \"" + song.Index + "\"");
    } else {
        FixRandomSeed();
        for (const ChartAsset& asset : *assets) {
            const auto fileName = StepAssetName::Match(asset.name, song.Level, song.IsDoubleLevel());
            if (!fileName) continue;
            if (m_player.Load(std::span<const uint8_t>(asset.bytes))) {
                IsLoadStepSuccess_ = true;
                stepName = *fileName;
                break;
            }
            engine::LogError("NewKVPlayerScript: chart \"" + asset.name + "\" of song \"" + song.Index +
                             "\": " + m_player.LoadError().Describe());
        }
        if (!IsLoadStepSuccess_)
            engine::LogError("NewKVPlayerScript: song \"" + song.Index + "\" has no loadable " +
                             (song.IsDoubleLevel() ? "double" : "single") + " chart of level " +
                             std::to_string(song.Level));
    }
    // Nothing is built without a chart: the stage manager refuses to start.
    if (!IsLoadStepSuccess_) return;
    if (services && services->PlaySetting().Function.Is(Data::PlaySetting::kFunctionRandom)) m_player.Randomize();
    // The divisions are drawn first (InitData, from this load's seed), so the note field is built from
    // the divisions the timeline judges.
    InitData();
    CreateNote();
}

bool NewKVPlayerScript::LoadStep(const std::string& path) {
    FixRandomSeed();
    return m_player.Load(path);
}

bool NewKVPlayerScript::LoadStep(std::span<const uint8_t> bytes) {
    FixRandomSeed();
    return m_player.Load(bytes);
}

bool NewKVPlayerScript::LoadUserStep(const std::string& path) {
    FixRandomSeed();
    return m_player.LoadUserStep(path);
}

}  // namespace stage
