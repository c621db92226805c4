/*
 * Runs the versus title screen: the progress bar of the current world, the player's name and
 * record, and the statistics and leaderboard windows. InitProgress sets the bounds and must come
 * before SetProgressWorld, which animates the bar through StepProgress. Reaching the upper bound
 * opens the league pop-up, from which PassNextWorld moves on; falling under the lower bound moves
 * the player down at once. popUpOpen_ and movingWorld_ keep these events from firing twice.
 * Ratings, counters and names come from PlayerPrefs, the game controller and StatsPlayer_TRIV.
 */
#include "versus/MenuPanel_TRIV_Multi.h"

#include <algorithm>
#include <cstdio>

#include "framework/ValueConvertor.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "run/StatsPlayer_TRIV.h"
#include "versus/FakeNameGenerator.h"
#include "versus/GameManager_TRIV_Multi.h"
#include "versus/LeagueManager_TRIV_Multi.h"
#include "versus/LevelManager_TRIV_Multi.h"

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}
}  // namespace

void MenuPanel_TRIV_Multi::Awake() {
    UIPanel::Awake();
    if (GameObject* info = infoPanel.get()) info->transform.localScale = Vector3::zero();
    SetShown(infoBackdrop, false);
}

// Once, before the title screen's first frame: the novelty mark shows on the first visit only,
// however often the screen is shown again in the scene.
void MenuPanel_TRIV_Multi::Start() {
    // The height set in the scene is the window's closed position; DisplayStats opens it at the
    // same distance on the other side of zero.
    if (StatsOn)
        if (const GameObject* stats = statsScreen.get()) posTop = stats->transform.localPosition.y;
    if (LeaderBoardOn) {
        DisplayLeaderBoard(false);
        if (GameObject* badge = newInfo.get()) {
            const bool fresh = PlayerPrefs::GetInt(kNewLeaderBoard, 0) == 0;
            badge->SetActive(fresh);
            if (fresh) {
                // Stored as soon as the mark is shown, so it counts as seen even if the
                // leaderboard is not opened.
                PlayerPrefs::SetInt(kNewLeaderBoard, 1);
                Tween::RotateZ(badge, 15.0f, 1.0f).setLoopPingPong();
                Tween::Scale(badge, badge->transform.localScale + Vector3::one() * 0.1f, 0.5f)
                    .setLoopPingPong();
            }
        }
    }
}

void MenuPanel_TRIV_Multi::OnEnable() {
    const GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get();
    SetShown(debugObj, gm && gm->debug);
}

std::string MenuPanel_TRIV_Multi::ProgressText(double value) const {
    return ValueConvertor::ConvertDoubleToString(value) +
           (infinitScore ? kInfinite : " / " + ValueConvertor::ConvertDoubleToString(maxProgress));
}

// Stores the world's bounds and draws the bar without animation. previous does not shift the fill,
// which is measured from 0: with bounds 100 and 200, a current of 150 fills 0.75. It serves as the
// floor below which StepProgress moves the player down.
void MenuPanel_TRIV_Multi::InitProgress(int previous, int current, int max) {
    SetShown(leaguePopUpParent, false);
    popUpOpen_ = false;
    previousProgress = previous;
    currentProgress = current;
    // The marker -1 is swapped for a real upper bound, because the clamp and the comparisons below
    // need one that is not under 0.
    if (max == -1) {
        maxProgress = kInfiniteMax;
        infinitScore = true;
    } else {
        maxProgress = max;
        infinitScore = false;
    }
    // The text stays within the bar's range, while currentProgress keeps the raw value: 130 of 100
    // reads as 100 and opens the pop-up below.
    const int shown = std::clamp(current, 0, maxProgress);
    SetText(textProgress, ProgressText(shown));
    if (Image* fill = fillProgress.get())
        fill->fillAmount =
            maxProgress > 0 ? std::clamp(static_cast<float>(current) / maxProgress, 0.0f, 1.0f) : 1.0f;
    if (current >= maxProgress) OpenLeaguePopUp();
}

