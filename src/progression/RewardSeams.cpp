/*
 * Each function calls its hook only when one is set, because calling an empty std::function
 * throws.
 */
#include "progression/RewardSeams.h"

#include "platform/core/Log.h"

namespace RewardSeams {

void PayKeys(int count) {
    if (payKeys)
        payKeys(count);
    else
        Log::Warning(kNoKeyHolder + std::to_string(count));
}

void GiveSkin(const std::string& skin) {
    if (giveSkin)
        giveSkin(skin);
    else
        Log::Warning(kNoSkinHolder + skin);
}

bool ReadDailyCell(TriviaRewardType& type, RewardDynamicAmount& size) {
    // False leaves both arguments untouched, and nothing is logged here.
    if (!readDailyCell) return false;
    return readDailyCell(type, size);
}

}  // namespace RewardSeams
