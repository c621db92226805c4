#pragma once
// The prize wheel: a free first spin, later spins for a rewarded ad; the wheel turns several times and
// stops with the won cell under the pointer, whose cash is credited. The first win is always the
// second entry of the drawing order.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class LotteryReward;
class Image;
class CustomItem;
class ParticleSystem;

class LotteryManager : public Component {
public:
    static inline Ref<LotteryManager> Instance;
    static inline const std::string kAlreadyPlayed = "ALreadyPlayLottery";
    static inline const std::string kFirstWon = "FirstLotteryWon";
    static inline const std::string kRespinPlacement = "Lottery_Respin";

    int maxSpinsPossible = 0;
    int currentSpins = 0;
    std::vector<Ref<LotteryReward>> currentLotteryRewards;      // wheel order
    std::vector<Ref<LotteryReward>> LotteryRewardsRarityOrder;  // drawing order
    Ref<LotteryReward> wonReward;
    Ref<GameObject> spinButton;
    Ref<GameObject> ExitButton;
    Ref<Image> buttonInfo;
    Ref<GameObject> prizeWheel;
    Ref<ParticleSystem> collectRewardParticles;
    Ref<CustomItem> DEBUG_ITEM;
    Ref<GameObject> CIPreviewParent;
    Ref<GameObject> PreviewItemPanel;
    float timeToShow = 0;
    static inline const std::string kNoPreviewPanel = "No Preview panel?";
    // The spinning copies of won items on the preview panel.
    std::vector<Ref<GameObject>> previewCopies;
    // Set by the scene: shows the wheel's panel, and the spin look (true: a spin now costs an ad).
    std::function<void()> showLotteryPanel;
    std::function<void(bool)> onSpinLook;
    // The rewarded button on the spin button, asked for the re-spin ad.
    Ref<class RewardedButton> respinButton;

    void Awake() override;
    void Start() override;

    void Initialize();
    void InitializeBySpinAgain();
    void PressSpinButton();
    void SpinWheel();
    // Picks the prize (wonReward) as the wheel's draw does; uniform r in [0, total weight].
    void SelectPrize();
    // The cell whose running weight first exceeds r, or null when r lies beyond the last sum.
    static LotteryReward* PickByWeight(const std::vector<Ref<LotteryReward>>& cells, float r);
    void CollectReward();
    void AllowContinue();
    void ClosePreview();
    // A won customisation item: unlocked, and its look shown growing and spinning on the preview panel.
    void DisplayWonItem(CustomItem* item);
    void InitCustomReward() {}
    bool spinning() const { return spinning_; }

private:
    bool spinning_ = false;
};
