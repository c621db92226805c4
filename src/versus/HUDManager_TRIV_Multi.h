#pragma once
// The versus scene's address for its screens: the main run's routes (question title, question, answers,
// tutorial) plus the versus ones: scores, the title screen's world bar and record, the search screen and
// the result screen. A panel the scene lacks makes the call do nothing.
#include <string>

#include "run/HUDManager_TRIV.h"

class HUDManager_TRIV_Multi : public HUDManager_TRIV {
public:
    static inline Ref<HUDManager_TRIV_Multi> instance;

    void Awake() override;

    // GAMEPLAY
    void SetCountQuestion(int index, int maxIndex) override;
    void SetScorePlayers(int score);
    void SetScoreOpponent(int score);
    // The questions of this series: as many markers and result rows are shown.
    void SetQuestionCount(int count);
    // TITLE_SCREEN
    void InitProgress(int previous, int current, int max);
    void SetProgressWorld(int toGo);
    void SetPlayerInfos(const std::string& name, int cote);
    void InitDataPlayer();
    // LOADING (the opponent search)
    void FoundOpponent();
    // TUTO
    void SetTutorial(int index) override;
    // LEVEL_SUCCESS
    void SetScoreQuestion(int indexQuestion, int score);
    void SetScoreQuestionOpponent(int indexQuestion, int score);
    void SetTotal(int player, int opponent);
    void SetCote(int previous, int change);
};
