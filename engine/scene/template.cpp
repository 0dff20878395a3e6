// Reading templates from JSON and checking every key, type and field against the registry.
#include "engine/scene/template.h"

#include <fstream>
#include <sstream>

#include "engine/scene/component_registry.h"
#include "engine/scene/detail/template_node.h"
#include "engine/scene/layers.h"

namespace engine {

// Lets the reader copy the parsed root of a nested template.
struct TemplateAccess {
    // Turns JSON text into an immutable tree of TemplateNode that can be instantiated without
    // further checks of keys or types. Parse reads the text and hands it to FromJson, whose Reader
    // walks the objects: Node handles one object and its children, Transform its plain properties,
    // Component its components, and Value each field. The first error stops the walk and is passed
    // up with its JSON path. TemplateLibrary stores finished templates by name and offers them to
    // later ones for nesting.
    static const std::shared_ptr<const detail::TemplateNode>& Root(const Template& t) { return t.root_; }
};

namespace {

using detail::ComponentSetting;
using detail::FieldSetting;
using detail::TemplateNode;

// Holds references to the caller's name and registry, so it must not outlive the FromJson call
// that creates it. The library may be null.
struct Reader {
    const std::string& name;
    const ComponentRegistry& registry;
    const TemplateLibrary* library;

    // The root has an empty path, shown as "/". A bad component type reads like "template 'Popup':
    // /components/0/type: ...".
    Error Fail(const std::string& path, const std::string& what) const {
        return Error{"template '" + name + "': " + (path.empty() ? "/" : path) + ": " + what};
    }

