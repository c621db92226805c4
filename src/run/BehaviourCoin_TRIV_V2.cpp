/*
 * Plays one payout as a pop-up: PickUpAnimation grows and lifts the hidden coin, and Landed shows
 * the amount, pays it and hides the coin again. Start must have run first, since both later steps
 * rely on the position and scale it saves. The coin is reset rather than destroyed, so the same
 * object can serve again.
 */
#include "run/BehaviourCoin_TRIV_V2.h"

#include <string>

#include "framework/VibrationManager.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"

void BehaviourCoin_TRIV_V2::Start() {
    if (GameObject* coin = modelCoin.get()) saveScaleCoin = coin->transform.localScale;
    if (GameObject* diamond = modelDiamond.get()) saveScaleDiamond = diamond->transform.localScale;
    savePosLocal = transform().localPosition;
    // Zero scale hides the coin while the object stays active; the model's scale is saved above
    // because the pop-up grows back to it.
    transform().localScale = Vector3::zero();
}

void BehaviourCoin_TRIV_V2::PickUpAnimation(Transform* parent) {
    if (parent && transform().parent() != parent) {
        transform().SetParent(parent, false);
        // Changing parent would leave the coin at an offset meant for the old one, so the saved
        // offset is set again.
        transform().localPosition = savePosLocal;
    }
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    if (gm && gm->IsBonusLevel()) {
        if (GameObject* coin = modelCoin.get()) coin->SetActive(false);
        if (GameObject* diamond = modelDiamond.get()) diamond->SetActive(true);
    }
    if (ParticleSystem* fx = explosionParticules.get()) {
        fx->transform().SetParent(&transform());
        fx->transform().SetPosition(transform().position());
    }
    // Drops a pop-up still in progress, so that two do not drive the same scale and position.
    Tween::Cancel(gameObject());
    Tween::Scale(gameObject(), saveScaleCoin, 0.4f).setEase(Ease::OutBack);
    Ref<BehaviourCoin_TRIV_V2> self = this;
    // Both tweens last 0.4 s, but only this one reports its end, so Landed runs once per pop-up.
    Tween::MoveLocal(gameObject(), savePosLocal + Vector3{0, 2, 0}, 0.4f)
        .setEase(Ease::OutBack)
        .setOnComplete([self] {
            if (BehaviourCoin_TRIV_V2* c = self.get()) c->Landed();
        });
}

void BehaviourCoin_TRIV_V2::Landed() {
    Tween::Cancel(gameObject());
    VibrationManager::VibrateMedium();
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    // Without a game manager the text still shows +1, but nothing is paid.
    const int price = gm ? gm->priceCharacter : 1;
    // The coin texts spread along the score anchor's right direction.
    Vector3 spread = Vector3::right();
    if (const ChestManager_TRIV_V2* chest = ChestManager_TRIV_V2::instance.get())
        if (const GameObject* anchor = chest->posScore.get()) spread = anchor->transform.right();
    if (FeedBackManager_SW* fb = FeedBackManager_SW::instance.get()) {
        const Vector3 at = transform().position() + spread * Random::Range(-2.0f, 2.0f) +
                           Vector3::up() * Random::Range(1.0f, 6.0f);
        fb->Show3DTMPFeedback("+" + std::to_string(price), at, 0.7f, Color::white(), 1.0f, nullptr);
    }
    if (gm) gm->AddTMPMoney(price, false, false);
    transform().localScale = Vector3::zero();
    transform().localPosition = savePosLocal;
    if (ParticleSystem* fx = explosionParticules.get()) {
        fx->transform().SetParent(nullptr);
        fx->Play();
    }
}
