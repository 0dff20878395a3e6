// The song ring wired to its scene objects.
#include "app/select/scroll_music_select.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/select/music_bundle_file.h"
#include "app/select/scroll_item_music_select.h"
#include "app/select/scroll_sound.h"
#include "app/select/ui_change_music_channel.h"
#include "app/select/ui_change_music_level.h"
#include "app/select/ui_drag_event.h"
#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "online/game/game_mgr.h"
#include "stage/sound_mgr.h"

namespace app {

namespace {

// Connects the ring's rules, held in ring_, to scene objects, input, music and the host screen.
// Start builds the cards, starts ring_ with the song table and connects the input. Each frame
// Update reads keys, steps the motion and reports a new front card or the end of a turn;
// LateUpdate then turns mainObject, gives the cards their songs and scales them by position. A
// channel or level change goes to ring_ first, and only if it accepts do the signals, icons and
// cards follow. The host's CurrentInfo is kept in step with the channel and the front song.
constexpr float kClosedPanelX = -450;

void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetSprite(engine::GameObject* object, const std::string& name) {
    if (auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->set_sprite(name);
}

// Used when the ring starts to turn; a change of channel or level cuts the music with StopMusic
// instead.
void FadeOutMusic() {
    if (auto* sound = stage::SoundMgr::Ins()) sound->FadeOutMusicSound();
}

void StopMusic() {
    if (auto* sound = stage::SoundMgr::Ins()) sound->StopMusicSound();
}

}  // namespace

void Scroll_MusicSelect::DescribeFields(engine::FieldList<Scroll_MusicSelect>& f) {
    f.Add("mainObject", &Scroll_MusicSelect::mainObject);
    f.Add("target", &Scroll_MusicSelect::target);
    f.Add("itemList", &Scroll_MusicSelect::itemList);
    f.Add("scrollEventTrigger", &Scroll_MusicSelect::scrollEventTrigger);
    f.Add("scrollSound", &Scroll_MusicSelect::scrollSound);
    f.Add("channelList", &Scroll_MusicSelect::channelList);
    f.Add("levelList", &Scroll_MusicSelect::levelList);
    f.Add("currentChannelIcon", &Scroll_MusicSelect::currentChannelIcon);
    f.Add("currentLevelIcon", &Scroll_MusicSelect::currentLevelIcon);
    f.Add("channelPanel", &Scroll_MusicSelect::channelPanel);
    f.Add("levelPanel", &Scroll_MusicSelect::levelPanel);
    f.Add("SelectVP", &Scroll_MusicSelect::SelectVP);
    f.Add("emptyState", &Scroll_MusicSelect::emptyState);
    f.Add("ringCamera", &Scroll_MusicSelect::ringCamera);
    f.Add("dis", &Scroll_MusicSelect::dis);
    f.Add("listCount", &Scroll_MusicSelect::listCount);
    f.Add("cardUnit", &Scroll_MusicSelect::cardUnit);
    f.Add("closedX", &Scroll_MusicSelect::closedX);
    f.Add("panelSlideTime", &Scroll_MusicSelect::panelSlideTime);
    f.Add("levelColumns", &Scroll_MusicSelect::levelColumns);
    f.Add("levelCell", &Scroll_MusicSelect::levelCell);
    f.Method("OnClick_ChannelList", &Scroll_MusicSelect::OnClick_ChannelList);
    f.Method("OnClick_LevelList", &Scroll_MusicSelect::OnClick_LevelList);
    f.Method("StopMoveScroll", &Scroll_MusicSelect::StopMoveScroll);
    f.Method("UpdateLock", &Scroll_MusicSelect::UpdateLock);
    f.Method("FinishCloseAni", &Scroll_MusicSelect::FinishCloseAni);
    f.Method("FinishOpenAni", &Scroll_MusicSelect::FinishOpenAni);
}

void Scroll_MusicSelect::Awake() {
    SetIns(this);
    // A ring needs at least one card (the layout refuses fewer); a template asking for thousands of
    // clones is a mistake, not a ring.
    listCount = std::clamp(listCount, 1, 360);
    // Built from the clamped count, so the layout and the loop in BuildCards agree on the number
    // of cards.
    ring_ = select::SongRing(select::RingLayout(listCount, dis));
}

void Scroll_MusicSelect::OnDestroy() {
    connections_.clear();
    onStartMove.Clear();
    onFinishMove.Clear();
    onChangeSongInfo.Clear();
    onSelectChangeChannel.Clear();
    onSelectChangeLevel.Clear();
    updateSongInfo.Clear();
    ClearIns(this);
}

void Scroll_MusicSelect::Start() {
    keys_ = gameObject().GetComponentInParent<engine::UiFocusGroup>();
    if (!keys_) {
        // Standing alone (no screen round it): a group of its own, so popups still take the keys first.
        keys_ = gameObject().AddComponent<engine::UiFocusGroup>();
        keys_->modal = false;
    }
    BuildCards();
    FindButtons();

    auto* game = online::GameMgr::Ins();
    const auto channel = game ? static_cast<CHANNEL>(game->PlaySongInfo.Channel) : CHANNEL::AllTune;
    // Without a GameMgr the ring starts on AllTune, with no unlocked songs and no remembered song.
    ring_.Start(content::DBMgr::Ins().SongTable, game ? game->MyUnlockSongList : noUnlocked_, channel,
                game ? game->PlaySongInfo.Index : std::string());
    if (auto* camera = ringCamera ? ringCamera->GetComponent<engine::Camera>() : nullptr) {
        const float width = camera->pixelRect().w;
        // While the camera has no width the starting speed of 0.1 degrees per pixel stays. By the
        // rule 80 / width, 1600 pixels give 0.05.
        if (width > 0) ring_.Motion().SetScreenWidth(width);
    }

    if (auto* drag = scrollEventTrigger ? scrollEventTrigger->GetComponent<UIDragEvent>() : nullptr) {
        // Kept for DraggedThisPress, by which a card tells the release of a drag from a tap.
        drag_ = drag;
        connections_.emplace_back(drag->onDragStart.Connect([this] {
            ShowHighlight(false);
            ring_.DragStart();
        }));
        connections_.emplace_back(drag->onDrag.Connect([this](engine::Vec2 d) {
            ring_.Drag(d.x);
            // Sent on every drag step, so the cards compare themselves with the front card again
            // while the finger is still down.
            onStartMove.Emit();
        }));
        connections_.emplace_back(drag->onDragEnd.Connect([this](engine::Vec2 d) {
            ring_.DragEnd(d.x);
            // The music plays on during the drag and fades only at the release.
            FadeOutMusic();
        }));
    }
    sound_ = scrollSound ? scrollSound->GetComponent<ScrollSound>() : nullptr;
    auto connectClick = [this](engine::GameObject* object, void (Scroll_MusicSelect::*method)()) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
            connections_.emplace_back(button->on_click.Connect([this, method] { (this->*method)(); }));
    };
    connectClick(currentChannelIcon, &Scroll_MusicSelect::OnClick_ChannelList);
    connectClick(currentLevelIcon, &Scroll_MusicSelect::OnClick_LevelList);
    // The icon is hidden while its panel is open, so a click on the panel itself has to close it.
    connectClick(channelPanel, &Scroll_MusicSelect::OnClick_ChannelList);
    connectClick(levelPanel, &Scroll_MusicSelect::OnClick_LevelList);

