#include "engine/physics/PairKeySet.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using engine::PairKeySet;

// Against std::set over several refills: growth past many table sizes, keys
// that share a slot, key 0, repeated keys, and emptying that leaves nothing.
TEST(PairKeySetTest, AgreesWithASetOverRefills) {
    PairKeySet keys;
    std::mt19937_64 random(7);
    for (int round = 0; round < 6; ++round) {
        std::set<uint64_t> expected;
        const int count = round == 3 ? 0 : 40 << round;
        for (int i = 0; i < count; ++i) {
            // Pointer-like keys (low bits zero), some of them repeated.
            const uint64_t key = i % 5 == 4 ? *expected.begin() : (random() >> 8) << 4;
            keys.Insert(key);
            expected.insert(key);
        }
        if (round == 2) {
            keys.Insert(0);
            expected.insert(0);
        }
        EXPECT_EQ(keys.Size(), expected.size());
        for (uint64_t key : expected)
            EXPECT_TRUE(keys.Contains(key)) << key;
        for (int i = 0; i < 1000; ++i) {
            const uint64_t other = (random() >> 8) << 4 | 8;
            EXPECT_EQ(keys.Contains(other), expected.count(other) == 1);
        }
        EXPECT_EQ(keys.Contains(0), round == 2);
        keys.Clear();
        EXPECT_EQ(keys.Size(), 0u);
        for (uint64_t key : expected)
            EXPECT_FALSE(keys.Contains(key));
    }
}
