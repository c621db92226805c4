#pragma once
// Small pieces the game scene builder lays its screens out with, and two helpers that live in the scene:
// a UI element that stays over a point of the 3D scene, and the level-end title that says won or lost.
#include <functional>
#include <string>

#include "platform/ui/UIFactory.h"

class TraductionManager;

namespace SceneWidgets {
// A rectangle anchored at `anchor` of its parent (pivot the same point), offset by `position`.
RectTransform* UiRect(UIParent parent, const std::string& name, Vector2 anchor, Vector2 size,
                      Vector2 position);
// A plain image (no touch unless `catchesTouch`).
Image* Panel(UIParent parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
             Color colour, bool catchesTouch = false);
// A dark veil over the whole screen that keeps touches from the play area.
Image* Veil(UIParent parent, float alpha = 0.72f);
// A text of its own rectangle; a fixed interface text is marked for translation (its English is the key).
Text* Label(UIParent parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 size,
            Vector2 position, float fontSize, Color colour, bool translate);
// Marks a text made elsewhere (a kit badge's value, say) for translation: its English is the key.
Text* Translated(Text* text);
// A rounded button with a translated label.
Button* TextButton(UIParent parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 size, Vector2 position, Color colour, std::function<void()> onClick);

// Marks a fixed interface text (its English is the key) for translation.
void MarkTranslatable(Text* text);
// Every text marked for translation by Label and TextButton since the last call, handed to the manager.
void RegisterTranslatables(TraductionManager& manager);
}  // namespace SceneWidgets

// Keeps its UI element over a point of the 3D scene (a trap's place for the tutorial's touch zones).
class FollowWorldPoint : public Component {
public:
    Ref<GameObject> target;
    Vector3 offset{};
    void LateUpdate() override;
};

// The level-end screen's title: "LEVEL COMPLETE" for a won level, "LEVEL FAILED" for a lost one.
class LevelEndTitle : public Component {
public:
    Ref<Text> won;
    Ref<Text> lost;
    void OnEnable() override;
};

// Where a world point lands on the screen through the main camera (pixels, origin bottom-left); false
// when there is no camera or the point is behind it.
bool WorldToScreen(const Vector3& world, Vector2& screen);
