/*
 * Handles the row of traps under one question. InitPlatform rewinds the counters, InitTrapsAnswer
 * spreads the answers and picks the right trap, and DisplayAnswer reveals the texts one at a time.
 * OpenOneTrap may rule out wrong traps as hints before OpenTraps opens all the wrong ones and
 * judges whether the crowd was perfect. Both add to listOpenTraps, which ClosedTrap empties again;
 * when the last entry goes, the characters are brought back and the hints are reset.
 */
#include "run/PlatformScript_TRIV_V2.h"

#include <algorithm>

#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "progression/JokerHintTrapManager.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/RunAnalytics.h"

namespace {
void ShowAnswerText(BehaviourTrap_TRIV_V2* trap, bool shown) {
    if (TextMesh* text = trap->TextAnswer.get()) text->gameObject()->SetActive(shown);
}
}  // namespace

void PlatformScript_TRIV_V2::Awake() {
    restLocalPosition = transform().localPosition;
}

void PlatformScript_TRIV_V2::InitPlatform() {
    // currentTrapIndex is the next text to reveal and indexCurrentTrap the next trap to take a
    // character from; the two walks are independent.
    currentTrapIndex = 0;
    indexCurrentTrap = 0;
    for (const auto& r : listTrap)
        if (BehaviourTrap_TRIV_V2* trap = r.get()) ShowAnswerText(trap, false);
}

bool PlatformScript_TRIV_V2::CheckAnswerCount(int count) const {
    return static_cast<int>(listTrap.size()) == count;
}

void PlatformScript_TRIV_V2::InitTrapsAnswer(const std::string& goodAnswer,
                                             const std::vector<std::string>& alternateAsnwers) {
    const int n = static_cast<int>(listTrap.size());
    indexGoodAnswer = Random::Range(0, n);
    // Working on a copy without the empty texts leaves the caller's list as it was and keeps a
    // blank from being drawn while real answers remain.
    std::vector<std::string> pool;
    for (const std::string& a : alternateAsnwers)
        if (!a.empty()) pool.push_back(a);
    for (int i = 0; i < n; ++i) {
        BehaviourTrap_TRIV_V2* trap = listTrap[static_cast<size_t>(i)].get();
        if (!trap) continue;
        if (i == indexGoodAnswer) {
            trap->SetAnswer(goodAnswer);
        } else if (!pool.empty()) {
            const int pick = Random::Range(0, static_cast<int>(pool.size()));
            trap->SetAnswer(pool[static_cast<size_t>(pick)]);
            // A drawn answer leaves the pool, so no entry is used twice. With 4 traps and 2
            // alternatives, two wrong traps get a text and the third is left blank.
            pool.erase(pool.begin() + pick);
        } else {
            trap->SetAnswer("");
        }
    }
}

bool PlatformScript_TRIV_V2::DisplayAnswer() {
    VibrationManager::VibrateMedium();
    const int n = static_cast<int>(listTrap.size());
    if (currentTrapIndex >= 0 && currentTrapIndex < n)
        if (BehaviourTrap_TRIV_V2* trap = listTrap[static_cast<size_t>(currentTrapIndex)].get())
            ShowAnswerText(trap, true);
    ++currentTrapIndex;
    // Tells the caller whether texts remain: with 3 traps the calls return true, true, then false.
    // A call past the end reveals nothing and still returns false.
    return currentTrapIndex < n;
}

// Takes one character per call, going round the traps and resuming after the last one used, so
// they empty evenly. With 2, 0 and 1 characters, the calls take from traps 0, 2 and 0, then return
// null.
CharactereScript_TRIV_V2* PlatformScript_TRIV_V2::GetPlayer() {
    checkPlatform = 0;
    const int n = static_cast<int>(listTrap.size());
    if (n == 0) return nullptr;
    CharactereScript_TRIV_V2* taken = nullptr;
    while (!taken && checkPlatform < n) {
        // The index is kept between calls, so it is brought back in if the list no longer reaches
        // that far.
        if (indexCurrentTrap < 0 || indexCurrentTrap >= n) indexCurrentTrap = 0;
        BehaviourTrap_TRIV_V2* trap = listTrap[static_cast<size_t>(indexCurrentTrap)].get();
        // Handles of destroyed characters are dropped first, so that front() is a live one and a
        // trap holding only dead handles counts as empty.
        if (trap) std::erase_if(trap->listPlayerOnTrap, [](const auto& r) { return !r; });
        if (trap && !trap->listPlayerOnTrap.empty()) {
            taken = trap->listPlayerOnTrap.front().get();
            trap->RemovePlayer(taken);
        } else {
            // Counts the traps found empty in this call; after n of them each trap has been tried
            // and the loop ends with null.
            ++checkPlatform;
        }
        indexCurrentTrap = (indexCurrentTrap + 1) % n;
    }
    return taken;
}

