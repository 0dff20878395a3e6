// Pointer routing.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/render/panel.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/scene/world.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/scroll_panel.h"
#include "engine/ui/text_input.h"

namespace engine {

// Turns touches and the mouse into widget calls through one hit test, and tracks the text field
// that has the keyboard. Update tests a new touch with HitTest, stores what it pressed in
// pointers_ under the touch id, and sends later moves and the release to that same widget wherever
// the finger goes. Stored widget pointers are paired with a Liveness watcher, which must be asked
// first because a handler may destroy the widget. A hit may carry an object but no widget: such a
// collider still keeps the pointer from cameras behind it.
UiEventSystem::Hit UiEventSystem::HitTest(World& world, Vec2 screen) {
    std::vector<Camera*> cameras;
    world.ForEachActive<Camera>([&](Camera& c) { cameras.push_back(&c); });
    // Stable, so cameras of equal depth keep the order ForEachActive gave them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* cam : cameras) {
        const PixelRect r = cam->pixelRect();
        if (screen.x < r.x || screen.y < r.y || screen.x > r.x + r.w || screen.y > r.y + r.h) continue;
        const Vec2 v = cam->ScreenToViewport(screen);
        if (std::isnan(v.x) || std::isnan(v.y)) continue;
        auto hits = RaycastAll(world, cam->ScreenPointToRay(screen), cam->far_clip - cam->near_clip, cam->culling_mask);
        // What a clipping panel hides cannot be touched either.
        std::erase_if(hits, [&](const RaycastHit& h) {
            const auto clip = Panel::ClipOf(h.collider->gameObject(), *cam);
            return clip && (screen.x < clip->x || screen.y < clip->y || screen.x > clip->x + clip->w ||
                            screen.y > clip->y + clip->h);
        });
        // Tested after clipped hits are removed, so a camera left with none lets the next one try.
        if (hits.empty()) continue;
        const RaycastHit* best = &hits.front();
        int best_depth = Panel::DepthOf(best->collider->gameObject());
        for (const auto& h : hits) {
            const int d = Panel::DepthOf(h.collider->gameObject());
            // Strictly greater, so at equal panel depth the earlier hit stays; "nearest" therefore
            // rests on the order RaycastAll returns.
            if (d > best_depth) {
                best = &h;
                best_depth = d;
            }
        }
        Hit hit;
        hit.object = &best->collider->gameObject();
        hit.camera = cam;
        hit.point = best->point;
        // A disabled widget is passed over in favour of one further up, but a widget that is not
        // interactable is still returned, so callers check that themselves.
        for (GameObject* o = hit.object; o && !hit.widget; o = o->parent())
            for (Widget* w : o->GetComponents<Widget>())
                if (w->IsActiveAndEnabled()) {
                    hit.widget = w;
                    break;
                }
        return hit;
    }
    return {};
}

PointerEvent UiEventSystem::MakeEvent(int64_t id, Vec2 at, Vec2 last, const Camera* camera) const {
    PointerEvent e;
    e.id = id;
    e.screen = at;
    e.screen_delta = at - last;
    e.camera = camera;
    if (camera) {
        e.world = camera->ScreenToWorld({at.x, at.y, 0});
        const PixelRect r = camera->pixelRect();
        // World units per pixel: a view 10 units high on a rect of 1000 pixels gives 0.01, so a
        // move of (20, 30) pixels becomes (0.2, -0.3).
        const float units = r.h > 0 ? camera->ViewHeight() / r.h : 0;
        e.world_delta = {e.screen_delta.x * units, -e.screen_delta.y * units};
    }
    return e;
}

TextInput* UiEventSystem::focused() const { return !focused_token_.alive() ? nullptr : focused_; }

void UiEventSystem::Focus(TextInput* input) {
    TextInput* old = focused();
    if (old == input) return;
    focused_ = input;
    focused_token_ = input ? input->token() : Liveness::Watcher();
    // The old field goes first: TextInput::OnFocus stops text entry on losing focus and starts it
    // on gaining, so the reverse order would end with it stopped.
    if (old) old->OnFocus(false);
    if (input) input->OnFocus(true);
}

void UiEventSystem::Awake() {
    if (!world().service<UiEventSystem>()) world().set_service<UiEventSystem>(this);
    // Groups shown before the event system came take their keys from it now.
    if (world().service<UiEventSystem>() == this)
        world().ForEachActive<UiFocusGroup>([this](UiFocusGroup& g) { navigation_.Enroll(&g); });
}

