#pragma once
// The player's diamonds and unlocked shop items in the cloud save: logs the player in, fetches the one
// saved game of the game once per launch and applies it (the cloud balance replaces the local one,
// items are only ever unlocked), and writes a new one on request. Kept across scene loads.
//
// Saved game payload: the diamond balance as 4 bytes, little-endian, signed; then one byte per
// unlocked shop item, its position in the shop's list of available items.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/CloudSave.h"

using SavedGameDataGameCenter = SavedGame;

class GameCenterRemoteSave : public Component {
public:
    static inline Ref<GameCenterRemoteSave> Instance;
    static inline const std::string kActivatedKey = "HasRemoteSaveActivated";
    static inline const std::string kItemKeyPrefix = "FT_";
    static constexpr float kFetchDelay = 2;

    // The shop's seam: its available items in list order, and how it unlocks one. Unset, there are no
    // items; an unlock without the shop writes the item's key itself.
    static inline std::function<std::vector<std::string>()> ShopItems;
    static inline std::function<void(const std::string& itemName)> UnlockShopItem;

    std::string saveName = "Quizzaro_TestSave";
    bool hasRemoteSaveActivated = false;
    bool loginSuccessful = false;
    bool saveFetched = false;
    bool loadingInProgress = false;
    bool saveFetchSucceed = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SwitchRemoteSave();
    void AuthenticateUser();
    void InvokeFetchSave();
    void FetchSaves();
    void Save();
    SaveBytes FetchToSaveData() const;
    void LoadRemoteSave(const SavedGameDataGameCenter& save);
    void LoadSave(const SaveBytes& bytes);
    void DebugFetchToSaveData() const;

    // The diamond balance the payload carries (the holder's, else the stored one).
    static int32_t CurrentDiamonds();

private:
    void EndLoad();
    int pendingLoads_ = 0;
    int sceneLoads_ = -1;
};
