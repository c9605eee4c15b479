#pragma once
// Subcommands of the `cashier` program register themselves: each file in
// app/commands/ adds one with CASHIER_COMMAND, so main.cpp never lists them.
#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Options every subcommand accepts.
struct CommonOptions {
    std::string dataDir; // empty: the per-user application directory
    uint64_t seed = 0;
};

// Adds a subcommand to `root`. The subcommand's callback stores its exit code in `exitCode`.
using CommandSetup = std::function<void(CLI::App& root, CommonOptions& options, int& exitCode)>;

std::vector<CommandSetup>& Commands();

struct CommandRegistrar {
    explicit CommandRegistrar(CommandSetup setup) { Commands().push_back(std::move(setup)); }
};

} // namespace app

#define CASHIER_COMMAND_CONCAT2(a, b) a##b
#define CASHIER_COMMAND_CONCAT(a, b) CASHIER_COMMAND_CONCAT2(a, b)
#define CASHIER_COMMAND(setup)                                                                     \
    static const ::app::CommandRegistrar CASHIER_COMMAND_CONCAT(commandRegistrar_, __LINE__) {     \
        setup                                                                                      \
    }