    if (auto* label = emptyState ? emptyState->GetComponentInChildren<engine::Label>(true) : nullptr)
        label->set_text(content::DBMgr::Ins().GetString("You have not songlist."));
    for (engine::GameObject* panel : {channelPanel, levelPanel}) {
        if (!panel) continue;
        engine::Vec3 p = panel->transform().localPosition();
        // Placed exactly on closedX, the goal of a closed panel, so StepPanels finds nothing to
        // move.
        p.x = closedX;
        panel->transform().set_localPosition(p);
    }
    Show(currentChannelIcon, true);
    Show(currentLevelIcon, true);

    if (host) {
        // Taken from ring_ after its start rather than from the request, so the host holds what
        // the ring really shows.
        host->CurrentInfo().Channel = static_cast<int>(ring_.CurrentChannel());
        if (auto index = ring_.CurrentSongIndex()) host->CurrentInfo().Index = *index;
    }
    ShowFilters();
    // Set before LateUpdate below, whose CheckFront would otherwise take the first front card for
    // a change and play the card sound.
    shownFront_ = ring_.FrontCard();
    // LateUpdate returns at once until this is set. Calling it here fills and places the cards
    // before the first signals go out.
    started_ = true;
    LateUpdate();
    if (!ring_.IsEmpty())
        onChangeSongInfo.Emit(ring_.CurrentSongListIndex(), MaxSongListCount(), *ring_.CurrentSongIndex());
    // Sent for an empty ring too, unlike the song signals around it, which need a song index to
    // read.
    onFinishMove.Emit();
    if (!ring_.IsEmpty()) updateSongInfo.Emit(ring_.CurrentSongListIndex(), MaxSongListCount());
    ShowHighlight(!ring_.IsEmpty());
}

// The object in itemList is both card 0 and the model for the others. The loops over cards run to
// items_.size(), not listCount, so a ring with fewer or no cards still works.
void Scroll_MusicSelect::BuildCards() {
    items_.clear();
    auto* first = itemList ? itemList->GetComponent<ScrollItem_MusicSelect>() : nullptr;
    if (!first) {
        engine::LogError("Scroll_MusicSelect: itemList names no ScrollItem_MusicSelect; the ring has no cards");
        return;
    }
    engine::GameObject* pivot = mainObject ? mainObject : itemList->parent();
    // Moved under the pivot before anything is cloned or placed, because the card positions are
    // local to it.
    if (itemList->parent() != pivot) itemList->SetParent(pivot);
    first->Init(*this, 0);
    items_.push_back(first);
    for (int k = 1; k < listCount; ++k) {
        auto copy = engine::CloneObject(world(), *itemList, pivot);
        if (!copy) {
            engine::LogError("Scroll_MusicSelect: card " + std::to_string(k + 1) + ": " + copy.error().message);
            // One failed clone ends the building; the ring goes on with the cards made so far.
            break;
        }
        char name[16];
        // Card k is named by k + 1, so the first clone is Item02. At most 360 cards means three
        // digits, which fit the buffer.
        std::snprintf(name, sizeof name, "Item%02d", k + 1);
        (*copy)->set_name(name);
        auto* item = (*copy)->GetComponent<ScrollItem_MusicSelect>();
        item->Init(*this, k);
        items_.push_back(item);
    }
    origin_.clear();
    for (std::size_t k = 0; k < items_.size(); ++k) {
        items_[k]->transform().set_localPosition(ring_.Layout().CardPosition(static_cast<int>(k)));
        // Remembers place and scale before CardJob starts to rescale the cards; FinishOpenAni puts
        // them back from here.
        origin_.push_back({items_[k]->transform().localPosition(), items_[k]->transform().localScale()});
    }
    if (mainObject) mainObject->transform().set_localEulerAngles({0, 0, 0});
}

void Scroll_MusicSelect::FindButtons() {
    channelButtons_.clear();
    levelButtons_.clear();
    if (channelList) channelList->GetComponentsInChildren(channelButtons_, true);
    if (levelList) levelList->GetComponentsInChildren(levelButtons_, true);
}

bool Scroll_MusicSelect::Korean() const { return content::DBMgr::Ins().languageCode() == "kr"; }

// Where the file facts come from depends on the song: cardFiles answers for all songs if it is
// set, otherwise a free song is looked up in the data folder and an unlocked paid one in the
// download list. A paid song still locked keeps the default CardFiles. Without a GameMgr no song
// counts as unlocked.
select::CardLock Scroll_MusicSelect::EvaluateLock(const std::string& songIndex, const DB::Song& song) const {
    const auto* game = online::GameMgr::Ins();
    const bool unlocked = game && game->MyUnlockSongList.count(songIndex) > 0;
    select::CardFiles files;
    if (cardFiles) {
        files = cardFiles(song);
    } else if (song.IsFree()) {
        // The index comes from the song table: a name that would leave the data folder counts as missing.
        files.musicBundleExists = MusicBundleInDataFolder(songIndex);
    } else if (unlocked) {
        files.inUnlockDownloadList = content::DBMgr::Ins().ContainsMyUnlockSongDownLoadList(songIndex);
    }
    return select::EvaluateCardLock(song, unlocked, files);
}

bool Scroll_MusicSelect::DraggedThisPress() const { return drag_ && drag_->DraggedThisPress(); }

// Null when there are no cards. The front index is wrapped to the cards that exist, which may be
// fewer than the layout's.
ScrollItem_MusicSelect* Scroll_MusicSelect::CurrentItemList() const {
    if (items_.empty()) return nullptr;
    return items_[static_cast<std::size_t>(select::WrapIndex(ring_.FrontCard(), static_cast<int>(items_.size())))];
}

void Scroll_MusicSelect::SetChangeChannel(CHANNEL channel) {
    if (isChangeChannelAni_) return;
    // The channel already shown: nothing changes, but the panel the tap came from closes.
    if (channel == ring_.CurrentChannel()) {
        if (IsChannelPanelOpen()) SlidePanel(channelPanel, currentChannelIcon, false);
        return;
    }
    // Held while the signals below go out, so a listener that asks for another channel in the
    // middle of the change is turned away.
    isChangeChannelAni_ = true;
    if (ring_.SetChangeChannel(channel)) {
        StopMusic();
        onSelectChangeChannel.Emit(static_cast<int>(channel));
        SlidePanel(channelPanel, currentChannelIcon, false);
        // Level 0 is the "All" entry, so listeners drop the level chosen in the former channel.
        onSelectChangeLevel.Emit(0);
        if (host) host->CurrentInfo().Channel = static_cast<int>(channel);
        ShowFilters();
        // The cards take their new songs before RaiseSongInfo, so listeners of the song signals
        // find them already changed.
        RefreshCards();
        RaiseSongInfo();
    }
    isChangeChannelAni_ = false;
}

void Scroll_MusicSelect::SetChangeLevel(int level) {
    if (ring_.SetChangeLevel(level)) AfterLevelChange();
    // The level already shown: the panel the tap came from closes.
    else if (IsLevelPanelOpen()) SlidePanel(levelPanel, currentLevelIcon, false);
}

// Expects ring_ to hold the new level already. It serves the panel's buttons as well as the Up and
// Down keys, where the panel may be closed and closing it again changes nothing.
void Scroll_MusicSelect::AfterLevelChange() {
    StopMusic();
    onSelectChangeLevel.Emit(ring_.CurrentLevel());
    SlidePanel(levelPanel, currentLevelIcon, false);
    ShowFilters();
    RefreshCards();
    RaiseSongInfo();
}

void Scroll_MusicSelect::RaiseSongInfo() {
    if (ring_.IsEmpty()) return;
    // A copy, so the text stays valid even if a listener changes the list while the signals are
    // sent.
    const std::string index = *ring_.CurrentSongIndex();
    // Written before the signals, so a listener that reads CurrentInfo sees the new song. With an
    // empty list the last index stays.
    if (host) host->CurrentInfo().Index = index;
    onChangeSongInfo.Emit(ring_.CurrentSongListIndex(), MaxSongListCount(), index);
    updateSongInfo.Emit(ring_.CurrentSongListIndex(), MaxSongListCount());
}

void Scroll_MusicSelect::ShowFilters() {
    SetSprite(currentChannelIcon, select::GetChannelIconString(ring_.CurrentChannel()));
    SetSprite(currentLevelIcon, select::GetLevelIconString(ring_.CurrentLevel()));
    ShowLevelButtons();
    Show(emptyState, ring_.IsEmpty());
    // Only hides the highlight; showing it is left to Start and Rest, when the ring stands still.
    if (ring_.IsEmpty()) ShowHighlight(false);
}

void Scroll_MusicSelect::ShowLevelButtons() {
    // "All" and the levels that occur, laid out in reading order in the grid.
    int slot = 0;
    for (UIChangeMusicLevel* button : levelButtons_) {
        const bool shown = button->Level == 0 || ring_.LevelsShown().count(button->Level) > 0;
        Show(&button->gameObject(), shown);
        if (!shown) continue;
        // `slot` counts only the shown buttons, so hidden levels leave no gaps. With 3 columns and
        // a cell 100 wide the columns lie at -100, 0 and 100, and slot 3 opens the second row. The
        // lower bound of 1 prevents a division by zero.
        const int column = slot % std::max(1, levelColumns);
        const int row = slot / std::max(1, levelColumns);
        const float left = -0.5f * levelCell.x * static_cast<float>(std::max(1, levelColumns) - 1);
        button->transform().set_localPosition(
            {left + levelCell.x * static_cast<float>(column), -levelCell.y * static_cast<float>(row), 0});
        ++slot;
    }
}

void Scroll_MusicSelect::FinishCloseAni() { RefreshCards(); }

void Scroll_MusicSelect::FinishOpenAni() {
    engine::LogInfo("!!! FinishOpenAni");
    isChangeChannelAni_ = false;
    for (std::size_t k = 0; k < items_.size() && k < origin_.size(); ++k) {
        engine::GameObject& card = items_[k]->gameObject();
        // The parent comes first, because the remembered position and scale are local to
        // mainObject.
        if (mainObject && card.parent() != mainObject) card.SetParent(mainObject);
        card.transform().set_localPosition(origin_[k].position);
        card.transform().set_localScale(origin_[k].scale);
    }
    if (!ring_.IsEmpty())
        onChangeSongInfo.Emit(ring_.CurrentSongListIndex(), MaxSongListCount(), *ring_.CurrentSongIndex());
}

// The highlight stays off until Rest. onStartMove goes out after ring_ has its new target, since
// the cards ask the ring for its state when they hear it.
void Scroll_MusicSelect::SetSelect(int index) {
    ShowHighlight(false);
    ring_.SetSelect(index);
    FadeOutMusic();
    engine::LogInfo("SetSelect : CurrentIndex = " + std::to_string(index));
    onStartMove.Emit();
}

void Scroll_MusicSelect::StopMoveScroll() {
    ShowHighlight(false);
    ring_.StopMoveScroll();
    engine::LogInfo("StopMoveScroll : CurrentIndex = " + std::to_string(ring_.FrontCard()));
    onStartMove.Emit();
}

void Scroll_MusicSelect::UpdateLock() {
    // Asks every card directly, because Set skips a card whose song has not changed.
    for (ScrollItem_MusicSelect* item : items_) item->UpdateLock();
}

// Judged by position, not by channelOpen_, so a panel still sliding shut at -200 counts as open
// and another tap keeps closing it. closedX must not lie to the right of kClosedPanelX, or a
// closed panel would count as open.
bool Scroll_MusicSelect::IsChannelPanelOpen() const {
    return channelPanel && channelPanel->transform().localPosition().x > kClosedPanelX;
}

bool Scroll_MusicSelect::IsLevelPanelOpen() const {
    return levelPanel && levelPanel->transform().localPosition().x > kClosedPanelX;
}

void Scroll_MusicSelect::OnClick_ChannelList() { SlidePanel(channelPanel, currentChannelIcon, !IsChannelPanelOpen()); }

void Scroll_MusicSelect::OnClick_LevelList() { SlidePanel(levelPanel, currentLevelIcon, !IsLevelPanelOpen()); }

// Sets only the goal and the icon; StepPanels does the moving over the next frames. A closed panel
// stays active and merely rests at closedX.
void Scroll_MusicSelect::SlidePanel(engine::GameObject* panel, engine::GameObject* icon, bool open) {
    if (!panel) return;
    if (panel == channelPanel) channelOpen_ = open;
    if (panel == levelPanel) levelOpen_ = open;
    // The icon is the panel's handle while it is closed; the open panel covers its place.
    Show(icon, !open);
    if (open) Show(panel, true);
}

void Scroll_MusicSelect::StepPanels(float dt) {
    // The whole way takes panelSlideTime whatever its length: 450 units in 0.3 s make 1500 units a
    // second, or 30 in a frame of 0.02 s. A time of 0 gives a speed so high that the panel jumps.
    const float speed = panelSlideTime > 0 ? std::abs(closedX) / panelSlideTime : 1e9f;
    for (auto [panel, open] : {std::pair{channelPanel, channelOpen_}, std::pair{levelPanel, levelOpen_}}) {
        if (!panel) continue;
        engine::Vec3 p = panel->transform().localPosition();
        const float goal = open ? 0.f : closedX;
        if (p.x == goal) continue;
        const float step = speed * dt;
        // The last step lands exactly on the goal: from -20 towards 0 with a step of 30 the result
        // is 0, not 10. The equality test above depends on that.
        p.x = std::abs(goal - p.x) <= step ? goal : p.x + (goal > p.x ? step : -step);
        panel->transform().set_localPosition(p);
    }
}

void Scroll_MusicSelect::ReadKeys() {
    // While another group, such as a popup, has the keys, the ring must not turn beneath it.
    if (!keys_ || !keys_->HasKeys()) return;
    const engine::InputState& in = input();
    if (in.KeyPressed(engine::kKeyLeft) || in.KeyPressed(engine::kKeyRight)) {
        ShowHighlight(false);
        if (in.KeyPressed(engine::kKeyLeft)) ring_.KeyLeft();
        if (in.KeyPressed(engine::kKeyRight)) ring_.KeyRight();
        FadeOutMusic();
        onStartMove.Emit();
    }
    if (in.KeyPressed(engine::kKeyUp) && ring_.LevelUp()) AfterLevelChange();
    if (in.KeyPressed(engine::kKeyDown) && ring_.LevelDown()) AfterLevelChange();
    // Enter waits until the ring is at rest, as the front card may still change during a turn.
    if ((in.KeyPressed(engine::kKeyReturn) || in.KeyPressed(engine::kKeyKeypadEnter)) && !IsMoving()) {
        if (auto* card = CurrentItemList()) card->Activate();
    }
}

// Keys come before the step, so a press moves the ring in the same frame. CheckFront comes before
// Rest, so the host already holds the final song when the end of the turn is announced.
void Scroll_MusicSelect::Update() {
    ReadKeys();
    const bool arrived = ring_.Step(static_cast<float>(clocks().delta));
    CheckFront();
    if (arrived) Rest();
    StepPanels(static_cast<float>(clocks().delta));
}

// Runs from both Update and LateUpdate; shownFront_ makes the second call do nothing unless the
// front has changed again. A step that passes several cards at once gives one sound and one
// signal.
void Scroll_MusicSelect::CheckFront() {
    if (ring_.FrontCard() == shownFront_) return;
    shownFront_ = ring_.FrontCard();
    if (sound_) sound_->OnFrontCard();
    if (!ring_.IsEmpty()) {
        if (host) host->CurrentInfo().Index = *ring_.CurrentSongIndex();
        updateSongInfo.Emit(ring_.CurrentSongListIndex(), MaxSongListCount());
    }
    onStartMove.Emit();
}

// Sends onChangeSongInfo once for a finished turn, whereas updateSongInfo already follows the
// cards passing the front.
void Scroll_MusicSelect::Rest() {
    if (!ring_.IsEmpty())
        onChangeSongInfo.Emit(ring_.CurrentSongListIndex(), MaxSongListCount(), *ring_.CurrentSongIndex());
    ShowHighlight(!ring_.IsEmpty());
    onFinishMove.Emit();
}

void Scroll_MusicSelect::ShowHighlight(bool shown) { Show(SelectVP, shown); }

void Scroll_MusicSelect::LateUpdate() {
    if (!started_) return;
    // A drag step may have moved the front since Update.
    CheckFront();
    // Turned before CardJob, which reads the cards' world positions and would otherwise scale them
    // by the previous angle.
    if (mainObject) mainObject->transform().set_localEulerAngles({0, ring_.Motion().Angle(), 0});
    RefreshCards();
    CardJob();
}

void Scroll_MusicSelect::RefreshCards() {
    const auto& table = content::DBMgr::Ins().SongTable;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        ScrollItem_MusicSelect* item = items_[k];
        const int card = static_cast<int>(k);
        const auto index = ring_.CardSongIndex(card);
        if (!index) {
            // Clears a card once instead of every frame. The look at `content` also catches a card
            // that never had a song but still shows the template's drawing.
            if (item->HasSong() || (item->content && item->content->activeSelf())) item->Clear();
            continue;
        }
        // Find may give null for an index that is not in the table, and Set accepts that.
        // Repeating the call every frame is cheap, since the same key returns early.
        item->Set(card, ring_.CardSongPosition(card), *index, table.Find(*index));
    }
}

