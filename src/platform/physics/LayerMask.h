#pragma once
// Layers 0..31 of scene objects, their names, and masks of layers for ray casts and filters.
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT: a mask reads as its bits, as in the editor
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;

    // The mask of the given layer numbers (numbers outside 0..31 are ignored).
    static int GetMask(std::initializer_list<int> layers);
    // The mask of the given layer names (unknown names are ignored).
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // The bit of one layer; 0 for a number outside 0..31.
    static int LayerBit(int layer);

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    // Names a layer (level data set-up); false for a number outside 0..31 or an empty name.
    static bool RegisterLayer(int layer, std::string_view name);
};
