// The coupon form's components for the templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

void RegisterCouponComponents(engine::ComponentRegistry& registry);

}  // namespace app
