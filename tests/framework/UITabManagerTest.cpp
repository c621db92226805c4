/*
 * Drives a tab bar of four pages and four buttons through key presses, manager calls and direct
 * page changes, and checks that the shown page and the highlighted button agree. The fixture
 * builds the scene and records the calls made to the static tutorial hook. Tests take one Step
 * before they act, because the first frame is what highlights the button of the page already
 * shown.
 */
#include "FrameworkTestSupport.h"
#include "framework/UITabManager.h"
#include "platform/core/Input.h"
#include "platform/ui/UIFactory.h"

namespace {

class TabWorld : public TestWorld {
public:
    TabWorld() {
        // The hook is static while the lambda captures this fixture, so the destructor has to
        // clear it; otherwise a later call would reach a destroyed object.
        UITabManager::displayTutoUpgrade = [this](bool show) { tutoCalls.push_back(show); };
        Canvas* canvas = UIFactory::CreateCanvas("Canvas");
        GameObject* bar = CreateUIObject("TabBar", &canvas->transform());
        bar->GetComponent<RectTransform>()->StretchToParent();
        view = UIFactory::CreatePageView(bar, "Pages", 4);
        for (int i = 0; i < 4; ++i) {
            GameObject* page = UIFactory::GetPage(view, i)->gameObject();
            // Pages 1 to 3 start inactive, which lets the creation test tell that they were turned
            // on.
            page->SetActive(i == 0);
            tabs.push_back(page->AddComponent<UITab>());
            buttons.push_back(MakeButton(canvas, i));
        }
        // Tabs and buttons are added in the same index order, so button i belongs to page i; the
        // numbers expected by the tests rest on that.
        tabManager = AddConfigured<UITabManager>(bar, [&](UITabManager& m) {
            for (UITab* t : tabs) m.AvailableTabs.emplace_back(t);
            for (UITabButton* b : buttons) m.AvailableTabButtons.emplace_back(b);
        });
    }
    ~TabWorld() override { UITabManager::displayTutoUpgrade = nullptr; }

    static UITabButton* MakeButton(Canvas* canvas, int i) {
        GameObject* g = CreateUIObject("TabButton" + std::to_string(i), &canvas->transform());
        UITabButton* b = g->AddComponent<UITabButton>();
        b->ButtonIcon = UIFactory::CreateImage(g, "Icon", Color::white(), {80, 80});
        b->ButtonText = UIFactory::CreateText(g, "Label", "Tab", 30);
        b->ButtonTextShadow = UIFactory::CreateText(g, "Shadow", "Tab", 30);
        b->SelectedBackground =
            UIFactory::CreateImage(g, "Selected", Color::white(), {100, 100})->gameObject();
        b->Selected_TextColor = Color{1, 0.8f, 0, 1};
        b->Default_TextColor = Color{0.6f, 0.6f, 0.6f, 1};
        return b;
    }

    // Finds the highlighted button by its active background and gives -1 when there is none. The
    // scan goes on after a hit, so a second highlight fails the test instead of passing unseen.
    int SelectedButton() const {
        int selected = -1;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->SelectedBackground->activeSelf()) {
                EXPECT_EQ(selected, -1) << "two buttons selected";
                selected = static_cast<int>(i);
            }
        return selected;
    }

    // Holds the keys down for a single Step and then releases them, so one call acts as one press.
    // Keys passed together are down in the same frame.
    void PressKeys(std::initializer_list<const char*> keys) {
        for (const char* k : keys) Input::SetKey(k, true);
        Step();
        for (const char* k : keys) Input::SetKey(k, false);
    }

    PageView* view = nullptr;
    std::vector<UITab*> tabs;
    std::vector<UITabButton*> buttons;
    UITabManager* tabManager = nullptr;
    std::vector<bool> tutoCalls;
};

TEST_F(TabWorld, CreationShowsEveryTabAndTheFirstFrameSelectsTheShownPage) {
    for (UITab* t : tabs) EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_EQ(tabManager->pageView.get(), view);
    Step();
    EXPECT_EQ(SelectedButton(), 0);
}

TEST_F(TabWorld, NumberKeysSwitchPagesAndTheUpgradePageClosesItsTutorial) {
    Step();
    PressKeys({"1"});
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(SelectedButton(), 1);
    EXPECT_EQ(tutoCalls, (std::vector<bool>{false}));

    PressKeys({"3", "2"});  // the first key in the order 0, 1, 2, 3 wins
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(SelectedButton(), 2);
    PressKeys({"0"});
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(tutoCalls.size(), 1u);  // only the upgrade page closes the tutorial

    Step();  // held keys do nothing more
    // Page indices run from 0 to 3, so key 4 matches no page and the view stays on 0.
    PressKeys({"4"});
    EXPECT_EQ(view->currentPage(), 0);
}

TEST_F(TabWorld, UpgradePageOpensWithoutAnUpgradeManager) {
    UITabManager::displayTutoUpgrade = nullptr;
    Step();
    tabManager->SetPage(1);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(SelectedButton(), 1);
}

TEST_F(TabWorld, ASwipeMovesTheSelectionToo) {
    Step();
    // Moves the page view directly, not through the manager. No step follows, so the highlight has
    // to change within the call.
    view->SetPage(3);
    EXPECT_EQ(SelectedButton(), 3);
}

TEST_F(TabWorld, TheSelectedButtonGrowsAndTakesTheSelectedColours) {
    Step();
    tabManager->SetPage(2);
    RunFor(0.5f);
    const UITabButton* on = buttons[2];
    const UITabButton* off = buttons[0];
    EXPECT_NEAR(on->ButtonIcon->transform().localScale.x, 1.1f, 1e-4);
    EXPECT_EQ(on->ButtonText->color, (Color{1, 0.8f, 0, 1}));
    // MakeButton sets no shadow colours, so the grey here and the white below come from the
    // button's own code.
    EXPECT_EQ(on->ButtonTextShadow->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_NEAR(off->ButtonIcon->transform().localScale.x, 1.0f, 1e-4);
    EXPECT_EQ(off->ButtonText->color, (Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(off->ButtonTextShadow->color, Color::white());

    // Unselected at once, the grow is cancelled and the icon shrinks back over 0.25 s.
    tabManager->SetPage(0);
    buttons[0]->SetSelected(true);
    Step(3);
    buttons[0]->SetSelected(false);
    Step(16);
    EXPECT_NEAR(buttons[0]->ButtonIcon->transform().localScale.x, 1.0f, 1e-4);
}

}  // namespace
