// The nickname display.
#include "app/widgets/ui_nickname_lv_info.h"

#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/text/text_format.h"
#include "online/game/game_mgr.h"

namespace app {

// Set reads the nickname, level and id from GameMgr and writes them to two labels, the first
// through Text. Each label is optional: a null object or one without a Label is skipped.
std::string UINickNameLvInfo::Text(const std::string& format, const std::string& nick, int level) {
    return engine::FormatText(format, nick, level);
}

void UINickNameLvInfo::Set() {
    auto* gm = online::GameMgr::Ins();
    // Without a GameMgr the format is still filled, with an empty nickname and level 0.
    const std::string nick = gm ? gm->MyInfo.strNick : "";
    const int level = gm ? gm->MyInfo.Level : 0;
    if (auto* label = nickName ? nickName->GetComponent<engine::Label>() : nullptr)
        label->set_text(Text(content::DBMgr::Ins().GetString("NickNameLv"), nick, level));
    if (auto* label = nickNameUID ? nickNameUID->GetComponent<engine::Label>() : nullptr)
        label->set_text(gm ? gm->MyInfo.NickUID : "");
}

}  // namespace app
