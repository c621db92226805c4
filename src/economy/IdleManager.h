#pragma once
// The idle-currency scaffold of the template: a 64-bit cash under "IM_CurrentCash_Long" (decimal
// text), upgradables with a stored level, and an earn-rate display. Its earn rate is fixed at 0.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ListenerList.h"

class Text;
class IdleUpgradable;

class IdleManager : public Component {
public:
    static inline Ref<IdleManager> Instance;
    static inline const std::string kCashKey = "IM_CurrentCash_Long";
    static inline ListenerList<int64_t, int64_t> OnCashUpdate;

    std::vector<Ref<IdleUpgradable>> AvailableUpgrades;

    void Awake() override;
    void OnDestroy() override;

    // The stored amount; text that is not a whole number reads 0.
    int64_t CurrentCash() const;
    void SetCurrentCash(int64_t value);
    int64_t CurrentEarnRate() const { return 0; }
};

class IdleUpgradable : public Component {
public:
    bool UnlockedByDefault = false;
    Ref<GameObject> LockedGO;
    Ref<GameObject> UnlockedGO;

    std::string UpgradeUniqueID() const { return "uniqueID" + name(); }
    bool Unlocked() { return UnlockedByDefault || CurrentLevel() > 0; }
    // The stored level; an unlocked-by-default upgrade starts (and is stored) at 1.
    int CurrentLevel();
    void SetCurrentLevel(int level);
    void Start() override;
};

class IdleCurrentEarnRateDisplayer : public Component {
public:
    Ref<Text> m_Text;
    std::string Prefix = "+$";
    std::string Suffix = "/s";
    void Awake() override;
    void updateDisplayer();
};
