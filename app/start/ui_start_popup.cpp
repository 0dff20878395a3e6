/*
 * Fills the start popup for a song and turns its buttons into changes of the play settings or
 * requests to the host. Awake gathers the panel parts and ticker lines, Start connects the
 * buttons, and Open stores the song in data_ and redraws everything from it. The picture and the
 * repair download finish later, so their callbacks go through liveness_, which OnDestroy ends.
 * Each frame Update moves the captions, and LateUpdate rescales the popup when a check is due. The
 * host, the game manager and most widgets may be absent; the code then skips that step.
 */
#include "app/start/ui_start_popup.h"

#include "app/popup/ui_string_label.h"
#include "app/start/speed_step.h"
#include "app/start/start_popup_icons.h"
#include "app/start/ui_level_select.h"
#include "app/start/ui_play_option.h"
#include "app/start/bundle_integrity.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_assets.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"
#include "stage/sound_mgr.h"

namespace app {
namespace {

engine::Button* ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

// A null object or one without a label is ignored, so callers can pass optional fields and Find
// results directly.
void SetLabel(engine::GameObject* object, std::string text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(std::move(text));
}

void SetSprite(engine::GameObject* object, std::string name) {
    if (auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) {
        // An unknown icon shows nothing rather than a blank quad.
        object->SetActive(!name.empty());
        // The name is moved only here, after the emptiness test above has read it.
        sprite->set_sprite(std::move(name));
    }
}

}  // namespace

void UIStartPopup::DescribeFields(engine::FieldList<UIStartPopup>& f) {
    f.Add("frame", &UIStartPopup::frame);
    f.Add("label_speed", &UIStartPopup::label_speed);
    f.Add("sprite_NoteSkin", &UIStartPopup::sprite_NoteSkin);
    f.Add("sprite_NoteSound", &UIStartPopup::sprite_NoteSound);
    f.Add("functions", &UIStartPopup::functions);
    f.Add("ticker", &UIStartPopup::ticker);
    f.Add("skins", &UIStartPopup::skins);
    f.Add("sounds", &UIStartPopup::sounds);
    f.Add("texSongImg", &UIStartPopup::texSongImg);
    f.Add("textSongName", &UIStartPopup::textSongName);
    f.Add("textAts", &UIStartPopup::textAts);
    f.Add("textBPM", &UIStartPopup::textBPM);
    f.Add("channelImg", &UIStartPopup::channelImg);
    f.Add("versionImg", &UIStartPopup::versionImg);
    f.Add("Btn_Integrity", &UIStartPopup::Btn_Integrity);
    f.Add("Btn_Start", &UIStartPopup::Btn_Start);
    f.Add("Btn_Close", &UIStartPopup::Btn_Close);
    f.Add("speedButtons", &UIStartPopup::speedButtons);
    f.Add("commandPanel", &UIStartPopup::commandPanel);
    f.Add("playOptionPanel", &UIStartPopup::playOptionPanel);
    f.Add("commandTab", &UIStartPopup::commandTab);
    f.Add("playOptionTab", &UIStartPopup::playOptionTab);
    f.Add("levelSelect", &UIStartPopup::levelSelect);
    f.Add("moveSpeed", &UIStartPopup::moveSpeed);
    f.Method("OnClick_StartGame", &UIStartPopup::OnClick_StartGame);
    f.Method("OnClick_Integrity", &UIStartPopup::OnClick_Integrity);
    f.Method("OnClick_SetCommand", &UIStartPopup::OnClick_SetCommand);
    f.Method("OnClick_SetPlayOption", &UIStartPopup::OnClick_SetPlayOption);
    f.Method("OnClick_ChangeSetPopup", &UIStartPopup::OnClick_ChangeSetPopup);
    f.Method("OnClick_Close", &UIStartPopup::OnClick_Close);
    f.Method("OnClick_Minus100", &UIStartPopup::OnClick_Minus100);
    f.Method("OnClick_Minus10", &UIStartPopup::OnClick_Minus10);
    f.Method("OnClick_Plus1", &UIStartPopup::OnClick_Plus1);
    f.Method("OnClick_Plus10", &UIStartPopup::OnClick_Plus10);
    f.Method("OnClick_Plus100", &UIStartPopup::OnClick_Plus100);
    f.Method("OnClick_Function1", &UIStartPopup::OnClick_Function1);
    f.Method("OnClick_Function2", &UIStartPopup::OnClick_Function2);
    f.Method("OnClick_Function3", &UIStartPopup::OnClick_Function3);
    f.Method("OnClick_Function4", &UIStartPopup::OnClick_Function4);
    f.Method("OnClick_Function5", &UIStartPopup::OnClick_Function5);
    f.Method("OnClick_NoteSkin1", &UIStartPopup::OnClick_NoteSkin1);
    f.Method("OnClick_NoteSkin2", &UIStartPopup::OnClick_NoteSkin2);
    f.Method("OnClick_NoteSkin3", &UIStartPopup::OnClick_NoteSkin3);
    f.Method("OnClick_NoteSkin4", &UIStartPopup::OnClick_NoteSkin4);
    f.Method("OnClick_NoteSkin5", &UIStartPopup::OnClick_NoteSkin5);
    f.Method("OnClick_NoteSound1", &UIStartPopup::OnClick_NoteSound1);
    f.Method("OnClick_NoteSound2", &UIStartPopup::OnClick_NoteSound2);
    f.Method("OnClick_NoteSound3", &UIStartPopup::OnClick_NoteSound3);
    f.Method("OnClick_NoteSound4", &UIStartPopup::OnClick_NoteSound4);
    f.Method("OnClick_NoteSound5", &UIStartPopup::OnClick_NoteSound5);
    f.Method("SetPanel01", &UIStartPopup::SetPanel01);
    f.Method("SetPanel02", &UIStartPopup::SetPanel02);
}

// Paths are resolved once, so ApplyPanels can switch the parts without searching. A path that
// finds nothing is logged and the remaining parts still work.
void UIStartPopup::Awake() {
    UIBasePopup::Awake();
    for (const std::string& path : commandPanel) {
        if (engine::GameObject* part = gameObject().Find(path)) commandParts_.push_back(part);
        else engine::LogWarning("UIStartPopup: no command panel part '" + path + "' under " + gameObject().name());
    }
    // Each ticker child with a label adds one line holding its starting x. RestartTicker and
    // Update walk the children with the same label test, so line i belongs to the i-th labelled
    // child; adding, removing or reordering children after this point would break that pairing.
    if (ticker)
        for (const auto& child : ticker->children())
            if (child->GetComponent<engine::Label>()) lines_.push_back({child->transform().localPosition().x, ""});
}

// The connection is stored in clicks_ so that it outlives this call. An object that is null or has
// no button is ignored, which lets Start pass its fields unchecked.
void UIStartPopup::Connect(engine::GameObject* object, void (UIStartPopup::*method)()) {
    if (auto* button = ButtonOf(object)) clicks_.push_back(button->on_click.Connect([this, method] { (this->*method)(); }));
}

// A button's position in the result is its meaning: the function bit, skin number or sound number,
// counted from 0. The order of the children is therefore part of the data, while children without
// a button do not count. The pointers are borrowed from the group.
std::vector<engine::GameObject*> UIStartPopup::ButtonsUnder(engine::GameObject* group) const {
    std::vector<engine::GameObject*> out;
    if (group)
        for (const auto& child : group->children())
            if (child->GetComponent<engine::Button>()) out.push_back(child.get());
    return out;
}

void UIStartPopup::Start() {
    using P = UIStartPopup;
    Connect(Btn_Start, &P::OnClick_StartGame);
    Connect(Btn_Close, &P::OnClick_Close);
    Connect(Btn_Integrity, &P::OnClick_Integrity);
    Connect(commandTab, &P::OnClick_SetCommand);
    Connect(playOptionTab, &P::OnClick_SetPlayOption);
    if (speedButtons) {
        Connect(speedButtons->Find("Minus100"), &P::OnClick_Minus100);
        Connect(speedButtons->Find("Minus10"), &P::OnClick_Minus10);
        Connect(speedButtons->Find("Plus1"), &P::OnClick_Plus1);
        Connect(speedButtons->Find("Plus10"), &P::OnClick_Plus10);
        Connect(speedButtons->Find("Plus100"), &P::OnClick_Plus100);
    }
    // Three parallel tables: the handler at position i belongs to the i-th button of its group.
    static constexpr void (P::*kFunctions[])() = {&P::OnClick_Function1, &P::OnClick_Function2, &P::OnClick_Function3,
                                                  &P::OnClick_Function4, &P::OnClick_Function5};
    static constexpr void (P::*kSkins[])() = {&P::OnClick_NoteSkin1, &P::OnClick_NoteSkin2, &P::OnClick_NoteSkin3,
                                              &P::OnClick_NoteSkin4, &P::OnClick_NoteSkin5};
    static constexpr void (P::*kSounds[])() = {&P::OnClick_NoteSound1, &P::OnClick_NoteSound2, &P::OnClick_NoteSound3,
                                               &P::OnClick_NoteSound4, &P::OnClick_NoteSound5};
    const auto fn = ButtonsUnder(functions), sk = ButtonsUnder(skins), so = ButtonsUnder(sounds);
    // A group with fewer than five buttons leaves its remaining handlers unconnected, and buttons
    // after the fifth get none.
    for (size_t i = 0; i < 5; ++i) {
        if (i < fn.size()) Connect(fn[i], kFunctions[i]);
        if (i < sk.size()) Connect(sk[i], kSkins[i]);
        if (i < so.size()) Connect(so[i], kSounds[i]);
    }
    // The result is ignored on purpose: the call only sets the next check a second ahead, so
    // LateUpdate does not at once repeat the check made below.
    sizer_.Due(clocks().real_time);
    CheckSize();
}

void UIStartPopup::OnDestroy() {
    // Ended before the base class tears down, so a late picture or download callback cannot reach
    // the popup.
    liveness_.End();
    UIBasePopup::OnDestroy();
}

// Looked up on each call rather than kept, and null without a game manager, so each caller tests
// the result.
Data::PlaySetting* UIStartPopup::Setting() const {
    auto* game = online::GameMgr::Ins();
    return game ? &game->PlaySettingInfo : nullptr;
}

void UIStartPopup::Play(const engine::SharedClip& clip) {
    if (!clip) return;
    if (auto* sound = stage::SoundMgr::Ins()) sound->PlayEffectSound(clip, false, 0);
}

void UIStartPopup::Open(const DB::Song& song) {
    // Stored first, because ShowPicture and SetBtnIntergrity work from data_.ID.
    data_ = song;
    if (host) host->StopMoveScroll();
    UIBasePopup::Open(false);
    if (host) {
        host->AddOpenList(*this);
        host->CurrentInfo().Index = song.ID;
    }
    Play(effOpen);

    // The picture arrives later; until then (and without a bundle) the picture stays empty.
    if (auto* sprite = texSongImg ? texSongImg->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->set_texture(nullptr);
    if (auto* bundles = content::AssetBundleMgr::Ins()) {
        // The ID is captured by value, since the song reference may no longer be valid when the
        // bundle arrives. ShowPicture compares it with the song then on display.
        auto show = liveness_.Guard(
            [this, index = song.ID](content::Bundle bundle, const std::string&) { ShowPicture(index, bundle); });
        StartRoutine(bundles->LoadMusicBundleAsync(content::AssetBundleMgr::MUSIC_TYPE::PV, song.ID, std::move(show)));
    }

    auto* game = online::GameMgr::Ins();
    const bool korean = game && game->IsKorean();
    SetLabel(textAts, song.GetArtist(korean));
    SetLabel(textSongName, song.GetTitle(korean));
    SetLabel(textBPM, engine::FormatText("BPM {0}", song.Bpm));
    SetSprite(channelImg, host ? host->RingChannelIcon() : std::string());
    SetSprite(versionImg, SeriesSprite(song.Version));

    if (auto* chooser = levelSelect ? levelSelect->GetComponent<UILevelSelect>() : nullptr; chooser && host) {
        // Used without a game manager: the chooser then gets an empty score list. It is static, so
        // the reference stays valid after this block.
        static const ChartChooser::BestScores kNone;
        chooser->Set(song, game ? game->MyBestScoreList : kNone, host->CurrentInfo());
    }
    ShowSpeed();
    ShowFunctions();
    // Depends on data_ set above; it also decides whether the start button will start the play.
    SetBtnIntergrity();
    if (Data::PlaySetting* setting = Setting()) {
        ShowChoice(skins, sprite_NoteSkin, setting->NoteSkin());
        ShowChoice(sounds, sprite_NoteSound, setting->NoteSound());
    }
    // The chosen tab is not reset here, so reopening the popup shows the panel that was last
    // selected.
    ApplyPanels();
}

void UIStartPopup::ShowPicture(const std::string& songIndex, const content::Bundle& bundle) {
    // A picture of a song opened before this one is not shown.
    if (songIndex != data_.ID || !texSongImg) return;
    auto* sprite = texSongImg->GetComponent<engine::SpriteRenderer>();
    auto* device = world().service<engine::RenderDevice>();
    // A null bundle leaves the picture empty, as Open set it.
    if (!sprite || !device || !bundle) return;
    // The texture inside the bundle goes by the song's ID. A failed load is logged and does not
    // stop the popup.
    auto picture = content::LoadTexture(*bundle, songIndex, *device);
    if (!picture) {
        engine::LogWarning("UIStartPopup: " + picture.error().message);
        return;
    }
    sprite->set_texture(*picture);
}

void UIStartPopup::ShowSpeed() {
    if (Data::PlaySetting* setting = Setting()) SetLabel(label_speed, SpeedStep::Text(setting->Speed()));
}

void UIStartPopup::ChangeSpeed(int delta) {
    if (Data::PlaySetting* setting = Setting()) SetLabel(label_speed, SpeedStep::Change(*setting, delta));
}

// Gives the text for one function button. A bit without a button, or a button without a "Caption"
// child, yields an empty string.
std::string UIStartPopup::Caption(int bit) const {
    const auto buttons = ButtonsUnder(functions);
    if (bit < 0 || bit >= static_cast<int>(buttons.size())) return "";
    engine::GameObject* caption = buttons[static_cast<size_t>(bit)]->Find("Caption");
    if (!caption) return "";
    // The caption's key when it has one, so the text is right before the label was first shown.
    if (auto* key = caption->GetComponent<UIStringLabel>(); key && !key->key.empty())
        return content::DBMgr::Ins().GetString(key->key);
    // Without a string key, the text already on the label is used.
    auto* label = caption->GetComponent<engine::Label>();
    return label ? label->text() : "";
}

void UIStartPopup::ShowFunctions() {
    Data::PlaySetting* setting = Setting();
    if (!setting) return;
    std::array<std::string, FunctionCaptions::kCount> texts;
    // Captions are collected for every bit, whether on or off; the flags passed to Rebuild tell it
    // which functions are active.
    for (int bit = 0; bit < FunctionCaptions::kCount; ++bit) texts[static_cast<size_t>(bit)] = Caption(bit);
    captions_.Rebuild(setting->Function, texts);
    const auto buttons = ButtonsUnder(functions);
    // ButtonOf cannot return null here, because ButtonsUnder only lists objects that have a
    // button.
    for (size_t i = 0; i < buttons.size() && i < FunctionCaptions::kCount; ++i)
        ButtonOf(buttons[i])->SetForcedPressed(setting->Function.Is(static_cast<int>(i)));
    RestartTicker();
}

// Writes the texts at once, but not the positions: those reach the labels in the next Update that
// has captions. With no captions the lines become empty, and since Update then returns early, this
// is the call that blanks the labels.
void UIStartPopup::RestartTicker() {
    ticker_.Reset(lines_, captions_.list());
    if (!ticker) return;
    size_t i = 0;
    // The index advances only on a labelled child, matching how Awake built the lines.
    for (const auto& child : ticker->children())
        if (i < lines_.size() && child->GetComponent<engine::Label>()) SetLabel(child.get(), lines_[i++].text);
}

void UIStartPopup::ToggleFunction(int bit) {
    Data::PlaySetting* setting = Setting();
    if (!setting) return;
    const std::string caption = Caption(bit);
    // Changes the flag and the caption list together and returns the new state, which decides the
    // button's look, the sound and the ticker restart below.
    const bool on = captions_.Toggle(setting->Function, bit, caption);
    const auto buttons = ButtonsUnder(functions);
    if (bit < static_cast<int>(buttons.size())) ButtonOf(buttons[static_cast<size_t>(bit)])->SetForcedPressed(on);
    Play(on ? effBtn_Ok : effBtn_Cancel);
    // Saved explicitly, since the flags were changed in place and not through a setter of the
    // settings.
    setting->SaveFunction();
    // A ticker that had nothing to show starts with the new caption. One that loses a caption starts
    // over, so the caption of a function just turned off does not stay on screen (and with nothing
    // left it goes blank rather than standing still on the last one).
    if (!on || captions_.list().size() == 1) RestartTicker();
}

void UIStartPopup::SetNoteSkin(int skin) {
    Data::PlaySetting* setting = Setting();
    if (!setting) return;
    setting->set_NoteSkin(skin);
    Play(effBtn_Ok);
    // Shows the value read back from the settings, not the argument, so the display matches what
    // the setter kept.
    ShowChoice(skins, sprite_NoteSkin, setting->NoteSkin());
}

void UIStartPopup::SetNoteSound(int sound) {
    Data::PlaySetting* setting = Setting();
    if (!setting) return;
    setting->set_NoteSound(sound);
    Play(effBtn_Ok);
    ShowChoice(sounds, sprite_NoteSound, setting->NoteSound());
}

// Marks the button at index `value` and mirrors it on the chosen display. Value 2 presses the
// third button and writes "3". A value that matches no button releases them all and leaves the
// chosen icon and number as they were.
void UIStartPopup::ShowChoice(engine::GameObject* group, engine::GameObject* chosen, int value) {
    const auto buttons = ButtonsUnder(group);
    for (size_t i = 0; i < buttons.size(); ++i) {
        ButtonOf(buttons[i])->SetForcedPressed(static_cast<int>(i) == value);
        // The loop goes on after the match, because the buttons behind it must still be released.
        if (static_cast<int>(i) != value) continue;
        // The chosen icon copies the look of the button's own icon.
        auto* from = buttons[i]->Find("Icon");
        auto* src = from ? from->GetComponent<engine::SpriteRenderer>() : nullptr;
        auto* dst = chosen ? chosen->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (src && dst) {
            dst->set_sprite(src->sprite());
            dst->color = src->color;
        }
        SetLabel(chosen ? chosen->Find("Text") : nullptr, std::to_string(i + 1));
    }
}

// The button's enabled state doubles as the record that this song's files need a download, and
// OnClick_StartGame reads it through IntegrityEnabled. Call it again whenever data_ or the files
// change, as Open and DownloadFileCompleted do.
void UIStartPopup::SetBtnIntergrity() {
    auto* button = ButtonOf(Btn_Integrity);
    if (!button) return;
    const content::DBMgr& db = content::DBMgr::Ins();
    button->set_isEnabled(BundleIntegrity::NeedsDownload(db.ExceptionFileList, db.PatchFileList,
                                                         content::AssetBundleMgr::GetDatasPath(), data_.ID));
}

bool UIStartPopup::IntegrityEnabled() const {
    auto* button = ButtonOf(Btn_Integrity);
    // A missing button counts as not enabled, so a layout without one can still start the play.
    return button && button->isEnabled();
}

void UIStartPopup::OnClick_StartGame() {
    // While a download is needed, the click opens the notice and the start is not sent.
    if (IntegrityEnabled()) {
        if (host) host->OpenSongFileErrorNotice();
        return;
    }
    if (host) host->SendPKStartGame();
}

void UIStartPopup::OnClick_Integrity() {
    if (!host) return;
    // The screen's download may end after this popup is gone.
    auto finished = liveness_.Guard([this] { DownloadFileCompleted(); });
    auto confirm = liveness_.Guard([this] { MusicDownloadConfirm(); });
    // The progress callback is empty because the popup shows no percentage; it only reacts to the
    // player's consent and to the end of the download.
    host->OpenUnLockMusicDownLoadPopup(data_, [](int) {}, std::move(finished), std::move(confirm));
}

void UIStartPopup::MusicDownloadConfirm() {
    // The waiting popup raised here stays until DownloadFileCompleted takes it down.
    if (host) host->SetWaitingPopup(true);
}

// The waiting popup goes first, then the cards and the integrity button are evaluated again. If
// the files now pass, the button is disabled and the next start click goes through. The closing
// message comes last.
void UIStartPopup::DownloadFileCompleted() {
    if (host) {
        host->SetWaitingPopup(false);
        host->UpdateLock();
    }
    SetBtnIntergrity();
    if (host) host->OpenErrorPopup(content::DBMgr::Ins().GetString("Finished Download"));
}

void UIStartPopup::OnClick_SetCommand() {
    // A click on the tab already shown does nothing, so no sound plays. OnClick_ChangeSetPopup has
    // no such test because it always switches.
    if (isCommand_) return;
    Play(effMenuChange);
    isCommand_ = true;
    ApplyPanels();
}

void UIStartPopup::OnClick_SetPlayOption() {
    if (!isCommand_) return;
    Play(effMenuChange);
    isCommand_ = false;
    ApplyPanels();
}

void UIStartPopup::OnClick_ChangeSetPopup() {
    isCommand_ = !isCommand_;
    Play(effMenuChange);
    ApplyPanels();
}

// Brings the parts, the play option panel, both tab looks and the layer order in line with
// isCommand_. It sets everything each time, so it can be called repeatedly and needs no knowledge
// of the earlier state.
void UIStartPopup::ApplyPanels() {
    // Without the panel animations the panels switch at once, then take the order those would give.
    for (engine::GameObject* part : commandParts_) part->SetActive(isCommand_);
    if (playOptionPanel) playOptionPanel->SetActive(!isCommand_);
    if (auto* b = ButtonOf(commandTab)) b->SetForcedPressed(isCommand_);
    if (auto* b = ButtonOf(playOptionTab)) b->SetForcedPressed(!isCommand_);
    if (isCommand_) SetPanel01();
    else SetPanel02();
}

// Stacks the layers in their own order above layer 0: with a base depth of 10, layers 1, 2 and 3
// get 11, 12 and 13. With fewer than four layers the depths stay untouched.
void UIStartPopup::SetPanel01() {
    if (LayerCount() < 4) return;
    const int base = uiPanels[0]->depth;
    uiPanels[1]->depth = base + 1;
    uiPanels[2]->depth = base + 2;
    uiPanels[3]->depth = base + 3;
}

void UIStartPopup::SetPanel02() {
    if (LayerCount() < 4) return;
    const int base = uiPanels[0]->depth;
    // Layer 1 goes on top and the other two move down: with a base depth of 10, layer 2 gets 11,
    // layer 3 gets 12 and layer 1 gets 13.
    uiPanels[2]->depth = base + 1;
    uiPanels[3]->depth = base + 2;
    uiPanels[1]->depth = base + 3;
}

void UIStartPopup::Update() {
    const std::vector<std::string>& list = captions_.list();
    if (list.empty() || !ticker) return;
    // Copied every frame, so a change to the popup's field takes effect at once. At 100 units a
    // second, a frame of 0.02 seconds moves the labels 2 units.
    ticker_.moveSpeed = moveSpeed;
    ticker_.Step(lines_, list, static_cast<float>(clocks().delta));
    size_t i = 0;
    for (const auto& child : ticker->children()) {
        if (i >= lines_.size() || !child->GetComponent<engine::Label>()) continue;
        engine::Vec3 p = child->transform().localPosition();
        // Only x is replaced; the label keeps the y and z of its layout.
        p.x = lines_[i].x;
        child->transform().set_localPosition(p);
        // The text is written along with the position because a line that wraps round also changes
        // its caption.
        SetLabel(child.get(), lines_[i].text);
        ++i;
    }
}

void UIStartPopup::LateUpdate() {
    if (sizer_.Due(clocks().real_time)) CheckSize();
}

void UIStartPopup::CheckSize() {
    const engine::Vec2 screen = world().screen_size();
    // Guards the division below; a screen without height keeps the current scale.
    if (screen.y <= 0) return;
    // An empty result means the scale stays as it is, so the transform is written only when Check
    // returns a value.
    if (auto s = sizer_.Check(screen.x / screen.y)) {
        scale_ = *s;
        // Without a frame object the whole popup is scaled.
        engine::GameObject* target = frame ? frame : &gameObject();
        target->transform().set_localScale({scale_, scale_, 1});
    }
}

}  // namespace app
