/*
 * Runs the panel shown after a level: a gauge fills towards an exclusive skin, the skin can be
 * unlocked and revealed, and Continue leads on to the next scene. DisplayMysteryPanel animates the
 * gauge, and its completion shows either the unlock choice or the continue button.
 * UnlockCurrentSkin stores the drawn skin before its animation, which ends in RevealSkin and the
 * continue button. The steps are chained through tween callbacks and share currentPercentage and
 * currentMysteryIndex.
 */
#include "progression/MysteryManager.h"

#include <cmath>

#include "economy/ShopManager.h"
#include "economy/TR_KeyManager.h"
#include "framework/UIController.h"
#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

// The object is activated even when shrinking to 0, so a button put away here ends up active at
// zero scale rather than switched off.
void ScaleTo(const Ref<GameObject>& g, float to, float time) {
    if (GameObject* o = g.get()) {
        Tween::Cancel(o);
        o->SetActive(true);
        Tween::Scale(o, Vector3::one() * to, time).setEase(Ease::OutBack);
    }
}
}  // namespace

void MysteryManager::Awake() {
    Instance = this;
    SetShown(previewImage, false);
    for (const skinExclus& s : listSkins) SetShown(s.skinDisplay, false);
}

void MysteryManager::OnDestroy() {
    // A newer manager may already have taken the shared reference; clearing it without this test
    // would drop that one.
    if (Instance.get() == this) Instance = {};
}

// The remainder gives the steps since the last full gauge. With a frequency of 5, level index 7
// leaves 2 and gives 40, while 10 leaves 0 and gives 100: a multiple counts as full, not empty.
float MysteryManager::GaugeAfterLevel(int levelIndex, int frequency) {
    if (frequency <= 0) return 100.0f;
    const int r = levelIndex % frequency;
    return r != 0 ? static_cast<float>(r) / static_cast<float>(frequency) * 100.0f : 100.0f;
}

// The fill starts one step below its end: at frequency 5 a step is 20, so a gauge ending at 40
// starts from 20.
float MysteryManager::GaugeStart(float percentage, int frequency) {
    return percentage - static_cast<float>(frequency > 0 ? 100 / frequency : 100);
}

int MysteryManager::OwnedSkin() {
    // With nothing stored this returns 0, so the first skin in the list counts as the owned one.
    return PlayerPrefs::GetInt(IndexSkinExclus, 0);
}

void MysteryManager::DisplayMysteryPanel() {
    if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::MYSTERY);
    // The buttons are shrunk to nothing so that none can be seen until the gauge animation ends
    // and picks which to show.
    for (const Ref<GameObject>* b : {&continueButton, &unlockDanceButton, &noThanksButton})
        if (GameObject* o = b->get()) o->transform.localScale = Vector3::zero();
    if (const LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get())
        currentLevel = lvl->CurrentLevelIndex;
    // Corrected before the gauge is computed, so the end and the start of the fill use the same
    // positive step.
    if (mysteryFrequency <= 0) {
        Log::Error("mysteryFrequency must be positive");
        mysteryFrequency = 5;
    }
    currentPercentage = GaugeAfterLevel(currentLevel, mysteryFrequency);
    const float start = GaugeStart(currentPercentage, mysteryFrequency);
    // A full gauge hides this text when its animation completes, so it has to be switched on again
    // each time the panel opens.
    if (Text* t = mysteryItemPercentage.get()) t->gameObject()->SetActive(true);
    UpdatePercentageText(start);
    Tween::Value(gameObject(), start, currentPercentage, mysteryAnimationTime)
        .setEase(Ease::InOutSine)
        .setOnUpdate([this](float v) { UpdatePercentageText(v); })
        .setOnComplete([this] { MysteryAnimationComplete(); });
    // Any earlier repeat is cancelled so pulses do not overlap. The new one ticks every 0.2
    // seconds until the timer below stops it as the fill ends.
    CancelInvoke("MysteryHaptic");
    InvokeRepeating("MysteryHaptic", 0.0f, 0.2f, [] { VibrationManager::VibrateLight(); });
    Invoke("StopMysteryHaptic", mysteryAnimationTime, [this] { CancelInvoke("MysteryHaptic"); });
}

void MysteryManager::UpdatePercentageText(float value) {
    // The text is rounded while the fill uses the exact value as a 0 to 1 share: 39.6 shows "40%"
    // and fills 0.396.
    if (Text* t = mysteryItemPercentage.get())
        t->text = std::to_string(static_cast<int>(std::lround(value))) + "%";
    if (Image* fill = mysteryFillingImage.get()) fill->fillAmount = value / 100.0f;
}

void MysteryManager::MysteryAnimationComplete() {
    // GaugeAfterLevel returns exactly 100 for a full gauge, so comparing the float is reliable
    // here.
    if (currentPercentage >= 100.0f) {
        DisplayUnlockOptions();
        if (Text* t = mysteryItemPercentage.get()) t->gameObject()->SetActive(false);
    } else {
        DisplayContinueButton();
    }
}

