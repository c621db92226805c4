#pragma once
// Opacity and input switch for a whole UI subtree.
#include "platform/core/GameObject.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of every canvas group on the object and its ancestors.
    static float EffectiveAlpha(const GameObject* g);
    // False when some group above forbids input (not interactable or not blocking rays).
    static bool AcceptsInput(const GameObject* g);
    // False when some group above lets touches through (blocksRaycasts off); alpha plays no part.
    static bool BlocksRaycasts(const GameObject* g);
    // False when some group above makes its buttons and sliders inert (they still block touches).
    static bool IsInteractable(const GameObject* g);
};
