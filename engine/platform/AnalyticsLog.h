#pragma once
// Where the SDK stand-ins write what a real SDK would have sent: one JSON
// object per line in "analytics.jsonl" in the data directory, e.g.
//   {"seq":3,"sdk":"primary-analytics","operation":"progression-event",
//    "arguments":{"status":1,"progression":"Level 12"},"name":"Level 12"}
// "name" (the stage or event name as given) appears only for events. Sequence
// numbers count the calls of this run from 1. Without a directory nothing is
// written (the calls are still counted). Lines are appended with one write each,
// under the file's lock, so a crash never damages the lines before and two
// instances never mix theirs; a torn last line (a crash or a full disk
// mid-write) is dropped before the next one is added, so every line reads as
// JSON. The file never grows past RollOverBytes: the line that would pass it
// first cuts the file down to its newest KeptBytes of whole lines. A link, a
// file of more than one name or anything but a regular file in its place is
// never written (the failure is reported once).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AnalyticsLog {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr uintmax_t RollOverBytes = uintmax_t(4) << 20;
    static constexpr uintmax_t KeptBytes = uintmax_t(2) << 20;

    // The data directory, set by the application; empty turns writing off.
    static void SetDirectory(const std::filesystem::path& directory);
    static std::filesystem::path Directory();
    // The log file, or empty when there is no directory.
    static std::filesystem::path FilePath();

    // Records one call and returns its sequence number.
    static uint64_t Append(std::string_view sdk, std::string_view operation,
                           const nlohmann::ordered_json& arguments,
                           const std::optional<std::string>& name = std::nullopt);
    static uint64_t LastSequence();
    // A float as the number a reader expects (0.1f is written 0.1, not 0.10000000149).
    static double FloatArgument(float value);
    // Starts the count again from 1 (tests).
    static void ResetSequence();
};

} // namespace engine
