/*
 * Maps three name strings to the component classes of the quest screen, so a template can name a
 * component by string.
 */
#include "app/quest/quest_components.h"

#include "app/quest/quest_main.h"
#include "app/quest/quest_scroll_item.h"
#include "app/quest/scroll_main.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterQuestComponents(engine::ComponentRegistry& registry) {
    registry.Register<QuestMain>("QuestMain");
    registry.Register<ScrollMain>("ScrollMain");
    registry.Register<QuestScrollItem>("QuestScrollItem");
}

}  // namespace app
