// UINickNameLvInfo: the player's nickname and level through the string-table format "NickNameLv"
// ({0} nickname, {1} level) on `nickName`, and the nickname id on `nickNameUID`. Set() refreshes both;
// it runs each time the widget is shown.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace app {

class UINickNameLvInfo : public engine::Component {
public:
    engine::GameObject* nickName = nullptr;     // Label
    engine::GameObject* nickNameUID = nullptr;  // Label

    static std::string Text(const std::string& format, const std::string& nick, int level);
    void OnEnable() override { Set(); }
    void Set();

    static void DescribeFields(engine::FieldList<UINickNameLvInfo>& f) {
        f.Add("nickName", &UINickNameLvInfo::nickName);
        f.Add("nickNameUID", &UINickNameLvInfo::nickNameUID);
    }
};

}  // namespace app
