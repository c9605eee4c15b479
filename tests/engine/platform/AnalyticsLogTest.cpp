#include "engine/platform/AnalyticsLog.h"
#include "engine/core/Log.h"
#include "engine/platform/PrimaryAnalyticsSdk.h"
#include "engine/platform/SecondaryAnalyticsSdk.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/StandInSocialSdk.h"
#include "engine/platform/WriteFailures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using nlohmann::json;

namespace {

// A fresh data directory for each test; the log points there while it runs.
struct AnalyticsLogTest : ::testing::Test {
    std::filesystem::path dir;
    AnalyticsLogTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run at the same time in separate processes
        // out of each other's directories.
        dir = std::filesystem::temp_directory_path() /
              ("cashier-analytics-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears leftovers of a crashed run that had the same process id; an old log there would
        // add records and upset the counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AnalyticsLog::SetDirectory(dir);
        // The sequence outlives a single test within the process, so without this restart the
        // numbers expected below would depend on which tests ran before.
        AnalyticsLog::ResetSequence();
    }
    ~AnalyticsLogTest() override {
        // Detaches the log before its directory is deleted, and the SDK resets that follow keep an
        // instance installed by one test from reaching the next.
        AnalyticsLog::SetDirectory({});
        PrimaryAnalyticsSdk::SetCurrent(nullptr);
        SecondaryAnalyticsSdk::SetCurrent(nullptr);
        SocialSdk::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::vector<json> Records() const {
        std::vector<json> records;
        std::ifstream in(dir / "analytics.jsonl");
        // If there is no file, the stream fails to open and the result is empty. A partial line
        // makes json::parse throw, which gtest reports as a failure.
        for (std::string line; std::getline(in, line);)
            records.push_back(json::parse(line));
        return records;
    }
};

} // namespace

TEST_F(AnalyticsLogTest, StandInsWriteOneLinePerCallWithArgumentsNameAndSequence) {
    // The calls of start-up and of a failed level 7, as the game makes them.
    SecondaryAnalyticsSdk::Current().Initialize();
    PrimaryAnalyticsSdk::Current().Initialize();
    PrimaryAnalyticsSdk::Current().ProgressionEvent(PrimaryProgressionStatus::Fail, "Level 7");
    SecondaryAnalyticsSdk::Current().ProgressionEvent(SecondaryProgressionType::Failed, "Level",
                                                      "Level 7");
    PrimaryAnalyticsSdk::Current().DesignEvent("spend - Level 3", 0.1f);
    SecondaryAnalyticsSdk::Current().CustomEvent("spend - Level 3", 25.0f);

    std::vector<json> r = Records();
    ASSERT_EQ(r.size(), 6u);
    // Both SDKs draw from one counter, so their interleaved calls are numbered 1 to 6 in call
    // order: r[0] has 1 and r[5] has 6.
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i]["seq"], i + 1);
    EXPECT_EQ(r[0], json::parse(R"({"seq":1,"sdk":"secondary-analytics","operation":"initialize",
                                    "arguments":{}})"));
    EXPECT_EQ(r[1]["sdk"], "primary-analytics");
    EXPECT_EQ(r[2], json::parse(R"({"seq":3,"sdk":"primary-analytics",
        "operation":"progression-event","arguments":{"status":3,"progression":"Level 7"},
        "name":"Level 7"})"));
    EXPECT_EQ(r[3]["arguments"],
              json::parse(R"({"type":2,"environment":"Level","stage":"Level 7"})"));
    EXPECT_EQ(r[3]["name"], "Level 7");
    EXPECT_EQ(r[4]["operation"], "design-event");
    EXPECT_EQ(r[4]["arguments"]["value"].get<double>(), 0.1); // not 0.10000000149
    EXPECT_EQ(r[5]["arguments"], json::parse(R"({"event":"spend - Level 3","value":25.0})"));
    EXPECT_EQ(AnalyticsLog::LastSequence(), 6u);
}

