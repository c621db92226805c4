/*
 * Checks how owned item counts, kept in PlayerPrefs under each kind's name, reach the items
 * manager and an item slot. The fixture builds a manager over a list of item components and a slot
 * with its button, icon and count text. Counts have to be stored before the manager's first step,
 * since the tests read its list of owned items right after it. Using an item through the slot
 * lowers the stored count and acts on the running crowd.
 */
#include "ProgressionWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CaseItem_TRIV_V2.h"
#include "progression/FiftyFifty_Items.h"
#include "progression/ItemsManager_TRIV_V2.h"
#include "progression/MoreCharacters_Items.h"
#include "progression/PassQuestion_Items.h"

namespace {

using Kind = Items::typeItem;

class ItemsWorld : public ProgressionWorld {
public:
    ItemsManager_TRIV_V2* MakeManager(bool duplicate = false) {
        GameObject* kinds = NewGameObject("Kinds");
        more = kinds->AddComponent<MoreCharacters_Items>();
        // Five characters per use is the number the spawn test relies on: 4 + 5 = 9.
        more->characterToADD = 5;
        std::vector<Ref<Items>> list{more, kinds->AddComponent<FiftyFifty_Items>(),
                                     kinds->AddComponent<PassQuestion_Items>()};
        if (duplicate) list.emplace_back(kinds->AddComponent<MoreCharacters_Items>());
        GameObject* g = NewGameObject("Items");
        // The object stays inactive while the list is filled, so the manager's start-up code runs
        // only on activation, with the list complete.
        g->SetActive(false);
        auto* m = g->AddComponent<ItemsManager_TRIV_V2>();
        m->listItemsAvailables = list;
        g->SetActive(true);
        return m;
    }
    CaseItem_TRIV_V2* MakeSlot() {
        GameObject* g = NewGameObject("Slot");
        auto* c = g->AddComponent<CaseItem_TRIV_V2>();
        c->button = g->AddComponent<Button>();
        c->imageItem = NewGameObject("Icon", &g->transform)->AddComponent<Image>();
        c->countItemText = NewGameObject("Count", &g->transform)->AddComponent<Text>();
        return c;
    }
    MoreCharacters_Items* more = nullptr;
};

TEST_F(ItemsWorld, OnlyOwnedKindsReachTheDrawerAndADuplicateKindIsSkipped) {
    PlayerPrefs::SetInt("moreCharacters", 2);
    PlayerPrefs::SetInt("passQuestion", 0);
    ItemsManager_TRIV_V2* m = MakeManager(true);
    Step();
    EXPECT_EQ(CountErrorsStartingWith(ItemsManager_TRIV_V2::kDuplicate + "moreCharacters"), 1);
    // Of the three kinds only moreCharacters has a count above zero: passQuestion is stored as 0
    // and fiftyFifty is not stored at all. The second moreCharacters component logs one error and
    // adds no entry.
    ASSERT_EQ(m->itemPlayerHave.size(), 1u);
    EXPECT_EQ(m->itemPlayerHave[0].first.get(), more);
    EXPECT_EQ(m->itemPlayerHave[0].second, 2);
}

TEST_F(ItemsWorld, UsingAMoreCharactersItemSpawnsItsCharactersUntilTheSlotIsEmpty) {
    Build(4);
    PlayerPrefs::SetInt("moreCharacters", 2);
    MakeManager();
    CaseItem_TRIV_V2* slot = MakeSlot();
    Step();
    slot->InitCaseItem(more, 2, false);
    EXPECT_EQ(slot->countItemText->text, "2");
    EXPECT_TRUE(slot->button->interactable);
    slot->ActivateItem();
    // Gives the new characters time to appear before the crowd is counted.
    RunFor(1.0f);
    EXPECT_EQ(LivingCharacters(), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("moreCharacters", -1), 1);
    EXPECT_TRUE(Log::Contains(Items::kActivate + "moreCharacters"));
    slot->ActivateItem();
    EXPECT_EQ(PlayerPrefs::GetInt("moreCharacters", -1), 0);
    EXPECT_FALSE(slot->button->interactable) << "the last item used: an empty slot";
    EXPECT_FALSE(slot->countItemText->gameObject()->activeSelf());
    // Without this refusal the stored count would fall to -1.
    slot->ActivateItem();  // an empty slot does nothing
    EXPECT_EQ(PlayerPrefs::GetInt("moreCharacters", -1), 0);
}

TEST_F(ItemsWorld, TheDevelopmentCommandsAddAndCleanCounts) {
    ItemsManager_TRIV_V2::AdditemEditor(Kind::fiftyFifty, 3);
    EXPECT_TRUE(Log::Contains("Add : fiftyFifty  // Current count : 3"));
    // Adding the largest int to the 3 already held would overflow, so the sum must stop at the
    // maximum.
    ItemsManager_TRIV_V2::AdditemEditor(Kind::fiftyFifty, std::numeric_limits<int>::max());
    EXPECT_EQ(ItemsManager_TRIV_V2::Count(Kind::fiftyFifty), std::numeric_limits<int>::max()) << "saturates";
    ItemsManager_TRIV_V2::CleanDataItems();
    EXPECT_EQ(ItemsManager_TRIV_V2::Count(Kind::fiftyFifty), 0);
    EXPECT_TRUE(Log::Contains(ItemsManager_TRIV_V2::kCleaned));
    Kind k;
    EXPECT_TRUE(ItemsManager_TRIV_V2::ParseKind("passQuestion", k));
    EXPECT_EQ(k, Kind::passQuestion);
    // An unknown name is reported by the return value, so k should be read only after a true
    // result.
    EXPECT_FALSE(ItemsManager_TRIV_V2::ParseKind("jetpack", k));
}

}  // namespace
