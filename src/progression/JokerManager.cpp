/*
 * Decides whether a joker may be used now, has the run controller apply it, and plays the coin
 * animation on success. Joker buttons call TryUseJoker and lower their own count when it returns
 * true, so this class never takes one off itself.
 */
#include "progression/JokerManager.h"

#include "framework/Singleton.h"
#include "framework/VibrationManager.h"
#include "platform/core/Input.h"
#include "platform/core/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "progression/Joker.h"
#include "run/GameManager_TRIV_V2.h"

void JokerManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
}

// Goes through the button so its number is refreshed along with the stored count. The 64-bit sum
// is clamped to 0 and the int maximum, and a kind with no button in AvailableJokers changes
// nothing.
void JokerManager::AddJoker(JokerName type, int count) {
    for (const Ref<Joker>& r : AvailableJokers)
        if (Joker* j = r.get(); j && j->Name == type) {
            const long long sum = static_cast<long long>(j->CurrentCount()) + count;
            j->SetCurrentCount(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
        }
}

bool JokerManager::TryUseJoker(JokerName type) {
    if (Input::touchCount() > 1) return false;
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    // While the run is not taking replies the joker is refused before any effect, and the false
    // result keeps the player's count untouched.
    if (!gm || !gm->canReply) return false;
    bool done = false;
    switch (type) {
        case JokerName::HINT:
            done = gm->Joker_Hint();
            break;
        case JokerName::REVIVE:
            done = gm->Joker_Revive();
            break;
        case JokerName::SKIP:
            done = gm->Joker_SkipQuestion();
            break;
    }
    if (!done) return false;
    ShowJokerAnimation(type);
    VibrationManager::VibrateSuccess();
    return true;
}

void JokerManager::ShowJokerAnimation(JokerName type) {
    // The enum value is the position in JokerCoins, so that list must be ordered SKIP, REVIVE,
    // HINT.
    const size_t index = static_cast<size_t>(type);
    // Coins from an earlier use are switched off first, so two kinds used in quick succession do
    // not show together.
    for (const Ref<GameObject>& c : JokerCoins)
        if (GameObject* coin = c.get()) coin->SetActive(false);
    GameObject* coin = index < JokerCoins.size() ? JokerCoins[index].get() : nullptr;
    CoinAnimationPivotGO = coin;
    if (ParticleSystem* p = JokerParticleSystem.get()) p->Play();
    if (GameObject* panel = AnimationPanelGO.get()) panel->SetActive(true);
    if (!coin) return;
    coin->SetActive(true);
    // Older tweens on this coin are cancelled before the scale is reset, or they could work
    // against the new growth from zero.
    Tween::Cancel(coin);
    coin->transform.localScale = Vector3::zero();
    Tween::Scale(coin, Vector3::one(), 0.5f).setEase(Ease::InOutSine);
    // The callbacks hold references rather than this manager, and look the objects up again when
    // they run, since a coin or panel may be gone by then. The panel closes only after the spin
    // and then the half-second shrink have both finished.
    const Ref<GameObject> coinRef(coin);
    const Ref<GameObject> panelRef = AnimationPanelGO;
    Tween::RotateAround(coin, Vector3::up(), AnimationRotationAngle, AnimationRotationDuration)
        .setEase(AnimationRotationEase)
        .setOnComplete([coinRef, panelRef] {
            GameObject* c = coinRef.get();
            if (!c) return;
            Tween::Scale(c, Vector3::zero(), 0.5f).setEase(Ease::InOutSine).setOnComplete([panelRef] {
                if (GameObject* panel = panelRef.get()) panel->SetActive(false);
            });
        });
}

void JokerManager::HideAllDescriptions(bool instantly) {
    for (const Ref<Joker>& r : AvailableJokers)
        if (Joker* j = r.get()) j->HideDescription(instantly);
}
