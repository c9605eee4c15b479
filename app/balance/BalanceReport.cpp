/*
 * Turns the rows of a balance run into CSV and into a summary table with one line per profile.
 * WriteCsv formats to any stream, and WriteCsvFile runs it into memory first so that the file is
 * written in one atomic step. WriteTable groups the rows by profile and draws its figures from
 * each group.
 */
#include "app/balance/BalanceReport.h"

#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <sstream>

namespace balance {
namespace {

// Product names are free text; quote them when they need it.
std::string CsvText(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string quoted = "\"";
    for (char c : s)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    // Quotes inside the text are doubled: a "big" cup becomes "a ""big"" cup".
    return quoted + "\"";
}

} // namespace

void WriteCsv(std::ostream& out, const std::vector<LevelRow>& rows) {
    out << "profile,level,product,price,pay_seconds,pieces,points_before,points_after,"
           "speed,amount,points_upgrade,ladder_index\n";
    for (const LevelRow& r : rows)
        out << fmt::format("{},{},{},{},{:.3f},{},{:.2f},{:.2f},{},{},{},{}\n", CsvText(r.profile),
                           r.level, CsvText(r.product), r.price, r.paySeconds, r.pieces,
                           r.pointsBefore, r.pointsAfter, r.speed, r.amount, r.pointsUpgrade,
                           r.ladderIndex);
}

void WriteCsvFile(const std::filesystem::path& file, const std::vector<LevelRow>& rows) {
    std::ostringstream text;
    WriteCsv(text, rows);
    const std::string bytes = text.str();
    engine::WriteFileAtomically(file,
                                {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

void WriteTable(std::ostream& out, const std::vector<LevelRow>& rows) {
    // The map sorts its keys by name, so this list keeps the profiles in the order they first
    // appear.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const LevelRow*>> byProfile;
    for (const LevelRow& r : rows) {
        if (!byProfile.count(r.profile)) order.push_back(r.profile);
        // Pointers into rows, which must stay unchanged until the table is written.
        byProfile[r.profile].push_back(&r);
    }
    out << fmt::format("{:<10} {:>6}  {:>8} {:>8} {:>8} {:>9}  {:>9}  {}\n", "profile", "levels",
                       "pay min", "median", "max", "at level", "game min", "upgrades S/A/P");
    for (const std::string& name : order) {
        const auto& list = byProfile[name];
        std::vector<double> pay;
        double total = 0;
        // A profile enters the list together with its first row, so front() and back() exist.
        const LevelRow* slowest = list.front();
        for (const LevelRow* r : list) {
            pay.push_back(r->paySeconds);
            total += r->paySeconds;
            // On a tie the earlier row stays, so the table names the first level that took
            // longest.
            if (r->paySeconds > slowest->paySeconds) slowest = r;
        }
        std::sort(pay.begin(), pay.end());
        // Relies on the rows of a profile being in playing order: its last row holds the upgrades
        // reached. For the median, an even count takes the upper middle value: 2, 3, 5 and 9 give
        // index 2, which is 5.
        const LevelRow& last = *list.back();
        out << fmt::format(
            "{:<10} {:>6}  {:>7.2f}s {:>7.2f}s {:>7.2f}s {:>9}  {:>9.1f}  {}/{}/{}\n", name,
            list.size(), pay.front(), pay[pay.size() / 2], pay.back(), slowest->level, total / 60.0,
            last.speed, last.amount, last.pointsUpgrade);
    }
}

} // namespace balance
