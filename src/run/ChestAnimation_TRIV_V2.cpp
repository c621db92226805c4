/*
 * Animates a reward chest that hovers from Start on, wiggles its lid while closed and opens on
 * request. Both PlayOpenAnimation overloads share Open and differ in drop time and in the panel
 * call made at the end. Open chains a spin, a rise with particles and the turn of the lid, and
 * only then runs that call. Body and lid are tweened as separate objects, so cancelling one leaves
 * the other moving.
 */
#include "run/ChestAnimation_TRIV_V2.h"

#include "framework/VibrationManager.h"
#include "platform/core/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "run/SuccessPanel_TRIV_V2.h"
#include "run/TutorialPanel_TRIV_V2.h"

namespace {
constexpr float kHoverTime = 2.0f;
constexpr float kSpinTime = 0.75f;
constexpr float kDropTimeSuccess = 0.75f;
constexpr float kDropTimeTutorial = 1.0f;
}  // namespace

void ChestAnimation_TRIV_V2::Start() {
    StopGlow();
    GameObject* g = gameObject();
    Tween::MoveLocalY(g, g->transform.localPosition.y + HoverY, kHoverTime)
        .setEase(Ease::InOutSine)
        .setLoopPingPong();
}

void ChestAnimation_TRIV_V2::StopGlow() {
    if (ParticleSystem* glow = GoldGlowParticles.get()) glow->Stop();
}

void ChestAnimation_TRIV_V2::PlayClosedAnimation() {
    open_ = false;
    if (GameObject* lid = TopPivotGO.get()) {
        lid->transform.localRotation = Quaternion::Euler(0, -ClosedAngleY, 0);
        // Clears an earlier wiggle before a new one starts, so repeated calls do not stack loops
        // on the lid.
        Tween::Cancel(lid);
        Wiggle();
    }
    StopGlow();
}

// One round swings the lid to and fro, eases it back to 0 and calls Wiggle again, so it repeats
// until the lid's tweens are cancelled. Only the first round starts at -ClosedAngleY; later ones
// start from 0.
void ChestAnimation_TRIV_V2::Wiggle() {
    GameObject* lid = TopPivotGO.get();
    if (!lid) return;
    Ref<ChestAnimation_TRIV_V2> self = this;
    Tween::RotateY(lid, ClosedAngleY, ClosedAnimationDuration)
        .setDelay(ClosedAnimationDelay)
        .setLoopPingPong(ClosedAnimationLoops)
        .setOnComplete([self] {
            ChestAnimation_TRIV_V2* chest = self.get();
            GameObject* l = chest ? chest->TopPivotGO.get() : nullptr;
            if (!l) return;
            Tween::RotateY(l, 0.0f, chest->ClosedAnimationDuration * 0.5f).setOnComplete([self] {
                if (ChestAnimation_TRIV_V2* c = self.get()) c->Wiggle();
            });
        });
}

void ChestAnimation_TRIV_V2::PlayOpenAnimation(SuccessPanel_TRIV_V2* script) {
    // Held as a Ref because the panel may be destroyed before the chest is open; the chest then
    // still opens, without the panel call.
    Ref<SuccessPanel_TRIV_V2> panel = script;
    Open(kDropTimeSuccess, [panel] {
        if (SuccessPanel_TRIV_V2* p = panel.get()) p->GiveMoney();
    });
}

void ChestAnimation_TRIV_V2::PlayOpenAnimation(TutorialPanel_TRIV_V2* script) {
    Ref<TutorialPanel_TRIV_V2> panel = script;
    Open(kDropTimeTutorial, [panel] {
        if (TutorialPanel_TRIV_V2* p = panel.get()) p->StartGoldTransfer();
    });
}

void ChestAnimation_TRIV_V2::Open(float dropTime, std::function<void()> whenOpen) {
    GameObject* g = gameObject();
    // The hover loops without end and would fight the drop for the same height.
    Tween::Cancel(g);
    // Measured from wherever the hover had got to: with HoverY 1, a chest caught at 0.4 heads for
    // -0.6.
    idMove_ =
        Tween::MoveLocalY(g, g->transform.localPosition.y - HoverY, dropTime).setEase(Ease::InOutSine).id();
    VibrationManager::VibrateSuccess();
    Ref<ChestAnimation_TRIV_V2> self = this;
    Tween::RotateAround(g, Vector3::up(), 360.0f, kSpinTime)
        .setEase(OpeningRotationEase)
        .setOnComplete([self, whenOpen = std::move(whenOpen)] {
            ChestAnimation_TRIV_V2* chest = self.get();
            if (!chest) return;
            // Shared by the paths with and without a lid. The panel call does not depend on the
            // chest still existing, only the flag does.
            auto lidOpen = [self, whenOpen] {
                if (ChestAnimation_TRIV_V2* c = self.get()) c->open_ = true;
                VibrationManager::VibrateLight();
                whenOpen();
            };
            VibrationManager::VibrateMedium();
            if (ParticleSystem* glow = chest->GoldGlowParticles.get()) glow->Play();
            if (ParticleSystem* burst = chest->GoldCoinBurstParticles.get()) burst->Play();
            GameObject* body = chest->gameObject();
            // The tutorial drop takes 1 s but the spin 0.75 s, so the drop is still running here;
            // it is stopped by id, and the rise starts from the height reached.
            if (chest->idMove_ != -1) Tween::Cancel(chest->idMove_);
            chest->idMove_ = Tween::MoveLocalY(body, body->transform.localPosition.y + chest->HoverY,
                                               chest->OpeningDuration)
                                 .setEase(Ease::OutBack)
                                 .id();
            GameObject* lid = chest->TopPivotGO.get();
            if (!lid) {
                lidOpen();  // a chest without a lid still pays out
                return;
            }
            // Ends the wiggle, which has gone on through the spin, and the next line resets the
            // lid so that it opens from the same pose each time.
            Tween::Cancel(lid);
            lid->transform.localRotation = Quaternion::Euler(0, -chest->ClosedAngleY, 0);
            Tween::RotateZ(lid, chest->OpenAngleZ, chest->OpeningDuration)
                .setEase(chest->OpeningEase)
                .setOnComplete(lidOpen);
        });
}
