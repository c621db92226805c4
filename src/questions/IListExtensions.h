#pragma once
// In-place list shuffle on the engine's global random generator, shared by the question bank and the shop.
#include <utility>

#include "platform/core/Random.h"

namespace IListExtensions {
// For i from 0 to n-2, swaps element i with element j drawn from [i, n).
template <class List>
void Shuffle(List& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n - 1; ++i) {
        const int j = Random::Range(i, n);
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}
}  // namespace IListExtensions
