/*
 * Plays the coin as a chain of tweens in which each completion starts the next step: rise, spin,
 * flight, score. The last step gives one point to the versus game manager, which counts these
 * calls to know when a question is over. The completions hold a Ref and test it, so a coin
 * destroyed midway ends its chain quietly.
 */
#include "versus/BehaviourCoin_TRIV_Multi.h"

#include "framework/VibrationManager.h"
#include "platform/tween/Tween.h"
#include "versus/GameManager_TRIV_Multi.h"

void BehaviourCoin_TRIV_Multi::PickUpAnimation(Transform* parent) {
    if (parent && transform().parent() != parent) transform().SetParent(parent, false);
    home_ = transform().parent() ? transform().parent()->gameObject() : nullptr;
    GameObject* g = gameObject();
    // Stops tweens left from an earlier pick-up before position and scale are reset.
    Tween::Cancel(g);
    transform().localPosition = savePosLocal;
    transform().localScale = Vector3::zero();
    Tween::Scale(g, saveScaleCoin, kRiseTime).setEase(Ease::OutBack);
    const Ref<BehaviourCoin_TRIV_Multi> self = this;
    // Rise and growth take the same time, so only the move carries the completion.
    Tween::MoveLocal(g, savePosLocal + Vector3{0, 2, 0}, kRiseTime)
        .setEase(Ease::OutBack)
        .setOnComplete([self] {
            if (self) self->Spin();
        });
}

void BehaviourCoin_TRIV_Multi::Spin() {
    const Ref<BehaviourCoin_TRIV_Multi> self = this;
    Tween::RotateAround(gameObject(), Vector3::up(), 360.0f, kSpinTime).setOnComplete([self] {
        if (self) self->Fly();
    });
}

void BehaviourCoin_TRIV_Multi::Fly() {
    const GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get();
    const GameObject* target = gm ? gm->posScore.get() : nullptr;
    GameObject* g = gameObject();
    const Ref<BehaviourCoin_TRIV_Multi> self = this;
    const auto scored = [self] {
        if (self) self->Scored();
    };
    // The coin is gone after 0.2 + 1.0 = 1.2 seconds. Without a score target a plain delay of that
    // length still leads to Scored.
    Tween::Scale(g, Vector3::zero(), kFlyTime).setDelay(kFlyDelay).setEase(Ease::InBack);
    if (target)
        Tween::Move(g, target->transform.position(), kFlyTime)
            .setDelay(kFlyDelay)
            .setEase(Ease::InBack)
            .setOnComplete(scored);
    else
        Tween::Delayed(g, kFlyDelay + kFlyTime, scored);
}

void BehaviourCoin_TRIV_Multi::Scored() {
    Tween::Cancel(gameObject());
    // Returns the coin to the parent recorded at pick-up if it has changed since.
    if (GameObject* home = home_.get(); home && transform().parent() != &home->transform)
        transform().SetParent(&home->transform, false);
    transform().localPosition = savePosLocal;
    transform().localScale = Vector3::zero();
    VibrationManager::VibrateMedium();
    // Comes last because AddScore may start the next question or end the series, and the coin must
    // be reset by then.
    if (GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get()) gm->AddScore(1, false);
}
