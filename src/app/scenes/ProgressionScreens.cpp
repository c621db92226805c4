#include "app/scenes/ProgressionScreens.h"

#include "app/scenes/SceneWidgets.h"
#include "economy/CurrencyManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace SceneWidgets;

namespace {
constexpr Vector2 kTopLeft{0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kNight{0.08f, 0.1f, 0.26f, 0.9f};
constexpr Color kDiamond{0.4f, 0.85f, 1.0f, 1};
}  // namespace

namespace ProgressionScreens {

CurrencyManager* BuildDiamondBar(UIParent bar) {
    Image* pill = Panel(bar, "Diamonds", kTopLeft, {330, 96}, {30, -150}, kNight);
    Image* gem = Panel(pill, "Diamond", {0, 0.5f}, {56, 56}, {22, 0}, kDiamond);
    gem->cornerRadius = 8;
    Text* counter = Label(pill, "Diamond Text", "0", {1, 0.5f}, {220, 80}, {-20, 0}, 54, kWhite, false);
    counter->alignment = TextAlignment::Right;
    // The holder wakes with its counter linked, as the level data would set it.
    GameObject* holder = NewGameObject("CurrencyManager", &pill->gameObject()->transform);
    holder->SetActive(false);
    CurrencyManager* diamonds = holder->AddComponent<CurrencyManager>();
    diamonds->currencyText = counter;
    holder->SetActive(true);
    return diamonds;
}

}  // namespace ProgressionScreens