TEST_F(AnalyticsLogTest, SocialStandInReportsSuccessOrFailureThroughItsHandler) {
    auto social = std::make_shared<StandInSocialSdk>();
    SocialSdk::SetCurrent(social);
    bool sawInitialized = false;
    // The handler queries the SDK from inside the callback, so the initialized state has to be set
    // before the handler is called, not after it.
    SocialSdk::Current().Initialize([&] { sawInitialized = SocialSdk::Current().IsInitialized(); },
                                    [](bool) {});
    EXPECT_TRUE(sawInitialized);
    SocialSdk::Current().ActivateApp();
    SocialSdk::Current().SetAdvertiserTrackingEnabled(true);
    SocialSdk::Current().SetAutoLogAppEventsEnabled(true);
    EXPECT_EQ(social->ActivationCount(), 1);

    // This second instance is called directly and is not made current, yet it writes to the same
    // log, so its call becomes the fifth record, r[4].
    auto failing = std::make_shared<StandInSocialSdk>();
    failing->SetInitializationFails(true);
    bool called = false;
    // The completion handler runs on failure too, so being called does not mean success; callers
    // have to ask IsInitialized. The empty second handler is what makes onHide false in the
    // record.
    failing->Initialize([&] { called = true; }, {});
    EXPECT_TRUE(called);
    EXPECT_FALSE(failing->IsInitialized());

    std::vector<json> r = Records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0]["arguments"], json::parse(R"({"onInitComplete":true,"onHide":true})"));
    EXPECT_EQ(r[2]["operation"], "set-advertiser-tracking-enabled");
    EXPECT_EQ(r[2]["arguments"]["enabled"], true);
    EXPECT_EQ(r[4]["arguments"]["onHide"], false);
    for (const json& record : r)
        EXPECT_FALSE(record.contains("name"));
}

TEST_F(AnalyticsLogTest, AppendsAfterEarlierRunsAndDropsATornLastLine) {
    {
        // The enclosing block closes the stream, so these bytes are on disk before Append opens
        // the file.
        std::ofstream out(dir / "analytics.jsonl");
        out << R"({"seq":1,"sdk":"x","operation":"y","arguments":{}})" << '\n'
            << R"({"seq":2,"sdk":"x","oper)"; // the previous run died mid-line
    }
    // The name holds a quote and a newline. Unless both are escaped, the record would spread over
    // two lines and Records could not parse it.
    AnalyticsLog::Append("x", "z", json::object(), std::string("a \"quoted\"\nname"));
    const std::vector<json> r = Records(); // every line parses
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["seq"], 1);
    EXPECT_EQ(r[1]["name"], "a \"quoted\"\nname");
}

// A disk that fills up mid-line leaves no part of that line behind.
TEST_F(AnalyticsLogTest, AWriteCutShortByAFullDiskLeavesOnlyWholeLines) {
    AnalyticsLog::Append("x", "before", json::object());
    const auto size = std::filesystem::file_size(dir / "analytics.jsonl");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write comes up short or fails with an error, as on a full disk.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Leaves room for 20 more bytes, fewer than the next record needs: a 56-byte file could grow
    // to 76, so the record is cut partway. Just the soft limit is lowered, so it can be raised
    // again afterwards.
    small.rlim_cur = size + 20;
    ::setrlimit(RLIMIT_FSIZE, &small);
    AnalyticsLog::Append("x", "cut short", json::object());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the signal setting apply to the whole process, so both are restored before the
    // checks, whose output may itself go to a file.
    std::signal(SIGXFSZ, previous);
    // An unchanged size shows that the bytes which did fit were cut off again.
    EXPECT_EQ(std::filesystem::file_size(dir / "analytics.jsonl"), size);
    AnalyticsLog::Append("x", "after", json::object());
    const std::vector<json> r = Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1]["operation"], "after");
}

