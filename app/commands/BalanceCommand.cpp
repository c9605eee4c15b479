// `cashier balance`: plays a fresh game for several kinds of player, much
// faster than real time, and writes what each level took as CSV and charts.
#include "app/Command.h"
#include "app/balance/BalanceCharts.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/Simulator.h"
#include "engine/core/Log.h"

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <unistd.h>

namespace {

struct BalanceOptions {
    int levels = 100;
    // Names and hold fractions may be given together; when both lists are empty the standard
    // profiles are played.
    std::vector<std::string> profiles;
    std::vector<float> holds;
    // Empty means the shipped content.
    std::string content;
    std::string out = "balance";
};

// A bar on whichever of standard error and output is a terminal; none when
// both go to files or pipes.
class ProgressBar {
public:
    explicit ProgressBar(int total) : total_(total) {
        if (::isatty(2))
            stream_ = &std::cerr;
        else if (::isatty(1))
            stream_ = &std::cout;
    }
    void Show(int done, const std::string& profile) {
        if (!stream_) return;
        constexpr int width = 40;
        // Integer arithmetic: 100 of 400 levels fills 100 * 40 / 400 = 10 cells. A total of zero
        // shows a full bar instead of dividing by zero. done must not exceed the total, or the
        // count of dots below would go negative.
        const int filled = total_ ? done * width / total_ : width;
        *stream_ << fmt::format("\r[{}{}] {:>5}/{} levels  {:<12}", std::string(filled, '#'),
                                std::string(width - filled, '.'), done, total_, profile)
                 << std::flush;
    }
    void Clear() {
        // Eighty blanks cover the line Show draws: with a total of 400 and a name of up to 12
        // characters it is 73 columns wide.
        if (stream_) *stream_ << '\r' << std::string(80, ' ') << '\r' << std::flush;
    }

private:
    int total_;
    // Stays null when neither stream is a terminal, which turns Show and Clear into no-ops.
    std::ostream* stream_ = nullptr;
};

// Named profiles come first, then the hold fractions, each in the order given, and that order
// carries through to the rows. "--profile idle --hold 0.5" plays two profiles; the standard set is
// not added to them. An unknown name throws, and RunBalance reports it.
std::vector<balance::Profile> ChosenProfiles(const BalanceOptions& options) {
    std::vector<balance::Profile> profiles;
    for (const std::string& name : options.profiles)
        profiles.push_back(balance::ProfileNamed(name));
    for (float hold : options.holds)
        profiles.push_back(balance::HoldProfile(hold));
    if (profiles.empty()) profiles = balance::StandardProfiles();
    return profiles;
}

int RunBalance(const app::CommonOptions& common, const BalanceOptions& options) {
    try {
        // Profiles and content are resolved before the output directory is made, so a wrong name
        // or an unusable content file leaves no directory behind.
        const std::vector<balance::Profile> profiles = ChosenProfiles(options);
        balance::BalanceContent content = options.content.empty()
                                              ? balance::ShippedContent()
                                              : balance::ContentFromFile(options.content);
        const std::filesystem::path out = options.out;
        std::filesystem::create_directories(out);

        balance::SimulatorOptions simOptions;
        simOptions.levels = options.levels;
        simOptions.seed = common.seed;
        // One simulator plays all the profiles, so its game time adds up over them. Each Run still
        // starts from a fresh record and the same seed, so the profiles are compared on equal
        // terms.
        balance::Simulator simulator(std::move(content), simOptions);
        std::vector<balance::LevelRow> rows;
        // The bar counts levels across all profiles: 100 levels for four profiles make 400 steps.
        ProgressBar bar(options.levels * static_cast<int>(profiles.size()));
        int done = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const balance::Profile& profile : profiles) {
            // A level that cannot be chosen or paid throws out of this loop to the handler below,
            // so no CSV or chart is written from a partial run.
            auto played = simulator.Run(
                profile, [&](const balance::LevelRow&) { bar.Show(++done, profile.name); });
            rows.insert(rows.end(), played.begin(), played.end());
        }
        // A steady clock is not moved by changes to the system time. The span covers the play
        // alone, not the writing of files.
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The bar may be on standard output, so it is wiped before the table is printed there.
        bar.Clear();

        balance::WriteCsvFile(out / "balance.csv", rows);
        balance::WriteCharts(out, rows);
        balance::WriteTable(std::cout, rows);
        // The game time includes 6.5 s per level for the skipped end sequence, 2600 s over 400
        // levels. The lower bound on the wall time keeps the division away from zero.
        std::cout << fmt::format("{} levels, {:.0f} s of game time in {:.2f} s ({:.0f}x real "
                                 "time); wrote {}\n",
                                 rows.size(), simulator.GameSeconds(), wall,
                                 simulator.GameSeconds() / std::max(wall, 1e-9),
                                 (out / "balance.csv").string());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "error: " << engine::Log::Printable(e.what()) << '\n';
        return 1;
    }
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& common, int& exitCode) {
    // Shared with the run callback, because parsing and running happen after this function
    // returns.
    auto options = std::make_shared<BalanceOptions>();
    app::CommandLine sub = root.Subcommand(
        "balance", "Play a fresh game per kind of player, fast, and chart what each level took");
    sub.Option("--levels", options->levels, "Levels per profile").Between(1, 100000);
    sub.Option("--profile", options->profiles,
               "holder, tapper, idle or saver; repeatable (default: all four)");
    sub.Option("--hold", options->holds,
               "A player holding a finger down for this fraction of each second; repeatable")
        .Between(0.0f, 1.0f);
    sub.Option("--content", options->content,
               "JSON file of content values to try instead of the shipped ones")
        .ExistingFile();
    sub.Option("--out", options->out, "Directory for balance.csv and the charts").ShowDefault();
    sub.OnRun([&common, &exitCode, options] { exitCode = RunBalance(common, *options); });
});

} // namespace
