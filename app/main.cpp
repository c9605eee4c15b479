// The `cashier` program: the game and its developer tools, one subcommand each.
#include "app/Command.h"

#include <iostream>

namespace app {
std::vector<CommandSetup>& Commands() {
    static std::vector<CommandSetup> commands;
    return commands;
}
} // namespace app

int main(int argc, char** argv) {
    CLI::App root{"Cashier: a casual shop-counter game and its developer tools"};
    root.require_subcommand(1);
    root.fallthrough(); // options of the root are accepted after any subcommand too

    app::CommonOptions options;
    root.add_option(
        "--data-dir", options.dataDir,
        "Directory for the save file, preferences and logs (default: per-user directory)");
    root.add_option("--seed", options.seed, "Seed of the random source, for repeatable runs");

    int exitCode = 0;
    for (auto& setup : app::Commands())
        setup(root, options, exitCode);

    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return root.exit(e);
    } catch (const std::exception& e) {
        // Bad content or files: a clear message, never a crash.
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return exitCode;
}
