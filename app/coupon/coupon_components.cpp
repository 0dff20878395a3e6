/*
 * Registers the coupon form under "OptionCoupon", the name the registry knows it by.
 */
#include "app/coupon/coupon_components.h"

#include "app/coupon/option_coupon.h"
#include "engine/scene/component_registry.h"

namespace app {

void RegisterCouponComponents(engine::ComponentRegistry& registry) { registry.Register<OptionCoupon>("OptionCoupon"); }

}  // namespace app
