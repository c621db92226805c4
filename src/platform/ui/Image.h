#pragma once
// A UI image: a sprite from the resources ("folder/name") or a plain colour, with fill amount.
#include <string>

#include "platform/ui/Graphic.h"

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, used when type is Filled
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0;  // rounded corners, canvas units (sprites are clipped to them too)
    // A vertical gradient: `color` at the top, this at the bottom (clear: no gradient).
    Color bottomColor = Color::clear();
    // A band of this colour inside the edge (0: none), canvas units.
    float borderWidth = 0;
    Color borderColor = Color::clear();
    // The edge fades to nothing over this many canvas units outside the rectangle (soft shadows).
    float feather = 0;
    // Softens what was drawn under the image's rectangle before the image itself (a popup's veil
    // blurs the world and the screens behind it); stronger with the image's own opacity.
    bool blurBehind = false;
};
