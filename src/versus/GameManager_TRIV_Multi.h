#pragma once
// The versus controller: a short series of questions played with the main run's crowd, traps and
// platforms, scored by the characters that survive each question against a simulated opponent who
// receives random points after each question; the higher total wins and moves the player's rating.
#include <string>

#include "run/GameManager_TRIV_V2.h"

class TextMesh;

class GameManager_TRIV_Multi : public GameManager_TRIV_V2 {
public:
    static inline Ref<GameManager_TRIV_Multi> instance;
    static inline const std::string kPlayerCote = "Player_Cote";
    static inline const std::string kPlayerName = "Player_Name";
    static inline const std::string kDefaultName = "Player";
    static inline const std::string kCountGame = "count_Game";
    static inline const std::string kGamesWin = "games_Win";
    static inline const std::string kGamesLoose = "games_Loose";
    static inline const std::string kProgressToAdd = "PlayerPref_CurrentProgressWorld_ToADD_Multi";
    static inline const std::string kProgress = "PlayerPref_CurrentProgressWorld_Multi";
    // Lines of the trace a tester reads: totals and rating change.
    static inline const std::string kTotalsLog = "VERSUS TOTALS : ";
    static inline const std::string kCoteLog = "VERSUS COTE : ";
    static inline const std::string kEmptyName = "A PLAYER NAME CANNOT BE EMPTY, THE NAME IS KEPT !!";
    static inline const std::string kLongName = "A PLAYER NAME IS AT MOST 16 CHARACTERS, THE NAME IS KEPT !!";
    static constexpr int kNameMaxLength = 16;  // characters, as the name field takes them
    // Redraws of the opponent's last points before they are moved off the player's expected total.
    static constexpr int kMaxOpponentRedraws = 100;

    // ---- Configuration (level data); the crowd size is the run's `countCharacter` ----
    float rangeScoreOpponent[2] = {4, 14};
    float coteWin[2] = {20, 40};
    float coteLoose[2] = {-30, -15};
    float timerSearch[2] = {1.5f, 3.5f};
    Ref<GameObject> posScore;
    Ref<TextMesh> scoreText;  // the total over the crowd, where the coins fly

    // ---- Game state ----
    int scoreGamePlayer = 0;
    int scoreOpponent = 0;
    int tmpScorePlayer = 0;
    bool firstTime = true;
    bool answerDone = false;
    int CurrentCote = 0;
    std::string PlayerName = kDefaultName;
    bool searching = false;

    void Awake() override;
    void Start() override;

    void InitPlatform(Theme_TRIV_V2* theme) override;

    // ---- From the screens ----
    void StartGame();
    void SearchOpponents();
    void CancelSeachOpponents();
    void SetNewName(const std::string& name);
    void Restart();
    void AddCote(int amountToAdd);

    // ---- The question cycle's versus steps ----
    void DisplayQuestionTitle() override;
    void OpeningTrapFunction() override;
    void BringBackCharactersOneOneEnd() override;
    // Coins and the perfect bonus of the shared crowd components land here as versus points.
    void AddTMPMoney(int amount, bool perfect, bool flawless) override;
    void AddScore(int amount, bool perfect);
    void OpponentScore();
    void Success() override;
    void GainCote(int player, int opponent);

    int PerfectBonus() const;
    int WorldNumber() const;
    // The question now asked, counted from 0 (the result screen's row).
    int QuestionRow() const;

private:
    int DrawOpponentPoints() const;
    void EndOfGame();
};
