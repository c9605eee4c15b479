// `cashier clips` draws the cashier's clips into one contact sheet with the
// game's own renderer: a row per clip, a column per frame, each cell the size
// asked for; every clip starts from the figure at rest and then moves it.
#include "support/CommandOutput.h"
#include "support/TempDataDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <string>

namespace {

constexpr int CellW = 96, CellH = 120, Frames = 3, Rows = 6; // idle, happy, sad, drag, give, cheer

struct Sheet {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Sheet() { stbi_image_free(pixels); }
    // Mean difference of two cells, 0 to 255, below the label at the cell's top.
    double Difference(int rowA, int colA, int rowB, int colB) const {
        double sum = 0;
        int count = 0;
        for (int y = CellH / 4; y < CellH; ++y)
            for (int x = 0; x < CellW; ++x)
                for (int c = 0; c < 3; ++c) {
                    auto at = [&](int row, int col) {
                        const size_t px = size_t(row * CellH + y) * width + size_t(col * CellW + x);
                        return int(pixels[px * 4 + c]);
                    };
                    sum += std::abs(at(rowA, colA) - at(rowB, colB));
                    ++count;
                }
        return sum / count;
    }
};

} // namespace

TEST(ClipSheet, DrawsARowPerClipEachStartingAtRestAndThenMoving) {
    TempDataDir dir;
    const std::string out = (dir.Path() / "sheet.png").string();
    int status = 0;
    CommandOutput(std::string(CASHIER_PROGRAM) + " --data-dir " + dir.Path().string() +
                      " clips --cell " + std::to_string(CellW) + "x" + std::to_string(CellH) +
                      " --frames " + std::to_string(Frames) + " --out " + out + " 2>/dev/null",
                  status);
    ASSERT_EQ(status, 0);
    Sheet sheet;
    int channels = 0;
    sheet.pixels = stbi_load(out.c_str(), &sheet.width, &sheet.height, &channels, 4);
    ASSERT_NE(sheet.pixels, nullptr);
    EXPECT_EQ(sheet.width, CellW * Frames);
    ASSERT_EQ(sheet.height, CellH * Rows);
    // At rest the figure only breathes, blinks and glances (measured: under 3).
    for (int row = 1; row < Rows; ++row)
        EXPECT_LT(sheet.Difference(row, 0, 0, 0), 5.0) << "row " << row << " starts at rest";
    // Happy, drag and give move the body (measured: 23, 38 and 41 mid-clip).
    for (int row : {1, 3, 4})
        EXPECT_GT(sheet.Difference(row, 1, row, 0), 12.0) << "row " << row << " moves";
}