void Scroll_MusicSelect::CardJob() {
    if (!target || items_.empty()) return;
    const engine::Vec3 front = target->transform().position();
    const engine::Vec3 facing = target->transform().eulerAngles();
    float unit = cardUnit;
    // Without a cardUnit of its own the ring measures in the sideways distance between its first
    // two cards.
    if (unit <= 0 && items_.size() > 1) {
        const engine::Vec3 a = ring_.Layout().CardPosition(0), b = ring_.Layout().CardPosition(1);
        unit = std::abs(b.x - a.x);
    }
    // Written as a negation so that NaN is caught along with 0 and negative values, before the
    // division below.
    if (!(unit > 0)) unit = 1;
    const float middle = mainObject ? mainObject->transform().position().z : 0;
    for (ScrollItem_MusicSelect* item : items_) {
        engine::Transform& t = item->transform();
        const engine::Vec3 p = t.position();
        // The scale depends on the sideways distance from the target in card units: 3 units away
        // with a unit of 2 asks for CardScale(1.5).
        const float s = select::RingLayout::CardScale(std::abs(front.x - p.x) / unit);
        t.set_localScale({s, s, s});
        const float dy = p.y - front.y, dz = p.z - front.z;
        // Set as a world angle in every frame, because the turning mainObject would otherwise
        // swing the cards round with it. A card within 0.001 of the target in y and z keeps its
        // angle.
        if (dy * dy + dz * dz > 0.001f * 0.001f) t.set_eulerAngles(facing);
        // Only the front half of the ring can be tapped: the cards behind lie under the ones in front.
        if (auto* collider = item->GetComponent<engine::BoxCollider>()) collider->set_enabled(p.z < middle);
    }
}

}  // namespace app
