#pragma once
// The versus gameplay panel: the main run's question title, question, picture and zoom, with a row of
// question markers and the two scores (the player's and the opponent's) in place of the level progress.
#include <vector>

#include "run/GamePlayPanel_TRIV_V2.h"

class GamePlayPanel_TRIV_Multi : public GamePlayPanel_TRIV_V2 {
public:
    std::vector<Ref<GameObject>> listQuestionMarkers;  // one per question of the series
    Ref<GameObject> progressMarkers;                   // their parent, hidden in the tutorial
    Color passedQuestionColor{1.0f, 0.82f, 0.24f, 1};
    Ref<Text> scorePlayerText;
    Ref<Text> scoreOpponentText;
    int currentMarker = -1;
    int shownOpponentScore = 0;

    void OnEnable() override;

    void SetCountQuestion(int index);
    void SetQuestionCount(int count);
    void SetScorePlayers(int score);
    void SetScoreOpponent(int score);

private:
    static void Pulse(Text* label);
    Vector3 markerScale_ = Vector3::one();
    int opponentCountId_ = -1;
};
