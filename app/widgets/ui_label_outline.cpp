// The localized outline label.
#include "app/widgets/ui_label_outline.h"

#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"

namespace app {

// Gives the Label on the same object its string-table text and a default outline; an empty key
// leaves the text alone, and an outline already set is kept.
void UILabel_OutLine::Apply() {
    auto* label = GetComponent<engine::Label>();
    if (!label) return;
    if (label->outline() == 0 && outline > 0) label->set_outline(outline);
    if (!key.empty()) label->set_text(content::DBMgr::Ins().GetString(key));
}

}  // namespace app
