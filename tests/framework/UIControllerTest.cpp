/*
 * Checks a panel switcher: which panel is shown, the history used to go back, the fades, and the
 * extras around them such as blur, banner, bottom margin, flash and loading lock. Panels are
 * listed in the switcher and found by name. Showing one hides the others and records it in the
 * history, either at once or by a fade of 15 frames. The fade tests stop partway to see that a new
 * fade takes over from the current opacity, and step one frame past the end to see the final
 * state.
 */
#include "FrameworkTestSupport.h"
#include "framework/CameraManager.h"
#include "framework/UIController.h"
#include "framework/UIPanelAnimation.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIFactory.h"

namespace {

class PanelWorld : public TestWorld {
public:
    PanelWorld() {
        // Static, so it outlives a switcher and would carry a margin from one test into the next.
        UIController::lastBottomOffset = 0;
        canvas = UIFactory::CreateCanvas("Canvas");
        // Opaque red on purpose: creation must turn it into clear white, and either part left
        // undone would show.
        flash = UIFactory::CreateImage(canvas, "Flash", Color{1, 0, 0, 1}, {1080, 1920});
        lock = NewGameObject("LoadingLock", &canvas->transform());
        cash = UIFactory::CreatePanel(canvas, "CashOverlay");
        cash->alpha = 0;
        // The switcher clears the flash and hides the lock as it wakes, so both must be assigned
        // before that.
        ui = AddConfigured<UIController>(NewGameObject("UIController"), [&](UIController& c) {
            c.FlashImage = flash;
            c.RewardedLoadingLockGo = lock;
            c.CashOverlay = cash;
        });
    }

    // A hidden panel of that name, listed in the switcher.
    UIPanel* AddPanel(UIPanelName name) {
        GameObject* g = UIFactory::CreatePanel(canvas, ToString(name))->gameObject();
        UIPanel* panel = g->AddComponent<UIPanel>();
        panel->PanelName = name;
        panel->HideInstantly();
        // Appended at the end, so a panel's index is the order of the AddPanel calls.
        ui->UIPanels.emplace_back(panel);
        return panel;
    }

    // Names from the oldest screen to the current one, which is the last entry.
    std::vector<UIPanelName> History() const {
        std::vector<UIPanelName> out;
        for (const Ref<UIPanel>& p : ui->screenHistory) out.push_back(p->PanelName);
        return out;
    }

    static float Alpha(UIPanel* p) { return p->canvasGroup()->alpha; }
    static bool Shown(UIPanel* p) { return p->gameObject()->activeSelf(); }

    Canvas* canvas = nullptr;
    Image* flash = nullptr;
    GameObject* lock = nullptr;
    CanvasGroup* cash = nullptr;
    UIController* ui = nullptr;
};

constexpr int kFadeFrames = 15;  // 0.25 s at 60 frames per second

TEST_F(PanelWorld, CreationRegistersClearsTheFlashAndHidesTheLock) {
    EXPECT_EQ(UIController::Instance.get(), ui);
    EXPECT_EQ(flash->color, (Color{1, 1, 1, 0}));
    EXPECT_FALSE(lock->activeSelf());
    UIController* later = NewGameObject("Later")->AddComponent<UIController>();
    EXPECT_EQ(UIController::Instance.get(), later);  // the last one created wins
}

TEST_F(PanelWorld, HistoryPushesOnlyANewTopAndGoesBack) {
    UIPanel* a = AddPanel(UIPanelName::TITLE_SCREEN);
    UIPanel* b = AddPanel(UIPanelName::SHOP);
    ui->ShowPanel(UIPanelName::TITLE_SCREEN);
    // A repeated top entry is not pushed. A name further down is: after the shop, the title screen
    // is added a second time.
    ui->ShowPanel(UIPanelName::TITLE_SCREEN);
    EXPECT_EQ(History(), (std::vector{UIPanelName::TITLE_SCREEN}));
    ui->ShowPanel(UIPanelName::SHOP);
    ui->ShowPanel(UIPanelName::TITLE_SCREEN);
    EXPECT_EQ(History(),
              (std::vector{UIPanelName::TITLE_SCREEN, UIPanelName::SHOP, UIPanelName::TITLE_SCREEN}));

    ui->ShowPreviousPanel();
    // Going back removes the top and shows the one below without pushing it again.
    EXPECT_EQ(History(), (std::vector{UIPanelName::TITLE_SCREEN, UIPanelName::SHOP}));
    // The extra frame makes sure the fade has ended, since the old panel is switched off only
    // then.
    Step(kFadeFrames + 1);
    EXPECT_TRUE(Shown(b));
    EXPECT_FLOAT_EQ(Alpha(b), 1.0f);
    EXPECT_FALSE(Shown(a));

    // The instant form needs no frame: opacity and activation are final when it returns.
    ui->ShowPreviousPanelInstantly();
    EXPECT_EQ(History(), (std::vector{UIPanelName::TITLE_SCREEN}));
    EXPECT_TRUE(Shown(a));
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Log::Contains("Not enough screens in history"));
}

