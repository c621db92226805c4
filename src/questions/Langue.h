#pragma once
// One interface language: its name, the flag of the language button and the font its texts need.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class Langue {
public:
    std::string langageName;
    std::string flagSprite;        // picture "folder/name" shown on the language button
    std::string _TMPOverrideFont;  // font name given to texts by the font overrider

    // The ten names in the order of their numbers: "English" is 1, "Chinese" 10.
    static const std::array<std::string, 10>& Names();
    // 1 to 10 for the ten names, -1 for any other; the number minus one is the translation column.
    static int NumberOf(std::string_view name);
    static bool IsKnown(std::string_view name) { return NumberOf(name) > 0; }
    // The ten languages in number order, with their default flags and fonts.
    static std::vector<Langue> DefaultList();
};
