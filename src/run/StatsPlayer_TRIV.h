#pragma once
// The player's statistics, kept in the preference store and shared with the versus mode.
#include <string>

class StatsPlayer_TRIV {
public:
    static inline const std::string kName = "NamePlayer_Triv";
    static inline const std::string kGamePlayed = "GamePlayed_TRIV";
    static inline const std::string kWinGame = "WinGame_TRIV";
    static inline const std::string kQuestionSuccess = "QuestionSuccess_TRIV";
    static inline const std::string kQuestionFail = "QuestionFail_TRIV";
    static inline const std::string kGoldEarn = "GoldEarn_TRIV";
    static inline const std::string kClassementX = "classementX";
    static inline const std::string kClassementY = "classementY";

    static std::string name_Player();
    static void Set_name_Player(const std::string& v);
    static int game_Played();
    static void Set_game_Played(int v);
    static int win_Game();
    static void Set_win_Game(int v);
    static int success_Question();
    static void Set_success_Question(int v);
    static int fail_Question();
    static void Set_fail_Question(int v);
    static int money_Earn();
    // A value at least equal to the stored one first lowers both parts of classement by 50.
    static void Set_money_Earn(int v);
    static float classementX();
    static float classementY();
    static int Score() { return 0; }
};
