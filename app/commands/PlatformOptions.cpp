// Root options that set up the platform layer for every subcommand: the data
// directory (the per-user directory of this application, or --data-dir) and
// the device's memory (--device-ram-mb, to play as a smaller or larger phone).
#include "app/Command.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"

#include <memory>

namespace {

const bool kApplicationNamed = [] {
    engine::DataDirectory::SetApplication("Quorlan", "Cashier");
    return true;
}();

} // namespace

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& options, int&) {
    auto deviceRam = std::make_shared<int>(-1);
    root.Option("--device-ram-mb", *deviceRam,
                "Device memory in megabytes, to try another quality tier (default: this machine's)")
        .NonNegative();
    // Runs after all options are parsed and before any subcommand's callback.
    root.OnParsed([&options, deviceRam] {
        if (*deviceRam >= 0) engine::DeviceInfo::SetSystemMemoryOverride(*deviceRam);
        if (!options.dataDir.empty()) engine::DataDirectory::SetOverride(options.dataDir);
        // What the analytics stand-ins would have sent is kept beside the save file.
        engine::AnalyticsLog::SetDirectory(engine::DataDirectory::Get());
    });
});
