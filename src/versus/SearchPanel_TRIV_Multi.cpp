/*
 * Runs the search screen as a small state machine around found_. OnEnable clears the flag, shows
 * the searching group and starts the half-second dots timer, while Update moves the marker around
 * the icon. FoundOpponent sets the flag, which halts the marker, stops the dots, makes up an
 * opponent and schedules StartGame. StartGame and Cancel both hand control to the versus game
 * manager, Cancel after dropping the pending start.
 */
#include "versus/SearchPanel_TRIV_Multi.h"

#include <algorithm>
#include <cmath>

#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "questions/TraductionManager.h"
#include "versus/FakeNameGenerator.h"
#include "versus/GameManager_TRIV_Multi.h"

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}
void SetAll(const std::vector<Ref<Text>>& labels, const std::string& s) {
    for (const Ref<Text>& r : labels)
        if (Text* t = r.get()) t->text = s;
}
}  // namespace

std::string SearchPanel_TRIV_Multi::SearchingLine() const {
    // The table holds the line on one row; in English it breaks after its first word.
    std::string line = kSearchingText;
    if (TraductionManager* tm = TraductionManager::Instance.get()) {
        const std::string translated = tm->GetTranslation(kSearchingKey);
        // Getting the key back counts as having no translation, so the default with its line break
        // stays.
        if (translated != kSearchingKey) line = translated;
    }
    return line + std::string(static_cast<size_t>(dots), '.');
}

void SearchPanel_TRIV_Multi::OnEnable() {
    found_ = false;
    SetShown(searchingGroup, true);
    SetShown(foundGroup, false);
    dots = 1;
    if (Text* t = searchingText.get()) t->text = SearchingLine();
    // The panel can be enabled again, and a leftover timer would step the dots twice per interval.
    CancelInvoke("StepDots");
    InvokeRepeating("StepDots", 0.5f, 0.5f, [this] { StepDots(); });
    if (const GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get()) {
        SetAll(listPlayerName, gm->PlayerName);
        SetAll(listPlayerCote, std::to_string(gm->CurrentCote));
    }
}

void SearchPanel_TRIV_Multi::OnDisable() {
    CancelInvoke("StepDots");
}

void SearchPanel_TRIV_Multi::StepDots() {
    // From the initial 1 the count runs 2, 3, 0, 1, so one step in four shows no dots.
    dots = (dots + 1) % 4;
    if (Text* t = searchingText.get()) t->text = SearchingLine();
}

void SearchPanel_TRIV_Multi::Update() {
    GameObject* marker = circlingMarker.get();
    const GameObject* icon = searchIcon.get();
    if (!marker || !icon || found_) return;
    angle_ += circleSpeed * Time::deltaTime;
    // The icon's local position is used as it is, so the marker circles the icon only if both have
    // the same parent space. At 4 radians a second a turn takes about 1.6 seconds.
    const Vector3 centre = icon->transform.localPosition;
    marker->transform.localPosition =
        centre + Vector3{std::cos(angle_) * circleRadius, std::sin(angle_) * circleRadius, 0};
}

void SearchPanel_TRIV_Multi::FoundOpponent() {
    found_ = true;
    CancelInvoke("StepDots");
    // Shrunk before the group is shown, so no card appears at full size ahead of its tween.
    for (const Ref<GameObject>& g : {playerCard, opponentCard, versusBadge})
        if (GameObject* o = g.get()) o->transform.localScale = Vector3::zero();
    SetShown(searchingGroup, false);
    SetShown(foundGroup, true);
    opponentName = FakeNameGenerator::GetFakeName();
    const GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get();
    const int cote = gm ? gm->CurrentCote : 0;
    // Clamped because a low rating could go negative: 100 with a draw of -250 gives -150, stored
    // as 0.
    opponentCote = std::max(0, cote + Random::Range(-kRatingSpread, kRatingSpread));
    SetAll(listOpponentName, opponentName);
    SetAll(listOpponentCote, std::to_string(opponentCote));
    Log::Error(kOpponentLog + opponentName + " " + std::to_string(opponentCote));

    // The player's card, the versus badge and the opponent's card grow in one after the other.
    const Ref<GameObject> badge = versusBadge;
    const Ref<GameObject> opponent = opponentCard;
    // The callbacks hold their own Refs and test them when they run, since a card may be gone by
    // then.
    const auto growOpponent = [opponent] {
        if (opponent) Tween::Scale(opponent.get(), Vector3::one(), 0.8f).setEase(Ease::OutBack);
    };
    // A missing badge or player card passes the turn on at once, so the cards after it still grow.
    const auto growBadge = [badge, growOpponent] {
        if (badge)
            Tween::Scale(badge.get(), Vector3::one(), 0.5f)
                .setEase(Ease::OutBack)
                .setOnComplete(growOpponent);
        else
            growOpponent();
    };
    if (GameObject* player = playerCard.get())
        Tween::Scale(player, Vector3::one(), 0.8f).setEase(Ease::OutBack).setOnComplete(growBadge);
    else
        growBadge();
    VibrationManager::VibrateMedium();
    // This delay runs beside the tweens, not after them; the full chain takes 0.8 + 0.5 + 0.8 =
    // 2.1 seconds.
    Invoke("StartGame", timerBeforeStartGame, [this] { StartGame(); });
}

void SearchPanel_TRIV_Multi::StartGame() {
    if (GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get()) gm->StartGame();
}

void SearchPanel_TRIV_Multi::Cancel() {
    // Must come off here, or a start already scheduled would still fire after the player has left.
    CancelInvoke("StartGame");
    if (GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get()) gm->CancelSeachOpponents();
}
