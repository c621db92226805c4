/*
 * Keeps saved games as files in one folder, with an in-memory fake beside it. LocalCloudSave does
 * its file work inside the call and leaves the answer to Later, which posts it to the main thread;
 * RecordingCloudSave notes the call at once and uses its maps in the posted step. In
 * LocalCloudSave, Load, Delete and Save go through Check, so they fail until the step posted by
 * Authenticate has set authenticated_.
 */
#include "platform/services/CloudSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"

namespace fs = std::filesystem;

namespace {
// A refused name as a log line may show it: printable, short.
std::string Shown(std::string_view name) {
    std::string out = "'";
    for (const char c : name.substr(0, 64))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out + (name.size() > 64 ? "...'" : "'");
}

// Fills a sibling file and renames it over the target, so a reader finds either the old save or
// the complete new one. The sibling stays in the same folder because rename cannot cross file
// systems. For "a.sav" it is "a.sav.tmp", whose extension makes FetchSavedGames pass over it.
bool WriteAtomically(const fs::path& file, const SaveBytes& data) {
    const fs::path tmp = file.string() + ".tmp";
    // O_TRUNC clears what an interrupted earlier write may have left; mode 0600 gives access to
    // the owner alone.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < data.size()) {
        // write may take fewer bytes than asked, so each round continues from the count already
        // written; a call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The sync comes before the rename, otherwise a power loss could leave the final name on data
    // that never reached the disk.
    const bool ok = written == data.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}
}  // namespace

// With no '/' in the set and no leading dot, names such as ".." or "a/b" are refused, so PathOf
// stays inside the folder.
bool CloudSaveService::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// Searches the full list for an exact name and answers nullopt when none matches. The name is
// captured by copy, since the caller's string may be gone when the list arrives.
void CloudSaveService::Fetch(const std::string& name, std::function<void(std::optional<SavedGame>)> done) {
    FetchSavedGames([name, done = std::move(done)](const std::vector<SavedGame>& all) {
        std::optional<SavedGame> found;
        for (const auto& s : all)
            if (s.name == name) found = s;
        if (done) done(found);
    });
}

// ---------------------------------------------------------------------------------------------------

LocalCloudSave::LocalCloudSave(fs::path folder) : folder_(std::move(folder)) {}
LocalCloudSave::~LocalCloudSave() = default;

void LocalCloudSave::Later(std::function<void()> fn) {
    MainThread::Post(alive_, std::move(fn), "CLOUD SAVE ANSWER");
}

// Gate for the operations that take a name. Authentication is tested first, so before it even a
// bad name logs kNotAuthenticated.
bool LocalCloudSave::Check(const std::string& name) {
    if (!authenticated_) {
        Log::Error(kNotAuthenticated);
        return false;
    }
    if (!IsValidName(name)) {
        Log::Error(std::string(kNameRefused) + Shown(name));
        return false;
    }
    return true;
}

