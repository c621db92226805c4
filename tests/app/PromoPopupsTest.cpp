// The promotional popups of the game scene, shown by the popup manager at a level's start.
#include <gtest/gtest.h>

#include "GameSceneWorld.h"
#include "app/scenes/PromoPopups.h"
#include "app/scenes/VersusScene.h"
#include "economy/CurrencyManager.h"
#include "framework/LevelCount.h"
#include "framework/PopupManager.h"

namespace {
class PromoPopupsWorld : public GameSceneWorld {
protected:
    PromoPopupsWorld() { VersusScene::Register(engine()); }
    // Level scenes loaded in this launch until the popup's pacing allows one (a later launch, past
    // the first levels).
    void LoadPastThePacing() {
        PlayerPrefs::SetInt(LevelCount::kCurrentSessionKey, 3);
        PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 4);  // past the levels between two popups, before the rating prompt
        // The first levels of the launch show none; the one after them shows its popup.
        for (int i = 0; i < 6 && !(LevelCount::Instance && LevelCount::Instance->_hasShownPopup); ++i) {
            Load();
            Step(30);
        }
    }
    static bool Shown(const char* name) {
        const PopupManager* m = PopupManager::Instance.get();
        const Popup* p = m ? m->_activePopup.get() : nullptr;
        return p && p->gameObject()->name == name && p->gameObject()->activeInHierarchy();
    }
};

TEST_F(PromoPopupsWorld, WithoutARewardedAdTheVersusPopupShowsAndLeadsToTheVersusScene) {
    LoadPastThePacing();
    ASSERT_TRUE(Shown(PromoPopups::kVersusPopup));
    EXPECT_EQ(PlayerPrefs::GetInt(PopupManager::kLastTimePopuShown, 0), LevelCount::CurrentSessionNumber());
    ASSERT_TRUE(ClickWhenShown(PromoPopups::kVersusPlayButton, 3));
    EXPECT_TRUE(RunUntil([&] { return engine().activeScene() == VersusScene::kSceneName; }, 3));
}

TEST_F(PromoPopupsWorld, NoThanksClosesThePopupAndTheNextLevelOfTheLaunchShowsNone) {
    LoadPastThePacing();
    ASSERT_TRUE(Shown(PromoPopups::kVersusPopup));
    ASSERT_TRUE(ClickWhenShown(PromoPopups::kCloseButton, 3));
    RunFor(0.5f);
    EXPECT_EQ(PopupManager::Instance->_activePopup.get(), nullptr);
    Load();
    Step(30);
    EXPECT_EQ(PopupManager::Instance->_activePopup.get(), nullptr) << "one popup a launch";
}

TEST_F(PromoPopupsWorld, TheFreeDiamondsPopupPaysItsDiamondsForAWatchedAdAndCloses) {
    MakeRewardedAdsReady();
    LoadPastThePacing();
    PopupManager& popups = *PopupManager::Instance.get();
    // With an ad ready the popup is drawn among all of them: draw until the diamonds come.
    for (int i = 0; i < 40 && !Shown(PromoPopups::kDiamondsPopup); ++i) {
        popups.HidePopup();
        RunFor(0.5f);
        popups.ShowPopup();
        RunFor(0.5f);
    }
    ASSERT_TRUE(Shown(PromoPopups::kDiamondsPopup));
    const int before = PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey, 0);
    ASSERT_TRUE(ClickWhenShown(PromoPopups::kDiamondsAdButton, 3));
    RunFor(8);  // the rewarded ad runs to its end
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey, 0), before + 100);
    EXPECT_EQ(popups._activePopup.get(), nullptr);
}
}  // namespace
