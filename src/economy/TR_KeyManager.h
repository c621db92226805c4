#pragma once
// The treasure keys: won levels earn them, each chest of the treasure room spends one; a full road
// of keys opens the room from the mystery panel.
#include <functional>
#include <string>

#include "platform/core/Engine.h"

class Text;

class TR_KeyManager : public Component {
public:
    static inline Ref<TR_KeyManager> Instance;
    static inline const std::string CURRENT_TREASURE_KEY_NUMBER_KEY = "CurrentTreasureKeyNumber";
    static inline const std::string kAddAtMaxError =
        "Can't add more key : current key number would be higher than max key number";
    static inline const std::string kUseAtZeroError = "Can't use any key : current key number = 0";

    Ref<Text> KeyCountDisplayer;
    bool _showKeysDuringGameplay = false;
    Ref<Text> _gameplayKeyText;       // the gameplay key display: "n / max"
    Ref<GameObject> MoreKeyRBParent;  // the rewarded more-keys offer
    Ref<GameObject> _roadToChestRoomOverlay;
    int _maxKeyNumber = 3;
    int _currentKeyNumber = 0;

    // Called when the count changes, for the room's key panel and the road overlay.
    std::function<void(int)> OnKeysChanged;
    // Whether some chest of the room is still closed (the more-keys offer is shown only then).
    std::function<bool()> AnyChestClosed;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int MaxKeyNumber() const { return _maxKeyNumber; }
    int CurrentKeyNumber() const { return _currentKeyNumber; }
    bool HasKeyLeft() const { return _currentKeyNumber > 0; }
    bool canOpenChestRoom() const { return _currentKeyNumber >= _maxKeyNumber; }

    // flush false leaves the write to the caller's save (a chest spends its key and pays in one write).
    void AddKey(int keysToAdd, bool flush = true);
    bool UseKey(bool flush = true);
    void OpenChestRoom();
    void CloseChestRoom();
    void EnableRoadChest();
    void DisableRoadChest();

    // The stored count, for code that runs where no key manager lives (level rewards).
    static int StoredKeys();
    // Adds keys to the store directly when no manager is in the scene, capped at the maximum.
    static void AddStoredKeys(int keysToAdd, int maxKeys = 3, bool flush = true);

private:
    void Refresh();
    void Store(bool flush);
};
