/*
 * Restores a player's balance and items from the cloud before it lets anything be written there.
 * Start logs in; success schedules InvokeFetchSave, which requests the saves, and the one with the
 * matching name goes through LoadRemoteSave to LoadSave. Scene changes, pausing and quitting call
 * Save, which does nothing until the switch is on, the login succeeded, the fetch was issued and
 * no load is under way. The service answers through callbacks, so these flags carry the order of
 * the steps.
 */
#include "services/GameCenterRemoteSave.h"

#include "economy/CurrencyManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"

namespace {
const std::string kPrefix = "Game Center Remote Save : ";
const std::string kLoadPrefix = "Game Center Save : Load Save : ";

// Without the shop's hook the list is empty: no item is saved, and none in a payload can be
// matched.
std::vector<std::string> Items() {
    return GameCenterRemoteSave::ShopItems ? GameCenterRemoteSave::ShopItems() : std::vector<std::string>{};
}
}  // namespace

void GameCenterRemoteSave::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    hasRemoteSaveActivated = PlayerPrefs::GetInt(kActivatedKey, 0) == 1;
    DontDestroyOnLoad(gameObject());
}

void GameCenterRemoteSave::Start() {
    loginSuccessful = false;
    // The desktop's cloud save (a folder of the data folder) logs in like the OS service would.
    AuthenticateUser();
}

void GameCenterRemoteSave::Update() {
    // A new level scene: what the last one changed goes to the cloud.
    const Engine* engine = Engine::Current();
    if (!engine) return;
    // The count starts at -1, so the first Update only records it; a later change, say from 1 to
    // 2, triggers one save.
    if (sceneLoads_ >= 0 && engine->sceneLoadCount() != sceneLoads_) Save();
    sceneLoads_ = engine->sceneLoadCount();
}

void GameCenterRemoteSave::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameCenterRemoteSave::OnApplicationQuit() {
    Save();
}

// Only flips and stores the switch. InvokeFetchSave and Save read it when they next run.
void GameCenterRemoteSave::SwitchRemoteSave() {
    hasRemoteSaveActivated = !hasRemoteSaveActivated;
    PlayerPrefs::SetInt(kActivatedKey, hasRemoteSaveActivated ? 1 : 0);
}

void GameCenterRemoteSave::AuthenticateUser() {
    // Callbacks hold a Ref and check it, because an answer may come after the component is
    // destroyed.
    const Ref<GameCenterRemoteSave> self = this;
    Services::CloudSave().Authenticate([self](bool success) {
        GameCenterRemoteSave* me = self.get();
        if (!me) return;
        if (!success) {
            Log::Error(kPrefix + "Login to Game Center Failed");
            return;
        }
        me->loginSuccessful = true;
        Log::Error(kPrefix + "Login to Game Center Succeed");
        Services::CloudSave().InitSavedGames(
            [](const std::vector<SavedGame>& conflicts) {
                // Conflicts are only reported here; nothing chooses between the saves.
                if (conflicts.empty()) {
                    Log::Error(kPrefix + "No conflict detected");
                    return;
                }
                std::string list;
                for (const SavedGame& s : conflicts) list += (list.empty() ? "" : ", ") + s.name;
                Log::Error(kPrefix + "Conflicts detected during init of cloud save : " + list);
            },
            [](const SavedGame&) { Log::Error(kPrefix + "Conflicted Save changed"); });
        me->Invoke("InvokeFetchSave", kFetchDelay, [self] {
            if (self) self->InvokeFetchSave();
        });
    });
}

void GameCenterRemoteSave::InvokeFetchSave() {
    // Allows one fetch per instance, so a later cloud balance can't replace what the player has
    // earned since.
    if (!hasRemoteSaveActivated || !loginSuccessful || saveFetched) return;
    FetchSaves();
    saveFetched = true;
}

void GameCenterRemoteSave::FetchSaves() {
    // Raised before the request, so no Save gets through between asking for the saves and applying
    // them.
    loadingInProgress = true;
    const Ref<GameCenterRemoteSave> self = this;
    Services::CloudSave().FetchSavedGames([self](const std::vector<SavedGame>& saves) {
        GameCenterRemoteSave* me = self.get();
        if (!me) return;
        Log::Error(kPrefix + "Fetch save succeed");
        me->saveFetchSucceed = true;
        if (saves.empty())
            Log::Error(kPrefix + "No save found");
        else
            Log::Error(kPrefix + std::to_string(saves.size()) + " Saves found");
        for (const SavedGame& save : saves) {
            Log::Error(kPrefix + "Save with name " + save.name);
            // Saves under another name are deleted from the cloud, so changing saveName discards
            // what was stored under the old one.
            if (save.name == me->saveName) {
                Log::Error(kPrefix + "Loading save " + save.name);
                me->LoadRemoteSave(save);
            } else {
                Log::Error(kPrefix + "Deleting save " + save.name);
                Services::CloudSave().Delete(save.name, [](bool) {});
            }
        }
        // A load still on its way keeps saving off: a save now would write the old local state over it.
        if (me->pendingLoads_ == 0) me->loadingInProgress = false;
    });
}

