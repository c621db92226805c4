#include "questions/GDPRManager.h"

#include "platform/PlayerPrefs.h"

std::string GDPRManager::CountryCodeAsString() {
    return PlayerPrefs::GetString(kGeoPosKey, "");
}
