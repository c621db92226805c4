/*
 * Keeps preferences in a map from key to int, float or string and moves that map to and from one
 * JSON file. The constructor loads through Parse and sets a damaged file aside; the setters change
 * memory alone and mark the store dirty; Save writes what Serialize produces to a temporary file
 * and renames it into place. PlayerPrefs sits on top with a single current store, created in
 * memory when none was opened. Nothing is saved on destruction, so changes since the last Save are
 * lost unless the caller saves first.
 */
#include "platform/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
// write may take part of the data or be interrupted by a signal, so the loop resumes at the first
// byte not yet written. On false, errno still holds the cause for Save to report.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// JSON has no NaN or infinity; those floats are written as these texts so a reload finds them again.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

nlohmann::json FloatToJson(float f) {
    if (std::isnan(f)) return kNaN;
    if (std::isinf(f)) return f > 0 ? kInfinity : kMinusInfinity;
    return f;
}

// Accepts a number or one of the three texts FloatToJson writes. A double beyond float's range
// becomes an infinity, since casting it would be undefined; Parse then refuses it.
bool FloatFromJson(const nlohmann::json& v, float& out) {
    if (v.is_number()) {
        const double d = v.get<double>();
        const double largest = std::numeric_limits<float>::max();
        out = d > largest ? std::numeric_limits<float>::infinity()
                          : (d < -largest ? -std::numeric_limits<float>::infinity() : static_cast<float>(d));
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& text = v.get_ref<const std::string&>();
    const float infinity = std::numeric_limits<float>::infinity();
    if (text == kNaN) {
        out = std::numeric_limits<float>::quiet_NaN();
    } else if (text == kInfinity || text == kMinusInfinity) {
        out = text == kInfinity ? infinity : -infinity;
    } else {
        return false;
    }
    return true;
}
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> badKeys;
    const bool readable = !in.bad() && Parse(ss.str(), values_, badKeys);
    // Two kinds of damage part here: a text that is no store at all leaves nothing to keep, while
    // a store with bad keys still yields its good ones.
    if (!readable || !badKeys.empty()) {
        if (!readable) values_.clear();
        // A damaged store is kept for inspection under a name no later damage reuses.
        const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
        fs::path aside = file_;
        aside += ".damaged-" + std::to_string(stamp);
        // A second damaged file within the same second gets -1 after the stamp, a third -2.
        for (int n = 1; fs::exists(aside, ec); ++n) {
            aside = file_;
            aside += ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
        }
        if (!badKeys.empty()) {
            // The good keys are written back at once, so they survive even if the game stops now.
            fs::copy_file(file_, aside, ec);
            // With no copy made, the file is left untouched here rather than rewritten without its
            // bad keys.
            if (ec) {
                Log::Error("Preference store " + file_.string() + " has unreadable keys (" + Join(badKeys) +
                           ") and could not be set aside (" + ec.message() + "); every other key is kept");
                return;
            }
            setAside_ = aside;
            Log::Error("Preference store " + file_.string() + " has unreadable keys (" + Join(badKeys) +
                       "); they start on defaults, every other key is kept; the file is set aside as " +
                       setAside_.string());
            Save();
            return;
        }
        fs::rename(file_, aside, ec);
        if (ec) {
            Log::Error("Preference store " + file_.string() + " is damaged and could not be set aside (" +
                       ec.message() + "), starting on defaults");
            return;
        }
        setAside_ = aside;
        Log::Error("Preference store " + file_.string() + " is damaged; set aside as " + setAside_.string() +
                   ", starting on defaults");
    }
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    // A key stored as another type counts as absent: after SetFloat, GetInt returns def although
    // HasKey is true.
    if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

// Runs after the map has changed, so a listener that reads the key sees the new state. Setting an
// equal value still marks the store dirty and calls the listener.
void PreferenceStore::Written(const std::string& key) {
    dirty_ = true;
    if (onWrite) onWrite(key);
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    Written(key);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    Written(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Written(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Deleting an absent key neither dirties the store nor reaches the listener.
    if (values_.erase(key)) Written(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

std::string PreferenceStore::Serialize() const {
    // All three sections are written even when empty, because Parse counts a missing section as
    // damage.
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                   strings = nlohmann::json::object();
    for (const auto& [k, v] : values_) {
        if (const auto* i = std::get_if<int32_t>(&v)) {
            ints[k] = *i;
        } else if (const auto* f = std::get_if<float>(&v)) {
            floats[k] = FloatToJson(*f);
        } else {
            strings[k] = std::get<std::string>(v);
        }
    }
    nlohmann::json doc{{"format", "quizcrowd-prefs"}, {"version", 1}, {"ints", ints}, {"floats", floats},
                       {"strings", strings}};
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the save.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Parse(const std::string& text, std::map<std::string, Value>& out) {
    std::vector<std::string> badKeys;
    std::map<std::string, Value> parsed;
    // out changes on full success alone; a single bad key leaves it as it was.
    if (!Parse(text, parsed, badKeys) || !badKeys.empty()) return false;
    out = std::move(parsed);
    return true;
}

bool PreferenceStore::Parse(const std::string& text, std::map<std::string, Value>& out,
                            std::vector<std::string>& badKeys) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    const auto format = doc.find("format");
    if (format == doc.end() || *format != "quizcrowd-prefs") return false;
    std::map<std::string, Value> parsed;
    // One unreadable key or section costs only itself: every good key of the file is kept.
    const auto section = [&](const char* name) -> const nlohmann::json* {
        const auto it = doc.find(name);
        if (it != doc.end() && it->is_object()) return &*it;
        badKeys.push_back(name);
        return nullptr;
    };
    if (const nlohmann::json* ints = section("ints")) {
        for (const auto& [k, v] : ints->items()) {
            // The library types 1.0 as a float, so it is refused here while 1 passes.
            if (!v.is_number_integer()) {
                badKeys.push_back(k);
                continue;
            }
            // An unsigned value past INT64_MAX is pinned there so the range check refuses it; read
            // directly as int64_t, 18446744073709551615 would turn into -1 and pass.
            const int64_t wide = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)
                                     ? INT64_MAX
                                     : v.get<int64_t>();
            if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
                badKeys.push_back(k);
                continue;
            }
            parsed[k] = static_cast<int32_t>(wide);
        }
    }
    if (const nlohmann::json* floats = section("floats")) {
        for (const auto& [k, v] : floats->items()) {
            float f = 0;
            // A finite double beyond float's range is no value the game wrote.
            if (!FloatFromJson(v, f) ||
                (v.is_number() && std::isfinite(v.get<double>()) && !std::isfinite(f))) {
                badKeys.push_back(k);
                continue;
            }
            parsed[k] = f;
        }
    }
    if (const nlohmann::json* strings = section("strings")) {
        for (const auto& [k, v] : strings->items()) {
            if (!v.is_string()) {
                badKeys.push_back(k);
                continue;
            }
            // The sections are read in turn into one map, so a key found in two of them ends with
            // the later one's value.
            parsed[k] = v.get<std::string>();
        }
    }
    out = std::move(parsed);
    return true;
}

bool PreferenceStore::Save() {
    // An in-memory store has no file, so this succeeds with the dirty flag unchanged.
    if (file_.empty()) return true;
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    // Same folder as the store, which keeps the rename within one file system and therefore
    // atomic.
    const fs::path tmp = file_.string() + ".tmp";
    const std::string data = Serialize();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Preference store could not be saved: " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the store's name
    // pointing at an incomplete file.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Taken at once, because close may overwrite errno. The file is closed even after a failed
    // write, but the earlier error is the one reported.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::Error("Preference store could not be saved: " + file_.string() + ": " + std::strerror(error));
        ::unlink(tmp.c_str());
        // The old file is still in place and dirty_ stays as it was, so a later Save can try
        // again.
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dfd = ::open(file_.has_parent_path() ? file_.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
    // Failing to open the folder does not fail the save, since the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    dirty_ = false;
    return true;
}

namespace {
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

// Replaces the current store without saving it; references from an earlier Store call dangle
// afterwards.
void PlayerPrefs::Open(const fs::path& file) { Current() = std::make_unique<PreferenceStore>(file); }

PreferenceStore& PlayerPrefs::Store() {
    auto& s = Current();
    // Also reached after Close: the next use starts an empty in-memory store.
    if (!s) s = std::make_unique<PreferenceStore>();
    return *s;
}

void PlayerPrefs::Close() { Current().reset(); }