// The log keeps its newest lines, whole, and never grows past its size.
TEST_F(AnalyticsLogTest, RollsOverToItsNewestWholeLinesAtItsSize) {
    const std::string padding(100, 'p');
    int written = 0;
    {
        std::ofstream out(dir / "analytics.jsonl");
        // Stops within 400 bytes of the rollover size. The four records appended below carry 100
        // bytes of padding each and together exceed that gap, so the rollover happens during those
        // appends.
        for (uintmax_t size = 0; size + 400 < AnalyticsLog::RollOverBytes; ++written) {
            const std::string line = json{{"n", written}, {"pad", padding}}.dump() + "\n";
            out << line;
            size += line.size();
        }
    }
    for (int i = 0; i < 4; ++i)
        AnalyticsLog::Append("x", "new", json::object(), padding);
    const auto size = std::filesystem::file_size(dir / "analytics.jsonl");
    // The margin of 1000 allows for cutting at a line boundary and for records appended after the
    // rollover.
    EXPECT_LE(size, AnalyticsLog::KeptBytes + 1000);
    EXPECT_GE(size, AnalyticsLog::KeptBytes - 1000);
    const std::vector<json> r = Records(); // whole lines, the first one too
    ASSERT_GT(r.size(), 4u);
    // The last four records are the new ones. With 1000 lines written and 504 records left, for
    // example, 500 old ones remain, so r[0] must hold n = 500 and r[499] n = 999.
    for (size_t i = 0; i + 4 < r.size(); ++i) // the oldest went, the rest in order
        EXPECT_EQ(r[i]["n"], written - int(r.size() - 4) + int(i)) << i;
    for (size_t i = r.size() - 4; i < r.size(); ++i)
        EXPECT_EQ(r[i]["operation"], "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl.1"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // no temporary
}

TEST_F(AnalyticsLogTest, UnwritableOrUnsetDirectoryCountsTheCallsWithoutFailing) {
    // This directory is not created, so the log file cannot be opened there.
    AnalyticsLog::SetDirectory(dir / "missing");
    engine::WriteFailures::Clear();
    LogCapture log;
    AnalyticsLog::Append("x", "a", json::object());
    AnalyticsLog::Append("x", "b", json::object());
    int errors = 0;
    // Each comparison adds 0 or 1; rfind with position 0 matches only at the start of the text, so
    // it works as a prefix test.
    for (const LogLine& line : log.Lines())
        errors += line.level == LogLevel::Error &&
                  line.text.rfind("Analytics Log Writing Error = ", 0) == 0;
    EXPECT_EQ(errors, 1); // once, not per call
    EXPECT_EQ(engine::WriteFailures::Count(), 2);

    // A FIFO in the log's place neither blocks the game nor takes the lines.
    AnalyticsLog::SetDirectory(dir);
    // Opening a FIFO for writing normally waits until a reader appears, and there is none here, so
    // a plain blocking open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "analytics.jsonl").c_str(), 0644), 0);
    AnalyticsLog::Append("x", "fifo", json::object());
    EXPECT_EQ(engine::WriteFailures::Count(), 3);
    // The FIFO has to go, or the last check would find it and take it for a log file.
    std::filesystem::remove(dir / "analytics.jsonl");

    AnalyticsLog::SetDirectory({});
    EXPECT_TRUE(AnalyticsLog::FilePath().empty());
    // The three failed appends used up numbers 1 to 3, so this one returns 4: a call is numbered
    // even when nothing can be written.
    EXPECT_EQ(AnalyticsLog::Append("x", "c", json::object()), 4u);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

// A link in the log's place is not followed, and a file of two names is no
// log's: the other file, with its torn last line, is neither appended to nor
// cut; the rollover never writes through it.
TEST_F(AnalyticsLogTest, ALinkInTheLogsPlaceIsNeverFollowed) {
    const std::filesystem::path other = dir / "someone-elses.txt";
    const std::string text = "a file of the player's without a final newline";
    const std::filesystem::path log = dir / "analytics.jsonl";
    const struct {
        const char* what;
        // The parameter types pick the two-argument overloads of the filesystem functions, which
        // throw if the link cannot be made.
        void (*make)(const std::filesystem::path&, const std::filesystem::path&);
        const char* error;
    } cases[] = {
        {"a symbolic link", std::filesystem::create_symlink, "symbolic link"},
        {"a hard link", std::filesystem::create_hard_link, "other names (hard links)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link of the previous round, not the file it leads to; on the first round
        // there is nothing to remove and that is no error.
        std::filesystem::remove(log);
        // The temporary stream closes at the end of the statement, so the text is complete on disk
        // before the link is made. A hard link also needs its target to exist already.
        std::ofstream(other, std::ios::trunc) << text;
        c.make(other, log);
        engine::WriteFailures::Clear();
        LogCapture capture;
        AnalyticsLog::Append("x", "through a link", json::object());
        EXPECT_EQ(engine::WriteFailures::Count(), 1);
        EXPECT_TRUE(capture.Contains(c.error))
            << (capture.Texts().empty() ? "" : capture.Texts().back());
        std::ifstream in(other);
        // Comparing the whole content catches an appended record as well as a cut of the
        // unfinished last line.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}
