#pragma once
// UI text and 3D text. The renderer lays them out; autosizing shrinks the font until the text fits.
#include <string>

#include "platform/ui/Graphic.h"

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string t) : text(std::move(t)) { raycastTarget = false; }
    std::string text;
    std::string font;     // font name the renderer resolves ("latin", "cjk"); empty: the default font
    float fontSize = 48;  // canvas units
    TextAlignment alignment = TextAlignment::Center;
    bool enableAutoSizing = false;  // shrink to fit the rectangle
    float fontSizeMin = 12;
    float fontSizeMax = 72;
    bool bold = false;
    bool wrap = true;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;  // canvas units; 0: a thin outline of 6% of the font size
    // A copy of the text drawn under it, moved by shadowOffset canvas units (y up).
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{0, -4};
};

// Text drawn in the 3D scene on the object's XY plane (facing -Z of the object), like the answers on traps.
class TextMesh : public Component {
public:
    TextMesh() = default;
    explicit TextMesh(std::string t) : text(std::move(t)) {}
    std::string text;
    float characterSize = 0.5f;  // world height of one line
    float maxWidth = 0;          // world width the text shrinks to fit in (0: no limit)
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Center;
    bool bold = true;
};
