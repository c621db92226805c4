/*
 * Fills a quest card and starts its quest when tapped. InitializeDisplay stores the quest and its
 * state, sets the overlays and texts, and starts a timer that rewrites the countdown every second.
 * PlayQuest relies on those stored values, so the card must be initialized first.
 */
#include "progression/TriviaQuestDisplayer.h"

#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/TriviaQuest.h"
#include "progression/TriviaQuestManager.h"
#include "questions/TraductionManager.h"

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}
}  // namespace

void TriviaQuestDisplayer::InitializeDisplay(int questIndex, TriviaQuest* quest, TriviaQuestState s,
                                             bool isNew) {
    state = s;
    SetShown(PendingGO, s == TriviaQuestState::PENDING);
    // The new mark comes on top of the pending overlay, never alone. A FAILED quest shows none of
    // the three overlays.
    SetShown(NewGO, s == TriviaQuestState::PENDING && isNew);
    SetShown(SuccessGO, s == TriviaQuestState::SUCCESS);
    QuestIndex = questIndex;
    QuestToDisplay = quest;
    if (quest) {
        if (Text* t = DescriptionTextDisplayer.get()) {
            // The name in the player's language when the translation table has it.
            TraductionManager* traduction = TraductionManager::Instance.get();
            const std::string name =
                traduction ? traduction->GetTranslation(quest->QuestName) : std::string();
            // An empty translation counts as missing, so the raw quest name is shown.
            t->text = name.empty() ? quest->QuestName : name;
        }
        if (Image* i = QuestTypeImage.get()) i->sprite = quest->QuestImage;
    }
    // A card can be initialized again when the pair is redrawn; without the cancel, a second timer
    // would run beside the first.
    CancelInvoke("RemainingTime");
    InvokeRepeating("RemainingTime", 0.0f, 1.0f, [this] { WriteRemainingTime(); });
}

void TriviaQuestDisplayer::WriteRemainingTime() {
    if (!QuestToDisplay) {
        Log::Error(kNoQuest);
        return;
    }
    // The prefix in the player's language when the translation table has it.
    TraductionManager* traduction = TraductionManager::Instance.get();
    const std::string prefix =
        traduction ? traduction->GetTranslation(RemainingTimePrefix) : RemainingTimePrefix;
    if (Text* t = RemainingTimeDisplayer.get())
        t->text =
            (prefix.empty() ? RemainingTimePrefix : prefix) + " " + QuestToDisplay->RemainingTimeString();
}

void TriviaQuestDisplayer::PlayQuest() {
    TriviaQuest* quest = QuestToDisplay.get();
    // A won quest waits for tomorrow's pair.
    if (!quest || state == TriviaQuestState::SUCCESS) return;
    VibrationManager::VibrateSuccess();
    // The card number, 1 or 2, is recorded before the quest starts, because
    // TriviaQuestManager::SuccessQuest later uses it to choose which state to store. A FAILED
    // quest passes the test above and can be played again.
    if (TriviaQuestManager* m = TriviaQuestManager::Instance.get()) m->PlayedQuestIndex = QuestIndex;
    quest->PlayQuest();
}