    // Writes only the elements present, so callers preset the optional ones, and out needs room
    // for max values. On failure some elements may already have been overwritten.
    static bool Numbers(const Json& j, size_t min, size_t max, float* out) {
        if (!j.is_array() || j.size() < min || j.size() > max) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    static bool ParseColor(const Json& j, Color& c) {
        // Alpha defaults to 1, so [1, 0, 0] is opaque red.
        float v[4] = {1, 1, 1, 1};
        if (Numbers(j, 3, 4, v)) {
            c = {v[0], v[1], v[2], v[3]};
            return true;
        }
        if (!j.is_string()) return false;
        const std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        uint8_t b[4] = {0, 0, 0, 255};
        // Each pass reads the two digits after position i. For "#ff8000", i = 0, 2 and 4 give 255,
        // 128 and 0, and the alpha byte keeps its preset 255.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            b[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        c = Color::FromBytes(b[0], b[1], b[2], b[3]);
        return true;
    }

    // Checks the JSON type against the field's kind and converts nothing between types: the string
    // "1" is not a number. Only the shorthands below are accepted, such as a missing z or a single
    // string for a list.
    Result<FieldValue> Value(const FieldInfo& f, const Json& j, const std::string& path) const {
        switch (f.kind) {
            case FieldKind::kBool:
                if (j.is_boolean()) return FieldValue(j.get<bool>());
                return Fail(path, "expected true or false");
            case FieldKind::kInt:
                if (j.is_number_integer()) return FieldValue(j.get<int>());
                // A number written as 3.0 is taken as 3, while 2.5 becomes 2 in the cast, differs
                // and is refused.
                if (j.is_number_float() && j.get<double>() == static_cast<int>(j.get<double>()))
                    return FieldValue(static_cast<int>(j.get<double>()));
                return Fail(path, "expected a whole number");
            case FieldKind::kFloat:
                if (j.is_number()) return FieldValue(j.get<float>());
                return Fail(path, "expected a number");
            case FieldKind::kString:
                if (j.is_string()) return FieldValue(j.get<std::string>());
                return Fail(path, "expected a string");
            case FieldKind::kVec2: {
                float v[2];
                if (Numbers(j, 2, 2, v)) return FieldValue(Vec2{v[0], v[1]});
                return Fail(path, "expected [x, y]");
            }
            case FieldKind::kVec3: {
                // Two numbers are enough; z then stays 0.
                float v[3] = {0, 0, 0};
                if (Numbers(j, 2, 3, v)) return FieldValue(Vec3{v[0], v[1], v[2]});
                return Fail(path, "expected [x, y] or [x, y, z]");
            }
            case FieldKind::kColor: {
                Color c;
                if (ParseColor(j, c)) return FieldValue(c);
                return Fail(path, "expected [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"");
            }
            case FieldKind::kStrings: {
                std::vector<std::string> out;
                // A lone string counts as a list of one.
                if (j.is_string()) return FieldValue(std::vector<std::string>{j.get<std::string>()});
                if (!j.is_array()) return Fail(path, "expected a list of strings");
                for (const auto& e : j) {
                    if (!e.is_string()) return Fail(path, "expected a list of strings");
                    out.push_back(e.get<std::string>());
                }
                return FieldValue(std::move(out));
            }
            case FieldKind::kObject:
                // No live object exists while parsing, so the value is a null placeholder.
                // Component keeps the path, and Template::Instantiate looks it up in the built
                // tree.
                if (j.is_string()) return FieldValue(static_cast<GameObject*>(nullptr));
                return Fail(path, "expected the path of an object in the template");
            case FieldKind::kJson: return FieldValue(j);
        }
        return Fail(path, "unsupported field kind");
    }

    Result<ComponentSetting> Component(const Json& j, const std::string& path) const {
        if (!j.is_object()) return Fail(path, "expected a component object");
        auto type_it = j.find("type");
        if (type_it == j.end() || !type_it->is_string()) return Fail(path, "a component needs \"type\"");
        ComponentSetting cs;
        cs.json_path = path;
        cs.type = registry.Find(type_it->get<std::string>());
        if (!cs.type) return Fail(path + "/type", "unknown component type '" + type_it->get<std::string>() + "'");
        // Fields are stored in the order in which the JSON object is walked, and instantiation
        // sets them in that order.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            const std::string fpath = path + "/" + it.key();
            const FieldInfo* f = cs.type->FindField(it.key());
            if (!f) return Fail(fpath, "'" + cs.type->name + "' has no field '" + it.key() + "'");
            auto v = Value(*f, it.value(), fpath);
            if (!v) return v.error();
            // The setting keeps the pointer to the field description, not its name, so the
            // component type must outlive the template.
            FieldSetting fs{f, std::move(*v), {}, fpath};
            // Value has already made sure that this is a string.
            if (f->kind == FieldKind::kObject) fs.object_path = it.value().get<std::string>();
            cs.fields.push_back(std::move(fs));
        }
        return cs;
    }

    // Changes only what the JSON names and leaves the rest of n alone. That lets it serve both a
    // new node, which keeps its defaults, and a copy of another template, which keeps that
    // template's values.
    Status Transform(const Json& j, const std::string& path, TemplateNode& n) const {
        float v[3];
        auto vec = [&](const char* key, Vec3& out, float z) -> Status {
            auto it = j.find(key);
            if (it == j.end()) return {};
            // Preset for two-element arrays: "scale": [2, 2] gives (2, 2, 1). An override of
            // "position" with two numbers therefore sets z to 0 and doesn't keep the nested
            // template's z.
            v[2] = z;
            if (!Numbers(*it, 2, 3, v)) return Fail(path + "/" + key, "expected [x, y] or [x, y, z]");
            out = {v[0], v[1], v[2]};
            return {};
        };
        if (auto s = vec("position", n.position, 0); !s) return s;
        if (auto s = vec("rotation", n.rotation, 0); !s) return s;
        if (auto s = vec("scale", n.scale, 1); !s) return s;
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) return Fail(path + "/active", "expected true or false");
            n.active = it->get<bool>();
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // A layer number must lie in 0 to Layers::kCount - 1; a name is accepted if
            // NameToLayer gives no negative result.
            if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < Layers::kCount) {
                n.layer = it->get<int>();
            } else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0) {
                n.layer = Layers::NameToLayer(it->get<std::string>());
            } else {
                return Fail(path + "/layer", "expected a layer name or a number 0..31");
            }
        }
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string()) return Fail(path + "/name", "expected a string");
            n.name = it->get<std::string>();
        }
        return {};
    }

    // Builds the node for one JSON object and calls itself for the children, adding each key and
    // index to the path, as in "/children/1/components/0".
    Result<std::shared_ptr<const TemplateNode>> Node(const Json& j, const std::string& path, int depth) const {
        // Bounds the recursion: the root is at depth 0, so an object 65 levels below it is
        // refused. Nested templates don't add to the depth, as their trees are copied ready-made.
        if (depth > 64) return Fail(path, "templates nest too deeply");
        if (!j.is_object()) return Fail(path, "expected an object");
        static const char* kKnown[] = {"name", "active", "layer", "position", "rotation", "scale",
                                       "components", "children", "template"};
        // Checked before anything is read, so a misspelt key is an error and not a setting
        // silently ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : kKnown) known = known || it.key() == k;
            if (!known) return Fail(path + "/" + it.key(), "unknown key");
        }
        auto node = std::make_shared<TemplateNode>();
        if (auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) return Fail(path + "/template", "expected a template name");
            // Without a library each reference is unknown. A template is stored only after it has
            // been parsed, so a new one can't find itself and nesting can't form a cycle.
            const Template* t = library ? library->Find(it->get<std::string>()) : nullptr;
            if (!t || !t->valid()) return Fail(path + "/template", "unknown template '" + it->get<std::string>() + "'");
            if (j.contains("components") || j.contains("children"))
                return Fail(path, "an instance of another template cannot add components or children");
            *node = *TemplateAccess::Root(*t);
            // The overrides go to a copy of the nested root, so the library's template doesn't
            // change; the children are shared. The copy keeps its template_root mark, so object
            // paths inside it still start here, and its own template name and JSON paths for later
            // errors.
            if (auto s = Transform(j, path, *node); !s) return s.error();
            return std::shared_ptr<const TemplateNode>(node);
        }
        node->json_path = path;
        node->template_name = name;
        // Stands unless Transform finds a "name" key.
        node->name = "GameObject";
        if (auto s = Transform(j, path, *node); !s) return s.error();
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) return Fail(path + "/components", "expected a list");
            for (size_t i = 0; i < it->size(); ++i) {
                auto c = Component((*it)[i], path + "/components/" + std::to_string(i));
                if (!c) return c.error();
                node->components.push_back(std::move(*c));
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) return Fail(path + "/children", "expected a list");
            for (size_t i = 0; i < it->size(); ++i) {
                auto c = Node((*it)[i], path + "/children/" + std::to_string(i), depth + 1);
                if (!c) return c.error();
                node->children.push_back(std::move(*c));
            }
        }
        return std::shared_ptr<const TemplateNode>(node);
    }
};

}  // namespace

