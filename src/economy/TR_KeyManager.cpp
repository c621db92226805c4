/*
 * Keeps the key count twice: live in _currentKeyNumber and stored in PlayerPrefs. AddKey and
 * UseKey change the live count, refresh the displays and then store it. The static functions serve
 * callers that may run without a manager; they pass the change to the live one when it exists and
 * otherwise edit the store. Opening and closing the room are scene loads.
 */
#include "economy/TR_KeyManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progression/RewardSeams.h"

namespace {
// The treasure room is its own scene; leaving it loads the game scene again.
constexpr const char* kTreasureScene = "treasure";
constexpr const char* kGameScene = "game";
}  // namespace

void TR_KeyManager::Awake() {
    if (!Instance) Instance = Ref<TR_KeyManager>(this);
    // Level rewards of keys come here; the level end saves them with the rest of its payout.
    RewardSeams::payKeys = [](int count) {
        // The callback captures nothing and looks Instance up on each call, so it still works
        // after this component is gone, then with 3 as the maximum.
        const TR_KeyManager* keys = Instance.get();
        AddStoredKeys(count, keys ? keys->MaxKeyNumber() : 3, false);
    };
    _currentKeyNumber = StoredKeys();
}

void TR_KeyManager::Start() {
    // Read again so that a change to the store between Awake and Start is not lost.
    _currentKeyNumber = StoredKeys();
    Refresh();
}

void TR_KeyManager::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

int TR_KeyManager::StoredKeys() {
    return std::max(0, PlayerPrefs::GetInt(CURRENT_TREASURE_KEY_NUMBER_KEY, 0));
}

void TR_KeyManager::AddStoredKeys(int keysToAdd, int maxKeys, bool flush) {
    // A live manager must take the change itself: if only the store were edited, its next Store
    // would overwrite the new value with its old count. On this path _maxKeyNumber is the cap and
    // maxKeys is ignored.
    if (TR_KeyManager* keys = Instance.get()) {
        keys->AddKey(keysToAdd, flush);
        return;
    }
    const int count = StoredKeys();
    if (count >= maxKeys) {
        Log::Error(kAddAtMaxError);
        return;
    }
    // With 2 stored, 2 added and a maximum of 3, the result is 3. A negative amount adds nothing.
    PlayerPrefs::SetInt(CURRENT_TREASURE_KEY_NUMBER_KEY, std::min(maxKeys, count + std::max(0, keysToAdd)));
    if (flush) PlayerPrefs::Save();
}

void TR_KeyManager::AddKey(int keysToAdd, bool flush) {
    // The offer is hidden before the maximum is checked, so it goes away even when the add is
    // refused.
    if (keysToAdd > 0)
        if (GameObject* offer = MoreKeyRBParent.get()) offer->SetActive(false);
    if (_currentKeyNumber >= _maxKeyNumber) {
        Log::Error(kAddAtMaxError);
        return;
    }
    _currentKeyNumber = std::min(_maxKeyNumber, _currentKeyNumber + std::max(0, keysToAdd));
    Refresh();
    Store(flush);
}

bool TR_KeyManager::UseKey(bool flush) {
    if (_currentKeyNumber <= 0) {
        if (GameObject* offer = MoreKeyRBParent.get()) offer->SetActive(true);
        Log::Error(kUseAtZeroError);
        return false;
    }
    --_currentKeyNumber;
    Refresh();
    Store(flush);
    // Spending the last key brings up the offer only if AnyChestClosed is set and returns true.
    // The attempt with 0 keys above shows it without asking.
    if (_currentKeyNumber == 0 && AnyChestClosed && AnyChestClosed())
        if (GameObject* offer = MoreKeyRBParent.get()) offer->SetActive(true);
    return true;
}

void TR_KeyManager::OpenChestRoom() {
    DisableRoadChest();
    // Tops the count up, with _maxKeyNumber as the cap, and saves at once, before the scene
    // changes; a manager starting in the next scene reads the stored count.
    AddKey(3);
    if (Engine* engine = Engine::Current()) engine->LoadScene(kTreasureScene);
}

void TR_KeyManager::CloseChestRoom() {
    if (Engine* engine = Engine::Current()) engine->LoadScene(kGameScene);
}

void TR_KeyManager::EnableRoadChest() {
    if (GameObject* road = _roadToChestRoomOverlay.get()) road->SetActive(true);
}

void TR_KeyManager::DisableRoadChest() {
    if (GameObject* road = _roadToChestRoomOverlay.get()) road->SetActive(false);
}

// Runs before Store in AddKey and UseKey, so an OnKeysChanged listener should use the count it is
// passed: StoredKeys still returns the previous one.
void TR_KeyManager::Refresh() {
    const std::string count = std::to_string(_currentKeyNumber);
    if (Text* t = KeyCountDisplayer.get()) t->text = count;
    if (_showKeysDuringGameplay)
        if (Text* t = _gameplayKeyText.get()) t->text = count + " / " + std::to_string(_maxKeyNumber);
    if (OnKeysChanged) OnKeysChanged(_currentKeyNumber);
}

void TR_KeyManager::Store(bool flush) {
    PlayerPrefs::SetInt(CURRENT_TREASURE_KEY_NUMBER_KEY, _currentKeyNumber);
    if (flush) PlayerPrefs::Save();
}
