#pragma once
// The mystery gauge after a won level: it fills one step a level and, when full, offers an exclusive
// crowd skin for a rewarded ad; then it leads on to the treasure room or the next level.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class Text;
class Image;
class ParticleSystem;

struct skinExclus {
    Ref<GameObject> skinDisplay;
    Prefab skinEquipe;
};

class MysteryManager : public Component {
public:
    static inline Ref<MysteryManager> Instance;
    static inline const std::string IndexSkinExclus = "ExclusSkin";
    static inline const std::string kUnlockLog = "A FAIRE";
    static inline const std::string kEquipeLog = "Equipe Exclus";

    int mysteryFrequency = 5;
    std::vector<skinExclus> listSkins;
    Ref<GameObject> continueButton;
    Ref<GameObject> unlockDanceButton;
    Ref<GameObject> noThanksButton;
    Ref<Text> mysteryItemPercentage;
    float mysteryAnimationTime = 1.0f;
    Ref<GameObject> mysteryImage;
    Ref<Image> mysteryFillingImage;
    Ref<GameObject> previewImage;
    Ref<ParticleSystem> confettiParticles;
    int currentLevel = 0;
    int currentMysteryIndex = 0;
    float currentPercentage = 0;

    void Awake() override;
    void OnDestroy() override;

    void DisplayMysteryPanel();
    void Continue();
    void UnlockCurrentSkin();
    void EquipeItem();
    void UpdatePercentageText(float value);
    void MysteryAnimationComplete();
    void DisplayUnlockOptions();
    void DisplayContinueButton();

    // The gauge after a level index, 0..100, and the value its fill starts from.
    static float GaugeAfterLevel(int levelIndex, int frequency);
    static float GaugeStart(float percentage, int frequency);
    // The owned exclusive skin (index in listSkins).
    static int OwnedSkin();

private:
    void RevealSkin();
};
