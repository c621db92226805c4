#pragma once
// The button of one tab: a grown icon, a background and the selected colours while its page is shown.
#include "platform/core/GameObject.h"

class Graphic;
class Image;
class Text;

class UITabButton : public Component {
public:
    static constexpr float kSelectTime = 0.45f;
    static constexpr float kUnselectTime = 0.25f;

    Ref<Image> ButtonIcon;
    Ref<Text> ButtonText;
    Ref<GameObject> SelectedBackground;
    Ref<Graphic> ButtonTextShadow;  // the text's shadow: a graphic drawn behind it

    Vector3 Selected_IconScale{1.1f, 1.1f, 1.1f};
    Color Selected_TextColor{1, 1, 1, 1};
    Color Selected_TextShadowColor{0.5f, 0.5f, 0.5f, 1};
    Vector3 Default_IconScale{1, 1, 1};
    Color Default_TextColor{1, 1, 1, 1};
    Color Default_TextShadowColor{1, 1, 1, 1};

    void SetSelected(bool selected);
};
