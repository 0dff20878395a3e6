// The template shape check mirrors the engine's template reader (engine/scene/template.cpp) key by key,
// so a template that passes here fails in the game only on its component types and fields.
#include "tools/rhythm_content/template_source.h"

#include <algorithm>
#include <string_view>

#include "tools/rhythm_content/source_json.h"
#include "tools/rhythm_content/source_names.h"

namespace rhythm_content {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDepth = 64;       // the engine refuses deeper nesting
// The error texts below spell out 31 and 64 by hand, so a change to either limit needs its message
// changed too.
constexpr int kLayerCount = 32;

// Any key missing from this list makes a template fail, so a new key has to be added here and in
// the unknown-key message, which repeats the list.
constexpr std::string_view kKeys[] = {"name", "active", "layer", "position", "rotation", "scale",
                                      "components", "children", "template"};

// Walks one parsed template depth first and stops at the first fault, which is handed up unchanged
// through the recursion. It keeps only a reference to the file label, so it must not outlive that
// string.
struct ShapeCheck {
    const std::string& shown;

    engine::Error Fail(const std::string& path, const std::string& what) const {
        return engine::Error{shown + ": " + (path.empty() ? "" : path + ": ") + what};
    }
    static std::string Key(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    // With path "children[2]", list "components" and i = 0 this gives "children[2].components[0]".
    static std::string Index(const std::string& path, std::string_view list, std::size_t i) {
        return Key(path, list) + "[" + std::to_string(i) + "]";
    }

    // An absent key passes, but a key present with null does not.
    engine::Status Vector(const engine::Json& node, const char* key, const std::string& path) const {
        auto it = node.find(key);
        if (it == node.end()) return {};
        // The array test comes first because an object such as {"x": 1, "y": 2} also holds two
        // numbers.
        const bool ok = it->is_array() && it->size() >= 2 && it->size() <= 3 &&
                        std::all_of(it->begin(), it->end(), [](const engine::Json& v) { return v.is_number(); });
        if (!ok) return Fail(Key(path, key), "expected [x, y] or [x, y, z]");
        return {};
    }

    engine::Status Component(const engine::Json& json, const std::string& path) const {
        if (!json.is_object()) return Fail(path, "expected a component object {\"type\": ..., fields}");
        auto type = json.find("type");
        if (type == json.end() || !type->is_string() || type->get<std::string>().empty())
            return Fail(path, "a component needs \"type\", the name of its component type");
        return {};
    }

    // The root is depth 0 and each level of children adds one: a node at depth 64 passes, one at
    // 65 is refused before its contents are read.
    engine::Status Node(const engine::Json& json, const std::string& path, int depth) const {
        if (depth > kMaxDepth) return Fail(path, "templates nest too deeply (more than 64 levels)");
        if (!json.is_object()) return Fail(path, "expected an object");
        // Refusing unknown keys turns a misspelt "childen" into an error instead of a silently
        // lost subtree.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
                return Fail(Key(path, it.key()),
                            "unknown key (known: name, active, layer, position, rotation, scale, components, children, template)");
        for (const char* key : {"position", "rotation", "scale"})
            if (auto s = Vector(json, key, path); !s) return s;
        if (auto it = json.find("name"); it != json.end() && !it->is_string()) return Fail(Key(path, "name"), "expected a text");
        if (auto it = json.find("active"); it != json.end() && !it->is_boolean())
            return Fail(Key(path, "active"), "expected true or false");
        // Only whole numbers count: 0 and 31 pass, while -1, 32 and 3.0 fail. The string "3"
        // passes as a name.
        if (auto it = json.find("layer"); it != json.end()) {
            // Layer names are a setting of the game, so any name passes here.
            const bool number = it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() < kLayerCount;
            const bool name = it->is_string() && !it->get<std::string>().empty();
            if (!number && !name) return Fail(Key(path, "layer"), "expected a layer name or a number 0..31");
        }
        // The named template is not looked up, so a reference to one that does not exist passes
        // here.
        if (auto it = json.find("template"); it != json.end()) {
            if (!it->is_string() || it->get<std::string>().empty()) return Fail(Key(path, "template"), "expected a template name");
            // Presence alone is refused, even for an empty list. An instance may still set its
            // name, active flag, layer and transform.
            if (json.contains("components") || json.contains("children"))
                return Fail(path, "an instance of another template cannot add components or children");
        }
        if (auto it = json.find("components"); it != json.end()) {
            if (!it->is_array()) return Fail(Key(path, "components"), "expected a list");
            for (std::size_t i = 0; i < it->size(); ++i)
                if (auto s = Component((*it)[i], Index(path, "components", i)); !s) return s;
        }
        if (auto it = json.find("children"); it != json.end()) {
            if (!it->is_array()) return Fail(Key(path, "children"), "expected a list");
            for (std::size_t i = 0; i < it->size(); ++i)
                if (auto s = Node((*it)[i], Index(path, "children", i), depth + 1); !s) return s;
        }
        return {};
    }
};

}  // namespace

// Testing the root here gives it a fuller message, so the object test in Node matters only for
// children.
engine::Status CheckTemplateShape(const engine::Json& json, const std::string& shown) {
    if (!json.is_object()) return engine::Error{shown + ": a template is a JSON object {\"name\": ..., \"components\": [...], ...}"};
    return ShapeCheck{shown}.Node(json, "", 0);
}

// Works in two passes: the walk checks folder and file names and collects the entries, then the
// sorted entries are parsed and checked. A bad name anywhere is therefore reported before a fault
// inside any file.
engine::Result<std::vector<TemplateSource>> ReadTemplateSources(const fs::path& folder) {
    std::vector<TemplateSource> templates;
    if (!fs::is_directory(folder)) return templates;
    std::error_code ec;
    // With the error_code forms a failed open or step does not throw but leaves the iterator equal
    // to end.
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        if (ec) break;
        // The generic form uses '/' on every platform, which the search for the slash relies on.
        // "ui" has none and is a bundle folder; "ui/Button.json" splits into bundle "ui" and entry
        // "Button.json".
        const std::string rel = fs::relative(it->path(), folder).generic_string();
        const std::string shown = "templates/" + rel;
        const auto slash = rel.find('/');
        if (it->is_directory()) {
            if (slash != std::string::npos)
                return engine::Error{shown + ": templates are templates/<bundle>/<Asset>.json, with no folders below the bundle"};
            if (!IsCommonBundleName(rel))
                return engine::Error{shown + ": a common bundle's folder name may hold only a-z 0-9 _"};
            continue;
        }
        if (!it->is_regular_file()) continue;
        if (slash == std::string::npos)
            return engine::Error{shown + ": templates are templates/<bundle>/<Asset>.json, each in its bundle's folder"};
        // No second slash can occur, since a folder is visited before its contents and one below a
        // bundle has already ended the walk. Size 5 is a bare ".json" with nothing before the
        // extension.
        const std::string name = rel.substr(slash + 1);
        if (!IsPlainFileName(name) || !name.ends_with(".json") || name.size() == 5)
            return engine::Error{shown + ": a template is a .json file with a plain name (A-Z a-z 0-9 . _ -)"};
        templates.push_back({rel.substr(0, slash), name, it->path(), shown});
    }
    // Needed after the loop because a failed step ends it before the test inside can run; without
    // this a partial listing would pass as complete.
    if (ec) return engine::Error{"templates/: cannot be listed: " + ec.message()};
    // Directory order is unspecified, so sorting keeps both the result and the first fault
    // reported the same between machines.
    std::sort(templates.begin(), templates.end(), [](const TemplateSource& a, const TemplateSource& b) {
        return a.bundle != b.bundle ? a.bundle < b.bundle : a.entry < b.entry;
    });
    // The parsed JSON is dropped after the check; the result carries paths, not contents.
    for (const auto& t : templates) {
        auto json = ReadJsonFile(t.file, t.shown);
        if (!json) return json.error();
        if (auto s = CheckTemplateShape(*json, t.shown); !s) return s.error();
    }
    return templates;
}

}  // namespace rhythm_content
