#pragma once
// The versus result screen: both columns of points question by question, both totals with the crown of
// the one ahead (both on equal totals), the win or loss banner, and the rating change counted in.
#include <vector>

#include "framework/UIPanel.h"

class Text;
class RectTransform;

class SuccessPanel_TRIV_Multi : public UIPanel {
public:
    static constexpr Color kLossColor{1, 0, 0, 1};
    static constexpr Color kWinColor{0, 1, 0, 1};

    std::vector<Ref<Text>> listScorePlayer;  // one label per question
    std::vector<Ref<Text>> listScoreOpponent;
    std::vector<Ref<Text>> listRowNumber;
    Ref<Text> totalPlayer;
    Ref<Text> totalOpponent;
    Ref<GameObject> crownPlayer;
    Ref<GameObject> crownOpponent;
    Ref<GameObject> winBanner;
    Ref<GameObject> looseBanner;
    Ref<Text> coteText;
    Ref<Text> coteChangeText;
    // The score table grows with the rows shown: its base height plus one row height per question.
    Ref<RectTransform> table;
    float tableBaseHeight = 0;
    float rowHeight = 0;

    void SetScoreQuestion(int indexQuestion, int scorePlayer);
    void SetScoreQuestionOpponent(int indexQuestion, int value);
    void SetTotal(int playerTotal, int opponentTotal);
    void SetCote(int previousCote, int coteToAdd);
    void Continue();
    // Rows beyond the number of questions of the series are hidden.
    void SetQuestionCount(int count);

private:
    static void SetRow(const std::vector<Ref<Text>>& column, int index, int value);
};
