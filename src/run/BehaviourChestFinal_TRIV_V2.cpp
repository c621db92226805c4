/*
 * Runs the closing sequence as a chain of tween callbacks: drop, lid, payout, then success a
 * second later. Each callback holds a Ref and checks it again, because the chest may be destroyed
 * while a tween runs.
 */
#include "run/BehaviourChestFinal_TRIV_V2.h"

#include "platform/core/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"

void BehaviourChestFinal_TRIV_V2::Start() {
    // AnnimationEnd takes the same height off again, so Start must run first: with 5, a chest
    // placed at y 0 waits at 5 and lands at 0.
    transform().localPosition.y += hauteurStart;
}

void BehaviourChestFinal_TRIV_V2::AnnimationEnd(int amount) {
    GameObject* g = gameObject();
    Ref<BehaviourChestFinal_TRIV_V2> self = this;
    Tween::MoveLocalY(g, g->transform.localPosition.y - hauteurStart, 1.0f)
        .setEase(Ease::OutBounce)
        .setOnComplete([self, amount] {
            BehaviourChestFinal_TRIV_V2* chest = self.get();
            if (!chest) return;
            GameObject* pivot = chest->pivotOpenning.get();
            if (!pivot) {
                chest->Opened(amount);  // no lid: the gold comes out at once
                return;
            }
            // The payout hangs on the end of this turn; by default that is 1 s of drop plus 2 s of
            // lid after AnnimationEnd.
            Tween::RotateZ(pivot, 90.0f, chest->timeOpenning)
                .setEase(Ease::OutBounce)
                .setOnComplete([self, amount] {
                    if (BehaviourChestFinal_TRIV_V2* c = self.get()) c->Opened(amount);
                });
        });
}

void BehaviourChestFinal_TRIV_V2::Opened(int amount) {
    if (ParticleSystem* burst = goldExplosion.get()) burst->Play();
    if (FeedBackManager_SW* feedback = FeedBackManager_SW::instance.get())
        feedback->Show3DTMPFeedback("+" + std::to_string(amount),
                                    transform().position() + Vector3{0, kFeedbackHeight, 0}, 0.7f,
                                    Color::white(), 2.0f, nullptr);
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->AddTMPMoney(amount, false, false);
    Invoke("PlaySuccess", 1.0f, [this] { PlaySuccess(); });
}

void BehaviourChestFinal_TRIV_V2::PlaySuccess() {
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->Success();
}