bool PlatformScript_TRIV_V2::OpenTraps() {
    _perfect = false;
    const int n = static_cast<int>(listTrap.size());
    BehaviourTrap_TRIV_V2* right = (indexGoodAnswer >= 0 && indexGoodAnswer < n)
                                       ? listTrap[static_cast<size_t>(indexGoodAnswer)].get()
                                       : nullptr;
    // The crowd is counted before any trap opens, while the lists still show where the characters
    // chose to stand. Dead handles are not counted.
    int onAll = 0;
    for (const auto& r : listTrap)
        if (const BehaviourTrap_TRIV_V2* trap = r.get())
            for (const auto& c : trap->listPlayerOnTrap)
                if (c) ++onAll;
    int onRight = 0;
    if (right)
        for (const auto& c : right->listPlayerOnTrap)
            if (c) ++onRight;
    // Characters still in the spawn zone do not spoil a perfect but do count towards the crowd: 1
    // on the right trap and 1 waiting is perfect, while 4 on the right trap and 1 on a wrong one
    // is not.
    int inSpawnZone = 0;
    if (const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get())
        for (const auto& c : gm->listCharacters)
            if (c) ++inSpawnZone;
    // A crowd of one can never be perfect.
    if (onRight > 0 && onRight == onAll && onRight + inSpawnZone > 1) Perfect(onRight);
    for (int i = 0; i < n; ++i) {
        if (i == indexGoodAnswer) continue;
        BehaviourTrap_TRIV_V2* trap = listTrap[static_cast<size_t>(i)].get();
        if (!trap) continue;
        trap->OpenTrap();
        // A trap already ruled out by a hint is opened and added again, which gives it the second
        // entry that ClosedTrap removes.
        listOpenTraps.emplace_back(trap);
    }
    return _perfect;
}

bool PlatformScript_TRIV_V2::OpenOneTrap() {
    const int n = static_cast<int>(listTrap.size());
    // One trap must stay for the right answer: with 3 traps, two hints are allowed and a third is
    // refused. An empty row also stops here, before the random draw.
    if (static_cast<int>(listOpenTraps.size()) >= n - 1) {
        Log::Error(kNoRemainingTrap);
        return false;
    }
    const auto isOpen = [this](const BehaviourTrap_TRIV_V2* t) {
        return std::any_of(listOpenTraps.begin(), listOpenTraps.end(),
                           [t](const auto& r) { return r.get() == t; });
    };
    int position = Random::Range(0, n);
    // The walk starts at a random trap and goes round once, so it finds a usable trap if there is
    // one and cannot loop for ever.
    for (int step = 0; step < n; ++step, position = (position + 1) % n) {
        BehaviourTrap_TRIV_V2* trap = listTrap[static_cast<size_t>(position)].get();
        if (!trap || position == indexGoodAnswer || isOpen(trap)) continue;
        trap->DisableTrap();
        if (JokerHintTrapManager* marks = JokerHintTrapManager::Instance.get()) marks->ShowHintTrap(n, position);
        listOpenTraps.emplace_back(trap);
        return true;
    }
    Log::Error(kNoRemainingTrap);
    return false;
}

void PlatformScript_TRIV_V2::ResetHintDisabledTraps() {
    listOpenTraps.clear();
    for (const auto& r : listTrap)
        if (BehaviourTrap_TRIV_V2* trap = r.get()) trap->DisabledByHint = false;
}

void PlatformScript_TRIV_V2::ClosedTrap(BehaviourTrap_TRIV_V2* trap) {
    // A trap stands in the list at most twice: hinted, then opened.
    int removed = 0;
    // Both entries of a hinted trap must go at once; one left behind would keep the list from
    // emptying, and the characters would not be brought back.
    for (int pass = 0; pass < 2; ++pass) {
        const auto it = std::find_if(listOpenTraps.begin(), listOpenTraps.end(),
                                     [trap](const auto& r) { return r.get() == trap; });
        if (it == listOpenTraps.end()) break;
        listOpenTraps.erase(it);
        ++removed;
    }
    // A trap that was never opened in this question starts no return.
    if (removed == 0 || !listOpenTraps.empty()) return;
    // Reached when the last open trap closes. With two wrong traps open, the first to close
    // returns above and the second starts the return.
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->BringBackCharactersOneOneEnd();
    if (JokerHintTrapManager* marks = JokerHintTrapManager::Instance.get()) marks->HideAllHintTraps(false);
    // The list is already empty here; the call matters for the DisabledByHint marks, which must
    // not carry over to the next question.
    ResetHintDisabledTraps();
}

void PlatformScript_TRIV_V2::ClearTrap() {
    for (const auto& r : listTrap)
        if (BehaviourTrap_TRIV_V2* trap = r.get()) trap->EmptyPlayerList();
}

void PlatformScript_TRIV_V2::Perfect(int nbOfRemaining) {
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const std::string version = gm ? gm->Version : std::string();
    // The event carries the stored question number, while the HUD below is given the count within
    // the level.
    RunAnalytics::Pair(version, ":Perfect:Q_" + std::to_string(PlayerPrefs::GetInt(kIndexQuestion, 0)));
    LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
    if (!(gm && gm->debug))
        if (HUDManager_TRIV* hud = HUDManager_TRIV::instance.get())
            hud->SetPerfect(lvl ? lvl->currentGameQuestionIndex : 0);
    const int n = static_cast<int>(listTrap.size());
    // The particles need a position, so they are skipped when the right trap is out of range or
    // gone; the rest of the reward still goes ahead.
    if (indexGoodAnswer >= 0 && indexGoodAnswer < n)
        if (BehaviourTrap_TRIV_V2* right = listTrap[static_cast<size_t>(indexGoodAnswer)].get())
            if (FeedBackManager_SW* fb = FeedBackManager_SW::instance.get())
                fb->Perfectparticules(right->transform().position(), n, nbOfRemaining);
    VibrationManager::VibrateSuccess();
    if (gm) {
        // The amount passed is the number of characters on the right trap, so a larger crowd gives
        // a larger figure.
        gm->AddTMPMoney(nbOfRemaining, true, false);
        ++gm->countPerfect;
    }
    // OpenTraps clears this flag at its start and returns it at its end, which is how the result
    // reaches its caller.
    _perfect = true;
}
