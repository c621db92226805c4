/*
 * Stores a cash amount as text and upgrade levels as integers, reading PlayerPrefs at each call
 * instead of keeping copies. Setters do not save; the registered manager saves when it is
 * destroyed.
 */
#include "economy/IdleManager.h"

#include <charconv>

#include "framework/Singleton.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"

void IdleManager::Awake() { SingleInstance::RegisterFirst(Instance, this); }

void IdleManager::OnDestroy() {
    if (Instance.get() == this) PlayerPrefs::Save();
}

int64_t IdleManager::CurrentCash() const {
    const std::string text = PlayerPrefs::GetString(kCashKey, "0");
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: from_chars alone would read "12a" as 12, and a value too
    // large for 64 bits reports an error. Both read 0.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void IdleManager::SetCurrentCash(int64_t value) {
    // Read before the overwrite, because listeners receive the old and the new amount.
    const int64_t before = CurrentCash();
    PlayerPrefs::SetString(kCashKey, std::to_string(value));
    OnCashUpdate.Raise(before, value);
}

int IdleUpgradable::CurrentLevel() {
    const int level = PlayerPrefs::GetInt(UpgradeUniqueID(), 0);
    // A missing level and a stored 0 look the same here, so setting a default-unlocked upgrade to
    // 0 brings it back to 1.
    if (level == 0 && UnlockedByDefault) {
        PlayerPrefs::SetInt(UpgradeUniqueID(), 1);
        return 1;
    }
    return level;
}

void IdleUpgradable::SetCurrentLevel(int level) { PlayerPrefs::SetInt(UpgradeUniqueID(), level); }

void IdleUpgradable::Start() {
    const bool unlocked = Unlocked();
    if (UnlockedGO) UnlockedGO->SetActive(unlocked);
    if (LockedGO) LockedGO->SetActive(!unlocked);
}

void IdleCurrentEarnRateDisplayer::Awake() {
    if (!m_Text) m_Text = GetComponent<Text>();
}

void IdleCurrentEarnRateDisplayer::updateDisplayer() {
    if (m_Text) m_Text->text = Prefix + "0" + Suffix;
}
