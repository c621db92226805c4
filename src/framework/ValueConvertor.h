#pragma once
// The short text of amounts: thousands "K", millions "M", billions "B", trillions "T", two decimals.
#include <string>

#include "platform/core/GameObject.h"

class ValueConvertor : public Component {
public:
    static inline Ref<ValueConvertor> Instance;
    void Awake() override { Instance = this; }

    static std::string ConvertDoubleToString(double valueToConvert);
};
