/*
 * Takes a chest from idle to opened, at the cost of one key. Until it is tapped, Peek keeps
 * rescheduling itself to lift the lid now and then. Action spins the body, throws the lid open
 * and, after a delay, calls CollectReward, which spends the key and gives the skin or the
 * diamonds. The flag opening_ covers the time between tap and payout, and _hasBeenRecolted marks
 * the chest as used up for good.
 */
#include "economy/TR_Chest.h"

#include <algorithm>

#include "economy/DiamondPurse.h"
#include "economy/EquipableItem.h"
#include "economy/TR_KeyManager.h"
#include "framework/VibrationManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {
bool KeysLeft() {
    const TR_KeyManager* keys = TR_KeyManager::Instance.get();
    return keys && keys->HasKeyLeft();
}
}  // namespace

void TR_Chest::Start() {
    if (GameObject* body = _chestVisual.get()) {
        _localEulerAnglesAtStart = body->transform.localEulerAngles();
        // A full turn about y, so the chest ends facing as it began: a start of 30 goes to 390 and
        // passes 210 halfway.
        _localEulerAnglesTarget = _localEulerAnglesAtStart + Vector3{0, 360, 0};
    }
    if (Text* t = _moneyText.get()) t->gameObject()->SetActive(false);
    if (GameObject* icon = _moneyIcone.get()) icon->SetActive(false);
    Peek(Random::Range(0.1f, 3.0f));
}

void TR_Chest::Peek(float delay) {
    Invoke("Peek", delay, [this] {
        // Returning without another Peek call ends the chain.
        if (_hasBeenRecolted || opening_) return;
        if (GameObject* lid = _chestUpObject.get())
            Tween::RotateZ(lid, _openessValue, _openAnimationTime * 0.5f)
                .setEase(_idleAnimationType)
                .setLoopPingPong(1);
        // The lid's animation time is added to the random pause, so the next peek doesn't cut into
        // this one.
        Peek(static_cast<float>(Random::Range(2, 5)) + _openAnimationTime);
    });
}

void TR_Chest::SetMoneyChest(int amount) {
    _chestType = ChestType::Money;
    _moneyAmount = amount;
    // Clears a skin set earlier, so the chest no longer refers to it.
    _skinToUnlock = {};
    if (Text* t = _moneyText.get()) t->text = std::to_string(amount);
}

void TR_Chest::SetSkinChest(EquipableItem* skin) {
    _chestType = ChestType::Skin;
    _skinToUnlock = skin;
}

void TR_Chest::Action() {
    // The key is only checked here and is spent in CollectReward. Taps during the opening are
    // ignored, so one chest can't start two payouts.
    if (!KeysLeft() || _hasBeenRecolted || opening_) return;
    opening_ = true;
    VibrationManager::VibrateLight();
    GameObject* body = _chestVisual.get();
    const Vector3 from = _localEulerAnglesAtStart, to = _localEulerAnglesTarget;
    Tween::Value(gameObject(), 0.0f, 1.0f, _onOpenAnimationTime)
        .setEase(_onOpenAnimationType)
        .setOnUpdate([this, from, to](float v) {
            // Keeps an easing that overshoots from turning the chest past its end angles.
            const float t = std::clamp(v, 0.0f, 1.0f);
            if (GameObject* b = _chestVisual.get()) b->transform.SetLocalEulerAngles(from + (to - from) * t);
        })
        .setOnComplete([this] {
            if (GameObject* lid = _chestUpObject.get()) {
                // Stops a peek that may still be moving the lid, which would work against the
                // opening.
                Tween::Cancel(lid);
                Tween::RotateZ(lid, 65, 0.1f);
            }
            Invoke("CollectReward", _delayAfterAnimation, [this] { CollectReward(); });
        });
    (void)body;
}

void TR_Chest::CollectReward() {
    TR_KeyManager* keys = TR_KeyManager::Instance.get();
    // Checked again because another chest may have used the last key during the animation.
    // Clearing opening_ lets this one be tapped again later.
    if (!keys || !keys->HasKeyLeft()) {
        opening_ = false;
        return;
    }
    if (GameObject* body = _chestVisual.get()) Tween::Scale(body, Vector3::zero(), _chestScaleDownTime);
    if (_hasBeenRecolted) return;
    // Set before the key is spent, so a repeated call returns above and neither charges nor pays
    // twice.
    _hasBeenRecolted = true;
    opening_ = false;
    // The key and what the chest holds reach storage in one write: a crash leaves both or neither.
    keys->UseKey(false);
    EquipableItem* skin = _skinToUnlock.get();
    const Vector3 front = transform().position() - transform().forward() * 0.3f;
    // A skin chest whose skin is missing takes the other branch and pays _moneyAmount.
    if (_chestType == ChestType::Skin && skin) {
        skin->Unlock(false);
        PlayerPrefs::Save();
        if (GameObject* glow = _spinSprite.get()) glow->SetActive(true);
        if (skin->EquipableItemGO)
            if (GameObject* copy =
                    Instantiate(skin->EquipableItemGO,
                                _skinDisplayerOffset ? &_skinDisplayerOffset->transform : nullptr)) {
                copy->SetActive(true);
                copy->transform.localPosition = Vector3::zero();
                // Without a holder the copy has no parent, so its zero local position is replaced
                // by a point just in front of the chest.
                if (!_skinDisplayerOffset) copy->transform.SetPosition(front);
                copy->transform.localScale = Vector3::zero();
                copy->transform.SetLocalEulerAngles({0, -90, 0});
                Tween::Scale(copy, Vector3::one(), _scaleUpTime);
                Tween::RotateAround(copy, Vector3::up(), 360, 7.2f).setRepeatForever();
            }
        if (_onChestSkinOpenedParticle)
            if (GameObject* fx = Instantiate(_onChestSkinOpenedParticle))
                fx->transform.SetPosition(transform().position() - transform().forward() * 0.1f);
    } else {
        // Not flushed here; the Save below writes the diamonds along with the key.
        DiamondPurse::Add(_moneyAmount, false);
        PlayerPrefs::Save();
        if (GameObject* glow = _spinSprite.get()) glow->SetActive(false);
        for (GameObject* g : {_moneyIcone.get(), _moneyText ? _moneyText->gameObject() : nullptr}) {
            if (!g) continue;
            g->SetActive(true);
            g->transform.localScale = Vector3::zero();
            Tween::Scale(g, Vector3::one(), _scaleUpTime).setEase(_scaleUpType);
        }
        if (_onChestMoneyOpenedParticle)
            if (GameObject* fx = Instantiate(_onChestMoneyOpenedParticle))
                fx->transform.SetPosition(transform().position() - transform().forward() * 0.1f);
    }
    VibrationManager::VibrateHeavy();
    // Told last, when the key and the reward are already stored.
    if (keys->OnKeysChanged) keys->OnKeysChanged(keys->CurrentKeyNumber());
}
