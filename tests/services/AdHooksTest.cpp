/*
 * Checks what ads do to the rest of the game: when a level end brings up an interstitial, how a
 * rewarded ad silences the ambient sound and locks the screen, how the banner lifts the screens,
 * and how consent holds it back. Where a test needs a sound, a canvas or a consent object, it
 * builds that before the MonetizationManager, then lets time run and reads the effect on those
 * objects.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "framework/SoundManager.h"
#include "framework/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "questions/GDPRManager.h"
#include "run/GameManager_TRIV_V2.h"
#include "services/InterstitialPacing.h"
#include "services/MonetizationManager.h"

namespace {

class AdHooks : public TestWorld {
protected:
    // The variant is static and would carry over into later tests, so it is put back even when a
    // test fails.
    ~AdHooks() override { GameManager_TRIV_V2::adInter = GameManager_TRIV_V2::typeADInter::One; }
};

TEST_F(AdHooks, TheLevelEndAsksForAnInterstitialAsTheVariantSays) {
    struct Case {
        GameManager_TRIV_V2::typeADInter variant;
        bool shown;
    };
    // Without a run controller the gradual count cannot say yes.
    const Case cases[] = {{GameManager_TRIV_V2::typeADInter::One, true},
                          {GameManager_TRIV_V2::typeADInter::None, false},
                          {GameManager_TRIV_V2::typeADInter::Gradual, false}};
    HouseAdNetwork& house = UseHouseAds();
    MonetizationManager& mm = CreateMonetizationManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        RunFor(31);
        GameManager_TRIV_V2::adInter = c.variant;
        InterstitialPacing::LevelEnd();
        EXPECT_EQ(house.IsShowing(), c.shown);
        // An ad that was shown has to end before the next row, or the None row would still find
        // the first one on screen.
        RunFor(house.settings().interstitialSeconds + 0.5f);
        mm.ResetTime();
    }
}

TEST_F(AdHooks, TheAmbientSoundPausesWhileAnAdShowsAndTheLockCoversARewardedOne) {
    HouseAdNetwork& house = MakeRewardedAdsReady();
    GameObject* soundObject = engine().CreateGameObject("Sound");
    auto* sound = soundObject->AddComponent<SoundManager>();
    auto* ambient = engine().CreateGameObject("Ambient")->AddComponent<AudioSource>();
    ambient->clip = AudioClip{"Waves", {}};
    ambient->loop = true;
    sound->AmbiantSound = ambient;
    GameObject* canvas = CreateUIObject("Canvas", nullptr);
    auto* ui = canvas->AddComponent<UIController>();
    GameObject* lock = engine().CreateGameObject("Lock");
    ui->RewardedLoadingLockGo = lock;
    // The lock starts hidden, so seeing it active later can only come from the ad.
    lock->SetActive(false);
    MonetizationManager& mm = CreateMonetizationManager();
    RunFor(0.3f);
    // The sound loops and is playing before the ad starts, so it cannot fall silent by simply
    // reaching its end.
    ambient->Play();
    mm.ShowRewarded("Joker", nullptr);
    Step(2);
    EXPECT_TRUE(ambient->isPaused());
    EXPECT_TRUE(lock->activeSelf());
    // Running just past the length of the ad shows that both effects are undone when it closes.
    RunFor(house.settings().rewardedSeconds + 0.2f);
    EXPECT_FALSE(ambient->isPaused());
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(AdHooks, TheBannerReservesTheScreensBottomEdge) {
    UseHouseAds();
    GameObject* canvas = UIFactory::CreateCanvas("Canvas")->gameObject();
    auto* ui = canvas->AddComponent<UIController>();
    GameObject* screens = CreateUIObject("Screen Offset", &canvas->transform);
    auto* offset = screens->GetComponent<RectTransform>();
    // Stretched over the canvas, the screens start with their bottom edge at 0, so the 100
    // measured below is entirely the banner's space.
    offset->StretchToParent();
    ui->ScreenOffset = offset;
    GameObject* holder = engine().CreateGameObject("Monetization Manager");
    auto* mm = holder->AddComponent<MonetizationManager>();
    // Set before the manager's first frame, so the banner is already wanted when it starts.
    mm->ActivateBanner = true;
    Step();
    RunFor(1);
    ASSERT_TRUE(mm->bannerShown());
    EXPECT_NEAR(offset->ScreenRect().y, 100.0f, 0.5f);  // 100 screen pixels
    mm->HideBanner();
    Step(2);
    EXPECT_NEAR(offset->ScreenRect().y, 0.0f, 0.5f);
}

TEST_F(AdHooks, ConsentIsAskedBeforeTheBannerWhenTheRulesApply) {
    GameObject* consentObject = engine().CreateGameObject("Consent");
    consentObject->AddComponent<GDPRManager>();
    CreateMonetizationManager();
    GameObject* mmObject = MonetizationManager::Instance->gameObject();
    MonetizationManager::Instance->ActivateBanner = true;
    // Ads are ready and the banner is wanted, so the missing answer is the one thing left that
    // holds the load back.
    ads().CompleteInitialize(true);
    EXPECT_EQ(ads().CountCalls("LoadBanner house-banner bottom"), 0) << "the banner waits for the answer";
    // No value means not answered yet, which is different from the stored false of a refusal.
    EXPECT_FALSE(ads().userConsent().has_value());
    // A refusal also releases the banner: the answer is passed on as false and the banner is
    // loaded once.
    GDPRManager::Instance->SetConsent(false);
    EXPECT_EQ(ads().userConsent(), std::optional<bool>(false));
    EXPECT_EQ(ads().CountCalls("LoadBanner house-banner bottom"), 1);
    EXPECT_NE(mmObject, nullptr);
}

}  // namespace
