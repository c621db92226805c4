#pragma once
// The pretend opponent search: "Searching for opponents" with stepping dots and a marker circling the
// search icon, then the two cards (the player's and a generated opponent's with a rating near the
// player's) grow in one after the other and the versus game starts.
#include <string>
#include <vector>

#include "framework/UIPanel.h"

class Text;

class SearchPanel_TRIV_Multi : public UIPanel {
public:
    static inline const std::string kSearchingText = "Searching\nfor opponents";
    static inline const std::string kSearchingKey = "Searching for opponents";
    static inline const std::string kOpponentLog = "VERSUS OPPONENT : ";
    static constexpr int kRatingSpread = 250;  // the opponent's rating: the player's from -250 to +249

    Ref<GameObject> searchingGroup;
    Ref<GameObject> foundGroup;
    Ref<Text> searchingText;
    Ref<GameObject> searchIcon;
    Ref<GameObject> circlingMarker;
    float circleSpeed = 4.0f;  // radians a second
    float circleRadius = 110.0f;
    Ref<GameObject> playerCard;
    Ref<GameObject> opponentCard;
    Ref<GameObject> versusBadge;
    std::vector<Ref<Text>> listOpponentName;
    std::vector<Ref<Text>> listOpponentCote;
    std::vector<Ref<Text>> listPlayerName;
    std::vector<Ref<Text>> listPlayerCote;
    float timerBeforeStartGame = 2.0f;

    std::string opponentName;
    int opponentCote = 0;
    int dots = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void FoundOpponent();
    void StartGame();
    // The cancel control: back to the title screen, the search or the pending start called off.
    void Cancel();

    // The searching line with its dots in the player's language.
    std::string SearchingLine() const;

private:
    void StepDots();
    float angle_ = 0;
    bool found_ = false;
};
