// Root options that set up the platform layer for every subcommand: the data
// directory (the per-user directory of this application, or --data-dir), the
// device's memory (--device-ram-mb, to play as a smaller or larger phone) and
// the content tree (--assets or CASHIER_ASSETS; by default the tree's own).
#include "app/Command.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Resources.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

const bool kApplicationNamed = [] {
    engine::DataDirectory::SetApplication("Quorlan", "Cashier");
    return true;
}();

// Another content tree is played as it is; one that is not there stops the
// start with this one message rather than with the first record it lacks.
void UseAssets(const std::string& assets) {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(assets) / "Resources";
    std::error_code error;
    if (!fs::is_directory(assets, error))
        throw std::runtime_error("assets folder '" + assets + "' does not exist");
    if (!fs::is_directory(resources, error))
        throw std::runtime_error("assets folder '" + assets +
                                 "' has no Resources folder (content lives in <assets>/Resources)");
    engine::Resources::SetFolder(resources);
}

} // namespace

bool app::ClaimDataDirectory() {
    std::string error;
    if (engine::DataDirectory::Claim(error)) {
        if (!error.empty()) engine::Log::Warning(error);
        return true;
    }
    engine::Log::Error(error);
    return false;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& options, int&) {
    auto deviceRam = std::make_shared<int>(-1);
    root.Option("--device-ram-mb", *deviceRam,
                "Device memory in megabytes, to try another quality tier (default: this machine's)")
        .Between(0, 16 << 20); // up to 16 TB
    auto assets = std::make_shared<std::string>();
    root.Option("--assets", *assets,
                "Content tree to play: a folder holding Resources/ (default: the project's "
                "assets folder)")
        .FromEnvironment("CASHIER_ASSETS");
    // Runs after all options are parsed and before any subcommand's callback.
    root.OnParsed([&options, deviceRam, assets] {
        if (!assets->empty()) UseAssets(*assets);
        if (*deviceRam >= 0) engine::DeviceInfo::SetSystemMemoryOverride(*deviceRam);
        if (!options.dataDir.empty()) engine::DataDirectory::SetOverride(options.dataDir);
        // What the analytics stand-ins would have sent is kept beside the save file.
        engine::AnalyticsLog::SetDirectory(engine::DataDirectory::Get());
    });
});