void MysteryManager::DisplayUnlockOptions() {
    ScaleTo(unlockDanceButton, 1.0f, 0.3f);
    ScaleTo(noThanksButton, 1.0f, 0.3f);
}

// Ends both routes through the panel, a gauge not yet full and a revealed skin, so it also shrinks
// away the two unlock buttons.
void MysteryManager::DisplayContinueButton() {
    ScaleTo(continueButton, 1.0f, 0.3f);
    ScaleTo(unlockDanceButton, 0.0f, 0.2f);
    ScaleTo(noThanksButton, 0.0f, 0.2f);
}

void MysteryManager::UnlockCurrentSkin() {
    Log::Error(kUnlockLog);
    const int n = static_cast<int>(listSkins.size());
    const int owned = OwnedSkin();
    // The draw below repeats until it differs from the owned skin. With a single skin at index 0
    // already owned there would be nothing else to draw, so short lists take index 0 without
    // drawing.
    if (n < 2) {
        Log::Error("listSkins must hold at least two skins");
        currentMysteryIndex = 0;
    } else {
        do currentMysteryIndex = Random::Range(0, n);
        while (currentMysteryIndex == owned);
    }
    // Stored before any animation, so leaving during the shake does not lose the skin.
    PlayerPrefs::SetInt(IndexSkinExclus, currentMysteryIndex);
    if (ShopManager* shop = ShopManager::Instance.get())
        shop->SetExclusItem();  // saves both writes at once
    else {
        // Without a shop the exclusive id is written here, and one Save covers it together with
        // the skin index set above.
        PlayerPrefs::SetString(ShopManager::Key_CustomCarID, ShopManager::kExclusId);
        PlayerPrefs::Save();
    }
    GameObject* image = mysteryImage.get();
    // The reveal normally hangs on the image's tweens; with no image it has to be called directly
    // or the continue button would never appear.
    if (!image) {
        RevealSkin();
        return;
    }
    Tween::Cancel(image);
    const Vector3 p = image->transform.localPosition;
    Tween::MoveLocalX(image, p.x - 10, 0.02f).setLoopPingPong(5);
    // Both moves shake the image, but only the vertical one carries the callback, so the reveal
    // runs once. The image is then stretched tall and narrow, and it shrinks away while the skin
    // is shown.
    Tween::MoveLocalY(image, p.y + 10, 0.02f).setLoopPingPong(5).setOnComplete([this] {
        if (GameObject* img = mysteryImage.get())
            Tween::Scale(img, {0.5f, 1.25f, 1}, 0.5f).setEase(Ease::OutSine).setOnComplete([this] {
                if (GameObject* i = mysteryImage.get()) Tween::Scale(i, Vector3::zero(), 0.1f);
                RevealSkin();
            });
    });
    CancelInvoke("ShakeHaptic");
    InvokeRepeating("ShakeHaptic", 0.0f, 0.04f, [] { VibrationManager::VibrateLight(); });
    Invoke("StopShakeHaptic", 0.2f, [this] { CancelInvoke("ShakeHaptic"); });
}

void MysteryManager::RevealSkin() {
    SetShown(previewImage, true);
    // An index outside the list, such as 0 with no skins configured, skips the skin itself, but
    // the confetti and the continue button still follow.
    if (currentMysteryIndex >= 0 && currentMysteryIndex < static_cast<int>(listSkins.size())) {
        const skinExclus& s = listSkins[static_cast<size_t>(currentMysteryIndex)];
        SetShown(s.skinDisplay, true);
        if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->ChangeSkins(s.skinEquipe);
    }
    if (ParticleSystem* p = confettiParticles.get()) p->Play();
    VibrationManager::VibrateSuccess();
    DisplayContinueButton();
}

// Reads the stored index rather than currentMysteryIndex, so it also works when nothing was
// unlocked in this session. An index beyond the list changes nothing.
void MysteryManager::EquipeItem() {
    Log::Error(kEquipeLog);
    const int owned = OwnedSkin();
    if (owned < 0 || owned >= static_cast<int>(listSkins.size())) return;
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get())
        gm->ChangeSkins(listSkins[static_cast<size_t>(owned)].skinEquipe);
}

void MysteryManager::Continue() {
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    // A quest run leaves the level number as it is; other runs raise it.
    const bool quest = gm && gm->QuestOn();
    // The level is raised (and stored) before the scene is left, so a crash on the way loses no level.
    if (!quest)
        if (LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get()) lvl->LevelUp();
    TR_KeyManager* keys = TR_KeyManager::Instance.get();
    // The chest room takes precedence when it can be opened; the run restarts only otherwise, so a
    // single press never asks for both.
    if (keys && keys->canOpenChestRoom())
        keys->OpenChestRoom();
    else if (gm)
        gm->Restart();
}
