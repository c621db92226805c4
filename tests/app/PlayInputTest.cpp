// How the bot and scripts find a button to press on the screen.
#include <gtest/gtest.h>

#include "app/PlayInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "support/TestWorld.h"

namespace {

class PlayInputTest : public TestWorld {
protected:
    PlayInputTest() { canvas = UIFactory::CreateCanvas("Canvas"); }
    Button* ButtonAt(const std::string& name, Vector2 at, UIParent parent = nullptr) {
        Button* b = UIFactory::CreateButton(parent.transform ? parent : UIParent(static_cast<const Component*>(canvas)), name, name, nullptr);
        b->GetComponent<RectTransform>()->SetAnchoredPosition(at);
        return b;
    }
    Canvas* canvas;
};

TEST_F(PlayInputTest, FindsOnlyAButtonAFingerCouldPress) {
    Button* play = ButtonAt("Play", {0, 0});
    EXPECT_EQ(PlayInput::FindButton("Play"), play);
    EXPECT_EQ(PlayInput::FindButton("Collect"), nullptr);

    play->interactable = false;
    EXPECT_EQ(PlayInput::FindButton("Play"), nullptr) << "not interactable";
    play->interactable = true;

    play->gameObject()->SetActive(false);
    EXPECT_EQ(PlayInput::FindButton("Play"), nullptr) << "hidden";
    play->gameObject()->SetActive(true);

    // Drawn over by a later image: the finger would land on the image.
    Image* cover = UIFactory::CreateImage(canvas, "Cover", Color::black(), {1000, 1000});
    EXPECT_EQ(PlayInput::FindButton("Play"), nullptr) << "covered";
    ::Destroy(cover->gameObject());
    Step();
    EXPECT_EQ(PlayInput::FindButton("Play"), play);

    ::Destroy(play->gameObject());
    Step();
    EXPECT_EQ(PlayInput::FindButton("Play"), nullptr) << "destroyed";
}

TEST_F(PlayInputTest, OfTwoPressableButtonsOfOneNameTheSceneOrderDecides) {
    // The first one made wakes last (its panel is shown after the second button exists).
    CanvasGroup* panel = UIFactory::CreatePanel(canvas, "Panel");
    panel->gameObject()->SetActive(false);
    Button* first = ButtonAt("Continue", {0, 300}, panel);
    Button* second = ButtonAt("Continue", {0, -300});
    EXPECT_EQ(PlayInput::FindButton("Continue"), second);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(PlayInput::FindButton("Continue"), first);
}

}  // namespace
