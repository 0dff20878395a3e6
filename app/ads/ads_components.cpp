/*
 * Binds the two ad component types to the names under which the registry can create them from
 * templates.
 */
#include "app/ads/ads_components.h"

#include "app/ads/ads_manager.h"
#include "app/ads/ui_advertisement.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Register<AdsManager>("AdsManager");
    registry.Register<UIAdvertisement>("UIAdvertisement");
}

}  // namespace app
