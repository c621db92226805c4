/*
 * Runs the title screen by copying figures from the game, level and statistics objects into its
 * texts, gauge and windows, and passes over scene references that are not set. Start puts the
 * windows in their resting state. InitProgress sets the gauge, SetProgressWorld stores a new total
 * and animates towards it, and ProgressText follows that animation until a full gauge makes
 * SetButtonWorld offer the next world. The drawer and the popups cancel the tween running on their
 * object before starting another, so a quick open and close does not leave two tweens pulling at
 * it.
 */
#include "run/MenuPanel_TRIV_V2.h"

#include <algorithm>
#include <cstdint>

#include "framework/UIController.h"
#include "framework/ValueConvertor.h"
#include "framework/VibrationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "questions/TraductionManager.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/RunAnalytics.h"
#include "run/StatsPlayer_TRIV.h"

namespace {
GameManager_TRIV_V2* Run() {
    return GameManager_TRIV_V2::instance.get();
}

void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}

// n x 100 / total with integer division; a zero total gives 0.
int64_t Share(int64_t n, int64_t total) {
    return total == 0 ? 0 : n * 100 / total;
}

// Shares are cut, not rounded: 7 of 9 gives "7  (77%)" and 2 of 9 gives "2  (22%)", so two parts
// of a whole can add up to 99.
std::string WithShare(int64_t n, int64_t total) {
    return std::to_string(n) + "  (" + std::to_string(Share(n, total)) + "%)";
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void MenuPanel_TRIV_V2::Start() {
    // With the hook unset the entry stays hidden.
    SetShown(ChestRoomButtonGO, canOpenChestRoom && canOpenChestRoom());
    // The height is read while the drawer is still at rest. DisplayStats moves it between this
    // value and its negative, for example 1200 and -1200, so a reading taken in mid-move would
    // spoil both ends.
    if (StatsOn)
        if (const GameObject* stats = statsScreen.get()) posTop = stats->transform.localPosition.y;
    if (LeaderBoardOn) {
        // This must come before the badge is set up: DisplayLeaderBoard cancels the badge's tweens
        // and hides it, which would remove a badge shown just before.
        DisplayLeaderBoard(false);
        if (GameObject* badge = newInfo.get()) {
            // The badge is shown on the first start only; the preference is written as soon as it
            // appears, even if the leaderboard is never opened.
            if (PlayerPrefs::GetInt(kNewLeaderBoard, 0) == 0) {
                badge->SetActive(true);
                PlayerPrefs::SetInt(kNewLeaderBoard, 1);
                Tween::RotateZ(badge, 15.0f + badge->transform.localRotation.z, 1.0f).setLoopPingPong();
                Tween::Scale(badge, badge->transform.localScale + Vector3{0.1f, 0.1f, 0.1f}, 0.5f)
                    .setLoopPingPong();
            } else {
                badge->SetActive(false);
            }
        }
    }
    ShowContentProblem();
    const GameManager_TRIV_V2* gm = Run();
    SetShown(debugObj, gm && gm->debug);
    // Popups are hidden by scale, not by deactivation, because OpenPopup only scales the window up
    // and never activates it.
    if (GameObject* w = windowsIDLEReward.get()) w->transform.localScale = Vector3::zero();
    if (GameObject* w = SettingsPopupGO.get()) w->transform.localScale = Vector3::zero();
}

void MenuPanel_TRIV_V2::ShowContentProblem() {
    Text* label = contentProblemText.get();
    QuestionManager_V2_TRIV* bank = QuestionManager_V2_TRIV::instance.get();
    // An empty reason means that questions can be asked. A missing bank also gives an empty
    // reason, so the panel is then hidden.
    const std::string reason = bank ? bank->UnplayableReason() : "";
    SetShown(contentProblem, !reason.empty());
    if (reason.empty()) return;
    // The player sees it in their language; the file and line are for whoever mends the content.
    std::string heading = kNoQuestionKey;
    if (TraductionManager* traduction = TraductionManager::Instance.get()) {
        // The key is itself a readable sentence and stays as the heading when there is no
        // translation.
        const std::string translated = traduction->GetTranslation(kNoQuestionKey);
        if (!translated.empty()) heading = translated;
    }
    // The log line uses the untranslated key, so it reads the same in each language.
    Log::Error(kNoQuestionKey + ": " + reason);
    if (label) label->text = heading + "\n" + reason;
}

void MenuPanel_TRIV_V2::Play() {
    VibrationManager::VibrateSuccess();
    if (GameManager_TRIV_V2* gm = Run()) gm->StartGame(false);
}

// ---------------------------------------------------------------- world progress

void MenuPanel_TRIV_V2::InitProgress(int _currentProgress, int _maxProgress) {
    currentProgress = _currentProgress;
    maxProgress = _maxProgress;
    const LevelManager* lvl = LevelManager::Instance.get();
    // The text names the world after the current level: level 3 shows "World 4". The sum is done
    // in 64 bits so that the largest int cannot overflow.
    SetText(worldText, "World " + std::to_string(int64_t(lvl ? lvl->CurrentLevelIndex : 1) + 1));
    // The shown count stays within the range: 12 of 10 reads "10 / 10" and a negative count reads
    // 0. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    SetText(fillAmountText, std::to_string(std::clamp(currentProgress, 0, std::max(maxProgress, 0))) + " / " +
                                std::to_string(maxProgress));
    // A maximum of zero or less shows a full gauge and avoids the division; a progress of 0 then
    // also reaches the maximum below and brings up the button.
    if (Image* fill = fillWorld.get())
        fill->fillAmount =
            maxProgress > 0 ? Mathf::Clamp01(static_cast<float>(currentProgress) / maxProgress) : 1.0f;
    if (currentProgress >= maxProgress) SetButtonWorld();
}

