// Turning a parsed template into live objects, and copying live objects (clones).
#include <functional>
#include <map>

#include "engine/scene/component_registry.h"
#include "engine/scene/detail/template_node.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using detail::TemplateNode;

// Creates live objects from a template tree or from existing objects. Both ways first build a
// detached tree, with component fields set along the way, and put off fields that refer to
// objects, since the target may not exist yet. Once the tree is complete these references are
// filled in, and only then is the root attached to the world. Template references are found by
// path from the scope kept here, clone references through a map from original to copy.
struct PendingRef {
    Component* component;
    // Points into the template's node tree, which must stay alive until the references are
    // resolved.
    const detail::FieldSetting* setting;
    const TemplateNode* node;
    const GameObject* scope;  // the root of the template the node belongs to, where its paths start
};

Error Fail(const TemplateNode& n, const std::string& path, const std::string& what) {
    return Error{"template '" + n.template_name + "': " + (path.empty() ? "/" : path) + ": " + what};
}

// Returns a tree owned by the caller. On an error the part built so far is released on return, and
// refs may still point into it, so it must not be used then.
Result<std::unique_ptr<GameObject>> Build(World& world, const TemplateNode& n, std::vector<PendingRef>& refs,
                                          const GameObject* scope) {
    auto o = world.CreateDetached(n.name);
    // A nested template starts its own scope: the path "Label" in a field of a nested "OkButton"
    // is searched under that button, not under the outer root.
    if (n.template_root || !scope) scope = o.get();
    o->transform().set_localPosition(n.position);
    o->transform().set_localEulerAngles(n.rotation);
    o->transform().set_localScale(n.scale);
    o->set_layer(n.layer);
    o->SetActive(n.active);
    for (const auto& cs : n.components) {
        Component* c = o->AddComponent(cs.type->create());
        for (const auto& fs : cs.fields) {
            if (fs.field->kind == FieldKind::kObject) {
                // The path may name an object built later, such as a following sibling.
                refs.push_back({c, &fs, &n, scope});
                continue;
            }
            if (Status s = fs.field->set(*c, fs.value); !s) return Fail(n, fs.json_path, s.error().message);
        }
    }
    for (const auto& child : n.children) {
        auto c = Build(world, *child, refs, scope);
        if (!c) return c.error();
        world.Attach(std::move(*c), o.get());
    }
    return o;
}

}  // namespace

Result<GameObject*> Template::Instantiate(World& world, GameObject* parent) const {
    if (!root_) return Error{"template '" + name_ + "': empty"};
    std::vector<PendingRef> refs;
    auto root = Build(world, *root_, refs, nullptr);
    if (!root) return root.error();
    // Runs before the final Attach, so the references are set by the time the tree joins the
    // world. If a path isn't found, the detached tree is dropped and the world gets nothing.
    for (const auto& r : refs) {
        GameObject* target = r.scope->Find(r.setting->object_path);
        if (!target)
            return Fail(*r.node, r.setting->json_path, "no object at path '" + r.setting->object_path + "'");
        if (Status s = r.setting->field->set(*r.component, FieldValue(target)); !s)
            return Fail(*r.node, r.setting->json_path, s.error().message);
    }
    return world.Attach(std::move(*root), parent);
}

Result<GameObject*> Template::Instantiate(World& world, GameObject* parent, Vec3 local_position) const {
    // Checked here as well because the root is dereferenced below.
    if (!root_) return Error{"template '" + name_ + "': empty"};
    // Positioned before it goes live, so Awake/OnEnable already see the final place.
    auto copy = std::make_shared<TemplateNode>(*root_);
    copy->position = local_position;
    // A temporary template with the changed root; the child nodes are shared with this one. It
    // stays alive through the call, as the pending references point into its tree.
    Template t;
    t.name_ = name_;
    t.root_ = copy;
    return t.Instantiate(world, parent);
}

Result<GameObject*> CloneObject(World& world, const GameObject& source, GameObject* parent) {
    // Maps each original to its copy, so references within the tree can be redirected once all
    // copies exist.
    std::map<const GameObject*, GameObject*> copies;
    struct Ref {
        Component* component;
        const FieldInfo* field;
        GameObject* target;
    };
    std::vector<Ref> refs;
    // A std::function because the lambda has to call itself for the children.
    std::function<Result<std::unique_ptr<GameObject>>(const GameObject&)> copy =
        [&](const GameObject& s) -> Result<std::unique_ptr<GameObject>> {
        auto o = world.CreateDetached(s.name());
        copies[&s] = o.get();
        o->transform().set_localPosition(s.transform().localPosition());
        o->transform().set_localEulerAngles(s.transform().localEulerAngles());
        o->transform().set_localScale(s.transform().localScale());
        o->set_layer(s.layer());
        o->SetActive(s.activeSelf());
        for (const auto& c : s.components()) {
            if (c->destroyed()) continue;
            // Taken as a reference to the object so that typeid gives its actual derived type,
            // which is the key for the registry.
            const Component& component = *c;
            const ComponentType* type = world.registry().Find(std::type_index(typeid(component)));
            // One unregistered component fails the whole clone, and the copies made so far are
            // released.
            if (!type) return Error{"cannot clone '" + s.name() + "': a component type is not registered"};
            Component* n = o->AddComponent(type->create());
            n->set_enabled(c->enabled());
            for (const auto& f : type->fields) {
                FieldValue v = f.get(component);
                if (f.kind == FieldKind::kObject) {
                    refs.push_back({n, &f, std::get<GameObject*>(v)});
                    continue;
                }
                if (Status st = f.set(*n, v); !st)
                    return Error{"cannot clone '" + s.name() + "': field '" + f.name + "': " + st.error().message};
            }
        }
        for (const auto& child : s.children()) {
            if (child->destroyed()) continue;
            auto c = copy(*child);
            if (!c) return c.error();
            world.Attach(std::move(*c), o.get());
        }
        return o;
    };
    auto root = copy(source);
    if (!root) return root.error();
    for (const auto& r : refs) {
        // A target inside the source tree is replaced by its copy. If a panel's field names its
        // own button, the new panel gets the new button; a target outside the tree, or null, isn't
        // in the map and stays as it is.
        auto it = copies.find(r.target);
        GameObject* target = it != copies.end() ? it->second : r.target;
        (void)r.field->set(*r.component, FieldValue(target));
    }
    return world.Attach(std::move(*root), parent);
}

}  // namespace engine
