// A note's colour tells its value band: below 10, below 20, below 30, and from 30.
#include "cashier/looks/MoneyLooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// The colour most of the face is painted in: its background.
uint32_t Background(float value) {
    const auto face = scenes::PaintNoteFace(value);
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 4 <= face->pixels.size(); i += 4) {
        uint32_t rgba = 0;
        std::memcpy(&rgba, &face->pixels[i], 4);
        ++counts[rgba];
    }
    auto most = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > most->second) most = it;
    return most->first;
}

} // namespace

TEST(MoneyLooks, NotesChangeColourExactlyAtEachBandsLowerEnd) {
    const struct {
        float below, at, above;
    } edges[] = {{9.5f, 10, 19.5f}, {19.5f, 20, 29.5f}, {29.5f, 30, 100}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.at);
        EXPECT_NE(Background(e.below), Background(e.at));
        EXPECT_EQ(Background(e.at), Background(e.above));
    }
    EXPECT_EQ(Background(0.25f), Background(9.5f));
}
