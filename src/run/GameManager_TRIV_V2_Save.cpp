// The run controller's entry points for the rest of the game: save and resume, rewards, jokers, quests,
// remote configuration and gradual interstitial pacing.
#include <algorithm>
#include <limits>

#include "economy/CurrencyManager.h"
#include "framework/UIController.h"
#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/CheckedValue.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/RunAnalytics.h"

// Stores a run's progress and restores it, and gives the rest of the game its ways to act on a
// run: rewards, jokers, quest rules and interstitial pacing. SaveDatas writes the crowd size,
// level purse and question positions to PlayerPrefs, and SetDatas reads them back onto a crowd
// that has already been spawned. Jokers recall or enlarge the crowd through the crowd methods. A
// quest goes through StartQuest, whose intro ends in skipQuestIntro, which starts the game.
void GameManager_TRIV_V2::SaveDatas(bool nextLevel) {
    PruneCrowdLists();
    LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
    const int onTraps = static_cast<int>(listCharactersOnTraps.size());
    PlayerPrefs::SetInt(kCountCharacterAlive, static_cast<int>(listCharacters.size()) + onTraps);
    // Characters still on traps are paid into the saved purse: 300 with 4 on traps at 2 each saves
    // 304 + 4, that is 308. Saturating arithmetic holds the sum at the int limit instead of
    // wrapping.
    PlayerPrefs::SetInt(kTmpMoneySave, Saturating::Add(TmpCurrentAMoundGold, Saturating::Mul(onTraps, priceCharacter)));
    const int counter = lvl ? lvl->currentGameQuestionIndex : 0;
    // Unless the next level is starting, the position is saved one step back: a counter of 3 is
    // stored as 2, but as 3 when nextLevel is true. The floor keeps a counter of 0 from becoming
    // -1.
    PlayerPrefs::SetInt(kSaveCurrentGameQuestionIndex, std::max(0, counter - (nextLevel ? 0 : 1)));
    PlayerPrefs::SetInt(kSaveGlobalQuestionIndex, Saturating::Sub(PlayerPrefs::GetInt(kIndexQuestion, 0), 1));
    PlayerPrefs::Save();
}

// Trims the spawned crowd down to the saved count and never adds to it, so SpawnCharacters must
// have run first: 10 spawned with 7 saved destroys the last 3. With no saved count the default of
// 0 removes them all.
void GameManager_TRIV_V2::SetDatas() {
    PruneCrowdLists();
    const int alive = PlayerPrefs::GetInt(kCountCharacterAlive, 0);
    while (static_cast<int>(listCharacters.size()) > std::max(0, alive)) {
        if (listCharacters.back()) Destroy(listCharacters.back()->gameObject());
        listCharacters.pop_back();
    }
    SetMoneyTMP(Checked::PrefInt(kTmpMoneySave, 0, 0, std::numeric_limits<int>::max()));
    LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
    if (lvl) {
        // The saved position is read with the level's question count as its upper bound, since the
        // stored value may come from a level of another length.
        lvl->currentGameQuestionIndex =
            Checked::PrefInt(kSaveCurrentGameQuestionIndex, 0, 0, std::max(0, lvl->GetmaxQuestion()));
        if (!debug)
            if (HUDManager_TRIV* hud = HUDManager_TRIV::instance.get())
                hud->SetPassProgress(lvl->currentGameQuestionIndex, lvl->GetmaxQuestion());
    }
    // Puts the index SaveDatas stored one step back into the live key, so question drawing resumes
    // from there.
    PlayerPrefs::SetInt(kIndexQuestion, PlayerPrefs::GetInt(kSaveGlobalQuestionIndex, 0));
}

// Static, so it can be called without a run; coins then go nowhere because AddMoney needs the
// instance. A chest is paid as plain coins, and the last three types pay nothing.
void GameManager_TRIV_V2::GiveReward(TriviaRewardType rewardType, int rewardAmount) {
    GameManager_TRIV_V2* gm = instance.get();
    switch (rewardType) {
        case TriviaRewardType::COINS:
        case TriviaRewardType::CHEST:
            if (gm) gm->AddMoney(rewardAmount);
            break;
        case TriviaRewardType::DIAMONDS:
            if (CurrencyManager* diamonds = CurrencyManager::Instance.get())
                diamonds->AddCurrency(rewardAmount);
            else
                Log::Warning("GiveReward: no diamond holder in this scene");
            break;
        case TriviaRewardType::KEY:
        case TriviaRewardType::JOKER_HINT:
        case TriviaRewardType::JOKER_RALLY:
        case TriviaRewardType::JOKER_SKIP:
            // Keys, diamonds and jokers have their own holders; a game without them pays nothing here.
            Log::Warning("GiveReward: no holder for reward type " +
                         std::to_string(static_cast<int>(rewardType)));
            break;
        case TriviaRewardType::NEXT_WORLD:
        case TriviaRewardType::BONUS_LEVEL:
        case TriviaRewardType::NONE:
            break;
    }
}

