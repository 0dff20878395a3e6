// The string-table text of a label.
#include "app/popup/ui_string_label.h"

#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"

namespace app {

void UIStringLabel::OnEnable() {
    if (key.empty()) return;
    if (auto* label = GetComponent<engine::Label>()) label->set_text(content::DBMgr::Ins().GetString(key));
}

}  // namespace app
