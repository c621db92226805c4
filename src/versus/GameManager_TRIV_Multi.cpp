/*
 * Runs a versus series against a simulated opponent on top of the main run's manager. StartGame
 * leaves the title screen; each question then passes from its title to OpeningTrapFunction and the
 * walk back, where landing coins call AddScore. The coin that brings currentCountCoin up to the
 * number of living characters closes the question, and firstTime holds the opponent to one draw
 * for it. After the last question Success fixes the result, and EndOfGame later turns it into a
 * rating change, which Start reads from the preferences at the next load.
 */
#include "versus/GameManager_TRIV_Multi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/UIController.h"
#include "framework/ValueConvertor.h"
#include "framework/VibrationManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/StatsPlayer_TRIV.h"
#include "run/Theme_TRIV_V2.h"
#include "versus/HUDManager_TRIV_Multi.h"
#include "versus/LeagueManager_TRIV_Multi.h"
#include "versus/LevelManager_TRIV_Multi.h"

namespace {
LevelManager_TRIV_Multi* Level() {
    return LevelManager_TRIV_Multi::instance.get();
}
HUDManager_TRIV_Multi* Hud() {
    return HUDManager_TRIV_Multi::instance.get();
}
UIController* Panels() {
    return UIController::Instance.get();
}
// Accepts the two bounds in either order and cuts the float draw toward zero, so 3.9 becomes 3.
int DrawInRange(const float (&range)[2]) {
    return static_cast<int>(Random::Range(std::min(range[0], range[1]), std::max(range[0], range[1])));
}
// Adds in 64 bits so the sum cannot overflow, then holds it between 0 and the largest int: 5 and
// -8 give 0.
int AddCapped(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
bool InTutorial() {
    const LevelManager_TRIV_Multi* lvl = Level();
    return lvl && lvl->tutorial;
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void GameManager_TRIV_Multi::Awake() {
    GameManager_TRIV_V2::Awake();
    instance = this;
}

void GameManager_TRIV_Multi::Start() {
    Application::SetTargetFrameRate(60);
    currentTimer = Time::time;
    currentDelaySendCharacters = delaySendCharactersSlowest;
    mainC = Camera::main();
    LevelManager_TRIV_Multi* lvl = Level();
    if (lvl) lvl->UpdateTheme();
    if (debug && lvl) lvl->infinteQuestions = true;

    const int world = WorldNumber();
    const int shown = std::max(0, PlayerPrefs::GetInt(kProgress, 0));
    const int toAdd = PlayerPrefs::GetInt(kProgressToAdd, 0);
    LeagueManager_TRIV_Multi* league = LeagueManager_TRIV_Multi::instance.get();
    if (league) league->SetGrade(shown);
    HUDManager_TRIV_Multi* hud = Hud();
    if (hud && league) {
        hud->InitProgress(league->getMoneyToPreviousWorld(world), shown, league->getMoneyToWorld(world));
        // The bar was set up with the old progress and now receives the old value plus the stored
        // change: 120 with -30 gives 90, and 20 with -30 gives 0.
        hud->SetProgressWorld(std::max(0, shown + toAdd));
    }
    if (hud) hud->SetScorePlayers(0);
    scoreOpponent = 0;
    // A stored rating below zero cannot come from play: it reads as zero.
    CurrentCote = std::max(0, PlayerPrefs::GetInt(kPlayerCote, 0));
    PlayerName = PlayerPrefs::GetString(kPlayerName, kDefaultName);
    if (hud) {
        hud->SetPlayerInfos(PlayerName, CurrentCote);
        hud->InitDataPlayer();
    }
}

void GameManager_TRIV_Multi::InitPlatform(Theme_TRIV_V2* theme) {
    currentTheme = theme;
    if (theme)
        for (auto& p : theme->listPlatform)
            if (p) p->SetActive(false);
    SpawnCharacters();
    UIController* ui = Panels();
    LevelManager_TRIV_Multi* lvl = Level();
    // Outside the tutorial the title screen waits for a press. The tutorial skips it, clears Menu
    // itself and goes straight to its question.
    if (!lvl || !lvl->tutorial) {
        if (ui) ui->ShowPanelInstantly(UIPanelName::TITLE_SCREEN, true);
        return;
    }
    SendAnalyticsPair(":L_00000_Tuto:Start");
    Menu = false;
    if (ui) {
        ui->ShowPanelInstantly(UIPanelName::GAMEPLAY, true);
        ui->ShowPanelInstantly(UIPanelName::TUTO, false);
    }
    ChooseQuestion(false);
    DisplayQuestionTitleTuto();
}

int GameManager_TRIV_Multi::WorldNumber() const {
    const LevelManager_TRIV_Multi* lvl = Level();
    return lvl ? lvl->CurrentLevelIndex : 1;
}

// Turns the question index, which counts from 1, into a score row counting from 0. Without a level
// manager it gives row 0.
int GameManager_TRIV_Multi::QuestionRow() const {
    const LevelManager_TRIV_Multi* lvl = Level();
    return (lvl ? lvl->currentGameQuestionIndex : 1) - 1;
}

// Gives 0 without a league manager, and AddScore then treats the perfect answer as a call with
// nothing to add.
int GameManager_TRIV_Multi::PerfectBonus() const {
    const LeagueManager_TRIV_Multi* league = LeagueManager_TRIV_Multi::instance.get();
    return league ? league->basePerfect * league->multiplicateur : 0;
}

// ---------------------------------------------------------------- from the screens

void GameManager_TRIV_Multi::StartGame() {
    // One game per scene: a second press (play, then the search ending) starts nothing.
    if (!Menu || successGame) return;
    searching = false;
    // Drops the pending search result, so it cannot arrive once the game is running.
    CancelInvoke("FoundOpponent");
    if (HUDManager_TRIV_Multi* hud = Hud())
        if (const LevelManager_TRIV_Multi* lvl = Level()) hud->SetQuestionCount(lvl->GetmaxQuestion());
    // The question must be chosen before DisplayQuestionTitle below, which returns at once when
    // there is none.
    ChooseQuestion(false);
    Menu = false;
    if (UIController* ui = Panels()) ui->ShowPanelInstantly(UIPanelName::GAMEPLAY, true);
    VibrationManager::VibrateSuccess();
    SendAnalyticsPair(":Level:L_" + Pad3(WorldNumber()) + ":Start");
    StatsPlayer_TRIV::Set_game_Played(StatsPlayer_TRIV::game_Played() + 1);
    if (mainC) Tween::RotateX(mainC->gameObject(), 60.0f, timeCameraMove).setEase(Ease::OutCubic);
    DisplayQuestionTitle();
}

void GameManager_TRIV_Multi::SearchOpponents() {
    // Refusing a second search keeps a single FoundOpponent call pending, the one that StartGame
    // and CancelSeachOpponents cancel by name.
    if (!Menu || successGame || searching) return;
    searching = true;
    if (UIController* ui = Panels()) ui->ShowPanel(UIPanelName::LOADING, true);
    VibrationManager::VibrateMedium();
    const float wait =
        Random::Range(std::min(timerSearch[0], timerSearch[1]), std::max(timerSearch[0], timerSearch[1]));
    Invoke("FoundOpponent", wait, [] {
        if (HUDManager_TRIV_Multi* hud = Hud()) hud->FoundOpponent();
    });
}

void GameManager_TRIV_Multi::CancelSeachOpponents() {
    if (!searching) return;
    searching = false;
    CancelInvoke("FoundOpponent");
    VibrationManager::VibrateMedium();
    if (UIController* ui = Panels()) ui->ShowPanel(UIPanelName::TITLE_SCREEN, true);
}

void GameManager_TRIV_Multi::SetNewName(const std::string& name) {
    // Takes an unsigned char because isspace is undefined for negative char values other than EOF.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    // all_of is true for an empty range, so an empty name is refused here together with one made
    // of spaces.
    if (std::all_of(name.begin(), name.end(), blank)) {
        Log::Error(kEmptyName);
        return;
    }
    if (InputField::CharacterCount(name) > kNameMaxLength) {
        Log::Error(kLongName);
        return;
    }
    PlayerName = name;
    PlayerPrefs::SetString(kPlayerName, PlayerName);
    // The name the shared statistics and the leaderboard show.
    StatsPlayer_TRIV::Set_name_Player(PlayerName);
}

void GameManager_TRIV_Multi::Restart() {
    if (Engine* e = Engine::Current()) e->LoadScene(e->activeScene());
}

// Stores the change that took effect, not the one asked for: a rating of 10 with -30 stops at 0
// and stores -10. The scene reload then lets Start read both values.
void GameManager_TRIV_Multi::AddCote(int amountToAdd) {
    const int before = CurrentCote;
    CurrentCote = AddCapped(CurrentCote, amountToAdd);
    PlayerPrefs::SetInt(kProgressToAdd, CurrentCote - before);
    PlayerPrefs::SetInt(kPlayerCote, CurrentCote);
    Restart();
}

// ---------------------------------------------------------------- question cycle

void GameManager_TRIV_Multi::DisplayQuestionTitle() {
    // As the main run's, without its run save: a versus game is not resumed.
    if (!currentQuestion) return;
    const LevelManager_TRIV_Multi* lvl = Level();
    const int counter = lvl ? lvl->currentGameQuestionIndex : 0;
    const bool withImage = !currentQuestion->questionImageName.empty();
    // The third question reads "QUESTION IMAGE 3" with a picture and "QUESTION 3" without one.
    const std::string title = (withImage ? "QUESTION IMAGE " : "QUESTION ") + std::to_string(counter);
    if (HUDManager_TRIV* hud = Hud()) hud->SetInfo(title, currentQuestion->questionImageName);
    Invoke("DisplayQuestion", delayShowingQuestion, [this] { DisplayQuestion(); });
}

void GameManager_TRIV_Multi::OpeningTrapFunction() {
    canReply = false;
    answerDone = true;
    VibrationManager::VibrateHeavy();
    trapOpenning = true;
    // Read before OpenTraps, because a perfect bonus raises scoreGamePlayer during that call.
    const int before = scoreGamePlayer;
    int onRight = 0;
    bool perfect = false;
    if (PlatformScript_TRIV_V2* p = currentPlatform.get()) {
        const int good = p->indexGoodAnswer;
        if (good >= 0 && good < static_cast<int>(p->listTrap.size()))
            if (const BehaviourTrap_TRIV_V2* right = p->listTrap[static_cast<size_t>(good)].get())
                for (const auto& c : right->listPlayerOnTrap)
                    if (c) ++onRight;
        // The platform detects the perfect answer (its bonus comes back through AddTMPMoney) and opens
        // the wrong traps.
        perfect = p->OpenTraps();
    }
    // OpponentScore uses this on the last question to avoid a tie. With 12 points before and 3
    // characters on the right trap, an answer that is not perfect gives 15.
    tmpScorePlayer = before + onRight + (perfect ? 1 : 0);
    LevelManager_TRIV_Multi* lvl = Level();
    if (lvl && lvl->tutorial) {
        SendAnalyticsPair(":L_00000_Tuto:Third Step");
        ++lvl->tutoState;
        if (HUDManager_TRIV_Multi* hud = Hud()) hud->SetTutorial(lvl->tutoState);
    }
    // With nobody alive no coin will land to set off the opponent's draw, so it is made here.
    if (CountCharactersAlive() == 0) OpponentScore();
}

void GameManager_TRIV_Multi::BringBackCharactersOneOneEnd() {
    PruneCrowdLists();
    if (!listCharactersOnTraps.empty()) {
        // The survivors walk back one by one exactly as in the main run, which calls back here.
        GameManager_TRIV_V2::BringBackCharactersOneOneEnd();
        return;
    }
    // Nobody is waiting on the traps from here on. What follows depends on the tutorial, on the
    // last question and on whether any character is alive.
    startCounterEnd = false;
    LevelManager_TRIV_Multi* lvl = Level();
    HUDManager_TRIV_Multi* hud = Hud();
    if (hud) hud->HideQuestion();
    if (lvl && lvl->tutorial) {
        ++lvl->tutoState;
        if (hud) hud->SetTutorial(lvl->tutoState);
        return;
    }
    if (lvl && lvl->isLastQuestion) {
        SinkCurrentPlatform();
        if (CountCharactersAlive() == 0) {
            if (hud) hud->SetScoreQuestion(QuestionRow(), 0);
            Success();
        }
        // Tells AddScore to end the series when the last coin lands, instead of bringing the crowd
        // back for another question.
        endChest = true;
        return;
    }
    // While characters are alive, their coins close the question through AddScore.
    if (CountCharactersAlive() > 0) return;
    // Nobody came back: the question scores 0 for the player, and the opponent, who has drawn for it
    // already, draws again at the next question's first coin.
    if (hud) hud->SetScoreQuestion(QuestionRow(), 0);
    firstTime = true;
    answerDone = false;
    SpawnBackCharacterDelay(true);
}

// Turns the base run's money call into versus points. The amount passed in is ignored: a perfect
// answer is worth PerfectBonus and any other call is worth 1.
void GameManager_TRIV_Multi::AddTMPMoney(int amount, bool perfect, bool /*flawless*/) {
    AddScore(perfect ? PerfectBonus() : 1, perfect);
}

// A coin adds its point and counts as one returned character, while a perfect bonus adds points
// without being counted. With 4 characters alive, the fourth coin closes the question outside the
// tutorial.
void GameManager_TRIV_Multi::AddScore(int amount, bool perfect) {
    scoreGamePlayer = AddCapped(scoreGamePlayer, amount);
    const bool tutorial = InTutorial();
    HUDManager_TRIV_Multi* hud = Hud();
    if (amount > 0) {
        // The first coin of a question also makes the opponent score. OpponentScore clears
        // firstTime, so the coins after it skip this until the question closes.
        if (!tutorial && firstTime && !perfect) OpponentScore();
        if (hud) hud->SetScorePlayers(scoreGamePlayer);
        if (!perfect) ++currentCountCoin;
        if (currentCountCoin >= CountCharactersAlive() && !tutorial) {
            firstTime = true;
            if (hud) hud->SetScoreQuestion(QuestionRow(), currentCountCoin);
            if (endChest) {
                Success();
            } else {
                answerDone = false;
                // Coins left in the count would be added to the next question's and close it too
                // early.
                currentCountCoin = 0;
                SpawnBackCharacterDelay(true);
            }
        }
    }
    if (TextMesh* t = scoreText.get()) t->text = ValueConvertor::ConvertDoubleToString(scoreGamePlayer);
}

// Moves a draw equal to countCharacter up by one: with 5 characters a drawn 5 becomes 6, while 4
// stays 4.
int GameManager_TRIV_Multi::DrawOpponentPoints() const {
    int p = DrawInRange(rangeScoreOpponent);
    if (p == countCharacter) ++p;
    return p;
}

void GameManager_TRIV_Multi::OpponentScore() {
    firstTime = false;
    int p = DrawOpponentPoints();
    const LevelManager_TRIV_Multi* lvl = Level();
    if (lvl && lvl->isLastQuestion) {
        // The series may not end level with the player's expected total; a narrow range that keeps
        // drawing the same points is moved off it by one.
        for (int i = 0; i < kMaxOpponentRedraws && scoreOpponent + p == tmpScorePlayer; ++i)
            p = DrawOpponentPoints();
        // Still equal only when the redraws ran out: an opponent at 10 drawing 5 against an
        // expected 15 gets 6 and ends at 16.
        if (scoreOpponent + p == tmpScorePlayer) ++p;
    }
    scoreOpponent = AddCapped(scoreOpponent, p);
    if (HUDManager_TRIV_Multi* hud = Hud()) {
        hud->SetScoreOpponent(scoreOpponent);
        hud->SetScoreQuestionOpponent(QuestionRow(), p);
    }
}

// ---------------------------------------------------------------- end of the series

void GameManager_TRIV_Multi::Success() {
    // The last coin and an empty last question both lead here, and a repeated call must not count
    // the game twice.
    if (successGame) return;
    PlayerPrefs::SetInt(kCountGame, PlayerPrefs::GetInt(kCountGame, 0) + 1);
    successGame = true;
    // StartGame and SearchOpponents stay closed although Menu is true again, because they test
    // successGame as well.
    Menu = true;
    if (HUDManager_TRIV_Multi* hud = Hud()) hud->SetTotal(scoreGamePlayer, scoreOpponent);
    StatsPlayer_TRIV::Set_win_Game(StatsPlayer_TRIV::win_Game() + 1);
    Log::Error(kTotalsLog + "player " + std::to_string(scoreGamePlayer) + " opponent " +
               std::to_string(scoreOpponent));
    // The rating is settled only after this delay, in EndOfGame; until then just the totals are
    // final.
    Invoke("RealSuccess", delaySuccess, [this] { EndOfGame(); });
}

void GameManager_TRIV_Multi::EndOfGame() {
    if (UIController* ui = Panels()) ui->ShowPanel(UIPanelName::LEVEL_SUCCESS, true);
    GainCote(scoreGamePlayer, scoreOpponent);
    VibrationManager::VibrateSuccess();
    SendAnalyticsPair(":EndGame");
    if (currentQuestion) SendAnalyticsPair(":Q_" + Pad3(currentQuestion->index) + ":Success");
}

// Equal scores leave the change at 0 and count as neither a win nor a loss.
void GameManager_TRIV_Multi::GainCote(int player, int opponent) {
    int change = 0;
    // The ranges are read as sizes: a win never lowers the rating and a loss never raises it.
    if (player > opponent) {
        PlayerPrefs::SetInt(kGamesWin, PlayerPrefs::GetInt(kGamesWin, 0) + 1);
        change = std::abs(DrawInRange(coteWin));
    } else if (opponent > player) {
        PlayerPrefs::SetInt(kGamesLoose, PlayerPrefs::GetInt(kGamesLoose, 0) + 1);
        // A range written as 20 to 30 and one written as -30 to -20 both lower the rating here.
        change = -std::abs(DrawInRange(coteLoose));
    }
    // Limits a loss to what the rating holds: 12 with -20 becomes -12, so the shown and stored
    // change is the one that really applies.
    if (CurrentCote + change < 0) change = -CurrentCote;
    HUDManager_TRIV_Multi* hud = Hud();
    // Called before CurrentCote is updated, since the HUD takes the old rating and the change
    // separately.
    if (hud) hud->SetCote(CurrentCote, change);
    PlayerPrefs::SetInt(kProgressToAdd, change);
    Log::Error(kCoteLog + std::to_string(CurrentCote) + " -> " + std::to_string(CurrentCote + change) + " (" +
               (change > 0 ? "+" : "") + std::to_string(change) + ")");
    CurrentCote = AddCapped(CurrentCote, change);
    PlayerPrefs::SetInt(kPlayerCote, CurrentCote);
    // Requested once at the end, so the rating, its change and the game counters are saved
    // together.
    PlayerPrefs::Save();
}
