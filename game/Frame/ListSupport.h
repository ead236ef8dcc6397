#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Random.h"

namespace game {

template <class T>
struct ListSupport {
    /// Shuffles `list` in place: n times, the first element is taken out and put back at a uniformly
    /// drawn index of the shortened list. Each call uses a fresh stream, seeded from the game's
    /// random stream so a seeded (headless) run shuffles the same way every time.
    static std::vector<T>& RandomizeList(std::vector<T>& list) {
        engine::RandomSource random(engine::Random::Source().NextU32());
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            T first = std::move(list.front());
            list.erase(list.begin());
            const int last = static_cast<int>(list.size()) - 1;
            const int at = last <= 0 ? 0 : random.Range(0, last);
            list.insert(list.begin() + at, std::move(first));
        }
        return list;
    }
};

}  // namespace game
