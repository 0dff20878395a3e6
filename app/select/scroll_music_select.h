// Scroll_MusicSelect: the song ring of the selection screen. It holds the ring's state (SongRing), turns
// the pivot with it, keeps the 24 cards filled with the songs around the front, scales and faces the
// cards by their distance from the front point, and runs the channel and level panels. The screen sets
// `host` before Start and listens to the signals; without a host no popup opens and no picture loads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/select/card_lock.h"
#include "app/select/ring_host.h"
#include "app/select/song_ring.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class UiFocusGroup;
}

namespace app {

class ScrollItem_MusicSelect;
class ScrollSound;
class UIChangeMusicChannel;
class UIChangeMusicLevel;
class UIDragEvent;

class Scroll_MusicSelect final : public engine::Component, public engine::SingleInstance<Scroll_MusicSelect> {
public:
    using CHANNEL = select::CHANNEL;

    // Scene objects.
    engine::GameObject* mainObject = nullptr;          // the pivot; the cards are its children
    engine::GameObject* target = nullptr;              // the front point of the ring
    engine::GameObject* itemList = nullptr;            // the one card of the scene; cloned to listCount
    engine::GameObject* scrollEventTrigger = nullptr;  // the UIDragEvent
    engine::GameObject* scrollSound = nullptr;         // the ScrollSound
    engine::GameObject* channelList = nullptr;         // parent of the UIChangeMusicChannel buttons
    engine::GameObject* levelList = nullptr;           // parent of the UIChangeMusicLevel buttons (the grid)
    engine::GameObject* currentChannelIcon = nullptr;  // sprite of the current channel (a button opens the panel)
    engine::GameObject* currentLevelIcon = nullptr;
    engine::GameObject* channelPanel = nullptr;        // slide panels: open at x 0, closed at x closedX
    engine::GameObject* levelPanel = nullptr;
    engine::GameObject* SelectVP = nullptr;            // the highlight over the front card at rest
    engine::GameObject* emptyState = nullptr;          // shown when the channel and level list nothing
    engine::GameObject* ringCamera = nullptr;

    float dis = select::RingLayout::kDefaultRadius;
    int listCount = select::RingLayout::kDefaultCards;
    // The card job's unit of distance from the front point, in world units; 0: the x distance between
    // the front card and its neighbour.
    float cardUnit = 0;
    float closedX = -2000;    // a panel at x ≤ −450 counts as closed
    float panelSlideTime = 0.2f;
    int levelColumns = 8;
    engine::Vec2 levelCell{112, 58};

    RingHost* host = nullptr;
    // The two file facts of a song's lock (music bundle present, download recorded); unset: read from
    // the data folder and the download list.
    std::function<select::CardFiles(const DB::Song&)> cardFiles;

    engine::Signal<> onStartMove, onFinishMove;
    engine::Signal<int, int, std::string> onChangeSongInfo;  // list index, count, song index
    engine::Signal<int> onSelectChangeChannel, onSelectChangeLevel;
    engine::Signal<int, int> updateSongInfo;                 // list index, count

    // Filters; a change to the current value (or during a channel change) does nothing.
    void SetChangeChannel(CHANNEL channel);
    void SetChangeLevel(int level);
    // Turns the ring to bring card `index` to the front.
    void SetSelect(int index);
    // Turns back to the front card (the start popup opens).
    void StopMoveScroll();
    // Every card looks at its song's lock again (after an unlock or a download).
    void UpdateLock();
    void OnClick_ChannelList();
    void OnClick_LevelList();
    // Events of a ring open/close animation, when the scene has one: the cards refilled once closed;
    // once open, every card back under the pivot at its place and scale of the start.
    void FinishCloseAni();
    void FinishOpenAni();
    bool IsChannelPanelOpen() const;
    bool IsLevelPanelOpen() const;

    ScrollItem_MusicSelect* CurrentItemList() const;
    int MaxSongListCount() const { return ring_.MaxSongListCount(); }
    CHANNEL CurrentChannel() const { return ring_.CurrentChannel(); }
    int CurrentLevel() const { return ring_.CurrentLevel(); }
    int CurrentListIndex() const { return ring_.FrontCard(); }
    const select::SongRing& Ring() const { return ring_; }
    const std::vector<ScrollItem_MusicSelect*>& Items() const { return items_; }
    bool IsMoving() const { return ring_.Motion().IsMoving(); }
    // How many songs a channel would list (its button refuses a channel with none).
    int ChannelSongCount(CHANNEL channel) const { return ring_.ChannelSongCount(channel); }
    // A drag started since the last press: the release is not a tap on a card.
    bool DraggedThisPress() const;

    // What a card shows of `song`'s lock now.
    select::CardLock EvaluateLock(const std::string& songIndex, const DB::Song& song) const;
    bool Korean() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<Scroll_MusicSelect>& f);

private:
    void BuildCards();
    void FindButtons();
    void AfterLevelChange();
    void ShowFilters();
    void ShowLevelButtons();
    void RefreshCards();
    void CardJob();
    void ReadKeys();
    void Rest();
    void ShowHighlight(bool shown);
    void SlidePanel(engine::GameObject* panel, engine::GameObject* icon, bool open);
    void RaiseSongInfo();
    void CheckFront();
    void StepPanels(float dt);

    select::SongRing ring_;
    select::UnlockedSongs noUnlocked_;
    std::vector<ScrollItem_MusicSelect*> items_;
    struct Origin {
        engine::Vec3 position, scale;
    };
    std::vector<Origin> origin_;
    std::vector<UIChangeMusicChannel*> channelButtons_;
    std::vector<UIChangeMusicLevel*> levelButtons_;
    UIDragEvent* drag_ = nullptr;
    ScrollSound* sound_ = nullptr;
    engine::UiFocusGroup* keys_ = nullptr;
    int shownFront_ = 0;
    bool isChangeChannelAni_ = false;
    bool started_ = false;
    bool channelOpen_ = false;
    bool levelOpen_ = false;
    std::vector<engine::ScopedConnection> connections_;
};

}  // namespace app
