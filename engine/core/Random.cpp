// A small seeded generator (four 32-bit words of state, filled from the seed by a mixing function and never
// all zero) with our own unbiased integer ranges, floats in [0, 1] and points in the unit circle.
#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void RandomSource::Seed(uint32_t seed) {
    uint64_t x = seed;
    for (auto& s : _s)
        s = SplitMix(x);
    // An all-zero state would yield zeros for ever.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t RandomSource::NextU32() {
    const uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int RandomSource::Range(int min, int max) {
    if (min > max) std::swap(min, max);
    // Widening to 64 bits keeps max - min from overflowing; 1 to 6 gives span 6 and limit
    // 4294967292, so the top four draws are retried.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Rejection sampling keeps the draw unbiased.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = NextU32();
    } while (span <= (uint64_t{1} << 32) && r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float RandomSource::Value() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec2 RandomSource::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

}  // namespace engine
