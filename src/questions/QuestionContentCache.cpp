/*
 * Keeps converted question lists in one process-wide vector guarded by one mutex. A caller builds
 * a key with KeyOf, tries Find, and after converting hands the list to Store under that key.
 */
#include "questions/QuestionContentCache.h"

#include <mutex>
#include <utility>

namespace {
struct Entry {
    QuestionContentCache::Key key;
    std::shared_ptr<const std::vector<QA_V2>> list;
};
// A function-local static is built on first use, so the cache works even when called during static
// initialisation.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
// FNV-1a over the names, each closed by a zero byte.
uint64_t Digest(const std::vector<Sprite>& pictures) {
    uint64_t h = 1469598103934665603ULL;
    for (const Sprite& s : pictures) {
        for (const unsigned char c : s.name) h = (h ^ c) * 1099511628211ULL;
        // The closing step keeps name boundaries apart: "ab","c" and "a","bc" would otherwise
        // digest alike. Order counts too.
        h = (h ^ 0u) * 1099511628211ULL;
    }
    return h;
}
}  // namespace

bool QuestionContentCache::KeyOf(const std::filesystem::path& file, const std::vector<Sprite>& pictures,
                                 bool shuffle, Key& out) {
    // The error_code overloads report a missing file without throwing; `out` is written only after
    // both queries succeed.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    const auto changed = std::filesystem::last_write_time(file, ec);
    if (ec) return false;
    out.file = file.string();
    out.size = size;
    out.changed = static_cast<int64_t>(changed.time_since_epoch().count());
    out.pictures = Digest(pictures);
    out.shuffle = shuffle;
    return true;
}

// The shared pointer keeps a list alive for its holder even if Store replaces it or Clear drops it
// meanwhile.
std::shared_ptr<const std::vector<QA_V2>> QuestionContentCache::Find(const Key& key) {
    const std::lock_guard<std::mutex> lock(Lock());
    for (const Entry& e : Entries())
        if (e.key == key) return e.list;
    return nullptr;
}

void QuestionContentCache::Store(const Key& key, std::vector<QA_V2> list) {
    const std::lock_guard<std::mutex> lock(Lock());
    auto shared = std::make_shared<const std::vector<QA_V2>>(std::move(list));
    for (Entry& e : Entries())
        // One entry a file: a changed file replaces its old list.
        if (e.key.file == key.file && e.key.shuffle == key.shuffle) {
            e = {key, std::move(shared)};
            return;
        }
    Entries().push_back({key, std::move(shared)});
}

void QuestionContentCache::Clear() {
    const std::lock_guard<std::mutex> lock(Lock());
    Entries().clear();
}

size_t QuestionContentCache::Size() {
    const std::lock_guard<std::mutex> lock(Lock());
    return Entries().size();
}
