// The level data of a scene, on any bytes: every kind of field read, checked reads within their range.
#include <vector>

#include "FuzzSupport.h"
#include "app/LevelData.h"

namespace {
// Reads every key as every type, whatever the file holds there, so mismatched kinds are tried too.
// Each key is then followed both as a single child and as a list of children.
void ReadEverything(const LevelData::Section& s, int depth) {
    int i = 0;
    float f = 0;
    bool b = false;
    std::string text;
    Vector3 v{};
    Color c{};
    Ease e{};
    std::vector<int> ints;
    std::vector<std::string> texts;
    float pair[2] = {0, 0};
    if (!s.values()) return;
    for (const auto& [key, value] : s.values()->items()) {
        const char* field = key.c_str();
        s.Read(field, i);
        s.Read(field, f);
        s.Read(field, b);
        s.Read(field, text);
        s.Read(field, v);
        s.Read(field, c);
        s.Read(field, e);
        s.Read(field, ints);
        s.Read(field, texts);
        s.Read(field, pair);
        // The starting value lies inside the range, so the check holds whether the read stores a
        // number or leaves the default.
        int count = 10;
        s.ReadInRange(field, count, 1, 1000);
        if (count < 1 || count > 1000) __builtin_trap();
        float seconds = 1;
        s.ReadInRange(field, seconds, 0.0f, 600.0f);
        // Written as a negated range so that NaN traps as well: both comparisons are false for it.
        if (!(seconds >= 0.0f && seconds <= 600.0f)) __builtin_trap();
        std::vector<int> counts{5};
        s.ReadInRange(field, counts, 1, 100);
        for (const int n : counts)
            if (n < 1 || n > 100) __builtin_trap();
        // Sections at depths 0 to 4 are read and nothing deeper, which bounds the recursion on
        // heavily nested input.
        if (depth < 4) {
            ReadEverything(s.Child(field), depth + 1);
            for (const LevelData::Section& child : s.Children(field)) ReadEverything(child, depth + 1);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LevelData level = LevelData::FromText("levels/fuzz.json", FuzzText(data, size));
    if (!level.ok()) return 0;
    for (const auto& [name, value] : level.root().items()) ReadEverything(level.Component(name), 0);
    return 0;
}
