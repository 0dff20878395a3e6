/*
 * Holds the play options as fields in memory over a preference store. A setter limits the value,
 * compares it with the field and writes to the store only on a difference, so what is already in
 * memory decides whether a write happens. Load fills the fields from the store, while Init and
 * InitTouch put defaults back mostly in memory alone. A copied record keeps the same store
 * pointer, so setters called on the copy write to the same store.
 */
#include "chart/play_setting.h"

#include <climits>

namespace Data {
namespace {

// With these bounds the clamp in SetInt lets every int through; skin and sound numbers are not
// range-checked here.
constexpr int kNoLimitLow = INT_MIN;
constexpr int kNoLimitHigh = INT_MAX;

}  // namespace

// Init's setter calls find their fields already 0 here, so construction writes nothing; stored
// values appear only after Load.
PlaySetting::PlaySetting(base::PreferenceStore& store) : mStore(&store) { Init(); }

// The clamp comes before the comparison, so a request past the limit is no change once the limit
// is reached: with speed at 999, set_Speed(1200) becomes 999 and writes nothing.
void PlaySetting::SetInt(int& field, int v, int low, int high, const char* key) {
    v = v < low ? low : (v > high ? high : v);
    if (v == field) return;
    field = v;
    mStore->SetInt(key, v);
}

void PlaySetting::SetFloat(float& field, float v, float low, float high, const char* key) {
    if (v != v) return;  // NaN has no place in any range: the setting stays as it is
    v = v < low ? low : (v > high ? high : v);
    // The comparison is exact, so even a tiny difference is written.
    if (v == field) return;
    field = v;
    mStore->SetFloat(key, v);
}

void PlaySetting::SetBool(bool& field, bool v, const char* key) {
    if (v == field) return;
    field = v;
    mStore->SetBool(key, v);
}

void PlaySetting::set_Speed(int v) { SetInt(speed, v, MinSpeed, MaxSpeed, "PS_Speed"); }
void PlaySetting::set_NoteSkin(int v) { SetInt(noteSkin, v, kNoLimitLow, kNoLimitHigh, "PS_NoteSkin"); }
void PlaySetting::set_NoteSound(int v) { SetInt(noteSound, v, kNoLimitLow, kNoLimitHigh, "PS_NoteSound"); }
void PlaySetting::set_IsNoteSound(bool v) { SetBool(isNoteSound, v, "PS_IsNoteSound"); }
// The upper bounds of the three item counts are fields, not constants: after SetItemLimits(5, 5,
// 1), set_MissDefence(8) stores 5.
void PlaySetting::set_MissDefence(int v) { SetInt(missDefence, v, 0, maxMissDefence, "PS_MissDefence"); }
void PlaySetting::set_LuckRise(int v) { SetInt(luckRise, v, 0, maxLuckRise, "PS_LuckRise"); }
void PlaySetting::set_SSSReward(int v) { SetInt(sSSReward, v, 0, maxSSSReward, "PS_SSSReward"); }
void PlaySetting::SetItemLimits(int missDefence, int luckRise, int sssReward) {
    // A negative limit would leave no valid count at all; 0 means the item cannot be taken.
    maxMissDefence = missDefence < 0 ? 0 : missDefence;
    maxLuckRise = luckRise < 0 ? 0 : luckRise;
    maxSSSReward = sssReward < 0 ? 0 : sssReward;
}
// The 0.01 floor keeps size and alpha above zero: set_BtnSize(0) stores 0.01.
void PlaySetting::set_BtnSize(float v) { SetFloat(fBtnSize, v, 0.01f, 2.0f, "PS_BtnSize"); }
void PlaySetting::set_Alpha(float v) { SetFloat(fAlpha, v, 0.01f, 1.0f, "PS_Alpha"); }
void PlaySetting::set_Timing(float v) { SetFloat(fTiming, v, -500.0f, 500.0f, "PS_Timing"); }
void PlaySetting::set_MusicSound(float v) { SetFloat(musicSound, v, 0.0f, 1.0f, "PS_MusicSound"); }
void PlaySetting::set_EffectSound(float v) { SetFloat(effectSound, v, 0.0f, 1.0f, "PS_EffectSound"); }
// The left and right x ranges mirror each other, so set values lie at least 348 apart (-174 to
// 174).
void PlaySetting::set_LBtnX(float v) { SetFloat(fLBtnX, v, -800.0f, -174.0f, "PS_LBtnX"); }
void PlaySetting::set_LBtnY(float v) { SetFloat(fLBtnY, v, -406.0f, 341.0f, "PS_LBtnY"); }
void PlaySetting::set_RBtnX(float v) { SetFloat(fRBtnX, v, 174.0f, 800.0f, "PS_RBtnX"); }
void PlaySetting::set_RBtnY(float v) { SetFloat(fRBtnY, v, -406.0f, 341.0f, "PS_RBtnY"); }
void PlaySetting::set_BtnType(int v) { SetInt(nBtnType, v, 0, 1, "PS_BtnType"); }
void PlaySetting::set_IsPortraitMode(bool v) { SetBool(isPortraitMode, v, "PS_PortraitMode"); }
void PlaySetting::set_IsVibrateMode(bool v) { SetBool(isVibrateMode, v, "PS_VibrateMode"); }
void PlaySetting::set_PBtnX(float v) { SetFloat(fPBtnX, v, -258.0f, 258.0f, "PS_PBtnX"); }
void PlaySetting::set_PBtnY(float v) { SetFloat(fPBtnY, v, -258.0f, 258.0f, "PS_PBtnY"); }
void PlaySetting::set_PBtnSize(float v) { SetFloat(fPBtnSize, v, 0.01f, 2.0f, "PS_PBtnSize"); }

// Plain assignments change memory only, so a later Load brings those stored values back; the
// setter calls also write a 0 when the field held something else. The volumes, IsNoteSound and the
// item limits keep their values.
void PlaySetting::Init() {
    speed = DefaultSpeed;
    set_NoteSkin(0);
    set_NoteSound(0);
    set_MissDefence(0);
    set_LuckRise(0);
    set_SSSReward(0);
    fBtnSize = 1;
    fAlpha = 1;
    fTiming = 0;
    fLBtnX = -584;
    fLBtnY = -167;
    fRBtnX = 584;
    fRBtnY = -167;
    nBtnType = 0;
    isPortraitMode = false;
    isVibrateMode = true;
    fPBtnX = 0;
    fPBtnY = 0;
    fPBtnSize = 0.9f;
    Function.ResetAll();
}

// Restores pad positions, sizes and alpha in memory only; the button type and the portrait and
// vibrate modes stay.
void PlaySetting::InitTouch() {
    fPBtnX = 0;
    fPBtnY = 0;
    fBtnSize = 1;
    fAlpha = 1;
    fLBtnX = -584;
    fLBtnY = -167;
    fRBtnX = 584;
    fRBtnY = -167;
    fPBtnSize = 0.9f;
}

// Each fallback applies only when the store returns no value for its key.
void PlaySetting::Load() {
    const base::PreferenceStore& s = *mStore;
    speed = s.GetInt("PS_Speed", DefaultSpeed);
    Function.SetString(s.GetString("PS_Function", "0"));
    noteSkin = s.GetInt("PS_NoteSkin", 0);
    noteSound = s.GetInt("PS_NoteSound", 0);
    isNoteSound = s.GetBool("PS_IsNoteSound", false);
    missDefence = s.GetInt("PS_MissDefence", 0);
    luckRise = s.GetInt("PS_LuckRise", 0);
    sSSReward = s.GetInt("PS_SSSReward", 0);
    fBtnSize = s.GetFloat("PS_BtnSize", 1);
    fAlpha = s.GetFloat("PS_Alpha", 1);
    fTiming = s.GetFloat("PS_Timing", 0);
    fLBtnX = s.GetFloat("PS_LBtnX", -584);
    fLBtnY = s.GetFloat("PS_LBtnY", -167);
    fRBtnX = s.GetFloat("PS_RBtnX", 584);
    fRBtnY = s.GetFloat("PS_RBtnY", -167);
    nBtnType = s.GetInt("PS_BtnType", 0);
    // The volumes are 0 in a new record and Init does not touch them, so this fallback is what
    // makes a first start audible.
    musicSound = s.GetFloat("PS_MusicSound", 0.7f);
    effectSound = s.GetFloat("PS_EffectSound", 0.7f);
    isPortraitMode = s.GetBool("PS_PortraitMode", false);
    isVibrateMode = s.GetBool("PS_VibrateMode", true);
    fPBtnX = s.GetFloat("PS_PBtnX", 0);
    fPBtnY = s.GetFloat("PS_PBtnY", 0);
    fPBtnSize = s.GetFloat("PS_PBtnSize", 1);
}

// Values pass through this record's own limits and go to its own store: a count of 10 in the other
// record becomes 5 where the limit here is 5.
void PlaySetting::Save(const PlaySetting& other) {
    set_Speed(other.speed);
    // Function has no setter, so it is copied whole and then written explicitly.
    Function = other.Function;
    SaveFunction();
    set_NoteSkin(other.noteSkin);
    set_NoteSound(other.noteSound);
    set_MissDefence(other.missDefence);
    set_LuckRise(other.luckRise);
    set_SSSReward(other.sSSReward);
    set_BtnSize(other.fBtnSize);
    set_Alpha(other.fAlpha);
    set_Timing(other.fTiming);
    set_LBtnX(other.fLBtnX);
    set_LBtnY(other.fLBtnY);
    set_RBtnX(other.fRBtnX);
    set_RBtnY(other.fRBtnY);
    set_BtnType(other.nBtnType);
    set_MusicSound(other.musicSound);
    set_EffectSound(other.effectSound);
    set_IsPortraitMode(other.isPortraitMode);
    set_IsVibrateMode(other.isVibrateMode);
    set_PBtnX(other.fPBtnX);
    set_PBtnY(other.fPBtnY);
    set_PBtnSize(other.fPBtnSize);
}

// Writes all flags as one string, which Load reads back, and does so even when nothing changed.
// Code that changes Function must call this itself for the change to be stored.
void PlaySetting::SaveFunction() { mStore->SetString("PS_Function", Function.GetString()); }

}  // namespace Data
