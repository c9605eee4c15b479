// Fuzzes the content reader: any bytes, read as the Content/Game record with
// the shipped Content/Gameplay beside it (or, when the first byte is odd, as
// Content/Gameplay beside the shipped Content/Game), go through what the game
// does at start-up — the JSON text reader, the playable-level check that
// copies and prints parts of the record, and both records' conversion — and
// must give content or a ContentError, never a crash, a hang, another
// exception or undefined behaviour. Every message stays short and printable.
#include "cashier/content/GameContent.h"
#include "cashier/content/GameplayContent.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentReading.h"
#include "engine/platform/JsonText.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const nlohmann::json& Shipped(const char* resource) {
    static const nlohmann::json game = engine::content::LoadRecord(scenes::GameContent::kResource);
    static const nlohmann::json gameplay =
        engine::content::LoadRecord(scenes::GameplayContent::kResource);
    return std::string(resource) == scenes::GameContent::kResource ? game : gameplay;
}

void RequireShownSafely(const std::string& text) {
    if (text.size() > 2000) std::abort();
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const bool gameplayFirst = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::LogCapture log;
    try {
        const nlohmann::json record = engine::ParseJsonText(text);
        const nlohmann::json& game =
            gameplayFirst ? Shipped(scenes::GameContent::kResource) : record;
        const nlohmann::json& gameplay =
            gameplayFirst ? record : Shipped(scenes::GameplayContent::kResource);
        const nlohmann::json playable = scenes::PlayableGameRecordOf(game, gameplay);
        const auto content = scenes::GameContent::FromJson(playable);
        const auto products = scenes::GameplayContent::FromJson(gameplay, playable);
        if (products.levelProducts.size() != content.levels.size()) std::abort();
    } catch (const engine::JsonTextError& e) {
        RequireShownSafely(e.what());
    } catch (const engine::ContentError& e) {
        RequireShownSafely(e.what());
    }
    for (const auto& line : log.Lines())
        RequireShownSafely(line.text);
    return 0;
}