void MenuPanel_TRIV_V2::SetProgressWorld(int toGo) {
    // Once the gauge is full there is nothing to animate: the present amount is stored and toGo is
    // not used.
    if (currentProgress < maxProgress) {
        // -1 means that no tween was started. A running pair is cancelled so that two animations
        // do not write to the same gauge and text.
        if (id1 != -1) Tween::Cancel(id1);
        if (id2 != -1) Tween::Cancel(id2);
        Image* fill = fillWorld.get();
        const float max = static_cast<float>(std::max(maxProgress, 1));
        // Starting from the drawn fill lets an interrupted animation go on without a jump. From 4
        // to 7 out of 10, the fill runs from 0.4 to 0.7 while the text counts from 4 to 7.
        const float from = fill ? fill->fillAmount : static_cast<float>(currentProgress) / max;
        const float to = static_cast<float>(toGo) / max;
        // The tween keeps a handle, not a pointer, so an image destroyed in mid-animation is
        // simply skipped.
        Ref<Image> fillRef = fill;
        id1 = Tween::Value(gameObject(), from, to, timeProgress)
                  .setOnUpdate([fillRef](float v) {
                      if (Image* f = fillRef.get()) f->fillAmount = Mathf::Clamp01(v);
                  })
                  .id();
        id2 = Tween::Value(gameObject(), static_cast<float>(currentProgress), static_cast<float>(toGo),
                           timeProgress)
                  .setOnUpdate([this](float v) { ProgressText(v); })
                  .id();
        // The final total is stored at once, without waiting for the animation that shows it.
        PlayerPrefs::SetInt(PP_progress, toGo);
    } else {
        PlayerPrefs::SetInt(PP_progress, currentProgress);
    }
    PlayerPrefs::SetInt(PP_progress_ToADD, 0);
}

