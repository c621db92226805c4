// The run controller's links to the outside services: remote configuration and rewarded-ad readiness.
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/RunAnalytics.h"
#include "services/MonetizationManager.h"

// Every path through here sets adInter and sends one design event, so the event always tells which
// branch decided it. It runs from a listener that holds no object, hence the version is read
// through instance and stays empty when there is none.
void GameManager_TRIV_V2::MyOnRemoteConfigsUpdateFunction() {
    const std::string version = instance ? instance->Version : std::string();
    const AnalyticsService& analytics = Services::Analytics();
    if (!analytics.IsRemoteConfigsReady()) {
        adInter = typeADInter::One;
        RunAnalytics::Design("Version" + version + ":A/BTesting:Fail");
        Log::Error("Remote Config Not Ready");
        return;
    }
    // The second argument equals no name or number in kMembers, so getting it back leads to the
    // fallback below the loop.
    const std::string value = analytics.GetRemoteConfigsValueAsString(ADInter_Key_ABT, "No Data Receive");
    struct Member {
        const char* name;
        const char* number;
        typeADInter value;
    };
    // Member names are matched exactly: another letter case is no variant.
    static constexpr Member kMembers[] = {{"One", "0", typeADInter::One},
                                          {"None", "1", typeADInter::None},
                                          {"Gradual", "2", typeADInter::Gradual}};
    for (const Member& m : kMembers) {
        // Either spelling picks the variant, but the event carries the name: "2" and "Gradual"
        // both end in ":A/BTesting:Gradual".
        if (value == m.name || value == m.number) {
            adInter = m.value;
            RunAnalytics::Design("Version" + version + ":A/BTesting:" + m.name);
            return;
        }
    }
    adInter = typeADInter::One;
    RunAnalytics::Design("Version" + version + ":A/BTesting:Fail");
}

void GameManager_TRIV_V2::SubscribeRemoteConfigs() {
    // One handle is kept, so each subscription needs its UnsubscribeRemoteConfigs before the next.
    remoteConfigsListener =
        Services::Analytics().AddRemoteConfigsUpdatedListener([] { MyOnRemoteConfigsUpdateFunction(); });
}

void GameManager_TRIV_V2::UnsubscribeRemoteConfigs() {
    // Zero stands for no subscription, which makes a repeated call harmless.
    if (remoteConfigsListener == 0) return;
    Services::Analytics().RemoveRemoteConfigsUpdatedListener(remoteConfigsListener);
    remoteConfigsListener = 0;
}

bool GameManager_TRIV_V2::RewardedAdAvailable() {
    // The ads service is asked directly only when the scene has no manager.
    if (MonetizationManager* ads = MonetizationManager::Instance.get()) return ads->isRewardedAdAvailable();
    return Services::Ads().IsRewardedReady(Services::Settings().rewardedAdUnitId);
}
