/*
 * Decides at a level's end whether an interstitial may be requested and passes an allowed request
 * to the ad manager, whose own cool-down can still turn it down.
 */
#include "services/InterstitialPacing.h"

#include "run/GameManager_TRIV_V2.h"
#include "services/MonetizationManager.h"

bool InterstitialPacing::AllowsLevelEndInterstitial() {
    switch (GameManager_TRIV_V2::adInter) {
        case GameManager_TRIV_V2::typeADInter::None:
            return false;
        case GameManager_TRIV_V2::typeADInter::Gradual: {
            GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
            return gm && gm->CheckGradualADInter();
        }
        case GameManager_TRIV_V2::typeADInter::One:
            break;
    }
    return true;
}

void InterstitialPacing::LevelEnd() {
    MonetizationManager* ads = MonetizationManager::Instance.get();
    // Leaving before the variant check keeps this occasion out of the gradual count.
    if (!ads) return;
    if (AllowsLevelEndInterstitial()) ads->ShowInterstitial();
}
