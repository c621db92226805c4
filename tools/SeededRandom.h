#pragma once
// The content's own random generator, so the same seed gives the same files on every machine and library.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
    }

private:
    std::uint64_t state;
};
