// The player's persisted play options: scroll speed, skin and sound, play functions, items for the
// next play, timing offset, volumes and the touch-pad layout. Every setter limits its value and writes
// it through to the preference store when it changes.
#pragma once

#include <string>

#include "chart/bit_flag.h"
#include "base/preference_store.h"

namespace Data {

class PlaySetting {
public:
    static constexpr int DefaultSpeed = 300;
    static constexpr int MinSpeed = 300;
    static constexpr int MaxSpeed = 999;
    static constexpr int MaxMissDefenceCount = 10;
    static constexpr int MaxLuckRiseCount = 10;
    static constexpr int MaxSSSRewardCount = 3;

    // Bits of Function.
    static constexpr int kFunctionReverse = 0;
    static constexpr int kFunctionRandom = 1;
    static constexpr int kFunctionHideBaseArrows = 3;
    static constexpr int kFunctionHideArrows = 4;

    // The store must outlive the record.
    explicit PlaySetting(base::PreferenceStore& store);
    PlaySetting(const PlaySetting&) = default;
    // Later reads and writes go to `store` (the device's store arrives after the record is made);
    // nothing is read or written now, Load does that.
    void SetStore(base::PreferenceStore& store) { mStore = &store; }

    void Init();
    void InitTouch();
    // Reads every setting from the store as it is (no limits, nothing written).
    void Load();
    // Takes every setting of `other` through the setters (IsNoteSound excepted).
    void Save(const PlaySetting& other);
    void SaveFunction();

    int Speed() const { return speed; }
    void set_Speed(int v);
    int NoteSkin() const { return noteSkin; }
    void set_NoteSkin(int v);
    int NoteSound() const { return noteSound; }
    void set_NoteSound(int v);
    bool IsNoteSound() const { return isNoteSound; }
    void set_IsNoteSound(bool v);
    int MissDefence() const { return missDefence; }
    void set_MissDefence(int v);
    int LuckRise() const { return luckRise; }
    void set_LuckRise(int v);
    int SSSReward() const { return sSSReward; }
    void set_SSSReward(int v);
    // The largest item counts the setters allow: the constants above until the item panel takes them
    // from the cheer table (one row per count). Counts already set are limited by their next setter.
    int MissDefenceLimit() const { return maxMissDefence; }
    int LuckRiseLimit() const { return maxLuckRise; }
    int SSSRewardLimit() const { return maxSSSReward; }
    void SetItemLimits(int missDefence, int luckRise, int sssReward);
    float BtnSize() const { return fBtnSize; }
    void set_BtnSize(float v);
    float Alpha() const { return fAlpha; }
    void set_Alpha(float v);
    float Timing() const { return fTiming; }
    void set_Timing(float v);
    float MusicSound() const { return musicSound; }
    void set_MusicSound(float v);
    float EffectSound() const { return effectSound; }
    void set_EffectSound(float v);
    float LBtnX() const { return fLBtnX; }
    void set_LBtnX(float v);
    float LBtnY() const { return fLBtnY; }
    void set_LBtnY(float v);
    float RBtnX() const { return fRBtnX; }
    void set_RBtnX(float v);
    float RBtnY() const { return fRBtnY; }
    void set_RBtnY(float v);
    int BtnType() const { return nBtnType; }
    void set_BtnType(int v);
    bool IsPortraitMode() const { return isPortraitMode; }
    void set_IsPortraitMode(bool v);
    bool IsVibrateMode() const { return isVibrateMode; }
    void set_IsVibrateMode(bool v);
    float PBtnX() const { return fPBtnX; }
    void set_PBtnX(float v);
    float PBtnY() const { return fPBtnY; }
    void set_PBtnY(float v);
    float PBtnSize() const { return fPBtnSize; }
    void set_PBtnSize(float v);

    // The play functions (reverse scroll, random lanes, ...); SaveFunction writes them.
    Utility::BitFlag Function{32};

private:
    void SetInt(int& field, int v, int low, int high, const char* key);
    void SetFloat(float& field, float v, float low, float high, const char* key);
    void SetBool(bool& field, bool v, const char* key);

    base::PreferenceStore* mStore;
    int speed = DefaultSpeed;
    int noteSkin = 0;
    int noteSound = 0;
    bool isNoteSound = true;
    int missDefence = 0;
    int luckRise = 0;
    int sSSReward = 0;
    int maxMissDefence = MaxMissDefenceCount;
    int maxLuckRise = MaxLuckRiseCount;
    int maxSSSReward = MaxSSSRewardCount;
    float fBtnSize = 1;
    float fAlpha = 1;
    float fTiming = 0;
    float musicSound = 0;
    float effectSound = 0;
    float fLBtnX = -584;
    float fLBtnY = -167;
    float fRBtnX = 584;
    float fRBtnY = -167;
    int nBtnType = 0;
    bool isPortraitMode = false;
    bool isVibrateMode = true;
    float fPBtnX = 0;
    float fPBtnY = 0;
    float fPBtnSize = 1;
};

}  // namespace Data