bool GameManager_TRIV_V2::Joker_SkipQuestion() {
    if (PlatformScript_TRIV_V2* p = currentPlatform.get()) p->ResetHintDisabledTraps();
    // The recall must precede the new question: it takes characters off the old traps and cancels
    // their pending opening. Passing false leaves the question panel up, as its text is about to
    // be replaced.
    BringBackCharacters(false);
    // No character may be sent before the new question's answers are all up.
    canReply = false;
    ChooseQuestion(true);
    DisplayQuestionTitle();
    return true;
}

// Characters leave the traps before one is opened. The recall happens even when the result is
// false, which means there is no platform or OpenOneTrap reported failure.
bool GameManager_TRIV_V2::Joker_Hint() {
    BringBackCharacters(false);
    PlatformScript_TRIV_V2* p = currentPlatform.get();
    return p && p->OpenOneTrap();
}

// Needs at least one character in the spawn zone; those on traps do not count. The ten extras
// arrive over time, so the crowd has not grown yet when this returns true.
bool GameManager_TRIV_V2::Joker_Revive() {
    PruneCrowdLists();
    if (listCharacters.empty()) return false;
    SpawnBonusCharacters(10);
    return true;
}

// Replaces the level's previous extra reward; amounts do not add up.
void GameManager_TRIV_V2::SetExtraRewardForLevel(TriviaRewardType rewardType, int rewardAmount) {
    CurrentRewardType = rewardType;
    CurrentRewardAmount = rewardAmount;
}

void GameManager_TRIV_V2::SetMainRulesQuest(int countQuestion, int _maxAnswerQuestion, bool _respawn,
                                            bool useArmy, int countArmy, float _timerToAnswer) {
    Log::Error("I AM CALLED");
    Log::Error("Setting rules");
    respawn = _respawn;
    QuestON = true;
    maxAnswerQuestion = _maxAnswerQuestion;
    if (LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get()) {
        // Only the first entry carries the quest's question count, and an empty list has no such
        // entry to overwrite.
        if (lvl->maxQuestion.empty())
            lvl->maxQuestion.push_back(countQuestion);
        else
            lvl->maxQuestion[0] = countQuestion;
    }
    timerToAnswer = _timerToAnswer;
    // Without the player's army the crowd is rebuilt with countArmy characters; otherwise it stays
    // and countArmy is ignored. RemoveCharacter clears only the spawn zone, so those on traps are
    // destroyed here first, and countCharacter must be set before SpawnCharacters reads it.
    if (!useArmy) {
        PruneCrowdLists();
        for (auto& r : listCharactersOnTraps) Destroy(r->gameObject());
        listCharactersOnTraps.clear();
        RemoveCharacter();
        countCharacter = countArmy;
        SpawnCharacters();
    }
}

void GameManager_TRIV_V2::StartQuest() {
    Log::Error("Quest reward is hard coded here atm :");
    inIntro = true;
    SetExtraRewardForLevel(TriviaRewardType::DIAMONDS, 250);
    if (GameObject* panel = QuestIntroPanel.get()) panel->SetActive(true);
    if (GameObject* banner = QuestIntroBanner.get()) banner->transform.localPosition = {2000, 0, 0};
    if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::QUEST_INTRO, true);
    // Dropping an earlier timer keeps a second call from ending the new intro too soon.
    CancelInvoke("skipQuestIntro");
    Invoke("skipQuestIntro", IntroDuration, [this] { skipQuestIntro(); });
}

// Ends the intro, either from the timer or from an earlier call. The inIntro test lets only the
// first of them start the game, and the cancel stops the timer from firing afterwards.
void GameManager_TRIV_V2::skipQuestIntro() {
    if (!inIntro) return;
    CancelInvoke("skipQuestIntro");
    VibrationManager::VibrateLight();
    inIntro = false;
    StartGame(false);
    if (GameObject* panel = QuestIntroPanel.get()) panel->SetActive(false);
}

// Counts its own calls and returns true when an interstitial is due. With gradualMaxCount at 5 the
// first four calls return false and the fifth returns true, provided the question counter is at
// least 2. Below that the count keeps growing, so the first later call that meets the condition
// succeeds.
bool GameManager_TRIV_V2::CheckGradualADInter() {
    ++GradualCurrentCount;
    PlayerPrefs::SetInt(key_Gradual_Current, GradualCurrentCount);
    LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
    const int counter = lvl ? lvl->currentGameQuestionIndex : 0;
    if (GradualCurrentCount < gradualMaxCount || counter < 2) return false;
    // After a success the count restarts against a threshold of 99999, which is also stored, so
    // another true is that many calls away unless the threshold is changed.
    gradualMaxCount = 99999;
    GradualCurrentCount = 0;
    if (PlayerPrefs::GetInt(key_Gradual_Start, 0) != 1) PlayerPrefs::SetInt(key_Gradual_Start, 1);
    PlayerPrefs::SetInt(key_Gradual, 99999);
    return true;
}
