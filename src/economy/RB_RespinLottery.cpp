/*
 * Shows the lottery panel when a callback is set, then spins the wheel; without a wheel nothing
 * happens.
 */
#include "economy/RB_RespinLottery.h"

#include "economy/LotteryManager.h"

void RB_RespinLottery::CollectReward() {
    LotteryManager* wheel = LotteryManager::Instance.get();
    if (!wheel) return;
    if (wheel->showLotteryPanel) wheel->showLotteryPanel();
    wheel->SpinWheel();
}
