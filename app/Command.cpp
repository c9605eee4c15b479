/*
 * Wraps CLI11 so that commands declare options without seeing the parser, and runs the program
 * from its argument line. RunCommandLine keeps the root on its stack, lets the registered set-ups
 * attach options and callbacks through CommandLine, then parses. Checks see the typed text before
 * it is converted, and a command's callback runs inside that same parse, so its exceptions reach
 * the handlers here. Variables bound to options must therefore outlive the parse.
 */
#include "app/Command.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

namespace app {

namespace {

constexpr long long kIntMax = std::numeric_limits<int>::max();
// The check every number option has until it is given a range of its own.
const std::string kAnyNumber = "any number";
// What a float option holds: a finite single-precision number.
const double kFloatMax = double(std::numeric_limits<float>::max());

// The value as the message repeats it: a short printable excerpt.
std::string Given(const std::string& text) {
    return fmt::format("'{}'", engine::Log::Excerpt(text, 24));
}

// A whole number within [min, max], said in plain figures when it is not.
CLI::Validator WholeNumberIn(long long min, long long max) {
    // CLI11 takes an empty result as acceptance and other text as the refusal. Reading must stop
    // exactly at the end of the text: 12x is refused although 12 was read, and so are empty text,
    // a leading space and a plus sign, which from_chars does not accept.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc() && stop == end && value >= min && value <= max) return "";
            return fmt::format("must be a whole number from {} to {}, not {}", min, max,
                               Given(text));
        },
        "");
}

// A finite number within [min, max] (above `min` when `aboveMin`).
CLI::Validator NumberIn(double min, double max, bool aboveMin = false) {
    return CLI::Validator(
        [min, max, aboveMin](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // Despite its name, this is true when the lower bound is met. With aboveMin a 0
            // against min 0 fails; without it the 0 passes.
            const bool low = aboveMin ? value > min : value >= min;
            // from_chars reads nan and inf without error, so isfinite has to refuse them. Reading
            // as a double lets 1e39 be read and then refused as beyond a float.
            if (error == std::errc() && stop == end && std::isfinite(value) && low && value <= max)
                return "";
            if (min == -kFloatMax && max == kFloatMax)
                return "must be a finite number, not " + Given(text);
            if (aboveMin)
                return fmt::format("must be a number above {} and at most {}, not {}", min, max,
                                   Given(text));
            return fmt::format("must be a number from {} to {}, not {}", min, max, Given(text));
        },
        "");
}

} // namespace

// A range of the option's own replaces the check of any number, so that a
// refusal names the range that holds.
void OptionSetting::Narrow() {
    // The check is looked up by name and switched off, not removed. Ranges set earlier on the same
    // option stay active: Positive followed by Between demands both.
    try {
        option_->get_validator(kAnyNumber)->active(false);
    } catch (const CLI::OptionNotFound&) { // a text option given a range: nothing to narrow
    }
}

OptionSetting& OptionSetting::Required() {
    option_->required();
    return *this;
}

OptionSetting& OptionSetting::Positive() {
    Narrow();
    option_->check(floating_ ? NumberIn(0, kFloatMax, true) : WholeNumberIn(1, kIntMax));
    return *this;
}

OptionSetting& OptionSetting::NonNegative() {
    Narrow();
    option_->check(floating_ ? NumberIn(0, kFloatMax) : WholeNumberIn(0, kIntMax));
    return *this;
}

OptionSetting& OptionSetting::Between(int min, int max) {
    Narrow();
    // The type of the arguments selects this overload, not the option's: Between(0, 1) on a float
    // option would refuse 0.5 as not whole, so float options need float bounds.
    option_->check(WholeNumberIn(min, max));
    return *this;
}

OptionSetting& OptionSetting::Between(float min, float max) {
    Narrow();
    option_->check(NumberIn(min, max));
    return *this;
}

OptionSetting& OptionSetting::ExistingFile() {
    option_->check(CLI::ExistingFile);
    return *this;
}

OptionSetting& OptionSetting::ShowDefault() {
    // Takes the variable's value at this moment, so the default must be stored before this call.
    option_->capture_default_str();
    return *this;
}

OptionSetting& OptionSetting::Excludes(const OptionSetting& other) {
    // CLI11 records an exclusion on both options, so declaring it on one side is enough.
    option_->excludes(other.option_);
    return *this;
}

OptionSetting& OptionSetting::Needs(const OptionSetting& other) {
    option_->needs(other.option_);
    return *this;
}

