/*
 * Measures the time since the last collection from a single date-time line on disk. Awake loads it
 * into LastRewardCollectionTime, which later calls use without reading the file again. Asking for
 * the minutes leaves a past time as it is; CollectReward moves it to now and saves.
 */
#include "economy/OfflineManager.h"

#include <fstream>
#include <sstream>

#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

void OfflineManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    Load();
}

std::filesystem::path OfflineManager::FilePath() const { return Resources::DataFolder() / saveFilename; }

bool OfflineManager::ReadTime(const std::filesystem::path& file, DateTime& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // WriteTime ends the line with a newline, which must go before parsing.
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (!WallClock::Parse(s, out)) {
        // Quotes at most 40 characters, so a large damaged file cannot flood the log.
        error = "not a date-time: '" + s.substr(0, 40) + "'";
        return false;
    }
    return true;
}

bool OfflineManager::WriteTime(const std::filesystem::path& file, const DateTime& time) {
    std::error_code ec;
    // A failure here is not tested, as opening the temporary file then fails and returns false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, and a failed write returns early
        // with the old file intact.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << time.ToString() << '\n';
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

void OfflineManager::Load() {
    const std::filesystem::path path = FilePath();
    if (!std::filesystem::exists(path)) {
        Log::Warning(kNoFile + path.string());
        // A first run counts from now, so no earlier time is owed.
        LastRewardCollectionTime = WallClock::Now();
        Save();
        return;
    }
    std::string error;
    if (!ReadTime(path, LastRewardCollectionTime, error)) {
        Log::Error(kUnableToRead + error);
        // A damaged file pays nothing and is written again sound.
        LastRewardCollectionTime = WallClock::Now();
        Save();
    }
}

void OfflineManager::Save() {
    if (!WriteTime(FilePath(), LastRewardCollectionTime)) Log::Error("Could not write " + FilePath().string());
}

int OfflineManager::MinutesSinceLastReward() {
    const int64_t seconds = WallClock::NowEpochSeconds() - LastRewardCollectionTime.epochSeconds;
    if (seconds < 0) {
        // The clock was set back: nothing is owed, and the timer restarts from now.
        LastRewardCollectionTime = WallClock::Now();
        Save();
        return 0;
    }
    // Integer division drops the part minute: 119 seconds give 1.
    return static_cast<int>(seconds / 60);
}

void OfflineManager::CollectReward() {
    LastRewardCollectionTime = WallClock::Now();
    Save();
}