Result<Template> Template::FromJson(const Json& json, const std::string& name, const ComponentRegistry& registry,
                                    const TemplateLibrary* library) {
    Reader r{name, registry, library};
    auto root = r.Node(json, "", 0);
    if (!root) return root.error();
    // Node has just created this root and nothing else holds it yet, so it can still be changed.
    // The mark tells Build where the template's object paths start, also after the root has been
    // copied into another template.
    std::const_pointer_cast<TemplateNode>(*root)->template_root = true;
    Template t;
    t.name_ = name;
    t.root_ = std::move(*root);
    return t;
}

Result<Template> Template::Parse(std::string_view text, const std::string& name, const ComponentRegistry& registry,
                                 const TemplateLibrary* library) {
    // This call reports bad JSON through a discarded value, which carries no message; only then is
    // the text parsed a second time.
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        // Parse again with exceptions for the position of the error.
        try {
            json = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            return Error{"template '" + name + "': not valid JSON: " + e.what()};
        }
    }
    return FromJson(json, name, registry, library);
}

// Passes itself as the library, so templates must be added before those that nest them. On an
// error an earlier template of the same name stays. Replacing one doesn't change templates that
// already nest it, since they hold their own copy of its root.
Status TemplateLibrary::Add(const std::string& name, std::string_view json_text) {
    auto t = Template::Parse(json_text, name, registry_, this);
    if (!t) return t.error();
    templates_[name] = std::move(*t);
    return {};
}

Status TemplateLibrary::AddFile(const std::string& name, const std::string& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream f(path, std::ios::binary);
    if (!f) return Error{path + ": cannot open template '" + name + "'"};
    std::stringstream ss;
    ss << f.rdbuf();
    return Add(name, ss.str());
}

// The pointer refers to the entry in the map: adding other names leaves it valid, and adding the
// same name again changes what it shows.
const Template* TemplateLibrary::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace engine
