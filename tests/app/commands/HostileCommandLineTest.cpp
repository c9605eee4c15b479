// The command line as a careless user or an attacker gives it: numbers that
// are no numbers, out of range or NaN, texts that would drive the terminal,
// and output paths that are no regular file. Each is refused with one short
// printable message and a non-zero exit, and nothing at the path changes.
#include "engine/platform/DataDirectory.h"
#include "support/CommandOutput.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status = 0;
    std::string errors;
};

// Runs the program in `dir` through bash, so that arguments may carry escape
// bytes in $'...' quotes; standard error is kept.
ProgramRun Program(const std::string& arguments, const fs::path& dir) {
    const fs::path script = dir / "command.sh";
    std::ofstream(script) << "cd '" << dir.string() << "' && exec '" << CASHIER_PROGRAM << "' "
                          << arguments << " --data-dir '" << dir.string()
                          << "' > /dev/null 2> errors.txt\n";
    ProgramRun run;
    CommandOutput("bash '" + script.string() + "'", run.status);
    std::ifstream in(dir / "errors.txt");
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

// Short lines of printable bytes.
void ExpectPrintable(const std::string& text) {
    size_t line = 0;
    for (char c : text) {
        line = c == '\n' ? 0 : line + 1;
        ASSERT_LT(line, 600u) << text.substr(0, 200);
        ASSERT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F))
            << int(static_cast<unsigned char>(c)) << " in " << text.substr(0, 200);
    }
}

} // namespace

TEST(HostileCommandLine, NumbersOutOfRangeOrNotFiniteAreRefusedInPlainFigures) {
    TempDataDir dir;
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"autoplay --levels 0", "--levels: must be a whole number from 1 to 1000000, not '0'"},
        {"autoplay --levels 99999999999999999999999", "from 1 to 1000000"},
        {"autoplay --levels 1.5", "from 1 to 1000000, not '1.5'"},
        {"autoplay --hold nan", "--hold: must be a number from 0 to 1, not 'nan'"},
        {"autoplay --hold inf", "from 0 to 1, not 'inf'"},
        {"autoplay --hold -0.5", "from 0 to 1, not '-0.5'"},
        {"run --fps nan", "--fps: must be a number from 1 to 1000, not 'nan'"},
        {"run --fps 1e39", "from 1 to 1000"},
        {"run --frames -1", "--frames: must be a whole number from 0 to 100000000"},
        {"--device-ram-mb -5 run --frames 1", "--device-ram-mb: must be a whole number from 0 to"},
        {"--seed -5 run --frames 1", "--seed: must be a whole number from 0 to"},
        {"balance --hold nan", "--hold: must be a number from 0 to 1"},
        {"balance --levels 0", "--levels: must be a whole number from 1 to 100000"},
        {"icon --size 99999 --out x.png", "--size: must be a whole number from 16 to 2048"},
        {"harness --frames 0", "--frames: must be a whole number from 1 to 100000"},
        {"screenshot --autoplay --product 4 --out x.png", "from 1 to 3, not '4'"},
        {"screenshot --out x.png --at nan", "--at wants seconds from 0 to 600"},
        {"screenshot --out x.png --at inf", "--at wants seconds from 0 to 600"},
        {"screenshot --out x.png --at 1e9", "--at wants seconds from 0 to 600"},
        {"screenshot --out x.png --size 8192x8192", "each from 1 to 4096"},
        {"screenshot --out x.png --size 99999999999x2", "each from 1 to 4096"},
        {"screenshot --out x.png --size 0x10", "each from 1 to 4096"},
        // Typed text comes back escaped, never raw to the terminal.
        {"run --frames $'\\e]0;owned\\a\\e[2J'", R"(not '\x1B]0;owned\x07\x1B[2J')"},
        {"screenshot --out x.png --at $'\\e[2J'", R"(not '\x1B[2J')"},
        {"screenshot --out x.png --tuning $'\\e[2J'", R"(no tuning panel named '\x1B[2J')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = Program(c.arguments, dir.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        ExpectPrintable(run.errors);
    }
}

// Every file the program writes is a regular file or a new path: a device, a
// FIFO, a socket, a directory or a link at the target is refused before any
// work, with a message naming it, and stays what it was (a link's file too).
TEST(HostileCommandLine, WritersRefuseEveryTargetThatIsNoRegularFile) {
    TempDataDir dir;
    const fs::path outside = dir.Path() / "outside.txt";
    std::ofstream(outside) << "the player's own file";
    std::ofstream(dir.Path() / "record.json") << "{}";
    const struct {
        const char* kind;
        const char* name;
        std::function<void(const fs::path&)> make;
    } targets[] = {
        {"a FIFO", "fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a directory", "folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a symbolic link", "link", [&](const fs::path& p) { fs::create_symlink(outside, p); }},
        {"a symbolic link", "dangling", [](const fs::path& p) { fs::create_symlink("none", p); }},
        {"a socket", "socket",
         [](const fs::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             p.string().copy(address.sun_path, sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         }},
        // A node of its own, never the system's: a writer at fault, run as
        // root, would replace the node it is given with a file.
        {"a character device", "device",
         [](const fs::path& p) { ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)); }},
    };
    const char* writers[] = {
        "screenshot --out TARGET",
        "clips --out TARGET",
        "icon --out TARGET",
        "autoplay --levels 1 --audio-out TARGET",
        "autoplay --levels 1 --audio-out heard.wav --cues-out TARGET",
        "save write record.json TARGET",
    };
    for (const auto& target : targets) {
        const fs::path path = dir.Path() / target.name;
        target.make(path);
        std::error_code absent;
        if (!fs::exists(fs::symlink_status(path, absent))) continue; // no device without root
        const auto kind = fs::symlink_status(path).type();
        for (std::string writer : writers) {
            SCOPED_TRACE(writer + " on " + target.kind);
            writer.replace(writer.find("TARGET"), 6, fmt::format("'{}'", path.string()));
            const ProgramRun run = Program(writer, dir.Path());
            EXPECT_NE(run.status, 0);
            EXPECT_NE(run.errors.find(path.string() + " is " + target.kind), std::string::npos)
                << run.errors;
            ExpectPrintable(run.errors);
            EXPECT_EQ(fs::symlink_status(path).type(), kind);
        }
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
    }
}

// Two instances on one data directory would each write their own record over
// the other's and number their analytics from 1 again: the second one stops
// at once, says which process holds the directory, and writes nothing there.
TEST(HostileCommandLine, ASecondInstanceOnOneDataDirectoryStopsAndWritesNothing) {
    TempDataDir dir;
    std::string error;
    ASSERT_TRUE(engine::DataDirectory::Claim(error)) << error; // this process is the first
    ASSERT_TRUE(engine::DataDirectory::Claim(error)) << "a second claim of the holder holds";
    for (const char* command : {"autoplay --levels 1", "run --frames 5", "harness --frames 3",
                                "reset --all", "screenshot --out shot.png"}) {
        SCOPED_TRACE(command);
        const ProgramRun run = Program(command, dir.Path());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find("is in use by another instance of the game (process " +
                                  std::to_string(::getpid()) + ")"),
                  std::string::npos)
            << run.errors;
        for (const char* file :
             {"GameData.qrln", "analytics.jsonl", "preferences.json", "shot.png"})
            EXPECT_FALSE(fs::exists(dir.Path() / file)) << file;
    }
}
