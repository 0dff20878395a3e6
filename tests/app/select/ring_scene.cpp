// The ring in a headless host with a fake screen round it.
#include "tests/app/select/ring_scene.h"

#include "app/select/select_components.h"
#include "content/db_mgr.h"
#include "engine/input/input_event.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/ui_components.h"
#include "online/game/game_mgr.h"
#include "tests/app/select/sample_songs.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_ASSETS_DIR
#error "RHYTHM_ASSETS_DIR names the assets folder"
#endif

namespace app::test {

RingScene::RingScene(RingSceneOptions options) : options_(std::move(options)) {
    // The song table is shared by the whole process, so it is released first to keep an earlier
    // scene's songs out of this one.
    content::DBMgr::Release();
    content::DBMgr::Ins().SongTable = select::test::SampleTable();
    content::DBMgr::Ins().mStringTable.Set("You have not songlist.", "No songs here");

    // The templates name their components, so the engine's and the selection screen's types are
    // registered before a template is built. The registry is declared ahead of the host in the
    // class and so is destroyed after it.
    registry_ = std::make_unique<engine::ComponentRegistry>();
    engine::RegisterEngineComponents(*registry_);
    RegisterSelectComponents(*registry_);
    auto created = ::test::MakeTemplateHost(options_.width, options_.height, *registry_);
    // A constructor cannot return an error, so a failed set-up step throws and the test that made
    // the scene fails with the message.
    if (!created.ok()) throw std::runtime_error(created.error().message);
    host_ = std::move(*created);
    host_->background = {0, 0, 0, 1};
    if (options_.prepare) options_.prepare(*host_);

    // The unlocked songs, channel and last song are set before the ring is made, because it opens
    // with the last song in front. This object is not under the screen's root, so the destructor
    // removes it separately.
    auto* game = &::test::AddGameState(host_->world());
    holder_ = &game->gameObject();
    game->MyUnlockSongList = options_.unlocked;
    game->PlaySongInfo.Channel = 0;
    game->PlaySongInfo.Index = options_.lastSong;

    // The selection screen's part: the event system, a focus group that is no popup, the UI camera.
    root_ = host_->world().CreateObject("Screen");
    root_->AddComponent<engine::UiEventSystem>();
    // A modal group counts as a popup, and the ring ignores keys and drags while one is up.
    root_->AddComponent<engine::UiFocusGroup>()->modal = false;
    engine::GameObject* camera = host_->world().CreateObject("UICamera", root_);
    camera->transform().set_localPosition({0, 0, -100});
    auto* ui = camera->AddComponent<engine::Camera>();
    ui->design_height = 1080;
    ui->design_min_width = 1080;
    // The cards are seen through the ring's own camera, so this one is limited to the UI layer.
    ui->culling_mask = engine::Layers::GetMask({"UI"});

    // The holder below refers to this template by the name "Ring", so it has to be added before
    // the holder is instantiated.
    const auto added = host_->templates().AddFile("Ring", std::string(RHYTHM_ASSETS_DIR) + "/templates/select/Ring.json");
    if (!added.ok()) throw std::runtime_error(added.error().message);
    // Nested the way the selection screen's own template holds it.
    const auto screen = host_->templates().Add("RingHolder", R"({ "name": "Select", "children": [ { "template": "Ring" } ] })");
    if (!screen.ok()) throw std::runtime_error(screen.error().message);
    auto made = host_->templates().Find("RingHolder")->Instantiate(host_->world(), root_);
    if (!made.ok()) throw std::runtime_error(made.error().message);
    engine::GameObject* ring = (*made)->Find("Ring");
    if (!ring) throw std::runtime_error("the holder has no Ring");
    ring_ = ring->GetComponent<Scroll_MusicSelect>();
    ring_->host = &screen_;
    ring_->cardFiles = [this](const DB::Song& song) {
        // The set is read again at each call, so a test can insert a song through downloaded() and
        // the card sees it when it next looks at its lock. One answer fills both fields.
        const bool has = options_.downloaded.count(song.ID) > 0;
        return select::CardFiles{has, has};
    };
    connections_.emplace_back(ring_->onChangeSongInfo.Connect([this](int at, int count, std::string song) {
        songEvents.push_back(std::to_string(at) + "/" + std::to_string(count) + "/" + song);
    }));
    connections_.emplace_back(ring_->onFinishMove.Connect([this] { ++finishMoves; }));
    connections_.emplace_back(ring_->onSelectChangeLevel.Connect([this](int level) { levelEvents.push_back(level); }));
    connections_.emplace_back(ring_->onSelectChangeChannel.Connect([this](int c) { channelEvents.push_back(c); }));
    // The host, the file check and the connections are in place before these frames, so the ring's
    // first song event, such as "0/5/free2", is recorded too.
    host_->RunFrames(2);
}

RingScene::~RingScene() {
    // Disconnecting first keeps anything raised during the teardown out of the recorded events.
    connections_.clear();
    if (host_) {
        host_->world().Destroy(root_);
        host_->world().Destroy(holder_);
        // This frame runs after both Destroy calls while the host, the fake screen and the song
        // table still exist, for whatever the objects do on their way out.
        host_->RunFrames(1);
        host_.reset();
    }
    // Released last, once the ring that reads the songs is gone.
    content::DBMgr::Release();
}

const engine::Camera& RingScene::ringCamera() const {
    return *ring_->ringCamera->GetComponent<engine::Camera>();
}

// Found by the name given in the constructor, so the two must change together.
const engine::Camera& RingScene::uiCamera() const { return *root_->Find("UICamera")->GetComponent<engine::Camera>(); }

engine::Vec2 RingScene::OnRing(const engine::GameObject& object) const {
    const engine::Vec3 s = ringCamera().WorldToScreen(object.transform().position());
    // Without the depth, the point does not tell whether the object is in view or hidden behind
    // another card.
    return {s.x, s.y};
}

engine::Vec2 RingScene::OnUi(const engine::GameObject& object) const {
    const engine::Vec3 s = uiCamera().WorldToScreen(object.transform().position());
    return {s.x, s.y};
}

engine::Vec2 RingScene::Centre() const {
    return {static_cast<float>(options_.width) / 2, static_cast<float>(options_.height) / 2};
}

void RingScene::Touch(engine::InputEventType type, engine::Vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.time = host_->now();
    // The fixed id joins the press, moves and release into one finger's touch.
    e.touch_id = 7;
    e.position = at;
    host_->QueueInput(e);
    // One frame per event makes the ring see the steps one after another instead of all at once.
    host_->RunFrames(1);
}

void RingScene::Tap(engine::Vec2 at) {
    Touch(engine::InputEventType::kTouchDown, at);
    Touch(engine::InputEventType::kTouchUp, at);
}

// A dx of -300 in 15 steps moves 20 pixels a frame and takes 17 frames with the press and release.
// With 0 steps the loop is skipped and this becomes a tap.
void RingScene::Drag(engine::Vec2 from, float dx, int steps) {
    Touch(engine::InputEventType::kTouchDown, from);
    engine::Vec2 at = from;
    for (int i = 0; i < steps; ++i) {
        at.x += dx / static_cast<float>(steps);
        Touch(engine::InputEventType::kTouchMove, at);
    }
    Touch(engine::InputEventType::kTouchUp, at);
}

void RingScene::Key(int key) {
    engine::InputEvent e;
    e.type = engine::InputEventType::kKeyDown;
    e.time = host_->now();
    e.key = key;
    host_->QueueInput(e);
    host_->RunFrames(1);
    // The same event is sent again as the release, with a fresh time because a frame has passed.
    e.type = engine::InputEventType::kKeyUp;
    e.time = host_->now();
    host_->QueueInput(e);
    host_->RunFrames(1);
}

bool RingScene::Settle(double seconds) {
    // Key, Tap and Drag have already run their frames, so a ring they set turning is moving by the
    // first check. Input still waiting in the queue would let a resting ring pass at once.
    return host_->RunUntil([this] { return !ring_->IsMoving(); }, seconds);
}

}  // namespace app::test
