#pragma once
// Subcommands of the `cashier` program register themselves: each file in
// app/commands/ adds one with CASHIER_COMMAND, so main.cpp never lists them.
// They set up their options through CommandLine; the parser behind it (CLI11)
// is compiled in Command.cpp alone.
//
//   CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& common, int& exitCode) {
//       auto frames = std::make_shared<int>(600); // outlives the set-up
//       app::CommandLine run = root.Subcommand("run", "Run the game headless");
//       run.Option("--frames", *frames, "Number of frames to run").NonNegative();
//       run.OnRun([frames, &exitCode] { exitCode = RunFor(*frames); });
//   });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace app {

// Options every subcommand accepts.
struct CommonOptions {
    std::string dataDir; // empty: the per-user application directory
    uint64_t seed = 0;
};

// An option just added, with the checks and settings it takes.
class OptionSetting {
public:
    explicit OptionSetting(CLI::Option* option, bool floating = false)
        : option_(option), floating_(floating) {}
    OptionSetting& Required();
    // Numbers are checked before they are converted: a value out of range,
    // not a number, NaN or an infinity is refused with a message that names
    // the range in plain figures (every float option refuses the last two).
    OptionSetting& Positive();
    OptionSetting& NonNegative();
    // Within [min, max], compared as the option's own type.
    OptionSetting& Between(int min, int max);
    OptionSetting& Between(float min, float max);
    OptionSetting& ExistingFile();
    // The help shows the value the option starts with.
    OptionSetting& ShowDefault();
    // Giving both is an error.
    OptionSetting& Excludes(const OptionSetting& other);
    // Giving this one without the other is an error.
    OptionSetting& Needs(const OptionSetting& other);
    // Read from this environment variable when not given on the line.
    OptionSetting& FromEnvironment(const std::string& variable);

private:
    void Narrow();
    CLI::Option* option_;
    bool floating_;
};

// The root command or one of its subcommands. A copy names the same command.
class CommandLine {
public:
    explicit CommandLine(CLI::App& app) : app_(&app) {}

    CommandLine Subcommand(const std::string& name, const std::string& description);
    // One of the subcommands must be given.
    void RequireSubcommand();

    OptionSetting Option(const std::string& name, std::string& value,
                         const std::string& description);
    OptionSetting Option(const std::string& name, int& value, const std::string& description);
    OptionSetting Option(const std::string& name, float& value, const std::string& description);
    OptionSetting Option(const std::string& name, uint64_t& value, const std::string& description);
    // Repeatable: every value given is appended.
    OptionSetting Option(const std::string& name, std::vector<std::string>& values,
                         const std::string& description);
    OptionSetting Option(const std::string& name, std::vector<float>& values,
                         const std::string& description);
    OptionSetting Flag(const std::string& name, bool& value, const std::string& description);

    // Runs when this command was given, once the whole line is parsed.
    void OnRun(std::function<void()> run);
    // Runs once the whole line is parsed, before any command's OnRun.
    void OnParsed(std::function<void()> parsed);
    std::string Help() const;

private:
    CLI::App* app_;
};

// Adds a subcommand to `root`. The subcommand's callback stores its exit code in `exitCode`.
using CommandSetup = std::function<void(CommandLine& root, CommonOptions& options, int& exitCode)>;

std::vector<CommandSetup>& Commands();

// Holds the data directory for this run (DataDirectory::Claim); false, with the
// reason on standard error, when another instance plays on it. Every command
// that plays the game on the data directory asks first.
bool ClaimDataDirectory();

struct CommandRegistrar {
    explicit CommandRegistrar(CommandSetup setup) { Commands().push_back(std::move(setup)); }
};

// Sets up the root's common options and every registered command, parses the
// line and runs the command given. Returns the exit code: the command's, or a
// parse error's with its message.
int RunCommandLine(const std::string& description, int argc, char** argv);

} // namespace app

#define CASHIER_COMMAND_CONCAT2(a, b) a##b
#define CASHIER_COMMAND_CONCAT(a, b) CASHIER_COMMAND_CONCAT2(a, b)
#define CASHIER_COMMAND(setup)                                                                     \
    static const ::app::CommandRegistrar CASHIER_COMMAND_CONCAT(commandRegistrar_, __LINE__) {     \
        setup                                                                                      \
    }
