// The driver's life cycle, its per-step time update, the stage set-up and the judgement.
#include "stage/player/new_kv_player_script.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "stage/new_kv_gauge_mgr.h"
#include "stage/note_field.h"
#include "stage/pad_input.h"
#include "stage/sound_mgr.h"
#include "stage/stage_links.h"

namespace stage {

using ZEBMobileStepDLL::JudgeLinePos_t;

// Runs the chart player m_player through a stage. Awake and Start connect its callbacks and
// sounds, CreateNote builds the note field from the loaded chart, and InitData rewinds player and
// field and sets level, timing and speed. After that FixedUpdate feeds it the music time and Judge
// feeds it the pads. A chart has to be loaded first: without one CreateNote does nothing and Judge
// returns false.
NewKVPlayerScript::NewKVPlayerScript() {
    m_player.set_onTapError([this](float ms) { tapErrors_.Add(ms); });
}

NewKVPlayerScript::~NewKVPlayerScript() { Release(); }

void NewKVPlayerScript::Awake() {
    SetIns(this);
    // The note field's scripts find the driver through this second registration, so Release has to
    // clear both.
    ChartDriver::SetIns(this);
    m_player.onExplosionEffect = [this](int lane) { ExplosionEffect(lane); };
    if (auto* services = StageServices::Ins()) {
        const Data::PlaySetting& setting = services->PlaySetting();
        // The setting is read once, here; with note sounds off the callback is left unset.
        if (setting.IsNoteSound()) m_player.onUpdateGradeEffect = [this](int g, int l) { UpdateGradeEffect(g, l); };
        m_player.set_AddMiss(setting.MissDefence());
    }
}

void NewKVPlayerScript::Start() {
    if (auto* links = StageLinks::Ins()) linkFuncId_ = links->AddLinkObjsFunc([this] { LinkExplosionEffecFunc(); });
    LoadEffClips();
}

void NewKVPlayerScript::OnDestroy() { Release(); }

void NewKVPlayerScript::Release() {
    ClearIns(this);
    ChartDriver::ClearIns(this);
    // Release runs from OnDestroy and again from the destructor; setting the id to -1 keeps the
    // second run from removing the link twice.
    if (linkFuncId_ >= 0) {
        if (auto* links = StageLinks::Ins()) links->RemoveLinkObjsFunc(linkFuncId_);
        linkFuncId_ = -1;
    }
    liveness_.End();
}

void NewKVPlayerScript::LoadEffClips() {
    auto* services = StageServices::Ins();
    if (!services) return;
    for (int i = 0; i < kEffClipCount; ++i) {
        // Skips slots that already hold a clip, slots beyond a shortened name list, and empty
        // names.
        if (effClips[i] || static_cast<size_t>(i) >= effClipNames.size() || effClipNames[i].empty()) continue;
        effClips[i] = services->LoadClip("stage", effClipNames[i]);
        if (!effClips[i])
            engine::LogWarning("NewKVPlayerScript: judgement clip \"" + effClipNames[i] + "\" (effClips[" +
                               std::to_string(i) + "]) is not in bundle \"stage\"");
    }
}

void NewKVPlayerScript::FixedUpdate() {
    const StageLinks* links = StageLinks::Ins();
    if (!links || !links->IsRunning()) return;
    const SoundMgr* sound = SoundMgr::Ins();
    if (!sound) return;  // no music, no clock
    const float t = sound->NMusicTime();
    CurrentTime = t;
    // The music clock is in seconds and the player counts milliseconds: 1.5 becomes 1500. The time
    // is set before the steps below, so that the field's update comes after the player has moved
    // on.
    m_player.SetCurrentTime(t * 1000.0f);
    m_player.DrawStep();
    m_player.UpdateBeat();
    if (auto* field = NoteField::Ins()) field->OnUpdate();
    // A judgement from 0 to 5 is wiped at the end of a running step; other values stay.
    if (m_player.Judgment() >= 0 && m_player.Judgment() <= 5) m_player.set_Judgment(-1);
}

void NewKVPlayerScript::LateUpdate() { m_player.SpeedProc(); }

void NewKVPlayerScript::CreateNote() {
    if (!m_player.step()) return;
    auto& mode = m_player.Mode();
    // Set before the field is looked up, so the mode is right even when there is no field.
    mode.DefaultJudgeLinePos = IsDouble() ? JudgeLinePos_t::Join : JudgeLinePos_t::Split;
    mode.JudgeLinePos = mode.DefaultJudgeLinePos;
    NoteField* field = NoteField::Ins();
    if (!field) return;
    field->CreateBlock(m_player);
    auto* services = StageServices::Ins();
    if (services && services->PlaySetting().Function.Is(Data::PlaySetting::kFunctionReverse)) field->SetReverse();
}

void NewKVPlayerScript::InitData() {
    // Clearing puts HighSpeed back to 1, so it has to come before SetSpeed.
    ClearStage();
    if (auto* field = NoteField::Ins()) field->Clear();
    auto* services = StageServices::Ins();
    const int level = services ? services->PlaySong().Level : 0;
    auto& mode = m_player.Mode();
    mode.Level = level;
    mode.PerfectFrame = 1;
    mode.Interval = 2.5f;
    // Takes no arguments, so the mode values are filled in before it.
    m_player.SetJudgeTiming();
    SetSpeed();
    if (NewKVGaugeMgr::Ins()) NewKVGaugeMgr::Ins()->Init(level);
}

void NewKVPlayerScript::ClearStage() {
    // The timeline and the judgement back to time 0, the counts cleared, HighSpeed 1.
    m_player.clearAll();
    tapErrors_.Clear();
}

void NewKVPlayerScript::SetSpeed() { m_player.SetDefaultHighSpeed(GetAutoVelocity()); }

// Divides the player's speed setting by the song's opening tempo. With a setting of 640 and the
// tempo "128-160" the result is 640 / 128 = 5.
float NewKVPlayerScript::GetAutoVelocity() const {
    auto* services = StageServices::Ins();
    if (!services) return 1;
    const std::string& index = services->PlaySong().Index;
    const std::string tempo = services->SongTempo(index);
    // "-1" gives speed 1 quietly; other unusable tempos reach the warning below.
    if (tempo == "-1") return 1;
    // Leading and trailing blanks are allowed, and a song whose tempo changes shows its range ("128-160"):
    // the speed is set for its opening tempo, the chart's own tempo changes scale it from there. Anything
    // else that is not a positive number would make the speed infinite or meaningless, so such a song
    // scrolls at speed 1.
    const auto first = tempo.find_first_not_of(" \t");
    const auto last = tempo.find_last_not_of(" \t");
    float bpm = 0;
    bool ok = false;
    // A blank tempo leaves both positions at npos, so they are used only inside this test.
    if (first != std::string::npos) {
        const char* begin = tempo.data() + first;
        const char* end = tempo.data() + last + 1;
        const auto [stop, ec] = std::from_chars(begin, end, bpm);
        ok = ec == std::errc() && bpm > 0;
        // Parsing "128-160" stops at the dash with bpm 128, and the rest must then be one positive
        // number reaching the end. "128-", "128 - 160" and "128-160-180" are all refused. The
        // upper tempo is only checked and has no part in the speed.
        if (ok && stop != end) {
            float to = 0;
            const auto [rangeStop, rangeEc] = *stop == '-' ? std::from_chars(stop + 1, end, to)
                                                           : std::from_chars_result{stop, std::errc::invalid_argument};
            ok = rangeEc == std::errc() && rangeStop == end && to > 0;
        }
    }
    if (!ok) {
        engine::LogWarning("NewKVPlayerScript: song \"" + index + "\" has no usable tempo (\"" + tempo +
                           "\") in the song table; scrolling at speed 1");
        return 1;
    }
    return static_cast<float>(services->PlaySetting().Speed()) / bpm;
}

void NewKVPlayerScript::SetUpdateMissDefence(std::function<void(int)> callback) {
    m_player.onUpdateMissDefence = std::move(callback);
}

bool NewKVPlayerScript::Judge() {
    PadInput* pads = PadInput::Ins();
    if (!m_player.step() || !pads) return false;
    int32_t press = 0;
    const int32_t down = pads->getInputBits(press);
    // Lanes are bits, and the casts keep lanes 0 to 15. Pressed lanes are added to the held ones,
    // so a fresh press also counts as down.
    m_player.Judge(static_cast<uint16_t>(press), static_cast<uint16_t>(down | press));
    const bool judged = m_player.IsJudgmentUpdate();
    // Lowering the flag after reading it makes each judgement reported by one call only.
    m_player.set_IsJudgmentUpdate(false);
    return judged;
}

}  // namespace stage