TEST_F(PanelWorld, GoingBackNeedsTwoScreens) {
    AddPanel(UIPanelName::TITLE_SCREEN);
    // The history is empty here and holds one screen at the second attempt. Both are refused, and
    // that one entry must not be removed.
    ui->ShowPreviousPanel();
    EXPECT_EQ(CountErrors("Not enough screens in history"), 1);
    ui->ShowPanel(UIPanelName::TITLE_SCREEN);
    ui->ShowPreviousPanelInstantly();
    EXPECT_EQ(CountErrors("Not enough screens in history"), 2);
    EXPECT_EQ(History(), (std::vector{UIPanelName::TITLE_SCREEN}));
}

TEST_F(PanelWorld, UnknownPanelIsLoggedByNameAndChangesNothing) {
    UIPanel* a = AddPanel(UIPanelName::TITLE_SCREEN);
    ui->ShowPanelInstantly(UIPanelName::TITLE_SCREEN);
    ui->ShowPanel(UIPanelName::SHOP);
    ui->ShowPanelInstantly(UIPanelName::SHOP);
    ui->HidePanel(UIPanelName::SHOP);
    ui->HidePanelInstantly(UIPanelName::SHOP);
    // Four calls, one line each. The name has to be looked up before anything else happens, or the
    // title screen would be hidden with nothing to replace it.
    EXPECT_EQ(CountErrors("[UIController] Panel not found : SHOP"), 4);
    Step(kFadeFrames + 1);
    EXPECT_TRUE(Shown(a));
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_EQ(History(), (std::vector{UIPanelName::TITLE_SCREEN}));
}

TEST_F(PanelWorld, TheLastPanelOfANameWinsAndPositionsOutsideTheListAreIgnored) {
    AddPanel(UIPanelName::SHOP);
    AddPanel(UIPanelName::GAMEPLAY);
    UIPanel* second = AddPanel(UIPanelName::SHOP);
    // The shop is at 0 and at 2, and the search gives 2. A name not in the list gives -1.
    EXPECT_EQ(ui->GetPanelIndex(UIPanelName::SHOP), 2);
    EXPECT_EQ(ui->GetPanelIndex(UIPanelName::MYSTERY), -1);
    ui->ShowPanelInstantly(UIPanelName::SHOP);
    EXPECT_TRUE(Shown(second));
    // 7 is past the end and -1 is what a failed search returns, so a result may be passed on
    // unchecked.
    ui->HidePanelInstantly(7);
    ui->HidePanel(-1);
    EXPECT_TRUE(Shown(second));
    ui->HidePanelInstantly(2);
    EXPECT_FALSE(Shown(second));
}

TEST_F(PanelWorld, ShowingAVisiblePanelAtOnceHidesAndShowsItsContents) {
    UIPanel* a = AddPanel(UIPanelName::GAMEPLAY);
    ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
    ActivationRecorder* child = NewGameObject("Child", &a->transform())->AddComponent<ActivationRecorder>();
    // The child was made under an active panel, so one show notification is the starting point for
    // the counts below.
    ASSERT_EQ(child->enables, 1);

    ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
    // The target is hidden along with the others and then shown again, so its contents get one
    // hide and one more show.
    EXPECT_EQ(child->disables, 1);
    EXPECT_EQ(child->enables, 2);
    EXPECT_TRUE(Shown(a));
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_TRUE(a->canvasGroup()->interactable);
    EXPECT_TRUE(a->canvasGroup()->blocksRaycasts);

    // Without hiding the others the target is left alone.
    ui->ShowPanelInstantly(UIPanelName::GAMEPLAY, false);
    // The false argument skips the hiding, and the visible panel sees no new notification.
    EXPECT_EQ(child->disables, 1);
}

