// Fuzzes the save-file decoder: any input must give a graph or a DecodeError,
// never a crash, a hang or undefined behaviour; and whatever decodes as a save
// record must encode again to bytes that decode to the same record.
#include "engine/serialization/RecordCheck.h"
#include "engine/serialization/Serialization.h"
#include "template/save_load/GameData.h"
#include "template/save_load/SaveLibrary.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    try {
        const engine::nrbf::Graph graph = engine::nrbf::Decoder::Decode(input);
        for (const auto& object : graph.Objects())
            for (int64_t i = 0; i < std::min<int64_t>(object.length, 64); ++i)
                (void)graph.Element(object, i);
    } catch (const engine::nrbf::DecodeError&) {
    }
    std::shared_ptr<GameData> record;
    try {
        record = engine::nrbf::Decode<GameData>(input);
    } catch (const engine::nrbf::DecodeError&) {
        return 0;
    }
    if (!record) return 0;
    (void)engine::nrbf::FirstNullMember(*record, "GameData"); // what the game checks first
    const auto once = engine::nrbf::Encode(*record, kSaveLibraryName);
    const auto again =
        engine::nrbf::Encode(*engine::nrbf::Decode<GameData>(once), kSaveLibraryName);
    if (once != again) std::abort();
    return 0;
}
