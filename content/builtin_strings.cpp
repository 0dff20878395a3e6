// A plain registry; registration happens during static initialisation, reading after main starts.
#include "content/builtin_strings.h"

#include <map>

namespace content {
namespace {

std::map<std::string, std::span<const std::uint8_t>, std::less<>>& Registry() {
    static std::map<std::string, std::span<const std::uint8_t>, std::less<>> registry;
    return registry;
}

}  // namespace

std::span<const std::uint8_t> BuiltinStringTable(std::string_view name) {
    const auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? std::span<const std::uint8_t>() : it->second;
}

void RegisterBuiltinStringTable(std::string name, std::span<const std::uint8_t> bytes) {
    Registry()[std::move(name)] = bytes;
}

}  // namespace content