void MenuPanel_TRIV_V2::ProgressText(float value) {
    // The cast drops the fraction, so 9.9 of 10 still counts as 9 and the button waits for the
    // whole amount.
    const int v = static_cast<int>(value);
    SetText(fillAmountText, ValueConvertor::ConvertDoubleToString(v) + " / " +
                                ValueConvertor::ConvertDoubleToString(maxProgress));
    // During the animation currentProgress holds the amount on display, not the stored total.
    currentProgress = v;
    if (currentProgress >= maxProgress) {
        // Stops the count from inside its own update, so that further steps do not call
        // SetButtonWorld again. The gauge tween under id1 runs on to its end.
        if (id2 != -1) Tween::Cancel(id2);
        id2 = -1;
        SetButtonWorld();
    }
}

void MenuPanel_TRIV_V2::SetButtonWorld() {
    if (Button* b = worldButton.get()) {
        GameObject* g = b->gameObject();
        // A second call keeps one pulse around the resting size.
        if (!worldButtonShown_) worldButtonScale_ = g->transform.localScale;
        worldButtonShown_ = true;
        Tween::Cancel(g);
        // A cancelled pulse can leave the button at any size in its swing, so the resting size is
        // put back before the new pulse starts.
        g->transform.localScale = worldButtonScale_;
        g->SetActive(true);
        Tween::Scale(g, worldButtonScale_ + Vector3{0.05f, 0.05f, 0.05f}, 0.5f).setLoopPingPong();
    }
    if (Text* t = fillAmountText.get()) t->gameObject()->SetActive(false);
}

void MenuPanel_TRIV_V2::PassNextWorld() {
    Log::Error(kPassLog);
    // Cleared before the level manager loads the scene again, so the finished world's total is not
    // carried into the next one.
    PlayerPrefs::SetInt(PP_progress, 0);
    if (LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get()) lvl->PassNextWorld();
    const GameManager_TRIV_V2* gm = Run();
    const std::string version = gm ? gm->Version : std::string();
    RunAnalytics::Design("Version" + version + kPassNextWorldEvent);
    RunAnalytics::Progression(ProgressionStatus::Start, "Version " + version + ":Upgrade",
                              kPassNextWorldProgression, "", 1);
}

// ---------------------------------------------------------------- statistics and leaderboard

MenuPanel_TRIV_V2::StatsLines MenuPanel_TRIV_V2::ComputeStats() {
    const int64_t games = StatsPlayer_TRIV::game_Played();
    // Until a game has been played the lines are fixed zeros, whatever the other counters hold.
    if (games == 0) return {"0", "0  (0%)", "0  (0%)", "0  (0%)", "0", "0"};
    const int64_t wins = StatsPlayer_TRIV::win_Game();
    const int64_t right = StatsPlayer_TRIV::success_Question();
    const int64_t wrong = StatsPlayer_TRIV::fail_Question();
    // Wins are a share of games, while right and wrong answers are shares of all answers: 3 right
    // and 1 wrong give 75% and 25%. With no answers yet, Share returns 0.
    return {std::to_string(games),
            WithShare(wins, games),
            WithShare(right, right + wrong),
            WithShare(wrong, right + wrong),
            std::to_string(StatsPlayer_TRIV::money_Earn()),
            std::to_string(StatsPlayer_TRIV::Score())};
}

void MenuPanel_TRIV_V2::DisplayStats(bool display) {
    // The texts are filled on opening only, so the figures do not change while the drawer is open
    // or sliding away.
    if (display) {
        const StatsLines lines = ComputeStats();
        SetText(gameStartedText, lines.gameStarted);
        SetText(winGameText, lines.winGame);
        SetText(winQuestionText, lines.winQuestion);
        SetText(failQuestionText, lines.failQuestion);
        SetText(moneyEarnText, lines.moneyEarn);
        SetText(score, lines.score);
    }
    if (GameObject* stats = statsScreen.get()) {
        Tween::Cancel(stats);
        Tween::MoveLocalY(stats, display ? -posTop : posTop, timeDisplay).setEase(Ease::OutBounce);
    }
}

