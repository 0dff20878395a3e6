// UIRewardInfo: the small reward slot of the result popups and other panels. Set shows one part of it
// by the reward's kind: nothing (None), a song whose name stays hidden ("??"), experience, or goods
// with their icon; `bg` shows whenever something does.
#pragma once

#include <string>

#include "content/reward_type.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIRewardInfo : public engine::Component {
public:
    // The slot's goods icon: gold shoes, shoes, rainbow shoes for rainbow shoes and PP; any kind outside
    // 1..5 shows shoes (a slot always has an icon).
    static std::string SlotIcon(DB::REWARD_TYPE kind);

    // `subType` (a song key for songs) is not shown: the slot keeps a dropped song a surprise.
    void Set(DB::REWARD_TYPE kind, const std::string& subType, int value);

    engine::GameObject* Song = nullptr;
    engine::GameObject* Exp = nullptr;
    engine::GameObject* Goods = nullptr;
    engine::GameObject* bg = nullptr;
    engine::GameObject* SongName = nullptr;    // Label
    engine::GameObject* ExpCount = nullptr;    // Label
    engine::GameObject* GoodsCount = nullptr;  // Label
    engine::GameObject* GoodsIcon = nullptr;   // SpriteRenderer

    static void DescribeFields(engine::FieldList<UIRewardInfo>& f) {
        f.Add("Song", &UIRewardInfo::Song);
        f.Add("Exp", &UIRewardInfo::Exp);
        f.Add("Goods", &UIRewardInfo::Goods);
        f.Add("bg", &UIRewardInfo::bg);
        f.Add("SongName", &UIRewardInfo::SongName);
        f.Add("ExpCount", &UIRewardInfo::ExpCount);
        f.Add("GoodsCount", &UIRewardInfo::GoodsCount);
        f.Add("GoodsIcon", &UIRewardInfo::GoodsIcon);
    }
};

}  // namespace app
