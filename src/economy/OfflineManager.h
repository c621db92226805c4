#pragma once
// A file-based offline timer: the last collection time in "dr.sec" in the data folder, as one
// "yyyy-MM-dd HH:mm:ss" line. A missing, damaged or future time is replaced by now and written again.
#include <filesystem>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

class OfflineManager : public Component {
public:
    static inline Ref<OfflineManager> Instance;
    static inline const std::string kFileName = "dr.sec";
    static inline const std::string kUnableToRead = "Unable to deserialize Daily infos: ";
    static inline const std::string kNoFile = "No file to load at path : ";

    DateTime LastRewardCollectionTime;
    std::string saveFilename = kFileName;

    void Awake() override;

    std::filesystem::path FilePath() const;
    // Whole minutes from the stored time to now; 0 when the stored time lies ahead (a clock set back).
    int MinutesSinceLastReward();
    void CollectReward();

    // Reads a stored time; false with the reason when the text is not one date-time line.
    static bool ReadTime(const std::filesystem::path& file, DateTime& out, std::string& error);
    // Writes through a temporary file renamed over the old one; false when it could not be written.
    static bool WriteTime(const std::filesystem::path& file, const DateTime& time);

private:
    void Load();
    void Save();
};
