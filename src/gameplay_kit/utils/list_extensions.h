#pragma once
// Shuffle: in place, on the engine's shared seeded generator. Each step swaps item i with one drawn
// from below it, never itself, so every item leaves its place and the order forms one cycle;
// seeding the generator first makes the result repeatable.
#include <utility>
#include <vector>

#include "platform/runtime/random.h"

namespace TBCore::Extensions {

class ListExtensions {
public:
    template <class T> static void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            int j = engine::Random::Range(0, i);  // 0 .. i - 1
            using std::swap;
            swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i)]);
        }
    }
};

}  // namespace TBCore::Extensions
