// Localised label text.
#include "stage/manager/stage_string_label.h"

#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "stage/stage_services.h"

namespace stage {

void StageStringLabel::Refresh() {
    // An empty key returns early, so the label keeps its present text; calling again after a key
    // change replaces it.
    if (key.empty()) return;
    auto* label = GetComponent<engine::Label>();
    if (!label) return;
    const auto* services = StageServices::Ins();
    label->set_text(services ? services->GetString(key) : key);
}

}  // namespace stage
