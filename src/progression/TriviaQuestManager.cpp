/*
 * Keeps two different quests for the day and hands them to the cards. LoadQuests either restores
 * the pair saved under today's day number or draws and saves a new one, and both paths end in
 * Show. When a quest is won, SuccessQuest stores that under the card last played, so a later load
 * on the same day restores it as won.
 */
#include "progression/TriviaQuestManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "progression/TriviaQuest.h"
#include "progression/TriviaQuestDisplayer.h"

void TriviaQuestManager::Awake() {
    Instance = this;
}

void TriviaQuestManager::Start() {
    LoadQuests();
}

void TriviaQuestManager::OnDestroy() {
    // A newer manager may already have taken over Instance, and its reference must not be cleared.
    if (Instance.get() == this) Instance = {};
}

void TriviaQuestManager::LoadQuests() {
    const int n = static_cast<int>(AvailableQuests.size());
    // With a single quest the redraw loop below would never find a second index and would not end.
    if (n < 2) {
        Log::Error("A quest pair needs at least two quests");
        return;
    }
    const int today = WallClock::Now().dayOfYear;
    if (PlayerPrefs::GetInt(Key_DayOfYearQuests, -1) == today) {
        const int i = PlayerPrefs::GetInt(Key_QuestIndex1, 0);
        const int j = PlayerPrefs::GetInt(Key_QuestIndex2, 1);
        // An index past a shortened list is drawn afresh rather than read out of bounds.
        if (i >= 0 && i < n && j >= 0 && j < n && i != j) {
            Show(0, i, static_cast<TriviaQuestState>(PlayerPrefs::GetInt(Key_QuestState1, 0)));
            Show(1, j, static_cast<TriviaQuestState>(PlayerPrefs::GetInt(Key_QuestState2, 0)));
            return;
        }
    }
    const int i = Random::Range(0, n);
    int j = Random::Range(0, n);
    while (j == i) j = Random::Range(0, n);
    Show(0, i, TriviaQuestState::PENDING);
    Show(1, j, TriviaQuestState::PENDING);
    PlayerPrefs::SetInt(Key_DayOfYearQuests, today);
    PlayerPrefs::SetInt(Key_QuestIndex1, i);
    PlayerPrefs::SetInt(Key_QuestIndex2, j);
    PlayerPrefs::SetInt(Key_QuestState1, 0);
    PlayerPrefs::SetInt(Key_QuestState2, 0);
    PlayerPrefs::Save();
}

void TriviaQuestManager::Show(int card, int index, TriviaQuestState state) {
    // The state may come from a stored integer, so an unknown value such as 7 falls back to
    // PENDING.
    if (state != TriviaQuestState::SUCCESS && state != TriviaQuestState::FAILED)
        state = TriviaQuestState::PENDING;
    questIndex[card] = index;
    questState[card] = state;
    // The index is not checked here; LoadQuests passes only indices below the list size.
    TriviaQuest* quest = AvailableQuests[static_cast<size_t>(index)].get();
    // Cards count from 0 here but from 1 in QuestIndex and PlayedQuestIndex.
    if (card < static_cast<int>(QuestDisplayers.size()))
        if (TriviaQuestDisplayer* d = QuestDisplayers[static_cast<size_t>(card)].get())
            d->InitializeDisplay(card + 1, quest, state, quest ? quest->isNew : false);
}

void TriviaQuestManager::ResetQuestTime() {
    // A stored day two back cannot match today, so LoadQuests draws a new pair: on day 200 it
    // stores 198.
    PlayerPrefs::SetInt(Key_DayOfYearQuests, WallClock::Now().dayOfYear - 2);
    LoadQuests();
}

void TriviaQuestManager::SuccessQuest() {
    TriviaQuestManager* m = Instance.get();
    const int played = m ? m->PlayedQuestIndex : 0;
    Log::Error(kSuccessLog + std::to_string(played));
    if (played == 1)
        PlayerPrefs::SetInt(Key_QuestState1, 1);
    else if (played == 2)
        PlayerPrefs::SetInt(Key_QuestState2, 1);
    else
        return;
    PlayerPrefs::Save();
    // Card numbers start at 1 and the array at 0, so played 2 updates questState[1]. The card on
    // screen is not redrawn here.
    if (m) m->questState[played - 1] = TriviaQuestState::SUCCESS;
}
