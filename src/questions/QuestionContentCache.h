#pragma once
// The question lists the game has converted in this run, so a level start after the first finds its
// language's list ready instead of reading and converting the file again. An entry stands for one file
// as it was on disk (its size and time of change), one set of picture names and one shuffle choice; a
// file changed on disk, or a picture added or removed, converts anew. Failed conversions are not kept.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "questions/QA_V2.h"

class QuestionContentCache {
public:
    struct Key {
        std::string file;  // the question file's full path
        uintmax_t size = 0;
        int64_t changed = 0;    // time of the file's last change, in the file clock's ticks
        uint64_t pictures = 0;  // digest of the picture names
        bool shuffle = false;
        bool operator==(const Key&) const = default;
    };

    // The key of a file as it is now; false when the file cannot be looked at (then nothing is kept).
    static bool KeyOf(const std::filesystem::path& file, const std::vector<Sprite>& pictures, bool shuffle,
                      Key& out);
    // The list converted for that key, or null.
    static std::shared_ptr<const std::vector<QA_V2>> Find(const Key& key);
    static void Store(const Key& key, std::vector<QA_V2> list);
    // Forgets every list (tests, and a content folder switched at run time).
    static void Clear();
    static size_t Size();
};
