// The layer name table, with the layers the engine's content uses defined from the start.
#include "engine/scene/layers.h"

#include <array>

namespace engine {
namespace {

// Keeps one table of layer names for the whole process, built with its defaults on first use and
// shared by lookups in both directions. Define writes into the same table, so a renamed layer
// affects every later lookup and mask.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Touch1";
        n[9] = "Touch2";
        n[10] = "PostProcessing";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& n = Names();
    // Unnamed slots are skipped, so an empty name gives -1 rather than the first free slot.
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < kCount ? Names()[layer] : std::string(); }

void Layers::Define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // "UI" (5) and "Touch1" (8) give 32 | 256 = 288.
    for (auto name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine
