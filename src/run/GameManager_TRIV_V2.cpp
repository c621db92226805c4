/*
 * Runs a level from scene start to its end panel. InitPlatform spawns the crowd, and
 * ChooseQuestion draws a question and picks a platform for its number of answers; the title, the
 * question and then the answers appear after delays, and the last answer opens the replies.
 * OpeningTrapFunction closes them, BringBackCharactersOneOneEnd walks the survivors back, and the
 * coins they pay through AddTMPMoney start the next question or end the level. Success then offers
 * a revive or closes the level. The level's purse, TmpCurrentAMoundGold, is kept apart from the
 * saved money in CurrentAmountGold.
 */
#include "run/GameManager_TRIV_V2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "framework/PopupManager.h"
#include "progression/TriviaQuestManager.h"
#include "framework/UIController.h"
#include "framework/ValueConvertor.h"
#include "framework/VibrationManager.h"
#include "platform/core/Camera.h"
#include "platform/core/CheckedValue.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "questions/GDPRManager.h"
#include "questions/TraductionManager.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/RunAnalytics.h"
#include "economy/CurrencyKind.h"
#include "progression/TriviaProgressManager.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/StatsPlayer_TRIV.h"
#include "run/SuccessPanel_TRIV_V2.h"
#include "run/Theme_TRIV_V2.h"

namespace {
// Money and purse are 32-bit: a sum past the bounds stops at them instead of wrapping.
int SaturatingAdd(int a, int b) { return Saturating::Add(a, b); }
constexpr int kIntMax = std::numeric_limits<int>::max();
LevelManager_TRIV_V2* Level() {
    return LevelManager_TRIV_V2::Instance.get();
}
HUDManager_TRIV* Hud() {
    return HUDManager_TRIV::instance.get();
}
UIController* Panels() {
    return UIController::Instance.get();
}
}  // namespace

// Pads to at least three digits: 7 becomes "007" and 1234 stays whole. The longest int, with its
// sign and end mark, takes 12 bytes and fits the buffer.
std::string GameManager_TRIV_V2::Pad3(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

void GameManager_TRIV_V2::SendAnalyticsPair(const std::string& text) const {
    RunAnalytics::Pair(Version, text);
}

// ---------------------------------------------------------------- lifecycle

void GameManager_TRIV_V2::Awake() {
    instance = this;
    // Runs before this manager starts any tween of its own, so none of them is lost.
    Tween::CancelAll();
    Tween::SetCapacity(2500);
    // The handle is kept because the callback holds this object; OnDestroy removes it so a later
    // consent cannot call a destroyed manager.
    consentGivenListener_ = GDPRManager::OnConsentGivenEvent.Add(this, [this] { UpdateQuestionTutoDisplay(); });
}

void GameManager_TRIV_V2::OnDestroy() {
    UnsubscribeRemoteConfigs();
    GDPRManager::OnConsentGivenEvent.Remove(consentGivenListener_);
}

void GameManager_TRIV_V2::Start() {
    Application::SetTargetFrameRate(60);
    LevelManager_TRIV_V2* lvl = Level();
    // The progression track decides bonus levels ((level + 1) mod 50); without it there are none.
    _isBonusLevel = false;
    // Index 48 asks for reward 49, and index 49 wraps round to reward 0.
    if (const TriviaProgressManager* track = TriviaProgressManager::Instance.get(); track && lvl)
        _isBonusLevel = track->GetLevelRewardType((lvl->CurrentLevelIndex + 1) % 50) == TriviaRewardType::BONUS_LEVEL;
    // The level-bonus offer reloads the scene with this key set: the replay is a bonus level, once.
    if (PlayerPrefs::GetInt(kLevelBonusKey, 0) == 1) {
        // Set after the track's answer so that it overrides it; clearing the key at once keeps the
        // next scene start from being a bonus level too.
        _isBonusLevel = true;
        PlayerPrefs::SetInt(kLevelBonusKey, 0);
    }
    // The crowd upgrades give the level its crowd size and the coins each character pays.
    if (UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene()) {
        upgrades->InitDataUpgrade();
        countCharacter = upgrades->countCharacter;
        priceCharacter = upgrades->priceCharacter;
    }
    if (lvl) lvl->UpdateTheme();
    if (debug && lvl) lvl->infinteQuestions = true;
    currentTimer = Time::time;
    currentDelaySendCharacters = delaySendCharactersSlowest;

    // Comes before the purse is read, so a change it makes to the saved money is already in
    // CurrentAmountGold.
    SuccessPanel_TRIV_V2::BankUnfinishedRoll();
    CurrentAmountGold = Checked::PrefInt(kMoney, 0, 0, kIntMax);
    RefreshMoneyTexts();

    if (HUDManager_TRIV* hud = Hud()) {
        const int progress = Checked::PrefInt("PlayerPref_CurrentProgressWorld", 0, 0, kIntMax);
        const int toAdd = Checked::PrefInt("PlayerPref_CurrentProgressWorld_ToADD", 0, 0, kIntMax);
        hud->InitProgress(progress, getMoneyToWorld(lvl ? lvl->CurrentLevelIndex : 1));
        // The bar is set up at the saved progress and then given the saved amount still to add:
        // 300 with 50 waiting goes to 350.
        hud->SetProgressWorld(SaturatingAdd(progress, toAdd));
    }
    mainC = Camera::main();
    if (lvl && lvl->tutorial && panneau) panneau->SetActive(false);

    // With the key set, the count starts at zero towards a random step; otherwise it goes on from
    // the saved count towards firstStep.
    if (PlayerPrefs::GetInt(key_Gradual_Start, 0) == 1) {
        gradualMaxCount = Random::Range(2, 10);
        GradualCurrentCount = 0;
    } else {
        gradualMaxCount = firstStep;
        GradualCurrentCount = Checked::PrefInt(key_Gradual_Current, 0, 0, kIntMax);
    }
    SubscribeRemoteConfigs();
    if (PopupManager* popups = PopupManager::Instance.get())
        if (popups->CanShowPopup()) popups->ShowPopup();
}

// ---------------------------------------------------------------- level start

void GameManager_TRIV_V2::InitPlatform(Theme_TRIV_V2* theme) {
    // Kept because ChooseQuestion later searches this theme for a platform. All platforms are
    // hidden first, so only the chosen one shows.
    currentTheme = theme;
    if (theme)
        for (auto& p : theme->listPlatform)
            if (p) p->SetActive(false);
    SpawnCharacters();
    if (_isBonusLevel) ApplyBonusLevelSkin();

    LevelManager_TRIV_V2* lvl = Level();
    UIController* ui = Panels();
    HUDManager_TRIV* hud = Hud();
    if (lvl && lvl->tutorial) {
        Log::Note("------------------------------- TUTORIAL START ----------------------------------------");
        SendAnalyticsPair(":L_00000_Tuto:Start");
        // ControlTap_TRIV ignores a press while Menu is set. The tutorial has no title screen to
        // leave, so it is cleared here; a normal level clears it in StartGame.
        Menu = false;
        if (hud) hud->DisplayProgressBar(false, 5);
        if (ui) {
            ui->ShowPanelInstantly(UIPanelName::GAMEPLAY, true);
            ui->ShowPanelInstantly(UIPanelName::TUTO, false);
        }
        ChooseQuestion(false);
        DisplayQuestionTitleTuto();
        // Leaves before the saved-game check, so the tutorial neither banks an old purse nor
        // offers to continue a run.
        return;
    }
    if (ui) ui->ShowPanelInstantly(UIPanelName::TITLE_SCREEN, true);
    const int maxQ = lvl ? lvl->GetmaxQuestion() : 0;
    // A run counts as unfinished while its flag is set and its question index is below the
    // maximum: with ten questions, a saved index of 9 passes and 10 does not.
    if (PlayerPrefs::GetInt(Key_GameStart, 0) == 1 &&
        PlayerPrefs::GetInt(kSaveCurrentGameQuestionIndex, 0) < maxQ) {
        if (PlayerPrefs::GetInt(kCountCharacterAlive, 0) <= 0) {
            SetMoney(SaturatingAdd(PlayerPrefs::GetInt(kMoney, 0), PlayerPrefs::GetInt(kTmpMoneySave, 0)));
            // That run is over: its purse is banked once, not at every later scene start. The
            // banked purse is emptied; "GameStart" stays, so the next start counts as the same game.
            PlayerPrefs::SetInt(kTmpMoneySave, 0);
        } else if (CanContinueGame) {
            // The saved index is one behind the number shown, so 4 is offered as question 5.
            if (hud) hud->InitPopUp(Saturating::Increment(PlayerPrefs::GetInt(kSaveCurrentGameQuestionIndex, 0)));
            if (ui) ui->ShowPanelInstantly(UIPanelName::POPUP, false);
        }
    }
}

void GameManager_TRIV_V2::StartGame(bool /*fromSave*/) {
    LevelManager_TRIV_V2* lvl = Level();
    HUDManager_TRIV* hud = Hud();
    // A quest keeps the reward it already has; otherwise the reward comes from the level's place
    // on the track.
    if (!QuestON) {
        const TriviaProgressManager* track = TriviaProgressManager::Instance.get();
        if (track && lvl) {
            const int n = (lvl->CurrentLevelIndex + 1) % 50;
            // A bonus level pays 50 diamonds whatever the track says for that level.
            CurrentRewardType = _isBonusLevel ? TriviaRewardType::DIAMONDS : track->GetLevelRewardType(n);
            CurrentRewardAmount = _isBonusLevel ? 50 : track->GetLevelRewardAmount(n);
        } else {
            CurrentRewardType = TriviaRewardType::NONE;
            CurrentRewardAmount = 0;
        }
    }
    ChooseQuestion(false);
    if (panneau) panneau->SetActive(false);
    Menu = false;
    if (hud && lvl) hud->DisplayProgressBar(true, lvl->GetmaxQuestion());
    if (UIController* ui = Panels()) {
        if (QuestON)
            ui->ShowPanel(UIPanelName::GAMEPLAY, true);
        else
            ui->ShowPanelInstantly(UIPanelName::GAMEPLAY, true);
    }
    VibrationManager::VibrateSuccess();
    // Must be tested before the flag is set below: a run being continued already has it at 1 and
    // is not counted again. A missing count reads as 1, so the first counted game stores 2.
    if (PlayerPrefs::GetInt(Key_GameStart, 0) == 0 && lvl)
        PlayerPrefs::SetInt(lvl->playerPerf_CountGame,
                            Saturating::Increment(PlayerPrefs::GetInt(lvl->playerPerf_CountGame, 1)));
    if (!QuestON) {
        PlayerPrefs::SetInt(Key_GameStart, 1);
        // -1 means no time limit: the timer display is turned off below, and DisplayAnswer does
        // not start a countdown.
        timerToAnswer = -1;
    }
    if (hud) hud->DisplayTimer(timerToAnswer > 0);
    SendAnalyticsPair(":Level:L_" + Pad3(lvl ? lvl->CurrentLevelIndex : 1) + ":Start");
    StatsPlayer_TRIV::Set_game_Played(Saturating::Increment(StatsPlayer_TRIV::game_Played()));
    if (mainC) {
        Tween::RotateX(mainC->gameObject(), 65.5f, timeCameraMove).setEase(Ease::OutCubic);
    }
    DisplayQuestionTitle();
}

// ---------------------------------------------------------------- question cycle

void GameManager_TRIV_V2::ChooseQuestion(bool bySkippingWithJoker) {
    LevelManager_TRIV_V2* lvl = Level();
    HUDManager_TRIV* hud = Hud();
    if (QuestON) {
        if (hud) hud->SetPassProgress(_currentQuestionIndexInQuest, 5);
        ++_currentQuestionIndexInQuest;
    }
    // Reports the question just left, so it has to run before the new one is copied over it. At
    // game index 0 there is none to report.
    if (lvl && lvl->currentGameQuestionIndex != 0 && currentQuestion)
        SendAnalyticsPair(":Q_" + Pad3(currentQuestion->index) + ":Success");
    if (!lvl) {
        Log::Error("No level manager: no question to ask");
        return;
    }
    const QA_V2* drawn = lvl->SetQuestion(bySkippingWithJoker);
    // With nothing drawn, the former question and platform stay in place.
    if (!drawn) return;
    // The run trims its own copy, so the question bank keeps every answer.
    currentQuestionData = *drawn;
    // Points at the member copy, so it stays valid until the next draw overwrites that copy.
    currentQuestion = &currentQuestionData;
    // Empties the wrong answers beyond the allowed number, counting the good one. A maximum of 3
    // clears slot 2, a maximum of 2 clears slots 1 and 2, and 4 clears none. Slots are emptied
    // rather than removed, so the others keep their index.
    for (int p = std::max(0, maxAnswerQuestion - 1); p <= 2; ++p)
        if (static_cast<size_t>(p) < currentQuestion->wrongAnswer.size())
            currentQuestion->wrongAnswer[p].clear();
    // Starts at 1 for the good answer; with two wrong answers left the platform must take 3.
    int answerCount = 1;
    for (const std::string& w : currentQuestion->wrongAnswer)
        if (!w.empty()) ++answerCount;

    currentPlatform = nullptr;
    if (currentTheme) {
        for (auto& pr : currentTheme->listPlatform) {
            PlatformScript_TRIV_V2* p = pr ? pr->GetComponent<PlatformScript_TRIV_V2>() : nullptr;
            if (!p) continue;
            // The first platform that accepts the count wins, and any later one that would also
            // accept it is hidden.
            if (!currentPlatform && p->CheckAnswerCount(answerCount)) {
                currentPlatform = p;
                p->gameObject()->SetActive(true);
                // The platform rises into place only when the number of answers changes; for the
                // same number it stays where it is.
                if (answerCount != previousCount) {
                    Transform& t = p->transform();
                    const float restY = p->restLocalPosition.y;
                    // An older move would fight the new one. The start and end heights come from
                    // the stored rest height, not the present one, so an interrupted move cannot
                    // shift where the platform settles: with a rest height of 0 it starts at -2
                    // and ends at 0.
                    Tween::Cancel(p->gameObject());
                    t.localPosition.y = restY - 2.0f;
                    Tween::MoveLocalY(p->gameObject(), restY, 1.0f).setEase(Ease::OutBack);
                    previousCount = answerCount;
                }
            } else {
                p->gameObject()->SetActive(false);
            }
        }
    }
    if (PlatformScript_TRIV_V2* p = currentPlatform.get()) {
        p->InitPlatform();
        p->InitTrapsAnswer(currentQuestion->goodAnswer, currentQuestion->wrongAnswer);
    } else {
        Log::Error("No platform for " + std::to_string(answerCount) + " answers");
    }
}

void GameManager_TRIV_V2::DisplayQuestionTitle() {
    LevelManager_TRIV_V2* lvl = Level();
    // Saving happens as each question's title is shown, except in a quest.
    if (!QuestON) SaveDatas(false);
    if (!currentQuestion) return;
    const int counter = lvl ? lvl->currentGameQuestionIndex : 0;
    const bool withImage = !currentQuestion->questionImageName.empty();
    const std::string title =
        TraductionManager::Translate(withImage ? "QUESTION IMAGE" : "QUESTION") + " " + std::to_string(counter);
    if (HUDManager_TRIV* hud = Hud()) hud->SetInfo(title, currentQuestion->questionImageName);
    Invoke("DisplayQuestion", delayShowingQuestion, [this] { DisplayQuestion(); });
}

void GameManager_TRIV_V2::DisplayQuestionTitleTuto() {
    if (HUDManager_TRIV* hud = Hud()) hud->SetInfo(TraductionManager::Translate("How to play"), "");
    Invoke("DisplayQuestion", delayShowingQuestion, [this] { DisplayQuestion(); });
}

void GameManager_TRIV_V2::DisplayQuestion() {
    WriteQuestion();
    VibrationManager::VibrateMedium();
}

void GameManager_TRIV_V2::WriteQuestion() {
    if (!currentQuestion) return;
    const std::string show = ":Q_" + Pad3(currentQuestion->index) + ":Show";
    RunAnalytics::Pair(Version, show, ProgressionStatus::Start);
    if (HUDManager_TRIV* hud = Hud()) hud->SetQuestion(currentQuestion->question);
    // Counted when the question is written on screen, not when it is drawn.
    if (LevelManager_TRIV_V2* lvl = Level())
        PlayerPrefs::SetInt(lvl->lastQuestion, Saturating::Increment(PlayerPrefs::GetInt(lvl->lastQuestion, 0)));
}

// Reveals one answer per call and calls itself again after delayNextAnswer while the platform
// reports more to come. Only after the last one are replies opened and the timer started, so the
// crowd cannot be sent before all the answers are shown. In debug mode the answers appear in a
// single call.
void GameManager_TRIV_V2::DisplayAnswer() {
    PlatformScript_TRIV_V2* p = currentPlatform.get();
    if (!p) return;
    bool remain = p->DisplayAnswer();
    while (remain && debug) remain = p->DisplayAnswer();
    if (remain) {
        Invoke("DisplayAnswer", delayNextAnswer, [this] { DisplayAnswer(); });
        return;
    }
    LevelManager_TRIV_V2* lvl = Level();
    if (lvl && lvl->tutorial) {
        // Set before the timer test below, so the tutorial runs without a countdown.
        timerToAnswer = -1;
        SendAnalyticsPair(":L_00000_Tuto:First Step");
        if (HUDManager_TRIV* hud = Hud()) hud->SetTutorial(lvl->tutoState);
    }
    canReply = true;
    if (timerToAnswer != -1)
        if (HUDManager_TRIV* hud = Hud()) hud->StartTimer(timerToAnswer);
}

void GameManager_TRIV_V2::EndTimer() {
    Log::Error("AAAA");
    // Drops an opening that is still waiting, since the traps are opened directly on the next line
    // and would otherwise open a second time.
    CancelInvoke("OpeningTrapFunction");
    OpeningTrapFunction();
    RemoveCharacter();
}

void GameManager_TRIV_V2::OpeningTrapFunction() {
    // Replies close before the traps open, so a finger still held down no longer moves the crowd.
    canReply = false;
    if (PlatformScript_TRIV_V2* p = currentPlatform.get()) p->OpenTraps();
    VibrationManager::VibrateHeavy();
    trapOpenning = true;
    LevelManager_TRIV_V2* lvl = Level();
    if (lvl && lvl->tutorial) {
        SendAnalyticsPair(":L_00000_Tuto:Third Step");
        ++lvl->tutoState;
        if (HUDManager_TRIV* hud = Hud()) hud->SetTutorial(lvl->tutoState);
    }
    if (QuestON)
        if (HUDManager_TRIV* hud = Hud()) hud->StopTimer();
}

// Handles one survivor per call and calls itself again until the list of characters on traps is
// empty. The last pass ends the question: the tutorial moves on a step, the last question prepares
// the level's end, and another question either waits for the coins or deals with a lost crowd.
void GameManager_TRIV_V2::BringBackCharactersOneOneEnd() {
    PruneCrowdLists();
    if (!listCharactersOnTraps.empty()) {
        // One survivor walks back and pays; the next follows after the return spacing.
        startCounterEnd = false;
        PlatformScript_TRIV_V2* p = currentPlatform.get();
        CharactereScript_TRIV_V2* c = p ? p->GetPlayer() : nullptr;
        if (c) {
            c->GotTo(RandomSpawnPosition(), false);
            c->GainMoney();
            // The survivor moves from the trap list to the crowd list. Without the removal below
            // it the list would not shrink, and the wait for an empty list would not end.
            listCharacters.emplace_back(c);
            std::erase_if(listCharactersOnTraps,
                          [c](const Ref<CharactereScript_TRIV_V2>& r) { return r.get() == c; });
        } else {
            // Characters listed on traps that no trap holds any more cannot come back.
            listCharactersOnTraps.clear();
        }
        // Also scheduled after the list was cleared, so the next pass finds it empty and runs the
        // ending.
        Invoke("BringBackCharactersOneOneEnd", timeReturnCharacterEnd,
               [this] { BringBackCharactersOneOneEnd(); });
        return;
    }
    LevelManager_TRIV_V2* lvl = Level();
    HUDManager_TRIV* hud = Hud();
    if (lvl && lvl->tutorial) {
        if (hud) hud->HideQuestion();
        ++lvl->tutoState;
        if (hud) hud->SetTutorial(lvl->tutoState);
        return;
    }
    if (lvl && lvl->isLastQuestion) {
        SinkCurrentPlatform();
        if (hud) hud->HideQuestion();
        // With nobody left no coin will arrive to end the level, so it ends here. Otherwise
        // endChest makes AddTMPMoney call Success once enough coins are in.
        if (CountCharactersAlive() == 0) Success();
        endChest = true;
        PlayerPrefs::SetInt(Key_GameStart, 0);
        return;
    }
    if (hud) hud->HideQuestion();
    startCounterEnd = false;
    // Survivors bring coins, and AddTMPMoney starts the next question when these are counted;
    // starting it here as well would draw two.
    if (CountCharactersAlive() > 0) return;
    if (respawn)
        SpawnBackCharacterDelay(true);
    else
        Success();
}

// ---------------------------------------------------------------- level end

void GameManager_TRIV_V2::Success() {
    Log::Error("SUCCESS Call");
    // A level ends once: a late coin or a second caller changes nothing.
    if (successGame) return;
    LevelManager_TRIV_V2* lvl = Level();
    HUDManager_TRIV* hud = Hud();
    if (CountCharactersAlive() > 0) {
        realSuccess = true;
        StatsPlayer_TRIV::Set_win_Game(Saturating::Increment(StatsPlayer_TRIV::win_Game()));
        TriviaQuestManager::SuccessQuest();
    } else {
        CurrentRewardType = TriviaRewardType::NONE;
        CurrentRewardAmount = 0;
    }
    if (!realSuccess && CanContinue) {
        // Spent before the ad is checked, so the next failed call goes straight to the end even if
        // no offer could be shown.
        CanContinue = false;
        if (RewardedAdAvailable()) {
            if (UIController* ui = Panels()) ui->ShowPanel(UIPanelName::ASK_REVIVE, true);
            if (ltContinue != -1) Tween::Cancel(ltContinue);
            // Counts down from 5 to 0 in five seconds; letting it run out is the same as refusing.
            ltContinue = Tween::Value(gameObject(), 5.0f, 0.0f, 5.0f)
                             .setOnUpdate([this](float t) { updateContinue(t); })
                             .setOnComplete([this] { RefuseContinue(); })
                             .id();
            return;
        }
    }
    successGame = true;
    Menu = true;
    const int maxQ = lvl ? lvl->GetmaxQuestion() : 0;
    // A perfect on each question earns the flawless bonus. It is added before the purse is handed
    // to the end screen below, so the amount shown includes it.
    if (countPerfect == maxQ) FlawLess();
    if (hud) {
        hud->initGoldSuccess(TmpCurrentAMoundGold);
        hud->InitSuccessPanel(realSuccess);
    }
    if (ChestManager_TRIV_V2* chest = ChestManager_TRIV_V2::instance.get()) chest->SendChestToSky();
    // The panel waits for delaySuccess, which leaves time for the chest to fly off.
    Invoke("RealSuccess", delaySuccess, [this] { RealSuccess(); });
    if (!debug && hud) hud->CleanProgressPerfect(maxQ);
}

// With 3.2 seconds left the ring is 0.64 full and the text reads 4; rounding up keeps 1 on screen
// until the time is over.
void GameManager_TRIV_V2::updateContinue(float t) {
    if (Image* fill = ContinueCountdownImageFill.get()) fill->fillAmount = t / 5.0f;
    if (Text* text = ContinueCountdownText.get()) text->text = std::to_string(static_cast<int>(std::ceil(t)));
}

// Stops the countdown. Both answers go through here; after an acceptance it would otherwise run on
// and end in a refusal.
void GameManager_TRIV_V2::WaitForContinue() {
    if (ltContinue != -1) Tween::Cancel(ltContinue);
    ltContinue = -1;
}

void GameManager_TRIV_V2::AcceptContinue() {
    WaitForContinue();
    if (UIController* ui = Panels()) ui->ShowPanel(UIPanelName::GAMEPLAY, true);
    // CanContinue was already cleared when the offer was made, so losing the revived crowd leads
    // to the end of the level without another offer.
    SpawnBackCharacterDelay(true);
}

void GameManager_TRIV_V2::SinkCurrentPlatform() {
    PlatformScript_TRIV_V2* p = currentPlatform.get();
    if (!p) return;
    GameObject* g = p->gameObject();
    // The platform may be destroyed during the one-second move, so the callback tests its
    // reference before hiding it.
    Tween::MoveLocalY(g, g->transform.localPosition.y - 2.0f, 1.0f).setOnComplete([r = Ref<GameObject>(g)] {
        if (r) r->SetActive(false);
    });
}

void GameManager_TRIV_V2::RefuseContinue() {
    WaitForContinue();
    // With this cleared, Success passes over the revive offer and closes the level.
    CanContinue = false;
    Success();
}

void GameManager_TRIV_V2::RealSuccess() {
    if (UIController* ui = Panels()) ui->ShowPanel(UIPanelName::LEVEL_SUCCESS, true);
    // InitPlatform offers to continue a run only while this flag is 1, so a finished level is not
    // offered again.
    PlayerPrefs::SetInt(Key_GameStart, 0);
    VibrationManager::VibrateSuccess();
    SendAnalyticsPair(":EndGame");
    if (currentQuestion) SendAnalyticsPair(":Q_" + Pad3(currentQuestion->index) + ":Success");
}

void GameManager_TRIV_V2::FlawLess() {
    SendAnalyticsPair(":Perfect:FlawLess");
    LevelManager_TRIV_V2* lvl = Level();
    const int f = GetFlawlessAmount(lvl ? lvl->CurrentLevelIndex : 1);
    if (HUDManager_TRIV* hud = Hud()) hud->DislayFlawlessAnimation(f);
    // The flawless flag keeps the bonus from being counted as a character's coin and from starting
    // another question.
    AddTMPMoney(f, false, true);
}

void GameManager_TRIV_V2::Restart() {
    // Cleared so that the reloaded scene is not turned into a bonus level by this key.
    PlayerPrefs::SetInt(kLevelBonusKey, 0);
    if (Engine* e = Engine::Current()) e->LoadScene(e->activeScene());
}

// ---------------------------------------------------------------- money

void GameManager_TRIV_V2::RefreshMoneyTexts() {
    if (Text* t = amountGoldText.get()) t->text = ValueConvertor::ConvertDoubleToString(CurrentAmountGold);
    for (auto& r : AmountTmpGoldText)
        if (Text* t = r.get()) t->text = ValueConvertor::ConvertDoubleToString(TmpCurrentAMoundGold);
}

void GameManager_TRIV_V2::AddMoney(int amount) {
    if (amount > 0) VibrationManager::VibrateLight();
    // A payment (negative amount) never takes the money below zero.
    CurrentAmountGold = Wallet::ClampedSum(CurrentAmountGold, amount);
    RefreshMoneyTexts();
    // Comes after the new total is set, so the buttons are refreshed against the money now held.
    if (UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene()) upgrades->UpdateAllUpgradeButtonState();
    PlayerPrefs::SetInt(kMoney, CurrentAmountGold);
}

// Replaces the total instead of adding to it, and stores a negative amount as 0.
void GameManager_TRIV_V2::SetMoney(int amount) {
    CurrentAmountGold = std::max(0, amount);
    RefreshMoneyTexts();
    PlayerPrefs::SetInt(kMoney, CurrentAmountGold);
}

void GameManager_TRIV_V2::SetMoneyTMP(int amount) {
    // Changes the purse in memory and on screen only; nothing is saved here.
    TmpCurrentAMoundGold = amount;
    RefreshMoneyTexts();
}

// Adds to the level's purse and moves the run on once the crowd has paid. Plain coins are counted
// against the characters alive: with five alive, the fifth coin starts the next question, or ends
// the level when endChest is set. A perfect bonus is not counted as a coin but still makes the
// check. The tutorial and the flawless bonus never move the run on.
void GameManager_TRIV_V2::AddTMPMoney(int amount, bool perfect, bool flawless) {
    TmpCurrentAMoundGold = SaturatingAdd(TmpCurrentAMoundGold, amount);
    if (amount > 0) {
        if (ChestManager_TRIV_V2* chest = ChestManager_TRIV_V2::instance.get()) chest->SetChest();
        if (!perfect && !flawless) ++currentCountCoin;
        LevelManager_TRIV_V2* lvl = Level();
        const bool tutorial = lvl && lvl->tutorial;
        if (currentCountCoin >= CountCharactersAlive() && !tutorial && !flawless) {
            if (endChest) {
                Success();
            } else {
                if (respawn) {
                    // With respawn set, the crowd is brought back instead of the next question
                    // being drawn here.
                    SpawnBackCharacterDelay(true);
                } else {
                    ChooseQuestion(false);
                    DisplayQuestionTitle();
                }
                // The next question's coins are counted from zero; a leftover count would end that
                // round too early.
                currentCountCoin = 0;
            }
        }
    }
    RefreshMoneyTexts();
}

// ---------------------------------------------------------------- tutorial hooks

void GameManager_TRIV_V2::UpdateQuestionTutoDisplay() {
    // Also the answer to the consent event set up in Awake: it draws a question again and shows it
    // under the tutorial's title.
    ChooseQuestion(false);
    DisplayQuestionTitleTuto();
}

void GameManager_TRIV_V2::TestResetTuto() {
    ChooseQuestion(false);
    DisplayQuestionTitleTuto();
}

int GameManager_TRIV_V2::getMoneyToWorld(int levelCurrent) const {
    // The upgrade manager's figure comes first; the table below serves scenes without one.
    if (const UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene())
        return upgrades->getMoneyToWorld(levelCurrent);
    const int n = static_cast<int>(listLimitMoney.size());
    if (n == 0) return 0;
    // Levels count from 1, so level 1 reads entry 0, and zero or a negative level reads it too.
    // The 64-bit type keeps the subtraction from overflowing at the lowest int.
    const int64_t index = std::max<int64_t>(0, int64_t(levelCurrent) - 1);
    if (index < n) return listLimitMoney[static_cast<size_t>(index)];
    // Past the authored table each world doubles; far worlds stop at the largest purse.
    const double exponent = std::min(64.0, static_cast<double>(int64_t(levelCurrent) - n));
    return Saturating::FromDouble(static_cast<double>(listLimitMoney.back()) * std::pow(2.0, exponent));
}

int GameManager_TRIV_V2::GetFlawlessAmount(int level) const {
    if (const UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene())
        return upgrades->GetFlawlessAmount(level);
    // Half of what the full crowd would pay: 3 characters at 5 coins make 15, and integer division
    // gives 7.
    return (countCharacter * priceCharacter) / 2;
}