// Animates from the currentProgress that InitProgress stored to toGo, which may lie outside the
// world's bounds; StepProgress then ends the count early.
void MenuPanel_TRIV_Multi::SetProgressWorld(int toGo) {
    if (currentProgress < maxProgress) {
        if (progressTween_ != -1) Tween::Cancel(progressTween_);
        const float from = static_cast<float>(currentProgress);
        progressTween_ = Tween::Value(gameObject(), from, static_cast<float>(toGo), timeProgress)
                             .setOnUpdate([this](float v) { StepProgress(v); })
                             .setOnComplete([this] { progressTween_ = -1; })
                             .id();
        // The target is stored at the start of the animation, so a world change that cuts the
        // count short does not lose the rest.
        PlayerPrefs::SetInt(GameManager_TRIV_Multi::kProgress, toGo);
    } else {
        // A full bar takes no change until the player moves on to the next world.
        PlayerPrefs::SetInt(GameManager_TRIV_Multi::kProgress, currentProgress);
    }
    // Cleared in both branches: with a full bar the pending change is dropped, not kept for the
    // next world.
    PlayerPrefs::SetInt(GameManager_TRIV_Multi::kProgressToAdd, 0);
}

// Called for each value of the running count. In a world from 100 to 200, a count from 180 to 230
// ends on reaching 200 and opens the pop-up, while one from 110 to 85 ends just under 100 and
// moves the player down. Exactly 100 still belongs to this world.
void MenuPanel_TRIV_Multi::StepProgress(float value) {
    // Once a change of world has been asked for, later steps must not ask for another and skip a
    // world.
    if (movingWorld_) return;
    SetText(textProgress, ProgressText(std::max(0.0f, value)));
    if (Image* fill = fillProgress.get())
        fill->fillAmount = maxProgress > 0 ? std::clamp(value / maxProgress, 0.0f, 1.0f) : 1.0f;
    const auto stop = [this] {
        if (progressTween_ != -1) Tween::Cancel(progressTween_);
        progressTween_ = -1;
    };
    if (value >= static_cast<float>(maxProgress)) {
        stop();
        OpenLeaguePopUp();
    } else if (value < static_cast<float>(previousProgress)) {
        stop();
        movingWorld_ = true;
        if (LevelManager_TRIV_Multi* lvl = LevelManager_TRIV_Multi::instance.get()) lvl->PassPreviousWorld();
    }
}

// Opens once until InitProgress resets popUpOpen_. maxProgress works as the rating for SetGrade
// because a rating equal to a limit already counts as the next league: with limits 100 and 200,
// the end of world 1 shows the second badge. An endless world has no such limit, so its badges
// stay as they are.
void MenuPanel_TRIV_Multi::OpenLeaguePopUp() {
    if (popUpOpen_) return;
    popUpOpen_ = true;
    // The badges show the league the player has reached: the one that starts where this world ends.
    if (LeagueManager_TRIV_Multi* league = LeagueManager_TRIV_Multi::instance.get(); league && !infinitScore)
        league->SetGrade(maxProgress);
    SetShown(leaguePopUpParent, true);
    // The badge stays hidden while the pop-up grows; the completion callback then shows it at
    // double size and lets it drop to normal.
    SetShown(leagueBadge, false);
    GameObject* popUp = leaguePopUp.get();
    if (!popUp) return;
    popUp->transform.localScale = Vector3::zero();
    const Ref<GameObject> badgeRef = leagueBadge;
    Tween::Scale(popUp, Vector3::one(), 0.5f).setEase(Ease::OutBack).setOnComplete([badgeRef] {
        GameObject* badge = badgeRef.get();
        if (!badge) return;
        badge->SetActive(true);
        badge->transform.localScale = Vector3::one() * 2.0f;
        Tween::Scale(badge, Vector3::one(), 0.5f).setEase(Ease::OutBounce);
    });
}

void MenuPanel_TRIV_Multi::PassNextWorld() {
    // Shares its guard with the move down in StepProgress, so a second press or a late tween step
    // cannot move the world twice.
    if (movingWorld_) return;
    movingWorld_ = true;
    if (LevelManager_TRIV_Multi* lvl = LevelManager_TRIV_Multi::instance.get()) lvl->PassNextWorld();
}

