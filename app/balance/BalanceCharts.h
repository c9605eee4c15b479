#pragma once
// The charts of a balance run, drawn with PLplot's cairo devices as PNG and SVG:
//   pay_seconds.png/.svg  seconds to pay per level, one line per profile, over
//                         the shaded band a holder should stay in and the line
//                         an idle player should stay under;
//   progress.png/.svg     the points balance (log scale) and the upgrade levels
//                         over the levels.
#include "app/balance/Simulator.h"

#include <filesystem>
#include <vector>

namespace balance {

struct ChartBands {
    double holderLow = 10, holderHigh = 40; // seconds
    double idleLimit = 120;
};

// Writes the four files into `dir`, each replaced atomically. Throws
// std::runtime_error when a file cannot be written.
void WriteCharts(const std::filesystem::path& dir, const std::vector<LevelRow>& rows,
                 const ChartBands& bands = {});

} // namespace balance
