// Seeded random streams: the same seed gives the same numbers; integer ranges include both ends.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;
using engine::RandomSource;

namespace {

// Each call moves the source on, so a second Draw from the same source continues the stream
// instead of repeating it.
std::vector<int> Draw(RandomSource& r, int n, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.Range(min, max));
    return out;
}

TEST(RandomTest, ASeedReproducesItsSequenceAndOtherSeedsDiffer) {
    RandomSource a(42), b(42), c(43);
    const auto first = Draw(a, 64, 0, 1000000);
    EXPECT_EQ(first, Draw(b, 64, 0, 1000000));
    EXPECT_NE(first, Draw(c, 64, 0, 1000000));
    a.Seed(42);
    EXPECT_EQ(first, Draw(a, 64, 0, 1000000)) << "re-seeding starts the stream over";

    // The static functions share one state, so setting it again has to replay the same 16 values.
    Random::InitState(7);
    std::vector<float> values;
    for (int i = 0; i < 16; ++i)
        values.push_back(Random::Value());
    Random::InitState(7);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Random::Value(), values[static_cast<size_t>(i)]);
}

TEST(RandomTest, IntegerRangesAreClosedAndEvenlyHit) {
    struct Case {
        int min, max;
        int lo, hi;  // the values expected, after a swap of reversed bounds
    };
    const Case cases[] = {{1, 3, 1, 3}, {5, 5, 5, 5}, {3, 1, 1, 3}, {-2, 2, -2, 2}, {0, 1, 0, 1}};
    RandomSource r(1234);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::map<int, int> hits;
        const int n = 6000;
        for (int v : Draw(r, n, c.min, c.max))
            hits[v]++;
        // The count of distinct values together with the first and last one proves that no value
        // in between is missed and none lies outside.
        ASSERT_EQ(static_cast<int>(hits.size()), c.hi - c.lo + 1);
        EXPECT_EQ(hits.begin()->first, c.lo);
        EXPECT_EQ(hits.rbegin()->first, c.hi);
        // For 1..3 this is 6000 / 3 = 2000, so each count may lie between 1700 and 2300. The fixed
        // seed makes the result repeatable.
        const int expected = n / (c.hi - c.lo + 1);
        for (const auto& [value, count] : hits)
            EXPECT_NEAR(count, expected, expected * 0.15) << value;
    }
    // The full int range draws without hanging or overflowing.
    bool negative = false, positive = false;
    // This range has 2^32 values, so its size does not fit in 32 bits and a plain max - min + 1
    // would overflow.
    for (int v : Draw(r, 200, INT_MIN, INT_MAX))
        (v < 0 ? negative : positive) = true;
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatsStayInsideTheirBounds) {
    RandomSource r(99);
    // Each starts at the opposite end, so the draws themselves have to bring them near 0 and 1.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float f = r.Range(-3.0f, 5.0f);
        ASSERT_GE(f, -3.0f);
        ASSERT_LE(f, 5.0f);
        const auto p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
