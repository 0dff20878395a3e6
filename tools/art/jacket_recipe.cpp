/*
 * Turns the JSON text of a jacket recipe into a checked JacketRecipe. Fields are first read one by
 * one with their types checked, then the finished recipe is compared with the design table. The
 * first problem found ends the parse with an error that gives the path of the field. The drawing
 * functions index the colours without looking at the count, so they depend on the checks made
 * here.
 */
#include "tools/art/jacket_recipe.h"

#include <nlohmann/json.hpp>

#include "tools/art/jacket_design.h"

namespace rhythm_art {
namespace {

constexpr const char* kWhere = "jacketRecipe";

// Accepts exactly "#" and six hex digits in either case, so "#fff" is refused. On failure out is
// left alone.
bool ParseColor(const std::string& text, ui_draw::Rgba& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Shifts the earlier digits up by one hex place: "#ff8000" ends as 0xff8000. Six digits
        // take 24 bits, so this cannot overflow.
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    out = ui_draw::Hex(rgb);
    return true;
}

std::string DesignNames() {
    std::string names;
    for (const JacketDesign& d : JacketDesigns()) names += (names.empty() ? "" : ", ") + d.name;
    return names;
}

}  // namespace

bool ParseJacketRecipe(const std::string& jsonText, JacketRecipe& out, std::string& error) {
    const std::string where = kWhere;
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = where + ": not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = where + ": not an object";
        return false;
    }
    // Collected in a local, so out keeps its old value on every error path.
    JacketRecipe recipe;
    for (const auto& [key, value] : json.items()) {
        const std::string field = where + "." + key;
        if (key == "design") {
            if (!value.is_string()) {
                error = field + ": not a text";
                return false;
            }
            recipe.design = value.get<std::string>();
        } else if (key == "colors") {
            if (!value.is_array()) {
                error = field + ": not a list of colours";
                return false;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                ui_draw::Rgba c;
                if (!value[i].is_string() || !ParseColor(value[i].get<std::string>(), c)) {
                    error = field + "[" + std::to_string(i) + "]: " + value[i].dump() + " is not a colour \"#rrggbb\"";
                    return false;
                }
                recipe.colors.push_back(c);
            }
        } else if (key == "seed") {
            // The parser keeps every integer from 0 as unsigned, so a signed one is negative.
            if (!value.is_number_unsigned()) {
                error = field + ": not an integer from 0";
                return false;
            }
            recipe.seed = value.get<std::uint64_t>();
        } else {
            error = field + ": unknown field (known: design, colors, seed)";
            return false;
        }
    }
    // Tested apart from the lookup, so a missing name and an unknown one get different messages. A
    // missing seed is accepted and leaves the recipe's default.
    if (!json.contains("design")) {
        error = where + ".design: missing (one of " + DesignNames() + ")";
        return false;
    }
    const JacketDesign* design = FindJacketDesign(recipe.design);
    if (!design) {
        error = where + ".design: unknown design \"" + recipe.design + "\" (one of " + DesignNames() + ")";
        return false;
    }
    // Has to wait until the whole object is read, since the expected count depends on the design.
    // Missing colours count as 0 and are refused here for a design that takes 4.
    if (static_cast<int>(recipe.colors.size()) != design->colorCount) {
        error = where + ".colors: the design \"" + design->name + "\" takes " + std::to_string(design->colorCount) +
                " colours, " + std::to_string(recipe.colors.size()) + " given";
        return false;
    }
    out = std::move(recipe);
    return true;
}

}  // namespace rhythm_art
