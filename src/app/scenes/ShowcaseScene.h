#pragma once
// A scene that shows what the renderer draws: the run's tilted camera over a crowd of the game's own
// figures hopping on its spawn zone, a four-trap answer platform over the water with one trap swinging
// its flaps open and shut, answers in several scripts, floating coin texts, and UI panels that slide
// and fade.
#include <vector>

#include "platform/core/GameObject.h"

class TextMesh;
class CanvasGroup;
class RectTransform;
class Image;
class Text;

class ShowcaseScene : public Component {
public:
    static constexpr const char* kSceneName = "showcase";
    static constexpr int kDefaultCharacters = 50;
    static constexpr float kCameraTilt = 65.5f;
    static constexpr int kTrapCount = 4;
    static constexpr int kOpeningTrap = 3;  // the trap whose flaps swing
    static constexpr int kCjkAnswer = 2;
    static constexpr const char* kQuestion = "Which planet is known as the Red Planet?";
    static constexpr const char* kAnswers[kTrapCount] = {"Mars", "Юпитер", "金星", "Saturn"};
    static constexpr float kFlapSwing = 0.6f;  // seconds of one swing of the flaps
    static constexpr float kFlapRest = 1.0f;   // seconds they stay shut, or open, between swings

    // Builds the scene in the current engine and returns its director.
    static ShowcaseScene* Build(int characterCount = kDefaultCharacters);

    // Every motion of the scene is a tween of the tween library, started here.
    void Start() override;
    // Swings the flaps open, then shut, then again, chained through completion actions.
    void OpenFlaps();
    void CloseFlaps();

    struct Hopper {
        Ref<GameObject> character;
        float delay, hopTime, height;
    };
    std::vector<Hopper> crowd;
    std::vector<Ref<TextMesh>> answers;
    Ref<GameObject> leftHinge, rightHinge;
    std::vector<Ref<TextMesh>> coins;
    Ref<RectTransform> questionPanel;
    Ref<Text> questionText;
    Ref<CanvasGroup> titleGroup;
    Ref<RectTransform> titlePanel;
    Ref<Image> gauge;
};