void MenuPanel_TRIV_Multi::SetPlayerInfos(const std::string& namePlayer, int cotePlayer) {
    for (const Ref<Text>& t : listCoteText) SetText(t, std::to_string(cotePlayer));
    for (const Ref<Text>& t : listNameText) SetText(t, namePlayer);
    // Filling the field from code must not look like typing, so its change listeners are not
    // called.
    if (InputField* field = nameField.get()) field->SetTextWithoutNotify(namePlayer);
}

// Formats a count with its share of the games, cut to a whole number and padded to two digits: 3
// of 7 gives 3(42%), 1 of 20 gives 1(05%). No games gives a fixed text, which also avoids dividing
// by zero. The product is taken in long long so that a large count times 100 does not overflow.
std::string MenuPanel_TRIV_Multi::RecordText(int count, int games) {
    if (games <= 0) return "0(0%)";
    char share[16];
    std::snprintf(share, sizeof share, "%02d", static_cast<int>(static_cast<long long>(count) * 100 / games));
    return std::to_string(count) + "(" + share + "%)";
}

void MenuPanel_TRIV_Multi::InitDataPlayer() {
    const int games = PlayerPrefs::GetInt(GameManager_TRIV_Multi::kCountGame, 0);
    SetText(gamesText, std::to_string(games));
    SetText(winText, RecordText(PlayerPrefs::GetInt(GameManager_TRIV_Multi::kGamesWin, 0), games));
    SetText(looseText, RecordText(PlayerPrefs::GetInt(GameManager_TRIV_Multi::kGamesLoose, 0), games));
}

void MenuPanel_TRIV_Multi::SetNamePlayer(const std::string& name) {
    if (InputField* field = nameField.get())
        field->SetTextWithoutNotify(name);
    else
        SetText(nameInput, name);
    SetText(titleName, name);
}

// Takes the name from the input field, or from the plain label if there is no field, and offers it
// to the controller. PlayerName is read back after SetNewName, so the labels show what the
// controller holds and not what was typed. Without a controller the typed name is shown.
void MenuPanel_TRIV_Multi::valideNewName() {
    InputField* field = nameField.get();
    const Text* input = nameInput.get();
    if (!field && !input) return;
    if (field) field->DeactivateInputField();
    const std::string name = field ? field->text() : input->text;
    GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get();
    if (gm) gm->SetNewName(name);
    // A refused name leaves every label, and the field, on the kept one.
    const std::string kept = gm ? gm->PlayerName : name;
    // The label the field draws into is skipped here; it gets its text through the field below, so
    // it has a single writer.
    for (const Ref<Text>& t : listNameText)
        if (!field || t.get() != field->textComponent.get()) SetText(t, kept);
    if (field) field->SetTextWithoutNotify(kept);
    SetText(playerData, kept);
}

void MenuPanel_TRIV_Multi::Play() {
    if (GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get()) gm->StartGame();
}