TEST_F(PanelWorld, AFadeInStartsFromTheCurrentOpacityAndCancelsTheFadeOut) {
    UIPanel* a = AddPanel(UIPanelName::TITLE_SCREEN);
    AddPanel(UIPanelName::SHOP);
    ui->ShowPanelInstantly(UIPanelName::TITLE_SCREEN);
    ui->ShowPanel(UIPanelName::SHOP);
    EXPECT_FALSE(a->canvasGroup()->interactable);  // input stops at once
    EXPECT_FALSE(a->canvasGroup()->blocksRaycasts);
    Step(6);
    const float halfway = Alpha(a);
    // 6 of 15 frames leave an opacity of 0.6.
    EXPECT_NEAR(halfway, 1.0f - 6.0f / kFadeFrames, 1e-3);
    EXPECT_TRUE(Shown(a));  // hidden only when the fade out ends

    ui->ShowPanel(UIPanelName::TITLE_SCREEN);
    Step();
    EXPECT_GT(Alpha(a), halfway);
    // The new fade starts from 0.6, so one frame later the value is a little above it. A start
    // from 0 or a jump to 1 would fall outside 0.6 to 0.7.
    EXPECT_LT(Alpha(a), halfway + 0.1f);  // no jump back to 0 or to 1
    // Long enough for the old fade out to have ended as well, and its end would have switched the
    // panel off.
    Step(kFadeFrames);
    EXPECT_TRUE(Shown(a));  // the cancelled fade out never hides it
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
}

TEST_F(PanelWorld, HidingCancelsAFadeInAndHidesOnlyAtTheEndOfTheFadeOut) {
    UIPanel* a = AddPanel(UIPanelName::TITLE_SCREEN);
    ui->ShowPanel(UIPanelName::TITLE_SCREEN);
    Step(6);
    const float partway = Alpha(a);
    EXPECT_NEAR(partway, 6.0f / kFadeFrames, 1e-3);

    ui->HidePanel(UIPanelName::TITLE_SCREEN);
    float highest = 0;
    // The fade out begins at 0.4 but still takes the full 15 frames, so the panel is active
    // through the first 14. Two more pass the end.
    for (int i = 0; i < kFadeFrames - 1; ++i) {
        Step();
        highest = std::max(highest, Alpha(a));
        EXPECT_TRUE(Shown(a));
    }
    EXPECT_LE(highest, partway);  // the fade in did not go on
    Step(2);
    EXPECT_FALSE(Shown(a));
    EXPECT_FLOAT_EQ(Alpha(a), 0.0f);
    EXPECT_EQ(History(), (std::vector{UIPanelName::TITLE_SCREEN}));  // hiding leaves the history
}

TEST_F(PanelWorld, FadesRunWhileTheGameIsPaused) {
    UIPanel* a = AddPanel(UIPanelName::TITLE_SCREEN);
    // Scaled time stands still from here, so the fades have to run on unscaled time or the
    // opacities would never move.
    Time::timeScale = 0;
    ui->ShowPanel(UIPanelName::TITLE_SCREEN);
    ui->ShowCashOverlay();
    Step(kFadeFrames + 1);
    EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
    EXPECT_FLOAT_EQ(cash->alpha, 1.0f);
    ui->HidePanel(UIPanelName::TITLE_SCREEN);
    ui->HideCashOverlay();
    Step(kFadeFrames + 1);
    EXPECT_FALSE(Shown(a));
    EXPECT_FLOAT_EQ(cash->alpha, 0.0f);
}

TEST_F(PanelWorld, ShowingAPanelSetsTheBackgroundBlur) {
    UIPanel* a = AddPanel(UIPanelName::SHOP);
    // Blur is a property of the panel: the shop asks for it and the gameplay panel does not.
    // Showing by fade and showing at once both have to apply it.
    a->BlurBackground = true;
    AddPanel(UIPanelName::GAMEPLAY);
    GameObject* cam = NewGameObject("Main Camera");
    cam->AddComponent<Camera>();
    CameraBlur* blur = cam->AddComponent<CameraBlur>();
    blur->SetEnabled(false);
    AddConfigured<CameraManager>(NewGameObject("Cameras"),
                                 [&](CameraManager& m) { m.MainCameraBlur = blur; });

    ui->ShowPanel(UIPanelName::SHOP);
    EXPECT_TRUE(blur->enabled());
    ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
    EXPECT_FALSE(blur->enabled());
}

TEST_F(PanelWorld, TheBannerSlidesInFromTheLeftAndOutToTheRight) {
    UIPanel* a = AddPanel(UIPanelName::LEVEL_SUCCESS);
    GameObject* banner = NewGameObject("Banner", &a->transform());
    banner->transform.localPosition.x = 40;
    // The panel has already woken, so it must look for its animation later than that to find this
    // one.
    auto* anim = a->gameObject()->AddComponent<UIPanelAnimation_BannerInOut>();  // added after the panel
    anim->BannerGO = banner;
    anim->ShowAnimationEase = Ease::Linear;
    anim->HideAnimationEase = Ease::Linear;

    ui->ShowPanel(UIPanelName::LEVEL_SUCCESS);
    // The slide starts 3000 to the left of where the banner stood, at -2960, but ends at 0, not at
    // 40.
    EXPECT_FLOAT_EQ(banner->transform.localPosition.x, 40 - 3000);
    Step(kFadeFrames + 1);
    EXPECT_FLOAT_EQ(banner->transform.localPosition.x, 0);
    ui->HidePanel(UIPanelName::LEVEL_SUCCESS);
    Step(7);
    // 7 of 15 frames of a linear slide from 0 to 3000 give 1400.
    EXPECT_NEAR(banner->transform.localPosition.x, 3000.0f * 7 / kFadeFrames, 1.0f);
    Step(kFadeFrames);
    EXPECT_FLOAT_EQ(banner->transform.localPosition.x, 3000);
}

