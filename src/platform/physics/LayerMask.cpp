/*
 * Turns layer numbers and names into bit masks through one shared name table, so a name must be
 * registered before masks are built from it.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace {
// The built-in layers every scene has; the game names its own layers through RegisterLayer.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::LayerBit(int layer) {
    if (layer < 0 || layer >= kLayerCount) return 0;
    // Shifted unsigned because layer 31 lands on the sign bit: its mask is negative, so test masks
    // with != 0, not > 0.
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

int LayerMask::GetMask(std::initializer_list<int> layers) {
    int mask = 0;
    for (const int layer : layers) mask |= LayerBit(layer);
    return mask;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    // An unknown name becomes -1, which LayerBit turns into 0.
    for (const std::string_view name : layerNames) mask |= LayerBit(NameToLayer(name));
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots, such as 3 at the start, hold empty strings and would match.
    if (name.empty()) return -1;
    const auto& names = Names();
    // With duplicate names the lowest layer wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::RegisterLayer(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
    // Replaces an earlier name, built-in ones included.
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}
