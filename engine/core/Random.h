#pragma once
// Seedable random numbers. The distributions are our own so a seed gives the same numbers on every
// standard library (std:: distributions are implementation-defined).
#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

/// One independent random stream (xoshiro128**), seedable.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0x5eed1234u) { Seed(seed); }
    void Seed(uint32_t seed);

    uint32_t NextU32();
    /// Whole number in [min, max], both included; min > max swaps them.
    int Range(int min, int max);
    /// Float in [min, max].
    float Range(float min, float max);
    /// Float in [0, 1].
    float Value();
    /// Uniform point inside the unit circle.
    glm::vec2 InsideUnitCircle();

private:
    uint32_t _s[4];
};

/// The game-wide stream, as game code uses it.
class Random {
public:
    static void InitState(uint32_t seed) { Source().Seed(seed); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static float Value() { return Source().Value(); }
    static glm::vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static RandomSource& Source();
};

}  // namespace engine
