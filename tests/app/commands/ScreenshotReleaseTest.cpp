// `cashier screenshot --release` draws the player's build: while paying, the
// developer's WIN and FAIL buttons are there in the developer's picture and not
// in the player's; the player's build has no tuning panel to open.
#include "engine/render/ModelImage.h"
#include "support/CommandOutput.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shot {
    int status = 0;
    engine::Texture image;
};

Shot Screenshot(const std::string& arguments) {
    TempDataDir data;
    const fs::path out = data.Path() / "shot.png";
    Shot shot;
    // Mesa's software driver leaks a little per context (see the window tests),
    // so a sanitizer build's leak check is off for the program that draws.
    CommandOutput("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                      std::string(CASHIER_PROGRAM) + " --data-dir '" + data.Path().string() +
                      "' --seed 7 screenshot --size 540x960 --out '" + out.string() + "' " +
                      arguments + " 2>/dev/null",
                  shot.status);
    std::ifstream in(out, std::ios::binary);
    const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
    if (!bytes.empty()) shot.image = engine::DecodeModelImage(bytes.data(), bytes.size(), 1 << 22);
    return shot;
}

// Whether the pixel at (x, y) from the top left is the developer buttons' face colour.
bool IsButtonFace(const engine::Texture& image, int x, int y, int r, int g, int b) {
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24;
}

TEST(ScreenshotCommand, ReleaseDrawsThePlayersBuildWithoutTheDevelopersButtons) {
    const Shot developer = Screenshot("--autoplay --at paying");
    const Shot player = Screenshot("--autoplay --at paying --release");
    ASSERT_EQ(developer.status, 0);
    ASSERT_EQ(player.status, 0);
    ASSERT_TRUE(developer.image.Valid() && player.image.Valid());
    // Left of their captions, in the column under the switches (canvas units
    // halved at 540 x 960): WIN green, FAIL red.
    const struct { int x, y, r, g, b; } faces[] = {{24, 206, 20, 115, 51}, {24, 252, 168, 36, 33}};
    for (const auto& f : faces) {
        EXPECT_TRUE(IsButtonFace(developer.image, f.x, f.y, f.r, f.g, f.b)) << f.y;
        EXPECT_FALSE(IsButtonFace(player.image, f.x, f.y, f.r, f.g, f.b)) << f.y;
    }

    EXPECT_NE(Screenshot("--release --tuning settings").status, 0)
        << "no developer's panel in the player's build";
}

} // namespace
