#pragma once
// The run's small level scene with the crowd upgrades and the progression track beside it.
#include <string>

#include "platform/core/Log.h"
#include "progression/TriviaProgressManager.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/RunCoreWorld.h"

class ProgressionWorld : public runcore::RunCoreWorld {
public:
    // Builds the run (title screen) with the upgrades configured by `configure`, then runs the set-up.
    template <class F>
    UpgradeManager_TRIV_V2* BuildWithUpgrades(int coins, F configure) {
        PlayerPrefs::SetInt(GameManager_TRIV_V2::kMoney, coins);
        Build();
        GameObject* g = NewGameObject("Upgrades");
        g->SetActive(false);
        upgrades = g->AddComponent<UpgradeManager_TRIV_V2>();
        upgrades->ListPriceCharacterCount = {100, 250, 600};
        upgrades->ListPriceCharacterPrice = {150, 300};
        upgrades->ListPriceIDLEReward = {80};
        upgrades->listLimitMoney = {1000, 2000};
        upgrades->UpgradeBlockWorld = 3;
        configure(*upgrades);
        g->SetActive(true);
        Step();
        return upgrades.get();
    }
    UpgradeManager_TRIV_V2* BuildWithUpgrades(int coins) {
        return BuildWithUpgrades(coins, [](UpgradeManager_TRIV_V2&) {});
    }

    static int CountErrorsStartingWith(const std::string& prefix) {
        int n = 0;
        for (const LogLine& l : Log::Lines())
            if (l.level == LogLevel::Error && l.text.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    Ref<UpgradeManager_TRIV_V2> upgrades;
};