// Gives nullopt when the path is missing or is not a regular file. The time joins seconds and
// nanoseconds: 100 s and 500000000 ns become 100.5.
std::optional<SavedGame> LocalCloudSave::Describe(const std::string& name) const {
    struct stat st {};
    if (::stat(PathOf(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const double modified =
        static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) * 1e-9;
    return SavedGame{kDeviceName, name, modified};
}

void LocalCloudSave::Authenticate(std::function<void(bool)> done) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by what is there now.
    const bool ok = !ec && fs::is_directory(folder_, ec);
    if (!ok) Log::Error(std::string(kIoError) + folder_.string());
    Later([this, ok, done = std::move(done)] {
        // The flag changes in the posted step, not in the call, so an operation started right
        // after Authenticate still fails; wait for done.
        authenticated_ = ok;
        if (done) done(ok);
    });
}

void LocalCloudSave::InitSavedGames(std::function<void(const std::vector<SavedGame>&)> onConflicts,
                                    std::function<void(const SavedGame&)>) {
    // One device, one folder: there is never a conflict to report.
    Later([done = std::move(onConflicts)] {
        if (done) done({});
    });
}

void LocalCloudSave::FetchSavedGames(std::function<void(const std::vector<SavedGame>&)> done) {
    std::vector<SavedGame> all;
    if (!authenticated_) {
        Log::Error(kNotAuthenticated);
    } else {
        std::error_code ec;
        // With the error code passed, a folder that cannot be opened gives an empty range instead
        // of an exception.
        for (const auto& entry : fs::directory_iterator(folder_, ec)) {
            if (entry.path().extension() != kExtension) continue;
            // "slot1.sav" becomes "slot1"; PathOf adds the extension back.
            const std::string name = entry.path().stem().string();
            if (!IsValidName(name)) continue;
            if (auto save = Describe(name)) all.push_back(*save);
        }
        // Directory order is unspecified, so sorting gives callers a repeatable list.
        std::sort(all.begin(), all.end(),
                  [](const SavedGame& a, const SavedGame& b) { return a.name < b.name; });
    }
    Later([all = std::move(all), done = std::move(done)] {
        if (done) done(all);
    });
}

void LocalCloudSave::Load(const SavedGame& save, std::function<void(std::optional<SaveBytes>)> done) {
    std::optional<SaveBytes> bytes;
    if (Check(save.name)) {
        std::error_code ec;
        // The size is checked before reading, so an oversized file is not pulled into memory. A
        // file of exactly kMaxSaveBytes (1048576) is still accepted.
        const auto size = fs::file_size(PathOf(save.name), ec);
        if (ec) {
            Log::Error(std::string(kIoError) + PathOf(save.name).string());
        } else if (size > kMaxSaveBytes) {
            Log::Error(std::string(kTooLarge) + save.name);
        } else if (const auto text = Resources::ReadFile(PathOf(save.name))) {
            bytes = SaveBytes(text->begin(), text->end());
        } else {
            Log::Error(std::string(kIoError) + PathOf(save.name).string());
        }
    }
    Later([bytes = std::move(bytes), done = std::move(done)] {
        if (done) done(bytes);
    });
}

void LocalCloudSave::Delete(const std::string& name, std::function<void(bool)> done) {
    bool ok = false;
    if (Check(name)) {
        std::error_code ec;
        fs::remove(PathOf(name), ec);  // false without error when nothing was there
        ok = !ec;
        if (ec) Log::Error(std::string(kIoError) + PathOf(name).string() + ": " + ec.message());
    }
    Later([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void LocalCloudSave::Save(const std::string& name, const SaveBytes& data,
                          std::function<void(std::optional<SavedGame>)> done) {
    std::optional<SavedGame> saved;
    if (Check(name)) {
        if (data.size() > kMaxSaveBytes) {
            Log::Error(std::string(kTooLarge) + name);
        } else {
            // The folder is made again in case it vanished since Authenticate. The error code is
            // not tested here, because without a folder the open in WriteAtomically fails and is
            // logged below.
            std::error_code ec;
            fs::create_directories(folder_, ec);
            if (WriteAtomically(PathOf(name), data))
                saved = Describe(name);
            else
                Log::Error(std::string(kIoError) + PathOf(name).string() + ": " + std::strerror(errno));
        }
    }
    Later([saved = std::move(saved), done = std::move(done)] {
        if (done) done(saved);
    });
}

// ---------------------------------------------------------------------------------------------------

RecordingCloudSave::RecordingCloudSave() = default;
RecordingCloudSave::~RecordingCloudSave() = default;

void RecordingCloudSave::Later(std::function<void()> fn) {
    MainThread::Post(alive_, std::move(fn), "CLOUD SAVE ANSWER");
}

// Fills both maps under the same name, as FetchSavedGames takes the names from saves and looks up
// their devices.
void RecordingCloudSave::Put(const std::string& name, SaveBytes data, std::string deviceName) {
    saves[name] = std::move(data);
    devices[name] = std::move(deviceName);
}

void RecordingCloudSave::Authenticate(std::function<void(bool)> done) {
    calls.push_back("Authenticate");
    Later([this, done = std::move(done)] {
        // Read when the step runs, so a test can still change authenticateSucceeds after making
        // the call.
        authenticated_ = authenticateSucceeds;
        if (done) done(authenticated_);
    });
}

void RecordingCloudSave::InitSavedGames(std::function<void(const std::vector<SavedGame>&)> onConflicts,
                                        std::function<void(const SavedGame&)>) {
    calls.push_back("InitSavedGames");
    Later([this, done = std::move(onConflicts)] {
        if (done) done(conflicts);
    });
}

void RecordingCloudSave::FetchSavedGames(std::function<void(const std::vector<SavedGame>&)> done) {
    calls.push_back("Fetch");
    Later([this, done = std::move(done)] {
        std::vector<SavedGame> all;
        // A save placed straight into saves, without Put, gets an empty device name here. The date
        // is always 0.
        for (const auto& [name, bytes] : saves) all.push_back({devices[name], name, 0});
        if (done) done(all);
    });
}

void RecordingCloudSave::Load(const SavedGame& save, std::function<void(std::optional<SaveBytes>)> done) {
    calls.push_back("Load " + save.name);
    Later([this, name = save.name, done = std::move(done)] {
        const auto it = saves.find(name);
        if (done) done(it != saves.end() ? std::optional<SaveBytes>(it->second) : std::nullopt);
    });
}

void RecordingCloudSave::Delete(const std::string& name, std::function<void(bool)> done) {
    calls.push_back("Delete " + name);
    // The flag is taken and cleared during the call, so it fails exactly this delete even if
    // another is requested before the step runs.
    const bool fail = failNextDelete;
    failNextDelete = false;
    Later([this, name, fail, done = std::move(done)] {
        if (!fail) saves.erase(name);
        if (done) done(!fail);
    });
}

void RecordingCloudSave::Save(const std::string& name, const SaveBytes& data,
                              std::function<void(std::optional<SavedGame>)> done) {
    calls.push_back("Save " + name);
    const bool fail = failNextSave;
    failNextSave = false;
    // The bytes are copied into the step, since the caller's buffer may not live that long.
    Later([this, name, data, fail, done = std::move(done)] {
        std::optional<SavedGame> saved;
        if (!fail) {
            // Put also replaces the device name, so saving over another device's game makes it
            // "this device".
            Put(name, data, "this device");
            saved = SavedGame{"this device", name, static_cast<double>(WallClock::NowEpochSeconds())};
        }
        if (done) done(saved);
    });
}
