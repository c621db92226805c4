/*
 * Keeps the cash in PlayerPrefs with a copy in currentCash. AddCash and RemoveCash work out the
 * new amount, store it through SetCurrentCash and then raise OnCashUpdate, so listeners find the
 * store already up to date. Nothing here calls Save; a caller that needs the write at once does so
 * itself. The class also counts the games played.
 */
#include "economy/UpgradeManager.h"

#include <algorithm>

#include "economy/CurrencyKind.h"
#include "economy/CustomizationManager.h"
#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"

void UpgradeManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    // Called to fill currentCash, which RemoveCash compares against without reading the store.
    CurrentCash();
}

void UpgradeManager::Start() {
    // Every display shows the starting amount.
    const int cash = CurrentCash();
    // Old and new are equal, so displays get the amount without a change.
    OnCashUpdate.Raise(cash, cash);
    currentGameNumber = PlayerPrefs::GetInt(Key_CurrentGameNumber, 0);
    DrawFrequency();
    ++currentGameNumber;
    // Star items the cash already reaches are the player's from the start.
    if (CustomizationManager* shop = CustomizationManager::Instance.get()) shop->CheckStarSkins();
}

float UpgradeManager::DrawFrequency() const {
    // Sorting the two ends lets the range be entered either way round: {5, 2} draws like {2, 5}.
    return Random::Range(std::min(randomFrequencyAmplitude.x, randomFrequencyAmplitude.y),
                         std::max(randomFrequencyAmplitude.x, randomFrequencyAmplitude.y));
}

void UpgradeManager::TryToDisplayLimited() {
    DrawFrequency();
    ++currentGameNumber;
}

void UpgradeManager::OnDestroy() {
    PlayerPrefs::SetInt(Key_CurrentGameNumber, currentGameNumber);
}

int UpgradeManager::CurrentCash() {
    currentCash = std::max(0, PlayerPrefs::GetInt(Key_CurrentCash, 0));
    return currentCash;
}

// Raises no event itself; a direct caller has to announce the change.
void UpgradeManager::SetCurrentCash(int value) {
    currentCash = std::max(0, value);
    PlayerPrefs::SetInt(Key_CurrentCash, currentCash);
}

void UpgradeManager::AddCash(int amount, bool /*instant*/) {
    if (amount <= 0) return;
    oldcash = CurrentCash();
    neocash = Wallet::ClampedSum(oldcash, amount);
    SetCurrentCash(neocash);
    OnCashUpdate.Raise(oldcash, neocash);
}

void UpgradeManager::RemoveCash(int amount) {
    // Removing exactly the whole amount is allowed and leaves 0.
    if (currentCash < amount) {
        Log::Error(kNotEnoughCash);
        return;
    }
    if (amount <= 0) return;  // a negative removal would be a credit
    oldcash = currentCash;
    neocash = currentCash - amount;
    SetCurrentCash(neocash);
    OnCashUpdate.Raise(oldcash, neocash);
}
