/*
 * Wraps CLI11 so that commands register themselves and set up their options without seeing the
 * parser. Registrars fill the list behind Commands() as they are constructed; RunCommandLine then
 * builds the root app, passes it to each set-up in turn and parses the line. CommandLine and
 * OptionSetting hold plain pointers into that root, which owns the subcommands and options, so
 * they must not be used after it is gone. CLI11 writes the bound variables during the parse, so
 * those must outlive the set-up.
 */
#include "app/Command.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

OptionSetting& OptionSetting::Required() {
    option_->required();
    return *this;
}

OptionSetting& OptionSetting::Positive() {
    option_->check(CLI::PositiveNumber);
    return *this;
}

OptionSetting& OptionSetting::NonNegative() {
    option_->check(CLI::NonNegativeNumber);
    return *this;
}

OptionSetting& OptionSetting::Between(int min, int max) {
    // Both ends are accepted: Between(1, 3) takes 1 and 3 and rejects 0 and 4.
    option_->check(CLI::Range(min, max));
    return *this;
}

OptionSetting& OptionSetting::Between(float min, float max) {
    option_->check(CLI::Range(min, max));
    return *this;
}

OptionSetting& OptionSetting::ExistingFile() {
    option_->check(CLI::ExistingFile);
    return *this;
}

OptionSetting& OptionSetting::ShowDefault() {
    // Captures the bound variable's text at this moment, so the variable must hold its default
    // before this call; a later change would not show in the help.
    option_->capture_default_str();
    return *this;
}

OptionSetting& OptionSetting::Excludes(const OptionSetting& other) {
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
    return CommandLine(*app_->add_subcommand(name, description));
}

void CommandLine::RequireSubcommand() {
    app_->require_subcommand(1);
}

OptionSetting CommandLine::Option(const std::string& name, std::string& value,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, value, description));
}

OptionSetting CommandLine::Option(const std::string& name, int& value,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, value, description));
}

OptionSetting CommandLine::Option(const std::string& name, float& value,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, value, description));
}

OptionSetting CommandLine::Option(const std::string& name, uint64_t& value,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, value, description));
}

OptionSetting CommandLine::Option(const std::string& name, std::vector<std::string>& values,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, values, description));
}

OptionSetting CommandLine::Option(const std::string& name, std::vector<float>& values,
                                  const std::string& description) {
    return OptionSetting(app_->add_option(name, values, description));
}

OptionSetting CommandLine::Flag(const std::string& name, bool& value,
                                const std::string& description) {
    return OptionSetting(app_->add_flag(name, value, description));
}

void CommandLine::OnRun(std::function<void()> run) {
    app_->callback(std::move(run));
}

void CommandLine::OnParsed(std::function<void()> parsed) {
    app_->parse_complete_callback(std::move(parsed));
}

std::string CommandLine::Help() const {
    return app_->help();
}

std::vector<CommandSetup>& Commands() {
    // Built on first use, so a registrar in another source file can add to it during static
    // initialization, whatever order the files are initialized in.
    static std::vector<CommandSetup> commands;
    return commands;
}

int RunCommandLine(const std::string& description, int argc, char** argv) {
    CLI::App root{description};
    root.require_subcommand(1);
    // Must come before the set-ups run: a CLI11 subcommand copies this setting from its parent
    // when it is created.
    root.fallthrough(); // options of the root are accepted after any subcommand too

    CommonOptions options;
    root.add_option(
        "--data-dir", options.dataDir,
        "Directory for the save file, preferences and logs (default: per-user directory)");
    root.add_option("--seed", options.seed, "Seed of the random source, for repeatable runs");

    // Callbacks may hold references to exitCode and options, so both live here until the parse
    // returns; a command that sets nothing leaves 0.
    int exitCode = 0;
    CommandLine line(root);
    for (auto& setup : Commands())
        setup(line, options, exitCode);

    try {
        // Runs the command's callback too, so an exception thrown by the command itself lands in
        // the handlers below.
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help requests arrive here as well: exit prints the help and returns 0. ParseError
        // derives from std::exception, so this handler must stay first.
        return root.exit(e);
    } catch (const std::exception& e) {
        // Bad content or files: a clear message, never a crash.
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return exitCode;
}

} // namespace app
