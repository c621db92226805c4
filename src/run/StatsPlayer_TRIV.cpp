/*
 * Reads and writes the player's statistics straight through the preference store, with a default
 * for a key not yet written. Nothing is cached, so each getter sees the latest stored value.
 * Setters replace the value rather than add to it, so a caller that counts must read first and
 * write back the sum. Storing the money earned also moves the two ranking parts.
 */
#include "run/StatsPlayer_TRIV.h"

#include "platform/core/CheckedValue.h"
#include "platform/core/PlayerPrefs.h"

namespace {
constexpr int kClassementXDefault = 140866;
constexpr int kClassementYDefault = 140811;
constexpr int kClassementStep = 50;
}  // namespace

std::string StatsPlayer_TRIV::name_Player() {
    return PlayerPrefs::GetString(kName, "Player");
}
void StatsPlayer_TRIV::Set_name_Player(const std::string& v) {
    PlayerPrefs::SetString(kName, v);
}

int StatsPlayer_TRIV::game_Played() {
    return PlayerPrefs::GetInt(kGamePlayed, 0);
}
void StatsPlayer_TRIV::Set_game_Played(int v) {
    PlayerPrefs::SetInt(kGamePlayed, v);
}

int StatsPlayer_TRIV::win_Game() {
    return PlayerPrefs::GetInt(kWinGame, 0);
}
void StatsPlayer_TRIV::Set_win_Game(int v) {
    PlayerPrefs::SetInt(kWinGame, v);
}

int StatsPlayer_TRIV::success_Question() {
    return PlayerPrefs::GetInt(kQuestionSuccess, 0);
}
void StatsPlayer_TRIV::Set_success_Question(int v) {
    PlayerPrefs::SetInt(kQuestionSuccess, v);
}

int StatsPlayer_TRIV::fail_Question() {
    return PlayerPrefs::GetInt(kQuestionFail, 0);
}
void StatsPlayer_TRIV::Set_fail_Question(int v) {
    PlayerPrefs::SetInt(kQuestionFail, v);
}

int StatsPlayer_TRIV::money_Earn() {
    return PlayerPrefs::GetInt(kGoldEarn, 0);
}

// The comparison needs the old amount, so the new one is written last. An equal amount counts too:
// with 100 stored, setting 100 again takes an untouched classementX from 140866 to 140816, while
// setting 99 leaves it alone.
void StatsPlayer_TRIV::Set_money_Earn(int v) {
    if (v >= money_Earn()) {
        // Earning more climbs the ranking: both parts drop by 50, stored whole.
        PlayerPrefs::SetInt(kClassementX, Saturating::FromDouble(double(classementX()) - kClassementStep));
        PlayerPrefs::SetInt(kClassementY, Saturating::FromDouble(double(classementY()) - kClassementStep));
    }
    PlayerPrefs::SetInt(kGoldEarn, v);
}

float StatsPlayer_TRIV::classementX() {
    return static_cast<float>(PlayerPrefs::GetInt(kClassementX, kClassementXDefault));
}
float StatsPlayer_TRIV::classementY() {
    return static_cast<float>(PlayerPrefs::GetInt(kClassementY, kClassementYDefault));
}