OptionSetting& OptionSetting::FromEnvironment(const std::string& variable) {
    option_->envname(variable);
    return *this;
}

CommandLine CommandLine::Subcommand(const std::string& name, const std::string& description) {
    // The parent CLI11 app owns the new one; CommandLine holds a bare pointer and must not be used
    // after the root is gone.
    return CommandLine(*app_->add_subcommand(name, description));
}

void CommandLine::RequireSubcommand() {
    app_->require_subcommand(1);
}

OptionSetting CommandLine::Option(const std::string& name, std::string& value,
                                  const std::string& description) {
    // The option keeps a reference to value and parsing writes through it, as in the other
    // overloads, so value has to live until then.
    return OptionSetting(app_->add_option(name, value, description));
}

OptionSetting CommandLine::Option(const std::string& name, int& value,
                                  const std::string& description) {
    // The name lets Narrow find this check when a range replaces it.
    return OptionSetting(
        app_->add_option(name, value, description)
            ->check(WholeNumberIn(std::numeric_limits<int>::min(), kIntMax).name(kAnyNumber)));
}

// Every float option refuses NaN and the infinities, whatever range it has.
OptionSetting CommandLine::Option(const std::string& name, float& value,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, value, description)
                             ->check(NumberIn(-kFloatMax, kFloatMax).name(kAnyNumber)),
                         true);
}

OptionSetting CommandLine::Option(const std::string& name, uint64_t& value,
                                  const std::string& description) {
    // WholeNumberIn works in long long and could not hold the upper half of this range. from_chars
    // takes no minus sign for an unsigned type, so -1 is refused instead of wrapping round.
    return OptionSetting(
        app_->add_option(name, value, description)
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    uint64_t parsed = 0;
                    const char* end = text.data() + text.size();
                    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
                    if (error == std::errc() && stop == end) return "";
                    return fmt::format("must be a whole number from 0 to {}, not {}",
                                       std::numeric_limits<uint64_t>::max(), Given(text));
                },
                "")));
}

OptionSetting CommandLine::Option(const std::string& name, std::vector<std::string>& values,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, values, description));
}

OptionSetting CommandLine::Option(const std::string& name, std::vector<float>& values,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, values, description)
                             ->check(NumberIn(-kFloatMax, kFloatMax).name(kAnyNumber)),
                         true);
}

OptionSetting CommandLine::Flag(const std::string& name, bool& value,
                                const std::string& description) {
    return OptionSetting(app_->add_flag(name, value, description));
}

void CommandLine::OnRun(std::function<void()> run) {
    // A command has one slot for this, so a second call replaces the first.
    app_->callback(std::move(run));
}

void CommandLine::OnParsed(std::function<void()> parsed) {
    app_->parse_complete_callback(std::move(parsed));
}

std::string CommandLine::Help() const {
    return app_->help();
}

std::vector<CommandSetup>& Commands() {
    // Built on first use, so registrars in other source files can add to it during static
    // initialization, whatever order those files are initialized in.
    static std::vector<CommandSetup> commands;
    return commands;
}

int RunCommandLine(const std::string& description, int argc, char** argv) {
    CLI::App root{description};
    root.require_subcommand(1);
    root.fallthrough(); // options of the root are accepted after any subcommand too

    CommonOptions options;
    root.add_option(
        "--data-dir", options.dataDir,
        "Directory for the save file, preferences and logs (default: per-user directory)");
    CommandLine line(root);
    line.Option("--seed", options.seed, "Seed of the random source, for repeatable runs");

    int exitCode = 0;
    // Set-ups may keep references to options and exitCode: both live until this function returns,
    // and the callbacks run within parse below.
    for (auto& setup : Commands())
        setup(line, options, exitCode);

    try {
        // Help, version and wrong input leave parse as exceptions. The help and version types
        // derive from ParseError, and that from std::exception, so the handlers have to go from
        // the most specific to the most general.
        root.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return root.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return root.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return root.exit(e);
    } catch (const CLI::ParseError& e) {
        // The message may repeat what was typed: printable, like every message.
        std::cerr << engine::Log::Printable(e.what())
                  << "\nRun with --help for more information.\n";
        return e.get_exit_code();
    } catch (const std::exception& e) {
        // Bad content or files: a clear message, never a crash.
        std::cerr << "error: " << engine::Log::Printable(e.what()) << '\n';
        return 1;
    }
    return exitCode;
}

} // namespace app
