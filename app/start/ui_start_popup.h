// UIStartPopup: the popup over the song-selection screen in which the player chooses the chart, the
// speed, the note skin and sound, the play functions and the items, and starts the play. It also
// checks the song's music bundle: one whose checksum is not known to match cannot be started, and the
// re-download button offers a fresh copy. The screen sets `host` (null: the popup only shows itself).
//
// Children it looks for under the fields below: the five function buttons under `functions` (each
// with a "Caption" Label), the ticker Labels under `ticker`, the five skin and sound buttons under
// `skins` and `sounds` (each with an "Icon" SpriteRenderer). The command panel is a set of objects
// (`commandPanel`), shown while the play-option panel is hidden and the other way round. The popup's
// Panels in tree order are its layers, which SetPanel01 and SetPanel02 reorder above layer 0.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/popup/ui_base_popup.h"
#include "app/start/function_captions.h"
#include "app/start/function_ticker.h"
#include "app/start/popup_scale.h"
#include "app/start/start_popup_host.h"
#include "content/asset_bundle.h"
#include "content/song.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/scene/field.h"

namespace engine {
class Button;
}

namespace Data {
class PlaySetting;
}

namespace app {

class UILevelSelect;
class UIPlayOption;

class UIStartPopup : public UIBasePopup {
public:
    StartPopupHost* host = nullptr;

    engine::GameObject* frame = nullptr;  // scaled to the screen's shape
    engine::GameObject* label_speed = nullptr;
    engine::GameObject* sprite_NoteSkin = nullptr;
    engine::GameObject* sprite_NoteSound = nullptr;
    engine::GameObject* functions = nullptr;
    engine::GameObject* ticker = nullptr;
    engine::GameObject* skins = nullptr;
    engine::GameObject* sounds = nullptr;
    engine::GameObject* texSongImg = nullptr;
    engine::GameObject* textSongName = nullptr;
    engine::GameObject* textAts = nullptr;
    engine::GameObject* textBPM = nullptr;
    engine::GameObject* channelImg = nullptr;
    engine::GameObject* versionImg = nullptr;
    engine::GameObject* Btn_Integrity = nullptr;
    engine::GameObject* Btn_Start = nullptr;
    engine::GameObject* Btn_Close = nullptr;
    engine::GameObject* speedButtons = nullptr;  // Minus100, Minus10, Plus1, Plus10, Plus100 under it
    std::vector<std::string> commandPanel;  // paths from the popup of the command panel's parts
    engine::GameObject* playOptionPanel = nullptr;
    engine::GameObject* commandTab = nullptr;
    engine::GameObject* playOptionTab = nullptr;
    engine::GameObject* levelSelect = nullptr;  // UILevelSelect
    engine::SharedClip effBtn_Ok = nullptr, effBtn_Cancel = nullptr, effOpen = nullptr, effMenuChange = nullptr;
    float moveSpeed = 100;

    void Open(const DB::Song& song);
    using UIBasePopup::Open;

    void OnClick_Minus100() { ChangeSpeed(-100); }
    void OnClick_Minus10() { ChangeSpeed(-10); }
    void OnClick_Plus1() { ChangeSpeed(+1); }
    void OnClick_Plus10() { ChangeSpeed(+10); }
    void OnClick_Plus100() { ChangeSpeed(+100); }
    void OnClick_Function1() { ToggleFunction(0); }
    void OnClick_Function2() { ToggleFunction(1); }
    void OnClick_Function3() { ToggleFunction(2); }
    void OnClick_Function4() { ToggleFunction(3); }
    void OnClick_Function5() { ToggleFunction(4); }
    void OnClick_NoteSkin1() { SetNoteSkin(0); }
    void OnClick_NoteSkin2() { SetNoteSkin(1); }
    void OnClick_NoteSkin3() { SetNoteSkin(2); }
    void OnClick_NoteSkin4() { SetNoteSkin(3); }
    void OnClick_NoteSkin5() { SetNoteSkin(4); }
    void OnClick_NoteSound1() { SetNoteSound(0); }
    void OnClick_NoteSound2() { SetNoteSound(1); }
    void OnClick_NoteSound3() { SetNoteSound(2); }
    void OnClick_NoteSound4() { SetNoteSound(3); }
    void OnClick_NoteSound5() { SetNoteSound(4); }
    void OnClick_SetCommand();
    void OnClick_SetPlayOption();
    void OnClick_ChangeSetPopup();
    void OnClick_Integrity();
    void OnClick_StartGame();
    void OnClick_Close() { Close(); }
    void SetPanel01();
    void SetPanel02();
    // The re-download button is enabled while the song's music bundle is not verified.
    void SetBtnIntergrity();
    // The re-download's two answers: the player agreed (the waiting popup shows), the download ended
    // (the cards, the button and a message follow it).
    void MusicDownloadConfirm();
    void DownloadFileCompleted();

    const DB::Song& data() const { return data_; }
    bool IsCommand() const { return isCommand_; }
    const std::vector<std::string>& functionTextList() const { return captions_.list(); }
    bool IntegrityEnabled() const;
    float scale() const { return scale_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIStartPopup>& f);

private:
    void ChangeSpeed(int delta);
    void ToggleFunction(int bit);
    void SetNoteSkin(int skin);
    void SetNoteSound(int sound);
    void ShowSpeed();
    void ShowFunctions();
    void RestartTicker();
    void ShowChoice(engine::GameObject* group, engine::GameObject* chosen, int value);
    void ApplyPanels();
    void ShowPicture(const std::string& songIndex, const content::Bundle& bundle);
    void CheckSize();
    void Play(const engine::SharedClip& clip);
    void Connect(engine::GameObject* object, void (UIStartPopup::*method)());
    std::string Caption(int bit) const;
    Data::PlaySetting* Setting() const;
    std::vector<engine::GameObject*> ButtonsUnder(engine::GameObject* group) const;

    DB::Song data_;
    FunctionCaptions captions_;
    FunctionTicker ticker_;
    std::vector<FunctionTicker::Line> lines_;
    PopupScale sizer_;
    float scale_ = 1;
    bool isCommand_ = true;
    std::vector<engine::ScopedConnection> clicks_;
    std::vector<engine::GameObject*> commandParts_;
    engine::Liveness liveness_;
};

}  // namespace app
