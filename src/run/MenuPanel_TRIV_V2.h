#pragma once
// The TITLE_SCREEN panel: play, the world progress gauge and its button to the next world, the player
// statistics, the leaderboard window, the idle-reward window, the settings popup and the shop.
#include <functional>
#include <string>

#include "framework/UIPanel.h"

class Text;
class Image;
class Button;

class MenuPanel_TRIV_V2 : public UIPanel {
public:
    static inline const std::string PP_progress = "PlayerPref_CurrentProgressWorld";
    static inline const std::string PP_progress_ToADD = "PlayerPref_CurrentProgressWorld_ToADD";
    static inline const std::string kNewLeaderBoard = "newLeaderBoard";
    static inline const std::string kPassLog = "Pass";
    static inline const std::string kPassNextWorldEvent = ":Upgrade:Upgrade_World_PassIt";
    static inline const std::string kPassNextWorldProgression = ":Upgrade_World_PassIt";

    // Hooks set by the later parts of the game; unset, the title screen goes on without them.
    // The treasure room can be opened (its entry is shown).
    static inline std::function<bool()> canOpenChestRoom;
    // The crowd upgrades' idle reward: its present amount, and its collection (tripled or not).
    static inline std::function<double()> GetAmountIDLEReward;
    static inline std::function<void(bool)> CollectIDLERewardHook;

    // ---- Content problem: why no question can be asked (hidden while questions can be) ----
    Ref<GameObject> contentProblem;  // the panel that holds the text
    Ref<Text> contentProblemText;
    static inline const std::string kNoQuestionKey = "No question can be read";

    // ---- World progress ----
    Ref<Text> worldText;
    Ref<Image> fillWorld;
    Ref<Text> fillAmountText;
    Ref<Button> worldButton;
    int currentProgress = 0;
    int maxProgress = 0;
    float timeProgress = 0.5f;
    int id1 = -1;
    int id2 = -1;

    // ---- Statistics drawer ----
    bool StatsOn = false;
    Ref<GameObject> statsScreen;
    float posTop = 0;
    float timeDisplay = 2.0f;
    Ref<Text> gameStartedText;
    Ref<Text> winGameText;
    Ref<Text> winQuestionText;
    Ref<Text> failQuestionText;
    Ref<Text> moneyEarnText;
    Ref<Text> score;

    // ---- Leaderboard ----
    bool LeaderBoardOn = false;
    Ref<GameObject> leaderBoardWindows;
    Ref<GameObject> newInfo;
    Ref<Text> playerData;  // the name text of the player's row

    // ---- Idle reward, popups, entries ----
    Ref<GameObject> windowsIDLEReward;
    Ref<Text> amountGoldIdle;
    Ref<GameObject> goldChest;
    Ref<GameObject> SettingsPopupGO;
    Ref<GameObject> tutoUpgrade;
    Ref<GameObject> ChestRoomButtonGO;
    Ref<GameObject> debugObj;

    void Start() override;

    // Shows why no question can be asked, when none can (the file and line that stopped it).
    void ShowContentProblem();
    void Play();
    // Quests will add PlayQuest(quest) here: the quest's own PlayQuest().

    void InitProgress(int _currentProgress, int _maxProgress);
    void SetProgressWorld(int toGo);
    void ProgressText(float value);
    void SetButtonWorld();
    void PassNextWorld();

    void DisplayStats(bool display);
    void DisplayLeaderBoard(bool display);

    void DisplayIDLEReward(bool display);
    void updateIdleRewardAmount();
    void CollectIDLEReward();
    void DisplaySettingsPopup(bool display);
    void DisplaySHOP(bool display);
    void DisplayTuto(bool display);

    // The statistics lines as the drawer shows them.
    struct StatsLines {
        std::string gameStarted, winGame, winQuestion, failQuestion, moneyEarn, score;
    };
    static StatsLines ComputeStats();

private:
    static void OpenPopup(GameObject* window);
    static void ClosePopup(GameObject* window);
    std::string IdleAmountText() const;

    bool worldButtonShown_ = false;
    Vector3 worldButtonScale_ = Vector3::one();
};
