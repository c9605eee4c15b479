// Every limit on the size of a file the engine reads or writes, at the limit,
// one byte under and one over: a file of exactly the limit is accepted, in
// both directions, so that what one side writes the other reads.
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WriteFailures.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

// Signed, so that a limit plus one of these is worked out before the cast to size_t.
constexpr long kUnder = -1, kAt = 0, kOver = 1;

// A JSON object of exactly `size` bytes: `head` padded with spaces before its last brace.
std::string JsonOfSize(const std::string& head, size_t size) {
    // `head` must end in its closing brace and be no longer than `size`; otherwise the subtraction
    // below wraps round to a huge count. With {"n":3}, 7 bytes, and a size of 10: 6 bytes kept, 3
    // spaces, then the brace.
    std::string text = head.substr(0, head.size() - 1);
    text.append(size - head.size(), ' ');
    return text + "}";
}

// The unnamed stream closes at the end of its statement, so the bytes are in the file before its
// size is checked. A failed ASSERT leaves only this helper; the calling test goes on.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
    ASSERT_EQ(fs::file_size(file), text.size());
}

TEST(FileSizeLimits, ReadWholeFileTakesAFileOfExactlyItsLimit) {
    TempDataDir dir;
    const fs::path file = dir.Path() / "f";
    for (const long side : {kUnder, kAt, kOver}) {
        WriteText(file, std::string(size_t(100 + side), 'x'));
        if (side == kOver)
            EXPECT_THROW(engine::ReadWholeFile(file, 100), std::runtime_error);
        else
            EXPECT_EQ(engine::ReadWholeFile(file, 100).size(), size_t(100 + side));
    }
    // The default limit, on the same rule.
    WriteText(file, std::string(engine::kDefaultReadLimit, 'x'));
    EXPECT_EQ(engine::ReadWholeFile(file).size(), engine::kDefaultReadLimit);
    // One byte appended to the file that was just accepted puts it over the limit.
    std::ofstream(file, std::ios::app) << 'x';
    EXPECT_THROW(engine::ReadWholeFile(file), std::runtime_error);
}

TEST(FileSizeLimits, APreferenceFileOfExactlyAMebibyteIsRead) {
    TempDataDir dir;
    const fs::path file = dir.Path() / "prefs.json";
    constexpr size_t cap = size_t(1) << 20;
    for (const long side : {kUnder, kAt, kOver}) {
        // The padding is legal JSON whitespace, so the file over the cap is at fault in its length
        // alone, and the fallback of -1 shows that it was not read.
        WriteText(file, JsonOfSize(R"({"ints":{"level":7}})", size_t(long(cap) + side)));
        engine::LogCapture log;
        const engine::Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("level", -1), side == kOver ? -1 : 7) << side;
        EXPECT_EQ(log.Lines().size(), side == kOver ? 1u : 0u) << side; // damaged, set aside
    }
}

// A store whose compact text is the cap exactly is written; a byte more is
// refused and the last good file stays.
TEST(FileSizeLimits, APreferenceFileOfExactlyAMebibyteIsWritten) {
    constexpr size_t cap = size_t(1) << 20;
    // The file's exact text with an empty "s", final newline included: 53 bytes. A string of cap -
    // 53 letters therefore makes a file of exactly the cap.
    const size_t overhead = std::string(R"({"floats":{},"ints":{"before":1},"strings":{"s":""}})"
                                        "\n")
                                .size();
    for (const long side : {kUnder, kAt, kOver}) {
        TempDataDir dir;
        const fs::path file = dir.Path() / "prefs.json";
        engine::WriteFailures::Clear();
        engine::LogCapture log;
        {
            engine::Preferences prefs(file);
            // Set before the long string, so that a small store is already on disk when the
            // oversized one is refused; that is the file the kOver case expects to find.
            prefs.SetInt("before", 1);
            prefs.SetString("s", std::string(size_t(long(cap - overhead) + side), 's'));
        }
        const engine::Preferences next(file);
        if (side == kOver) {
            EXPECT_TRUE(next.HasKey("before"));
            EXPECT_FALSE(next.HasKey("s"));
        } else {
            // For kUnder the cast wraps to the largest size_t, and the unsigned sum wraps back to
            // cap - 1.
            EXPECT_EQ(fs::file_size(file), cap + size_t(side)) << side;
            EXPECT_EQ(next.GetString("s").size(), cap - overhead + size_t(side)) << side;
        }
    }
}

// The resource folder is shared by the whole process, so it is pointed at a temporary directory
// for each test and put back while dir_ still exists.
class RecordSizeLimit : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::Resources::Folder();
        engine::Resources::SetFolder(dir_.Path());
    }
    void TearDown() override { engine::Resources::SetFolder(previous_); }
    TempDataDir dir_;
    fs::path previous_;
};

TEST_F(RecordSizeLimit, ARecordOfExactlyTheLimitIsLoaded) {
    constexpr size_t cap = engine::Resources::kMaxRecordBytes;
    for (const long side : {kUnder, kAt, kOver}) {
        // The name is the same in each pass, so a record remembered from the pass before would
        // fail the kOver case.
        WriteText(dir_.Path() / "Big.json", JsonOfSize(R"({"n":3})", size_t(long(cap) + side)));
        if (side == kOver)
            EXPECT_THROW(engine::Resources::Load("Big"), engine::ResourceError);
        else
            EXPECT_EQ(engine::Resources::Load("Big")["n"], 3) << side;
    }
}

TEST_F(RecordSizeLimit, ARecordOfExactlyTheLimitIsStored) {
    constexpr size_t cap = engine::Resources::kMaxRecordBytes;
    // The stored form is indented by four spaces and ends in a newline: 16 bytes around an empty
    // string.
    const size_t overhead = std::string("{\n    \"s\": \"\"\n}\n").size();
    for (const long side : {kUnder, kAt, kOver}) {
        const nlohmann::json record = {
            {"s", std::string(size_t(long(cap - overhead) + side), 's')}};
        if (side == kOver) {
            EXPECT_THROW(engine::Resources::Store("Big", record), engine::ResourceError);
        } else {
            const fs::path file = engine::Resources::Store("Big", record);
            EXPECT_EQ(fs::file_size(file), cap + size_t(side));
            EXPECT_EQ(engine::Resources::Load("Big"), record);
        }
    }
}

} // namespace
