#pragma once
// Gives a text its language's own font for Russian, Korean, Japanese and Chinese, decided once per component.
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class FontOverrider : public Component {
public:
    Ref<Text> _text;
    bool hasTranslated = false;

    void Awake() override;
    void Update() override;
};