void MenuPanel_TRIV_Multi::DisplayInfosPlayer(bool display) {
    GameObject* info = infoPanel.get();
    if (!info) return;
    // Without this, a closing animation still under way would finish later and switch off a panel
    // that had just been reopened.
    Tween::Cancel(info);
    if (display) {
        info->SetActive(true);
        info->transform.localScale = Vector3::zero();
        const Ref<GameObject> backdrop = infoBackdrop;
        Tween::Scale(info, Vector3::one(), 0.5f).setEase(Ease::OutBack).setOnComplete([backdrop] {
            if (GameObject* b = backdrop.get()) b->SetActive(true);
        });
        return;
    }
    // The backdrop goes before the panel shrinks, the reverse of opening, where it appears once
    // the panel is at full size.
    SetShown(infoBackdrop, false);
    const Ref<GameObject> ref = info;
    Tween::Scale(info, Vector3::zero(), 0.5f).setEase(Ease::InBack).setOnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

// The figures are computed afresh on each opening; closing moves the window without touching them.
void MenuPanel_TRIV_Multi::DisplayStats(bool display) {
    if (display) {
        // The statistics of every game, the main run's and the versus games alike.
        const MenuPanel_TRIV_V2::StatsLines lines = MenuPanel_TRIV_V2::ComputeStats();
        SetText(gameStartedText, lines.gameStarted);
        SetText(winGameText, lines.winGame);
        SetText(winQuestionText, lines.winQuestion);
        SetText(failQuestionText, lines.failQuestion);
        SetText(moneyEarnText, lines.moneyEarn);
        SetText(score, lines.score);
    }
    if (GameObject* stats = statsScreen.get()) {
        // A quick open and close would otherwise leave two moves pulling the window in opposite
        // directions.
        Tween::Cancel(stats);
        Tween::MoveLocalY(stats, display ? -posTop : posTop, timeDisplay).setEase(Ease::OutBounce);
    }
}

void MenuPanel_TRIV_Multi::DisplayLeaderBoard(bool display) {
    // Filled once per panel, because the neighbours are random and would change on every opening.
    if (display && !leaderBoardFilled_) EditLeaderBoard();
    SetShown(leaderBoardWindows, display);
    // Written after the fill, which may have pointed playerData at the player's row, and on every
    // call, so a name changed since then shows up.
    SetText(playerData, StatsPlayer_TRIV::name_Player());
    if (GameObject* badge = newInfo.get(); badge && badge->activeSelf() && display) {
        // The first opening ends the novelty mark; its looping tweens are stopped before it is
        // hidden.
        Tween::Cancel(badge);
        badge->SetActive(false);
    }
}

void MenuPanel_TRIV_Multi::EditLeaderBoard() {
    // The player's place in the ranking, with made-up neighbours: those above rated at least as high,
    // those below at most as high (never under zero).
    leaderBoardFilled_ = true;
    if (leaderRows.empty()) return;
    const int rows = static_cast<int>(leaderRows.size());
    // The player sits below countPlayerBeforeAfter neighbours, or on the last row if the table is
    // too short for that.
    const int playerRow = std::min(countPlayerBeforeAfter, rows - 1);
    // Raised if needed so that the top row is not ranked below 1: rank 2 on row index 3 becomes 4,
    // and the rows start at 1.
    const int rank = std::max(static_cast<int>(StatsPlayer_TRIV::classementX()), playerRow + 1);
    const GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get();
    const int cote = gm ? gm->CurrentCote : PlayerPrefs::GetInt(GameManager_TRIV_Multi::kPlayerCote, 0);
    std::vector<int> cotes(static_cast<size_t>(rows), cote);
    // Both loops walk away from the player's row, each rating built on the one before it, which
    // keeps the column in descending order. From 120, draws of 15 and 30 give 135 and then 165
    // above.
    for (int i = playerRow - 1; i >= 0; --i)
        cotes[static_cast<size_t>(i)] = cotes[static_cast<size_t>(i) + 1] + Random::Range(0, 40);
    // From 20, a draw of 30 gives 0 below, and the rows after it stay at 0.
    for (int i = playerRow + 1; i < rows; ++i)
        cotes[static_cast<size_t>(i)] = std::max(0, cotes[static_cast<size_t>(i) - 1] - Random::Range(0, 40));
    for (int i = 0; i < rows; ++i) {
        const LeaderRow& row = leaderRows[static_cast<size_t>(i)];
        // Ranks run on without gaps from the player's own: rank 50 on row index 3 makes the first
        // row 47.
        SetText(row.rank, std::to_string(rank - playerRow + i));
        SetText(row.cote, std::to_string(cotes[static_cast<size_t>(i)]));
        if (i == playerRow) {
            // From here on playerData is this row's name label, so DisplayLeaderBoard and
            // valideNewName can refresh the name without drawing new neighbours.
            playerData = row.name;
            SetText(row.name, StatsPlayer_TRIV::name_Player());
        } else {
            SetText(row.name, FakeNameGenerator::GetFakeName());
        }
    }
}