TEST_F(PanelWorld, BottomMarginIsMeasuredOnA1920UnitScreen) {
    Screen::height = 2400;
    RectTransform* offset = UIFactory::CreatePanel(canvas, "ScreenOffset")->GetComponent<RectTransform>();
    ui->ScreenOffset = offset;
    // The anchored position is that of the pivot, so the edges lie below and above it by the
    // pivot's share of the height. With height 100 and pivot 0.5 they are 50 away on each side.
    auto bottom = [&] { return offset->anchoredPosition().y - offset->sizeDelta.y * offset->pivot.y; };
    auto top = [&] { return offset->anchoredPosition().y + offset->sizeDelta.y * (1 - offset->pivot.y); };
    const float topBefore = top();

    ui->SetScreenBottomOffset(150);
    // 150 of 2400 screen pixels are 150 * 1920 / 2400 = 120 units.
    EXPECT_FLOAT_EQ(UIController::lastBottomOffset, 120);
    // The call stores the margin and sets a mark; the rectangle itself changes in the next frame.
    EXPECT_TRUE(ui->scheduleUpdateOffset);
    Step();
    EXPECT_FALSE(ui->scheduleUpdateOffset);
    EXPECT_NEAR(bottom(), 120, 1e-3);
    // The top edge stays where it was, so the rectangle is resized and not moved.
    EXPECT_NEAR(top(), topBefore, 1e-3);

    // A switcher of a later scene keeps the margin.
    UIController* later = NewGameObject("Later")->AddComponent<UIController>();
    EXPECT_FLOAT_EQ(UIController::lastBottomOffset, 120);
    // The shared margin is kept, but creation alone does not ask for it to be applied.
    EXPECT_FALSE(later->scheduleUpdateOffset);
}

TEST_F(PanelWorld, MissingBottomMarginRectangleIsLogged) {
    ui->SetScreenBottomOffset(150);
    EXPECT_EQ(CountErrors("You must fill a RectTransform as ScreenOffset"), 1);
    // Without a rectangle the request is refused as a whole, and the margin is not stored.
    EXPECT_FLOAT_EQ(UIController::lastBottomOffset, 0);

    GameObject* g = UIFactory::CreatePanel(canvas, "ScreenOffset")->gameObject();
    ui->ScreenOffset = g->GetComponent<RectTransform>();
    // This time the rectangle exists, so the request is accepted and its loss comes to light only
    // in the next frame.
    ui->SetScreenBottomOffset(150);
    engine().DestroyImmediate(g);  // gone before the margin is applied
    Step();
    EXPECT_EQ(CountErrors(" SCREEN OFFSET NOT FOUND"), 1);
    Step();
    EXPECT_EQ(CountErrors(" SCREEN OFFSET NOT FOUND"), 1);  // logged once: the mark is cleared
}

TEST_F(PanelWorld, FlashFadesFromItsForceToClear) {
    ui->FlashForce = 0.8f;
    ui->FlashDuration = 0.15f;
    ui->Flash();
    EXPECT_EQ(flash->color.r, 1);
    EXPECT_EQ(flash->color.g, 1);
    Step();
    // 0.15 s is 9 frames, so the first one leaves 0.8 * 8/9, about 0.711. Nine more make 10, past
    // the end.
    EXPECT_NEAR(flash->color.a, 0.8f * (1 - 1.0f / 9), 1e-3);
    Step(9);
    EXPECT_FLOAT_EQ(flash->color.a, 0);

    ui->FlashImage = nullptr;
    ui->Flash();
    EXPECT_EQ(CountErrors("Can't flash because FlashImage is null"), 1);
}

TEST_F(PanelWorld, LoadingLockFollowsTheRequestedState) {
    ui->SetLoadingLockScreenState(true);
    EXPECT_TRUE(lock->activeSelf());
    ui->SetLoadingLockScreenState(false);
    EXPECT_FALSE(lock->activeSelf());
    ui->RewardedLoadingLockGo = nullptr;
    ui->SetLoadingLockScreenState(true);  // a missing lock is ignored
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
