// The run controller's links to the outside services: remote configuration and rewarded-ad readiness.
#include "platform/Log.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/RunAnalytics.h"
#include "run/RunServicesSeam.h"

void GameManager_TRIV_V2::MyOnRemoteConfigsUpdateFunction() {
    const std::string version = instance ? instance->Version : std::string();
    if (!RunServicesSeam::remoteConfigsReady) {
        adInter = typeADInter::One;
        RunAnalytics::Design("Version" + version + ":A/BTesting:Fail");
        Log::Error("Remote Config Not Ready");
        return;
    }
    const std::string value = RunServicesSeam::RemoteValue(ADInter_Key_ABT, "No Data Receive");
    struct Member {
        const char* name;
        const char* number;
        typeADInter value;
    };
    static constexpr Member kMembers[] = {
        {"One", "0", typeADInter::One}, {"None", "1", typeADInter::None}, {"Gradual", "2", typeADInter::Gradual}};
    for (const Member& m : kMembers) {
        if (value == m.name || value == m.number) {
            adInter = m.value;
            RunAnalytics::Design("Version" + version + ":A/BTesting:" + m.name);
            return;
        }
    }
    adInter = typeADInter::One;
    RunAnalytics::Design("Version" + version + ":A/BTesting:Fail");
}

bool GameManager_TRIV_V2::RewardedAdAvailable() { return RunServicesSeam::rewardedAdReady; }
