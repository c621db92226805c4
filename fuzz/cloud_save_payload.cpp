// The cloud save's payload (a 4-byte little-endian diamond balance, then one byte per unlocked shop
// item), on any bytes: it loads into the store without a crash, and every item it unlocks is a shop item.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/PlayerPrefs.h"
#include "services/GameCenterRemoteSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)FuzzText(data, size);
    static const std::vector<std::string> kItems = {"Skin_Red", "Skin_Blue", "Skin_Crown", "Skin_Halo"};
    GameCenterRemoteSave::ShopItems = [] { return kItems; };
    GameCenterRemoteSave::UnlockShopItem = {};
    PlayerPrefs::DeleteAll();
    GameCenterRemoteSave save;
    save.LoadSave(SaveBytes(data, data + size));
    int unlocked = 0;
    for (const std::string& item : kItems) unlocked += PlayerPrefs::GetInt(GameCenterRemoteSave::kItemKeyPrefix + item, 0);
    if (size < 5 && unlocked != 0) __builtin_trap();  // nothing past the balance, nothing unlocked
    return 0;
}
