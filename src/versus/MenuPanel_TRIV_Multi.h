#pragma once
// The versus title screen: the world's progress bar from the end of the previous league to the end of
// this one, which opens the league pop-up when full and sends the player back one world when the rating
// falls below it; the player's name, rating and record; the info panel, statistics and leaderboard.
#include <string>
#include <vector>

#include "framework/UIPanel.h"

class Text;
class Image;
class InputField;

class MenuPanel_TRIV_Multi : public UIPanel {
public:
    static inline const std::string kNewLeaderBoard = "newLeaderBoard";
    static inline const std::string kInfinite = " / \xE2\x88\x9E";  // " / ∞"
    static constexpr int kInfiniteMax = 999999999;

    int previousProgress = 0;
    int currentProgress = 0;
    int maxProgress = 0;
    bool infinitScore = true;
    float timeProgress = 0.5f;
    float timeDisplay = 2.0f;
    int countPlayerBeforeAfter = 5;

    Ref<Image> fillProgress;
    Ref<Text> textProgress;
    Ref<GameObject> leaguePopUpParent;
    Ref<GameObject> leaguePopUp;
    Ref<GameObject> leagueBadge;
    std::vector<Ref<Text>> listNameText;
    std::vector<Ref<Text>> listCoteText;
    Ref<Text> nameInput;  // the name being edited (the field's text)
    Ref<InputField> nameField;
    Ref<Text> titleName;
    Ref<Text> gamesText;
    Ref<Text> winText;
    Ref<Text> looseText;
    Ref<GameObject> infoPanel;
    Ref<GameObject> infoBackdrop;
    // The statistics sheet, shared with the main run: it rests at local Y posTop (out of sight) and
    // slides to -posTop to open.
    bool StatsOn = true;
    Ref<GameObject> statsScreen;
    float posTop = 0;
    Ref<Text> gameStartedText, winGameText, winQuestionText, failQuestionText, moneyEarnText, score;
    // The leaderboard: the player's row among countPlayerBeforeAfter neighbours above and below.
    bool LeaderBoardOn = true;
    Ref<GameObject> leaderBoardWindows;
    Ref<GameObject> newInfo;
    Ref<Text> playerData;  // the name text of the player's row
    struct LeaderRow {
        Ref<Text> rank, name, cote;
    };
    std::vector<LeaderRow> leaderRows;  // top to bottom; the player's is the middle one
    Ref<GameObject> debugObj;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void InitProgress(int previous, int current, int max);
    void SetProgressWorld(int toGo);
    void SetPlayerInfos(const std::string& namePlayer, int cotePlayer);
    void InitDataPlayer();
    void SetNamePlayer(const std::string& name);
    void valideNewName();
    void Play();
    void DisplayInfosPlayer(bool display);
    void DisplayStats(bool display);
    void DisplayLeaderBoard(bool display);
    void EditLeaderBoard();
    void OpenLeaguePopUp();
    // The league pop-up's control.
    void PassNextWorld();

    // "count(share%)", the share of `games` in whole percent written with at least two digits.
    static std::string RecordText(int count, int games);
    // The bar's text for a value: compact number, then " / ∞" or " / " and the maximum.
    std::string ProgressText(double value) const;
    bool leaguePopUpOpen() const { return popUpOpen_; }
    bool leaderBoardFilled() const { return leaderBoardFilled_; }

private:
    void StepProgress(float value);
    int progressTween_ = -1;
    bool popUpOpen_ = false;
    bool movingWorld_ = false;
    bool leaderBoardFilled_ = false;
};
