// Places the data directory: the per-user directory of this application,
// or the directory given with the root option --data-dir.
#include "app/Command.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DataDirectory.h"

namespace {

const bool kApplicationNamed = [] {
    engine::DataDirectory::SetApplication("Quorlan", "Cashier");
    return true;
}();

} // namespace

CASHIER_COMMAND([](CLI::App& root, app::CommonOptions& options, int&) {
    // Runs after all options are parsed and before any subcommand's callback.
    root.parse_complete_callback([&options] {
        if (!options.dataDir.empty()) engine::DataDirectory::SetOverride(options.dataDir);
        // What the analytics stand-ins would have sent is kept beside the save file.
        engine::AnalyticsLog::SetDirectory(engine::DataDirectory::Get());
    });
});