void GameCenterRemoteSave::LoadRemoteSave(const SavedGameDataGameCenter& save) {
    // Counted before the request, so a callback that runs at once finds its own load in the count.
    ++pendingLoads_;
    const Ref<GameCenterRemoteSave> self = this;
    Services::CloudSave().Load(save, [self](std::optional<SaveBytes> bytes) {
        GameCenterRemoteSave* me = self.get();
        if (!me) return;
        if (bytes)
            me->LoadSave(*bytes);
        else
            Log::Error(kPrefix + "Load save failed");
        // Runs for a failed load as well; otherwise loadingInProgress would stay set and block
        // every later save.
        me->EndLoad();
    });
}

// Lowers the flag only when the last pending load ends, and never counts below zero.
void GameCenterRemoteSave::EndLoad() {
    if (pendingLoads_ > 0) --pendingLoads_;
    if (pendingLoads_ == 0) loadingInProgress = false;
}

int32_t GameCenterRemoteSave::CurrentDiamonds() {
    // The live holder comes first; the stored amount serves when there is none.
    if (const CurrencyManager* diamonds = CurrencyManager::Instance.get()) return diamonds->totalCurrency;
    return PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey, 0);
}

// Reads the balance, then the items. For example, bytes 44, 1, 0, 0, 3 mean 44 + 256 = 300
// diamonds and the item at position 3. With 120 diamonds held, 180 are added.
void GameCenterRemoteSave::LoadSave(const SaveBytes& bytes) {
    if (bytes.size() < 4) {
        Log::Error(kLoadPrefix + "payload too short (" + std::to_string(bytes.size()) +
                   " bytes), nothing applied");
        return;
    }
    // Each byte is widened to unsigned before its shift, so a high top byte doesn't run into a
    // sign bit; the cast below restores negative balances.
    const uint32_t raw = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    const int32_t balance = static_cast<int32_t>(raw);
    const int32_t current = CurrentDiamonds();
    Log::Error(kLoadPrefix + "Current diamond = " + std::to_string(current) +
               " new diamond = " + std::to_string(balance));
    if (CurrencyManager* diamonds = CurrencyManager::Instance.get()) {
        // The balance is changed by the difference, through the holder's own add and remove calls;
        // equal balances call neither.
        const int64_t difference = static_cast<int64_t>(balance) - current;
        if (difference > 0)
            diamonds->AddCurrency(static_cast<int>(difference));
        else if (difference < 0)
            diamonds->RemoveCurrency(static_cast<int>(-difference));
    } else {
        Log::Error(kLoadPrefix + "no diamond holder, the balance is left as it is");
    }
    const std::vector<std::string> items = Items();
    for (size_t i = 4; i < bytes.size(); ++i) {
        const size_t position = bytes[i];
        // An unknown position is skipped and the remaining items are still applied.
        if (position >= items.size()) {
            Log::Error(kLoadPrefix + "no shop item at position " + std::to_string(position));
            continue;
        }
        const std::string& name = items[position];
        Log::Error(kLoadPrefix + "Unlocking " + name);
        // Items with a non-zero key are left alone, so loading the same payload twice unlocks
        // nothing again.
        if (PlayerPrefs::GetInt(kItemKeyPrefix + name, 0) != 0) continue;
        if (UnlockShopItem)
            UnlockShopItem(name);
        else
            PlayerPrefs::SetInt(kItemKeyPrefix + name, 1);
    }
}

// Writes the layout that LoadSave reads. Items are stored by list position, so inserting or
// reordering shop items changes what an existing save unlocks; new ones belong at the end.
SaveBytes GameCenterRemoteSave::FetchToSaveData() const {
    const uint32_t balance = static_cast<uint32_t>(CurrentDiamonds());
    SaveBytes bytes = {static_cast<uint8_t>(balance & 0xFF), static_cast<uint8_t>((balance >> 8) & 0xFF),
                       static_cast<uint8_t>((balance >> 16) & 0xFF),
                       static_cast<uint8_t>((balance >> 24) & 0xFF)};
    const std::vector<std::string> items = Items();
    // One byte a position: the format holds the first 256 items.
    for (size_t i = 0; i < items.size() && i < 256; ++i) {
        // Only a stored value of exactly 1 counts as unlocked.
        if (PlayerPrefs::GetInt(kItemKeyPrefix + items[i], 0) != 1) continue;
        Log::Error(kPrefix + "Fetch data to save : saving item " + items[i]);
        bytes.push_back(static_cast<uint8_t>(i));
    }
    return bytes;
}

void GameCenterRemoteSave::DebugFetchToSaveData() const {
    for (const uint8_t b : FetchToSaveData()) Log::Error(std::to_string(b));
}

void GameCenterRemoteSave::Save() {
    if (!hasRemoteSaveActivated || !loginSuccessful || !saveFetched || loadingInProgress) return;
    Log::Error(kPrefix + "Saving process started");
    // The payload is taken now, so changes made while the deletion is under way wait for the next
    // save.
    const SaveBytes payload = FetchToSaveData();
    Log::Error(kPrefix + "Deleting last save");
    // Name and payload are captured by value, so the callbacks don't need this component to be
    // alive.
    const std::string name = saveName;
    // The new save is written only from the deletion's success callback, which keeps the two
    // requests in order.
    Services::CloudSave().Delete(name, [name, payload](bool ok) {
        if (!ok) {
            Log::Error(kPrefix + "Error while deleting save game : False");
            return;
        }
        Log::Error(kPrefix + "Real Saving process started");
        Services::CloudSave().Save(name, payload, [](std::optional<SavedGame> saved) {
            Log::Error(kPrefix + (saved ? "Save succeed" : "Save Failed"));
        });
    });
}
