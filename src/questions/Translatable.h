#pragma once
// Marks an interface text to translate; its authored English text is the key into the table.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class Translatable : public Component {
public:
    Ref<Text> _textToTranslate;
    std::string _originalText;

    void Translate();
};