void UiEventSystem::OnDisable() {
    // Later moves and releases of these touches find no entry in Update and are ignored.
    pointers_.clear();
    Focus(nullptr);
}

void UiEventSystem::OnDestroy() {
    if (world().service<UiEventSystem>() == this) world().set_service<UiEventSystem>(nullptr);
}

void UiEventSystem::Update() {
    const InputState& in = input();
    // A text field that has the keyboard takes every key.
    if (!focused()) navigation_.Route(in, clocks().frame);
    for (const Touch& t : in.touches) {
        if (t.phase == TouchPhase::kBegan) {
            // The extra touch is never stored, so its later phases are ignored too, even once the
            // first finger lifts.
            if (!multi_touch && !pointers_.empty()) continue;
            const Hit hit = HitTest(world(), t.position);
            Pointer p;
            p.press_at = p.last = t.position;
            p.camera = hit.camera;
            // A press anywhere but on the focused text field takes the focus away.
            if (focused() && hit.widget != focused()) Focus(nullptr);
            if (hit.widget && hit.widget->interactable() && navigation_.Reachable(hit.widget)) {
                p.pressed = hit.widget;
                p.token = hit.widget->token();
                hit.widget->OnPress(true, MakeEvent(t.id, t.position, t.position, hit.camera));
            }
            // Stored even when nothing was pressed, so with multi_touch off this touch still
            // blocks others until it ends.
            pointers_[t.id] = p;
            continue;
        }
        auto it = pointers_.find(t.id);
        if (it == pointers_.end()) continue;
        Pointer& p = it->second;
        if (t.phase == TouchPhase::kMoved && Alive(p)) {
            // Built before p.last moves on, or the delta would be zero.
            const PointerEvent e = MakeEvent(t.id, t.position, p.last, p.camera);
            p.last = t.position;
            // Measured from the press, not the last position, so slow moves add up: with a
            // threshold of 10, steps to 6 and then 12 pixels start the drag on the second. Coming
            // back does not end it.
            if (!p.dragging && (t.position - p.press_at).Length() > drag_threshold) p.dragging = true;
            if (p.dragging) {
                // A widget that returns false hands the drag to the ScrollPanel around it; the
                // inequality keeps a panel from getting the same event twice.
                if (!p.pressed->OnDrag(e))
                    if (auto* panel = p.pressed->gameObject().GetComponentInParent<ScrollPanel>(); panel && panel != p.pressed)
                        panel->OnDrag(e);
            }
            const Hit now = HitTest(world(), t.position);
            const bool over = now.widget == p.pressed;
            if (over != p.over) {
                p.over = over;
                over ? p.pressed->OnDragOver(e) : p.pressed->OnDragOut(e);
            }
        } else if (t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCancelled) {
            if (Alive(p)) {
                const PointerEvent e = MakeEvent(t.id, t.position, p.last, p.camera);
                Widget* w = p.pressed;
                // Asked again between the calls below, since w itself cannot tell that a handler
                // destroyed it.
                auto token = p.token;
                w->OnPress(false, e);
                if (p.dragging && token.alive()) {
                    w->OnDragEnd(e);
                    if (auto* panel = w->gameObject().GetComponentInParent<ScrollPanel>(); panel && panel != w)
                        panel->OnDragEnd(e);
                }
                // A cancelled touch gets the release and drag end above but no click. The hit test
                // is repeated because the handlers may have changed what lies under the point.
                if (token.alive() && t.phase == TouchPhase::kEnded && !p.dragging && w->interactable() &&
                    navigation_.Reachable(w) && HitTest(world(), t.position).widget == w)
                    w->OnClick(e);
            }
            // Erased by id, not by iterator: a handler that disables this component has already
            // emptied the map, and then this does nothing.
            pointers_.erase(t.id);
        }
    }
    // Hover: the mouse alone, while no button is held.
    Widget* over = nullptr;
    if (in.has_mouse && in.buttons_held.empty()) {
        const Hit h = HitTest(world(), in.mouse_position);
        if (h.widget && h.widget->interactable() && navigation_.Reachable(h.widget)) over = h.widget;
    }
    Widget* was = !hovered_token_.alive() ? nullptr : hovered_;
    // Calls go out on changes only; holding a button leaves over null, which ends the hover.
    if (over != was) {
        if (was) was->OnHover(false);
        if (over) over->OnHover(true);
        hovered_ = over;
        hovered_token_ = over ? over->token() : Liveness::Watcher();
    }
}

}  // namespace engine
