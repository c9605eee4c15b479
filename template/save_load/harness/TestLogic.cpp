/*
 * Runs a record built in memory through the save store under one fixed name. Start prepares the
 * record and then the facade that SaveData and LoadData go through, so neither may be called
 * before it. Update turns input into those calls, and what it loads is a separate record that
 * never replaces _gameData.
 */
#include "template/save_load/harness/TestLogic.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Quorlan::SaveLoadManager {

void TestLogic::Start() {
    CreateInitialData();
    dmf = std::make_unique<DataManagerFacade>();
}

void TestLogic::CreateInitialData() {
    _gameData = std::make_shared<GameData>();
    _gameData->CurrentLevel = 1;
    auto player = std::make_shared<PlayerData>();
    player->Health = 100;
    player->Speed = 10.0f;
    _gameData->PlayerData = player;
    // The order counts: Describe shows only the first entry of the lists, so Katana has to come
    // first.
    for (const auto& [name, value] : {std::pair{"Katana", 25}, std::pair{"Shield of Fire", 10}}) {
        auto item = std::make_shared<ItemBase>();
        item->Name = name;
        item->Value = value;
        // The list and the player's price map receive the same shared_ptr, not two equal items.
        // The map in _gameData is keyed by the name string instead.
        player->PlayerItems.push_back(item);
        player->ItemPrices.emplace_back(item, float(value));
        _gameData->ItemPrices.emplace_back(name, float(value));
    }
}

void TestLogic::SaveData(const AnyRecord& data) {
    dmf->Save(data, "GameData");
}

void TestLogic::Update() {
    const engine::Input& input = engine::Engine::Current().GetInput();
    // The file may hold anything (the game's own record, for one): a failure
    // is logged and the harness goes on.
    const auto logged = [](auto&& step) {
        // Only exceptions derived from std::exception stop here; others pass on to the caller of
        // Update.
        try {
            step();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Save harness: ") + e.what());
        }
    };
    // When both keys go down in one frame, S wins. The mouse button is tested on its own and can
    // act in the same frame.
    if (input.GetKeyDown(engine::Key::S))
        logged([&] { SaveData(*_gameData); });
    else if (input.GetKeyDown(engine::Key::L))
        logged([&] { LoadData<GameData>(); });

    if (input.GetMouseButton(0)) {
        logged([&] {
            SaveData(*_gameData);
            const auto loaded = LoadData<GameData>();
            if (loaded && TestText) TestText->text = Describe(*loaded);
        });
    }
}

// Works on partly filled records: empty lists add nothing, and a null player ends the text early,
// as in "1 === Katana25 --- ".
std::string TestLogic::Describe(const GameData& loaded) {
    std::string text = fmt::format("{} === ", loaded.CurrentLevel);
    if (!loaded.ItemPrices.empty())
        text +=
            fmt::format("{}{}", loaded.ItemPrices.front().first, loaded.ItemPrices.front().second);
    text += " --- ";
    const auto& player = loaded.PlayerData;
    if (!player) return text;
    text += fmt::format("{} --- ", player->Health);
    // The list may hold a null item, so the pointer is tested as well as the size.
    if (!player->PlayerItems.empty() && player->PlayerItems.front())
        text += player->PlayerItems.front()->Name;
    if (!player->ItemPrices.empty()) text += fmt::format("{}", player->ItemPrices.front().second);
    return text;
}

} // namespace Quorlan::SaveLoadManager
