#pragma once
// What a balance run writes: the rows as CSV, and a short table per profile.
#include "app/balance/Simulator.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace balance {

// One header line, then one line per row, in the order given.
void WriteCsv(std::ostream& out, const std::vector<LevelRow>& rows);
// Writes DIR/balance.csv, replacing it atomically.
void WriteCsvFile(const std::filesystem::path& file, const std::vector<LevelRow>& rows);
// A few lines per profile: levels, pay seconds (least, median, most) and where
// the most was, the game time, the upgrades reached.
void WriteTable(std::ostream& out, const std::vector<LevelRow>& rows);

} // namespace balance
