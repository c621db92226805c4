#pragma once
// The idle-template scene: a small idle game on the template's economy. A cash counter, the upgrade
// buttons and a "play a level" button on the main screen; the offline reward, the loot box, the
// challenges with the daily challenge, the prize wheel, the slot machine and the tabbed customisation
// shop each on a screen of its own; the sliding settings menu in the corner. Built from
// content/levels/template.json.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/IconShapes.h"

class Text;
class Challenge;
class UIPanelLootBox;

// The live part of the scene: opens and closes its screens and keeps the counters up to date.
class TemplateHub : public Component {
public:
    static inline Ref<TemplateHub> Instance;
    // The screens by name: "offline", "loot", "challenges", "wheel", "slots", "shop", and "offer" (the
    // cash offer of an upgrade out of reach).
    std::map<std::string, Ref<GameObject>> screens;
    std::string openScreen;
    Ref<Text> levelText;
    struct ChallengeRow {
        Ref<Challenge> challenge;
        Ref<Text> description, progress;
        Ref<class Image> back, fill;
        Ref<GameObject> claimed;
    };
    std::vector<ChallengeRow> rows;
    Ref<UIPanelLootBox> lootBox;
    Ref<Text> slotsResult;
    Ref<class SlotMachine> slots;
    std::vector<Ref<class VectorIcon>> slotIcons;
    static IconKind IconOf(const std::string& element);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Open(const std::string& screen);
    void Close();
    // One level played: the level counter goes up and the challenges hear "levelUp" and "levelSuccess".
    void PlayLevel();
    void ClaimDaily();
    void Refresh();
    void TranslateTexts();
};

class TemplateScene {
public:
    static constexpr const char* kSceneName = "template";
    static void Build();
};