void MenuPanel_TRIV_V2::DisplayLeaderBoard(bool display) {
    SetShown(leaderBoardWindows, display);
    SetText(playerData, StatsPlayer_TRIV::name_Player());
    // The badge goes the first time the window is opened or closed while it shows; one cancel on
    // the object ends both its swing and its pulse.
    if (GameObject* badge = newInfo.get(); badge && badge->activeSelf()) {
        Tween::Cancel(badge);
        badge->SetActive(false);
    }
}

// ---------------------------------------------------------------- idle reward and popups

std::string MenuPanel_TRIV_V2::IdleAmountText() const {
    return ValueConvertor::ConvertDoubleToString(GetAmountIDLEReward ? GetAmountIDLEReward() : 0.0);
}

// Grows the window to full size with a slight overshoot. The vibration answers the tap even when
// no window is set.
void MenuPanel_TRIV_V2::OpenPopup(GameObject* window) {
    VibrationManager::VibrateLight();
    if (!window) return;
    Tween::Cancel(window);
    Tween::Scale(window, Vector3::one(), 0.25f).setEase(Ease::OutBack);
}

void MenuPanel_TRIV_V2::ClosePopup(GameObject* window) {
    if (!window) return;
    Tween::Cancel(window);
    Tween::Scale(window, Vector3::zero(), 0.15f);
}

void MenuPanel_TRIV_V2::DisplayIDLEReward(bool display) {
    // Cancelled on both paths: closing stops the refresh, and opening twice does not leave two
    // timers running.
    CancelInvoke("updateIdleRewardAmount");
    if (display) {
        InvokeRepeating("updateIdleRewardAmount", 0.0f, 1.0f, [this] { updateIdleRewardAmount(); });
        // The repeated refresh writes its text only after its short growth, so the amount is
        // filled in here to avoid showing an old one.
        SetText(amountGoldIdle, IdleAmountText());
        OpenPopup(windowsIDLEReward.get());
    } else {
        ClosePopup(windowsIDLEReward.get());
    }
    SetShown(goldChest, !display);
}

void MenuPanel_TRIV_V2::updateIdleRewardAmount() {
    Text* text = amountGoldIdle.get();
    if (!text) return;
    Ref<MenuPanel_TRIV_V2> self = this;
    GameObject* g = text->gameObject();
    Tween::Cancel(g);
    // The text swells, takes the new amount at its largest, then shrinks back. The handle to the
    // panel is checked on completion because the panel may be gone by then.
    Tween::Scale(g, Vector3{1.15f, 1.15f, 1.15f}, 0.1f).setOnComplete([self] {
        MenuPanel_TRIV_V2* menu = self.get();
        Text* t = menu ? menu->amountGoldIdle.get() : nullptr;
        if (!t) return;
        t->text = menu->IdleAmountText();
        Tween::Scale(t->gameObject(), Vector3::one(), 0.1f);
    });
}

void MenuPanel_TRIV_V2::CollectIDLEReward() {
    // The reward is collected before the window closes; false asks for the plain amount, not the
    // tripled one. Without a hook the window just closes.
    if (CollectIDLERewardHook) CollectIDLERewardHook(false);
    DisplayIDLEReward(false);
}

void MenuPanel_TRIV_V2::DisplaySettingsPopup(bool display) {
    if (display)
        OpenPopup(SettingsPopupGO.get());
    else
        ClosePopup(SettingsPopupGO.get());
}

void MenuPanel_TRIV_V2::DisplaySHOP(bool display) {
    if (UIController* ui = UIController::Instance.get())
        ui->ShowPanelInstantly(display ? UIPanelName::SHOP : UIPanelName::TITLE_SCREEN, true);
}

void MenuPanel_TRIV_V2::DisplayTuto(bool display) {
    SetShown(tutoUpgrade, display);
}
