// The save file's size limit at the limit, one byte under and one over: the
// reader reads a file of exactly the limit (and then judges its contents),
// and the writer's check lets through exactly what the reader reads.
#include "support/TempDataDir.h"
#include "template/save_load/DataManager.h"
#include "template/save_load/GameData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using Quorlan::SaveLoadManager::DataManager;

namespace {

TEST(SaveFileSizeLimit, AFileOfExactlyTheLimitIsReadAndOneByteMoreIsNot) {
    TempDataDir dir;
    for (const long side : {-1L, 0L, 1L}) {
        const size_t size = size_t(long(DataManager::kMaxFileBytes) + side);
        std::ofstream(DataManager::PathFor("GameData"), std::ios::binary)
            << std::string(size, '\0');
        std::string why;
        try {
            DataManager().LoadData<GameData>("GameData");
        } catch (const std::exception& e) {
            why = e.what();
        }
        // Read and found not to be a record, or refused unread.
        EXPECT_EQ(why.find("larger than") != std::string::npos, side > 0) << side << ": " << why;
        EXPECT_FALSE(why.empty());
    }
}

TEST(SaveFileSizeLimit, TheWriterRefusesExactlyWhatTheReaderWould) {
    for (const long side : {-1L, 0L, 1L}) {
        const std::vector<uint8_t> bytes(size_t(long(DataManager::kMaxFileBytes) + side));
        if (side > 0)
            EXPECT_THROW(DataManager::CheckWritable(bytes, "GameData.qrln"), std::runtime_error);
        else
            EXPECT_NO_THROW(DataManager::CheckWritable(bytes, "GameData.qrln")) << side;
    }
}

} // namespace
